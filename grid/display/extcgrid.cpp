// TExtColumnGrid: the column items, their collection, and the column grid's answers to the per-cell
// questions from the items.
#include "grid/display/extcgrid.h"

#include <QMouseEvent>

#include "grid/display/extutil.h"

#include <algorithm>

namespace {

// Packs four values, each below 256, into one unsigned with the first value in the top byte;
// GetVersionNr returns it unchanged.
constexpr unsigned kColumnGridVersionNr = (3u << 24) | (0u << 16) | (0u << 8) | 5u;

}  // namespace

// --- TGridColumnItem ------------------------------------------------------------------------------

TGridColumnItem::TGridColumnItem(TGridColumnCollection* collection) : collection_(collection)
{
    // Only an item made inside a collection attached to a grid gets the grid's font, text colour
    // and background colour; an item without a collection, such as the grid's spare item, keeps
    // the declared defaults.
    if (TExtColumnGrid* grid = Grid()) {
        const TFont gridFont(grid->font(), FromQColor(grid->palette().color(QPalette::Text)));
        HeaderFont.Assign(gridFont);
        Font.Assign(gridFont);
        PrintFont.Assign(gridFont);
        Color = FromQColor(grid->Color());
    }
    // The handlers capture this, so any change to these three members repaints the grid at once
    // unless the grid is inside an update.
    HeaderFont.OnChange = [this] { repaintGrid(); };
    Font.OnChange = [this] { repaintGrid(); };
    Filter.OnChange = [this] { repaintGrid(); };
}

TGridColumnItem::~TGridColumnItem()
{
    // Drops the handlers that capture this before the members they live on are destroyed.
    HeaderFont.OnChange = nullptr;
    Font.OnChange = nullptr;
    Filter.OnChange = nullptr;
}

TExtColumnGrid* TGridColumnItem::Grid() const
{
    // Null when the item has no collection or the collection has no grid, and every grid-touching
    // method below turns into a plain store or a no-op then.
    return collection_ ? collection_->Grid() : nullptr;
}

int TGridColumnItem::Index() const
{
    // A linear search of the collection by pointer, so each call costs one pass over the items.
    return collection_ ? collection_->IndexOf(this) : -1;
}

int TGridColumnItem::Width() const
{
    const TExtColumnGrid* grid = Grid();
    if (!grid)
        return 0;
    const int index = Index();
    // A real column whose display index is at or beyond ColCount, as a hidden column's may be,
    // cannot be asked for a live width and answers with the last width stored in width_.
    return grid->RealToDisplCol(index) < grid->ColCount() ? grid->GetColWidthReal(index) : width_;
}

void TGridColumnItem::SetWidth(int value)
{
    // The stored value is kept even without a grid, so a hidden column still reports it through
    // Width later.
    width_ = value;
    if (TExtColumnGrid* grid = Grid())
        grid->SetColWidthReal(Index(), value);
}

void TGridColumnItem::SetHeader(const QString& value)
{
    header_ = value;
    TExtColumnGrid* grid = Grid();
    // While a column moves, the cells move with it and the header cell is left alone.
    if (!grid || grid->columnMoving_ || grid->TCustomGrid::FixedRows() <= 0)
        return;
    // The header lives in row 0 of the column's display position; a column mapped outside
    // 0..ColCount-1 keeps header_ but no cell is written.
    const int col = grid->RealToDisplCol(Index());
    if (col >= 0 && col < grid->ColCount())
        grid->SetCellText(col, 0, value);
}

// Copies the look and editing settings only: Name, Tag, ComboItems, Color, Font, HeaderFont, the
// header, the width and ColumnPopupType are not touched, so an appended column keeps the grid's
// colour and font and a blank header.
void TGridColumnItem::takeOver(const TGridColumnItem& s)
{
    Alignment = s.Alignment;
    HeaderAlignment = s.HeaderAlignment;
    BorderPen = s.BorderPen;
    Borders = s.Borders;
    CheckFalse = s.CheckFalse;
    CheckTrue = s.CheckTrue;
    EditLength = s.EditLength;
    EditLink = s.EditLink;
    EditMask = s.EditMask;
    Editor = s.Editor;
    Fixed = s.Fixed;
    Password = s.Password;
    PrintBorderPen = s.PrintBorderPen;
    PrintBorders = s.PrintBorders;
    PrintColor = s.PrintColor;
    PrintFont.Assign(s.PrintFont);
    ReadOnly = s.ReadOnly;
    SortStyle = s.SortStyle;
    SortPrefix = s.SortPrefix;
    SortSuffix = s.SortSuffix;
    SpinMin = s.SpinMin;
    SpinMax = s.SpinMax;
    SpinStep = s.SpinStep;
    ColumnPopup = s.ColumnPopup;
    ShowBands = s.ShowBands;
    MinSize = s.MinSize;
    MaxSize = s.MaxSize;
    AutoMinSize = s.AutoMinSize;
    AutoMaxSize = s.AutoMaxSize;
    Filter.Assign(s.Filter);
    FilterCaseSensitive = s.FilterCaseSensitive;
    FloatFormat = s.FloatFormat;
}

// Self-assignment would repaint for nothing, so it is skipped.
void TGridColumnItem::Assign(const TGridColumnItem& source)
{
    if (&source == this)
        return;
    takeOver(source);
    Name = source.Name;
    Tag = source.Tag;
    ComboItems.Assign(source.ComboItems);
    Color = source.Color;
    Font.Assign(source.Font);
    // Goes through SetHeader so the new header also lands in this item's header cell when the item
    // sits in a grid.
    SetHeader(source.header_);
    // One repaint after all fields are copied; the font changes above may already have repainted
    // through their handlers.
    repaintGrid();
}

QString TGridColumnItem::DisplayName() const
{
    // Index is -1 outside a collection, giving "Column -1".
    if (header_.isEmpty())
        return QStringLiteral("Column %1").arg(Index());
    return QStringLiteral("Col %1: %2").arg(Index()).arg(header_);
}

void TGridColumnItem::repaintGrid() const
{
    // Repaints only when the grid is not inside BeginUpdate/EndUpdate, leaving the repaint to the
    // end of the update.
    if (TExtColumnGrid* grid = Grid(); grid && grid->UpdateCount() == 0)
        grid->InvalidateGrid();
}

// --- TGridColumnCollection ---------------------------------------------------------------------------

TGridColumnCollection::TGridColumnCollection(TExtColumnGrid* grid) : grid_(grid) {}

TGridColumnCollection::~TGridColumnCollection() = default;

int TGridColumnCollection::IndexOf(const TGridColumnItem* item) const
{
    // Compares pointers only; an item of another collection, or null, gives -1.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return int(i);
    return -1;
}

TGridColumnItem* TGridColumnCollection::Add()
{
    // The new item first gets the grid's font and colour from the constructor, then takeOver
    // copies the previous last item's settings, so appended columns look like their left
    // neighbour.
    auto item = std::make_unique<TGridColumnItem>(this);
    if (!items_.empty())
        item->takeOver(*items_.back());
    TGridColumnItem* added = item.get();
    items_.push_back(std::move(item));
    changed();
    return added;
}

TGridColumnItem* TGridColumnCollection::Insert(int index)
{
    // Out-of-range positions are pulled in rather than rejected: with 4 items, Insert(-3) goes to
    // 0 and Insert(99) to 4. Unlike Add, the item keeps the new-item values.
    index = std::clamp(index, 0, Count());
    auto item = std::make_unique<TGridColumnItem>(this);
    TGridColumnItem* inserted = item.get();
    items_.insert(items_.begin() + index, std::move(item));
    changed();
    return inserted;
}

void TGridColumnCollection::Delete(int index)
{
    // An out-of-range index is ignored silently; erasing destroys the item, so earlier pointers
    // from Items or ColumnItem to it no longer refer to a live item.
    if (index < 0 || index >= Count())
        return;
    items_.erase(items_.begin() + index);
    changed();
}

void TGridColumnCollection::Clear()
{
    if (items_.empty())
        return;
    items_.clear();
    changed();
}

void TGridColumnCollection::Move(int fromIndex, int toIndex)
{
    // Both indices must name existing items. With A B C D, Move(0, 2) erases A to leave B C D,
    // then inserts it at 2: B C A D.
    if (fromIndex < 0 || fromIndex >= Count() || toIndex < 0 || toIndex >= Count() || fromIndex == toIndex)
        return;
    // The item itself travels, so that every setting it has goes with it.
    std::unique_ptr<TGridColumnItem> item = std::move(items_[size_t(fromIndex)]);
    items_.erase(items_.begin() + fromIndex);
    items_.insert(items_.begin() + toIndex, std::move(item));
    changed();
}

void TGridColumnCollection::Assign(const TGridColumnCollection& source)
{
    if (&source == this)
        return;
    // Without the update bracket, Clear and every Insert would each run Update and resize the grid
    // once per item.
    BeginUpdate();
    Clear();
    for (const auto& item : source.items_)
        Insert(Count())->Assign(*item);
    EndUpdate();
}

void TGridColumnCollection::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate leaves the count at 0 and runs no update.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Update();
}

void TGridColumnCollection::changed()
{
    // Inside an update bracket the change is only recorded by the bracket; EndUpdate runs the one
    // Update.
    if (updateCount_ == 0)
        Update();
}

void TGridColumnCollection::Update()
{
    // UpdateSwitch is on while syncItems adds or frees items for a new ColCount; without this
    // return, Add would call Update, Update SetColCount, and SetColCount syncItems again.
    if (UpdateSwitch || !grid_ || grid_->IsLoading())
        return;
    // ColCount changes only when the item count (less hidden columns) differs and exceeds the
    // fixed columns: with 2 fixed columns, 3 items give ColCount 3, while 2 items leave ColCount
    // as it is.
    const int n = Count() - grid_->HiddenColCount();
    // SetColCount then calls syncItems, which pads or trims the items to the count the base grid
    // actually set.
    if (n != grid_->ColCount() && n > grid_->TCustomGrid::FixedCols())
        grid_->SetColCount(n);
    if (grid_->TCustomGrid::FixedRows() > 0)
        grid_->headersFromItems();
    if (grid_->UpdateCount() == 0)
        grid_->InvalidateGrid();
}

// --- TExtColumnGrid ------------------------------------------------------------------------------------

TExtColumnGrid::TExtColumnGrid(QWidget* parent) : TExtStringGrid(parent), columns_(CreateColumns())
{
    // Creates one item per initial column with the switch on, so building the grid does not run
    // Update back into SetColCount.
    syncItems(true);
    virtCheckGraphic_ = std::make_unique<TCellGraphic>();
    virtCheckGraphic_->CellType = ctVirtCheckBox;
}

TExtColumnGrid::~TExtColumnGrid() = default;

std::unique_ptr<TGridColumnCollection> TExtColumnGrid::CreateColumns()
{
    return std::make_unique<TGridColumnCollection>(this);
}

TGridColumnItem* TExtColumnGrid::ColumnItem(int ACol) const
{
    return ACol >= 0 && ACol < columns_->Count() ? columns_->Items(ACol) : nullptr;
}

void TExtColumnGrid::syncItems(bool updateSwitch)
{
    // The previous switch value is restored afterwards, so a caller that already turned it on,
    // such as ColumnMoved, keeps it on.
    const bool old = columns_->UpdateSwitch;
    columns_->UpdateSwitch = updateSwitch;
    // Missing items come from Add and so take over the last item's settings; surplus items are
    // freed from the end.
    while (columns_->Count() < ColCount() + HiddenColCount())
        columns_->Add();
    while (columns_->Count() > ColCount() + HiddenColCount())
        columns_->Delete(columns_->Count() - 1);
    columns_->UpdateSwitch = old;
}

void TExtColumnGrid::headersFromItems()
{
    // One header per item, hidden columns' items included, in item order.
    QStringList headers;
    for (int i = 0; i < columns_->Count(); ++i)
        headers << columns_->Items(i)->Header();
    ColumnHeaders.Assign(headers);
}

void TExtColumnGrid::SetColCount(int value)
{
    // The base grid sets the count first; the items then follow the count it ended with.
    TExtStringGrid::SetColCount(value);
    syncItems(true);
}

void TExtColumnGrid::Loaded()
{
    // The base load has already set the stored column count before the items are brought in step.
    TExtStringGrid::Loaded();
    // Each item appended or freed now runs the collection's update at once: a form that stored
    // more columns than items ends with one column per item and one more.
    syncItems(false);
    // A second pass with the switch on brings the items to the column count left by the first pass
    // without running further updates.
    syncItems(true);
}

void TExtColumnGrid::InsertCols(int ACol, int AColCount)
{
    // A count of zero or less changes neither the grid nor the items.
    if (AColCount <= 0)
        return;
    const int before = ColCount();
    // While this flag is set, the ColumnMoved calls made by the base insertion pass straight
    // through and leave the items in place.
    structuralMove_ = true;
    TExtStringGrid::InsertCols(ACol, AColCount);
    structuralMove_ = false;
    // One collection update once every item is in: the columns are there already.
    columns_->BeginUpdate();
    // The item count follows the columns actually added: from 5 to 7 columns, Insert(ACol) runs
    // twice, each pushing the earlier new item right. The new items keep the new-item values.
    for (int i = 0; i < ColCount() - before; ++i)
        columns_->Insert(ACol);
    columns_->EndUpdate();
}

void TExtColumnGrid::RemoveCols(int ACol, int AColCount)
{
    if (AColCount <= 0)
        return;
    // As in InsertCols, the flag keeps the base removal's column moves from moving items.
    const int before = ColCount();
    structuralMove_ = true;
    TExtStringGrid::RemoveCols(ACol, AColCount);
    structuralMove_ = false;
    columns_->BeginUpdate();
    // Each Delete(ACol) shifts the following items left, so from 7 to 5 columns the items at ACol
    // and ACol + 1 go.
    for (int i = 0; i < before - ColCount(); ++i)
        columns_->Delete(ACol);
    columns_->EndUpdate();
}

void TExtColumnGrid::Group(int ACol)
{
    // ACol is a display column; fixed columns and columns past ColCount cannot be grouped.
    if (ACol < FixedCols() || ACol >= ColCount())
        return;
    // An existing group is undone first, so its column gets its settings back before spareItem_ is
    // overwritten.
    if (GroupColumn() >= 0)
        UnGroup();
    if (TGridColumnItem* item = ColumnItem(RealColIndex(ACol)))
        spareItem_.Assign(*item);
    TExtStringGrid::Group(ACol);
}

void TExtColumnGrid::UnGroup()
{
    // The group column is read before the base clears it; afterwards it is used to find the item
    // whose settings are restored.
    const int col = GroupColumn();
    TExtStringGrid::UnGroup();
    if (col < 0)
        return;
    if (TGridColumnItem* item = ColumnItem(col))
        item->Assign(spareItem_);
}

// --- the answers from the items ---------------------------------------------------------------------------

TGridColumnItem* TExtColumnGrid::colourItem(int ACol, int ARow) const
{
    // Fixed columns, rows below 0 and columns without an item never get an item.
    if (ACol < TCustomGrid::FixedCols() || ACol >= columns_->Count() || ARow < 0)
        return nullptr;
    // Excludes fixed right columns and footer rows. With ColCount 6, 1 fixed right column and 2
    // hidden columns, columns 7 and up get none; with RowCount 10 and 1 footer, row 9 gets none.
    if (ACol >= ColCount() - FixedRightCols() + HiddenColCount() || ARow >= RowCount() - FixedFooters())
        return nullptr;
    return columns_->Items(ACol);
}

TGridColumnItem* TExtColumnGrid::dataItem(int ACol, int ARow) const
{
    // Like colourItem, but header (fixed) rows get no item, so only data cells answer from the
    // column.
    return ARow >= TCustomGrid::FixedRows() ? colourItem(ACol, ARow) : nullptr;
}

bool TExtColumnGrid::IsColumnDataCell(int ACol, int ARow) const
{
    return dataItem(ACol, ARow) != nullptr;
}

void TExtColumnGrid::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TGridBrush& ABrush, TFont& AFont)
{
    // Built on colourItem, so header rows of a column get its HeaderFont, while only data rows
    // take the item's background colour.
    if (const TGridColumnItem* item = colourItem(ACol, ARow)) {
        const bool dataRow = ARow >= TCustomGrid::FixedRows();
        if (item->Fixed)
            ABrush.Color = FromQColor(FixedColor());
        else if (dataRow && !(item->ShowBands && Bands.Active()))
            ABrush.Color = item->Color;
        AFont.Assign(dataRow ? item->Font : item->HeaderFont);
    }
    // The base runs after the item has filled in the brush and font, so whatever the base sets
    // overrides the column.
    TExtStringGrid::DoGetCellColor(ACol, ARow, AState, ABrush, AFont);
}

void TExtColumnGrid::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TGridBrush& ABrush, TFont& AFont)
{
    if (const TGridColumnItem* item = dataItem(ACol, ARow)) {
        if (item->Fixed)
            ABrush.Color = FromQColor(FixedColor());
        else if (!(item->ShowBands && Bands.Active() && Bands.Print()))
            ABrush.Color = item->PrintColor;
        AFont.Assign(item->PrintFont);
    }
    TExtStringGrid::DoGetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void TExtColumnGrid::DoGetCellBorder(int ACol, int ARow, TGridPen& APen, TCellBorders& Borders)
{
    if (const TGridColumnItem* item = dataItem(ACol, ARow)) {
        Borders = item->Borders;
        APen = item->BorderPen;
    }
    TExtStringGrid::DoGetCellBorder(ACol, ARow, APen, Borders);
}

void TExtColumnGrid::DoGetCellPrintBorder(int ACol, int ARow, TGridPen& APen, TCellBorders& Borders)
{
    if (const TGridColumnItem* item = dataItem(ACol, ARow)) {
        Borders = item->PrintBorders;
        APen = item->PrintBorderPen;
    }
    TExtStringGrid::DoGetCellPrintBorder(ACol, ARow, APen, Borders);
}

void TExtColumnGrid::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    // Only the horizontal alignment comes from the column; the vertical one is left to the base.
    if (const TGridColumnItem* item = dataItem(ACol, ARow))
        HAlign = item->Alignment;
    TExtStringGrid::DoGetAlignment(ACol, ARow, HAlign, VAlign);
}

void TExtColumnGrid::DoGetEditorType(int ACol, int ARow, TEditorType& AEditor)
{
    if (const TGridColumnItem* item = dataItem(ACol, ARow))
        AEditor = item->Editor;
    TExtStringGrid::DoGetEditorType(ACol, ARow, AEditor);
}

void TExtColumnGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    if (const TGridColumnItem* item = dataItem(ACol, ARow))
        IsFixed = item->Fixed;
    TExtStringGrid::DoIsFixedCell(ACol, ARow, IsFixed);
}

void TExtColumnGrid::DoCanEditCell(int ACol, int ARow, bool& CanEdit)
{
    // Cells outside the column data area keep the base answer in full.
    const TGridColumnItem* item = dataItem(ACol, ARow);
    if (!item) {
        TExtStringGrid::DoCanEditCell(ACol, ARow, CanEdit);
        return;
    }
    // The column decides, not the grid's editing option: a check-box column of a grid that is not
    // edited still ticks.
    CanEdit = !item->ReadOnly && !item->Fixed;
    // The read-only flag of the cell's base cell (for a merged cell, the cell it is merged into)
    // also forbids editing.
    const TGridCoord b = BaseCell(ACol, ARow);
    if (const TCellProperties* p = FindCellProperties(b.X, b.Y); p && p->ReadOnly)
        CanEdit = false;
    if (OnCanEditCell)
        OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TExtColumnGrid::DoIsPasswordCell(int ACol, int ARow, bool& IsPassword)
{
    if (const TGridColumnItem* item = dataItem(ACol, ARow))
        IsPassword = item->Password;
    TExtStringGrid::DoIsPasswordCell(ACol, ARow, IsPassword);
}

void TExtColumnGrid::DoHasComboBox(int ACol, int ARow, bool& HasComboBox)
{
    if (const TGridColumnItem* item = dataItem(ACol, ARow))
        HasComboBox = item->Editor == edComboEdit || item->Editor == edComboList;
    TExtStringGrid::DoHasComboBox(ACol, ARow, HasComboBox);
}

void TExtColumnGrid::DoGetCheckTrue(int ACol, int ARow, QString& Value)
{
    // Unlike the other answers, the base runs first here, so the column's check texts replace
    // whatever it gave.
    TExtStringGrid::DoGetCheckTrue(ACol, ARow, Value);
    if (const TGridColumnItem* item = dataItem(ACol, ARow))
        Value = item->CheckTrue;
}

void TExtColumnGrid::DoGetCheckFalse(int ACol, int ARow, QString& Value)
{
    TExtStringGrid::DoGetCheckFalse(ACol, ARow, Value);
    if (const TGridColumnItem* item = dataItem(ACol, ARow))
        Value = item->CheckFalse;
}

TCellType TExtColumnGrid::GetCellType(int ACol, int ARow)
{
    // A type the base already found wins; only an otherwise empty cell of an edDataCheckBox column
    // becomes a data check box.
    const TCellType t = TExtStringGrid::GetCellType(ACol, ARow);
    if (t != ctEmpty)
        return t;
    const TGridColumnItem* item = dataItem(ACol, ARow);
    return item && item->Editor == edDataCheckBox ? ctDataCheckBox : t;
}

TCellGraphic* TExtColumnGrid::GetCellGraphic(int ACol, int ARow)
{
    // A graphic owned by the cell wins; every data check-box cell without one shares the single
    // virtCheckGraphic_.
    if (TCellGraphic* own = TExtStringGrid::GetCellGraphic(ACol, ARow))
        return own;
    const TGridColumnItem* item = dataItem(ACol, ARow);
    return item && item->Editor == edDataCheckBox ? virtCheckGraphic_.get() : nullptr;
}

QString TExtColumnGrid::GetFormattedText(int ACol, int ARow)
{
    const TGridColumnItem* item = dataItem(ACol, ARow);
    if (!item)
        return TExtStringGrid::GetFormattedText(ACol, ARow);
    const QString text = GetCellText(ACol, ARow);
    // Empty text is never a number. The handler may change both the format and whether the text
    // counts as a number.
    bool isFloat = !text.isEmpty() && IsNumberText(text) != ntNoNumber;
    QString format = item->FloatFormat;
    if (OnGetFloatFormat)
        OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    // No format, or text that is not a number, shows the cell text unchanged.
    if (format.isEmpty() || !isFloat)
        return text;
    try {
        return Format(format, {GetFloats(ACol, ARow)});
    } catch (const Exception&) {
        // A format that fails on the value shows the raw text instead of raising.
        return text;
    }
}

int TExtColumnGrid::GetEditLimit()
{
    // The current column is mapped to its real column first, so a moved column keeps its own
    // limit; 0 means no limit.
    const int col = RealColIndex(Col());
    if (col >= TCustomGrid::FixedCols() && col < columns_->Count())
        return columns_->Items(col)->EditLength;
    return TExtStringGrid::GetEditLimit();
}

QString TExtColumnGrid::GetEditMask(int ACol, int ARow)
{
    QString mask;
    const int col = RealColIndex(ACol);
    // The fixed-column test uses the display column, the item lookup the real one.
    if (ACol >= TCustomGrid::FixedCols() && col >= 0 && col < columns_->Count())
        mask = columns_->Items(col)->EditMask;
    if (OnGetEditMask) {
        QString asked;
        OnGetEditMask(this, ACol, ARow, asked);
        // An empty answer from the handler keeps the column's mask; any other answer replaces it.
        if (!asked.isEmpty())
            mask = asked;
    }
    return mask;
}

void TExtColumnGrid::UpdateColumnSize(int ACol, int& AWidth)
{
    if (const TGridColumnItem* item = ColumnItem(ACol)) {
        // A bound of 0 means none. The minimum is applied before the maximum, so with MinSize 80
        // and MaxSize 60 a width of 40 becomes 80 and then 60.
        if (item->MinSize > 0 && AWidth < item->MinSize)
            AWidth = item->MinSize;
        if (item->MaxSize > 0 && AWidth > item->MaxSize)
            AWidth = item->MaxSize;
    }
    TExtStringGrid::UpdateColumnSize(ACol, AWidth);
}

void TExtColumnGrid::UpdateAutoColumnSize(int ACol, int& AWidth)
{
    if (const TGridColumnItem* item = ColumnItem(ACol)) {
        // Same rule as UpdateColumnSize, with the bounds used for automatic sizing.
        if (item->AutoMinSize > 0 && AWidth < item->AutoMinSize)
            AWidth = item->AutoMinSize;
        if (item->AutoMaxSize > 0 && AWidth > item->AutoMaxSize)
            AWidth = item->AutoMaxSize;
    }
    TExtStringGrid::UpdateAutoColumnSize(ACol, AWidth);
}

bool TExtColumnGrid::HasColumnFilter(int ACol)
{
    const TGridColumnItem* item = ColumnItem(ACol);
    // A column has a filter as soon as its Filter list holds a line.
    return item && item->Filter.Count() > 0;
}

unsigned TExtColumnGrid::GetVersionNr() const
{
    return kColumnGridVersionNr;
}

void TExtColumnGrid::ColumnHeadersChanged()
{
    // Writes header_ directly, not through SetHeader, so the new headers are not written back into
    // the header cells; only as many items as both lists have are updated.
    for (int k = 0; k < columns_->Count() && k < ColumnHeaders.Count(); ++k)
        columns_->Items(k)->header_ = ColumnHeaders.Strings(k);
}

// --- columns that move and change width ------------------------------------------------------------------

void TExtColumnGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // Moves made by InsertCols or RemoveCols reach the base only; the items are handled there.
    if (structuralMove_) {
        TExtStringGrid::ColumnMoved(FromIndex, ToIndex);
        return;
    }
    columns_->UpdateSwitch = true;
    syncItems(true);
    // The top row is saved here and restored after the header rewrite, so the view does not
    // scroll.
    const int top = TopRow();
    // The real indices are read before the base moves the column.
    const int from = RealColIndex(FromIndex);
    const int to = RealColIndex(ToIndex);
    TExtStringGrid::ColumnMoved(FromIndex, ToIndex);
    BeginUpdate();
    // While columnMoving_ is set, SetHeader leaves the header cells alone; headersFromItems then
    // rewrites the header list in the new order.
    columnMoving_ = true;
    columns_->Move(from, to);
    // The header list follows the columns' new order.
    if (TCustomGrid::FixedRows() > 0)
        headersFromItems();
    SetTopRow(top);
    columnMoving_ = false;
    EndUpdate();
    // The switch is set to false here, not restored to the value it had on entry.
    columns_->UpdateSwitch = false;
    if (OnAfterColumnMoved)
        OnAfterColumnMoved(this, from, to);
}

void TExtColumnGrid::ColWidthsChanged()
{
    TExtStringGrid::ColWidthsChanged();
    // Copies each displayed width into its real column's item; items whose columns are not
    // displayed keep the width they last had.
    for (int c = 0; c < ColCount(); ++c) {
        const int r = RealColIndex(c);
        if (r >= 0 && r < columns_->Count())
            columns_->Items(r)->width_ = ColWidths(c);
    }
}

// --- column popup menus -------------------------------------------------------------------------------------

void TExtColumnGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TExtStringGrid::MouseDown(Button, Shift, X, Y);
    // The filter drop-down gets the press before any column menu is considered.
    filterDropDownPress(X, Y);
    const TGridCoord cell = MouseCoord(X, Y);
    // The pressed display column is used directly as the item index.
    if (cell.X < 0 || cell.Y < 0 || cell.X >= columns_->Count())
        return;
    TGridColumnItem* item = columns_->Items(cell.X);
    QMenu* menu = item->ColumnPopup.data();
    if (!menu)
        return;
    const bool left = Button == Qt::LeftButton;
    const bool right = Button == Qt::RightButton;
    const bool fixedRow = cell.Y < TCustomGrid::FixedRows();
    bool buttonMatches = false;
    bool rowMatches = false;
    switch (item->ColumnPopupType) {
    case cpFixedCellsRClick:
        buttonMatches = right;
        rowMatches = fixedRow;
        break;
    case cpFixedCellsLClick:
        buttonMatches = left;
        rowMatches = fixedRow;
        break;
    case cpNormalCellsRClick:
        buttonMatches = right;
        rowMatches = !fixedRow;
        break;
    case cpNormalCellsLClick:
        buttonMatches = left;
        rowMatches = !fixedRow;
        break;
    case cpAllCellsRClick:
        buttonMatches = right;
        rowMatches = true;
        break;
    case cpAllCellsLClick:
        buttonMatches = left;
        rowMatches = true;
        break;
    }
    if (!buttonMatches)
        return;
    // The handler runs whenever the button matches, even on a row where the menu will not open.
    if (OnColumnPopup)
        OnColumnPopup(this, cell.X, cell.Y, menu);
    // Checked again after the handler, so a menu deleted inside it is not shown.
    if (!rowMatches || !item->ColumnPopup)
        return;
    const QRect r = MergedCellRect(cell.X, cell.Y);
    // The menu opens at the bottom-left corner of the pressed cell, merged cells included.
    menu->popup(viewport()->mapToGlobal(QPoint(r.left(), r.top() + r.height())));
}
