// The quick statistics in the main window's tool panel, on the program started as a user starts
// it: the week and the block of the current unit, the two groupings, the two series, the main
// window bringing the pane back, following the current unit, and units without a week or block.
#include <gtest/gtest.h>

#include "analysis/quickstatsql.h"
#include "analysis/toolquickstatframe.h"
#include "controls/xpbutton.h"
#include "shell/main.h"
#include "core/orvdbserver.h"
#include "platform/chart/chartwidget.h"
#include "platform/db/fields.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/errorbox.h"
#include "traininglog/einheiteneingabe.h"

namespace {

// Fixture for the quick statistics pane. Each test fills an AthleteDatabase through SQL with the
// `unit` and `block` helpers before calling `start`, because the program reads that database only
// when it starts. Dates are written and expected in German form, e.g. "28.02.2004" and decimal
// commas such as "0,04".
class QuickStatPaneTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The settings are saved before German formats are put in, so TearDown can restore them
        // for the tests that follow.
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        // Restored only after the base TearDown, so the program's shutdown still runs under the
        // German settings.
        FormatSettings() = savedSettings_;
    }

    // Inserts one unit into `daten`: `level` goes to Belastungsstufe, which gives the load-level
    // bar labels (2 → "GA1", 3 → "GA2"). `days` is the duration as a fraction of a day and is
    // written with 17 significant digits, so 0.04 reads back unchanged. The defaults are block 1
    // and sport 1.
    void unit(const char* date, int level, int metres, int block = 1, int sport = 1, double days = 0.05)
    {
        db.exec(QStringLiteral(
                    "INSERT INTO daten (Datum, Startzeit, Form, Zeit, Meter, Sportart, Belastungsart, "
                    "Belastungsstufe, trainingsblock, Hoehendifferenz) VALUES (%1, 0.3, 1, %2, %3, %4, 1, %5, %6, 0)")
                    .arg(StrToDate(QString::fromLatin1(date), GermanFormatSettings()))
                    .arg(days, 0, 'g', 17)
                    .arg(metres)
                    .arg(sport)
                    .arg(level)
                    .arg(block));
    }
    void block(int id, const char* name)
    {
        // The name is placed inside SQL quotes as it is, so names used here must not contain a
        // quote.
        db.exec(QStringLiteral("INSERT INTO trainingsblock (trb_Id, trb_Name, trb_created, trb_sportart, trb_form) "
                               "VALUES (%1, '%2', %3, 1, 1)")
                    .arg(id)
                    .arg(QString::fromUtf8(name))
                    .arg(EncodeDate(2004, 3, 1)));
    }

    void start()
    {
        // The ASSERTs in this helper end only the helper, not the calling test.
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
        // Triggers the main window's action, which puts the quick statistics pane into the tool
        // panel. The pane's frame and chart are then reached through `toolQuickstatFrm`.
        MainForm->QuickStat1->trigger();
        ASSERT_EQ(MainForm->getTool(), TToolView::QuickStat);
    }

    static TtoolQuickstatFrm& pane() { return *toolQuickstatFrm; }
    static ChartWidget& chart() { return *toolQuickstatFrm->DBChart1; }
    // Empty when the chart has no title line, because `value(0)` gives an empty string then.
    static QString title() { return chart().Title().value(0); }
    // The bars of the visible series as "label=value", a distance in the unit its axis shows.
    static QStringList bars()
    {
        // Only one of the two series is expected to be visible: the distance series when it is
        // shown, otherwise the time series.
        const bool distances = chart().SeriesObject(QuickStatDistanceSeries).SeriesVisible();
        const int s = distances ? QuickStatDistanceSeries : QuickStatTimeSeries;
        // Distances are multiplied by the main Y axis' label scale, so a value reads as its axis
        // shows it, e.g. 1000 m → "1" in kilometres. Times stay fractions of a day.
        const double shown = distances ? chart().AxisObject(AxisMainY).LabelScale() : 1.0;
        QStringList out;
        const ChartSeries& series = chart().SeriesObject(s);
        for (int p = 0; p < series.PointCount(); ++p)
            out << chart().AxisObject(AxisX).AxisPointLabel(p) + QLatin1Char('=') + FloatToStr(series.Value(p) * shown);
        return out;
    }
    static void moveTo(const char* date)
    {
        // Making another unit current is what refreshes the pane, so the tests move with this
        // rather than setting values in the pane.
        ASSERT_TRUE(orvServer->daten.Locate(QStringLiteral("Datum"),
                                            StrToDate(QString::fromLatin1(date), GermanFormatSettings())));
    }

    AthleteDatabase db;

private:
    TFormatSettings savedSettings_;
};

}  // namespace

// The Sunday unit on 07.03 belongs to the week that begins on Monday 01.03, not to the week after
// it. The Saturday 28.02 falls in the week 23.02–29.02, since 2004 is a leap year.
TEST_F(QuickStatPaneTest, WeekRunsFromMondayToSundayAndFollowsTheCurrentUnit)
{
    unit("28.02.2004", 2, 4000);  // Saturday before
    unit("01.03.2004", 2, 1000);  // Monday
    unit("07.03.2004", 2, 2000);  // Sunday
    unit("08.03.2004", 3, 8000);  // the next Monday
    start();
    struct Case {
        const char* current;
        const char* title;
        QStringList bars;
    };
    // "GA1=3" is 1000 m + 2000 m shown in kilometres. Each week shows only its own units: the 4000
    // m of 28.02 never joins the week of 01.03.
    for (const Case& c : {Case{"08.03.2004", "Woche: 08.03.2004 - 14.03.2004", {"GA2=8"}},
                          Case{"07.03.2004", "Woche: 01.03.2004 - 07.03.2004", {"GA1=3"}},
                          Case{"01.03.2004", "Woche: 01.03.2004 - 07.03.2004", {"GA1=3"}},
                          Case{"28.02.2004", "Woche: 23.02.2004 - 29.02.2004", {"GA1=4"}}}) {
        moveTo(c.current);  // each move refreshes the pane
        EXPECT_EQ(title(), c.title) << c.current;
        EXPECT_EQ(bars(), c.bars) << c.current;
    }
}

TEST_F(QuickStatPaneTest, GroupingKeepsTheViewAndTheMainWindowReturnsToWeekDistances)
{
    // Block 5 holds the units of 01.03 and 09.03 even though they fall in different weeks. The
    // 10.03 unit is in block 6, so the block view leaves it out.
    block(5, "Frühjahr");
    unit("01.03.2004", 2, 10000, 5, 1, 0.04);
    unit("09.03.2004", 3, 30000, 5, 2, 0.06);
    unit("10.03.2004", 2, 5000, 6, 1);
    start();
    moveTo("09.03.2004");
    pane().XPButton2->SetDown(true);
    pane().XPButton2->Click();
    EXPECT_EQ(title(), "Frühjahr");
    EXPECT_EQ(bars(), (QStringList{"GA1=10", "GA2=30"}));

    pane().XPButton4->SetDown(true);
    pane().XPButton4->Click();  // "Sportarten"
    EXPECT_TRUE(pane().XPButton2->Down());
    EXPECT_EQ(title(), "Frühjahr");
    EXPECT_EQ(bars(), (QStringList{"Laufen=10", "Radfahren=30"}));

    pane().XPButton6->SetDown(true);
    pane().XPButton6->Click();  // the time bars
    EXPECT_FALSE(chart().SeriesObject(QuickStatDistanceSeries).SeriesVisible());
    // Time bars show the raw day fractions (0.04 and 0.06), while the secondary axis labels them
    // as times.
    EXPECT_EQ(bars(), (QStringList{"Laufen=0,04", "Radfahren=0,06"}));
    EXPECT_EQ(chart().AxisObject(AxisSecondaryY).LabelKind(), AxisLabelKind::Time);

    pane().XPButton3->SetDown(true);
    pane().XPButton3->Click();  // back to the load levels, still the block
    EXPECT_EQ(title(), "Frühjahr");
    EXPECT_EQ(bars(), (QStringList{"GA1=0,04", "GA2=0,06"}));

    // Bringing the pane back through the main window resets it to the week grouping and the
    // distance series. Week 08.03–14.03 then holds 09.03 (GA2, 30 km) and 10.03 (GA1, 5 km) across
    // both blocks.
    MainForm->setTool(TToolView::QuickStat, false);
    EXPECT_TRUE(pane().XPButton1->Down());
    EXPECT_TRUE(pane().XPButton5->Down());
    EXPECT_TRUE(chart().SeriesObject(QuickStatDistanceSeries).SeriesVisible());
    EXPECT_FALSE(chart().SeriesObject(QuickStatTimeSeries).SeriesVisible());
    EXPECT_EQ(title(), "Woche: 08.03.2004 - 14.03.2004");
    EXPECT_EQ(bars(), (QStringList{"GA1=5", "GA2=30"}));
}

TEST_F(QuickStatPaneTest, EditingAUnitDoesNotRefreshUntilItIsSaved)
{
    unit("01.03.2004", 2, 1000);
    unit("09.03.2004", 2, 2000);
    start();
    EXPECT_EQ(title(), "Woche: 08.03.2004 - 14.03.2004");
    TTable& daten = orvServer->daten;
    daten.Edit();
    // The unit is moved into the week of 01.03 while it is being edited. The pane keeps showing
    // the stored week (2 km) until Post.
    daten.FieldByName("Meter")->SetAsInteger(7000);
    daten.FieldByName("Datum")->SetAsDateTime(EncodeDate(2004, 3, 2));
    EXPECT_EQ(title(), "Woche: 08.03.2004 - 14.03.2004");
    EXPECT_EQ(bars(), QStringList{"GA1=2"});
    daten.Post();
    // After Post the edited unit is current: 1000 m + 7000 m = "GA1=8" in its new week.
    EXPECT_EQ(title(), "Woche: 01.03.2004 - 07.03.2004");
    EXPECT_EQ(bars(), QStringList{"GA1=8"});
}

TEST_F(QuickStatPaneTest, NoUnitOrANewUnitWithoutBlockShowsAnEmptyChart)
{
    ErrorBoxRecorder errors;
    // With no unit there is no current date or block, so both groupings give no title and no bars.
    start();  // no unit in the database
    EXPECT_EQ(title(), "");
    EXPECT_TRUE(bars().isEmpty());
    pane().XPButton2->SetDown(true);
    pane().XPButton2->Click();
    EXPECT_EQ(title(), "");
    EXPECT_TRUE(bars().isEmpty());

    // A new unit, not yet stored: its week has no units yet, and it has no block.
    TTable& daten = orvServer->daten;
    daten.Insert();
    daten.FieldByName("Datum")->SetAsDateTime(EncodeDate(2004, 3, 7));
    // The unsaved unit has no block, so the block grouping stays empty. The week grouping shows
    // the week of 07.03 (01.03–07.03), but with no bars, because the unit is not yet stored.
    daten.FieldByName("trainingsblock")->Clear();
    pane().XPButton2->Click();
    EXPECT_EQ(title(), "");
    EXPECT_TRUE(bars().isEmpty());
    pane().XPButton1->SetDown(true);
    pane().XPButton1->Click();
    EXPECT_EQ(title(), "Woche: 01.03.2004 - 07.03.2004");
    EXPECT_TRUE(bars().isEmpty());
    daten.Cancel();
    // ErrorBoxRecorder collects any error box shown during the test. None may appear while the
    // pane handles these empty cases.
    EXPECT_TRUE(errors.shown.isEmpty()) << errors.shown.join("\n").toStdString();
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(QuickStatPaneTest, DistanceAxisCountsInTheConfiguredUnitWithTheDecimalsItNeeds)
{
    // Level 0 ("Keine") keeps the chart's default colour; GA1 gets its own colour, checked below.
    unit("01.03.2004", 0, 100);  // "Keine": no colour of its own
    unit("02.03.2004", 1, 200);
    unit("03.03.2004", 2, 300);
    unit("04.03.2004", 3, 400);
    unit("05.03.2004", 4, 500);
    start();
    EXPECT_EQ(bars(), (QStringList{"Keine=0,1", "REKOM=0,2", "GA1=0,3", "GA2=0,4", "EB=0,5"}));
    const ChartAxis& axis = chart().AxisObject(AxisMainY);
    // Three tick steps reading "0,3" means that ticks stand 0.1 km apart in kilometres.
    EXPECT_EQ(chart().AxisLabelText(AxisMainY, axis.TickStep() * 3), "0,3");
    EXPECT_TRUE(IsDefaultChartColor(chart().SeriesObject(0).PointColor(0)));
    EXPECT_EQ(chart().SeriesObject(0).PointColor(2), TColor(0x90EE90));

    // In miles the ticks stand at round figures of miles (0.05 mi apart), not of metres.
    TTable& config = orvServer->config;
    config.Edit();
    // The unit setting is written to `config` and posted. Clicking XPButton1 then refreshes the
    // pane, which reads the setting again.
    config.FieldByName("cfg_wochenmonatUnt")->SetAsInteger(7);  // "Meilen"
    config.Post();
    pane().XPButton1->Click();
    EXPECT_EQ(
        bars(),
        (QStringList{"Keine=" + FloatToStr(100 * 0.000621371192237334),
                     "REKOM=" + FloatToStr(200 * 0.000621371192237334), "GA1=" + FloatToStr(300 * 0.000621371192237334),
                     "GA2=" + FloatToStr(400 * 0.000621371192237334), "EB=" + FloatToStr(500 * 0.000621371192237334)}));
    // 500 m is about 0.31 mi, so the ticks stand 0.05 mi apart and three steps read "0,15".
    EXPECT_EQ(chart().AxisLabelText(AxisMainY, axis.TickStep() * 3), "0,15");
}

TEST_F(QuickStatPaneTest, TabWalksTheButtonsAndSpaceChoosesTheGrouping)
{
    block(5, "Frühjahr");
    unit("09.03.2004", 2, 10000, 5, 1, 0.04);
    unit("10.03.2004", 3, 30000, 5, 2, 0.06);
    start();
    moveTo("09.03.2004");
    TtoolQuickstatFrm& p = pane();
    EXPECT_EQ(KeyboardWalkProblem(&p, {p.XPButton1, p.XPButton2, p.XPButton3, p.XPButton4, p.XPButton5, p.XPButton6}),
              "");
    FocusWindowAt(MainForm, p.XPButton4);
    // With the focus on XPButton4, Space chooses the sports grouping. The week of 09.03 holds both
    // units: Laufen 10 km and Radfahren 30 km.
    PressKey(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(p.XPButton4->Down());
    EXPECT_EQ(bars(), (QStringList{"Laufen=10", "Radfahren=30"}));
}
