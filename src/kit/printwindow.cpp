/*
 * Builds a fixed modal frame with the picture on the left, a column of controls that subclasses
 * fill, and a row holding the wait line and two buttons. Pressing the action button shows the wait
 * line, and the click runs the subclass's run. ReportWindow's run goes through
 * runReportingFailures, so a success accepts the dialog while a failure is reported and leaves the
 * window open. ReportWindow picks its caption, icon and button text by mode, and asks its sheet
 * for the template only when run is called.
 */
#include "kit/printwindow.h"

#include "kit/actions.h"
#include "kit/desktop.h"
#include "kit/formkit.h"
#include "kit/reportprint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

QLabel* PrintWindow::heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font: bold 10pt 'Arial'; color: #1F3A6B;"));
    return label;
}

PrintWindow::PrintWindow(const QString& caption, const QString& icon, const QString& action, QWidget* parent)
    : QDialog(parent)
{
    prepareWindow(this, caption, Frame::NoBorderIcons);
    removeBorderIcons(this);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgStampante"));
    setPictureWhenShown(image, icon, QSize(150, 180));
    image->setAlignment(Qt::AlignCenter);

    lblAttendere = new QLabel(QStringLiteral("Elaborazione in corso. Attendere..."), this);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setStyleSheet(QStringLiteral("color: #C00000; font: italic 10pt 'Arial';"));
    lblAttendere->hide();
    btnStampa = new QPushButton(action, this);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    // Neither button becomes default through focus; only btnStampa is set as the default button.
    for (QPushButton* b : {btnStampa, btnAnnulla}) {
        b->setMinimumSize(140, 34);
        b->setAutoDefault(false);
    }
    btnStampa->setDefault(true);

    m_controls = new QVBoxLayout;
    m_controls->setSpacing(10);
    auto* body = new QHBoxLayout;
    body->setSpacing(18);
    body->addWidget(image, 0, Qt::AlignTop);
    body->addLayout(m_controls, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblAttendere);
    buttons->addStretch();
    buttons->addWidget(btnStampa);
    buttons->addWidget(btnAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // The wait line shows as soon as the button goes down.
    connect(btnStampa, &QPushButton::pressed, lblAttendere, &QWidget::show);
    Actions::onClick(btnStampa, this, [this] {
        lblAttendere->show();
        // repaint draws the wait line at once, because run may keep the event loop busy before an
        // ordinary update would be painted.
        lblAttendere->repaint();
        run();
    });
    Actions::onClick(btnAnnulla, this, &QDialog::reject);
}

void PrintWindow::describe(const QString& title, const QString& text)
{
    m_controls->addWidget(heading(title, this));
    auto* note = new QLabel(text, this);
    note->setWordWrap(true);
    m_controls->addWidget(note);
    m_controls->addStretch();
    // Fixes the window to the size its contents need, widened to at least 440 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));
}

void PrintWindow::runReportingFailures(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        // Reported as the application reports what no window catches; the
        // window stays open.
        lblAttendere->hide();
        Desktop::reportFailure(std::current_exception());
        return;
    }
    // Only a step that returns normally reaches accept; the wait line is hidden on either path.
    lblAttendere->hide();
    accept();
}

ReportWindow::ReportWindow(Mode mode, Sheet sheet, const QString& title, const QString& text, QWidget* parent)
    : PrintWindow(mode == Mode::Print ? QStringLiteral(" Stampa scheda") : QStringLiteral(" Anteprima di stampa"),
                  mode == Mode::Print ? QStringLiteral(":/icons/stampa.svg") : QStringLiteral(":/icons/anteprima.svg"),
                  mode == Mode::Print ? QStringLiteral("Stampa") : QStringLiteral("Mostra anteprima"), parent),
      m_mode(mode),
      m_sheet(std::move(sheet))
{
    describe(title, text);
}

// m_sheet is called inside the step, so an error while filling the template is reported the same
// way as a printer error, and the window stays open.
void ReportWindow::run()
{
    runReportingFailures([this] {
        if (m_mode == Mode::Print)
            ReportPrint::print(this, m_sheet());
        else
            ReportPrint::preview(this, m_sheet());
    });
}
