// TExtStringGrid: presses, releases and double clicks (check boxes, radio groups and buttons in
// cells, nodes, anchors and embedded controls, header selections, header-click sorting, disjunct
// selections, auto-sizing a column), and an open editor's end when a press or the grid's leaving
// takes its focus. Pointer movement, hints and the grid's timer are in extgrid_hover.cpp.
#include "grid/display/extgrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "grid/display/esghtmle.h"
#include "grid/display/extutil.h"
#include "grid/display/gridclock.h"
#include "grid/display/gridservices.h"

namespace {

// The right edge one past the cell's last pixel, unlike QRect::right(), which is left() + width()
// - 1; a cell at left 10 and 50 wide gives 60. The press and double-click border tests below
// measure against this edge.
int rightOf(const QRect& r)
{
    return r.left() + r.width();
}

// Within this many pixels of a fixed column's or row's far border the pointer sizes it.
constexpr int kFixedSizingTolerance = 3;

}  // namespace

// --- small queries ------------------------------------------------------------------------------

bool TExtStringGrid::IsCellSelected(int ACol, int ARow) const
{
    // With disjunct cell selection, membership is a linear search of selectedCells_, which
    // leftRelease fills. Otherwise the rectangular selection decides, so the two modes never mix
    // in one answer.
    if (MouseActions.DisjunctCellSelect)
        return std::find(selectedCells_.begin(), selectedCells_.end(), TGridCoord{ACol, ARow}) != selectedCells_.end();
    return Selection().Contains(ACol, ARow);
}

void TExtStringGrid::SetTypeAheadText(const QString& value)
{
    // Resetting tickCount_ here restarts the same count that KeyPress restarts on each incremental
    // type-ahead key.
    typeAheadText_ = value;
    tickCount_ = 0;
}

// KeyDown, MouseDown and MouseUp call this only after comparing the selection before and after
// their work, so an unchanged rectangle raises no event.
void TExtStringGrid::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    if (OnSelectionChanged)
        OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

// Walks the fixed columns first and then the fixed rows, adding up their sizes to find each far
// border. A hit in the columns therefore wins at a corner. It returns the index and sets columns;
// on a miss it returns -1 and leaves columns as it was.
int TExtStringGrid::fixedBorderAt(int X, int Y, bool& columns) const
{
    // The far border of each fixed column (row), with the runtime's lines between them.
    int x = 0;
    for (int c = 0; c < TCustomGrid::FixedCols(); ++c) {
        x += ColWidths(c);
        // The test is |X - border| < 3, so two pixels either side count. With fixed widths 64 and
        // 20 the borders lie at 64 and 84: X = 66 hits column 0, and X = 67 hits none.
        if (std::abs(X - x) < kFixedSizingTolerance && Y >= 0) {
            columns = true;
            return c;
        }
    }
    int y = 0;
    for (int r = 0; r < TCustomGrid::FixedRows(); ++r) {
        y += RowHeights(r);
        if (std::abs(Y - y) < kFixedSizingTolerance && X >= 0) {
            columns = false;
            return r;
        }
    }
    return -1;
}

// Hit-tests the cell's HTML at Pt without painting anything. For text that is not HTML it returns
// a default result with no anchor.
THTMLDrawResult TExtStringGrid::anchorAt(int ACol, int ARow, const QPoint& Pt)
{
    THTMLDrawResult result;
    const QString text = GetCellText(ACol, ARow);
    if (CellTextKind(text, EnableHTML) != ctkHTML)
        return result;
    TMeasureCanvas probe;
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    bool wrap = false;
    TColor to = clNone;
    TGridDrawState state;
    // Only the word-wrap flag read back from the appearance query is passed on to the hit test.
    GetCellAppearance(probe, ACol, ARow, h, v, wrap, to, true, false, false, state);
    // The text's box as the painter lays it out: the cell less its line and margins.
    const QRect cell = MergedCellRect(ACol, ARow);
    THTMLDrawInput in;
    // With XYOffsetX 2 and a cell from x 0 to 100, the box starts at 0 + 1 + 2 - 1 = 2 and is 100
    // - 2 - 4 + 1 = 95 wide.
    in.Rect = QRect(cell.left() + 1 + XYOffsetX - 1, cell.top() + 1 + XYOffsetY, cell.width() - 2 - 2 * XYOffsetX + 1,
                    cell.height() - 2 - XYOffsetY);
    in.Point = Pt;
    // HitTestOnly asks DrawHTMLText for the anchor and control under Point rather than for
    // painting.
    in.HitTestOnly = true;
    in.WordWrap = wrap;
    in.Images = &GridImages;
    in.PictureContainer = PictureContainer.data();
    return DrawHTMLText(probe, text, in);
}

// --- presses --------------------------------------------------------------------------------------

bool TExtStringGrid::FocusTakenForPress(const QFocusEvent* e) const
{
    const QWidget* to = QApplication::focusWidget();
    // True only for a focus change caused by the mouse that landed on the grid or on its viewport.
    return e->reason() == Qt::MouseFocusReason && (to == this || to == viewport());
}

void TExtStringGrid::EditorLeftForPress()
{
    // The press that brought the focus takes the end over; without one it runs when the focus
    // change is done.
    const int presses = pressFocusCount_;
    QTimer::singleShot(0, this, [this, presses] {
        if (presses == pressFocusCount_)
            if (TGridEditingServices* services = GridEditingServices())
                services->EndEditingForPress(*this);
    });
}

void TExtStringGrid::WriteOnLeaving()
{
    // Refused: the handler of the validation has told the user why.
    if (TGridEditingServices* services = GridEditingServices(); services && !services->WriteOnLeaving(*this))
        throw EAbort();
}

void TExtStringGrid::RefusalKept()
{
    // Passed straight to the editing services. With none installed, nothing happens.
    if (TGridEditingServices* services = GridEditingServices())
        services->RefusalKept(*this);
}

bool TExtStringGrid::takeFocusForPress()
{
    // Incrementing pressFocusCount_ disarms any end still waiting in EditorLeftForPress. The
    // result is true when there are no services or when ending the edit succeeded.
    setFocus(Qt::MouseFocusReason);
    ++pressFocusCount_;
    TGridEditingServices* services = GridEditingServices();
    return !services || services->EndEditingForPress(*this);
}

void TExtStringGrid::mousePressEvent(QMouseEvent* e)
{
    // One way whatever came first, the window system's focus change or the press: an editor
    // left for the press ends before the press does anything.
    pressRefused_ = !takeFocusForPress();
    if (pressRefused_) {
        e->accept();
        return;
    }
    TBaseGrid::mousePressEvent(e);
}

void TExtStringGrid::mouseReleaseEvent(QMouseEvent* e)
{
    // Consumes the refusal left by the press, so only one release is dropped per refused press.
    if (pressRefused_) {
        pressRefused_ = false;
        e->accept();
        return;
    }
    TBaseGrid::mouseReleaseEvent(e);
}

void TExtStringGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Taken before any work so that a change made anywhere in the press is reported once at the
    // end.
    const TGridRect before = Selection();
    // Any press ends panning; the middle button starts it.
    if (panning_) {
        stopPanning();
        // This press only stops panning. It returns before the selection check and the header-edit
        // step.
        return;
    }
    if (Button == Qt::MiddleButton) {
        startPanning(QPoint(X, Y));
        return;
    }
    // Cleared on every press. The leftPress branches that work a cell control set it, which later
    // keeps the header-cell edit from running.
    cellControlPressed_ = false;
    if (Button == Qt::LeftButton) {
        leftDown_ = true;
        // leftPress returns true when it has dealt with the press fully. Only then is the base
        // grid's press handling skipped.
        if (!leftPress(Shift, X, Y)) {
            TBaseGrid::MouseDown(Button, Shift, X, Y);
            // A user's sizing of a scrollable column or row: its end runs the sizing notices.
            const TGridState gs = GridState();
            // The runtime has just started sizing a column or row. Its index and the size at the
            // press are stored so that endSizing can report the change on release.
            if (gs == gsColSizing || gs == gsRowSizing) {
                TGridState probe = gsNormal;
                int index = -1;
                CalcSizingState(X, Y, probe, index);
                sizingColumns_ = gs == gsColSizing;
                sizingIndex_ = index;
                // For an unknown index the start size is 0.
                sizingStart_ = index < 0 ? 0 : sizingColumns_ ? ColWidths(index) : RowHeights(index);
            } else {
                const TGridCoord cell = MouseCoord(X, Y);
                // A click fires OnClickCell unless it is on a column border while columns size;
                // a header cell's press (which may begin a move) has fired it already.
                const QRect r = cell.X >= 0 && cell.Y >= 0 ? MergedCellRect(cell.X, cell.Y) : QRect();
                // The same four-pixel border zone on each side that leftPress uses for drags.
                const bool onBorder =
                    (Options() & goColSizing) && !r.isNull() && (X - r.left() < 4 || rightOf(r) - X < 4);
                const bool fixedCell = cell.X < TCustomGrid::FixedCols() || cell.Y < TCustomGrid::FixedRows();
                if (cell.X >= 0 && cell.Y >= 0 && !onBorder && !fixedCell && OnClickCell)
                    OnClickCell(this, cell.Y, RealColIndex(cell.X));
                // DirectEdit opens the editor on the first click, but not on a cell whose control
                // takes the click.
                if (MouseActions.DirectEdit && cell.X >= FixedCols() && cell.Y >= FixedRows() &&
                    CanEditCell(cell.X, cell.Y) && !HasActiveControl(cell.X, cell.Y))
                    ShowEditor();
            }
        }
    } else if (Button == Qt::RightButton) {
        // The base grid handles the right press first, so the cell under the pointer is read after
        // it.
        TBaseGrid::MouseDown(Button, Shift, X, Y);
        const TGridCoord cell = MouseCoord(X, Y);
        if (cell.X >= 0 && cell.Y >= 0) {
            if (MouseActions.SelectOnRightClick) {
                // The right click moves the current cell there. With disjunct row selection it
                // also flips that row's flag.
                MoveColRow(cell.X, cell.Y, true, true);
                if (MouseActions.DisjunctRowSelect && cell.Y < RowCount())
                    SetRowSelect(cell.Y, !GetRowSelect(cell.Y));
            }
            if (OnRightClickCell)
                OnRightClickCell(this, cell.Y, RealColIndex(cell.X));
            // A URL cell with URLEdit opens the editor on a right click, since a left click
            // follows the link.
            if (urlShow_ && URLEdit && IsURL(GetCellText(cell.X, cell.Y))) {
                MoveColRow(cell.X, cell.Y, true, true);
                ShowEditor();
            }
        }
    } else {
        TBaseGrid::MouseDown(Button, Shift, X, Y);
    }
    // A header cell edited on a click, unless the click worked a control of the cell (a node, a
    // check box, a button, a link), which ends its handling.
    if ((Button == Qt::LeftButton || Button == Qt::RightButton) && !cellControlPressed_)
        fixedCellEditByMouse(Button == Qt::LeftButton ? fceLeftClick : fceRightClick, Button, MouseCoord(X, Y), X, Y);
    // Compared with the rectangle taken at the start, so a change made anywhere in the press is
    // reported once.
    const TGridRect after = Selection();
    if (!(after == before))
        SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

bool TExtStringGrid::leftPress(Qt::KeyboardModifiers Shift, int X, int Y)
{
    // A press on the selection's handle begins resizing the selection; the release ends it.
    resizePastePending_ = false;
    // A press on the selection's handle is taken only when the mouse-select mode is resize and the
    // resize actually begins.
    if (mouseSelectMode_ == msmResize && beginSelectionResize())
        return true;
    // Per-press click state is reset here; leftRelease reads it to decide what the release means.
    click_.ButtonDownCell = {-1, -1};
    click_.DragPending = false;
    pressPoint_ = QPoint(X, Y);
    const TGridCoord at = MouseCoord(X, Y);
    pressCell_ = at;
    // Outside any cell the editor closes. The press counts as handled only with FixedRowAlways;
    // otherwise the base grid also gets it.
    if (at.X < 0 || at.Y < 0) {
        HideEditor();
        return FixedRowAlways;
    }
    // A merged group is handled through its base cell, so every cell of the group behaves like its
    // first.
    const TGridCoord cell = BaseCell(at.X, at.Y);
    const int col = cell.X;
    const int row = cell.Y;
    const QRect rect = MergedCellRect(col, row);
    if (MouseActions.CaretPositioning)
        caretAtClick_ = true;

    // Sizing a fixed column or row from its far border.
    bool columns = false;
    // Sizing a fixed column or row from its border takes priority over every other meaning of the
    // press. leftRelease applies the new size.
    const int border = fixedBorderAt(X, Y, columns);
    if (border >= 0 && (columns ? MouseActions.SizeFixedCol : MouseActions.SizeFixedRow)) {
        fixedSizing_ = border;
        fixedSizingColumns_ = columns;
        return true;
    }
    const bool fixedCell = col < TCustomGrid::FixedCols() || row < TCustomGrid::FixedRows();
    if (fixedCell) {
        HideEditor();
        // A header cell drawn as a button goes down while it is held.
        if (FixedAsButtons && (Options() & goFixedVertLine) && (Options() & goFixedHorzLine) && isEnabled()) {
            // FixedButtonDown draws the header cell pressed until releaseFixedButton clears it on
            // the release.
            click_.FixedButtonDown = true;
            click_.FixedButtonCell = cell;
            RepaintCell(col, row);
        }
    }
    // The floating footer's row stays the last one: it cannot be moved.
    if (col < TCustomGrid::FixedCols() && row == RowCount() - 1 && FloatingFooter.Visible() &&
        FloatingFooter.FooterStyle() == fsFixedLastRow)
        return true;

    // Nodes: the header node expands or contracts them all, a data node itself.
    if (col == 0 && IsNodeRow(row) && NodeGlyphHit(row, X)) {
        // A node glyph in a fixed row acts on all nodes at once. CellBoolean records which action
        // comes next and flips after each use.
        if (row < TCustomGrid::FixedRows()) {
            if (MouseActions.NodeAllExpandContract) {
                TCellGraphic* g = GetCellGraphic(0, row);
                if (g->CellBoolean)
                    ExpandAllNodes();
                else
                    ContractAllNodes();
                g->CellBoolean = !g->CellBoolean;
            }
            cellControlPressed_ = true;
            return true;
        }
        // Expand and contract work on the real row index, while the events receive both the
        // displayed row and the real one.
        const int real = RealRowIndex(row);
        bool allow = true;
        // Each direction has a before-event that can refuse through allow; the after-event fires
        // only when the change was made.
        if (!IsNodeContracted(row)) {
            if (OnBeforeContractNode)
                OnBeforeContractNode(this, row, real, allow);
            if (allow) {
                ContractNode(real);
                if (OnContractNode)
                    OnContractNode(this, row, real);
            }
        } else {
            if (OnBeforeExpandNode)
                OnBeforeExpandNode(this, row, real, allow);
            if (allow) {
                ExpandNode(real);
                if (OnExpandNode)
                    OnExpandNode(this, row, real);
            }
        }
        // With MoveRowOnNodeClick the node's row also becomes current.
        if (MouseActions.MoveRowOnNodeClick)
            SetRow(row);
        cellControlPressed_ = true;
        return true;
    }
    const bool dataCell = !fixedCell;
    // A radio group takes the press when the cell can be edited. ClickRadioGroup gets the position
    // relative to the cell's merged rectangle.
    if (dataCell && GetCellType(col, row) == ctRadio && CanEditCell(col, row)) {
        HideEditor();
        ClickRadioGroup(col, row, X - rect.left(), Y - rect.top());
        cellControlPressed_ = true;
        return true;
    }
    // Column 0 of the data rows belongs to the grouping, so without row selection the press there
    // does nothing further.
    if (col == 0 && dataCell && groupColumn_ >= 0 && !MouseActions.RowSelect)
        return true;
    // A press on selected cells may become a drag once the pointer moves.
    if ((IsCellSelected(col, row) || (row < TCustomGrid::FixedRows() && !EnhRowColMove)) && !(Options() & goEditing) &&
        DragDropSettings.OleDropSource && !MouseActions.ColSelect && !MouseActions.AllSelect &&
        !((Options() & goColSizing) && (X - rect.left() < 4 || rightOf(rect) - X < 4))) {
        // The release decides the outcome: without a drag, leftRelease turns this into a plain
        // cell or row selection.
        click_.DragPending = true;
        if (OnClickCell)
            OnClickCell(this, row, RealColIndex(col));
        return true;
    }
    // A cell button goes down while the button is held.
    if (IsButtonCell(col, row)) {
        HideEditor();
        setFocus(Qt::MouseFocusReason);
        const TCellGraphic* g = GetCellGraphic(col, row);
        // The button's offset within the cell is packed as x in the low 16 bits and y in the high
        // 16 bits, and CellIndex packs width and height the same way. A CellValue of 196613
        // (0x30005) places the button 5 right and 3 down.
        const int offset = int(std::lround(g->CellValue));
        QRect button(rect.left() + (offset & 0xFFFF), rect.top() + ((offset >> 16) & 0xFFFF), g->CellIndex & 0xFFFF,
                     (unsigned(g->CellIndex) >> 16) & 0xFFFF);
        if (g->CellHAlign == haFull)
            button.setWidth(rect.width());
        if (g->CellVAlign == vaFull)
            button.setHeight(rect.height());
        // When neither alignment fills the cell and the packed rectangle is empty, a press
        // anywhere in the cell counts as a hit on the button.
        if (button.contains(X, Y) || (g->CellHAlign != haFull && g->CellVAlign != vaFull && button.isEmpty())) {
            GetCellGraphic(col, row)->CellBoolean = true;
            RepaintCell(col, row);
            // ButtonDownCell marks the button as held. leftRelease clears it and raises
            // OnButtonClick.
            click_.ButtonDownCell = {col, row};
            if (OnClickCell)
                OnClickCell(this, row, RealColIndex(col));
            cellControlPressed_ = true;
            return true;
        }
    }
    if (col < ColCount() && row < RowCount()) {
        // A Ctrl press on a row already flagged is remembered for leftRelease to clear on the
        // release. A plain press clears all flags, and Shift keeps them.
        if (MouseActions.DisjunctRowSelect && dataCell && !(col == 0 && MouseActions.HotmailRowSelect)) {
            const int index = MouseActions.RowSelectPersistent ? RealRowIndex(row) : row;
            if (Shift & Qt::ControlModifier)
                click_.DeselectOnRelease = GetRowSelect(index);
            else if (!(Shift & Qt::ShiftModifier))
                ClearRowSelect();
        }
        // Columns follow the same Ctrl and plain-press rules as rows, except that Shift does not
        // keep the flags here.
        if (MouseActions.DisjunctColSelect && col >= TCustomGrid::FixedCols()) {
            if (Shift & Qt::ControlModifier)
                click_.DeselectOnRelease = GetColSelect(col);
            else
                ClearColSelect();
        }
        // The order matters: an anchor or form control first, then a header selection, then a
        // check box. The first one that takes the press ends the handling.
        if (clickAnchor(col, row, X, Y)) {
            cellControlPressed_ = true;
            return true;
        }
        if (clickHeaderSelection(col, row, Shift))
            return true;
        if (clickCheckBox(col, row, X, Y)) {
            cellControlPressed_ = true;
            return true;
        }
        // Header presses raise OnClickCell here, except on the floating footer's row.
        if (fixedCell) {
            const bool footerRow =
                FloatingFooter.Visible() && FloatingFooter.FooterStyle() == fsFixedLastRow && row == RowCount() - 1;
            if (!footerRow && OnClickCell)
                OnClickCell(this, row, RealColIndex(col));
            // A press on a header may still size or move columns and rows: the runtime decides.
            TGridState state = gsNormal;
            int index = -1;
            CalcSizingState(X, Y, state, index);
            // The press is taken only when the pointer is not on a sizing border and neither
            // moving option is set. Otherwise the base grid handles the press so that it can size
            // or move.
            return state == gsNormal && !(Options() & (goColMoving | goRowMoving));
        }
    }
    return false;
}

bool TExtStringGrid::clickAnchor(int ACol, int ARow, int X, int Y)
{
    const QString text = GetCellText(ACol, ARow);
    const bool html = CellTextKind(text, EnableHTML) == ctkHTML;
    // Without URL display only HTML text can hold something clickable.
    if (!urlShow_ && !html)
        return false;
    QString anchor;
    THTMLDrawResult hit;
    if (html) {
        hit = anchorAt(ACol, ARow, QPoint(X, Y));
        anchor = hit.AnchorVal;
        // No anchor under the pointer: text holding a form still selects the cell and consumes the
        // press, while other HTML falls through.
        if (anchor.isEmpty()) {
            // A form without a control under the press selects only this cell.
            if (text.toUpper().contains(QLatin1String("<CONTROL"))) {
                MoveColRow(ACol, ARow, true, true);
                return true;
            }
            return false;
        }
    } else if (IsURL(text)) {
        anchor = text;
    } else {
        return false;
    }
    bool autoHandle = true;
    // The anchor "ctrl" marks a form control. It is worked only while editing is on; otherwise it
    // reaches OnAnchorClick and stops there.
    if (anchor == QLatin1String("ctrl") && (Options() & goEditing)) {
        // A control edit still open ends first; the text is read again after it.
        if (controlEditCell_.Active) {
            // Ending the open control edit can change the cell text, so the hit test is run again
            // on the new text.
            CellControlEditDone();
            hit = anchorAt(ACol, ARow, QPoint(X, Y));
        }
        const QString current = GetCellText(ACol, ARow);
        // A BUTTON control is drawn held through controlButtonDown_ until leftRelease or a loss of
        // focus lets it up.
        if (hit.ControlType == QLatin1String("BUTTON")) {
            controlEditCell_ = {ACol, ARow, hit.ControlID, hit.ControlType, false, hit.ControlValue};
            controlButtonDown_ = true;
            RepaintCell(ACol, ARow);
        }
        // A CHECK control flips its value. The comparison ignores case, and any value other than
        // TRUE becomes TRUE.
        if (hit.ControlType == QLatin1String("CHECK")) {
            QString changed = current;
            SetControlValue(changed, hit.ControlID,
                            hit.ControlValue.toUpper() == QLatin1String("TRUE") ? QStringLiteral("FALSE")
                                                                                : QStringLiteral("TRUE"));
            SetCellText(ACol, ARow, changed);
        }
        if (OnControlClick)
            OnControlClick(this, ARow, RealColIndex(ACol), hit.ControlID, hit.ControlType, hit.ControlValue);
        // An edit, password, mask or list control opens its editor over it.
        EditCellControl(ACol, ARow, hit.ControlRect, hit.ControlID, hit.ControlType, hit.ControlValue);
        return true;
    }
    // OnAnchorClick may clear autoHandle to keep the grid from following the link itself.
    if (OnAnchorClick)
        OnAnchorClick(this, ARow, RealColIndex(ACol), anchor, autoHandle);
    if (!autoHandle || anchor == QLatin1String("ctrl"))
        return true;
    // The seven characters of the prefix are dropped and the rest is parsed as a reference. For
    // example, a link to cell row 3, column 2 moves the current cell there and scrolls it into
    // view.
    if (anchor.toUpper().startsWith(QLatin1String("CELL://"))) {
        int col = 0;
        int row = 0;
        // A cell outside the grid is no target.
        if (ParseRCReference(anchor.mid(7), col, row) && col >= 0 && col < ColCount() && row >= 0 && row < RowCount()) {
            // Row first, then column, then scrolling, so that the cell reached is the one shown.
            SetRow(row);
            SetCol(col);
            ScrollInView(col, row);
        }
        return true;
    }
    // Only what names a scheme is opened.
    if (IsURL(anchor))
        OpenGridURL(anchor);
    return true;
}

bool TExtStringGrid::clickHeaderSelection(int ACol, int ARow, Qt::KeyboardModifiers Shift)
{
    // Header selections need range selection. Each case also needs the mouse-select mode set by
    // the pointer's position beforehand.
    if (!(Options() & goRangeSelect))
        return false;
    const int fc = TCustomGrid::FixedCols();
    const int fr = TCustomGrid::FixedRows();
    TGridRect sel;
    if (ACol < fc && ARow < fr && MouseActions.AllSelect && mouseSelectMode_ == msmAll) {
        sel = TGridRect{fc, fr, ColCount() - 1, RowCount() - 1};
        headerAnchor_ = -1;
    } else if (ACol < fc && ARow >= fr && MouseActions.RowSelect && mouseSelectMode_ == msmRow) {
        // Shift extends from the current selection's top. With the top at row 5, a Shift-press on
        // the header of row 2 selects rows 2 to 5 and keeps 5 as the anchor.
        const int top = (Shift & Qt::ShiftModifier) ? Selection().Top : ARow;
        sel = TGridRect{fc, std::min(top, ARow), ColCount() - 1, std::max(top, ARow)};
        headerAnchor_ = (Shift & Qt::ShiftModifier) ? top : ARow;
        headerAnchorRows_ = true;
    } else if (ARow < fr && ACol >= fc && MouseActions.ColSelect && mouseSelectMode_ == msmColumn) {
        // A column header selects its whole column down to the last row.
        sel = TGridRect{ACol, fr, ACol, RowCount() - 1};
        headerAnchor_ = ACol;
        headerAnchorRows_ = false;
    } else {
        return false;
    }
    setFocus(Qt::MouseFocusReason);
    // The saved and parked selections are dropped before the new one replaces them.
    selectionSaved_ = false;
    endParkedSelection();
    HideEditor();
    SetSelection(sel);
    // The headers along the new selection are redrawn to show it when active-cell display is on.
    if (activeCellShow_)
        RepaintFixedHeaders(sel.Left, sel.Right, sel.Top, sel.Bottom);
    return true;
}

bool TExtStringGrid::clickCheckBox(int ACol, int ARow, int X, int Y)
{
    const TCellType kind = GetCellType(ACol, ARow);
    if (!IsCheckBoxCellType(kind))
        return false;
    bool canEdit = true;
    DoCanEditCell(ACol, ARow, canEdit);
    const bool dataCell = ACol >= TCustomGrid::FixedCols() && ARow >= TCustomGrid::FixedRows();
    const bool headerRow = ARow < TCustomGrid::FixedRows();
    const bool hotmail = ACol == 0 && MouseActions.HotmailRowSelect;
    // A data cell needs edit permission. A header box needs permission and CheckAllCheck. The box
    // in column 0 for row selection is always taken.
    if (!((dataCell && canEdit) || (headerRow && canEdit && MouseActions.CheckAllCheck) || hotmail))
        return false;
    if (!IsCheckBoxHit(ACol, ARow, X, Y))
        return false;
    HideEditor();
    setFocus(Qt::MouseFocusReason);
    selectionSaved_ = false;
    endParkedSelection();
    if (hotmail) {
        // The row box flips the row's flag and selects the row.
        ToggleCheckBox(ACol, ARow, false);
        SetSelection(TGridRect{TCustomGrid::FixedCols(), ARow, ColCount() - 1, ARow});
    } else {
        ToggleCheckBox(ACol, ARow, true);
    }
    bool state = false;
    GetCheckBoxState(ACol, ARow, state);
    // Moving the current cell is skipped with AlwaysEdit, which would open an editor on it.
    if (!Navigation.AlwaysEdit && !hotmail && dataCell)
        MoveColRow(ACol, ARow, true, true);
    if (OnCheckBoxClick)
        OnCheckBoxClick(this, RealColIndex(ACol), ARow, state);
    if (HideFocusRect)
        RepaintCell(ACol, ARow);
    // The header box's new state is copied to every row below the fixed rows, including any footer
    // rows.
    if (headerRow && MouseActions.CheckAllCheck)
        for (int r = TCustomGrid::FixedRows(); r < RowCount(); ++r)
            SetCheckBoxState(ACol, r, state);
    // The base grid's press handling does not run for this press, so OnMouseDown is raised here
    // with the live modifiers.
    if (OnMouseDown)
        OnMouseDown(this, Qt::LeftButton, QApplication::keyboardModifiers(), X, Y);
    return true;
}

void TExtStringGrid::ClickRadioGroup(int ACol, int ARow, int X, int Y)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Does nothing for a cell that is not a radio group or whose group has no options.
    if (!g || g->CellType != ctRadio || g->Options.isEmpty())
        return;
    if (ACol != Col() || ARow != Row())
        MoveColRow(ACol, ARow, true, true);
    const TControlStyle style = ControlLook.ControlStyle();
    // Classic and flat styles use the configured radio size; any other style assumes 16 pixels.
    const int radio = style == csClassic || style == csFlat ? ControlLook.RadioSize() : 16;
    QFont f = font();
    const int textHeight = GridTextMeasurer().LineHeight(f);
    int item = -1;
    // When CellBoolean is false the options stack vertically in bands of max(text height, radio
    // size) starting 2 pixels down. With a band of 18, Y = 25 falls in (20, 38] and picks option
    // 1.
    if (!g->CellBoolean) {
        const int band = std::max(textHeight, radio);
        for (int i = 0; i < g->Options.size(); ++i)
            if (Y > 2 + i * band && Y <= 2 + (i + 1) * band)
                item = i;
    } else {
        // When CellBoolean is true the options run horizontally from x = 2, each taking the radio
        // size plus its text width plus 4 pixels.
        int x = 2;
        for (int i = 0; i < g->Options.size(); ++i) {
            const int w = radio + GridTextMeasurer().TextWidth(f, g->Options[i]) + 4;
            if (X > x && X <= x + w)
                item = i;
            x += w;
        }
    }
    if (item < 0)
        return;
    // With CellIndex -1 the chosen option's text is the value. Otherwise the index carries the
    // choice and the text is written back unchanged.
    if (g->CellIndex == -1)
        SetCellText(ACol, ARow, g->Options[item]);
    else {
        g->CellIndex = item;
        SetCellText(ACol, ARow, GetCellText(ACol, ARow));
    }
    if (OnRadioClick)
        OnRadioClick(this, RealColIndex(ACol), ARow, item);
}

// --- releases -------------------------------------------------------------------------------------

void TExtStringGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // As in MouseDown, the selection is compared once around the whole release.
    const TGridRect before = Selection();
    if (Button == Qt::LeftButton) {
        leftDown_ = false;
        leftRelease(Shift, X, Y);
    } else {
        TBaseGrid::MouseUp(Button, Shift, X, Y);
    }
    const TGridRect after = Selection();
    if (!(after == before))
        SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TExtStringGrid::leftRelease(Qt::KeyboardModifiers Shift, int X, int Y)
{
    // The mouse-select mode is per press and ends with every left release.
    mouseSelectMode_ = msmNone;
    releaseFixedButton();
    // A selection resize ends here. The base release runs first, then endSelectionResize.
    if (resizePastePending_) {
        resizePastePending_ = false;
        TBaseGrid::MouseUp(Qt::LeftButton, Shift, X, Y);
        endSelectionResize();
        return;
    }
    // A held-down BUTTON form control comes up.
    if (controlButtonDown_) {
        controlButtonDown_ = false;
        RepaintCell(controlEditCell_.Col, controlEditCell_.Row);
    }
    hideSizingHint();
    hideMoveImage();
    headerAnchor_ = -1;
    // Captured before the base grid's release is passed on below, so the press's state still
    // decides what this release means.
    const TGridState runtimeState = GridState();

    // A fixed column (row) sized from its border takes the pointer's place, never less than 0.
    if (fixedSizing_ >= 0) {
        // The new size is the pointer's distance from the column's left edge, which is the sum of
        // the widths before it. With column 0 at 64 and X = 150, column 1 becomes 86.
        const int k = fixedSizing_;
        fixedSizing_ = -1;
        if (fixedSizingColumns_) {
            int left = 0;
            for (int c = 0; c < k; ++c)
                left += ColWidths(c);
            int width = std::max(0, X - left);
            SetColWidths(k, width);
            if (OnEndColumnSize)
                OnEndColumnSize(this, k);
            // The width is set once before OnEndColumnSize and set again, clamped, after
            // UpdateColumnSize.
            UpdateColumnSize(k, width);
            SetColWidths(k, std::max(0, width));
        } else {
            int top = 0;
            for (int r = 0; r < k; ++r)
                top += RowHeights(r);
            SetRowHeights(k, std::max(0, Y - top));
            if (OnEndRowSize)
                OnEndRowSize(this, k);
        }
        return;
    }

    // A cell button: released over a cell, it is clicked.
    if (click_.ButtonDownCell.X >= 0) {
        // The button comes up whatever the pointer is over. The click is reported for the pressed
        // cell if the release is over any cell.
        const TGridCoord b = click_.ButtonDownCell;
        click_.ButtonDownCell = {-1, -1};
        if (TCellGraphic* g = GetCellGraphic(b.X, b.Y))
            g->CellBoolean = false;
        RepaintCell(b.X, b.Y);
        // The button counts as enabled with editing on and the cell's edit permission. With
        // NoDisabledButtonLook it fires regardless.
        bool enabled = Options() & goEditing;
        if (!ControlLook.NoDisabledButtonLook())
            DoCanEditCell(b.X, b.Y, enabled);
        const TGridCoord at = MouseCoord(X, Y);
        if (at.X >= 0 && at.Y >= 0 && (enabled || ControlLook.NoDisabledButtonLook()) && OnButtonClick)
            OnButtonClick(this, RealColIndex(b.X), b.Y);
        return;
    }

    const TGridCoord at = MouseCoord(X, Y);
    // A pending drag that never started becomes a plain selection of the released cell, or of its
    // row with row selection.
    if (click_.DragPending) {
        click_.DragPending = false;
        if (at.X >= TCustomGrid::FixedCols() && at.Y >= TCustomGrid::FixedRows()) {
            if (MouseActions.DisjunctRowSelect && DragDropSettings.OleDropSource) {
                // With Ctrl the released row's flag flips, and the base release ends the handling
                // here.
                if (Shift & Qt::ControlModifier) {
                    SetRowSelect(at.Y, !GetRowSelect(at.Y));
                    TBaseGrid::MouseUp(Qt::LeftButton, Shift, X, Y);
                    return;
                }
                ClearRowSelect();
            }
            if (Options() & goRowSelect)
                SetSelection(TGridRect{TCustomGrid::FixedCols(), at.Y, ColCount() - 1, at.Y});
            else
                SetSelection(TGridRect{at.X, at.Y, at.X, at.Y});
        }
    }
    // Every data row in the selection gets its flag, leaving out fixed and footer rows. A release
    // on a node glyph in column 0 is skipped.
    if (MouseActions.DisjunctRowSelect && !(at.X == 0 && IsNodeRow(at.Y))) {
        const TGridRect s = Selection();
        for (int r = std::max(s.Top, TCustomGrid::FixedRows()); r <= s.Bottom && r < RowCount() - fixedFooters_; ++r)
            SetRowSelect(MouseActions.RowSelectPersistent ? RealRowIndex(r) : r, true);
        // A Ctrl press on a row already flagged clears that row's flag now.
        if (click_.DeselectOnRelease && at.Y >= TCustomGrid::FixedRows() && at.Y < RowCount() - fixedFooters_)
            SetRowSelect(MouseActions.RowSelectPersistent ? RealRowIndex(at.Y) : at.Y, false);
    }
    if (MouseActions.DisjunctColSelect) {
        const TGridRect s = Selection();
        for (int c = std::max(s.Left, TCustomGrid::FixedCols()); c <= s.Right; ++c)
            SetColSelect(c, true);
        if (click_.DeselectOnRelease && at.X >= TCustomGrid::FixedCols() && at.X < ColCount() - fixedRightCols_)
            SetColSelect(at.X, false);
    }
    click_.DeselectOnRelease = false;

    // Cells picked one by one.
    if (MouseActions.DisjunctCellSelect && at.X >= 0 && at.Y >= 0) {
        // As in IsCellSelected, the chosen cell is the base cell of its merged group.
        const TGridCoord b = BaseCell(at.X, at.Y);
        bool canSelect = true;
        if (OnSelectCell)
            OnSelectCell(this, b.X, b.Y, canSelect);
        if (canSelect) {
            // A plain click repaints the old picks and keeps only this cell. Ctrl adds the cell or
            // removes it if it was already picked.
            if (!(Shift & Qt::ControlModifier)) {
                for (const TGridCoord& c : selectedCells_)
                    RepaintCell(c.X, c.Y);
                selectedCells_.assign(1, b);
            } else {
                const auto it = std::find(selectedCells_.begin(), selectedCells_.end(), b);
                if (it == selectedCells_.end())
                    selectedCells_.push_back(b);
                else
                    selectedCells_.erase(it);
            }
            const TGridRect s = Selection();
            // A dragged rectangle adds each of its cells once, without duplicates.
            if (s.Left != s.Right || s.Top != s.Bottom)
                for (int r = s.Top; r <= s.Bottom; ++r)
                    for (int c = s.Left; c <= s.Right; ++c)
                        if (!(TGridCoord{c, r} == b) && std::find(selectedCells_.begin(), selectedCells_.end(),
                                                                  TGridCoord{c, r}) == selectedCells_.end())
                            selectedCells_.push_back({c, r});
            RepaintCell(b.X, b.Y);
        }
    }

    // Cleared before the base release, so only a move that this release completes counts below.
    rowColMoved_ = false;
    TBaseGrid::MouseUp(Qt::LeftButton, Shift, X, Y);
    // A user sizing of a scrollable column or row ends here, before any sorting is considered.
    if ((runtimeState == gsColSizing || runtimeState == gsRowSizing) && sizingIndex_ >= 0) {
        endSizing(runtimeState == gsColSizing);
        return;
    }
    // With movable columns (rows) every header press may begin a move: only a move that took
    // place makes the release no click.
    const bool moving = runtimeState == gsColMoving || runtimeState == gsRowMoving;
    // Other runtime states end the release, and so does a move that actually took place.
    if ((runtimeState != gsNormal && runtimeState != gsSelecting && !moving) || (moving && rowColMoved_))
        return;
    // A fixed column is sorted only when SortSettings.FixedCols allows it.
    if (at.X < 0 || at.Y < 0 || (at.X < TCustomGrid::FixedCols() && !SortSettings.FixedCols))
        return;
    const TCellType kind = GetCellType(at.X, at.Y);
    if (IsCheckBoxCellType(kind) && OnCheckBoxMouseUp) {
        bool state = false;
        GetCheckBoxState(at.X, at.Y, state);
        OnCheckBoxMouseUp(this, RealColIndex(at.X), at.Y, state);
    } else if (kind == ctRadio && OnRadioMouseUp) {
        OnRadioMouseUp(this, RealColIndex(at.X), at.Y, GetRadioIndex(at.X, at.Y));
    }
    // The filter glyph of a header belongs to the filter drop-down, not to sorting.
    if (at.Y == 0 && HasColumnFilter(RealColIndex(at.X)) && rightOf(MergedCellRect(at.X, at.Y)) - X <= 16)
        return;
    // Set by a double-click auto-size, so the release that follows it does not sort.
    if (click_.SuppressHeaderClick) {
        click_.SuppressHeaderClick = false;
        return;
    }
    headerClickSort(at.X, at.Y, X, Shift);
}

void TExtStringGrid::releaseFixedButton()
{
    // The header cell drawn pressed in leftPress comes up and is redrawn.
    if (!click_.FixedButtonDown)
        return;
    click_.FixedButtonDown = false;
    RepaintCell(click_.FixedButtonCell.X, click_.FixedButtonCell.Y);
}

void TExtStringGrid::headerClickSort(int ACol, int ARow, int X, Qt::KeyboardModifiers Shift)
{
    // Sorting needs the release on the sort row in the same row as the press, at least one fixed
    // row, visible sort glyphs and more than one data row. With RowCount 2, one header and one
    // row, nothing is sorted.
    if (ARow != SortSettings.Row() || pressCell_.Y != ARow || TCustomGrid::FixedRows() == 0 || !SortSettings.Show() ||
        RowCount() <= 2)
        return;
    const QRect r = MergedCellRect(ACol, ARow);
    // A release within 3 pixels of a border belongs to sizing when columns can be sized.
    if ((Options() & goColSizing) && (X - r.left() <= 3 || rightOf(r) - X <= 3))
        return;
    bool doSort = true;
    const int col = RealColIndex(ACol);
    if (OnCanSort)
        OnCanSort(this, col, doSort);
    // A refused sort only redraws the header cell.
    if (!doSort) {
        RepaintCell(ACol, ARow);
        return;
    }
    HideEditor();
    // The sort itself belongs to the editing half; OnClickSort follows a sort (or a restore of
    // the unsorted order) with the sort column it left.
    TGridEditingServices* services = GridEditingServices();
    if (!services)
        return;
    // The time the sort takes is kept in click_.SortTime, clamped to the range of int.
    const qint64 start = GridTickCount();
    const bool sorted = services->SortByHeaderClick(*this, col, Shift & Qt::ShiftModifier);
    click_.SortTime = int(std::clamp<qint64>(GridTickCount() - start, 0, std::numeric_limits<int>::max()));
    // OnClickSort fires only when the services report that a sort took place.
    if (sorted && OnClickSort)
        OnClickSort(this, SortSettings.Column);
}

// --- double clicks ----------------------------------------------------------------------------------

void TExtStringGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click ends an editor as the first one does.
    pressRefused_ = !takeFocusForPress();
    // A refused second press is swallowed together with its release, as in mousePressEvent.
    if (pressRefused_) {
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        TBaseGrid::mouseDoubleClickEvent(e);
        return;
    }
    const QPoint p = e->position().toPoint();
    TGridCoord at = MouseCoord(p.x(), p.y());
    // The right edge of the last column as laid out from LeftCol. A double click past it maps to
    // the last column's header cell unless FixedRowAlways is set.
    const int lastRight = FixedColsWidth() + int(ColumnOffset(ColCount()) - ColumnOffset(LeftCol()));
    if (at.X < 0 && p.x() >= lastRight && !FixedRowAlways)
        at = {ColCount() - 1, 0};
    // Auto-sizing happens only on a header row, with column sizing on and AutoSizeColOnDblClick.
    if (at.X >= 0 && at.Y >= 0 && at.Y < TCustomGrid::FixedRows() && (Options() & goColSizing) &&
        MouseActions.AutoSizeColOnDblClick) {
        const QRect r = MergedCellRect(at.X, at.Y);
        int col = -1;
        // Near the left border the column to the left is sized, unless it is fixed. Near the right
        // border this column is sized.
        if (p.x() - r.left() < 4 && at.X - 1 >= TCustomGrid::FixedCols())
            col = at.X - 1;
        else if (p.x() - r.left() < 4)
            col = -2;  // the column to the left is fixed: nothing is sized
        else if (rightOf(r) - p.x() < 4)
            col = at.X;
        if (col != -1) {
            if (col >= 0) {
                // The release of this double click must not sort, so the next header click is
                // suppressed.
                click_.SuppressHeaderClick = true;
                bool allow = true;
                if (OnColumnSize)
                    OnColumnSize(this, col, allow);
                if (allow) {
                    AutoSizeColumn(col);
                    if (OnEndColumnSize)
                        OnEndColumnSize(this, col);
                }
            }
            return;
        }
    }
    TBaseGrid::mouseDoubleClickEvent(e);
    if (at.X >= 0 && at.Y >= 0 && OnDblClickCell)
        OnDblClickCell(this, at.Y, RealColIndex(at.X));
    // The header-cell edit for double clicks runs after OnDblClickCell, for any cell including
    // none.
    fixedCellEditByMouse(fceDblClick, Qt::LeftButton, at, p.x(), p.y());
}
