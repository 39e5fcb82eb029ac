#pragma once
// Paints a chart with QPainter: the same call serves the widget, printed pages, PDF files and
// pictures. The renderer lays the chart out for the rectangle and paints that layout; it never
// changes the model.
//
// A bar, line, point or area in a colour that blends into the plot's background (a sport without
// a colour, drawn white) gets an edge that stands out, however narrow it is.
//
// A line with more points than the plot has pixel columns is drawn as the columns show it (per
// column its lowest and highest point): a solid one filled as the band its pen covers, a dashed
// one stroked in pieces of a few points, so that its cost follows the plot's width, not the
// number of points.
#include <QPainter>
#include <QRectF>

#include "platform/chart/chartlayout.h"

class ChartModel;

class ChartRenderer {
public:
    explicit ChartRenderer(const ChartModel& chart) : chart_(chart) {}

    // Lays the chart out for rect (in the painter's logical coordinates) and paints it.
    ChartLayout render(QPainter& painter, const QRectF& rect) const;
    // Paints a layout made for this chart.
    void paint(QPainter& painter, const ChartLayout& layout) const;

private:
    void paintAxes(QPainter& painter, const ChartLayout& layout) const;
    void paintSeries(QPainter& painter, const ChartLayout& layout) const;
    void paintPie(QPainter& painter, const ChartLayout& layout) const;

    const ChartModel& chart_;
};
