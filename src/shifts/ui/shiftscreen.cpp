/*
 * The base of the shift screens: the constructor makes the hidden holders and the centred panel. A
 * subclass then calls buildToolbar, adds its sections and fields, and calls finish, which adds the
 * hint bar, the member-shifts button and the Enter chain, and hands the shared hints and callbacks
 * to finishFrame. The attachment button's caption and tool tip are rebuilt from the hidden holders
 * after every change that can alter them. Saving runs through the Check given to the constructor,
 * applied to the texts on screen.
 */
#include "shifts/ui/shiftscreen.h"

#include "kit/formkit.h"
#include "kit/frmcalendario.h"
#include "kit/frmguida.h"
#include "kit/services.h"
#include "members/attachments.h"
#include "kit/frmallegacartella.h"
#include "shifts/ui/frmturnisocio.h"
#include "shifts/ui/shiftpanel.h"
#include "storage/layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

namespace {

// Also the screen's minimum size, so the window never shrinks below the panel.
const QSize PanelSize(995, 692);

DataScreen::Hints sharedHints()
{
    return {
        {"btnNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"btnDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"btnSalva", "Salva la scheda corrente in archivio."},
        {"btnTrova", "Trova una scheda in archivio."},
        {"btnAllega", "Allega file alla scheda corrente."},
        {"btnAnteprima", "Visualizza l'anteprima di stampa della scheda corrente."},
        {"btnStampa", "Stampa la scheda corrente."},
        {"btnGuida", "Visualizza la guida in linea."},
        {"btnEsci", "Esci da questa schermata di lavoro."},
        {"btnTurniSocio", "Elenca i turni di un socio nelle tabelle giornaliere e settimanali di un anno."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    };
}

}  // namespace

ShiftScreen::ShiftScreen(const RecordLayout& layout, QString callerKey, Check check, QWidget* parent)
    : DataScreen(QStringLiteral(" Norvalis 2.0 - Programmazione turni"), QString(), layout, parent),
      m_callerKey(std::move(callerKey)),
      m_check(std::move(check))
{
    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->hide();
    // The hidden holders of the attachments.
    for (const QString& name : layout::attachmentNames()) {
        auto* holder = new QLabel(this);
        holder->setObjectName(QStringLiteral("lbl") + name);
        holder->hide();
    }
    // Creates the panel and installs the centring grid on this screen.
    m_panel = ShiftPanel::centred(this, PanelSize);
    setMinimumSize(PanelSize);
    maximiseWhenShown(this);
}

void ShiftScreen::buildToolbar(bool withExport, const Navigation& navigation)
{
    // The band is 78 high; the tools sit in it at y 25, 40 high, and the arrows at y 26.
    ShiftPanel::toolBand(m_panel, 78);
    // Narrow buttons are 42 wide at 48-unit steps, leaving a 6-unit gap; the two captioned ones
    // are 157 wide. For example, Allega at 217 ends at 374, and Anteprima starts at 380.
    QList<ShiftPanel::Tool> tools{{"btnNuovo", "nuovo", "Nuovo", 25, 42},
                                  {"btnDuplica", "duplica", "Duplica", 73, 42},
                                  {"btnSalva", "salva", "Salva", 121, 42},
                                  {"btnTrova", "trova", "Trova", 169, 42},
                                  {"btnAllega", "allega", "Allega file", 217, 157, "Allega file"},
                                  {"btnAnteprima", "anteprima", "Anteprima", 380, 42},
                                  {"btnStampa", "stampa", "Stampa", 428, 157, "Stampa scheda"}};
    // Stampa ends at 585, so the next tool starts at 591. Without export, Guida is at 591 and Esci
    // at 639; with export, Esporta takes 591 and the other two move to 639 and 687.
    int x = 591;
    if (withExport) {
        tools.push_back({"btnEsporta", "excel", "Esporta in Excel", x, 42});
        x += 48;
    }
    tools.push_back({"btnGuida", "guida", "Guida", x, 42});
    tools.push_back({"btnEsci", "esci", "Esci", x + 48, 42});
    const QList<QToolButton*> made = ShiftPanel::addTools(m_panel, 25, 40, tools);
    // The indices follow the order of `tools`; the first seven are fixed whatever `withExport` is.
    connectTool(made[0], &ShiftScreen::newRecordClick);
    connectTool(made[1], &ShiftScreen::btnDuplicaClick);
    connectTool(made[2], &BrowseController::save);
    connectTool(made[3], &ShiftScreen::btnTrovaClick);
    btnAllega = made[4];
    connectTool(btnAllega, &ShiftScreen::btnAllegaClick);
    connectTool(made[5], &ShiftScreen::btnAnteprimaClick);
    connectTool(made[6], &ShiftScreen::btnStampaClick);
    if (withExport)
        btnEsporta = made[7];  // connected by the screen that has it
    // Help and exit are counted from the end, because the optional export button shifts them.
    connectTool(made[made.size() - 2], &ShiftScreen::btnGuidaClick);
    connectTool(made.last(), &ShiftScreen::leave);
    const ShiftPanel::Navigation arrows =
        ShiftPanel::addNavigation(m_panel, 26, navigation.first, navigation.previous, navigation.position,
                                  navigation.positionWidth, navigation.next, navigation.last);
    setPositionLabel(arrows.position);
    // The browse controller handles the four arrows; this screen only places them and hands over
    // the position label.
    browse->connectArrows(arrows.first, arrows.previous, arrows.next, arrows.last);
}

void ShiftScreen::addSection(const QString& objectName, const QRect& rect)
{
    // Kept so that finish can pass every section to hintBackground.
    m_sections.push_back(ShiftPanel::section(m_panel, objectName, rect));
}

QLineEdit* ShiftScreen::addHeadField(const QString& name, const QString& label, const QRect& rect)
{
    // The caption is 16 high and its top is 18 above the field: a field at y 100 gets its caption
    // from 82 to 98, with a 2-unit gap.
    QLabel* caption = ShiftPanel::label(m_panel, label, QRect(rect.x(), rect.y() - 18, rect.width(), 16));
    QLineEdit* edit = ShiftPanel::field(m_panel, name, rect);
    Speech::labelFor(caption, edit);
    FocusHighlight::attach(edit, name);
    return edit;
}

void ShiftScreen::addPicture(const QRect& rect)
{
    auto* picture = new QLabel(m_panel);
    picture->setObjectName(QStringLiteral("imgTurni"));
    // The picture is fitted 12 narrower and 2 lower than its rect.
    setPictureWhenShown(picture, QStringLiteral(":/icons/area_turni.svg"), rect.size() - QSize(12, 2));
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("background: transparent;"));
    picture->setGeometry(rect);
}

void ShiftScreen::finish(const QStringList& enterChain, const Hints& ownHints)
{
    // The hint bar runs from x 25 to 800 and from y 650 to 680, inside the 692-high panel.
    setHintBar(ShiftPanel::hintBar(m_panel, readyText(), QRect(25, 650, 775, 30)));
    // Beside the hint bar: the shifts of one member across the year's tables.
    btnTurniSocio =
        ShiftPanel::addTools(m_panel, 645, 40,
                             {{"btnTurniSocio", "area_turni", "Turni del socio", 810, 160, "Turni del socio"}})
            .first();
    connectTool(btnTurniSocio, &ShiftScreen::btnTurniSocioClick);
    EnterChain::install(this, enterChain);

    // The first two callbacks both refresh the attachment button, the third gates saving through
    // validateSave, and the fourth is left empty.
    finishFrame(
        sharedHints() + ownHints,
        {[this] { showAttachments(); }, [this](int) { showAttachments(); }, [this] { return validateSave(); }, {}},
        m_panel);
    // The hints live on the panel: the sections are background too, over them the bar is empty.
    hintBackground(m_panel, m_sections);
}

void ShiftScreen::setArchive(const QString& path, const QString& caption)
{
    browser().setPath(path);
    lblFile->setText(path);
    setWindowTitle(caption);
}

// The attached files' count on the button, their names in its tool tip.
void ShiftScreen::showAttachments()
{
    QList<std::pair<QString, QString>> entries;
    int attached = 0;
    // Slots 1 to 3: every slot's file and description go into the tool tip's entries, but only
    // files that are not blank once trimmed are counted.
    for (int k = 1; k <= 3; ++k) {
        const QString file = findChild<QLabel*>(QStringLiteral("lbl") + layout::numberedName("File", k))->text();
        entries.push_back({file, findChild<QLabel*>(QStringLiteral("lbl") + layout::numberedName("Desc", k))->text()});
        attached += file.trimmed().isEmpty() ? 0 : 1;
    }
    // Two files give "Allegati (2)"; none restores the caption "Allega file".
    btnAllega->setText(attached ? QStringLiteral("Allegati (%1)").arg(attached) : QStringLiteral("Allega file"));
    btnAllega->setToolTip(attachments::summary(entries));
}

void ShiftScreen::focusFirstField()
{
    field(QStringLiteral("Nome"))->setFocus(Qt::OtherFocusReason);
}

bool ShiftScreen::validateSave()
{
    // The check returns a refusal or nothing; the browse controller decides from that whether the
    // save may go on.
    return browse->passes(m_check(shownTexts()));
}

// A copy of the stored table, without its attached files, to be saved as a
// new one. When the archive cannot be used nothing changes.
void ShiftScreen::btnDuplicaClick()
{
    // Runs once the copy is in place: it empties the attachment holders, refreshes the button, and
    // puts focus back on the name.
    browse->duplicate([this] {
        clearAttachments(this);
        showAttachments();
        focusFirstField();
    });
}

void ShiftScreen::btnAllegaClick()
{
    editAttachments(this, m_callerKey);
    // Refreshed afterwards, because the editor may have changed the holders.
    showAttachments();
}

void ShiftScreen::btnTurniSocioClick()
{
    TfrmTurniSocio::open(this, QString());
}

void ShiftScreen::btnGuidaClick()
{
    // Both shift screens have the one help page.
    showHelp(this, QStringLiteral("turni"));
}

void ShiftScreen::openDatePicker(const QString& key)
{
    // A modal picker on the stack; it is destroyed as soon as runModal returns.
    TfrmCalendario picker(this);
    picker.setCallerCode(key);
    Ui::runModal(picker);
}
