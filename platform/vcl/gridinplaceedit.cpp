// The grid's inplace editor: the edit box over the current cell, its list and ellipsis button
// variant, and how TCustomGrid shows, hides and places it.
#include "platform/vcl/grids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>
#include <climits>

// ---------------------------------------------------------------------------------------------
// TInplaceEdit

TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : QLineEdit(grid->viewport()), grid_(grid)
{
    // The edit draws no frame of its own, and it stays hidden until the grid first places it with
    // Move.
    setFrame(false);
    hide();
}

void TInplaceEdit::UpdateContents()
{
    const int col = grid_->Col();
    const int row = grid_->Row();
    // The text shown on entry is kept so that Escape can put it back and TypeChar can tell what
    // changed.
    originalText_ = grid_->GetEditText(col, row);
    setInputMask(EditMaskToInputMask(grid_->GetEditMask(col, row)));
    // No limit lets the edit hold a cell's text whole, however long it is; a limit holds for
    // what the user types, never cutting a longer text the cell already has.
    const int limit = grid_->GetEditLimit();
    // For example, a limit of 10 with a 15-character cell text gives a maximum length of 15.
    setMaxLength(limit > 0 ? std::max(limit, int(originalText_.size())) : INT_MAX);
    setText(originalText_);
    setModified(false);
    setFont(grid_->font());
}

int TInplaceEdit::GridEditLimit() const
{
    return grid_->GetEditLimit();
}

void TInplaceEdit::Move(const QRect& rect)
{
    // Move is called on every placement, so a visible edit is only moved and resized, and a hidden
    // one is also shown.
    setGeometry(rect);
    if (!isVisible())
        show();
}

bool TInplaceEdit::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            // With goTabs the grid moves between cells on Tab, so the edit must not pass the focus on.
            if (grid_->Options() & goTabs) {
                // Calling keyPressEvent directly runs the Tab case below (or an override's), so
                // the grid's KeyDown moves to the next cell instead of QLineEdit moving the focus.
                keyPressEvent(ke);
                return true;
            }
            // Otherwise Tab leaves the grid as it does from the grid itself. The edit, made when
            // first needed, stands at the end of the window's Tab order, so the key goes to the
            // grid once the edit has handed it the focus (which ends editing, keeping the text).
            if (!(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                grid_->setFocus(Qt::TabFocusReason);
                // A text the cell refused keeps the focus in the edit: the key goes nowhere.
                if (!grid_->hasFocus())
                    return true;
                // The key is sent again as a fresh event to the grid, which now has the focus, so
                // the grid's own Tab handling takes it out of the grid.
                QKeyEvent again(ke->type(), ke->key(), ke->modifiers(), ke->text());
                QCoreApplication::sendEvent(grid_, &again);
                return true;
            }
        }
    }
    return QLineEdit::event(e);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    const Qt::KeyboardModifiers shift = e->modifiers();
    switch (key) {
    case Qt::Key_Escape:
        // The text is restored before CancelEditor, and modified is cleared, so that no later
        // write reaches the cell.
        setText(originalText_);
        setModified(false);
        grid_->CancelEditor();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        QChar ch = QLatin1Char('\r');
        // Hiding writes a modified text to the cell; showing again reloads the cell and selects
        // it, so the editor stays open on the stored value.
        if (grid_->Options() & goAlwaysShowEditor) {
            grid_->HideEditor();
            grid_->ShowEditor();
        } else {
            // Without goAlwaysShowEditor, Enter reaches the grid as a carriage-return character,
            // and the grid decides what it does.
            grid_->KeyPress(ch);
        }
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        grid_->KeyDown(key, shift);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (grid_->Options() & goTabs) {
            grid_->KeyDown(key, shift);
            return;
        }
        break;
    default:
        break;
    }
    // Chords with Ctrl, Alt or Meta skip the check, so shortcuts still reach QLineEdit; a
    // printable character the grid refuses beeps and is swallowed before QLineEdit can insert it.
    if (!(shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        for (QChar c : e->text())
            if (c.isPrint() && !grid_->CanEditAcceptKey(c)) {
                QApplication::beep();
                e->accept();
                return;
            }
    QLineEdit::keyPressEvent(e);
}

void TInplaceEdit::TypeChar(QChar ch)
{
    insert(QString(ch));
    setModified(true);
}

void TInplaceEdit::SelectOnShow()
{
    selectAll();
}

void TInplaceEdit::TypeStartChar(QChar ch)
{
    selectAll();
    // The whole text is selected first, so a backspace that opens the editor empties it, and any
    // other character replaces the text.
    if (ch == QLatin1Char('\b')) {
        del();
        setModified(true);
    } else {
        TypeChar(ch);
    }
}

void TInplaceEdit::WriteTextToCell()
{
    // While HideEditor or CancelEditor hold editorBusy_, nothing is written, and an unmodified
    // text never reaches the cell.
    if (grid_->editorBusy_ || !isModified())
        return;
    grid_->SetEditText(grid_->Col(), grid_->Row(), text());
    setModified(false);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Leaving the editor for another control ends editing and keeps what was typed; a popup
    // (a context menu) or another window takes the focus only for a while.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason || grid_->editorBusy_ ||
        !isVisible())
        return;
    // The editor's own drop-down list keeps the editing going.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == this)
            return;
    // With goAlwaysShowEditor the editor stays visible: a modified text is only written to the
    // cell, and the editor is not hidden.
    if (grid_->Options() & goAlwaysShowEditor) {
        if (isModified()) {
            grid_->SetEditText(grid_->Col(), grid_->Row(), text());
            setModified(false);
        }
    } else {
        grid_->HideEditor();
    }
    // DoExit runs only when focusLeftGrid judges that the focus went outside the grid, not when it
    // went back to the grid itself.
    if (grid_->focusLeftGrid(e->reason()))
        grid_->DoExit();
}

// ---------------------------------------------------------------------------------------------
// TInplaceEditList

TInplaceEditList::TInplaceEditList(TCustomGrid* grid) : TInplaceEdit(grid)
{
    button_ = new QToolButton(this);
    button_->setCursor(Qt::ArrowCursor);
    // Without focus, a click on the button leaves the focus in the edit, so focusOutEvent does not
    // end the editing.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->hide();
    connect(button_, &QToolButton::clicked, this, [this] { buttonClicked(); });
}

void TInplaceEditList::SetEditStyle(TEditStyle value)
{
    editStyle_ = value;
    button_->setVisible(value != esSimple);
    button_->setText(value == esEllipsis ? QStringLiteral("...") : QString());
    button_->setArrowType(value == esPickList ? Qt::DownArrow : Qt::NoArrow);
    const int w = value == esSimple ? 0 : button_->sizeHint().width();
    // The right text margin reserves the button's width so the text never runs under it;
    // resizeEvent(nullptr) then places the button at once.
    setTextMargins(0, 0, w, 0);
    resizeEvent(nullptr);
}

void TInplaceEditList::resizeEvent(QResizeEvent* e)
{
    // A null event comes from SetEditStyle and only repositions the button, skipping the base
    // handler.
    if (e)
        TInplaceEdit::resizeEvent(e);
    // The button is at most 4 pixels wider than the edit is tall: at height 20 with a 30-pixel
    // hint it is 24 wide, flush right.
    const int w = std::min(button_->sizeHint().width(), height() + 4);
    button_->setGeometry(width() - w, 0, w, height());
}

void TInplaceEditList::buttonClicked()
{
    if (editStyle_ == esPickList) {
        // In the pick-list style, the button toggles the list, and closing it this way accepts
        // nothing.
        if (ListVisible())
            CloseUp(false);
        else
            DropDown();
    } else if (editStyle_ == esEllipsis && OnEditButtonClick) {
        OnEditButtonClick();
    }
}

bool TInplaceEditList::ListVisible() const
{
    return list_ && list_->isVisible();
}

void TInplaceEditList::DropDown()
{
    if (editStyle_ != esPickList || pickList_.isEmpty() || ListVisible())
        return;
    // The popup list is built on first use; the filters on the list and its viewport let Enter and
    // Escape close it, and a click accepts the item.
    if (!list_) {
        list_ = new QListWidget(this);
        list_->setWindowFlags(Qt::Popup);
        list_->setFocusPolicy(Qt::NoFocus);
        list_->installEventFilter(this);
        list_->viewport()->installEventFilter(this);
        connect(list_, &QListWidget::itemClicked, this, [this] { CloseUp(true); });
    }
    list_->clear();
    list_->addItems(pickList_);
    const auto found = list_->findItems(text(), Qt::MatchFixedString);
    // A case-insensitive exact match of the current text becomes the current row; otherwise the
    // first entry does.
    list_->setCurrentRow(found.isEmpty() ? 0 : list_->row(found.first()));
    const int rows = std::min<int>(int(pickList_.size()), 7);
    // At most 7 rows show: 10 entries with 16-pixel rows and a 1-pixel frame give 7*16+2 = 114
    // pixels.
    const int h = rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth();
    // A Popup is a top-level window, so the edit's bottom-left is mapped to global coordinates to
    // place the list just below it.
    list_->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), h)));
    list_->show();
    list_->setFocus();
}

void TInplaceEditList::CloseUp(bool Accept)
{
    if (!ListVisible())
        return;
    // The current item is read before hiding, and focus returns to the edit, so editing continues
    // after the list closes.
    QListWidgetItem* item = list_->currentItem();
    list_->hide();
    setFocus();
    // Choosing the entry already shown leaves the modified flag untouched.
    if (Accept && item && item->text() != text()) {
        setText(item->text());
        setModified(true);
    }
}

bool TInplaceEditList::eventFilter(QObject* watched, QEvent* e)
{
    if (list_ && (watched == list_ || watched == list_->viewport()) && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            CloseUp(true);
            return true;
        case Qt::Key_Escape:
            CloseUp(false);
            return true;
        default:
            break;
        }
    }
    return TInplaceEdit::eventFilter(watched, e);
}

void TInplaceEditList::TypeChar(QChar ch)
{
    // Only with listOnly_ and a non-empty pick list is typing limited to the list's entries.
    if (!listOnly_ || pickList_.isEmpty()) {
        TInplaceEdit::TypeChar(ch);
        return;
    }
    // The text before the selection (or the cursor) plus the new character is the prefix to match.
    const int keep = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString typed = text().left(keep) + ch;
    for (const QString& entry : pickList_) {
        if (entry.startsWith(typed, Qt::CaseInsensitive)) {
            setText(entry);
            // A negative length selects backwards: with the entry "Apple" and the prefix "ap",
            // "ple" is selected and the cursor stays after "Ap", so the next character extends the
            // prefix.
            setSelection(entry.size(), typed.size() - entry.size());
            setModified(true);
            return;
        }
    }
    QApplication::beep();
}

void TInplaceEditList::keyPressEvent(QKeyEvent* e)
{
    const bool altDown = e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier);
    // Alt+Down or F4 opens the list in the pick-list style.
    if (editStyle_ == esPickList && (altDown || e->key() == Qt::Key_F4)) {
        DropDown();
        return;
    }
    if (editStyle_ == esEllipsis && e->key() == Qt::Key_Return && (e->modifiers() & Qt::ControlModifier)) {
        buttonClicked();
        return;
    }
    // In list-only mode, printable keys go through TypeChar and bypass the base class's
    // CanEditAcceptKey check.
    if (listOnly_ && !pickList_.isEmpty() && !e->text().isEmpty() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && e->text().at(0).isPrint()) {
        for (QChar c : e->text())
            TypeChar(c);
        e->accept();
        return;
    }
    TInplaceEdit::keyPressEvent(e);
}

// --- the inplace editor -----------------------------------------------------------------------

void TCustomGrid::SetEditorMode(bool value)
{
    if (value)
        ShowEditor();
    else
        HideEditor();
}

bool TCustomGrid::CanEditShow()
{
    // Editing needs goEditing, no whole-row selection, and a current cell outside the fixed rows
    // and columns.
    return (options_ & goEditing) && !(options_ & goRowSelect) && Col() >= FixedCols() && Row() >= FixedRows();
}

TInplaceEdit* TCustomGrid::CreateEditor()
{
    return new TInplaceEdit(this);
}

void TCustomGrid::ShowEditor()
{
    if (editorBusy_ || !CanEditShow())
        return;
    // The cell is brought into view before placing, since placeEditor hides the editor when the
    // cell's rectangle is empty.
    ClampInView(Col(), Row());
    if (!editor_)
        editor_ = CreateEditor();
    // editorMode_ must be set before placeEditor, which does nothing while it is false.
    editorMode_ = true;
    editor_->UpdateContents();
    placeEditor();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->SelectOnShow();
    InvalidateCell(Col(), Row());
}

void TCustomGrid::ShowEditorChar(QChar ch)
{
    ShowEditor();
    // ShowEditor may have declined (busy, or CanEditShow false), so the start character is typed
    // only into a shown editor.
    if (!editorMode_ || !editor_)
        return;
    editor_->TypeStartChar(ch);
}

void TCustomGrid::HideEditor()
{
    if (!editorMode_ || editorBusy_)
        return;
    // editorBusy_ stops the focus-out that hide() causes from writing or hiding again, and it is
    // cleared on a throw so the grid can retry.
    editorBusy_ = true;
    if (editor_ && editor_->isModified()) {
        // A refused value keeps the editor open with what the user typed.
        try {
            SetEditText(Col(), Row(), editor_->text());
        } catch (...) {
            editorBusy_ = false;
            throw;
        }
        editor_->setModified(false);
    }
    editorMode_ = false;
    if (editor_) {
        const bool hadFocus = editor_->hasFocus();
        editor_->hide();
        // Focus returns to the grid only if the editor held it, so focus already moved elsewhere
        // is not taken back.
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
    InvalidateCell(Col(), Row());
    editorBusy_ = false;
    // EditorHidden runs after the busy flag is cleared, so it may show the editor again.
    EditorHidden();
}

void TCustomGrid::CancelEditor()
{
    if (!editorMode_)
        return;
    editorBusy_ = true;
    if (editor_) {
        editor_->setModified(false);
        if (!(options_ & goAlwaysShowEditor)) {
            const bool hadFocus = editor_->hasFocus();
            editor_->hide();
            if (hadFocus)
                setFocus(Qt::OtherFocusReason);
        }
    }
    // Under goAlwaysShowEditor, editor mode stays on only while the editor is still visible.
    editorMode_ = (options_ & goAlwaysShowEditor) && editor_ && editor_->isVisible();
    InvalidateCell(Col(), Row());
    editorBusy_ = false;
    EditorHidden();
}

void TCustomGrid::InvalidateEditor()
{
    if (!editorMode_ || !editor_ || editorBusy_)
        return;
    // The contents are reloaded from the cell, dropping any typed text, then the editor is placed
    // again.
    editor_->UpdateContents();
    placeEditor();
    InvalidateCell(Col(), Row());
}

void TCustomGrid::placeEditor()
{
    if (!editorMode_ || !editor_)
        return;
    // An empty cell rectangle hides the editor; otherwise Move shows it over the cell.
    const QRect r = CellRect(Col(), Row());
    if (r.isEmpty())
        editor_->hide();
    else
        editor_->Move(r);
}
