#include "grid/editing/celleditors_std.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "grid/display/extcgrid.h"
#include "grid/display/extgrid.h"
#include "platform/vcl/gridcanvas.h"
#include "grid/editing/editorwrappers.h"
#include "grid/display/extutil.h"
#include "grid/editing/esgcombo.h"
#include "grid/editing/esgedit.h"
#include "grid/editing/esgspin.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/datetimepicker.h"

namespace {

// The grid's edit limit for a wide edit (32,767 with none, the edit's own default), raised to the
// length of the text the cell already holds: the limit holds for what the user types on.
int EditLimitFor(const TExtStringGrid& Grid, const QString& text)
{
    const int limit = Grid.MaxEditLength() > 0 ? Grid.MaxEditLength() : 32767;
    return std::max(limit, int(text.size()));
}

void paintBackground(QWidget* w, TColor color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ToQColor(ColorToRGB(color)));
    w->setPalette(p);
}

void showAndFocus(QWidget* w)
{
    w->setEnabled(true);
    w->setVisible(true);
    w->raise();
    w->setFocus(Qt::OtherFocusReason);
}

void hideControl(QWidget* w)
{
    if (!w)
        return;
    const bool hadFocus = w->hasFocus() || w->isAncestorOf(QApplication::focusWidget());
    w->setVisible(false);
    w->setEnabled(false);
    if (hadFocus && w->parentWidget())
        if (QWidget* grid = w->parentWidget()->parentWidget())
            grid->setFocus(Qt::OtherFocusReason);
}

// A wrapper made for the grid: a child of its cells' viewport, hidden and disabled until used.
template <typename T>
T* makeControl(TExtStringGrid& Grid)
{
    auto* w = new T(&Grid, Grid.viewport());
    w->setVisible(false);
    w->setEnabled(false);
    return w;
}

// The column item of a column grid's data cell (real column), nullptr for a string grid.
const TGridColumnItem* columnItem(TExtStringGrid& Grid, int RealCol)
{
    auto* cg = dynamic_cast<TExtColumnGrid*>(&Grid);
    if (!cg || RealCol < 0 || RealCol >= cg->Columns().Count())
        return nullptr;
    return cg->Columns().Items(RealCol);
}

QStringList itemsOf(const TStringList& list)
{
    QStringList items;
    for (int i = 0; i < list.Count(); ++i)
        items << list.Strings(i);
    return items;
}

bool flatLook(TGridLook look)
{
    return look == glSoft || look == glVantor || look == glXP || look == glListView;
}

// A list editor's last steps once its items and text are set: the cell's colour, the grid's
// look, the focus, and the drop-down opened at once when the grid asks for it.
template <typename Combo>
QWidget* showCombo(Combo* combo, TExtStringGrid& Grid, const TEditorPlace& Place)
{
    combo->SetColor(Place.Color);
    combo->SetFlat(flatLook(Grid.Look()));
    combo->SetEtched(flatLook(Grid.Look()));
    combo->FitDropDownWidth();
    showAndFocus(combo);
    if (Grid.MouseActions.DirectComboDrop)
        combo->showPopup();
    return combo;
}

// A list's style for this cell. The edit a list drops when it stops being editable goes at
// once: gone later, it would take the keyboard focus with it from the open list.
template <typename Combo>
void setComboStyle(Combo* combo, TComboBoxStyle style)
{
    if (combo->Style() == style)
        return;
    combo->SetStyle(style);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <typename Combo>
void hideCombo(Combo* combo)
{
    if (combo)
        combo->hidePopup();
    hideControl(combo);
}

}  // namespace

// --- lists ---------------------------------------------------------------------------------------

TComboCellEditor::TComboCellEditor(TExtStringGrid& Grid) : combo_(makeControl<TGridCombo>(Grid))
{
    InstallEditorKeys(Grid, combo_, TWrapperStyle::Combo);
}

TComboCellEditor::~TComboCellEditor() = default;

QWidget* TComboCellEditor::Show(TExtStringGrid& Grid, const TEditorPlace& Place)
{
    const bool list = Place.Kind == edComboList;
    combo_->hidePopup();
    setComboStyle(combo_.data(), list ? csDropDownList : csDropDown);
    combo_->setGeometry(Place.Bounds);
    // A column names the items of its lists.
    if (const TGridColumnItem* item = columnItem(Grid, Place.RealCol); item && item->ComboItems.Count() > 0)
        combo_->SetItems(itemsOf(item->ComboItems));
    if (list)
        combo_->SetItemIndex(ListItemPosition(combo_->Items(), Place.CellText, Grid.DefaultListPosition));
    else
        combo_->SetText(Place.EditText);
    return showCombo(combo_.data(), Grid, Place);
}

QString TComboCellEditor::Value(TExtStringGrid&)
{
    return combo_->Text();
}

void TComboCellEditor::Hide()
{
    hideCombo(combo_.data());
}

// --- spins ---------------------------------------------------------------------------------------

TSpinCellEditor::TSpinCellEditor(TExtStringGrid& Grid) : spin_(new TGridSpin(Grid.viewport(), &Grid))
{
    spin_->setVisible(false);
    spin_->setEnabled(false);
    InstallEditorKeys(Grid, spin_, TWrapperStyle::Spin);
}

TSpinCellEditor::~TSpinCellEditor() = default;

QWidget* TSpinCellEditor::Show(TExtStringGrid& Grid, const TEditorPlace& Place)
{
    kind_ = Place.Kind;
    spin_->setGeometry(Place.Bounds);
    paintBackground(spin_, Place.Color);
    spin_->SetExcelStyleDecimalSeparator(Grid.ExcelStyleDecimalSeparator);
    // A column's limits and step (equal limits: none).
    if (const TGridColumnItem* item = columnItem(Grid, Place.RealCol); item && item->SpinMin != item->SpinMax) {
        spin_->SetMinValue(item->SpinMin);
        spin_->SetMaxValue(item->SpinMax);
        spin_->SetIncrement(item->SpinStep);
    }
    switch (kind_) {
    case edFloatSpinEdit: {
        spin_->SetSpinType(sptFloat);
        bool ok = false;
        const double v = StripThousandSeparators(Place.EditText).toDouble(&ok);
        spin_->SetFloatValue(ok ? v : 0.0);
        break;
    }
    case edTimeSpinEdit:
        spin_->SetSpinType(sptTime);
        spin_->setText(Place.EditText);
        break;
    case edDateSpinEdit: {
        TDateTime d = 0;
        if (Place.EditText.trimmed().isEmpty() || !TryStrToDate(Place.EditText, d))
            d = Now();
        spin_->SetDateValue(d);
        spin_->SetSpinType(sptDate);
        break;
    }
    default: {
        spin_->SetSpinType(sptNormal);
        int v = 0;
        spin_->SetValue(TryStrToInt(Place.EditText, v) ? v : 0);
        break;
    }
    }
    // A date or time steps the part the caret is in: each cell starts with its first part (the
    // day or the hour), not where the spin's caret was left in the cell edited before.
    if (kind_ == edTimeSpinEdit || kind_ == edDateSpinEdit)
        spin_->setCursorPosition(0);
    showAndFocus(spin_);
    return spin_;
}

QString TSpinCellEditor::Value(TExtStringGrid& Grid)
{
    switch (kind_) {
    case edFloatSpinEdit:
        // As SetFloats writes it.
        return ::Format(Grid.FloatFormat, {spin_->FloatValue()});
    case edDateSpinEdit: {
        // As SetDates writes it.
        const TDateTime d = spin_->DateValue();
        return d <= 0 && !Grid.ShowNullDates ? QString() : DateToStr(d);
    }
    default:
        return spin_->text();
    }
}

void TSpinCellEditor::Hide()
{
    hideControl(spin_);
}

// --- the date and time picker ---------------------------------------------------------------------

TDateCellEditor::TDateCellEditor(TExtStringGrid& Grid) : picker_(makeControl<TGridDatePicker>(Grid))
{
    // The picker's check box: unchecked, the cell is emptied.
    check_ = new QCheckBox(picker_);
    check_->setFocusPolicy(Qt::NoFocus);
    check_->setChecked(true);
    QObject::connect(check_, &QCheckBox::toggled, picker_, [this](bool on) { SetChecked(on); });
    InstallEditorKeys(Grid, picker_, TWrapperStyle::DatePicker);
}

TDateCellEditor::~TDateCellEditor() = default;

bool TDateCellEditor::Checked() const
{
    return check_ && check_->isChecked();
}

void TDateCellEditor::SetChecked(bool value)
{
    if (check_->isChecked() != value) {
        check_->setChecked(value);  // comes back here through toggled
        return;
    }
    picker_->setReadOnly(!value);
}

QWidget* TDateCellEditor::Show(TExtStringGrid& Grid, const TEditorPlace& Place)
{
    kind_ = Place.Kind;
    const bool time = kind_ == edTimeEdit;
    picker_->SetKind(time ? dtkTime : dtkDate);
    if (time && !Format.isEmpty())
        picker_->setDisplayFormat(Format);
    TDateTime value = 0;
    const bool read = !Place.EditText.trimmed().isEmpty() &&
                      (time ? TryStrToTime(Place.EditText, value) : TryStrToDate(Place.EditText, value));
    picker_->SetDateTime(read ? value : Now());
    picker_->SetDateMode(kind_ == edDateEditUpDown ? dmUpDown : dmComboBox);
    // The picker takes the cell's rectangle as painted, so that no band of the cell shows under
    // it in a row taller than the picker's own height.
    const QRect b = Place.Bounds;
    picker_->setGeometry(b);
    check_->blockSignals(true);
    check_->setChecked(true);
    check_->blockSignals(false);
    picker_->setReadOnly(false);
    paintBackground(picker_, Place.Color);
    // The picker hides what lies under it, also where it reaches past its cell.
    QPalette look = picker_->palette();
    look.setColor(QPalette::Window, look.color(QPalette::Base));
    picker_->setPalette(look);
    picker_->setAutoFillBackground(true);
    // As a newly made picker: typing starts in the first section.
    picker_->setEnabled(true);
    picker_->setVisible(true);
    // The check box takes the size the style draws it at, at the start of the text box, and the
    // text follows it after one pixel.
    const int box = std::min(b.height(), check_->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check_));
    const QRect text = picker_->TextBox();
    check_->setGeometry(text.left(), (b.height() - box) / 2, box, box);
    picker_->SetTextIndent(box + 1);
    // A cell too narrow for its whole date or time: the picker reaches past the cell's far edge
    // (within the grid's cells) rather than cut the value off.
    // It ends where a cell it reaches into ends, so that no piece of a neighbour's text shows
    // beside it.
    const int missing = picker_->TextNeed() - picker_->TextBox().width();
    if (missing > 0) {
        const int room = Grid.viewport()->width();
        QRect wider = b;
        if (Grid.layoutDirection() == Qt::RightToLeft) {
            wider.setLeft(std::max(0, b.left() - missing));
        } else {
            int right = b.left() + b.width() + missing;
            const TGridCoord under = Grid.MouseCoord(right - 1, b.top());
            const QRect neighbour = under.X >= 0 && under.Y >= 0 ? Grid.CellRect(under.X, under.Y) : QRect();
            if (!neighbour.isEmpty())
                right = std::max(right, neighbour.left() + neighbour.width() - 1);
            wider.setWidth(std::min(right, room) - b.left());
            if (right > room)  // at the grid's right edge it grows to the left
                wider.setLeft(std::max(0, room - (b.width() + missing)));
        }
        picker_->setGeometry(wider);
    }
    picker_->raise();
    picker_->setFocus(Qt::TabFocusReason);
    // The calendar opens at once.
    if (kind_ == edDateEdit && Grid.MouseActions.DirectDateDrop)
        picker_->DropDown();
    return picker_;
}

QString TDateCellEditor::Value(TExtStringGrid&)
{
    if (!Checked())
        return QString();
    // What was typed and not yet taken is taken now; a date or time that cannot be is refused
    // with the picker's message, and the picker keeps its value.
    picker_->CommitTyping(true);
    if (kind_ == edTimeEdit && !Format.isEmpty())
        return DateTimeToQDateTime(picker_->DateTime()).time().toString(Format);
    return picker_->text();
}

void TDateCellEditor::Hide()
{
    if (picker_ && picker_->DroppedDown())
        picker_->calendarWidget()->window()->hide();
    hideControl(picker_);
}

// --- edits with a button ---------------------------------------------------------------------------

TEditBtnCellEditor::TEditBtnCellEditor(TExtStringGrid& Grid) : edit_(makeControl<TGridEditBtn>(Grid))
{
    InstallEditorKeys(Grid, edit_, TWrapperStyle::EditBtn);
}

TEditBtnCellEditor::~TEditBtnCellEditor() = default;

QWidget* TEditBtnCellEditor::Show(TExtStringGrid& Grid, const TEditorPlace& Place)
{
    edit_->SetKind(Place.Kind);
    edit_->setGeometry(Place.Bounds);
    // The limit is set before the text and never below the text's length: a cell text longer
    // than the limit opens whole instead of being cut (and lost on leaving the cell).
    edit_->setMaxLength(EditLimitFor(Grid, Place.EditText));
    edit_->setText(Place.EditText);
    paintBackground(edit_, Place.Color);
    showAndFocus(edit_);
    return edit_;
}

QString TEditBtnCellEditor::Value(TExtStringGrid&)
{
    return edit_->text();
}

void TEditBtnCellEditor::Hide()
{
    hideControl(edit_);
}

TUnitCellEditor::TUnitCellEditor(TExtStringGrid& Grid) : edit_(makeControl<TGridUnitEditBtn>(Grid))
{
    InstallEditorKeys(Grid, edit_, TWrapperStyle::UnitEdit);
}

TUnitCellEditor::~TUnitCellEditor() = default;

QWidget* TUnitCellEditor::Show(TExtStringGrid& Grid, const TEditorPlace& Place)
{
    edit_->setGeometry(Place.Bounds);
    const TUnitText parts = SplitUnitText(Place.EditText);
    edit_->setMaxLength(EditLimitFor(Grid, parts.Value));
    edit_->SetUnitID(parts.Unit);
    edit_->setText(parts.Value);
    paintBackground(edit_, Place.Color);
    showAndFocus(edit_);
    return edit_;
}

QString TUnitCellEditor::Value(TExtStringGrid&)
{
    return JoinUnitText(edit_->text(), edit_->UnitID());
}

void TUnitCellEditor::Hide()
{
    hideControl(edit_);
}

// --- wide text ---------------------------------------------------------------------------------------

TUniCellEditor::TUniCellEditor(TExtStringGrid& Grid)
    : edit_(makeControl<TGridUniEdit>(Grid)), editBtn_(makeControl<TGridUniEditBtn>(Grid))
{
    InstallEditorKeys(Grid, edit_, TWrapperStyle::UniEdit);
    InstallEditorKeys(Grid, editBtn_, TWrapperStyle::UniEdit);
}

TUniCellEditor::~TUniCellEditor() = default;

QLineEdit* TUniCellEditor::current() const
{
    if (kind_ == edUniEditBtn)
        return editBtn_;
    return edit_;
}

QWidget* TUniCellEditor::Show(TExtStringGrid& Grid, const TEditorPlace& Place)
{
    kind_ = Place.Kind;
    QLineEdit* e = current();
    e->setGeometry(Place.Bounds);
    paintBackground(e, Place.Color);
    e->setFont(Grid.font());
    e->setText(CellWideText(Place.CellText));
    showAndFocus(e);
    return e;
}

QString TUniCellEditor::Value(TExtStringGrid&)
{
    return current()->text();
}

void TUniCellEditor::Hide()
{
    hideControl(edit_);
    hideControl(editBtn_);
}

TUniComboCellEditor::TUniComboCellEditor(TExtStringGrid& Grid) : combo_(makeControl<TGridUniCombo>(Grid))
{
    InstallEditorKeys(Grid, combo_, TWrapperStyle::Combo);
}

TUniComboCellEditor::~TUniComboCellEditor() = default;

QWidget* TUniComboCellEditor::Show(TExtStringGrid& Grid, const TEditorPlace& Place)
{
    const bool list = Place.Kind == edUniComboList;
    const QString wide = CellWideText(Place.CellText);
    combo_->hidePopup();
    setComboStyle(combo_.data(), list ? csDropDownList : csDropDown);
    combo_->setGeometry(Place.Bounds);
    QStringList items;
    for (int i = 0; i < combo_->count(); ++i)
        items << combo_->itemText(i);
    combo_->SetItemIndex(ListItemPosition(items, wide, Grid.DefaultListPosition));
    if (!list)
        combo_->SetText(wide);
    combo_->setFont(Grid.font());
    return showCombo(combo_.data(), Grid, Place);
}

QString TUniComboCellEditor::Value(TExtStringGrid&)
{
    return combo_->currentText();
}

void TUniComboCellEditor::Hide()
{
    hideCombo(combo_.data());
}

// --- the push button and the check box ----------------------------------------------------------------

TButtonCellEditor::TButtonCellEditor(TExtStringGrid& Grid) : button_(makeControl<TGridButton>(Grid))
{
    InstallEditorKeys(Grid, button_, TWrapperStyle::Button);
}

TButtonCellEditor::~TButtonCellEditor() = default;

QWidget* TButtonCellEditor::Show(TExtStringGrid&, const TEditorPlace& Place)
{
    button_->setGeometry(Place.Bounds);
    button_->setText(Place.EditText);
    showAndFocus(button_);
    return button_;
}

void TButtonCellEditor::Hide()
{
    hideControl(button_);
}

TCheckCellEditor::TCheckCellEditor(TExtStringGrid& Grid) : check_(makeControl<TGridCheckBox>(Grid))
{
    InstallEditorKeys(Grid, check_, TWrapperStyle::CheckBox);
    // A caption that is one of the check texts shows the text the cell gets.
    QObject::connect(check_, &QCheckBox::toggled, check_, [this](bool on) {
        if (captionFollows_)
            check_->setText(on ? trueText_ : falseText_);
    });
}

TCheckCellEditor::~TCheckCellEditor() = default;

QWidget* TCheckCellEditor::Show(TExtStringGrid& Grid, const TEditorPlace& Place)
{
    check_->setGeometry(Place.Bounds);
    check_->setText(Place.EditText);
    // Ticked when the cell holds the check-true text; the box's state goes back as the check
    // texts of the cell.
    trueText_ = Grid.GetCheckTrueText(Place.Col, Place.Row);
    falseText_ = Grid.GetCheckFalseText(Place.Col, Place.Row);
    captionFollows_ = false;
    check_->setChecked(Place.CellText == trueText_);
    captionFollows_ = Place.EditText == trueText_ || Place.EditText == falseText_;
    paintBackground(check_, Place.Color);
    showAndFocus(check_);
    // The box is watched as every editor: leaving it ends editing.
    return check_;
}

QString TCheckCellEditor::Value(TExtStringGrid&)
{
    return check_->isChecked() ? trueText_ : falseText_;
}

void TCheckCellEditor::Hide()
{
    hideControl(check_);
}

// --- registration ----------------------------------------------------------------------------------

void RegisterStandardCellEditors()
{
    // The kinds registered together share the grid's one editor of theirs.
    auto reg = [](std::initializer_list<TEditorType> kinds, auto make) {
        RegisterCellEditor(kinds,
                           [make](TExtStringGrid& g, TEditorType) -> std::unique_ptr<TCellEditor> { return make(g); });
    };
    reg({edComboEdit, edComboList}, [](TExtStringGrid& g) { return std::make_unique<TComboCellEditor>(g); });
    reg({edSpinEdit, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit},
        [](TExtStringGrid& g) { return std::make_unique<TSpinCellEditor>(g); });
    reg({edDateEdit, edDateEditUpDown, edTimeEdit},
        [](TExtStringGrid& g) { return std::make_unique<TDateCellEditor>(g); });
    reg({edEditBtn, edNumericEditBtn, edFloatEditBtn},
        [](TExtStringGrid& g) { return std::make_unique<TEditBtnCellEditor>(g); });
    reg({edUnitEditBtn}, [](TExtStringGrid& g) { return std::make_unique<TUnitCellEditor>(g); });
    reg({edUniEdit, edUniEditBtn}, [](TExtStringGrid& g) { return std::make_unique<TUniCellEditor>(g); });
    reg({edUniComboEdit, edUniComboList}, [](TExtStringGrid& g) { return std::make_unique<TUniComboCellEditor>(g); });
    reg({edButton}, [](TExtStringGrid& g) { return std::make_unique<TButtonCellEditor>(g); });
    reg({edCheckBox}, [](TExtStringGrid& g) { return std::make_unique<TCheckCellEditor>(g); });
}
