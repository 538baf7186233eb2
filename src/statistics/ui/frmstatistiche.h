#pragma once
// " Statistiche": the member register at today and one year's deadlines as
// charts, with "Stampa" and "Salva PDF" (the charts on A4 landscape pages)
// and "Esporta" (every figure as a line of Statistiche.xls).

#include "output/report.h"
#include "statistics/statistics.h"

#include <QDialog>

#include <functional>

class QChart;
class QChartView;
class QLabel;
class QSpinBox;
class QTabWidget;
class QToolButton;

inline constexpr const char* StatisticsExportFile = "Statistiche.xls";

class TfrmStatistiche : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);

    // Reads the register and the chosen year's deadlines again and redraws.
    void reload();
    // The year whose deadlines are shown.
    void setYear(int year);
    int year() const;
    // Every figure as the export writes it.
    QList<statistics::Line> lines() const;
    // The charts on A4 landscape pages.
    Report::Template printLayout() const;

    QToolButton* cmdStampa;
    QToolButton* cmdPdf;
    QToolButton* cmdEsporta;
    QToolButton* cmdGuida;
    QToolButton* cmdEsci;
    QSpinBox* spnAnno;
    QTabWidget* tabGruppi;
    QLabel* lblNota;
    QLabel* panInfo;
    QList<QChartView*> charts;  // in the order of the pages

public slots:
    void cmdStampaClick();
    void cmdPdfClick();
    void cmdEsportaClick();

private:
    void loadMembers();
    void loadDeadlines();
    void draw();
    // The charts, each made afresh by its maker: on the screen and on the pages.
    QList<std::function<QChart*()>> chartMakers() const;

    QDate m_today;
    QList<statistics::MemberFacts> m_members;
    QList<statistics::DeadlineFacts> m_deadlines;
};

// Opens the window modally over `owner` and discards it when it closes.
void showStatistics(QWidget* owner);
