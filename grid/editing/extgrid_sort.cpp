// TExtStringGrid: sorting. Rows are ordered by the cells of one column (ties by the columns to its
// right), by the keys of the sort index list, or inside node groups; the unsorted order comes back
// from the row-index list.
//
// A sort works on a permutation: each row's key is read once, the rows' numbers are sorted stably
// and the grid's rows are then moved into that order with at most one row swap per row, each of
// which also keeps the row-index list, the heights, the selection flags and the tracked current
// row in step. So nothing in the grid changes until the order is known (a comparison event that
// throws leaves the grid as it was), and 100,000 rows sort in a few dozen milliseconds.
//
// Every comparison of a column uses one style for the whole sort: ssAutomatic is resolved once
// from all the column's texts, so that a column's order is a proper order whatever the rows'
// starting order.
#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "grid/display/esghtmle.h"
#include "grid/display/extgrid.h"
#include "grid/display/extutil.h"
#include "grid/editing/gridsortfind.h"

namespace {

// A column's style and the prefix and suffix numeric styles strip, as OnGetFormat leaves them.
struct ColumnFormat {
    TSortStyle Style = ssAlphabetic;
    QString Prefix;
    QString Suffix;
};
using FormatOf = std::function<ColumnFormat(int ACol)>;

bool isCheckBoxKind(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Upper case for the letters a-z only.
QString upperAsciiLetters(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// A floating-point number with "." as its decimal point, blanks around it allowed; false for
// anything else and for a value that is not finite.
bool readFloat(const QString& s, double& value)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].isSpace())
        ++b;
    while (e > b && s[e - 1].isSpace())
        --e;
    char buf[64];
    if (e - b >= qsizetype(sizeof buf)) {
        bool ok = false;
        value = s.toDouble(&ok);
        return ok && std::isfinite(value);
    }
    int n = 0;
    for (qsizetype i = b; i < e; ++i) {
        const char16_t u = s[i].unicode();
        if (u >= 128)
            return false;
        buf[n++] = char(u);
    }
    const char* p = buf;
    if (n > 1 && *p == '+' && p[1] != '-' && p[1] != '+')
        ++p;
    const auto [end, ec] = std::from_chars(p, buf + n, value);
    return n > 0 && ec == std::errc() && end == buf + n && std::isfinite(value);
}

// A number's text as the numeric styles read it: the first suffix, then the first prefix taken
// out, with ssFinancial every thousand separator, and the decimal separator made ".". An empty
// text counts as 0; a text that does not read (or reads as no finite value) fails.
bool readNumber(QString s, const ColumnFormat& f, bool financial, const TFormatSettings& fs, double& value)
{
    if (!f.Suffix.isEmpty())
        if (const qsizetype i = s.indexOf(f.Suffix); i >= 0)
            s.remove(i, f.Suffix.size());
    if (!f.Prefix.isEmpty())
        if (const qsizetype i = s.indexOf(f.Prefix); i >= 0)
            s.remove(i, f.Prefix.size());
    if (financial)
        s.remove(fs.ThousandSeparator);
    if (fs.DecimalSeparator != QLatin1Char('.'))
        if (const qsizetype i = s.indexOf(fs.DecimalSeparator); i >= 0)
            s[i] = QLatin1Char('.');
    if (readFloat(s, value))
        return true;
    value = 0;
    return s.trimmed().isEmpty();
}

// The number test: a text of digits, sign and separators (the grid's number test) that also
// reads as a number.
bool isNumber(const QString& s, const ColumnFormat& f, const TFormatSettings& fs, double& value)
{
    return IsNumberText(s, fs) != ntNoNumber && readNumber(s, f, false, fs, value);
}

// What a text looks like for ssAutomatic: its first date separator (1-based position p) with
// 1 < p < length, p < 4 and digits on both sides makes a date (a date and time when it also
// holds the time separator); a separator there with a neighbour that is no digit makes it text;
// otherwise the same test with the time separator makes a time.
enum TextLook { lkText, lkDate, lkDateTime, lkTime };

bool separatorAt(const QString& s, QChar sep, bool& digits)
{
    const qsizetype p = s.indexOf(sep) + 1;
    if (p <= 1 || p >= s.size() || p >= 4)
        return false;
    digits = isDigit(s[p - 2]) && isDigit(s[p]);
    return true;
}

TextLook lookOf(const QString& s, const TFormatSettings& fs)
{
    bool digits = false;
    if (separatorAt(s, fs.DateSeparator, digits)) {
        if (!digits)
            return lkText;
        return s.contains(fs.TimeSeparator) ? lkDateTime : lkDate;
    }
    if (separatorAt(s, fs.TimeSeparator, digits) && digits)
        return lkTime;
    return lkText;
}

// The key of one cell for its column's style, read once.
struct RowKey {
    QString Text;           // the text the style compares (ordinal, collated, custom)
    quint64 Head = 0;       // its first four UTF-16 units, for a quick ordinal comparison
    double Number = 0;      // the value of the numeric kinds
    signed char Class = 0;  // 0 a value; 1 no value (numeric kinds: after every value)
    bool Empty = false;     // the cell's text is empty
    bool Ready = false;
    std::optional<QCollatorSortKey> Collated;  // the locale styles' key
};

quint64 headOf(const QString& s)
{
    quint64 h = 0;
    for (int i = 0; i < 4; ++i)
        h = (h << 16) | (i < s.size() ? s[i].unicode() : 0u);
    return h;
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int ordinal(const RowKey& a, const RowKey& b)
{
    if (a.Head != b.Head)
        return a.Head < b.Head ? -1 : 1;
    return sign(QString::compare(a.Text, b.Text, Qt::CaseSensitive));
}

// One column of a sort over the rows First .. Last: its style resolved once, its cells' keys read
// when first compared. The leading key keeps its rows' keys side by side (Dense); a column that
// only breaks ties keeps the few it reads by row.
class SortColumn {
public:
    SortColumn(TExtStringGrid& Grid, int ACol, int First, int Last, const ColumnFormat& Format, bool Dense)
        : grid_(Grid), col_(ACol), first_(First), last_(Last), format_(Format), fs_(FormatSettings()),
          keys_(Dense ? size_t(std::max(Last - First + 1, 0)) : 0)
    {
        if (format_.Style == ssAutomatic)
            format_.Style = resolve(Last);
        switch (format_.Style) {
        case ssAnsiAlphaCase:
        case ssAnsiAlphaNoCase:
        case ssUnicode:
            collator_.emplace(QLocale());  // the user's locale, as the program sets it
            collator_->setCaseSensitivity(format_.Style == ssAnsiAlphaCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
            break;
        default:
            break;
        }
    }

    TSortStyle Style() const { return format_.Style; }

    void ReadAll()
    {
        for (int r = 0; r < int(keys_.size()); ++r)
            key(first_ + r, 0);
    }

    // A quick leading part of the row's key (of a row in the range), ordered as Compare orders:
    // two rows whose parts differ compare as their parts do; equal parts leave it to Compare.
    // Empty cells of IgnoreBlanks are not part of it.
    void Prefix(int ARow, int& Class, double& Number, quint64& Head)
    {
        const RowKey& k = key(ARow, 0);
        Class = 0;
        Number = 0;
        Head = 0;
        switch (format_.Style) {
        case ssNumeric:
        case ssFinancial:
            Class = k.Class;
            Number = k.Class == 0 ? k.Number : 0;
            break;
        case ssAlphaNumeric:
        case ssAlphaNumericNoCase:
            Class = k.Class;
            if (k.Class == 0)
                Number = k.Number;
            else
                Head = k.Head;
            break;
        case ssDate:
        case ssDateTime:
        case ssTime:
        case ssShortDateEU:
        case ssShortDateUS:
        case ssCheckBox:
        case ssImages:
            Number = k.Number;
            break;
        case ssAnsiAlphaCase:
        case ssAnsiAlphaNoCase:
        case ssUnicode:
        case ssCustom:
        case ssRaw:
            break;
        default:
            Head = k.Head;
            break;
        }
    }

    bool Empty(int ARow) { return key(ARow, 0).Empty; }

    int Compare(int ARow1, int ARow2, TSortDirection Direction)
    {
        const RowKey& a = key(ARow1, 0);
        const RowKey& b = key(ARow2, 1);
        int res = compareKeys(a, b, ARow1, ARow2);
        const TSortSettings& s = grid_.SortSettings;
        if (s.IgnoreBlanks && a.Empty != b.Empty) {
            // An empty cell goes first (blFirst) or last (blLast) in either direction.
            const int before = s.BlankPos == blFirst ? -1 : 1;
            res = a.Empty ? before : -before;
            if (Direction == sdDescending)
                res = -res;
        }
        return res;
    }

private:
    TSortStyle resolve(int Last)
    {
        if (Last >= first_ && isCheckBoxKind(grid_.GetCellType(col_, first_)))
            return ssCheckBox;
        // While every text is a number its value is kept as the row's key of ssNumeric, so that
        // a column of numbers is read once.
        bool numbers = true, dates = true, times = true, withTime = false, any = false;
        int r = first_;
        RowKey scratch;
        for (; r <= Last && (numbers || dates || times); ++r) {
            const QString t = grid_.GetCellText(col_, r);
            RowKey& k = keys_.empty() ? scratch : keys_[size_t(r - first_)];
            if (t.isEmpty()) {
                k.Empty = k.Ready = numbers;
                continue;
            }
            any = true;
            if (numbers && isNumber(t, format_, fs_, k.Number))
                k.Ready = true;
            else
                numbers = false;
            if (dates || times) {
                const TextLook look = lookOf(t, fs_);
                if (look != lkDate && look != lkDateTime)
                    dates = false;
                if (look != lkTime)
                    times = false;
                withTime = withTime || look == lkDateTime;
            }
        }
        if (numbers && any)
            return ssNumeric;
        for (int i = 0; i < r - first_ && i < int(keys_.size()); ++i)
            keys_[size_t(i)] = RowKey();
        if (!any)
            return ssAlphabetic;
        if (dates)
            return withTime ? ssDateTime : ssDate;
        if (times)
            return ssTime;
        return ssAlphabetic;
    }

    // The key of a row; rows outside the sorted range (a comparison of fixed cells) are read into
    // one of two spare keys each time.
    const RowKey& key(int ARow, int Spare)
    {
        const bool cached = ARow >= first_ && ARow <= last_;
        RowKey& k = !cached ? spare_[Spare] : !keys_.empty() ? keys_[size_t(ARow - first_)] : sparse_[ARow];
        if (cached && k.Ready)
            return k;
        k = RowKey();
        read(ARow, k);
        k.Ready = true;
        return k;
    }

    void read(int ARow, RowKey& k)
    {
        const QString text = grid_.GetCellText(col_, ARow);
        k.Empty = text.isEmpty();
        switch (format_.Style) {
        case ssAlphaNoCase:
            k.Text = upperAsciiLetters(text);
            break;
        case ssHTML:
            k.Text = StripHTML(text);
            break;
        case ssAnsiAlphaCase:
        case ssAnsiAlphaNoCase:
        case ssUnicode: {
            const QString t = format_.Style == ssUnicode && text.startsWith(QLatin1String("|\\"))
                                  ? CellTextToWide(text.toLatin1())
                                  : text;
            k.Collated = collator_->sortKey(t);
            return;
        }
        case ssNumeric:
        case ssFinancial:
            k.Class = readNumber(text, format_, format_.Style == ssFinancial, fs_, k.Number) ? 0 : 1;
            return;
        case ssAlphaNumeric:
        case ssAlphaNumericNoCase:
            // Numbers first in numeric order, then the other texts.
            if (isNumber(text, format_, fs_, k.Number)) {
                k.Class = 0;
            } else {
                k.Class = 1;
                k.Text = format_.Style == ssAlphaNumericNoCase ? upperAsciiLetters(text) : text;
            }
            break;
        case ssDate:
        case ssDateTime: {
            TDateTime d = 0;
            k.Number = TryStrToDateTime(text, d, fs_) ? d : 0;
            return;
        }
        case ssTime: {
            TDateTime d = 0;
            k.Number = TryStrToTime(text, d, fs_) ? d : 0;
            return;
        }
        case ssShortDateEU:
            k.Number = ParseDateDMY(text);
            return;
        case ssShortDateUS:
            k.Number = ParseDateMDY(text);
            return;
        case ssCheckBox: {
            bool state = false;
            grid_.GetCheckBoxState(col_, ARow, state);
            k.Number = state ? 1 : 0;
            return;
        }
        case ssImages: {
            // Image-list cells by their index; bitmaps and icons (no index) after them; cells
            // without a picture first.
            const TCellType t = grid_.GetCellType(col_, ARow);
            k.Number = t == ctImageList               ? grid_.CellGraphicPayload(col_, ARow).toInt()
                       : t == ctBitmap || t == ctIcon ? 2147483647.0
                                                      : -1;
            return;
        }
        default:
            k.Text = text;
            break;
        }
        k.Head = headOf(k.Text);
    }

    int compareKeys(const RowKey& a, const RowKey& b, int ARow1, int ARow2)
    {
        switch (format_.Style) {
        case ssAnsiAlphaCase:
        case ssAnsiAlphaNoCase:
        case ssUnicode:
            return sign(a.Collated->compare(*b.Collated));
        case ssNumeric:
        case ssFinancial:
            if (a.Class != b.Class)
                return a.Class < b.Class ? -1 : 1;
            if (a.Class != 0)
                return 0;  // neither reads as a number
            return a.Number < b.Number ? -1 : (a.Number > b.Number ? 1 : 0);
        case ssAlphaNumeric:
        case ssAlphaNumericNoCase:
            if (a.Class != b.Class)
                return a.Class < b.Class ? -1 : 1;
            if (a.Class == 0)
                return a.Number < b.Number ? -1 : (a.Number > b.Number ? 1 : 0);
            return ordinal(a, b);
        case ssDate:
        case ssDateTime:
        case ssTime:
        case ssShortDateEU:
        case ssShortDateUS:
        case ssCheckBox:
        case ssImages:
            return a.Number < b.Number ? -1 : (a.Number > b.Number ? 1 : 0);
        case ssCustom: {
            int res = 0;
            if (grid_.OnCustomCompare)
                grid_.OnCustomCompare(&grid_, a.Text, b.Text, res);
            return sign(res);
        }
        case ssRaw: {
            int res = 0;
            if (grid_.OnRawCompare)
                grid_.OnRawCompare(&grid_, col_, ARow1, ARow2, res);
            return sign(res);
        }
        default:
            return ordinal(a, b);
        }
    }

    TExtStringGrid& grid_;
    int col_;
    int first_;
    int last_;
    ColumnFormat format_;
    const TFormatSettings& fs_;
    std::vector<RowKey> keys_;                // by row from First (Dense)
    std::unordered_map<int, RowKey> sparse_;  // by row (not Dense)
    RowKey spare_[2];                         // rows outside First .. Last
    std::optional<QCollator> collator_;
};

// The keys of a sort: columns with their directions; a descending index key negates its result.
// With Full a tie goes on to the next key, else the first key alone decides. The columns after the
// first are made when a tie first needs them.
class RowOrder {
public:
    struct Key {
        int Col;
        TSortDirection Direction;
        bool Negate;
    };

    RowOrder(TExtStringGrid& Grid, int First, int Last, std::vector<Key> Keys, bool Full, FormatOf Format)
        : grid_(Grid), first_(First), last_(Last), keys_(std::move(Keys)), full_(Full), format_(std::move(Format)),
          columns_(keys_.size())
    {
    }

    int Compare(int ARow1, int ARow2)
    {
        for (size_t i = 0; i < keys_.size(); ++i) {
            int c = column(i).Compare(ARow1, ARow2, keys_[i].Direction);
            if (keys_[i].Negate)
                c = -c;
            if (c != 0 || !full_)
                return c;
        }
        return 0;
    }

    // The rows First .. Last in their sorted order (Sign -1 reverses the comparison); rows that
    // compare equal keep their order.
    std::vector<int> Sorted(int Sign)
    {
        std::vector<int> rows(size_t(std::max(last_ - first_ + 1, 0)));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = first_ + int(i);
        if (rows.size() < 2 || keys_.empty())
            return rows;
        // The rows are sorted as entries that carry the leading key's quick part, so that most
        // comparisons need no look-up; entries whose parts are equal are compared in full.
        SortColumn& lead = column(0);
        lead.ReadAll();
        const int styleSign = Sign * (keys_[0].Negate ? -1 : 1);
        const TSortSettings& s = grid_.SortSettings;
        // Where an empty cell ends with IgnoreBlanks, whichever the direction.
        const int blank = (s.BlankPos == blFirst ? -1 : 1) * (keys_[0].Direction == sdAscending ? 1 : -1) * styleSign;
        std::vector<Entry> entries(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            Entry& e = entries[i];
            e.Row = rows[i];
            lead.Prefix(e.Row, e.Class, e.Number, e.Head);
            e.Rank = s.IgnoreBlanks && lead.Empty(e.Row) ? blank : 0;
        }
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            if (a.Rank != b.Rank)
                return a.Rank < b.Rank;
            if (a.Class != b.Class)
                return styleSign * (a.Class - b.Class) < 0;
            if (a.Number != b.Number)
                return styleSign > 0 ? a.Number < b.Number : a.Number > b.Number;
            if (a.Head != b.Head)
                return styleSign > 0 ? a.Head < b.Head : a.Head > b.Head;
            return Sign * Compare(a.Row, b.Row) < 0;
        });
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = entries[i].Row;
        return rows;
    }

private:
    struct Entry {
        double Number;
        quint64 Head;
        int Rank;
        int Class;
        int Row;
    };

    SortColumn& column(size_t i)
    {
        if (!columns_[i])
            columns_[i] =
                std::make_unique<SortColumn>(grid_, keys_[i].Col, first_, last_, format_(keys_[i].Col), i == 0);
        return *columns_[i];
    }

    TExtStringGrid& grid_;
    int first_;
    int last_;
    std::vector<Key> keys_;
    bool full_;
    FormatOf format_;
    std::vector<std::unique_ptr<SortColumn>> columns_;
};

// The last real column: hidden columns take part and move with their rows.
int lastRealCol(const TExtStringGrid& g)
{
    return g.ColCount() - 1 + g.HiddenColCount();
}

// The keys of the multi-column comparison on ACol: ACol and, with Full, every column to its right.
std::vector<RowOrder::Key> columnKeys(const TExtStringGrid& g, int ACol)
{
    std::vector<RowOrder::Key> keys;
    const int last = g.SortSettings.Full ? lastRealCol(g) : ACol;
    for (int c = ACol; c <= last; ++c)
        keys.push_back({c, g.SortSettings.Direction, false});
    return keys;
}

std::vector<RowOrder::Key> indexKeys(const TExtStringGrid& g)
{
    std::vector<RowOrder::Key> keys;
    for (int i = 0; i < g.SortIndexes.Count(); ++i) {
        const int entry = g.SortIndexes.Items(i);
        const bool ascending = TSortIndexList::AscendingOf(entry);
        keys.push_back({TSortIndexList::ColumnOf(entry), ascending ? sdAscending : sdDescending, !ascending});
    }
    return keys;
}

// Moves the rows so that Order[i] (a row of First ..) stands at First + i, through the grid's row
// swap: at most one swap per row.
void applyOrder(TExtStringGrid& g, int First, const std::vector<int>& Order)
{
    const size_t n = Order.size();
    std::vector<int> at(n), where(n);  // the row (by its place before) now at a place, and back
    for (size_t i = 0; i < n; ++i)
        at[i] = where[i] = int(i);
    for (size_t i = 0; i < n; ++i) {
        const int wanted = Order[i] - First;
        const int from = where[size_t(wanted)];
        if (from == int(i))
            continue;
        g.SwapRows(First + int(i), First + from);
        const int displaced = at[i];
        at[size_t(from)] = displaced;
        where[size_t(displaced)] = from;
        at[i] = wanted;
        where[size_t(wanted)] = int(i);
    }
}

// The frame every sort runs in: the row-index list brought in step, column 0's texts kept with
// NormalCellsOnly, painting suspended, the current row followed with MoveRowOnSort, and all of it
// undone in that order however the sort ends.
class SortFrame {
public:
    explicit SortFrame(TExtStringGrid& Grid) : g_(Grid)
    {
        if (g_.RowIndexList().Count() != g_.RowCount())
            g_.RebuildRowIndex();
        if (g_.SortSettings.NormalCellsOnly && g_.FixedCols() > 0) {
            keepColumn0_ = true;
            column0_.reserve(size_t(g_.RowCount()));
            for (int r = 0; r < g_.RowCount(); ++r)
                column0_.push_back(g_.GetRawCell(0, r));
        }
        g_.BeginUpdate();
        current_ = g_.Row();
        if (g_.Navigation.MoveRowOnSort)
            g_.SetTrackedRow(current_);
    }

    ~SortFrame()
    {
        const int moved = g_.TrackedRow();
        g_.SetTrackedRow(-1);
        if (keepColumn0_)
            for (int r = 0; r < int(column0_.size()) && r < g_.RowCount(); ++r)
                if (g_.GetRawCell(0, r) != column0_[size_t(r)])
                    g_.SetRawCell(0, r, column0_[size_t(r)]);
        if (g_.Navigation.MoveRowOnSort && moved >= 0 && moved != current_ && moved < g_.RowCount()) {
            try {
                g_.SetRow(moved);
            } catch (...) {
                // The sort is done; a refused move leaves the current row where it was.
            }
        }
        g_.EndUpdate();
    }

    int CurrentRow() const { return current_; }

private:
    TExtStringGrid& g_;
    bool keepColumn0_ = false;
    std::vector<QString> column0_;
    int current_ = 0;
};

}  // namespace

// --- the format of a column -------------------------------------------------------------------------

namespace {

FormatOf formatOf(TExtStringGrid& g, const std::function<void(int, TSortStyle&, QString&, QString&)>& ask)
{
    return [&g, ask](int ACol) {
        ColumnFormat f;
        f.Style = g.SortSettings.AutoFormat ? ssAutomatic : ssAlphabetic;
        ask(ACol, f.Style, f.Prefix, f.Suffix);
        return f;
    };
}

}  // namespace

int TExtStringGrid::CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction)
{
    if (ACol < 0 || ACol > lastRealCol(*this))
        return 0;
    ColumnFormat f;
    f.Style = SortSettings.AutoFormat ? ssAutomatic : ssAlphabetic;
    DoGetFormat(ACol, f.Style, f.Prefix, f.Suffix);
    SortColumn column(*this, ACol, FixedRows(), RowCount() - 1 - FixedFooters(), f, false);
    return column.Compare(ARow1, ARow2, Direction);
}

void TExtStringGrid::SortByColumn()
{
    const int col = SortSettings.Column;
    SortIndexes.Clear();
    if (col < 0 || col > lastRealCol(*this))
        return;
    int current = 0;
    {
        SortFrame frame(*this);
        current = frame.CurrentRow();
        const int first = FixedRows();
        const int last = RowCount() - 1 - FixedFooters();
        RowOrder order(
            *this, first, last, columnKeys(*this, col), SortSettings.Full,
            formatOf(*this, [this](int c, TSortStyle& s, QString& p, QString& x) { DoGetFormat(c, s, p, x); }));
        applyOrder(*this, first, order.Sorted(SortSettings.Direction == sdDescending ? -1 : 1));
    }
    if (OnRowUpdate && !Navigation.MoveRowOnSort)
        OnRowUpdate(this, current, Row());
}

void TExtStringGrid::SortByIndexes()
{
    if (SortIndexes.Count() == 0)
        throw EExtGridError(QStringLiteral("No indexes specified for indexed sort"));
    SortFrame frame(*this);
    const int first = FixedRows();
    const int last = RowCount() - 1 - FixedFooters();
    RowOrder order(*this, first, last, indexKeys(*this), SortSettings.Full,
                   formatOf(*this, [this](int c, TSortStyle& s, QString& p, QString& x) { DoGetFormat(c, s, p, x); }));
    applyOrder(*this, first, order.Sorted(1));
}

namespace {

// The child rows of every expanded node with at least two children, each group sorted on its own.
void sortGroups(TExtStringGrid& g, const std::function<std::vector<int>(int First, int Last)>& sorted)
{
    const int lastData = g.RowCount() - 1 - g.FixedFooters();
    for (int r = g.FixedRows(); r <= lastData; ++r) {
        if (!g.IsNodeRow(r) || g.IsNodeContracted(r))
            continue;
        const int span = g.NodeSpan(r);
        if (span - 1 < 2)
            continue;
        const int last = std::min(r + span - 1, lastData);
        if (last - r >= 2)
            applyOrder(g, r + 1, sorted(r + 1, last));
    }
}

}  // namespace

void TExtStringGrid::SortNodeGroups()
{
    const int col = SortSettings.Column;
    if (col < 0 || col > lastRealCol(*this))
        return;
    SortFrame frame(*this);
    const FormatOf format =
        formatOf(*this, [this](int c, TSortStyle& s, QString& p, QString& x) { DoGetFormat(c, s, p, x); });
    const int sign = SortSettings.Direction == sdDescending ? -1 : 1;
    sortGroups(*this, [&](int First, int Last) {
        return RowOrder(*this, First, Last, columnKeys(*this, col), SortSettings.Full, format).Sorted(sign);
    });
}

void TExtStringGrid::SortNodeGroupsByIndexes()
{
    if (SortIndexes.Count() == 0)
        throw EExtGridError(QStringLiteral("No indexes specified for indexed sort"));
    SortFrame frame(*this);
    const FormatOf format =
        formatOf(*this, [this](int c, TSortStyle& s, QString& p, QString& x) { DoGetFormat(c, s, p, x); });
    sortGroups(*this, [&](int First, int Last) {
        return RowOrder(*this, First, Last, indexKeys(*this), SortSettings.Full, format).Sorted(1);
    });
}

void TExtStringGrid::RestoreUnsortedOrder()
{
    // A list out of step with the rows cannot say where they belong: it starts afresh from the
    // present order.
    if (rowIndexList_.Count() != RowCount()) {
        RebuildRowIndex();
        return;
    }
    std::vector<int> order(static_cast<size_t>(RowCount()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return rowIndexList_.Items(a) < rowIndexList_.Items(b); });
    const bool keep = SortSettings.NormalCellsOnly && FixedCols() > 0;
    std::vector<QString> column0;
    if (keep)
        for (int r = 0; r < RowCount(); ++r)
            column0.push_back(GetRawCell(0, r));
    BeginUpdate();
    applyOrder(*this, 0, order);
    for (size_t r = 0; r < column0.size(); ++r)
        if (GetRawCell(0, int(r)) != column0[r])
            SetRawCell(0, int(r), column0[r]);
    EndUpdate();
}

// --- the header click ---------------------------------------------------------------------------------

bool SortGridByHeaderClick(TExtStringGrid& g, int ACol, bool Shift)
{
    TSortSettings& s = g.SortSettings;
    if (g.RowIndexList().Count() != g.RowCount())
        g.RebuildRowIndex();
    if (s.AutoColumnMerge)
        g.UnMergeAllColumns();
    // With KeepHorizScroll and row selection the columns shown stay where they are.
    const bool keepLeft = g.Navigation.KeepHorizScroll && (g.Options() & goRowSelect);
    const int left = g.LeftCol();
    if (keepLeft)
        g.BeginUpdate();
    const auto other = [](TSortDirection d) { return d == sdAscending ? sdDescending : sdAscending; };
    try {
        if (s.IndexShow) {
            TSortIndexList& keys = g.SortIndexes;
            const bool ascending = s.InitSortDirection == sdAscending;
            if (Shift) {
                if (keys.FindIndex(ACol) >= 0)
                    keys.ToggleIndex(ACol);
                else
                    keys.AddIndex(ACol, ascending);
            } else if (keys.Count() == 1 && keys.FindIndex(ACol) == 0) {
                keys.ToggleIndex(ACol);
            } else {
                keys.Clear();
                keys.AddIndex(ACol, ascending);
            }
            if (g.NodeCount() > 0)
                g.SortNodeGroupsByIndexes();
            else
                g.SortByIndexes();
        } else {
            bool restore = false;
            if (ACol != s.Column) {
                s.Direction = s.InitSortDirection;
                s.Column = ACol;
            } else {
                restore = s.UndoSort && s.Direction != s.InitSortDirection;
                s.Direction = other(s.Direction);
            }
            if (restore) {
                g.RestoreUnsortedOrder();
                s.Column = -1;
            } else if (g.NodeCount() > 0) {
                g.SortNodeGroups();
            } else {
                g.SortByColumn();
            }
        }
    } catch (...) {
        if (keepLeft) {
            g.SetLeftCol(left);
            g.EndUpdate();
        }
        throw;
    }
    if (keepLeft) {
        g.SetLeftCol(left);
        g.EndUpdate();
    }
    if (s.AutoColumnMerge)
        g.MergeListedColumns();
    return true;
}
