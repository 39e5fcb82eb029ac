/*
 * A line edit driven by an edit mask, which is turned into a Qt input mask whose trailing blank
 * character is shown only while the field has focus or holds typed letters or digits; an empty
 * field without focus shows spaces there instead. SetEditMask splits the blank off the mask, and
 * updateBlank, called on every focus change and after SetText, picks which blank the input mask
 * carries. Text and SetText map between the blank character and spaces.
 */
#include "platform/vcl/maskedit.h"

#include "platform/vcl/editmask.h"

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::SetEditMask(const QString& mask)
{
    editMask_ = mask;
    const QString input = EditMaskToInputMask(mask);
    const qsizetype semicolon = input.lastIndexOf(QLatin1Char(';'));
    // The blank is the character after the last semicolon: "99/99;_" gives '_' and the mask
    // "99/99". A mask with no semicolon, or one ending in it, keeps a space.
    blank_ = semicolon >= 0 && semicolon + 1 < input.size() ? input[semicolon + 1] : QLatin1Char(' ');
    inputMask_ = semicolon >= 0 ? input.left(semicolon) : input;
    setInputMask(input);
    updateBlank();
}

void TMaskEdit::updateBlank()
{
    if (inputMask_.isEmpty())
        return;
    // Nothing typed: text() holds only the mask's literals.
    bool empty = true;
    for (QChar c : text())
        if (c.isLetterOrNumber())
            empty = false;
    // Compared first, so the input mask is set again only when the wanted blank differs from the
    // current one.
    const QString wanted = inputMask_ + QLatin1Char(';') + (empty && !hasFocus() ? QLatin1Char(' ') : blank_);
    if (inputMask() != wanted)
        setInputMask(wanted);
}

void TMaskEdit::focusInEvent(QFocusEvent* e)
{
    updateBlank();
    QLineEdit::focusInEvent(e);
}

void TMaskEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Called after the base handler, once the focus has left, so an empty field goes back to
    // showing spaces.
    updateBlank();
}

void TMaskEdit::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    if (inputMask().isEmpty() || hasSelectedText())
        return;
    for (QChar c : text())
        if (c.isLetterOrNumber())
            return;
    // In an empty field a click anywhere puts the cursor at the first position, so typing starts
    // at the mask's beginning.
    setCursorPosition(0);
}

QString TMaskEdit::Text() const
{
    if (inputMask().isEmpty())
        return text();
    // Blanks come back as spaces, so the text reads the same whichever blank the mask shows.
    QString t = displayText();
    if (blank_ != QLatin1Char(' '))
        t.replace(blank_, QLatin1Char(' '));
    return t;
}

void TMaskEdit::SetText(const QString& text)
{
    if (inputMask().isEmpty()) {
        setText(text);
        return;
    }
    // Typed as with the blank character shown, then shown as the focus asks.
    if (inputMask() != inputMask_ + QLatin1Char(';') + blank_)
        setInputMask(inputMask_ + QLatin1Char(';') + blank_);
    // Spaces in the given text stand for unfilled positions and become the blank character of the
    // mask set just above.
    QString t = text;
    if (blank_ != QLatin1Char(' '))
        t.replace(QLatin1Char(' '), blank_);
    setText(t);
    updateBlank();
}
