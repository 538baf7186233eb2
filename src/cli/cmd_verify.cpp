// verify: the check of the archives named, or of the whole data folder.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "datafolder/archivecheck.h"
#include "datafolder/archivekinds.h"
#include "datafolder/folderprivacy.h"
#include "storage/appdir.h"

namespace cli {
namespace {

// Checks the archives named, or every archive in the data folder, and
// prints one line for each problem found.
int verify(const QStringList& args, const Output& io)
{
    // Holds the count of archives checked and every finding, filled the same way whether the whole
    // folder or the named files are checked.
    ArchiveCheck::FolderReport report;
    // With no FILE the whole data folder is checked; the warning about the folder being open to
    // others goes to err and does not change the exit status.
    if (args.isEmpty()) {
        report = ArchiveCheck::checkFolder(AppDir::path());
        if (FolderPrivacy::isOpenToOthers(AppDir::path()))
            Output::write(io.err,
                          QStringLiteral("norvalis-cli: %1\n").arg(FolderPrivacy::verifyWarning(AppDir::path())));
    } else {
        // Each name must tell its kind by file name alone; the first that does not ends the
        // command with status 2 before any finding is printed, even for names already checked.
        for (const QString& file : args) {
            const ArchiveKinds::Kind* kind = ArchiveKinds::ofFile(file);
            if (!kind)
                return io.usage(QStringLiteral("dal nome di %1 non si capisce il tipo di archivio").arg(file));
            ++report.archives;
            // locate resolves a relative name against the current folder first, then the data
            // folder.
            report.findings += ArchiveCheck::check(locate(file), *kind);
        }
    }
    for (const ArchiveCheck::Finding& finding : report.findings)
        io.line(finding.text());
    // The summary goes to err, so out carries only the finding lines.
    Output::write(io.err, QStringLiteral("norvalis-cli: archivi controllati: %1, problemi trovati: %2\n")
                              .arg(report.archives)
                              .arg(report.findings.size()));
    // Any finding, a completed interrupted write included, gives exit 1; for example, 3 archives
    // with nothing found give 0.
    return report.findings.isEmpty() ? Ok : Failure;
}

}  // namespace

// drawsPages keeps its default of false, so verify runs on a plain application.
const Command VerifyCommand{"verify",
                            "  verify [FILE]...         controlla gli archivi indicati, o tutti quelli della\n"
                            "                           cartella dei dati, e stampa una riga per problema:\n"
                            "                           lunghezze oltre il campo, contrassegni diversi da Sì e\n"
                            "                           No, date di scadenza non valide, schede incomplete in\n"
                            "                           fondo, scritture interrotte (che completa). Uscita 1\n"
                            "                           se trova qualcosa\n",
                            verify};

}  // namespace cli
