// TExtStringGrid: the cell kinds (check boxes, radio groups, comments, summaries and the other
// graphics), typed values with their errors, the row and column selection flags, the modified-row
// flags and the operations that repaint parts of the grid.
#include "grid/display/extgrid.h"

#include <QVariant>

#include <algorithm>

#include "grid/display/extutil.h"

namespace {

// These are the messages of EExtGridError. GetInts raises the first and floatOfText the second.
// The row and column selection accessors raise the last two.
const QString kNoInteger = QStringLiteral("Cell does not contain integer value");
const QString kNoFloat = QStringLiteral("Cell does not contain a float value");
const QString kInvalidRow = QStringLiteral("Invalid row accessed");
const QString kInvalidColumn = QStringLiteral("Invalid column accessed");

// Reads a flag from a list that may be shorter than the rows or columns. An index below 0 or past
// the end reads as unset, so a list grows only when a flag is stored.
bool flagOf(const std::vector<char>& flags, int i)
{
    return i >= 0 && i < int(flags.size()) && flags[size_t(i)];
}

// Stores a flag, growing the list; true when it changed.
bool storeFlag(std::vector<char>& flags, int i, bool value)
{
    // An index past the end grows the list with cleared flags up to that index: storing index 5 in
    // a list of 3 makes it 6 long. Negative indices are not checked here, so SetRowSelect and
    // SetColSelect range-check first.
    if (i >= int(flags.size()))
        flags.resize(size_t(i) + 1, 0);
    // Returns false when the value is unchanged, so the caller can skip its repaint.
    if (bool(flags[size_t(i)]) == value)
        return false;
    flags[size_t(i)] = value ? 1 : 0;
    return true;
}

}  // namespace

// --- the per-cell questions -----------------------------------------------------------------------

TEditorType TExtStringGrid::GetEditorType(int ACol, int ARow)
{
    // Starts from the grid's DefaultEditor, which the handler may replace for this cell.
    TEditorType editor = DefaultEditor;
    DoGetEditorType(ACol, ARow, editor);
    return editor;
}

bool TExtStringGrid::IsFixedCell(int ACol, int ARow)
{
    // The footer rows and the right fixed columns (ACol is a real column) are fixed whatever
    // the handler says, so that no editor and no walk lands on them; any other cell is fixed
    // when the handler declares its merged area's base cell so.
    if (ARow >= RowCount() - fixedFooters_ || ACol >= ColCount() - fixedRightCols_ + HiddenColCount())
        return true;
    // With 10 shown columns, one right fixed column and 2 hidden columns, the test above makes
    // real columns 11 and up fixed. The handler is then asked only for cells left of them and
    // above the footers.
    const TGridCoord b = BaseCell(ACol, ARow);
    bool fixed = false;
    DoIsFixedCell(b.X, b.Y, fixed);
    return fixed;
}

bool TExtStringGrid::IsPasswordCell(int ACol, int ARow)
{
    // False unless the handler sets it for this cell.
    bool password = false;
    DoIsPasswordCell(ACol, ARow, password);
    return password;
}

bool TExtStringGrid::HasComboBox(int ACol, int ARow)
{
    bool combo = false;
    DoHasComboBox(ACol, ARow, combo);
    return combo;
}

QString TExtStringGrid::GetFormattedText(int ACol, int ARow)
{
    const QString text = GetCellText(ACol, ARow);
    // Without a float-format handler the stored text is shown as it is, numbers included.
    if (!OnGetFloatFormat)
        return text;
    // The handler gets a flag saying whether IsNumberText took the text for a number, and
    // FloatFormat as the starting format. It may change either one for this cell.
    bool isFloat = IsNumberText(text) != ntNoNumber && !text.isEmpty();
    QString format = FloatFormat;
    OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    // A text the handler marks as not a float, or an empty format, keeps the stored text.
    if (!isFloat || format.isEmpty())
        return text;
    // GetFloats rereads the cell. An Exception raised by that reading or by Format returns the
    // unformatted text instead.
    try {
        return Format(format, {GetFloats(ACol, ARow)});
    } catch (const Exception&) {
        return text;
    }
}

// --- cell kinds -------------------------------------------------------------------------------------

TCellGraphic* TExtStringGrid::GetCellGraphic(int ACol, int ARow)
{
    // When row check boxes are switched on in MouseActions, column 0 of every row shows one. A
    // single shared graphic, made on first use, stands for all of them.
    if (MouseActions.HotmailRowSelect && ACol == 0) {
        if (!rowCheckGraphic_) {
            rowCheckGraphic_ = std::make_unique<TCellGraphic>();
            rowCheckGraphic_->CellType = ctRowCheckBox;
        }
        // The shared graphic's state is refreshed from the row's selection flag on each call, so
        // the pointer reflects only the row last asked for. A row outside the real rows (shown
        // plus hidden) reads unchecked instead of reaching GetRowSelect, which would raise.
        rowCheckGraphic_->CellBoolean = ARow >= 0 && ARow < RowCount() + HiddenRowCount() && GetRowSelect(ARow);
        return rowCheckGraphic_.get();
    }
    // Any other cell gets its own stored graphic from the base grid, which may be null.
    return TBaseGrid::GetCellGraphic(ACol, ARow);
}

TCellType TExtStringGrid::GetCellType(int ACol, int ARow)
{
    // Negative coordinates have no kind.
    if (ACol < 0 || ARow < 0)
        return ctEmpty;
    if (MouseActions.HotmailRowSelect && ACol == 0)
        return ctRowCheckBox;
    // The cell's own graphic: a column grid adds its column's kind only where the cell has none.
    const TCellGraphic* g = TExtStringGrid::GetCellGraphic(ACol, ARow);
    // A cell without a graphic is ctEmpty.
    return g ? g->CellType : ctEmpty;
}

TCellGraphic* TExtStringGrid::CreateCellGraphic(int ACol, int ARow)
{
    // Only the cell's own graphic goes: the shared records stay with the grid.
    SetCellGraphic(ACol, ARow, std::make_unique<TCellGraphic>());
    // A new graphic replaces any old one. ACol is a real column, so the repaint maps it to its
    // displayed column.
    if (HiddenColCount() > 0)
        RepaintCell(RealToDisplCol(ACol), ARow);
    // Returns the graphic just stored, which the cell's properties own, for the caller to fill in.
    return FindCellProperties(ACol, ARow)->Graphic.get();
}

bool TExtStringGrid::RemoveCellGraphic(int ACol, int ARow)
{
    // False when the cell has no properties or no graphic. Otherwise the graphic is destroyed, so
    // any pointer to it that GetCellGraphic handed out no longer points to a live object.
    TCellProperties* p = FindCellProperties(ACol, ARow);
    if (!p || !p->Graphic)
        return false;
    p->Graphic.reset();
    RepaintCell(ACol, ARow);
    return true;
}

bool TExtStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType Kind)
{
    const TCellProperties* p = FindCellProperties(ACol, ARow);
    // Removes the graphic only when it is of Kind. Asking to remove a check box therefore leaves a
    // comment graphic in place.
    return p && p->Graphic && p->Graphic->CellType == Kind && RemoveCellGraphic(ACol, ARow);
}

bool TExtStringGrid::HasActiveControl(int ACol, int ARow)
{
    // Asks for the base cell's kind, so any cell of a merged area reports the control its base
    // cell holds.
    const TGridCoord b = BaseCell(ACol, ARow);
    return IsClickableCellType(GetCellType(b.X, b.Y));
}

bool TExtStringGrid::IsCheckBoxCell(int ACol, int ARow)
{
    const TGridCoord b = BaseCell(ACol, ARow);
    return IsCheckBoxCellType(GetCellType(b.X, b.Y));
}

bool TExtStringGrid::IsButtonCell(int ACol, int ARow)
{
    const TGridCoord b = BaseCell(ACol, ARow);
    const TCellType t = GetCellType(b.X, b.Y);
    return t == ctButton || t == ctBitButton;
}

bool TExtStringGrid::IsSummaryRow(int ARow)
{
    // A row is a summary row when its column 0 cell holds a summary graphic. With row check boxes
    // on, column 0 always reports ctRowCheckBox, so no row counts as a summary row then.
    return ARow >= 0 && GetCellType(0, ARow) == ctSummary;
}

bool TExtStringGrid::GetCellComment(int ACol, int ARow, QString& Comment)
{
    // The comment text sits in the graphic's CellText. For other kinds, Comment is left untouched
    // and the result is false.
    const TCellGraphic* g = GetCellType(ACol, ARow) == ctComment ? GetCellGraphic(ACol, ARow) : nullptr;
    if (!g)
        return false;
    Comment = g->CellText;
    return true;
}

void TExtStringGrid::GetCellErrorRange(int ACol, int ARow, int& From, int& Len)
{
    // A cell without a graphic reports an empty range: From 0 and Len 0.
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    From = g ? g->CellErrFrom : 0;
    Len = g ? g->CellErrLen : 0;
}

void TExtStringGrid::SetCellBooleanFlag(int ACol, int ARow, bool Value)
{
    // ACol is a display column: the graphic is looked up by its real column, but the repaint uses
    // the display column. Cells without a graphic are ignored.
    TCellGraphic* g = GetCellGraphic(RealColIndex(ACol), ARow);
    if (!g)
        return;
    g->CellBoolean = Value;
    RepaintCell(ACol, ARow);
}

QVariant TExtStringGrid::CellGraphicPayload(int ACol, int ARow)
{
    // Returns the picture, the icon payload or the image index according to the kind. Any other
    // kind, or no graphic, gives -1.
    const TCellType t = GetCellType(ACol, ARow);
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (g && t == ctBitmap)
        return g->Picture;
    if (g && t == ctIcon)
        return g->Payload2;
    if (g && t == ctImageList)
        return g->CellIndex;
    return -1;
}

// --- check boxes and radio groups -------------------------------------------------------------------

void TExtStringGrid::SetCellCheckBox(int ACol, int ARow, bool State, bool Data)
{
    // Replaces any graphic the cell had. The State stored here is only what a plain check box
    // reads; a data check box reads its state from the cell text.
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = Data ? ctDataCheckBox : ctCheckBox;
    g->CellBoolean = State;
    g->CellHAlign = haBeforeText;
    // The box follows the grid's vertical text alignment: centred, bottom, and top for anything
    // else.
    g->CellVAlign = vAlignment_ == vtaCenter ? vaCenter : vAlignment_ == vtaBottom ? vaBottom : vaTop;
    g->CellTransparent = true;
}

bool TExtStringGrid::GetCheckBoxState(int ACol, int ARow, bool& State)
{
    switch (GetCellType(ACol, ARow)) {
    case ctCheckBox:
        // Only a plain check box keeps its state in the graphic. Data and virtual boxes compare
        // the cell text with the check-true text, so any other text reads unchecked.
        State = GetCellGraphic(ACol, ARow)->CellBoolean;
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        State = GetCellText(ACol, ARow) == GetCheckTrueText(ACol, ARow);
        return true;
    case ctRowCheckBox:
        // The row check box lives only in column 0 and mirrors the row's selection flag.
        if (ACol != 0)
            return false;
        State = GetRowSelect(ARow);
        return true;
    default:
        return false;
    }
}

bool TExtStringGrid::SetCheckBoxState(int ACol, int ARow, bool State)
{
    switch (GetCellType(ACol, ARow)) {
    case ctCheckBox:
        GetCellGraphic(ACol, ARow)->CellBoolean = State;
        // ACol is a real column here, which is why it is mapped before the repaint.
        RepaintCell(RealToDisplCol(ACol), ARow);
        return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
        // For data and virtual boxes, writing the check text is itself the state change.
        SetCellText(ACol, ARow, State ? GetCheckTrueText(ACol, ARow) : GetCheckFalseText(ACol, ARow));
        return true;
    case ctRowCheckBox:
        if (ACol != 0)
            return false;
        // SetRowSelect raises EExtGridError for a row outside the shown and hidden rows.
        SetRowSelect(ARow, State);
        return true;
    default:
        return false;
    }
}

bool TExtStringGrid::ToggleCheckBox(int ACol, int ARow, bool AskEditable)
{
    const TCellType t = GetCellType(ACol, ARow);
    if (!IsCheckBoxCellType(t))
        return false;
    // With AskEditable the edit handler can veto the toggle. canEdit starts true, so the handler
    // has to clear it to refuse.
    if (AskEditable) {
        bool canEdit = true;
        DoCanEditCell(ACol, ARow, canEdit);
        if (!canEdit)
            return false;
    }
    if (t == ctCheckBox) {
        TCellGraphic* g = GetCellGraphic(ACol, ARow);
        g->CellBoolean = !g->CellBoolean;
    } else if (t == ctRowCheckBox) {
        // The row box shows the row's selected flag: it never writes a check text into column 0.
        SetRowSelect(ARow, !GetRowSelect(ARow));
    } else {
        // Data and virtual boxes flip between the two check texts. A text equal to neither of them
        // becomes the true text.
        const QString checkTrue = GetCheckTrueText(ACol, ARow);
        SetCellText(ACol, ARow, GetCellText(ACol, ARow) == checkTrue ? GetCheckFalseText(ACol, ARow) : checkTrue);
    }
    RepaintCell(RealToDisplCol(ACol), ARow);
    return true;
}

bool TExtStringGrid::ToggleRadio(int ACol, int ARow, bool AskEditable)
{
    if (GetCellType(ACol, ARow) != ctRadio)
        return false;
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // A group without options has nothing to move on to.
    if (g->Options.isEmpty())
        return false;
    if (AskEditable) {
        bool canEdit = true;
        DoCanEditCell(ACol, ARow, canEdit);
        if (!canEdit)
            return false;
    }
    // The current option is CellIndex when it is set. Otherwise it is the position of the cell
    // text among the options, or -1 when the text is not among them.
    const int current = g->CellIndex >= 0 ? g->CellIndex : int(g->Options.indexOf(GetCellText(ACol, ARow)));
    // Moves to the next option and wraps. With 3 options, index 2 goes to 0, and a text matching
    // none (-1) also goes to 0.
    int next = current + 1;
    if (next < 0 || next >= g->Options.size())
        next = 0;
    // A graphic that tracks its index is kept in step, and the cell text always takes the chosen
    // option.
    if (g->CellIndex >= 0)
        g->CellIndex = next;
    SetCellText(ACol, ARow, g->Options[next]);
    return false;
}

void TExtStringGrid::CheckAll(int ACol)
{
    // Covers the rows from the first non-fixed row up to RowCount. A cell that is not a check box
    // stays as it is, because SetCheckBoxState returns false for it.
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCheckBoxState(ACol, r, true);
}

void TExtStringGrid::UnCheckAll(int ACol)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCheckBoxState(ACol, r, false);
}

QRect TExtStringGrid::CheckBoxSquare(int ACol, int ARow)
{
    // The square lies inside the rectangle of the merged area.
    const QRect cell = MergedCellRect(ACol, ARow);
    const int size = ControlLook.CheckSize();
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    const TCellHAlign h = g ? g->CellHAlign : haLeft;
    const TCellVAlign v = g ? g->CellVAlign : vaTop;
    const int right = cell.left() + cell.width();
    const int bottom = cell.top() + cell.height();
    // The box is 2 pixels in from the chosen edge, or centred. For a 20-wide cell and a check size
    // of 13, centring gives left + 3.
    const int x = h == haRight    ? right - 2 - size
                  : h == haCenter ? cell.left() + (cell.width() - size) / 2
                                  : cell.left() + 2;
    const int y = v == vaBottom   ? bottom - 2 - size
                  : v == vaCenter ? cell.top() + (cell.height() - size) / 2
                                  : cell.top() + 2;
    return QRect(x, y, size, size);
}

bool TExtStringGrid::IsCheckBoxHit(int ACol, int ARow, int X, int Y)
{
    if (!IsCheckBoxCellType(GetCellType(ACol, ARow)))
        return false;
    // Without precise checking, a click anywhere in a check box cell counts. With it, only a click
    // inside the square does.
    if (!MouseActions.PreciseCheckBoxCheck)
        return true;
    return CheckBoxSquare(ACol, ARow).contains(X, Y);
}

// --- typed values -----------------------------------------------------------------------------------

void TExtStringGrid::SetInts(int ACol, int ARow, int Value)
{
    // Stored as plain decimal text, such as -42.
    SetCellText(ACol, ARow, QString::number(Value));
}

int TExtStringGrid::GetInts(int ACol, int ARow)
{
    const QString text = GetCellText(ACol, ARow);
    // An empty text or a lone minus reads as 0. Anything else must convert whole as a base-10
    // integer, so 3.5 or 1,000 raise EExtGridError.
    if (text.isEmpty() || text == QLatin1String("-"))
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EExtGridError(kNoInteger);
    return value;
}

void TExtStringGrid::SetFloats(int ACol, int ARow, double Value)
{
    // The text follows FloatFormat, so the precision stored is the format's, not the double's.
    SetCellText(ACol, ARow, Format(FloatFormat, {Value}));
}

namespace {

double floatOfText(const QString& text)
{
    // A text of only spaces, or exactly one minus sign, reads as 0.
    if (text.trimmed().isEmpty() || text == QLatin1String("-"))
        return 0;
    // A text without a digit strips to nothing: it holds no number, it is not 0.
    const QString number = StripThousandSeparators(text);
    bool ok = false;
    const double value = number.toDouble(&ok);  // StripThousandSeparators writes "." as the point
    // A text that does not convert, such as abc, raises EExtGridError.
    if (!ok)
        throw EExtGridError(kNoFloat);
    return value;
}

}  // namespace

double TExtStringGrid::GetFloats(int ACol, int ARow)
{
    return floatOfText(GetCellText(ACol, ARow));
}

double TExtStringGrid::GetDisplayFloats(int ACol, int ARow)
{
    // Reads the text as GetFormattedText shows it, so a format whose output cannot be read back
    // raises.
    return floatOfText(GetFormattedText(ACol, ARow));
}

void TExtStringGrid::SetDates(int ACol, int ARow, TDateTime Value)
{
    // A zero or negative date is stored blank unless ShowNullDates is set.
    if (Value <= 0 && !ShowNullDates)
        SetCellText(ACol, ARow, QString());
    else
        SetCellText(ACol, ARow, DateToStr(Value));
}

// --- selection flags --------------------------------------------------------------------------------

bool TExtStringGrid::GetRowSelect(int ARow)
{
    // Valid rows are the real rows, shown plus hidden; any other index raises.
    if (ARow < 0 || ARow >= RowCount() + HiddenRowCount())
        throw EExtGridError(kInvalidRow);
    // With disjunct row selection each row has its own flag. Otherwise a row is selected when it
    // lies within the selection's row span.
    if (MouseActions.DisjunctRowSelect)
        return flagOf(rowSelect_, ARow);
    const TGridRect s = Selection();
    return ARow >= s.Top && ARow <= s.Bottom;
}

void TExtStringGrid::SetRowSelect(int ARow, bool Value)
{
    if (ARow < 0 || ARow >= RowCount() + HiddenRowCount())
        throw EExtGridError(kInvalidRow);
    // Repaints only on a change. With persistent selection the flags are kept by real row, so the
    // repaint maps the row to its displayed index.
    if (storeFlag(rowSelect_, ARow, Value))
        RepaintRow(MouseActions.RowSelectPersistent ? DisplayRowIndex(ARow) : ARow);
}

bool TExtStringGrid::GetColSelect(int ACol)
{
    // Columns are checked against the shown columns only, unlike rows.
    if (ACol < 0 || ACol >= ColCount())
        throw EExtGridError(kInvalidColumn);
    return flagOf(colSelect_, ACol);
}

void TExtStringGrid::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount())
        throw EExtGridError(kInvalidColumn);
    if (storeFlag(colSelect_, ACol, Value))
        RepaintCol(ACol);
}

void TExtStringGrid::SelectAllRows(bool All)
{
    // Rows inside the current selection are set. With All, every other non-fixed row is cleared as
    // well: a selection of rows 3 to 5 with All selects 3 to 5 and clears the rest.
    const TGridRect s = Selection();
    for (int r = FixedRows(); r < RowCount(); ++r) {
        // Persistent flags are keyed by real row, so the displayed row is mapped first.
        const int index = MouseActions.RowSelectPersistent ? RealRowIndex(r) : r;
        const bool inside = r >= s.Top && r <= s.Bottom;
        if (inside || All)
            SetRowSelect(index, inside);
    }
}

void TExtStringGrid::SelectAllCols(bool All)
{
    const TGridRect s = Selection();
    for (int c = FixedCols(); c < ColCount(); ++c) {
        // The same as for rows: columns inside the selection are set, and All also clears the
        // others.
        const bool inside = c >= s.Left && c <= s.Right;
        if (inside || All)
            SetColSelect(c, inside);
    }
}

void TExtStringGrid::ClearRowSelect()
{
    // Each set flag is cleared and its row repainted; the list keeps its length.
    for (size_t i = 0; i < rowSelect_.size(); ++i)
        if (rowSelect_[i]) {
            rowSelect_[i] = 0;
            RepaintRow(DisplayRowIndex(int(i)));
        }
}

void TExtStringGrid::ClearColSelect()
{
    for (size_t i = 0; i < colSelect_.size(); ++i)
        if (colSelect_[i]) {
            colSelect_[i] = 0;
            RepaintCol(int(i));
        }
}

int TExtStringGrid::RowSelectCount() const
{
    // Counts set flags. Only 0 or 1 is ever stored, so counting the value 1 finds every set flag.
    return int(std::count(rowSelect_.begin(), rowSelect_.end(), 1));
}

int TExtStringGrid::ColSelectCount() const
{
    return int(std::count(colSelect_.begin(), colSelect_.end(), 1));
}

bool TExtStringGrid::IsRowModified(int ARow) const
{
    // Rows past the list read as unmodified, and only an item of exactly 1 counts as modified.
    return ARow >= 0 && ARow < rowModified_.Count() && rowModified_.Items(ARow) == 1;
}

void TExtStringGrid::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0)
        return;
    // Grows the list to cover ARow, with new entries 0, before storing 0 or 1. Negative rows are
    // ignored.
    rowModified_.Grow(ARow + 1, 0);
    rowModified_.SetItems(ARow, Value ? 1 : 0);
}

// --- repainting ---------------------------------------------------------------------------------------

void TExtStringGrid::RepaintRect(const TGridRect& R)
{
    // Nothing repaints inside an update block, and a rectangle with any negative corner is
    // ignored.
    if (updateCount_ > 0)
        return;
    if (R.Left < 0 || R.Top < 0 || R.Right < 0 || R.Bottom < 0)
        return;
    const QRect a = MergedCellRect(R.Left, R.Top);
    const QRect b = MergedCellRect(R.Right, R.Bottom);
    // When either corner has no rectangle on screen, the whole grid is invalidated instead of the
    // joined area.
    if (a.isEmpty() || b.isEmpty())
        InvalidateGrid();
    else
        viewport()->update(a.united(b));
}

void TExtStringGrid::RepaintCell(int ACol, int ARow)
{
    if (updateCount_ > 0 || ACol < 0 || ARow < 0)
        return;
    // A scrolled cell out of view needs nothing.
    if (ARow >= FixedRows() && (ARow < TopRow() || ARow > TopRow() + VisibleRowCount()))
        return;
    // The visible range is tested one past the last visible index. With TopRow 10 and 5 visible
    // rows, rows 10 to 15 repaint. Fixed rows and columns always repaint.
    if (ACol >= FixedCols() && (ACol < LeftCol() || ACol > LeftCol() + VisibleColCount()))
        return;
    InvalidateCell(ACol, ARow);
}

void TExtStringGrid::RepaintRow(int ARow)
{
    if (updateCount_ > 0 || ARow < 0)
        return;
    InvalidateRow(ARow);
}

void TExtStringGrid::RepaintCol(int ACol)
{
    if (updateCount_ > 0 || ACol < 0)
        return;
    InvalidateCol(ACol);
}

void TExtStringGrid::RepaintFixedHeaders(int FromCol, int ToCol, int FromRow, int ToRow)
{
    // Invalidates the header cells of columns FromCol to ToCol in every fixed row, and those of
    // rows FromRow to ToRow in every fixed column, using the base grid's fixed counts.
    if (updateCount_ > 0)
        return;
    for (int r = 0; r < TCustomGrid::FixedRows(); ++r)
        for (int c = FromCol; c <= ToCol; ++c)
            InvalidateCell(c, r);
    for (int c = 0; c < TCustomGrid::FixedCols(); ++c)
        for (int r = FromRow; r <= ToRow; ++r)
            InvalidateCell(c, r);
}

// --- column widths and their hooks ---------------------------------------------------------------------

int TExtStringGrid::GetColWidthReal(int ACol) const
{
    // A hidden column has no display width. It reads its remembered width, or DefaultColWidth when
    // none was stored.
    if (IsHiddenColumn(ACol))
        return ACol < int(hiddenColWidths_.size()) ? hiddenColWidths_[size_t(ACol)] : DefaultColWidth();
    const int displ = RealToDisplCol(ACol);
    // A shown column is read at its display index; an index outside the displayed columns reads 0.
    return displ >= 0 && displ < ColCount() ? ColWidths(displ) : 0;
}

void TExtStringGrid::SetColWidthReal(int ACol, int AWidth)
{
    if (ACol < 0)
        return;
    if (IsHiddenColumn(ACol)) {
        // The remembered widths grow with default widths for any gap: setting column 4 in a list
        // of 2 fills columns 2 and 3 with the default.
        if (ACol >= int(hiddenColWidths_.size()))
            hiddenColWidths_.resize(size_t(ACol) + 1, DefaultColWidth());
        hiddenColWidths_[size_t(ACol)] = AWidth;
        return;
    }
    const int displ = RealToDisplCol(ACol);
    if (displ < ColCount())
        SetColWidths(displ, AWidth);
}

void TExtStringGrid::UpdateColumnSize(int ACol, int& AWidth)
{
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

void TExtStringGrid::UpdateAutoColumnSize(int ACol, int& AWidth)
{
    // Auto-sizing passes its width through the same handler as manual sizing, with the real column
    // index.
    if (OnUpdateColumnSize)
        OnUpdateColumnSize(this, ACol, AWidth);
}

bool TExtStringGrid::HasColumnFilter(int)
{
    // No column reports a filter in this grid.
    return false;
}
