// What a screen reader says of each control: every control the keyboard
// reaches in every window of the program has a name of its own.

#include "app/windows.h"
#include "kit/formkit.h"
#include "members/ui/frmanagrafica.h"
#include "members/ui/frmcancelladati.h"
#include "members/ui/frmetichette.h"
#include "shifts/ui/frmturni.h"
#include "shifts/ui/frmturnisocio.h"
#include "statistics/ui/frmstatistiche.h"
#include "support/programwindows.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QtTest>

namespace {

// Names two controls of one window may share, window by window, because the
// window shows the same command twice on purpose.
struct SharedName {
    QString window;
    QString name;
    const char* reason;
};
const QList<SharedName> SharedNames = {
    // The deadline screen's start panel and work panel each have their help and
    // exit commands; only one of the two panels is ever shown.
    {QStringLiteral("frmScadenzario"), QStringLiteral("Guida"), "start panel and work panel, one shown at a time"},
    {QStringLiteral("frmScadenzario"), QStringLiteral("Esci"), "start panel and work panel, one shown at a time"},
    // A search shows its criteria, then its results: each page closes the
    // dialog with its own "Chiudi", and only one page is ever shown.
    {QStringLiteral("frmTrovaAnagrafica"), QStringLiteral("Chiudi"), "criteria page and result page"},
    {QStringLiteral("frmTrovaOrari"), QStringLiteral("Chiudi"), "criteria page and result page"},
    {QStringLiteral("frmTrovaTurni"), QStringLiteral("Chiudi"), "criteria page and result page"},
    {QStringLiteral("frmTrovaSet"), QStringLiteral("Chiudi"), "criteria page and result page"},
};

bool sharedOnPurpose(const QString& window, const QString& name)
{
    return std::any_of(SharedNames.begin(), SharedNames.end(),
                       [&](const SharedName& s) { return s.window == window && s.name == name; });
}

// True for a control of `window` a screen reader offers: one the keyboard
// reaches (itself, not through a proxy as a drop-down's own line edit does)
// or a button the mouse presses; in the window itself (not in a drop-down's
// list) and not hidden on purpose.
bool offered(const QWidget* w, const QWidget* window)
{
    if (w->focusProxy() || w->window() != window)
        return false;
    if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<const QAbstractButton*>(w))
        return false;
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

// The program's own windows, not Qt's pop-ups (a drop-down's list, a menu).
QList<QWidget*> programWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!QLatin1String(window->metaObject()->className()).startsWith(QLatin1Char('Q')))
            windows << window;
    return windows;
}

// What a screen reader says a control is called. A drop-down's name is its
// chosen item, as the desktop's accessibility bus wants it: its label comes
// through the "labelled by" relation.
QString spokenName(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return {};
    if (iface->role() == QAccessible::ComboBox) {
        const auto labels = iface->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name).trimmed();
    }
    return iface->text(QAccessible::Name).trimmed();
}

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
}

// The controls of `window` without a name, or sharing one not listed above;
// `checked` counts the controls looked at.
QStringList nameFaults(QWidget* window, int& checked)
{
    QStringList faults;
    QHash<QString, QStringList> byName;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!offered(w, window))
            continue;
        const QString name = spokenName(w);
        ++checked;
        if (name.isEmpty())
            faults << QStringLiteral("%1: %2 has no name").arg(window->objectName(), describe(w));
        else
            byName[name] << describe(w);
    }
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1 && !sharedOnPurpose(window->objectName(), it.key()))
            faults << QStringLiteral("%1: \"%2\" names %3")
                          .arg(window->objectName(), it.key(), it.value().join(QLatin1String(", ")));
    return faults;
}

}  // namespace

class TestAccessibility : public ProgramWindowsTest {
    Q_OBJECT

private slots:
    // Every focusable control of every window has a name, and no two controls
    // of one window share one, but for the few the table above lists.
    void everyControlHasItsOwnName()
    {
        QStringList faults;
        int checked = 0;
        for (QWidget* window : programWindows())
            faults << nameFaults(window, checked);
        QVERIFY(checked > 300);
        for (const QString& fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), "controls without a name of their own (listed above)");
    }

    // The windows opened on demand from the screens (statistics, address
    // labels, a member's shifts, the erase question) name their controls too.
    void windowsOpenedOnDemandNameTheirControls()
    {
        TfrmStatistiche statistics(frmAnagrafica);
        TfrmEtichette labels(addresslabels::Selection{{{QStringLiteral("ROSSI MARIO"), QStringLiteral("VIA ROMA 1")}},
                                                      0},
                             frmAnagrafica);
        TfrmTurniSocio shifts(frmTurni, QStringLiteral("ROSSI"));
        TfrmCancellaDati erase(QStringLiteral("Cancellare i dati personali di ROSSI MARIO?"), frmAnagrafica);
        QStringList faults;
        for (QDialog* window : std::initializer_list<QDialog*>{&statistics, &labels, &shifts, &erase}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            int checked = 0;
            faults << nameFaults(window, checked);
            QVERIFY2(checked >= 4, qPrintable(window->objectName()));
            window->hide();
        }
        for (const QString& fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), "controls without a name of their own (listed above)");
    }

    // The hint bar's text is what describes a control; the name is the label's
    // text without the mnemonic and the colon; a grid's cell is named by its
    // column and row; the two photo tools and the province drop-downs are told apart.
    void namesAndDescriptionsAreTheScreensTexts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const QString picker = QStringLiteral("Premi un tasto qualsiasi per importare una data dal calendario.");
        QTest::newRow("password") << "frmPassword"
                                  << "txtPassword"
                                  << "Password"
                                  << "Immetti la password e premi OK.";
        QTest::newRow("first of a row") << "frmAnagrafica"
                                        << "txtTesserato"
                                        << "Cognome e nome Socio" << QString();
        QTest::newRow("release date") << "frmAnagrafica"
                                      << "txtDataRil"
                                      << "Data rilascio" << picker;
        QTest::newRow("expiry date, second of its row") << "frmAnagrafica"
                                                        << "txtDataScade"
                                                        << "Data scadenza" << picker;
        QTest::newRow("province of birth") << "frmAnagrafica"
                                           << "txtProvNasc"
                                           << "Provincia di nascita" << QString();
        QTest::newRow("picture button") << "frmAnagrafica"
                                        << "btnZoom"
                                        << "Visualizza la foto a tutto schermo."
                                        << "Visualizza la foto a tutto schermo.";
        QTest::newRow("deadline day") << "frmScadenzario"
                                      << "txtGiorno"
                                      << "Giorno" << QString();
        QTest::newRow("weekly cell") << "frmSettimanale"
                                     << "txtLun03"
                                     << "LUNEDI', fascia 3" << QString();
        QTest::newRow("daily worker import") << "frmTurni"
                                             << "impLavoratore03"
                                             << "Importa lavoratore, fascia 3"
                                             << "Importa un turnista dall'archivio anagrafico dei Soci.";
        QTest::newRow("service-hours slot") << "frmOrari"
                                            << "txtAttivita12"
                                            << "ATTIVITA' DA SVOLGERE, fascia 12" << QString();
    }
    void namesAndDescriptionsAreTheScreensTexts()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        auto* w = windowControl<QWidget>(window, control);
        QVERIFY2(w, qPrintable(control));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY(iface);
        QCOMPARE(spokenName(w), name);
        if (!description.isEmpty())
            QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // A focus highlight is no control: the keyboard passes it by and a screen
    // reader neither names it nor shows it.
    void focusHighlightsAreNotOffered()
    {
        int highlights = 0;
        for (QWidget* window : programWindows())
            for (auto* frame : window->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^eff")))) {
                ++highlights;
                QCOMPARE(frame->focusPolicy(), Qt::NoFocus);
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(frame);
                QVERIFY(iface);
                QVERIFY2(iface->text(QAccessible::Name).isEmpty(), qPrintable(frame->objectName()));
                QVERIFY2(iface->state().invisible, qPrintable(frame->objectName()));
                QVERIFY(!iface->state().focusable);
            }
        QVERIFY(highlights > 30);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
