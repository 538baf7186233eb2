#pragma once
// " Turni del socio": the shifts of one member in the daily and weekly tables
// of a year, one line per row or cell, by date and start time. A line opens
// its table on the daily or weekly shift screen, in place of the screen the
// window was opened from.

#include "shifts/membershifts.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class HintBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class WorkScreen;

class TfrmTurniSocio : public QDialog {
    Q_OBJECT
public:
    // `caller`: the screen that opens the window, closed when a line is
    // opened; `name`: the member's name to start from (may be empty).
    TfrmTurniSocio(WorkScreen* caller, const QString& name);

    QLineEdit* txtSocio;
    QToolButton* impSocio;  // the member search, caller key "turni_socio"
    QLineEdit* txtAnno;
    QPushButton* btnCerca;
    QTableWidget* grdTurni;
    QLabel* lblTrovati;
    QPushButton* btnApri;
    QPushButton* btnStampa;
    QPushButton* btnSalvaPdf;
    QPushButton* btnCalendario;  // the shifts as a calendar file
    QPushButton* btnGuida;
    QPushButton* btnChiudi;
    QLabel* panInfo;

    const QList<membershifts::Shift>& shifts() const { return m_shifts; }
    // The shift the user chose to open, once the window has closed for it.
    const std::optional<membershifts::Shift>& chosen() const { return m_chosen; }
    const QString& chosenYear() const { return m_year; }

    // Shows the table of `shift` of `year` on its screen (the shell, once).
    using ScreenOpener = std::function<void(membershifts::Kind kind, const QString& year, int position)>;
    static void provideScreens(ScreenOpener opener);
    // Opens the window modally over `caller` and, when a line was chosen,
    // that line's table on its screen.
    static void open(WorkScreen* caller, const QString& name);

    static const QString CallerKey;  // "turni_socio"
    static const QString HelpTitle;

public slots:
    void btnCercaClick();
    void openSelected();
    void btnStampaClick();
    void btnSalvaPdfClick();
    void btnCalendarioClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList printLines() const;

    QPointer<WorkScreen> m_caller;
    HintBar* m_hints;
    QList<membershifts::Shift> m_shifts;
    QString m_year;  // the year of the lines shown
    QString m_name;  // the name they were found for
    std::optional<membershifts::Shift> m_chosen;
};
