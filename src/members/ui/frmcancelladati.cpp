/*
 * Asks before a member's personal data are erased, and carries out the erasure from the member
 * screen. The dialog shows the prepared question read-only, a checkbox for keeping the card
 * number, and Sì/No buttons. eraseMemberData needs a stored record and settled unsaved changes. It
 * reads the member from the archive, finds where the member's data still appear, asks, erases, and
 * shows the record again. It then offers to remove exports and backups, and adds any files that
 * could not be removed to the final message.
 */
#include "members/ui/frmcancelladati.h"

#include "datafolder/membererase.h"
#include "kit/browsecontroller.h"
#include "kit/datascreen.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "storage/archive.h"
#include "storage/browser.h"
#include "storage/textfield.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCancellaDati::TfrmCancellaDati(const QString& question, QWidget* parent) : QDialog(parent)
{
    prepareWindow(this, QStringLiteral(" Cancella dati personali"), Frame::NoBorderIcons);
    setObjectName(QStringLiteral("frmCancellaDati"));

    QHBoxLayout* top =
        dialogIntro(QStringLiteral(":/icons/gomma.svg"),
                    QStringLiteral("Cancellazione dei dati personali del socio su sua richiesta."), this);

    txtDomanda = new QPlainTextEdit(this);
    txtDomanda->setObjectName(QStringLiteral("txtDomanda"));
    txtDomanda->setReadOnly(true);
    // Any "\r\n" in the question becomes "\n" before the text box shows it.
    txtDomanda->setPlainText(QString(question).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    txtDomanda->setAccessibleName(QStringLiteral("Domanda"));
    txtDomanda->setMinimumSize(560, 260);
    // Tab leaves the read-only text instead of being typed into it.
    txtDomanda->setTabChangesFocus(true);

    chkConservaTessera = new QCheckBox(erasure::KeepCardText, this);
    chkConservaTessera->setObjectName(QStringLiteral("chkConservaTessera"));
    chkConservaTessera->setAccessibleName(erasure::KeepCardText);

    cmdSi = new QPushButton(QStringLiteral("&S\u00EC"), this);
    cmdSi->setObjectName(QStringLiteral("cmdSi"));
    cmdSi->setAccessibleName(QStringLiteral("S\u00EC, cancella i dati personali"));
    cmdNo = new QPushButton(QStringLiteral("&No"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setAccessibleName(QStringLiteral("No, lascia la scheda com'\u00E8"));
    connect(cmdSi, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdNo, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSi);
    buttons->addWidget(cmdNo);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtDomanda, 1);
    layout->addWidget(chkConservaTessera);
    layout->addLayout(buttons);

    // Tab order: question, checkbox, Sì, No.
    setTabOrder(txtDomanda, chkConservaTessera);
    setTabOrder(chkConservaTessera, cmdSi);
    setTabOrder(cmdSi, cmdNo);
    // The focus starts on "No", so Enter answers No: erasing takes a deliberate "Sì".
    cmdNo->setFocus();
    // Its own size before it is shown, so that it can be centred on the screen that asks.
    adjustSize();
}

bool TfrmCancellaDati::keepCard() const
{
    // Meaningful after the dialog has been accepted, when eraseMemberData reads it.
    return chkConservaTessera->isChecked();
}

namespace {

// Removes each file; the ones that stay are added to `kept`.
void removeAll(const QStringList& paths, QStringList& kept)
{
    // QFile::remove returns false for a file that cannot be removed, including one already gone,
    // and such a path is reported as kept.
    for (const QString& path : paths)
        if (!QFile::remove(path))
            kept << path;
}

}  // namespace

void eraseMemberData(DataScreen* screen)
{
    // There is no position when the screen shows a record that has never been stored, such as a
    // new card.
    const std::optional<int> position = screen->browse->browser().position();
    if (!position) {
        Ui::warning(screen, EraseNeedsStoredRecord);
        return;
    }
    // If the unsaved changes are not settled, nothing is done.
    if (!screen->mayReplaceRecord())
        return;
    // The member is read back from the archive at that position, so the question is based on the
    // stored record rather than on the fields.
    const Record member = Archive(screen->archivePath(), screen->recordLayout()).read(*position);
    const erasure::Traces traces = erasure::findTraces(*position, member);
    TfrmCancellaDati question(erasure::question(member.text(u"Tesserato"), traces), screen);
    centre(&question, screen);
    // No, Esc or closing the window all leave the data untouched.
    if (Ui::runModal(question) != QDialog::Accepted)
        return;
    erasure::Outcome outcome;
    try {
        outcome = erasure::erase(*position, question.keepCard());
    } catch (...) {
        // Some files may be gone already: the screen shows the member as
        // the folder now holds him, then the failure is reported.
        screen->browse->showAt(*position);
        throw;
    }
    // Shows the record as it now stands in the archive.
    screen->browse->showAt(*position);

    QStringList notRemoved;
    // Exports and backups are each asked about separately, and only when there are any. Files that
    // stay from either group go to the same list.
    if (!traces.exports.isEmpty() && Ui::question(screen, erasure::exportsQuestion(traces.exports)))
        removeAll(traces.exports, notRemoved);
    if (!traces.backups.isEmpty() && Ui::question(screen, erasure::backupsQuestion(int(traces.backups.size()))))
        removeAll(traces.backups, notRemoved);
    QString done = erasure::doneMessage(outcome);
    if (!notRemoved.isEmpty()) {
        QStringList names;
        for (const QString& path : notRemoved)
            names << QDir::toNativeSeparators(path);
        // File names are joined with CRLF and use the platform's separators.
        done += QStringLiteral("\r\n\r\n")
                + QStringLiteral("Attenzione: non \u00E8 stato possibile eliminare questi file:")
                + QStringLiteral("\r\n") + names.join(QStringLiteral("\r\n"));
    }
    Ui::information(screen, done, MessageButtons::Ok);
}
