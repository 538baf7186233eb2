// labels: address labels of the members on sheets of labels.
#include "cli/cmdsupport.h"
#include "cli/commandtable.h"
#include "members/addresslabels.h"
#include "members/memberrecord.h"
#include "members/membersearch.h"
#include "storage/appdir.h"
#include "storage/archive.h"
#include "storage/dates.h"

#include <QSet>

namespace cli {
namespace {

// Comma-separated names of every sheet format, in list order, used in the unknown-format message.
QString formatNames()
{
    QStringList names;
    for (const addresslabels::SheetFormat& format : addresslabels::sheetFormats())
        names << format.name;
    return names.join(QStringLiteral(", "));
}

// Options come in any order, each at most once. --renewals stands alone; --out, --format and
// --start each take the next argument.
int labelsCommand(const QStringList& args, const Output& io)
{
    QString pdf;
    const addresslabels::SheetFormat* format = nullptr;
    int start = 1;
    bool renewals = false;
    QSet<QString> seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args.at(i);
        // Only option words enter seen, since values are consumed with ++i. So a value like "3x8"
        // never collides with anything.
        if (seen.contains(option))
            return io.usage(QStringLiteral("labels: %1 ripetuto").arg(option));
        seen.insert(option);
        if (option == QLatin1String("--renewals")) {
            renewals = true;
            continue;
        }
        static const QStringList withValue = {QStringLiteral("--out"), QStringLiteral("--format"),
                                              QStringLiteral("--start")};
        if (!withValue.contains(option))
            return io.usage(QStringLiteral("labels: opzione sconosciuta: ") + option);
        // A missing value and an empty value are both refused.
        if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
            return io.usage(QStringLiteral("labels: %1 vuole un valore").arg(option));
        const QString value = args.at(++i);
        if (option == QLatin1String("--out")) {
            pdf = value;
        } else if (option == QLatin1String("--format")) {
            format = addresslabels::findFormat(value);
            if (!format)
                return io.usage(
                    QStringLiteral("labels: formato sconosciuto: %1 (formati: %2)").arg(value, formatNames()));
        } else {
            bool ok = false;
            start = value.toInt(&ok);
            // Any integer of at least 1 passes here; the upper bound depends on the format, so it
            // is checked after parsing.
            if (!ok || start < 1)
                return io.usage(QStringLiteral("labels: --start vuole una posizione da 1 in su: ") + value);
        }
    }
    if (pdf.isEmpty())
        return io.usage(QStringLiteral("labels vuole --out FILE.pdf"));
    // Without --format, the first listed format is used; the help text names 3x8 as the default.
    if (!format)
        format = &addresslabels::sheetFormats().first();
    // The start slot must fall on the first sheet. With 3x8, perSheet is 24, so --start 25 is
    // refused.
    if (start > format->perSheet())
        return io.usage(
            QStringLiteral("labels: --start va da 1 a %1 per il formato %2").arg(format->perSheet()).arg(format->name));

    addresslabels::Selection selection;
    try {
        const QString path = AppDir::filePath(QLatin1String(members::kFileName));
        // With --renewals, only positions on the renewal list as of today are labelled. Otherwise
        // every member the archive yields is.
        if (renewals) {
            QList<int> positions;
            for (const ResultLine& line : members::renewals(path, Clock::today()))
                positions << line.position;
            selection = addresslabels::membersAt(path, positions);
        } else {
            selection = addresslabels::allMembers(path);
        }
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    // Members without an address are only counted on stderr, and printing goes on with the rest.
    if (selection.withoutAddress > 0)
        Output::write(io.err, addresslabels::withoutAddressMessage(selection.withoutAddress) + QLatin1Char('\n'));
    // When no label remains, no PDF is written and the command fails.
    if (selection.labels.isEmpty())
        return io.fail(QStringLiteral("nessun socio con indirizzo da stampare"));
    try {
        // Report::Error from building the pages or writing the PDF becomes a failure with its
        // text.
        return writePdf(addresslabels::labelPages(*format, selection.labels, start), pdf, io);
    } catch (const Report::Error& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
}

}  // namespace

const Command LabelsCommand{"labels",
                            "  labels --out FILE.pdf [--format 3x8|3x7|2x7] [--start N] [--renewals]\n"
                            "                           stampa in FILE.pdf le etichette con l'indirizzo dei\n"
                            "                           Soci non annullati (con --renewals, di quelli della\n"
                            "                           lista dei rinnovi), una per Socio, sui fogli A4 del\n"
                            "                           formato scelto (di norma 3x8), dalla posizione N del\n"
                            "                           primo foglio (1 = in alto a sinistra); i Soci senza\n"
                            "                           indirizzo sono lasciati fuori e contati su stderr\n",
                            labelsCommand, true};

}  // namespace cli
