/*
 * Decides whether to ask about, and acts on, a data folder that other users of the computer can
 * read. The remembered answer lives in the settings INI file inside that same folder, so shouldAsk
 * turns false once keepShared has stored SharedValue there. makePrivate hands the mode change to
 * PrivateFiles and, when that fails, stores the same answer so the question is not repeated,
 * adding to the message when even that store fails.
 */
#include "datafolder/folderprivacy.h"

#include "storage/inifile.h"
#include "storage/privatefiles.h"

#include <QDir>

namespace FolderPrivacy {
namespace {

IniFile settings(const QString& folder)
{
    return IniFile(QDir(folder).filePath(SettingsFileName));
}

QString shown(const QString& folder)
{
    // Made absolute and cleaned, with native separators, so messages show the full path, without
    // "." or ".." parts, as the system writes it.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath()));
}

}  // namespace

bool isOpenToOthers(const QString& folder)
{
    return PrivateFiles::isOpenToOthers(folder);
}

bool shouldAsk(const QString& folder)
{
    // Only a stored value exactly equal to SharedValue silences the question; any other value in
    // that key still asks.
    return isOpenToOthers(folder) && settings(folder).value(Section, SharedKey) != SharedValue;
}

QString question(const QString& folder)
{
    return QStringLiteral("Attenzione: la cartella dei dati %1 \u00E8 leggibile da altri utenti di questo computer. "
                          "Renderla privata?")
        .arg(shown(folder));
}

QString verifyWarning(const QString& folder)
{
    return QStringLiteral("cartella dei dati leggibile da altri utenti: %1").arg(shown(folder));
}

bool keepShared(const QString& folder, QString* error)
{
    IniFile file = settings(folder);
    if (file.setValue(Section, SharedKey, SharedValue))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool makePrivate(const QString& folder, QString* message)
{
    QString reason;
    if (PrivateFiles::makeTreePrivate(folder, &reason))
        return true;
    QString text = QStringLiteral("Impossibile rendere privata la cartella dei dati %1 (%2): resta leggibile da "
                                  "altri utenti e la domanda non sar\u00E0 ripetuta.")
                       .arg(shown(folder), reason);
    // Remembered even though the user answered yes: a folder whose modes cannot be changed would
    // otherwise be asked about at every login.
    QString why;
    if (!keepShared(folder, &why))
        text += QStringLiteral(" Non \u00E8 stato possibile ricordarlo in %1: %2").arg(SettingsFileName, why);
    if (message)
        *message = text;
    return false;
}

}  // namespace FolderPrivacy
