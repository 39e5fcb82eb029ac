// Chart layouts as numbers: where ticks, bars, line points, stripes, constant lines and pie
// slices go, and what a click at a position hits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/chart/chartlayout.h"
#include "platform/chart/chartmodel.h"
#include "tests/support/qstringprinter.h"

namespace {

// The whole chart area for most tests is 600 by 400 with its origin at 0,0, so each plotRect the
// tests check has to lie inside it.
const QRectF Area(0, 0, 600, 400);

// Opens the values block with one series for each inner vector, writes every value at its series
// and point index, and then closes the block. Inner vectors may differ in length.
void fillValues(ChartModel& chart, const std::vector<std::vector<double>>& series)
{
    chart.OpenDataBlock(cbValues, int(series.size()), -1);
    for (size_t s = 0; s < series.size(); ++s)
        for (size_t p = 0; p < series[s].size(); ++p)
            chart.SetDataValue(int(s), int(p), series[s][p]);
    chart.CloseDataBlock(cbValues);
}

// Searches l.bars for the bar of one series and point. It returns nullptr when none was laid out,
// which is how the tests check that missing or hidden values get no bar. The pointer points into
// l.bars, so it is valid only while the layout lives.
const ChartBarLayout* findBar(const ChartLayout& l, int series, int point)
{
    for (const ChartBarLayout& b : l.bars) {
        if (b.series == series && b.point == point)
            return &b;
    }
    return nullptr;
}

TEST(ChartLayout, ValueAxisTicksAreEvenlySpacedFromBottomToTop)
{
    ChartModel chart;
    chart.SetLegendVisible(false);
    fillValues(chart, {{400, 1234, 800}});
    const ChartLayout l(chart, Area);
    const ChartAxisLayout& y = l.axes[AxisMainY];
    ASSERT_EQ(y.ticks.size(), 8u);  // 0, 200, ... 1400
    EXPECT_DOUBLE_EQ(y.ticks.front().pos, l.plotRect.bottom());
    EXPECT_DOUBLE_EQ(y.ticks.back().pos, l.plotRect.top());
    // Tick positions fall from bottom to top. Eight ticks leave seven equal gaps, so each gap is
    // one seventh of the plot height.
    for (size_t i = 1; i < y.ticks.size(); ++i)
        EXPECT_NEAR(y.ticks[i - 1].pos - y.ticks[i].pos, l.plotRect.height() / 7.0, 1e-9);
    // Ticks go up in steps of 200 from 0, so index 3 is 3 × 200 = 600.
    EXPECT_EQ(y.ticks[3].text, QStringLiteral("600"));
    EXPECT_FALSE(l.axes[AxisSecondaryY].visible);
    EXPECT_TRUE(Area.contains(l.plotRect));
    // Category axis: one tick per point at the middle of its slot.
    const ChartAxisLayout& x = l.axes[AxisX];
    ASSERT_EQ(x.ticks.size(), 3u);
    // With three category slots, the middle tick (index 1) sits at the centre of the plot.
    EXPECT_NEAR(x.ticks[1].pos, l.plotRect.center().x(), 1e-9);
}

// Two series on their two axes, one shown at a time: the axis of the hidden series shows no scale
// of its own (the times alone show no distance axis of 0 to 10), and the plot takes its room.
TEST(ChartLayout, OnlyTheAxesOfShownSeriesShowTheirScales)
{
    ChartModel chart;
    chart.SetLegendVisible(false);
    fillValues(chart, {{5000, 12000}, {0.02, 0.05}});
    chart.SeriesObject(1).SetSeriesAxis(AxisSecondaryY);
    const ChartLayout both(chart, Area);
    EXPECT_TRUE(both.axes[AxisMainY].visible);
    EXPECT_TRUE(both.axes[AxisSecondaryY].visible);

    chart.SeriesObject(0).SetSeriesVisible(false);
    const ChartLayout times(chart, Area);
    EXPECT_FALSE(times.axes[AxisMainY].visible);
    EXPECT_TRUE(times.axes[AxisMainY].ticks.empty());
    EXPECT_TRUE(times.axes[AxisSecondaryY].visible);
    // Without the main axis's labels on the left, the plot starts further left than when both axes
    // show.
    EXPECT_LT(times.plotRect.left(), both.plotRect.left());

    chart.SeriesObject(0).SetSeriesVisible(true);
    chart.SeriesObject(1).SetSeriesVisible(false);
    const ChartLayout distances(chart, Area);
    EXPECT_TRUE(distances.axes[AxisMainY].visible);
    EXPECT_FALSE(distances.axes[AxisSecondaryY].visible);

    // With no series shown at all the main axis stays, as an empty chart shows it.
    chart.SeriesObject(0).SetSeriesVisible(false);
    EXPECT_TRUE(ChartLayout(chart, Area).axes[AxisMainY].visible);
}

TEST(ChartLayout, CrowdedTicksLabelOnlyEveryNth)
{
    ChartModel chart;
    chart.SetLegendVisible(false);
    std::vector<double> days(365, 10.0);
    fillValues(chart, {days});
    chart.AxisObject(0).SetAxisStep(0.5);
    const ChartLayout l(chart, QRectF(0, 0, 300, 120));
    const auto& xt = l.axes[AxisX].ticks;
    // Every one of the 365 points keeps a tick even in a 300 by 120 area. Only the labels are
    // thinned.
    ASSERT_EQ(xt.size(), 365u);
    const auto labelled = std::count_if(xt.begin(), xt.end(), [](const ChartTick& t) { return t.labelled; });
    // The bounds are loose on purpose, so any sensible choice of every nth label passes.
    EXPECT_GT(labelled, 2);
    EXPECT_LT(labelled, 40);
    const auto& yt = l.axes[AxisMainY].ticks;
    const auto ylabelled = std::count_if(yt.begin(), yt.end(), [](const ChartTick& t) { return t.labelled; });
    EXPECT_LT(ylabelled, long(yt.size()));
}

TEST(ChartLayout, BarsSideBySideShareTheSlotAndStackedBarsSitOnEachOther)
{
    ChartModel chart;
    chart.SetLegendVisible(false);
    fillValues(chart, {{100, 200, ChartNoValue}, {50, 0, 300}});
    // Fixing the axis maximum at 400 makes the bar heights exact: 100 is a quarter of the plot
    // height and 50 is half of that.
    chart.AxisObject(0).SetAxisMax(400);
    {
        const ChartLayout l(chart, Area);
        const ChartBarLayout* a = findBar(l, 0, 0);
        const ChartBarLayout* b = findBar(l, 1, 0);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(a->rect.right(), b->rect.left(), 1e-9);
        EXPECT_NEAR(a->rect.width(), b->rect.width(), 1e-9);
        EXPECT_NEAR(a->rect.bottom(), l.MapValue(0, 0.0), 1e-9);
        EXPECT_NEAR(a->rect.height(), 2.0 * b->rect.height(), 1e-9);
        EXPECT_NEAR(a->rect.height(), l.plotRect.height() / 4.0, 1e-9);
        EXPECT_EQ(findBar(l, 0, 2), nullptr) << "a point without value has no bar";
        EXPECT_NE(findBar(l, 1, 1), nullptr) << "0 is a value";
        // The 0 bar exists but has no height, because it starts and ends at the baseline.
        EXPECT_EQ(findBar(l, 1, 1)->rect.height(), 0.0);
    }
    chart.SetStacked(true);
    {
        const ChartLayout l(chart, Area);
        const ChartBarLayout* a = findBar(l, 0, 0);
        const ChartBarLayout* b = findBar(l, 1, 0);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(b->rect.bottom(), a->rect.top(), 1e-9);
        EXPECT_NEAR(a->rect.left(), b->rect.left(), 1e-9);
        // Stacked, series 1 at point 0 runs from 100 to 100 + 50 = 150, on top of series 0's bar.
        EXPECT_NEAR(b->rect.top(), l.MapValue(0, 150.0), 1e-9);
    }
    chart.SeriesObject(0).SetSeriesVisible(false);
    {
        const ChartLayout l(chart, Area);
        EXPECT_EQ(findBar(l, 0, 0), nullptr);
        // With series 0 hidden, series 1 no longer stacks on it and starts at 0 again.
        EXPECT_NEAR(findBar(l, 1, 0)->rect.bottom(), l.MapValue(0, 0.0), 1e-9);
    }
}

TEST(ChartLayout, BarsTakeTheirPointColourOrTheSeriesColour)
{
    ChartModel chart;
    chart.SeriesObject(0).SetSeriesColor(clBlue);
    fillValues(chart, {{1, 2, 3}});
    chart.SeriesObject(0).SetPointColor(1, RGBColor(10, 200, 30));
    const ChartLayout l(chart, Area);
    // Point 0 has no colour of its own and takes the series colour. Point 1's own colour wins over
    // the series colour.
    EXPECT_EQ(findBar(l, 0, 0)->color, QColor(0, 0, 255));
    EXPECT_EQ(findBar(l, 0, 1)->color, QColor(10, 200, 30));
}

TEST(ChartLayout, LinesBreakAtMissingValuesAndFollowXValues)
{
    ChartModel chart;
    chart.SetGallery(ChartKind::Line);
    chart.SeriesObject(0).SetSeriesAxis(1);
    // Both blocks must be open while values and x values are set, and they are closed in reverse
    // order below.
    chart.OpenDataBlock(cbValues, 2, -1);
    chart.OpenDataBlock(cbXValues, 2, -1);
    const double heights[] = {350, 360, ChartNoValue, 380, 390};
    for (int p = 0; p < 5; ++p) {
        chart.SetDataValue(0, p, heights[p]);
        // The second series stays on the main axis. Its value 120 is checked against AxisMainY at
        // the end.
        chart.SetDataValue(1, p, 120 + p);
        chart.SetXValue(0, p, p * 1000.0);
        chart.SetXValue(1, p, p * 1000.0);
    }
    chart.CloseDataBlock(cbXValues);
    chart.CloseDataBlock(cbValues);
    const ChartLayout l(chart, Area);
    ASSERT_EQ(l.lines.size(), 2u);
    const ChartLineLayout& height = l.lines[0];
    // Point 2 has no value, so the height line splits into a run of points 0–1 and a run of points
    // 3–4.
    ASSERT_EQ(height.segments.size(), 2u);
    // Each run holds exactly its own points.
    EXPECT_EQ(height.segments[0], QPolygonF({height.points[0], height.points[1]}));
    EXPECT_EQ(height.segments[1], QPolygonF({height.points[3], height.points[4]}));
    // The missing point keeps its slot in points with a NaN coordinate, so point indices still
    // match the data.
    EXPECT_TRUE(std::isnan(height.points[2].x()));
    EXPECT_TRUE(l.axes[AxisSecondaryY].visible);
    // Explicit x values of 0 to 4000 turn the x axis into a value axis. Point 4 therefore maps to
    // 4000, not to a category slot.
    EXPECT_FALSE(l.axes[AxisX].category);
    EXPECT_NEAR(height.points[4].x(), l.MapValue(AxisX, 4000.0), 1e-9);
    EXPECT_NEAR(height.points[0].y(), l.MapValue(AxisSecondaryY, 350.0), 1e-9);
    EXPECT_NEAR(l.lines[1].points[0].y(), l.MapValue(AxisMainY, 120.0), 1e-9);
}

TEST(ChartLayout, AreasCloseDownToTheBaseLine)
{
    ChartModel chart;
    chart.SetGallery(ChartKind::Area);
    chart.SetLegendVisible(false);
    fillValues(chart, {{300, 450, 500, 420}});
    const ChartLayout l(chart, Area);
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].areas.size(), 1u);
    const QPolygonF& poly = l.lines[0].areas[0];
    // The four data points plus two closing corners on the baseline give six vertices.
    ASSERT_EQ(poly.size(), 6);
    // Heights from 300 on: the axis starts above 0, so the area reaches the plot's bottom.
    EXPECT_NEAR(poly[4].y(), l.plotRect.bottom(), 1e-9);
    EXPECT_NEAR(poly[5].y(), l.plotRect.bottom(), 1e-9);
}

TEST(ChartLayout, StripesAndConstantLinesSitAtTheirValues)
{
    ChartModel chart;
    chart.SetGallery(ChartKind::Line);
    fillValues(chart, {{60, 200}});
    // Three stripes are opened, but only the first, on the main axis from 120 to 140, is expected
    // in the layout.
    chart.OpenDataBlock(cbStripes, 3, 0);
    chart.StripeObject(0).SetStripeFrom(120);
    chart.StripeObject(0).SetStripeTo(140);
    chart.StripeObject(0).SetStripeColor(RGBColor(255, 255, 0));
    chart.StripeObject(1).SetStripeAxis(1);  // the secondary axis is not shown
    chart.StripeObject(1).SetStripeFrom(1);
    chart.StripeObject(1).SetStripeTo(2);
    chart.CloseDataBlock(cbStripes);
    chart.OpenDataBlock(cbConstants, 2, 0);
    chart.ConstantLineObject(0).SetLineValue(97);
    chart.ConstantLineObject(0).SetLineLabel(QStringLiteral("Durchschn. Gefälle"));
    chart.ConstantLineObject(1).SetLineValue(1000);  // beyond the scale
    chart.CloseDataBlock(cbConstants);

    const ChartLayout l(chart, Area);
    // Stripe 1 is dropped because it belongs to the secondary axis, which does not show here.
    ASSERT_EQ(l.stripes.size(), 1u);
    EXPECT_NEAR(l.stripes[0].rect.top(), l.MapValue(0, 140), 1e-9);
    EXPECT_NEAR(l.stripes[0].rect.bottom(), l.MapValue(0, 120), 1e-9);
    // A stripe spans the full plot width whatever the x values are.
    EXPECT_EQ(l.stripes[0].rect.width(), l.plotRect.width());
    EXPECT_EQ(l.stripes[0].color, QColor(255, 255, 0));
    ASSERT_EQ(l.constants.size(), 1u);
    EXPECT_NEAR(l.constants[0].line.y1(), l.MapValue(0, 97), 1e-9);
    // The constant line had no colour set, and the test expects red for it.
    EXPECT_EQ(l.constants[0].color, QColor(255, 0, 0));
    EXPECT_EQ(l.constants[0].label, QStringLiteral("Durchschn. Gefälle"));
}

TEST(ChartLayout, PieSlicesRunClockwiseFromTwelveInProportion)
{
    ChartModel chart;
    chart.SetGallery(ChartKind::Pie);
    fillValues(chart, {{25, 0, 50, ChartNoValue, 25}});
    const ChartLayout l(chart, Area);
    ASSERT_TRUE(l.pie);
    // The values sum to 25 + 50 + 25 = 100, so 25 takes 90° and 50 takes 180°.
    ASSERT_EQ(l.slices.size(), 3u) << "zero and missing values give no slice";
    // Angles are in degrees with 90 at twelve o'clock. A negative span runs clockwise, so the
    // first slice fills 90 down to 0.
    EXPECT_DOUBLE_EQ(l.slices[0].startAngle, 90.0);
    EXPECT_DOUBLE_EQ(l.slices[0].spanAngle, -90.0);
    EXPECT_EQ(l.slices[1].point, 2);
    EXPECT_DOUBLE_EQ(l.slices[1].startAngle, 0.0);
    EXPECT_DOUBLE_EQ(l.slices[1].spanAngle, -180.0);
    // The pie rectangle is a square even though the area is 600 by 400, so the pie stays a circle.
    EXPECT_NEAR(l.pieRect.width(), l.pieRect.height(), 1e-9);
    EXPECT_EQ(l.legend.size(), 3u) << "the pie's legend names its slices";
}

TEST(ChartLayout, HitTestFindsBarsPointsAndSlicesAndNothingBeside)
{
    ChartModel bars;
    fillValues(bars, {{100, 200}, {150, 50}});
    const ChartLayout lb(bars, Area);
    const QRectF bar = findBar(lb, 1, 0)->rect;

    ChartModel lines;
    lines.SetGallery(ChartKind::Line);
    fillValues(lines, {{10, 20, 30}});
    const ChartLayout ll(lines, Area);
    const QPointF pt = ll.lines[0].points[1];

    ChartModel pie;
    pie.SetGallery(ChartKind::Pie);
    fillValues(pie, {{25, 75}});
    const ChartLayout lp(pie, Area);
    const QPointF c = lp.pieRect.center();
    // The pie radius is half the square's width. An offset of a quarter width on both axes lies
    // about 0.71 of the radius from the centre, inside the circle.
    const double r = lp.pieRect.width() / 4.0;

    struct Case {
        const ChartLayout& layout;
        QPointF pos;
        int series, point;
    };
    // A click 3 pixels above a bar misses it, while one 3 by 2 pixels off a line point still hits
    // that point. The square's corner lies √2 × radius from the centre, outside the circle.
    const Case cases[] = {
        {lb, bar.center(), 1, 0},
        {lb, QPointF(bar.center().x(), bar.top() - 3), -1, -1},
        {lb, lb.plotRect.topLeft() + QPointF(2, 2), -1, -1},
        {ll, pt + QPointF(3, -2), 0, 1},
        {ll, pt + QPointF(0, 20), -1, -1},
        {lp, c + QPointF(r, -r), 0, 0},  // upper right quarter: the first slice
        {lp, c + QPointF(-r, r), 0, 1},
        {lp, lp.pieRect.topLeft(), -1, -1},  // inside the square, outside the circle
    };
    for (const Case& k : cases) {
        const ChartHit hit = k.layout.HitTest(k.pos);
        // The position is printed with each failure so the failing case can be told apart.
        EXPECT_EQ(hit.series, k.series) << k.pos.x() << "," << k.pos.y();
        EXPECT_EQ(hit.point, k.point) << k.pos.x() << "," << k.pos.y();
    }
}

TEST(ChartLayout, TitleAndLegendTakeRoomFromThePlot)
{
    ChartModel chart;
    fillValues(chart, {{1, 2}, {3, 4}});
    chart.SetLegendVisible(false);
    // The plot without legend or title is the baseline that the decorated layout must shrink from.
    const QRectF bare = ChartLayout(chart, Area).plotRect;
    chart.SeriesObject(0).SetSeriesLegend(QStringLiteral("Meter"));
    chart.SeriesObject(1).SetSeriesLegend(QStringLiteral("Zeit"));
    chart.SetLegendVisible(true);
    chart.SetTitle({QStringLiteral("Woche: 01.03.2004 - 07.03.2004")});
    const ChartLayout l(chart, Area);
    EXPECT_GT(l.plotRect.top(), bare.top());
    EXPECT_LT(l.plotRect.bottom(), bare.bottom());
    ASSERT_EQ(l.legend.size(), 2u);
    EXPECT_EQ(l.legend[1].text, QStringLiteral("Zeit"));
    // The legend sits below the plot and the title above it. Both take height away from the plot.
    EXPECT_GT(l.legend[0].box.top(), l.plotRect.bottom());
    ASSERT_EQ(l.title.size(), 1u);
    EXPECT_LT(l.title[0].rect.bottom(), l.plotRect.top());
}

}  // namespace
