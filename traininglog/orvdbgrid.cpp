/*
 * A data-bound panel grid in which one real panel widget, the live panel, holds the child controls
 * and sits over the cell of the current record. Every other cell is a picture of that same panel,
 * rendered after the link's active record is switched to that cell's row. Loaded moves the
 * controls the form placed on the grid into the live panel, binds them to the grid's data source
 * and filters their events, so that Tab, Return, Escape and F2 pressed in them become grid keys.
 * Keys, scroll-bar actions and clicks all end in DoKey or SetPanelIndex, which move the dataset,
 * and each data-link notification then calls DataSetChanged, which moves the live panel and syncs
 * the scroll bar. Size changes go through AdjustSize or resizeEvent, and both reach Reset, which
 * sizes the link's buffer to one record per panel.
 */
#include "traininglog/orvdbgrid.h"

#include <QApplication>
#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

#include <algorithm>

#include "platform/vcl/dbctrls.h"
#include "platform/vcl/events.h"
#include "platform/vcl/grids.h"

namespace {

// Bounds colCount_ and rowCount_ in their setters, so the link buffer that Reset requests holds at
// most 100 × 100 records.
constexpr int kMaxPanels = 100;
// Upper clamp for panel width and height, whether set directly or derived from the widget size in
// resizeEvent.
constexpr int kMaxPanelSize = 65535;

// Multi-line text controls use Tab and Return themselves.
bool wantsTab(const QWidget* w)
{
    // True only when Tab would insert a tab character; with tabChangesFocus set, childKey treats
    // Tab as it does for any other control.
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->tabChangesFocus();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->tabChangesFocus();
    return false;
}

bool wantsAllKeys(const QWidget* w)
{
    // Any text edit keeps Return, whatever its tab setting, so childKey does not toggle edit mode
    // for it.
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Controls that cannot be painted as copies of themselves: grids and navigators.
bool replicatable(const QWidget* w)
{
    // UpdateDataLinks throws when one of these is inside the panel, because the other cells are
    // renderings of the live panel's children.
    return !qobject_cast<const TCustomGrid*>(w) && !qobject_cast<const TorvDBCtrlGrid*>(w) &&
           !qobject_cast<const TDBNavigator*>(w);
}

bool canFocus(const QWidget* w)
{
    // Focus test shared by SelectNext, SetEditMode and DataSetChanged: hidden, disabled and
    // NoFocus widgets are skipped.
    return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void TorvDBCtrlGridLink::activeChanged()
{
    TDataLink::activeChanged();
    // Every link notification ends here with reset false, so a control focused in the live panel
    // gets its focus back after the panel moves.
    grid_->DataSetChanged(false);
}

void TorvDBCtrlGridLink::dataSetChanged()
{
    TDataLink::dataSetChanged();
    grid_->DataSetChanged(false);
}

void TorvDBCtrlGridLink::dataSetScrolled(int distance)
{
    // A scroll changes which buffer row is active; DataSetChanged moves the live panel to that
    // row's cell.
    TDataLink::dataSetScrolled(distance);
    grid_->DataSetChanged(false);
}

// ---------------------------------------------------------------------------------------------

TorvDBCtrlPanel::TorvDBCtrlPanel(TorvDBCtrlGrid* grid) : QWidget(grid), grid_(grid)
{
    setObjectName(QStringLiteral("DBCtrlPanel"));
    // It paints its whole surface itself: a child that changes does not repaint the grid below.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TorvDBCtrlPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The grid chooses what is drawn: the current record when the panel is live, or the row in
    // paintingIndex_ while the grid's paintEvent renders it into a picture.
    grid_->paintLivePanel(p);
}

// ---------------------------------------------------------------------------------------------

TorvDBCtrlGrid::TorvDBCtrlGrid(QWidget* parent) : QWidget(parent), link_(this)
{
    // The grid itself holding the focus is what EditMode reads as browse mode; a focused panel
    // control means edit mode.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    color_ = clBtnFace;
    // selectedColor_ follows color_ until SetSelectedColor gives it a different value.
    selectedColor_ = color_;
    panel_ = new TorvDBCtrlPanel(this);
    // Filtering the panel catches ChildAdded, so controls created on it later are watched and
    // bound too.
    panel_->installEventFilter(this);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    // With tracking off, dragging the thumb changes no value; the record moves only when
    // scrollBarReleased runs.
    scrollBar_->setTracking(false);
    // The same 0..4 default range that UpdateScrollBar uses while the link is inactive.
    scrollBar_->setRange(0, 4);
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) { scrollBarAction(action); });
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] { scrollBarReleased(); });
    // Sizes the widget from the default panel size and counts, then Reset sizes the link buffer
    // before any data source is set.
    AdjustSize();
}

TorvDBCtrlGrid::~TorvDBCtrlGrid()
{
    // The controls' links may outlive the grid's: nothing reaches the grid once it goes.
    link_.SetDataSource(nullptr);
}

void TorvDBCtrlGrid::Loaded()
{
    const QObjectList controls = children();  // a copy: each move takes one out of the list
    for (QObject* o : controls) {
        auto* w = qobject_cast<QWidget*>(o);
        // The panel, the scroll bar and top-level windows stay where they are; every other child
        // widget is a control the form put on the grid.
        if (!w || w == panel_ || w == scrollBar_ || w->isWindow())
            continue;
        // The form places them relative to the grid, which is where panel 0 lies. A control the
        // form hid stays hidden; the others show with the panel.
        const bool hidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden();
        const QPoint at = w->pos();
        // Reparenting hides a widget in Qt, which is why it is shown again below unless the form
        // had hidden it explicitly.
        w->setParent(panel_);
        w->move(at);
        if (!hidden && panel_->isVisible())
            w->show();
    }
    // Filters the moved controls and all their descendants, so their key presses reach childKey.
    watch(panel_);
    // Binds every field control to the grid's source; a grid or navigator among them throws here.
    UpdateDataLinks(panel_, true);
}

void TorvDBCtrlGrid::SetDataSource(TDataSource* value)
{
    // Setting the same source again is a no-op, so the controls are not rebound.
    if (value == link_.DataSource())
        return;
    link_.SetDataSource(value);
    UpdateDataLinks(panel_, true);
}

void TorvDBCtrlGrid::UpdateDataLinks(QWidget* control, bool inserting)
{
    // The panel itself is exempt. A rejected descendant aborts the whole recursive pass, leaving
    // the siblings visited before it already bound.
    if (control != panel_ && !replicatable(control))
        throw EDatabaseError(
            QCoreApplication::translate("TorvDBCtrlGrid",
                                        "Das Steuerelement %1 kann nicht in einem Panel-Gitter verwendet werden")
                .arg(control->objectName()));
    // Only field controls are bound; with inserting false nothing changes, and the call only
    // checks and recurses.
    if (auto* c = dynamic_cast<TFieldControl*>(control); c && inserting)
        c->SetDataSource(link_.DataSource());
    // The recursion skips top-level windows parented into the panel, as Loaded and watch do.
    for (QObject* o : control->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            UpdateDataLinks(w, inserting);
}

void TorvDBCtrlGrid::watch(QObject* o)
{
    // Filters the whole subtree, so a key pressed in a nested control still reaches eventFilter;
    // ChildAdded extends this to controls added later.
    o->installEventFilter(this);
    for (QObject* child : o->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            watch(child);
}

// --- size -------------------------------------------------------------------------------------

int TorvDBCtrlGrid::scrollBarExtent() const
{
    // Scroll-bar thickness from the current style, reserved on the right when vertical and at the
    // bottom when horizontal by sizeHint, resizeEvent and paintEvent.
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QSize TorvDBCtrlGrid::sizeHint() const
{
    // For example, 2 columns of 200 px and 3 rows of 80 px, vertical with a 16 px bar, give 416 ×
    // 240.
    int w = panelWidth_ * colCount_;
    int h = panelHeight_ * rowCount_;
    if (orientation_ == goVertical)
        w += scrollBarExtent();
    else
        h += scrollBarExtent();
    return QSize(w, h);
}

void TorvDBCtrlGrid::AdjustSize()
{
    // While set, a resize event arriving during resize() keeps the panel size, so the rounding of
    // w / colCount_ cannot shrink the panels.
    adjusting_ = true;
    resize(sizeHint());
    adjusting_ = false;
    // Tells any layout that the size hint has changed.
    updateGeometry();
    Reset();
}

void TorvDBCtrlGrid::resizeEvent(QResizeEvent*)
{
    const int extent = scrollBarExtent();
    const bool vertical = orientation_ == goVertical;
    const int w = width() - (vertical ? extent : 0);
    const int h = height() - (vertical ? 0 : extent);
    if (vertical)
        scrollBar_->setGeometry(width() - extent, 0, extent, height());
    else
        scrollBar_->setGeometry(0, height() - extent, width(), extent);
    // A resize from outside divides the client area among the panels: 416 px wide with a 16 px bar
    // and 2 columns gives 200 px panels. Pixels left over from an uneven division are filled by
    // paintEvent.
    if (!adjusting_) {
        const int pw = std::clamp(w / colCount_, 1, kMaxPanelSize);
        const int ph = std::clamp(h / rowCount_, 1, kMaxPanelSize);
        // Reset only on a real change, since it rebuilds the link buffer and repositions the live
        // panel.
        if (pw != panelWidth_ || ph != panelHeight_) {
            panelWidth_ = pw;
            panelHeight_ = ph;
            Reset();
        }
    }
    update();
}

void TorvDBCtrlGrid::SetColCount(int value)
{
    // Clamped before the comparison, so 0 becomes 1 and 500 becomes 100, and the result may equal
    // the current value and change nothing.
    value = std::clamp(value, 1, kMaxPanels);
    if (value == colCount_)
        return;
    colCount_ = value;
    AdjustSize();
}

void TorvDBCtrlGrid::SetRowCount(int value)
{
    value = std::clamp(value, 1, kMaxPanels);
    if (value == rowCount_)
        return;
    rowCount_ = value;
    AdjustSize();
}

void TorvDBCtrlGrid::SetPanelWidth(int value)
{
    value = std::clamp(value, 1, kMaxPanelSize);
    if (value == panelWidth_)
        return;
    panelWidth_ = value;
    AdjustSize();
}

void TorvDBCtrlGrid::SetPanelHeight(int value)
{
    value = std::clamp(value, 1, kMaxPanelSize);
    if (value == panelHeight_)
        return;
    panelHeight_ = value;
    AdjustSize();
}

void TorvDBCtrlGrid::SetOrientation(TorvDBCtrlGridOrientation value)
{
    if (value == orientation_)
        return;
    orientation_ = value;
    // Vertical scrolls rows of panels and horizontal scrolls columns, matching the index layout in
    // GetPanelBounds.
    scrollBar_->setOrientation(value == goVertical ? Qt::Vertical : Qt::Horizontal);
    AdjustSize();
}

void TorvDBCtrlGrid::SetPanelBorder(TorvDBCtrlGridBorder value)
{
    if (value == panelBorder_)
        return;
    panelBorder_ = value;
    update();
    // Both repaint, because the grid paints the pictured cells and the live panel paints itself.
    panel_->update();
}

void TorvDBCtrlGrid::SetBorderColor(TColor value)
{
    borderColor_ = value;
    Reset();
}

void TorvDBCtrlGrid::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    // selColorChanged_ keeps an explicitly chosen selected color when the base color changes.
    if (!selColorChanged_)
        selectedColor_ = value;
    update();
    panel_->update();
}

void TorvDBCtrlGrid::SetSelectedColor(TColor value)
{
    if (value == selectedColor_)
        return;
    selectedColor_ = value;
    // Choosing the same color as color_ makes the selected color follow color_ again.
    selColorChanged_ = value != color_;
    update();
    panel_->update();
}

void TorvDBCtrlGrid::SetShowFocus(bool value)
{
    if (value == showFocus_)
        return;
    showFocus_ = value;
    panel_->update();
}

// Vertical fills rows left to right and horizontal fills columns top to bottom. With 3 columns and
// 2 rows, index 4 is column 1, row 1 when vertical, and column 2, row 0 when horizontal.
QRect TorvDBCtrlGrid::GetPanelBounds(int index) const
{
    int col = 0, row = 0;
    if (orientation_ == goVertical) {
        col = index % colCount_;
        row = index / colCount_;
    } else {
        col = index / rowCount_;
        row = index % rowCount_;
    }
    return QRect(panelWidth_ * col, panelHeight_ * row, panelWidth_, panelHeight_);
}

int TorvDBCtrlGrid::panelAt(const QPoint& pos) const
{
    // Linear search over the cells; points in the leftover bands or on the scroll bar give -1.
    for (int i = 0; i < colCount_ * rowCount_; ++i)
        if (GetPanelBounds(i).contains(pos))
            return i;
    return -1;
}

// --- the dataset --------------------------------------------------------------------------------

void TorvDBCtrlGrid::Reset()
{
    // One buffered record per panel, so buffer row i is the record shown in cell i.
    link_.SetBufferCount(colCount_ * rowCount_);
    // With reset true the live panel is placed unconditionally, focus is not restored and the grid
    // is not repainted here.
    DataSetChanged(true);
}

void TorvDBCtrlGrid::DataSetChanged(bool reset)
{
    int newIndex = 0;
    int newCount = 0;
    // With the link inactive the index stays 0 and the count 0, so the live panel is hidden.
    if (link_.Active()) {
        newIndex = link_.ActiveRecord();
        // At least 1 while active: an empty dataset still shows the live panel so that a record
        // can be appended.
        newCount = std::max(1, link_.RecordCount());
    }
    QPointer<QWidget> focused;
    if (!reset) {
        // The control focused in the live panel is remembered so that it can have the focus again
        // afterwards; QPointer clears it if the control is deleted in between.
        QWidget* f = window()->focusWidget();
        if (f && panel_->isAncestorOf(f))
            focused = f;
        // Geometry and repaint change only when the current record has moved to another cell.
        if (newIndex != panelIndex_) {
            panel_->setGeometry(GetPanelBounds(newIndex));
            panel_->update();
        }
    } else {
        panel_->setGeometry(GetPanelBounds(newIndex));
    }
    panelIndex_ = newIndex;
    panelCount_ = newCount;
    // panelCount_ is 0 only while the link is inactive.
    panel_->setVisible(panelCount_ > 0);
    panel_->update();
    if (!reset)
        update();
    UpdateScrollBar();
    // Not while a click is being handled: mousePressEvent forwards the press to the control under
    // the mouse, which takes the focus itself.
    if (focused && !clicking_ && canFocus(focused) && window()->focusWidget() != focused)
        focused->setFocus();
}

void TorvDBCtrlGrid::UpdateScrollBar()
{
    int min = 0, max = 4, page = 0, pos = 0;
    if (link_.Active()) {
        TDataSet* ds = link_.DataSet();
        page = rowCount_ * colCount_;
        min = 1;
        // The range is 1..RecordCount, the page is one step per panel and the value is RecNo. With
        // 50 records, 6 panels and record 7 current, that is range 1..50, page step 6, value 7.
        max = std::max(1, ds->RecordCount());
        pos = scrollBar_->value();
        // A row being inserted has no record number, so the bar stays where it was.
        if (ds->State() != dsInsert)
            pos = std::max(1, ds->RecNo());
    }
    // Blocked so these setters cannot trigger scrollBarAction or scrollBarReleased.
    QSignalBlocker block(scrollBar_);
    if (scrollBar_->minimum() != min || scrollBar_->maximum() != max)
        scrollBar_->setRange(min, max);
    if (scrollBar_->pageStep() != std::max(1, page))
        scrollBar_->setPageStep(std::max(1, page));
    if (scrollBar_->value() != pos)
        scrollBar_->setValue(pos);
}

void TorvDBCtrlGrid::scrollBarAction(int action)
{
    // Clicking the bar takes the focus from any panel control, which is browse mode.
    setFocus();
    TorvDBCtrlGridKey key = gkNull;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        key = gkScrollUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        key = gkScrollDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        key = gkPageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        key = gkPageDown;
        break;
    case QAbstractSlider::SliderToMinimum:
        key = gkHome;
        break;
    case QAbstractSlider::SliderToMaximum:
        key = gkEnd;
        break;
    default:
        return;  // dragging the thumb moves nothing until it is let go
    }
    RunGuarded([&] { DoKey(key); });
    // The bar shows where the dataset is, not where the click would have put it.
    scrollBar_->setSliderPosition(scrollBar_->value());
}

void TorvDBCtrlGrid::scrollBarReleased()
{
    if (!link_.Active())
        return;
    // The position where the thumb was let go; with tracking off, value() still holds the old
    // record number.
    const int track = scrollBar_->sliderPosition();
    RunGuarded([&] {
        TDataSet* ds = link_.DataSet();
        // Positions at or past either end use First or Last; anything between sets the record
        // number directly.
        if (track <= 1)
            DoKey(gkHome);
        else if (track >= ds->RecordCount())
            DoKey(gkEnd);
        else
            ds->SetRecNo(track);
    });
    // Resyncs the bar with wherever the dataset actually ended up.
    UpdateScrollBar();
}

void TorvDBCtrlGrid::SetPanelIndex(int value)
{
    // Moves by the difference between cells: from panel 1, a click on panel 4 gives MoveBy(3).
    // Indexes at or past panelCount_ are ignored.
    if (link_.Active() && value < panelCount_)
        link_.MoveBy(value - panelIndex_);
}

int TorvDBCtrlGrid::moveBy(int distance)
{
    // Returns the number of records actually moved, which is fewer at Bof or Eof.
    const int moved = link_.DataSet()->MoveBy(distance);
    link_.Follow();
    return moved;
}

void TorvDBCtrlGrid::Scroll(int inc, bool scrollLock)
{
    if (!link_.Active() || inc == 0)
        return;
    TDataSet* ds = link_.DataSet();
    // In insert state a scroll commits or drops the new row and moves nothing. A modified row is
    // posted; an unmodified one is cancelled, except when scrolling forward at Eof, which keeps
    // the empty appended row.
    if (ds->State() == dsInsert) {
        ds->UpdateRecord();
        if (ds->Modified())
            ds->Post();
        else if (inc < 0 || !ds->Eof())
            ds->Cancel();
        return;
    }
    // Leaves any edit state before the cursor moves.
    ds->CheckBrowseMode();
    // The moves below happen with linked controls disabled; the Enable guard re-enables them even
    // when a move throws.
    ds->DisableControls();
    struct Enable {
        TDataSet* ds;
        ~Enable() { ds->EnableControls(); }
    } enable{ds};
    const int buffer = link_.BufferCount();
    // With a buffer of 6, the current record in panel 2 and inc 1, moveBy(4) steps one row past
    // the window and scrolls it by one, and moveBy(1 - 4) returns to panel 2, now one record
    // later. If only 2 records could move at the end, moveBy(-1) returns to where the cursor
    // started.
    if (scrollLock) {
        // The panels scroll under the current one, which keeps its place on the screen.
        if (inc > 0)
            moveBy(inc - moveBy(inc + buffer - panelIndex_ - 1));
        else
            moveBy(inc - moveBy(inc - panelIndex_));
    } else {
        // A target cell still inside the window needs only a plain move.
        const int newIndex = panelIndex_ + inc;
        if (newIndex >= 0 && newIndex < buffer) {
            moveBy(inc);
        } else if (moveBy(inc) == inc) {
            // Whole rows (columns) of panels scroll into view.
            const int s = orientation_ == goVertical ? colCount_ : rowCount_;
            // For example, vertical with 3 columns and panel 4 current, inc 3 gives newIndex 7 and
            // adjust 3 - 1 - 1 = 1. Stepping one further and back scrolls a whole new row into
            // view.
            const int adjust = inc > 0 ? s - 1 - newIndex % s : 1 - s - (newIndex + 1) % s;
            // The inner move's actual count is undone, so the record reached by inc stays current.
            moveBy(-moveBy(adjust));
        }
    }
    // Stepping one forward off the last record appends a new one when inserting is allowed.
    if (inc == 1 && ds->Eof() && allowInsert_ && ds->CanModify())
        ds->Append();
}

// --- keys -------------------------------------------------------------------------------------

void TorvDBCtrlGrid::DoKey(TorvDBCtrlGridKey key)
{
    if (!link_.Active())
        return;
    TDataSet* ds = link_.DataSet();
    const bool vertical = orientation_ == goVertical;
    // Vertical with 3 columns: Left and Right step 1 record, Up and Down step 3, a whole row.
    // Horizontal with 2 rows: Left and Right step 2, Up and Down step 1.
    const int hInc = vertical ? 1 : rowCount_;
    const int vInc = vertical ? colCount_ : 1;
    switch (key) {
    case gkNull:
        break;
    case gkEditMode:
        SetEditMode(!EditMode());
        break;
    case gkPriorTab:
        SelectNext(false);
        break;
    case gkNextTab:
        SelectNext(true);
        break;
    case gkLeft:
        Scroll(-hInc, false);
        break;
    case gkRight:
        Scroll(hInc, false);
        break;
    case gkUp:
        Scroll(-vInc, false);
        break;
    case gkDown:
        Scroll(vInc, false);
        break;
    case gkScrollUp:
        Scroll(-vInc, true);
        break;
    case gkScrollDown:
        Scroll(vInc, true);
        break;
    case gkPageUp:
        // Page keys move by the whole buffer with scroll lock, so the current record keeps its
        // cell.
        Scroll(-link_.BufferCount(), true);
        break;
    case gkPageDown:
        Scroll(link_.BufferCount(), true);
        break;
    case gkHome:
        ds->First();
        break;
    case gkEnd:
        ds->Last();
        break;
    case gkInsert:
    case gkAppend:
        // After Insert or Append, SetEditMode focuses the first focusable control so that typing
        // starts at once.
        if (allowInsert_ && ds->CanModify()) {
            if (key == gkInsert)
                ds->Insert();
            else
                ds->Append();
            SetEditMode(true);
        }
        break;
    case gkDelete:
        if (allowDelete_ && ds->CanModify()) {
            ds->Delete();
            // After a delete the grid takes the focus back, which is browse mode.
            SetEditMode(false);
        }
        break;
    case gkCancel:
        ds->Cancel();
        SetEditMode(false);
        break;
    }
}

void TorvDBCtrlGrid::keyPressEvent(QKeyEvent* e)
{
    // Keys a control of the live panel left alone come here too: only the grid's own count.
    if (EditMode()) {
        // Ignored keys travel on to the grid's parent.
        e->ignore();
        return;
    }
    int key = e->key();
    const Qt::KeyboardModifiers shift = e->modifiers();
    // The switch reads key after OnKeyDown has run; a key of 0 ends handling with nothing done.
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    const bool ctrl = shift & Qt::ControlModifier;
    TorvDBCtrlGridKey gk = gkNull;
    switch (key) {
    case 0:
        return;
    case Qt::Key_Left:
        gk = gkLeft;
        break;
    case Qt::Key_Right:
        gk = gkRight;
        break;
    case Qt::Key_Up:
        gk = gkUp;
        break;
    case Qt::Key_Down:
        gk = gkDown;
        break;
    case Qt::Key_PageUp:
        gk = gkPageUp;
        break;
    case Qt::Key_PageDown:
        gk = gkPageDown;
        break;
    case Qt::Key_Home:
        gk = gkHome;
        break;
    case Qt::Key_End:
        gk = gkEnd;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        gk = gkEditMode;
        break;
    case Qt::Key_Insert:
        gk = ctrl ? gkAppend : gkInsert;
        break;
    case Qt::Key_Delete:
        // Plain Delete does nothing; only Ctrl+Delete removes the record.
        gk = ctrl ? gkDelete : gkNull;
        break;
    case Qt::Key_Escape:
        gk = gkCancel;
        break;
    default:
        // Keys that map to no grid key get the default QWidget handling.
        QWidget::keyPressEvent(e);
        return;
    }
    if (link_.Active())
        RunGuarded([&] { DoKey(gk); });
}

bool TorvDBCtrlGrid::childKey(QWidget* child, QKeyEvent* e)
{
    // Called by eventFilter for the focused panel control: returning true consumes the key, and
    // false lets the control have it.
    int key = e->key();
    const Qt::KeyboardModifiers shift = e->modifiers();
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
    TorvDBCtrlGridKey gk = gkNull;
    switch (key) {
    case 0:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab passes to the control; Shift+Tab or Backtab moves backwards.
        if (!(shift & Qt::ControlModifier) && !wantsTab(child))
            gk = (shift & Qt::ShiftModifier) || key == Qt::Key_Backtab ? gkPriorTab : gkNextTab;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return toggles edit mode, taking the focus away from the control, except in text edits.
        if (!wantsAllKeys(child))
            gk = gkEditMode;
        break;
    case Qt::Key_Escape:
        gk = gkCancel;
        break;
    case Qt::Key_F2:
        gk = gkEditMode;
        break;
    default:
        break;
    }
    if (gk == gkNull)
        return false;
    if (link_.Active())
        RunGuarded([&] { DoKey(gk); });
    return true;
}

bool TorvDBCtrlGrid::EditMode() const
{
    // Edit mode is a state of the focus: true when any descendant other than the scroll bar holds
    // it, including the live panel itself.
    const QWidget* f = window()->focusWidget();
    return f && f != this && f != scrollBar_ && isAncestorOf(f);
}

void TorvDBCtrlGrid::SetEditMode(bool value)
{
    if (value) {
        // The first focusable control in the window's focus-chain order gets the focus.
        for (QWidget* w : tabOrder())
            if (canFocus(w)) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

QList<QWidget*> TorvDBCtrlGrid::tabOrder() const
{
    // The live panel's controls in the window's focus chain.
    QList<QWidget*> list;
    QWidget* top = window();
    // Walks the window's focus chain once, keeping panel descendants, so the order matches the tab
    // order set on the form.
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if (panel_->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            list.append(w);
    return list;
}

void TorvDBCtrlGrid::SelectNext(bool goForward)
{
    QWidget* active = window()->focusWidget();
    // Acts only while the focus is inside the grid.
    if (!active || !isAncestorOf(active))
        return;
    const QList<QWidget*> list = tabOrder();
    if (list.isEmpty())
        return;
    // The next tab stop after `from` that can take the focus, and whether the search wrapped.
    auto findNext = [&](QWidget* from, int& wrap) -> QWidget* {
        int start = list.indexOf(from);
        if (start < 0)
            start = goForward ? int(list.size()) - 1 : 0;
        int i = start;
        wrap = 0;
        do {
            i = goForward ? (i + 1) % int(list.size()) : (i + int(list.size()) - 1) % int(list.size());
            QWidget* w = list[i];
            if (canFocus(w) && (w->focusPolicy() & Qt::TabFocus)) {
                // Passing the end of the list means Tab left the panel's last control. With
                // controls A, B and C, Tab from C finds A at 0 <= 2, so wrap is 1 and the record
                // advances.
                if (goForward && i <= start)
                    wrap = 1;
                else if (!goForward && i >= start)
                    wrap = -1;
                return w;
            }
        } while (i != start);
        return nullptr;
    };
    int wrap = 0;
    QWidget* control = findNext(active, wrap);
    if (!control)
        return;
    TDataSet* ds = link_.DataSet();
    if (!ds->Editing())
        panel_->setFocus();
    try {
        if (wrap != 0)
            Scroll(wrap, false);
    } catch (...) {
        // If the scroll fails, the focus returns to the control that had it and the exception
        // propagates.
        active->setFocus();
        throw;
    }
    // After the scroll the chosen control may no longer accept the focus, so the search goes on
    // from it.
    if (!canFocus(control)) {
        int again = 0;
        control = findNext(control, again);
    }
    if (control)
        control->setFocus(goForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// --- mouse ------------------------------------------------------------------------------------

void TorvDBCtrlGrid::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (link_.Active() && e->button() == Qt::LeftButton) {
        const int i = panelAt(pos);
        // Only a click on a filled cell other than the live one moves the record.
        if (i >= 0 && i != panelIndex_ && i < panelCount_) {
            bool moved = false;
            RunGuarded([&] {
                // clicking_ stops DataSetChanged from refocusing the old control; the Clear guard
                // resets it even when the move throws.
                clicking_ = true;
                struct Clear {
                    bool& f;
                    ~Clear() { f = false; }
                } clear{clicking_};
                SetPanelIndex(i);
                moved = true;
            });
            // A failed move keeps the press from reaching any control.
            if (!moved)
                return;
            // The press goes on to the control under the mouse in the live panel, now there.
            const QPoint inPanel = panel_->mapFrom(this, pos);
            if (QWidget* child = panel_->childAt(inPanel)) {
                const QPointF local = child->mapFrom(panel_, inPanel);
                // The press is sent again so that it lands on the control as if the panel had
                // already been in that cell.
                QMouseEvent press(QEvent::MouseButtonPress, local, e->globalPosition(), e->button(), e->buttons(),
                                  e->modifiers());
                QApplication::sendEvent(child, &press);
                return;
            }
        }
    }
    // The grid or a control inside it holds the focus.
    if (!hasFocus() && !EditMode())
        setFocus(Qt::MouseFocusReason);
    // A click on the live panel's own background ends edit mode and raises OnClick.
    if (panel_->isVisible() && panel_->geometry().contains(pos)) {
        SetEditMode(false);
        if (OnClick)
            OnClick(this);
    }
}

void TorvDBCtrlGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (panel_->isVisible() && panel_->geometry().contains(e->position().toPoint()) && OnDblClick)
        OnDblClick(this);
}

bool TorvDBCtrlGrid::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ChildAdded: {
        // Controls put on the live panel later: their keys pass here, and once they are whole
        // they are bound to the grid's data source.
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
            watch(child);
            auto* w = static_cast<QWidget*>(child);
            // A child that is not yet polished is bound later, when its Polish event reaches the
            // case below.
            if (w->testAttribute(Qt::WA_WState_Polished))
                RunGuarded([&] { UpdateDataLinks(w, true); });
        }
        break;
    }
    case QEvent::Polish:
        // Each watched control is rebound when it is polished; the panel has no link of its own.
        if (watched != panel_)
            RunGuarded([&] { UpdateDataLinks(static_cast<QWidget*>(watched), true); });
        break;
    case QEvent::KeyPress:
        // Only the focused widget handles the key, so a key passing up through watched ancestors
        // is not handled twice.
        if (watched != panel_ && watched == window()->focusWidget())
            return childKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(e));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void TorvDBCtrlGrid::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        update();
}

// --- painting ---------------------------------------------------------------------------------

void TorvDBCtrlGrid::PaintPanel(int Index)
{
    // Runs from paintLivePanel for both the live record and each pictured one, with canvas_
    // pointing at the painter in use.
    if (OnPaintPanel)
        OnPaintPanel(this, Index);
}

void TorvDBCtrlGrid::refreshControls()
{
    // After the link's active record changes, each field control bound to the grid's source
    // reloads its value.
    for (QWidget* w : panel_->findChildren<QWidget*>()) {
        auto* c = dynamic_cast<TFieldControl*>(w);
        // A control the user is changing keeps what was typed: nothing typed is ever dropped
        // for a picture.
        if (c && c->DataSource() == link_.DataSource() && !c->DataLink().IsModified())
            c->DataLink().Reset();
    }
}

void TorvDBCtrlGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    // One off-screen picture of a panel's size, shared by every panel of this pass.
    QPixmap buffer(QSize(panelWidth_, panelHeight_) * dpr);
    buffer.setDevicePixelRatio(dpr);
    const int panels = colCount_ * rowCount_;
    bool copied = false;
    for (int i = 0; i < panels; ++i) {
        // With panelCount_ 0, every cell, including index 0, is drawn as empty background.
        if (panelCount_ != 0 && i == panelIndex_)
            continue;  // the live panel paints itself
        DrawPanel(p, buffer, i);
        // Set once any record was rendered, which means the link's active record was switched.
        copied = copied || i < panelCount_;
    }
    if (copied) {
        // Back to the current record for the live panel.
        paintingIndex_ = -1;
        if (TDataSet* ds = link_.DataSet())
            ds->SetDisplayRow(-1);
        refreshControls();
    }
    // The bands the panels do not cover.
    const int extent = scrollBarExtent();
    const bool vertical = orientation_ == goVertical;
    const int clientW = width() - (vertical ? extent : 0);
    const int clientH = height() - (vertical ? 0 : extent);
    const QColor background = ToQColor(color_);
    // Bands left by the integer division in resizeEvent: a 415 px client with 2 columns leaves a 1
    // px strip to the right of the panels.
    if (clientH > panelHeight_ * rowCount_)
        p.fillRect(QRect(0, panelHeight_ * rowCount_, clientW, clientH - panelHeight_ * rowCount_), background);
    if (clientW > panelWidth_ * colCount_)
        p.fillRect(QRect(panelWidth_ * colCount_, 0, clientW - panelWidth_ * colCount_, clientH), background);
}

void TorvDBCtrlGrid::DrawPanel(QPainter& p, QPixmap& buffer, int index)
{
    // Cells past the record count are plain background, neither selected nor rendered.
    if (index >= panelCount_) {
        QPainter bp(&buffer);
        DrawPanelBackground(bp, QRect(0, 0, panelWidth_, panelHeight_), true, false);
    } else {
        paintingIndex_ = index;
        // The controls read the record in buffer row index; paintLivePanel sees paintingIndex_ set
        // and draws it unselected.
        link_.SetActiveRecord(index);
        refreshControls();
        panel_->render(&buffer, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // The same pixmap is reused for every cell, and each pass repaints its full area before it is
    // copied.
    p.drawPixmap(GetPanelBounds(index).topLeft(), buffer);
}

void TorvDBCtrlGrid::DrawPanelBackground(QPainter& p, const QRect& r, bool erase, bool selected)
{
    // Only the live panel is drawn selected, and it is filled with selectedColor_.
    if (erase)
        p.fillRect(r, ToQColor(selected ? selectedColor_ : color_));
    switch (panelBorder_) {
    case gbRaised: {
        // A raised border is light on the top and left edges and dark on the right and bottom.
        const QPalette& pal = palette();
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        break;
    }
    case gbFlat:
        // The frame's bottom falls one pixel below the panel: stacked panels share one line.
        p.setPen(ToQColor(borderColor_));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, 0));
        break;
    case gbNone:
        break;
    }
}

void TorvDBCtrlGrid::paintLivePanel(QPainter& p)
{
    const QRect r = panel_->rect();
    // With no active data, the panel is plain background with no handler call.
    if (!link_.Active()) {
        DrawPanelBackground(p, r, true, false);
        return;
    }
    // paintingIndex_ is 0 or more only while DrawPanel renders a picture, and such a picture never
    // gets the selected color or the focus frame.
    const bool live = paintingIndex_ < 0;
    const int index = live ? panelIndex_ : paintingIndex_;
    const bool selected = live;
    DrawPanelBackground(p, r, true, selected);
    p.setFont(font());
    p.setBrush(ToQColor(color_));
    // canvas_ lends the painter to OnPaintPanel handlers; the Lend guard clears it afterwards,
    // even if a handler throws.
    canvas_ = &p;
    struct Lend {
        QPainter*& c;
        ~Lend() { c = nullptr; }
    } lend{canvas_};
    PaintPanel(index);
    // The dotted focus frame appears only on the live panel and only while the grid itself holds
    // the focus, set 2 px inside a raised border.
    if (showFocus_ && selected && hasFocus()) {
        QPen pen(palette().color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const int inset = panelBorder_ == gbRaised ? 2 : 0;
        p.drawRect(r.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}
