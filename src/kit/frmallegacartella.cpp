/*
 * Edits the up-to-three files attached to a calling screen's record, each slot pairing a read-only
 * file name with a description. setCallerKey stores the caller key in the hidden lblMemory and
 * pulls the caller window's lblFile and lblDesc labels into the fields. Browsing copies a chosen
 * file into the attachment folder before the slot names it. Applica writes the trimmed fields back
 * to those same labels and accepts, while Annulla rejects and leaves them as they were.
 * editAttachments keeps the needed order (construct, setCallerKey, run modally), and
 * clearAttachments empties a screen's holders without opening the dialog.
 */
#include "kit/frmallegacartella.h"

#include "kit/actions.h"
#include "kit/formbinding.h"
#include "kit/formkit.h"
#include "kit/services.h"
#include "members/attachments.h"
#include "storage/layout.h"
#include "storage/textfield.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const Ordinals[] = {"1°", "2°", "3°"};

// One-based, two-digit suffix for a zero-based slot: slot 0 gives "01" and slot 2 gives "03",
// matching both the control names here and the caller's holder names.
QString number(int slot)
{
    return QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: #1F4E79;"));
    return label;
}

QLineEdit* field(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFont(QFont(QStringLiteral("Verdana"), 10));
    edit->setMinimumHeight(26);
    return edit;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Not auto-default, so Enter pressed in a field does not fire whichever button last had focus.
    b->setAutoDefault(false);
    b->setMinimumSize(88, 28);
    return b;
}

}  // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* parent) : QDialog(parent)
{
    prepareWindow(this, QStringLiteral(" Allega file"), Frame::NoBorderIcons);

    QHBoxLayout* top = dialogIntro(QStringLiteral(":/icons/allega.svg"),
                                   QStringLiteral("I file allegati vengono copiati nella cartella dei documenti "
                                                  "allegati e registrati nella scheda al suo salvataggio."),
                                   this);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 1);
    for (int i = 0; i < 3; ++i) {
        Slot& s = m_slots[i];
        const QString n = number(i);
        const QString ordinal = QString::fromUtf8(Ordinals[i]);
        s.file = field(QStringLiteral("txtFile") + n, this);
        // Read-only: the name changes only through browsing, which copies the file first, or
        // through the eraser.
        s.file->setReadOnly(true);
        s.file->setStyleSheet(QStringLiteral("QLineEdit { background: #F3F5F7; }"));
        s.desc = field(QStringLiteral("txtDesc") + n, this);
        s.browse = button(QStringLiteral("btnSfoglia") + n, QStringLiteral("Sfoglia..."), this);
        s.open = button(QStringLiteral("btnApri") + n, QStringLiteral("Apri"), this);
        // Starts disabled; the textChanged connection below enables it once the field holds
        // non-blank text.
        s.open->setEnabled(false);
        s.erase = pictureButton(QStringLiteral("imgCancella") + n, QStringLiteral(":/icons/gomma.svg"), QSize(24, 24),
                                QStringLiteral("Toglie il file dalla scheda (il file resta nella cartella)."), this);

        // Each slot spans five grid rows: file label, file row, description label, description
        // field, then a separator row before the next slot. Slot 1 starts at row 5 with its rule
        // at row 4, and slot 2 starts at row 10 with its rule at row 9.
        const int row = i * 5;
        if (i > 0) {
            auto* rule = new QFrame(this);
            rule->setFrameShape(QFrame::HLine);
            rule->setStyleSheet(QStringLiteral("color: #D5DBE1;"));
            grid->addWidget(rule, row - 1, 0, 1, 4);
        }
        // Three slots of the same controls: each named after its slot.
        QLabel* fileLabel = fieldLabel(QStringLiteral("Nome %1 file allegato:").arg(ordinal), this);
        QLabel* descLabel = fieldLabel(QStringLiteral("Descrizione %1 file allegato:").arg(ordinal), this);
        Speech::labelFor(fileLabel, s.file);
        Speech::labelFor(descLabel, s.desc);
        const QString slot = QStringLiteral("%1 file allegato").arg(ordinal);
        s.browse->setAccessibleName(QStringLiteral("Sfoglia, %1").arg(slot));
        s.open->setAccessibleName(QStringLiteral("Apri, %1").arg(slot));
        s.erase->setAccessibleName(QStringLiteral("Togli il %1").arg(slot));
        grid->addWidget(fileLabel, row, 0, 1, 4);
        grid->addWidget(s.file, row + 1, 0);
        grid->addWidget(s.browse, row + 1, 1);
        grid->addWidget(s.open, row + 1, 2);
        grid->addWidget(s.erase, row + 1, 3);
        grid->addWidget(descLabel, row + 2, 0, 1, 4);
        grid->addWidget(s.desc, row + 3, 0, 1, 4);
        grid->setRowMinimumHeight(row + 3, 30);

        // Also fires for the setText calls in setCallerKey and imgCancellaClick, so a loaded name
        // enables Open and an erased one disables it.
        connect(s.file, &QLineEdit::textChanged, s.open,
                [open = s.open](const QString& text) { open->setEnabled(!TextField::trimmed(text).isEmpty()); });
        // Handlers take one-based slots (i + 1) and index m_slots with slot - 1.
        Actions::onClick(s.browse, this, [this, i] { btnSfogliaClick(i + 1); });
        Actions::onClick(s.open, this, [this, i] { btnApriClick(i + 1); });
        Actions::onClick(s.erase, this, [this, i] { imgCancellaClick(i + 1); });
    }
    // Gives rows 4 and 9, the separator rows, their height; r = 14 ends the loop.
    for (int r = 4; r < 14; r += 5)
        grid->setRowMinimumHeight(r, 22);

    // The public named pointers alias the slot controls, so either path reaches the same widgets.
    txtFile01 = m_slots[0].file;
    txtFile02 = m_slots[1].file;
    txtFile03 = m_slots[2].file;
    txtDesc01 = m_slots[0].desc;
    txtDesc02 = m_slots[1].desc;
    txtDesc03 = m_slots[2].desc;
    btnSfoglia01 = m_slots[0].browse;
    btnSfoglia02 = m_slots[1].browse;
    btnSfoglia03 = m_slots[2].browse;
    btnApri01 = m_slots[0].open;
    btnApri02 = m_slots[1].open;
    btnApri03 = m_slots[2].open;
    imgCancella01 = m_slots[0].erase;
    imgCancella02 = m_slots[1].erase;
    imgCancella03 = m_slots[2].erase;

    btnApplica = button(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), this);
    btnApplica->setMinimumWidth(130);
    btnAnnulla = button(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    btnAnnulla->setMinimumWidth(100);
    // Hidden; its text is the caller key that holder() resolves on every lookup.
    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    auto* bottomRule = new QFrame(this);
    bottomRule->setFrameShape(QFrame::HLine);
    bottomRule->setStyleSheet(QStringLiteral("color: #D5DBE1;"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApplica);
    buttons->addWidget(btnAnnulla);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addSpacing(4);
    layout->addLayout(grid);
    layout->addWidget(bottomRule);
    layout->addLayout(buttons);
    // Width fixed at 620 and height taken from the finished layout, so the dialog cannot be
    // resized.
    setFixedSize(620, sizeHint().height());

    Actions::onClick(btnApplica, this, &TfrmAllegaCartella::btnApplicaClick);
    Actions::onClick(btnAnnulla, this, &QDialog::reject);
}

QLabel* TfrmAllegaCartella::holder(const QString& name) const
{
    // Resolves the caller window afresh from the key on each call; nullptr when no such window
    // exists, and every caller then skips that holder.
    const auto window = attachments::callerWindow(lblMemory->text());
    if (!window)
        return nullptr;
    return windowControl<QLabel>(*window, name);
}

void TfrmAllegaCartella::setCallerKey(const QString& key)
{
    // Must come before the holder lookups below, which read the key back from lblMemory.
    lblMemory->setText(key);
    for (int i = 0; i < 3; ++i) {
        const QString n = number(i);
        QLabel* file = holder(QStringLiteral("lblFile") + n);
        QLabel* desc = holder(QStringLiteral("lblDesc") + n);
        // A missing holder leaves the field empty rather than keeping an older value.
        m_slots[i].file->setText(file ? TextField::trimmed(file->text()) : QString());
        m_slots[i].desc->setText(desc ? TextField::trimmed(desc->text()) : QString());
    }
}

void TfrmAllegaCartella::btnSfogliaClick(int slot)
{
    const Slot& s = m_slots.at(slot - 1);
    const QString chosen = Services::fileDialogs().openFile(this, attachments::BrowseTitle, attachments::BrowseFilter);
    // An empty result is the cancelled file dialog; the slot is left as it was.
    if (chosen.isEmpty())
        return;
    // The slot names a file only once that file is in the folder under
    // exactly the name the record will give back.
    const QString name = QFileInfo(chosen).fileName();
    // A refused name only warns; the slot keeps its previous file.
    if (const auto refusal = attachments::nameRefusal(name))
        return Ui::warning(this, *refusal);
    if (!attachments::ensureFolder())
        return Ui::warning(this, attachments::CopyFailureMessage);
    // When a file of that name is already in the folder and the user declines to overwrite,
    // nothing is copied and the slot names the folder's existing file. Otherwise the file is
    // copied in, and a failed copy warns without changing the slot.
    const bool keepTheFoldersFile =
        QFileInfo::exists(attachments::pathOf(name)) && !Ui::question(this, attachments::OverwriteQuestion);
    if (!keepTheFoldersFile && !attachments::copyIn(chosen, name))
        return Ui::warning(this, attachments::CopyFailureMessage);
    s.file->setText(name);
}

void TfrmAllegaCartella::btnApriClick(int slot)
{
    // With no command for that name, nothing happens.
    if (const auto command = attachments::openCommand(m_slots.at(slot - 1).file->text()))
        TMisc::Open(*command, this);
}

void TfrmAllegaCartella::imgCancellaClick(int slot)
{
    // Clears only the name: the description stays, and the file stays in the folder.
    m_slots.at(slot - 1).file->clear();
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // Holders the caller window lacks are skipped; only fields with a holder reach the caller.
    for (int i = 0; i < 3; ++i) {
        const QString n = number(i);
        if (QLabel* file = holder(QStringLiteral("lblFile") + n))
            file->setText(TextField::trimmed(m_slots[i].file->text()));
        if (QLabel* desc = holder(QStringLiteral("lblDesc") + n))
            desc->setText(TextField::trimmed(m_slots[i].desc->text()));
    }
    // Accepts only after every holder is written.
    accept();
}

void TfrmAllegaCartella::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred over the parent's top-level window, or with nullptr when the dialog has no parent.
    centre(this, parentWidget() ? parentWidget()->window() : nullptr);
}

void editAttachments(QWidget* screen, const QString& callerKey)
{
    // On the stack and parented to the screen; runModal returns once it closes.
    TfrmAllegaCartella dialog(screen);
    dialog.setCallerKey(callerKey);
    Ui::runModal(dialog);
}

void clearAttachments(QWidget* screen)
{
    // Every holder name the layout lists is set to empty text.
    for (const QString& name : layout::attachmentNames())
        FormBinding::setText(screen, name, QString());
}
