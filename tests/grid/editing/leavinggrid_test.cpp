// The focus leaving a grid's editor for another control of the window (a second grid, a button,
// Tab, Shift+Tab): the value is validated once before the focus goes; a refused one keeps the
// focus in the editor and the press that moved the focus reaches nothing, as in the data-aware
// controls. The focus going to another window validates nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>
#include <string>

#include "grid/display/extgrid.h"
#include "grid/editing/celleditors_std.h"
#include "grid/editing/editorwrappers.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/testhooks.h"
#include "tests/support/grid/gridmouse.h"
#include "tests/support/qstringprinter.h"

namespace {

// A window with two grids and a button; grid A's validation refuses or takes a value, and
// tells a refusal in a message box, as a program's handler does.
struct TwoGridWindow {
    QWidget window;
    TExtStringGrid* a = new TExtStringGrid(&window);
    TExtStringGrid* b = new TExtStringGrid(&window);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    bool refuse = true;
    int validations = 0;
    int buttonClicks = 0;
    int done = 0;

    explicit TwoGridWindow(TEditorType kind)
    {
        window.resize(430, 560);
        a->resize(420, 260);
        b->setGeometry(0, 270, 420, 240);
        button->setGeometry(0, 520, 80, 30);
        for (TExtStringGrid* g : {a, b}) {
            g->DefaultEditor = kind;
            g->SetOptions(g->Options() | goEditing);
            g->SetWordWrap(false);
        }
        a->OnCellValidate = [this](QObject*, int, int, QString&, bool& valid) {
            ++validations;
            valid = !refuse;
            if (refuse)
                MessageDlg(QStringLiteral("Der Wert passt nicht."), mtError, {mbOK}, 0);
        };
        a->OnEditingDone = [this](QObject*) { ++done; };
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        window.show();
        QApplication::setActiveWindow(&window);
        ScriptedAnswers::clear();
    }
    ~TwoGridWindow() { ScriptedAnswers::clear(); }
};

// A click as the window system delivers it: the focus moves to the widget first, then the press
// and the release reach it (a grid's at its viewport).
void clickAsTheWindowSystemDoes(QWidget* w, const QPoint& at)
{
    QWidget* target = w;
    if (auto* grid = dynamic_cast<TCustomGrid*>(w))
        target = grid->viewport();
    w->setFocus(Qt::MouseFocusReason);
    const QPoint global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

void typeKeys(const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}

void pressTab()
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QApplication::processEvents();
}

bool holdsFocus(const QWidget* w)
{
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
        if (f == w)
            return true;
    return false;
}

enum class Editor { Text, WithButton, Header };
enum class Leave { CellOfOtherGrid, Button, Tab };

const char* nameOf(Editor e)
{
    return e == Editor::Text ? "inplace edit" : e == Editor::WithButton ? "edit with button" : "header edit";
}

const char* nameOf(Leave l)
{
    return l == Leave::CellOfOtherGrid ? "a click on the other grid's cell"
           : l == Leave::Button        ? "a click on a button"
                                       : "Tab";
}

TEST(LeavingTheGrid, ARefusedValueKeepsTheFocusAndTheClickReachesNothing)
{
    for (const Editor editor : {Editor::Text, Editor::WithButton, Editor::Header}) {
        for (const Leave leave : {Leave::CellOfOtherGrid, Leave::Button, Leave::Tab}) {
            // Tab leaves the grid from the inplace edit of a grid without goTabs; the other
            // editors hand it to their grid.
            if (leave == Leave::Tab && editor != Editor::Text)
                continue;
            const std::string what = std::string(nameOf(editor)) + ", " + nameOf(leave);
            TwoGridWindow w(editor == Editor::WithButton ? edEditBtn : edNormal);
            w.a->SetCellText(1, 1, QStringLiteral("alt"));
            w.a->SetCellText(2, 0, QStringLiteral("Distanz"));
            w.b->FocusCell(1, 1, true);
            // The open editor, and the text the cell or the header had before.
            std::function<QWidget*()> openEditor;
            QString before;
            if (editor == Editor::Header) {
                w.a->MouseActions.FixedRowsEdit = fceDblClick;
                gridmouse::DoubleClick(*w.a, w.a->CellRect(2, 0).center());
                openEditor = [&]() -> QWidget* {
                    TGridTransEdit* edit = GridFixedCellEdit(*w.a);
                    return edit && edit->isVisible() ? edit : nullptr;
                };
                before = QStringLiteral("Distanz");
            } else {
                w.a->setFocus();
                w.a->FocusCell(1, 1, true);
                w.a->ShowEditor();
                openEditor = [&]() -> QWidget* {
                    if (editor == Editor::Text)
                        return w.a->EditorMode() ? w.a->InplaceEditor() : nullptr;
                    auto* e = dynamic_cast<TEditBtnCellEditor*>(GridCellEditor(*w.a, edEditBtn));
                    return w.a->EditorShown() && e && e->Edit()->isVisible() ? e->Edit() : nullptr;
                };
                before = QStringLiteral("alt");
            }
            ASSERT_NE(openEditor(), nullptr) << what;
            ASSERT_TRUE(holdsFocus(openEditor())) << what;
            typeKeys(QStringLiteral("neu"));
            const QString typed = openEditor()->property("text").toString();
            auto leaveIt = [&] {
                if (leave == Leave::CellOfOtherGrid)
                    clickAsTheWindowSystemDoes(w.b, w.b->CellRect(2, 3).center());
                else if (leave == Leave::Button)
                    clickAsTheWindowSystemDoes(w.button, QPoint(10, 10));
                else
                    pressTab();
            };

            ScriptedAnswers::pushMessageAnswer(mrOk);
            leaveIt();
            EXPECT_EQ(w.validations, 1) << what;
            EXPECT_EQ(ScriptedAnswers::messages().size(), 1) << what;
            QWidget* kept = openEditor();
            if (!kept) {
                ADD_FAILURE() << what << ": the editor stays open";
                continue;
            }
            EXPECT_TRUE(holdsFocus(kept)) << what << ": and keeps the focus";
            // The header edit keeps what was typed; a cell's editor opens again on the text
            // the cell had, as every refusal of a cell's value does.
            EXPECT_EQ(kept->property("text").toString(), editor == Editor::Header ? typed : before) << what;
            EXPECT_EQ(editor == Editor::Header ? w.a->GetCellText(2, 0) : w.a->GetCellText(1, 1), before) << what;
            EXPECT_EQ(w.a->Col() * 10 + w.a->Row(), 11) << what;
            EXPECT_EQ(w.b->Col() * 10 + w.b->Row(), 11) << what << ": the other grid's cell does not move";
            EXPECT_EQ(w.buttonClicks, 0) << what;
            EXPECT_EQ(w.done, 0) << what << ": the editing goes on";

            // Taken, the same way out writes the value once and goes where the user went.
            w.refuse = false;
            typeKeys(QStringLiteral("gut"));
            const QString accepted = openEditor()->property("text").toString();
            leaveIt();
            EXPECT_EQ(w.validations, 2) << what;
            EXPECT_EQ(ScriptedAnswers::messages().size(), 1) << what;
            EXPECT_EQ(openEditor(), nullptr) << what;
            EXPECT_EQ(editor == Editor::Header ? w.a->GetCellText(2, 0) : w.a->GetCellText(1, 1), accepted) << what;
            EXPECT_EQ(w.done, 1) << what;
            if (leave == Leave::CellOfOtherGrid) {
                EXPECT_EQ(w.b->Col() * 10 + w.b->Row(), 23) << what;
                EXPECT_TRUE(holdsFocus(w.b)) << what;
            } else if (leave == Leave::Button) {
                EXPECT_EQ(w.buttonClicks, 1) << what;
            } else {
                EXPECT_FALSE(holdsFocus(w.a)) << what;
            }
        }
    }
}

TEST(LeavingTheGrid, TheFocusMovingWithinTheGridLeavesTheEndToTheGrid)
{
    // A click on the grid's own cell ends the editing through the press (validated once, the
    // cell current again), and a value left untouched is never validated on leaving.
    TwoGridWindow w(edNormal);
    w.a->SetCellText(1, 1, QStringLiteral("alt"));
    w.a->setFocus();
    w.a->FocusCell(1, 1, true);
    w.a->ShowEditor();
    typeKeys(QStringLiteral("neu"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    clickAsTheWindowSystemDoes(w.a, w.a->CellRect(2, 3).center());
    EXPECT_EQ(w.validations, 1);
    EXPECT_EQ(ScriptedAnswers::messages().size(), 1);
    EXPECT_EQ(w.a->Col() * 10 + w.a->Row(), 11);
    ASSERT_TRUE(w.a->EditorMode());
    EXPECT_TRUE(w.a->InplaceEditor()->hasFocus());

    clickAsTheWindowSystemDoes(w.b, w.b->CellRect(2, 3).center());
    EXPECT_EQ(w.validations, 1) << "the text from before editing is not validated";
    EXPECT_FALSE(w.a->EditorMode());
    EXPECT_EQ(w.b->Col() * 10 + w.b->Row(), 23);
    EXPECT_EQ(w.a->GetCellText(1, 1), QStringLiteral("alt"));
}

// The editor of each kind open on grid A with "neu" typed over the old text; the editor, and the
// text the cell (or the header) had before.
struct OpenEditor {
    std::function<QWidget*()> editor;
    QString before;
};

enum class Kind { Text, WithButton, Combo, Header };

const char* nameOf(Kind k)
{
    switch (k) {
    case Kind::Text:
        return "inplace edit";
    case Kind::WithButton:
        return "edit with button";
    case Kind::Combo:
        return "combo";
    default:
        return "header edit";
    }
}

TEditorType editorTypeOf(Kind k)
{
    return k == Kind::WithButton ? edEditBtn : k == Kind::Combo ? edComboEdit : edNormal;
}

OpenEditor openWithTyping(TwoGridWindow& w, Kind kind)
{
    OpenEditor open;
    w.a->SetCellText(1, 1, QStringLiteral("alt"));
    w.a->SetCellText(2, 0, QStringLiteral("Distanz"));
    if (kind == Kind::Header) {
        w.a->MouseActions.FixedRowsEdit = fceDblClick;
        gridmouse::DoubleClick(*w.a, w.a->CellRect(2, 0).center());
        open.editor = [&w]() -> QWidget* {
            TGridTransEdit* edit = GridFixedCellEdit(*w.a);
            return edit && edit->isVisible() ? edit : nullptr;
        };
        open.before = QStringLiteral("Distanz");
    } else {
        w.a->setFocus();
        w.a->FocusCell(1, 1, true);
        w.a->ShowEditor();
        open.editor = [&w, kind]() -> QWidget* {
            if (kind == Kind::Text)
                return w.a->EditorMode() ? w.a->InplaceEditor() : nullptr;
            QWidget* control = nullptr;
            if (kind == Kind::WithButton) {
                if (auto* e = dynamic_cast<TEditBtnCellEditor*>(GridCellEditor(*w.a, edEditBtn)))
                    control = e->Edit();
            } else if (auto* e = dynamic_cast<TComboCellEditor*>(GridCellEditor(*w.a, edComboEdit))) {
                control = e->Combo();
            }
            return w.a->EditorShown() && control && control->isVisible() ? control : nullptr;
        };
        open.before = QStringLiteral("alt");
    }
    if (QWidget* editor = open.editor()) {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->lineEdit()->selectAll();
        else if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            edit->selectAll();
    }
    typeKeys(QStringLiteral("neu"));
    return open;
}

QString textOf(QWidget* editor)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    return editor->property("text").toString();
}

TEST(LeavingTheGrid, ForAnotherWindowNothingIsValidatedAndTheEditorStaysAsItWas)
{
    for (const Kind kind : {Kind::Text, Kind::WithButton, Kind::Combo, Kind::Header}) {
        const char* what = nameOf(kind);
        TwoGridWindow w(editorTypeOf(kind));
        QWidget other;
        auto* otherEdit = new QLineEdit(&other);
        other.resize(200, 60);
        other.show();
        const OpenEditor open = openWithTyping(w, kind);
        ASSERT_NE(open.editor(), nullptr) << what;
        ASSERT_TRUE(holdsFocus(open.editor())) << what;
        const QString typed = textOf(open.editor());
        ASSERT_TRUE(typed.contains(QStringLiteral("neu"))) << what;

        // The user clicks into another window.
        QApplication::setActiveWindow(&other);
        otherEdit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(w.validations, 0) << what;
        EXPECT_EQ(ScriptedAnswers::messages().size(), 0) << what;
        EXPECT_EQ(w.done, 0) << what;
        EXPECT_TRUE(otherEdit->hasFocus()) << what << ": the other window keeps the focus";
        ASSERT_NE(open.editor(), nullptr) << what << ": the editor stays open";
        EXPECT_EQ(textOf(open.editor()), typed) << what;

        // Back in the window, leaving the grid validates as ever.
        QApplication::setActiveWindow(&w.window);
        QApplication::processEvents();
        ScriptedAnswers::pushMessageAnswer(mrOk);
        clickAsTheWindowSystemDoes(w.button, QPoint(10, 10));
        EXPECT_EQ(w.validations, 1) << what;
        EXPECT_EQ(ScriptedAnswers::messages().size(), 1) << what;
        EXPECT_EQ(w.buttonClicks, 0) << what;
    }
}

TEST(LeavingTheGrid, ShiftTabLeavesAsTabDoes)
{
    // Without goTabs both keys leave the grid from its cell editors for the control they reach
    // from the grid itself, the value validated first: refused, the editor keeps the focus and the
    // editing goes on; taken, the focus goes on and the editing ends once. Whatever place the
    // editors have in the window's Tab order (made after the window, they stand at its end).
    for (const bool gridLast : {false, true}) {
        for (const Kind kind : {Kind::WithButton, Kind::Combo}) {
            for (const bool back : {false, true}) {
                const std::string what = std::string(nameOf(kind)) + (back ? ", Shift+Tab" : ", Tab") +
                                         (gridLast ? ", the grid last in the Tab order" : "");
                TwoGridWindow w(editorTypeOf(kind));
                auto* edit = new QLineEdit(&w.window);
                edit->setGeometry(100, 520, 80, 30);
                edit->show();
                if (gridLast) {
                    // Put into the window again, the grid goes to the end of its Tab order.
                    w.a->setParent(nullptr);
                    w.a->setParent(&w.window);
                    w.a->show();
                }
                auto key = [back] {
                    QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                                    back ? Qt::ShiftModifier : Qt::NoModifier);
                    QApplication::sendEvent(QApplication::focusWidget(), &press);
                    QApplication::processEvents();
                };
                // Where the key takes the focus from the grid itself.
                w.a->setFocus();
                key();
                QWidget* target = QApplication::focusWidget();
                ASSERT_TRUE(target && !holdsFocus(w.a)) << what;

                const OpenEditor open = openWithTyping(w, kind);
                ASSERT_NE(open.editor(), nullptr) << what;
                ScriptedAnswers::pushMessageAnswer(mrOk);
                key();
                EXPECT_EQ(w.validations, 1) << what;
                EXPECT_EQ(ScriptedAnswers::messages().size(), 1) << what;
                EXPECT_EQ(w.done, 0) << what << ": the editing goes on";
                ASSERT_NE(open.editor(), nullptr) << what;
                EXPECT_TRUE(holdsFocus(open.editor())) << what;
                EXPECT_EQ(w.a->GetCellText(1, 1), open.before) << what;

                w.refuse = false;
                typeKeys(QStringLiteral("gut"));
                const QString accepted = textOf(open.editor());
                key();
                EXPECT_EQ(w.validations, 2) << what;
                EXPECT_EQ(open.editor(), nullptr) << what;
                EXPECT_EQ(w.a->GetCellText(1, 1), accepted) << what;
                EXPECT_EQ(w.done, 1) << what;
                EXPECT_EQ(QApplication::focusWidget(), target) << what;
            }
        }
    }
}

}  // namespace
