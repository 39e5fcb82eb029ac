/*
 * Collects worksheets in memory and writes them as an .xlsx workbook through libxlsxwriter. A
 * WorksheetWriter grows its rows and cells on demand. Each cell holds text or a number, an index
 * into the sheet's list of date formats, and an optional fill, and each row may carry a fill of
 * its own. Every setter records only the first error. Save refuses to write when the workbook or
 * any sheet holds an error. Otherwise it writes every sheet into a temporary file beside the
 * target, closes the workbook, forces the file to disk, copies the permissions and renames it over
 * the target, so the user's file is either replaced whole or left untouched. Cell formats are
 * shared through a cache keyed by number format and fill.
 */
#include "platform/office/workbookwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <xlsxwriter.h>

#include "platform/office/cellname.h"
#include "platform/office/officemessages.h"

namespace {

// The longest text a cell holds.
constexpr int kMaxCellText = 32767;
// The longest sheet name AddSheet accepts.
constexpr int kMaxSheetName = 31;

QString tr(const char* text)
{
    // Every message of this file is translated in the context "Office".
    return QCoreApplication::translate("Office", text);
}

QString saveFailed(const QString& fileName, const QString& reason)
{
    return tr("Die Arbeitsmappe \"%1\" kann nicht gespeichert werden: %2").arg(fileName, reason);
}

// Columns of a new sheet are this many characters wide.
constexpr double kStandardColumnWidth = 8.43;

// The number of characters a date-time format shows: its codes and literals without the
// escapes, quotes and brackets ("dd\\.mm\\.yyyy" shows 10).
int shownLength(const QString& format)
{
    // Backslashes are not counted, a quote toggles quoting and is not counted itself, and text
    // inside brackets is not counted. For example, "[h]:mm" shows 3.
    int n = 0;
    bool quoted = false;
    bool bracket = false;
    for (QChar c : format) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            bracket = true;
        else if (!quoted && c == u']')
            bracket = false;
        else if (quoted || (!bracket && c != u'\\'))
            ++n;
    }
    return n;
}

QString defaultDateFormat(TDateTime v)
{
    // A value in [0, 1) has no date part, so only the time is shown; 0.5 gives "h:mm:ss". Whole
    // days show only the date, and anything else shows both date and time.
    if (v >= 0 && v < 1)
        return QStringLiteral("h:mm:ss");
    if (TimeOf(v) == 0)
        return QStringLiteral("dd\\.mm\\.yyyy");
    return QStringLiteral("dd\\.mm\\.yyyy hh:mm:ss");
}

// Cell formats of one workbook, made once per combination of number format and fill.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* wb) : wb_(wb) {}
    lxw_format* Get(const QString& numberFormat, bool hasFill, QRgb fill)
    {
        // nullptr leaves the cell with the library's default format, so plain cells add no format
        // to the workbook.
        if (numberFormat.isEmpty() && !hasFill)
            return nullptr;
        // The alpha channel is masked off, so colours that differ only in alpha share one format.
        // -1 marks "no fill", because a masked colour is never negative.
        const auto key = std::make_pair(numberFormat, hasFill ? qint64(fill & 0xFFFFFF) : qint64(-1));
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        // The format belongs to the workbook and is freed along with it. The cache only holds the
        // pointer.
        lxw_format* f = workbook_add_format(wb_);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (hasFill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(fill & 0xFFFFFF));
        }
        cache_.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* wb_;
    std::map<std::pair<QString, qint64>, lxw_format*> cache_;
};

// Forces the written file onto the disk before it replaces the user's file.
void syncFile(const QString& fileName)
{
    // Read-only access is enough for fsync. When the file cannot be opened, the sync is skipped.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void WorksheetWriter::fail(const QString& message, const QString& position)
{
    // Only the first error is kept, and Save reports it.
    if (!error_)
        error_ = OfficeError{message, position};
}

WorksheetWriter::Cell* WorksheetWriter::cellAt(int row, int column)
{
    // The position in the message counts rows and columns from 1.
    if (row < 0 || row >= kSheetMaxRows || column < 0 || column >= kSheetMaxColumns) {
        fail(tr("Die Zelle liegt außerhalb des Tabellenblatts."),
             tr("Tabellenblatt \"%1\", Zeile %2, Spalte %3")
                 .arg(name_, QString::number(row + 1), QString::number(column + 1)));
        return nullptr;
    }
    // The row and its cells grow up to the address. Cells added in between keep their default
    // state.
    if (size_t(row) >= rows_.size())
        rows_.resize(size_t(row) + 1);
    std::vector<Cell>& cells = rows_[size_t(row)].cells;
    if (size_t(column) >= cells.size())
        cells.resize(size_t(column) + 1);
    columns_ = std::max(columns_, column + 1);
    return &cells[size_t(column)];
}

void WorksheetWriter::SetText(int row, int column, const QString& text)
{
    // Refused before cellAt, so nothing is allocated and the cell keeps its previous contents.
    if (text.size() > kMaxCellText) {
        fail(tr("Der Text ist länger als die 32767 Zeichen, die eine Zelle aufnimmt."),
             OfficeMessages::CellPosition(name_, row, column));
        return;
    }
    if (Cell* c = cellAt(row, column)) {
        c->kind = Kind::Text;
        c->text = text;
        // -1 means no date format, so a cell that held a date loses its format. An existing fill
        // stays.
        c->format = -1;
    }
}

void WorksheetWriter::SetNumber(int row, int column, double value)
{
    if (Cell* c = cellAt(row, column)) {
        c->kind = Kind::Number;
        c->number = value;
        c->text.clear();
        c->format = -1;
    }
}

void WorksheetWriter::SetDateTime(int row, int column, TDateTime value, const QString& numberFormat)
{
    Cell* c = cellAt(row, column);
    if (!c)
        return;
    // formats_ holds each format once, and the cell stores its index. For example, two dates with
    // "dd\\.mm\\.yyyy" both get index 0.
    const QString format = numberFormat.isEmpty() ? defaultDateFormat(value) : numberFormat;
    int index = formats_.indexOf(format);
    if (index < 0) {
        index = int(formats_.size());
        formats_.append(format);
    }
    // A date-time is stored as a number with its format, the form in which the spreadsheet keeps
    // dates.
    c->kind = Kind::Number;
    c->number = value;
    c->text.clear();
    c->format = index;
}

void WorksheetWriter::SetCell(const QString& cellName, const QString& text)
{
    int row, column;
    if (!ParseCellName(cellName, row, column)) {
        fail(tr("Der Zellname \"%1\" ist ungültig.").arg(cellName), tr("Tabellenblatt \"%1\"").arg(name_));
        return;
    }
    SetText(row, column, text);
}

void WorksheetWriter::SetCellFill(int row, int column, QRgb color)
{
    // The kind is left alone. A cell given only a fill stays empty and is written as a formatted
    // blank.
    if (Cell* c = cellAt(row, column)) {
        c->hasFill = true;
        c->fill = color;
    }
}

void WorksheetWriter::SetCellFill(const QString& cellName, QRgb color)
{
    int row, column;
    if (!ParseCellName(cellName, row, column)) {
        fail(tr("Der Zellname \"%1\" ist ungültig.").arg(cellName), tr("Tabellenblatt \"%1\"").arg(name_));
        return;
    }
    SetCellFill(row, column, color);
}

void WorksheetWriter::SetRowFill(int row, QRgb color)
{
    // Calling cellAt records the same out-of-range error as the other setters. Its bounds check
    // fails first, so nothing grows.
    if (row < 0 || row >= kSheetMaxRows) {
        cellAt(row, 0);  // records the error
        return;
    }
    // A row fill creates no cells. Save applies it to the whole row.
    if (size_t(row) >= rows_.size())
        rows_.resize(size_t(row) + 1);
    rows_[size_t(row)].hasFill = true;
    rows_[size_t(row)].fill = color;
}

// ---------------------------------------------------------------------------------------------

WorksheetWriter& WorkbookWriter::AddSheet(const QString& name)
{
    // Only a null name gets the default "Tabelle<n>". An empty string is checked and rejected.
    QString n = name;
    if (n.isNull())
        n = QStringLiteral("Tabelle%1").arg(sheets_.size() + 1);
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    // A valid name has 1 to 31 characters, no apostrophe at either end, none of the forbidden
    // characters, and no case-insensitive match among the earlier sheets.
    bool valid = !n.isEmpty() && n.size() <= kMaxSheetName && !n.startsWith(u'\'') && !n.endsWith(u'\'');
    for (QChar c : n)
        valid = valid && !forbidden.contains(c);
    for (const WorksheetWriter& s : sheets_)
        valid = valid && s.Name().compare(n, Qt::CaseInsensitive) != 0;
    // The invalid sheet is still added so the caller gets a reference to fill. The recorded error
    // makes Save fail.
    if (!valid && !error_)
        error_ = OfficeError{tr("Der Name \"%1\" ist als Name eines Tabellenblatts nicht erlaubt.").arg(n), {}};
    sheets_.emplace_back(n);
    return sheets_.back();
}

OfficeResult<void> WorkbookWriter::Save(const QString& fileName) const
{
    // Workbook errors are reported first, then the first sheet error in sheet order. In either
    // case nothing is written.
    if (error_)
        return *error_;
    for (const WorksheetWriter& s : sheets_)
        if (s.error_)
            return *s.error_;

    const QFileInfo target(fileName);
    const QDir folder = target.absoluteDir();
    // For example, "folder/" has an empty file name.
    if (target.fileName().isEmpty() || target.isDir())
        return OfficeError{saveFailed(fileName, tr("Der Name ist kein Dateiname.")), {}};
    if (!folder.exists())
        return OfficeError{
            saveFailed(fileName, tr("Der Ordner \"%1\" existiert nicht.").arg(QDir::toNativeSeparators(folder.path()))),
            {}};

    // The temporary file lies beside the target, so the final rename stays within one file
    // system and replaces the target in one step.
    QTemporaryFile temp(folder.filePath(QStringLiteral(".~%1.XXXXXX").arg(target.fileName())));
    // Opening creates the file under a unique name. It is closed again so the library can write to
    // it by name. Unless auto-removal is turned off, the QTemporaryFile removes that name on every
    // return.
    if (!temp.open())
        return OfficeError{saveFailed(fileName, temp.errorString()), {}};
    const QString tempName = temp.fileName();
    temp.close();

    lxw_workbook_options options{};
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(tempName).constData(), &options);
    if (!wb)
        return OfficeError{saveFailed(fileName, tr("Zu wenig Arbeitsspeicher.")), {}};
    FormatCache formats(wb);
    std::optional<OfficeError> failure;

    // Sets failure at the first cell or sheet the library rejects. The row loop and the sheet loop
    // both stop on it.
    auto writeSheet = [&](const WorksheetWriter& sheet) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.Name().toUtf8().constData());
        if (!ws) {
            failure = OfficeError{
                saveFailed(fileName, tr("Das Tabellenblatt \"%1\" kann nicht angelegt werden.").arg(sheet.Name())), {}};
            return;
        }
        // A column of date-time values is made wide enough for them: at the standard width a
        // date shows as "###".
        std::map<size_t, int> dateWidths;
        // Each column gets the widest shown length of its date formats plus 2. For example,
        // "dd\\.mm\\.yyyy hh:mm:ss" shows 19 and gives a width of 21, and even "h:mm:ss" (7 + 2 =
        // 9) exceeds the standard width.
        for (const WorksheetWriter::Row& row : sheet.rows_)
            for (size_t c = 0; c < row.cells.size(); ++c)
                if (row.cells[c].format >= 0)
                    dateWidths[c] = std::max(dateWidths[c], shownLength(sheet.formats_[row.cells[c].format]));
        for (const auto& [column, length] : dateWidths)
            if (length + 2 > kStandardColumnWidth)
                worksheet_set_column(ws, lxw_col_t(column), lxw_col_t(column), length + 2, nullptr);
        for (size_t r = 0; r < sheet.rows_.size() && !failure; ++r) {
            const WorksheetWriter::Row& row = sheet.rows_[r];
            const auto rowIndex = lxw_row_t(r);
            // The row format colours the row's unwritten cells as well.
            if (row.hasFill)
                worksheet_set_row(ws, rowIndex, LXW_DEF_ROW_HEIGHT, formats.Get(QString(), true, row.fill));
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const WorksheetWriter::Cell& cell = row.cells[c];
                // A cell's own fill overrides the row fill. A cell in a filled row still needs the
                // row fill in its own format, since a cell format replaces the row format.
                const bool hasFill = cell.hasFill || row.hasFill;
                const QRgb fill = cell.hasFill ? cell.fill : row.fill;
                const QString numberFormat = cell.format >= 0 ? sheet.formats_[cell.format] : QString();
                lxw_format* f = formats.Get(numberFormat, hasFill, fill);
                const auto col = lxw_col_t(c);
                lxw_error e = LXW_NO_ERROR;
                switch (cell.kind) {
                case WorksheetWriter::Kind::Text:
                    // An empty text leaves the cell empty, as the spreadsheet keeps it.
                    e = cell.text.isEmpty()
                            ? (f ? worksheet_write_blank(ws, rowIndex, col, f) : LXW_NO_ERROR)
                            : worksheet_write_string(ws, rowIndex, col, cell.text.toUtf8().constData(), f);
                    break;
                case WorksheetWriter::Kind::Number:
                    e = worksheet_write_number(ws, rowIndex, col, cell.number, f);
                    break;
                // An empty cell is written only when it carries a format, so its fill shows.
                case WorksheetWriter::Kind::Empty:
                    if (f)
                        e = worksheet_write_blank(ws, rowIndex, col, f);
                    break;
                }
                if (e != LXW_NO_ERROR) {
                    failure = OfficeError{saveFailed(fileName, QString::fromUtf8(lxw_strerror(e))),
                                          OfficeMessages::CellPosition(sheet.Name(), int(r), int(c))};
                    break;
                }
            }
        }
    };
    // A workbook needs at least one sheet, so an empty writer produces one empty "Tabelle1".
    if (sheets_.empty())
        writeSheet(WorksheetWriter(QStringLiteral("Tabelle1")));
    for (const WorksheetWriter& s : sheets_) {
        if (failure)
            break;
        writeSheet(s);
    }
    // Closing writes the file; it also frees the workbook after a failure above.
    const lxw_error closed = workbook_close(wb);
    // A failure is returned only after the workbook is closed. The temporary file is then removed
    // on return.
    if (failure)
        return *failure;
    if (closed != LXW_NO_ERROR)
        return OfficeError{saveFailed(fileName, QString::fromUtf8(lxw_strerror(closed))), {}};

    // The data reaches the disk before the rename, so the target is never replaced by a file still
    // in the cache.
    syncFile(tempName);
    // The new file gets the permissions of the one it replaces, or the usual ones.
    QFile::setPermissions(tempName, target.exists() ? QFile::permissions(fileName)
                                                    : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                          QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    // Within one file system, rename replaces the target in one step. errno comes from the rename.
    if (std::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(fileName).constData()) != 0)
        return OfficeError{saveFailed(fileName, QString::fromLocal8Bit(std::strerror(errno))), {}};
    // The temporary name no longer exists after the rename. Turning off removal keeps the
    // destructor from acting on it.
    temp.setAutoRemove(false);
    return {};
}

// Indices 1 to 56 are looked up in the palette, and any other index gives black. qRgb adds the
// opaque alpha that the table entries lack.
QRgb ExcelColorIndexRgb(int index)
{
    static const QRgb palette[56] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
                                     0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
                                     0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
                                     0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
                                     0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
                                     0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
                                     0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    if (index < 1 || index > 56)
        return qRgb(0, 0, 0);
    return qRgb(qRed(palette[index - 1]), qGreen(palette[index - 1]), qBlue(palette[index - 1]));
}
