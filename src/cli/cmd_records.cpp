// dump and put: the records of an archive out and in as JSON lines.
#include "cli/commandtable.h"
#include "cli/cmdsupport.h"
#include "datafolder/archivekinds.h"
#include "storage/archive.h"
#include "storage/recordjson.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace cli {
namespace {

// The archive a command names: "FILE [--kind TIPO]" and, for the options
// in `valued`, their values. Returns Ok, or the usage status after saying
// what is wrong.
struct NamedArchive {
    // The path that locate returns for the typed FILE; the kind was already decided from the name
    // as it was typed.
    QString path;
    // Non-null whenever readArchiveArgs returns Ok, so dump and putRecords use it without
    // checking.
    const ArchiveKinds::Kind* kind = nullptr;
    // Keyed by the option with its dashes, e.g. "--pos" → "3"; QHash::insert replaces, so when an
    // option repeats, the last value wins.
    QHash<QString, QString> options;
};

// Sets `named` completely only on Ok; after any other status its fields must not be used.
int readArchiveArgs(const QString& command, const QStringList& args, const QStringList& valued, NamedArchive& named,
                    const Output& io)
{
    QString file;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // --kind is always taken; other options only when the caller lists them in `valued`, so
        // `dump --pos 3` is an extra argument.
        if (arg == QLatin1String("--kind") || valued.contains(arg)) {
            // Any next argument is taken as the value, even one that starts with "--".
            if (i + 1 >= args.size())
                return io.usage(arg + QStringLiteral(" vuole un valore"));
            named.options.insert(arg, args.at(++i));
        } else if (file.isEmpty() && !arg.startsWith(QLatin1String("--"))) {
            file = arg;
        } else {
            return io.usage(QStringLiteral("argomento in più: ") + arg);
        }
    }
    if (file.isEmpty())
        return io.usage(command + QStringLiteral(" vuole un FILE"));
    // An explicit --kind takes the place of guessing the kind from the file name.
    if (named.options.contains(QStringLiteral("--kind"))) {
        named.kind = ArchiveKinds::named(named.options.value(QStringLiteral("--kind")));
        if (!named.kind)
            return io.usage(QStringLiteral("tipo sconosciuto: ") + named.options.value(QStringLiteral("--kind")));
    } else {
        named.kind = ArchiveKinds::ofFile(file);
        if (!named.kind)
            return io.usage(
                QStringLiteral("dal nome di %1 non si capisce il tipo di archivio: indicare --kind").arg(file));
    }
    named.path = locate(file);
    return Ok;
}

int dump(const QStringList& args, const Output& io)
{
    NamedArchive named;
    // No options besides --kind are valid for dump.
    if (const int status = readArchiveArgs(QStringLiteral("dump"), args, {}, named, io); status != Ok)
        return status;
    const RecordLayout& layout = named.kind->layout();
    try {
        // The archive is opened read-only and each record goes out as one JSON line that carries
        // its position.
        Archive(named.path, layout, ArchiveFile::Mode::ReadOnly).scan([&io](int position, const Record& record) {
            io.bytes(RecordJson::line(position, record));
        });
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    // A trailing partial record is only reported: with a record size of 100 and a 1030-byte file,
    // 30 bytes are named on stderr and the status stays Ok.
    const qint64 extra = QFileInfo(named.path).size() % layout.recordSize();
    if (extra != 0)
        Output::write(io.err, QStringLiteral("norvalis-cli: nota: gli ultimi %1 byte di %2 non formano un record "
                                             "intero e sono stati ignorati\n")
                                  .arg(extra)
                                  .arg(named.path));
    return Ok;
}

// Records from standard input, one JSON object a line, appended to the
// archive, or the first written over the record at --pos. Every line is
// read and checked before anything is written.
int putRecords(const QStringList& args, const Output& io, QIODevice& input)
{
    NamedArchive named;
    // Only --pos is added to --kind.
    if (const int status = readArchiveArgs(QStringLiteral("put"), args, {QStringLiteral("--pos")}, named, io);
        status != Ok)
        return status;
    std::optional<int> position;
    if (named.options.contains(QStringLiteral("--pos"))) {
        // --pos must name exactly one position.
        const std::optional<QList<int>> list = positionList(named.options.value(QStringLiteral("--pos")));
        if (list && list->size() == 1)
            position = list->first();
        else
            return io.usage(QStringLiteral("--pos vuole una posizione (da 1 in su): ")
                            + named.options.value(QStringLiteral("--pos")));
    }
    const RecordLayout& layout = named.kind->layout();
    QList<Record> records;
    int lineNumber = 0;
    // All of the input is read and parsed before the archive is opened, so one bad line leaves the
    // archive as it was.
    while (!input.atEnd()) {
        // Blank lines are skipped but still counted, so "riga N" in an error points to the line of
        // the input.
        const QByteArray line = input.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty())
            continue;
        QString error;
        std::optional<Record> record = RecordJson::parse(line, layout, &error);
        // The first line that does not parse stops the command with the usage status.
        if (!record)
            return io.usage(QStringLiteral("riga %1: %2").arg(lineNumber).arg(error));
        records << *record;
    }
    // With no records the archive is never opened, so a missing file is not created.
    if (records.isEmpty())
        return Ok;
    try {
        const Archive archive(named.path, layout);
        if (position) {
            // --pos cannot append: with 4 records, --pos 5 fails and --pos 4 overwrites the last
            // one.
            if (*position > archive.count())
                return io.fail(outOfArchive(*position, named.path, archive.count()));
            // Only the first record is written over; any others are reported as not written, and
            // the status is still Ok.
            archive.overwrite(*position, records.first());
            if (records.size() > 1)
                Output::write(io.err, QStringLiteral("norvalis-cli: nota: con --pos si scrive solo il primo record; "
                                                     "gli altri %1 non sono stati scritti\n")
                                          .arg(records.size() - 1));
            return Ok;
        }
        // Without --pos, records are appended in the order they came in.
        for (const Record& record : records)
            archive.append(record);
    } catch (const ArchiveError& e) {
        return io.fail(QString::fromStdString(e.what()));
    }
    return Ok;
}

int put(const QStringList& args, const Output& io)
{
    // Standard input is opened from the handle in io.in; putRecords then reads it while
    // holdingDataFolder is in effect, and its status is returned.
    QFile input;
    if (!input.open(io.in, QIODevice::ReadOnly))
        return io.fail(QStringLiteral("non si legge lo standard input"));
    return holdingDataFolder(io, [&] { return putRecords(args, io, input); });
}

}  // namespace

const Command DumpCommand{"dump",
                          "  dump FILE [--kind TIPO]  stampa un oggetto JSON per record, una riga ciascuno;\n"
                          "                           TIPO: members, deadlines, hours, daily, weekly\n"
                          "                           (di norma dedotto dal nome: Tesserati.pro, Orari.pro,\n"
                          "                           *.sca, *.ore, *.set). Un FILE relativo si cerca nella\n"
                          "                           cartella corrente, poi nella cartella dei dati.\n",
                          dump};

const Command PutCommand{"put",
                         "  put FILE [--kind TIPO] [--pos N]\n"
                         "                           legge dallo standard input oggetti JSON come quelli di\n"
                         "                           dump, uno per riga (campi mancanti vuoti, \"pos\"\n"
                         "                           ignorato), e li aggiunge in fondo all'archivio; con\n"
                         "                           --pos scrive il primo sulla scheda N. I valori si\n"
                         "                           salvano come dalle schermate; ogni riga si controlla\n"
                         "                           prima di scrivere\n",
                         put};

}  // namespace cli
