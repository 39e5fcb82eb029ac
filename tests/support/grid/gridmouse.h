#pragma once
// The mouse as the window system delivers it to a grid's viewport: presses (the focus given to
// the grid first), moves with the buttons held, releases and double clicks at viewport points,
// for tests that drive the grid's own press, move and release handling.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/vcl/grids.h"

namespace gridmouse {

inline void Send(TCustomGrid& g, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held,
                 Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, at, g.viewport()->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(g.viewport(), &e);
}

// The pointer comes to the point (with the buttons held).
inline void Move(TCustomGrid& g, const QPoint& at, Qt::MouseButtons held = Qt::NoButton)
{
    Send(g, QEvent::MouseMove, at, Qt::NoButton, held);
}

// A window system hands the focus to the widget under the pointer that takes it on a click (the
// grid) before it delivers the press.
inline void GiveClickFocus(TCustomGrid& g)
{
    if (g.isEnabled() && (g.focusPolicy() & Qt::ClickFocus))
        g.setFocus(Qt::MouseFocusReason);
}

inline void Press(TCustomGrid& g, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    GiveClickFocus(g);
    Send(g, QEvent::MouseButtonPress, at, button, button);
}

inline void Release(TCustomGrid& g, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    Send(g, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// A click as a user makes it: the pointer comes, presses and releases.
inline void Click(TCustomGrid& g, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    Move(g, at);
    Press(g, at, button);
    Release(g, at, button);
}

// A double click: press, release, the second press as a double click, release.
inline void DoubleClick(TCustomGrid& g, const QPoint& at)
{
    Click(g, at);
    GiveClickFocus(g);
    Send(g, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Release(g, at);
}

// A drag with the left button from one point to another, passing the points between.
inline void Drag(TCustomGrid& g, const QPoint& from, std::initializer_list<QPoint> via, const QPoint& to)
{
    Move(g, from);
    Press(g, from);
    for (const QPoint& p : via)
        Move(g, p, Qt::LeftButton);
    Move(g, to, Qt::LeftButton);
    Release(g, to);
}

}  // namespace gridmouse
