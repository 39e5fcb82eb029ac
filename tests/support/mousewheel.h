#pragma once
// The mouse wheel turned over a widget as the window system delivers it: to the widget the
// pointer stands on (the innermost one shown there, such as a combo box's edit), as a spontaneous
// event that the toolkit hands on to the parents that leave it unhandled.
#include <QLineEdit>
#include <QPoint>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>

// Turns the wheel by `notches` over the point `at` of `over` (its middle when left out): negative
// towards the user (the page moves on down), positive away from him. Returns whether a widget
// took the turn.
bool TurnWheel(QWidget* over, int notches, QPoint at = QPoint(-1, -1));

// Scrolls the page so that the middle of the control inside it stands as near the middle of its
// view as the page lets it.
void ShowInPage(QScrollArea* page, QWidget* control);

// The widget that a pointer at the point `at` of `over` stands on (its middle when left out):
// `over` itself, a widget inside it, or what covers it.
QWidget* WidgetUnderPointer(QWidget* over, QPoint at = QPoint(-1, -1));

// Checks a control a wheel step changes, shown in `page` (scrolled so that the control shows):
// with the focus on `elsewhere`, the wheel over the control (its middle and its top left corner,
// down and up) scrolls the page and leaves `value` as it was; with the focus in the control, a
// notch changes `value` and the page stays. Returns "" when it does, else what went wrong. The
// control keeps the focus and its stepped value.
std::string WheelOverControlProblem(QAbstractScrollArea* page, QWidget* elsewhere, QWidget* control,
                                    const std::function<QString()>& value);

// A shown, active window with a field to hold the focus and, below it, a page taller than the
// window in a scroll area, with the controls placed down it far apart.
struct ScrollingPage {
    explicit ScrollingPage(std::initializer_list<QWidget*> controls);

    QWidget window;
    QLineEdit* field;
    QScrollArea* area;
};
