#include "platform/vcl/application.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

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
