// The .xlsx workbook of the exports: its cells by kind as the workbook's own
// XML holds them, the file a real spreadsheet program (LibreOffice Calc,
// headless) reads back, and the earlier file kept when the new one cannot be
// written.

#include "output/xlsxexport.h"
#include "storage/appdir.h"
#include "support/fulldisk.h"
#include "support/officecsv.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

namespace {

// The text of one file inside the workbook (a zip).
QByteArray zipEntry(const QString& zipPath, const QString& entry)
{
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(entry))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

struct XmlCell {
    QString type;   // the t attribute: "inlineStr", "n" or empty (a number)
    QString value;  // <v> or the inline string's <t>
};

// The cells of the first worksheet by reference ("A1", "B2", ...).
QMap<QString, XmlCell> sheetCells(const QString& zipPath)
{
    QMap<QString, XmlCell> cells;
    QXmlStreamReader xml(zipEntry(zipPath, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"c") {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cells[ref].type = xml.attributes().value(QLatin1String("t")).toString();
        } else if (xml.name() == u"v" || xml.name() == u"t") {
            cells[ref].value = xml.readElementText();
        }
    }
    return cells;
}

const QList<Spreadsheet::HeaderCell> Header = {
    {QStringLiteral("Data scadenza"), 150},   {QStringLiteral("Ora appuntamento"), 150},
    {QStringLiteral("Codice fiscale"), 200},  {QStringLiteral("CAP"), 75},
    {QStringLiteral("Importo in euro"), 200}, {QStringLiteral("Causale \u00E8 <&>"), 300},
};
const QList<Xlsx::Kind> Kinds = {Xlsx::Kind::Date, Xlsx::Kind::Text,   Xlsx::Kind::Code,
                                 Xlsx::Kind::Code, Xlsx::Kind::Amount, Xlsx::Kind::Text};

Spreadsheet::Table sample()
{
    return Spreadsheet::Table::of(QStringLiteral("Scadenzario Pagamenti"), Header,
                                  {
                                      {"07/03/2025", "09:30", "RSSMRA80A01H501U", "00184", "1250,5",
                                       "Quota <sociale> & tassa \u00E8"},
                                      // Neither a date nor an amount as the screen reads them: text.
                                      {"31/02/2025", "", "0123", " 06012 ", "12,50 euro", ""},
                                      {"  ", "10:00", "", "", ",75", "  con spazi  "},
                                  });
}

}  // namespace

class TestXlsxExport : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        AppDir::set(m_dir->path());
    }

    void namesAndWidths()
    {
        QCOMPARE(Xlsx::fileName(QStringLiteral("Tesserati.xls"), Xlsx::Format::Xls), QStringLiteral("Tesserati.xls"));
        QCOMPARE(Xlsx::fileName(QStringLiteral("Tesserati.xls"), Xlsx::Format::Xlsx), QStringLiteral("Tesserati.xlsx"));
        QCOMPARE(Xlsx::fileName(QStringLiteral("Scadenzario_Pagamenti.xls"), Xlsx::Format::Xlsx),
                 QStringLiteral("Scadenzario_Pagamenti.xlsx"));
        QCOMPARE(Xlsx::columnWidth(250), 35.0);
        QCOMPARE(Xlsx::columnWidth(75), 10.0);
    }

    void amountsReadAsTheScreenReadsThem()
    {
        const QList<std::pair<QString, std::optional<double>>> cases = {
            {"1250,5", 1250.5},
            {"7", 7.0},
            {" 0,00 ", 0.0},
            {",75", 0.75},
            {"3,", 3.0},
            {"", std::nullopt},
            {",", std::nullopt},
            {"1.250,00", std::nullopt},
            {"-5", std::nullopt},
            {"12 euro", std::nullopt},
            {"1,2,3", std::nullopt},
        };
        for (const auto& [text, expected] : cases)
            QVERIFY2(Xlsx::amount(text) == expected, qPrintable(text));
    }

    // Each cell as its kind asks: codes and times as text, amounts and dates
    // as numbers with their formats; what does not read stays text.
    void cellsByKind()
    {
        const QString path = AppDir::filePath(QStringLiteral("Scadenzario_Pagamenti.xlsx"));
        QString error;
        QVERIFY2(Xlsx::writeFile(path, sample(), Kinds, &error), qPrintable(error));
        QCOMPARE(fileContent(path).left(2), QByteArray("PK"));
        // A new file in the data folder is the owner's alone.
        QVERIFY(!(QFile::permissions(path)
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));

        QVERIFY(zipEntry(path, QStringLiteral("xl/workbook.xml")).contains("name=\"Scadenzario Pagamenti\""));
        const QByteArray sheet = zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(sheet.contains("<col min=\"1\" max=\"1\" width=\"21.42578125\""), sheet.left(600).constData());

        const QMap<QString, XmlCell> cells = sheetCells(path);
        QCOMPARE(cells.value("F1").value, QStringLiteral("Causale \u00E8 <&>"));
        const QList<std::tuple<const char*, bool, QString>> expected = {
            // cell, a number, its value
            {"A2", true, "45723"},  // 07/03/2025
            {"B2", false, "09:30"},
            {"C2", false, "RSSMRA80A01H501U"},
            {"D2", false, "00184"},
            {"E2", true, "1250.5"},
            {"F2", false, "Quota <sociale> & tassa \u00E8"},
            {"A3", false, "31/02/2025"},
            {"C3", false, "0123"},
            {"D3", false, "06012"},
            {"E3", false, "12,50 euro"},
            {"E4", true, "0.75"},
            {"F4", false, "con spazi"},
        };
        for (const auto& [ref, number, value] : expected) {
            const XmlCell cell = cells.value(QLatin1String(ref));
            QVERIFY2((cell.type.isEmpty() || cell.type == u"n") == number, ref);
            QVERIFY2(cell.value == value, qPrintable(QLatin1String(ref) + ": " + cell.value));
        }
        QVERIFY(!cells.contains("A4"));  // blank
        QVERIFY(!cells.contains("B3"));
    }

    void spreadsheetProgramReadsTheCells()
    {
        const QString soffice = officecsv::program();
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        const QString path = AppDir::filePath(QStringLiteral("Scadenzario_Pagamenti.xlsx"));
        QVERIFY(Xlsx::writeFile(path, sample(), Kinds));

        const officecsv::Converted converted =
            officecsv::convert(soffice, path, m_dir->filePath(QStringLiteral("csv")), ';');
        QVERIFY2(converted.failure.isEmpty(), qPrintable(converted.failure));
        const QByteArray& csv = converted.csv;
        // Cells as shown, text quoted and numbers not: the date dd/mm/yyyy and
        // the amount with two decimals are numbers, codes keep their zeros.
        const QList<QByteArray> lines = csv.split('\n');
        QVERIFY2(lines.size() >= 4, csv.constData());
        QCOMPARE(lines.at(0).trimmed(), QByteArray("\"Data scadenza\";\"Ora appuntamento\";\"Codice fiscale\";\"CAP\";"
                                                   "\"Importo in euro\";\"Causale \xC3\xA8 <&>\""));
        QCOMPARE(lines.at(1).trimmed(), QByteArray("07/03/2025;\"09:30\";\"RSSMRA80A01H501U\";\"00184\";1250.50;"
                                                   "\"Quota <sociale> & tassa \xC3\xA8\""));
        QCOMPARE(lines.at(2).trimmed(), QByteArray("\"31/02/2025\";;\"0123\";\"06012\";\"12,50 euro\";"));
        QCOMPARE(lines.at(3).trimmed(), QByteArray(";\"10:00\";;;0.75;\"con spazi\""));
    }

    // A disk with no room: the earlier file stays as it was, with the reason.
    void failureKeepsTheEarlierFile()
    {
        const QString path = AppDir::filePath(QStringLiteral("Tesserati.xlsx"));
        QVERIFY(setFileContent(path, "earlier export"));
        QString error;
        {
            FullDisk full;
            QVERIFY(!Xlsx::writeFile(path, sample(), Kinds, &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileContent(path), QByteArray("earlier export"));
        // A file that cannot be made in its place (a folder there).
        const QString blocked = AppDir::filePath(QStringLiteral("Bloccato.xlsx"));
        QVERIFY(QDir().mkdir(blocked));
        QVERIFY(!Xlsx::writeFile(blocked, sample(), Kinds, &error));
        QVERIFY(QFileInfo(blocked).isDir());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestXlsxExport)
#include "tst_xlsxexport.moc"
