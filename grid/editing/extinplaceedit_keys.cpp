// The inplace edit's keys, focus and sizing: Enter, Tab and the arrows store and validate the
// value before the grid moves (a refused value stays in the edit), line breaks go in with
// Ctrl+Enter or, with LineFeedOnEnter, with Enter, Up and Down walk between the lines of a
// multi-line text, the arrows may walk on to the next cell at the ends of the text, the row and
// column grow while typing, and the grid hears where the caret stands.
#include "grid/editing/extinplaceedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <vector>

#include "grid/display/extgrid.h"
#include "grid/display/extutil.h"
#include "grid/display/gridbeep.h"
#include "platform/vcl/gridcanvas.h"

namespace {

// Which positions of a Qt input mask's text take input, and its blank character.
std::vector<bool> maskInputs(const QString& mask, QChar& blank)
{
    std::vector<bool> inputs;
    blank = QLatin1Char(' ');
    static const QString takesInput = QStringLiteral("AaNnXx90Dd#HhBb");
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char(';')) {
            if (i + 1 < mask.size())
                blank = mask.at(i + 1);
            break;
        }
        if (c == QLatin1Char('\\')) {
            ++i;
            inputs.push_back(false);
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            continue;
        } else {
            inputs.push_back(takesInput.contains(c));
        }
    }
    return inputs;
}

bool isBreakKind(TEditorType kind)
{
    return kind == edNormal || kind == edCapital || kind == edMixedCase || kind == edLowerCase || kind == edUpperCase;
}

}  // namespace

// --- keys --------------------------------------------------------------------------------------------

void TExtInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    keyPress(e);
}

void TExtInplaceEdit::keyReleaseEvent(QKeyEvent* e)
{
    TInplaceEdit::keyReleaseEvent(e);
    keyRelease(e);
}

void TExtInplaceEdit::defaultKey(QKeyEvent* e)
{
    if (multiLine_)
        body_->BaseKeyPress(e);
    else
        TInplaceEdit::keyPressEvent(e);
}

void TExtInplaceEdit::keyPress(QKeyEvent* e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    autoComplete_ = key != Qt::Key_Backspace && key != Qt::Key_Delete;
    if (e->matches(QKeySequence::Paste)) {
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        if (mime && mime->hasText())
            PasteText(QApplication::clipboard()->text());
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        CopyToClipboard();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Cut)) {
        CutToClipboard();
        e->accept();
        return;
    }
    switch (key) {
    case Qt::Key_Escape:
        // The runtime's edit puts the text from when editing began back and ends editing
        // without a write.
        TInplaceEdit::keyPressEvent(e);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterKey(e);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Only with goTabs does Tab reach here: the value is validated before the grid moves.
        if (commitForKey())
            TInplaceEdit::keyPressEvent(e);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Inside a text of several lines the caret moves between them; from the first or the
        // last line the value is validated and the grid moves.
        if (!ctrl && !(key == Qt::Key_Up ? onFirstLine() : onLastLine())) {
            defaultKey(e);
            return;
        }
        if (commitForKey())
            TInplaceEdit::keyPressEvent(e);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        TInplaceEdit::keyPressEvent(e);
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!ctrl && !shift) {
            SetSel(key == Qt::Key_Home ? 0 : int(EditText().size()), 0);
            e->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (cursorWalk(key) || !isVisible())
            return;
        break;
    default:
        break;
    }
    // Printable text goes in through the kind's filter, a key that brings several characters
    // (or one beyond the basic plane) character by character.
    const QString t = e->text();
    const bool printable =
        !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
    if (inputMask().isEmpty() && printable && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typeText(t, mods & Qt::KeypadModifier);
        e->accept();
        return;
    }
    defaultKey(e);
    // A masked entry typed to its end hands an Enter to the grid.
    if (grid_->Navigation.AdvanceAuto && !inputMask().isEmpty() && t.size() == 1 && t.at(0).isPrint() &&
        maskComplete() && isVisible() && grid_->EditorMode()) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        enterKey(&enter);
    }
}

void TExtInplaceEdit::enterKey(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool breaks = isBreakKind(kind()) && multiLineAllowed();
    if (grid_->Navigation.LineFeedOnEnter) {
        // Enter, and Ctrl+Enter, type a line break into text cells.
        if (breaks) {
            insertBreak();
            return;
        }
    } else if (ctrl) {
        // Ctrl+Enter types a line break where the cell takes one; numbers refuse it.
        if (breaks)
            insertBreak();
        else if (kind() == edNumeric || kind() == edPositiveNumeric)
            GridBeep();
        return;
    }
    // Enter ends the entry: the value is validated first, and only an accepted one goes on to
    // the grid.
    if (commitForKey())
        TInplaceEdit::keyPressEvent(e);
}

void TExtInplaceEdit::insertBreak()
{
    if (lengthLimit_ > 0 && storedLength(EditText()) - SelLength() + lineBreak_.size() > lengthLimit_)
        return;
    if (!multiLine_)
        useBody(true);
    replaceSelection(QStringLiteral("\n"));
    setModified(true);
    // The row grows to the new line while typing.
    if (grid_->SizeWhileTyping.Height && grid_->Multilinecells) {
        fitRow(EditText() + QLatin1Char(' '));
        if (grid_->OnEndRowSize)
            grid_->OnEndRowSize(grid_, grid_->Row());
    }
}

bool TExtInplaceEdit::commitForKey()
{
    // An untouched value is neither validated nor written.
    if (!isModified())
        return true;
    const QString value = text();
    setModified(false);
    committing_ = true;
    const bool valid = grid_->CommitEditValue(value);
    committing_ = false;
    if (!valid) {
        // The validation put the value from before editing back and opened the edit on it again.
        if (isVisible())
            selectForEntry();
        return false;
    }
    // The edit shows what the cell holds now (a handler may have corrected the value).
    const QString now = grid_->GetEditText(grid_->Col(), grid_->Row());
    if (now != text()) {
        loading_ = true;
        setText(now);
        loading_ = false;
    }
    return true;
}

bool TExtInplaceEdit::cursorWalk(int key)
{
    const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
    if (!grid_->Navigation.CursorWalkEditor || (mods & Qt::ShiftModifier) || SelLength() > 0)
        return false;
    const bool right = key == Qt::Key_Right;
    if (SelStart() != (right ? int(EditText().size()) : 0))
        return false;
    const int next = grid_->Col() + (right ? 1 : -1);
    const bool inside = right ? next < grid_->ColCount() - 1 - grid_->FixedRightCols() : next > grid_->FixedCols();
    if (inside && grid_->HasActiveControl(next, grid_->Row())) {
        // A control next door: the value is validated, editing ends and the control's cell
        // becomes current.
        if (!commitForKey())
            return true;
        grid_->HideInplaceEditor();
        if (!grid_->EditorMode() && !grid_->EditorShown())
            grid_->SetCol(next);
        return true;
    }
    // Otherwise the grid advances to the next (previous) cell along the row and edits it.
    TNavigation& nav = grid_->Navigation;
    const TAdvanceDirection direction = nav.AdvanceDirection;
    nav.AdvanceDirection = adLeftRight;
    grid_->AdvanceCell(grid_->Col(), grid_->Row(), true, true, right);
    nav.AdvanceDirection = direction;
    return true;
}

bool TExtInplaceEdit::onFirstLine() const
{
    if (!multiLine_)
        return true;
    const QTextCursor c = body_->textCursor();
    const QTextBlock block = c.block();
    if (block.previous().isValid())
        return false;
    const QTextLayout* layout = block.layout();
    return !layout || layout->lineCount() == 0 || layout->lineForTextPosition(c.positionInBlock()).lineNumber() <= 0;
}

bool TExtInplaceEdit::onLastLine() const
{
    if (!multiLine_)
        return true;
    const QTextCursor c = body_->textCursor();
    const QTextBlock block = c.block();
    if (block.next().isValid())
        return false;
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return true;
    const QTextLine line = layout->lineForTextPosition(c.positionInBlock());
    return !line.isValid() || line.lineNumber() >= layout->lineCount() - 1;
}

bool TExtInplaceEdit::maskComplete() const
{
    QChar blank;
    const std::vector<bool> inputs = maskInputs(inputMask(), blank);
    const QString shown = displayText();
    for (size_t i = 0; i < inputs.size() && int(i) < shown.size(); ++i)
        if (inputs[i] && shown.at(int(i)) == blank)
            return false;
    return cursorPosition() >= shown.size();
}

void TExtInplaceEdit::keyRelease(QKeyEvent* e)
{
    if (!isVisible() || !grid_->EditorMode())
        return;
    const int key = e->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right) {
        lookupComplete();
        if (grid_->SizeWhileTyping.Width)
            widenColumn();
        if (grid_->SizeWhileTyping.Height && wordWrap_ && fitRow(EditText()) && grid_->OnEndRowSize)
            grid_->OnEndRowSize(grid_, grid_->Row());
    }
    // Where the caret stands, and whether a formula is being typed.
    const QString shown = EditText();
    const int caret = SelStart() + SelLength();
    if (caret > 0) {
        const QRect r = multiLine_ ? body_->cursorRect() : cursorRect();
        grid_->EditCaretMoved(shown, r.topLeft(), caret);
    }
    grid_->EditFormulaState(shown.startsWith(QLatin1Char('=')));
}

// --- sizing while typing ---------------------------------------------------------------------------

bool TExtInplaceEdit::fitRow(const QString& shown)
{
    const int row = grid_->Row();
    const int before = grid_->RowHeights(row);
    // The row fits its cells, the edited one by the edit's text.
    grid_->AutoSizeRow(row);
    TMeasureCanvas measure;
    measure.Font = font();
    const int my = grid_->XYOffsetY;
    int need;
    if (wordWrap_) {
        const int mx = grid_->XYOffsetX;
        const QRect cell = grid_->MergedCellRect(grid_->Col(), row);
        const QRect box = cell.adjusted(2 + mx, 2 + my, -2 - mx, -2 - my);
        need = measure.TextRect(box, shown, tfWordBreak | tfCalcRect).height() + 2 * my;
    } else {
        need = int(shown.count(QLatin1Char('\n')) + 1) * measure.TextHeight() + 2 * my;
    }
    need = PickDimension(need, grid_->initialRowHeight_, grid_->maxAutoRowHeight_);
    if (need > grid_->RowHeights(row))
        grid_->SetRowHeights(row, need);
    Move(grid_->CellRect(grid_->Col(), row));
    return grid_->RowHeights(row) != before;
}

void TExtInplaceEdit::widenColumn()
{
    const int col = grid_->Col();
    int widest = 0;
    for (const QString& line : EditText().split(QLatin1Char('\n')))
        widest = std::max(widest, GridTextMeasurer().TextWidth(font(), line));
    // The text with the cell's margins and room for the caret.
    const int need = widest + 2 * grid_->XYOffsetX + 4;
    if (need > grid_->ColWidths(col)) {
        grid_->SetColWidths(col, need);
        Move(grid_->CellRect(col, grid_->Row()));
    }
}

// --- focus and the mouse -----------------------------------------------------------------------------

void TExtInplaceEdit::selectForEntry()
{
    if (!inputMask().isEmpty() && grid_->Navigation.ImproveMaskSel) {
        // The first position that takes input.
        QChar blank;
        const std::vector<bool> inputs = maskInputs(inputMask(), blank);
        const auto first = std::find(inputs.begin(), inputs.end(), true);
        setSelection(first == inputs.end() ? 0 : int(first - inputs.begin()), 1);
    } else if (grid_->Navigation.EditSelectAll) {
        SetSel(0, int(EditText().size()));
    } else {
        SetSel(int(EditText().size()), 0);
    }
}

void TExtInplaceEdit::SelectOnShow()
{
    selectForEntry();
}

void TExtInplaceEdit::focusInEvent(QFocusEvent* e)
{
    TInplaceEdit::focusInEvent(e);
    gainFocus(e->reason());
}

void TExtInplaceEdit::gainFocus(Qt::FocusReason reason)
{
    // A menu or another window that had the focus for a while leaves the selection as it was.
    if (switching_ || committing_ || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    selectForEntry();
}

void TExtInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    leaveFocus(e);
}

void TExtInplaceEdit::leaveFocus(QFocusEvent* e)
{
    // The focus moving between the edit and its body, and the edit closed and opened again on
    // a refused value, stay inside the entry.
    bool inside = false;
    for (QWidget* w = QApplication::focusWidget(); w && !inside; w = w->parentWidget())
        inside = w == this;
    if (switching_ || committing_ || inside) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    grid_->startChar_ = QChar();
    const QString value = text();
    if (grid_->LookupHistory && !value.isEmpty()) {
        bool known = false;
        for (int i = 0; i < grid_->LookupItems.Count() && !known; ++i)
            known = grid_->LookupItems.Strings(i) == value;
        if (!known)
            grid_->LookupItems.Add(value);
    }
    // The focus went to the grid for a press: the press ends the editing first.
    if (grid_->FocusTakenForPress(e)) {
        QLineEdit::focusOutEvent(e);
        grid_->EditorLeftForPress();
        return;
    }
    // Leaving for another control ends editing with the value validated and written (and the
    // grid tells OnEditingDone as the edit hides); an edit the grid always shows stays, and its
    // leaving is the end.
    TInplaceEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason &&
        (grid_->Options() & goAlwaysShowEditor) && grid_->EditorMode())
        grid_->DoEditingDone();
}

void TExtInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    TInplaceEdit::mouseDoubleClickEvent(e);
    doubleClicked();
}

void TExtInplaceEdit::doubleClicked()
{
    if (grid_->OnDblClickCell)
        grid_->OnDblClickCell(grid_, grid_->Row(), grid_->RealColIndex(grid_->Col()));
}
