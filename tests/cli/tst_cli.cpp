/*
 * Exercises norvalis-cli in two ways: in this process through runArguments for its status and
 * output, and as the built program through QProcess for its real exit code, standard error and the
 * data folder it picks from its place and environment. Data-driven slots pair argument lists with
 * expected statuses and exact output bytes. Status 0 is success, 1 is a failure on the data or a
 * file, and 2 is a wrong call. Check results also use 2 for a value of the wrong length and 3 for
 * a card with no message. The other slots write archives into the temporary m_dir and read them
 * back with dump, tie the usage text to the command table, and confirm that a malformed year or an
 * unreadable password file leaves the disk as it was.
 */
#include "cli/clirunner.h"
#include "cli/commandtable.h"
#include "members/memberrecord.h"
#include "shifts/shiftrecords.h"
#include "storage/archive.h"
#include "testsupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

// The command in this process, on the data folder norvalis-cli beside the
// tests would use.
Result command(const QStringList& arguments, const QString& workingDir = {})
{
    // Runs the command in this process with an empty second argument and the given working
    // directory, so no program is started and the status is whatever runArguments returns.
    return runArguments(arguments, {}, workingDir);
}

// norvalis-cli itself, for its exit status and its two streams.
Result program(const QStringList& arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing NORVALIS_DATA_DIR makes the child pick its data folder as an unconfigured run
    // would, so a value set in the shell cannot change any result.
    env.remove(QStringLiteral("NORVALIS_DATA_DIR"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(NORVALIS_CLI), arguments);
    // After 30 seconds the run counts as failed with status -1 and a note in err, so a hung
    // program fails the comparisons instead of blocking the suite.
    if (!p.waitForFinished(30000))
        return {-1, {}, "did not finish"};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

}  // namespace

// Each slot runs against the program's default data folder or a temporary one; m_dir lives for the
// whole class, so files made by one slot remain for later ones.
class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // As norvalis-cli run without NORVALIS_DATA_DIR.
    void initTestCase() { qunsetenv("NORVALIS_DATA_DIR"); }

    void scrambleAndUnscramble()
    {
        const Result s = command({"scramble", "RAVENQUILLOTTO"});
        QCOMPARE(s.status, 0);
        // Scramble prints upper-case hex followed by a newline.
        QCOMPARE(s.out, QByteArray("08F6415598C168B698EB2274845C\n"));
        // The same hex in lower case must decode to the same text, so unscramble does not depend
        // on the case of its digits.
        const Result u = command({"unscramble", "08f6415598c168b698eb2274845c"});
        QCOMPARE(u.status, 0);
        QCOMPARE(u.out, QByteArray("RAVENQUILLOTTO\n"));
        const Result accented =
            command({"unscramble", QString::fromLatin1(command({"scramble", "più"}).out).trimmed()});
        QCOMPARE(accented.out, QByteArray("più\n"));
    }

    // Status 2 marks a malformed call and 1 a well-formed call that fails on its value or file;
    // exitStatuses checks the stream rules that go with each.
    void exitStatuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("no command") << QStringList{} << 2;
        QTest::newRow("unknown command") << QStringList{"explode"} << 2;
        QTest::newRow("missing argument") << QStringList{"scramble"} << 2;
        QTest::newRow("extra argument") << QStringList{"unscramble", "1B", "2C"} << 2;
        // --data-dir as the last argument, with no folder after it, is a wrong call.
        QTest::newRow("data-dir without folder") << QStringList{"dump", "x.pro", "--data-dir"} << 2;
        QTest::newRow("unknown kind") << QStringList{"dump", "a.pro", "--kind", "people"} << 2;
        // Without --kind the kind is taken from the file name; archivio.dat matches no kind, so
        // the call is rejected as a usage error.
        QTest::newRow("kind not in the name") << QStringList{"dump", "archivio.dat"} << 2;
        QTest::newRow("check without a value") << QStringList{"check", "cf"} << 2;
        QTest::newRow("unknown check") << QStringList{"check", "isbn", "8804"} << 2;
        // The call is well formed but G is not a hex digit, so the failure is 1, not 2.
        QTest::newRow("bad hex") << QStringList{"unscramble", "1G"} << 1;
        QTest::newRow("missing file") << QStringList{"dump", "/nonexistent/Tesserati.pro"} << 1;
    }
    void exitStatuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        // Runs the real program, because only a process gives the exit status and the separate
        // stderr these rows compare.
        const Result r = program(arguments);
        QCOMPARE(r.status, status);
        // No failure, of either status, may write to standard output.
        QVERIFY(r.out.isEmpty());
        QVERIFY(r.err.startsWith("norvalis-cli: ") || r.err.startsWith("Uso: "));
        // A usage error must carry the full usage text after its message, which is why only status
        // 1 is held to a single line.
        if (status == 2)
            QVERIFY(r.err.contains("Uso: norvalis-cli"));
        else
            QCOMPARE(r.err.count('\n'), 1);  // one clear line
    }

    // Check verdicts all go to standard output with an empty stderr, including those with a
    // nonzero status.
    void check_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        // Lower-case input is accepted for a tax code.
        QTest::newRow("valid tax code, typed in lower case")
            << QStringList{"check", "cf", "rssmra85t10a562s"} << 0
            << QByteArray("Il codice fiscale digitato \xC3\xA8 VALIDO.\n");
        // The VAT message spans three lines, one of them blank, and ends with an empty town name
        // before the full stop.
        QTest::newRow("VAT number, message lines")
            << QStringList{"check", "piva", "12345678903"} << 0
            << QByteArray("Il numero di partita IVA digitato risulta VALIDO.\n\n"
                          "E' stato rilasciato dall'Ufficio IVA del Comune di .\n");
        QTest::newRow("wrong IBAN") << QStringList{"check", "iban", "IT60X0542811101000000123457"} << 1
                                    << QByteArray("Attenzione: l'IBAN digitato \xC3\xA8 ERRATO!\n");
        // Status 2 here comes from a value of the wrong length, not from a malformed call, and its
        // message is on standard output.
        QTest::newRow("wrong length: the window stays open")
            << QStringList{"check", "piva", "1234567890"} << 2
            << QByteArray("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.\n");
        // The 19 characters given are cut to the 16 of the field, leaving the same valid code as
        // the first row.
        QTest::newRow("cut to the field's length") << QStringList{"check", "cf", "RSSMRA85T10A562SXYZ"} << 0
                                                   << QByteArray("Il codice fiscale digitato \xC3\xA8 VALIDO.\n");
        // A card beginning with 32 gives status 3 and prints nothing at all.
        QTest::newRow("card beginning 32: no message")
            << QStringList{"check", "card", "3200000000000002"} << 3 << QByteArray();
    }
    void check()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        const Result r = command(arguments);
        QCOMPARE(r.status, status);
        QCOMPARE(r.out, out);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    }

    void help()
    {
        // --help succeeds and prints the usage on standard output, not on stderr.
        const Result r = program({"--help"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.startsWith("Uso: norvalis-cli"));
        QVERIFY(r.out.contains("dump FILE"));
    }

    // The usage text is the table's rows one after the other: each command's
    // row opens with its name and ends its last line, so that no row runs
    // into the next; the help and a wrong call show the same text.
    void usageTextFromTheTable()
    {
        QSet<QString> names;
        // A row without a name must also have no run function, and the reverse; such rows only add
        // text to the usage and are skipped by the name checks.
        for (const cli::Command* row : cli::commandTable()) {
            const QByteArray usage(row->usage);
            QVERIFY2(usage.endsWith('\n'), row->usage);
            QCOMPARE(row->name != nullptr, row->run != nullptr);
            if (!row->name)
                continue;
            // A named row's usage starts with two spaces, the name and a space, so each command is
            // easy to find in the text.
            QVERIFY2(usage.startsWith("  " + QByteArray(row->name) + ' '), row->usage);
            // Names are unique, and findCommand returns that very row pointer, not a copy or
            // another row.
            QVERIFY2(!names.contains(row->name), row->name);
            names.insert(row->name);
            QCOMPARE(cli::findCommand(row->name), row);
        }
        const Result help = command({"--help"});
        const Result wrong = command({"scramble"});
        // A wrong call prints its one-line message followed by exactly the help text.
        QCOMPARE(wrong.err, "norvalis-cli: scramble vuole un argomento\n" + help.out);
        QCOMPARE(help.out, cli::usageText());
    }

    void dumpMembers()
    {
        const QString path = m_dir.filePath(QStringLiteral("Tesserati.pro"));
        // The first record holds quotes, a backslash and a set flag; the second is empty, to show
        // how blank fields and unset flags are printed.
        const Archive archive(path, members::recordLayout());
        Record r(members::recordLayout());
        r.setText(u"Tesserato", QString::fromUtf8("Nicolò \"Nico\" Rossi"));
        r.setText(u"Note", u"riga\\uno");
        r.setFlag(u"Annullata", true);
        archive.append(r);
        archive.append(Record(members::recordLayout()));

        const Result d = command({"dump", path});
        QCOMPARE(d.status, 0);
        QVERIFY2(d.err.isEmpty(), d.err.constData());
        const QList<QByteArray> lines = d.out.split('\n');
        // Splitting on newline gives three parts: two record lines and the empty part after the
        // final line end.
        QCOMPARE(lines.size(), 3);  // two records and what follows the last line end
        // pos is 1-based and comes first, then the fields in layout order; the quotes are escaped,
        // while the accented letter stays as raw UTF-8 bytes.
        QVERIFY(lines.at(0).startsWith(
            "{\"pos\":1,\"Tesserato\":\"Nicol\xC3\xB2 \\\"Nico\\\" Rossi\",\"Carica\":\"\",\"NumTessera\":\"\","));
        // A set flag prints as the word for yes in UTF-8, and an unset one as an empty string.
        QVERIFY(lines.at(0).contains(",\"Note\":\"riga\\\\uno\",\"Annullata\":\"S\xC3\xAC\",\"File01\":\"\","));
        QVERIFY(lines.at(0).endsWith(",\"Desc03\":\"\"}"));
        QVERIFY(lines.at(1).startsWith("{\"pos\":2,\"Tesserato\":\"\","));
        QVERIFY(lines.at(1).contains("\"Annullata\":\"\""));
        const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
        // The line parses as JSON with 36 keys, pos included, and decodes back to the original
        // name.
        QCOMPARE(first.size(), 36);
        QCOMPARE(first.value("Tesserato").toString(), QString::fromUtf8("Nicolò \"Nico\" Rossi"));
        QCOMPARE(first.value("pos").toInt(), 1);
    }

    void dumpWeeklyByName()
    {
        const QString path = m_dir.filePath(QStringLiteral("2024.set"));
        Record r(shifts::weeklyLayout());
        r.setText(u"Inizio09", u"08:00");
        Archive(path, shifts::weeklyLayout()).append(r);
        // A partial record after it: not printed, but noted.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        // 100 bytes are fewer than one record, so dump prints only the whole record and reports
        // the 100 stray bytes on stderr while still exiting 0.
        f.write(QByteArray(100, 'x'));
        f.close();

        // Run from the root folder, a bare file name can only be found through --data-dir, not
        // through the working directory.
        const Result d = command({"dump", "2024.set", "--data-dir", m_dir.path()}, QDir::rootPath());
        QCOMPARE(d.status, 0);
        QCOMPARE(d.out.count('\n'), 1);
        QVERIFY(d.out.contains("\"Fine08\":\"\",\"Inizio09\":\"08:00\",\"Fine09\""));
        QVERIFY(d.err.contains("100"));
        // A weekly record prints 121 keys, pos included.
        QCOMPARE(QJsonDocument::fromJson(d.out).object().size(), 121);

        // The kind can be forced for a file of another name.
        QVERIFY(QFile::copy(path, m_dir.filePath("copia.bin")));
        // copia.bin names no kind, so --kind weekly is what makes it readable.
        QCOMPARE(command({"dump", m_dir.filePath("copia.bin"), "--kind", "weekly"}).status, 0);
    }

    void dumpDoesNotCreateFiles()
    {
        const QString path = m_dir.filePath(QStringLiteral("Orari.pro"));
        // Dumping a missing archive fails with 1 and must not leave an empty archive behind.
        QCOMPARE(command({"dump", path}).status, 1);
        QVERIFY(!QFileInfo::exists(path));
    }

    // A year names an archive only when it is four digits: any other is a
    // usage error, and neither the data folder nor the folder above it gets
    // a file.
    void aYearOfAnotherFormNamesNoFile()
    {
        QTemporaryDir above;
        // The data folder is a child of another temporary folder, so a year like ../x that climbed
        // out of it would leave a file that shows up in the parent.
        const QString data = above.filePath(QStringLiteral("dati"));
        QVERIFY(QDir().mkpath(data));
        const QList<QStringList> commands{
            {"search", "deadlines", "YEAR"},
            {"search", "daily", "YEAR"},
            {"search", "weekly", "YEAR"},
            {"list", "deadlines", "YEAR", "--state", "pagati"},
            {"export", "deadlines", "YEAR"},
            {"export", "daily", "YEAR"},
            {"pdf", "deadline", "YEAR", "1", "--out", "x.pdf"},
        };
        // The four malformed years are a path climbing up, an inner space, a letter and a trailing
        // newline.
        for (const QString& year :
             {QStringLiteral("../x"), QStringLiteral("20 6"), QStringLiteral("x9"), QStringLiteral("2024\n")}) {
            for (QStringList arguments : commands) {
                // The copy of the list taken by value has its YEAR placeholder replaced, so each
                // command template stays intact for the next year.
                arguments.replace(arguments.indexOf("YEAR"), year);
                const bool pages = arguments.first() == QLatin1String("pdf");
                const Result r = pages ? runCli(data, arguments) : runCommand(data, arguments);
                const QByteArray what = arguments.join(' ').toUtf8();
                QVERIFY2(r.status == 2, what.constData());
                QVERIFY2(r.err.contains("quattro cifre"), what.constData());
                // Neither the data folder nor its parent gains anything: the parent still holds
                // only dati.
                QVERIFY2(QDir(data).isEmpty(), what.constData());
                QVERIFY2(QDir(above.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries) == QStringList{"dati"},
                         what.constData());
            }
        }
    }

    void initPassword()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("nuova");
        // The target folder does not exist yet; init-password creates it and writes the file with
        // CRLF line ends and the same hex that scramble printed in scrambleAndUnscramble.
        QCOMPARE(command({"init-password", target}).status, 0);
        QFile f(target + "/unins000.dll");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("[Accesso]\r\nValore=08F6415598C168B698EB2274845C\r\n"));

        // A file that cannot be read may hold a password: it is left alone.
        for (const Unreadable how : {Unreadable::Folder, Unreadable::ReadError}) {
            QTemporaryDir other;
            const QString path = other.filePath(QStringLiteral("unins000.dll"));
            QVERIFY(makeUnreadable(path, how));
            const Result r = command({"init-password", other.path()});
            QCOMPARE(r.status, 1);
            QVERIFY(r.out.isEmpty());
            const QString err = QString::fromUtf8(r.err);
            // The single stderr line names the path and says the password file was not touched;
            // stdout stays empty and the status is 1.
            QVERIFY2(err.startsWith(QStringLiteral("norvalis-cli: impossibile leggere %1: ").arg(path)),
                     qPrintable(err));
            QVERIFY2(err.endsWith(QStringLiteral("; il file della password non \u00E8 stato toccato\n")),
                     qPrintable(err));
            QCOMPARE(err.count(QLatin1Char('\n')), 1);
            // The file is left as unreadable as it was made.
            QVERIFY(stillUnreadable(path, how));
        }
    }

    void dataFolderOfACopyOfTheProgram_data()
    {
        // Where the program lies, with what beside it; where its data go.
        QTest::addColumn<QString>("programs");
        QTest::addColumn<QString>("shared");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("data");
        // An installed layout, with share/norvalis beside bin, puts the data in the user's folder
        // under HOME.
        QTest::newRow("installed: the user's folder") << "usr/bin"
                                                      << "usr/share/norvalis"
                                                      << ""
                                                      << "home/.local/share/Norvalis";
        // With no shared folder the copy counts as portable and keeps its data beside itself.
        QTest::newRow("portable copy: beside the program") << "portatile"
                                                           << ""
                                                           << ""
                                                           << "portatile";
        // NORVALIS_DATA_DIR wins over the user's folder, even for an installed layout.
        QTest::newRow("installed, folder named") << "usr/bin"
                                                 << "usr/share/norvalis"
                                                 << "altrove"
                                                 << "altrove";
    }
    void dataFolderOfACopyOfTheProgram()
    {
        QFETCH(QString, programs);
        QFETCH(QString, shared);
        QFETCH(QString, environment);
        QFETCH(QString, data);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(programs) && QDir(dir.path()).mkpath(QStringLiteral("home")));
        if (!shared.isEmpty())
            QVERIFY(QDir(dir.path()).mkpath(shared));
        if (!environment.isEmpty())
            QVERIFY(QDir(dir.path()).mkpath(environment));
        const QString program = dir.filePath(programs + QStringLiteral("/norvalis-cli"));
        // The built program is copied so that its own location, which decides the data folder, is
        // under the test's control.
        QVERIFY(QFile::copy(QStringLiteral(NORVALIS_CLI), program));
        const auto run = [&](const QStringList& arguments) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // XDG_DATA_HOME is removed and HOME is pointed at the temporary home, so the user's
            // folder falls under home/.local/share.
            env.remove(QStringLiteral("XDG_DATA_HOME"));
            env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
            if (environment.isEmpty())
                env.remove(QStringLiteral("NORVALIS_DATA_DIR"));
            else
                env.insert(QStringLiteral("NORVALIS_DATA_DIR"), dir.filePath(environment));
            p.setProcessEnvironment(env);
            p.start(program, arguments);
            // Status -1 stands for a run that did not finish within 30 seconds.
            return p.waitForFinished(30000) ? p.exitCode() : -1;
        };
        const QString folder = dir.filePath(data);

        // The help touches nothing; the first command makes the folder of an
        // installed program with the first-access password, and works there.
        QCOMPARE(run({"--help"}), 0);
        // After --help the home folder is still empty, so the help creates nothing.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("home"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
        // The first real command creates the members archive in the expected folder.
        QCOMPARE(run({"search", "members"}), 0);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Tesserati.pro")));
        const bool userFolder = data.startsWith(QLatin1String("home"));
        // Only the user's folder gets a first-access password file; the portable and the named
        // folder get none.
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/unins000.dll")), userFolder);
        if (userFolder) {
            QFile password(folder + QStringLiteral("/unins000.dll"));
            QVERIFY(password.open(QIODevice::ReadOnly));
            QCOMPARE(password.readAll(), QByteArray("[Accesso]\r\nValore=08F6415598C168B698EB2274845C\r\n"));

            // Every command stops at a password file that cannot be read, and leaves it.
            password.close();
            // The readable password file is removed first, so that an unreadable one can take its
            // place.
            QVERIFY(password.remove());
            QVERIFY(makeUnreadable(password.fileName(), Unreadable::ReadError));
            // With the password file unreadable, the command fails with 1 and leaves that file as
            // it was.
            QCOMPARE(run({"search", "members"}), 1);
            QVERIFY(stillUnreadable(password.fileName(), Unreadable::ReadError));
        }
    }

    void buildPutsThePasswordFileBesideTheProgram()
    {
        // NORVALIS_BIN_DIR is the build's output folder; the build itself must leave a password
        // file beside the program.
        QVERIFY(QFileInfo::exists(QStringLiteral(NORVALIS_BIN_DIR "/unins000.dll")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
