// The grid's core: the column and row axes, TCustomGrid's sizes, scrolling, selection, the
// moving, inserting and deleting of columns and rows, and the default hooks. Keyboard and mouse
// are in gridinput.cpp, the inplace editor in gridinplaceedit.cpp, painting in
// gridpainting.cpp, TDrawGrid and TStringGrid in drawgrids.cpp.
#include "platform/vcl/grids.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>

#include <algorithm>

#include "platform/rtl/sysutils.h"
#include "platform/vcl/gridshared.h"

using griddetail::gridIndexError;

// Throws a translated Exception and never returns, so callers need no code after it for the bad
// index.
void griddetail::gridIndexError()
{
    throw Exception(QCoreApplication::translate("TCustomGrid", "Gitterindex außerhalb des gültigen Bereichs"));
}

namespace {

// Shifts an index the way a move of `from` to `to` shifts the item it names.
int movedIndex(int index, int from, int to)
{
    // With from 1 and to 3, index 1 becomes 3, 2 becomes 1, 3 becomes 2 and 4 stays; with from 3
    // and to 1, 3 becomes 1, 1 becomes 2 and 2 becomes 3.
    if (index == from)
        return to;
    if (from < to && index > from && index <= to)
        return index - 1;
    if (from > to && index >= to && index < from)
        return index + 1;
    return index;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GridAxis

void GridAxis::SetCount(int count)
{
    count_ = count;
    // An empty sizes_ means every item has the default size; only an explicit list is resized,
    // with the default for new items.
    if (!sizes_.empty())
        sizes_.resize(size_t(count), defaultSize_);
    invalidate();
}

void GridAxis::SetFixed(int fixed)
{
    fixed_ = fixed;
    invalidate();
}

void GridAxis::SetDefaultSize(int size)
{
    defaultSize_ = size;
    // Dropping the explicit sizes gives every item the new default.
    sizes_.clear();
    invalidate();
}

void GridAxis::SetSize(int index, int size)
{
    // An unchanged size returns early, so setting a default size never allocates the explicit
    // list.
    if (size == Size(index))
        return;
    // The explicit list is created only when one item first differs from the default.
    if (sizes_.empty())
        sizes_.assign(size_t(count_), defaultSize_);
    sizes_[size_t(index)] = size;
    invalidate();
}

void GridAxis::SetLineWidths(int fixedLine, int line)
{
    fixedLine_ = fixedLine;
    line_ = line;
    invalidate();
}

void GridAxis::buildPrefix() const
{
    // prefix_ holds count_ + 1 entries; entry i is the sum of the extents before item i and the
    // last one the total length.
    prefix_.resize(size_t(count_) + 1);
    prefix_[0] = 0;
    for (int i = 0; i < count_; ++i)
        prefix_[size_t(i) + 1] = prefix_[size_t(i)] + Extent(i);
    prefixDirty_ = false;
}

int64_t GridAxis::Offset(int index) const
{
    // The index is clamped to 0..count_, so Offset(count_) gives the whole length of the axis.
    index = std::clamp(index, 0, count_);
    if (sizes_.empty()) {
        const int f = std::min(index, fixed_);
        return int64_t(f) * (defaultSize_ + fixedLine_) + int64_t(index - f) * (defaultSize_ + line_);
    }
    if (prefixDirty_)
        buildPrefix();
    return prefix_[size_t(index)];
}

// Returns the item holding the offset, -1 before the start and count_ at or past the end.
int GridAxis::IndexAt(int64_t offset) const
{
    if (offset < 0)
        return -1;
    if (sizes_.empty()) {
        const int64_t fixedExtent = defaultSize_ + fixedLine_;
        const int64_t extent = defaultSize_ + line_;
        const int64_t fixedTotal = int64_t(fixed_) * fixedExtent;
        if (offset < fixedTotal)
            return fixedExtent > 0 ? int(offset / fixedExtent) : fixed_;
        if (extent <= 0)
            return count_;
        return int(std::min<int64_t>(count_, fixed_ + (offset - fixedTotal) / extent));
    }
    if (prefixDirty_)
        buildPrefix();
    // upper_bound finds the first entry past the offset, the one before it starts the item; with
    // prefix {0, 65, 130}, offset 65 gives item 1.
    const auto it = std::upper_bound(prefix_.begin(), prefix_.end(), offset);
    return std::min(count_, int(it - prefix_.begin()) - 1);
}

void GridAxis::Move(int from, int to)
{
    // With only default sizes a move changes no size, so nothing needs doing.
    if (sizes_.empty() || from == to)
        return;
    const int size = sizes_[size_t(from)];
    sizes_.erase(sizes_.begin() + from);
    sizes_.insert(sizes_.begin() + to, size);
    invalidate();
}

// indices must be ascending and distinct: the walk compacts the list from the first removed index
// and skips each removed one in turn.
void GridAxis::RemoveSet(const std::vector<int>& indices)
{
    if (indices.empty())
        return;
    if (!sizes_.empty()) {
        size_t w = size_t(indices.front());
        size_t next = 0;
        for (size_t r = w; r < sizes_.size(); ++r) {
            if (next < indices.size() && size_t(indices[next]) == r) {
                ++next;
                continue;
            }
            sizes_[w++] = sizes_[r];
        }
        sizes_.resize(w);
    }
    // The count drops by the number of indices even when there is no explicit list.
    count_ -= int(indices.size());
    invalidate();
}

// at holds the new items' final positions in ascending order and sizes their sizes; with 3 items
// and at {1, 3} the result is old 0, new, old 1, new, old 2.
void GridAxis::InsertSet(const std::vector<int>& at, const std::vector<int>& sizes)
{
    if (at.empty())
        return;
    const int newCount = count_ + int(at.size());
    const bool allDefault = std::all_of(sizes.begin(), sizes.end(), [this](int s) { return s == defaultSize_; });
    // Only default sizes keep the list empty and just raise the count.
    if (sizes_.empty() && allDefault) {
        count_ = newCount;
        invalidate();
        return;
    }
    if (sizes_.empty())
        sizes_.assign(size_t(count_), defaultSize_);
    std::vector<int> merged(static_cast<size_t>(newCount));
    size_t old = 0;
    size_t next = 0;
    for (int i = 0; i < newCount; ++i) {
        if (next < at.size() && at[next] == i)
            merged[size_t(i)] = sizes[next++];
        else
            merged[size_t(i)] = sizes_[old++];
    }
    sizes_ = std::move(merged);
    count_ = newCount;
    invalidate();
}

// ---------------------------------------------------------------------------------------------
// TCustomGrid

TCustomGrid::TCustomGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    color_ = palette().color(QPalette::Base);
    fixedColor_ = palette().color(QPalette::Button);
    // Defaults: 5 by 5 cells of 64 by 24 with one fixed column and row; the tab stop and
    // user-sized lists hold one entry per column.
    cols_.SetDefaultSize(64);
    rows_.SetDefaultSize(24);
    cols_.SetCount(5);
    rows_.SetCount(5);
    cols_.SetFixed(1);
    rows_.SetFixed(1);
    tabStops_.assign(5, 1);
    userSized_.assign(5, 0);
    updateLineWidths();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // The grid paints every pixel of the viewport itself, so no background fill is needed.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking delivers moves with no button held, for the sizing cursor in MouseMove.
    viewport()->setMouseTracking(true);
    // Without tracking a dragged thumb reports its value only on release; SetOptions turns
    // tracking on for goThumbTracking.
    verticalScrollBar()->setTracking(false);
    horizontalScrollBar()->setTracking(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // Values set by UpdateScrollRange are ignored, so setting a bar never calls back into
        // scrolling.
        if (!updatingScrollBars_)
            VertScrollBarMoved(v);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!updatingScrollBars_)
            SetLeftCol(v);
    });
    UpdateScrollRange();
}

TCustomGrid::~TCustomGrid()
{
    // The editor must not write into a grid that is going away.
    editorBusy_ = true;
    delete editor_;
    editor_ = nullptr;
}

void TCustomGrid::updateLineWidths()
{
    const int w = gridLineWidth_;
    // An option that is off gives its lines width 0; the fixed items and the others get separate
    // widths per axis.
    cols_.SetLineWidths(options_ & goFixedVertLine ? w : 0, options_ & goVertLine ? w : 0);
    rows_.SetLineWidths(options_ & goFixedHorzLine ? w : 0, options_ & goHorzLine ? w : 0);
}

void TCustomGrid::SetColCount(int value)
{
    // At least one column; the fixed count drops to value - 1 when needed, so one scrollable
    // column always remains.
    value = std::max(value, 1);
    if (value == ColCount())
        return;
    const int old = ColCount();
    if (value <= FixedCols())
        cols_.SetFixed(value - 1);
    cols_.SetCount(value);
    // New columns are tab stops and not user-sized.
    tabStops_.resize(size_t(value), 1);
    userSized_.resize(size_t(value), 0);
    columnFitDue_ = true;
    sizeChangedInternal(old, RowCount());
}

void TCustomGrid::SetRowCount(int value)
{
    value = std::max(value, 1);
    if (value == RowCount())
        return;
    const int old = RowCount();
    if (value <= FixedRows())
        rows_.SetFixed(value - 1);
    rows_.SetCount(value);
    sizeChangedInternal(ColCount(), old);
}

void TCustomGrid::sizeChangedInternal(int oldCols, int oldRows)
{
    // The editor is cancelled while its cell still has its old coordinates, before they are
    // clamped.
    if (editorMode_ && (Col() >= ColCount() || Row() >= RowCount()))
        CancelEditor();
    // Current cell, anchor, left column and top row are all clamped before the SizeChanged hook
    // sees the old counts.
    auto clampCoord = [this](TGridCoord& c) {
        c.X = std::clamp(c.X, FixedCols(), ColCount() - 1);
        c.Y = std::clamp(c.Y, FixedRows(), RowCount() - 1);
    };
    clampCoord(current_);
    clampCoord(anchor_);
    leftCol_ = std::clamp(leftCol_, FixedCols(), std::max(FixedCols(), maxLeftCol()));
    topRow_ = std::clamp(topRow_, FixedRows(), std::max(FixedRows(), maxTopRow()));
    SizeChanged(oldCols, oldRows);
    UpdateScrollRange();
    placeEditor();
    viewport()->update();
}

void TCustomGrid::SetFixedCols(int value)
{
    // At least one column must stay scrollable, so any value outside 0..ColCount()-1 throws.
    if (value < 0 || value >= ColCount())
        throw Exception(QCoreApplication::translate(
            "TCustomGrid", "Die Anzahl der fixierten Spalten muss kleiner sein als die Spaltenanzahl"));
    cols_.SetFixed(value);
    updateLineWidths();
    sizeChangedInternal(ColCount(), RowCount());
}

void TCustomGrid::SetFixedRows(int value)
{
    if (value < 0 || value >= RowCount())
        throw Exception(QCoreApplication::translate(
            "TCustomGrid", "Die Anzahl der fixierten Zeilen muss kleiner sein als die Zeilenanzahl"));
    rows_.SetFixed(value);
    updateLineWidths();
    sizeChangedInternal(ColCount(), RowCount());
}

void TCustomGrid::SetDefaultColWidth(int value)
{
    cols_.SetDefaultSize(std::max(value, 0));
    // A new default width clears every user-sized flag and every explicit width.
    std::fill(userSized_.begin(), userSized_.end(), 0);
    columnFitDue_ = true;
    ColWidthsChanged();
    UpdateScrollRange();
    placeEditor();
    viewport()->update();
}

void TCustomGrid::SetDefaultRowHeight(int value)
{
    rows_.SetDefaultSize(std::max(value, 0));
    RowHeightsChanged();
    UpdateScrollRange();
    placeEditor();
    viewport()->update();
}

int TCustomGrid::ColWidths(int ACol) const
{
    if (ACol < 0 || ACol >= ColCount())
        gridIndexError();
    // The widths are a view of the texts: fitting them first is no change of the grid.
    const_cast<TCustomGrid*>(this)->FitColumns();
    return cols_.Size(ACol);
}

void TCustomGrid::SetColWidths(int ACol, int value)
{
    if (ACol < 0 || ACol >= ColCount())
        gridIndexError();
    value = std::max(value, 0);
    // The flag is cleared and a column fit marked due even when the width stays the same.
    userSized_[size_t(ACol)] = 0;
    columnFitDue_ = true;
    if (value == cols_.Size(ACol))
        return;
    cols_.SetSize(ACol, value);
    ColWidthsChanged();
    UpdateScrollRange();
    placeEditor();
    viewport()->update();
}

int TCustomGrid::RowHeights(int ARow) const
{
    if (ARow < 0 || ARow >= RowCount())
        gridIndexError();
    return rows_.Size(ARow);
}

void TCustomGrid::SetRowHeights(int ARow, int value)
{
    if (ARow < 0 || ARow >= RowCount())
        gridIndexError();
    value = std::max(value, 0);
    if (value == rows_.Size(ARow))
        return;
    rows_.SetSize(ARow, value);
    RowHeightsChanged();
    UpdateScrollRange();
    placeEditor();
    viewport()->update();
}

void TCustomGrid::SetGridLineWidth(int value)
{
    value = std::max(value, 0);
    if (value == gridLineWidth_)
        return;
    gridLineWidth_ = value;
    updateLineWidths();
    UpdateScrollRange();
    placeEditor();
    viewport()->update();
}

int TCustomGrid::cellLeft(int ACol) const
{
    // Fixed columns stand at their own offsets; a scrollable column is placed after the fixed
    // width relative to the left column, so one scrolled off to the left gets a negative position.
    if (ACol < FixedCols())
        return int(cols_.Offset(ACol));
    return fixedWidth() + int(cols_.Offset(ACol) - cols_.Offset(leftCol_));
}

int TCustomGrid::cellTop(int ARow) const
{
    if (ARow < FixedRows())
        return int(rows_.Offset(ARow));
    return fixedHeight() + int(rows_.Offset(ARow) - rows_.Offset(topRow_));
}

namespace {

// The smallest first scrollable index that still shows the last one, given the room left
// beside the fixed cells.
int maxFirst(const GridAxis& axis, int avail)
{
    // With 10 rows of extent 25, one fixed and 100 pixels of room: need is 250 - 100 = 150,
    // IndexAt(150) is 6 and row 6 starts exactly there, so rows 6 to 9 fill the room.
    const int count = axis.Count();
    if (count <= axis.Fixed())
        return axis.Fixed();
    // With no room at all, only the last index is allowed to show it.
    if (avail <= 0)
        return count - 1;
    const int64_t need = axis.Offset(count) - avail;
    int t = axis.IndexAt(std::max<int64_t>(need, axis.Offset(axis.Fixed())));
    // IndexAt gives the item holding need; when it starts before need, the next one is the first
    // that lets the end fit.
    if (t < count && axis.Offset(t) < need)
        ++t;
    return std::clamp(t, axis.Fixed(), count - 1);
}

// Counts items from first whose size fits; a line after the last counted item may lie outside the
// room.
int fullyVisible(const GridAxis& axis, int first, int avail)
{
    int n = 0;
    int64_t pos = 0;
    for (int i = first; i < axis.Count(); ++i) {
        if (pos + axis.Size(i) > avail)
            break;
        ++n;
        pos += axis.Extent(i);
    }
    return n;
}

}  // namespace

int TCustomGrid::maxLeftCol() const
{
    return maxFirst(cols_, viewport()->width() - fixedWidth());
}

int TCustomGrid::maxTopRow() const
{
    return maxFirst(rows_, viewport()->height() - fixedHeight());
}

int TCustomGrid::VisibleColCount() const
{
    return fullyVisible(cols_, leftCol_, viewport()->width() - fixedWidth());
}

int TCustomGrid::VisibleRowCount() const
{
    return fullyVisible(rows_, topRow_, viewport()->height() - fixedHeight());
}

void TCustomGrid::SetLeftCol(int value)
{
    value = std::clamp(value, FixedCols(), std::max(FixedCols(), maxLeftCol()));
    if (value == leftCol_)
        return;
    const int old = leftCol_;
    leftCol_ = value;
    const int fw = fixedWidth();
    const QRect body(fw, 0, viewport()->width() - fw, viewport()->height());
    // dx is positive when the view moves left, shifting the pixels right.
    const int64_t dx = cols_.Offset(old) - cols_.Offset(value);
    // Only the newly exposed columns are drawn; the rest is moved on screen.
    if (std::abs(dx) < body.width() && !canvas_)
        viewport()->scroll(int(dx), 0, body);
    else
        viewport()->update(body);
    // UpdateScrollRange also moves the bar to the new value without calling back here.
    UpdateScrollRange();
    placeEditor();
    TopLeftChanged();
}

void TCustomGrid::SetTopRow(int value)
{
    value = std::clamp(value, FixedRows(), std::max(FixedRows(), maxTopRow()));
    if (value == topRow_)
        return;
    const int old = topRow_;
    topRow_ = value;
    const int fh = fixedHeight();
    const QRect body(0, fh, viewport()->width(), viewport()->height() - fh);
    const int64_t dy = rows_.Offset(old) - rows_.Offset(value);
    if (std::abs(dy) < body.height() && !canvas_)
        viewport()->scroll(0, int(dy), body);
    else
        viewport()->update(body);
    UpdateScrollRange();
    placeEditor();
    TopLeftChanged();
}

QRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    const_cast<TCustomGrid*>(this)->FitColumns();
    // Returns an empty rect outside the grid, for cells scrolled off before the first visible one
    // and for cells that start beyond the viewport; a partly visible cell gets its full rect.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        return {};
    if ((ACol >= FixedCols() && ACol < leftCol_) || (ARow >= FixedRows() && ARow < topRow_))
        return {};
    const int x = cellLeft(ACol);
    const int y = cellTop(ARow);
    if (x >= viewport()->width() || y >= viewport()->height())
        return {};
    return QRect(x, y, cols_.Size(ACol), rows_.Size(ARow));
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const
{
    const_cast<TCustomGrid*>(this)->FitColumns();
    auto axisCoord = [](const GridAxis& axis, int first, int fixedExtent, int p) {
        if (p < 0)
            return -1;
        // Points past the fixed part are shifted into axis offsets: with a fixed width of 65 and
        // the first column at offset 195, p 100 gives offset 230.
        int i = p < fixedExtent ? axis.IndexAt(p) : axis.IndexAt(p - fixedExtent + axis.Offset(first));
        // IndexAt returns the count past the last item, which is reported as -1.
        return i >= 0 && i < axis.Count() ? i : -1;
    };
    TGridCoord c;
    c.X = axisCoord(cols_, leftCol_, fixedWidth(), X);
    c.Y = axisCoord(rows_, topRow_, fixedHeight(), Y);
    // A point outside the cells on either axis gives (-1, -1) for both.
    if (c.X < 0 || c.Y < 0)
        c = {-1, -1};
    return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const
{
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

int TCustomGrid::GridWidth() const
{
    // The cells' width from the left edge, cut to the viewport.
    const int64_t w = fixedWidth() + cols_.Offset(ColCount()) - cols_.Offset(leftCol_);
    return int(std::min<int64_t>(w, viewport()->width()));
}

int TCustomGrid::GridHeight() const
{
    const int64_t h = fixedHeight() + rows_.Offset(RowCount()) - rows_.Offset(topRow_);
    return int(std::min<int64_t>(h, viewport()->height()));
}

void TCustomGrid::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    UpdateScrollRange();
}

void TCustomGrid::UpdateScrollRange()
{
    // The flag also blocks re-entry while the bars are being set.
    if (updatingScrollBars_)
        return;
    updatingScrollBars_ = true;
    // Showing or hiding one bar changes the room for the cells; a second pass settles it.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize before = viewport()->size();
        const bool vert = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
        const bool horz = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
        setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        UpdateVertScrollBar(verticalScrollBar());
        QScrollBar* h = horizontalScrollBar();
        // The bar's values are column indices from FixedCols to the largest left column, with one
        // visible page as its step.
        h->setRange(FixedCols(), std::max(FixedCols(), maxLeftCol()));
        h->setPageStep(std::max(1, VisibleColCount()));
        h->setValue(leftCol_);
        if (viewport()->size() == before)
            break;
    }
    ScrollBarsUpdated();
    updatingScrollBars_ = false;
}

void TCustomGrid::UpdateVertScrollBar(QScrollBar* bar)
{
    // The vertical bar works in row indices the same way.
    bar->setRange(FixedRows(), std::max(FixedRows(), maxTopRow()));
    bar->setPageStep(std::max(1, VisibleRowCount()));
    bar->setValue(topRow_);
}

void TCustomGrid::VertScrollBarMoved(int value)
{
    SetTopRow(value);
}

void TCustomGrid::SetCol(int value)
{
    // Same column as before does nothing, and no Click fires.
    if (value != Col())
        FocusCell(value, Row(), true);
}

void TCustomGrid::SetRow(int value)
{
    if (value != Row())
        FocusCell(Col(), value, true);
}

TGridRect TCustomGrid::Selection() const
{
    TGridRect r;
    r.Top = std::min(current_.Y, anchor_.Y);
    r.Bottom = std::max(current_.Y, anchor_.Y);
    // Under goRowSelect the selection spans every scrollable column whatever the anchor.
    if (options_ & goRowSelect) {
        r.Left = FixedCols();
        r.Right = ColCount() - 1;
    } else {
        r.Left = std::min(current_.X, anchor_.X);
        r.Right = std::max(current_.X, anchor_.X);
    }
    return r;
}

void TCustomGrid::SetSelection(const TGridRect& value)
{
    auto valid = [this](int c, int r) {
        return c >= FixedCols() && c < ColCount() && r >= FixedRows() && r < RowCount();
    };
    // Both corners must be scrollable cells, or it throws.
    if (!valid(value.Left, value.Top) || !valid(value.Right, value.Bottom))
        gridIndexError();
    const TGridRect old = Selection();
    if (editorMode_)
        HideEditor();
    // The top-left corner becomes the current cell and the bottom-right the anchor; SelectCell is
    // not asked and Click does not fire.
    current_ = {value.Left, value.Top};
    anchor_ = {value.Right, value.Bottom};
    SelectionMoved(old);
    invalidateSelection(old);
    invalidateSelection(Selection());
    ClampInView(current_.X, current_.Y);
}

void TCustomGrid::SetOptions(TGridOptions value)
{
    if (value == options_)
        return;
    const TGridOptions old = options_;
    options_ = value;
    // The editor closes when editing is turned off or row selection on.
    if (editorMode_ && (!(value & goEditing) || (value & goRowSelect)))
        HideEditor();
    // Without range selection the anchor collapses onto the current cell.
    if (!(value & goRangeSelect))
        anchor_ = current_;
    verticalScrollBar()->setTracking(value & goThumbTracking);
    horizontalScrollBar()->setTracking(value & goThumbTracking);
    const TGridOptions lines = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    // Line widths, scroll range and editor place change only when a line option differs.
    if ((old & lines) != (value & lines)) {
        updateLineWidths();
        UpdateScrollRange();
        placeEditor();
    }
    if ((value & goAlwaysShowEditor) && (value & goEditing) && hasFocus())
        ShowEditor();
    viewport()->update();
}

bool TCustomGrid::TabStops(int ACol) const
{
    if (ACol < 0 || ACol >= ColCount())
        gridIndexError();
    return tabStops_[size_t(ACol)] != 0;
}

void TCustomGrid::SetTabStops(int ACol, bool value)
{
    if (ACol < 0 || ACol >= ColCount())
        gridIndexError();
    tabStops_[size_t(ACol)] = value ? 1 : 0;
}

void TCustomGrid::SetDefaultDrawing(bool value)
{
    defaultDrawing_ = value;
    viewport()->update();
}

void TCustomGrid::SetColor(const QColor& value)
{
    color_ = value;
    viewport()->update();
}

void TCustomGrid::SetFixedColor(const QColor& value)
{
    fixedColor_ = value;
    viewport()->update();
}

// --- selection and movement ------------------------------------------------------------------

QRect TCustomGrid::BoxRect(const TGridRect& r) const
{
    // Only the visible part is returned: an out-of-range start gives an empty rect, an end past
    // the grid is cut to the last cell.
    if (r.Left < 0 || r.Top < 0 || r.Left >= ColCount() || r.Top >= RowCount())
        return {};
    const TGridRect inside{r.Left, r.Top, std::min(r.Right, ColCount() - 1), std::min(r.Bottom, RowCount() - 1)};
    auto span = [](const GridAxis& axis, int first, int fixedExtent, int viewportExtent, int a, int b, int& from,
                   int& to) {
        // Pixel range [from, to) of the visible part of indices a..b.
        from = to = 0;
        int lo = a;
        // A range starting in the scrolled-off part begins at the first visible index; one running
        // from the fixed cells into that part ends at the last fixed item, and a range lying
        // wholly in it gives false.
        if (lo >= axis.Fixed() && lo < first)
            lo = first;
        if (a < axis.Fixed() && b >= axis.Fixed() && b < first)
            b = axis.Fixed() - 1;
        if (lo > b)
            return false;
        auto pos = [&](int i) {
            return i < axis.Fixed() ? axis.Offset(i) : fixedExtent + axis.Offset(i) - axis.Offset(first);
        };
        // Both ends are cut to the viewport, so a range past its edge yields from == to and is
        // empty.
        from = int(std::min<int64_t>(pos(lo), viewportExtent));
        to = int(std::min<int64_t>(pos(b) + axis.Extent(b), viewportExtent));
        return from < to;
    };
    int x0, x1, y0, y1;
    if (!span(cols_, leftCol_, fixedWidth(), viewport()->width(), inside.Left, inside.Right, x0, x1) ||
        !span(rows_, topRow_, fixedHeight(), viewport()->height(), inside.Top, inside.Bottom, y0, y1))
        return {};
    // QRect takes inclusive corners, hence the minus one on the exclusive ends.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

void TCustomGrid::invalidateSelection(const TGridRect& r)
{
    const QRect box = BoxRect(r);
    if (!box.isEmpty())
        viewport()->update(box);
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        gridIndexError();
    // SelectCell can veto the move, leaving cell, selection and editor as they were.
    if (!SelectCell(ACol, ARow))
        return;
    const bool moving = TGridCoord{ACol, ARow} != current_;
    // The editor is closed only when the cell changes, and reopened on the new cell under
    // goAlwaysShowEditor.
    const bool reopen = editorMode_ && moving && (options_ & goAlwaysShowEditor);
    if (editorMode_ && moving)
        HideEditor();
    const TGridRect old = Selection();
    current_ = {ACol, ARow};
    // The anchor stays only when MoveAnchor is false and goRangeSelect is set.
    if (MoveAnchor || !(options_ & goRangeSelect))
        anchor_ = current_;
    SelectionMoved(old);
    // The old and the new selection are both repainted, so cells leaving the selection lose their
    // highlight.
    invalidateSelection(old);
    invalidateSelection(Selection());
    if (Show)
        ClampInView(ACol, ARow);
    if (reopen)
        ShowEditor();
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor)
{
    MoveColRow(ACol, ARow, MoveAnchor, true);
    // Click fires even when SelectCell refused the move.
    Click();
}

void TCustomGrid::ClampInView(int ACol, int ARow)
{
    FitColumns();
    auto clampAxis = [](const GridAxis& axis, int first, int avail, int index) {
        // A fixed index keeps the view, one before the first visible index becomes first, and one
        // that fits keeps the view.
        if (index < axis.Fixed())
            return first;
        if (index < first)
            return index;
        int64_t pos = axis.Offset(index) - axis.Offset(first);
        if (pos + axis.Size(index) <= avail)
            return first;
        // Walk back from the cell to the first index that still shows it whole.
        int t = index;
        int64_t h = axis.Size(index);
        while (t - 1 >= axis.Fixed() && h + axis.Extent(t - 1) <= avail) {
            h += axis.Extent(t - 1);
            --t;
        }
        return std::max(t, first);
    };
    SetLeftCol(clampAxis(cols_, leftCol_, viewport()->width() - fixedWidth(), ACol));
    SetTopRow(clampAxis(rows_, topRow_, viewport()->height() - fixedHeight(), ARow));
}

// --- structure --------------------------------------------------------------------------------

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount())
        gridIndexError();
    if (FromIndex == ToIndex)
        return;
    if (editorMode_)
        HideEditor();
    cols_.Move(FromIndex, ToIndex);
    // Tab stop and user-sized flags travel with the column.
    const char stop = tabStops_[size_t(FromIndex)];
    tabStops_.erase(tabStops_.begin() + FromIndex);
    tabStops_.insert(tabStops_.begin() + ToIndex, stop);
    const char sized = userSized_[size_t(FromIndex)];
    userSized_.erase(userSized_.begin() + FromIndex);
    userSized_.insert(userSized_.begin() + ToIndex, sized);
    ColumnMoved(FromIndex, ToIndex);
    // The hook sees the move before current cell and anchor follow it; both are kept out of the
    // fixed columns.
    current_.X = std::max(FixedCols(), movedIndex(current_.X, FromIndex, ToIndex));
    anchor_.X = std::max(FixedCols(), movedIndex(anchor_.X, FromIndex, ToIndex));
    viewport()->update();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() || ToIndex >= RowCount())
        gridIndexError();
    if (FromIndex == ToIndex)
        return;
    if (editorMode_)
        HideEditor();
    rows_.Move(FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    current_.Y = std::max(FixedRows(), movedIndex(current_.Y, FromIndex, ToIndex));
    anchor_.Y = std::max(FixedRows(), movedIndex(anchor_.Y, FromIndex, ToIndex));
    viewport()->update();
}

void TCustomGrid::InsertRow(int ARow)
{
    // ARow may equal the old count; the new row is added at the end and then moved into place.
    if (ARow < 0 || ARow > RowCount())
        gridIndexError();
    SetRowCount(RowCount() + 1);
    MoveRow(RowCount() - 1, ARow);
}

void TCustomGrid::DeleteRow(int ARow)
{
    if (ARow < 0 || ARow >= RowCount())
        gridIndexError();
    // The row is moved to the end and then cut off, so RowMoved sees it; a single row stays, as
    // SetRowCount never goes below 1.
    MoveRow(ARow, RowCount() - 1);
    SetRowCount(RowCount() - 1);
}

void TCustomGrid::DeleteRowSet(const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    // rows must be ascending and distinct, and at least one row must remain.
    if (int(rows.size()) >= RowCount() || rows.front() < 0 || rows.back() >= RowCount())
        gridIndexError();
    if (editorMode_)
        HideEditor();
    const int old = RowCount();
    // Each coordinate moves up by the number of removed rows above it.
    auto follow = [&rows](int y) { return y - int(std::lower_bound(rows.begin(), rows.end(), y) - rows.begin()); };
    current_.Y = follow(current_.Y);
    anchor_.Y = follow(anchor_.Y);
    topRow_ = follow(topRow_);
    rows_.RemoveSet(rows);
    // At least one scrollable row remains.
    if (RowCount() <= FixedRows())
        rows_.SetFixed(RowCount() - 1);
    sizeChangedInternal(ColCount(), old);
}

void TCustomGrid::InsertRowSet(const std::vector<int>& at, const std::vector<int>& heights)
{
    if (at.empty())
        return;
    const int old = RowCount();
    // at holds final positions in ascending order, one height each.
    if (at.front() < 0 || at.back() >= old + int(at.size()) || heights.size() != at.size())
        gridIndexError();
    if (editorMode_)
        HideEditor();
    // Each coordinate moves down by the number of rows put in at or above its new place.
    auto follow = [&at](int y) {
        size_t k = 0;
        // With at {1, 3}, y 2 counts both insertions and becomes 4, matching old rows 0, 1, 2
        // moving to 0, 2, 4.
        while (k < at.size() && at[k] <= y + int(k))
            ++k;
        return y + int(k);
    };
    current_.Y = follow(current_.Y);
    anchor_.Y = follow(anchor_.Y);
    rows_.InsertSet(at, heights);
    sizeChangedInternal(ColCount(), old);
}

void TCustomGrid::InsertColumn(int ACol)
{
    if (ACol < 0 || ACol > ColCount())
        gridIndexError();
    // Same as InsertRow: add at the end, then move into place.
    SetColCount(ColCount() + 1);
    MoveColumn(ColCount() - 1, ACol);
}

void TCustomGrid::DeleteColumn(int ACol)
{
    if (ACol < 0 || ACol >= ColCount())
        gridIndexError();
    // Same as DeleteRow: move to the end, then cut off.
    MoveColumn(ACol, ColCount() - 1);
    SetColCount(ColCount() - 1);
}

// --- repainting -------------------------------------------------------------------------------

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    // Only the visible part is repainted; a hidden cell gives an empty box and no update.
    invalidateSelection({ACol, ARow, ACol, ARow});
}

void TCustomGrid::InvalidateRow(int ARow)
{
    // The whole row, fixed columns included.
    invalidateSelection({0, ARow, ColCount() - 1, ARow});
}

void TCustomGrid::InvalidateCol(int ACol)
{
    invalidateSelection({ACol, 0, ACol, RowCount() - 1});
}

void TCustomGrid::InvalidateGrid()
{
    viewport()->update();
}

// --- default hooks ----------------------------------------------------------------------------

void TCustomGrid::DrawCell(int, int, const QRect&, TGridDrawState) {}
bool TCustomGrid::SelectCell(int, int)
{
    // The default accepts every cell; an override returning false stops MoveColRow.
    return true;
}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}
void TCustomGrid::SizeChanged(int, int) {}
void TCustomGrid::TopLeftChanged() {}
void TCustomGrid::ColWidthsChanged() {}
void TCustomGrid::RowHeightsChanged() {}
QString TCustomGrid::GetEditText(int, int)
{
    return {};
}
void TCustomGrid::SetEditText(int, int, const QString&) {}
int TCustomGrid::GetEditLimit()
{
    return 0;
}
QString TCustomGrid::GetEditMask(int, int)
{
    return {};
}

void TCustomGrid::Click()
{
    if (OnClick)
        OnClick(this);
}

// Called by focusOutEvent when the focus left the grid; does nothing by default.
void TCustomGrid::DoExit() {}

void TCustomGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}
