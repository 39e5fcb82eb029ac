/*
 * Gives flat buttons Tab focus, either for a given list or for all flat buttons in a window.
 */
#include "controls/flatbuttonkeys.h"

#include "controls/xpbutton.h"

void LetKeyboardPressButtons(const QList<TXPButton*>& buttons)
{
    for (TXPButton* button : buttons)
        button->setFocusPolicy(Qt::TabFocus);
}

void PressFlatButtonsOnSpace(QWidget* window)
{
    LetKeyboardPressButtons(window->findChildren<TXPButton*>());
}
