#include "platform/vcl/refusedvalue.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

#include <exception>

#include "platform/vcl/application.h"

// Watches every focus-out of the application: installed once, it runs before the filters of
// the control itself, so that the value is written before any exit handler reads it.
class TLeavingGuard : public QObject {
public:
    static TLeavingGuard& instance()
    {
        static TLeavingGuard* guard = new TLeavingGuard;
        return *guard;
    }

    void attach()
    {
        if (attached_ || !QCoreApplication::instance())
            return;
        attached_ = true;
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool returning() const { return returning_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            return focusOut(watched, static_cast<QFocusEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            // The press that moved the focus away from a refused value, on its way to where it
            // was clicked.
            return swallowingPress_ && watched->isWidgetType();
        default:
            return false;
        }
    }

private:
    TLeavingGuard() = default;

    // The control that writes on leaving, and the widget the focus must leave for it to write:
    // the widget itself, or the one it stands in for (an editable box's line edit passes its
    // focus on to the box), or a control around it that writes for its parts.
    struct Writer {
        TWritesOnLeaving* writer = nullptr;
        QWidget* scope = nullptr;
    };
    static Writer writerOf(QWidget* w)
    {
        if (auto* writer = dynamic_cast<TWritesOnLeaving*>(w))
            return {writer, w};
        QWidget* parent = w->parentWidget();
        if (parent && parent->focusProxy() == w)
            if (auto* writer = dynamic_cast<TWritesOnLeaving*>(parent))
                return {writer, w};
        for (QWidget* p = parent; p; p = p->parentWidget())
            if (auto* writer = dynamic_cast<TWritesOnLeaving*>(p); writer && writer->WritesForItsParts())
                return {writer, p};
        return {};
    }

    // The focus going into a part of the control itself (its own list, or an editor the control
    // opened and its windows) is no leaving.
    static bool staysWithin(const QWidget* scope, const QWidget* control)
    {
        QWidget* to = QApplication::focusWidget();
        if (!to)
            return false;
        if (scope == control)
            return control->isAncestorOf(to);
        for (const QWidget* w = to; w; w = w->parentWidget())
            if (w == scope)
                return true;
        return false;
    }

    bool focusOut(QObject* watched, QFocusEvent* event)
    {
        if (returning_ || !watched->isWidgetType())
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const auto [writer, scope] = writerOf(control);
        const Qt::FocusReason reason = event->reason();
        if (!writer || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || !control->isVisible())
            return false;
        if (staysWithin(scope, control))
            return false;
        std::exception_ptr error;
        try {
            writer->WriteOnLeaving();
            return false;
        } catch (...) {
            error = std::current_exception();
        }
        returning_ = true;
        control->setFocus(Qt::OtherFocusReason);
        returning_ = false;
        writer->RefusalKept();
        HandleException(error);
        if (reason == Qt::MouseFocusReason) {
            // The press is delivered once this focus change has ended; the next round of the
            // event loop lets the mouse work again.
            swallowingPress_ = true;
            QTimer::singleShot(0, this, [this] { swallowingPress_ = false; });
        }
        // The control never saw the focus go: its own focus-out handling does not run either.
        return true;
    }

    bool attached_ = false;
    bool returning_ = false;
    bool swallowingPress_ = false;
};

TWritesOnLeaving::TWritesOnLeaving()
{
    TLeavingGuard::instance().attach();
}

TWritesOnLeaving::~TWritesOnLeaving() = default;

bool TakingFocusBack()
{
    return TLeavingGuard::instance().returning();
}
