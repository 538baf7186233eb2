/*
 * Checks the help topics as data and the manual built from them. Each topic needs a unique id, a
 * title and a body of two or more CR LF-joined paragraphs with no markup. HelpTexts::topic must
 * return the very element held in all() for an exact id and throw std::invalid_argument for any
 * other id. The main-menu topic must mention the password rules, the backup folder and the menu's
 * areas in order. manualHtml must carry every title and paragraph with its text escaped, and when
 * the build defines NORVALIS_MANUAL_PDF, the PDF must sit beside the programs with enough pages.
 */
#include "datafolder/backup.h"
#include "shellcore/helptexts.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QtTest>

#include <stdexcept>

using HelpTexts::Topic;

class TestHelpTexts : public QObject {
    Q_OBJECT

private slots:
    void everyTopicIsComplete()
    {
        QVERIFY(!HelpTexts::all().isEmpty());
        QSet<QString> ids;
        for (const Topic& t : HelpTexts::all()) {
            QVERIFY2(!t.id.isEmpty(), qPrintable(t.title));
            QVERIFY2(!ids.contains(t.id), qPrintable("duplicate id " + t.id));
            ids.insert(t.id);
            QVERIFY2(!t.title.trimmed().isEmpty(), qPrintable(t.id));
            QVERIFY2(!t.body.trimmed().isEmpty(), qPrintable(t.id));
            // Comparing addresses, not values, requires topic() to hand back a reference into
            // all()'s own list, so two topics with equal fields could not pass for each other.
            QCOMPARE(&HelpTexts::topic(t.id), &t);
        }
    }

    void bodiesAreParagraphsJoinedByCrLf()
    {
        for (const Topic& t : HelpTexts::all()) {
            // Removing every CR LF pair first leaves only the stray breaks; for example
            // "a\r\nb\nc" becomes "ab\nc" and fails on the lone LF.
            const QString withoutCrLf = QString(t.body).remove(QStringLiteral("\r\n"));
            QVERIFY2(!withoutCrLf.contains(QLatin1Char('\n')), qPrintable(t.id + ": lone LF"));
            QVERIFY2(!withoutCrLf.contains(QLatin1Char('\r')), qPrintable(t.id + ": lone CR"));
            const QStringList paragraphs = t.body.split(QStringLiteral("\r\n"));
            // A single line without any CR LF splits into one paragraph and fails here.
            QVERIFY2(paragraphs.size() >= 2, qPrintable(t.id));
            for (const QString& p : paragraphs) {
                QVERIFY2(!p.trimmed().isEmpty(), qPrintable(t.id + ": empty paragraph"));
                // Equal to its trimmed self: no paragraph starts or ends with blanks, so the same
                // text can be searched for in the manual's plain text.
                QCOMPARE(p, p.trimmed());
                // A '<' or a tab in a paragraph counts as markup and is refused.
                QVERIFY2(!p.contains(QLatin1Char('<')) && !p.contains(QLatin1Char('\t')),
                         qPrintable(t.id + ": markup in " + p.left(40)));
            }
        }
    }

    void screenTitles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        // With 0 the paragraph count is not checked; for "tessera", for example, the body must
        // split into exactly 4 paragraphs.
        QTest::addColumn<int>("paragraphs");  // 0: any number
        QTest::newRow("main menu") << "avvio"
                                   << "Uno sguardo a Norvalis 2.0." << 0;
        QTest::newRow("year chooser") << "menuregistro"
                                      << "Applicazione Calendario Turni." << 0;
        QTest::newRow("password change") << "password"
                                         << "Cambia password." << 0;
        QTest::newRow("single card") << "tessera"
                                     << "Stampa tessera singola." << 4;
        QTest::newRow("card sheet") << "tessere"
                                    << "Stampa pi\u00F9 tessere." << 2;
    }
    void screenTitles()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(int, paragraphs);
        QCOMPARE(HelpTexts::topic(id).title, title);
        if (paragraphs)
            QCOMPARE(HelpTexts::topic(id).body.split(QStringLiteral("\r\n")).size(), paragraphs);
    }

    void unknownTopicThrows()
    {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, HelpTexts::topic(QStringLiteral("nessuno")));
        // The lookup is exact and case-sensitive: "Avvio" is refused although "avvio" exists.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, HelpTexts::topic(QStringLiteral("Avvio")));
    }

    void mainMenuTellsAboutAccessAndAreas()
    {
        const QString body = HelpTexts::topic(QStringLiteral("avvio")).body;
        QVERIFY(body.contains(QStringLiteral("\"ravenquillotto\"")));
        QVERIFY(body.contains(QStringLiteral("otto caratteri")));
        QVERIFY(body.contains(QStringLiteral("Cambia password")));
        // The daily backups as the program keeps them.
        QVERIFY(body.contains(QStringLiteral("cartella %1").arg(QLatin1String(Backup::FolderName))));
        // The folder name and the day count come from Backup's constants, so changing either there
        // fails this test until the help text says the same.
        QVERIFY(body.contains(QStringLiteral("ultimi %1 giorni").arg(Backup::KeptDailyBackups)));
        // The main-menu topic must come first in all().
        QVERIFY(HelpTexts::all().first().id == QStringLiteral("avvio"));

        // One paragraph per area, in the order of the menu.
        const QStringList areas = {"ARCHIVIO SOCI",         "STAMPA TESSERA SINGOLA", "STAMPA PIU' TESSERE",
                                   "SCADENZARIO PAGAMENTI", "IMPOSTAZIONE ORARI",     "CALENDARIO TURNI"};
        const QStringList paragraphs = body.split(QStringLiteral("\r\n"));
        // at only moves forward, so each area must start a later paragraph than the area before
        // it; an area whose only paragraph comes earlier is reported as missing or out of order.
        int at = 0;
        for (const QString& area : areas) {
            while (at < paragraphs.size() && !paragraphs[at].startsWith(area))
                ++at;
            QVERIFY2(at < paragraphs.size(), qPrintable(area + " missing or out of order"));
            ++at;
        }
    }

    void manualHoldsEveryTopic()
    {
        const QString html = HelpTexts::manualHtml();
        QVERIFY(html.contains(QStringLiteral("Norvalis 2.0")));
        QVERIFY(html.contains(QStringLiteral("Guida all'utilizzo del software")));
        // Each paragraph is looked for in the rendered plain text rather than in the HTML, where
        // escaping would change characters such as '&' and '<'.
        QTextDocument doc;
        doc.setHtml(html);
        const QString text = doc.toPlainText();
        for (const Topic& t : HelpTexts::all()) {
            // Each title, HTML-escaped, must appear at least twice: once in the contents and once
            // as its heading.
            QVERIFY(html.count(t.title.toHtmlEscaped()) >= 2);  // contents line and heading
            for (const QString& p : t.body.split(QStringLiteral("\r\n")))
                QVERIFY2(text.contains(p), qPrintable(t.id + ": " + p.left(40)));
        }
    }

    void manualEscapesText()
    {
        const QList<Topic> topics = {
            {"prova", "Soci & <Tessere>", "Se a < b allora\r\nb > a & c"},
            {"altro", "Secondo", "<b>non grassetto</b>\r\nfine"},
        };
        const QString html = HelpTexts::manualHtml(topics);
        // None of these raw strings may survive into the HTML: each holds a '<' or a bare '&' that
        // must be escaped.
        QVERIFY(!html.contains(QStringLiteral("<Tessere>")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(!html.contains(QStringLiteral("a & c")));

        // Read back, every text is there as written, one paragraph per block.
        QTextDocument doc;
        doc.setHtml(html);
        QStringList blocks;
        for (const QString& block : doc.toPlainText().split(QLatin1Char('\n')))
            blocks << block.trimmed();
        for (const QString& expected : {QStringLiteral("Se a < b allora"), QStringLiteral("b > a & c"),
                                        QStringLiteral("<b>non grassetto</b>"), QStringLiteral("fine")})
            QVERIFY2(blocks.contains(expected), qPrintable(expected));
        // The title that holds '&' and '<' reads back in exactly two blocks, the contents line and
        // the heading.
        QCOMPARE(blocks.filter(QStringLiteral("Soci & <Tessere>")).size(), 2);
    }

    void manualPdfBesideThePrograms()
    {
#ifndef NORVALIS_MANUAL_PDF
        QSKIP("the manual is not part of this build");
#else
        const QFileInfo pdf(QStringLiteral(NORVALIS_MANUAL_PDF));
        // The PDF's folder must be the binaries' folder itself.
        QCOMPARE(pdf.absolutePath(), QFileInfo(QStringLiteral(NORVALIS_BIN_DIR)).absoluteFilePath());
        QFile f(pdf.filePath());
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(pdf.filePath()));
        const QByteArray data = f.readAll();
        QVERIFY(data.startsWith("%PDF-"));
        QVERIFY(data.trimmed().endsWith("%%EOF"));
        // The negative lookahead keeps longer names such as "/Type /Pages" (the page tree) from
        // being counted as a page.
        const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
        int pages = 0;
        // Latin-1 maps every byte to exactly one character, so the PDF's binary streams decode
        // without loss and the pattern still finds its ASCII keys.
        for (auto it = page.globalMatch(QString::fromLatin1(data)); it.hasNext(); it.next())
            ++pages;
        // Title page, contents and at least one page per topic.
        QVERIFY2(pages >= 2 + int(HelpTexts::all().size()), qPrintable(QString::number(pages)));
#endif
    }
};

QTEST_MAIN(TestHelpTexts)
#include "tst_helptexts.moc"
