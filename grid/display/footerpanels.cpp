// The floating footer's panel and the search bar docked below a string grid's cells.
#include "grid/display/footerpanels.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "grid/display/extgrid.h"
#include "grid/display/extobj.h"
#include "grid/display/extutil.h"
#include "grid/display/gridbitmaps.h"
#include "platform/vcl/gridcanvas.h"

// --- the footer panel ------------------------------------------------------------------------------

TFooterPanel::TFooterPanel(TExtStringGrid* grid) : QWidget(grid), grid_(grid)
{
    // Mouse tracking makes mouseMoveEvent arrive with no button held, so a shown hint is hidden as
    // soon as the pointer crosses into another footer column.
    setMouseTracking(true);
    setAutoFillBackground(false);
    // The panel starts empty and hidden; it paints nothing of its own until it is sized and shown
    // from outside.
    resize(0, 0);
    hide();
}

void TFooterPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPainterCanvas canvas(p);
    // The grid draws the whole panel through a canvas over this painter, so the panel's look lives
    // in PaintFooterPanel.
    grid_->PaintFooterPanel(canvas, rect());
}

QString TFooterPanel::HintAt(const QPoint& Pt)
{
    const int col = grid_->FooterColumnAt(Pt.x());
    QString hint;
    // The hint event is asked for as if for the grid's last row at the footer column under the
    // point; without a handler, or off any column, the hint stays empty.
    if (col >= 0 && grid_->OnGridHint)
        grid_->OnGridHint(grid_, grid_->RowCount() - 1, col, hint);
    // The column is kept only while ShowHint is on, so mouseMoveEvent has nothing to cancel
    // otherwise; with ShowHint off the result is empty even when the handler filled the hint.
    hintColumn_ = ShowHint ? col : -1;
    return ShowHint && col >= 0 ? hint : QString();
}

bool TFooterPanel::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const QString hint = HintAt(he->pos());
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), hint, this);
        // Returning true keeps the base widget from showing a tooltip of its own.
        return true;
    }
    return QWidget::event(e);
}

void TFooterPanel::mouseMoveEvent(QMouseEvent* e)
{
    // Another column cancels the hint that shows.
    if (hintColumn_ >= 0 && grid_->FooterColumnAt(e->position().toPoint().x()) != hintColumn_) {
        // Forgetting the column makes the next tooltip event ask for the hint again.
        QToolTip::hideText();
        hintColumn_ = -1;
    }
    QWidget::mouseMoveEvent(e);
}

void TFooterPanel::leaveEvent(QEvent* e)
{
    // Resetting on leave keeps a stale column from hiding a hint after the pointer comes back.
    hintColumn_ = -1;
    QWidget::leaveEvent(e);
}

// --- the search bar --------------------------------------------------------------------------------

TSearchPanel::TSearchPanel(TExtStringGrid* grid) : QWidget(grid), grid_(grid)
{
    resize(0, 0);
    edit_ = new QLineEdit(this);
    edit_->setGeometry(25, 5, 110, edit_->sizeHint().height());
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Find next, find previous and highlight follow whether the edit holds text, while close
        // stays enabled; OnEditChange fires on every change, clearing included.
        for (TExtGridButton* b : {next_, prev_, highlight_})
            b->setEnabled(!text.isEmpty());
        if (OnEditChange)
            OnEditChange(this);
    });

    // Makes one button at a fixed spot with its normal and disabled glyphs taken from the
    // library's named bitmaps.
    auto button = [this](int left, int top, int width, int height, const char* glyph, const char* disabled) {
        auto* b = new TExtGridButton(this);
        b->setGeometry(left, top, width, height);
        b->SetGlyph(DrawnGridBitmap(QLatin1String(glyph)));
        b->GlyphDisabled = DrawnGridBitmap(QLatin1String(disabled));
        return b;
    };
    // Left to right: close at 5, the edit at 25, next at 140, previous at 235, highlight at 330
    // and the match-case box at 425.
    next_ = button(140, 5, 90, 23, "ESGARDOWN", "ESGARDOWND");
    prev_ = button(235, 5, 90, 23, "ESGARUP", "ESGARUPD");
    close_ = button(5, 7, 14, 14, "ESGCLOSE", "ESGCLOSED");
    close_->GlyphHot = DrawnGridBitmap(QStringLiteral("ESGCLOSEH"));
    highlight_ = button(330, 5, 90, 23, "ESGHI", "ESGHID");
    highlight_->SetCaption(QStringLiteral("Highlight"));
    highlight_->Style = tasCheck;
    matchCase_ = new QCheckBox(this);
    matchCase_->move(425, 8);
    // Nothing to find yet: the actions wait for a text.
    for (TExtGridButton* b : {next_, prev_, highlight_})
        b->setEnabled(false);

    // Each click reaches the matching panel callback with the panel as sender; an unset callback
    // makes the click do nothing.
    next_->OnClick = [this](QObject*) {
        if (OnForwardClick)
            OnForwardClick(this);
    };
    prev_->OnClick = [this](QObject*) {
        if (OnBackwardClick)
            OnBackwardClick(this);
    };
    close_->OnClick = [this](QObject*) {
        if (OnExitClick)
            OnExitClick(this);
    };
    highlight_->OnClick = [this](QObject*) {
        if (OnHighlightClick)
            OnHighlightClick(this);
    };
    hide();
}

void TSearchPanel::SetColor(TColor value)
{
    color_ = value;
    update();
}

void TSearchPanel::SetColorTo(TColor value)
{
    colorTo_ = value;
    update();
}

void TSearchPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QPainterCanvas canvas(p);
    canvas.Brush = TGridBrush{color_, bsSolid};
    canvas.Pen = TGridPen{color_, 1, Qt::SolidLine};
    // With the brush and pen both in color_, FillRect gives a flat panel; otherwise the panel is a
    // gradient from color_ to colorTo_ in 32 bands.
    if (colorTo_ == clNone)
        canvas.FillRect(rect());
    else
        DrawGradient(canvas, color_, colorTo_, 32, false, rect());
}
