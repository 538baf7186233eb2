/*
 * Tests AppDir, which picks the data folder from a --data-dir option, an environment value or the
 * executable's folder, and then builds paths inside it. resolve is checked on plain strings.
 * choose is checked on a temporary tree that holds a portable bin folder and a usr/bin
 * installation beside usr/share/norvalis, with writability passed in. writable and initialise run
 * against the real file system. initialise and set change process-wide state that is read back
 * through path, filePath and programPath, so the tests that touch the environment or the
 * application name restore them.
 */
#include "storage/appdir.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestAppDir : public QObject {
    Q_OBJECT

private slots:
    void resolution_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("expected");
        // Row by row the priority is a --data-dir value, then a non-empty environment value, then
        // the fallback passed as the third argument; an argument that is not the option, such as
        // "x", changes nothing.
        QTest::newRow("default: the executable's folder") << QStringList{} << ""
                                                          << "/opt/norvalis";
        QTest::newRow("environment") << QStringList{"x"} << "/srv/dati"
                                     << "/srv/dati";
        QTest::newRow("option beats environment") << QStringList{"--data-dir", "/tmp/a"} << "/srv/dati"
                                                  << "/tmp/a";
        QTest::newRow("option with =") << QStringList{"--data-dir=/tmp/b", "dump"} << ""
                                       << "/tmp/b";
        // Both spellings of the option count and the later one wins, so "/a" is replaced by "/b"
        // from the "=" form.
        QTest::newRow("last option wins") << QStringList{"--data-dir", "/a", "--data-dir=/b"} << ""
                                          << "/b";
        // A trailing --data-dir with nothing after it gives no value, so resolution falls back to
        // the default.
        QTest::newRow("option without value") << QStringList{"--data-dir"} << ""
                                              << "/opt/norvalis";
    }
    void resolution()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, expected);
        // The third argument of resolve is the fallback folder, standing for the executable's
        // folder.
        QCOMPARE(AppDir::resolve(arguments, environment, QStringLiteral("/opt/norvalis")), expected);
    }

    void choice_data()
    {
        // An executable's folder that is a portable copy (bin) or an
        // installation (usr/bin, with usr/share/norvalis), writable or not.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("userFolder");
        // With neither option nor environment, a writable bin folder is used as it is with
        // userFolder false, while a read-only one falls back to the user folder.
        QTest::newRow("portable copy: its own folder") << QStringList{} << ""
                                                       << "bin" << true << "bin" << false;
        QTest::newRow("read-only folder: the user's") << QStringList{} << ""
                                                      << "bin" << false << "user" << true;
        QTest::newRow("installation, read-only") << QStringList{} << ""
                                                 << "usr/bin" << false << "user" << true;
        // The installation layout, usr/bin next to usr/share/norvalis, sends data to the user
        // folder even when writable is true, as for the administrator who may write anywhere.
        QTest::newRow("installation run by the administrator") << QStringList{} << ""
                                                               << "usr/bin" << true << "user" << true;
        // Environment and option values are taken as given even when the executable's folder is
        // read-only, and userFolder stays false for them.
        QTest::newRow("environment beats a read-only folder") << QStringList{} << "/srv/d"
                                                              << "usr/bin" << false << "/srv/d" << false;
        QTest::newRow("option beats both") << QStringList{"--data-dir=/tmp/a"} << "/srv/d"
                                           << "bin" << false << "/tmp/a" << false;
    }
    void choice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, executable);
        QFETCH(bool, writable);
        QFETCH(QString, expected);
        QFETCH(bool, userFolder);
        QTemporaryDir dir;
        // All three folders are made in one tree so each row's executable can have either layout;
        // only usr/bin has the sibling share/norvalis that marks an installation.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")) && QDir(dir.path()).mkpath(QStringLiteral("usr/bin"))
                && QDir(dir.path()).mkpath(QStringLiteral("usr/share/norvalis")));
        // Absolute names such as "/srv/d" pass through and relative ones are placed in the
        // temporary folder, so expected and actual paths compare in the same form.
        const auto inTemp = [&](const QString& name) { return name.startsWith('/') ? name : dir.filePath(name); };
        const AppDir::Placement placed =
            AppDir::choose(arguments, environment, inTemp(executable), writable, inTemp(QStringLiteral("user")));
        QCOMPARE(placed.folder, inTemp(expected));
        QCOMPARE(placed.userFolder, userFolder);
    }

    void writableFolders()
    {
        QTemporaryDir dir;
        QVERIFY(AppDir::writable(dir.path()));
        // A folder that does not exist counts as not writable.
        QVERIFY(!AppDir::writable(dir.filePath(QStringLiteral("missing"))));
        // Permissions bind every user but the administrator, who may write
        // into any folder: for it an installation is told by its layout.
        QVERIFY(QFile::setPermissions(dir.path(),
                                      QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        // Under root the read-only permissions do not stop writing, so the expected answer follows
        // the effective user id.
        const bool administrator = ::geteuid() == 0;
        QCOMPARE(AppDir::writable(dir.path()), administrator);
        // The owner's write permission is given back before the temporary folder is cleaned up.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The programs started from an installation, as its users start them:
    // the data go to the application's folder among the user's data, made
    // when missing.
    void initialiseFromAnInstallation()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("usr/bin"))
                && QDir(dir.path()).mkpath(QStringLiteral("usr/share/norvalis")));
        // A null QByteArray from qgetenv means the variable was unset, and this decides below
        // between qunsetenv and qputenv when restoring.
        const QByteArray before = qgetenv("XDG_DATA_HOME");
        const QByteArray named = qgetenv(AppDir::EnvironmentVariable);
        const QString name = QCoreApplication::applicationName();
        // The user data location is redirected into the temporary tree, with a blank in its name,
        // and the environment variable is removed so only the installation layout decides.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("dati utente"))));
        qunsetenv(AppDir::EnvironmentVariable);
        QCoreApplication::setApplicationName(QLatin1String(AppDir::ApplicationName));
        AppDir::Placement placed;
        const bool made = AppDir::initialise({}, dir.filePath(QStringLiteral("usr/bin")), &placed);
        // Process-wide settings are restored before any check, because a failing QVERIFY returns
        // from the slot and would leave them changed for the tests after it.
        QCoreApplication::setApplicationName(name);
        if (before.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", before);
        if (!named.isNull())
            qputenv(AppDir::EnvironmentVariable, named);
        const QString expected = dir.filePath(QStringLiteral("dati utente/Norvalis"));
        QVERIFY(made && placed.userFolder);
        QCOMPARE(placed.folder, expected);
        // path() carries a trailing separator while the placed folder does not.
        QCOMPARE(AppDir::path(), expected + QLatin1Char('/'));
        QVERIFY(QFileInfo(expected).isDir());
        // programPath is the executable folder given to initialise, also ending in a separator.
        QCOMPARE(AppDir::programPath(), dir.filePath(QStringLiteral("usr/bin/")));
    }

    void optionIsTakenOutOfTheArguments()
    {
        // Both spellings of the option are removed, together with the value after the spaced form;
        // the other arguments, including the unrelated --kind, keep their order.
        QCOMPARE(AppDir::withoutOption({"dump", "--data-dir", "/d", "x.pro", "--data-dir=/e", "--kind"}),
                 (QStringList{"dump", "x.pro", "--kind"}));
    }

    void pathEndsWithASeparator()
    {
        QTemporaryDir dir;
        // set accepts the folder with or without a trailing separator, and in both cases exactly
        // one separator joins it to a file name.
        AppDir::set(dir.path());
        QCOMPARE(AppDir::path(), dir.path() + QLatin1Char('/'));
        AppDir::set(dir.path() + QStringLiteral("/"));
        QCOMPARE(AppDir::filePath(QStringLiteral("Tesserati.pro")), dir.path() + QStringLiteral("/Tesserati.pro"));
        QVERIFY(QDir::isAbsolutePath(AppDir::path()));
    }

    void initialiseCreatesAMissingFolder()
    {
        QTemporaryDir dir;
        const QString wanted = dir.filePath(QStringLiteral("dati/norvalis"));
        // The option names a two-level folder that does not exist yet; initialise makes it and
        // returns true.
        QVERIFY(AppDir::initialise({QStringLiteral("--data-dir"), wanted}, QStringLiteral("/opt/norvalis")));
        QVERIFY(QFileInfo(wanted).isDir());
        QCOMPARE(AppDir::path(), wanted + QLatin1Char('/'));
    }

    void installedFilesComeFromTheProgramsFolder()
    {
        // An installation: bin/ for the programs, share/norvalis/ for the rest;
        // the data folder elsewhere, holding files of the same names.
        QTemporaryDir dir;
        // prefix ends in a separator, so prefix + "bin" is usr/bin.
        const QString prefix = dir.filePath(QStringLiteral("usr/"));
        QVERIFY(QDir().mkpath(prefix + "bin") && QDir().mkpath(prefix + "share/norvalis"));
        QVERIFY(AppDir::initialise({QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("dati"))},
                                   prefix + "bin"));
        // put makes an empty file at the path and names the path in the failure if it cannot be
        // opened.
        const auto put = [](const QString& path) {
            QFile f(path);
            QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
        };
        // Files of the same names are placed in the data folder, so the checks below show that
        // installedFile never answers from there.
        put(AppDir::filePath(QStringLiteral("Guida.pdf")));
        put(AppDir::filePath(QStringLiteral("Avviso.mp3")));

        // The lookup tries bin and then share/norvalis; when neither holds the file, the bin path
        // is returned anyway.
        QCOMPARE(AppDir::installedFile(QStringLiteral("Guida.pdf")), prefix + "bin/Guida.pdf");  // where it is missing
        put(prefix + "share/norvalis/Guida.pdf");
        QCOMPARE(AppDir::installedFile(QStringLiteral("Guida.pdf")), prefix + "share/norvalis/Guida.pdf");
        put(prefix + "bin/Guida.pdf");
        // Once both folders hold the file, bin wins.
        QCOMPARE(AppDir::installedFile(QStringLiteral("Guida.pdf")), prefix + "bin/Guida.pdf");
        // Avviso.mp3 exists only in the data folder, yet the answer is still the bin path.
        QCOMPARE(AppDir::installedFile(QStringLiteral("Avviso.mp3")), prefix + "bin/Avviso.mp3");
    }

    void yearlyNames_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("named");
        // Only exactly four ASCII digits, after trimming surrounding blanks, make a year; other
        // Unicode digits, signs, inner blanks and path parts are refused.
        QTest::newRow("four digits") << "2024" << true;
        QTest::newRow("blanks around") << " 2024 " << true;
        QTest::newRow("year 0") << "0000" << true;
        QTest::newRow("letter") << "x9" << false;
        QTest::newRow("parent folder") << "../x" << false;
        QTest::newRow("blank inside") << "20 6" << false;
        QTest::newRow("three digits") << "202" << false;
        QTest::newRow("five digits") << "20245" << false;
        QTest::newRow("sign") << "-202" << false;
        QTest::newRow("line feed inside") << "20\n24" << false;
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0662\u0660\u0662\u0664") << false;
        QTest::newRow("fullwidth digits") << QString::fromUtf8("\uFF12\uFF10\uFF12\uFF14") << false;
        QTest::newRow("empty") << "" << false;
    }

    void yearlyNames()
    {
        QFETCH(QString, year);
        QFETCH(bool, named);
        QTemporaryDir dir;
        AppDir::set(dir.path());
        // An accepted year is trimmed before use, so " 2024 " gives "2024.ore"; a refused one
        // gives an empty optional, compared here as an empty string.
        const QString name = named ? year.trimmed() + ".ore" : QString();
        QCOMPARE(AppDir::isArchiveYear(year), named);
        QCOMPARE(AppDir::yearlyFileName(year, ".ore").value_or(QString()), name);
        // The path is the yearly name inside the folder given to set.
        QCOMPARE(AppDir::yearlyFilePath(year, ".ore").value_or(QString()), named ? dir.filePath(name) : QString());
    }
};

QTEST_GUILESS_MAIN(TestAppDir)
#include "tst_appdir.moc"
