// init-password: the first-access password file in a folder.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "storage/password.h"

namespace cli {
namespace {

// Takes one folder and maps installFirstAccess's outcome to the result. Ready is Ok. Unreadable
// gets the message from unreadablePasswordFile. Failed falls through to the write error naming the
// folder and the reason.
int initPassword(const QStringList& args, const Output& io)
{
    if (args.size() != 1)
        return io.usage(QStringLiteral("init-password vuole una CARTELLA"));
    QString error;
    switch (PasswordFile::installFirstAccess(args.at(0), &error)) {
    case PasswordFile::FirstAccess::Ready: return Ok;
    case PasswordFile::FirstAccess::Unreadable: return io.fail(unreadablePasswordFile(error));
    case PasswordFile::FirstAccess::Failed: break;
    }
    // Also reached by any outcome outside the three listed.
    return io.fail(QStringLiteral("impossibile scrivere il file della password in %1: %2").arg(args.at(0), error));
}

}  // namespace

const Command InitPasswordCommand{"init-password",
                                  "  init-password CARTELLA   mette in CARTELLA il file della password di primo\n"
                                  "                           accesso, se manca o è danneggiato; un file che\n"
                                  "                           contiene una password o che non si riesce a\n"
                                  "                           leggere non viene mai toccato\n",
                                  initPassword};

}  // namespace cli
