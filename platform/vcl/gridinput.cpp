// TCustomGrid: the keyboard (moving the current cell, tabbing, starting the editor) and the
// mouse (selecting, sizing and moving columns and rows), and the focus.
#include "platform/vcl/grids.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include "platform/vcl/forms.h"

namespace {

// How close to a column or row border the pointer must be to size it.
constexpr int kSizingTolerance = 3;

// Return and Escape go to the window's default and cancel buttons before the grid sees them,
// as the runtime's dialog keys do; a window without such a button leaves them to the grid.
bool isDialogKeyOfWindow(const QWidget* grid, const QKeyEvent* e)
{
    // Any modifier other than the keypad flag rules the key out, so Shift+Return or Ctrl+Escape
    // always reach the grid, while the keypad Enter, which carries the keypad flag, still counts.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    // Key_Return is the main Return key and Key_Enter the keypad one; both stand for the default
    // button here.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!enter && e->key() != Qt::Key_Escape)
        return false;
    // Only a QDialog window is consulted, so in any other kind of window these keys stay with the
    // grid.
    const auto* dialog = qobject_cast<const QDialog*>(grid->window());
    if (!dialog)
        return false;
    // Return needs a default button and Escape a cancel button; whether the other kind of button
    // exists does not matter.
    return enter ? DefaultButton(dialog) != nullptr : CancelButton(dialog) != nullptr;
}

}  // namespace

// --- keyboard ---------------------------------------------------------------------------------

void TCustomGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    // The handler runs before any navigation and can set Key to 0 to keep the grid from acting on
    // it.
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
    if (Key != 0)
        keyNavigate(Key, Shift);
}

// Works on local copies of the current cell, the top row and the left column, and applies them
// together at the end, so a key that changes nothing returns without moving, scrolling or firing
// Click.
void TCustomGrid::keyNavigate(int& Key, Qt::KeyboardModifiers Shift)
{
    const bool ctrl = Shift & Qt::ControlModifier;
    const bool shift = Shift & Qt::ShiftModifier;
    const bool rowSelect = options_ & goRowSelect;
    // At least 1, so PageUp and PageDown still move a row when no row fits wholly in the view.
    const int page = std::max(1, VisibleRowCount());
    const int pageWidth = std::max(1, VisibleColCount());
    TGridCoord cur = current_;
    int top = topRow_;
    int left = leftCol_;

    // Qt sends Shift+Tab as Key_Backtab, so both keys arrive here; Alt+Tab is left alone.
    if ((Key == Qt::Key_Tab || Key == Qt::Key_Backtab) && (options_ & goTabs) && !(Shift & Qt::AltModifier)) {
        const bool back = Key == Qt::Key_Backtab || shift;
        if (ctrl) {
            // Ctrl+Tab leaves a control that takes Tab for itself, as everywhere in the runtime;
            // from the cell editor too, which keeps what was typed as on any other exit.
            Key = 0;
            // Focus goes to the grid first, so the step to the next control starts from the grid
            // itself; the base class is called directly because this grid's own focusNextPrevChild
            // returns false while goTabs is set.
            setFocus(Qt::TabFocusReason);
            QAbstractScrollArea::focusNextPrevChild(!back);
            return;
        }
        // The walk ends at the starting cell, so when no column is a tab stop it stops after one
        // full round instead of looping. Forward from the last column it wraps to the first
        // scrollable column of the next row, and from the last row to the first scrollable row;
        // with 5 columns and 1 fixed, (4, 2) goes to (1, 3).
        const TGridCoord start = cur;
        do {
            if (back) {
                if (--cur.X < FixedCols()) {
                    cur.X = ColCount() - 1;
                    if (--cur.Y < FixedRows())
                        cur.Y = RowCount() - 1;
                }
            } else if (++cur.X >= ColCount()) {
                cur.X = FixedCols();
                if (++cur.Y >= RowCount())
                    cur.Y = FixedRows();
            }
        } while (!tabStops_[size_t(cur.X)] && !(cur == start));
        // FocusCell collapses the selection onto the new cell and fires Click.
        FocusCell(cur.X, cur.Y, true);
        return;
    }

    // With Ctrl, Up and Down scroll one row without moving the cell, Left and Right move cell and
    // view a page of columns, PageUp and PageDown go to the first and last visible row, and Home
    // and End go to the first scrollable and the last cell.
    if (ctrl) {
        switch (Key) {
        case Qt::Key_Up:
            --top;
            break;
        case Qt::Key_Down:
            ++top;
            break;
        case Qt::Key_Left:
            // Under goRowSelect the columns are not stepped, so Ctrl+Left and Ctrl+Right end
            // without any change.
            if (!rowSelect) {
                cur.X -= pageWidth;
                left -= pageWidth;
            }
            break;
        case Qt::Key_Right:
            if (!rowSelect) {
                cur.X += pageWidth;
                left += pageWidth;
            }
            break;
        case Qt::Key_PageUp:
            cur.Y = topRow_;
            break;
        case Qt::Key_PageDown:
            cur.Y = topRow_ + std::max(0, VisibleRowCount() - 1);
            break;
        case Qt::Key_Home:
            cur = {FixedCols(), FixedRows()};
            break;
        case Qt::Key_End:
            cur = {ColCount() - 1, RowCount() - 1};
            break;
        // Keys not listed return before the clamping and moving below.
        default:
            return;
        }
    } else {
        switch (Key) {
        case Qt::Key_Up:
            --cur.Y;
            break;
        case Qt::Key_Down:
            ++cur.Y;
            break;
        case Qt::Key_Left:
            // Under goRowSelect the whole row is current, so Left and Right scroll the columns
            // instead.
            if (rowSelect)
                --left;
            else
                --cur.X;
            break;
        case Qt::Key_Right:
            if (rowSelect)
                ++left;
            else
                ++cur.X;
            break;
        case Qt::Key_PageDown:
            // Cell and top row move by the same page, so the cell keeps its place on screen;
            // SetTopRow clamps the top at the end.
            cur.Y += page;
            top += page;
            break;
        case Qt::Key_PageUp:
            cur.Y -= page;
            top -= page;
            break;
        case Qt::Key_Home:
            // Under goRowSelect Home and End jump between the first scrollable and the last row
            // instead of the columns.
            if (rowSelect)
                cur.Y = FixedRows();
            else
                cur.X = FixedCols();
            break;
        case Qt::Key_End:
            if (rowSelect)
                cur.Y = RowCount() - 1;
            else
                cur.X = ColCount() - 1;
            break;
        // F2 opens the editor without moving the cell.
        case Qt::Key_F2:
            SetEditorMode(true);
            return;
        default:
            return;
        }
    }
    // Fixed cells never become current: Up on the first scrollable row is clamped back onto it,
    // and the check below then ends the key without any move.
    cur.X = std::clamp(cur.X, FixedCols(), ColCount() - 1);
    cur.Y = std::clamp(cur.Y, FixedRows(), RowCount() - 1);
    // SetTopRow and SetLeftCol clamp their own values; they are called only when one of the two
    // changed.
    if (top != topRow_ || left != leftCol_) {
        SetTopRow(top);
        SetLeftCol(left);
        // Ctrl+arrows scroll; the current cell stays inside the visible part.
        if (ctrl && (Key == Qt::Key_Up || Key == Qt::Key_Down)) {
            // The bounds come from topRow_ after SetTopRow clamped it, not from the local copy.
            const int last = topRow_ + std::max(0, VisibleRowCount() - 1);
            cur.Y = std::clamp(cur.Y, topRow_, std::max(topRow_, last));
        }
    }
    if (cur == current_)
        return;
    // Shift together with goRangeSelect keeps the anchor and so extends the selection; every other
    // move collapses it.
    MoveColRow(cur.X, cur.Y, !(shift && (options_ & goRangeSelect)), true);
    Click();
}

void TCustomGrid::KeyUp(int& Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TCustomGrid::KeyPress(QChar& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
    if (Key.isNull())
        return;
    // Unless the editor is always shown, Return toggles the editor and is consumed.
    if (!(options_ & goAlwaysShowEditor) && Key == QLatin1Char('\r')) {
        if (editorMode_)
            HideEditor();
        else
            ShowEditor();
        Key = QChar();
        return;
    }
    // Backspace or any printable character in an editable grid without an open editor opens it;
    // control characters other than backspace fall through untouched.
    if ((options_ & goEditing) && !editorMode_ && (Key == QLatin1Char('\b') || Key.unicode() >= 32)) {
        if (Key != QLatin1Char('\b') && !CanEditAcceptKey(Key)) {
            // A character the editor refuses beeps and is consumed instead of opening the editor.
            QApplication::beep();
            Key = QChar();
            return;
        }
        ShowEditorChar(Key);
        Key = QChar();
    }
}

// Dialog keys and a spare Escape are ignored so they go on to the window; every other key goes
// through KeyDown as a key code and then through KeyPress one character at a time.
void TCustomGrid::keyPressEvent(QKeyEvent* e)
{
    if (isDialogKeyOfWindow(this, e)) {
        e->ignore();
        return;
    }
    // Escape that the grid has no use for (no cell editor, nothing being edited) closes its
    // window, as everywhere else in it.
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier) && !UsesEscape() &&
        WindowTakesEscape(window())) {
        e->ignore();
        return;
    }
    int key = e->key();
    // KeyPress below still sees the event's text even when the KeyDown handler set the key to 0.
    KeyDown(key, e->modifiers());
    const QString text = e->text();
    for (QChar ch : text) {
        // Tab and Escape characters are not passed to KeyPress.
        if (ch == QLatin1Char('\t') || ch.unicode() == 27)
            continue;
        KeyPress(ch);
    }
    // The event is always accepted here, so no key that got this far reaches the parent widgets.
    e->accept();
}

void TCustomGrid::keyReleaseEvent(QKeyEvent* e)
{
    int key = e->key();
    KeyUp(key, e->modifiers());
}

// A false result means Qt does not move the focus on Tab and the key arrives at keyPressEvent,
// where keyNavigate moves between the cells.
bool TCustomGrid::focusNextPrevChild(bool next)
{
    // With goTabs, Tab moves between the cells instead of to the next control.
    if (options_ & goTabs)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// --- mouse ------------------------------------------------------------------------------------

void TCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index)
{
    // Callers get gsNormal and -1 when no border is near the point.
    State = gsNormal;
    Index = -1;
    auto near = [&](const GridAxis& axis, int first, int fixedExtent, int extent, int p) {
        auto test = [&](int i, int start) {
            const int border = start + axis.Size(i);
            return p >= border - kSizingTolerance && p <= border + axis.Line(i) + kSizingTolerance;
        };
        for (int i = 0; i < axis.Fixed(); ++i)
            if (test(i, int(axis.Offset(i))))
                return i;
        for (int i = first; i < axis.Count(); ++i) {
            const int start = fixedExtent + int(axis.Offset(i) - axis.Offset(first));
            // Cells starting beyond the viewport cannot be pointed at, so the scan stops there.
            if (start > extent)
                break;
            if (test(i, start))
                return i;
        }
        return -1;
    };
    // Columns are sized only from the fixed rows and rows only from the fixed columns; in the
    // top-left corner a column border wins.
    if ((options_ & goColSizing) && Y < fixedHeight()) {
        const int i = near(cols_, leftCol_, fixedWidth(), viewport()->width(), X);
        if (i >= 0) {
            State = gsColSizing;
            Index = i;
            return;
        }
    }
    if ((options_ & goRowSizing) && X < fixedWidth()) {
        const int i = near(rows_, topRow_, fixedHeight(), viewport()->height(), Y);
        if (i >= 0) {
            State = gsRowSizing;
            Index = i;
        }
    }
}

void TCustomGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
    if (Button != Qt::LeftButton)
        return;
    TGridState state;
    int index;
    CalcSizingState(X, Y, state, index);
    if (state != gsNormal) {
        // The editor is closed before a size changes under it.
        if (editorMode_)
            HideEditor();
        gridState_ = state;
        sizingIndex_ = index;
        // MouseMove sets the new size as pointer minus this left or top edge.
        sizingOrigin_ = state == gsColSizing ? cellLeft(index) : cellTop(index);
        return;
    }
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < 0)
        return;
    // A press on a fixed-row header over a scrollable column starts a column move; the drop
    // happens in MouseUp.
    if (cell.Y < FixedRows() && cell.X >= FixedCols() && (options_ & goColMoving)) {
        gridState_ = gsColMoving;
        moveFrom_ = cell.X;
        return;
    }
    if (cell.X < FixedCols() && cell.Y >= FixedRows() && (options_ & goRowMoving)) {
        gridState_ = gsRowMoving;
        moveFrom_ = cell.Y;
        return;
    }
    // Fixed cells that start no move, such as the corner, do nothing.
    if (cell.X < FixedCols() || cell.Y < FixedRows())
        return;
    // A click on the current cell of an editable grid opens the editor.
    if ((options_ & goEditing) && cell == current_ && !editorMode_ &&
        Selection() == TGridRect{cell.X, cell.Y, cell.X, cell.Y}) {
        ShowEditor();
        // If ShowEditor did not open the editor, the click goes on as a plain move.
        if (editorMode_)
            return;
    }
    const bool extend = (Shift & Qt::ShiftModifier) && (options_ & goRangeSelect);
    MoveColRow(cell.X, cell.Y, !extend, true);
    // gsSelecting lets MouseMove extend or move the selection while the button is held.
    gridState_ = gsSelecting;
}

void TCustomGrid::BeginRangeSelection(int ACol, int ARow)
{
    // Ignored while another mouse state runs or outside the scrollable cells; otherwise the
    // selection collapses onto the cell and a drag selection starts.
    if (gridState_ != gsNormal || ACol < FixedCols() || ARow < FixedRows() || ACol >= ColCount() || ARow >= RowCount())
        return;
    MoveColRow(ACol, ARow, true, true);
    gridState_ = gsSelecting;
}

void TCustomGrid::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
    switch (gridState_) {
    case gsSelecting: {
        // The pointer is clamped into the viewport, so a drag that leaves it keeps selecting the
        // cells at its edge.
        const int x = std::clamp(X, 0, std::max(0, viewport()->width() - 1));
        const int y = std::clamp(Y, 0, std::max(0, viewport()->height() - 1));
        const TGridCoord cell = MouseCoord(x, y);
        if (cell.X >= FixedCols() && cell.Y >= FixedRows() && !(cell == current_))
            MoveColRow(cell.X, cell.Y, !(options_ & goRangeSelect), true);
        break;
    }
    case gsColSizing:
        // With the column's left edge at 100 and the pointer at 180 the width becomes 80, never
        // below 0.
        SetColWidths(sizingIndex_, std::max(0, X - sizingOrigin_));
        // SetColWidths clears this flag, so it must be set after the call.
        userSized_[size_t(sizingIndex_)] = 1;  // the user's width stays, texts or not
        break;
    case gsRowSizing:
        SetRowHeights(sizingIndex_, std::max(0, Y - sizingOrigin_));
        break;
    // With no button held, the cursor shows whether a press here would size a column or a row; the
    // constructor's mouse tracking delivers these moves.
    case gsNormal: {
        TGridState state;
        int index;
        CalcSizingState(X, Y, state, index);
        if (state == gsColSizing)
            viewport()->setCursor(Qt::SplitHCursor);
        else if (state == gsRowSizing)
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
        break;
    }
    default:
        break;
    }
}

void TCustomGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    const TGridState state = gridState_;
    // The state is reset before the move and the handler run, so either sees the grid idle.
    gridState_ = gsNormal;
    if (state == gsColMoving || state == gsRowMoving) {
        const TGridCoord cell = MouseCoord(X, Y);
        // Dropping on a fixed cell or outside every cell (index -1) cancels the move.
        if (state == gsColMoving && cell.X >= FixedCols() && cell.X != moveFrom_)
            MoveColumn(moveFrom_, cell.X);
        else if (state == gsRowMoving && cell.Y >= FixedRows() && cell.Y != moveFrom_)
            MoveRow(moveFrom_, cell.Y);
    }
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomGrid::mousePressEvent(QMouseEvent* e)
{
    // Focus comes first, so focusInEvent and its editor run before MouseDown acts on the press.
    setFocus(Qt::MouseFocusReason);
    pressedInside_ = e->button() == Qt::LeftButton;
    const QPoint p = e->position().toPoint();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TCustomGrid::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    MouseMove(e->modifiers(), p.x(), p.y());
}

void TCustomGrid::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // A Click needs a left press seen by this widget and a left release inside the viewport.
    const bool click = pressedInside_ && e->button() == Qt::LeftButton && viewport()->rect().contains(p);
    pressedInside_ = false;
    MouseUp(e->button(), e->modifiers(), p.x(), p.y());
    if (click)
        Click();
}

void TCustomGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // Clearing the flag keeps the release after a double click from firing another Click.
    pressedInside_ = false;
    if (e->button() == Qt::LeftButton)
        DblClick();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TCustomGrid::focusInEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusInEvent(e);
    InvalidateCell(Col(), Row());
    // With both goAlwaysShowEditor and goEditing, gaining focus opens the editor.
    if ((options_ & goAlwaysShowEditor) && (options_ & goEditing) && !editorMode_)
        ShowEditor();
}

void TCustomGrid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    InvalidateCell(Col(), Row());
    // DoExit runs only when the focus really left the grid and its children.
    if (focusLeftGrid(e->reason()))
        DoExit();
}

// A popup or a switch of window does not count as leaving; neither does focus moving to any
// descendant, such as the cell editor.
bool TCustomGrid::focusLeftGrid(Qt::FocusReason reason) const
{
    // A popup or another window takes the focus only for a while.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == this)
            return false;
    return true;
}

// Left empty so the base class does not shift the viewport's pixels a second time.
void TCustomGrid::scrollContentsBy(int, int)
{
    // The scroll bars' values are TopRow and LeftCol; SetTopRow and SetLeftCol move the pixels.
}

void TCustomGrid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // A new size changes the largest possible left column and top row, so both are clamped again
    // before the scroll bars and the editor follow.
    leftCol_ = std::clamp(leftCol_, FixedCols(), std::max(FixedCols(), maxLeftCol()));
    topRow_ = std::clamp(topRow_, FixedRows(), std::max(FixedRows(), maxTopRow()));
    UpdateScrollRange();
    placeEditor();
}
