#pragma once
// Every window of the program over a fresh data folder holding the
// first-access password file, with the desktop services replaced by doubles.
// Made in a test's init() and dropped in its cleanup(). A test of windows it
// makes itself can do without the program's, or make them once its data is
// in place.

#include "storage/dates.h"
#include "storage/password.h"
#include "app/frmavvio.h"
#include "app/windows.h"
#include "storage/appdir.h"
#include "support/uidoubles.h"

#include <QAbstractButton>
#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <utility>

struct ProgramWindowsOptions {
    // The data folder's name inside the temporary folder, for a test that
    // needs room beside it for files elsewhere on the disk; empty: the
    // temporary folder itself.
    QString dataFolder;
    // The windows are made at once; otherwise by makeWindows(), or never.
    bool windows = true;

    // Without the windows (made by makeWindows(), or never), the data folder
    // named `dataFolder` inside the temporary folder when one is given.
    static ProgramWindowsOptions withoutWindows(const QString& dataFolder = {})
    {
        ProgramWindowsOptions options;
        options.dataFolder = dataFolder;
        options.windows = false;
        return options;
    }
};

class ProgramWindows {
public:
    using Options = ProgramWindowsOptions;

    QTemporaryDir dir;
    std::unique_ptr<UiDoubles> ui;
    bool ready = false;  // the data folder and its password file are in place

    explicit ProgramWindows(const Options& options = {})
    {
        const QString data = options.dataFolder.isEmpty() ? dir.path() : dir.filePath(options.dataFolder);
        AppDir::set(data);
        ready = QDir().mkpath(data) && PasswordFile::installFirstAccess(data) == PasswordFile::FirstAccess::Ready;
        ui = std::make_unique<UiDoubles>();
        if (options.windows)
            makeWindows();
    }
    ~ProgramWindows()
    {
        if (m_windows)
            destroyWindows();
        ui.reset();
        Clock::set({});
    }
    void makeWindows()
    {
        QVERIFY(!m_windows);
        createWindows();
        m_windows = true;
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

private:
    bool m_windows = false;
};

// The base of the tests that work on the program's windows: each test
// function gets them afresh, made as the options passed to the constructor say.
class ProgramWindowsTest : public QObject {
    Q_OBJECT

protected:
    explicit ProgramWindowsTest(ProgramWindows::Options options = {}) : m_options(std::move(options)) {}

    const ProgramWindows::Options m_options;
    std::unique_ptr<ProgramWindows> m_program;
    QTemporaryDir* m_dir = nullptr;  // the data folder, or the folder holding it (Options::dataFolder)
    UiDoubles* m_ui = nullptr;

    // The text of the last message box shown; empty when none was.
    QString lastMessage() const
    {
        return m_ui->messages->shown.isEmpty() ? QString() : m_ui->messages->shown.last().text;
    }
    // Clicks the button `name` of `window`, which must be there and enabled.
    static void click(QWidget* window, const char* name)
    {
        auto* b = window->findChild<QAbstractButton*>(QLatin1String(name));
        QVERIFY2(b && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The program's windows, for a test that made its data first (see Options::windows).
    void makeWindows() { m_program->makeWindows(); }
    // The main menu's bar `bar` opens `screen` and hides the menu; the screen is then the active window.
    static void openArea(const char* bar, QWidget* screen)
    {
        frmAvvio->show();
        frmAvvio->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmAvvio));
        click(frmAvvio, bar);
        QVERIFY(screen->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

protected slots:
    void init()
    {
        // A picture the windows cannot find is a fault, not a blank space.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Cannot open file|Cannot read file")));
        m_program = std::make_unique<ProgramWindows>(m_options);
        QVERIFY(m_program->ready);
        m_dir = &m_program->dir;
        m_ui = m_program->ui.get();
    }
    void cleanup() { m_program.reset(); }
};
