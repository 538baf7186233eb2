/*
 * Tests member searching against an archive written with the fixture's writeMembers: the filters
 * typed per field, the fixed-width layout of a result line, the error for a missing archive,
 * stepping through a result list with find, the renewal-due rule and list, and routing a chosen
 * record back to the screen that asked for it. init gives every test a new temporary folder as the
 * application folder, so archives never carry over between tests, and cleanup sets the clock back
 * to an empty value after the renewal tests fix it. Results are compared as record positions, in
 * order.
 */
#include "storage/dates.h"
#include "members/membersearch.h"
#include "members/membersfixture.h"
#include "output/resultlines.h"
#include "output/resultlist.h"
#include "output/searchhandback.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a SearchTexts from named filters by putting each text at the index its field name has in
// members::kSearchFields, so rows can name fields instead of slots. Slots not named keep their
// default value. A name missing from kSearchFields trips the Q_ASSERT in debug builds.
members::SearchTexts typed(const MemberFields& filters)
{
    members::SearchTexts t;
    for (const auto& [name, text] : filters) {
        // The init-capture gives the lambda its own reference to name, because a structured
        // binding cannot be captured by plain name before C++20.
        const auto at = std::find_if(members::kSearchFields.begin(), members::kSearchFields.end(),
                                     [&field = name](const char* f) { return field == QLatin1String(f); });
        Q_ASSERT(at != members::kSearchFields.end());
        // The distance from begin is the field's slot. If "ComuneRes" were the fourth entry of
        // kSearchFields, its text would land in t[3].
        t[std::size_t(at - members::kSearchFields.begin())] = text;
    }
    return t;
}

}  // namespace

class TestMemberSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // QTemporaryDir removes its folder when destroyed, so replacing m_dir here deletes the
    // previous test's folder before AppDir points at the new one.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        AppDir::set(m_dir->path());
    }
    void cleanup() { Clock::set({}); }

    // Records 4 and 5 are in no expected list, so both of their annulled-flag values keep a record
    // out of every search.
    void matching_data()
    {
        QTest::addColumn<MemberFields>("filters");
        QTest::addColumn<QList<int>>("found");
        // 1 Rossi Carlo (Roma), 2 Carlo Ross (Milano), 3 Bianchi Rossi (Roma),
        // 4 Rossi Anna annulled, 5 Rossi Ugo with a flag that is neither Sì nor No,
        // 6 Verdi Àngelo.
        QTest::newRow("all empty: every record not annulled") << MemberFields{} << QList<int>{1, 2, 3, 6};
        QTest::newRow("substring in any case") << MemberFields{{"Tesserato", "ROSS"}} << QList<int>{1, 2, 3};
        // The blank is part of the text: "rossi " occurs only in "Rossi Carlo", while "Bianchi
        // Rossi" has nothing after the surname.
        QTest::newRow("trailing blank is typed text") << MemberFields{{"Tesserato", "Rossi "}} << QList<int>{1};
        // Likewise " rossi" occurs only in "Bianchi Rossi", where a blank comes before the
        // surname.
        QTest::newRow("leading blank is typed text") << MemberFields{{"Tesserato", " Rossi"}} << QList<int>{3};
        QTest::newRow("every filter must match")
            << MemberFields{{"Tesserato", "rossi"}, {"ComuneRes", "roma"}} << QList<int>{1, 3};
        QTest::newRow("one of two filters is not enough")
            << MemberFields{{"Tesserato", "ross"}, {"ComuneRes", "Milano"}} << QList<int>{2};
        // Text made only of blanks counts as no filter here, unlike the blank after "Rossi", which
        // must match.
        QTest::newRow("blanks only: required 0, every record")
            << MemberFields{{"Note", "   "}} << QList<int>{1, 2, 3, 6};
        // The typed "à" is not matched to the stored "À", because case folding covers A-Z only.
        QTest::newRow("only A-Z are lowered") << MemberFields{{"Tesserato", "àngelo"}} << QList<int>{};
        QTest::newRow("accented letter as stored") << MemberFields{{"Tesserato", "Àngelo"}} << QList<int>{6};
        // "Roma" is stored in ComuneRes, but typed in Carica it is tested against Carica alone.
        QTest::newRow("each filter on its own field") << MemberFields{{"Carica", "Roma"}} << QList<int>{};
        QTest::newRow("no match") << MemberFields{{"CodFisc", "XYZ"}} << QList<int>{};
    }
    void matching()
    {
        QFETCH(MemberFields, filters);
        QFETCH(QList<int>, found);
        writeMembers({
            {{"Tesserato", "Rossi Carlo"}, {"ComuneRes", "Roma"}},
            {{"Tesserato", "Carlo Ross"}, {"ComuneRes", "Milano"}},
            {{"Tesserato", "Bianchi Rossi"}, {"ComuneRes", "Roma"}},
            {{"Tesserato", "Rossi Anna"}, {"ComuneRes", "Roma"}, {"Annullata", "S\u00EC"}},
            {{"Tesserato", "Rossi Ugo"}, {"ComuneRes", "Roma"}, {"Annullata", "no"}},
            {{"Tesserato", "Verdi \u00C0ngelo"}},
        });
        // positions() turns the hits into record positions. QList compares in order, so the hits
        // must also come back in archive order.
        QCOMPARE(positions(members::search(membersPath(), typed(filters))), found);
    }

    // Each field is padded or cut to a fixed width. The name is padded to 30 columns. The card
    // number is cut to 20 ("A-123456789012345678901" loses "901"), the date is kept at 10 and the
    // phone is cut to 12 ("3331234567890" loses the last "0"). The note comes last and is not cut.
    void resultLineLayout()
    {
        const Record r = memberRecord({{"Tesserato", "Rossi Mario"},
                                       {"NumTessera", "A-123456789012345678901"},
                                       {"DataScade", "31/12/2025"},
                                       {"Recapito", "3331234567890"},
                                       {"Note", "paga in contanti, chiamare la sera"}});
        QCOMPARE(members::resultLine(r),
                 QStringLiteral("Rossi Mario                     Tessera n. A-123456789012345678  Scad. 31/12/2025"
                                "  Tel. 333123456789  paga in contanti, chiamare la sera"));
        // An empty record keeps every column at full width, so the line keeps its labels and
        // blanks and ends in two blanks.
        const Record empty = memberRecord({});
        QCOMPARE(members::resultLine(empty), QString(30, ' ') + "  Tessera n. " + QString(20, ' ') + "  Scad. "
                                                 + QString(10, ' ') + "  Tel. " + QString(12, ' ') + "  ");
    }

    void missingArchiveIsAnError()
    {
        // This folder is new and no archive was written, so a read-only search must throw
        // ArchiveError.
        QVERIFY_THROWS_EXCEPTION(ArchiveError, members::search(membersPath(), {}, ArchiveFile::Mode::ReadOnly));
    }

    void findSteppingWraps()
    {
        // A row's text is fetched through at(), so step sees only the count and the text at each
        // row, and matches without regard to case.
        const QStringList lines{"Rossi Carlo", "Bianchi", "carlo ross", "Verdi", "ROSSI anna"};
        const auto at = [&lines](int row) { return lines.at(row); };
        FindInList find;
        // A new text starts at the first line, which is tested first.
        QCOMPARE(find.step(5, at, 3, "ross"), 0);
        // Once the text is repeated, the search goes on from the row after the selection: from 0,
        // the next row holding "ross" is row 2, "carlo ross".
        QCOMPARE(find.step(5, at, 0, "ross"), 2);
        QCOMPARE(find.step(5, at, 2, "ross"), 4);
        QCOMPARE(find.step(5, at, 4, "ross"), 0);  // wraps
        // Another text starts over; no selection means the first line.
        QCOMPARE(find.step(5, at, -1, "verdi"), 3);
        // Not found: the selection stays, the text is remembered.
        QCOMPARE(find.step(5, at, 1, "neri"), 1);
        QCOMPARE(find.lastText(), QStringLiteral("neri"));
        // The only match, found again, stays the selected line (tested last).
        QCOMPARE(find.step(5, at, 1, "Bianchi"), 1);
        QCOMPARE(find.step(5, at, 1, "Bianchi"), 1);
        // The typed text is not trimmed.
        QCOMPARE(find.step(5, at, 0, "ross "), 0);
        QCOMPARE(find.step(5, at, 0, "ross "), 0);
        // "Rossi Carlo" ends in "carlo" with nothing after it, so the first row holding "carlo r"
        // is row 2.
        QCOMPARE(find.step(5, at, 0, "carlo r"), 2);
        find.reset();
        // After reset the same text counts as new and is tested from the top, which again reaches
        // row 2 first.
        QCOMPARE(find.step(5, at, 2, "carlo r"), 2);  // new again after a reset: from the top
    }

    // The rows fit this rule: a membership is due when its expiry, less the days of notice, falls
    // on or before today. For example, 15/03 less 10 days is 05/03, which is due; 15/03 less 9
    // days is 06/03, which is not.
    void renewalRule_data()
    {
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("due");
        // Today is 05/03/2025.
        QTest::newRow("in 10 days, 10 days of notice") << "15/03/2025"
                                                       << "10" << true;
        QTest::newRow("in 10 days, 9 days of notice") << "15/03/2025"
                                                      << "9" << false;
        QTest::newRow("0 days of notice, expires today") << "05/03/2025"
                                                         << "0" << true;
        QTest::newRow("0 days of notice, expires tomorrow") << "06/03/2025"
                                                            << "0" << false;
        QTest::newRow("expired last year") << "10/01/2024"
                                           << "0" << true;
    }
    void renewalRule()
    {
        QFETCH(QString, expiry);
        QFETCH(QString, notice);
        QFETCH(bool, due);
        // Clock::today() is taken from this fixed time, so "today" in every row is 05/03/2025
        // whatever the real date.
        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(23, 59)));
        writeMembers({{{"Tesserato", "Rossi Mario"}, {"DataScade", expiry}, {"Preavviso", notice}}});
        QCOMPARE(members::renewals(membersPath(), Clock::today()).size(), due ? 1 : 0);
    }

    // Today is 05/03/2025. "Uno" is due, "Annullato" is skipped and "Futuro" is far off. "Due" is
    // due, since 20/03 less 30 days is 18/02. 31/02 is not a date, and the list ends there, so
    // "Dopo" is missing although it is due. The positions stay archive positions, so the annulled
    // record still counts: "Due" is 4.
    void renewalListKeepsOrderSkipsAnnulledStopsAtUnreadable()
    {
        const QDate today(2025, 3, 5);
        writeMembers({
            {{"Tesserato", "Uno"}, {"DataScade", "01/01/2025"}, {"Preavviso", "0"}},
            {{"Tesserato", "Annullato"}, {"DataScade", "01/01/2025"}, {"Preavviso", "0"}, {"Annullata", "S\u00EC"}},
            {{"Tesserato", "Futuro"}, {"DataScade", "01/01/2026"}, {"Preavviso", "30"}},
            {{"Tesserato", "Due"}, {"DataScade", "20/03/2025"}, {"Preavviso", "30"}},
            {{"Tesserato", "Data rotta"}, {"DataScade", "31/02/2025"}, {"Preavviso", "0"}},
            {{"Tesserato", "Dopo"}, {"DataScade", "01/01/2025"}, {"Preavviso", "0"}},
        });
        const QList<ResultLine> lines = members::renewals(membersPath(), today);
        QCOMPARE(positions(lines), (QList<int>{1, 4}));
        QVERIFY(lines.at(1).text.startsWith("Due "));
    }

    // A route is the dialog and the caller key together: the same key in
    // another dialog is another route, and registering one leaves the other.
    void handBackGoesToTheRegisteredRouteOnly()
    {
        QStringList got;
        const SearchHandBack::Route members{"frmTrovaAnagrafica", "turni"};
        const SearchHandBack::Route hours{"frmTrovaOrari", "turni"};
        // Each receiver appends to got, so the last compare shows which routes fired, with which
        // position and in what order.
        SearchHandBack::registerReceiver(members, [&got](int position, const Record&) {
            got << QStringLiteral("member %1").arg(position);
        });
        SearchHandBack::registerReceiver(hours, [&got](int position, const Record&) {
            got << QStringLiteral("template %1").arg(position);
        });
        const Record r = memberRecord({});
        QCOMPARE(SearchHandBack::deliver(members, 7, r), SearchHandBack::Delivery::Delivered);
        QCOMPARE(SearchHandBack::deliver(hours, 8, r), SearchHandBack::Delivery::Delivered);
        // This key is registered only in another dialog, so no receiver gets the record.
        QCOMPARE(SearchHandBack::deliver({"frmTrovaAnagrafica", "scadenzario"}, 9, r),
                 SearchHandBack::Delivery::NoReceiver);
        QCOMPARE(SearchHandBack::deliver({"frmTrovaScadenzario", "turni"}, 10, r),
                 SearchHandBack::Delivery::NoReceiver);
        // Registering an empty function removes only this route. The hours route still delivers,
        // as the next step shows.
        SearchHandBack::registerReceiver(members, {});
        QVERIFY(!SearchHandBack::hasReceiver(members));
        QCOMPARE(SearchHandBack::deliver(hours, 11, r), SearchHandBack::Delivery::Delivered);
        // The receivers capture the local got by reference, and the registry is reached through
        // static calls, so both routes are cleared before got goes out of scope.
        SearchHandBack::registerReceiver(hours, {});
        QCOMPARE(got, (QStringList{"member 7", "template 8", "template 11"}));
    }
};

// No QApplication is needed, because this file makes no widgets.
QTEST_GUILESS_MAIN(TestMemberSearch)
#include "tst_membersearch.moc"
