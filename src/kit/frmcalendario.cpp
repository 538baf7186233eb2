/*
 * Builds a fixed-size date-picker dialog whose caller code sits in a hidden label. Either the
 * Importa button or activating a date in the calendar asks DatePicker for the window and field
 * that code names, writes the formatted date into that line edit and closes with accept.
 * setCallerCode has to be called before the user confirms, because the click reads the label at
 * that moment.
 */
#include "kit/frmcalendario.h"

#include "kit/actions.h"
#include "storage/dates.h"
#include "shellcore/shellrules.h"
#include "kit/formkit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalendario::TfrmCalendario(QWidget* parent) : QDialog(parent)
{
    prepareWindow(this, QStringLiteral(" Importazione data"), Frame::NoBorderIcons, Background::Default);

    auto* prompt = new QLabel(QStringLiteral("Importare una data:"), this);
    prompt->setFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    prompt->setStyleSheet(QStringLiteral("color: #1F4E79;"));

    calAppuntamenti = new QCalendarWidget(this);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar opens on today's date, so a plain Importa writes today.
    calAppuntamenti->setSelectedDate(Clock::today());
    Speech::nameCalendar(calAppuntamenti);

    btnImportaData = new QPushButton(QStringLiteral("Importa"), this);
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    // Being the default button, Importa also takes the Enter key.
    btnImportaData->setDefault(true);
    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    // The label is never shown; it only carries the caller code from setCallerCode to the click
    // handler.
    lblMemory->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnImportaData, btnAnnulla}) {
        b->setMinimumSize(96, 30);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(prompt);
    layout->addWidget(calAppuntamenti);
    layout->addLayout(buttons);
    setFixedSize(420, 340);

    Actions::onClick(btnImportaData, this, &TfrmCalendario::btnImportaDataClick);
    // Activating a date, by double-click or Enter on the grid, imports it just as the button does.
    Actions::on(calAppuntamenti, &QCalendarWidget::activated, this, &TfrmCalendario::btnImportaDataClick);
    Actions::onClick(btnAnnulla, this, &QDialog::reject);
}

void TfrmCalendario::setCallerCode(const QString& code)
{
    lblMemory->setText(code);
}

void TfrmCalendario::btnImportaDataClick()
{
    const auto target = DatePicker::targetFor(lblMemory->text());
    if (!target)
        return;  // a code no screen uses: nothing is written and the picker stays open
    QLineEdit* field = windowControl<QLineEdit>(target->window, target->field);
    // When the named window has no such line edit, the handler returns without writing and the
    // dialog stays open, as it does for an unknown code.
    if (!field)
        return;
    field->setText(Dates::format(calAppuntamenti->selectedDate()));
    accept();
}

void TfrmCalendario::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring runs after the base show so the dialog is placed against the top-level window that
    // holds its parent, when it has one.
    centre(this, parentWidget() ? parentWidget()->window() : nullptr);
}
