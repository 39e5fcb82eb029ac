// Columns that fit their texts: a grid's column is at least as wide as its title (and, in a
// string grid, as its dates, times and numbers) asks, the width set being the least it keeps.
// The texts are measured again only after they changed, before the grid is next painted or
// used, so a fill of many rows measures once.
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <array>

#include "platform/vcl/grids.h"
#include "platform/vcl/textfit.h"

namespace {

// Cell texts are drawn 2 pixels in from the cell's left edge; 3 more keep them off the next
// column's line.
constexpr int kCellTextMargins = 5;

bool isUnitChar(QChar c)
{
    return c.isLetter() || c == QLatin1Char('/') || c == QLatin1Char('%') || c == QChar(0x00B0) ||
           c == QLatin1Char('.');
}

// Widths of texts in one font, from the advances of their characters: many short texts (a
// column of 10,000 dates) cost a table look-up per character. Kerning only narrows a text, so
// the sum is never less than the text's drawn width.
class AdvanceTable {
public:
    explicit AdvanceTable(const QFont& font) : fm_(font) { ascii_.fill(-1); }
    int width(const QString& text)
    {
        int w = 0;
        for (QChar ch : text)
            w += advance(ch);
        return w;
    }

    // The width of a value text (IsValueText), -1 for another text: one pass over its
    // characters for both.
    int valueWidth(const QString& text)
    {
        const QChar* p = text.constData();
        const QChar* const end = p + text.size();
        int w = 0;
        auto take = [&](QChar ch) { w += advance(ch); };
        while (p < end && *p == QLatin1Char(' '))
            take(*p++);
        if (p < end && (*p == QLatin1Char('-') || *p == QLatin1Char('+')))
            take(*p++);
        if (p >= end || !p->isDigit())
            return -1;
        while (p < end && (p->isDigit() || *p == QLatin1Char('.') || *p == QLatin1Char(',') || *p == QLatin1Char(':') ||
                           *p == QLatin1Char('/') || *p == QLatin1Char('\'')))
            take(*p++);
        if (p < end && *p == QLatin1Char(' '))
            take(*p++);
        const QChar* const unit = p;
        while (p < end && isUnitChar(*p))
            take(*p++);
        if (p - unit > 8)
            return -1;
        while (p < end && *p == QLatin1Char(' '))
            take(*p++);
        return p == end ? w : -1;
    }

private:
    // A character's advance, those of ASCII measured once and kept.
    int advance(QChar ch)
    {
        const ushort u = ch.unicode();
        if (u >= ascii_.size())
            return fm_.horizontalAdvance(ch);
        int& a = ascii_[u];
        if (a < 0)
            a = fm_.horizontalAdvance(ch);
        return a;
    }

    QFontMetrics fm_;
    std::array<int, 128> ascii_;
};

}  // namespace

bool IsValueText(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    if (i >= n || !text[i].isDigit())
        return false;
    // Digits with the separators of numbers, dates and times.
    while (i < n && (text[i].isDigit() || text[i] == QLatin1Char('.') || text[i] == QLatin1Char(',') ||
                     text[i] == QLatin1Char(':') || text[i] == QLatin1Char('/') || text[i] == QLatin1Char('\'')))
        ++i;
    // Then at most a short unit ("km", "min/km", "%", "°C"), after one blank or none.
    if (i < n && text[i] == QLatin1Char(' '))
        ++i;
    const int unit = i;
    while (i < n && isUnitChar(text[i]))
        ++i;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    return i == n && i - unit <= 8;
}

void TCustomGrid::FitColumns()
{
    if (!columnFitDue_ || fittingColumns_)
        return;
    columnFitDue_ = false;
    fittingColumns_ = true;
    bool widened = false;
    try {
        // Hidden columns stay hidden; a width the user dragged stays.
        std::vector<bool> wanted(static_cast<size_t>(ColCount()));
        for (int c = 0; c < ColCount(); ++c)
            wanted[size_t(c)] = cols_.Size(c) > 0 && !userSized_[size_t(c)];
        const std::vector<int> need = ColumnTextWidths(wanted);
        for (int c = 0; c < ColCount() && size_t(c) < need.size(); ++c) {
            if (wanted[size_t(c)] && need[size_t(c)] > cols_.Size(c)) {
                cols_.SetSize(c, need[size_t(c)]);
                widened = true;
            }
        }
    } catch (...) {
        fittingColumns_ = false;
        throw;
    }
    if (widened) {
        ColWidthsChanged();
        UpdateScrollRange();
        placeEditor();
        viewport()->update();
    }
    fittingColumns_ = false;
}

int TCustomGrid::ColumnTextWidth(int) const
{
    return 0;
}

std::vector<int> TCustomGrid::ColumnTextWidths(const std::vector<bool>& wanted) const
{
    std::vector<int> need(wanted.size());
    for (size_t c = 0; c < wanted.size(); ++c)
        if (wanted[c])
            need[c] = ColumnTextWidth(int(c));
    return need;
}

void TCustomGrid::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        columnFitDue_ = true;
}

int TStringGrid::ColumnTextWidth(int ACol) const
{
    const QFontMetrics fm(font());
    AdvanceTable values(font());
    const bool fixedCol = ACol < FixedCols();
    const int rows = std::min(RowCount(), int(data_.size()));
    int need = 0;
    for (int r = 0; r < rows; ++r) {
        const Cell* cell = findCell(ACol, r);
        if (!cell || cell->text.isEmpty())
            continue;
        if (fixedCol || r < FixedRows())
            need = std::max(need, fm.horizontalAdvance(cell->text));
        else if (IsValueText(cell->text))
            need = std::max(need, values.width(cell->text));
    }
    if (CellSource && CellSourceTexts)
        CellSourceTexts(ACol, [&](const QString& text) {
            if (text.isEmpty())
                return;
            if (fixedCol)
                need = std::max(need, fm.horizontalAdvance(text));
            else if (IsValueText(text))
                need = std::max(need, values.width(text));
        });
    return need > 0 ? need + kCellTextMargins : 0;
}

std::vector<int> TStringGrid::ColumnTextWidths(const std::vector<bool>& wanted) const
{
    // Row by row: each row's cells lie together, and each text is read once. A fill of
    // thousands of rows is measured before its first paint.
    const QFontMetrics fm(font());
    AdvanceTable values(font());
    const size_t cols = std::min(wanted.size(), size_t(std::max(0, ColCount())));
    const size_t fixedCols = size_t(std::max(0, FixedCols()));
    const int rows = std::min(RowCount(), int(data_.size()));
    std::vector<int> need(wanted.size());
    // A column's value text that shares the one measured just before (a fill writes a repeated
    // value as one shared text) has its width already.
    std::vector<QStringView> measured(cols);
    for (int r = 0; r < rows; ++r) {
        const RowCells* row = data_[size_t(r)].get();
        if (!row)
            continue;
        const bool fixedRow = r < FixedRows();
        const size_t n = std::min(cols, row->size());
        for (size_t c = 0; c < n; ++c) {
            const QString& text = (*row)[c].text;
            if (!wanted[c] || text.isEmpty())
                continue;
            const bool fixed = fixedRow || c < fixedCols;
            if (!fixed && text.constData() == measured[c].data() && text.size() == measured[c].size())
                continue;
            if (!fixed)
                measured[c] = text;
            const int w = fixed ? fm.horizontalAdvance(text) : values.valueWidth(text);
            if (w > need[c])
                need[c] = w;
        }
    }
    // The cell source's texts, a column at a time: a long list gives each of its texts once.
    if (CellSource && CellSourceTexts)
        for (size_t c = 0; c < cols; ++c) {
            if (!wanted[c])
                continue;
            const bool fixed = c < fixedCols;
            CellSourceTexts(int(c), [&](const QString& text) {
                if (text.isEmpty())
                    return;
                const int w = fixed ? fm.horizontalAdvance(text) : values.valueWidth(text);
                if (w > need[c])
                    need[c] = w;
            });
        }
    for (int& w : need)
        if (w > 0)
            w += kCellTextMargins;
    return need;
}
