/*
 * A modal dialog that shows the statistics figures as charts on three tabs. It can print them or
 * save them as PDF, one chart per landscape A4 page, and export their values as a sheet. Member
 * facts and one year's deadline facts are held in m_members and m_deadlines. reload reads both,
 * while a change of the year spinner rereads only the deadlines, and either path ends in draw,
 * which rebuilds every tab. chartMakers returns one factory per chart, shared by draw and
 * printLayout, so screen and paper show the same seven charts; each call of a factory creates a
 * new QChart for its caller to hand to an owner.
 */
#include "statistics/ui/frmstatistiche.h"

#include "deadlines/deadlinerules.h"
#include "kit/actions.h"
#include "kit/desktop.h"
#include "kit/exportflow.h"
#include "kit/formkit.h"
#include "kit/frmanteprima.h"
#include "kit/frmguida.h"
#include "kit/reportprint.h"
#include "kit/services.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/dates.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPieSeries>
#include <QPieSlice>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The hint bar's text when no control's hint is showing.
const QString ReadyText = QStringLiteral("Statistiche del registro dei soci e delle scadenze dei pagamenti.");
const QColor Blue(0x1F, 0x4E, 0x79);
const QColor Orange(0xE8, 0x87, 0x1E);
const QColor Teal(0x2E, 0x8B, 0x8B);

// The size the charts are drawn at for the printed pages.
constexpr QSize PrintedChart(1000, 620);

// Italian formatting with the group separator left out, so chart numbers show a decimal comma and
// no thousands mark.
QLocale italian()
{
    QLocale locale(QLocale::Italian, QLocale::Italy);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Takes cents, as the statistics entries hold them, and prefixes the euro sign to amountText's
// "1250,00" form.
QString euro(qint64 cents)
{
    return QStringLiteral("\u20AC ") + statistics::amountText(cents);
}

// Returns a chart with no owner; the view or scene it is given to owns it afterwards. Animations
// are off, so the chart shows its final state at once.
QChart* newChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont font(QStringLiteral("Verdana"), 10, QFont::Bold);
    chart->setTitleFont(font);
    chart->setTitleBrush(Blue);
    chart->setLocale(italian());
    chart->setLocalizeNumbers(true);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(2, 2, 2, 2);
    return chart;
}

// Traces: largest 12 gives step (12 + 4) / 5 = 3, ceiling 12 and 5 ticks (0, 3, 6, 9, 12). Largest
// 23 gives step 5, ceiling 25 and 6 ticks. Largest 0 is raised to 1, giving range 0 to 1 with 2
// ticks. The ceiling is always a whole multiple of the step, so every tick lands on a whole
// number.
QValueAxis* countAxis(const QString& title, qint64 largest)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    // Whole numbers only: as many ticks as fit a step of a whole number.
    const qint64 top = std::max<qint64>(largest, 1);
    const qint64 step = std::max<qint64>(1, (top + 4) / 5);
    const qint64 ceiling = ((top + step - 1) / step) * step;
    axis->setRange(0, double(ceiling));
    axis->setTickCount(int(ceiling / step) + 1);
    return axis;
}

// The axes' labels and titles: small enough that every category's label
// shows whole at the window's size.
void axisFonts(QAbstractAxis* axis)
{
    axis->setLabelsFont(QFont(QStringLiteral("Verdana"), 8));
    axis->setTitleFont(QFont(QStringLiteral("Verdana"), 8, QFont::Bold));
}

// A category's label under its bar: a label of more words in two lines,
// broken at the space nearest its middle, so that it fits the bar's width.
QString underBar(const QString& label)
{
    // The label is escaped before the break is inserted, because the "<br>" is read as markup by
    // the axis. Example "65 e oltre": length 10, middle 5, spaces at 2 and 4, and 4 is nearer, so
    // it becomes "65 e<br>oltre". On a tie the earlier space is kept, and a label without spaces
    // is returned unchanged.
    const QString text = label.toHtmlEscaped();
    const qsizetype middle = text.size() / 2;
    qsizetype at = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') && (at < 0 || qAbs(i - middle) < qAbs(at - middle)))
            at = i;
    return at < 0 ? text : text.left(at) + QStringLiteral("<br>") + text.mid(at + 1);
}

qint64 largest(const QList<statistics::Entry>& entries)
{
    // An empty list, or one with only zero values, gives 0.
    qint64 top = 0;
    for (const statistics::Entry& e : entries)
        top = std::max(top, e.value);
    return top;
}

// What a screen reader says of a chart after its title: every label with its
// figure, kept on the chart for the view that shows it.
const char* const SpokenFigures = "spokenFigures";

// Stores "label: value" pairs joined by "; " as a dynamic property on the chart, which viewOf
// reads when it builds the chart's view.
void speakCounts(QChart* chart, const QList<statistics::Entry>& entries)
{
    QStringList parts;
    for (const statistics::Entry& e : entries)
        parts << QStringLiteral("%1: %2").arg(e.label).arg(e.value);
    chart->setProperty(SpokenFigures, parts.join(QStringLiteral("; ")));
}

// Vertical bars, one per entry, with the count above each.
QChart* countBars(const QString& title, const QString& across, const QString& up,
                  const QList<statistics::Entry>& entries, const QColor& colour)
{
    // One bar set holds one value per entry, with labels placed inside the bar ends. The chart
    // takes ownership of the series and of the axes added to it.
    QChart* chart = newChart(title);
    auto* set = new QBarSet(up);
    set->setColor(colour);
    set->setLabelColor(Qt::white);
    QStringList labels;
    for (const statistics::Entry& e : entries) {
        *set << double(e.value);
        labels << underBar(e.label);
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setTitleText(across);
    chart->addAxis(x, Qt::AlignBottom);
    axisFonts(x);
    series->attachAxis(x);
    // Headroom above the tallest bar keeps its value label clear: largest 12 gives 12 + 1 + 1 =
    // 14, so the axis runs to 15 in steps of 3.
    QValueAxis* y = countAxis(up, largest(entries) + largest(entries) / 8 + 1);
    axisFonts(y);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // With a single set, a legend would repeat the axis title.
    chart->legend()->hide();
    speakCounts(chart, entries);
    return chart;
}

// Horizontal bars, the first entry on top.
QChart* countRows(const QString& title, const QString& down, const QString& across,
                  const QList<statistics::Entry>& entries, const QColor& colour)
{
    // Horizontal bar categories run from the bottom up, so the entries are added in reverse to put
    // the first entry on top; in the towns chart the largest town is on top and "ALTRI" at the
    // bottom.
    QChart* chart = newChart(title);
    auto* set = new QBarSet(across);
    set->setColor(colour);
    set->setLabelColor(Qt::white);
    QStringList labels;
    for (auto e = entries.crbegin(); e != entries.crend(); ++e) {
        *set << double(e->value);
        // Row labels have room beside the bars, so they are only escaped, not split.
        labels << e->label.toHtmlEscaped();
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    auto* y = new QBarCategoryAxis;
    y->append(labels);
    y->setTitleText(down);
    chart->addAxis(y, Qt::AlignLeft);
    axisFonts(y);
    series->attachAxis(y);
    QValueAxis* x = countAxis(across, largest(entries) + largest(entries) / 8 + 1);
    axisFonts(x);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    chart->legend()->hide();
    speakCounts(chart, entries);
    return chart;
}

// A slice per entry with a count, labelled "etichetta: N (P%)" in two lines.
QChart* countSlices(const QString& title, const QList<statistics::Entry>& entries)
{
    // Percentages use the total of all entries and one Italian decimal: 3 of 8 gives "37,5%". With
    // a total of 0, every slice reads "0%".
    QChart* chart = newChart(title);
    auto* series = new QPieSeries;
    qint64 total = 0;
    for (const statistics::Entry& e : entries)
        total += e.value;
    const QColor colours[] = {Blue, Orange, Teal, QColor(0x9A, 0xA9, 0xB8), QColor(0x6B, 0x8E, 0x23)};
    int i = 0;
    for (const statistics::Entry& e : entries) {
        const QString percent =
            total > 0 ? italian().toString(100.0 * double(e.value) / double(total), 'f', 1) + QLatin1Char('%')
                      : QStringLiteral("0%");
        // The figures under the label: a long label beside a small chart shows whole.
        QPieSlice* slice =
            series->append(QStringLiteral("%1:<br>%2 (%3)").arg(e.label.toHtmlEscaped()).arg(e.value).arg(percent),
                           double(e.value));
        // The five colours repeat, so a sixth entry would share the first colour.
        slice->setColor(colours[i++ % 5]);
        // Zero slices have no area, and hiding their labels keeps them from piling onto a
        // neighbour's.
        slice->setLabelVisible(e.value > 0);
        slice->setLabelFont(QFont(QStringLiteral("Verdana"), 8));
    }
    // Shrinking the pie leaves room around it for the two-line slice labels.
    series->setPieSize(0.55);
    chart->addSeries(series);
    // Each slice says its label, count and share beside it.
    chart->legend()->hide();
    speakCounts(chart, entries);
    return chart;
}

// The year's amounts still due and paid, month by month, with each bar's
// amount in its tooltip and the totals in the title.
QChart* amountBars(int year, const QList<statistics::Entry>& owed, const QList<statistics::Entry>& paid)
{
    // top is the largest monthly value of either list, so both sets share one scale. The loops
    // below index paid by owed's positions, relying on both lists having the same length, which
    // monthly() gives as twelve.
    qint64 owedTotal = 0, paidTotal = 0, top = 0;
    for (const statistics::Entry& e : owed) {
        owedTotal += e.value;
        top = std::max(top, e.value);
    }
    for (const statistics::Entry& e : paid) {
        paidTotal += e.value;
        top = std::max(top, e.value);
    }
    QChart* chart = newChart(QStringLiteral("Importi delle scadenze %1 per mese: da pagare %2, pagati %3")
                                 .arg(year)
                                 .arg(euro(owedTotal), euro(paidTotal)));
    auto* owedSet = new QBarSet(QStringLiteral("Da pagare"));
    owedSet->setColor(Orange);
    auto* paidSet = new QBarSet(QStringLiteral("Pagati"));
    paidSet->setColor(Blue);
    QStringList months;
    // Bar heights are in euros (cents / 100), matching the euro axis; tooltips and the title use
    // the exact cents through euro().
    for (qsizetype m = 0; m < owed.size(); ++m) {
        *owedSet << double(owed.at(m).value) / 100.0;
        *paidSet << double(paid.at(m).value) / 100.0;
        months << owed.at(m).label;
    }
    auto* series = new QBarSeries;
    series->append(owedSet);
    series->append(paidSet);
    // The lists are captured by value, so tooltips keep their data whatever happens to the
    // caller's lists. The set is identified by its label, and leaving a bar hides the tooltip.
    QObject::connect(series, &QBarSeries::hovered, chart, [owed, paid](bool status, int index, QBarSet* set) {
        if (!status) {
            QToolTip::hideText();
            return;
        }
        const bool isPaid = set->label() == QStringLiteral("Pagati");
        const qint64 cents = (isPaid ? paid : owed).at(index).value;
        QToolTip::showText(QCursor::pos(),
                           QStringLiteral("%1, mese %2: %3").arg(set->label(), owed.at(index).label, euro(cents)));
    });
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(months);
    x->setTitleText(QStringLiteral("Mese"));
    chart->addAxis(x, Qt::AlignBottom);
    axisFonts(x);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Importo (\u20AC)"));
    y->setLabelFormat(QStringLiteral("\u20AC %.2f"));
    // The top is the largest monthly amount plus 10%, and never below 1 euro so an empty year
    // still has an axis; applyNiceNumbers then widens the range to tidy ticks.
    y->setRange(0, std::max(1.0, double(top) / 100.0 * 1.1));
    y->applyNiceNumbers();
    axisFonts(y);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QStringList spoken;
    // One spoken phrase per month gives both amounts, since the two sets share each month.
    for (qsizetype m = 0; m < owed.size(); ++m)
        spoken << QStringLiteral("mese %1: da pagare %2, pagati %3")
                      .arg(owed.at(m).label, euro(owed.at(m).value), euro(paid.at(m).value));
    chart->setProperty(SpokenFigures, spoken.join(QStringLiteral("; ")));
    return chart;
}

// A chart the keyboard reaches, marked when it has the focus as the program
// marks a focused button.
class FocusChartView : public QChartView {
public:
    using QChartView::QChartView;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The focus mark is drawn after the base painting so the chart does not cover it.
        QChartView::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(viewport());
            Desktop::drawFocusMark(&painter, viewport()->rect());
        }
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QChartView::focusInEvent(event);
        // A change of focus alone does not repaint the viewport, so without this the mark would
        // stay or fail to appear.
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QChartView::focusOutEvent(event);
        viewport()->update();
    }
};

// The view takes ownership of the chart. The accessible name is the caller's text, in draw the
// chart's title, and the description carries the figures speakCounts or amountBars stored, so the
// chart must have been built by one of those helpers for a description to exist.
QChartView* viewOf(QChart* chart, const QString& objectName, const QString& spoken, QWidget* parent)
{
    auto* view = new FocusChartView(chart, parent);
    view->setObjectName(objectName);
    view->setAccessibleName(spoken);
    view->setAccessibleDescription(chart->property(SpokenFigures).toString());
    // The chart is one stop of the Tab key, read out with its figures; the
    // area it is drawn in is not a second one. (The area hands its focus to
    // the view, and a policy set on it goes to the view too: the view's own
    // comes after.)
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    view->setFocusPolicy(Qt::TabFocus);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(300, 220);
    return view;
}

// The chart as vectors, drawn at the printed size.
QPicture recorded(QChart* chart)
{
    // The scene takes ownership of the chart and deletes it when the scene is destroyed at the end
    // of this function. The returned QPicture holds the recorded drawing commands, so it stays
    // usable after that.
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(PrintedChart)));
    // The chart lays its parts out when the layout request is handled.
    QCoreApplication::sendPostedEvents();
    chart->layout()->activate();
    QPicture picture;
    {
        // The painter is closed at the end of this block, which finishes the recording before the
        // bounding rectangle is set and the picture returned.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(PrintedChart)),
                     QRectF(QPointF(0, 0), QSizeF(PrintedChart)));
    }
    // Sets the picture's extent to the printed size, so a page drawing scales the picture from
    // that size.
    picture.setBoundingRect(QRect(QPoint(0, 0), PrintedChart));
    return picture;
}

}  // namespace

// m_today is set at construction and refreshed by every reload.
TfrmStatistiche::TfrmStatistiche(QWidget* parent) : QDialog(parent), m_today(Clock::today())
{
    setObjectName(QStringLiteral("TfrmStatistiche"));
    prepareWindow(this, QStringLiteral(" Statistiche"));

    ScreenToolbar bar(this);
    cmdStampa = bar.add("cmdStampa", "stampa", QStringLiteral("Stampa"));
    cmdPdf = bar.add("cmdPdf", "pdf", QStringLiteral("Salva PDF"));
    cmdEsporta = bar.add("cmdEsporta", "excel", QStringLiteral("Esporta"));
    bar.addStretch();
    cmdGuida = bar.add("cmdGuida", "guida", QStringLiteral("Guida"));
    cmdEsci = bar.add("cmdEsci", "esci", QStringLiteral("Esci"));
    // The keys of the work screens' toolbars, named in each button's tooltip.
    for (const auto& [button, keys] :
         {std::pair{cmdStampa, QKeySequence(Qt::CTRL | Qt::Key_P)},
          std::pair{cmdEsporta, QKeySequence(Qt::CTRL | Qt::Key_E)}, std::pair{cmdGuida, QKeySequence(Qt::Key_F1)}}) {
        button->setShortcut(keys);
        button->setToolTip(button->text() + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText)
                           + QLatin1Char(')'));
    }

    tabGruppi = new QTabWidget(this);
    tabGruppi->setObjectName(QStringLiteral("tabGruppi"));
    tabGruppi->setAccessibleName(QStringLiteral("Gruppi di statistiche"));
    // The keyboard stops on the row of tabs, which a screen reader reads in
    // the group named here: not on the frame around them as well.
    // (A policy set on the frame goes to the row too: the row's own comes after.)
    tabGruppi->setFocusPolicy(Qt::NoFocus);
    tabGruppi->tabBar()->setFocusPolicy(Qt::TabFocus);

    auto* yearLabel = new QLabel(QStringLiteral("&Anno delle scadenze:"), this);
    spnAnno = new QSpinBox(this);
    spnAnno->setObjectName(QStringLiteral("spnAnno"));
    // The year is shown and entered as four digits.
    spnAnno->setRange(1900, 9999);
    // Without keyboard tracking, valueChanged fires only once typing is committed, not once per
    // digit, and each change rereads an archive and rebuilds every chart.
    spnAnno->setKeyboardTracking(false);
    // The value is set before the valueChanged connection below, so it triggers no load; the
    // constructor's reload at its end does the first one.
    spnAnno->setValue(m_today.year());
    Speech::labelFor(yearLabel, spnAnno);
    lblNota = new QLabel(this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setWordWrap(true);
    lblNota->setStyleSheet(QStringLiteral("color: #A0522D;"));

    panInfo = hintBarLabel(ReadyText, this);

    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(spnAnno);
    yearRow->addSpacing(16);
    yearRow->addWidget(lblNota, 1);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 6);
    body->addLayout(yearRow);
    body->addWidget(tabGruppi, 1);
    stackScreen(this, bar.frame(), body, panInfo);
    resize(1340, 700);

    // Hints are keyed by the object names set on each control.
    auto* hints = new HintBar(panInfo, this);
    hints->add({
        {"cmdStampa", QStringLiteral("Stampa i grafici su fogli A4 orizzontali.")},
        {"cmdPdf", QStringLiteral("Salva i grafici in un file PDF.")},
        {"cmdEsporta", QStringLiteral("Esporta i valori delle statistiche in un file di Microsoft Excel.")},
        {"spnAnno", QStringLiteral("L'anno delle scadenze di cui mostrare gli importi e gli stati.")},
        {"tabGruppi", QStringLiteral("I grafici del registro dei soci e delle scadenze dell'anno scelto.")},
        {"cmdGuida", QStringLiteral("Visualizza la pagina della guida sensibile al contesto.")},
        {"cmdEsci", QStringLiteral("Esci da questo ambiente di lavoro.")},
    });

    Actions::onClick(cmdStampa, this, &TfrmStatistiche::cmdStampaClick);
    Actions::onClick(cmdPdf, this, &TfrmStatistiche::cmdPdfClick);
    Actions::onClick(cmdEsporta, this, &TfrmStatistiche::cmdEsportaClick);
    Actions::onClick(cmdGuida, this, [this] { showHelp(this, QStringLiteral("statistiche")); });
    Actions::onClick(cmdEsci, this, &QDialog::reject);
    // Only the deadlines depend on the year, so the members are not reread.
    Actions::on(spnAnno, &QSpinBox::valueChanged, this, [this] {
        loadDeadlines();
        draw();
    });

    // The first load runs after every widget and connection exists, since draw fills tabGruppi and
    // loadDeadlines writes to lblNota.
    reload();
}

void TfrmStatistiche::reload()
{
    // The date is refreshed so that status, ages and renewals count from the day of the reload,
    // not the day the window opened.
    m_today = Clock::today();
    loadMembers();
    loadDeadlines();
    draw();
}

void TfrmStatistiche::setYear(int year)
{
    spnAnno->setValue(year);
}

int TfrmStatistiche::year() const
{
    return spnAnno->value();
}

void TfrmStatistiche::loadMembers()
{
    // Clearing first means that if readMembers throws, the old members are already gone and no
    // stale figures remain.
    m_members.clear();
    m_members = statistics::readMembers(AppDir::filePath(QLatin1String(members::kFileName)));
}

void TfrmStatistiche::loadDeadlines()
{
    // The list and the note are emptied first, so a year with no archive path shows zero figures
    // and no note.
    m_deadlines.clear();
    lblNota->clear();
    const std::optional<QString> path = deadlines::archivePath(QString::number(year()));
    if (!path)
        return;
    m_deadlines = statistics::readDeadlines(*path);
    lblNota->setText(statistics::deadlineNote(m_deadlines));
}

// The order of the makers is the index used by draw's names and page placement. The date and year
// are captured by value. The fact lists are captured by reference to the fields, so the factories
// read whatever the fields hold when called and must not outlive the dialog.
QList<std::function<QChart*()>> TfrmStatistiche::chartMakers() const
{
    const QString date = Dates::format(m_today);
    const QDate today = m_today;
    const QList<statistics::MemberFacts>& members = m_members;
    const QList<statistics::DeadlineFacts>& deadlines = m_deadlines;
    const int shownYear = year();
    return {
        [=, &members] {
            return countSlices(QStringLiteral("Stato dei soci al %1").arg(date), statistics::status(members, today));
        },
        [&members] { return countSlices(QStringLiteral("Soci per sesso"), statistics::sexes(members)); },
        [=, &members] {
            return countBars(QStringLiteral("Soci per fascia di et\u00E0 al %1").arg(date),
                             QStringLiteral("Et\u00E0 (anni)"), QStringLiteral("Soci"),
                             statistics::ages(members, today), Teal);
        },
        [=, &members] {
            return countBars(QStringLiteral("Rinnovi nei prossimi 12 mesi"), QStringLiteral("Mese di scadenza"),
                             QStringLiteral("Soci"), statistics::renewals(members, today), Orange);
        },
        [&members] {
            return countRows(QStringLiteral("Soci per comune di residenza"), QStringLiteral("Comune"),
                             QStringLiteral("Soci"), statistics::towns(members), Blue);
        },
        [=, &deadlines] { return amountBars(shownYear, statistics::owed(deadlines), statistics::paid(deadlines)); },
        [=, &deadlines] {
            return countBars(QStringLiteral("Scadenze %1 per stato").arg(shownYear), QStringLiteral("Stato"),
                             QStringLiteral("Scadenze"), statistics::states(deadlines), Teal);
        },
    };
}

void TfrmStatistiche::draw()
{
    // The shown tab is remembered so that a redraw, such as after a change of year, stays on the
    // same page.
    const int shown = tabGruppi->currentIndex();
    while (tabGruppi->count() > 0) {
        QWidget* page = tabGruppi->widget(0);
        tabGruppi->removeTab(0);
        // Removing a tab does not delete its page; deleting it also deletes its views and the
        // charts they own.
        delete page;
    }
    // The old views were deleted with their pages, so their pointers are dropped here.
    charts.clear();
    const QList<std::function<QChart*()>> makers = chartMakers();
    // Indexed like chartMakers' list.
    const char* names[] = {"chtStato", "chtSesso", "chtEta", "chtRinnovi", "chtComuni", "chtImporti", "chtStati"};
    const auto view = [&](int i, QWidget* page) {
        QChart* chart = makers.at(i)();
        QChartView* v = viewOf(chart, QLatin1String(names[i]), chart->title(), page);
        charts << v;
        return v;
    };

    // The pies and the age bands side by side, the twelve months of renewals
    // across the whole width below; the towns, up to eleven names, on a page
    // of their own, as high as the window.
    auto* members = new QWidget;
    auto* column = new QVBoxLayout(members);
    column->setContentsMargins(0, 4, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(view(0, members), 2);
    top->addWidget(view(1, members), 2);
    top->addWidget(view(2, members), 3);
    column->addLayout(top, 1);
    column->addWidget(view(3, members), 1);
    tabGruppi->addTab(members, QStringLiteral("&Soci"));

    auto* deadlinePage = new QWidget;
    auto* row = new QHBoxLayout(deadlinePage);
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(view(5, deadlinePage), 2);
    row->addWidget(view(6, deadlinePage), 1);
    tabGruppi->addTab(deadlinePage, QStringLiteral("S&cadenze"));

    auto* townPage = new QWidget;
    auto* townRow = new QHBoxLayout(townPage);
    townRow->setContentsMargins(0, 4, 0, 0);
    QChartView* towns = view(4, townPage);
    townRow->addWidget(towns);
    tabGruppi->addTab(townPage, QStringLiteral("Soci per co&mune"));
    // In the order of the pages.
    charts.move(charts.indexOf(towns), 4);
    // The first draw has no current tab (index -1), so it opens on the first page.
    tabGruppi->setCurrentIndex(std::max(shown, 0));
}

QList<statistics::Line> TfrmStatistiche::lines() const
{
    // Member lines come first, then deadline lines, which is the row order of the export.
    return statistics::memberLines(m_members, m_today) + statistics::deadlineLines(m_deadlines);
}

Report::Template TfrmStatistiche::printLayout() const
{
    Report::Template t;
    t.name = QStringLiteral("Statistiche");
    t.page = Report::Page::a4(Report::Orientation::Landscape, 10);
    // The usable area is the page size less 20 mm in each dimension.
    const QSizeF area = t.page.sizeMm() - QSizeF(20, 20);
    // One page per chart: a band as high as the printable area.
    int page = 0;
    for (const std::function<QChart*()>& make : chartMakers()) {
        Report::Band band;
        band.name = QStringLiteral("Grafico%1").arg(++page);
        band.kind = Report::BandKind::Data;
        band.height = Report::mm(area.height()) - 1;
        band.width = Report::mm(area.width());
        // Each make() builds a new chart that recorded() draws and then disposes of. The chart
        // takes the band's height less 10 mm, and the caption sits in 6 mm below it.
        band.objects.push_back(Report::drawing(QStringLiteral("imgGrafico"), 0, 0, area.width(), area.height() - 10,
                                               recorded(make())));
        Report::Object caption =
            Report::textBox(QStringLiteral("txtData"), 0, area.height() - 7, area.width(), 6,
                            QStringLiteral("Norvalis 2.0 - Statistiche stampate il %1").arg(Dates::format(m_today)),
                            QStringLiteral("Verdana"), 8);
        caption.hAlign = Report::HAlign::Right;
        caption.expressions = false;
        band.objects.push_back(caption);
        t.addBand(std::move(band));
    }
    return t;
}

void TfrmStatistiche::cmdStampaClick()
{
    // Printing and the PDF file use the same layout, so both give one page per chart.
    ReportPrint::print(this, printLayout());
}

void TfrmStatistiche::cmdPdfClick()
{
    savePdf(this, printLayout().prepare());
}

void TfrmStatistiche::cmdEsportaClick()
{
    // The table is built only when the export asks for it, from the figures as they are at that
    // moment.
    ExportFlow::run(this, QLatin1String(StatisticsExportFile), [this] { return statistics::exportTable(lines()); });
}

void showStatistics(QWidget* owner)
{
    // The window lives on the stack: runModal returns once it is closed, and it is destroyed when
    // this function returns.
    TfrmStatistiche window(owner);
    centre(&window, owner);
    Ui::runModal(window);
}
