// The grid text stream: a grid's data area as lines of text, which Assign uses to copy one grid
// into another. Line 1 holds the data columns and rows, then one "cw <column>,<width>" line per
// column, then one "<column>,<row>,<text>" line per non-empty cell, counted from the first data
// column and row. The texts are the cells' stored texts.
#include <QIODevice>

#include <algorithm>
#include <vector>

#include "grid/display/extgrid.h"
#include "grid/editing/gridtextstream.h"

void TExtStringGrid::SaveToTextStream(QIODevice& Stream)
{
    const int c0 = IncludeFixedCells() ? 0 : TCustomGrid::FixedCols();
    const int r0 = IncludeFixedCells() ? 0 : TCustomGrid::FixedRows();
    const int c1 = IncludeFixedCells() ? ColCount() : ColCount() - fixedRightCols_;
    const int r1 = IncludeFixedCells() ? RowCount() : RowCount() - fixedFooters_;
    CalcProgress(0, -1);
    QString out;
    out += QStringLiteral("%1,%2\r\n").arg(std::max(0, c1 - c0)).arg(std::max(0, r1 - r0));
    for (int c = 0; c < ColCount(); ++c)
        out += QStringLiteral("cw %1,%2\r\n").arg(c).arg(ColWidths(c));
    // Each shown column's cells (hidden columns are not part of the stream).
    std::vector<int> real;
    for (int c = c0; c < c1; ++c)
        real.push_back(RealColIndex(c));
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            const QString& text = RawCellRef(real[size_t(c - c0)], r);
            if (text.isEmpty())
                continue;
            out += QString::number(c - c0);
            out += QLatin1Char(',');
            out += QString::number(r - r0);
            out += QLatin1Char(',');
            out += GridStreamLineText(text);
            out += QStringLiteral("\r\n");
        }
        CalcProgress(1, r);
        if (out.size() > (1 << 20)) {
            Stream.write(out.toUtf8());
            out.clear();
        }
    }
    Stream.write(out.toUtf8());
    CalcProgress(2, -1);
}

void TExtStringGrid::LoadFromTextStream(QIODevice& Stream)
{
    // Everything is read and checked before the grid changes.
    const bool whole = IncludeFixedCells();
    const int c0 = whole ? 0 : TCustomGrid::FixedCols();
    const int r0 = whole ? 0 : TCustomGrid::FixedRows();
    TGridTextStream read;
    int errorLine = 0;
    if (!ReadGridTextStream(Stream.readAll(), read, errorLine))
        throw EExtGridError(QStringLiteral("Invalid grid text stream in line %1").arg(errorLine));

    BeginUpdate();
    try {
        // The stream's data area goes between the fixed cells: without the fixed cells the right
        // fixed columns and the footer rows stay after it, as the stream leaves them out. A grid
        // keeps one row and one column at least.
        SetColCount(std::max(1, c0 + read.DataCols + (whole ? 0 : fixedRightCols_)));
        SetRowCount(std::max(1, r0 + read.DataRows + (whole ? 0 : fixedFooters_)));
        // Cells the stream leaves out are empty.
        const int c1 = whole ? ColCount() : ColCount() - fixedRightCols_;
        const int r1 = whole ? RowCount() : RowCount() - fixedFooters_;
        std::vector<int> real;
        for (int c = c0; c < std::max(c1, c0 + read.DataCols); ++c)
            real.push_back(RealColIndex(c));
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                if (!RawCellRef(real[size_t(c - c0)], r).isEmpty())
                    SetRawCell(real[size_t(c - c0)], r, QString());
        // Widths of columns the grid does not have (a source with more right fixed columns) are
        // passed over.
        for (const auto& [col, width] : read.Widths)
            if (col < ColCount())
                SetColWidths(col, width);
        for (const TGridTextStreamCell& cell : read.Cells)
            SetCellText(real[size_t(cell.Col)], cell.Row + r0, cell.Text);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    CellsChanged(QRect(0, 0, ColCount(), RowCount()));
}
