// The editor wrappers as cell editors: the keys that end editing, Escape that writes nothing,
// leaving that writes, the spin's step keys and events, the button's ellipsis event, the
// drop-down width and the date picker.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include "grid/display/extcgrid.h"
#include "grid/display/extgrid.h"
#include "grid/display/extrichedit.h"
#include "grid/display/gridbeep.h"
#include "grid/display/rtfreader.h"
#include "grid/editing/celleditors.h"
#include "grid/editing/celleditors_std.h"
#include "grid/editing/editlink.h"
#include "grid/editing/editorwrappers.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/testhooks.h"
#include "platform/vcl/visualstyle.h"
#include "tests/support/grid/fixedmeasurer.h"
#include "tests/support/grid/gridmouse.h"
#include "tests/support/grid/editwindow.h"
#include "tests/support/grid/testlink.h"
#include "tests/support/mousewheel.h"
#include "tests/support/qstringprinter.h"

using namespace editwindow;

namespace {

// One editor kind under test: the text the cell starts with, the user's change, the keys that must
// end editing, the keys that must stay in the editor, and whether Tab is checked.
struct WrapperCase {
    TEditorType kind;
    QString cell;
    // The user's change in the open editor; answers the text the cell gets for it.
    std::function<QString(EditWindow&)> change;
    // Each of these keys, pressed in an unchanged editor on cell (1,1), must close the editor and
    // leave the cell's text as it was.
    std::vector<int> ending;  // besides Escape, and Tab where goTabs moves
    // Each of these keys, pressed on cell (2,2), must leave the editor open and the grid on (2,2).
    std::vector<int> kept;
    // False for the check box and the push button, which skip the Tab check.
    bool tabMoves = true;
};

// The edCustom case captures the link by reference, so the link must outlive the returned cases.
// The caller declares it before its loop.
std::vector<WrapperCase> wrapperCases(TestLink& link)
{
    const QStringList items{QStringLiteral("Rad"), QStringLiteral("Lauf"), QStringLiteral("Ski")};
    using K = std::vector<int>;
    return {
        {edComboEdit, QStringLiteral("Rad"),
         [items](EditWindow& w) {
             // Typing into the combo's text is the change. "Lauf" is the second item set up by the
             // caller.
             auto* c = editorOf<TComboCellEditor>(*w.g, edComboEdit)->Combo();
             c->SetText(QStringLiteral("Lauf"));
             return QStringLiteral("Lauf");
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up, Qt::Key_Down},
         K{Qt::Key_Left, Qt::Key_Right, Qt::Key_Home}},
        // A list over a cell that holds no item.
        {edComboList, QStringLiteral("Kajak"),
         [](EditWindow& w) {
             // Items are Rad, Lauf and Ski, so index 2 selects "Ski" even though the cell held
             // "Kajak".
             editorOf<TComboCellEditor>(*w.g, edComboList)->Combo()->SetItemIndex(2);
             return QStringLiteral("Ski");
         },
         K{Qt::Key_Return, Qt::Key_Left, Qt::Key_Right}, K{Qt::Key_Up, Qt::Key_Down}},
        // A spin over a text that is no number.
        {edSpinEdit, QStringLiteral("n/a"),
         [](EditWindow& w) {
             // A value of 7 is written as the plain text "7", replacing a text that was not a
             // number.
             editorOf<TSpinCellEditor>(*w.g, edSpinEdit)->Spin()->SetValue(7);
             return QStringLiteral("7");
         },
         K{Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}, K{Qt::Key_Left, Qt::Key_Right}},
        // An empty date shows today; Escape keeps it empty.
        {edDateEdit, QString(),
         [](EditWindow& w) {
             auto* p = editorOf<TDateCellEditor>(*w.g, edDateEdit)->Picker();
             // The expected text is whatever the picker shows. It therefore follows the date
             // format in force rather than a fixed string.
             p->SetDateTime(EncodeDate(2024, 5, 17));
             return p->text();
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End}, K{Qt::Key_Up, Qt::Key_Left}},
        {edTimeEdit, QString(),
         [](EditWindow& w) {
             auto* p = editorOf<TDateCellEditor>(*w.g, edTimeEdit)->Picker();
             p->SetDateTime(EncodeTime(10, 30, 0, 0));
             return p->text();
         },
         K{Qt::Key_Return, Qt::Key_End}, K{Qt::Key_Down, Qt::Key_Right}},
        {edEditBtn, QStringLiteral("abc"),
         [](EditWindow& w) {
             editorOf<TEditBtnCellEditor>(*w.g, edEditBtn)->Edit()->setText(QStringLiteral("xyz"));
             return QStringLiteral("xyz");
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down},
         K{Qt::Key_Home, Qt::Key_End, Qt::Key_Left}},
        {edUnitEditBtn, QStringLiteral("12,5 kg"),
         [](EditWindow& w) {
             editorOf<TUnitCellEditor>(*w.g, edUnitEditBtn)->Edit()->setText(QStringLiteral("13"));
             // Only the number is typed. The cell gets it back with the unit of its old text, "
             // kg".
             return QStringLiteral("13 kg");
         },
         K{Qt::Key_Return, Qt::Key_PageDown, Qt::Key_Up}, K{Qt::Key_Home, Qt::Key_Right}},
        {edUniEdit, WideCellTextOf(QString::fromUtf8("\u03b1\u03b2")),
         [](EditWindow& w) {
             editorOf<TUniCellEditor>(*w.g, edUniEdit)->Edit()->setText(QString::fromUtf8("\u03b3"));
             return WideCellTextOf(QString::fromUtf8("\u03b3"));
         },
         K{Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}, K{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home}},
        {edUniComboEdit, QStringLiteral("eins"),
         [](EditWindow& w) {
             editorOf<TUniComboCellEditor>(*w.g, edUniComboEdit)->Combo()->SetText(QStringLiteral("zwei"));
             return WideCellTextOf(QStringLiteral("zwei"));
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_Down}, K{Qt::Key_Left, Qt::Key_Home}},
        {edUniEditBtn, WideCellTextOf(QString::fromUtf8("\u03b1")),
         [](EditWindow& w) {
             editorOf<TUniCellEditor>(*w.g, edUniEditBtn)->EditBtn()->setText(QString::fromUtf8("\u03b4"));
             return WideCellTextOf(QString::fromUtf8("\u03b4"));
         },
         K{Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}, K{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End}},
        // A wide list over a cell that holds no item.
        {edUniComboList, QStringLiteral("drei"),
         [](EditWindow& w) {
             // The caller adds "eins" and then "zwei", so index 1 is "zwei", written in the wide
             // form.
             editorOf<TUniComboCellEditor>(*w.g, edUniComboList)->Combo()->setCurrentIndex(1);
             return WideCellTextOf(QStringLiteral("zwei"));
         },
         K{Qt::Key_Return, Qt::Key_Left, Qt::Key_Right}, K{Qt::Key_Up, Qt::Key_Down}},
        {edFloatSpinEdit, QStringLiteral("n/a"),
         [](EditWindow& w) {
             editorOf<TSpinCellEditor>(*w.g, edFloatSpinEdit)->Spin()->SetFloatValue(2.5);
             // The expected text uses the grid's FloatFormat, the same format SetFloats would use
             // for 2.5.
             return ::Format(w.g->FloatFormat, {2.5});  // as SetFloats writes it
         },
         K{Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}, K{Qt::Key_Left}},
        // The up-down picker keeps the arrows: they step its date.
        {edDateEditUpDown, QStringLiteral("bald"),
         [](EditWindow& w) {
             auto* p = editorOf<TDateCellEditor>(*w.g, edDateEditUpDown)->Picker();
             p->SetDateTime(EncodeDate(2024, 5, 17));
             return p->text();
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_End}, K{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left}},
        {edNumericEditBtn, QStringLiteral("12"),
         [](EditWindow& w) {
             editorOf<TEditBtnCellEditor>(*w.g, edNumericEditBtn)->Edit()->setText(QStringLiteral("-3"));
             return QStringLiteral("-3");
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_Down}, K{Qt::Key_Home}},
        // The check box stores the check texts (Y and N by default).
        {edCheckBox, QStringLiteral("N"),
         [](EditWindow& w) {
             // Checking the box changes a cell holding "N" to "Y". In this case every arrow ends
             // editing and Home stays.
             editorOf<TCheckCellEditor>(*w.g, edCheckBox)->CheckBox()->setChecked(true);
             return QStringLiteral("Y");
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right,
           Qt::Key_Down},
         K{Qt::Key_Home}, false},
        // The push button writes nothing.
        {edButton, QStringLiteral("Wahl"), [](EditWindow&) { return QStringLiteral("Wahl"); },
         K{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}, K{Qt::Key_Home, Qt::Key_Return}, false},
        {edRichEdit, QStringLiteral("{\\rtf1 Text}"),
         [](EditWindow& w) {
             // The rich editor is reached through the active editor control. The change appends "
             // mehr" at the end, and the expected value is the editor's own rich text after that.
             auto* e = dynamic_cast<TExtRichEdit*>(w.g->ActiveEditorControl());
             e->moveCursor(QTextCursor::End);
             e->insertPlainText(QStringLiteral(" mehr"));
             return e->SaveRichText();
         },
         K{Qt::Key_Up, Qt::Key_Down}, K{Qt::Key_Left, Qt::Key_Return, Qt::Key_Home}},
        {edCustom, QStringLiteral("alt"),
         [&link](EditWindow&) {
             // The custom editor's change goes through the test link's edit, which is why this
             // case needs the link.
             link.edit->setText(QStringLiteral("neu"));
             return QStringLiteral("neu");
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right,
           Qt::Key_Up, Qt::Key_Down},
         K{Qt::Key_A}},
    };
}

TEST(EditorWrappers, LeavingWritesEscapeWritesNothingAndTheEndingKeysEndEditing)
{
    TestLink link;
    for (const WrapperCase& c : wrapperCases(link)) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        EditWindow w(c.kind);
        w.g->EditLink = &link;
        // editorOf answers null when the kind does not match, so only combo kinds get their items
        // here.
        if (auto* combo = editorOf<TComboCellEditor>(*w.g, c.kind))
            combo->Combo()->SetItems({QStringLiteral("Rad"), QStringLiteral("Lauf"), QStringLiteral("Ski")});
        if (auto* wide = editorOf<TUniComboCellEditor>(*w.g, c.kind)) {
            wide->Combo()->Items().Add(QStringLiteral("eins"));
            wide->Combo()->Items().Add(QStringLiteral("zwei"));
        }
        // Every scenario below starts from this text, and after a write the cell is reset to it.
        w.g->SetCellText(1, 1, c.cell);

        // Escape after a change: the cell as it was, no validation, no notice.
        w.open();
        ASSERT_TRUE(w.g->EditorShown());
        // The change's return value is ignored here, because Escape must discard it.
        c.change(w);
        w.press(Qt::Key_Escape);
        EXPECT_FALSE(w.g->EditorShown());
        EXPECT_EQ(w.g->GetCellText(1, 1), c.cell);
        EXPECT_EQ(w.validations, 0);
        EXPECT_EQ(w.changes, 0);
        EXPECT_EQ(w.done, 0);
        // Escape hands focus back to the grid itself.
        EXPECT_TRUE(w.g->hasFocus());

        // Opened and left unchanged: nothing either.
        w.open();
        // Moving focus to another widget with a mouse reason is how leaving the editor is
        // simulated. processEvents lets the resulting focus handling run before the checks.
        w.other->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_FALSE(w.g->EditorShown());
        EXPECT_EQ(w.g->GetCellText(1, 1), c.cell);
        EXPECT_EQ(w.validations, 0);

        // Clicking away after a change writes the value.
        w.open();
        const QString written = c.change(w);
        w.other->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_FALSE(w.g->EditorShown());
        EXPECT_EQ(w.g->GetCellText(1, 1), written);
        // A validation is expected only when the written value differs from the cell. For the push
        // button the two are equal, so none is expected.
        EXPECT_EQ(w.validations, written == c.cell ? 0 : 1);
        w.g->SetCellText(1, 1, c.cell);
        // Restores the cell and the counter, so the key loops below start from an unchanged
        // editor.
        w.validations = 0;

        for (int key : c.ending) {
            w.open();
            ASSERT_TRUE(w.g->EditorShown()) << keyName(key);
            w.press(key);
            EXPECT_FALSE(w.g->EditorShown()) << keyName(key) << " ends editing";
            EXPECT_EQ(w.g->GetCellText(1, 1), c.cell) << keyName(key);
            // Cancels in case a key left the editor open, so the next key starts from a freshly
            // opened editor.
            w.g->CancelInplaceEditor();
        }
        // Kept keys stay with the editor, on a cell where the grid could move every way.
        w.g->SetCellText(2, 2, c.cell);
        for (int key : c.kept) {
            w.open(2, 2);
            w.press(key);
            EXPECT_TRUE(w.g->EditorShown()) << keyName(key) << " stays in the editor";
            EXPECT_EQ(w.g->Col(), 2) << keyName(key);
            EXPECT_EQ(w.g->Row(), 2) << keyName(key);
            w.g->CancelInplaceEditor();
        }
        EXPECT_EQ(w.validations, 0) << "no key of an unchanged editor validates";

        // Tab with goTabs moves on, Shift+Tab back.
        if (c.tabMoves) {
            w.g->SetOptions(w.g->Options() | goTabs);
            w.open(1, 1);
            w.press(Qt::Key_Tab);
            // After Tab, either the editor is closed or it sits outside column 1.
            EXPECT_FALSE(w.g->EditorShown() && w.g->Col() == 1);
            EXPECT_EQ(w.g->Col(), 2);
            w.g->CancelInplaceEditor();
            w.open(2, 1);
            w.press(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(w.g->Col(), 1);
            w.g->CancelInplaceEditor();
        }
    }
}

TEST(EditorWrappers, InADialogEnterAndEscapeEndEditingAndLeaveTheDialogOpen)
{
    TestLink link;
    for (TEditorType kind : {edSpinEdit, edComboEdit, edComboList, edDateEdit, edEditBtn, edUnitEditBtn, edUniEdit,
                             edUniComboList, edCheckBox, edButton, edRichEdit, edCustom}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        QDialog dialog;
        // The grid belongs to the dialog. A key it lets through could therefore reach the dialog's
        // default button or its Escape handling.
        auto* g = new TExtStringGrid(&dialog);
        g->resize(400, 200);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->move(0, 210);
        // As the default button, OK would be clicked by an Enter that escapes the editor, and it
        // accepts the dialog.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        g->DefaultEditor = kind;
        g->EditLink = &link;
        g->SetOptions(g->Options() | goEditing);
        g->SetCellText(1, 1, QStringLiteral("1"));
        int pressed = 0;
        g->OnEllipsClick = [&](QObject*, int, int, QString&) { ++pressed; };
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            g->setFocus();
            g->FocusCell(1, 1, true);
            g->ShowEditor();
            ASSERT_TRUE(g->EditorShown());
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr);
            // Qt sends ShortcutOverride before the key press. Sending it first lets the editor
            // claim Enter and Escape ahead of the dialog's own handling, as with a real key.
            QKeyEvent over(QEvent::ShortcutOverride, key, Qt::NoModifier);
            QApplication::sendEvent(to, &over);
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(to, &down);
            QApplication::processEvents();
            // Enter presses the push button and is a new line in rich text.
            const bool stays = key == Qt::Key_Return && (kind == edButton || kind == edRichEdit);
            EXPECT_EQ(g->EditorShown(), stays) << keyName(key);
            // A dialog that is still visible means neither key closed it.
            EXPECT_TRUE(dialog.isVisible()) << keyName(key);
            EXPECT_EQ(dialog.result(), 0) << keyName(key);
            g->CancelInplaceEditor();
        }
        // Enter pressed the push button exactly once. Escape did not, and no other kind raises the
        // ellipsis event.
        EXPECT_EQ(pressed, kind == edButton ? 1 : 0);
    }
}

TEST(EditorWrappers, AnEndingKeyWritesTheChangeAndARefusedValueKeepsTheEditorOnItsCell)
{
    EditWindow w(edEditBtn);
    w.g->SetCellText(1, 1, QStringLiteral("alt"));
    bool accept = false;
    // The handler counts each call and refuses until accept is set.
    w.g->OnCellValidate = [&](QObject*, int, int, QString&, bool& valid) {
        ++w.validations;
        valid = accept;
    };
    w.open();
    auto* edit = editorOf<TEditBtnCellEditor>(*w.g, edEditBtn)->Edit();
    edit->setText(QStringLiteral("neu"));
    // Down ends editing, which runs validation. The refusal keeps the grid on row 1 and reopens
    // the editor with the old text.
    w.press(Qt::Key_Down);
    EXPECT_EQ(w.validations, 1);
    EXPECT_EQ(w.g->Row(), 1) << "the refused value keeps the cell";
    EXPECT_TRUE(w.g->EditorShown());
    EXPECT_EQ(edit->text(), QStringLiteral("alt"));
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("alt"));

    accept = true;
    edit->setText(QStringLiteral("neu"));
    w.press(Qt::Key_Down);
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("neu"));
    EXPECT_EQ(w.g->Row(), 2);
    // Both endings count: the refused one and the accepted one.
    EXPECT_EQ(w.done, 2) << "each end of the editor's editing";
}

TEST(EditorWrappers, TheUnitEditValidatesAndStoresTheValueWithItsUnit)
{
    EditWindow w(edUnitEditBtn);
    w.g->SetCellText(1, 1, QStringLiteral("10 kg"));
    w.open();
    // The comma is the decimal separator as typed. Only the number goes into the edit.
    editorOf<TUnitCellEditor>(*w.g, edUnitEditBtn)->Edit()->setText(QStringLiteral("12,5"));
    w.press(Qt::Key_Return);
    // The handler sees the number with the unit put back, the same text the cell receives.
    EXPECT_EQ(w.validated, QStringLiteral("12,5 kg"));
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("12,5 kg"));
    // Ctrl does not keep the unit edit's ending keys (it does the edit with a button's).
    w.open(1, 1);
    w.press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_FALSE(w.g->EditorShown());
    // Switching the same window to the plain edit with a button shows that Ctrl+Down stays in that
    // editor, while it ended the unit edit above.
    w.g->DefaultEditor = edEditBtn;
    w.open(1, 1);
    w.press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(w.g->EditorShown());
    w.g->CancelInplaceEditor();
}

// A cell text longer than the edit limit opens whole in the edits with a button and comes back
// unchanged; the limit holds only for what is typed on.
TEST(EditorWrappers, TheEditsWithAButtonOpenALongerTextWholeAndKeepItsLimitForTyping)
{
    // Forty thousand characters. The long text is compared by length first, so a failure prints a
    // count.
    const QString longText(40000, QLatin1Char('x'));
    struct Case {
        TEditorType kind;
        int limit;
        QString cell;
        QString shown;
    };
    // Traced: with limit 0 the whole text opens. With limit 3, "abcdef" still opens whole. For the
    // unit edit only the number part "12345" is shown.
    const Case cases[] = {
        {edEditBtn, 0, longText, longText},
        {edEditBtn, 3, QStringLiteral("abcdef"), QStringLiteral("abcdef")},
        {edUnitEditBtn, 3, QStringLiteral("12345 kg"), QStringLiteral("12345")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EditWindow w(c.kind);
        w.g->SetMaxEditLength(c.limit);
        w.g->SetCellText(1, 1, c.cell);
        w.open();
        QLineEdit* edit = c.kind == edEditBtn
                              ? static_cast<QLineEdit*>(editorOf<TEditBtnCellEditor>(*w.g, c.kind)->Edit())
                              : static_cast<QLineEdit*>(editorOf<TUnitCellEditor>(*w.g, c.kind)->Edit());
        // Lengths first: a failure prints a number, not 40,000 characters.
        EXPECT_EQ(edit->text().size(), c.shown.size());
        EXPECT_TRUE(edit->text() == c.shown);
        // In all three cases the shown text is already past what may be typed, so the "z" typed at
        // the end is refused.
        w.press(Qt::Key_End);
        w.press(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        EXPECT_TRUE(edit->text() == c.shown) << "nothing is typed on past the limit";
        // Leaving an unchanged editor gives the cell back exactly. For the unit edit, that
        // includes " kg".
        w.other->setFocus();
        EXPECT_EQ(w.g->GetCellText(1, 1).size(), c.cell.size());
        EXPECT_TRUE(w.g->GetCellText(1, 1) == c.cell);
    }
}

TEST(EditorWrappers, TheCheckBoxStoresTheColumnsCheckTexts)
{
    QWidget window;
    auto* g = new TExtColumnGrid(&window);
    g->SetColCount(3);
    // The editor and both check texts are set per column, so column 1 uses "ja" and "nein" instead
    // of the defaults.
    g->Columns()[1]->Editor = edCheckBox;
    g->Columns()[1]->CheckTrue = QStringLiteral("ja");
    g->Columns()[1]->CheckFalse = QStringLiteral("nein");
    g->SetOptions(g->Options() | goEditing);
    window.show();
    QApplication::setActiveWindow(&window);
    g->SetCellText(1, 1, QStringLiteral("ja"));
    g->setFocus();
    g->FocusCell(1, 1, true);
    g->ShowEditor();
    QCheckBox* box = editorOf<TCheckCellEditor>(*g, edCheckBox)->CheckBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isChecked()) << "the cell holds the check-true text";
    // Space toggles, Down ends and moves.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(box, &space);
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(box, &spaceUp);
    EXPECT_FALSE(box->isChecked());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(box, &down);
    // Down writes the check-false text and moves the grid to row 2.
    EXPECT_EQ(g->GetCellText(1, 1), QStringLiteral("nein"));
    EXPECT_EQ(g->Row(), 2);
    // Right ends editing on the cell; the grid moves on the next key only.
    g->ShowEditor();
    ASSERT_TRUE(box->isVisible());
    box->setChecked(true);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(box, &right);
    EXPECT_FALSE(g->EditorShown());
    // Right writes the check-true text and closes the editor, but column and focus stay with the
    // grid on cell (1,2).
    EXPECT_EQ(g->GetCellText(1, 2), QStringLiteral("ja"));
    EXPECT_EQ(g->Col(), 1);
    EXPECT_TRUE(g->hasFocus());
}

TEST(EditorWrappers, TheSpinsStepKeysAndEvents)
{
    EditWindow w(edSpinEdit);
    std::vector<std::pair<int, bool>> clicks;
    w.g->OnSpinClick = [&](QObject*, int ACol, int ARow, int AValue, bool UpDown) {
        EXPECT_EQ(ACol, 1);
        EXPECT_EQ(ARow, 1);
        clicks.emplace_back(AValue, UpDown);
    };
    w.g->SetCellText(1, 1, QStringLiteral("99"));
    w.open();
    TEsgSpinEdit* spin = editorOf<TSpinCellEditor>(*w.g, edSpinEdit)->Spin();
    // A fresh spin's range is 0 to 100. The increment is set to 5 for the steps below.
    EXPECT_EQ(spin->MinValue(), 0);
    EXPECT_EQ(spin->MaxValue(), 100);
    spin->SetIncrement(5);
    struct Step {
        int start, key, value;
        bool up;
    };
    // Traced: 99 + 5 = 104 passes 100, so the value stays 99. From 95 the step reaches 100. 3 − 5
    // would fall below 0, so it stays 3. Home and End jump to the limits.
    const Step steps[] = {
        {99, Qt::Key_PageUp, 99, true},     // 104 would pass the maximum
        {95, Qt::Key_PageUp, 100, true},    //
        {3, Qt::Key_PageDown, 3, false},    // below the minimum
        {50, Qt::Key_PageDown, 45, false},  //
        {50, Qt::Key_Home, 100, true},      // the maximum
        {50, Qt::Key_End, 0, false},        // the minimum
    };
    for (const Step& s : steps) {
        spin->SetValue(s.start);
        clicks.clear();
        w.press(s.key);
        EXPECT_TRUE(w.g->EditorShown()) << keyName(s.key);
        EXPECT_EQ(spin->Value(), s.value) << keyName(s.key) << " from " << s.start;
        // Every key reports exactly once, with the value after the step, even when the step was
        // refused.
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0], std::make_pair(s.value, s.up));
    }
    // The spin's buttons report their steps too.
    clicks.clear();
    spin->SetValue(10);
    // Each button reports the value it produced: 10 → 15 up, then 15 → 10 down.
    spin->UpClick(spin);
    spin->DownClick(spin);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], std::make_pair(15, true));
    EXPECT_EQ(clicks[1], std::make_pair(10, false));
    w.g->CancelInplaceEditor();

    // A float spin keeps its float limits and reports through OnFloatSpinClick.
    std::vector<std::pair<double, bool>> floatClicks;
    w.g->OnFloatSpinClick = [&](QObject*, int, int, double AValue, bool UpDown) {
        floatClicks.emplace_back(AValue, UpDown);
    };
    // The same spin object serves the float, date and time kinds, which is why the pointer taken
    // for the integer spin is reused below.
    w.g->DefaultEditor = edFloatSpinEdit;
    w.open();
    spin->SetMinFloatValue(0.5);
    spin->SetMaxFloatValue(2.0);
    spin->SetIncrementFloat(0.25);
    struct FloatStep {
        double start;
        int key;
        double value;
        bool up;
    };
    // Traced with step 0.25: 1.9 + 0.25 = 2.15 passes 2.0, so it stays. 1.75 becomes 2.0. 0.6 −
    // 0.25 = 0.35 is below 0.5, so it stays. 1.0 becomes 0.75.
    const FloatStep floatSteps[] = {
        {1.9, Qt::Key_PageUp, 1.9, true},      // 2.15 would pass the maximum
        {1.75, Qt::Key_PageUp, 2.0, true},     //
        {0.6, Qt::Key_PageDown, 0.6, false},   // below the minimum
        {1.0, Qt::Key_PageDown, 0.75, false},  //
        {1.0, Qt::Key_Home, 2.0, true},        // the maximum
        {1.0, Qt::Key_End, 0.5, false},        // the minimum
    };
    for (const FloatStep& s : floatSteps) {
        spin->SetFloatValue(s.start);
        floatClicks.clear();
        w.press(s.key);
        EXPECT_DOUBLE_EQ(spin->FloatValue(), s.value) << keyName(s.key) << " from " << s.start;
        ASSERT_EQ(floatClicks.size(), 1u);
        EXPECT_DOUBLE_EQ(floatClicks[0].first, s.value);
        EXPECT_EQ(floatClicks[0].second, s.up);
    }
    EXPECT_TRUE(clicks.size() == 2u) << "the integer event stays quiet";
    w.g->CancelInplaceEditor();

    // The date and time spins report their buttons' steps through their own events.
    const TFormatSettings saved = FormatSettings();
    // German settings make dates dd.mm.yyyy and times hh:mm:ss for the texts compared below. The
    // previous settings are restored before the checks.
    FormatSettings() = GermanFormatSettings();
    std::vector<std::pair<QString, bool>> dated, timed;
    w.g->OnDateSpinClick = [&](QObject*, int, int, TDateTime AValue, bool UpDown) {
        dated.emplace_back(DateToStr(AValue), UpDown);
    };
    w.g->OnTimeSpinClick = [&](QObject*, int, int, TDateTime AValue, bool UpDown) {
        timed.emplace_back(TimeToStr(AValue), UpDown);
    };
    w.g->DefaultEditor = edDateSpinEdit;
    w.g->SetCellText(1, 1, QStringLiteral("17.05.2024"));
    w.open();
    // One step up and two down from 17.05.2024 give 18, 17 and 16 May in that order.
    spin->UpClick(spin);
    spin->DownClick(spin);
    spin->DownClick(spin);
    w.g->CancelInplaceEditor();
    w.g->DefaultEditor = edTimeSpinEdit;
    w.g->SetCellText(1, 1, QStringLiteral("10:30:00"));
    w.open();
    spin->UpClick(spin);
    w.g->CancelInplaceEditor();
    FormatSettings() = saved;
    const std::vector<std::pair<QString, bool>> days{{QStringLiteral("18.05.2024"), true},
                                                     {QStringLiteral("17.05.2024"), false},
                                                     {QStringLiteral("16.05.2024"), false}};
    EXPECT_EQ(dated, days);
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_TRUE(timed[0].second);
    // Only the direction and the change are checked for the time, not the size of its step.
    EXPECT_NE(timed[0].first, QStringLiteral("10:30:00")) << "the new time";
    EXPECT_EQ(clicks.size(), 2u) << "the integer event stays quiet";

    // Opened by a click, the text is not selected (the button is down as the focus comes in).
    // Each cell then steps its first part, whatever part the shared spin's caret was in for the
    // cell before.
    FormatSettings() = GermanFormatSettings();
    // With AutoSelect off, opening the editor selects nothing.
    spin->SetAutoSelect(false);
    w.g->SetCellText(1, 2, QStringLiteral("17.05.2024"));
    w.g->DefaultEditor = edTimeSpinEdit;
    w.open(1, 1);
    // Puts the caret at the end of the time, in its last part, before this cell's editing ends.
    spin->end(false);
    w.g->CancelInplaceEditor();
    w.g->DefaultEditor = edDateSpinEdit;
    w.open(1, 2);
    ASSERT_FALSE(spin->hasSelectedText());
    dated.clear();
    // On the next cell the day is stepped, 17 to 18. The caret left in the time's last part does
    // not carry over to the date.
    spin->UpClick(spin);
    w.g->CancelInplaceEditor();
    FormatSettings() = saved;
    ASSERT_EQ(dated.size(), 1u);
    EXPECT_EQ(dated[0].first, QStringLiteral("18.05.2024"));
}

TEST(EditorWrappers, TheWideEditsPutTheCaretAtTheEndUnlessAllIsSelected)
{
    for (TEditorType kind : {edUniEdit, edUniEditBtn}) {
        for (bool selectAll : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " select all " << selectAll);
            EditWindow w(kind);
            // With EditSelectAll the whole text is selected on opening. Without it the caret goes
            // to the end.
            w.g->Navigation.EditSelectAll = selectAll;
            w.g->SetCellText(1, 1, WideCellTextOf(QString::fromUtf8("\u03b1\u03b2\u03b3")));
            w.open();
            auto* editor = editorOf<TUniCellEditor>(*w.g, kind);
            QLineEdit* edit = kind == edUniEdit ? static_cast<QLineEdit*>(editor->Edit()) : editor->EditBtn();
            ASSERT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->hasSelectedText(), selectAll);
            if (!selectAll) {
                // Three Greek letters, so the end of the text is position 3.
                EXPECT_EQ(edit->cursorPosition(), 3);
            }
            w.g->CancelInplaceEditor();
        }
    }
}

TEST(EditorWrappers, TheButtonAndTheEditWithButtonHandTheirTextToTheEllipsisEvent)
{
    for (TEditorType kind : {edButton, edEditBtn, edUniEditBtn}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        EditWindow w(kind);
        int calls = 0;
        w.g->OnEllipsClick = [&](QObject*, int ACol, int ARow, QString& S) {
            ++calls;
            EXPECT_EQ(ACol, 1);
            EXPECT_EQ(ARow, 1);
            EXPECT_EQ(S, QStringLiteral("Wahl"));
            // The handler replaces the text it is given. The checks then show where the new text
            // ends up.
            S = QStringLiteral("Gewählt");
        };
        w.g->SetCellText(1, 1, QStringLiteral("Wahl"));
        w.open();
        if (kind == edButton) {
            QPushButton* b = editorOf<TButtonCellEditor>(*w.g, kind)->Button();
            // Space presses the push button. Its caption takes the new text, but the cell is not
            // written.
            w.press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(b->text(), QStringLiteral("Gewählt"));
            EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("Wahl")) << "the button writes nothing";
        } else {
            TEsgEditBtn* e = kind == edEditBtn
                                 ? static_cast<TEsgEditBtn*>(editorOf<TEditBtnCellEditor>(*w.g, kind)->Edit())
                                 : editorOf<TUniCellEditor>(*w.g, kind)->EditBtn();
            // In the edits the replaced text is shown selected. Leaving the edit then writes it to
            // the cell, read back in plain form through CellWideText.
            e->ClickButton();
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(e->text(), QStringLiteral("Gewählt"));
            EXPECT_EQ(e->selectedText(), QStringLiteral("Gewählt"));
            w.other->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(CellWideText(w.g->GetCellText(1, 1)), QStringLiteral("Gewählt")) << "leaving writes it";
        }
    }
}

TEST(EditorWrappers, TheDropDownFitsTheItems)
{
    // Ten pixels a character: "widest 180" is eighteen characters.
    struct TenPixels : TGridTextMeasurer {
        // Ten pixels a character and a fixed line height make the widths below exact.
        int TextWidth(const QFont&, const QString& t) const override { return 10 * int(t.size()); }
        int LineHeight(const QFont&) const override { return 16; }
    } measurer;
    ScopedTextMeasurer scoped(&measurer);
    auto w = [](int chars) { return QString(chars, QLatin1Char('x')); };
    auto width = [&](const QString& t) { return measurer.TextWidth(QFont(), t); };
    QStringList ten;
    for (int i = 0; i < 9; ++i)
        ten << w(5);
    ten << w(18);
    // Traced: the widest item, 18 characters, is 180 pixels. Ten items exceed eight, so the list
    // scrolls, giving 205. The 13-character item (130 pixels) gives 138, and items narrower than
    // the 120-pixel combo leave the width at 120.
    EXPECT_EQ(FitComboDropWidth(ten, 120, 8, width), 205) << "a list that scrolls";
    EXPECT_EQ(FitComboDropWidth({w(3), w(13), w(4)}, 120, 8, width), 138) << "one that does not";
    EXPECT_EQ(FitComboDropWidth({w(3), w(4)}, 120, 8, width), 120) << "narrow items keep the combo's width";

    // The grid fits its list that way when it opens.
    EditWindow win(edComboList);
    win.g->Navigation.AutoComboDropSize = true;
    // A column 121 wide gives a combo 120 wide, the width used in the direct calls above.
    win.g->SetColWidths(1, 121);
    TESGComboBox* combo = editorOf<TComboCellEditor>(*win.g, edComboList)->Combo();
    combo->SetItems(ten);
    combo->SetDropDownCount(8);
    win.open();
    EXPECT_EQ(combo->width(), 120);
    // The combo keeps its width, and only the drop-down list is widened to 205.
    EXPECT_EQ(combo->view()->minimumWidth(), 205);
}

TEST(EditorWrappers, TheListsReturnKeyCompletionHistoryAndWheel)
{
    for (TEditorType kind : {edComboEdit, edUniComboEdit}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        EditWindow w(kind);
        TESGCustomCombo* combo = nullptr;
        // The two combo types each have their own OnReturnKey. This setter lets the checks below
        // install a handler on either one.
        std::function<void(std::function<void(QObject*)>)> setReturnKey;
        if (kind == edComboEdit) {
            TGridCombo* c = editorOf<TComboCellEditor>(*w.g, kind)->Combo();
            setReturnKey = [c](std::function<void(QObject*)> f) { c->OnReturnKey = std::move(f); };
            combo = c;
        } else {
            TGridUniCombo* c = editorOf<TUniComboCellEditor>(*w.g, kind)->Combo();
            setReturnKey = [c](std::function<void(QObject*)> f) { c->OnReturnKey = std::move(f); };
            combo = c;
        }
        EXPECT_EQ(combo->ButtonWidth(), 16);
        combo->addItems(
            {QStringLiteral("Rad"), QStringLiteral("Radtour"), QStringLiteral("Lauf"), QStringLiteral("Ski")});
        // The wide combo's cell holds its text in the wide form.
        const QString stored = kind == edComboEdit ? QStringLiteral("Ski") : WideCellTextOf(QStringLiteral("Ski"));
        w.g->SetCellText(1, 1, stored);

        // Enter fires the return-key event before the cell is written.
        QString seenByReturn;
        QObject* returnSender = nullptr;
        // The handler records the cell's text when Enter fires. Seeing the old text proves the
        // event runs before the write.
        setReturnKey([&](QObject* Sender) {
            returnSender = Sender;
            seenByReturn = w.g->GetCellText(1, 1);
        });
        w.open();
        combo->SetText(QStringLiteral("Lauf"));
        w.press(Qt::Key_Return);
        EXPECT_EQ(returnSender, combo);
        EXPECT_EQ(seenByReturn, stored);
        EXPECT_EQ(CellWideText(w.g->GetCellText(1, 1)), QStringLiteral("Lauf"));

        // Completion from the items while Lookup is on: the completed part selected; Backspace
        // switches it off until the next other key.
        w.g->Lookup = true;
        w.open();
        combo->lineEdit()->clear();
        // Typing r completes to the first item starting with it, "Rad", with the completed "ad"
        // selected.
        w.press(Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("Rad"));
        EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("ad"));
        w.press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        w.press(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        w.press(Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("Radtour"));
        EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("our"));
        // The first Backspace removes only the selection, leaving "Radt". The second deletes the
        // t, and nothing completes it back to "Radtour".
        w.press(Qt::Key_Backspace);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Radt")) << "the selection goes, nothing is completed";
        w.press(Qt::Key_Backspace);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Rad"));
        // Case counts with LookupCaseSensitive.
        w.g->LookupCaseSensitive = true;
        combo->lineEdit()->clear();
        // With case counting, a lower-case "l" matches no item and stays as typed.
        w.press(Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("l"));
        w.g->LookupCaseSensitive = false;
        w.press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // Without case counting, "la" completes to "Lauf", taking the item's case.
        EXPECT_EQ(combo->currentText(), QStringLiteral("Lauf"));
        w.g->CancelInplaceEditor();

        // Without Lookup nothing is completed; with LookupHistory a new text becomes an item
        // when the list is left.
        w.g->Lookup = false;
        w.g->LookupHistory = true;
        w.open();
        combo->lineEdit()->clear();
        w.press(Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
        // "S" stays as typed with Lookup off, although "Ski" starts with it.
        EXPECT_EQ(combo->currentText(), QStringLiteral("S"));
        w.press(Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
        w.press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        w.other->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // Items are Rad, Radtour, Lauf and Ski, so the new "Ska" is added at index 4 and the count
        // becomes 5.
        EXPECT_EQ(combo->findText(QStringLiteral("Ska")), 4);
        EXPECT_EQ(CellWideText(w.g->GetCellText(1, 1)), QStringLiteral("Ska"));
        EXPECT_EQ(combo->count(), 5);
        w.open();
        w.other->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(combo->count(), 5) << "an item already there is not added again";

        // The wheel: towards the user the next item, away from him the previous one, each
        // reported; nothing past either end.
        std::vector<std::pair<int, QString>> changes;
        w.g->OnComboChange = [&](QObject*, int ACol, int ARow, int AItemIndex, const QString& ASelection) {
            EXPECT_EQ(ACol, 1);
            EXPECT_EQ(ARow, 1);
            changes.emplace_back(AItemIndex, ASelection);
        };
        int objectChanges = 0;
        w.g->OnComboObjectChange = [&](QObject*, int, int, int, const QString&, QObject*) { ++objectChanges; };
        w.open();
        // Starts on index 2, "Lauf".
        combo->setCurrentIndex(2);
        auto wheel = [&](int delta) {
            const QPointF at(5, 5);
            QWheelEvent e(at, combo->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &e);
        };
        // Traced: −120 moves to index 3 "Ski". Two −60 events make one notch and move to 4 "Ska".
        // A further −120 has no item to go to and reports nothing. +120 goes back to 3. That gives
        // three reports.
        wheel(-120);
        wheel(-60);
        wheel(-60);
        wheel(-120);
        wheel(120);
        // Two half notches make one; there is no item after the last.
        ASSERT_EQ(changes.size(), 3u);
        EXPECT_EQ(changes[0], std::make_pair(3, QStringLiteral("Ski")));
        EXPECT_EQ(changes[1], std::make_pair(4, QStringLiteral("Ska")));
        EXPECT_EQ(changes[2], std::make_pair(3, QStringLiteral("Ski")));
        // The object-change event fires once for each reported change.
        EXPECT_EQ(objectChanges, 3);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Ski"));
        w.g->CancelInplaceEditor();
    }
}

TEST(EditorWrappers, AListOrPickerStepsByTheWheelOnlyWithTheFocusAndElseTheGridScrolls)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = GermanFormatSettings();
    struct Case {
        TEditorType kind;
        QString cell;
        std::function<QWidget*(EditWindow&)> editor;
        std::function<QString(QWidget*)> value;
    };
    auto comboText = [](QWidget* e) { return static_cast<QComboBox*>(e)->currentText(); };
    auto pickerText = [](QWidget* e) { return static_cast<TDateTimePicker*>(e)->text(); };
    auto combo = [](TEditorType kind) {
        return [kind](EditWindow& w) -> QWidget* {
            TGridCombo* c = editorOf<TComboCellEditor>(*w.g, kind)->Combo();
            c->addItems({QStringLiteral("Rad"), QStringLiteral("Lauf"), QStringLiteral("Ski")});
            return c;
        };
    };
    auto picker = [](TEditorType kind) {
        return [kind](EditWindow& w) -> QWidget* { return editorOf<TDateCellEditor>(*w.g, kind)->Picker(); };
    };
    const Case cases[] = {
        {edComboList, QStringLiteral("Lauf"), combo(edComboList), comboText},
        {edComboEdit, QStringLiteral("Lauf"), combo(edComboEdit), comboText},
        {edDateEdit, QStringLiteral("17.05.2024"), picker(edDateEdit), pickerText},
        {edTimeEdit, QStringLiteral("10:30:00"), picker(edTimeEdit), pickerText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        EditWindow w(c.kind);
        // Sixty rows give the grid room to scroll down when it takes the wheel.
        w.g->SetRowCount(60);
        w.g->SetCellText(1, 1, c.cell);
        QWidget* editor = c.editor(w);
        w.open();
        ASSERT_TRUE(editor->isVisible());
        const QString shown = c.value(editor);

        // The user works in another window; the pointer passes over the editor left open: the
        // grid takes the wheel, the editor's value stays.
        QWidget elsewhere;
        elsewhere.show();
        // Activating another window takes focus from the editor, although the editor stays open
        // and visible.
        QApplication::setActiveWindow(&elsewhere);
        ASSERT_FALSE(editor->hasFocus());
        TurnWheel(editor, -1);
        EXPECT_EQ(c.value(editor), shown);
        // One notch towards the user moves the grid from row 1 to row 2, while the editor's value
        // and the cell stay as they were.
        EXPECT_EQ(w.g->Row(), 2) << "the grid's row follows the wheel";
        EXPECT_EQ(w.g->GetCellText(1, 1), c.cell);

        // In the editor, the wheel steps its value and the grid stays where it is.
        QApplication::setActiveWindow(&w.window);
        w.open();
        // The focus may sit on a child of the editor, such as a combo's line edit, so either case
        // counts.
        ASSERT_TRUE(editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()));
        const QString before = c.value(editor);
        TurnWheel(editor, -1);
        EXPECT_NE(c.value(editor), before);
        EXPECT_EQ(w.g->Row(), 1);
        w.g->CancelInplaceEditor();
    }
    FormatSettings() = saved;
}

TEST(EditorWrappers, AClickOpensAListWithItsCaretUnderThePointer)
{
    EditWindow w(edComboEdit);
    // With DirectEdit and CaretPositioning, a click on the cell opens its editor with the caret
    // placed at the click.
    w.g->MouseActions.DirectEdit = true;
    w.g->MouseActions.CaretPositioning = true;
    w.g->SetColWidths(1, 150);
    w.g->SetCellText(1, 1, QStringLiteral("Radtour"));
    const QRect cell = w.g->CellRect(1, 1);
    // The pointer after the third character of the text.
    const QPoint at(cell.left() + 4 + QFontMetrics(w.g->font()).horizontalAdvance(QStringLiteral("Rad")),
                    cell.center().y());
    QCursor::setPos(w.g->viewport()->mapToGlobal(at));
    // The pointer must really be there for the check. Where the platform cannot move it, the test
    // is skipped instead of failing.
    if (QCursor::pos() != w.g->viewport()->mapToGlobal(at))
        GTEST_SKIP() << "the platform does not move the pointer";
    w.g->setFocus();
    QMouseEvent press(QEvent::MouseButtonPress, at, w.g->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w.g->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w.g->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w.g->viewport(), &release);
    QApplication::processEvents();
    ASSERT_TRUE(w.g->EditorShown());
    // The list alone edits the cell: the click on the current cell shows no text edit over it.
    EXPECT_FALSE(w.g->EditorMode());
    QLineEdit* edit = editorOf<TComboCellEditor>(*w.g, edComboEdit)->Combo()->lineEdit();
    EXPECT_FALSE(edit->hasSelectedText());
    // Within one character of 3 allows for rounding at the character boundary.
    EXPECT_NEAR(edit->cursorPosition(), 3, 1);
    // The list consumed the click's caret, so the grid does not hold it for later.
    EXPECT_FALSE(w.g->CaretAtClick()) << "the list took the click's caret";
}

TEST(EditorWrappers, TheNumericEditsWithAButtonFilterTypedCharacters)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = GermanFormatSettings();
    int beeps = 0;
    // Counts beeps through the hook. Each refused character beeps once.
    SetGridBeepHook([&] { ++beeps; });
    struct Case {
        TEditorType kind;
        const char* typed;
        const char* shown;
        int beeps;
    };
    // Traced under German settings: the numeric edit refuses a letter, a second minus, and a minus
    // after a digit. The float edit refuses a second comma, a letter, and "." because "." is the
    // thousand separator. The plain edit with a button takes everything.
    const Case cases[] = {
        {edEditBtn, "a-1,5.x", "a-1,5.x", 0},    {edNumericEditBtn, "-12a-3", "-123", 2},  // a letter, a second minus
        {edNumericEditBtn, "4-", "4", 1},                                                  // a minus after a digit
        {edFloatEditBtn, "-1,5,2x", "-1,52", 2},  // a second separator, a letter
        {edFloatEditBtn, "3.", "3", 1},           // the thousand separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditWindow w(c.kind);
        w.open();
        TGridEditBtn* edit = editorOf<TEditBtnCellEditor>(*w.g, c.kind)->Edit();
        edit->clear();
        beeps = 0;
        for (const QChar ch : QString::fromLatin1(c.typed))
            w.press(0, Qt::NoModifier, QString(ch));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(beeps, c.beeps);
        w.g->CancelInplaceEditor();
    }
    // With ExcelStyleDecimalSeparator the keypad's full stop types the decimal separator.
    EditWindow w(edFloatEditBtn);
    w.g->ExcelStyleDecimalSeparator = true;
    w.open();
    TGridEditBtn* edit = editorOf<TEditBtnCellEditor>(*w.g, edFloatEditBtn)->Edit();
    edit->setText(QStringLiteral("1"));
    // The keypad's full stop arrives and the edit receives the German decimal comma.
    w.press(Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    EXPECT_EQ(edit->text(), QStringLiteral("1,"));
    // Clears the hook and restores the settings, so later tests neither beep into this counter nor
    // inherit German formats.
    SetGridBeepHook({});
    FormatSettings() = saved;
}

TEST(EditorWrappers, TheEditorsTakeTheGridsThemedLookAndItsFrames)
{
    for (bool themed : {false, true}) {
        // A named style turns on the themed look and no style turns it off. Both the grid and each
        // new editor follow it.
        SetActiveVisualStyle(themed ? std::optional<QString>(QStringLiteral("NormalColor")) : std::nullopt);
        TExtStringGrid g;
        EXPECT_EQ(g.XPThemes(), themed);
        // Each call builds a new editor of the given kind for this grid.
        auto make = [&](TEditorType kind) { return GridCellEditor(g, kind); };
        EXPECT_EQ(dynamic_cast<TComboCellEditor*>(make(edComboList))->Combo()->IsWinXP(), themed);
        EXPECT_EQ(dynamic_cast<TUniComboCellEditor*>(make(edUniComboList))->Combo()->IsWinXP(), themed);
        EXPECT_EQ(dynamic_cast<TSpinCellEditor*>(make(edSpinEdit))->Spin()->IsWinXP(), themed);
        EXPECT_EQ(dynamic_cast<TEditBtnCellEditor*>(make(edEditBtn))->Edit()->IsWinXP(), themed);
        auto* wide = dynamic_cast<TUniCellEditor*>(make(edUniEdit));
        EXPECT_EQ(wide->EditBtn()->IsWinXP(), themed);
        // No borders: the cell's grid lines frame the editors.
        EXPECT_FALSE(wide->Edit()->hasFrame());
        EXPECT_EQ(wide->EditBtn()->BorderStyle(), bsNone);
        EXPECT_EQ(wide->EditBtn()->ButtonCaption(), QStringLiteral("..."));
        EXPECT_EQ(dynamic_cast<TSpinCellEditor*>(make(edSpinEdit))->Spin()->BorderStyle(), bsNone);
        EXPECT_FALSE(dynamic_cast<TDateCellEditor*>(make(edDateEdit))->Picker()->hasFrame());
        auto* unit = dynamic_cast<TUnitCellEditor*>(make(edUnitEditBtn))->Edit();
        EXPECT_EQ(unit->BorderStyle(), bsNone);
        EXPECT_EQ(unit->ButtonCaption(), QStringLiteral("..."));
    }
    // Returns to no active style, so the themed look does not leak into later tests.
    SetActiveVisualStyle(std::nullopt);
}

TEST(EditorWrappers, TheCheckBoxCaptionShowsTheTextTheCellGets)
{
    EditWindow w(edCheckBox);
    for (const QString& cell : {QStringLiteral("N"), QStringLiteral("Haken")}) {
        w.g->SetCellText(1, 1, cell);
        w.open();
        TGridCheckBox* box = editorOf<TCheckCellEditor>(*w.g, edCheckBox)->CheckBox();
        EXPECT_EQ(box->text(), cell);
        box->setChecked(true);
        // A cell holding the check-false text "N" shows "Y" once checked. A cell holding any other
        // text keeps it as the caption.
        EXPECT_EQ(box->text(), cell == QLatin1String("N") ? QStringLiteral("Y") : cell);
        w.g->CancelInplaceEditor();
        // Cancelling writes nothing, whatever the box shows.
        EXPECT_EQ(w.g->GetCellText(1, 1), cell);
    }
}

TEST(EditorWrappers, ADateTypedIntoThePickerIsTakenWhenAKeyEndsEditingAndAnImpossibleOneRefused)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = GermanFormatSettings();
    EditWindow w(edDateEdit);
    w.g->SetCellText(1, 1, QStringLiteral("17.05.2024"));
    // Sends each digit as its own key with its text, as typing would.
    auto type = [&](const QString& digits) {
        for (const QChar c : digits)
            w.press(Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
    };
    // The day typed, the month and year not: Enter takes what shows.
    w.open();
    // Only the day is typed. Enter takes the shown date with the old month and year.
    type(QStringLiteral("19"));
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("19.05.2024"));
    // A day the month does not have: the picker's message, the cell as it was.
    ScriptedAnswers::clear();
    // Answers the picker's coming message with OK, so no real dialog waits for input.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.open();
    // 31 February cannot exist. The message appears once, the editor closes, and the cell keeps
    // 19.05.2024.
    type(QStringLiteral("3102"));
    w.press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(w.g->EditorShown());
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("19.05.2024"));
    ASSERT_EQ(ScriptedAnswers::messages().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("'31.02.2024' ist kein gültiges Datum"));
    ScriptedAnswers::clear();

    // F4 opens the calendar; Escape there closes only the calendar, the next one ends editing
    // with the cell as it was. DirectDateDrop opens it with the editor.
    TGridDatePicker* picker = editorOf<TDateCellEditor>(*w.g, edDateEdit)->Picker();
    w.open();
    w.press(Qt::Key_F4);
    ASSERT_TRUE(picker->DroppedDown());
    QWidget* calendar = picker->calendarWidget();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape sent to the calendar closes only the calendar, and the editor stays open.
    QApplication::sendEvent(calendar, &escape);
    QApplication::processEvents();
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_TRUE(w.g->EditorShown());
    // Activating the window and focusing the picker again routes the second Escape to the editor,
    // which ends editing without a write.
    QApplication::setActiveWindow(&w.window);
    picker->setFocus();
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(w.g->EditorShown());
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("19.05.2024"));
    w.g->MouseActions.DirectDateDrop = true;
    w.open();
    EXPECT_TRUE(picker->DroppedDown());
    // The calendar that DirectDateDrop opened is hidden before cancelling, so no popup outlives
    // the editor.
    picker->calendarWidget()->window()->hide();
    w.g->CancelInplaceEditor();
    FormatSettings() = saved;
}

}  // namespace
