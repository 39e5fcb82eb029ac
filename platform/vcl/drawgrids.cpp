// TDrawGrid (cells drawn and edited through events) and TStringGrid (a text and an object per
// cell, kept when columns and rows move).
#include "platform/vcl/grids.h"

#include <QPainter>

#include <algorithm>

#include "platform/vcl/gridshared.h"

using griddetail::gridIndexError;

// ---------------------------------------------------------------------------------------------
// TDrawGrid

void TDrawGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    // Without an OnDrawCell handler, a TDrawGrid cell stays blank.
    if (OnDrawCell)
        OnDrawCell(this, ACol, ARow, ARect, AState);
}

// can starts true, so the cell is selectable unless the handler vetoes it.
bool TDrawGrid::SelectCell(int ACol, int ARow)
{
    bool can = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, can);
    return can;
}

void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::RowMoved(int FromIndex, int ToIndex)
{
    if (OnRowMoved)
        OnRowMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

// Without a handler, the mask is empty.
QString TDrawGrid::GetEditMask(int ACol, int ARow)
{
    QString value;
    if (OnGetEditMask)
        OnGetEditMask(this, ACol, ARow, value);
    return value;
}

// Without a handler, the editor starts empty.
QString TDrawGrid::GetEditText(int ACol, int ARow)
{
    QString value;
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TDrawGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    if (OnSetEditText)
        OnSetEditText(this, ACol, ARow, Value);
}

// ---------------------------------------------------------------------------------------------
// TStringGrid

TStringGrid::TStringGrid(QWidget* parent) : TDrawGrid(parent) {}

TStringGrid::~TStringGrid() = default;

// This is a read-only lookup. Rows in data_ may be null and may be shorter than ColCount, and any
// cell outside the stored area gives null.
const TStringGrid::Cell* TStringGrid::findCell(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0 || size_t(ARow) >= data_.size() || !data_[size_t(ARow)])
        return nullptr;
    const RowCells& row = *data_[size_t(ARow)];
    return size_t(ACol) < row.size() ? &row[size_t(ACol)] : nullptr;
}

// Grows data_ and the row on demand. Negative indices raise gridIndexError, but nothing here
// checks against ColCount or RowCount.
TStringGrid::Cell* TStringGrid::cellFor(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0)
        gridIndexError();
    if (size_t(ARow) >= data_.size())
        data_.resize(size_t(ARow) + 1);
    auto& row = data_[size_t(ARow)];
    if (!row)
        row = std::make_unique<RowCells>();
    if (size_t(ACol) >= row->size())
        row->resize(size_t(ACol) + 1);
    return &(*row)[size_t(ACol)];
}

// A held text wins. Otherwise, with a CellSource, the source is asked for any cell inside the
// grid. A cell created only by SetObjects is not held, so it still shows the source's text.
QString TStringGrid::Cells(int ACol, int ARow) const
{
    const Cell* c = findCell(ACol, ARow);
    if (c && (c->held || !CellSource))
        return c->text;
    return CellSource && ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount() ? CellSource(ACol, ARow)
                                                                                          : QString();
}

void TStringGrid::SetCells(int ACol, int ARow, const QString& value)
{
    // An empty text needs no storage, unless it stands in for a text of the cell source.
    if (value.isEmpty() && !findCell(ACol, ARow) && !CellSource)
        return;
    // Marking the cell held stops Cells from consulting CellSource for it, even when the text is
    // empty.
    Cell* cell = cellFor(ACol, ARow);
    cell->text = value;
    cell->held = true;
    ColumnTextsChanged();
    InvalidateCell(ACol, ARow);
}

// Only texts written through SetCells, SetRows or SetCols are visited. Cells holding only an
// object are skipped.
void TStringGrid::ForEachHeldCell(const std::function<void(int ACol, int ARow, const QString& text)>& f) const
{
    for (size_t r = 0; r < data_.size(); ++r)
        if (const RowCells* row = data_[r].get())
            for (size_t c = 0; c < row->size(); ++c)
                if ((*row)[c].held)
                    f(int(c), int(r), (*row)[c].text);
}

// Drops every stored row from ARow on, objects included. A negative ARow clears all rows.
void TStringGrid::ClearCells(int ARow)
{
    const size_t from = size_t(std::max(ARow, 0));
    if (data_.size() > from)
        data_.resize(from);
    ColumnTextsChanged();
    InvalidateGrid();
}

QObject* TStringGrid::Objects(int ACol, int ARow) const
{
    const Cell* c = findCell(ACol, ARow);
    return c ? c->object : nullptr;
}

// Clearing an object on a cell that was never stored allocates nothing.
void TStringGrid::SetObjects(int ACol, int ARow, QObject* value)
{
    if (!value && !findCell(ACol, ARow))
        return;
    cellFor(ACol, ARow)->object = value;
}

// The texts are read through Cells, so unheld cells show CellSource's texts.
QStringList TStringGrid::Rows(int ARow) const
{
    QStringList list;
    for (int c = 0; c < ColCount(); ++c)
        list << Cells(c, ARow);
    return list;
}

void TStringGrid::SetRows(int ARow, const QStringList& value)
{
    // Each cell as SetCells writes it, the row redrawn once: a fill writes thousands of rows. The
    // row gets room for all its columns with its first text, not one cell after the other.
    static const QString none;
    bool written = false;
    for (int c = 0; c < ColCount(); ++c) {
        const QString& text = c < value.size() ? value[c] : none;
        if (text.isEmpty() && !findCell(c, ARow) && !CellSource)
            continue;
        // Sizing the row to ColCount on the first write means the later cellFor calls never resize
        // it again.
        if (!written)
            cellFor(ColCount() - 1, ARow);
        Cell* cell = cellFor(c, ARow);
        cell->text = text;
        cell->held = true;
        written = true;
    }
    // If no cell was written, nothing is redrawn and ColumnTextsChanged is not called.
    if (!written)
        return;
    ColumnTextsChanged();
    InvalidateRow(ARow);
}

QStringList TStringGrid::Cols(int ACol) const
{
    QStringList list;
    for (int r = 0; r < RowCount(); ++r)
        list << Cells(ACol, r);
    return list;
}

void TStringGrid::SetCols(int ACol, const QStringList& value)
{
    // Each row goes through SetCells, so each cell is redrawn on its own. Rows beyond the list are
    // set to empty texts.
    for (int r = 0; r < RowCount(); ++r)
        SetCells(ACol, r, r < value.size() ? value[r] : QString());
}

void TStringGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    if (DefaultDrawing()) {
        // The text is inset 2 pixels from the cell's left and top, with the baseline at the font's
        // ascent. The handler runs afterwards and can draw over it.
        if (const QString text = Cells(ACol, ARow); !text.isEmpty()) {
            QPainter* p = Canvas();
            p->drawText(ARect.left() + 2, ARect.top() + 2 + p->fontMetrics().ascent(), text);
        }
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // Rows are padded to cover both indices, so erase and insert stay in range. Null rows are
    // skipped. For a move from 1 to 3, cell 1 lands at 3 and cells 2 and 3 shift to 1 and 2.
    const size_t need = size_t(std::max(FromIndex, ToIndex)) + 1;
    for (auto& row : data_) {
        if (!row)
            continue;
        if (row->size() < need)
            row->resize(need);
        Cell moved = std::move((*row)[size_t(FromIndex)]);
        row->erase(row->begin() + FromIndex);
        row->insert(row->begin() + ToIndex, std::move(moved));
    }
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    // Whole row pointers move, text and objects together, with data_ padded by null rows to cover
    // both indices.
    const size_t need = size_t(std::max(FromIndex, ToIndex)) + 1;
    if (data_.size() < need)
        data_.resize(need);
    auto moved = std::move(data_[size_t(FromIndex)]);
    data_.erase(data_.begin() + FromIndex);
    data_.insert(data_.begin() + ToIndex, std::move(moved));
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

void TStringGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    // Cells that fall outside the grid are dropped, so a grid that grows again shows empty
    // cells rather than stale ones.
    if (data_.size() > size_t(RowCount()))
        data_.resize(size_t(RowCount()));
    // Columns are trimmed only when the grid shrank in width. Growing leaves the rows as they are.
    if (ColCount() < OldColCount)
        for (auto& row : data_)
            if (row && row->size() > size_t(ColCount()))
                row->resize(size_t(ColCount()));
    TDrawGrid::SizeChanged(OldColCount, OldRowCount);
}

QString TStringGrid::GetEditText(int ACol, int ARow)
{
    // The stored or sourced text is the starting value, and OnGetEditText may replace it.
    QString value = Cells(ACol, ARow);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TStringGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    // The text is stored first, so an OnSetEditText handler already sees it in Cells.
    SetCells(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}
