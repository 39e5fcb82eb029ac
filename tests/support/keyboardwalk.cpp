/*
 * Drives a window's focus with synthetic key events and checks where it goes. TabWalk records the
 * focused widgets themselves, and TabOrderProblem matches them against the expected widgets,
 * letting a widget inside one stand for it; KeyboardWalkProblem runs this forwards and backwards.
 * TabTo and TabWalkNames compare ControlName results instead, so an inner edit counts as its named
 * control. Every press goes through PressKey, which does nothing while no widget has the focus.
 */
#include "keyboardwalk.h"

#include <QApplication>
#include <QAction>
#include <QKeyEvent>
#include <QToolButton>

void FocusWindowAt(QWidget* window, QWidget* start)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    start->setFocus(Qt::TabFocusReason);
}

QList<QWidget*> TabWalk(QWidget* window, QWidget* start, bool backwards, int limit)
{
    FocusWindowAt(window, start);
    QList<QWidget*> walk;
    // `limit` caps the presses, so a focus chain that never repeats or leaves the window still
    // ends.
    for (int i = 0; i < limit; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // The focus stays where Tab was pressed in a grid that moves between its cells.
        const bool stays = !walk.isEmpty() && focused == walk.last();
        // The walk ends on no focus, on a widget already reached (the chain has closed) or on
        // focus outside `window`; a repeat of the last widget is exempt because it means Tab was
        // kept by a grid.
        if (!stays && (!focused || walk.contains(focused) || !(focused == window || window->isAncestorOf(focused))))
            break;
        if (!stays)
            walk << focused;
        // A grid that moves between its cells on Tab is left with Ctrl+Tab.
        Qt::KeyboardModifiers modifiers = backwards ? Qt::ShiftModifier : Qt::NoModifier;
        if (stays)
            modifiers |= Qt::ControlModifier;
        PressKey(backwards ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    }
    return walk;
}

namespace {

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    // Qt's inner children have no name or a "qt_" one; such a widget is named by its nearest named
    // ancestor and its class, for example "dateEdit/QLineEdit".
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
                return p->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

bool holds(const QWidget* expected, const QWidget* focused)
{
    return expected == focused || expected->isAncestorOf(focused);
}

}  // namespace

std::string TabOrderProblem(const QList<QWidget*>& walk, const QList<QWidget*>& expected)
{
    QStringList went;
    for (const QWidget* w : walk)
        went << nameOf(w);
    int at = 0;  // position in the walk after the previous expected widget
    for (const QWidget* e : expected) {
        int found = -1;
        // Only the first walk entry the expected widget holds counts; the `found < 0` condition
        // stops the scan there.
        for (int i = 0; i < walk.size() && found < 0; ++i)
            if (holds(e, walk[i]))
                found = i;
        if (found < 0)
            return (QStringLiteral("%1 is never reached; the walk went: %2").arg(e->objectName(), went.join(" > ")))
                .toStdString();
        // An equal position passes, so two expected widgets held by the same walk entry (a
        // container and a widget inside it) are both in order.
        if (found < at)
            return (QStringLiteral("%1 is reached out of order; the walk went: %2")
                        .arg(e->objectName(), went.join(" > ")))
                .toStdString();
        at = found;
    }
    return {};
}

std::string KeyboardWalkProblem(QWidget* window, const QList<QWidget*>& expected)
{
    if (expected.isEmpty())
        return {};
    std::string problem = TabOrderProblem(TabWalk(window, expected.first()), expected);
    if (!problem.empty())
        return "Tab: " + problem;
    // Shift+Tab reaches the expected widgets last to first, so the list is reversed to match that
    // walk.
    QList<QWidget*> reversed(expected.rbegin(), expected.rend());
    problem = TabOrderProblem(TabWalk(window, expected.last(), true), reversed);
    return problem.empty() ? problem : "Shift+Tab: " + problem;
}

void PressKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    // The release goes to whatever has the focus after the press, since Tab may have moved it; it
    // is dropped if nothing has the focus.
    if (QWidget* now = QApplication::focusWidget())
        QApplication::sendEvent(now, &release);
}

bool PressKeyOrShortcut(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return false;
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
    // The override starts ignored so that only a widget accepting it claims the key for itself.
    override.ignore();
    QApplication::sendEvent(target, &override);
    if (!override.isAccepted()) {
        const QKeySequence typed(QKeyCombination(modifiers, Qt::Key(key)));
        QWidget* window = target->window();
        QList<QAction*> actions = window->actions();
        actions += window->findChildren<QAction*>();
        for (QAction* a : actions) {
            // The window's own actions are searched before those of its children, and the first
            // enabled match wins; widget-context shortcuts are skipped.
            if (a->isEnabled() && a->shortcuts().contains(typed) && a->shortcutContext() != Qt::WidgetShortcut) {
                a->trigger();
                return true;
            }
        }
    }
    // Reached when the widget claimed the key or no action matched: the key goes to the widget as
    // an ordinary press.
    PressKey(key, modifiers);
    return false;
}

void TypeKeys(const QString& text)
{
    for (QChar c : text) {
        // The key code is the upper-case character, as Qt's letter keys are numbered, while `text`
        // carries the typed character itself, so 'a' arrives as Qt::Key_A with text "a".
        int key = c.toUpper().unicode();
        if (c == QLatin1Char(','))
            key = Qt::Key_Comma;
        else if (c == QLatin1Char('.'))
            key = Qt::Key_Period;
        else if (c == QLatin1Char(':'))
            key = Qt::Key_Colon;
        PressKey(key, Qt::NoModifier, QString(c));
    }
}

QString ControlName(const QWidget* w)
{
    // A tool button is named after the named parent of its default action.
    if (const auto* button = qobject_cast<const QToolButton*>(w))
        if (const QAction* a = button->defaultAction(); a && a->parent() && !a->parent()->objectName().isEmpty())
            return a->parent()->objectName();
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

QString FocusName()
{
    return ControlName(QApplication::focusWidget());
}

namespace {

void tabOnce(bool forward)
{
    const QString before = FocusName();
    if (forward)
        PressKey(Qt::Key_Tab);
    else
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    // A grid that moves between its cells on Tab is left with Ctrl+Tab.
    if (FocusName() == before) {
        if (forward)
            PressKey(Qt::Key_Tab, Qt::ControlModifier);
        else
            PressKey(Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier);
    }
}

}  // namespace

bool TabTo(const QString& name, bool forward, int limit)
{
    for (int i = 0; i < limit && FocusName() != name; ++i)
        tabOnce(forward);
    return FocusName() == name;
}

QStringList TabWalkNames(bool forward, int limit)
{
    const QString start = FocusName();
    QStringList order{start};
    for (int i = 0; i < limit; ++i) {
        tabOnce(forward);
        const QString now = FocusName();
        if (now == start)
            break;
        // Only repeats of the previous name are dropped; a control reached again later is listed
        // again.
        if (order.last() != now)
            order << now;
    }
    return order;
}
