// backup and restore: a zip copy of the data folder, and the folder put back
// as a copy holds it.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "datafolder/backup.h"
#include "storage/dates.h"

#include <QDir>
#include <QFileInfo>

namespace cli {
namespace {

// Accepts either no arguments or exactly "--out" followed by a non-empty file name. Anything else
// prints the usage.
int backup(const QStringList& args, const Output& io)
{
    QString zip;
    if (args.size() == 2 && args.at(0) == QLatin1String("--out") && !args.at(1).isEmpty())
        zip = args.at(1);
    else if (!args.isEmpty())
        return io.usage(QStringLiteral("backup vuole al più --out FILE.zip"));
    // With no --out, the file name comes from Backup::newPath and the current time.
    if (zip.isEmpty())
        zip = Backup::newPath(Clock::now());
    QString error;
    if (!Backup::write(zip, &error))
        return io.fail(error);
    // On success, prints the absolute path in the platform's own separators, so callers can find
    // the file.
    io.line(QDir::toNativeSeparators(QFileInfo(zip).absoluteFilePath()));
    return Ok;
}

int restoreFrom(const QStringList& args, const Output& io)
{
    if (args.size() != 1)
        return io.usage(QStringLiteral("restore vuole un FILE.zip"));
    // Resolves the file with locate, so it is searched for the same way as the FILE of dump.
    const QString zip = locate(args.first());
    Backup::Restored done;
    QString error;
    if (!Backup::restore(zip, &done, &error))
        return io.fail(error);
    io.line(QStringLiteral("ripristinati %1 file da %2; tolti %3 file che la copia non conteneva; lo stato di prima "
                           "del ripristino \u00E8 nella copia %4")
                .arg(done.files)
                .arg(QDir::toNativeSeparators(QFileInfo(zip).absoluteFilePath()))
                .arg(done.removed)
                .arg(QDir::toNativeSeparators(done.previousState)));
    return Ok;
}

// Only restore runs inside holdingDataFolder; backup calls Backup::write directly.
int restore(const QStringList& args, const Output& io)
{
    return holdingDataFolder(io, [&] { return restoreFrom(args, io); });
}

}  // namespace

// Each Command pairs the word typed on the command line with its help text and its handler.
const Command BackupCommand{"backup",
                            "  backup [--out FILE.zip]  scrive una copia di sicurezza della cartella dei dati\n"
                            "                           (archivi, file INI, password, foto, logo e\n"
                            "                           Documenti_Allegati; non i fogli esportati né le copie\n"
                            "                           precedenti) in FILE.zip o, di norma, in\n"
                            "                           Backup/Norvalis_AAAA-MM-GG_HHMMSS.zip; ne stampa il nome\n",
                            backup};

const Command RestoreCommand{"restore",
                             "  restore FILE.zip         rimette i dati come li tiene FILE.zip (cercato come il\n"
                             "                           FILE di dump), dopo aver salvato lo stato attuale in\n"
                             "                           Backup/..._prima_del_ripristino.zip; i file di dati che\n"
                             "                           la copia non contiene vengono tolti. Una copia con file\n"
                             "                           estranei, percorsi fuori dalla cartella o danneggiata\n"
                             "                           viene rifiutata senza toccare nulla\n",
                             restore};

}  // namespace cli
