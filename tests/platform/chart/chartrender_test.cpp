// Painted charts: colours at known places of rendered pictures, the widget's clicks, PDF and
// picture files, and printing through the test seam of the print dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPdfWriter>

#include "platform/chart/chartlayout.h"
#include "platform/chart/chartprint.h"
#include "platform/chart/chartrenderer.h"
#include "platform/chart/chartwidget.h"
#include "platform/vcl/testhooks.h"
#include "tests/support/testenv.h"

namespace {

void fillValues(ChartModel& chart, const std::vector<std::vector<double>>& series)
{
    chart.OpenDataBlock(cbValues, int(series.size()), -1);
    for (size_t s = 0; s < series.size(); ++s)
        for (size_t p = 0; p < series[s].size(); ++p)
            chart.SetDataValue(int(s), int(p), series[s][p]);
    chart.CloseDataBlock(cbValues);
}

QColor pixel(const QImage& image, const QPointF& at)
{
    return image.pixelColor(at.toPoint());
}

TEST(ChartRender, BarsStripesAndSlicesShowTheirColours)
{
    const QSize size(500, 300);
    ChartModel bars;
    bars.SeriesObject(0).SetSeriesColor(RGBColor(200, 30, 30));
    fillValues(bars, {{100, 250, 180}});
    bars.SeriesObject(0).SetPointColor(2, RGBColor(20, 140, 60));  // colour per bar
    bars.OpenDataBlock(cbStripes, 1, 0);
    bars.StripeObject(0).SetStripeFrom(200);
    bars.StripeObject(0).SetStripeTo(240);
    bars.StripeObject(0).SetStripeColor(RGBColor(255, 240, 160));
    bars.CloseDataBlock(cbStripes);
    const QImage image = RenderChartImage(bars, size);
    const ChartLayout l(bars, QRectF(QPointF(0, 0), QSizeF(size)));
    auto bar = [&](int p) {
        for (const ChartBarLayout& b : l.bars)
            if (b.point == p)
                return b.rect;
        return QRectF();
    };
    EXPECT_EQ(pixel(image, bar(0).center()), QColor(200, 30, 30));
    EXPECT_EQ(pixel(image, bar(2).center()), QColor(20, 140, 60));
    ASSERT_EQ(l.stripes.size(), 1u);
    // Beside the bars, inside the stripe.
    const QPointF inStripe(l.plotRect.left() + 3, l.stripes[0].rect.center().y());
    EXPECT_EQ(pixel(image, inStripe), QColor(255, 240, 160));
    EXPECT_EQ(pixel(image, QPointF(l.plotRect.left() + 3, l.MapValue(0, 30))), QColor(Qt::white));

    ChartModel pie;
    pie.SetGallery(ChartKind::Pie);
    fillValues(pie, {{30, 70}});
    pie.SeriesObject(0).SetPointColor(1, RGBColor(40, 90, 200));
    const QImage pieImage = RenderChartImage(pie, size);
    const ChartLayout lp(pie, QRectF(QPointF(0, 0), QSizeF(size)));
    const QPointF c = lp.pieRect.center();
    const double r = lp.pieRect.width() / 4.0;
    EXPECT_EQ(pixel(pieImage, c + QPointF(r * 0.7, -r * 0.7)), ChartModel::PaletteColor(0));
    EXPECT_EQ(pixel(pieImage, c + QPointF(-r, r * 0.3)), QColor(40, 90, 200));

    // A white slice (a category without a colour) keeps an edge against the white background.
    pie.SeriesObject(0).SetPointColor(0, clWhite);
    const QImage whiteSlice = RenderChartImage(pie, size);
    const double edge = lp.pieRect.width() / 2.0;
    EXPECT_EQ(pixel(whiteSlice, c + QPointF(r * 0.7, -r * 0.7)), QColor(Qt::white));
    bool edgeShows = false;
    for (double d = edge - 2.0; d <= edge + 1.0; d += 0.5)
        edgeShows = edgeShows || pixel(whiteSlice, c + QPointF(d * 0.7071, -d * 0.7071)) != QColor(Qt::white);
    EXPECT_TRUE(edgeShows);
}

// A series in the plot's own colour (a category without a colour is drawn white) still shows: its
// bars, lines, points and areas keep an edge, also where a bar is narrower than a few pixels.
TEST(ChartRender, AWhiteSeriesShowsOnTheWhitePlotWhateverItsKindAndWidth)
{
    struct Case {
        ChartKind kind;
        int points;
    };
    for (const Case c : {Case{ChartKind::Bar, 6}, Case{ChartKind::Bar, 400}, Case{ChartKind::Line, 6},
                         Case{ChartKind::Line, 400}, Case{ChartKind::Area, 6}, Case{ChartKind::Area, 400}}) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + " with " + std::to_string(c.points) + " points");
        ChartModel chart;
        chart.SetGallery(c.kind);
        chart.SetLegendVisible(false);
        chart.AxisObject(AxisMainY).SetGridLines(false);
        chart.AxisObject(AxisX).SetGridLines(false);
        chart.SeriesObject(0).SetSeriesColor(clWhite);
        std::vector<double> values;
        for (int p = 0; p < c.points; ++p)
            values.push_back(40.0 + (p % 5) * 15.0);
        fillValues(chart, {values});
        const QSize size(600, 300);
        const QImage image = RenderChartImage(chart, size);
        const ChartLayout l(chart, QRectF(QPointF(0, 0), QSizeF(size)));
        // Whether something that stands out from the white plot lies in a rectangle of pixels.
        auto marked = [&](const QRect& r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor p = image.pixelColor(x, y);
                    if (std::max({p.red(), p.green(), p.blue()}) < 200)
                        return true;
                }
            return false;
        };
        int unseen = 0;
        if (c.kind == ChartKind::Bar) {
            ASSERT_EQ(int(l.bars.size()), c.points);
            // The bar's place above the axis line it stands on.
            for (const ChartBarLayout& b : l.bars)
                unseen += marked(b.rect.toAlignedRect().adjusted(0, 1, 0, -2)) ? 0 : 1;
        } else {
            // Where a dense line folds over itself it shows as a band with an edge: each point's
            // pixel columns inside the plot show something.
            ASSERT_EQ(l.lines.size(), 1u);
            const QRect plot = l.plotRect.toAlignedRect().adjusted(2, 2, -2, -2);
            for (const QPointF& p : l.lines[0].points)
                unseen += marked(QRect(p.toPoint().x() - 1, plot.top(), 3, plot.height())) ? 0 : 1;
        }
        EXPECT_EQ(unseen, 0);
    }
}

// A recording of far more points than the plot has pixel columns: a single sample far above or
// below its neighbours still shows at its place, the flat stretches are drawn from end to end,
// and a dashed line keeps its even dashes along the whole plot.
TEST(ChartRender, DenseLinesKeepEverySpikeAndTheirDashes)
{
    constexpr int kPoints = 36000;
    constexpr int kSpike = 20000;
    constexpr int kDip = 30000;
    const QColor red(200, 30, 30);
    ChartModel chart;
    chart.SetGallery(ChartKind::Line);
    chart.SetLegendVisible(false);
    chart.SeriesObject(0).SetSeriesColor(RGBColor(200, 30, 30));
    std::vector<double> values(kPoints, 100.0);
    values[kSpike] = 200.0;
    values[kDip] = 0.0;
    fillValues(chart, {values});
    const QSize size(600, 300);
    const ChartLayout l(chart, QRectF(QPointF(0, 0), QSizeF(size)));
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_LT(l.plotRect.width() * 10, kPoints) << "many points to a pixel column";

    // Whether the line's colour shows within a pixel of a place.
    auto shows = [](const QImage& image, QPointF at, const QColor& colour) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = image.pixelColor(at.toPoint() + QPoint(dx, dy));
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    60)
                    return true;
            }
        return false;
    };
    const QImage image = RenderChartImage(chart, size);
    const QPointF spike = l.lines[0].points[kSpike];
    const QPointF dip = l.lines[0].points[kDip];
    const double base = l.MapValue(0, 100.0);
    EXPECT_TRUE(shows(image, spike + QPointF(0, 1), red)) << "the spike's top";
    EXPECT_TRUE(shows(image, QPointF(spike.x(), (spike.y() + base) / 2), red)) << "the way up to it";
    EXPECT_TRUE(shows(image, dip - QPointF(0, 1), red)) << "the dip's bottom";
    for (int p : {0, 5000, kSpike - 300, kSpike + 300, kPoints - 200})
        EXPECT_TRUE(shows(image, l.lines[0].points[p], red)) << "the flat line at point " << p;
    EXPECT_FALSE(shows(image, QPointF(spike.x() + 20, spike.y() + 1), red)) << "beside the spike, nothing";

    // Dashed: along the flat line before the spike the dashes keep their length.
    chart.SeriesObject(0).SetLineStyle(Qt::DashLine);
    const QImage dashed = RenderChartImage(chart, size);
    std::vector<int> dashes;
    int run = 0;
    const int y = int(std::lround(base));
    for (int x = int(l.plotRect.left()) + 5; x < int(spike.x()) - 5; ++x) {
        bool on = false;
        for (int dy = -1; dy <= 1; ++dy)
            on = on || dashed.pixelColor(x, y + dy).green() < 150;
        if (on) {
            ++run;
        } else if (run > 0) {
            dashes.push_back(run);
            run = 0;
        }
    }
    ASSERT_GT(dashes.size(), 20u) << "the line is dashed";
    const auto [shortest, longest] = std::minmax_element(dashes.begin() + 1, dashes.end());
    EXPECT_LE(*longest - *shortest, 2) << "dashes of even length";
}

// A line of two or three points to a pixel column is dense, and none of its points is left out
// for another of its column: it is filled as the band its pen covers, not stroked. The picture
// must be the one stroking it gives, in how much ink it lays down and where. A recording that
// zigzags from point to point (a pulse), climbs gently, stays flat and jumps.
TEST(ChartRender, ADenseLineShowsAsItsStrokeShowsIt)
{
    constexpr int kPoints = 1300;
    std::vector<double> values(kPoints);
    for (int p = 0; p < kPoints; ++p) {
        const double t = double(p) / kPoints;
        values[size_t(p)] = t < 0.4   ? 120.0 + 25.0 * std::sin(p * 0.37) + 10.0 * std::sin(p * 0.05)
                            : t < 0.6 ? 80.0 + 100.0 * (t - 0.4)
                            : t < 0.8 ? 150.0
                                      : (p % 40 < 20 ? 60.0 : 170.0);
    }
    const QColor ink(20, 40, 160);
    ChartModel chart;
    chart.SetGallery(ChartKind::Line);
    chart.SetLegendVisible(false);
    chart.AxisObject(AxisMainY).SetGridLines(false);
    chart.AxisObject(AxisX).SetGridLines(false);
    chart.SeriesObject(0).SetSeriesColor(RGBColor(ink.red(), ink.green(), ink.blue()));
    fillValues(chart, {values});
    const QSize size(600, 300);
    const QImage image = RenderChartImage(chart, size).convertToFormat(QImage::Format_RGB32);
    const ChartLayout l(chart, QRectF(QPointF(0, 0), QSizeF(size)));
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_GE(kPoints, l.plotRect.width() * 2) << "two points or more to a pixel column";
    ASSERT_LE(kPoints, l.plotRect.width() * 3) << "three points or fewer to a pixel column";

    // The line stroked by QPainter with its pen, on the plot's background.
    QImage stroked(size, QImage::Format_RGB32);
    stroked.fill(l.plotBackColor);
    {
        QPainter painter(&stroked);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(l.plotRect.adjusted(-1, -1, 1, 1));
        painter.setPen(QPen(ink, l.lines[0].width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        for (const QPolygonF& run : l.lines[0].segments)
            painter.drawPolyline(run);
    }
    // Ink: how far a pixel went from the background towards the line's colour (0 to 1).
    const double span = l.plotBackColor.red() - ink.red();
    auto inkAt = [&](const QImage& im, int x, int y) { return (l.plotBackColor.red() - qRed(im.pixel(x, y))) / span; };
    const QRect inside = l.plotRect.toAlignedRect().adjusted(3, 3, -3, -3);
    double inkDrawn = 0, inkStroked = 0;
    int pixels = 0, apart = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double a = inkAt(image, x, y);
            const double b = inkAt(stroked, x, y);
            inkDrawn += a;
            inkStroked += b;
            if (a > 0.05 || b > 0.05)
                ++pixels;
            if (std::abs(a - b) > 0.5)
                ++apart;
        }
    ASSERT_GT(inkStroked, 1000.0);
    EXPECT_NEAR(inkDrawn / inkStroked, 1.0, 0.03) << "as much ink as the stroke";
    EXPECT_LT(apart, pixels / 100) << "of " << pixels << " inked pixels";
}

TEST(ChartRender, BackgroundPictureFillsThePlot)
{
    ChartModel chart;
    chart.SetLegendVisible(false);
    fillValues(chart, {{ChartNoValue, ChartNoValue}});
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 128));
    chart.SetBackgroundPicture(picture);
    const QImage image = RenderChartImage(chart, QSize(300, 200));
    const ChartLayout l(chart, QRectF(0, 0, 300, 200));
    EXPECT_EQ(pixel(image, l.plotRect.center() + QPointF(7, 5)), QColor(0, 128, 128));
    EXPECT_EQ(pixel(image, QPointF(2, 2)), QColor(Qt::white));
}

TEST(ChartRender, WidgetReportsTheClickedSeriesAndPoint)
{
    ChartWidget w;
    w.resize(400, 300);
    fillValues(w, {{10, 40}, {30, 20}});
    struct Click {
        Qt::MouseButton button;
        int x, y, serie, point;
    };
    std::vector<Click> clicks;
    w.OnRButtonDown = [&](ChartWidget*, int x, int y, int s, int p) {
        clicks.push_back({Qt::RightButton, x, y, s, p});
    };
    w.OnLButtonDown = [&](ChartWidget*, int x, int y, int s, int p) { clicks.push_back({Qt::LeftButton, x, y, s, p}); };
    auto press = [&](Qt::MouseButton button, QPoint at) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w.mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    };
    QPoint onBar;
    for (const ChartBarLayout& b : w.Layout().bars)
        if (b.series == 1 && b.point == 1)
            onBar = b.rect.center().toPoint();
    press(Qt::RightButton, onBar);
    press(Qt::RightButton, QPoint(3, 3));
    press(Qt::LeftButton, onBar);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].serie, 1);
    EXPECT_EQ(clicks[0].point, 1);
    EXPECT_EQ(clicks[0].x, onBar.x());
    EXPECT_EQ(clicks[1].serie, -1) << "a click beside every point hits nothing";
    EXPECT_EQ(clicks[1].point, -1);
    EXPECT_EQ(clicks[2].button, Qt::LeftButton);

    // The widget paints what the layout says, and follows changes of the model.
    w.SeriesObject(1).SetSeriesColor(RGBColor(0, 0, 255));
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(pixel(shot, QPointF(onBar)), QColor(0, 0, 255));
    // Hidden, the series leaves its place to the other one.
    w.SeriesObject(1).SetSeriesVisible(false);
    EXPECT_EQ(w.HitTest(onBar).series, 0);
}

TEST(ChartRender, PdfAndPictureFilesAreWritten)
{
    TempFolder dir;
    ChartModel chart;
    chart.SetTitle({QStringLiteral("Monatsstatistik")});
    chart.SeriesObject(0).SetSeriesLegend(QStringLiteral("km"));
    fillValues(chart, {{12.5, 30, 22}});
    const QString pdf = dir.file(QStringLiteral("chart.pdf"));
    SaveChartPdf(chart, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    EXPECT_GT(f.size(), 1000);

    const QString png = dir.file(QStringLiteral("chart.png"));
    SaveChartImage(chart, png, QSize(320, 200));
    const QImage back(png);
    EXPECT_EQ(back.size(), QSize(320, 200));

    EXPECT_THROW(SaveChartPdf(chart, dir.file(QStringLiteral("fehlt/chart.pdf"))), EChartError);
    EXPECT_THROW(SaveChartImage(chart, dir.file(QStringLiteral("fehlt/chart.png")), QSize(10, 10)), EChartError);
}

TEST(ChartRender, PrintingGoesToTheScriptedTargetOrReportsAnUnscriptedDialog)
{
    TempFolder dir;
    ChartWidget w;
    w.resize(600, 360);
    fillValues(w, {{1, 2, 3}});
    const QString pdf = dir.file(QStringLiteral("druck.pdf"));
    QPdfWriter writer(pdf);
    SetChartPrintTarget([&]() -> QPagedPaintDevice* { return &writer; });
    EXPECT_TRUE(w.PrintChart());
    QPdfWriter second(dir.file(QStringLiteral("druck2.pdf")));
    SetChartPrintTarget([&]() -> QPagedPaintDevice* { return &second; });
    EXPECT_TRUE(w.PrintChart(29443, 0)) << "the windows' print flags print the whole chart";
    SetChartPrintTarget([]() -> QPagedPaintDevice* { return nullptr; });
    EXPECT_FALSE(w.PrintChart()) << "a cancelled dialog prints nothing";
    SetChartPrintTarget({});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");

    // Without a target the print dialog would wait for a user: the scripted answers report it.
    QStringList unanswered;
    ScriptedAnswers::activate([&](const QString& m) { unanswered << m; });
    EXPECT_FALSE(w.PrintChart());
    ScriptedAnswers::activate([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    EXPECT_EQ(unanswered.size(), 1);
}

}  // namespace
