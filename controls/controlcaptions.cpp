/*
 * Walks every descendant widget of a form. For navigation panels and flat buttons, it copies the
 * dynamic "Caption" property into their caption; other widgets are left alone.
 */
#include "controls/controlcaptions.h"

#include <QVariant>
#include <QWidget>

#include "controls/uinavbar.h"
#include "controls/xpbutton.h"

void ApplyControlCaptions(QWidget* form)
{
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QVariant caption = w->property("Caption");
        if (!caption.isValid())
            continue;
        if (auto* nav = qobject_cast<TUiNavCustomControl*>(w))
            nav->SetCaption(caption.toString());
        else if (auto* button = qobject_cast<TXPButton*>(w))
            button->SetCaption(caption.toString());
    }
}
