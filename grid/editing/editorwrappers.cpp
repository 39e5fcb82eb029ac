// The wrappers' glue between the editor controls and the grid (see editorwrappers.h).
#include "grid/editing/editorwrappers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include "grid/display/extgrid.h"
#include "grid/display/gridbeep.h"
#include "platform/vcl/gridcanvas.h"
#include "grid/editing/editorlineedit.h"
#include "platform/rtl/sysutils.h"

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isTab(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

}  // namespace

bool KeepKeyInControl(QWidget* Control, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool moves =
        isArrow(key) || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End;
    if (!moves)
        return false;
    // A key the control does not use would go on to its parents, and the grid behind the editor
    // would move: the control alone gets it.
    static_cast<QObject*>(Control)->event(e);
    e->accept();
    return true;
}

bool LeaveGridByTab(TExtStringGrid& Grid, bool Back)
{
    // The window's Tab order from the grid on, past everything inside it (its editors stand in
    // the order where they were made), to a control that takes the focus by Tab.
    const QWidget* window = Grid.window();
    for (QWidget* w = Back ? Grid.previousInFocusChain() : Grid.nextInFocusChain(); w && w != &Grid;
         w = Back ? w->previousInFocusChain() : w->nextInFocusChain()) {
        if (Grid.isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isEnabled() ||
            !w->isVisibleTo(window))
            continue;
        w->setFocus(Back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    return false;
}

namespace {

class TEditorKeys : public QObject {
public:
    TEditorKeys(TExtStringGrid& Grid, QWidget* Control, TWrapperStyle Style)
        : QObject(Control), grid_(&Grid), control_(Control), style_(Style)
    {
        Control->installEventFilter(this);
        if (auto* combo = qobject_cast<QComboBox*>(Control))
            combo->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        if (!grid_ || !control_ || !grid_->EditorShown() || !control_->isVisible())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const Action a = actionFor(o, k);
        if (a == Pass)
            return o == control_ ? KeepKeyInControl(control_, e) : false;
        if (e->type() == QEvent::ShortcutOverride) {
            // The key is the editor's: no short-cut of the window takes it.
            e->accept();
            return true;
        }
        act(o, a, k->key(), k->modifiers());
        return true;
    }

private:
    enum Action { Pass, Navigate, End, Cancel, Step, Press, Leave };

    bool comboDropped(QObject* o) const
    {
        auto* combo = qobject_cast<QComboBox*>(control_.data());
        return combo && (o == combo->view() || combo->view()->isVisible());
    }

    Action actionFor(QObject* o, const QKeyEvent* k) const
    {
        const int key = k->key();
        const Qt::KeyboardModifiers mods = k->modifiers();
        if (style_ == TWrapperStyle::EditBtn && (mods & Qt::ControlModifier))
            return Pass;
        if (style_ == TWrapperStyle::DatePicker) {
            auto* picker = dynamic_cast<TDateTimePicker*>(control_.data());
            if (picker && picker->DroppedDown())
                return Pass;
        }
        if (key == Qt::Key_Escape)
            return Cancel;
        if (isTab(key) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
            // Without goTabs the focus leaves the grid, both ways alike.
            if (!(grid_->Options() & goTabs))
                return Leave;
            if (style_ == TWrapperStyle::CheckBox || style_ == TWrapperStyle::Button)
                return Pass;
            return Navigate;
        }
        switch (style_) {
        case TWrapperStyle::Spin:
            if (isEnter(key) || key == Qt::Key_Up || key == Qt::Key_Down)
                return Navigate;
            if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home || key == Qt::Key_End) {
                auto* spin = dynamic_cast<TGridSpin*>(control_.data());
                return spin && (spin->SpinType() == sptNormal || spin->SpinType() == sptFloat) ? Step : Pass;
            }
            return Pass;
        case TWrapperStyle::UniEdit:
            return isEnter(key) || key == Qt::Key_Up || key == Qt::Key_Down ? Navigate : Pass;
        case TWrapperStyle::EditBtn:
        case TWrapperStyle::UnitEdit:
            return isEnter(key) || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up ||
                           key == Qt::Key_Down
                       ? Navigate
                       : Pass;
        case TWrapperStyle::Combo: {
            if ((mods & Qt::AltModifier) && (key == Qt::Key_Down || key == Qt::Key_Up))
                return Pass;  // opens or closes the list
            if (isEnter(key))
                return Navigate;
            auto* combo = qobject_cast<QComboBox*>(control_.data());
            const bool listStyle = combo && !combo->isEditable();
            if (listStyle || comboDropped(o))
                return key == Qt::Key_Left || key == Qt::Key_Right ? Navigate : Pass;
            return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Up ||
                           key == Qt::Key_Down
                       ? Navigate
                       : Pass;
        }
        case TWrapperStyle::DatePicker:
            return isEnter(key) || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ? Navigate
                                                                                                          : Pass;
        case TWrapperStyle::CheckBox:
            // Left and Right end editing where it is; Up and Down then move.
            if (key == Qt::Key_Left || key == Qt::Key_Right)
                return End;
            return isEnter(key) || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End ||
                           isArrow(key)
                       ? Navigate
                       : Pass;
        case TWrapperStyle::Button:
            // Enter presses the button, as Space does, and goes no further: in a dialog it would
            // press the dialog's default button instead.
            if (isEnter(key) && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
                return Press;
            return isArrow(key) ? Navigate : Pass;
        case TWrapperStyle::RichEdit:
            return Pass;  // Up and Down after the caret moved (the rich edit's own handling)
        }
        return Pass;
    }

    void act(QObject* o, Action a, int key, Qt::KeyboardModifiers mods)
    {
        const LivePointer<TExtStringGrid> grid(grid_);
        if (auto* combo = qobject_cast<QComboBox*>(control_.data()); combo && comboDropped(o)) {
            // A dropped list takes its highlighted item before it closes, unless editing is cancelled.
            if (a == Navigate && o == combo->view() && combo->view()->currentIndex().isValid())
                combo->setCurrentIndex(combo->view()->currentIndex().row());
            combo->hidePopup();
        }
        switch (a) {
        case Cancel:
            grid->CancelInplaceEditor();
            break;
        case Step:
            if (auto* spin = dynamic_cast<TGridSpin*>(control_.data()))
                spin->StepKey(key);
            break;
        case Press:
            if (auto* button = qobject_cast<QPushButton*>(control_.data()))
                button->click();
            break;
        case End:
            // The hand-over without a key for the grid: editing ends, the cell stays.
            grid->EditorKeyNavigate(0, mods);
            break;
        case Navigate: {
            if (style_ == TWrapperStyle::Combo && isEnter(key)) {
                // The list's return-key event comes before the key is handled.
                if (auto* plain = dynamic_cast<TGridCombo*>(control_.data()))
                    plain->ReturnKey();
                else if (auto* wide = dynamic_cast<TGridUniCombo*>(control_.data()))
                    wide->ReturnKey();
                if (!grid || !control_)
                    return;
            }
            if (style_ == TWrapperStyle::EditBtn || style_ == TWrapperStyle::UnitEdit) {
                // The edit's own key event first; a handler that swallows the key keeps it.
                auto* edit = qobject_cast<TEditorLineEdit*>(control_.data());
                if (edit && edit->OnKeyDown) {
                    int k = key;
                    edit->OnKeyDown(edit, k, mods);
                    if (k == 0 || !grid)
                        return;
                }
            }
            grid->EditorKeyNavigate(key, mods);
            break;
        }
        case Leave:
            LeaveGridByTab(*grid, key == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
            break;
        case Pass:
            break;
        }
    }

    LivePointer<TExtStringGrid> grid_;
    QPointer<QWidget> control_;
    TWrapperStyle style_;
};

}  // namespace

void InstallEditorKeys(TExtStringGrid& Grid, QWidget* Control, TWrapperStyle Style)
{
    if (Control)
        new TEditorKeys(Grid, Control, Style);
}

// --- the grid's spin -----------------------------------------------------------------------------------

TGridSpin::TGridSpin(QWidget* Parent, TExtStringGrid* Grid) : TEsgSpinEdit(Parent), grid_(Grid)
{
    SetBorderStyle(bsNone);
    SetIsWinXP(Grid && Grid->XPThemes());
    SetMinValue(0);
    SetMaxValue(100);
    SetIncrement(1);
}

void TGridSpin::UpClick(QObject* Sender)
{
    TEsgSpinEdit::UpClick(Sender);
    FireSpinClick(true);
}

void TGridSpin::DownClick(QObject* Sender)
{
    TEsgSpinEdit::DownClick(Sender);
    FireSpinClick(false);
}

bool TGridSpin::StepKey(int Key)
{
    const bool up = Key == Qt::Key_PageUp || Key == Qt::Key_Home;
    if (SpinType() == sptFloat) {
        const double v = FloatValue();
        const double inc = IncrementFloat();
        // Equal limits mean no limit.
        const bool limited = MinFloatValue() != MaxFloatValue();
        switch (Key) {
        case Qt::Key_PageUp:
            if (!limited || v + inc <= MaxFloatValue())
                SetFloatValue(v + inc);
            break;
        case Qt::Key_PageDown:
            if (!limited || v - inc >= MinFloatValue())
                SetFloatValue(v - inc);
            break;
        case Qt::Key_Home:
            SetFloatValue(MaxFloatValue());
            break;
        case Qt::Key_End:
            SetFloatValue(MinFloatValue());
            break;
        default:
            return false;
        }
    } else {
        const int v = Value();
        const int inc = Increment();
        const bool limited = MinValue() != MaxValue();
        switch (Key) {
        case Qt::Key_PageUp:
            if (!limited || qint64(v) + inc <= MaxValue())
                SetValue(v + inc);
            break;
        case Qt::Key_PageDown:
            if (!limited || qint64(v) - inc >= MinValue())
                SetValue(v - inc);
            break;
        case Qt::Key_Home:
            SetValue(MaxValue());
            break;
        case Qt::Key_End:
            SetValue(MinValue());
            break;
        default:
            return false;
        }
    }
    FireSpinClick(up);
    return true;
}

void TGridSpin::FireSpinClick(bool Up)
{
    if (!grid_)
        return;
    const int col = grid_->RealColIndex(grid_->Col());
    const int row = grid_->Row();
    switch (SpinType()) {
    case sptFloat:
        if (grid_->OnFloatSpinClick)
            grid_->OnFloatSpinClick(grid_, col, row, FloatValue(), Up);
        break;
    case sptDate:
        if (grid_->OnDateSpinClick)
            grid_->OnDateSpinClick(grid_, col, row, DateValue(), Up);
        break;
    case sptTime:
        if (grid_->OnTimeSpinClick)
            grid_->OnTimeSpinClick(grid_, col, row, TimeValue(), Up);
        break;
    default:
        if (grid_->OnSpinClick)
            grid_->OnSpinClick(grid_, col, row, Value(), Up);
        break;
    }
}

// --- the list's drop-down width ---------------------------------------------------------------------------

int FitComboDropWidth(const QStringList& Items, int ComboWidth, int DropDownCount,
                      const std::function<int(const QString&)>& TextWidth)
{
    int w = ComboWidth;
    const bool scrolling = Items.size() > DropDownCount;
    for (const QString& item : Items) {
        const int t = TextWidth(item);
        if (scrolling && t > w - 25)
            w = t + 25;
        else if (!scrolling && t > w - 5)
            w = t + 8;
    }
    return w;
}

// --- the transparent edit ------------------------------------------------------------------------------------

TGridTransEdit::TGridTransEdit(TExtStringGrid* Grid, QWidget* Parent) : QLineEdit(Parent), grid_(Grid)
{
    setFrame(false);
    setVisible(false);
}

void TGridTransEdit::keyPressEvent(QKeyEvent* e)
{
    if (isEnter(e->key())) {
        e->accept();  // dropped
        return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Hidden first, so that the focus leaving it writes nothing.
        e->accept();
        setVisible(false);
        if (grid_)
            grid_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

bool TGridTransEdit::event(QEvent* e)
{
    // Tab and Shift+Tab leave the edit for its grid, the text validated and written; a refused
    // text keeps the edit open with the focus. The key goes no further: nothing moves behind the
    // edit.
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->accept();
            if (Exit() && grid_)
                grid_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TGridTransEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A popup of the edit's own (its context menu) is no leaving, nor another window that takes
    // the focus for a while: the edit stays open with what was typed. A press on the grid ends
    // the edit itself.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (grid_ && isVisible() && grid_->FocusTakenForPress(e)) {
        grid_->EditorLeftForPress();
        return;
    }
    Exit();
}

bool TGridTransEdit::Exit(bool TakeFocus)
{
    if (!grid_ || exiting_ || !isVisible())
        return true;
    exiting_ = true;
    const LivePointer<TExtStringGrid> grid(grid_);
    const int realCol = grid_->RealColIndex(Col);
    QString value = text();
    bool valid = true;
    if (value != grid_->GetCellText(realCol, Row) && grid_->OnCellValidate)
        grid_->OnCellValidate(grid_, realCol, Row, value, valid);
    if (!grid)
        return false;
    if (!valid) {
        // A data cell becomes current (a header never does) and the edit takes the focus again.
        if (Col >= grid_->FixedCols() && Row >= grid_->FixedRows())
            grid_->FocusCell(Col, Row, true);
        if (TakeFocus)
            setFocus(Qt::OtherFocusReason);
        exiting_ = false;
        return false;
    }
    // The value first, so that a handler of OnEditingDone reads what the cell holds.
    if (value != grid_->GetCellText(realCol, Row))
        grid_->SetCellText(realCol, Row, value);
    setVisible(false);
    grid_->DoEditingDone();
    exiting_ = false;
    return true;
}

TGridTransEdit* GridFixedCellEdit(TExtStringGrid& Grid)
{
    // Told from the viewport's other edits by its class, which the toolkit's cast does not know.
    for (QObject* child : Grid.viewport()->children())
        if (auto* edit = dynamic_cast<TGridTransEdit*>(child))
            return edit;
    return nullptr;
}

bool ShowGridFixedCellEditor(TExtStringGrid& Grid, int ACol, int ARow, const QRect& Rect)
{
    TGridTransEdit* edit = GridFixedCellEdit(Grid);
    if (!edit)
        edit = new TGridTransEdit(&Grid, Grid.viewport());
    if (edit->isVisible() && !edit->Exit())
        return false;
    edit->Col = ACol;
    edit->Row = ARow;
    edit->setGeometry(Rect);
    edit->setFont(Grid.FixedFont.Font());
    edit->setText(Grid.GetCellText(Grid.RealColIndex(ACol), ARow));
    edit->selectAll();
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
    return true;
}

// --- the check box ----------------------------------------------------------------------------------------

TGridCheckBox::TGridCheckBox(TExtStringGrid* Grid, QWidget* Parent) : QCheckBox(Parent), grid_(Grid) {}

// --- the lists --------------------------------------------------------------------------------------------

template <class Base>
TGridComboBase<Base>::TGridComboBase(TExtStringGrid* Grid, QWidget* Parent) : Base(Parent), grid_(Grid)
{
    this->SetButtonWidth(16);
    this->SetIsWinXP(Grid && Grid->XPThemes());
    // A choice of the user's goes to the grid's events for the current cell.
    this->OnClick = [this](QObject*) { reportChoice(); };
}

template <class Base>
void TGridComboBase<Base>::ReturnKey()
{
    if (OnReturnKey)
        OnReturnKey(this);
}

template <class Base>
void TGridComboBase<Base>::reportChoice()
{
    if (!grid_)
        return;
    const LivePointer<TExtStringGrid> grid(grid_);
    const int index = this->currentIndex();
    const QString text = this->currentText();
    const int col = grid_->RealColIndex(grid_->Col());
    const int row = grid_->Row();
    if (grid_->OnComboChange)
        grid_->OnComboChange(grid_, col, row, index, text);
    if (grid && grid_->OnComboObjectChange)
        grid_->OnComboObjectChange(grid_, col, row, index, text, this->itemData(index).template value<QObject*>());
}

template <class Base>
void TGridComboBase<Base>::hidePopup()
{
    const bool open = this->view() && this->view()->isVisible();
    Base::hidePopup();
    if (open && grid_ && grid_->OnComboCloseUp)
        grid_->OnComboCloseUp(grid_, grid_->RealColIndex(grid_->Col()), grid_->Row());
}

template <class Base>
void TGridComboBase<Base>::FitDropDownWidth()
{
    if (!grid_ || !grid_->Navigation.AutoComboDropSize) {
        // The list's own drop width, or the list as wide as the combo.
        this->view()->setMinimumWidth(std::max(this->DropWidth(), 0));
        return;
    }
    QStringList items;
    for (int i = 0; i < this->count(); ++i)
        items << this->itemText(i);
    const QFont font = this->font();
    this->view()->setMinimumWidth(FitComboDropWidth(items, this->width(), this->DropDownCount(), [&](const QString& t) {
        return GridTextMeasurer().TextWidth(font, t);
    }));
}

template <class Base>
void TGridComboBase<Base>::Complete()
{
    QLineEdit* edit = this->lineEdit();
    if (!edit || !grid_ || !grid_->Lookup || !AutoComplete)
        return;
    // The text before the caret (the completed part, selected, follows it).
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString typed = edit->text().left(caret);
    if (typed.isEmpty())
        return;
    const Qt::CaseSensitivity cs = grid_->LookupCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < this->count(); ++i) {
        const QString item = this->itemText(i);
        if (!item.startsWith(typed, cs))
            continue;
        if (edit->text() != item)
            edit->setText(item);
        edit->setSelection(int(item.size()), int(typed.size()) - int(item.size()));
        return;
    }
}

template <class Base>
void TGridComboBase<Base>::keyReleaseEvent(QKeyEvent* e)
{
    Base::keyReleaseEvent(e);
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || e->isAutoRepeat())
        return;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        completionOff_ = true;
        return;
    }
    // Keys that neither type nor move (the modifiers) leave completion as it is.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr)
        return;
    completionOff_ = false;
    Complete();
}

template <class Base>
void TGridComboBase<Base>::focusInEvent(QFocusEvent* e)
{
    Base::focusInEvent(e);
    QLineEdit* edit = this->lineEdit();
    if (!grid_ || !edit)
        return;
    if (grid_->CaretAtClick() && this->rect().contains(this->mapFromGlobal(QCursor::pos()))) {
        grid_->ClearCaretAtClick();
        edit->deselect();
        edit->setCursorPosition(edit->cursorPositionAt(edit->mapFromGlobal(QCursor::pos())));
        return;
    }
    // Coming back from its own drop-down or another window, or clicked into, the text stays as
    // it was; opened from the keyboard, typing replaces the text as in every cell editor (with
    // EditSelectAll, else the caret goes to its end).
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason ||
        (QApplication::mouseButtons() & Qt::LeftButton))
        return;
    if (grid_->Navigation.EditSelectAll) {
        edit->selectAll();
    } else {
        edit->deselect();
        edit->end(false);
    }
}

template <class Base>
void TGridComboBase<Base>::focusOutEvent(QFocusEvent* e)
{
    // The list's own drop-down is no leaving.
    if (grid_ && grid_->LookupHistory && this->isEditable() && e->reason() != Qt::PopupFocusReason) {
        const QString text = this->currentText();
        if (!text.isEmpty() && this->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
            // Adding an item leaves the typed text as it is.
            const QSignalBlocker quiet(this);
            const int index = this->currentIndex();
            this->addItem(text);
            this->setCurrentIndex(index);
            this->setEditText(text);
        }
    }
    Base::focusOutEvent(e);
}

template <class Base>
void TGridComboBase<Base>::wheelEvent(QWheelEvent* e)
{
    if (!grid_ || this->view()->isVisible()) {
        Base::wheelEvent(e);
        return;
    }
    e->accept();
    // One item a notch (120); finer wheels add up to one.
    wheelRest_ += e->angleDelta().y();
    while (wheelRest_ <= -120 || wheelRest_ >= 120) {
        const bool next = wheelRest_ < 0;
        wheelRest_ += next ? 120 : -120;
        const int index = this->currentIndex();
        if (next && index + 1 < this->count())
            this->setCurrentIndex(index + 1);
        else if (!next && index > 0)
            this->setCurrentIndex(index - 1);
        else
            continue;
        reportChoice();
        if (!grid_)
            return;
    }
}

template class TGridComboBase<TESGComboBox>;
template class TGridComboBase<TESGUniComboBox>;

// --- the wide edits -------------------------------------------------------------------------------------

namespace {

// The caret at the end of the text when the grid does not select it whole.
void caretToEnd(QLineEdit* edit, const TExtStringGrid* grid)
{
    if (grid && !grid->Navigation.EditSelectAll) {
        edit->deselect();
        edit->end(false);
    }
}

// The "..." button of an edit with a button: the text goes to the grid's ellipsis event and the
// answer is shown, all of it selected. The event may close the editor and free the edit.
template <class Edit>
void HandButtonToEllipsisEvent(Edit* edit, TExtStringGrid* grid)
{
    edit->OnClickBtn = [edit, grid](QObject*) {
        if (!grid)
            return;
        const QPointer<Edit> self(edit);
        QString text;
        grid->EllipsisClick(edit->text(), text);
        if (!self)
            return;
        edit->setText(text);
        edit->selectAll();
        edit->update();
    };
}

}  // namespace

template <class Base>
bool TGridWideEditBase<Base>::SelectsAllOnEnter() const
{
    return Base::SelectsAllOnEnter() && (!grid_ || grid_->Navigation.EditSelectAll);
}

template <class Base>
void TGridWideEditBase<Base>::focusInEvent(QFocusEvent* e)
{
    Base::focusInEvent(e);
    caretToEnd(this, grid_);
}

template class TGridWideEditBase<TEsgUniEdit>;
template class TGridWideEditBase<TEsgUniEditBtn>;

TGridUniEdit::TGridUniEdit(TExtStringGrid* Grid, QWidget* Parent) : TGridWideEditBase(Grid, Parent)
{
    setFrame(false);
}

TGridUniEditBtn::TGridUniEditBtn(TExtStringGrid* Grid, QWidget* Parent) : TGridWideEditBase(Grid, Parent)
{
    SetBorderStyle(bsNone);
    SetButtonCaption(QStringLiteral("..."));
    SetIsWinXP(Grid && Grid->XPThemes());
    // The button works as the edit with a button's does.
    HandButtonToEllipsisEvent(this, grid_);
}

// --- the edits with a button ------------------------------------------------------------------------------

TGridEditBtn::TGridEditBtn(TExtStringGrid* Grid, QWidget* Parent) : TEsgEditBtn(Parent), grid_(Grid)
{
    SetButtonCaption(QStringLiteral("..."));
    SetBorderStyle(bsNone);
    SetIsWinXP(Grid && Grid->XPThemes());
    HandButtonToEllipsisEvent(this, grid_);
}

bool TGridEditBtn::AcceptTyped(QString& typed, Qt::KeyboardModifiers Shift)
{
    if (!TEsgEditBtn::AcceptTyped(typed, Shift))
        return false;
    if ((kind_ != edNumericEditBtn && kind_ != edFloatEditBtn) || typed.size() != 1 || typed.at(0) < QLatin1Char(' '))
        return true;
    const TFormatSettings& fs = FormatSettings();
    QChar ch = typed.at(0);
    if (kind_ == edFloatEditBtn && (Shift & Qt::KeypadModifier) && grid_ && grid_->ExcelStyleDecimalSeparator &&
        ch == QLatin1Char('.'))
        ch = fs.DecimalSeparator;
    // What stays of the text once the selection is typed over, and where the character goes.
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    QString rest = text();
    if (hasSelectedText())
        rest.remove(selectionStart(), selectedText().size());
    const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    bool accept = digit;
    if (ch == QLatin1Char('-'))
        accept = at == 0 && !rest.contains(ch);  // one sign, in front
    else if (kind_ == edFloatEditBtn && ch == fs.DecimalSeparator)
        accept = !rest.contains(ch);  // one decimal separator
    if (!accept) {
        GridBeep();
        return false;
    }
    typed = QString(ch);
    return true;
}

TGridUnitEditBtn::TGridUnitEditBtn(TExtStringGrid* Grid, QWidget* Parent) : TEsgUnitEditBtn(Parent), grid_(Grid)
{
    SetButtonCaption(QStringLiteral("..."));
    SetBorderStyle(bsNone);
}

// --- the date and time picker -------------------------------------------------------------------------------

TGridDatePicker::TGridDatePicker(TExtStringGrid* Grid, QWidget* Parent) : TDateTimePicker(Parent), grid_(Grid)
{
    // The cell's grid lines frame it.
    setFrame(false);
}

void TGridDatePicker::SetDateMode(TDTDateMode value)
{
    dateMode_ = value;
    setCalendarPopup(Kind() == dtkDate && value == dmComboBox);
}

void TGridDatePicker::showEvent(QShowEvent* e)
{
    // Showing lays the picker out by its kind anew; the mode stays.
    TDateTimePicker::showEvent(e);
    setCalendarPopup(Kind() == dtkDate && dateMode_ == dmComboBox);
}

void TGridDatePicker::SetTextIndent(int Pixels)
{
    lineEdit()->setTextMargins(Pixels, 0, 0, 0);
}

QRect TGridDatePicker::TextBox() const
{
    return lineEdit()->geometry();
}

int TGridDatePicker::TextNeed() const
{
    // The edit keeps 2 pixels on either side of its text; the caret stands after the last
    // character.
    const QLineEdit* edit = lineEdit();
    const QMargins margins = edit->textMargins();
    return margins.left() + margins.right() + 2 + edit->fontMetrics().horizontalAdvance(edit->text()) + 2 + 1;
}

// --- the push button ------------------------------------------------------------------------------------------

TGridButton::TGridButton(TExtStringGrid* Grid, QWidget* Parent) : QPushButton(Parent), grid_(Grid)
{
    // A plain push button: never the window's default one.
    setAutoDefault(false);
    setDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] {
        if (!grid_ || !isVisible())
            return;
        const QPointer<TGridButton> self(this);
        QString caption;
        grid_->EllipsisClick(text(), caption);
        if (self)
            setText(caption);
    });
}

// The grid the editor serves; none while the grid is being destroyed.
TExtStringGrid* TGridCheckBox::Grid() const
{
    return grid_;
}

TExtStringGrid* TGridEditBtn::Grid() const
{
    return grid_;
}

TExtStringGrid* TGridUnitEditBtn::Grid() const
{
    return grid_;
}

TExtStringGrid* TGridDatePicker::Grid() const
{
    return grid_;
}

TExtStringGrid* TGridButton::Grid() const
{
    return grid_;
}

TExtStringGrid* TGridTransEdit::Grid() const
{
    return grid_;
}
