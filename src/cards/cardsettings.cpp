/*
 * Keeps the card's settings in the application's INI file and its logo in an image file in the
 * application directory. The file is opened anew on each call, so no state is held between calls.
 * The organization texts live in "Dati Ente", the two offsets in "Margini Stampa" and the
 * orientation in "Stampa Tesserino". Offsets are stored as text: stepOffset moves them by whole
 * units, and offsetMillimetres reads them as decimals for printing.
 */
#include "cards/cardsettings.h"

#include "storage/inifile.h"
#include "members/memberphoto.h"
#include "storage/appdir.h"
#include "storage/textfield.h"

#include <QPainter>

#include <climits>
#include <cmath>

namespace Cards {

namespace {

// Section and key names, and the two words the orientation is stored as.
const QString OrganizationSection = QStringLiteral("Dati Ente");
const QString MarginsSection = QStringLiteral("Margini Stampa");
const QString OrientationSection = QStringLiteral("Stampa Tesserino");
const QString OrientationKey = QStringLiteral("Orientamento");
const QString Portrait = QStringLiteral("Verticale");
const QString Landscape = QStringLiteral("Orizzontale");

// Ties each INI key to an Organization field, so loading and saving walk the same four keys.
struct OrganizationKey {
    const char* key;
    QString Organization::*text;
};
const OrganizationKey OrganizationKeys[] = {
    {"Denominazione", &Organization::name},
    {"Sottotitolo 1", &Organization::subtitle1},
    {"Sottotitolo 2", &Organization::subtitle2},
    {"Annotazioni", &Organization::note},
};

IniFile settingsFile()
{
    return IniFile(AppDir::filePath(SettingsFileName));
}

}  // namespace

Organization Organization::trimmed() const
{
    return {TextField::trimmed(name), TextField::trimmed(subtitle1), TextField::trimmed(subtitle2),
            TextField::trimmed(note)};
}

// Values are returned untrimmed; trimming happens when they are saved or put on a card.
Organization loadOrganization()
{
    const IniFile ini = settingsFile();
    Organization organization;
    for (const OrganizationKey& k : OrganizationKeys)
        organization.*k.text = ini.value(OrganizationSection, QLatin1String(k.key));
    return organization;
}

// Stops at the first failed write, leaving the keys before it already written.
bool saveOrganization(const Organization& organization)
{
    IniFile ini = settingsFile();
    const Organization values = organization.trimmed();
    for (const OrganizationKey& k : OrganizationKeys)
        if (!ini.setValue(OrganizationSection, QLatin1String(k.key), values.*k.text))
            return false;
    return true;
}

QImage loadLogo()
{
    return members::readPicture(AppDir::filePath(LogoFileName));
}

// Scales to LogoWidth × LogoHeight without keeping the aspect ratio. A null logo gives a null
// image.
QImage stretchedLogo(const QImage& logo)
{
    if (logo.isNull())
        return {};
    QImage stretched(LogoWidth, LogoHeight, QImage::Format_ARGB32_Premultiplied);
    stretched.fill(Qt::transparent);
    QPainter painter(&stretched);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, LogoWidth, LogoHeight), logo);
    painter.end();
    return stretched;
}

// A null logo returns false without touching the file.
bool saveLogo(const QImage& logo)
{
    const QImage stretched = stretchedLogo(logo);
    if (stretched.isNull())
        return false;
    // A JPEG has no transparency: what the logo leaves see-through is white,
    // as on the card.
    QImage flat(stretched.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, stretched);
    painter.end();
    return members::saveJpeg(AppDir::filePath(LogoFileName), flat);
}

// Empty or missing offsets keep the values PrintSettings starts with. Landscape is set only when
// the trimmed orientation is exactly "Orizzontale"; any other text leaves it as it was.
PrintSettings loadPrintSettings()
{
    const IniFile ini = settingsFile();
    PrintSettings settings;
    const QString top = TextField::trimmed(ini.value(MarginsSection, QStringLiteral("Superiore")));
    const QString left = TextField::trimmed(ini.value(MarginsSection, QStringLiteral("Sinistro")));
    if (!top.isEmpty())
        settings.top = top;
    if (!left.isEmpty())
        settings.left = left;
    const QString orientation = TextField::trimmed(ini.value(OrientationSection, OrientationKey));
    if (orientation == Landscape)
        settings.landscape = true;
    return settings;
}

// Writes one trimmed offset and then the orientation. Because of the &&, the orientation is not
// written if the offset write fails.
bool saveOffset(const PrintSettings& settings, Offset offset)
{
    IniFile ini = settingsFile();
    const bool top = offset == Offset::Top;
    return ini.setValue(MarginsSection, top ? QStringLiteral("Superiore") : QStringLiteral("Sinistro"),
                        TextField::trimmed(top ? settings.top : settings.left))
           && ini.setValue(OrientationSection, OrientationKey, settings.landscape ? Landscape : Portrait);
}

// The orientation is written twice, once with each offset.
bool savePrintSettings(const PrintSettings& settings)
{
    return saveOffset(settings, Offset::Top) && saveOffset(settings, Offset::Left);
}

// The text is parsed as a 64-bit integer so that value + delta can be tested against the int range
// without overflowing. For example, "2147483647" with +1 is rejected, and so is a decimal such as
// "2,5", which fails the integer parse; the error quotes the original text.
OffsetStep stepOffset(const QString& offset, int delta)
{
    bool ok = false;
    const qlonglong value = TextField::trimmed(offset).toLongLong(&ok);
    if (!ok || value + delta > INT_MAX || value + delta < INT_MIN)
        return {std::nullopt, QStringLiteral("'%1' non \u00E8 un valore intero valido.").arg(offset)};
    return {QString::number(value + delta), QString()};
}

// Trims the text and turns a comma into a dot, so " -1,5 " gives -1.5. Text that does not parse,
// or that parses to a non-finite value, gives no value.
std::optional<double> offsetMillimetres(const QString& offset)
{
    QString text = TextField::trimmed(offset);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace Cards
