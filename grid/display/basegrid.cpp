/*
 * Keeps the cells of a drawn grid in a store of rows, each row held through its own pointer, so
 * that rows can be swapped, moved, taken out and put back without touching their cells. A cell
 * holds its text and, only when something needs one, a property record that also carries the merge
 * data. A merged area keeps its size in the base cell's record, while each other cell's record
 * holds its offset from the base; -1 in both marks a cell that was split. DrawCell sends every
 * cell of an area to its base, clips, and hands over to drawCellFrame, which fills, draws the
 * lines and calls the DrawCellContent hook. An undo recorder is linked through a back pointer and
 * a connection to its destroyed signal, which SetUndoRedo and the destructor keep in step.
 */
#include "grid/display/basegrid.h"

#include "platform/vcl/gridshared.h"

#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

// --- the cell record and the undo recorder ---------------------------------------------------

TCellProperties::TCellProperties(TBaseGrid* grid, int col, int row)
    : Grid(grid), OwnerCol(col), OwnerRow(row), wordWrap_(grid ? grid->DefaultWordWrap() : true)
{
}

TCellProperties::~TCellProperties() = default;

// Copies the merge data, owner cell, look, editor and control of the source; the grid pointer
// stays this record's own, so repaints go to the grid that holds it.
void TCellProperties::Assign(const TCellProperties& source)
{
    IsBaseCell = source.IsBaseCell;
    CellSpanX = source.CellSpanX;
    CellSpanY = source.CellSpanY;
    OwnerRow = source.OwnerRow;
    OwnerCol = source.OwnerCol;
    Alignment = source.Alignment;
    BorderColor = source.BorderColor;
    BorderWidth = source.BorderWidth;
    brushColor_ = source.brushColor_;
    BrushStyle = source.BrushStyle;
    FontColor = source.FontColor;
    FontStyle = source.FontStyle;
    FontName = source.FontName;
    FontSize = source.FontSize;
    ReadOnly = source.ReadOnly;
    Editor = source.Editor;
    vAlignment_ = source.vAlignment_;
    // Word wrap goes through its setter, so the one repaint an Assign causes happens here, at the
    // owner cell just copied from the source and on this record's grid.
    SetWordWrap(source.wordWrap_);
    NodeLevel = source.NodeLevel;
    Control = source.Control;
}

// A record made without a grid repaints nothing; otherwise InvalidateCell repaints the whole
// merged area the owner cell lies in.
void TCellProperties::repaint()
{
    if (Grid)
        Grid->InvalidateCell(OwnerCol, OwnerRow);
}

// Like the other setters here: the value is stored first and then the owner cell is repainted, so
// the repaint already shows the new value.
void TCellProperties::SetBrushColor(TColor value)
{
    brushColor_ = value;
    repaint();
}

void TCellProperties::SetBrushColorTo(TColor value)
{
    brushColorTo_ = value;
    repaint();
}

void TCellProperties::SetVAlignment(TVAlignment value)
{
    vAlignment_ = value;
    repaint();
}

void TCellProperties::SetWordWrap(bool value)
{
    wordWrap_ = value;
    repaint();
}

TExtGridUndoRedo::TExtGridUndoRedo(QObject* owner) : QObject(owner) {}

TExtGridUndoRedo::~TExtGridUndoRedo() = default;

// With a limit of one or more and a full list, the oldest entry is dropped first: a limit of 3
// holding 3 entries loses its first one and still holds 3. A limit of 0 or less never drops
// anything. The level then points at the newest entry.
void TExtGridUndoRedo::AddUndo(int ACol, int ARow, const QString& OrigValue, const QString& Value)
{
    if (maxLevel_ >= 1 && int(items_.size()) >= maxLevel_)
        items_.erase(items_.begin());
    items_.push_back({ARow, ACol, Value, OrigValue});
    level_ = int(items_.size());
}

// --- construction and the cell store ----------------------------------------------------------

TBaseGrid::TBaseGrid(QWidget* parent) : TDrawGrid(parent)
{
    // The grid draws its own lines inside the cells and all of each cell itself.
    TCustomGrid::SetGridLineWidth(0);
    // The base class draws nothing of its own; DrawCell paints each cell completely, its lines
    // included.
    TCustomGrid::SetDefaultDrawing(false);
    SetOptions(Options() | goDrawFocusSelected);
    // GetCellText consults the display handlers only for rows below this limit; SizeChanged keeps
    // it equal to the row count.
    displayRowLimit_ = RowCount();
}

// The records go before the base class does. The recorder is disconnected before its back pointer
// is cleared, so its destroyed signal can no longer reach a grid that is gone.
TBaseGrid::~TBaseGrid()
{
    FreeAllCellObjects();
    if (undoRedo_) {
        disconnect(undoRedoGone_);
        undoRedo_->grid_ = nullptr;
    }
}

// Reads without growing the store: null for a negative index, a row beyond the store, a row never
// created, or a column past the row's length. Cells beyond the current counts can still be found
// here.
const TBaseGrid::Cell* TBaseGrid::findCell(int ACol, int ARow) const
{
    if (ARow < 0 || ACol < 0 || ARow >= int(rows_.size()))
        return nullptr;
    const RowCells* row = rows_[ARow].get();
    if (!row || ACol >= int(row->size()))
        return nullptr;
    return &(*row)[ACol];
}

// Grows the store as needed. A new or short row is widened to at least the column count, so later
// columns in range need no further resize: with 5 columns, column 7 gives the row 8 cells and
// column 2 gives it 5. Negative indexes are not checked, so callers must reject them first.
TBaseGrid::Cell& TBaseGrid::cellFor(int ACol, int ARow)
{
    if (ARow >= int(rows_.size()))
        rows_.resize(ARow + 1);
    std::unique_ptr<RowCells>& row = rows_[ARow];
    if (!row)
        row = std::make_unique<RowCells>();
    if (ACol >= int(row->size()))
        row->resize(std::max(ACol + 1, ColCount()));
    return (*row)[ACol];
}

// A hidden grid counts as having no window, so SetCellText skips the repaint for it.
bool TBaseGrid::HasParentWindow() const
{
    return isVisible();
}

QString TBaseGrid::GetRawCell(int ACol, int ARow) const
{
    const Cell* c = findCell(ACol, ARow);
    return c ? c->text : QString();
}

// Missing cells give a shared empty string. The reference points into the row's storage, so it is
// only good while the store is not changed.
const QString& TBaseGrid::RawCellRef(int ACol, int ARow) const
{
    static const QString empty;
    const Cell* c = findCell(ACol, ARow);
    return c ? c->text : empty;
}

// Stores the text at exactly this cell, with no merge redirect, no repaint and no footer notice.
void TBaseGrid::SetRawCell(int ACol, int ARow, const QString& Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    cellFor(ACol, ARow).text = Value;
}

// Reads the base cell, so every cell of a merged area shows the base's text. Rows at or past the
// display limit keep their raw text; below it, the plain handler runs first and the wide one sees
// its result.
QString TBaseGrid::GetCellText(int ACol, int ARow) const
{
    const TGridCoord b = BaseCell(ACol, ARow);
    QString value = GetRawCell(b.X, b.Y);
    if (b.Y < displayRowLimit_) {
        DoGetDisplText(b.X, b.Y, value);
        if (OnGetDisplWideText)
            DoGetDisplWideText(b.X, b.Y, value);
    }
    return value;
}

// A cell that has a record sends its text to its base cell, which is the cell itself when it is
// not merged. A cell without a record stores in place, creating its entry when needed.
void TBaseGrid::SetCellText(int ACol, int ARow, const QString& Value)
{
    if (ACol < 0 || ARow < 0)
        return;
    if (FindCellProperties(ACol, ARow)) {
        const TGridCoord b = BaseCell(ACol, ARow);
        SetRawCell(b.X, b.Y, Value);
    } else {
        cellFor(ACol, ARow).text = Value;
    }
    if (HasParentWindow())
        InvalidateCell(ACol, ARow);
    // Editing the last row while a footer is shown lets the footer update itself.
    if (footerRow_ && ARow == RowCount() - 1)
        FooterRowChanged();
}

TCellProperties* TBaseGrid::FindCellProperties(int ACol, int ARow) const
{
    const Cell* c = findCell(ACol, ARow);
    return c ? c->props.get() : nullptr;
}

bool TBaseGrid::HasCellProperties(int ACol, int ARow) const
{
    return FindCellProperties(ACol, ARow) != nullptr;
}

// Creates the record on first use, growing the store; the record remembers its coordinates so that
// its setters can repaint it.
TCellProperties* TBaseGrid::CellProperties(int ACol, int ARow)
{
    Cell& c = cellFor(ACol, ARow);
    if (!c.props)
        c.props = std::make_unique<TCellProperties>(this, ACol, ARow);
    return c.props.get();
}

QObject* TBaseGrid::GetCellObject(int ACol, int ARow) const
{
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->CellObject : nullptr;
}

// Clearing the object of a cell that has no record does nothing, so it never creates a record only
// to hold null.
void TBaseGrid::SetCellObject(int ACol, int ARow, QObject* Obj)
{
    if (!Obj && !HasCellProperties(ACol, ARow))
        return;
    CellProperties(ACol, ARow)->CellObject = Obj;
}

// The grid takes ownership and destroys any record the cell held before. The new record repaints
// through this grid but keeps whatever owner coordinates it came with. A null record for a cell
// that was never stored does nothing.
void TBaseGrid::ReplaceCellObject(int ACol, int ARow, std::unique_ptr<TCellProperties> Obj)
{
    if (!Obj && !findCell(ACol, ARow))
        return;
    if (Obj)
        Obj->Grid = this;
    cellFor(ACol, ARow).props = std::move(Obj);
}

// Hands the record to the caller and leaves the text in place; the record still points at this
// grid.
std::unique_ptr<TCellProperties> TBaseGrid::TakeCellProperties(int ACol, int ARow)
{
    if (!findCell(ACol, ARow))
        return nullptr;
    return std::move(cellFor(ACol, ARow).props);
}

TCellGraphic* TBaseGrid::GetCellGraphic(int ACol, int ARow)
{
    TCellProperties* p = FindCellProperties(ACol, ARow);
    return p ? p->Graphic.get() : nullptr;
}

// An empty cell is given a blank before the record takes the graphic and is emptied again
// afterwards, so its text ends as it began; each of the two SetCellText calls repaints the cell
// when the grid is visible.
void TBaseGrid::SetCellGraphic(int ACol, int ARow, std::unique_ptr<TCellGraphic> Obj)
{
    const bool empty = GetRawCell(ACol, ARow).isEmpty();
    if (empty)
        SetCellText(ACol, ARow, QStringLiteral(" "));
    CellProperties(ACol, ARow)->Graphic = std::move(Obj);
    if (empty)
        SetCellText(ACol, ARow, QString());
}

// The text is cleared while the record still exists, so for a merged cell it is the base's text
// that is emptied; freeing the record first would empty this cell's own slot instead.
void TBaseGrid::ClearCellAndObject(int ACol, int ARow)
{
    SetCellText(ACol, ARow, QString());
    FreeCellObject(ACol, ARow);
}

// Here the record goes first, so each cell empties its own slot rather than its base's.
void TBaseGrid::ClearColCells(int ACol)
{
    for (int r = 0; r < RowCount(); ++r) {
        FreeCellObject(ACol, r);
        SetCellText(ACol, r, QString());
    }
}

void TBaseGrid::ClearRowCells(int ARow)
{
    for (int c = 0; c < ColCount(); ++c) {
        FreeCellObject(c, ARow);
        SetCellText(c, ARow, QString());
    }
}

// Only cells already stored are touched; findCell succeeding means cellFor will not grow anything.
void TBaseGrid::FreeCellObject(int ACol, int ARow)
{
    if (findCell(ACol, ARow))
        cellFor(ACol, ARow).props.reset();
}

// Note the argument order, column, row, row, column. Both ranges are inclusive.
void TBaseGrid::FreeCellObjects(int FromCol, int FromRow, int ToRow, int ToCol)
{
    for (int c = FromCol; c <= ToCol; ++c)
        for (int r = FromRow; r <= ToRow; ++r)
            FreeCellObject(c, r);
}

// Only the records go; the texts stay.
void TBaseGrid::FreeAllCellObjects()
{
    // Every record the grid holds, those of cells beyond the counts too.
    for (std::unique_ptr<RowCells>& row : rows_) {
        if (!row)
            continue;
        for (Cell& c : *row)
            c.props.reset();
    }
}

// When the row count shrinks, the rows cut off lose their texts and records. A growing count adds
// nothing here, since rows are created when first written.
void TBaseGrid::SizeChanged(int OldColCount, int OldRowCount)
{
    TDrawGrid::SizeChanged(OldColCount, OldRowCount);
    // Rows cut off go with their records; columns stay (hidden columns keep their cells there).
    if (RowCount() < OldRowCount && int(rows_.size()) > RowCount())
        rows_.resize(RowCount());
    displayRowLimit_ = RowCount();
}

// A block without cells or a column out of range reads as empty.
QString TGridRowBlock::Text(int ACol) const
{
    return cells_ && ACol >= 0 && ACol < int(cells_->size()) ? (*cells_)[ACol].text : QString();
}

QStringList TGridRowBlock::Texts() const
{
    QStringList texts;
    if (cells_)
        for (const TGridCell& c : *cells_)
            texts << c.text;
    return texts;
}

TCellProperties* TGridRowBlock::Properties(int ACol) const
{
    return cells_ && ACol >= 0 && ACol < int(cells_->size()) ? (*cells_)[ACol].props.get() : nullptr;
}

// Rows must be ascending and distinct, and at least one row must stay. Each block keeps its row's
// height; a row never stored yields a block with no cells.
std::vector<TGridRowBlock> TBaseGrid::TakeRows(const std::vector<int>& Rows)
{
    std::vector<TGridRowBlock> blocks(Rows.size());
    if (Rows.empty())
        return blocks;
    if (int(Rows.size()) >= RowCount() || Rows.front() < 0 || Rows.back() >= RowCount())
        griddetail::gridIndexError();
    for (size_t i = 0; i < Rows.size(); ++i) {
        blocks[i].Height = RowHeights(Rows[i]);
        if (Rows[i] < int(rows_.size()))
            blocks[i].cells_ = std::move(rows_[Rows[i]]);
    }
    // Close the gaps in one pass over the rows below the first taken one.
    size_t w = size_t(Rows.front());
    size_t next = 0;
    for (size_t r = w; r < rows_.size(); ++r) {
        if (next < Rows.size() && size_t(Rows[next]) == r) {
            ++next;
            continue;
        }
        rows_[w++] = std::move(rows_[r]);
    }
    if (w < rows_.size())
        rows_.resize(w);
    // Only after the store has been compacted do the grid's counts and heights lose the rows.
    DeleteRowSet(Rows);
    return blocks;
}

// At holds ascending positions in the grown grid, one for each block. The blocks' cells are moved
// out, so the blocks are empty afterwards.
void TBaseGrid::PutRows(const std::vector<int>& At, std::vector<TGridRowBlock>&& Blocks)
{
    if (At.empty())
        return;
    const int newCount = RowCount() + int(At.size());
    if (At.front() < 0 || At.back() >= newCount || Blocks.size() != At.size())
        griddetail::gridIndexError();
    std::vector<int> heights(At.size());
    for (size_t i = 0; i < At.size(); ++i)
        heights[i] = Blocks[i].Height;
    // Kept rows beyond RowCount stay behind the grown grid's rows.
    const size_t total = std::max(rows_.size(), size_t(RowCount())) + At.size();
    std::vector<std::unique_ptr<RowCells>> merged(total);
    size_t old = 0;
    size_t next = 0;
    // Positions in At take the blocks; every other position takes the next kept row in order.
    // Example: rows A B C with At {1} give A, block, B, C. Positions past the old store stay
    // empty.
    for (size_t i = 0; i < total; ++i) {
        if (next < At.size() && size_t(At[next]) == i)
            merged[i] = std::move(Blocks[next++].cells_);
        else if (old < rows_.size())
            merged[i] = std::move(rows_[old++]);
        else
            ++old;
    }
    rows_ = std::move(merged);
    // The counts and heights grow after the store, at the same positions.
    InsertRowSet(At, heights);
}

void TBaseGrid::ExchangeRowCells(int Row1, int Row2)
{
    if (Row1 < 0 || Row2 < 0 || Row1 == Row2)
        return;
    // Both rows get an entry in the store; a row that was never created stays null and is swapped
    // as null.
    const size_t need = size_t(std::max(Row1, Row2)) + 1;
    if (rows_.size() < need)
        rows_.resize(need);
    // Only the two row entries move: a sort swaps rows a million times, and visiting their cells
    // would cost a cache miss each. The records keep the row they were made in, as rows taken
    // out and put back do; it only names the cell a record's own setters repaint, and the caller
    // repaints both rows.
    std::swap(rows_[size_t(Row1)], rows_[size_t(Row2)]);
}

// Swaps one column only. Unlike ExchangeRowCells, the records are told their new row, so their own
// setters repaint the right cell. Nothing happens when neither cell is stored.
void TBaseGrid::ExchangeCells(int ACol, int Row1, int Row2)
{
    if (ACol < 0 || Row1 < 0 || Row2 < 0 || Row1 == Row2)
        return;
    if (!findCell(ACol, Row1) && !findCell(ACol, Row2))
        return;
    Cell& a = cellFor(ACol, Row1);
    Cell& b = cellFor(ACol, Row2);
    std::swap(a.text, b.text);
    std::swap(a.props, b.props);
    if (a.props)
        a.props->OwnerRow = Row1;
    if (b.props)
        b.props->OwnerRow = Row2;
}

void TGridRowBlock::ClearCell(int ACol)
{
    if (!cells_ || ACol < 0 || ACol >= int(cells_->size()))
        return;
    (*cells_)[size_t(ACol)].text.clear();
    (*cells_)[size_t(ACol)].props.reset();
}

// Rotates one cell: From 1 To 3 on [a,b,c,d] shifts c and d left and gives [a,c,d,b]. A short row
// is first padded with empty cells.
void TGridRowBlock::MoveColumn(int From, int To)
{
    if (!cells_ || From == To || From < 0 || To < 0)
        return;
    std::vector<TGridCell>& cells = *cells_;
    const size_t needed = size_t(std::max(From, To)) + 1;
    if (cells.size() < needed)
        cells.resize(needed);
    TGridCell moving = std::move(cells[size_t(From)]);
    if (From < To)
        std::move(cells.begin() + From + 1, cells.begin() + To + 1, cells.begin() + From);
    else
        std::move_backward(cells.begin() + To, cells.begin() + From, cells.begin() + From + 1);
    cells[size_t(To)] = std::move(moving);
}

// Same rotation as TGridRowBlock::MoveColumn, applied to whole rows. Both indexes must be
// non-negative. The store moves first and the base class moves the heights after it.
void TBaseGrid::RowMoved(int FromIndex, int ToIndex)
{
    const int needed = std::max(FromIndex, ToIndex) + 1;
    if (int(rows_.size()) < needed)
        rows_.resize(needed);
    std::unique_ptr<RowCells> moving = std::move(rows_[FromIndex]);
    if (FromIndex < ToIndex)
        std::move(rows_.begin() + FromIndex + 1, rows_.begin() + ToIndex + 1, rows_.begin() + FromIndex);
    else
        std::move_backward(rows_.begin() + ToIndex, rows_.begin() + FromIndex, rows_.begin() + FromIndex + 1);
    rows_[ToIndex] = std::move(moving);
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

// Each stored row is padded to reach both indexes and then rotated; rows never created are
// skipped. The records keep their owner column.
void TBaseGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    const int needed = std::max(FromIndex, ToIndex) + 1;
    for (std::unique_ptr<RowCells>& row : rows_) {
        if (!row)
            continue;
        if (int(row->size()) < needed)
            row->resize(needed);
        Cell moving = std::move((*row)[FromIndex]);
        if (FromIndex < ToIndex)
            std::move(row->begin() + FromIndex + 1, row->begin() + ToIndex + 1, row->begin() + FromIndex);
        else
            std::move_backward(row->begin() + ToIndex, row->begin() + FromIndex, row->begin() + FromIndex + 1);
        (*row)[ToIndex] = std::move(moving);
    }
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

// The editor gets the base's raw text without the display handlers; the handler, however, is given
// the cell that was clicked rather than the base.
QString TBaseGrid::GetEditText(int ACol, int ARow)
{
    const TGridCoord b = BaseCell(ACol, ARow);
    QString value = GetRawCell(b.X, b.Y);
    if (OnGetEditText)
        OnGetEditText(this, ACol, ARow, value);
    return value;
}

// Writes only a changed text, so an unchanged edit causes no repaint and no footer notice; the
// base class is always told.
void TBaseGrid::SetEditText(int ACol, int ARow, const QString& Value)
{
    const TGridCoord b = BaseCell(ACol, ARow);
    if (GetRawCell(b.X, b.Y) != Value)
        SetCellText(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

// --- settings -----------------------------------------------------------------------------------

void TBaseGrid::SetActiveRowColor(TColor value)
{
    activeRowColor_ = value;
    InvalidateGrid();
}

// Only the wish is stored; the base class stays off, since DrawCell always paints the cells
// itself.
void TBaseGrid::SetDefaultDrawing(bool value)
{
    defaultDrawing_ = value;
    TCustomGrid::SetDefaultDrawing(false);
}

// drawCellFrame draws lines of this width itself; the base class keeps a width of 0, so no space
// is left between the cells.
void TBaseGrid::SetGridLineWidth(int value)
{
    gridLineWidth_ = value;
    TCustomGrid::SetGridLineWidth(0);
    InvalidateGrid();
}

void TBaseGrid::SetGridLineColor(TColor value)
{
    gridLineColor_ = value;
    InvalidateGrid();
}

// One recorder at a time: the old one is unlinked both ways before the new one is linked. The
// connection clears the pointer if the recorder is destroyed, so neither this method nor the
// destructor later touches a destroyed object.
void TBaseGrid::SetUndoRedo(TExtGridUndoRedo* value)
{
    if (undoRedo_) {
        disconnect(undoRedoGone_);
        undoRedo_->grid_ = nullptr;
    }
    undoRedo_ = value;
    if (value) {
        value->grid_ = this;
        undoRedoGone_ = connect(value, &QObject::destroyed, this, [this] { undoRedo_ = nullptr; });
    }
}

// --- merged cells -------------------------------------------------------------------------------

TGridCoord TBaseGrid::BaseCell(int ACol, int ARow) const
{
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    if (!p || p->IsBaseCell || p->CellSpanX == -1 || p->CellSpanY == -1)
        return {ACol, ARow};
    return {ACol - p->CellSpanX, ARow - p->CellSpanY};
}

// The out parameters come row first. The result tells whether the cell given is a base.
bool TBaseGrid::BaseCellOf(int ACol, int ARow, int& BaseRow, int& BaseCol) const
{
    const TGridCoord b = BaseCell(ACol, ARow);
    BaseCol = b.X;
    BaseRow = b.Y;
    return CellIsBase(ACol, ARow);
}

// A cell without a record counts as a base.
bool TBaseGrid::CellIsBase(int ACol, int ARow) const
{
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return !p || p->IsBaseCell;
}

// True for every cell of an area larger than one cell: the base has a span above 0 and each other
// cell an offset above 0. A 1 by 1 merge is not counted.
bool TBaseGrid::IsMergedCell(int ACol, int ARow) const
{
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    return p && (p->CellSpanX > 0 || p->CellSpanY > 0);
}

// Decided by the base, so any cell of an area more than one column wide counts, not only the cells
// off its first column.
bool TBaseGrid::IsColSpanCell(int ACol, int ARow) const
{
    if (!HasCellProperties(ACol, ARow))
        return false;
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* base = FindCellProperties(b.X, b.Y);
    return base && base->CellSpanX > 0;
}

bool TBaseGrid::IsRowSpanCell(int ACol, int ARow) const
{
    if (!HasCellProperties(ACol, ARow))
        return false;
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* base = FindCellProperties(b.X, b.Y);
    return base && base->CellSpanY > 0;
}

// The size of the whole area, read from the base: any cell of a 3 by 2 area gives (2,1). Split or
// unmerged cells give (0,0).
TGridCoord TBaseGrid::CellSpan(int ACol, int ARow) const
{
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    if (!p || p->CellSpanX == -1 || p->CellSpanY == -1)
        return {0, 0};
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* base = FindCellProperties(b.X, b.Y);
    if (!base)
        return {0, 0};
    return {base->CellSpanX, base->CellSpanY};
}

void TBaseGrid::MergeCells(int ACol, int ARow, int NumCols, int NumRows)
{
    if (NumCols < 1 || NumRows < 1)
        return;
    // The area within the grid.
    const int c0 = std::max(ACol, 0);
    const int r0 = std::max(ARow, 0);
    const int c1 = std::min(ACol + NumCols - 1, ColCount() - 1);
    const int r1 = std::min(ARow + NumRows - 1, RowCount() - 1);
    if (c0 > c1 || r0 > r1)
        return;
    // An older merge the area touches is split first, so that no cell keeps a base that no
    // longer covers it.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const TCellProperties* p = FindCellProperties(c, r);
            if (p && p->CellSpanX != -1 && p->CellSpanY != -1)
                SplitCells(c, r);
        }
    // For the area at columns 2 to 4 and rows 1 to 2, the base (2,1) gets 2 and 1, and cell (4,2)
    // gets the offsets 2 and 1. Only IsBaseCell tells these two cells apart.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            TCellProperties* p = CellProperties(c, r);
            if (c == c0 && r == r0) {
                p->IsBaseCell = true;
                p->CellSpanX = c1 - c0;
                p->CellSpanY = r1 - r0;
            } else {
                p->IsBaseCell = false;
                p->CellSpanX = c - c0;
                p->CellSpanY = r - r0;
            }
        }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            InvalidateCell(c, r);
}

// Works from any cell of the area. Cells without a record are skipped; the records stay with their
// texts, marked as split with -1.
void TBaseGrid::SplitCells(int ACol, int ARow)
{
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* base = FindCellProperties(b.X, b.Y);
    if (!base)
        return;
    const int spanX = std::max(base->CellSpanX, 0);
    const int spanY = std::max(base->CellSpanY, 0);
    for (int c = b.X; c <= b.X + spanX; ++c)
        for (int r = b.Y; r <= b.Y + spanY; ++r) {
            if (TCellProperties* p = FindCellProperties(c, r)) {
                p->IsBaseCell = true;
                p->CellSpanX = -1;
                p->CellSpanY = -1;
                InvalidateCell(c, r);
            }
        }
}

// True only when at least one column spans rows in both and every such column has the same base
// row for both.
bool TBaseGrid::RowsShareSpans(int Row1, int Row2) const
{
    bool shared = false;
    for (int c = 0; c < ColCount(); ++c) {
        if (CellSpan(c, Row1).Y > 0 && CellSpan(c, Row2).Y > 0) {
            if (BaseCell(c, Row1).Y != BaseCell(c, Row2).Y)
                return false;
            shared = true;
        }
    }
    return shared;
}

// Fixed columns keep their offset; scrolled ones are shifted back by the amount scrolled. With
// 50-pixel columns, one fixed column and column 4 at the left, column 6 starts at 300 - 200 + 50 =
// 150. A column scrolled off the left gets a value below the fixed width, which can be negative.
int TBaseGrid::columnLeft(int ACol) const
{
    const int64_t x = ColumnOffset(ACol);
    if (ACol < FixedCols())
        return int(x);
    return int(x - ColumnOffset(LeftCol()) + ColumnOffset(FixedCols()));
}

int TBaseGrid::rowTop(int ARow) const
{
    const int64_t y = RowOffset(ARow);
    if (ARow < FixedRows())
        return int(y);
    return int(y - RowOffset(TopRow()) + RowOffset(FixedRows()));
}

// Unlike CellRect, this gives a place even to a cell out of view, which a merged area partly
// scrolled away needs.
QRect TBaseGrid::VirtualCellRect(int ACol, int ARow) const
{
    return QRect(columnLeft(ACol), rowTop(ARow), ColWidths(ACol), RowHeights(ARow));
}

// An unmerged cell holding a control uses the virtual place as well; any other unmerged cell uses
// the base class's rectangle. A merged area joins its base with its far corner, clamped to the
// grid's counts.
QRect TBaseGrid::MergedCellRect(int ACol, int ARow) const
{
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    if (!p || (p->CellSpanX == -1 && p->CellSpanY == -1)) {
        if (p && p->Control)
            return VirtualCellRect(ACol, ARow);
        return CellRect(ACol, ARow);
    }
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellProperties* base = FindCellProperties(b.X, b.Y);
    if (!base)
        return VirtualCellRect(ACol, ARow);
    const int endCol = std::min(b.X + std::max(base->CellSpanX, 0), ColCount() - 1);
    const int endRow = std::min(b.Y + std::max(base->CellSpanY, 0), RowCount() - 1);
    return VirtualCellRect(b.X, b.Y).united(VirtualCellRect(endCol, endRow));
}

QSize TBaseGrid::CellSize(int ACol, int ARow) const
{
    if (IsMergedCell(ACol, ARow))
        return MergedCellRect(ACol, ARow).size();
    return VirtualCellRect(ACol, ARow).size();
}

// Repaints the whole merged area; an empty rectangle causes no update.
void TBaseGrid::InvalidateCell(int ACol, int ARow)
{
    const QRect r = MergedCellRect(ACol, ARow);
    if (!r.isEmpty())
        viewport()->update(r);
}

int TBaseGrid::FixedColsWidth() const
{
    return int(ColumnOffset(FixedCols()));
}

int TBaseGrid::FixedRowsHeight() const
{
    return int(RowOffset(FixedRows()));
}

// --- virtual hooks ------------------------------------------------------------------------------

bool TBaseGrid::IsFixedCellHook(int, int)
{
    return false;
}

int TBaseGrid::NodeIndentOf(int)
{
    return 0;
}

bool TBaseGrid::HasNodes()
{
    return false;
}

void TBaseGrid::DrawCellContent(TGridCanvas& Canvas, int ACol, int ARow, const QRect& Rect, TGridDrawState)
{
    Canvas.TextRect(Rect, GetCellText(ACol, ARow), tfCenter | tfVCenter | tfSingleLine);
}

void TBaseGrid::FooterRowChanged() {}

void TBaseGrid::DoGetDisplText(int ACol, int ARow, QString& Value) const
{
    if (OnGetDisplText)
        OnGetDisplText(const_cast<TBaseGrid*>(this), ACol, ARow, Value);
}

void TBaseGrid::DoGetDisplWideText(int ACol, int ARow, QString& Value) const
{
    if (OnGetDisplWideText)
        OnGetDisplWideText(const_cast<TBaseGrid*>(this), ACol, ARow, Value);
}

void TBaseGrid::GetCellAppearance(TGridCanvas&, int, int, TAlignment&, TVAlignment&, bool&, TColor&, bool, bool, bool,
                                  TGridDrawState&)
{
}

int TBaseGrid::DisplColIndex(int ACol) const
{
    return ACol;
}

// --- painting -----------------------------------------------------------------------------------

void TBaseGrid::DrawCell(TGridCanvas& Canvas, int ACol, int ARow, QRect Rect, TGridDrawState State)
{
    const TColor gridColor = FromQColor(Color());
    // The footer row is only filled with the grid's background colour.
    if (footerRow_ && ARow == RowCount() - 1) {
        Canvas.Brush = TGridBrush{gridColor, bsSolid};
        Canvas.Pen.Color = gridColor;
        Canvas.FillRect(Rect);
        return;
    }
    if (TCellProperties* p = FindCellProperties(ACol, ARow)) {
        // A merged area is drawn once per pass, from whichever of its cells comes first.
        const TGridCoord b = BaseCell(ACol, ARow);
        TCellProperties* base = FindCellProperties(b.X, b.Y);
        // A non-base cell draws its base once and no more than once per pass. The base then takes
        // the area's rectangle from MergedCellRect, not the rectangle passed on here.
        if (!p->IsBaseCell) {
            if (base && base->PaintStamp != PaintPass() + 1) {
                base->PaintStamp = PaintPass() + 1;
                DrawCell(Canvas, b.X, b.Y, Rect, State);
            }
            return;
        }
        // The stamp holds the number of the pass being drawn (the counter counts finished ones).
        if (IsMergedCell(ACol, ARow))
            p->PaintStamp = PaintPass() + 1;
    }
    // A cell the hook calls fixed is drawn as fixed and never as selected.
    if (IsFixedCellHook(ACol, ARow)) {
        State &= ~TGridDrawState(gdSelected);
        State |= gdFixed;
    }
    Rect = MergedCellRect(ACol, ARow).isEmpty() ? Rect : MergedCellRect(ACol, ARow);

    // A merged area scrolled under the fixed cells does not paint over them.
    const int fw = FixedColsWidth();
    const int fh = FixedRowsHeight();
    // Needed when a scrolled cell's rectangle starts left of the fixed columns or above the fixed
    // rows, as a merged area partly scrolled away does.
    const bool clip = (ACol >= FixedCols() && FixedCols() >= 1 && fw > Rect.left()) ||
                      (ARow >= FixedRows() && FixedRows() >= 1 && Rect.top() < fh);
    if (clip)
        Canvas.PushClip(QRect(fw, fh, width() - fw, height() - fh));
    // A handler or a hook that fails spoils only the rest of its own cell: nothing leaves a paint
    // pass.
    try {
        drawCellFrame(Canvas, ACol, ARow, Rect, State);
    } catch (...) {
    }
    if (clip)
        Canvas.PopClip();
}

void TBaseGrid::drawCellFrame(TGridCanvas& Canvas, int ACol, int ARow, QRect Rect, TGridDrawState State)
{
    Canvas.Pen.Width = 1;
    Canvas.Font = font();
    TAlignment hAlign = taLeftJustify;
    TVAlignment vAlign = vtaTop;
    bool wordWrap = false;
    TColor colorTo = clNone;
    // The hook may change the brush and the state and ask for a gradient end colour; clNone means
    // a plain fill.
    GetCellAppearance(Canvas, ACol, ARow, hAlign, vAlign, wordWrap, colorTo, true, true, false, State);
    const bool fixed = State & gdFixed;
    Canvas.Pen.Color = Canvas.Brush.Color;
    // The current row is tinted in every column except the current one.
    if (activeRowShow_ && ARow == Row() && ACol != Col())
        Canvas.Brush.Color = activeRowColor_;

    if (colorTo == clNone)
        Canvas.FillRect(Rect);
    else
        Canvas.FillGradient(Rect, Canvas.Brush.Color, colorTo, 64, false);

    const int right = Rect.left() + Rect.width();
    const int bottom = Rect.top() + Rect.height();
    int inset = 0;
    bool lines = true;
    // Fixed cells get grey lines of width 1. Other cells get the grid's own width, with the lines
    // pulled in by half of it, rounded up: a width of 3 gives an inset of 2. A width of 0 draws no
    // lines.
    if (fixed) {
        Canvas.Pen = TGridPen{0x808080, 1, Qt::SolidLine};
        inset = 1;
    } else if (gridLineWidth_ > 0) {
        Canvas.Pen = TGridPen{gridLineColor_, gridLineWidth_, Qt::SolidLine};
        inset = (gridLineWidth_ + 1) / 2;
    } else {
        lines = false;
    }
    const TGridOptions opts = Options();
    // Only the bottom and right edges are drawn, so each line between two cells is drawn once. A
    // tree column shows no horizontal lines.
    if (lines && (((opts & goHorzLine) && !fixed) || ((opts & goFixedHorzLine) && fixed)) && !(ACol == 0 && HasNodes()))
        Canvas.Line(QPoint(Rect.left() - inset + 1, bottom - inset), QPoint(right - inset + 1, bottom - inset));
    if (lines && (((opts & goVertLine) && !fixed) || ((opts & goFixedVertLine) && fixed))) {
        const int x = right - inset + (layoutDirection() == Qt::RightToLeft ? 1 : 0);
        Canvas.Line(QPoint(x, bottom - inset), QPoint(x, Rect.top() - inset));
    }
    // The content stays inside the lines, by 1 pixel on fixed cells and by the line width
    // elsewhere.
    const int shrink = fixed ? 1 : gridLineWidth_;
    DrawCellContent(Canvas, ACol, ARow, Rect.adjusted(shrink, shrink, -shrink, -shrink), State);
}

// --- selection, keys, wheel and scrolling ----------------------------------------------------------

bool TBaseGrid::SelectCell(int ACol, int ARow)
{
    // The old and the new cell are repainted as whole merged areas, which the base class would not
    // do.
    InvalidateCell(Col(), Row());
    const bool result = TDrawGrid::SelectCell(ACol, ARow);
    InvalidateCell(ACol, ARow);
    return result;
}

// Moves the current cell from inside a merged area to its base.
void TBaseGrid::SnapToBaseCell()
{
    if (!HasCellProperties(Col(), Row()))
        return;
    const TGridCoord b = BaseCell(Col(), Row());
    if (b.X != Col())
        SetCol(b.X);
    if (b.Y != Row())
        SetRow(b.Y);
}

void TBaseGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const int col = Col();
    const int row = Row();
    const TCellProperties* p = FindCellProperties(col, row);
    const TGridCoord b = BaseCell(col, row);
    const TCellProperties* base = p ? FindCellProperties(b.X, b.Y) : nullptr;
    switch (Key) {
    case Qt::Key_PageDown:
        // With a footer row, when the test here finds the view at the end, the current row first
        // goes to the row above the footer.
        if (footerRow_ && RowCount() >= 2 && VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1)
            SetRow(RowCount() - 2);
        break;
    case Qt::Key_Right:
        // From inside a merged area the current column first jumps to the area's last column, so
        // the base class's step leaves the area: in columns 2 to 4, Right from 2 goes to 4 and
        // then on to 5.
        if (base && b.X + base->CellSpanX >= col && col < ColCount() - 1 && b.X < ColCount() - 1)
            SetCol(std::min(b.X + base->CellSpanX, ColCount() - 1));
        break;
    case Qt::Key_Down:
        if (base && b.Y + base->CellSpanY >= row && row < RowCount() - 1 && b.Y < RowCount() - 1)
            SetRow(std::min(b.Y + base->CellSpanY, RowCount() - 1));
        break;
    case Qt::Key_Left:
        // Left first goes to the base column, so the base class's step lands left of the area.
        if (p && b.X < col && col > FixedCols() && b.X >= 1)
            SetCol(b.X);
        break;
    case Qt::Key_Up:
        if (p && b.Y < row && row > FixedRows() && b.Y >= 1)
            SetRow(b.Y);
        break;
    default:
        break;
    }
    TDrawGrid::KeyDown(Key, Shift);
    // Whatever step was taken, a landing inside an area snaps to its base.
    SnapToBaseCell();
}

bool TBaseGrid::DoMouseWheelDown()
{
    // From a merged area the step starts at its last row; from its base the next row would
    // snap back to the base, and the wheel could never pass the area.
    int row = Row();
    if (HasCellProperties(Col(), row)) {
        const TGridCoord b = BaseCell(Col(), row);
        if (const TCellProperties* base = FindCellProperties(b.X, b.Y); base && base->CellSpanY > 0)
            row = b.Y + base->CellSpanY;
    }
    if (row < RowCount() - 1)
        SetRow(row + 1);
    // With a footer shown, the view scrolls one row so that the new current row stays in sight
    // above the footer.
    if (footerRow_ && Row() < RowCount() - 1 && VisibleRowCount() < Row() - TopRow())
        SetTopRow(TopRow() + 1);
    SnapToBaseCell();
    return true;
}

bool TBaseGrid::DoMouseWheelUp()
{
    // Never enters the fixed rows; from inside an area the snap then moves to its base.
    if (Row() > FixedRows())
        SetRow(Row() - 1);
    SnapToBaseCell();
    return true;
}

void TBaseGrid::wheelEvent(QWheelEvent* e)
{
    // Each notch (120 units) moves the current row by one.
    wheelRemainder_ += e->angleDelta().y();
    while (wheelRemainder_ <= -120) {
        wheelRemainder_ += 120;
        DoMouseWheelDown();
    }
    while (wheelRemainder_ >= 120) {
        wheelRemainder_ -= 120;
        DoMouseWheelUp();
    }
    e->accept();
}

void TBaseGrid::TopLeftChanged()
{
    TDrawGrid::TopLeftChanged();
    // Merged areas in the fixed cells take part of their picture from the scrolled cells.
    for (int r = TopRow(); r <= std::min(TopRow() + VisibleRowCount(), RowCount() - 1); ++r)
        for (int c = 0; c < FixedCols(); ++c)
            if (IsMergedCell(c, r))
                InvalidateCell(c, r);
    // The same for merged areas in the fixed rows across the visible columns.
    for (int c = LeftCol(); c <= std::min(LeftCol() + VisibleColCount(), ColCount() - 1); ++c)
        for (int r = 0; r < FixedRows(); ++r)
            if (IsMergedCell(c, r))
                InvalidateCell(c, r);
}
