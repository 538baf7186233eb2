/*
 * Builds the about and credits dialogs on one shared frame. frame makes the window, the logo band,
 * the rich text and the Chiudi button, and returns the inner layout. Each constructor then adds
 * its own rows, and finish lays out the buttons and fixes the size. The about dialog adds the
 * contact mail, the data folder with its newest backup and the archive check; the credits dialog
 * adds only a website link.
 */
#include "app/frminfo.h"

#include "kit/actions.h"
#include "datafolder/backup.h"
#include "storage/appdir.h"
#include "storage/dates.h"
#include "kit/formkit.h"
#include "app/frmverifica.h"
#include "kit/services.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ShellOpen::Target Maker::mailLink()
{
    // The subject and body pairs are handed to ShellOpen::mail together with the address.
    return ShellOpen::mail(
        Email, {{QStringLiteral("subject"), QStringLiteral("Software Norvalis 2.0")},
                {QStringLiteral("body"),
                 QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:")}});
}

QString newestBackupText(const std::optional<QDateTime>& made)
{
    // With no backup at all the fixed sentence is returned. Otherwise the date and time come from
    // the same QDateTime, formatted dd/MM/yyyy and HH:mm with leading zeros.
    if (!made)
        return QStringLiteral("Nessuna copia di sicurezza nella cartella Backup");
    return QStringLiteral("Ultima copia di sicurezza: %1 alle %2")
        .arg(made->toString(QStringLiteral("dd/MM/yyyy")), made->toString(QStringLiteral("HH:mm")));
}

namespace {

// The common frame of both windows: logo band, a text, a link row, "Chiudi".
QVBoxLayout* frame(QDialog* dialog, const QString& title, const QString& html, QPushButton*& close)
{
    // The caller gets the Chiudi button back through the reference so it can place it in its own
    // button row; clicking it accepts the dialog.
    prepareWindow(dialog, title, Frame::NoBorderIcons);
    QLabel* band = logoBand(dialog, QSize(320, 96));

    auto* text = new QLabel(html, dialog);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setFont(QFont(QStringLiteral("Verdana"), 10));
    text->setAlignment(Qt::AlignCenter);

    close = new QPushButton(QStringLiteral("Chiudi"), dialog);
    close->setObjectName(QStringLiteral("btnChiudi"));
    close->setMinimumSize(100, 32);
    Actions::onClick(close, dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(dialog);
    // The outer layout has no side margins so the logo band spans the full width, and the inner
    // layout adds 28-pixel side margins for everything else.
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(14);
    layout->addWidget(band);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(28, 0, 28, 0);
    inner->setSpacing(14);
    inner->addWidget(text);
    layout->addLayout(inner);
    return inner;
}

LinkLabel* link(QDialog* dialog, const QString& text)
{
    auto* l = new LinkLabel(text, dialog);
    l->setObjectName(QStringLiteral("lnkWeb"));
    QFont f(QStringLiteral("Tahoma"), 12);
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

// Rows are added in a fixed order: the link row centred, the optional extra widget, a stretch,
// then the buttons centred between two stretches. The height is 400 plus extraHeight; the about
// dialog passes 60 for its folder rows, which makes it 500 by 460.
void finish(QDialog* dialog, QVBoxLayout* inner, QWidget* linkRow, QList<QPushButton*> buttonsInRow,
            QWidget* below = nullptr, int extraHeight = 0)
{
    inner->addWidget(linkRow, 0, Qt::AlignHCenter);
    if (below)
        inner->addWidget(below);
    inner->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : buttonsInRow)
        buttons->addWidget(b);
    buttons->addStretch();
    inner->addLayout(buttons);
    dialog->setFixedSize(500, 400 + extraHeight);
}

}  // namespace

TfrmInfo::TfrmInfo(QWidget* parent) : QDialog(parent)
{
    QVBoxLayout* inner = frame(this, QStringLiteral(" Informazioni su Norvalis 2.0"),
                               QStringLiteral("<p style='font-size:15pt; color:#1F4E79;'><b>Norvalis 2.0</b></p>"
                                              "<p>Archivio soci, tessere di riconoscimento, scadenzario dei pagamenti, "
                                              "orari di servizio e turni di lavoro per enti e associazioni.</p>"
                                              "<p>Per informazioni e assistenza scrivere a:</p>"),
                               btnChiudi);
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    imgEmail = pictureButton(QStringLiteral("imgEmail"), QStringLiteral(":/icons/email.svg"), QSize(32, 32),
                             QStringLiteral("Scrivi una e-mail"), row);
    lnkWeb = link(this, Maker::Email);
    rowLayout->addWidget(imgEmail);
    rowLayout->addWidget(lnkWeb);
    // Where the data lie and how fresh their newest backup is.
    auto* folderRow = new QWidget(this);
    auto* folderLayout = new QVBoxLayout(folderRow);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->setSpacing(4);
    auto* folderTitle = new QLabel(QStringLiteral("Cartella dei dati:"), folderRow);
    folderTitle->setFont(QFont(QStringLiteral("Verdana"), 9));
    // A long path is shortened in its middle; the whole one is in the tooltip.
    const QString folderPath = QDir::toNativeSeparators(AppDir::path());
    QFont folderFont(QStringLiteral("Verdana"), 9);
    folderFont.setUnderline(true);
    // The text is shortened with folderFont, the same underlined font that is set on the label
    // just below, so the result fits 430 pixels as it is displayed.
    lnkCartella = new LinkLabel(QFontMetrics(folderFont).elidedText(folderPath, Qt::ElideMiddle, 430), folderRow);
    lnkCartella->setObjectName(QStringLiteral("lnkCartella"));
    lnkCartella->setFont(folderFont);
    lnkCartella->setToolTip(QStringLiteral("Apri la cartella dei dati ") + folderPath);
    lnkCartella->setAccessibleName(QStringLiteral("Apri la cartella dei dati"));
    // The newest backup is looked up once, when the dialog is built, so a backup made while the
    // dialog is open does not update this line.
    lblBackup = new QLabel(newestBackupText(Backup::newest()), folderRow);
    lblBackup->setObjectName(QStringLiteral("lblBackup"));
    lblBackup->setFont(QFont(QStringLiteral("Verdana"), 9));
    for (QWidget* w :
         {static_cast<QWidget*>(folderTitle), static_cast<QWidget*>(lnkCartella), static_cast<QWidget*>(lblBackup)})
        folderLayout->addWidget(w, 0, Qt::AlignHCenter);
    // A click opens the full path, not the shortened text that is shown.
    Actions::on(lnkCartella, &LinkLabel::clicked, this, [this] { TMisc::Open(ShellOpen::file(AppDir::path()), this); });

    btnVerifica = new QPushButton(QStringLiteral("Verifica archivi..."), this);
    btnVerifica->setObjectName(QStringLiteral("btnVerifica"));
    btnVerifica->setMinimumSize(150, 32);
    // btnChiudi was created in frame and is placed here after btnVerifica, in the shared row.
    finish(this, inner, row, {btnVerifica, btnChiudi}, folderRow, 60);
    Actions::onClick(btnVerifica, this, [this] {
        // The check runs as a nested modal dialog over this one and is destroyed when the lambda
        // returns.
        TfrmVerifica check(this);
        Ui::runModal(check);
    });
    // One lambda serves both the address link and the envelope button.
    const auto mail = [this] { TMisc::Open(Maker::mailLink(), this); };
    Actions::on(lnkWeb, &LinkLabel::clicked, this, mail);
    Actions::onClick(imgEmail, this, mail);
}

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent)
{
    QVBoxLayout* inner = frame(this, QStringLiteral(" Crediti"),
                               QStringLiteral("<p style='font-size:15pt; color:#1F4E79;'><b>Norvalis 2.0</b></p>"
                                              "<p>Progetto, programmazione e grafica:<br><b>Norvalis Software</b></p>"
                                              "<p>Realizzato con Qt 6. Caratteri Liberation.</p>"
                                              "<p>Tutti i diritti riservati.</p>"),
                               btnChiudi);
    lnkWeb = link(this, QStringLiteral("www.norvalis.it"));
    // No extra widget and no extra height are passed, so the credits dialog stays at 500 by 400.
    finish(this, inner, lnkWeb, {btnChiudi});
    Actions::on(lnkWeb, &LinkLabel::clicked, this, [this] { TMisc::Open(Maker::WebSite, this); });
}
