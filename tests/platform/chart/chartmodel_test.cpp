// The chart model as the windows fill it: data blocks, "no value" apart from 0, series settings
// that outlive refills, scales that follow the data until a window fixes them, and label texts
// with the windows' callbacks.
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include "platform/chart/chartmodel.h"
#include "tests/support/qstringprinter.h"

namespace {

// Chart times are fractions of a day: the label test prints 1.5 as 36:00:00, so one hour is 1/24.
constexpr double Hour = 1.0 / 24.0;

// Counts how often the chart would be shown anew.
class CountingChart : public ChartModel {
public:
    // Counts the calls of Changed, so a test can see when and how often the model asks for a new
    // picture.
    int shown = 0;

protected:
    // The tests expect no call while a data block is open and exactly one when it closes.
    void Changed() override { ++shown; }
};

// Fills the values of every series in one block, series by series, point by point.
void fillValues(ChartModel& chart, const std::vector<std::vector<double>>& series)
{
    // The outer vector's size gives the series count; the point count of -1 lets the points grow
    // to whatever index is set, as the growth test shows.
    chart.OpenDataBlock(cbValues, int(series.size()), -1);
    for (size_t s = 0; s < series.size(); ++s)
        for (size_t p = 0; p < series[s].size(); ++p)
            chart.SetDataValue(int(s), int(p), series[s][p]);
    chart.CloseDataBlock(cbValues);
}

// Runs f and returns the message of the EChartError it raises. Any other exception is not caught.
// The marker string equals no expected message, so a call that raises nothing fails the
// comparison.
QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EChartError& e) {
        return e.Message();
    }
    // Reached only if f returned without raising.
    return QStringLiteral("(nothing raised)");
}

TEST(ChartModel, ValuesBlockSetsSeriesAndPointsAndKeepsNoValueApartFromZero)
{
    CountingChart chart;
    // Two series of four points each; points not set before the close stay without a value.
    chart.OpenDataBlock(cbValues, 2, 4);
    chart.SetDataValue(0, 0, 5.0);
    chart.SetDataValue(1, 0, 0.0);
    chart.SetDataValue(1, 3, 7.5);
    // The model waits for CloseDataBlock before it asks for a new picture, so a block of many
    // values costs one redraw.
    EXPECT_EQ(chart.shown, 0) << "nothing is shown while the block is open";
    chart.CloseDataBlock(cbValues);
    EXPECT_EQ(chart.shown, 1);

    EXPECT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.PointCount(), 4);
    EXPECT_EQ(chart.DataValue(0, 0), 5.0);
    // A stored 0.0 counts as a value, unlike a point that was never set.
    EXPECT_EQ(chart.DataValue(1, 0), 0.0);
    EXPECT_TRUE(chart.SeriesObject(1).HasValue(0));
    EXPECT_FALSE(chart.SeriesObject(0).HasValue(1)) << "a day without units has no value, not 0";
    EXPECT_TRUE(IsNoValue(chart.DataValue(0, 1)));
    // Reading outside the chart (series 5 of 2) gives no value instead of raising, while writing
    // outside raises.
    EXPECT_TRUE(IsNoValue(chart.DataValue(5, 0)));

    // A new block starts the values afresh.
    chart.OpenDataBlock(cbValues, 1, 2);
    // An empty block still replaces the data: the counts come from the open call, and the earlier
    // values are gone.
    chart.CloseDataBlock(cbValues);
    EXPECT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.PointCount(), 2);
    EXPECT_FALSE(chart.SeriesObject(0).HasValue(0));
}

TEST(ChartModel, PointsGrowInABlockOpenedWithoutACount)
{
    ChartModel chart;
    chart.SetGallery(ChartKind::Line);
    // With -1 the block starts with no points and grows as SetDataValue reaches higher indices, up
    // to 3600 here.
    chart.OpenDataBlock(cbValues, 7, -1);
    // A values block and an X block can be open together; they are closed one by one.
    chart.OpenDataBlock(cbXValues, 7, -1);
    for (int p = 0; p < 3600; ++p) {
        chart.SetDataValue(1, p, 120 + p % 50);
        // Point p gets the X place p*10, so the last point, 3599, lies at 35990.
        chart.SetXValue(1, p, p * 10.0);
    }
    chart.CloseDataBlock(cbXValues);
    chart.CloseDataBlock(cbValues);
    EXPECT_EQ(chart.PointCount(), 3600);
    EXPECT_EQ(chart.SeriesObject(1).XValue(3599), 35990.0);
    // Setting X values turns the X axis from categories into a value axis.
    EXPECT_TRUE(chart.XAxisIsValueAxis());
    // Only series 1 was filled: the chart counts 3600 points, while series 0 keeps 0 of its own.
    EXPECT_EQ(chart.SeriesObject(0).PointCount(), 0);
}

TEST(ChartModel, CallsOutsideTheBlockOrTheChartRaise)
{
    ChartModel chart;
    // Without a translator the messages are German; this one names the call that found no block
    // open.
    const QString noBlock = messageOf([&] { chart.SetDataValue(0, 0, 1.0); });
    EXPECT_TRUE(noBlock.startsWith(QStringLiteral("Kein Datenblock geöffnet"))) << noBlock.toStdString();
    chart.OpenDataBlock(cbValues, 2, 3);
    // Opened with 2 series, only the indices 0 and 1 are valid.
    EXPECT_EQ(messageOf([&] { chart.SetDataValue(2, 0, 1.0); }), QStringLiteral("Ungültiger Index der Datenreihe: 2"));
    EXPECT_EQ(messageOf([&] { chart.SetDataValue(0, 3, 1.0); }), QStringLiteral("Ungültiger Punktindex: 3"));
    // Negative indices are refused like those past the end.
    EXPECT_EQ(messageOf([&] { chart.SetDataValue(0, -1, 1.0); }), QStringLiteral("Ungültiger Punktindex: -1"));
    chart.CloseDataBlock(cbValues);
    // A second close of a block that is no longer open raises.
    EXPECT_THROW(chart.CloseDataBlock(cbValues), EChartError);
    // An unknown block kind is refused when the block is opened.
    EXPECT_THROW(chart.OpenDataBlock(5, 1, 1), EChartError);
    EXPECT_THROW(chart.AxisObject(3), EChartError);
    // A series takes axis 0 or 1 only.
    EXPECT_THROW(chart.SeriesObject(0).SetSeriesAxis(2), EChartError);
    // No stripes block was opened, so there is no stripe 0.
    EXPECT_THROW(chart.StripeObject(0), EChartError);
    chart.OpenDataBlock(cbColors, 2, 0);
    // The colours block holds 3 points, counted from 0 to 2... here opened with 2, so point 2 lies
    // past its end.
    EXPECT_THROW(chart.SetPointColor(2, clRed), EChartError);
    chart.CloseDataBlock(cbColors);
}

TEST(ChartModel, SeriesSettingsOutliveRefillsAndMayComeFirst)
{
    ChartModel chart;
    // The weekly chart assigns the time series to the secondary axis before the first values.
    chart.SeriesObject(2).SetSeriesAxis(1);
    chart.SeriesObject(2).SetSeriesVisible(false);
    fillValues(chart, {{1, 2}, {3, 4}, {0.5, 0.25}});
    // The second fill replaces the values but keeps the axis and the visibility set before the
    // first.
    fillValues(chart, {{5, 6}, {7, 8}, {0.75, 0.5}});
    EXPECT_EQ(chart.SeriesObject(2).SeriesAxis(), 1);
    EXPECT_FALSE(chart.SeriesObject(2).SeriesVisible());
    EXPECT_FALSE(chart.AxisUsed(AxisSecondaryY)) << "a hidden series uses no axis";
    chart.SeriesObject(2).SetSeriesVisible(true);
    EXPECT_TRUE(chart.AxisUsed(AxisSecondaryY));
}

TEST(ChartModel, ColourBlockColoursPointsOfEverySeries)
{
    ChartModel chart;
    fillValues(chart, {{10, 20, 30}});
    // A colours block sets point colours by point index, for the points of every series at once.
    chart.OpenDataBlock(cbColors, 3, 0);
    chart.SetPointColor(0, clRed);
    // clChartDefault puts a point back to the series' own colour, just like a point that was never
    // coloured.
    chart.SetPointColor(2, clChartDefault);
    chart.SeriesObject(0).SetSeriesColor(clGreen);
    chart.CloseDataBlock(cbColors);
    EXPECT_EQ(chart.SeriesObject(0).PointColor(0), clRed);
    EXPECT_TRUE(IsDefaultChartColor(chart.SeriesObject(0).PointColor(1)));
    EXPECT_TRUE(IsDefaultChartColor(chart.SeriesObject(0).PointColor(2)));
    // The series colour clGreen is drawn as RGB (0, 128, 0).
    EXPECT_EQ(chart.SeriesObject(0).DrawColor(), QColor(0, 0x80, 0));
    chart.SeriesObject(0).SetSeriesColor(TColor(-1));
    // With TColor(-1) as its colour, the series falls back to palette colour 0.
    EXPECT_EQ(chart.SeriesObject(0).DrawColor(), ChartModel::PaletteColor(0));
}

TEST(ChartModel, StripesAndConstantLinesComeInBlocksAndClearByMask)
{
    ChartModel chart;
    chart.OpenDataBlock(cbStripes, 3, 0);
    chart.StripeObject(0).SetStripeFrom(120);
    chart.StripeObject(0).SetStripeTo(140);
    chart.StripeObject(0).SetStripeColor(clYellow);
    chart.CloseDataBlock(cbStripes);
    EXPECT_EQ(chart.StripeCount(), 3);
    EXPECT_TRUE(chart.StripeObject(0).Shown());
    // Only stripe 0 got a range; the other two exist but are not drawn.
    EXPECT_FALSE(chart.StripeObject(1).Shown()) << "the block's remaining stripes stay unset";

    chart.OpenDataBlock(cbConstants, 1, 0);
    chart.ConstantLineObject(0).SetLineValue(97);
    chart.ConstantLineObject(0).SetLineLabel(QStringLiteral("Durchschn. Gefälle"));
    chart.CloseDataBlock(cbConstants);
    fillValues(chart, {{1, 2}});

    // The clear mask picks what goes: here only the constant lines, the stripes stay.
    chart.ClearData(ccConstants);
    EXPECT_EQ(chart.ConstantLineCount(), 0);
    EXPECT_EQ(chart.StripeCount(), 3);
    // Mask bits combine with |, so stripes and values are cleared in one call.
    chart.ClearData(ccStripes | ccValues);
    EXPECT_EQ(chart.StripeCount(), 0);
    EXPECT_EQ(chart.PointCount(), 0);
}

TEST(ChartModel, ScalesFollowTheVisibleDataUntilAWindowFixesThem)
{
    ChartModel chart;
    chart.SetGallery(ChartKind::Bar);
    // The highest value, 5000, ends the scale, and bars pull the minimum down to 0 although every
    // value is positive.
    fillValues(chart, {{400, 1234, 800}, {50, 5000, 10}});
    EXPECT_EQ(chart.AxisObject(0).AxisMin(), 0.0) << "bars stand on 0";
    EXPECT_EQ(chart.AxisObject(0).AxisMax(), 5000.0);

    chart.SeriesObject(1).SetSeriesVisible(false);
    // Without series 1 the highest value is 1234, and the scale rounds it up to 1400.
    EXPECT_EQ(chart.AxisObject(0).AxisMax(), 1400.0) << "a hidden series leaves the scale";

    // The period chart raises the maximum the control chose by half and fixes the minimum.
    chart.AxisObject(0).SetAxisMax(chart.AxisObject(0).AxisMax() * 1.5);
    chart.AxisObject(0).SetAxisMin(0.0);
    // 1400 * 1.5 = 2100, now fixed.
    EXPECT_EQ(chart.AxisObject(0).AxisMax(), 2100.0);
    chart.SeriesObject(1).SetSeriesVisible(true);
    fillValues(chart, {{10, 20, 30}, {1, 2, 3}});
    EXPECT_EQ(chart.AxisObject(0).AxisMax(), 2100.0) << "a fixed end stays through refills";
    chart.AxisObject(0).ScaleAxisMax(2.0);
    // ScaleAxisMax multiplies the fixed end: 2100 * 2 = 4200.
    EXPECT_EQ(chart.AxisObject(0).AxisMax(), 4200.0);

    // Rescale drops the fixed ends, so the scale ends at 30, the highest visible value.
    chart.AxisObject(0).AxisRescale();
    EXPECT_EQ(chart.AxisObject(0).AxisMax(), 30.0);
    EXPECT_FALSE(chart.AxisObject(0).MaxFixed());
}

// The scales are worked out from each series' lowest and highest value and X place, kept
// between fills: every way of changing the data after the scales were read moves them.
TEST(ChartModel, ScalesFollowEveryWayTheDataChanges)
{
    // A change to the data, with the Y and X scale ends expected after it.
    struct Case {
        const char* change;
        std::function<void(ChartModel&)> apply;
        double yMax;
        double xMax;
    };
    const std::vector<Case> cases = {
        {"series data",
         [](ChartModel& c) {
             c.SetSeriesData(0, {5, 700, 9});
         },
         700, 2},
        {"series X data",
         [](ChartModel& c) {
             // New X places move only the X scale, to 100; the Y end stays 30.
             c.SetSeriesXData(0, {0, 1, 100});
         },
         30, 100},
        {"a values block",
         [](ChartModel& c) {
             // Five new values: Y ends at 600, X at 4, the last of the five point indices.
             fillValues(c, {{1, 2, 3, 4, 600}});
         },
         600, 4},
        {"an X block",
         [](ChartModel& c) {
             c.OpenDataBlock(cbXValues, 1, -1);
             c.SetXValue(0, 0, 10);
             c.SetXValue(0, 1, 20);
             c.SetXValue(0, 2, 80);
             c.CloseDataBlock(cbXValues);
         },
         30, 80},
        {"cleared data", [](ChartModel& c) { c.ClearData(ccValues); }, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ChartModel chart;
        chart.SetGallery(ChartKind::Line);
        fillValues(chart, {{10, 20, 30}});
        chart.SetSeriesXData(0, {0, 1, 2});
        // Reading the scales before the change is the point of the case: the kept extremes must be
        // refreshed by the change.
        ASSERT_EQ(chart.AxisObject(AxisMainY).AxisMax(), 30.0);
        ASSERT_EQ(chart.AxisObject(AxisX).AxisMax(), 2.0);
        c.apply(chart);
        EXPECT_EQ(chart.AxisObject(AxisMainY).AxisMax(), c.yMax);
        EXPECT_EQ(chart.AxisObject(AxisX).AxisMax(), c.xMax);
    }
}

TEST(ChartModel, StackedBarsScaleToTheirSumsAndLinesNeedNotReachZero)
{
    ChartModel chart;
    chart.SetStacked(true);
    // Point 0 stacks 400 + 700 = 1100 upward and -300 downward.
    fillValues(chart, {{400, 100}, {700, 50}, {-300, -10}});
    EXPECT_EQ(chart.AxisObject(0).AxisMax(), 1200.0) << "up to the highest stack, 1100";
    // The negative part, -300, rounds down to -400.
    EXPECT_EQ(chart.AxisObject(0).AxisMin(), -400.0);

    ChartModel lines;
    lines.SetGallery(ChartKind::Line);
    // Series 0 goes on the secondary axis, series 1 stays on the main one.
    lines.SeriesObject(0).SetSeriesAxis(1);
    fillValues(lines, {{345, 420, 380}, {120, 180, 150}});
    // Lines do not reach down to 0: 345 rounds down to 340, and 420 is already a scale end.
    EXPECT_EQ(lines.AxisObject(1).AxisMin(), 340.0);
    EXPECT_EQ(lines.AxisObject(1).AxisMax(), 420.0);
    // The main axis carries only series 1, whose lowest value is 120.
    EXPECT_EQ(lines.AxisObject(0).AxisMin(), 120.0);
    // The heart-rate graph lowers a secondary minimum above 20 by 20.
    lines.AxisObject(1).SetAxisMin(lines.AxisObject(1).AxisMin() - 20.0);
    // Fixing the minimum leaves the computed maximum where it was.
    EXPECT_EQ(lines.AxisObject(1).AxisMin(), 320.0);
    EXPECT_EQ(lines.AxisObject(1).AxisMax(), 420.0);
}

TEST(ChartModel, AFixedStepGivesTheTicksAndDurationScalesRoundToClockUnits)
{
    ChartModel chart;
    chart.SetGallery(ChartKind::Line);
    fillValues(chart, {{0.0, 0.3, 0.2}});
    chart.AxisObject(0).SetLabelKind(AxisLabelKind::Time);
    // The values reach 0.3 days, or 7.2 hours; a time scale steps in whole hours and ends at 8
    // hours.
    EXPECT_NEAR(chart.AxisObject(0).TickStep(), Hour, 1e-12);
    EXPECT_NEAR(chart.AxisObject(0).AxisMax(), 8 * Hour, 1e-12);
    chart.AxisObject(0).SetAxisStep(0.0416669);
    // A step set by hand is used as given, not rounded to a clock unit, although it lies just
    // above 1/24.
    EXPECT_EQ(chart.AxisObject(0).TickStep(), 0.0416669);
}

TEST(ChartModel, AxisLabelsAreNumbersTimesOrCategoryTexts)
{
    ChartModel chart;
    chart.SetLabelFormatSettings(GermanFormatSettings());
    fillValues(chart, {{0.5, 1.5, 2.25}});
    chart.AxisObject(0).SetAxisStep(0.25);
    // With a step of 0.25 the label shows two decimals, with the German comma.
    EXPECT_EQ(chart.AxisLabelText(0, 1.75), QStringLiteral("1,75"));
    chart.SetLabelFormatSettings(USFormatSettings());
    EXPECT_EQ(chart.AxisLabelText(0, 1.75), QStringLiteral("1.75"));
    chart.AxisObject(0).SetAxisLabelFormat(QStringLiteral("0.0"));
    // An explicit format wins over the step's decimals: "0.0" rounds 1.75 to 1.8.
    EXPECT_EQ(chart.AxisLabelText(0, 1.75), QStringLiteral("1.8"));

    chart.AxisObject(1).SetLabelKind(AxisLabelKind::Time);
    // 1.5 days print as 36 hours; the hours do not wrap at 24.
    EXPECT_EQ(chart.AxisLabelText(1, 1.5), QStringLiteral("36:00:00"));
    chart.AxisObject(1).SetTimeFormat(QStringLiteral("h:mm"));
    EXPECT_EQ(chart.AxisLabelText(1, 1.5 + Hour / 2), QStringLiteral("36:30"));

    // Category axis: a point's own label, else its number from 1.
    chart.AxisObject(2).SetAxisPointLabel(0, QStringLiteral("11.04"));
    // An empty label set on purpose is kept and is not replaced by the point's number.
    chart.AxisObject(2).SetAxisPointLabel(2, QString());
    EXPECT_EQ(chart.AxisLabelText(2, 0), QStringLiteral("11.04"));
    // Point 1 has no label of its own, so it shows its index plus one.
    EXPECT_EQ(chart.AxisLabelText(2, 1), QStringLiteral("2"));
    EXPECT_EQ(chart.AxisLabelText(2, 2), QStringLiteral("")) << "a label set empty stays empty";
}

TEST(ChartModel, LabelCallbacksTurnTicksIntoTheWindowsTexts)
{
    ChartModel chart;
    fillValues(chart, {{150, 200}, {1, 2}});
    bool paceFormat = false;
    std::vector<int> axesAsked;
    // The heart-rate graph's two readings on its primary axis.
    chart.OnGetAxisLabel = [&](ChartModel*, int nAxis, double value, QString& text) {
        axesAsked.push_back(nAxis);
        if (nAxis != 0)
            return;
        // 150 on the axis gives 50 for the second reading.
        const double v = value - 100.0;
        if (paceFormat)
            text = FormatDateTime(QStringLiteral("hh:nn:ss"), v / 10.0 / 1440.0) + QStringLiteral(" / ") + text;
        else
            text = text + QStringLiteral(" / ") + QString::number(v);
    };
    EXPECT_EQ(chart.AxisLabelText(0, 150), QStringLiteral("150 / 50"));
    paceFormat = true;
    EXPECT_EQ(chart.AxisLabelText(0, 150), QStringLiteral("00:05:00 / 150"));
    // For axis 2 the callback returns early, so the category number stays.
    EXPECT_EQ(chart.AxisLabelText(2, 1), QStringLiteral("2"));
    EXPECT_EQ(axesAsked, (std::vector<int>{0, 0, 2}));

    chart.SeriesObject(0).SetPointLabels(true);
    EXPECT_EQ(chart.PointLabelText(0, 1), QStringLiteral("200"));
    // Point 5 lies past the two points of series 0, so its label is empty.
    EXPECT_EQ(chart.PointLabelText(0, 5), QStringLiteral(""));
    chart.OnGetPointLabel = [](ChartModel*, int nSerie, int nPoint, QString& text) {
        text = nPoint == 0 ? QStringLiteral("Wende") : QStringLiteral(" ");
    };
    EXPECT_EQ(chart.PointLabelText(0, 0), QStringLiteral("Wende"));
}

TEST(ChartModel, WindowSettingsAreKeptAndARefreshWithFlagsShowsTheChartAnew)
{
    CountingChart chart;
    EXPECT_EQ(chart.Gallery(), ChartKind::Bar) << "a new chart draws bars";
    EXPECT_TRUE(chart.LegendVisible());

    // The period chart's preparation: spacing and style bits on the category axis, integer
    // settings on the main axis, read back as set.
    ChartAxis& x = chart.AxisObject(AxisX);
    // Reading 2 back shows a new axis starts with no other style bits set.
    x.SetAxisStyle(x.AxisStyle() | 2);
    x.SetAxisSpacing(16.0);
    chart.AxisObject(0).SetAxisIntSetting1(-1);
    chart.AxisObject(0).SetAxisIntSetting2(-1);
    chart.SetOptionsIntSetting(100);
    EXPECT_EQ(x.AxisStyle(), 2);
    EXPECT_EQ(x.AxisSpacing(), 16.0);
    EXPECT_EQ(chart.AxisObject(0).AxisIntSetting1(), -1);
    EXPECT_EQ(chart.AxisObject(0).AxisIntSetting2(), -1);
    EXPECT_EQ(chart.OptionsIntSetting(), 100);

    fillValues(chart, {{100, 700}});
    chart.AxisObject(0).SetAxisMax(50.0);
    // The maximum fixed at 50 lies below the data; Rescale releases it.
    chart.AxisObject(0).AxisRescale();
    const int before = chart.shown;
    // Refreshing with these flags asks for exactly one new picture and lets the released scale
    // follow the data again.
    chart.RefreshChart(0x0FFFFFFF);
    EXPECT_EQ(chart.shown, before + 1);
    EXPECT_EQ(chart.AxisObject(0).AxisMax(), 700.0) << "the rescaled axis follows the data again";
}

TEST(ChartModel, ErrorsSpeakEnglishUnderTheEnglishModule)
{
    // The build compiles the module beside the program's binary.
    QTranslator english;
    // The English module is looked up in ../app/lang beside the test binary.
    ASSERT_TRUE(english.load(QStringLiteral("chart_en"),
                             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../app/lang"))));
    // Messages are translated when they are raised, so the strings captured before the removal
    // stay English.
    QCoreApplication::installTranslator(&english);
    ChartModel chart;
    chart.OpenDataBlock(cbValues, 1, 1);
    const QString serie = messageOf([&] { chart.SetDataValue(3, 0, 1.0); });
    const QString point = messageOf([&] { chart.SetDataValue(0, 4, 1.0); });
    // Only a values block is open, so SetXValue finds no X block.
    const QString block = messageOf([&] { chart.SetXValue(0, 0, 1.0); });
    const QString axis = messageOf([&] { chart.AxisObject(7); });
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(serie, QStringLiteral("Invalid series index: 3"));
    EXPECT_EQ(point, QStringLiteral("Invalid point index: 4"));
    EXPECT_EQ(block, QStringLiteral("No data block open for: SetXValue"));
    EXPECT_EQ(axis, QStringLiteral("Invalid axis: 7"));
}

}  // namespace
