// The custom editor link, the rich-text cell editor and the cell editor of edCustom cells.
#include "grid/editing/editlink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include "grid/display/extcgrid.h"
#include "grid/display/extgrid.h"
#include "grid/display/extrichedit.h"
#include "grid/editing/celleditors.h"
#include "grid/editing/editorwrappers.h"

// --- the link -------------------------------------------------------------------------------------------

TEditLink::TEditLink(QObject* Owner) : QObject(Owner) {}

// The event filter comes off the watched control first, so that the control sends no more keys to
// a link being destroyed. The popup has no parent, so the link deletes it here.
TEditLink::~TEditLink()
{
    if (watched_)
        watched_->removeEventFilter(this);
    delete popup_.data();
}

namespace {

// The popup of a link: hiding it (a click elsewhere closes a popup) tells the link.
class TLinkPopup : public QWidget {
public:
    // A top-level popup window, which the toolkit closes on a click outside it. The callback runs
    // on every hide, including the hides the link makes itself.
    explicit TLinkPopup(std::function<void()> hidden)
        : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), hidden_(std::move(hidden))
    {
    }

protected:
    void hideEvent(QHideEvent* e) override
    {
        // The base hide is handled first. The callback may be empty.
        QWidget::hideEvent(e);
        if (hidden_)
            hidden_();
    }

private:
    std::function<void()> hidden_;
};

}  // namespace

// Made on the first call and reused after that. Its hide reaches popupHidden of this link.
QWidget* TEditLink::PopupForm()
{
    if (!popup_)
        popup_ = new TLinkPopup([this] { popupHidden(); });
    return popup_;
}

// True for a key the grid handles instead of the editor. A navigation key counts unless its Want
// flag claims it for the editor: with WantKeyUpDown set, Up returns false and stays in the
// control. Tab and Backtab always count, and every other key never does.
bool TEditLink::isGridKey(int Key) const
{
    switch (Key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        return !WantKeyUpDown;
    case Qt::Key_Left:
    case Qt::Key_Right:
        return !WantKeyLeftRight;
    case Qt::Key_Home:
    case Qt::Key_End:
        return !WantKeyHomeEnd;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !WantKeyPriorNext;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !WantKeyReturn;
    case Qt::Key_Escape:
        return !WantKeyEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

// Does nothing without a grid or for a key the editor keeps. Otherwise it sets Key to 0, which
// tells the caller the key was used. Escape then cancels, and any other key moves the grid's
// editing.
void TEditLink::EditKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    if (!Grid || !isGridKey(Key))
        return;
    const QPointer<TExtStringGrid> grid(Grid);
    if (Key == Qt::Key_Escape) {
        // Editing ends with nothing written.
        Key = 0;
        Grid->CancelInplaceEditor();
        return;
    }
    const int key = Key;
    Key = 0;
    // Navigating moves the focus and may hide the popup. While this flag is set, popupHidden
    // treats that hide as the link's own and does not commit a second time.
    refocusing_ = true;
    // Shift+Enter advances backwards.
    grid->EditorKeyNavigate(key, Shift, !(Shift & Qt::ShiftModifier));
    refocusing_ = false;
}

void TEditLink::SetFocus(bool Value)
{
    // With no edit control there is nothing to focus, so losing focus hands it to the grid.
    QWidget* c = GetEditControl();
    if (!c) {
        if (!Value && Grid)
            Grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Value) {
        c->setVisible(true);
        c->setEnabled(true);
        // Only one control is watched at a time. The filter moves to the new control, so its keys
        // reach eventFilter.
        if (watched_ != c) {
            if (watched_)
                watched_->removeEventFilter(this);
            watched_ = c;
            c->installEventFilter(this);
        }
        c->setFocus(Qt::OtherFocusReason);
    } else if (Grid) {
        // Flagged so that a popup hidden by this focus move is not taken for a click elsewhere.
        refocusing_ = true;
        Grid->setFocus(Qt::OtherFocusReason);
        refocusing_ = false;
    }
}

void TEditLink::SetRect(const QRect& R)
{
    QWidget* c = GetEditControl();
    if (!c)
        return;
    // Width and height shrink by the grid line width so the cell's right and bottom lines stay
    // visible. For example, a 100×20 cell with 1-pixel lines gives a 99×19 control. Without a
    // grid, 1 pixel is assumed.
    const int line = Grid ? Grid->GridLineWidth() : 1;
    c->setGeometry(R.left(), R.top(), R.width() - line, R.height() - line);
}

void TEditLink::SetVisible(bool Value)
{
    if (QWidget* c = GetEditControl())
        c->setVisible(Value);
}

bool TEditLink::eventFilter(QObject* o, QEvent* e)
{
    // Only the watched control's key presses and shortcut overrides are handled, and only while
    // the grid shows an editor.
    if (o != watched_ || !Grid || !Grid->EditorShown())
        return false;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Tab moves between cells only while the grid has goTabs; otherwise it leaves the grid, both
    // ways alike.
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !(Grid->Options() & goTabs)) {
        // Ctrl+Tab and Alt+Tab go on unfiltered.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // The focus leaves on the key press alone. Both event types are eaten, so no window
        // shortcut takes the Tab.
        if (e->type() == QEvent::KeyPress)
            LeaveGridByTab(*Grid, k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
        e->accept();
        return true;
    }
    // Keys the grid does not handle stay with the control. Movement keys are kept from reaching
    // the grid behind it.
    if (!isGridKey(k->key()))
        return KeepKeyInControl(static_cast<QWidget*>(o), e);
    // Accepting the override makes the grid key arrive as a key press, not as a window shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    // The press is filtered out only when EditKeyDown used the key by zeroing it.
    int key = k->key();
    EditKeyDown(o, key, k->modifiers());
    return key == 0;
}

// Records the grid and cell. It has to come before SetRect and the focus calls, which read Grid.
void TEditLink::BeginEdit(TExtStringGrid& AGrid, int RealCol, int ARow)
{
    Grid = &AGrid;
    editCell_ = {RealCol, ARow};
}

void TEditLink::EndEdit()
{
    // While set, hiding the popup below is not taken by popupHidden as a commit.
    ending_ = true;
    if (watched_)
        watched_->removeEventFilter(this);
    QWidget* c = GetEditControl();
    // Read before hiding, because hiding a focused widget makes the toolkit move the focus
    // elsewhere. hadFocus then gives it back to the grid.
    const bool hadFocus = c && (c->hasFocus() || c->isAncestorOf(QApplication::focusWidget()));
    if (EditStyle == esInplace)
        SetVisible(false);
    if (c)
        c->setVisible(false);
    watched_ = nullptr;
    if (EditStyle == esPopup && popup_) {
        // The editor is destroyed before its popup is hidden.
        DestroyEditor();
        popup_->hide();
    }
    if (hadFocus && Grid)
        Grid->setFocus(Qt::OtherFocusReason);
    ending_ = false;
}

void TEditLink::HideEditLink()
{
    if (!Grid)
        return;
    // Commit: the value goes into the cell (when changed), then editing ends.
    Grid->HideInplaceEditor();
    // When the popup is still up after the grid has hidden its editor, the popup editing is ended
    // too.
    if (EditStyle == esPopup && popup_ && popup_->isVisible())
        EndEdit();
}

void TEditLink::popupHidden()
{
    // The popup closed itself (a click elsewhere): editing ends with the value written.
    if (ending_ || !Grid || !Grid->EditorShown() || Grid->CurrentEditor() != edCustom)
        return;
    // A hide caused by the link's own focus moves is ignored. Only a hide from outside commits.
    if (refocusing_)
        return;
    HideEditLink();
}

// --- the cell editors ----------------------------------------------------------------------------------

namespace {

// edRichEdit: the grid's editing rich edit over the cell; its row grows while the user types.
class TRichCellEditor : public TCellEditor {
public:
    // The rich edit is a child of the viewport. It stays hidden and disabled until Show, and its
    // keys go through the shared editor key wrapper.
    explicit TRichCellEditor(TExtStringGrid& Grid) : grid_(&Grid), edit_(new TExtRichEdit(Grid.viewport()))
    {
        edit_->Grid = &Grid;
        edit_->setFrameShape(QFrame::NoFrame);
        // Tab leaves the cell (between the cells with goTabs), as from every other editor.
        edit_->setTabChangesFocus(true);
        edit_->setVisible(false);
        edit_->setEnabled(false);
        InstallEditorKeys(Grid, edit_, TWrapperStyle::RichEdit);
        edit_->OnRequestResize = [this](TExtRichEdit*, int, int h) { grow(h); };
        edit_->OnKeyDownAfter = [this](TExtRichEdit*, QKeyEvent* e) {
            // Up and Down go on to the grid when cells hold one line.
            if (grid_ && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !grid_->WordWrap() &&
                !grid_->Multilinecells && grid_->EditorShown())
                grid_->EditorKeyNavigate(e->key(), e->modifiers());
        };
        // Every selection change in the edit goes to the grid's OnRichEditSelectionChange, when
        // one is set.
        QObject::connect(edit_, &QTextEdit::selectionChanged, edit_, [this] {
            if (grid_ && grid_->OnRichEditSelectionChange)
                grid_->OnRichEditSelectionChange(grid_);
        });
    }
    ~TRichCellEditor() override = default;

    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override
    {
        // The cell's top is kept for grow, which may not grow the row past the viewport's bottom.
        cellTop_ = Place.Cell.top();
        // Resize requests are suppressed while the geometry and the cell's text are set, so
        // loading the text does not grow the row. They are allowed again at the end of Show.
        edit_->ResizeSuppressed = true;
        edit_->setGeometry(Place.Bounds);
        edit_->document()->setDocumentMargin(2);
        QPalette p = edit_->palette();
        p.setColor(QPalette::Base, ToQColor(ColorToRGB(Place.Color)));
        edit_->setPalette(p);
        edit_->setFont(Grid.font());
        const TGridCoord b = Grid.BaseCell(Place.RealCol, Place.Row);
        // The content comes from the base cell that BaseCell gives for the place's real column and
        // row.
        Grid.CellToRichEdit(b.X, b.Y, edit_);
        if (Grid.Navigation.EditSelectAll) {
            // Selected from the end back to the start, so that typing over it takes the format of
            // the text's first character.
            QTextCursor all(edit_->document());
            all.movePosition(QTextCursor::End);
            all.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
            edit_->setTextCursor(all);
        }
        edit_->setEnabled(true);
        edit_->setVisible(true);
        edit_->raise();
        edit_->setFocus(Qt::OtherFocusReason);
        edit_->ResizeSuppressed = false;
        return edit_;
    }
    // The value is the edit's content saved as rich text.
    QString Value(TExtStringGrid&) override { return edit_->SaveRichText(); }
    void Hide() override
    {
        if (!edit_)
            return;
        // The grid takes the focus back only when the edit had it.
        const bool hadFocus = edit_->hasFocus();
        edit_->setVisible(false);
        edit_->setEnabled(false);
        if (hadFocus && grid_)
            grid_->setFocus(Qt::OtherFocusReason);
    }

private:
    // The row grows to the height the text asks for (and 5 pixels), never past the grid's
    // client area.
    void grow(int requested)
    {
        // The row grows only when the grid's SizeWhileTyping.Height is set. For example, with row
        // height 20, a request of 34, cellTop_ 100 and a viewport 300 high: 134 fits, the edit
        // becomes 38 high and the row 39.
        if (!grid_ || !edit_->isVisible() || edit_->ResizeSuppressed || !grid_->SizeWhileTyping.Height)
            return;
        const int row = grid_->Row();
        if (requested > grid_->RowHeights(row) && cellTop_ + requested <= grid_->viewport()->height()) {
            edit_->resize(edit_->width(), requested + 4);
            grid_->SetRowHeights(row, requested + 5);
            if (grid_->OnEndRowSize)
                grid_->OnEndRowSize(grid_, row);
        }
    }

    QPointer<TExtStringGrid> grid_;
    QPointer<TExtRichEdit> edit_;
    int cellTop_ = 0;
};

// edCustom: the grid's link (a column grid's column may name its own).
class TCustomCellEditor : public TCellEditor {
public:
    explicit TCustomCellEditor(TExtStringGrid&) {}

    // Available only when a link is found for the current column.
    bool Available(TExtStringGrid& Grid) override { return linkFor(Grid, Grid.RealColIndex(Grid.Col())) != nullptr; }

    QWidget* Show(TExtStringGrid& Grid, const TEditorPlace& Place) override
    {
        TEditLink* link = linkFor(Grid, Place.RealCol);
        if (!link)
            return nullptr;
        link_ = link;
        link->BeginEdit(Grid, Place.RealCol, Place.Row);
        // In popup style the popup is placed and shown before CreateEditor, so the editor is made
        // inside it and fills it. In place, the editor is made in the viewport over the cell.
        if (link->EditStyle == esPopup) {
            if (link->AutoPopupWidth)
                link->PopupWidth = Place.Cell.width();
            QWidget* form = link->PopupForm();
            // Placed at PopupLeft and PopupTop only when both are set (not -1). Otherwise it opens
            // at the cell's top-left corner in screen coordinates.
            const QPoint at = link->PopupLeft != -1 && link->PopupTop != -1
                                  ? QPoint(link->PopupLeft, link->PopupTop)
                                  : Grid.viewport()->mapToGlobal(Place.Cell.topLeft());
            form->setGeometry(at.x(), at.y(), link->PopupWidth, link->PopupHeight);
            form->show();
            link->CreateEditor(form);
            link->SetRect(QRect(0, 0, link->PopupWidth, link->PopupHeight));
        } else {
            link->CreateEditor(Grid.viewport());
            link->SetRect(Place.Cell);
        }
        link->SetVisible(true);
        link->SetCellProps(Place.Color, Grid.font());
        link->SetProperties();
        // OnGetEditorProp may change the link after its own properties are set and before the
        // value is put in.
        if (Grid.OnGetEditorProp)
            Grid.OnGetEditorProp(&Grid, Place.RealCol, Place.Row, link);
        link->SetEditorValue(Place.EditText);
        link->SetFocus(true);
        // This may be null when the link made no control.
        return link->GetEditControl();
    }
    // Empty when no link has been shown or the link is gone.
    QString Value(TExtStringGrid&) override { return link_ ? link_->GetEditorValue() : QString(); }
    void Hide() override
    {
        if (link_)
            link_->EndEdit();
    }

private:
    static TEditLink* linkFor(TExtStringGrid& Grid, int RealCol)
    {
        // A column grid's column may have its own link, which is used when its real column index
        // is in range. Otherwise the grid's EditLink is used, which may be null.
        if (auto* cg = dynamic_cast<TExtColumnGrid*>(&Grid); cg && RealCol >= 0 && RealCol < cg->Columns().Count())
            if (auto* own = qobject_cast<TEditLink*>(cg->Columns().Items(RealCol)->EditLink.data()))
                return own;
        return Grid.EditLink;
    }

    QPointer<TEditLink> link_;
};

}  // namespace

// Each factory makes a new editor for the grid it is given.
void RegisterSpecialCellEditors()
{
    RegisterCellEditor(edRichEdit, [](TExtStringGrid& g, TEditorType) -> std::unique_ptr<TCellEditor> {
        return std::make_unique<TRichCellEditor>(g);
    });
    RegisterCellEditor(edCustom, [](TExtStringGrid& g, TEditorType) -> std::unique_ptr<TCellEditor> {
        return std::make_unique<TCustomCellEditor>(g);
    });
}
