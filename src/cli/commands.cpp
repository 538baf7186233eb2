#include "cli/commands.h"

#include "cli/cmdsupport.h"
#include "cli/commandtable.h"
#include "storage/appdir.h"
#include "storage/dates.h"
#include "storage/password.h"
#include "storage/privatefiles.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace cli {
namespace {

// Takes --today and --now from the front of `args` and sets the Clock.
// Returns Ok, or the usage status after saying what is wrong.
int setClock(QStringList& args, const Output& io)
{
    std::optional<QDate> today;
    std::optional<QTime> now;
    while (!args.isEmpty() && (args.first() == QLatin1String("--today") || args.first() == QLatin1String("--now"))) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            return io.usage(option + QStringLiteral(" vuole un valore"));
        const QString value = args.takeFirst();
        if (option == QLatin1String("--today")) {
            today = Dates::parse(value);
            if (!today)
                return io.usage(QStringLiteral("--today vuole una data vera GG/MM/AAAA: ") + value);
        } else {
            const QTime time = QTime::fromString(value, QStringLiteral("HH:mm:ss"));
            if (!time.isValid() || value.size() != 8)
                return io.usage(QStringLiteral("--now vuole un'ora HH:MM:SS: ") + value);
            now = time;
        }
    }
    if (today || now) {
        const QDateTime system = QDateTime::currentDateTime();
        Clock::set(QDateTime(today.value_or(system.date()), now.value_or(system.time())));
    }
    return Ok;
}

}  // namespace

bool drawsPages(const QStringList& arguments)
{
    // Any word that names a drawing command counts, wherever it stands: a
    // GUI application where none was needed costs only time.
    const auto table = commandTable();
    return std::any_of(table.begin(), table.end(), [&arguments](const Command* c) {
        return c->drawsPages && arguments.contains(QLatin1String(c->name));
    });
}

int run(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    return run(arguments, stdin, out, err);
}

int run(const QStringList& arguments, std::FILE* in, std::FILE* out, std::FILE* err)
{
    const Output io{in, out, err};
    if (!arguments.isEmpty() && arguments.last() == QLatin1String(AppDir::Option))
        return io.usage(QStringLiteral("--data-dir vuole una CARTELLA"));
    const AppDir::Placement placed = AppDir::chooseForProcess(arguments, QCoreApplication::applicationDirPath());
    AppDir::set(placed.folder);
    QStringList args = AppDir::withoutOption(arguments);

    if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
        const QByteArray& text = usageText();
        std::fwrite(text.constData(), 1, std::size_t(text.size()), out);
        return Ok;
    }
    if (const int status = setClock(args, io); status != Ok)
        return status;
    if (args.isEmpty())
        return io.usage({});
    // An installed program's user folder is made on the first command that
    // runs, with the first-access password file, as the desktop program does.
    if (placed.userFolder) {
        QString error;
        if (!PrivateFiles::makeFolder(AppDir::path(), &error))
            return io.fail(
                QStringLiteral("impossibile preparare la cartella dei dati %1: %2").arg(AppDir::path(), error));
        const PasswordFile::FirstAccess installed = PasswordFile::installFirstAccess(AppDir::path(), &error);
        if (installed == PasswordFile::FirstAccess::Unreadable)
            return io.fail(unreadablePasswordFile(error));
        if (installed == PasswordFile::FirstAccess::Failed)
            return io.fail(
                QStringLiteral("impossibile preparare la cartella dei dati %1: %2").arg(AppDir::path(), error));
    }
    const Command* command = findCommand(args.first());
    if (!command)
        return io.usage(QStringLiteral("comando sconosciuto: ") + args.first());
    return command->run(args.mid(1), io);
}

}  // namespace cli
