// The editor edit: its events and the refusals of a disabled editor.
#include "grid/editing/editorlineedit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMouseEvent>

#include "grid/editing/editorkeys.h"
#include "platform/vcl/events.h"

namespace {

// Keys that change the text without typing a character.
bool editsText(const QKeyEvent* event)
{
    // Standard edit sequences, plus any press of Delete or Backspace, whatever the modifiers.
    static const QKeySequence::StandardKey edits[] = {QKeySequence::Delete,
                                                      QKeySequence::Backspace,
                                                      QKeySequence::Cut,
                                                      QKeySequence::Paste,
                                                      QKeySequence::Undo,
                                                      QKeySequence::Redo,
                                                      QKeySequence::DeleteEndOfWord,
                                                      QKeySequence::DeleteStartOfWord,
                                                      QKeySequence::DeleteEndOfLine,
                                                      QKeySequence::DeleteCompleteLine};
    for (QKeySequence::StandardKey k : edits)
        if (event->matches(k))
            return true;
    return event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
}

}  // namespace

void PopupEditMenu(QLineEdit* edit, const QPoint& globalPos, bool editable)
{
    QMenu* menu = edit->createStandardContextMenu();
    // When the edit is read-only, the actions with these names that change the text are disabled.
    // The other actions stay.
    if (!editable) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-cut") || a->objectName() == QLatin1String("edit-paste") ||
                a->objectName() == QLatin1String("edit-delete") || a->objectName() == QLatin1String("edit-undo") ||
                a->objectName() == QLatin1String("edit-redo"))
                a->setEnabled(false);
    }
    // The menu opens without blocking and deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

TEditorLineEdit::TEditorLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // textChanged fires for changes made in code as well as for typing. Each one reaches OnChange,
    // run through RunGuarded.
    connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
        if (OnChange)
            RunGuarded([this] { OnChange(this); });
    });
}

// Takes no key, so keyPressEvent goes on to OnKeyDown.
bool TEditorLineEdit::PreviewKey(QKeyEvent*, int&)
{
    return false;
}

void TEditorLineEdit::KeyDown(int&, Qt::KeyboardModifiers) {}

bool TEditorLineEdit::RefusesEditKey(const QKeyEvent* event) const
{
    // Only a disabled editor refuses these keys. Typed characters are refused separately, in
    // AcceptTyped.
    return !editorEnabled_ && editsText(event);
}

bool TEditorLineEdit::KeyPressAccepts(QString& typed)
{
    if (!OnKeyPress)
        return true;
    // OnKeyPress may change each character in place; if it turns 'a' into 'A', then 'A' is typed.
    // A null character refuses the whole text, even when earlier characters were already changed.
    for (QChar& ch : typed) {
        RunGuarded([&] { OnKeyPress(this, ch); });
        if (ch.isNull())
            return false;
    }
    return true;
}

bool TEditorLineEdit::AcceptTyped(QString& typed, Qt::KeyboardModifiers)
{
    return editorEnabled_ && KeyPressAccepts(typed);
}

bool TEditorLineEdit::SelectsAllOnEnter() const
{
    // Not while the left button is held, so a click into the edit places the caret instead of
    // selecting.
    return autoSelect_ && !(QApplication::mouseButtons() & Qt::LeftButton);
}

void TEditorLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int original = event->key();
    int key = original;
    // A key counts as swallowed when a handler turned a nonzero key into 0. The order is
    // PreviewKey, then OnKeyDown, then the KeyDown hook.
    auto swallowed = [&] { return original != 0 && key == 0; };
    if (PreviewKey(event, key) || swallowed()) {
        event->accept();
        return;
    }
    if (KeySwallowed(OnKeyDown, this, event, key))
        return;
    RunGuarded([&] { KeyDown(key, event->modifiers()); });
    if (swallowed() || RefusesEditKey(event) ||
        ((event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)) && !CanCutOrPaste())) {
        event->accept();
        return;
    }
    QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Empty text, Ctrl or Meta shortcuts and Delete go straight to the edit, without passing
    // OnKeyPress.
    if (typed.isEmpty() || shortcut || key == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!AcceptTyped(typed, event->modifiers())) {
        // Return and Escape go on to the window (its default and cancel buttons) even when the
        // edit types nothing for them.
        const bool windowKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
        event->setAccepted(!windowKey);
        return;
    }
    PassTypedText(event, typed, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
}

void TEditorLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    if (!KeySwallowed(OnKeyUp, this, event, key))
        QLineEdit::keyReleaseEvent(event);
}

void TEditorLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // What an input method commits is typing: each character passes as a typed one.
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition is passed on without its commit, so it still shows while the committed text
    // is checked.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&preedit);
    // Each committed character passes on its own; a surrogate pair stays together. "ab" followed
    // by a pair passes as "a", "b", then the pair, and each accepted piece is inserted at the
    // caret.
    for (qsizetype i = 0; i < commit.size();) {
        const qsizetype n = commit.at(i).isHighSurrogate() && i + 1 < commit.size() ? 2 : 1;
        QString typed = commit.mid(i, n);
        if (AcceptTyped(typed, Qt::NoModifier))
            insert(typed);
        i += n;
    }
    event->accept();
}

void TEditorLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // OnEnter and selecting all happen only when FocusWithinWindow holds for the event. OnEnter
    // comes first, so text a handler sets is selected too.
    if (!FocusWithinWindow(event))
        return;
    if (OnEnter)
        RunGuarded([this] { OnEnter(this); });
    if (SelectsAllOnEnter())
        selectAll();
}

void TEditorLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (FocusWithinWindow(event) && OnExit)
        RunGuarded([this] { OnExit(this); });
}

void TEditorLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection: refused where pasting is.
    if (event->button() == Qt::MiddleButton && !CanCutOrPaste()) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    // OnClick fires only when a left release lands inside the edit.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        RunGuarded([this] { OnClick(this); });
}

void TEditorLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    if (OnDblClick)
        RunGuarded([this] { OnDblClick(this); });
}

void TEditorLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The editing entries are disabled wherever cutting and pasting are refused.
    PopupEditMenu(this, event->globalPos(), CanCutOrPaste());
}

// A drop is a paste by the mouse.
void TEditorLineEdit::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is ignored, so the edit shows no drop place and takes no text. The move and the
    // drop below are refused the same way.
    if (!CanCutOrPaste()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TEditorLineEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (!CanCutOrPaste()) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void TEditorLineEdit::dropEvent(QDropEvent* event)
{
    if (!CanCutOrPaste()) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}
