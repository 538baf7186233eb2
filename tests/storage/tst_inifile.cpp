/*
 * Exercises IniFile on a Tesserini.ini in a temporary folder. Lookups read the file's bytes as
 * Windows-1252, match section and key without regard to case, and trim values. setValue edits one
 * line and keeps every other line and its line ends. A file that exists but cannot be read is
 * reported through read() and errorString() and is never rewritten. The same rule is checked for
 * PasswordFile, which stores the first-access password scrambled as in the crypt tests and falls
 * back to it when its value is missing or damaged.
 */
#include "storage/inifile.h"
#include "testsupport.h"
#include "storage/password.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// On failure, QVERIFY here returns from this helper only; the calling test goes on and is marked
// failed.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

}  // namespace

class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("Tesserini.ini"));
        QFile::remove(m_path);
        // Also removes an empty folder left at the path by the Folder case of makeUnreadable, so
        // every test starts with nothing there.
        QDir().rmdir(m_path);
    }

    void missingThingsReadAsEmpty()
    {
        IniFile ini(m_path);
        QCOMPARE(ini.value("Ente", "Nome"), QString());
        // A missing file, even in a missing folder, is no failure to read.
        QCOMPARE(ini.read("Ente", "Nome").value_or("fallita"), QString());
        // A missing folder also gives an empty string rather than no value; otherwise value_or
        // would give "fallita".
        QCOMPARE(IniFile(m_dir.filePath("manca/x.ini")).read("Ente", "Nome").value_or("fallita"), QString());
        writeAll(m_path, "[Ente]\r\nNome=Circolo\r\n");
        QCOMPARE(ini.value("Altro", "Nome"), QString());
        QCOMPARE(ini.value("Ente", "Sede"), QString());
        QVERIFY(!QFileInfo::exists(m_dir.filePath("nothing.ini")));
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // One fixture serves every row: a comment line, a lowercase section, an uppercase key with
        // blanks around '=' and a trailing blank, a key holding a blank, a quoted value, and a
        // second section that reuses the key Nome.
        const QByteArray ente = "; note\r\n[ente]\r\nNOME = Circolo Ricreativo \r\nSottotitolo 1=Via Roma 1\r\n"
                                "Citazione=\"La Fenice\"\r\n[Stampa]\r\nNome=altro\r\n";
        QTest::newRow("case of section and key") << ente << "Ente"
                                                 << "Nome"
                                                 << "Circolo Ricreativo";
        QTest::newRow("key with a blank") << ente << "Ente"
                                          << "Sottotitolo 1"
                                          << "Via Roma 1";
        QTest::newRow("enclosing quotes") << ente << "ENTE"
                                          << "citazione"
                                          << "La Fenice";
        QTest::newRow("key in the next section") << ente << "Stampa"
                                                 << "Nome"
                                                 << "altro";
        QTest::newRow("LF line ends") << QByteArray("[Accesso]\nValore=1B\n") << "Accesso"
                                      << "Valore"
                                      << "1B";
        // The byte 0xEC in the file reads as 'ì'.
        QTest::newRow("Windows-1252") << QByteArray("[Ente]\r\nSede=Forl\xEC\r\n") << "Ente"
                                      << "Sede" << QString::fromUtf8("Forlì");
        // The last line has no line end and still counts.
        QTest::newRow("no final line end") << QByteArray("[A]\r\nk=v") << "a"
                                           << "K"
                                           << "v";
    }
    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeAll(m_path, file);
        QCOMPARE(IniFile(m_path).value(section, key), expected);
    }

    void writing_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray() << "Accesso"
                                  << "Valore"
                                  << "1B" << QByteArray("[Accesso]\r\nValore=1B\r\n");
        // Lookup ignores case, but the rewritten line keeps the file's own spelling of the key and
        // drops the blanks around '='. The comment, the blank line and the LF line ends stay as
        // they were.
        QTest::newRow("replace, keep the written key and every other line")
            << QByteArray("; prova\n[ENTE]\nSottotitolo 1 = vecchio\nAltro=1\n\n[Stampa]\nTop=0\n") << "ente"
            << "SOTTOTITOLO 1"
            << "nuovo" << QByteArray("; prova\n[ENTE]\nSottotitolo 1=nuovo\nAltro=1\n\n[Stampa]\nTop=0\n");
        // The new key goes right after Nome=A, before the blank line that ends the section.
        QTest::newRow("new key goes after the section's last line")
            << QByteArray("[Ente]\r\nNome=A\r\n\r\n[Stampa]\r\nTop=0\r\n") << "Ente"
            << "Sede"
            << "B" << QByteArray("[Ente]\r\nNome=A\r\nSede=B\r\n\r\n[Stampa]\r\nTop=0\r\n");
        // The unterminated last line gets a CRLF before the new section is appended.
        QTest::newRow("new section at the end of a file without final line end")
            << QByteArray("[Ente]\r\nNome=A") << "Stampa"
            << "Left"
            << "-3" << QByteArray("[Ente]\r\nNome=A\r\n[Stampa]\r\nLeft=-3\r\n");
        // The value is written in Windows-1252 and kept on one line: CR and LF each become a
        // blank, hence the two blanks between the words.
        QTest::newRow("Windows-1252 and one line")
            << QByteArray() << "Ente"
            << "Sede" << QString::fromUtf8("Città\r\nvecchia") << QByteArray("[Ente]\r\nSede=Citt\xE0  vecchia\r\n");
    }
    void writing()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // With no fixture, no file is written, so setValue starts from the missing file that init
        // left.
        if (!before.isEmpty())
            writeAll(m_path, before);
        IniFile ini(m_path);
        QVERIFY(ini.setValue(section, key, value));
        QCOMPARE(fileContent(m_path), after);
    }

    void unreadableFileIsNoEmptyFile_data()
    {
        QTest::addColumn<Unreadable>("how");
        QTest::newRow("a folder in its place") << Unreadable::Folder;
        QTest::newRow("reading fails") << Unreadable::ReadError;
        QTest::newRow("opening fails") << Unreadable::Loop;
    }
    void unreadableFileIsNoEmptyFile()
    {
        QFETCH(Unreadable, how);
        QVERIFY(makeUnreadable(m_path, how));
        IniFile ini(m_path);
        QString error;
        // read gives no value and fills error with a message naming the path, unlike a missing
        // file, which reads as an empty string.
        QVERIFY(!ini.read("Dati Ente", "Denominazione", &error));
        QVERIFY2(error.startsWith(QStringLiteral("impossibile leggere ") + m_path), qPrintable(error));
        // Readers that take any failure for an empty value still can.
        QCOMPARE(ini.value("Dati Ente", "Denominazione"), QString());

        // Writing a key would lose every other one: the file is left as it is.
        QVERIFY(!ini.setValue("Dati Ente", "Denominazione", "Circolo"));
        // The refusal is kept in errorString and starts with the same reading error.
        QVERIFY2(ini.errorString().startsWith(QStringLiteral("impossibile leggere ")), qPrintable(ini.errorString()));
        QVERIFY(stillUnreadable(m_path, how));
    }

    // Reuses the three unreadable cases.
    void unreadablePasswordFileIsLeftAlone_data() { unreadableFileIsNoEmptyFile_data(); }
    void unreadablePasswordFileIsLeftAlone()
    {
        QFETCH(Unreadable, how);
        QTemporaryDir dir;
        const QString path = dir.filePath(QLatin1String(PasswordFile::FileName));
        QVERIFY(makeUnreadable(path, how));
        QString error;
        // installFirstAccess reports Unreadable instead of writing the first-access file over it.
        QCOMPARE(PasswordFile::installFirstAccess(dir.path(), &error), PasswordFile::FirstAccess::Unreadable);
        QVERIFY2(error.startsWith(QStringLiteral("impossibile leggere ") + path), qPrintable(error));
        QVERIFY(stillUnreadable(path, how));
        // The login and the password change report it; no password matches.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PasswordFile::storedPassword(path));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PasswordFile::matches(path, "ravenquillotto"));
    }

    void firstAccessPasswordFile()
    {
        QTemporaryDir dir;
        QCOMPARE(PasswordFile::installFirstAccess(dir.path()), PasswordFile::FirstAccess::Ready);
        const QString path = dir.filePath(QLatin1String(PasswordFile::FileName));
        // The value is the same hex that the crypt test pairs with RAVENQUILLOTTO.
        QCOMPARE(fileContent(path), QByteArray("[Accesso]\r\nValore=08F6415598C168B698EB2274845C\r\n"));
        QCOMPARE(PasswordFile::storedPassword(path), QStringLiteral("RAVENQUILLOTTO"));

        // An existing file is never overwritten, whatever it holds.
        writeAll(path, "[Accesso]\r\nValore=1B\r\n");
        QVERIFY(PasswordFile::installFirstAccess(dir.path()) == PasswordFile::FirstAccess::Ready);
        QCOMPARE(fileContent(path), QByteArray("[Accesso]\r\nValore=1B\r\n"));
        // 1B unscrambles to "A", as in the crypt test's one-letter row.
        QCOMPARE(PasswordFile::storedPassword(path), QStringLiteral("A"));

        // A damaged value or a file without the key holds no password: it gets the first one.
        for (const QByteArray& locked : {QByteArray("[Accesso]\r\nValore=ZZ\r\n"), QByteArray("; vuoto\r\n")}) {
            writeAll(path, locked);
            QVERIFY(PasswordFile::installFirstAccess(dir.path()) == PasswordFile::FirstAccess::Ready);
            QCOMPARE(PasswordFile::storedPassword(path), QStringLiteral("RAVENQUILLOTTO"));
        }
    }

    void damagedPasswordValue()
    {
        writeAll(m_path, "[Accesso]\r\nValore=ZZ\r\n");
        // A value that is not hex throws, while a missing file reads as an empty password.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PasswordFile::storedPassword(m_path));
        QCOMPARE(PasswordFile::storedPassword(m_dir.filePath("missing.dll")), QString());
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
