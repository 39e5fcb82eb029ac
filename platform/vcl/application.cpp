#include "platform/vcl/application.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcutEvent>
#include <QTabBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

#include "platform/rtl/sysutils.h"

namespace {

QString& applicationTitleText()
{
    static QString title;
    return title;
}

}  // namespace

QString ApplicationTitle()
{
    const QString& t = applicationTitleText();
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

void SetApplicationTitle(const QString& title)
{
    applicationTitleText() = title;
}

namespace {

ExceptionPresenter& presenter()
{
    static ExceptionPresenter p;
    return p;
}

// Alt, not AltGr, with a key that carries a character.
bool IsAltCommandKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
        return false;
    const QString text = key.text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// A key event's text is set only by its constructor; the command key must travel on as the same
// event (the same spontaneity, acceptance and position in the toolkit's delivery), so its text is
// cleared in place.
class TCommandKeyEvent : public QKeyEvent {
public:
    static void ClearText(QKeyEvent& key) { key.*(&TCommandKeyEvent::m_text) = QString(); }
};

void PassAltAsCommand(QObject* receiver, QKeyEvent& key)
{
    if (!receiver->isWidgetType() || qobject_cast<QMenu*>(receiver) || qobject_cast<QMenuBar*>(receiver))
        return;
    if (IsAltCommandKey(key))
        TCommandKeyEvent::ClearText(key);
}

// The top-level menu of the window's menu bar that Alt with the shortcut's letter opens; null when
// the shortcut is no Alt letter or no shown, enabled menu of the window has it.
QAction* MenuOfAltLetter(QWidget* window, const QKeySequence& key, QMenuBar*& bar)
{
    if (key.count() != 1)
        return nullptr;
    const Qt::KeyboardModifiers mods = key[0].keyboardModifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return nullptr;
    for (QMenuBar* b : window->findChildren<QMenuBar*>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled())
            continue;
        for (QAction* a : b->actions())
            if (a->menu() && a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key) {
                bar = b;
                return a;
            }
    }
    return nullptr;
}

// A window's menus own their Alt letters: a button, label or tab of the same window with the
// same letter (a frame shown in a side panel, a page's check box) does not take the key from
// the menu, whichever of them the toolkit picks for the shared key. The menu opens as by its own
// letter. True when the shortcut went to the menu.
bool GiveAltLetterToMenu(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::Shortcut || !receiver->isWidgetType() || qobject_cast<QMenuBar*>(receiver))
        return false;
    auto* widget = static_cast<QWidget*>(receiver);
    QMenuBar* bar = nullptr;
    QAction* menu = MenuOfAltLetter(widget->window(), static_cast<QShortcutEvent*>(event)->key(), bar);
    if (!menu)
        return false;
    bar->setActiveAction(menu);
    return true;
}

// The colour the look gave the edit's background, kept to tell it from one the window set later.
constexpr const char* kReadOnlyLook = "orvReadOnlyLook";

// The palette bits of the background in every colour group.
QPalette::ResolveMask baseBits()
{
    static const QPalette::ResolveMask bits = [] {
        QPalette probe;
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            probe.setBrush(QPalette::ColorGroup(g), QPalette::Base, Qt::black);
        return probe.resolveMask();
    }();
    return bits;
}

void ShowReadOnlyLook(QLineEdit* edit)
{
    QPalette look = edit->palette();
    const QVariant given = edit->property(kReadOnlyLook);
    const bool lookShown = given.isValid() && (look.resolveMask() & baseBits()) &&
                           look.color(QPalette::Active, QPalette::Base) == given.value<QColor>();
    if (edit->isReadOnly()) {
        if ((look.resolveMask() & baseBits()) && !lookShown)
            return;  // a colour of the window's own
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            look.setBrush(QPalette::ColorGroup(g), QPalette::Base,
                          look.brush(QPalette::ColorGroup(g), QPalette::Window));
        edit->setProperty(kReadOnlyLook, look.color(QPalette::Active, QPalette::Base));
        edit->setPalette(look);
    } else if (lookShown) {
        // Editable again: the background comes from the window as before.
        look.setResolveMask(look.resolveMask() & ~baseBits());
        edit->setProperty(kReadOnlyLook, QVariant());
        edit->setPalette(look);
    }
}

// A control whose value a wheel step changes: a combo or lookup box, a date, time or spin box, a
// calendar, a row of tabs (the data-aware ones and the grid's cell editors derive from these).
bool StepsByWheel(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QCalendarWidget*>(w) || qobject_cast<const QTabBar*>(w);
}

// The outermost control, from the widget under the pointer up to its window, that a wheel step
// would change and that does not hold the focus; null when the wheel may go where the toolkit
// sends it. An open pop-up (a list, a calendar) is what the user works in: it keeps the wheel.
QWidget* UnfocusedWheelStepper(QWidget* under)
{
    if (QApplication::activePopupWidget())
        return nullptr;
    const QWidget* focus = QApplication::focusWidget();
    QWidget* stepper = nullptr;
    for (QWidget* w = under; w; w = w->parentWidget()) {
        if (StepsByWheel(w) && !(focus && (focus == w || w->isAncestorOf(focus))))
            stepper = w;
        if (w->isWindow())
            break;
    }
    return stepper;
}

// Hands the wheel to what lies beneath the control, as the toolkit hands on a wheel a widget
// leaves unhandled: to its parent, then up to the window, each with the position in its own
// terms. The control itself never sees it. True when one took it.
bool PassWheelBeneath(QWidget* under, QWidget* stepper, QWheelEvent& wheel)
{
    wheel.ignore();
    if (stepper->isWindow())
        return false;
    for (QWidget* w = stepper->parentWidget(); w; w = w->parentWidget()) {
        QWheelEvent passed(under->mapTo(w, wheel.position()), wheel.globalPosition(), wheel.pixelDelta(),
                           wheel.angleDelta(), wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                           wheel.source(), wheel.pointingDevice());
        passed.setTimestamp(wheel.timestamp());
        passed.ignore();
        if (QCoreApplication::sendEvent(w, &passed) && passed.isAccepted()) {
            wheel.accept();
            return true;
        }
        if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
            break;
    }
    return false;
}

// The wheel goes to the control with the focus, never to one the pointer only passes over: a
// combo box, date picker or spin box without the focus passes it to what scrolls beneath it (the
// page, the grid). True when the rule delivered the event; handled says whether one took it.
bool PassWheelPastUnfocusedControl(QObject* receiver, QEvent* event, bool& handled)
{
    if (event->type() != QEvent::Wheel || !receiver->isWidgetType())
        return false;
    auto* under = static_cast<QWidget*>(receiver);
    QWidget* stepper = UnfocusedWheelStepper(under);
    if (!stepper)
        return false;
    handled = PassWheelBeneath(under, stepper, *static_cast<QWheelEvent*>(event));
    return true;
}

void ApplyControlRules(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        PassAltAsCommand(receiver, *static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Polish:
    case QEvent::ReadOnlyChange:
        if (auto* edit = qobject_cast<QLineEdit*>(receiver))
            ShowReadOnlyLook(edit);
        break;
    default:
        break;
    }
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        bool handled = false;
        if (PassWheelPastUnfocusedControl(receiver, event, handled))
            return handled;
        if (GiveAltLetterToMenu(receiver, event))
            return true;
        ApplyControlRules(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
    }
    return false;
}

ExceptionPresenter SetExceptionPresenter(ExceptionPresenter p)
{
    return std::exchange(presenter(), std::move(p));
}

void HandleException(std::exception_ptr e)
{
    QString message;
    try {
        std::rethrow_exception(e);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& ex) {
        message = ex.Message();
    } catch (const std::exception& ex) {
        message = QString::fromUtf8(ex.what());
    } catch (...) {
        message = QCoreApplication::translate("Application", "Unbekannter Fehler");
    }
    if (presenter())
        presenter()(message);
    else
        QMessageBox::critical(nullptr, ApplicationTitle(), message);
}
