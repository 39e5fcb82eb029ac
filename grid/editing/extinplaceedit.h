#pragma once
// The grid's own inplace edit for the text kinds (edNormal, edNumeric, edPositiveNumeric,
// edFloat, edCapital, edMixedCase, edPassword, edLowerCase, edUpperCase): it filters typed and
// pasted text by the current cell's editor kind, keeps the grid's edit limit, completes typed
// text from the grid's lookup list, takes the cell's colours and font, edits texts of several
// lines in a multi-line body, grows the row or column while typing, and ends editing with the
// grid's validation on Enter, Tab, the arrows and leaving it.
#include <QPlainTextEdit>

#include "grid/display/basegrid.h"
#include "grid/display/cellgraphic.h"
#include "platform/vcl/grids.h"

class QMenu;
class TExtStringGrid;
class TInplaceBody;

class TExtInplaceEdit : public TInplaceEdit {
    Q_OBJECT
public:
    explicit TExtInplaceEdit(TExtStringGrid* grid);
    // The most characters the edit accepts (a line break counts as the cell stores it); 0 = no
    // limit. Taken from the grid's edit limit each time the edit is loaded.
    int LengthLimit() const { return lengthLimit_; }
    void SetLengthLimit(int value);
    // Any value but vtaTop right-aligns the text; the text always stands at the top.
    TVAlignment VAlign() const { return vAlign_; }
    void SetVAlign(TVAlignment value);
    // Long lines break between words (in the body); taken from the cell's word wrap each time
    // the edit is loaded.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // The multi-line body is in use: the text holds line breaks or is wider than a wrapping
    // cell (from loading or typing on). text() keeps the whole text as the cell will store it.
    bool MultiLine() const { return multiLine_; }
    QPlainTextEdit* Body() const;
    // The text as the edit shows it (a line break as one "\n" in the multi-line body), and the
    // selection or caret in it, of whichever body is in use.
    QString EditText() const;
    int SelStart() const;
    int SelLength() const;
    // Selects from Start to Start + Length, the caret at the latter (a negative Length selects
    // backwards); 0 puts the caret at Start.
    void SetSel(int Start, int Length);

    void UpdateContents() override;
    void Move(const QRect& rect) override;
    // Types one character as a key press does, through the kind's filter (Keypad: the key came
    // from the numeric keypad).
    void TypeChar(QChar ch) override;
    void TypeKey(QChar ch, bool Keypad);
    void SelectOnShow() override;
    void TypeStartChar(QChar ch) override;
    // Pastes the text as the clipboard's paste does: through OnClipboardBeforePasteCell, the
    // length limit, OnClipboardPaste and the kind's rule; a refused paste changes nothing.
    void PasteText(const QString& Text);
    // The clipboard's copy and cut, through OnClipboardCopy and OnClipboardCut.
    void CopyToClipboard();
    void CutToClipboard();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TInplaceBody;
    TEditorType kind() const;
    // Line breaks may go into the text: the grid allows Ctrl+Enter, the cell is no password
    // and has no edit mask.
    bool multiLineAllowed() const;
    // The text is shown in the body: it holds line breaks, or it is wider than a wrapping cell.
    bool needsBody(const QString& Text) const;
    // Switches between the single line and the multi-line body, keeping text and selection.
    void useBody(bool on);
    void applyLook();
    // The edit text with its line breaks as the cell stores them, and its length so.
    QString storedForm(const QString& shown) const;
    int storedLength(const QString& shown) const;
    // Replaces the selection with the text (the caret after it), or the whole text.
    void replaceSelection(const QString& s);
    void setEditText(const QString& s);
    void selectForEntry();
    // Whether the kind lets the character (one QChar, or a surrogate pair) in, changing it for
    // the case kinds; beeps where a refused character beeps.
    bool acceptChar(QString& ch, bool keypad);
    // Types a text character by character through the limit and the kind's filter, as keys
    // would (a surrogate pair as one character).
    void typeText(const QString& s, bool keypad);
    void typeUnit(QString ch, bool keypad);
    // Text committed by an input method (dead keys, compose) goes through the kind's filter;
    // the composing text shows as the body in use draws it.
    void inputMethod(QInputMethodEvent* e);
    void lookupComplete();
    // Keys: the shared handling of the single line and the body; Default runs the body's own.
    void keyPress(QKeyEvent* e);
    void keyRelease(QKeyEvent* e);
    void defaultKey(QKeyEvent* e);
    void enterKey(QKeyEvent* e);
    bool cursorWalk(int key);
    void insertBreak();
    // Stores and validates the edited value before a key leaves the cell; False when it was
    // refused (the edit then shows the value from before editing).
    bool commitForKey();
    bool onFirstLine() const;
    bool onLastLine() const;
    bool maskComplete() const;
    // Sizing while typing: the row to the edit's text (False when its height stayed) and the
    // column to its widest line.
    bool fitRow(const QString& shown);
    void widenColumn();
    void gainFocus(Qt::FocusReason reason);
    void leaveFocus(QFocusEvent* e);
    void doubleClicked();
    void showMenu(QMenu* menu, const QPoint& globalPos);
    TExtStringGrid* grid_;
    TInplaceBody* body_ = nullptr;
    int lengthLimit_ = 0;
    TVAlignment vAlign_ = vtaTop;
    bool wordWrap_ = false;
    bool multiLine_ = false;
    QString lineBreak_ = QStringLiteral("\r\n");
    bool autoComplete_ = false;
    bool loading_ = false;
    bool syncing_ = false;
    bool switching_ = false;
    bool committing_ = false;
};

// The multi-line body of the inplace edit: it lies over the whole edit and hands its keys, focus
// changes, double clicks, menu and dropped or pasted data to the edit's own handling.
class TInplaceBody : public QPlainTextEdit {
public:
    explicit TInplaceBody(TExtInplaceEdit* owner);
    // The body's own handling of a key (caret moves, deleting, undo).
    void BaseKeyPress(QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); }
    void BaseInputMethod(QInputMethodEvent* e) { QPlainTextEdit::inputMethodEvent(e); }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    TExtInplaceEdit* owner_;
};
