#include "output/xlsxexport.h"

#include "storage/appdir.h"
#include "storage/dates.h"
#include "storage/safefile.h"
#include "storage/textfield.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <xlsxwriter.h>

namespace Xlsx {
namespace {

// libxlsxwriter zips the workbook with the system's minizip, whose function
// names are also those of the zip code inside QuaZip (the backups), which the
// programs load first: called in the programs' own link namespace, its zip
// calls would reach QuaZip's functions, which take other structures. So the
// library is loaded once more in a link namespace of its own (dlmopen), where
// they reach minizip, and called only there. The programs still link it, so
// that the package depends on it.
struct Library {
    decltype(&lxw_version_id) versionId = nullptr;
    decltype(&workbook_new_opt) newBook = nullptr;
    decltype(&workbook_add_worksheet) addSheet = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&workbook_close) closeBook = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&format_set_num_format) setNumFormat = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_number) writeNumber = nullptr;
    decltype(&worksheet_write_datetime) writeDatetime = nullptr;
    QString failure;  // why it could not be loaded; empty when it was

    bool ok() const { return failure.isEmpty(); }
};

template <typename Function>
bool resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

Library load()
{
    Library lib;
    void* handle = dlmopen(LM_ID_NEWLM, "libxlsxwriter.so." LXW_SOVERSION, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        lib.failure = QString::fromLocal8Bit(dlerror());
        return lib;
    }
    const bool all =
        resolve(handle, "lxw_version_id", lib.versionId) && resolve(handle, "workbook_new_opt", lib.newBook)
        && resolve(handle, "workbook_add_worksheet", lib.addSheet)
        && resolve(handle, "workbook_add_format", lib.addFormat) && resolve(handle, "workbook_close", lib.closeBook)
        && resolve(handle, "format_set_bold", lib.setBold) && resolve(handle, "format_set_num_format", lib.setNumFormat)
        && resolve(handle, "worksheet_set_column", lib.setColumn)
        && resolve(handle, "worksheet_write_string", lib.writeString)
        && resolve(handle, "worksheet_write_number", lib.writeNumber)
        && resolve(handle, "worksheet_write_datetime", lib.writeDatetime);
    if (!all)
        lib.failure = QString::fromLocal8Bit(dlerror());
    else if (lib.versionId() != lxw_version_id())  // the copy linked and the one loaded are the same library
        lib.failure = QStringLiteral("libxlsxwriter %1 invece di %2").arg(lib.versionId()).arg(lxw_version_id());
    return lib;
}

// Loaded at the first workbook, kept for the life of the process.
const Library& library()
{
    static const Library lib = load();
    return lib;
}

// Excel's sheet names hold at most 31 characters.
constexpr int SheetNameLength = 31;

// The cells of one workbook, written row by row into a file of the private
// folder `folder`.
class Book {
public:
    Book(const Library& lib, const QString& file, const QString& folder)
        : m_lib(lib), m_folder(folder.toLocal8Bit()), m_options(), m_book(nullptr), m_sheet(nullptr)
    {
        m_options.constant_memory = LXW_TRUE;  // rows go to disk as they are written
        m_options.tmpdir = m_folder.data();
        m_options.use_zip64 = LXW_TRUE;
        m_book = m_lib.newBook(file.toLocal8Bit().constData(), &m_options);
    }
    ~Book()
    {
        if (m_book)
            m_lib.closeBook(m_book);
    }
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    bool open(const QString& sheetName)
    {
        if (!m_book)
            return false;
        m_sheet = m_lib.addSheet(m_book, sheetName.left(SheetNameLength).toUtf8().constData());
        m_bold = m_lib.addFormat(m_book);
        m_lib.setBold(m_bold);
        m_amount = m_lib.addFormat(m_book);
        m_lib.setNumFormat(m_amount, "0.00");
        m_date = m_lib.addFormat(m_book);
        m_lib.setNumFormat(m_date, "dd/mm/yyyy");
        return m_sheet && m_bold && m_amount && m_date;
    }

    bool header(const QList<Spreadsheet::HeaderCell>& header)
    {
        for (int c = 0; c < header.size(); ++c) {
            if (m_lib.setColumn(m_sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(header.at(c).width), nullptr)
                != LXW_NO_ERROR)
                return false;
        }
        for (int c = 0; c < header.size(); ++c) {
            if (!text(0, c, TextField::trimmed(header.at(c).title), m_bold))
                return false;
        }
        return true;
    }

    bool cell(int row, int column, const QString& value, Kind kind)
    {
        if (value.isEmpty())
            return true;
        if (kind == Kind::Amount) {
            if (const std::optional<double> number = amount(value))
                return m_lib.writeNumber(m_sheet, lxw_row_t(row), lxw_col_t(column), *number, m_amount) == LXW_NO_ERROR;
        } else if (kind == Kind::Date) {
            // Excel counts its days from 1900 on.
            const std::optional<QDate> date = Dates::parse(value);
            if (date && date->year() >= 1900) {
                lxw_datetime when{date->year(), date->month(), date->day(), 0, 0, 0.0};
                return m_lib.writeDatetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &when, m_date) == LXW_NO_ERROR;
            }
        }
        return text(row, column, value, nullptr);
    }

    // Closes the workbook, which writes the file.
    bool close()
    {
        lxw_workbook* book = m_book;
        m_book = nullptr;
        return book && m_lib.closeBook(book) == LXW_NO_ERROR;
    }

private:
    bool text(int row, int column, const QString& value, lxw_format* format)
    {
        return m_lib.writeString(m_sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData(), format)
               == LXW_NO_ERROR;
    }

    const Library& m_lib;
    QByteArray m_folder;
    lxw_workbook_options m_options;
    lxw_workbook* m_book;
    lxw_worksheet* m_sheet;
    lxw_format* m_bold = nullptr;
    lxw_format* m_amount = nullptr;
    lxw_format* m_date = nullptr;
};

const QString CannotWrite = QStringLiteral("impossibile scrivere la cartella di lavoro");

}  // namespace

QString fileName(const QString& xlsName, Format format)
{
    if (format == Format::Xls)
        return xlsName;
    return xlsName.endsWith(QLatin1String(".xls")) ? xlsName + QLatin1Char('x') : xlsName + QLatin1String(".xlsx");
}

std::optional<double> amount(const QString& text)
{
    const QString value = TextField::trimmed(text);
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    const QStringView whole = comma < 0 ? QStringView(value) : QStringView(value).left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : QStringView(value).mid(comma + 1);
    const auto digits = [](QStringView part) {
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
        }
        return true;
    };
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (!digits(whole) || !digits(fraction))
        return std::nullopt;
    bool ok = false;
    const double number = (whole.isEmpty() ? QStringLiteral("0") : whole.toString()).toDouble(&ok)
                          + (fraction.isEmpty() ? 0.0 : (QStringLiteral("0.") + fraction.toString()).toDouble());
    if (!ok)
        return std::nullopt;
    return number;
}

double columnWidth(int pixels)
{
    return pixels > 5 ? (pixels - 5) / 7.0 : 0.0;
}

bool writeFile(const QString& path, const Spreadsheet::Table& table, const QList<Kind>& kinds, QString* error)
{
    // libxlsxwriter writes only to a named file: the workbook is made in a
    // folder only the user can read (QTemporaryDir makes it 0700), then its
    // bytes replace the file in the data folder whole.
    const Library& lib = library();
    if (!lib.ok()) {
        if (error)
            *error = lib.failure;
        return false;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        if (error)
            *error = folder.errorString();
        return false;
    }
    const QString made = folder.filePath(QStringLiteral("cartella.xlsx"));
    {
        Book book(lib, made, folder.path());
        bool ok = book.open(table.worksheet) && book.header(table.header);
        for (int r = 0; ok && r < table.rowCount; ++r) {
            const QStringList cells = table.row(r);
            for (int c = 0; ok && c < table.header.size(); ++c)
                ok = book.cell(r + 1, c, TextField::trimmed(cells.value(c)), kinds.value(c, Kind::Text));
        }
        ok = book.close() && ok;
        if (!ok) {
            if (error)
                *error = CannotWrite;
            return false;
        }
    }
    QFile file(made);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return SafeFile::replace(
        path,
        [&file](QIODevice& device) {
            char buffer[64 * 1024];
            for (;;) {
                const qint64 got = file.read(buffer, sizeof buffer);
                if (got < 0)
                    return false;
                if (got == 0)
                    return true;
                if (device.write(buffer, got) != got)
                    return false;
            }
        },
        error);
}

bool writeDataFile(const QString& xlsName, const Spreadsheet::Table& table, const QList<Kind>& kinds, QString* error)
{
    return writeFile(AppDir::filePath(fileName(xlsName, Format::Xlsx)), table, kinds, error);
}

}  // namespace Xlsx
