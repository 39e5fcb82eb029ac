#include "platform/chart/chartrenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/chart/chartmodel.h"

namespace {

const QColor AxisColor(90, 90, 90);
const QColor GridColor(222, 222, 222);
const QColor TextColor(40, 40, 40);

// Whether a series colour stands too close to the plot's background to be seen on it (a sport
// without a colour of its own is drawn white, on a white plot).
bool blendsIn(const QColor& colour, const QColor& back)
{
    return std::max({std::abs(colour.red() - back.red()), std::abs(colour.green() - back.green()),
                     std::abs(colour.blue() - back.blue())}) < 48;
}

// An edge that shows on the background: grey, darker than a light background, lighter than a
// dark one.
QColor edgeOn(const QColor& back)
{
    return back.lightness() > 127 ? QColor(128, 128, 128) : QColor(200, 200, 200);
}

// A run of line points as the device's pixel columns can show it. Where consecutive points fall
// into one column, the line drawn through them covers every height between their lowest and
// their highest point there, so those two stay, in the order they came, and the points between
// go; the run's first and last point stay as well. A long recording (thousands of heart-rate
// samples across a plot a few hundred pixels wide) is thus stroked with about two points per
// column, whatever its length, and a spike of a single sample keeps its column's extreme. A run
// that would keep more than three quarters of its points is drawn as it is. `toDevice` maps the
// painter's coordinates to the device's pixels; under a rotation every point stays.
QPolygonF columnExtremes(const QPolygonF& run, const QTransform& toDevice)
{
    const int n = int(run.size());
    if (n < 4 || toDevice.type() > QTransform::TxScale)
        return run;
    const double scale = toDevice.m11();
    const double offset = toDevice.dx();
    auto column = [&](int i) { return std::floor(run[i].x() * scale + offset); };
    QPolygonF out;
    out.reserve(n);
    int i = 0;
    while (i < n) {
        const double c = column(i);
        int j = i;
        int lo = i;
        int hi = i;
        while (j + 1 < n && column(j + 1) == c) {
            ++j;
            if (run[j].y() < run[lo].y())
                lo = j;
            if (run[j].y() > run[hi].y())
                hi = j;
        }
        if (j - i < 2) {
            for (int k = i; k <= j; ++k)
                out << run[k];
        } else {
            int keep[4] = {lo, hi, -1, -1};
            int count = 2;
            if (i == 0)
                keep[count++] = 0;
            if (j == n - 1)
                keep[count++] = n - 1;
            std::sort(keep, keep + count);
            for (int k = 0; k < count; ++k)
                if (k == 0 || keep[k] != keep[k - 1])
                    out << run[keep[k]];
        }
        i = j + 1;
    }
    if (out.size() * 4 > n * 3)
        return run;  // little to gain: the run as it is
    return out;
}

// Strokes a polyline in pieces of a few points each. The raster engine fills a stroked polyline
// as one outline, and the cost of that climbs steeply with the number of times a long line folds
// over itself (a recording drawn across a few hundred pixels), while a short piece costs what it
// covers. A dashed pen's pattern runs on from piece to piece.
void strokeRun(QPainter& painter, const QPolygonF& run, QPen pen)
{
    constexpr int kPiece = 16;  // segments per piece
    const int n = int(run.size());
    if (n <= kPiece + 1) {
        painter.drawPolyline(run);
        return;
    }
    const bool dashed = pen.style() != Qt::SolidLine;
    const double unit = pen.widthF() > 0 ? pen.widthF() : 1.0;  // dash lengths count pen widths
    double offset = pen.dashOffset();
    for (int from = 0; from + 1 < n; from += kPiece) {
        const int count = std::min(kPiece + 1, n - from);
        if (dashed) {
            pen.setDashOffset(offset);
            painter.setPen(pen);
            for (int k = from + 1; k < from + count; ++k)
                offset += QLineF(run[k - 1], run[k]).length() / unit;
        }
        painter.drawPolyline(run.constData() + from, count);
    }
}

// The area a solid pen of half width `half` covers along a run of points denser than the
// device's pixel columns, as polygons that fill what stroking the run shows. Their upper and
// lower edges are worked out at the places where the covered area's outline turns: at each
// point and half a pen's width either side of it, and at every whole pixel. At each place they
// are the highest and the lowest point within the pen's reach of the line (the line widened by a
// disc of the half width, as round joins and caps widen it). Filling costs what the run's columns
// cover, where stroking costs every height the line climbs and falls within them (a heart-rate
// recording zigzags through most columns). The polygons meet at whole pixels, so that no pixel
// is shared and no seam shows, and each spans a few columns, so that none outgrows the
// rasteriser's pool. Empty where the run is no such band: under a rotation or a shear, with
// unequal scales, or when its points go back along the x axis.
std::vector<QPolygonF> denseBand(const QPolygonF& run, const QTransform& toDevice, double half)
{
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 ||
        std::abs(toDevice.m11() - std::abs(toDevice.m22())) > 1e-9 * toDevice.m11())
        return {};
    const int n = int(run.size());
    const double r = half * toDevice.m11();
    if (n < 2 || !(r > 0))
        return {};
    std::vector<QPointF> at(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        at[size_t(i)] = toDevice.map(run[i]);
        if (!std::isfinite(at[size_t(i)].x()) || !std::isfinite(at[size_t(i)].y()) ||
            (i > 0 && at[size_t(i)].x() < at[size_t(i - 1)].x()))
            return {};
    }
    std::vector<double> places;
    places.reserve(size_t(3 * n) + size_t(at.back().x() - at.front().x()) + 4);
    for (const QPointF& p : at) {
        places.push_back(p.x() - r);
        places.push_back(p.x());
        places.push_back(p.x() + r);
    }
    for (double x = std::ceil(at.front().x() - r); x <= at.back().x() + r; x += 1.0)
        places.push_back(x);
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    const size_t count = places.size();
    std::vector<double> top(count, std::numeric_limits<double>::infinity());
    std::vector<double> bottom(count, -std::numeric_limits<double>::infinity());
    // The places from x - r to x + r.
    auto near = [&](double x, double to) {
        return std::pair(size_t(std::lower_bound(places.begin(), places.end(), x - r) - places.begin()), to + r);
    };
    auto reach = [&](const QPointF& p, size_t j) {
        const double dx = p.x() - places[j];
        if (std::abs(dx) > r)
            return;
        const double h = std::sqrt(r * r - dx * dx);
        top[j] = std::min(top[j], p.y() - h);
        bottom[j] = std::max(bottom[j], p.y() + h);
    };
    for (auto [j, end] = near(at.front().x(), at.front().x()); j < count && places[j] <= end; ++j)
        reach(at.front(), j);
    for (int i = 1; i < n; ++i) {
        const QPointF a = at[size_t(i - 1)];
        const QPointF b = at[size_t(i)];
        const double slope = b.x() > a.x() ? (b.y() - a.y()) / (b.x() - a.x()) : 0.0;
        const double stretch = std::sqrt(1.0 + slope * slope);
        const double d = slope * r / stretch;
        for (auto [j, end] = near(a.x(), b.x()); j < count && places[j] <= end; ++j) {
            reach(b, j);
            if (b.x() <= a.x())
                continue;
            // Along the segment, the disc reaches farthest up (and down) where the line's
            // normal points there: a little aside, the more the steeper the line.
            const double x = places[j];
            const double y = a.y() + slope * (x - a.x());
            if (x - d >= a.x() && x - d <= b.x())
                top[j] = std::min(top[j], y - r * stretch);
            if (x + d >= a.x() && x + d <= b.x())
                bottom[j] = std::max(bottom[j], y + r * stretch);
        }
    }
    // Pieces of 16 pixels between the first and the last place the pen reaches, split at whole
    // pixels.
    constexpr double kPieceWidth = 16.0;
    size_t from = 0;
    while (from < count && !(top[from] <= bottom[from]))
        ++from;
    size_t to = count;
    while (to > from && !(top[to - 1] <= bottom[to - 1]))
        --to;
    const QTransform toPainter = toDevice.inverted();
    std::vector<QPolygonF> pieces;
    while (from + 1 < to) {
        const double limit = std::floor(places[from] / kPieceWidth + 1.0) * kPieceWidth;
        size_t end = from + 1;
        while (end + 1 < to && places[end] < limit)
            ++end;
        QPolygonF piece;
        piece.reserve(qsizetype(2 * (end - from + 1)));
        // An edge's places that lie on one straight line with those either side add nothing.
        auto add = [&piece](double x, double y) {
            const qsizetype k = piece.size();
            if (k >= 2) {
                const QPointF a = piece[k - 2];
                const QPointF b = piece[k - 1];
                if (std::abs((b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x())) <
                    0.01 * std::abs(x - a.x()) + 1e-12) {
                    piece[k - 1] = QPointF(x, y);
                    return;
                }
            }
            piece << QPointF(x, y);
        };
        for (size_t j = from; j <= end; ++j)
            if (top[j] <= bottom[j])
                add(places[j], top[j]);
        const qsizetype upper = piece.size();
        for (size_t j = end + 1; j-- > from;)
            if (top[j] <= bottom[j]) {
                if (piece.size() - upper < 2)
                    piece << QPointF(places[j], bottom[j]);
                else
                    add(places[j], bottom[j]);
            }
        pieces.push_back(toPainter.map(piece));
        from = end;
    }
    return pieces;
}

}  // namespace

ChartLayout ChartRenderer::render(QPainter& painter, const QRectF& rect) const
{
    ChartLayout layout(chart_, rect);
    paint(painter, layout);
    return layout;
}

void ChartRenderer::paint(QPainter& painter, const ChartLayout& layout) const
{
    painter.save();
    painter.setClipRect(layout.rect);
    painter.fillRect(layout.rect, layout.backColor);

    painter.setFont(layout.titleFont);
    painter.setPen(layout.titleColor);
    for (const ChartTextLayout& t : layout.title)
        painter.drawText(t.rect, Qt::AlignCenter | Qt::TextSingleLine, t.text);

    if (layout.pie) {
        paintPie(painter, layout);
    } else {
        painter.fillRect(layout.plotRect, layout.plotBackColor);
        if (!chart_.BackgroundPicture().isNull())
            painter.drawImage(layout.plotRect, chart_.BackgroundPicture());
        for (const ChartBandLayout& b : layout.stripes)
            painter.fillRect(b.rect, b.color);
        // Grid lines of the main value axis (or of the secondary one when it carries everything).
        const int gridAxis =
            chart_.AxisUsed(AxisMainY) || !layout.axes[AxisSecondaryY].visible ? AxisMainY : AxisSecondaryY;
        if (chart_.AxisObject(gridAxis).GridLines()) {
            painter.setPen(QPen(GridColor, 0));
            for (const ChartTick& t : layout.axes[gridAxis].ticks)
                painter.drawLine(QPointF(layout.plotRect.left(), t.pos), QPointF(layout.plotRect.right(), t.pos));
        }
        if (chart_.AxisObject(AxisX).GridLines() && !layout.axes[AxisX].category) {
            painter.setPen(QPen(GridColor, 0));
            for (const ChartTick& t : layout.axes[AxisX].ticks)
                painter.drawLine(QPointF(t.pos, layout.plotRect.top()), QPointF(t.pos, layout.plotRect.bottom()));
        }
        paintSeries(painter, layout);
        painter.setFont(layout.labelFont);
        for (const ChartConstantLayout& c : layout.constants) {
            painter.setPen(QPen(c.color, 1.0, c.style));
            painter.drawLine(c.line);
            painter.drawText(c.labelRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, c.label);
        }
        paintAxes(painter, layout);
    }

    painter.setFont(layout.labelFont);
    painter.setPen(TextColor);
    for (const ChartTextLayout& t : layout.pointLabels)
        painter.drawText(t.rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, t.text);
    for (const ChartLegendItem& item : layout.legend) {
        painter.fillRect(item.box, item.color);
        painter.setPen(QPen(AxisColor, 0));
        painter.drawRect(item.box);
        painter.setPen(TextColor);
        painter.drawText(item.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
    }
    painter.restore();
}

void ChartRenderer::paintSeries(QPainter& painter, const ChartLayout& layout) const
{
    painter.save();
    painter.setClipRect(layout.plotRect.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    // Areas first, so that bars and lines stay visible in front of them.
    // Every bar, line, point and area shows on the plot: one in a colour that blends into the
    // background is drawn with an edge that stands out from it, however thin it is.
    const QColor edge = edgeOn(layout.plotBackColor);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const ChartLineLayout& l : layout.lines) {
        if (!l.area)
            continue;
        QColor fill = l.color;
        fill.setAlpha(170);
        painter.setPen(blendsIn(l.color, layout.plotBackColor) ? QPen(edge, 1.0) : QPen(Qt::NoPen));
        painter.setBrush(fill);
        for (const QPolygonF& poly : l.areas)
            painter.drawPolygon(poly);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ChartBarLayout& b : layout.bars) {
        if (b.rect.height() <= 0 || b.rect.width() <= 0)
            continue;
        painter.fillRect(b.rect, b.color);
        const bool faint = blendsIn(b.color, layout.plotBackColor);
        if (faint || (b.rect.width() >= 4 && b.rect.height() >= 2)) {
            painter.setPen(QPen(faint ? edge : b.color.darker(140), 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(b.rect);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const QTransform toDevice = painter.deviceTransform();
    for (const ChartLineLayout& l : layout.lines) {
        QPen pen(l.color, l.width, l.style);
        pen.setJoinStyle(Qt::RoundJoin);
        // A faint line runs inside an edge a pixel wider on each side.
        const bool faint = blendsIn(l.color, layout.plotBackColor);
        const QPen pens[2] = {QPen(edge, l.width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), pen};
        for (const QPolygonF& run : l.segments) {
            const QPolygonF points = run.size() == 1 ? run : columnExtremes(run, toDevice);
            // Points a pixel apart or closer (a long recording, two points per pixel column): a
            // solid line is filled as the band its pen covers, which shows the same at the cost
            // of its columns; a dashed one is stroked, its points meeting at joins whose round
            // arc is smaller than a pixel, so joined by a bevel, which looks the same there and
            // spares working out every arc.
            const bool dense = points.size() > 2 && points.size() >= toDevice.mapRect(points.boundingRect()).width();
            for (int i = faint ? 0 : 1; i < 2; ++i) {
                QPen p = pens[i];
                const std::vector<QPolygonF> band = dense && p.style() == Qt::SolidLine
                                                        ? denseBand(points, toDevice, p.widthF() / 2.0)
                                                        : std::vector<QPolygonF>();
                if (!band.empty()) {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(p.color());
                    for (const QPolygonF& piece : band)
                        painter.drawPolygon(piece);
                    painter.setBrush(Qt::NoBrush);
                    continue;
                }
                if (dense)
                    p.setJoinStyle(Qt::BevelJoin);
                painter.setPen(p);
                if (points.size() == 1)
                    painter.drawPoint(points.first());
                else
                    strokeRun(painter, points, p);
            }
        }
    }
    painter.restore();
}

void ChartRenderer::paintAxes(QPainter& painter, const ChartLayout& layout) const
{
    const QRectF& plot = layout.plotRect;
    painter.setFont(layout.labelFont);
    painter.setPen(QPen(AxisColor, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    const ChartAxisLayout& x = layout.axes[AxisX];
    for (const ChartTick& t : x.ticks) {
        painter.setPen(QPen(AxisColor, 0));
        painter.drawLine(QPointF(t.pos, plot.bottom()), QPointF(t.pos, plot.bottom() + 4.0));
        if (!t.labelled)
            continue;
        painter.setPen(TextColor);
        painter.drawText(QRectF(t.pos - 200.0, plot.bottom() + 6.0, 400.0, 40.0),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, t.text);
    }
    for (int a : {AxisMainY, AxisSecondaryY}) {
        const ChartAxisLayout& y = layout.axes[a];
        if (!y.visible)
            continue;
        const bool left = a == AxisMainY;
        const double edge = left ? plot.left() : plot.right();
        for (const ChartTick& t : y.ticks) {
            painter.setPen(QPen(AxisColor, 0));
            painter.drawLine(QPointF(edge, t.pos), QPointF(left ? edge - 4.0 : edge + 4.0, t.pos));
            if (!t.labelled)
                continue;
            painter.setPen(TextColor);
            const QRectF r = left ? QRectF(edge - 1007.0, t.pos - 20.0, 1000.0, 40.0)
                                  : QRectF(edge + 7.0, t.pos - 20.0, 1000.0, 40.0);
            painter.drawText(r, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                             t.text);
        }
    }
    painter.setPen(TextColor);
    for (int a : {AxisMainY, AxisSecondaryY}) {
        const ChartAxisLayout& y = layout.axes[a];
        if (!y.visible || y.title.isEmpty())
            continue;
        // Titles of value axes read upwards on the left and downwards on the right.
        painter.save();
        const QRectF& r = y.titleRect;
        painter.translate(r.center());
        painter.rotate(a == AxisMainY ? -90.0 : 90.0);
        painter.drawText(QRectF(-r.height() / 2.0, -r.width() / 2.0, r.height(), r.width()),
                         Qt::AlignCenter | Qt::TextSingleLine, y.title);
        painter.restore();
    }
    if (!x.title.isEmpty())
        painter.drawText(x.titleRect, Qt::AlignCenter | Qt::TextSingleLine, x.title);
}

void ChartRenderer::paintPie(QPainter& painter, const ChartLayout& layout) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const ChartSliceLayout& s : layout.slices) {
        // White lines part the slices; a slice as light as the background gets a grey edge so
        // that it still shows (categories without a colour of their own are drawn white).
        painter.setPen(QPen(s.color.lightness() > 235 ? QColor(160, 160, 160) : QColor(Qt::white), 1.0));
        painter.setBrush(s.color);
        if (s.spanAngle <= -359.999)
            painter.drawEllipse(layout.pieRect);
        else
            painter.drawPie(layout.pieRect, int(std::lround(s.startAngle * 16.0)),
                            int(std::lround(s.spanAngle * 16.0)));
    }
    painter.restore();
}
