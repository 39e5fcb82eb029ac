// TExtStringGrid: construction with its defaults, loading, copying, sizing, the update counter,
// the settings setters, the header lists and the per-cell dispatchers.
#include "grid/display/extgrid.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>

#include "grid/display/gridballoon.h"
#include "grid/display/extxpvs.h"
#include "grid/display/gridservices.h"
#include "grid/display/htmlhint.h"
#include "platform/vcl/forms.h"

namespace {

constexpr unsigned kVersionNr = (3u << 24) | (0u << 16) | (0u << 8) | 6u;

// A header text: each backslash-n pair is a line break.
QString headerText(const QString& s)
{
    QString t = s;
    t.replace(QStringLiteral("\\n"), QStringLiteral("\r"));
    return t;
}

}  // namespace

// The constructor hooks every settings object's change handler to the grid before the sizes are
// set. The setters that follow, such as SetRowCount and SetDefaultRowHeight, therefore already run
// with the handlers in place. The destructor clears the same handlers.
TExtStringGrid::TExtStringGrid(QWidget* parent) : TBaseGrid(parent), SortIndexes(0, 0)
{
    // Visual styles as the grid is made: its editors draw themed while they are on.
    xpThemes_ = ThemedDrawing();
    // Font changes repaint through repaintGrid. It drops the invalidation while BeginUpdate's
    // counter is open, and EndUpdate repaints once at the end.
    FixedFont.SetName(QStringLiteral("Tahoma"));
    FixedFont.SetStyle(fsBold);
    FixedFont.OnChange = [this] { repaintGrid(); };
    ActiveCellFont.SetStyle(fsBold);
    ActiveCellFont.OnChange = [this] { repaintGrid(); };
    // Edits made through the list's own methods rewrite the header row without emptying it first,
    // so shortening the list leaves the old texts in the columns past its end.
    ColumnHeaders.OnChange = [this] { columnHeadersEdited(); };
    // The flag check stops RowHeaders.Assign, called from SetRowHeaders, from writing the headers
    // twice; SetRowHeaders applies them once itself.
    RowHeaders.OnChange = [this] {
        if (!applyingHeaders_)
            ApplyRowHeaders();
    };
    // The settings objects repaint the grid when a value that shows changes.
    for (TGridPersistent* p :
         std::initializer_list<TGridPersistent*>{&CellNode, &Bands, &BackGround, &ControlLook, &SortSettings})
        p->OnRepaint = [this] { repaintGrid(); };
    // A change of ShowModified repaints only the node column, not the whole grid.
    ShowModified.OnChange = [this](TShowModified*) { RepaintNodeColumn(); };
    // The fixed gradient lands in one of the two button colours. A call with from set writes
    // ButtonColorFrom, any other call writes ButtonColorTo.
    ControlLook.OnFixedGradient = [this](bool from, TColor color) {
        if (from)
            ButtonColorFrom = color;
        else
            ButtonColorTo = color;
    };
    // A grid without a parent widget has no client width to fill, so the stretch waits until
    // StretchColumn can measure one.
    ColumnSize.OnStretch = [this] {
        if (parentWidget())
            StretchColumn(ColumnSize.StretchColumn);
    };
    // Thumb drags pass the bar's orientation with the new position. The releases of both bars
    // share one handler, scrollThumbReleased.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int v) { scrollThumbMoved(Qt::Vertical, v); });
    connect(horizontalScrollBar(), &QScrollBar::sliderMoved, this,
            [this](int v) { scrollThumbMoved(Qt::Horizontal, v); });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { scrollThumbReleased(); });
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, [this] { scrollThumbReleased(); });

    // The counts are set before the fixed counts are remembered, so FixedRowAlways and
    // FixedColAlways later restore the base grid's counts as construction left them.
    SetRowCount(10);
    resize(400, 250);
    SetAutoSize(false);
    SetDefaultRowHeight(21);
    // Loaded overwrites this with the row height that loading leaves.
    initialRowHeight_ = 21;
    rememberedFixedRows_ = TCustomGrid::FixedRows();
    rememberedFixedCols_ = TCustomGrid::FixedCols();
    // The style's scroll bar extent replaces the member default of 17 pixels.
    scrollWidth_ = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // ButtonColorTo has no in-class default; it starts as the button face colour converted to RGB.
    ButtonColorTo = ColorToRGB(clBtnFace);

    // The environment, taken once.
    wheelScrollLines_ = QApplication::wheelScrollLines();

    // The timer is only configured here. showEvent starts it at the first show, and its start also
    // serves as the first-show marker.
    gridTimer_.setInterval(500);
    connect(&gridTimer_, &QTimer::timeout, this, [this] { GridTimerTick(); });
    // The balloon follows Enable; a balloon with its own initial delay shows when it runs out.
    Balloon.OnEnableChange = [this](TBalloonSettings*) { updateBalloon(); };
    // The timer is single-shot, so one timeout shows at most one balloon. The pointer is read when
    // the timer fires, not when it was started.
    balloonTimer_.setSingleShot(true);
    connect(&balloonTimer_, &QTimer::timeout, this, [this] { showBalloon(viewport()->mapFromGlobal(QCursor::pos())); });
    // A grid made on a form can follow the form's size (SizeWithForm).
    if (auto* form = qobject_cast<TForm*>(parent)) {
        owner_ = form;
        ownerSize_ = form->size();
        // The filter lets the grid see the form's events. owner_ is a QPointer, so the destructor
        // skips the removal when the form is already gone.
        form->installEventFilter(this);
    }
    makeCompanions();
    // The drop target is registered or revoked as OleDropTarget changes, and rich-text drags
    // follow OleDropRTF; both belong to the editing half.
    DragDropSettings.OnDropTargetChange = [this](TDragDropSettings* s) {
        // The editing half may be absent (null services). Then the target stays unregistered, and
        // dropTargetRegistered_ records only what RegisterDropTarget answers.
        TGridEditingServices* services = GridEditingServices();
        if (s->OleDropTarget()) {
            if (!dropTargetRegistered_ && services)
                dropTargetRegistered_ = services->RegisterDropTarget(*this);
        } else if (dropTargetRegistered_) {
            // The flag is cleared even without services, so switching OleDropTarget on again tries
            // a new registration.
            if (services)
                services->RevokeDropTarget(*this);
            dropTargetRegistered_ = false;
        }
    };
    // The rich-text switch is passed on at each change; without the editing half it is dropped.
    DragDropSettings.OnRichTextChange = [](TDragDropSettings* s) {
        if (TGridEditingServices* services = GridEditingServices())
            services->SetRichTextDrag(s->OleDropRTF());
    };
    // While this timer runs, every 10 ms tick takes one pan step from the pointer's current
    // viewport position.
    panTimer_.setInterval(10);
    connect(&panTimer_, &QTimer::timeout, this, [this] { PanTick(viewport()->mapFromGlobal(QCursor::pos())); });
}

TExtStringGrid::~TExtStringGrid()
{
    // The timers stop first, so no tick or balloon timeout reaches a grid that is being taken
    // apart.
    gridTimer_.stop();
    balloonTimer_.stop();
    Balloon.OnEnableChange = nullptr;
    DragDropSettings.OnDropTargetChange = nullptr;
    DragDropSettings.OnRichTextChange = nullptr;
    if (owner_)
        owner_->removeEventFilter(this);
    // A store that cannot be written must not end the program from a destructor.
    if (ColumnSize.Save) {
        try {
            // Saving runs only with ColumnSize.Save, and any exception it throws is swallowed
            // here.
            SaveColSizes();
        } catch (...) {
        }
    }
    for (TGridPersistent* p :
         std::initializer_list<TGridPersistent*>{&CellNode, &Bands, &BackGround, &ControlLook, &SortSettings})
        p->OnRepaint = nullptr;
    ShowModified.OnChange = nullptr;
    ControlLook.OnFixedGradient = nullptr;
    ColumnSize.OnStretch = nullptr;
    // The settings objects' handlers point back at the grid: cut them before the members go.
    FixedFont.OnChange = nullptr;
    ActiveCellFont.OnChange = nullptr;
    ColumnHeaders.OnChange = nullptr;
    RowHeaders.OnChange = nullptr;
    // Loaded captured this cursor shape; when Loaded never ran, it is the member default, the
    // arrow.
    setCursor(savedCursor_);
}

void TExtStringGrid::showEvent(QShowEvent* e)
{
    TBaseGrid::showEvent(e);
    // The window exists: the grid's timer runs from now on, and the stored widths are read.
    if (!gridTimer_.isActive()) {
        gridTimer_.start();
        if (ColumnSize.Save && parentWidget())
            LoadColSizes();
    }
}

void TExtStringGrid::Loaded()
{
    // loading_ is cleared first, so SetFixedRows and SetFixedCols remember their values again from
    // here on.
    loading_ = false;
    savedCursor_ = cursor().shape();
    // The header lists are written now, when the fixed counts and column counts from loading are
    // final.
    ApplyColumnHeaders();
    ApplyRowHeaders();
    // glVantor uses a fixed pair of gradient colours, which are copied to the popup button when
    // one exists.
    if (look_ == glVantor) {
        ButtonColorFrom = 0xC0C0C0;
        ButtonColorTo = 0xFFFFFF;
        if (TPopupButton* p = PopupButton()) {
            p->GradFrom = ButtonColorFrom;
            p->GradTo = ButtonColorTo;
        }
    }
    if (ColumnSize.Save)
        LoadColSizes();
    initialFixedRows_ = TCustomGrid::FixedRows();
    initialFixedCols_ = TCustomGrid::FixedCols();
    initialRowHeight_ = DefaultRowHeight();
    minAutoColWidth_ = 10;
    loaded_ = true;
    // goAlwaysShowEditor is moved into Navigation.AlwaysEdit and taken out of Options. After
    // Loaded, Options never holds it.
    if (Options() & goAlwaysShowEditor) {
        Navigation.AlwaysEdit = true;
        SetOptions(Options() & ~TGridOptions(goAlwaysShowEditor));
    }
    // A themed control style cannot show without visual styles at construction, so it falls back
    // to classic.
    if (!xpThemes_ && ControlLook.ControlStyle() == csTheme)
        ControlLook.SetControlStyle(csClassic);
    // The search bar takes the theme switch and its settings.
    SearchFooter.SetAutoThemeAdapt(autoThemeAdapt_);
    // The scroll bars and the balloon are brought in line once, after every property is set.
    UpdateScrollBars(false);
    updateBalloon();
}

void TExtStringGrid::Assign(QObject* Source)
{
    auto* src = qobject_cast<TExtStringGrid*>(Source);
    // A source that is not a TExtStringGrid casts to nullptr. Such a source, like the grid itself,
    // changes nothing.
    if (!src || src == this)
        return;
    setFont(src->font());
    activeCellColor_ = src->activeCellColor_;
    activeCellColorTo_ = src->activeCellColorTo_;
    ActiveCellFont.Assign(src->ActiveCellFont);
    activeCellShow_ = src->activeCellShow_;
    SetActiveRowShow(src->ActiveRowShow());
    AnchorHint = src->AnchorHint;
    AutoNumAlign = src->AutoNumAlign;
    autoSize_ = src->autoSize_;
    autoThemeAdapt_ = src->autoThemeAdapt_;
    MouseActions.Assign(src->MouseActions);
    Navigation = src->Navigation;
    Grouping = src->Grouping;
    SearchFooter.Assign(src->SearchFooter);
    PrintSettings.Assign(src->PrintSettings);
    Filter.Assign(src->Filter);
    HTMLSettings = src->HTMLSettings;
    Bands.Assign(src->Bands);
    CellNode.Assign(src->CellNode);
    SortSettings.Assign(src->SortSettings);
    // The counts are set before any text, so every SetCellText below lands inside the new size.
    SetColCount(src->ColCount());
    SetRowCount(src->RowCount());
    SetFixedRows(src->TCustomGrid::FixedRows());
    SetFixedCols(src->TCustomGrid::FixedCols());
    SetDefaultColWidth(src->DefaultColWidth());
    SetDefaultRowHeight(src->DefaultRowHeight());
    // The cells' texts: through the grid text stream when the editing half is there.
    if (TGridEditingServices* services = GridEditingServices())
        if (services->AssignCells(*this, *src))
            return;
    // Hidden columns are copied as well. A source with 5 shown and 2 hidden columns copies columns
    // 0 to 6 of every row.
    for (int r = 0; r < src->RowCount(); ++r)
        for (int c = 0; c < src->ColCount() + src->HiddenColCount(); ++c)
            SetCellText(c, r, src->GetRawCell(c, r));
}

void TExtStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    int height = AHeight;
    const int rowHeight = DefaultRowHeight();
    // The fit is skipped while updates are counted. It is also skipped for a row height of 0 or
    // less, which would otherwise be a modulo by zero.
    if (integralHeight_ && updateCount_ == 0 && rowHeight > 0) {
        // Room for the horizontal bar is kept only when not all columns fit.
        const bool colsFit = VisibleColCount() + TCustomGrid::FixedCols() >= ColCount();
        const int s = colsFit ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int b = frameWidth() > 0 ? 2 : 0;
        const int h = AHeight - s - b;
        // Example: AHeight 250, row height 21, no horizontal bar (s 0), a frame (b 2). Then h is
        // 248, 248 % 21 is 17, and the height becomes 0 + 231 + 4 = 235.
        height = s + (h - h % rowHeight) + 2 * b;
    }
    setGeometry(ALeft, ATop, AWidth, height);
    // An explicit repaint is asked for only while the parent shows.
    if (parentWidget() && parentWidget()->isVisible())
        update();
}

void TExtStringGrid::SetIntegralHeight(bool value)
{
    integralHeight_ = value;
    const QRect r = geometry();
    // Setting the current geometry again applies the new setting at once.
    SetBounds(r.x(), r.y(), r.width(), r.height());
}

QString TExtStringGrid::Version() const
{
    const unsigned v = GetVersionNr();
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

unsigned TExtStringGrid::GetVersionNr() const
{
    return kVersionNr;
}

QString TExtStringGrid::GetVersionString() const
{
    return Version() + QStringLiteral(" Aug, 2005");
}

// --- bulk changes -------------------------------------------------------------------------------

void TExtStringGrid::BeginUpdate()
{
    // Each BeginUpdate needs its EndUpdate. While the count is above zero, Paint draws nothing,
    // repaintGrid drops invalidations and SetBounds skips the integral height.
    ++updateCount_;
}

void TExtStringGrid::EndUpdate()
{
    // Counted whether the grid shows or not; one more than needed still repaints.
    if (updateCount_ > 0)
        --updateCount_;
    if (updateCount_ == 0)
        InvalidateGrid();
}

void TExtStringGrid::Paint()
{
    if (updateCount_ > 0)
        return;
    TBaseGrid::Paint();
    // The pan mark is drawn after the base paint, so it stays on top of the cells.
    if (panning_)
        DrawPanBitmap();
}

void TExtStringGrid::repaintGrid()
{
    if (updateCount_ == 0)
        InvalidateGrid();
}

// --- sizes and counts ---------------------------------------------------------------------------

void TExtStringGrid::SetRowCount(int value)
{
    TCustomGrid::SetRowCount(value);
    // Example: with FixedRowAlways, a remembered count of 1 and 0 fixed rows, SetRowCount(2)
    // restores one fixed row. SetRowCount(1) does not, because 1 > 1 fails.
    if (FixedRowAlways && TCustomGrid::FixedRows() == 0 && RowCount() > rememberedFixedRows_)
        TCustomGrid::SetFixedRows(rememberedFixedRows_);
    // The display row limit follows the new row count.
    SetDisplayRowLimit(RowCount());
    UpdateScrollBars(false);
}

void TExtStringGrid::SetColCount(int value)
{
    TCustomGrid::SetColCount(value);
    if (FixedColAlways && TCustomGrid::FixedCols() == 0 && ColCount() > rememberedFixedCols_)
        TCustomGrid::SetFixedCols(rememberedFixedCols_);
    UpdateScrollBars(false);
}

int TExtStringGrid::FixedRows() const
{
    const int n = TCustomGrid::FixedRows();
    // Reports 1 instead of 0 when FixedRowAlways is set. Code that needs the base count calls
    // TCustomGrid::FixedRows directly, as this file does throughout.
    return n == 0 && FixedRowAlways ? 1 : n;
}

void TExtStringGrid::SetFixedRows(int value)
{
    TCustomGrid::SetFixedRows(value);
    // During loading the value reaches the base but is not remembered. FixedRowAlways then
    // restores the constructor's count or the last one set after loading.
    if (!loading_)
        rememberedFixedRows_ = value;
}

int TExtStringGrid::FixedCols() const
{
    const int n = TCustomGrid::FixedCols();
    return n == 0 && FixedColAlways ? 1 : n;
}

void TExtStringGrid::SetFixedCols(int value)
{
    TCustomGrid::SetFixedCols(value);
    if (!loading_)
        rememberedFixedCols_ = value;
}

void TExtStringGrid::SetDefaultRowHeight(int value)
{
    TCustomGrid::SetDefaultRowHeight(value);
}

void TExtStringGrid::SetFixedRightCols(int value)
{
    fixedRightCols_ = value;
    repaintGrid();
}

void TExtStringGrid::SetFixedFooters(int value)
{
    fixedFooters_ = value;
    repaintGrid();
}

void TExtStringGrid::SetFixedColWidth(int value)
{
    // Nothing changes while loading or when the value equals DefaultColWidth. Otherwise every base
    // fixed column takes the width, and the getter reads column 0.
    if (loading_ || value == DefaultColWidth())
        return;
    for (int c = 0; c < TCustomGrid::FixedCols(); ++c)
        SetColWidths(c, value);
}

void TExtStringGrid::SetFixedRowHeight(int value)
{
    // The height is stored even when there are no fixed rows.
    fixedRowHeight_ = value;
    for (int r = 0; r < TCustomGrid::FixedRows(); ++r)
        SetRowHeights(r, value);
}

void TExtStringGrid::SetWordWrap(bool value)
{
    SetDefaultWordWrap(value);
    repaintGrid();
}

void TExtStringGrid::SetVAlignment(TVAlignment value)
{
    vAlignment_ = value;
    repaintGrid();
}

void TExtStringGrid::SetMaxEditLength(int value)
{
    maxEditLength_ = value;
    // An open editor takes the limit for what is typed on; the text it holds stays whole, and
    // stays the user's change (the edit's new maximum sets its text anew).
    if (TInplaceEdit* editor = InplaceEditor()) {
        // A limit of 0 or less means no limit (INT_MAX). Example: a limit of 5 on an editor
        // holding 8 characters gives max(5, 8) = 8, so the text stays whole.
        const int max = value > 0 ? std::max(value, int(editor->text().size())) : INT_MAX;
        // The caret and the modified flag are saved and put back around setMaxLength, and only
        // when the maximum actually changes.
        if (max != editor->maxLength()) {
            const bool modified = editor->isModified();
            const int caret = editor->cursorPosition();
            editor->setMaxLength(max);
            editor->setCursorPosition(caret);
            editor->setModified(modified);
        }
    }
}

int TExtStringGrid::GetEditLimit()
{
    // Returns the stored value as it is, so 0 when no limit is set.
    return maxEditLength_;
}

TInplaceEdit* TExtStringGrid::CreateEditor()
{
    // The editing half's inplace edit is used when it gives one; otherwise, including when the
    // half is absent, the base editor is used.
    if (TGridEditingServices* s = GridEditingServices())
        if (TInplaceEdit* edit = s->CreateInplaceEdit(*this))
            return edit;
    return TBaseGrid::CreateEditor();
}

void TExtStringGrid::SetAutoSize(bool value)
{
    autoSize_ = value;
}

void TExtStringGrid::SetSelectionColor(TColor value)
{
    // The selection setters share a same-value guard, so an unchanged value causes no repaint.
    if (value == selectionColor_)
        return;
    selectionColor_ = value;
    repaintGrid();
}

void TExtStringGrid::SetSelectionColorTo(TColor value)
{
    if (value == selectionColorTo_)
        return;
    selectionColorTo_ = value;
    repaintGrid();
}

void TExtStringGrid::SetSelectionTextColor(TColor value)
{
    if (value == selectionTextColor_)
        return;
    selectionTextColor_ = value;
    repaintGrid();
}

void TExtStringGrid::SetSelectionRectangle(bool value)
{
    if (value == selectionRectangle_)
        return;
    selectionRectangle_ = value;
    repaintGrid();
}

void TExtStringGrid::SetSelectionResizer(bool value)
{
    if (value == selectionResizer_)
        return;
    selectionResizer_ = value;
    repaintGrid();
}

void TExtStringGrid::SetShowSelection(bool value)
{
    if (value == showSelection_)
        return;
    showSelection_ = value;
    repaintGrid();
}

// --- scroll bars ----------------------------------------------------------------------------------

void TExtStringGrid::resizeEvent(QResizeEvent* e)
{
    TBaseGrid::resizeEvent(e);
    // OnResize fires after the base handling and before the scroll bars and columns are adjusted.
    if (OnResize)
        OnResize(this);
    // A two-colour gradient background is repainted whole at every size change. With clNone as
    // ColorTo there is no gradient end, and no full repaint.
    if ((BackGround.Display() == bdGradientHorz || BackGround.Display() == bdGradientVert) &&
        BackGround.ColorTo() != clNone)
        InvalidateGrid();
    // The bars are updated before the columns are synchronised, so the viewport width read below
    // already reflects the bars as they now stand.
    UpdateScrollBars(false);
    // Proportional columns first, then the stretched column fills what the others leave.
    synchColumns(viewport()->width());
    stretchOnSize();
    synchRecord();
}

void TExtStringGrid::UpdateScrollBars(bool Hide)
{
    // hidePass_ holds Hide only for the length of UpdateScrollRange. ScrollBarsUpdated reads it,
    // so any call outside that window sees false.
    hidePass_ = Hide;
    UpdateScrollRange();
    hidePass_ = false;
}

void TExtStringGrid::ScrollBarsUpdated()
{
    const bool rowsFit = VisibleRowCount() + TCustomGrid::FixedRows() >= RowCount();
    const bool colsFit = VisibleColCount() + TCustomGrid::FixedCols() >= ColCount();
    QScrollBar* vert = verticalScrollBar();
    QScrollBar* horz = horizontalScrollBar();
    // With saNone, policies are only switched off, and only during a hiding pass for content that
    // fits. Nothing here switches them back on.
    if (scrollBarAlways_ == saNone) {
        if (hidePass_) {
            if (rowsFit)
                setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            if (colsFit)
                setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        return;
    }
    const bool vertAlways = scrollBarAlways_ == saVert || scrollBarAlways_ == saBoth;
    const bool horzAlways = scrollBarAlways_ == saHorz || scrollBarAlways_ == saBoth;
    // A bar is touched only when its content fits. An "always" bar stays on but disabled; any
    // other bar goes off. Example: saVert with every row fitting gives a vertical bar that is
    // always on and disabled.
    if (rowsFit)
        setVerticalScrollBarPolicy(vertAlways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (colsFit)
        setHorizontalScrollBarPolicy(horzAlways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    vert->setEnabled(!rowsFit);
    horz->setEnabled(!colsFit);
}

bool TExtStringGrid::VertScrollBarShown() const
{
    // A bar counts as shown when its policy is always on, or when it is as-needed and has a
    // non-empty range. An always-off bar never counts.
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
           (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
            verticalScrollBar()->maximum() > verticalScrollBar()->minimum());
}

bool TExtStringGrid::HorzScrollBarShown() const
{
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
           (horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
            horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum());
}

// --- header lists ---------------------------------------------------------------------------------

void TExtStringGrid::SetColumnHeaders(const QStringList& value)
{
    // The flag keeps the list's OnChange from writing the headers; they are written once below.
    applyingHeaders_ = true;
    ColumnHeaders.Assign(value);
    applyingHeaders_ = false;
    // Row 0 is emptied across all columns first. Example: going from five headers to three empties
    // columns 3 and 4.
    if (TCustomGrid::FixedRows() > 0)
        for (int c = 0; c < ColCount(); ++c)
            SetCellText(c, 0, QString());
    ColumnHeadersChanged();
    ApplyColumnHeaders();
}

void TExtStringGrid::columnHeadersEdited()
{
    if (applyingHeaders_)
        return;
    ColumnHeadersChanged();
    ApplyColumnHeaders();
}

void TExtStringGrid::ColumnHeadersChanged() {}

void TExtStringGrid::ApplyColumnHeaders()
{
    if (TCustomGrid::FixedRows() <= 0)
        return;
    // Only the first min(Count, ColCount) columns are written, and only row 0, whatever the number
    // of fixed rows.
    for (int i = 0; i < ColumnHeaders.Count() && i < ColCount(); ++i)
        SetCellText(i, 0, headerText(ColumnHeaders.Strings(i)));
}

void TExtStringGrid::SetRowHeaders(const QStringList& value)
{
    applyingHeaders_ = true;
    RowHeaders.Assign(value);
    applyingHeaders_ = false;
    // Unlike the column headers, column 0 is not emptied first, so rows past the new list keep
    // their old texts.
    ApplyRowHeaders();
}

void TExtStringGrid::ApplyRowHeaders()
{
    if (TCustomGrid::FixedCols() <= 0)
        return;
    for (int i = 0; i < RowHeaders.Count() && i < RowCount(); ++i)
        SetCellText(0, i, headerText(RowHeaders.Strings(i)));
}

// --- the per-cell dispatchers ---------------------------------------------------------------------

void TExtStringGrid::DoGridHint(int ACol, int ARow, QString& HintStr)
{
    // The event takes the row first, so the arguments are swapped. OnGetFormat, OnGetEditorType,
    // OnGetWordWrap, OnHasComboBox and the check-text events pass the column first.
    if (OnGridHint)
        OnGridHint(this, ARow, ACol, HintStr);
}

void TExtStringGrid::DoGetCellColor(int ACol, int ARow, TGridDrawState AState, TGridBrush& ABrush, TFont& AFont)
{
    if (OnGetCellColor)
        OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TExtStringGrid::DoGetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TGridBrush& ABrush, TFont& AFont)
{
    if (OnGetCellPrintColor)
        OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TExtStringGrid::DoGetCellBorder(int ACol, int ARow, TGridPen& APen, TCellBorders& Borders)
{
    if (OnGetCellBorder)
        OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TExtStringGrid::DoGetCellPrintBorder(int ACol, int ARow, TGridPen& APen, TCellBorders& Borders)
{
    if (OnGetCellPrintBorder)
        OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

void TExtStringGrid::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign)
{
    if (OnGetAlignment)
        OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TExtStringGrid::DoGetFormat(int ACol, TSortStyle& AStyle, QString& APrefix, QString& ASuffix)
{
    if (OnGetFormat)
        OnGetFormat(this, ACol, AStyle, APrefix, ASuffix);
}

void TExtStringGrid::DoGetEditorType(int ACol, int ARow, TEditorType& AEditor)
{
    if (OnGetEditorType)
        OnGetEditorType(this, ACol, ARow, AEditor);
}

void TExtStringGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixed)
{
    if (OnIsFixedCell)
        OnIsFixedCell(this, ARow, ACol, IsFixed);
}

void TExtStringGrid::DoCanEditCell(int ACol, int ARow, bool& CanEdit)
{
    // The read-only flag is read from the merged area's base cell, so it covers every cell of the
    // area.
    const TGridCoord b = BaseCell(ACol, ARow);
    if (const TCellProperties* p = FindCellProperties(b.X, b.Y); p && p->ReadOnly)
        CanEdit = false;
    // An editing option taken away for the current cell alone still counts as set.
    if (!(Options() & goEditing) && !editingSwitchedOff_ && !MouseActions.RangeSelectAndEdit)
        CanEdit = false;
    // The event runs last, so a handler can set CanEdit back to true over both checks above.
    if (OnCanEditCell)
        OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TExtStringGrid::DoIsPasswordCell(int ACol, int ARow, bool& IsPassword)
{
    if (OnIsPasswordCell)
        OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TExtStringGrid::DoGetWordWrap(int ACol, int ARow, bool& WordWrap)
{
    if (OnGetWordWrap)
        OnGetWordWrap(this, ACol, ARow, WordWrap);
}

void TExtStringGrid::DoHasComboBox(int ACol, int ARow, bool& HasComboBox)
{
    if (OnHasComboBox)
        OnHasComboBox(this, ACol, ARow, HasComboBox);
}

void TExtStringGrid::DoGetCheckTrue(int ACol, int ARow, QString& Value)
{
    if (OnGetCheckTrue)
        OnGetCheckTrue(this, ACol, ARow, Value);
}

void TExtStringGrid::DoGetCheckFalse(int ACol, int ARow, QString& Value)
{
    if (OnGetCheckFalse)
        OnGetCheckFalse(this, ACol, ARow, Value);
}

// Does nothing here; a descendant may override it.
void TExtStringGrid::DoCellHook(int, int) {}

void TExtStringGrid::DoCanAddRow(bool& CanAdd)
{
    if (OnCanAddRow)
        OnCanAddRow(this, CanAdd);
}

void TExtStringGrid::DoCanInsertRow(int ARow, bool& CanInsert)
{
    if (OnCanInsertRow)
        OnCanInsertRow(this, ARow, CanInsert);
}

QString TExtStringGrid::GetCheckTrueText(int ACol, int ARow)
{
    // Starts from CheckTrue ("Y" by default); OnGetCheckTrue may change it cell by cell.
    QString value = CheckTrue;
    DoGetCheckTrue(ACol, ARow, value);
    return value;
}

QString TExtStringGrid::GetCheckFalseText(int ACol, int ARow)
{
    QString value = CheckFalse;
    DoGetCheckFalse(ACol, ARow, value);
    return value;
}

void TExtStringGrid::UpdateFooterColumn(int ACol)
{
    UpdateFooter(ACol);
}

TGridCompanion::~TGridCompanion() = default;

void TExtStringGrid::AddCompanion(TGridCompanion* Companion)
{
    // Null pointers and pointers already in the list are ignored, so each companion appears at
    // most once.
    if (Companion && std::find(companions_.begin(), companions_.end(), Companion) == companions_.end())
        companions_.push_back(Companion);
}

void TExtStringGrid::RemoveCompanion(TGridCompanion* Companion)
{
    // Removes every occurrence of the pointer; an unknown pointer leaves the list unchanged.
    companions_.erase(std::remove(companions_.begin(), companions_.end(), Companion), companions_.end());
}

bool TExtStringGrid::CanEditCell(int ACol, int ARow)
{
    // Starts as true. A cell with no read-only record, editing allowed by Options and no
    // OnCanEditCell handler answers true.
    bool canEdit = true;
    DoCanEditCell(ACol, ARow, canEdit);
    return canEdit;
}
