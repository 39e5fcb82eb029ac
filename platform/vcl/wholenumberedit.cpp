#include "platform/vcl/wholenumberedit.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabWidget>

#include <exception>

#include "platform/vcl/application.h"
#include "platform/vcl/dbctrls.h"

TWholeNumberEdit::TWholeNumberEdit(QWidget* parent)
    : QLineEdit(parent), value_(nullptr, QStringLiteral("Value"), ftInteger)
{
    // A text the window sets is taken as it stands; what the user types waits for the leaving.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isModified())
            taken_ = text();
    });
}

void TWholeNumberEdit::WriteOnLeaving()
{
    if (!isModified())
        return;
    const TFieldShownAs named(&value_, LabelOf(this));
    value_.ConvertText(text());
    taken_ = text();
    setModified(false);
}

bool TWholeNumberEdit::Commit()
{
    try {
        WriteOnLeaving();
        return true;
    } catch (...) {
        // The pages that hold the edit come forward, so that it can take the focus.
        for (QWidget* page = this; page && page != window(); page = page->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
            if (!stack)
                continue;
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                stack->setCurrentWidget(page);
        }
        setFocus(Qt::OtherFocusReason);
        selectAll();
        HandleException(std::current_exception());
        return false;
    }
}

void TWholeNumberEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && isModified() && text() != taken_) {
        setText(taken_);
        setModified(false);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
