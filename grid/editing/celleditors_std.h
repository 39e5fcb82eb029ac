#pragma once
// The grid's standard special editors: lists, spins, the date and time picker, the edits with a
// button, the unit edit, the push button and the check box. Each places its control over the
// cell, fills it from the cell and tells the value the cell would get back.
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include "grid/editing/celleditors.h"
#include "grid/editing/editorwrappers.h"

// Registers the standard editors (run by the editing half's start-up).
void RegisterStandardCellEditors();

// edComboEdit and edComboList.
class TComboCellEditor : public TCellEditor {
public:
    explicit TComboCellEditor(TExtStringGrid& Grid);
    ~TComboCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid& Grid) override;
    void Hide() override;
    TGridCombo* Combo() const { return combo_; }

private:
    QPointer<TGridCombo> combo_;
};

// edSpinEdit, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit.
class TSpinCellEditor : public TCellEditor {
public:
    explicit TSpinCellEditor(TExtStringGrid& Grid);
    ~TSpinCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid& Grid) override;
    void Hide() override;
    TGridSpin* Spin() const { return spin_; }

private:
    QPointer<TGridSpin> spin_;
    TEditorType kind_ = edSpinEdit;
};

// edDateEdit, edDateEditUpDown and edTimeEdit: a picker with a check box; unchecked, the cell
// gets an empty text. A time is written in Format when one is set (the format settings are left
// alone). The check box and the button take what the style draws them at; in a cell too narrow
// for the whole value beside them the picker reaches past the cell's edge.
class TDateCellEditor : public TCellEditor {
public:
    explicit TDateCellEditor(TExtStringGrid& Grid);
    ~TDateCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid& Grid) override;
    void Hide() override;
    bool TakesStartCharacter() const override { return false; }
    TGridDatePicker* Picker() const { return picker_; }
    QCheckBox* CheckBox() const { return check_; }
    bool Checked() const;
    void SetChecked(bool value);
    // The display format of the time kind ("HH:mm"); empty: the format settings' time.
    QString Format;

private:
    QPointer<TGridDatePicker> picker_;
    QPointer<QCheckBox> check_;
    TEditorType kind_ = edDateEdit;
};

// edEditBtn, edNumericEditBtn, edFloatEditBtn.
class TEditBtnCellEditor : public TCellEditor {
public:
    explicit TEditBtnCellEditor(TExtStringGrid& Grid);
    ~TEditBtnCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid& Grid) override;
    void Hide() override;
    TGridEditBtn* Edit() const { return edit_; }

private:
    QPointer<TGridEditBtn> edit_;
};

// edUnitEditBtn: the cell text split into value and unit, joined again on the way back.
class TUnitCellEditor : public TCellEditor {
public:
    explicit TUnitCellEditor(TExtStringGrid& Grid);
    ~TUnitCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid& Grid) override;
    void Hide() override;
    TGridUnitEditBtn* Edit() const { return edit_; }

private:
    QPointer<TGridUnitEditBtn> edit_;
};

// edUniEdit and edUniEditBtn: the cell's wide text in a wide edit.
class TUniCellEditor : public TCellEditor {
public:
    explicit TUniCellEditor(TExtStringGrid& Grid);
    ~TUniCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid& Grid) override;
    void Hide() override;
    bool Wide() const override { return true; }
    TGridUniEdit* Edit() const { return edit_; }
    TGridUniEditBtn* EditBtn() const { return editBtn_; }

private:
    QLineEdit* current() const;
    QPointer<TGridUniEdit> edit_;
    QPointer<TGridUniEditBtn> editBtn_;
    TEditorType kind_ = edUniEdit;
};

// edUniComboEdit and edUniComboList: the cell's wide text in a wide combo; the key that opened
// it is not typed into it.
class TUniComboCellEditor : public TCellEditor {
public:
    explicit TUniComboCellEditor(TExtStringGrid& Grid);
    ~TUniComboCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid& Grid) override;
    void Hide() override;
    bool Wide() const override { return true; }
    bool TakesStartCharacter() const override { return false; }
    TGridUniCombo* Combo() const { return combo_; }

private:
    QPointer<TGridUniCombo> combo_;
};

// edButton: a push button over the cell and its grid lines; a click or Space passes its caption
// to the grid's ellipsis event and shows the answer. It writes nothing back.
class TButtonCellEditor : public TCellEditor {
public:
    explicit TButtonCellEditor(TExtStringGrid& Grid);
    ~TButtonCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid&) override { return QString(); }
    void Hide() override;
    bool TakesStartCharacter() const override { return false; }
    bool WritesBack() const override { return false; }
    TGridButton* Button() const { return button_; }

private:
    QPointer<TGridButton> button_;
};

// edCheckBox: a check box over the cell, captioned with the cell's text, ticked when the cell
// holds its check-true text; the cell gets the check-true or check-false text (only once the
// user changed the box). A caption that is one of the two texts follows the box.
class TCheckCellEditor : public TCellEditor {
public:
    explicit TCheckCellEditor(TExtStringGrid& Grid);
    ~TCheckCellEditor() override;
    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override;
    QString Value(TExtStringGrid& Grid) override;
    void Hide() override;
    bool TakesStartCharacter() const override { return false; }
    TGridCheckBox* CheckBox() const { return check_; }

private:
    QPointer<TGridCheckBox> check_;
    bool captionFollows_ = false;
    QString trueText_;
    QString falseText_;
};
