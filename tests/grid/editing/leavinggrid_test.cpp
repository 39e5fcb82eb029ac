// The focus leaving a grid's editor for another control of the window (a second grid, a button,
// Tab): the value is validated once before the focus goes; a refused one keeps the focus in the
// editor and the press that moved the focus reaches nothing, as in the data-aware controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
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

}  // namespace
