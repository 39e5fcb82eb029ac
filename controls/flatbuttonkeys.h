#pragma once
// Flat buttons take the keyboard focus only where a window lets them: Tab then stops on each, and
// the button itself answers Space (and Return where its window has no default button). A click
// presses a flat button without taking the focus, as on the old platform: the field being typed in
// keeps its text unwritten, so that a button that discards the record's changes discards it,
// refused or not, and one that saves writes it first and refuses it there.
#include <QList>

class QWidget;
class TXPButton;

// Tab stops on the given buttons.
void LetKeyboardPressButtons(const QList<TXPButton*>& buttons);
// Tab stops on every flat button of a window.
void PressFlatButtonsOnSpace(QWidget* window);
