// cards: member cards, nine to a sheet or one at the user's offsets.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "cards/cardlayout.h"
#include "cards/cardsettings.h"
#include "members/memberphoto.h"
#include "members/memberrecord.h"
#include "storage/appdir.h"
#include "storage/archive.h"

#include <QSet>

namespace cli {
namespace {

// The members at `positions` of Tesserati.pro, each as its card shows it:
// the organization's texts and logo, the member's fields and photo.
// Throws ArchiveError; a position past the last record gives an empty list
// and the message in `error`.
QList<Cards::CardFace> cardFaces(const QList<int>& positions, QString& error)
{
    // Organization texts and logo are loaded once and shared by every face.
    const QString path = AppDir::filePath(QLatin1String(members::kFileName));
    const Cards::Organization organization = Cards::loadOrganization();
    const QImage logo = Cards::loadLogo();
    ArchiveFile archive(path, members::recordLayout(), ArchiveFile::Mode::ReadOnly);
    QList<Cards::CardFace> faces;
    for (int position : positions) {
        // Positions count from 1. One position past the end stops everything and returns no faces,
        // even if earlier positions were read.
        if (position > archive.count()) {
            error = outOfArchive(position, path, archive.count());
            return {};
        }
        // seek counts from 0, hence position - 1.
        archive.seek(position - 1);
        Cards::CardFace face;
        face.setOrganization(organization);
        face.logo = logo;
        // The photo is looked up by the same position as the record.
        face.photo = members::loadPhoto(position);
        face.setMember(archive.read());
        faces.push_back(face);
    }
    return faces;
}

// One card at the user's offsets, or sheets of nine: every sheet but the
// last is full, the last holds the cards that are left.
Report::Prepared cardPages(const QList<Cards::CardFace>& faces, bool single, bool landscape, double topMm,
                           double leftMm)
{
    // Prints only faces.first(); cards gives --single exactly one position.
    if (single) {
        Report::Template card = Cards::singleCardDesign();
        Cards::placeSingleCard(card, landscape, topMm, leftMm);
        Cards::fillSingleCard(card, faces.first());
        return card.prepare();
    }
    Report::Prepared sheets;
    // Batches of SheetSlots; for example, 20 faces give sheets of 9, 9 and 2, with the last drawn
    // by sheetDesign(2).
    for (qsizetype first = 0; first < faces.size(); first += Cards::SheetSlots) {
        const QList<Cards::CardFace> batch = faces.mid(first, Cards::SheetSlots);
        Report::Template sheet = Cards::sheetDesign(int(batch.size()));
        Cards::fillSheet(sheet, batch);
        const Report::Prepared prepared = sheet.prepare();
        // The name and preview buttons come from the first sheet; later sheets add only their
        // pages.
        if (sheets.pages.isEmpty()) {
            sheets.name = prepared.name;
            sheets.previewButtons = prepared.previewButtons;
        }
        sheets.pages += prepared.pages;
    }
    return sheets;
}

int cards(const QStringList& args, const Output& io)
{
    QString pdf;
    std::optional<QList<int>> positions;
    bool single = false, landscape = false;
    double topMm = 0, leftMm = 0;
    QSet<QString> seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args.at(i);
        // Only option words are recorded, because values are consumed by ++i. The same option
        // twice is rejected, while two different options may share a value.
        if (seen.contains(option))
            return io.usage(QStringLiteral("cards: %1 ripetuto").arg(option));
        seen.insert(option);
        if (option == QLatin1String("--landscape")) {
            landscape = true;
            continue;
        }
        static const QStringList withValue = {QStringLiteral("--out"), QStringLiteral("--sheet"),
                                              QStringLiteral("--single"), QStringLiteral("--top"),
                                              QStringLiteral("--left")};
        if (!withValue.contains(option))
            return io.usage(QStringLiteral("cards: opzione sconosciuta: ") + option);
        // Every option except --landscape needs a following, non-empty value.
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            return io.usage(QStringLiteral("cards: %1 vuole un valore").arg(option));
        const QString value = args.at(++i);
        if (option == QLatin1String("--out")) {
            pdf = value;
        } else if (option == QLatin1String("--sheet") || option == QLatin1String("--single")) {
            // --sheet and --single both fill positions, so whichever comes second is rejected.
            if (positions)
                return io.usage(QStringLiteral("cards vuole --sheet oppure --single, non tutti e due"));
            single = option == QLatin1String("--single");
            positions = positionList(value);
            if (!positions || (single && positions->size() != 1))
                return io.usage(QStringLiteral("cards: %1 vuole %2 (da 1 in su): %3")
                                    .arg(option,
                                         single ? QStringLiteral("una posizione")
                                                : QStringLiteral("posizioni separate da virgole"),
                                         value));
        } else {
            // The conditional picks which variable receives the value, --top or --left.
            const std::optional<double> millimetres = Cards::offsetMillimetres(value);
            if (!millimetres)
                return io.usage(QStringLiteral("cards: %1 vuole un numero di millimetri: %2").arg(option, value));
            (option == QLatin1String("--top") ? topMm : leftMm) = *millimetres;
        }
    }
    // These requirements are checked only after every argument has been parsed, so the options may
    // come in any order.
    if (pdf.isEmpty())
        return io.usage(QStringLiteral("cards vuole --out FILE.pdf"));
    if (!positions)
        return io.usage(QStringLiteral("cards vuole --sheet POS[,POS]... oppure --single POS"));
    // --top and --left are detected from seen rather than from their values, so even an explicit 0
    // is rejected with --sheet.
    if (!single && (seen.contains(QStringLiteral("--top")) || seen.contains(QStringLiteral("--left")) || landscape))
        return io.usage(QStringLiteral("cards: --top, --left e --landscape valgono solo con --single"));

    QList<Cards::CardFace> faces;
    // All records are read before any page is built, so archive errors and report errors are
    // reported separately.
    try {
        QString error;
        faces = cardFaces(*positions, error);
        if (faces.isEmpty())
            return io.fail(error);
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    try {
        return writePdf(cardPages(faces, single, landscape, topMm, leftMm), pdf, io);
    } catch (const Report::Error& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
}

}  // namespace

const Command CardsCommand{"cards",
                           "  cards --out FILE.pdf --sheet POS[,POS]...\n"
                           "                           stampa in FILE.pdf le tessere dei Soci alle posizioni\n"
                           "                           POS di Tesserati.pro (1 = prima scheda; la stessa\n"
                           "                           posizione può ripetersi) su fogli A4 orizzontali da\n"
                           "                           nove, nell'ordine delle caselle da 1 a 9; l'ultimo\n"
                           "                           foglio porta solo le tessere rimaste\n"
                           "  cards --out FILE.pdf --single POS [--top MM] [--left MM] [--landscape]\n"
                           "                           stampa una sola tessera come \"Stampa tesserino\",\n"
                           "                           spostata in basso di --top e a destra di --left\n"
                           "                           millimetri (anche decimali o negativi; di norma 0),\n"
                           "                           su A4 verticale o, con --landscape, orizzontale.\n"
                           "                           Dati dell'Ente da Tesserini.ini, logo da Logo.jpg,\n"
                           "                           foto da POS.jpg, come nelle finestre di stampa\n",
                           cards, true};

}  // namespace cli
