/*
 * Shows the chart on screen, the widget passing itself to ChartLayout and ChartRenderer as the
 * model. The layout is built on first need and kept; Changed and resizeEvent drop it, so the next
 * paint or hit test lays the chart out again for the current size. Left and right presses go to
 * their handlers with the series and point under the cursor.
 */
#include "platform/chart/chartwidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/chart/chartprint.h"
#include "platform/chart/chartrenderer.h"

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent)
{
    // The renderer fills the whole widget rectangle with the background, so Qt need not clear it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(60, 40);
}

ChartWidget::~ChartWidget() = default;

const ChartLayout& ChartWidget::Layout() const
{
    if (!layout_)
        layout_.emplace(*this, QRectF(rect()));
    return *layout_;
}

ChartHit ChartWidget::HitTest(const QPoint& pos) const
{
    return Layout().HitTest(QPointF(pos));
}

bool ChartWidget::PrintChart()
{
    return ::PrintChart(*this, QSizeF(size()), this);
}

// The two arguments are ignored.
bool ChartWidget::PrintChart(int, int)
{
    return PrintChart();
}

void ChartWidget::Changed()
{
    layout_.reset();
    update();
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ChartRenderer(*this).paint(painter, Layout());
}

void ChartWidget::mousePressEvent(QMouseEvent* event)
{
    const MouseEvent* handler = event->button() == Qt::RightButton  ? &OnRButtonDown
                                : event->button() == Qt::LeftButton ? &OnLButtonDown
                                                                    : nullptr;
    // Other buttons, and a button without a handler, fall to the default handling.
    if (!handler || !*handler) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const ChartHit hit = HitTest(pos);
    (*handler)(this, pos.x(), pos.y(), hit.series, hit.point);
}

void ChartWidget::resizeEvent(QResizeEvent* event)
{
    layout_.reset();
    QWidget::resizeEvent(event);
}
