// The editor wrappers as cell editors: the keys that end editing, Escape that writes nothing,
// leaving that writes, the spin's step keys and events, the button's ellipsis event, the
// drop-down width, custom editor links inside the cell and on a popup, the rich-text editor that
// grows its row, and the transparent edit.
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
#include "tests/support/grid/testlink.h"
#include "tests/support/qstringprinter.h"

namespace {

// A shown, active window with a grid of the given editor kind and a second control to click.
struct EditWindow {
    QWidget window;
    TExtStringGrid* g = new TExtStringGrid(&window);
    QLineEdit* other = new QLineEdit(&window);
    int validations = 0;
    int changes = 0;
    int done = 0;
    QString validated;

    explicit EditWindow(TEditorType kind)
    {
        g->resize(420, 260);
        other->move(0, 270);
        window.resize(430, 300);
        g->DefaultEditor = kind;
        g->SetOptions(g->Options() | goEditing);
        g->SetWordWrap(false);
        g->OnCellValidate = [this](QObject*, int, int, QString& v, bool&) {
            ++validations;
            validated = v;
        };
        g->OnCellValidateWide = g->OnCellValidate;
        g->OnCellsChanged = [this](QObject*, const QRect&) { ++changes; };
        g->OnEditingDone = [this](QObject*) { ++done; };
        window.show();
        QApplication::setActiveWindow(&window);
    }
    void open(int ACol = 1, int ARow = 1)
    {
        g->setFocus();
        g->FocusCell(ACol, ARow, true);
        g->ShowEditor();
    }
    // A key as the keyboard delivers it: to the widget with the focus.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent over(QEvent::ShortcutOverride, key, mods, text);
        QApplication::sendEvent(to, &over);
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(to, &up);
        QApplication::processEvents();
    }
};

template <class E>
E* editorOf(TExtStringGrid& g, TEditorType kind)
{
    return dynamic_cast<E*>(GridCellEditor(g, kind));
}

const char* keyName(int key)
{
    switch (key) {
    case Qt::Key_Tab:
        return "Tab";
    case Qt::Key_Return:
        return "Enter";
    case Qt::Key_Escape:
        return "Escape";
    case Qt::Key_PageUp:
        return "PageUp";
    case Qt::Key_PageDown:
        return "PageDown";
    case Qt::Key_Home:
        return "Home";
    case Qt::Key_End:
        return "End";
    case Qt::Key_Left:
        return "Left";
    case Qt::Key_Right:
        return "Right";
    case Qt::Key_Up:
        return "Up";
    case Qt::Key_Down:
        return "Down";
    default:
        return "key";
    }
}

struct WrapperCase {
    TEditorType kind;
    QString cell;
    // The user's change in the open editor; answers the text the cell gets for it.
    std::function<QString(EditWindow&)> change;
    std::vector<int> ending;  // besides Escape, and Tab where goTabs moves
    std::vector<int> kept;
    bool tabMoves = true;
};

std::vector<WrapperCase> wrapperCases(TestLink& link)
{
    const QStringList items{QStringLiteral("Rad"), QStringLiteral("Lauf"), QStringLiteral("Ski")};
    using K = std::vector<int>;
    return {
        {edComboEdit, QStringLiteral("Rad"),
         [items](EditWindow& w) {
             auto* c = editorOf<TComboCellEditor>(*w.g, edComboEdit)->Combo();
             c->SetText(QStringLiteral("Lauf"));
             return QStringLiteral("Lauf");
         },
         K{Qt::Key_Return, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up, Qt::Key_Down},
         K{Qt::Key_Left, Qt::Key_Right, Qt::Key_Home}},
        // A list over a cell that holds no item.
        {edComboList, QStringLiteral("Kajak"),
         [](EditWindow& w) {
             editorOf<TComboCellEditor>(*w.g, edComboList)->Combo()->SetItemIndex(2);
             return QStringLiteral("Ski");
         },
         K{Qt::Key_Return, Qt::Key_Left, Qt::Key_Right}, K{Qt::Key_Up, Qt::Key_Down}},
        // A spin over a text that is no number.
        {edSpinEdit, QStringLiteral("n/a"),
         [](EditWindow& w) {
             editorOf<TSpinCellEditor>(*w.g, edSpinEdit)->Spin()->SetValue(7);
             return QStringLiteral("7");
         },
         K{Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}, K{Qt::Key_Left, Qt::Key_Right}},
        // An empty date shows today; Escape keeps it empty.
        {edDateEdit, QString(),
         [](EditWindow& w) {
             auto* p = editorOf<TDateCellEditor>(*w.g, edDateEdit)->Picker();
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
             editorOf<TUniComboCellEditor>(*w.g, edUniComboList)->Combo()->setCurrentIndex(1);
             return WideCellTextOf(QStringLiteral("zwei"));
         },
         K{Qt::Key_Return, Qt::Key_Left, Qt::Key_Right}, K{Qt::Key_Up, Qt::Key_Down}},
        {edFloatSpinEdit, QStringLiteral("n/a"),
         [](EditWindow& w) {
             editorOf<TSpinCellEditor>(*w.g, edFloatSpinEdit)->Spin()->SetFloatValue(2.5);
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
             auto* e = dynamic_cast<TExtRichEdit*>(w.g->ActiveEditorControl());
             e->moveCursor(QTextCursor::End);
             e->insertPlainText(QStringLiteral(" mehr"));
             return e->SaveRichText();
         },
         K{Qt::Key_Up, Qt::Key_Down}, K{Qt::Key_Left, Qt::Key_Return, Qt::Key_Home}},
        {edCustom, QStringLiteral("alt"),
         [&link](EditWindow&) {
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
        if (auto* combo = editorOf<TComboCellEditor>(*w.g, c.kind))
            combo->Combo()->SetItems({QStringLiteral("Rad"), QStringLiteral("Lauf"), QStringLiteral("Ski")});
        if (auto* wide = editorOf<TUniComboCellEditor>(*w.g, c.kind)) {
            wide->Combo()->Items().Add(QStringLiteral("eins"));
            wide->Combo()->Items().Add(QStringLiteral("zwei"));
        }
        w.g->SetCellText(1, 1, c.cell);

        // Escape after a change: the cell as it was, no validation, no notice.
        w.open();
        ASSERT_TRUE(w.g->EditorShown());
        c.change(w);
        w.press(Qt::Key_Escape);
        EXPECT_FALSE(w.g->EditorShown());
        EXPECT_EQ(w.g->GetCellText(1, 1), c.cell);
        EXPECT_EQ(w.validations, 0);
        EXPECT_EQ(w.changes, 0);
        EXPECT_EQ(w.done, 0);
        EXPECT_TRUE(w.g->hasFocus());

        // Opened and left unchanged: nothing either.
        w.open();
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
        EXPECT_EQ(w.validations, written == c.cell ? 0 : 1);
        w.g->SetCellText(1, 1, c.cell);
        w.validations = 0;

        for (int key : c.ending) {
            w.open();
            ASSERT_TRUE(w.g->EditorShown()) << keyName(key);
            w.press(key);
            EXPECT_FALSE(w.g->EditorShown()) << keyName(key) << " ends editing";
            EXPECT_EQ(w.g->GetCellText(1, 1), c.cell) << keyName(key);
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
        auto* g = new TExtStringGrid(&dialog);
        g->resize(400, 200);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->move(0, 210);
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
            QKeyEvent over(QEvent::ShortcutOverride, key, Qt::NoModifier);
            QApplication::sendEvent(to, &over);
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(to, &down);
            QApplication::processEvents();
            // Enter presses the push button and is a new line in rich text.
            const bool stays = key == Qt::Key_Return && (kind == edButton || kind == edRichEdit);
            EXPECT_EQ(g->EditorShown(), stays) << keyName(key);
            EXPECT_TRUE(dialog.isVisible()) << keyName(key);
            EXPECT_EQ(dialog.result(), 0) << keyName(key);
            g->CancelInplaceEditor();
        }
        EXPECT_EQ(pressed, kind == edButton ? 1 : 0);
    }
}

TEST(EditorWrappers, AnEndingKeyWritesTheChangeAndARefusedValueKeepsTheEditorOnItsCell)
{
    EditWindow w(edEditBtn);
    w.g->SetCellText(1, 1, QStringLiteral("alt"));
    bool accept = false;
    w.g->OnCellValidate = [&](QObject*, int, int, QString&, bool& valid) {
        ++w.validations;
        valid = accept;
    };
    w.open();
    auto* edit = editorOf<TEditBtnCellEditor>(*w.g, edEditBtn)->Edit();
    edit->setText(QStringLiteral("neu"));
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
    EXPECT_EQ(w.done, 2) << "each end of the editor's editing";
}

TEST(EditorWrappers, TheUnitEditValidatesAndStoresTheValueWithItsUnit)
{
    EditWindow w(edUnitEditBtn);
    w.g->SetCellText(1, 1, QStringLiteral("10 kg"));
    w.open();
    editorOf<TUnitCellEditor>(*w.g, edUnitEditBtn)->Edit()->setText(QStringLiteral("12,5"));
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.validated, QStringLiteral("12,5 kg"));
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("12,5 kg"));
    // Ctrl does not keep the unit edit's ending keys (it does the edit with a button's).
    w.open(1, 1);
    w.press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_FALSE(w.g->EditorShown());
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
    const QString longText(40000, QLatin1Char('x'));
    struct Case {
        TEditorType kind;
        int limit;
        QString cell;
        QString shown;
    };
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
        w.press(Qt::Key_End);
        w.press(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        EXPECT_TRUE(edit->text() == c.shown) << "nothing is typed on past the limit";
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
    EXPECT_EQ(g->GetCellText(1, 1), QStringLiteral("nein"));
    EXPECT_EQ(g->Row(), 2);
    // Right ends editing on the cell; the grid moves on the next key only.
    g->ShowEditor();
    ASSERT_TRUE(box->isVisible());
    box->setChecked(true);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(box, &right);
    EXPECT_FALSE(g->EditorShown());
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
    EXPECT_EQ(spin->MinValue(), 0);
    EXPECT_EQ(spin->MaxValue(), 100);
    spin->SetIncrement(5);
    struct Step {
        int start, key, value;
        bool up;
    };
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
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0], std::make_pair(s.value, s.up));
    }
    // The spin's buttons report their steps too.
    clicks.clear();
    spin->SetValue(10);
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
    EXPECT_NE(timed[0].first, QStringLiteral("10:30:00")) << "the new time";
    EXPECT_EQ(clicks.size(), 2u) << "the integer event stays quiet";

    // Opened by a click, the text is not selected (the button is down as the focus comes in).
    // Each cell then steps its first part, whatever part the shared spin's caret was in for the
    // cell before.
    FormatSettings() = GermanFormatSettings();
    spin->SetAutoSelect(false);
    w.g->SetCellText(1, 2, QStringLiteral("17.05.2024"));
    w.g->DefaultEditor = edTimeSpinEdit;
    w.open(1, 1);
    spin->end(false);
    w.g->CancelInplaceEditor();
    w.g->DefaultEditor = edDateSpinEdit;
    w.open(1, 2);
    ASSERT_FALSE(spin->hasSelectedText());
    dated.clear();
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
            w.g->Navigation.EditSelectAll = selectAll;
            w.g->SetCellText(1, 1, WideCellTextOf(QString::fromUtf8("\u03b1\u03b2\u03b3")));
            w.open();
            auto* editor = editorOf<TUniCellEditor>(*w.g, kind);
            QLineEdit* edit = kind == edUniEdit ? static_cast<QLineEdit*>(editor->Edit()) : editor->EditBtn();
            ASSERT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->hasSelectedText(), selectAll);
            if (!selectAll) {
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
            S = QStringLiteral("Gewählt");
        };
        w.g->SetCellText(1, 1, QStringLiteral("Wahl"));
        w.open();
        if (kind == edButton) {
            QPushButton* b = editorOf<TButtonCellEditor>(*w.g, kind)->Button();
            w.press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(b->text(), QStringLiteral("Gewählt"));
            EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("Wahl")) << "the button writes nothing";
        } else {
            TEsgEditBtn* e = kind == edEditBtn
                                 ? static_cast<TEsgEditBtn*>(editorOf<TEditBtnCellEditor>(*w.g, kind)->Edit())
                                 : editorOf<TUniCellEditor>(*w.g, kind)->EditBtn();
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
    EXPECT_EQ(FitComboDropWidth(ten, 120, 8, width), 205) << "a list that scrolls";
    EXPECT_EQ(FitComboDropWidth({w(3), w(13), w(4)}, 120, 8, width), 138) << "one that does not";
    EXPECT_EQ(FitComboDropWidth({w(3), w(4)}, 120, 8, width), 120) << "narrow items keep the combo's width";

    // The grid fits its list that way when it opens.
    EditWindow win(edComboList);
    win.g->Navigation.AutoComboDropSize = true;
    win.g->SetColWidths(1, 121);
    TESGComboBox* combo = editorOf<TComboCellEditor>(*win.g, edComboList)->Combo();
    combo->SetItems(ten);
    combo->SetDropDownCount(8);
    win.open();
    EXPECT_EQ(combo->width(), 120);
    EXPECT_EQ(combo->view()->minimumWidth(), 205);
}

TEST(EditorWrappers, TheListsReturnKeyCompletionHistoryAndWheel)
{
    for (TEditorType kind : {edComboEdit, edUniComboEdit}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        EditWindow w(kind);
        TESGCustomCombo* combo = nullptr;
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
        const QString stored = kind == edComboEdit ? QStringLiteral("Ski") : WideCellTextOf(QStringLiteral("Ski"));
        w.g->SetCellText(1, 1, stored);

        // Enter fires the return-key event before the cell is written.
        QString seenByReturn;
        QObject* returnSender = nullptr;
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
        w.press(Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("Rad"));
        EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("ad"));
        w.press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        w.press(Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        w.press(Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("Radtour"));
        EXPECT_EQ(combo->lineEdit()->selectedText(), QStringLiteral("our"));
        w.press(Qt::Key_Backspace);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Radt")) << "the selection goes, nothing is completed";
        w.press(Qt::Key_Backspace);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Rad"));
        // Case counts with LookupCaseSensitive.
        w.g->LookupCaseSensitive = true;
        combo->lineEdit()->clear();
        w.press(Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("l"));
        w.g->LookupCaseSensitive = false;
        w.press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("Lauf"));
        w.g->CancelInplaceEditor();

        // Without Lookup nothing is completed; with LookupHistory a new text becomes an item
        // when the list is left.
        w.g->Lookup = false;
        w.g->LookupHistory = true;
        w.open();
        combo->lineEdit()->clear();
        w.press(Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("S"));
        w.press(Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
        w.press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        w.other->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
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
        combo->setCurrentIndex(2);
        auto wheel = [&](int delta) {
            const QPointF at(5, 5);
            QWheelEvent e(at, combo->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &e);
        };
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
        EXPECT_EQ(objectChanges, 3);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Ski"));
        w.g->CancelInplaceEditor();
    }
}

TEST(EditorWrappers, AClickOpensAListWithItsCaretUnderThePointer)
{
    EditWindow w(edComboEdit);
    w.g->MouseActions.DirectEdit = true;
    w.g->MouseActions.CaretPositioning = true;
    w.g->SetColWidths(1, 150);
    w.g->SetCellText(1, 1, QStringLiteral("Radtour"));
    const QRect cell = w.g->CellRect(1, 1);
    // The pointer after the third character of the text.
    const QPoint at(cell.left() + 4 + QFontMetrics(w.g->font()).horizontalAdvance(QStringLiteral("Rad")),
                    cell.center().y());
    QCursor::setPos(w.g->viewport()->mapToGlobal(at));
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
    EXPECT_NEAR(edit->cursorPosition(), 3, 1);
    EXPECT_FALSE(w.g->CaretAtClick()) << "the list took the click's caret";
}

TEST(EditorWrappers, TheNumericEditsWithAButtonFilterTypedCharacters)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = GermanFormatSettings();
    int beeps = 0;
    SetGridBeepHook([&] { ++beeps; });
    struct Case {
        TEditorType kind;
        const char* typed;
        const char* shown;
        int beeps;
    };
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
    w.press(Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    EXPECT_EQ(edit->text(), QStringLiteral("1,"));
    SetGridBeepHook({});
    FormatSettings() = saved;
}

TEST(EditorWrappers, TheEditorsTakeTheGridsThemedLookAndItsFrames)
{
    for (bool themed : {false, true}) {
        SetActiveVisualStyle(themed ? std::optional<QString>(QStringLiteral("NormalColor")) : std::nullopt);
        TExtStringGrid g;
        EXPECT_EQ(g.XPThemes(), themed);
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
        EXPECT_EQ(box->text(), cell == QLatin1String("N") ? QStringLiteral("Y") : cell);
        w.g->CancelInplaceEditor();
        EXPECT_EQ(w.g->GetCellText(1, 1), cell);
    }
}

TEST(EditorWrappers, ADateTypedIntoThePickerIsTakenWhenAKeyEndsEditingAndAnImpossibleOneRefused)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = GermanFormatSettings();
    EditWindow w(edDateEdit);
    w.g->SetCellText(1, 1, QStringLiteral("17.05.2024"));
    auto type = [&](const QString& digits) {
        for (const QChar c : digits)
            w.press(Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
    };
    // The day typed, the month and year not: Enter takes what shows.
    w.open();
    type(QStringLiteral("19"));
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("19.05.2024"));
    // A day the month does not have: the picker's message, the cell as it was.
    ScriptedAnswers::clear();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.open();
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
    QApplication::sendEvent(calendar, &escape);
    QApplication::processEvents();
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_TRUE(w.g->EditorShown());
    QApplication::setActiveWindow(&w.window);
    picker->setFocus();
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(w.g->EditorShown());
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("19.05.2024"));
    w.g->MouseActions.DirectDateDrop = true;
    w.open();
    EXPECT_TRUE(picker->DroppedDown());
    picker->calendarWidget()->window()->hide();
    w.g->CancelInplaceEditor();
    FormatSettings() = saved;
}

TEST(EditLinks, TheGridDrivesALinkAndItsKeys)
{
    EditWindow w(edCustom);
    TestLink link;
    w.g->EditLink = &link;
    int props = 0;
    w.g->OnGetEditorProp = [&](QObject*, int ACol, int ARow, TEditLink* l) {
        ++props;
        EXPECT_EQ(l, &link);
        EXPECT_EQ(ACol, link.EditCell().X);
        EXPECT_EQ(ARow, link.EditCell().Y);
        link.calls << QStringLiteral("OnGetEditorProp");
    };
    w.g->SetCellText(1, 1, QStringLiteral("alt"));
    w.open();
    const QStringList order{QStringLiteral("CreateEditor"),     QStringLiteral("SetRect"),
                            QStringLiteral("SetVisible(true)"), QStringLiteral("SetCellProps"),
                            QStringLiteral("SetProperties"),    QStringLiteral("OnGetEditorProp"),
                            QStringLiteral("SetEditorValue"),   QStringLiteral("SetFocus(true)")};
    EXPECT_EQ(link.calls, order);
    EXPECT_EQ(link.Grid, w.g);
    EXPECT_EQ(link.EditCell(), (TGridCoord{1, 1}));
    EXPECT_EQ(link.edit->text(), QStringLiteral("alt"));
    EXPECT_TRUE(link.edit->hasFocus());
    const QRect cell = w.g->CellRect(1, 1);
    EXPECT_EQ(link.edit->geometry(), QRect(cell.left(), cell.top(), cell.width() - 1, cell.height() - 1));

    // The want flags keep keys in the control.
    link.WantKeyHomeEnd = true;
    for (int key : {Qt::Key_Home, Qt::Key_End}) {
        w.press(key);
        EXPECT_TRUE(w.g->EditorShown()) << keyName(key);
    }
    link.WantKeyLeftRight = true;
    w.press(Qt::Key_Left);
    EXPECT_TRUE(w.g->EditorShown());
    // A wanted key the control has no use for does not reach the grid behind it either.
    link.WantKeyPriorNext = true;
    w.press(Qt::Key_PageDown);
    EXPECT_TRUE(w.g->EditorShown());
    EXPECT_EQ(w.g->Row(), 1);
    // Escape: nothing written, the control hidden.
    link.edit->setText(QStringLiteral("neu"));
    link.calls.clear();
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(w.g->EditorShown());
    EXPECT_FALSE(link.edit->isVisible());
    EXPECT_TRUE(link.calls.contains(QStringLiteral("SetVisible(false)")));
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("alt"));
    // Enter writes and advances.
    w.open();
    link.edit->setText(QStringLiteral("neu"));
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("neu"));
    EXPECT_FALSE(link.edit->isVisible());
    // Typed: the key that opens the editor is its first input.
    w.g->setFocus();
    w.g->FocusCell(2, 2, true);
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QApplication::sendEvent(w.g, &seven);
    QApplication::processEvents();
    ASSERT_TRUE(w.g->EditorShown());
    EXPECT_EQ(link.edit->text(), QStringLiteral("7"));
    w.g->CancelInplaceEditor();
    // With AdvanceOnEnter, Enter opens the next cell's editor, Shift+Enter the previous one's.
    w.g->Navigation.AdvanceOnEnter = true;
    w.open(2, 2);
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.g->Col(), 3);
    EXPECT_TRUE(w.g->EditorShown());
    EXPECT_TRUE(link.edit->hasFocus());
    w.press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.g->Col(), 2);
    EXPECT_TRUE(w.g->EditorShown());
    w.g->CancelInplaceEditor();
    w.g->Navigation.AdvanceOnEnter = false;
    // Without a link the cell is not edited.
    w.g->EditLink = nullptr;
    w.open(2, 2);
    EXPECT_FALSE(w.g->EditorShown());
}

TEST(EditLinks, AColumnsOwnLinkTakesTheGridsPlace)
{
    QWidget window;
    auto* g = new TExtColumnGrid(&window);
    g->resize(400, 200);
    g->SetColCount(3);
    g->SetOptions(g->Options() | goEditing);
    g->Columns()[1]->Editor = edCustom;
    g->Columns()[2]->Editor = edCustom;
    TestLink gridLink, columnLink;
    g->EditLink = &gridLink;
    g->Columns()[2]->EditLink = &columnLink;
    g->SetCellText(1, 1, QStringLiteral("eins"));
    g->SetCellText(2, 1, QStringLiteral("zwei"));
    window.show();
    QApplication::setActiveWindow(&window);
    g->setFocus();
    g->FocusCell(2, 1, true);
    g->ShowEditor();
    ASSERT_TRUE(g->EditorShown());
    ASSERT_TRUE(columnLink.edit);
    EXPECT_EQ(columnLink.edit->text(), QStringLiteral("zwei"));
    EXPECT_TRUE(gridLink.calls.isEmpty());
    columnLink.edit->setText(QStringLiteral("neu"));
    g->HideInplaceEditor();
    EXPECT_EQ(g->GetCellText(2, 1), QStringLiteral("neu"));
    // The column without a link of its own takes the grid's.
    g->FocusCell(1, 1, true);
    g->ShowEditor();
    ASSERT_TRUE(gridLink.edit);
    EXPECT_EQ(gridLink.edit->text(), QStringLiteral("eins"));
    EXPECT_TRUE(gridLink.edit->isVisible());
    EXPECT_FALSE(columnLink.edit->isVisible());
    g->CancelInplaceEditor();
}

TEST(EditLinks, APopupLinkOpensAtTheCellAndEndsWhenItCloses)
{
    EditWindow w(edCustom);
    TestLink link;
    link.EditStyle = esPopup;
    link.PopupWidth = 150;
    link.PopupHeight = 60;
    link.AutoPopupWidth = true;
    w.g->EditLink = &link;
    w.g->SetColWidths(1, 70);
    w.g->SetColWidths(2, 50);
    w.g->MergeCells(1, 1, 2, 1);
    w.g->SetCellText(1, 1, QStringLiteral("alt"));
    w.open();
    QWidget* popup = link.PopupForm();
    ASSERT_TRUE(popup->isVisible());
    const QRect merged = w.g->MergedCellRect(1, 1);
    EXPECT_EQ(popup->width(), merged.width()) << "the merged span's width";
    EXPECT_EQ(popup->pos(), w.g->viewport()->mapToGlobal(merged.topLeft()));
    EXPECT_EQ(link.edit->parentWidget(), popup);
    // The popup closing (a click elsewhere) ends editing with the value written.
    link.edit->setText(QStringLiteral("neu"));
    popup->hide();
    QApplication::processEvents();
    EXPECT_FALSE(w.g->EditorShown());
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("neu"));
    EXPECT_TRUE(link.calls.contains(QStringLiteral("DestroyEditor")));

    // A position of its own (the width taken from the cell stays the link's).
    EXPECT_EQ(link.PopupWidth, merged.width());
    link.AutoPopupWidth = false;
    link.PopupLeft = 40;
    link.PopupTop = 50;
    link.PopupWidth = 150;
    w.open();
    EXPECT_EQ(popup->geometry(), QRect(40, 50, 150, 60));
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(w.g->GetCellText(1, 1), QStringLiteral("neu"));
}

TEST(RichTextEditor, TheRowGrowsWhileTypingButNotPastTheClientArea)
{
    EditWindow w(edRichEdit);
    w.g->SizeWhileTyping.Height = true;
    std::vector<int> sized;
    w.g->OnEndRowSize = [&](QObject*, int row) { sized.push_back(row); };
    w.g->SetCellText(1, 1, QStringLiteral("{\\rtf1 eins}"));
    w.open();
    auto* edit = dynamic_cast<TExtRichEdit*>(w.g->ActiveEditorControl());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("eins"));
    const int startHeight = w.g->RowHeights(1);
    const int top = w.g->CellRect(1, 1).top();
    for (int line = 0; line < 40; ++line) {
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(QStringLiteral("\nZeile"));
        const int rowHeight = w.g->RowHeights(1);
        EXPECT_LE(top + rowHeight, w.g->viewport()->height() + 5);
        if (top + edit->ReqHeight() <= w.g->viewport()->height() && edit->ReqHeight() > startHeight) {
            // Within the client area the row follows each request.
            EXPECT_EQ(rowHeight, edit->ReqHeight() + 5) << "line " << line;
            EXPECT_EQ(edit->height(), edit->ReqHeight() + 4) << "line " << line;
        }
    }
    EXPECT_GT(w.g->RowHeights(1), startHeight);
    EXPECT_FALSE(sized.empty());
    EXPECT_EQ(sized.back(), 1);
    // It stopped growing before the client area's end: the last request went past it.
    EXPECT_GT(top + edit->ReqHeight(), w.g->viewport()->height());
    // The text typed is stored as rich text.
    w.g->HideInplaceEditor();
    EXPECT_TRUE(RichTextPlain(w.g->GetCellText(1, 1)).startsWith(QStringLiteral("eins\nZeile")));

    // Up and Down end editing only when cells hold one line; in wrapped cells they move the caret.
    for (bool wrap : {false, true}) {
        w.g->SetWordWrap(wrap);
        w.g->SetCellText(1, 2, QStringLiteral("{\\rtf1 eins\\par zwei}"));
        w.open(1, 2);
        w.press(Qt::Key_Down);
        EXPECT_EQ(w.g->EditorShown(), wrap) << "word wrap " << wrap;
        EXPECT_EQ(w.g->Row(), wrap ? 2 : 3) << "word wrap " << wrap;
        w.g->CancelInplaceEditor();
    }
}

TEST(TransparentEdit, WritesBeforeTheEditingDoneNoticeAndARefusalKeepsTheFocus)
{
    EditWindow w(edNormal);
    TGridTransEdit edit(w.g, w.g->viewport());
    EXPECT_FALSE(edit.isVisible());
    edit.Col = 2;
    edit.Row = 3;
    w.g->SetCellText(2, 3, QStringLiteral("alt"));
    bool accept = false;
    w.g->OnCellValidate = [&](QObject*, int ACol, int ARow, QString& v, bool& valid) {
        EXPECT_EQ(ACol, 2);
        EXPECT_EQ(ARow, 3);
        EXPECT_EQ(v, QStringLiteral("neu"));
        valid = accept;
    };
    QString seenByDone;
    w.g->OnEditingDone = [&](QObject*) { seenByDone = w.g->GetCellText(2, 3); };
    edit.show();
    edit.setFocus();
    edit.setText(QStringLiteral("neu"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&edit, &enter);
    EXPECT_TRUE(edit.hasFocus()) << "Enter is dropped";
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit.hasFocus()) << "refused: the edit keeps the focus";
    EXPECT_TRUE(edit.isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 3), QStringLiteral("alt"));
    EXPECT_EQ(w.g->Col(), 2);
    EXPECT_EQ(w.g->Row(), 3);
    EXPECT_TRUE(seenByDone.isNull());

    accept = true;
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 3), QStringLiteral("neu"));
    EXPECT_EQ(seenByDone, QStringLiteral("neu")) << "the value is in the cell when editing is done";
}

TEST(HeaderEdit, TheMouseOpensTheEditOverAHeaderAsTheSettingsAsk)
{
    struct Case {
        const char* what;
        TGridFixedCellEdit rows;
        TGridFixedCellEdit cols;
        TGridCoord cell;
        std::function<void(TExtStringGrid&, const QRect&)> mouse;
        bool opens;
    };
    auto dbl = [](TExtStringGrid& g, const QRect& r) { gridmouse::DoubleClick(g, r.center()); };
    auto left = [](TExtStringGrid& g, const QRect& r) { gridmouse::Click(g, r.center()); };
    auto leftAtBorder = [](TExtStringGrid& g, const QRect& r) {
        gridmouse::Click(g, QPoint(r.left() + r.width() - 2, r.center().y()));
    };
    auto right = [](TExtStringGrid& g, const QRect& r) { gridmouse::Click(g, r.center(), Qt::RightButton); };
    const Case cases[] = {
        {"double click on a header row", fceDblClick, fceNone, {2, 0}, dbl, true},
        {"a single click does not", fceDblClick, fceNone, {2, 0}, left, false},
        {"left click", fceLeftClick, fceNone, {2, 0}, left, true},
        {"left click by a column border", fceLeftClick, fceNone, {2, 0}, leftAtBorder, false},
        {"right click on a header column", fceNone, fceRightClick, {0, 3}, right, true},
        {"double click on a header column", fceNone, fceDblClick, {0, 2}, dbl, true},
        {"header rows answer by their own setting", fceNone, fceDblClick, {2, 0}, dbl, false},
        {"data cells never", fceDblClick, fceDblClick, {2, 2}, dbl, false},
    };
    for (const Case& c : cases) {
        EditWindow w(edNormal);
        w.g->SetOptions(w.g->Options() | goColSizing);
        w.g->MouseActions.FixedRowsEdit = c.rows;
        w.g->MouseActions.FixedColsEdit = c.cols;
        w.g->SetCellText(c.cell.X, c.cell.Y, QStringLiteral("Kopf"));
        const QRect r = w.g->CellRect(c.cell.X, c.cell.Y);
        c.mouse(*w.g, r);
        QApplication::processEvents();
        TGridTransEdit* edit = GridFixedCellEdit(*w.g);
        const bool open = edit && edit->isVisible();
        ASSERT_EQ(open, c.opens) << c.what;
        if (!open)
            continue;
        EXPECT_EQ(edit->geometry(), r.adjusted(1, 1, -1, -1)) << c.what;
        EXPECT_EQ(edit->text(), QStringLiteral("Kopf")) << c.what;
        EXPECT_TRUE(edit->hasFocus()) << c.what;
        EXPECT_EQ(edit->selectedText(), QStringLiteral("Kopf")) << c.what << ": typing replaces it";
    }
}

TEST(HeaderEdit, LeavingWritesTheHeaderBeforeEditingIsDoneAndEscapeWritesNothing)
{
    EditWindow w(edNormal);
    w.g->MouseActions.FixedRowsEdit = fceDblClick;
    w.g->SetCellText(2, 0, QStringLiteral("Distanz"));
    w.g->SetCellText(3, 0, QStringLiteral("Zeit"));
    QStringList seenByDone;
    w.g->OnEditingDone = [&](QObject*) { seenByDone << w.g->GetCellText(2, 0); };
    auto editOf = [&] { return GridFixedCellEdit(*w.g); };
    auto type = [&](const QString& text) {
        for (const QChar ch : text)
            w.press(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    };

    gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 0).center());
    ASSERT_NE(editOf(), nullptr);
    type(QStringLiteral("Strecke"));
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Distanz")) << "nothing is written while typing";
    w.press(Qt::Key_Escape);
    EXPECT_FALSE(editOf()->isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Distanz"));
    EXPECT_TRUE(seenByDone.isEmpty());
    EXPECT_EQ(w.validations, 0);
    EXPECT_TRUE(w.g->hasFocus());
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Distanz")) << "leaving after Escape writes nothing";

    gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 0).center());
    type(QStringLiteral("Strecke"));
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(editOf()->isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Strecke"));
    EXPECT_EQ(seenByDone, QStringList{QStringLiteral("Strecke")}) << "the header is written first";
    EXPECT_EQ(w.validated, QStringLiteral("Strecke"));

    // An edit still open is left first; a refused text keeps it over its header.
    gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 0).center());
    type(QStringLiteral("X"));
    w.g->OnCellValidate = [](QObject*, int, int, QString&, bool& valid) { valid = false; };
    w.g->ShowFixedCellEditor(3, 0);
    EXPECT_TRUE(editOf()->isVisible());
    EXPECT_EQ(editOf()->Col, 2);
    EXPECT_EQ(editOf()->text(), QStringLiteral("X"));
    EXPECT_EQ(w.g->Row(), 1) << "a header never becomes the current cell";
    w.g->OnCellValidate = nullptr;
    w.g->ShowFixedCellEditor(3, 0);
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("X"));
    EXPECT_EQ(editOf()->Col, 3);
    EXPECT_EQ(editOf()->text(), QStringLiteral("Zeit"));
    w.press(Qt::Key_Escape);

    // A read-only header, or one the handler refuses, is not edited.
    w.g->CellProperties(3, 0)->ReadOnly = true;
    w.g->ShowFixedCellEditor(3, 0);
    EXPECT_FALSE(editOf()->isVisible());
    w.g->OnCanEditCell = [](QObject*, int ARow, int, bool& CanEdit) { CanEdit = ARow > 0; };
    w.g->ShowFixedCellEditor(2, 0);
    EXPECT_FALSE(editOf()->isVisible());
}

TEST(HeaderEdit, ARefusedTextIsValidatedOncePerAttemptAndNothingMovesBehindTheOpenEdit)
{
    // Clicks on the grid (the window system's focus change first) and Tab try to leave the
    // header edit: each try validates once; refused, the edit stays with the focus and the
    // current cell stays where it is; accepted, Tab writes the text and hands the grid the focus.
    EditWindow w(edNormal);
    w.g->SetOptions(w.g->Options() | goTabs);
    w.g->MouseActions.FixedRowsEdit = fceDblClick;
    w.g->SetCellText(2, 0, QStringLiteral("Distanz"));
    bool refuse = true;
    w.g->OnCellValidate = [&](QObject*, int, int, QString& v, bool& valid) {
        ++w.validations;
        w.validated = v;
        valid = !refuse;
    };
    w.g->FocusCell(1, 1, true);
    gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 0).center());
    TGridTransEdit* edit = GridFixedCellEdit(*w.g);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->hasFocus());
    for (const QChar ch : QStringLiteral("Weg"))
        w.press(ch.toUpper().unicode(), Qt::NoModifier, QString(ch));

    struct Attempt {
        const char* what;
        std::function<void()> act;
    };
    const Attempt attempts[] = {
        {"a click on a data cell", [&] { gridmouse::Click(*w.g, w.g->CellRect(3, 4).center()); }},
        {"a click on another header", [&] { gridmouse::Click(*w.g, w.g->CellRect(3, 0).center()); }},
        {"a double click on a data cell", [&] { gridmouse::DoubleClick(*w.g, w.g->CellRect(2, 2).center()); }},
        {"Tab", [&] { w.press(Qt::Key_Tab); }},
        {"Shift+Tab", [&] { w.press(Qt::Key_Backtab, Qt::ShiftModifier); }},
    };
    for (const Attempt& a : attempts) {
        const int before = w.validations;
        a.act();
        QApplication::processEvents();
        // A double click is two presses: two attempts.
        const int tries = std::string(a.what).find("double") != std::string::npos ? 2 : 1;
        EXPECT_EQ(w.validations - before, tries) << a.what;
        EXPECT_TRUE(edit->isVisible()) << a.what;
        EXPECT_TRUE(edit->hasFocus()) << a.what;
        EXPECT_EQ(edit->text(), QStringLiteral("Weg")) << a.what;
        EXPECT_EQ(w.g->Col() * 10 + w.g->Row(), 11) << a.what << ": nothing moves behind the edit";
        EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Distanz")) << a.what;
    }

    refuse = false;
    const int before = w.validations;
    w.press(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w.validations - before, 1);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(w.g->GetCellText(2, 0), QStringLiteral("Weg"));
    EXPECT_TRUE(w.g->hasFocus());
    EXPECT_EQ(w.g->Col() * 10 + w.g->Row(), 11);
}

TEST(HeaderEdit, AClickOnANodeGlyphTogglesTheNodeAndEndsThere)
{
    // The header column edits on a left click; the node glyph in it works the node, and that
    // click's handling ends there: no edit opens over the glyph. Beside the glyph the click edits.
    EditWindow w(edNormal);
    w.g->MouseActions.FixedColsEdit = fceLeftClick;
    w.g->SetCellText(0, 2, QStringLiteral("Gruppe"));
    w.g->AddNode(2, 3);
    ASSERT_TRUE(w.g->IsNodeRow(2));
    const QRect cell = w.g->CellRect(0, 2);
    const QPoint glyph(cell.left() + w.g->CellNode.NodeIndent() / 2, cell.center().y());
    const int rows = w.g->RowCount();
    auto editOpen = [&] {
        TGridTransEdit* edit = GridFixedCellEdit(*w.g);
        return edit && edit->isVisible();
    };
    gridmouse::Click(*w.g, glyph);
    QApplication::processEvents();
    EXPECT_TRUE(w.g->IsNodeContracted(2));
    EXPECT_EQ(w.g->RowCount(), rows - 2);
    EXPECT_FALSE(editOpen()) << "the node click ends the click";
    gridmouse::Click(*w.g, glyph);
    QApplication::processEvents();
    EXPECT_FALSE(w.g->IsNodeContracted(2));
    EXPECT_FALSE(editOpen());

    gridmouse::Click(*w.g, QPoint(cell.right() - 8, cell.center().y()));
    QApplication::processEvents();
    ASSERT_TRUE(editOpen()) << "beside the glyph the click edits the header";
    EXPECT_EQ(GridFixedCellEdit(*w.g)->text(), QStringLiteral("Gruppe"));
}

}  // namespace
