/*
 * Builds the year chooser of the shift calendar: one panel for the daily schedule and one for the
 * weekly, each with a four-digit year field and an Apri button. Apri checks the year, stores the
 * archive path and caption, records in the hidden lblMemory which screen to open, and closes the
 * window. closeEvent then opens that screen, or the main menu when lblMemory still holds avvio.
 * Each show resets both years to the current one and lblMemory to avvio.
 */
#include "app/frmmenuregistro.h"

#include "kit/actions.h"
#include "storage/dates.h"
#include "shellcore/shellrules.h"
#include "kit/formkit.h"
#include "app/frmavvio.h"
#include "kit/frmguida.h"
#include "kit/services.h"
#include "app/windows.h"
#include "shifts/ui/frmsettimanale.h"
#include "shifts/ui/frmturni.h"
#include "shifts/shiftrecords.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lays out a panel around a field and a button that the caller made and keeps, so the window can
// read and wire them; the panel itself is only styled and placed.
QFrame* yearPanel(QWidget* parent, const QString& heading, const QString& icon, QLineEdit* year, QPushButton* open)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("panAnno"));
    // The id selector limits the border and background to the panel itself, not the labels inside
    // it.
    panel->setStyleSheet(
        QStringLiteral("#panAnno { background: #F3F6FA; border: 1px solid #CFD8E3; border-radius: 10px; }"));
    auto* pictureLabel = new QLabel(panel);
    setPictureWhenShown(pictureLabel, icon, QSize(180, 120));
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* title = new QLabel(heading, panel);
    title->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #1F4E79; background: transparent;"));
    title->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(QStringLiteral("Anno:"), panel);
    label->setFont(QFont(QStringLiteral("Verdana"), 12));
    label->setStyleSheet(QStringLiteral("background: transparent;"));

    year->setMaxLength(4);
    year->setAlignment(Qt::AlignCenter);
    year->setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Bold));
    year->setFixedSize(110, 38);
    open->setMinimumSize(100, 38);
    // Without auto-default, Enter in the year field does not press Apri; the event filter moves
    // focus to the button instead.
    open->setAutoDefault(false);
    // The two panels have the same field and button: their heading tells them apart.
    const QString table = Speech::nameFromLabel(heading);
    Speech::labelFor(label, year);
    year->setAccessibleName(QStringLiteral("%1, %2").arg(year->accessibleName(), table));
    open->setAccessibleName(QStringLiteral("%1, %2").arg(Speech::nameFromLabel(open->text()), table));

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(label);
    row->addWidget(year);
    row->addSpacing(10);
    row->addWidget(open);
    row->addStretch();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(30, 20, 30, 26);
    layout->setSpacing(14);
    layout->addWidget(pictureLabel);
    layout->addWidget(title);
    layout->addLayout(row);
    panel->setFixedWidth(380);
    return panel;
}

}  // namespace

TfrmMenuRegistro::TfrmMenuRegistro(QWidget* parent) : QWidget(parent)
{
    prepareWindow(this, QStringLiteral(" Norvalis 2.0 - Calendario Turni"));

    txtAnnoFatture = new QLineEdit(this);
    txtAnnoFatture->setObjectName(QStringLiteral("txtAnnoFatture"));
    btnApriFatture = new QPushButton(QStringLiteral("Apri"), this);
    btnApriFatture->setObjectName(QStringLiteral("btnApriFatture"));
    txtAnnoSet = new QLineEdit(this);
    txtAnnoSet->setObjectName(QStringLiteral("txtAnnoSet"));
    btnApriAnnoSet = new QPushButton(QStringLiteral("Apri"), this);
    btnApriAnnoSet->setObjectName(QStringLiteral("btnApriAnnoSet"));
    // lblMemory is never shown. Its text is the route that closeEvent reads: avvio for the main
    // menu, registro or settimanale for a shift screen.
    lblMemory = new QLabel(QStringLiteral("avvio"), this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    imgGuida = pictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/icons/guida.svg"), QSize(40, 40),
                             QStringLiteral("Guida"), this);
    imgEsci = pictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/icons/esci.svg"), QSize(40, 40),
                            QStringLiteral("Torna al menu principale"), this);

    auto* heading = new QLabel(QStringLiteral("Calendario Turni"), this);
    heading->setFont(QFont(QStringLiteral("Arial"), 24, QFont::Bold));
    heading->setStyleSheet(QStringLiteral("color: #1F4E79;"));
    auto* explanation = new QLabel(QStringLiteral("In questo ambiente è possibile effettuare una programmazione dei "
                                                  "turni di lavoro in base a un calendario giornaliero oppure "
                                                  "settimanale."),
                                   this);
    explanation->setWordWrap(true);
    explanation->setFont(QFont(QStringLiteral("Verdana"), 12));
    explanation->setAlignment(Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(imgGuida);
    top->addWidget(imgEsci);

    auto* panels = new QHBoxLayout;
    panels->addStretch();
    panels->addWidget(yearPanel(this, QStringLiteral("Programmazione turni giornaliera:"),
                                QStringLiteral(":/icons/area_orari.svg"), txtAnnoFatture, btnApriFatture));
    panels->addSpacing(40);
    panels->addWidget(yearPanel(this, QStringLiteral("Programmazione turni settimanale:"),
                                QStringLiteral(":/icons/area_turni.svg"), txtAnnoSet, btnApriAnnoSet));
    panels->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 20, 32, 32);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(explanation);
    layout->addSpacing(30);
    layout->addLayout(panels);
    layout->addStretch(2);

    // Both year fields go through this window's event filter as well as DigitInput.
    for (QLineEdit* year : {txtAnnoFatture, txtAnnoSet}) {
        year->installEventFilter(this);
        DigitInput::install(year);
    }
    Actions::onClick(btnApriFatture, this, &TfrmMenuRegistro::btnApriFattureClick);
    Actions::onClick(btnApriAnnoSet, this, &TfrmMenuRegistro::btnApriAnnoSetClick);
    Actions::onClick(imgGuida, this, [this] { showHelp(this, QStringLiteral("menuregistro")); });
    Actions::onClick(imgEsci, this, [this] { close(); });
    setMinimumSize(900, 600);
    maximiseWhenShown(this);
}

void TfrmMenuRegistro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Both years restart at the current one and the route at avvio, so leaving by Esci or the
    // window frame returns to the main menu.
    const QString year = YearChoice::yearText(Clock::today());
    txtAnnoFatture->setText(year);
    txtAnnoSet->setText(year);
    lblMemory->setText(QStringLiteral("avvio"));
    txtAnnoFatture->setFocus();
}

// This is shared by both Apri buttons, which differ only in extension and route. Each field is
// checked on its own text, so the other panel's year plays no part.
void TfrmMenuRegistro::open(QLineEdit* year, const char* extension, const char* route)
{
    const std::optional<QString> archive = YearChoice::archivePath(year->text(), extension);
    // A year that archivePath rejects leaves the route at avvio and the window open, with focus
    // back on that field.
    if (!archive) {
        Ui::warning(this, YearChoice::YearWarning);
        year->setFocus();
        return;
    }
    m_archive = *archive;
    m_caption = YearChoice::screenCaption(year->text());
    // The archive, caption and route are all set before close(), because closeEvent reads them.
    lblMemory->setText(QLatin1String(route));
    close();
}

void TfrmMenuRegistro::btnApriFattureClick()
{
    open(txtAnnoFatture, shifts::kDailyExtension, "registro");
}

void TfrmMenuRegistro::btnApriAnnoSetClick()
{
    open(txtAnnoSet, shifts::kWeeklyExtension, "settimanale");
}

void TfrmMenuRegistro::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Any route other than the two names, avvio included, leaves screen null and falls back to the
    // main menu.
    ShiftScreen* screen = nullptr;
    if (lblMemory->text() == QLatin1String("registro"))
        screen = frmTurni;
    else if (lblMemory->text() == QLatin1String("settimanale"))
        screen = frmSettimanale;
    if (screen) {
        // The archive is set before show, so the screen opens on the chosen year.
        screen->setArchive(m_archive, m_caption);
        screen->show();
    } else if (frmAvvio) {
        frmAvvio->show();
    }
}

bool TfrmMenuRegistro::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the two year fields are handled here; everything else goes to the base
    // filter.
    if ((watched == txtAnnoFatture || watched == txtAnnoSet) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            (watched == txtAnnoFatture ? btnApriFatture : btnApriAnnoSet)->setFocus();
            return true;
        }
        // Every other key is dropped when DigitKeys::discards returns true, and is otherwise
        // passed on to the field.
        return DigitKeys::discards(key);
    }
    return QWidget::eventFilter(watched, event);
}
