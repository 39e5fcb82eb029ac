/*
 * Shows a dataset's records as the rows of a grid, one grid column for each visible TColumn, and
 * keeps the grid's current row in step with the dataset's current record. Cells are edited through
 * an in-place editor whose text goes back into fields. TColumn and TColumnTitle hold optional
 * settings that fall back to the field or the grid, and each setter re-lays the grid. The
 * TDataLink callbacks set up in the constructor drive layout and syncCurrentRow when the dataset
 * opens, scrolls or changes. Keys, clicks and the scroll bar move the dataset through moveBy.
 * syncing_ and layingOut_ mark the grid's own moves, so SelectCell lets those through without
 * moving the dataset.
 */
#include "platform/vcl/dbgrids.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include <algorithm>
#include <limits>

#include "platform/db/displayrowscope.h"
#include "platform/db/fields.h"
#include "platform/vcl/dbctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/refusedvalue.h"

namespace {

// Pixel width that layout gives grid column 0 when indicatorOffset is nonzero.
constexpr int kIndicatorWidth = 11;

// Every message of the grid is translated in the "TDBGrid" context, the same one Items uses for
// its exception.
QString gridText(const char* text)
{
    return QCoreApplication::translate("TDBGrid", text);
}

// The key of the lookup row whose result text is text, among the rows the lookup field's
// condition accepts (as its pick list shows them); Null when there is none.
QVariant acceptedLookupKey(TField* f, const QString& text)
{
    // With no custom constraint, the dataset's Lookup finds the key directly. Otherwise every
    // buffered row is visited so AcceptsLookupRow can judge it, which keeps the accepted keys the
    // same as the rows pickListOf offers.
    TDataSet* ld = f->LookupDataSet();
    if (f->CustomConstraint().trimmed().isEmpty())
        return ld->Lookup(f->LookupResultField(), text, f->LookupKeyFields());
    TField* result = ld->FieldByName(f->LookupResultField());
    TField* key = ld->FieldByName(f->LookupKeyFields());
    // back stays alive across the loop and the early return, as in pickListOf.
    TDisplayRowScope back(ld);
    const int n = ld->LinkRecordCount();
    for (int i = 0; i < n; ++i) {
        ld->SetDisplayRow(i);
        // The first accepted row whose result text matches, ignoring case, wins: typed "berlin"
        // picks a row showing "Berlin".
        if (f->AcceptsLookupRow() && result->DisplayText().compare(text, Qt::CaseInsensitive) == 0)
            return key->Value();
    }
    // An invalid QVariant, which SetEditText treats like a null key: a value the field does not
    // hold.
    return QVariant();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Columns

QString TColumnTitle::Caption() const
{
    // A caption set through SetCaption wins even when empty, because only whether caption_ is set
    // is checked. Otherwise the field's label is used, and with no open field, the field name.
    if (caption_)
        return *caption_;
    if (TField* f = column_->Field())
        return f->DisplayLabel();
    return column_->FieldName();
}

void TColumnTitle::SetCaption(const QString& value)
{
    caption_ = value;
    // A title change re-lays the grid, because the caption's width takes part in TColumn::Width.
    column_->changed();
}

void TColumnTitle::SetAlignment(Qt::Alignment value)
{
    alignment_ = value;
    column_->changed();
}

TColumn::TColumn(TDBGrid* grid) : grid_(grid) {}

int TColumn::Index() const
{
    // Searches by pointer identity in the grid's list and gives -1 when this column is not there.
    const auto& items = grid_->Columns().items_;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this)
            return int(i);
    return -1;
}

void TColumn::SetFieldName(const QString& value)
{
    fieldName_ = value;
    changed();
}

TField* TColumn::Field() const
{
    TDataSet* ds = grid_->dataSet();
    // Null without a dataset, with a closed one, or with an empty name; otherwise whatever
    // FindField returns for the name.
    return ds && ds->Active() && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

int TColumn::Width() const
{
    // An explicit width wins. Otherwise the larger of the field's DisplayWidth in average
    // characters (10 without a field) and the title's pixel width, plus 4. For example, 20 chars ×
    // 7 px = 140 against a 60 px title gives 144.
    if (width_)
        return *width_;
    const QFontMetrics fm(Font());
    const int chars = Field() ? Field()->DisplayWidth() : 10;
    const int titleWidth = QFontMetrics(grid_->TitleFont()).horizontalAdvance(title_.Caption());
    return std::max(chars * fm.averageCharWidth(), titleWidth) + 4;
}

void TColumn::SetWidth(int value)
{
    // Negative widths become 0. A width set in code clears userSized_, so ColumnTextWidth measures
    // the column again.
    width_ = std::max(0, value);
    userSized_ = false;
    changed();
}

void TColumn::SetVisible(bool value)
{
    visible_ = value;
    changed();
}

Qt::Alignment TColumn::Alignment() const
{
    if (alignment_)
        return *alignment_;
    if (TField* f = Field())
        return Qt::Alignment(f->Alignment()) & Qt::AlignHorizontal_Mask;
    return Qt::AlignLeft;
}

void TColumn::SetAlignment(Qt::Alignment value)
{
    alignment_ = value;
    changed();
}

QColor TColumn::Color() const
{
    // Read from the grid at each call, so the grid's colour reaches every column without its own.
    return color_.value_or(grid_->Color());
}

void TColumn::SetColor(const QColor& value)
{
    color_ = value;
    changed();
}

QFont TColumn::Font() const
{
    // Same fallback as Color: the grid's current font.
    return font_.value_or(grid_->font());
}

void TColumn::SetFont(const QFont& value)
{
    font_ = value;
    changed();
}

void TColumn::changed()
{
    // Every column setter ends here, so layout recomputes widths and visibleCols_.
    grid_->LayoutChanged();
}

TColumn* TDBGridColumns::Items(int index) const
{
    // Rejects indices outside 0..Count()-1 with an Exception instead of touching items_.
    if (index < 0 || index >= Count())
        throw Exception(QCoreApplication::translate("TDBGrid", "Spaltenindex außerhalb des gültigen Bereichs"));
    return items_[size_t(index)].get();
}

TColumn* TDBGridColumns::Add()
{
    // The first Add on default columns drops them all. A grid showing 5 default columns has only
    // the new one after Add.
    if (state_ == csDefault) {
        items_.clear();
        state_ = csCustomized;
    }
    items_.push_back(std::make_unique<TColumn>(grid_));
    grid_->LayoutChanged();
    return items_.back().get();
}

void TDBGridColumns::Clear()
{
    // State is left unchanged: cleared default columns are built again when the dataset opens or
    // the data source is set.
    items_.clear();
    grid_->LayoutChanged();
}

void TDBGridColumns::RebuildColumns()
{
    // Returns to default columns, which follow the dataset's visible fields again.
    state_ = csDefault;
    grid_->buildDefaultColumns();
    grid_->LayoutChanged();
}

// ---------------------------------------------------------------------------------------------
// The grid's editor: a pick list for columns with one (or for lookup fields), an ellipsis
// button for columns that ask for it.

// The data grid's cell editor keeps a text its field refuses when the user leaves it for
// another control (refusedvalue.h), as the data-aware controls do.
class TDBGridInplaceEdit : public TInplaceEditList, public TWritesOnLeaving {
public:
    explicit TDBGridInplaceEdit(TDBGrid* grid) : TInplaceEditList(grid), dbGrid_(grid)
    {
        // The editor's button click goes to the grid's OnEditButtonClick with the grid as sender.
        OnEditButtonClick = [this] {
            if (dbGrid_->OnEditButtonClick)
                dbGrid_->OnEditButtonClick(dbGrid_);
        };
    }

    void UpdateContents() override
    {
        // The style follows the current column: ellipsis when asked, pick list for cbsAuto with a
        // non-empty list, and a simple edit for every other case, including no column.
        TColumn* column = dbGrid_->columnAt(dbGrid_->Col());
        const QStringList list = column ? dbGrid_->pickListOf(column) : QStringList();
        SetPickList(list);
        if (column && column->ButtonStyle() == cbsEllipsis)
            SetEditStyle(esEllipsis);
        else if (column && column->ButtonStyle() == cbsAuto && !list.isEmpty())
            SetEditStyle(esPickList);
        else
            SetEditStyle(esSimple);
        TField* f = column ? column->Field() : nullptr;
        // A lookup field holds only a row of its lookup dataset: typing completes to one.
        SetListOnly(f && f->Lookup() && !list.isEmpty());
        TInplaceEditList::UpdateContents();
        // A picture or blob column is edited only through its button.
        setReadOnly(f && f->IsBlob());
    }

protected:
    // Leaving for another control writes the text to the cell. When the field refuses it,
    // RefusalKept selects the whole text for retyping.
    void WriteOnLeaving() override { WriteTextToCell(); }
    void RefusalKept() override { selectAll(); }

private:
    TDBGrid* dbGrid_;
};

// ---------------------------------------------------------------------------------------------
// TDBGrid

TDBGrid::TDBGrid(QWidget* parent) : TCustomGrid(parent), link_(std::make_unique<TDataLink>())
{
    // Options not mapped to base-grid options (titles, indicator, delete confirmation, cancel on
    // exit) are kept and used by this grid alone.
    dbOptions_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                 dgConfirmDelete | dgCancelOnExit;
    // Row height is the font's line height plus 4 pixels.
    SetDefaultRowHeight(QFontMetrics(font()).height() + 4);
    // Opening or closing the dataset rebuilds default columns (customized ones are kept), then
    // lays the grid out.
    link_->OnActiveChanged = [this] {
        if (columns_.State() == csDefault)
            buildDefaultColumns();
        layout();
    };
    // Rows deleted, added or read again, or the window over them moved while the editor stays on
    // its row: another record may lie under it now. With nothing typed pending in the dataset,
    // the editor shows that record's value, never one of a row that went.
    link_->OnDataSetChanged = [this] {
        layout();
        if (!link_->Editing())
            InvalidateEditor();
    };
    link_->OnDataSetScrolled = [this](int distance) {
        // Row is saved before syncing so a scroll that leaves the grid row unchanged can be
        // detected. For example, Down at the last visible row moves the window by 1 while the grid
        // row stays, so the editor is loaded again.
        const int row = Row();
        syncCurrentRow(distance);
        if (distance != 0 && Row() == row && !link_->Editing())
            InvalidateEditor();
    };
    // A field's value changed: texts, the current row and the row position are refreshed. syncing_
    // skips the position step while the grid itself is moving.
    link_->OnRecordChanged = [this](TField*) {
        ColumnTextsChanged();
        InvalidateRow(Row());
        if (!syncing_)
            syncCurrentRow(0);
    };
    link_->OnEditingChanged = [this] {
        // Column 0 is redrawn so the indicator switches between arrow, "I" and "*".
        InvalidateCol(0);
        InvalidateRow(Row());
    };
    link_->OnUpdateData = [this] {
        // The dataset is about to post: what the editor holds goes into the field first.
        if (EditorMode() && InplaceEditor() && InplaceEditor()->isModified())
            HideEditor();
    };
    // A field's messages name it by the title of the column that shows it.
    link_->OnShownName = [this](const TField* field, int& nearness) {
        for (int i = 0; i < columns_.Count(); ++i) {
            TColumn* column = columns_[i];
            // The first visible column showing the field supplies the name; hidden columns never
            // do.
            if (!column->Visible() || !ShowsValueOf(column->Field(), field))
                continue;
            nearness = NearnessToTheUser(this);
            return column->Title().Caption();
        }
        return QString();
    };
    // A field refused at the save (a required one left empty) is shown: the grid moves to the
    // column that shows it, scrolled into view.
    link_->OnFocusControl = [this](const TField* field) {
        for (int i = 0; i < columns_.Count(); ++i)
            if (columns_[i]->Visible() && ShowsValueOf(columns_[i]->Field(), field)) {
                SetSelectedIndex(i);
                return;
            }
    };
    // The default dbOptions_ are mapped onto the base grid before the first layout.
    applyOptions();
    layout();
}

TDBGrid::~TDBGrid()
{
    // The callbacks that capture this are cleared and the data source detached before the grid's
    // members are destroyed.
    link_->OnFocusControl = nullptr;
    link_->OnShownName = nullptr;
    link_->SetDataSource(nullptr);
}

TDataSet* TDBGrid::dataSet() const
{
    // Null unless the link is active; callers use it as the test that there are records to work
    // on.
    return link_->Active() ? link_->DataSet() : nullptr;
}

void TDBGrid::SetDataSource(TDataSource* value)
{
    // Pending editor text belongs to the old dataset, so it is dropped before the switch.
    if (EditorMode())
        CancelEditor();
    link_->SetDataSource(value);
    if (columns_.State() == csDefault)
        buildDefaultColumns();
    layout();
}

void TDBGrid::SetOptions(TDBGridOptions value)
{
    dbOptions_ = value;
    applyOptions();
    layout();
}

void TDBGrid::SetReadOnly(bool value)
{
    readOnly_ = value;
    // Turning read-only on drops unsaved editor text; turning it off leaves the editor as it is.
    if (value && EditorMode())
        CancelEditor();
}

void TDBGrid::SetTitleFont(const QFont& value)
{
    titleFont_ = value;
    layout();
}

void TDBGrid::applyOptions()
{
    TGridOptions g;
    if (dbOptions_ & dgColLines)
        g |= goFixedVertLine | goVertLine;
    if (dbOptions_ & dgRowLines)
        g |= goFixedHorzLine | goHorzLine;
    // dgColumnResize allows both sizing and moving columns.
    if (dbOptions_ & dgColumnResize)
        g |= goColSizing | goColMoving;
    if (dbOptions_ & dgEditing)
        g |= goEditing;
    if (dbOptions_ & dgAlwaysShowEditor)
        g |= goAlwaysShowEditor;
    if (dbOptions_ & dgTabs)
        g |= goTabs;
    if (dbOptions_ & dgRowSelect)
        g |= goRowSelect;
    TCustomGrid::SetOptions(g);
}

void TDBGrid::buildDefaultColumns()
{
    // Writes items_ directly, so no layout runs per column; callers lay out afterwards. It uses
    // the link's dataset with its own Active check.
    columns_.items_.clear();
    TDataSet* ds = link_->DataSet();
    if (!ds || !ds->Active())
        return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Field(i);
        if (!f->Visible())
            continue;
        auto c = std::make_unique<TColumn>(this);
        c->fieldName_ = f->FieldName();
        columns_.items_.push_back(std::move(c));
    }
}

void TDBGrid::LayoutChanged()
{
    layout();
}

void TDBGrid::layout()
{
    // Re-entry guard: setting counts and widths below can call back into layout. Done clears the
    // flag even when an exception leaves.
    if (layingOut_)
        return;
    layingOut_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{layingOut_};

    visibleCols_.clear();
    for (int i = 0; i < columns_.Count(); ++i)
        if (columns_.items_[size_t(i)]->Visible())
            visibleCols_.push_back(i);
    const int ind = indicatorOffset();
    const int title = titleOffset();
    // The fixed counts are dropped while the column and row counts change, and restored after
    // them.
    SetFixedCols(0);
    SetFixedRows(0);
    // There is always at least one data column; with no visible columns it gets DefaultColWidth.
    SetColCount(ind + std::max<int>(1, int(visibleCols_.size())));
    if (ind)
        SetColWidths(0, kIndicatorWidth);
    for (size_t i = 0; i < visibleCols_.size(); ++i)
        SetColWidths(ind + int(i), columns_.items_[size_t(visibleCols_[i])]->Width());
    if (visibleCols_.empty())
        SetColWidths(ind, DefaultColWidth());

    // The link's window holds the rows that fit wholly below the titles.
    const int rowExtent = DefaultRowHeight() + ((dbOptions_ & dgRowLines) ? GridLineWidth() : 0);
    const int titleExtent = title ? rowExtent : 0;
    // For example, a 200 px viewport, rows 18 + 1 px and a title row give (200 - 19) / 19 = 9
    // records, and never fewer than 1.
    const int fit = std::max(1, (viewport()->height() - titleExtent) / std::max(1, rowExtent));
    link_->SetBufferCount(fit);
    // An empty dataset still has one body row, which DrawCell paints empty.
    SetRowCount(title + std::max(1, link_->RecordCount()));
    SetFixedCols(ind);
    SetFixedRows(title);
    // syncing_ makes SelectCell accept the move without moving the dataset. It is reset on both
    // paths, and the exception is passed on.
    syncing_ = true;
    try {
        const int row = title + (link_->Active() ? link_->ActiveRecord() : 0);
        // The column is kept at least at ind so the indicator never becomes current, and the row
        // is clamped to the last one.
        MoveColRow(std::max(Col(), ind), std::min(row, RowCount() - 1), true, false);
    } catch (...) {
        syncing_ = false;
        throw;
    }
    syncing_ = false;
    ColumnTextsChanged();
    UpdateScrollRange();
    InvalidateGrid();
}

void TDBGrid::syncCurrentRow(int distance)
{
    const int title = titleOffset();
    // The record count changed (rows added or deleted), so the whole layout is redone instead of
    // only moving.
    if (RowCount() != title + std::max(1, link_->RecordCount())) {
        layout();
        return;
    }
    const int newRow = title + link_->ActiveRecord();
    // A row being added is current before the grid has heard of it (a field set by the new
    // row's rule): the grid lays its rows out again instead of moving past its last row.
    if (newRow >= RowCount()) {
        layout();
        return;
    }
    if (distance != 0) {
        ColumnTextsChanged();  // other rows came into view
        // The window moved: what stays visible is moved on screen, the rest is drawn.
        const int rowExtent = DefaultRowHeight() + ((dbOptions_ & dgRowLines) ? GridLineWidth() : 0);
        const int top = title ? rowExtent : 0;
        const QRect body(0, top, viewport()->width(), viewport()->height() - top);
        // Only rows still visible are moved. With 10 body rows, a distance of 3 shifts 7 rows up
        // by 3 row extents, while a distance of 12 repaints the whole body.
        if (std::abs(distance) < RowCount() - title)
            viewport()->scroll(0, -distance * rowExtent, body);
        else
            viewport()->update(body);
    }
    const int oldRow = Row();
    syncing_ = true;
    try {
        if (newRow != Row())
            MoveColRow(Col(), newRow, true, false);
    } catch (...) {
        syncing_ = false;
        throw;
    }
    syncing_ = false;
    // Both rows are repainted, since the selection and the indicator leave one row and arrive at
    // the other.
    InvalidateRow(oldRow);
    InvalidateRow(Row());
    UpdateScrollRange();
}

TColumn* TDBGrid::columnAt(int ACol) const
{
    // Null for the indicator column and for grid columns past the visible ones.
    const int i = ACol - indicatorOffset();
    if (i < 0 || i >= int(visibleCols_.size()))
        return nullptr;
    return columns_.items_[size_t(visibleCols_[size_t(i)])].get();
}

int TDBGrid::gridColOf(int columnIndex) const
{
    // -1 for hidden columns or indices not in the list.
    for (size_t i = 0; i < visibleCols_.size(); ++i)
        if (visibleCols_[i] == columnIndex)
            return indicatorOffset() + int(i);
    return -1;
}

int TDBGrid::SelectedIndex() const
{
    TColumn* c = columnAt(Col());
    return c ? c->Index() : -1;
}

void TDBGrid::SetSelectedIndex(int value)
{
    const int col = gridColOf(value);
    if (col >= 0)
        SetCol(col);
}

TField* TDBGrid::SelectedField() const
{
    TColumn* c = columnAt(Col());
    return c ? c->Field() : nullptr;
}

int TDBGrid::FieldCount() const
{
    // Counts visible columns only. Fields takes a 0-based index among them and gives null for a
    // column without a field.
    return int(visibleCols_.size());
}

TField* TDBGrid::Fields(int index) const
{
    TColumn* c = columnAt(indicatorOffset() + index);
    return c ? c->Field() : nullptr;
}

QStringList TDBGrid::pickListOf(TColumn* column) const
{
    // A column's own pick list wins over any lookup list.
    if (!column->PickList().isEmpty())
        return column->PickList();
    TField* f = column->Field();
    // A lookup list is offered only while its lookup dataset is active.
    if (!f || !f->Lookup() || !f->LookupDataSet() || !f->LookupDataSet()->Active())
        return {};
    // A lookup field is edited through the list of its lookup dataset's result texts, read
    // row by row without moving that dataset; rows its condition refuses are left out.
    TDataSet* ld = f->LookupDataSet();
    TField* result = ld->FieldByName(f->LookupResultField());
    QStringList list;
    const int n = ld->LinkRecordCount();
    TDisplayRowScope back(ld);
    for (int i = 0; i < n; ++i) {
        ld->SetDisplayRow(i);
        if (f->AcceptsLookupRow())
            list << result->DisplayText();
    }
    return list;
}

// --- moving ------------------------------------------------------------------------------------

void TDBGrid::moveBy(int distance)
{
    TDataSet* ds = dataSet();
    if (!ds || distance == 0)
        return;
    // The editor is hidden first so its text reaches the current record before another becomes
    // current, as OnUpdateData does before a post.
    if (EditorMode())
        HideEditor();
    ds->MoveBy(distance);
}

bool TDBGrid::untouchedInsert() const
{
    TDataSet* ds = dataSet();
    const bool editorChanged = EditorMode() && InplaceEditor() && InplaceEditor()->isModified();
    // True for an insert where neither the dataset nor the open editor holds any change.
    return ds && ds->State() == dsInsert && !ds->Modified() && !editorChanged;
}

void TDBGrid::nextRow()
{
    TDataSet* ds = dataSet();
    if (untouchedInsert()) {
        // An empty new record at the end stays where it is; one inserted in between is dropped.
        if (ds->Eof())
            return;
        if (EditorMode())
            CancelEditor();
        ds->Cancel();
    } else {
        moveBy(1);
    }
    // Reaching the end with editing allowed appends a record, so Down on the last row opens a
    // blank new one.
    if (ds->Eof() && (dbOptions_ & dgEditing) && !readOnly_ && !link_->ReadOnly() && ds->CanModify()) {
        if (EditorMode())
            HideEditor();
        ds->Append();
    }
}

void TDBGrid::priorRow()
{
    TDataSet* ds = dataSet();
    // Up from an untouched record appended at the end drops it instead of moving.
    if (untouchedInsert() && ds->Eof()) {
        if (EditorMode())
            CancelEditor();
        ds->Cancel();
    } else {
        moveBy(-1);
    }
}

void TDBGrid::tabPastRow()
{
    TDataSet* ds = dataSet();
    // Only a filled-in insert is posted here; every other case is a plain Down.
    if (ds->State() != dsInsert || untouchedInsert()) {
        nextRow();
        return;
    }
    // A record inserted between others and filled in is stored, and the next one typed is a new
    // record again: the row after it is another record, which the next keys must not change.
    if (EditorMode())
        HideEditor();
    ds->Post();
    if ((dbOptions_ & dgEditing) && !readOnly_ && !link_->ReadOnly() && ds->CanModify())
        ds->Append();
}

void TDBGrid::DoExit()
{
    TDataSet* ds = dataSet();
    if (!ds)
        return;
    // With dgCancelOnExit an untouched new record is dropped when focus leaves.
    if ((dbOptions_ & dgCancelOnExit) && untouchedInsert()) {
        if (EditorMode())
            CancelEditor();
        ds->Cancel();
    } else if (EditorMode() && InplaceEditor() && InplaceEditor()->isModified()) {
        // Modified editor text is written without closing the editor. The flag is cleared so the
        // same text is not written twice.
        SetEditText(Col(), Row(), InplaceEditor()->text());
        InplaceEditor()->setModified(false);
    }
}

bool TDBGrid::SelectCell(int ACol, int ARow)
{
    // The grid's own moves in layout and syncCurrentRow are always allowed.
    if (syncing_ || layingOut_)
        return true;
    // A body-row change moves the dataset instead of the grid. With one title row, row 4 is record
    // 3, and with record 1 active this means moveBy(2).
    if (ARow != Row() && dataSet() && ARow >= titleOffset()) {
        const int target = ARow - titleOffset();
        // Rows past the buffered records hold nothing and are refused.
        if (target >= link_->RecordCount())
            return false;
        moveBy(target - link_->ActiveRecord());
        // The dataset may refuse to move (a failed post raises before this point).
        return titleOffset() + link_->ActiveRecord() == ARow;
    }
    return true;
}

bool TDBGrid::CanEditAcceptKey(QChar Key)
{
    TColumn* column = columnAt(Col());
    TField* field = column ? column->Field() : nullptr;
    // Without a field every key is accepted; otherwise the field decides per character.
    return !field || field->TakesTypedChar(Key);
}

bool TDBGrid::UsesEscape() const
{
    const TDataSet* ds = dataSet();
    // Escape counts as the grid's own while the editor is open or the dataset is editing.
    return EditorMode() || (ds && ds->Editing());
}

void TDBGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    TDataSet* ds = dataSet();
    const bool ctrl = Shift & Qt::ControlModifier;
    // OnKeyDown sees each key only when the grid is about to act on it, and may set Key to 0 to
    // stop that action.
    auto handled = [&] {
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        return Key != 0;
    };
    switch (Key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Ctrl+arrows and Ctrl+Page keys, and every key without a dataset, go to the base grid.
        if (!ds || ctrl)
            break;
        if (!handled())
            return;
        if (Key == Qt::Key_Up)
            priorRow();
        else if (Key == Qt::Key_Down)
            nextRow();
        else
            moveBy((Key == Qt::Key_PageDown ? 1 : -1) * std::max(1, VisibleRowCount()));
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!ds || !ctrl)
            break;
        if (!handled())
            return;
        if (EditorMode())
            HideEditor();
        // Ctrl+Home and Ctrl+End go to the first and last record.
        Key == Qt::Key_Home ? ds->First() : ds->Last();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Tab past the row's last cell goes on in the next row, Shift+Tab before its first in the
        // row before, as Down and Up go there.
        if (!ds || ctrl || (Shift & Qt::AltModifier) || !(Options() & goTabs))
            break;
        const bool back = Key == Qt::Key_Backtab || (Shift & Qt::ShiftModifier);
        // Tab acts here only at the row's edge: forward from the last column, back from the first
        // data column. Everywhere else the base grid moves within the row.
        if (back ? Col() > indicatorOffset() : Col() < ColCount() - 1)
            break;
        if (!handled())
            return;
        if (back) {
            priorRow();
            SetCol(ColCount() - 1);
        } else {
            tabPastRow();
            SetCol(indicatorOffset());
        }
        return;
    }
    case Qt::Key_Escape:
        // With the editor open, Escape is left to the base grid; here it only cancels dataset
        // editing when no editor is shown.
        if (!ds || EditorMode() || !ds->Editing())
            break;
        if (!handled())
            return;
        ds->Cancel();
        return;
    case Qt::Key_Delete:
        if (!ds || !ctrl || readOnly_ || !ds->CanModify() || ds->IsEmpty())
            break;
        if (!handled())
            return;
        // Without dgConfirmDelete, Ctrl+Delete deletes at once; with it, only after OK.
        if (!(dbOptions_ & dgConfirmDelete) ||
            MessageDlg(gridText("Datensatz löschen?"), mtConfirmation, mbOKCancel) == mrOk)
            ds->Delete();
        return;
    case Qt::Key_Insert:
        if (!ds || readOnly_ || !(dbOptions_ & dgEditing) || !ds->CanModify())
            break;
        if (!handled())
            return;
        if (EditorMode())
            HideEditor();
        ds->Insert();
        return;
    default:
        break;
    }
    TCustomGrid::KeyDown(Key, Shift);
}

void TDBGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // The pressed cell is kept so MouseUp can tell a click from a drag across cells.
    pressCell_ = MouseCoord(X, Y);
    TCustomGrid::MouseDown(Button, Shift, X, Y);
}

void TDBGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    const TGridState state = GridState();
    const TGridCoord cell = MouseCoord(X, Y);
    TCustomGrid::MouseUp(Button, Shift, X, Y);
    // A click counts only for the left button pressed and released on one cell, and not while
    // sizing a column or row.
    if (Button != Qt::LeftButton || !(cell == pressCell_) || state == gsColSizing || state == gsRowSizing)
        return;
    TColumn* column = columnAt(cell.X);
    if (!column)
        return;
    // Title rows fire OnTitleClick, body rows OnCellClick; clicks on the indicator column fire
    // neither.
    if (cell.Y < titleOffset()) {
        if (OnTitleClick)
            OnTitleClick(column);
    } else if (OnCellClick) {
        OnCellClick(column);
    }
}

void TDBGrid::UpdateVertScrollBar(QScrollBar* bar)
{
    // link_ is checked before use, giving an empty range while it is null.
    TDataSet* ds = link_ ? dataSet() : nullptr;
    if (!ds) {
        bar->setRange(0, 0);
        return;
    }
    const int n = ds->LinkRecordCount();
    // The bar spans every record of the dataset, not just the window. For example, 50 records with
    // 10 shown give a range of 0..49 and a page of 10.
    bar->setRange(0, std::max(0, n - 1));
    bar->setPageStep(std::max(1, link_->RecordCount()));
    bar->setValue(std::max(0, ds->LinkCurrentPos()));
    // The bar is needed only when the rows do not all fit.
    if (n <= link_->BufferCount())
        bar->setRange(0, 0);
}

void TDBGrid::VertScrollBarMoved(int value)
{
    // The bar's value is a record position, so the difference is moved. Dragging from 5 to 12
    // gives moveBy(7).
    if (TDataSet* ds = dataSet())
        moveBy(value - std::max(0, ds->LinkCurrentPos()));
}

void TDBGrid::resizeEvent(QResizeEvent* e)
{
    TCustomGrid::resizeEvent(e);
    // A new height changes how many records fit, so the layout and buffer count are redone.
    layout();
}

void TDBGrid::focusOutEvent(QFocusEvent* e)
{
    TCustomGrid::focusOutEvent(e);
    // Without dgAlwaysShowSelection, DrawCell drops the highlight once focus is gone, so the row
    // is repainted.
    if (!(dbOptions_ & dgAlwaysShowSelection))
        InvalidateRow(Row());
}

// --- columns and widths -------------------------------------------------------------------------

void TDBGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // Grid positions are mapped to list indices. With A, B, C visible and an indicator, moving
    // grid column 1 to 3 takes index 0 to 2, giving B, C, A.
    TColumn* moved = columnAt(FromIndex);
    TColumn* target = columnAt(ToIndex);
    if (!moved || !target)
        return;
    auto& items = columns_.items_;
    const int from = moved->Index();
    const int to = target->Index();
    auto owned = std::move(items[size_t(from)]);
    items.erase(items.begin() + from);
    items.insert(items.begin() + to, std::move(owned));
    // Marked customized so a default rebuild does not undo the order, and visibleCols_ is rebuilt
    // here without a layout.
    columns_.state_ = csCustomized;
    visibleCols_.clear();
    for (int i = 0; i < columns_.Count(); ++i)
        if (items[size_t(i)]->Visible())
            visibleCols_.push_back(i);
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

void TDBGrid::ColWidthsChanged()
{
    // Widths set by layout or by fitting columns come from the columns themselves and are not
    // taken back.
    if (layingOut_ || FittingColumns())
        return;
    // A width the user dragged becomes the column's own, and stays as dragged.
    for (size_t i = 0; i < visibleCols_.size(); ++i) {
        const int col = indicatorOffset() + int(i);
        if (col >= ColCount())
            continue;
        TColumn* column = columns_.items_[size_t(visibleCols_[i])].get();
        const int width = ColWidths(col);
        if (width != column->Width())
            column->userSized_ = true;
        // Every visible column stores its current width, so it no longer follows the field's
        // DisplayWidth; only dragged ones are marked userSized_.
        column->width_ = width;
    }
}

int TDBGrid::ColumnTextWidth(int ACol) const
{
    constexpr int kMargins = 5;  // the text's 2 pixels from the left, 3 from the next line
    TColumn* column = columnAt(ACol);
    // 0 gives no width for the indicator column, empty positions and columns the user sized.
    if (!column || column->userSized_)
        return 0;
    int need = 0;
    if (dbOptions_ & dgTitles)
        need = QFontMetrics(TitleFont()).horizontalAdvance(column->Title().Caption());
    TField* f = column->Field();
    // Memo, blob and picture columns, and columns with no open field, are measured by their title
    // only.
    if (!f || !link_->Active() || f->DataType() == ftMemo || f->DataType() == ftBlob || f->DataType() == ftGraphic)
        return need > 0 ? need + kMargins : 0;
    // Dates, times and numbers are shown whole; names and other texts up to twice the width.
    const bool value = f->DataType() != ftString && f->DataType() != ftBoolean;
    // String and Boolean texts are capped. A column 100 wide caps at 195, so a 300 px text counts
    // as 195, plus 5 gives 200.
    const int most = value ? std::numeric_limits<int>::max() : 2 * column->Width() - kMargins;
    const QFontMetrics fm(column->Font());
    const int active = link_->ActiveRecord();
    for (int r = 0; r < link_->RecordCount(); ++r) {
        // Each buffered record is made active in turn to read its text, and the saved record is
        // put back after the loop.
        link_->SetActiveRecord(r);
        need = std::max(need, std::min(most, fm.horizontalAdvance(f->DisplayText())));
    }
    link_->SetActiveRecord(active);
    return need > 0 ? need + kMargins : 0;
}

// --- painting ----------------------------------------------------------------------------------

void TDBGrid::PaintCells(TGridCanvas& Canvas, const QRect& Clip)
{
    // DrawCell calls SetActiveRecord for each row it paints. This destructor, which runs also on
    // an exception, ends painting with SetActiveRecord(ActiveRecord()) on an active link.
    struct Restore {
        TDataLink* link;
        ~Restore()
        {
            if (link->Active())
                link->SetActiveRecord(link->ActiveRecord());
        }
    } restore{link_.get()};
    TCustomGrid::PaintCells(Canvas, Clip);
}

void TDBGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    QPainter* p = Canvas();
    const int title = titleOffset();
    const int ind = indicatorOffset();
    // Title rows show the caption in the title font, inset 2 px on both sides.
    if (ARow < title) {
        TColumn* column = columnAt(ACol);
        if (!column)
            return;
        p->setFont(TitleFont());
        p->drawText(ARect.adjusted(2, 0, -2, 0), int(column->Title().Alignment() | Qt::AlignVCenter),
                    column->Title().Caption());
        return;
    }
    const int record = ARow - title;
    if (ACol < ind) {
        TDataSet* ds = dataSet();
        // The marker is drawn only in the row of the active record.
        if (!ds || record != link_->ActiveRecord())
            return;
        // The record marker: an arrow while browsing, "I" while editing, "*" while inserting.
        p->setRenderHint(QPainter::Antialiasing, false);
        const QPoint c = ARect.center();
        if (ds->State() == dsInsert) {
            p->drawText(ARect, Qt::AlignCenter, QStringLiteral("*"));
        } else if (ds->State() == dsEdit) {
            p->drawText(ARect, Qt::AlignCenter, QStringLiteral("I"));
        } else {
            p->setBrush(p->pen().color());
            // A filled triangle 4 px wide and 8 px tall, pointing right, centred in the cell.
            p->drawPolygon(
                QPolygon({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)}));
        }
        return;
    }
    TColumn* column = columnAt(ACol);
    // Rows beyond the records, or cells without a column, are filled with the column colour (or
    // the grid colour) and nothing more.
    if (!column || !link_->Active() || record >= link_->RecordCount()) {
        // The row of an empty dataset holds no record: it shows no selection either.
        if (DefaultDrawing())
            p->fillRect(ARect, column ? column->Color() : Color());
        return;
    }
    link_->SetActiveRecord(record);
    const bool focused = hasFocus() || (InplaceEditor() && InplaceEditor()->hasFocus());
    // A selected cell is highlighted only while the grid or its editor has focus, or with
    // dgAlwaysShowSelection. The focused cell itself is highlighted only in row-select mode.
    bool highlight = (AState & gdSelected) && (focused || (dbOptions_ & dgAlwaysShowSelection)) &&
                     (!(AState & gdFocused) || (dbOptions_ & dgRowSelect));
    // gdSelected is cleared when there is no highlight, so OnDrawColumnCell sees a state that
    // matches the colours set here.
    if (!(AState & gdSelected) || !highlight)
        AState &= ~TGridDrawState(gdSelected);
    const QPalette& pal = palette();
    p->setFont(column->Font());
    p->setBrush(highlight ? pal.color(QPalette::Highlight) : column->Color());
    p->setPen(highlight ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    // Default drawing comes first and OnDrawColumnCell always runs after it, drawing over it.
    if (DefaultDrawing())
        DefaultDrawColumnCell(ARect, ACol - ind, column, AState);
    DrawColumnCell(ARect, ACol - ind, column, AState);
}

void TDBGrid::DefaultDrawColumnCell(const QRect& Rect, int, TColumn* Column, TGridDrawState)
{
    QPainter* p = Canvas();
    if (!p)
        return;
    // The fill uses the brush DrawCell chose, highlight or column colour.
    p->fillRect(Rect, p->brush());
    TField* f = Column ? Column->Field() : nullptr;
    if (!f)
        return;
    const QString text = f->DisplayText();
    if (!text.isEmpty())
        p->drawText(Rect.adjusted(2, 0, -2, 0), int(Column->Alignment() | Qt::AlignVCenter), text);
}

void TDBGrid::DrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, Rect, DataCol, Column, State);
}

// --- editing -----------------------------------------------------------------------------------

bool TDBGrid::canEditColumn(TColumn* column) const
{
    TDataSet* ds = dataSet();
    TField* f = column ? column->Field() : nullptr;
    // Any read-only level, whether grid, link, column or field, or a dataset that cannot be
    // modified, blocks editing.
    if (!ds || !f || readOnly_ || link_->ReadOnly() || column->ReadOnly() || f->ReadOnly() || !ds->CanModify())
        return false;
    if (f->Calculated())
        return false;
    // A blob column has an editor only for its ellipsis button (a picture is loaded through it).
    if (f->IsBlob())
        return column->ButtonStyle() == cbsEllipsis;
    // A lookup field is editable only when it names a lookup dataset.
    return !f->Lookup() || f->LookupDataSet();
}

bool TDBGrid::CanEditShow()
{
    return (dbOptions_ & dgEditing) && TCustomGrid::CanEditShow() && canEditColumn(columnAt(Col()));
}

TInplaceEdit* TDBGrid::CreateEditor()
{
    return new TDBGridInplaceEdit(this);
}

QString TDBGrid::GetEditText(int ACol, int)
{
    TColumn* column = columnAt(ACol);
    TField* f = column ? column->Field() : nullptr;
    if (!f)
        return {};
    // A lookup shows its result text; other fields show their edit text.
    return f->Lookup() ? f->DisplayText() : f->Text();
}

void TDBGrid::SetEditText(int ACol, int, const QString& Value)
{
    TColumn* column = columnAt(ACol);
    TField* f = column ? column->Field() : nullptr;
    TDataSet* ds = dataSet();
    if (!f || !ds || !canEditColumn(column) || f->IsBlob())
        return;
    // Edit puts the dataset into edit state. If it is still not editing afterwards, the edit is
    // refused with an EDatabaseError.
    link_->Edit();
    if (!ds->Editing())
        throw EDatabaseError(gridText("Die Datenmenge befindet sich nicht im Bearbeitungs- oder Einfügemodus"));
    // The field's messages name it by the column's title, as the user sees it.
    TFieldShownAs named(f, column->Title().Caption());
    if (!f->Lookup()) {
        f->SetText(Value);
        return;
    }
    // A lookup field writes the key of the chosen list entry into its key field.
    TField* keyField = ds->FieldByName(f->KeyFields());
    // An empty value clears the key field, leaving the lookup empty.
    if (Value.isEmpty()) {
        keyField->Clear();
        return;
    }
    const QVariant key = acceptedLookupKey(f, Value);
    // A text with no accepted lookup row raises an EDatabaseError naming the value and the field,
    // and the key is left as it was.
    if (!key.isValid() || key.isNull())
        throw EDatabaseError(
            Format(gridText("'%s' ist kein gültiger Wert für das Feld '%s'"), {Value, f->DisplayName()}));
    keyField->SetValue(key);
}

int TDBGrid::GetEditLimit()
{
    TField* f = SelectedField();
    // Plain string fields give their Size; lookups and all other types give 0.
    return f && f->DataType() == ftString && !f->Lookup() ? f->Size() : 0;
}

QString TDBGrid::GetEditMask(int ACol, int)
{
    TColumn* column = columnAt(ACol);
    TField* f = column ? column->Field() : nullptr;
    // The mask comes from the column's field, and is empty without one.
    return f ? f->EditMask() : QString();
}
