// The grid's own inplace edit for the text kinds: the cell's text, colours and font loaded into a
// single line or, for texts of several lines, into a multi-line body; typed characters filtered
// by the cell's editor kind; the edit limit as a full int; the clipboard through the grid's
// events; and lookup completion from the grid's list.
#include "grid/editing/extinplaceedit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <climits>

#include "grid/display/extgrid.h"
#include "grid/display/extutil.h"
#include "grid/display/gridbeep.h"
#include "platform/vcl/gridcanvas.h"
#include "grid/editing/celleditors.h"
#include "platform/rtl/sysutils.h"

namespace {

// Shows the grid's password character in password cells.
class TPasswordCharStyle : public QProxyStyle {
public:
    explicit TPasswordCharStyle(TExtStringGrid* grid) : grid_(grid) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter && grid_ && !grid_->PasswordChar.isNull())
            return grid_->PasswordChar.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QPointer<TExtStringGrid> grid_;
};

// The body's text with every line break as "\n" (no-break spaces kept).
QString plainBodyText(const QPlainTextEdit* body)
{
    QString t = body->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

QString withNewlines(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The multi-line body

TInplaceBody::TInplaceBody(TExtInplaceEdit* owner) : QPlainTextEdit(owner), owner_(owner)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
    document()->setDocumentMargin(2);
    // Lines break between words only: a word wider than the cell runs on (breaking inside words
    // costs the layout dearly on long texts).
    setWordWrapMode(QTextOption::WordWrap);
    hide();
}

bool TInplaceBody::event(QEvent* e)
{
    // Tab takes the edit's way: between cells with goTabs, else out of the grid.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return QCoreApplication::sendEvent(owner_, e);
    }
    return QPlainTextEdit::event(e);
}

void TInplaceBody::keyPressEvent(QKeyEvent* e)
{
    owner_->keyPress(e);
}

void TInplaceBody::keyReleaseEvent(QKeyEvent* e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    owner_->keyRelease(e);
}

void TInplaceBody::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    owner_->gainFocus(e->reason());
}

void TInplaceBody::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    owner_->leaveFocus(e);
}

void TInplaceBody::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    owner_->doubleClicked();
}

void TInplaceBody::contextMenuEvent(QContextMenuEvent* e)
{
    owner_->showMenu(createStandardContextMenu(), e->globalPos());
}

void TInplaceBody::inputMethodEvent(QInputMethodEvent* e)
{
    owner_->inputMethod(e);
}

void TInplaceBody::insertFromMimeData(const QMimeData* source)
{
    // Dropped and pasted text goes through the edit's paste rules.
    if (source && source->hasText())
        owner_->PasteText(source->text());
}

// ---------------------------------------------------------------------------------------------
// The edit

TExtInplaceEdit::TExtInplaceEdit(TExtStringGrid* grid) : TInplaceEdit(grid), grid_(grid)
{
    auto* style = new TPasswordCharStyle(grid);
    style->setParent(this);
    setStyle(style);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& value) {
        // A text set from outside shows in the body too.
        if (multiLine_ && !syncing_) {
            syncing_ = true;
            const bool loading = loading_;
            loading_ = true;
            body_->setPlainText(withNewlines(value));
            body_->moveCursor(QTextCursor::End);
            loading_ = loading;
            syncing_ = false;
        }
        if (!loading_ && grid_->OnEditChange)
            grid_->OnEditChange(grid_, grid_->RealColIndex(grid_->Col()), grid_->Row(), value);
        // A text that gets a line break, or outgrows a wrapping cell, goes on in the body.
        if (!loading_ && !multiLine_ && isVisible() && needsBody(value))
            useBody(true);
    });
}

bool TExtInplaceEdit::needsBody(const QString& Text) const
{
    if (!multiLineAllowed())
        return false;
    if (hasLineBreak(Text))
        return true;
    if (!wordWrap_ || Text.isEmpty())
        return false;
    // Wider than the cell leaves room for (its margins and the caret): the text wraps.
    const int room = grid_->MergedCellRect(grid_->Col(), grid_->Row()).width() - 8;
    return GridTextMeasurer().TextWidth(font(), Text) > room;
}

TEditorType TExtInplaceEdit::kind() const
{
    return grid_->CurrentEditor();
}

QPlainTextEdit* TExtInplaceEdit::Body() const
{
    return multiLine_ ? body_ : nullptr;
}

void TExtInplaceEdit::SetLengthLimit(int value)
{
    lengthLimit_ = value > 0 ? value : 0;
    // The edit holds a cell's text whole, however long it is, also beyond the limit: the limit
    // holds for what is typed, pasted or dropped, which the edit checks itself (line breaks
    // counted as the cell stores them).
    if (inputMask().isEmpty())
        setMaxLength(INT_MAX);
}

void TExtInplaceEdit::SetVAlign(TVAlignment value)
{
    vAlign_ = value;
    applyLook();
}

void TExtInplaceEdit::SetWordWrap(bool value)
{
    wordWrap_ = value;
    if (!multiLine_ && isVisible() && needsBody(text()))
        useBody(true);
    applyLook();
}

bool TExtInplaceEdit::multiLineAllowed() const
{
    return grid_->Navigation.AllowCtrlEnter && kind() != edPassword && inputMask().isEmpty();
}

void TExtInplaceEdit::UpdateContents()
{
    const int limit = GridEditLimit();
    lengthLimit_ = limit > 0 ? limit : 0;
    // Loading the cell's text is no change by the user.
    loading_ = true;
    TInplaceEdit::UpdateContents();
    loading_ = false;
    // Line breaks typed later take the form the cell's text has (CR LF when it has none).
    const QString t = text();
    const int at = int(t.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    lineBreak_ = at < 0 ? QStringLiteral("\r\n")
                 : (t.at(at) == QLatin1Char('\r') && at + 1 < t.size() && t.at(at + 1) == QLatin1Char('\n'))
                     ? QStringLiteral("\r\n")
                     : QString(t.at(at));

    // The cell's colours, font and word wrap as the cell is painted (without the selection).
    const TGridCoord b = grid_->BaseCell(grid_->Col(), grid_->Row());
    TMeasureCanvas measure;
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    bool wrap = false;
    TColor colorTo = clNone;
    TGridDrawState state(gdFocused);
    grid_->GetCellAppearance(measure, b.X, b.Y, h, v, wrap, colorTo, true, false, false, state);
    wordWrap_ = wrap;
    // Set only when they differ: each change repolishes the edit.
    const QColor back = ToQColor(measure.Brush.Color);
    const QColor fore = ToQColor(measure.FontColor);
    QPalette pal = palette();
    if (pal.color(QPalette::Base) != back || pal.color(QPalette::Window) != back || pal.color(QPalette::Text) != fore) {
        pal.setColor(QPalette::Base, back);
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::Text, fore);
        setPalette(pal);
    }
    if (font() != measure.Font)
        setFont(measure.Font);

    // Texts of several lines, and those that wrap in the cell, go into the body.
    const bool multi = needsBody(t);
    if (multi != multiLine_ || multi)
        useBody(multi);
    SetLengthLimit(lengthLimit_);
    applyLook();
    autoComplete_ = false;
}

void TExtInplaceEdit::applyLook()
{
    // A password cell shows the grid's password character (read anew, as at a change of style).
    if (kind() == edPassword) {
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(this, &styleChange);
    }
    setEchoMode(kind() == edPassword ? QLineEdit::Password : QLineEdit::Normal);
    const Qt::Alignment horizontal = vAlign_ == vtaTop ? Qt::AlignLeft : Qt::AlignRight;
    setAlignment(horizontal | Qt::AlignTop);
    setTextMargins(0, 1, 0, 0);
    if (body_) {
        QTextOption option = body_->document()->defaultTextOption();
        option.setAlignment(horizontal);
        body_->document()->setDefaultTextOption(option);
        body_->setLineWrapMode(wordWrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }
}

void TExtInplaceEdit::useBody(bool on)
{
    const bool focused = hasFocus();
    switching_ = true;
    if (on) {
        if (!body_) {
            body_ = new TInplaceBody(this);
            connect(body_, &QPlainTextEdit::textChanged, this, [this] {
                if (syncing_)
                    return;
                // The body's text into the edit's own, as the cell will store it.
                syncing_ = true;
                const bool changed = storedForm(plainBodyText(body_)) != text();
                if (changed)
                    setText(storedForm(plainBodyText(body_)));
                syncing_ = false;
                if (changed && !loading_)
                    setModified(true);
            });
        }
        // The text and the selection move over to the body.
        const QString t = text();
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int length = int(selectedText().size());
        auto shownPos = [&](int pos) { return pos - int(t.left(pos).count(QLatin1String("\r\n"))); };
        const bool modified = isModified();
        syncing_ = true;
        const bool loading = loading_;
        loading_ = true;
        body_->setPlainText(withNewlines(t));
        loading_ = loading;
        syncing_ = false;
        setMaxLength(INT_MAX);
        multiLine_ = true;
        body_->setGeometry(rect());
        applyLook();
        SetSel(shownPos(start), shownPos(start + length) - shownPos(start));
        setFocusProxy(body_);
        body_->show();
        if (focused)
            body_->setFocus(Qt::OtherFocusReason);
        setModified(modified);
    } else if (body_) {
        multiLine_ = false;
        setFocusProxy(nullptr);
        body_->hide();
        if (focused)
            setFocus(Qt::OtherFocusReason);
    }
    switching_ = false;
}

void TExtInplaceEdit::Move(const QRect& rect)
{
    // The edit covers the cell with its merged span, less its right and bottom pixel as every
    // cell editor, so that the cell's grid lines stay in view; in right-to-left order it starts
    // one pixel further right.
    QRect r = grid_->MergedCellRect(grid_->Col(), grid_->Row());
    if (r.isEmpty())
        r = rect;
    if (grid_->layoutDirection() == Qt::RightToLeft)
        r.setLeft(r.left() + 1);
    TInplaceEdit::Move(EditorBounds(edNormal, r));
}

void TExtInplaceEdit::resizeEvent(QResizeEvent* e)
{
    TInplaceEdit::resizeEvent(e);
    if (body_)
        body_->setGeometry(rect());
}

// --- the text and selection of the body in use ---------------------------------------------------

QString TExtInplaceEdit::EditText() const
{
    return multiLine_ ? plainBodyText(body_) : text();
}

int TExtInplaceEdit::SelStart() const
{
    if (multiLine_)
        return body_->textCursor().selectionStart();
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TExtInplaceEdit::SelLength() const
{
    if (multiLine_) {
        const QTextCursor c = body_->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return int(selectedText().size());
}

void TExtInplaceEdit::SetSel(int Start, int Length)
{
    const int size = int(EditText().size());
    const int anchor = std::clamp(Start, 0, size);
    const int caret = std::clamp(Start + Length, 0, size);
    if (multiLine_) {
        QTextCursor c = body_->textCursor();
        c.setPosition(anchor);
        c.setPosition(caret, QTextCursor::KeepAnchor);
        body_->setTextCursor(c);
    } else if (anchor == caret) {
        setCursorPosition(caret);
    } else {
        setSelection(anchor, caret - anchor);
    }
}

QString TExtInplaceEdit::storedForm(const QString& shown) const
{
    if (!multiLine_ || lineBreak_ == QLatin1String("\n"))
        return shown;
    QString s = shown;
    s.replace(QLatin1Char('\n'), lineBreak_);
    return s;
}

int TExtInplaceEdit::storedLength(const QString& shown) const
{
    if (!multiLine_)
        return int(shown.size());
    return int(shown.size() + shown.count(QLatin1Char('\n')) * (lineBreak_.size() - 1));
}

void TExtInplaceEdit::replaceSelection(const QString& s)
{
    if (multiLine_)
        body_->textCursor().insertText(s);
    else
        insert(s);
}

void TExtInplaceEdit::setEditText(const QString& s)
{
    if (multiLine_)
        body_->setPlainText(s);
    else
        setText(s);
}

// --- typed characters ------------------------------------------------------------------------------

bool TExtInplaceEdit::acceptChar(QString& ch, bool keypad)
{
    const TFormatSettings& fs = FormatSettings();
    if (keypad && grid_->ExcelStyleDecimalSeparator && ch == QLatin1String("."))
        ch = fs.DecimalSeparator;
    // The text kinds take any character (a surrogate pair too), the case kinds in their case.
    switch (kind()) {
    case edNormal:
    case edPassword:
    case edMixedCase:
        return true;
    case edCapital:
    case edUpperCase:
        ch = ch.toUpper();
        return true;
    case edLowerCase:
        ch = ch.toLower();
        return true;
    default:
        break;
    }
    // A character beyond the basic plane (a surrogate pair) is no digit, separator or sign.
    if (ch.size() != 1) {
        if (kind() == edNumeric || kind() == edPositiveNumeric)
            GridBeep();
        return false;
    }
    const QChar c = ch.at(0);
    // What stays of the text once the selection is typed over, and where the character lands.
    const int at = SelStart();
    QString rest = EditText();
    rest.remove(at, SelLength());
    const QChar minus = QLatin1Char('-');
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    switch (kind()) {
    case edNumeric:
        if (c == minus) {
            if (rest.contains(minus) || at != 0) {
                GridBeep();
                return false;
            }
            return true;
        }
        if (!digit)
            GridBeep();
        return digit;
    case edPositiveNumeric:
        if (!digit)
            GridBeep();
        return digit;
    case edFloat:
        if (c == fs.ThousandSeparator && c != fs.DecimalSeparator)
            return false;
        if (c == fs.DecimalSeparator)
            return !rest.contains(fs.DecimalSeparator);
        if (c == minus) {
            if (rest.contains(minus) || at != 0) {
                GridBeep();
                return false;
            }
            return true;
        }
        return digit;
    default:
        return false;
    }
}

void TExtInplaceEdit::typeUnit(QString ch, bool keypad)
{
    if (lengthLimit_ > 0 && SelLength() == 0 && storedLength(EditText()) + int(ch.size()) > lengthLimit_)
        return;
    if (!acceptChar(ch, keypad))
        return;
    if (kind() == edMixedCase) {
        // The text is rewritten in one step, so that the grid hears of one change per key.
        const int at = SelStart();
        QString merged = EditText();
        merged.remove(at, SelLength());
        merged.insert(at, ch);
        setEditText(MixedCaseName(merged));
        SetSel(at + int(ch.size()), 0);
    } else {
        replaceSelection(ch);
    }
    setModified(true);
}

void TExtInplaceEdit::typeText(const QString& s, bool keypad)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const bool pair = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate();
        typeUnit(s.mid(i, pair ? 2 : 1), keypad);
        if (pair)
            ++i;
    }
}

void TExtInplaceEdit::TypeKey(QChar ch, bool Keypad)
{
    typeUnit(QString(ch), Keypad);
}

void TExtInplaceEdit::TypeChar(QChar ch)
{
    autoComplete_ = true;
    TypeKey(ch, false);
    lookupComplete();
}

void TExtInplaceEdit::TypeStartChar(QChar ch)
{
    SetSel(0, int(EditText().size()));
    if (ch == QLatin1Char('\b')) {
        replaceSelection(QString());
        setModified(true);
    } else {
        TypeChar(ch);
    }
}

// --- the clipboard ---------------------------------------------------------------------------------

void TExtInplaceEdit::PasteText(const QString& Text)
{
    QString pasted = Text;
    bool allow = true;
    if (grid_->OnClipboardBeforePasteCell)
        grid_->OnClipboardBeforePasteCell(this, grid_->RealColIndex(grid_->Col()), grid_->Row(), pasted, allow);
    if (!allow)
        return;
    // Lines pasted into a cell that takes them go into the body.
    if (hasLineBreak(pasted) && !multiLine_ && multiLineAllowed())
        useBody(true);
    if (multiLine_)
        pasted = withNewlines(pasted);
    if (lengthLimit_ > 0 && storedLength(pasted) > lengthLimit_)
        return;
    const bool replacing = SelLength() > 0;
    const int at = SelStart();
    QString merged = EditText();
    merged.remove(at, SelLength());
    merged.insert(at, pasted);
    if (lengthLimit_ > 0 && storedLength(merged) > lengthLimit_)
        return;
    if (grid_->OnClipboardPaste)
        grid_->OnClipboardPaste(this, allow);
    if (!allow)
        return;
    switch (kind()) {
    case edNumeric:
        if (IsNumberText(merged) != ntInteger)
            return;
        break;
    case edPositiveNumeric:
        // Only what typing could give: digits, no sign.
        if (IsNumberText(merged) != ntInteger || merged.contains(QLatin1Char('-')))
            return;
        break;
    case edFloat:
        if (IsNumberText(merged) == ntNoNumber)
            return;
        break;
    case edMixedCase:
        merged = MixedCaseName(merged);
        break;
    case edLowerCase:
        merged = merged.toLower();
        break;
    case edUpperCase:
        merged = merged.toUpper();
        break;
    default:
        break;
    }
    // A paste that changes nothing (an empty text, or the selection pasted over itself) is no
    // change by the user.
    if (merged == EditText())
        return;
    setEditText(merged);
    if (replacing)
        SetSel(at, int(pasted.size()));
    else
        SetSel(at + int(pasted.size()), 0);
    setModified(true);
}

void TExtInplaceEdit::CopyToClipboard()
{
    bool allow = true;
    if (grid_->OnClipboardCopy)
        grid_->OnClipboardCopy(this, allow);
    if (!allow)
        return;
    if (multiLine_)
        body_->copy();
    else
        copy();
}

void TExtInplaceEdit::CutToClipboard()
{
    bool allow = true;
    if (grid_->OnClipboardCut)
        grid_->OnClipboardCut(this, allow);
    if (!allow || SelLength() == 0)
        return;
    if (multiLine_)
        body_->cut();
    else
        cut();
    setModified(true);
}

void TExtInplaceEdit::dropEvent(QDropEvent* e)
{
    // Text dragged in from elsewhere goes in as a paste does, where it is dropped; a drag inside
    // the edit moves its own text, and a masked edit keeps its mask's rules.
    const QMimeData* mime = e->mimeData();
    if (e->source() == this || !inputMask().isEmpty() || !mime || !mime->hasText()) {
        TInplaceEdit::dropEvent(e);
        return;
    }
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    PasteText(mime->text());
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void TExtInplaceEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection clipboard by the paste rules too.
    QClipboard* clipboard = QApplication::clipboard();
    if (e->button() == Qt::MiddleButton && clipboard->supportsSelection() && inputMask().isEmpty() &&
        rect().contains(e->position().toPoint())) {
        const QMimeData* mime = clipboard->mimeData(QClipboard::Selection);
        if (mime && mime->hasText()) {
            SetSel(SelStart() + SelLength(), 0);
            PasteText(mime->text());
        }
        e->accept();
        return;
    }
    TInplaceEdit::mouseReleaseEvent(e);
}

void TExtInplaceEdit::inputMethodEvent(QInputMethodEvent* e)
{
    inputMethod(e);
}

void TExtInplaceEdit::inputMethod(QInputMethodEvent* e)
{
    const QString commit = e->commitString();
    if ((commit.isEmpty() && e->replacementLength() == 0) || !inputMask().isEmpty()) {
        if (multiLine_)
            body_->BaseInputMethod(e);
        else
            TInplaceEdit::inputMethodEvent(e);
        return;
    }
    // The composing text as the input method has it, without the committed text...
    QInputMethodEvent compose(e->preeditString(), e->attributes());
    if (multiLine_)
        body_->BaseInputMethod(&compose);
    else
        TInplaceEdit::inputMethodEvent(&compose);
    // ...which replaces the text the method names (relative to the caret) and is typed.
    if (e->replacementLength() > 0) {
        SetSel(SelStart() + e->replacementStart(), e->replacementLength());
        if (commit.isEmpty()) {
            replaceSelection(QString());
            setModified(true);
        }
    }
    autoComplete_ = true;
    typeText(commit, false);
    lookupComplete();
    e->accept();
}

void TExtInplaceEdit::contextMenuEvent(QContextMenuEvent* e)
{
    showMenu(createStandardContextMenu(), e->globalPos());
}

void TExtInplaceEdit::showMenu(QMenu* menu, const QPoint& globalPos)
{
    // The menu's clipboard entries go the same way as the keys.
    for (QAction* a : menu->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("edit-paste") || name == QLatin1String("edit-copy") ||
            name == QLatin1String("edit-cut")) {
            a->disconnect();
            if (name == QLatin1String("edit-paste"))
                connect(a, &QAction::triggered, this, [this] {
                    const QMimeData* mime = QApplication::clipboard()->mimeData();
                    if (mime && mime->hasText())
                        PasteText(mime->text());
                });
            else if (name == QLatin1String("edit-copy"))
                connect(a, &QAction::triggered, this, [this] { CopyToClipboard(); });
            else
                connect(a, &QAction::triggered, this, [this] { CutToClipboard(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

// --- lookup completion -----------------------------------------------------------------------------

void TExtInplaceEdit::lookupComplete()
{
    if (!autoComplete_ || SelLength() > 0 || !grid_->Lookup || grid_->LookupItems.Count() == 0)
        return;
    // Completes only at the end of the text, so that typing inside it never drops what follows.
    const QString typed = EditText();
    const int at = SelStart();
    if (at == 0 || at != typed.size())
        return;
    const Qt::CaseSensitivity cs = grid_->LookupCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < grid_->LookupItems.Count(); ++i) {
        const QString& entry = grid_->LookupItems.Strings(i);
        if (!entry.startsWith(typed, cs))
            continue;
        // An entry longer than the edit limit could only go in cut: it is passed over.
        if (lengthLimit_ > 0 && storedLength(entry) > lengthLimit_)
            continue;
        if (entry.size() > typed.size()) {
            setEditText(typed + entry.mid(typed.size()));
            SetSel(int(entry.size()), int(typed.size() - entry.size()));
            setModified(true);
        }
        return;
    }
}
