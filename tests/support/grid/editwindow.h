/*
 * Builds a shown, active window with a TExtStringGrid set to one editor kind with editing on, plus
 * a line edit that can take the focus, and counts the grid's validate, cells-changed and
 * editing-done callbacks. A test constructs EditWindow, calls open to focus a cell and show its
 * editor, then calls press, which sends each key to whichever widget has the focus at that moment.
 * editorOf returns the grid's editor of a kind as a given class, and keyName names keys for test
 * messages.
 */
#pragma once
// A shown, active window with a grid whose cells open one kind of editor, and a second control to
// click; the keys reach the focused widget as the keyboard delivers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "grid/display/extgrid.h"
#include "grid/editing/celleditors.h"

namespace editwindow {

// Fields are initialised in declaration order, so window exists before the grid and the edit are
// created as its children; the window deletes them when it is destroyed.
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
        // The edit sits at y 270, below the grid's 260 pixels and inside the window's 300, so the
        // two do not overlap.
        other->move(0, 270);
        window.resize(430, 300);
        g->DefaultEditor = kind;
        g->SetOptions(g->Options() | goEditing);
        g->SetWordWrap(false);
        // Both validate callbacks share one counter and keep the last value passed in, so a test
        // can check a single validation and its text whichever callback the grid calls.
        g->OnCellValidate = [this](QObject*, int, int, QString& v, bool&) {
            ++validations;
            validated = v;
        };
        g->OnCellValidateWide = g->OnCellValidate;
        g->OnCellsChanged = [this](QObject*, const QRect&) { ++changes; };
        g->OnEditingDone = [this](QObject*) { ++done; };
        window.show();
        // The window is made active so that the focus set in open is real keyboard focus, which
        // press finds through QApplication::focusWidget.
        QApplication::setActiveWindow(&window);
    }
    void open(int ACol = 1, int ARow = 1)
    {
        // The grid takes the focus before the cell is focused and the editor is shown.
        g->setFocus();
        g->FocusCell(ACol, ARow, true);
        g->ShowEditor();
    }
    // A key as the keyboard delivers it: to the widget with the focus.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        // The target is looked up for each key, so after a key moves the focus the next key goes
        // to the new widget. A failed assertion returns only from press, not from the test.
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent over(QEvent::ShortcutOverride, key, mods, text);
        QApplication::sendEvent(to, &over);
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(to, &up);
        // Events posted while the key was handled are run before the caller checks anything.
        QApplication::processEvents();
    }
};

template <class E>
inline E* editorOf(TExtStringGrid& g, TEditorType kind)
{
    // Null when the grid's editor for the kind is not an E.
    return dynamic_cast<E*>(GridCellEditor(g, kind));
}

// Keys not listed come out as "key".
inline const char* keyName(int key)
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

}  // namespace editwindow
