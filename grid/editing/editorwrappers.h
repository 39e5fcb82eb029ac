#pragma once
// The glue that makes the free-standing editor controls behave as cell editors: the keys that
// end editing (by wrapper, as in the table below), Escape that ends it without writing anything,
// Tab that moves between the cells while the grid has goTabs, the spin's step keys and the
// events of its steps, the drop-down width fitted to a list's items, and the transparent edit
// that writes its text into a given cell when it is left.
//
// Ending keys, besides Escape (everywhere) and Tab (with goTabs, where the table names it):
//   spin                Tab, Enter, Up, Down (Page Up/Down, Home and End step the value)
//   wide edits          Tab, Enter, Up, Down
//   edit with button    Tab, Enter, Page Up, Page Down, Up, Down; none while Ctrl is held
//   unit edit           Tab, Enter, Page Up, Page Down, Up, Down
//   editable list       Tab, Enter, Page Up, Page Down, End, Up, Down; Alt+Down opens the list
//   list, or dropped    Tab, Enter, Left, Right
//   date/time picker    Tab, Enter, Page Up, Page Down, End; none while its calendar is open
//   check box           Enter, Page Up, Page Down, End and the arrows (Left and Right stay on
//                       the cell)
//   push button         the arrows (Enter presses it, as Space does)
//   rich edit           Tab; Up and Down after the caret moved, when the grid neither wraps nor
//                       has several lines in a cell
// An ending key ends editing as the grid's hand-over does (the value validated and written when
// the user changed it, then Tab and the arrows move, Enter advances and opens the next cell's
// editor with AdvanceOnEnter); a refused value keeps the editor open on its cell and the key goes
// no further. Each wrapper is a control class of its own that knows its grid (TGridSpin,
// TGridCombo, TGridUniCombo, TGridUniEdit, TGridUniEditBtn, TGridEditBtn, TGridUnitEditBtn,
// TGridDatePicker, TGridCheckBox, TGridButton); the cell editors of celleditors_std.h place them.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <functional>

#include "grid/display/cellgraphic.h"
#include "grid/editing/esgcombo.h"
#include "grid/editing/esgedit.h"
#include "grid/editing/esgspin.h"
#include "grid/editing/esguni.h"
#include "platform/vcl/datetimepicker.h"
#include "platform/vcl/livepointer.h"

class QWidget;
class TExtStringGrid;

enum class TWrapperStyle { Spin, UniEdit, EditBtn, UnitEdit, Combo, DatePicker, CheckBox, Button, RichEdit };

// Installs the wrapper's key rules on an editor control (a list's drop-down too).
void InstallEditorKeys(TExtStringGrid& Grid, QWidget* Control, TWrapperStyle Style);

// For an event filter on an editor control: a moving key (an arrow, Page Up/Down, Home, End)
// that stays with the control is given to the control alone and not passed on to its parents,
// so that the grid behind the editor does not move. True when it took the key.
bool KeepKeyInControl(QWidget* Control, QEvent* e);

// Tab (Back: Shift+Tab) in a cell editor of a grid without goTabs: the focus leaves for the next
// (previous) control of the window's Tab order past the grid, as from the grid itself, whatever
// place the editor has in that order. It goes as Tab moves it, so that the editor's value is
// validated first and a refused one keeps the focus. False when no other control takes it.
bool LeaveGridByTab(TExtStringGrid& Grid, bool Back);

// The grid's spin: MinValue 0, MaxValue 100, Increment 1; each step of its buttons fires the
// grid's event of its spin type with the current cell, the new value and the direction.
class TGridSpin : public TEsgSpinEdit {
public:
    explicit TGridSpin(QWidget* Parent, TExtStringGrid* Grid);
    void UpClick(QObject* Sender) override;
    void DownClick(QObject* Sender) override;
    // Page Up, Page Down, Home and End: the value by one increment within the limits, the
    // maximum, the minimum; then the event. False for any other key.
    bool StepKey(int Key);
    void FireSpinClick(bool Up);

private:
    LivePointer<TExtStringGrid> grid_;
};

// The check box of edCheckBox cells (Space and a click toggle it, as any check box).
class TGridCheckBox : public QCheckBox {
public:
    explicit TGridCheckBox(TExtStringGrid* Grid, QWidget* Parent);
    TExtStringGrid* Grid() const;

private:
    LivePointer<TExtStringGrid> grid_;
};

// What the grid's two lists share, over the plain and the wide combo editor. Construction sets
// ButtonWidth 16 and the completion flag.
template <class Base>
class TGridComboBase : public Base {
public:
    TGridComboBase(TExtStringGrid* Grid, QWidget* Parent);
    TExtStringGrid* Grid() const { return grid_; }
    // Enter typed into the list, before the key is handled.
    std::function<void(QObject* Sender)> OnReturnKey;
    // Type-ahead completion: while the grid's Lookup is on, the text before the caret completes
    // to the first item it begins (LookupCaseSensitive decides the case), after every released
    // key but Enter; Backspace and Delete switch it off until the next other key.
    bool AutoComplete = true;
    void Complete();
    // The drop-down as wide as its items need (Navigation.AutoComboDropSize), measured as the grid
    // measures its texts (FitComboDropWidth); otherwise DropWidth when that is set.
    void FitDropDownWidth();
    // Fires OnReturnKey (the wrapper's key rules call it for Enter).
    void ReturnKey();
    // The list closes up: OnComboCloseUp.
    void hidePopup() override;

protected:
    // With LookupHistory, a new text not yet an item becomes one when the list is left.
    void focusOutEvent(QFocusEvent* e) override;
    // After a click that opened the editor (MouseActions.CaretPositioning), the caret goes to the
    // character under the pointer; opened from the keyboard, the text is selected whole (with
    // Navigation.EditSelectAll, else the caret goes to its end).
    void focusInEvent(QFocusEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // With the focus (without it the wheel goes to the grid: application.h), a turn of the wheel
    // towards the user selects the next item, one away from him the previous one; OnComboChange
    // and OnComboObjectChange report it.
    void wheelEvent(QWheelEvent* e) override;

private:
    void reportChoice();

    LivePointer<TExtStringGrid> grid_;
    bool completionOff_ = false;
    int wheelRest_ = 0;
};

// edComboEdit and edComboList.
class TGridCombo : public TGridComboBase<TESGComboBox> {
public:
    using TGridComboBase::TGridComboBase;
};

// edUniComboEdit and edUniComboList.
class TGridUniCombo : public TGridComboBase<TESGUniComboBox> {
public:
    using TGridComboBase::TGridComboBase;
};

// The wide edits: unless Navigation.EditSelectAll, the caret goes to the end of the text when
// the edit takes the focus.
template <class Base>
class TGridWideEditBase : public Base {
public:
    explicit TGridWideEditBase(TExtStringGrid* Grid, QWidget* Parent) : Base(Parent), grid_(Grid) {}
    TExtStringGrid* Grid() const { return grid_; }

protected:
    bool SelectsAllOnEnter() const override;
    void focusInEvent(QFocusEvent* e) override;

    LivePointer<TExtStringGrid> grid_;
};

// edUniEdit: no border.
class TGridUniEdit : public TGridWideEditBase<TEsgUniEdit> {
public:
    explicit TGridUniEdit(TExtStringGrid* Grid, QWidget* Parent);
};

// edUniEditBtn: as the wide edit, with the button "..." that works as the edit with a button's.
class TGridUniEditBtn : public TGridWideEditBase<TEsgUniEditBtn> {
public:
    explicit TGridUniEditBtn(TExtStringGrid* Grid, QWidget* Parent);
};

// edEditBtn, edNumericEditBtn, edFloatEditBtn: the button "...", no border; the button hands the
// text to the grid's ellipsis event (OnEllipsClick) and shows what comes back, all of it
// selected. Typed characters of the numeric and float kinds are filtered as the inplace edit
// filters edNumeric and edFloat, with a beep for each refused one.
class TGridEditBtn : public TEsgEditBtn {
public:
    explicit TGridEditBtn(TExtStringGrid* Grid, QWidget* Parent);
    TExtStringGrid* Grid() const;
    TEditorType Kind() const { return kind_; }
    void SetKind(TEditorType value) { kind_ = value; }

protected:
    bool AcceptTyped(QString& typed, Qt::KeyboardModifiers Shift) override;

private:
    LivePointer<TExtStringGrid> grid_;
    TEditorType kind_ = edEditBtn;
};

// edUnitEditBtn: the button "...", no border; the value is the text, the unit UnitID, joined
// again when the cell is written.
class TGridUnitEditBtn : public TEsgUnitEditBtn {
public:
    explicit TGridUnitEditBtn(TExtStringGrid* Grid, QWidget* Parent);
    TExtStringGrid* Grid() const;

private:
    LivePointer<TExtStringGrid> grid_;
};

// How a date picker changes its date: a calendar that drops down, or arrows that step it.
enum TDTDateMode { dmComboBox, dmUpDown };

// edDateEdit, edDateEditUpDown, edTimeEdit: a picker without a border, its text right of the
// check box the cell editor puts in front of it.
class TGridDatePicker : public TDateTimePicker {
public:
    explicit TGridDatePicker(TExtStringGrid* Grid, QWidget* Parent);
    TExtStringGrid* Grid() const;
    // A date picker's mode (a time picker always steps).
    TDTDateMode DateMode() const { return dateMode_; }
    void SetDateMode(TDTDateMode value);
    void SetTextIndent(int Pixels);
    // Where the text box lies in the picker (beside its button), and the width it needs for the
    // value it shows: the indent, the value's text, the edit's margins and the caret.
    QRect TextBox() const;
    int TextNeed() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    LivePointer<TExtStringGrid> grid_;
    TDTDateMode dateMode_ = dmComboBox;
};

// edButton: a plain push button; a click or Space hands the caption to the grid's ellipsis event
// (OnEllipsClick), whose answer becomes the caption.
class TGridButton : public QPushButton {
public:
    explicit TGridButton(TExtStringGrid* Grid, QWidget* Parent);
    TExtStringGrid* Grid() const;

private:
    LivePointer<TExtStringGrid> grid_;
};

// The drop-down width that fits the items (each measured by TextWidth) to a list of the given
// width: a list that scrolls (more items than DropDownCount) keeps 25 pixels beside its widest
// item, one that does not 8.
int FitComboDropWidth(const QStringList& Items, int ComboWidth, int DropDownCount,
                      const std::function<int(const QString&)>& TextWidth);

// A borderless edit that writes its text into the cell (Col, a display column, Row) when it is
// left: the value is validated (OnCellValidate) first; refused, the edit keeps the focus and the
// cell its text; accepted, the value is written, then OnEditingDone fires and the edit hides.
// Enter is dropped; Escape hides it with nothing written; Tab leaves it for the grid. The grid
// edits its header cells in one.
class TGridTransEdit : public QLineEdit {
public:
    explicit TGridTransEdit(TExtStringGrid* Grid, QWidget* Parent = nullptr);
    TExtStringGrid* Grid() const;
    int Row = 0;
    int Col = 0;
    // Leaving the edit: validates and writes as above; false when the value was refused (the
    // edit then stays open and, with TakeFocus, takes the focus).
    bool Exit(bool TakeFocus = true);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    LivePointer<TExtStringGrid> grid_;
    bool exiting_ = false;
};

// The editing half's step behind the grid's header edit: the grid's transparent edit (made on
// first use) over Rect with the cell's text, all of it selected, and the focus. An edit still
// open over another cell is left first; false when its value is refused.
bool ShowGridFixedCellEditor(TExtStringGrid& Grid, int ACol, int ARow, const QRect& Rect);
// The grid's transparent edit; nullptr until a header edit made it.
TGridTransEdit* GridFixedCellEdit(TExtStringGrid& Grid);
