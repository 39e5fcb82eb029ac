/*
 * Keeps a sheet's cells as a flat list of row, column and value that SetCell appends in any order.
 * The readers call order() first, which sorts the list by row and then column and keeps only the
 * last value set for each cell, so Cell can use a binary search. The list is sorted only when
 * something has been appended out of order. Once a cell falls outside the sheet's limits, or the
 * count limit is reached, the sheet is marked too large and emptied, and from then on SetCell
 * ignores every call. SheetBook finds a sheet by name without regard to case.
 */
#include "platform/office/sheetbook.h"

#include <algorithm>

#include "platform/office/cellname.h"

namespace {

// Row-major order: true only when a lies strictly before (row, column). Equal positions are not
// "before", so the stable sort keeps duplicates in the order they were set.
bool before(const SheetCell& a, int row, int column)
{
    return a.row < row || (a.row == row && a.column < column);
}

}  // namespace

void SheetData::SetCell(int row, int column, const TableValue& value)
{
    // Empty values are never stored, so a cell set to empty reads the same as one never set.
    if (value.IsEmpty() || row < 0 || column < 0 || tooLarge_)
        return;
    // Crossing any limit drops all stored cells rather than keeping part of the sheet. tooLarge_
    // then makes every later call return at the first check.
    if (row >= kSheetMaxRows || column >= kSheetMaxColumns || cells_.size() >= kMaxCells) {
        tooLarge_ = true;
        cells_ = {};
        ordered_ = true;
        columns_ = 0;
        return;
    }
    // Row-major appends keep the list sorted. For example, (0,5) followed by (0,3) clears the
    // flag, and so does a second value for the same cell.
    if (!cells_.isEmpty() && !before(cells_.last(), row, column))
        ordered_ = false;
    cells_.append(SheetCell{row, column, value});
    columns_ = std::max(columns_, column + 1);
}

void SheetData::order() const
{
    if (ordered_)
        return;
    // Stable, so that of two values of one cell the later stays.
    std::stable_sort(cells_.begin(), cells_.end(),
                     [](const SheetCell& a, const SheetCell& b) { return before(a, b.row, b.column); });
    // After sorting, values of one cell lie next to each other. Each later one overwrites the kept
    // entry, so the last value set wins.
    QVector<SheetCell> unique;
    unique.reserve(cells_.size());
    for (SheetCell& c : cells_) {
        if (!unique.isEmpty() && unique.last().row == c.row && unique.last().column == c.column)
            unique.last() = std::move(c);
        else
            unique.append(std::move(c));
    }
    cells_ = std::move(unique);
    ordered_ = true;
}

const QVector<SheetCell>& SheetData::Cells() const
{
    order();
    return cells_;
}

const TableValue& SheetData::Cell(int row, int column) const
{
    static const TableValue empty;
    order();
    // Finds the first cell not before (row, column). The searched value 0 is ignored by the
    // comparator. The search needs the list sorted and free of duplicates, which order() has just
    // ensured.
    const auto c = std::lower_bound(cells_.cbegin(), cells_.cend(), 0,
                                    [&](const SheetCell& a, int) { return before(a, row, column); });
    return c != cells_.cend() && c->row == row && c->column == column ? c->value : empty;
}

int SheetData::RowCount() const
{
    order();
    // The last cell of the sorted list has the highest row. The count includes any empty rows
    // above the first used one.
    return cells_.isEmpty() ? 0 : cells_.last().row + 1;
}

bool SheetData::UsedRange(int& firstRow, int& firstColumn, int& lastRow, int& lastColumn) const
{
    order();
    firstRow = -1;
    // On an empty sheet the outputs stay -1, with firstColumn set to columns_. Rows come from the
    // ends of the sorted list, but columns need a scan, because each row may start and end at any
    // column.
    firstColumn = columns_;
    lastRow = -1;
    lastColumn = -1;
    if (cells_.isEmpty())
        return false;
    firstRow = cells_.first().row;
    lastRow = cells_.last().row;
    for (const SheetCell& c : cells_) {
        firstColumn = std::min(firstColumn, c.column);
        lastColumn = std::max(lastColumn, c.column);
    }
    return true;
}

int SheetBook::SheetIndex(const QString& name) const
{
    // The first sheet whose name matches wins.
    for (int i = 0; i < sheets.size(); ++i)
        if (sheets[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
