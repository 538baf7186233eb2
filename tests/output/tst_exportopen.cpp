// Tesserati.xls from the command line: the same bytes the export window
// writes, and a real spreadsheet program (LibreOffice Calc, headless) reads
// back every cell, accents, markup characters and leading zeros included.

#include "members/memberexport.h"
#include "testsupport.h"
#include "members/memberrecord.h"
#include "storage/archive.h"
#include "storage/record.h"
#include "support/officecsv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// RFC 4180 rows: fields separated by commas, quoted when they need it.
QList<QStringList> parseCsv(const QString& text)
{
    // Rows already closed by a newline.
    QList<QStringList> rows;
    QStringList row;
    QString fieldText;
    bool quoted = false;
    // Works as a two-state machine: while quoted, commas and newlines belong to the field; outside
    // quotes they end the field or the row.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside quotes gives one quote character: the field "a""b" reads as
            // a"b.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                fieldText += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                fieldText += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << fieldText;
            fieldText.clear();
        } else if (c == u'\n') {
            row << fieldText;
            fieldText.clear();
            rows << row;
            row.clear();
        } else if (c != u'\r') {
            fieldText += c;
        }
    }
    // Keeps a last row that has no final newline. A text ending in a newline, or an empty text,
    // adds no empty row.
    if (!fieldText.isEmpty() || !row.isEmpty())
        rows << (row << fieldText);
    return rows;
}

}  // namespace

// Runs the command-line exporter as a separate process on a temporary data directory. Its output
// is compared byte for byte with the window's export, or read back cell by cell through the
// spreadsheet program.
class TestExportOpen : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new directory for each test, so no archive or export carries over between tests.
        m_dir = std::make_unique<QTemporaryDir>();
        const Archive archive(m_dir->filePath(QLatin1String(members::kFileName)), members::recordLayout());
        // Columns: name, town, province, postal code, cancelled. The rows hold markup characters,
        // accents, an empty province and code, and blanks around a name.
        const QList<QList<QString>> people{
            {"Rossi <Mario>", "Citt\u00E0 di Castello", "PG", "06012", "No"},
            {"Bianchi & Figli", "Forl\u00EC", "", "", "S\u00EC"},
            {"  Verdi Giuseppe  ", "Busseto", "PR", "43011", "No"},
        };
        for (const auto& p : people) {
            Record r(members::recordLayout());
            r.setText(u"Tesserato", p.at(0));
            r.setText(u"ComuneRes", p.at(1));
            r.setText(u"ProvRes", p.at(2));
            r.setText(u"CapRes", p.at(3));
            r.setText(u"Note", QStringLiteral("nota \"tra virgolette\", con virgola"));
            // Any value other than "No" marks the card as cancelled.
            r.setFlag(u"Annullata", p.at(4) != QLatin1String("No"));
            archive.append(r);
        }
        // Numbers with leading zeros that must stay text: card, postal code alone, VAT number.
        Record r(members::recordLayout());
        r.setText(u"Tesserato", QStringLiteral("Neri Anna"));
        r.setText(u"NumTessera", QStringLiteral("001"));
        r.setText(u"CapRes", QStringLiteral("00184"));
        r.setText(u"PartitaIva", QStringLiteral("01234560587"));
        r.setFlag(u"Annullata", false);
        archive.append(r);
    }

    void commandLineWritesTheDialogFile()
    {
        const QString xls = m_dir->filePath(QLatin1String(members::kExportFileName));
        QFile old(xls);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The earlier file is longer, so the byte comparison below fails unless the new export
        // truncates it.
        old.write(QByteArray(100000, 'x'));  // an earlier, longer export
        old.close();

        QProcess cli;
        // The export's subject follows the data directory option.
        cli.start(QStringLiteral(NORVALIS_CLI), {"--data-dir", m_dir->path(), "export", "members"});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const members::MemberRows rows = members::loadRows(m_dir->filePath(QLatin1String(members::kFileName)));
        // The process must write exactly what Spreadsheet::document produces from the same table
        // the export window builds.
        QCOMPARE(fileContent(xls), Spreadsheet::document(members::exportTable(rows)));

        cli.start(QStringLiteral(NORVALIS_CLI), {"--data-dir", m_dir->path(), "export"});
        QVERIFY(cli.waitForFinished(60000));
        // Without a subject, the exporter ends with code 2.
        QCOMPARE(cli.exitCode(), 2);
    }

    void commandLineKeepsTheEarlierFileWhenTheArchiveCannotBeRead()
    {
        const QString archive = m_dir->filePath(QLatin1String(members::kFileName));
        const QString xls = m_dir->filePath(QLatin1String(members::kExportFileName));
        QVERIFY(QFile::remove(archive));
        // Replacing the archive with a directory makes it exist but be unreadable.
        QVERIFY(QDir().mkdir(archive));  // there, but no archive can be read from it
        QFile old(xls);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
        old.close();

        QProcess cli;
        cli.start(QStringLiteral(NORVALIS_CLI), {"--data-dir", m_dir->path(), "export", "members"});
        QVERIFY(cli.waitForFinished(60000));
        const QByteArray err = cli.readAllStandardError();
        QCOMPARE(cli.exitCode(), 1);
        // A single stderr line, prefixed with the program's name and mentioning Tesserati.pro; the
        // error text is shown if the check fails.
        QVERIFY2(err.startsWith("norvalis-cli: ") && err.count('\n') == 1 && err.contains("Tesserati.pro"),
                 err.constData());
        // The failed run leaves the earlier export as it was.
        QCOMPARE(fileContent(xls), QByteArray("earlier export"));

        // A missing archive is an empty one: the header row alone.
        QVERIFY(QDir().rmdir(archive));
        cli.start(QStringLiteral(NORVALIS_CLI), {"--data-dir", m_dir->path(), "export", "members"});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        // One "<tr>" means the header row alone.
        QCOMPARE(fileContent(xls).count("<tr>"), 1);
    }

    // --xlsx: the same table as a workbook of the same stem, whose path is
    // printed; the .xls is not touched. LibreOffice reads the codes back as
    // text with their leading zeros.
    void commandLineWritesTheWorkbook()
    {
        // The option is placed before, after or between the other arguments, and some subjects
        // take a year.
        const QList<std::pair<QStringList, QString>> exports = {
            {{"export", "members", "--xlsx"}, "Tesserati.xlsx"},
            {{"export", "--xlsx", "hours"}, "Orari_Lavoro.xlsx"},
            {{"export", "deadlines", "2025", "--xlsx"}, "Scadenzario_Pagamenti.xlsx"},
            {{"export", "daily", "2025", "--xlsx"}, "Turni_Lavoro.xlsx"},
        };
        for (const auto& [args, file] : exports) {
            QProcess cli;
            cli.start(QStringLiteral(NORVALIS_CLI), QStringList{"--data-dir", m_dir->path()} + args);
            QVERIFY(cli.waitForFinished(60000));
            QCOMPARE(cli.exitCode(), 0);
            const QString path = QDir(m_dir->path()).absoluteFilePath(file);
            // Standard output is only the workbook's absolute path, with native separators, and a
            // newline.
            QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()), QDir::toNativeSeparators(path) + '\n');
            // "PK" opens a zip archive, which is the container an xlsx workbook uses.
            QCOMPARE(fileContent(path).left(2), QByteArray("PK"));
        }
        // The .xls was deleted by init's fresh directory, and none of these runs writes it.
        QVERIFY(!QFile::exists(m_dir->filePath(QLatin1String(members::kExportFileName))));

        const QString soffice = officecsv::program();
        // Without the spreadsheet program the read-back part is skipped, but the checks above have
        // already run.
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        const officecsv::Converted converted =
            officecsv::convert(soffice, m_dir->filePath(QStringLiteral("Tesserati.xlsx")),
                               m_dir->filePath(QStringLiteral("csv")), ',');
        QVERIFY2(converted.failure.isEmpty(), qPrintable(converted.failure));
        const QList<QStringList> table = parseCsv(QString::fromUtf8(converted.csv));
        // Five rows: the header and the four records.
        QCOMPARE(table.size(), 5);
        QCOMPARE(table.at(0).at(0), QStringLiteral("Cognome e nome Socio"));
        QCOMPARE(table.at(0).at(24), QStringLiteral("Tessera annullata"));
        QCOMPARE(table.at(1).at(0), QStringLiteral("Rossi <Mario>"));
        // Column 8 joins postal code, town and province; for Forlì, which has neither code nor
        // province, it is the town alone.
        QCOMPARE(table.at(1).at(8), QStringLiteral("06012 Citt\u00E0 di Castello PG"));
        // The blanks around "  Verdi Giuseppe  " are gone in the exported cell.
        QCOMPARE(table.at(3).at(0), QStringLiteral("Verdi Giuseppe"));
        QCOMPARE(table.at(3).at(23), QStringLiteral("nota \"tra virgolette\", con virgola"));
        QCOMPARE(table.at(4).at(2), QStringLiteral("001"));
        QCOMPARE(table.at(4).at(8), QStringLiteral("00184"));
        // Card number, postal code and VAT number keep their leading zeros, so they were read as
        // text and not as numbers.
        QCOMPARE(table.at(4).at(20), QStringLiteral("01234560587"));
    }

    void spreadsheetProgramReadsEveryCell()
    {
        const QString soffice = officecsv::program();
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");

        const QString xls = m_dir->filePath(QLatin1String(members::kExportFileName));
        const members::MemberRows rows = members::loadRows(m_dir->filePath(QLatin1String(members::kFileName)));
        // Written through Spreadsheet::writeFile, the same path the export window takes.
        QVERIFY(Spreadsheet::writeFile(xls, members::exportTable(rows)));

        const officecsv::Converted converted =
            officecsv::convert(soffice, xls, m_dir->filePath(QStringLiteral("csv")), ',');
        QVERIFY2(converted.failure.isEmpty(), qPrintable(converted.failure));
        const QList<QStringList> table = parseCsv(QString::fromUtf8(converted.csv));

        QCOMPARE(table.size(), 5);
        // The header has 25 columns; index 24 is the cancelled flag.
        QCOMPARE(table.at(0).size(), 25);
        QCOMPARE(table.at(0).at(0), QStringLiteral("Cognome e nome Socio"));
        QCOMPARE(table.at(0).at(10), QStringLiteral("Titoli di studio e altre qualifiche"));
        QCOMPARE(table.at(0).at(24), QStringLiteral("Tessera annullata"));
        QCOMPARE(table.at(1).at(0), QStringLiteral("Rossi <Mario>"));
        QCOMPARE(table.at(1).at(8), QStringLiteral("06012 Citt\u00E0 di Castello PG"));
        QCOMPARE(table.at(2).at(0), QStringLiteral("Bianchi & Figli"));
        QCOMPARE(table.at(2).at(8), QStringLiteral("Forl\u00EC"));
        QCOMPARE(table.at(2).at(24), QStringLiteral("S\u00EC"));
        QCOMPARE(table.at(3).at(0), QStringLiteral("Verdi Giuseppe"));
        QCOMPARE(table.at(3).at(23), QStringLiteral("nota \"tra virgolette\", con virgola"));
        QCOMPARE(table.at(3).at(24), QStringLiteral("No"));
        QCOMPARE(table.at(4).at(2), QStringLiteral("001"));
        QCOMPARE(table.at(4).at(8), QStringLiteral("00184"));
        QCOMPARE(table.at(4).at(20), QStringLiteral("01234560587"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// No widgets here, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestExportOpen)
#include "tst_exportopen.moc"
