#include "storage/password.h"

#include "storage/crypt.h"
#include "storage/inifile.h"
#include "storage/privatefiles.h"
#include "storage/textfield.h"

#include <QDir>

#include <stdexcept>

namespace PasswordFile {

QString storedPassword(const QString& filePath)
{
    QString error;
    const std::optional<QString> hex = IniFile(filePath).read(QLatin1String(Section), QLatin1String(Key), &error);
    if (!hex)
        throw std::runtime_error(error.toStdString());
    return TextField::trimmed(Crypt::UnscrambleText(*hex));
}

bool storePassword(const QString& filePath, const QString& password, QString* error)
{
    IniFile ini(filePath);
    if (ini.setValue(QLatin1String(Section), QLatin1String(Key), Crypt::ScrambleText(password)))
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

FirstAccess installFirstAccess(const QString& directory, QString* error)
{
    const QString path = QDir(directory).filePath(QLatin1String(FileName));
    // A file that holds a password is never touched, nor is one that cannot
    // be read: it may well hold one. A file that reads whole and holds none,
    // or a damaged value, locks everybody out: it gets the first-access
    // password, which is what the message about a damaged file tells users to
    // reinstall for.
    QString why;
    const std::optional<QString> hex = IniFile(path).read(QLatin1String(Section), QLatin1String(Key), &why);
    if (!hex) {
        if (error)
            *error = why;
        return FirstAccess::Unreadable;
    }
    try {
        if (!TextField::trimmed(Crypt::UnscrambleText(*hex)).isEmpty())
            return FirstAccess::Ready;
    } catch (const Crypt::ConversionError&) {
    }
    // Made as every data folder is: open to its owner alone.
    if (!PrivateFiles::makeFolder(directory)) {
        if (error)
            *error = QStringLiteral("impossibile creare la cartella %1").arg(directory);
        return FirstAccess::Failed;
    }
    if (!storePassword(path, TextField::asciiUpper(QString::fromLatin1(FirstAccessPassword)), error))
        return FirstAccess::Failed;
    return FirstAccess::Ready;
}

QString typedForm(const QString& typed)
{
    return TextField::trimmed(TextField::asciiUpper(typed));
}

bool matches(const QString& filePath, const QString& typed)
{
    return storedPassword(filePath) == typedForm(typed);
}

bool storable(const QString& password)
{
    for (QChar c : password)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

ChangeResult change(const QString& filePath, const QString& oldPassword, const QString& newPassword,
                    const QString& confirmation)
{
    if (!matches(filePath, oldPassword))
        return ChangeResult::WrongOld;
    if (TextField::trimmed(newPassword) != TextField::trimmed(confirmation))
        return ChangeResult::NotConfirmed;
    const QString stored = typedForm(newPassword);
    if (!storable(stored))
        return ChangeResult::NotStorable;
    QString error;
    if (!storePassword(filePath, stored, &error))
        throw std::runtime_error(error.toStdString());
    return ChangeResult::Changed;
}

}  // namespace PasswordFile
