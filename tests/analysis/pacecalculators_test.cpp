// The calculators that turn a race time into other times: the duration helpers they share, the
// training-pace table, the race-time prediction, the tempo-interval tables and the threshold pace.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "analysis/calcduration.h"
#include "analysis/pacetable.h"
#include "analysis/racetimes.h"
#include "analysis/schwellentempo.h"
#include "analysis/tempoflextable.h"
#include "analysis/tflex.h"
#include "analysis/thresholdpace.h"
#include "analysis/training.h"
#include "analysis/zeitber.h"
#include "core/language.h"
#include "core/messageids.h"
#include "platform/report/reportprinter.h"
#include "tests/analysis/calcwindowtexts.h"
#include "tests/core/dbserverfixture.h"
#include "tests/support/keyboardwalk.h"
#include "tests/support/messages.h"
#include "tests/support/qstringprinter.h"

namespace {

// Widening the hour to int64_t first makes the whole product 64-bit; for example, hms(0, 14, 0) =
// (0 * 60 + 14) * 60 * 1000 = 840000 ms.
int64_t hms(int h, int m, int s)
{
    return ((int64_t(h) * 60 + m) * 60 + s) * 1000;
}

// Both parsers take only the full two-digit-per-field mask. A blank first hour digit counts as
// zero, and hours run up to 99. A minute or second of 60, a letter, a blank field or a missing
// field is rejected.
TEST(CalcDuration, ReadsMaskTexts)
{
    // The expected milliseconds are only compared when the case is expected to parse.
    struct Case {
        const char* text;
        bool ok;
        int64_t ms;
    } cases[] = {
        {"00:14:00", true, hms(0, 14, 0)},
        {" 0:14:00", true, hms(0, 14, 0)},  // the optional first hour digit left blank
        {"25:00:00", true, hms(25, 0, 0)},  // full hours, as the fields show them
        {"99:59:59", true, hms(99, 59, 59)},
        {"  :  :  ", false, 0},  // the empty mask
        {"00:  :10", false, 0},
        {"00:60:00", false, 0},
        {"00:00:60", false, 0},
        {"1a:00:00", false, 0},
        {"00:14", false, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1, a parse that reports success but writes nothing cannot match any
        // expected value.
        int64_t ms = -1;
        EXPECT_EQ(TryMaskTextToMs(QString::fromLatin1(c.text), ms), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(ms, c.ms) << c.text;
        }
    }
    // MaskTextToMs is the throwing form of the same parse. Its EConvertError message quotes the
    // rejected text as typed.
    EXPECT_EQ(messageOf<EConvertError>([] { MaskTextToMs(QStringLiteral("  :  :  ")); }),
              QStringLiteral("'  :  :  ' ist keine gültige Zeit"));
}

// MsToMaskText drops the milliseconds after first rounding a double to whole milliseconds. It
// never wraps hours at a day, and it throws once the hours would need a third digit.
TEST(CalcDuration, ShowsWholeSecondsFullHoursAndSign)
{
    EXPECT_EQ(MsToMaskText(int64_t(0)), QStringLiteral("00:00:00"));
    // 59999 ms is 59.999 s, and the .999 is cut off, so the seconds field shows 59.
    EXPECT_EQ(MsToMaskText(int64_t(59999)), QStringLiteral("00:00:59"));  // dropped, never rounded up
    // The double 59999.6 rounds to 60000 ms, which is exactly one minute.
    EXPECT_EQ(MsToMaskText(59999.6), QStringLiteral("00:01:00"));         // to the nearest ms first
    EXPECT_EQ(MsToMaskText(hms(26, 3, 4)), QStringLiteral("26:03:04"));   // no wrap past midnight
    // 99:59:59.999 still fits, because only whole seconds are shown.
    EXPECT_EQ(MsToMaskText(hms(99, 59, 59) + 999), QStringLiteral("99:59:59"));
    EXPECT_EQ(MsToMaskText(-hms(0, 0, 5)), QStringLiteral("-00:00:05"));
    // -400 ms truncates to zero whole seconds, so no minus sign is shown.
    EXPECT_EQ(MsToMaskText(int64_t(-400)), QStringLiteral("00:00:00"));
    // Past what the masks show: the time named with every hour, in the calculators' words.
    EXPECT_EQ(messageOf([] { MsToMaskText(hms(100, 0, 0)); }),
              Format(LoadStr(msg::TimeTooLong), {QStringLiteral("100:00:00")}));
    // The message keeps the sign and all three hour digits of the value that did not fit.
    EXPECT_EQ(messageOf([] { MsToMaskText(-double(hms(250, 0, 1))); }),
              Format(LoadStr(msg::TimeTooLong), {QStringLiteral("-250:00:01")}));
    // Infinity and huge finite values give ENotComputable, while NaN gives a conversion error
    // instead.
    EXPECT_THROW(MsToMaskText(1.0 / 0.0), ENotComputable);
    EXPECT_THROW(MsToMaskText(1e300), ENotComputable);
    EXPECT_THROW(MsToMaskText(std::nan("")), EConvertError);
    // A date-time value comes to whole milliseconds even where the double is a hair off.
    EXPECT_EQ(DurationToMs(MsToDuration(hms(0, 20, 0))), hms(0, 20, 0));
    EXPECT_EQ(DurationToMs(1200.0 / 86400.0), hms(0, 20, 0));
}

// --- training paces ---------------------------------------------------------------------------

TEST(PaceTable, HoldsBothPartsAsGiven)
{
    // The 5000 m part has 85 rows and the 10000 m part has 81. The indexes used below rely on
    // these counts.
    ASSERT_EQ(PaceTable5000().size(), 85u);
    ASSERT_EQ(PaceTable10000().size(), 81u);
    EXPECT_STREQ(PaceTable5000().back().Target, "00:35:00");
    // 10000 m rows 0 to 64 carry the paces of the 5000 m row at the same position; row 64 is
    // 01:02:00 since 01:01:00 and 01:01:30 have no row.
    for (size_t k = 0; k < 65; ++k)
        EXPECT_EQ(PaceTable10000()[k].Paces, PaceTable5000()[k].Paces) << k;
    // Row 63 and row 64 are 90 seconds apart, where the other neighbouring rows are 30 seconds
    // apart.
    EXPECT_STREQ(PaceTable10000()[63].Target, "01:00:30");
    EXPECT_STREQ(PaceTable10000()[64].Target, "01:02:00");
    EXPECT_STREQ(PaceTable10000()[65].Target, "01:02:30");
    EXPECT_STREQ(PaceTable10000().back().Target, "01:10:00");
    // 00:15:45 breaks the rising order by a few seconds and stays as the table gives it; the
    // tempo-run paces of 01:09:30 and 01:10:00 follow the 3 s step of their column.
    using P = std::array<QString, 3>;
    // The first argument picks the part: 0 is 5000 m and 1 is 10000 m. The three paces come in the
    // grid's column order, from the extensive run to the tempo run.
    EXPECT_EQ(LookupTrainingPaces(0, "00:15:45"), (P{"00:04:20", "00:03:54", "00:03:35"}));
    EXPECT_EQ(LookupTrainingPaces(1, "01:09:00"), (P{"00:08:27", "00:07:27", "00:07:03"}));
    EXPECT_EQ(LookupTrainingPaces(1, "01:09:30"), (P{"00:08:30", "00:07:30", "00:07:06"}));
    EXPECT_EQ(LookupTrainingPaces(1, "01:10:00"), (P{"00:08:33", "00:07:33", "00:07:09"}));
}

// A pace a minute or an hour off its neighbours is a slip in the table: every column of both
// parts changes by a few seconds from row to row.
TEST(PaceTable, NoEntryIsAMinuteOrAnHourOffItsColumn)
{
    // Turns "hh:mm:ss" into seconds by splitting at the colons; every table entry has exactly
    // three fields.
    auto seconds = [](const char* t) {
        const QStringList p = QString::fromLatin1(t).split(QLatin1Char(':'));
        return (p[0].toInt() * 60 + p[1].toInt()) * 60 + p[2].toInt();
    };
    // The pair carries the part's name only so that a failure says which part broke.
    for (const auto& [name, part] : {std::pair{"5000", PaceTable5000()}, std::pair{"10000", PaceTable10000()}})
        for (size_t c = 0; c < 3; ++c)
            for (size_t r = 1; r < part.size(); ++r) {
                // A 30-second bound lets the few-second steps and the small dip at 00:15:45 pass,
                // but it catches any entry that is off by a minute or an hour.
                const int step = seconds(part[r].Paces[c]) - seconds(part[r - 1].Paces[c]);
                EXPECT_LT(std::abs(step), 30) << name << " m " << part[r].Target << " column " << c;
            }
}

// The lookup compares the target text exactly, not the time it stands for. " 0:14:00" parses to
// 00:14:00 but finds no row. A target that exists only in the other part is not found either.
TEST(PaceTable, LooksUpExactTextsOfTheChosenPart)
{
    // Row 0 of both parts (00:14:00 and 00:29:00) holds these same paces, so one expected value
    // covers every hit.
    const std::optional<std::array<QString, 3>> first = std::array<QString, 3>{"00:03:53", "00:03:33", "00:03:08"};
    struct Case {
        int distance;
        const char* text;
        bool found;
    } cases[] = {
        {0, "00:14:00", true},   {1, "00:29:00", true},  {-1, "00:29:00", true},  // none chosen: 10000 m
        {-1, "00:14:00", false}, {0, "00:14:10", false}, {0, "00:13:45", false},
        {1, "01:01:00", false},  {1, "01:01:30", false}, {0, " 0:14:00", false},
    };
    for (const Case& c : cases) {
        const auto got = LookupTrainingPaces(c.distance, QString::fromLatin1(c.text));
        EXPECT_EQ(got.has_value(), c.found) << c.distance << " " << c.text;
        if (c.found) {
            EXPECT_EQ(got, first) << c.text;
        }
    }
}

// Each test queues its message-box answers. TearDown fails the test if any queued answer was never
// used, so every pushMessageAnswer must be matched by exactly one shown message.
class CalculatorWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedAnswers::clear(); }
    void TearDown() override
    {
        EXPECT_TRUE(ScriptedAnswers::unusedAnswers().isEmpty());
        ScriptedAnswers::clear();
    }
};

TEST_F(CalculatorWindowTest, TrainingWindowFillsRowOneAndClearsItWithoutMatch)
{
    TTraining w;
    w.show();
    EXPECT_EQ(w.StringGrid1->Cells(0, 0), LoadStr(msg::PaceExtensiveRun));
    EXPECT_EQ(w.StringGrid1->Cells(2, 0), LoadStr(msg::PaceTempoRun));
    // The window opens with no distance chosen and the empty mask.
    EXPECT_EQ(w.RadioGroupItemIndex(), -1);
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("  :  :  "));

    // Typed as a user types: the digits fill the mask.
    w.RadioButton1->setChecked(true);
    // The cursor starts at the first hour digit, so the six typed digits fill the mask from the
    // left. The mask steps over its colons.
    w.MaskEdit1->setFocus();
    w.MaskEdit1->setCursorPosition(0);
    TypeText(w.MaskEdit1, "001400");
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("00:14:00"));
    w.BitBtn1->click();
    EXPECT_EQ(w.StringGrid1->Rows(1), (QStringList{"00:03:53", "00:03:33", "00:03:08"}));

    // A time off the table's grid clears the earlier result and says which times it holds.
    const QStringList empty{"", "", ""};
    // Each pass first writes a value into row 1, so the test can see that the miss clears it.
    // 00:20:10 is off the 30-second grid, 00:13:45 is below the table, and " 0:14:00" is a valid
    // time whose text matches no row.
    for (const char* miss : {"00:20:10", "00:13:45", " 0:14:00"}) {
        w.StringGrid1->SetCells(0, 1, QStringLiteral("00:03:53"));
        w.MaskEdit1->SetText(QString::fromLatin1(miss));
        EXPECT_EQ(w.MaskEdit1->Text(), QString::fromLatin1(miss));
        // The miss shows a message box, so its answer must be queued before the click.
        ScriptedAnswers::pushMessageAnswer(mrOk);
        w.BitBtn1->click();
        EXPECT_EQ(w.StringGrid1->Rows(1), empty) << miss;
        // The message lists the 5000 m part's times, because the 5000 m button is checked.
        EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains(PaceTableTimes(0))) << miss;
    }
    // The 10000 m part has its own times, so the same window now looks up a different table.
    w.RadioButton2->setChecked(true);
    w.MaskEdit1->SetText(QStringLiteral("01:10:00"));
    w.BitBtn1->click();
    EXPECT_EQ(w.StringGrid1->Rows(1), (QStringList{"00:08:33", "00:07:33", "00:07:09"}));
    w.MaskEdit1->SetText(QStringLiteral("01:01:00"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.BitBtn1->click();
    EXPECT_EQ(w.StringGrid1->Rows(1), empty);
    // The message names the entered time and then, after a line break, the part's list of times.
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
              "Für die Zeit 01:01:00 enthält die Tabelle keine Trainingszeiten.\n" + PaceTableTimes(1));
    EXPECT_TRUE(PaceTableTimes(1).contains("01:01:30"));
}

// --- race-time prediction ---------------------------------------------------------------------

TEST(RaceTimes, PredictsWithTheFactorOfEachPair)
{
    // The enumerators follow the prediction window's fields, so m5000 is index 4 and km100 is
    // index 8, as in the window test below.
    enum { m800, m1000, m1500, m3000, m5000, m10000, hmt, marathon, km100 };
    struct Case {
        int from, to;
        int64_t ms;
        const char* expected;
    } cases[] = {
        {m5000, m10000, hms(0, 20, 0), "00:41:19"},  // × 2.066, the fraction dropped
        {m5000, m3000, hms(0, 20, 0), "00:11:37"},   // ÷ 1.72
        {hmt, m5000, hms(1, 30, 0), "00:19:16"},     // ÷ 4.67
        {m5000, hmt, hms(0, 19, 16), "01:27:34"},    // × 4.545: back is not the start value
        {m1500, km100, hms(0, 5, 0), "09:09:00"},    // × 109.8
        {km100, m1500, hms(9, 9, 0), "00:05:08"},    // ÷ 106.8
        {hmt, km100, hms(1, 40, 0), "10:33:00"},     // × 6.33
        {km100, hmt, hms(10, 33, 0), "01:35:54"},    // ÷ 6.6
        {m800, km100, hms(0, 8, 0), "29:41:36"},     // 24 hours or more: full hours
    };
    // Each prediction goes through MsToMaskText, so the fraction is dropped. For example, 1200 s ×
    // 2.066 = 2479.2 s, which shows as 00:41:19.
    for (const Case& c : cases)
        EXPECT_EQ(MsToMaskText(PredictRaceTime(c.from, c.to, c.ms)), QString::fromLatin1(c.expected))
            << "distance " << c.from << " -> " << c.to;
}

TEST_F(CalculatorWindowTest, PredictionWindowChoosesByEnteringAndKeepsFieldsOnError)
{
    Tzeitenberechnung w;
    w.show();
    // With the window active, setFocus actually moves the focus, and the focus-in selects the
    // source distance.
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.SourceIndex(), 0);
    w.MaskEdit[4]->setFocus();  // entering "5000m" chooses it
    // The focus change is only delivered through the event loop, so SourceIndex changes after
    // processEvents.
    QApplication::processEvents();
    EXPECT_EQ(w.SourceIndex(), 4);
    w.MaskEdit[4]->SetText(QStringLiteral("00:20:00"));
    w.BitBtn1->click();
    EXPECT_EQ(w.MaskEdit[5]->Text(), QStringLiteral("00:41:19"));
    EXPECT_EQ(w.MaskEdit[3]->Text(), QStringLiteral("00:11:37"));
    EXPECT_EQ(w.MaskEdit[4]->Text(), QStringLiteral("00:20:00"));
    // 1200 s × 28.92 = 34704 s, which is 09:38:24.
    EXPECT_EQ(w.MaskEdit[8]->Text(), QStringLiteral("09:38:24"));

    // The empty mask: the conversion error, no field changes.
    w.MaskEdit[6]->setFocus();
    QApplication::processEvents();
    // Clear leaves the empty mask. It fails the parse before any field is written, which is why
    // the 10000 m field keeps 00:41:19.
    w.MaskEdit[6]->Clear();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.BitBtn1->click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("'  :  :  ' ist keine gültige Zeit"));
    EXPECT_EQ(w.MaskEdit[5]->Text(), QStringLiteral("00:41:19"));
    // A prediction beyond 99:59:59 cannot be shown: the message names the distance, its field is
    // empty, and every other field shows this run's time, none an earlier run's.
    w.MaskEdit[7]->setFocus();
    QApplication::processEvents();
    // 40 h at the marathon is 144000 s. Divided by 4.666 it gives about 30861.5 s for the half
    // marathon. Multiplied out to 100 km it would pass 99:59:59.
    w.MaskEdit[7]->SetText(QStringLiteral("40:00:00"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.BitBtn1->click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
              QStringLiteral("Für 100km kann keine Zeit berechnet werden: Sie wäre länger als 99:59:59."));
    EXPECT_EQ(w.MaskEdit[8]->Text(), QStringLiteral("  :  :  "));
    EXPECT_EQ(w.MaskEdit[5]->Text(), QStringLiteral("08:34:21"));  // 40 h / 4.666
    EXPECT_EQ(w.MaskEdit[7]->Text(), QStringLiteral("40:00:00"));
}

// --- tempo-interval tables --------------------------------------------------------------------

TEST(TempoflexTable, BuildsEveryCellFromTheShownBaseSplit)
{
    // TempoflexTable builds rows of five splits plus their running totals from one base split
    // taken from the target. Page 0 has five rows and page 1 has four.
    const auto& pages = TempoflexPages();
    auto t = TempoflexTable(pages[0], QStringLiteral("00:10:00"));
    ASSERT_EQ(t.size(), 5u);
    // Each Zeit entry is the sum of the splits so far: 43, then 43 + 42 = 85 s (00:01:25), 126,
    // 166 and 205 s (00:03:25).
    EXPECT_EQ(t[0].Split, (std::array<QString, 5>{"00:00:43", "00:00:42", "00:00:41", "00:00:40", "00:00:39"}));
    EXPECT_EQ(t[0].Zeit, (std::array<QString, 5>{"00:00:43", "00:01:25", "00:02:06", "00:02:46", "00:03:25"}));
    // Row 4 spreads the splits by 5 s around the same 40 s base.
    EXPECT_EQ(t[4].Split, (std::array<QString, 5>{"00:00:55", "00:00:50", "00:00:45", "00:00:40", "00:00:35"}));
    EXPECT_EQ(TempoflexTable(pages[1], QStringLiteral("00:17:30"))[0].Split[3], QStringLiteral("00:01:24"));
    EXPECT_EQ(TempoflexTable(pages[1], QStringLiteral("00:17:30")).size(), 4u);
    EXPECT_EQ(TempoflexTable(pages[2], QStringLiteral("00:35:00"))[0].Split[3], QStringLiteral("00:02:06"));
    // A base split with a fraction (40.07 s) shows 40 s, and the rest is built from that.
    t = TempoflexTable(pages[0], QStringLiteral("00:10:01"));
    // 601 s gives a base of 40.07 s. The base is shown as 40 s, and the totals are summed from the
    // shown splits, so they stay equal to those of 00:10:00.
    EXPECT_EQ(t[0].Split[3], QStringLiteral("00:00:40"));
    EXPECT_EQ(t[0].Zeit[4], QStringLiteral("00:03:25"));
    // The shortest target whose fastest split still lasts a second; a shorter one (00:00:00 among
    // them) gives no splits of nothing or less, and says so.
    t = TempoflexTable(pages[0], QStringLiteral("00:01:30"));
    // At 90 s the base is 6 s, and row 4's fastest split, 5 s below the base, is 1 s. At 89 s the
    // base shows as 5 s and that split would be 0.
    EXPECT_EQ(t[4].Split[4], QStringLiteral("00:00:01"));
    for (const auto& [page, target] : {std::pair{0, "00:01:29"}, {0, "00:00:00"}, {1, "00:01:52"}, {2, "00:02:46"}})
        EXPECT_EQ(messageOf([&] { TempoflexTable(pages[size_t(page)], QString::fromLatin1(target)); }),
                  Format(LoadStr(msg::TempoflexTargetTooShort), {QString::fromLatin1(target)}))
            << target;
    // Each page has its own shortest target. One second more than the rejected one is accepted.
    EXPECT_NO_THROW(TempoflexTable(pages[1], QStringLiteral("00:01:53")));
    EXPECT_NO_THROW(TempoflexTable(pages[2], QStringLiteral("00:02:47")));
    // An unparsable target is a conversion error, not the too-short message.
    EXPECT_THROW(TempoflexTable(pages[0], QStringLiteral("  :  :  ")), EConvertError);
}

TEST_F(CalculatorWindowTest, TempoflexWindowShowsMessageOnBadTargetAndPrintsOnWhite)
{
    TTempoflex w;
    w.show();
    w.MaskEdit[0]->SetText(QStringLiteral("00:10:00"));
    w.BitBtn1->click();
    // Cell takes the page, the row, 0 for a split or 1 for a running total, and the column. These
    // three cells match the table test above.
    EXPECT_EQ(w.Cell(0, 0, 0, 0)->text(), QStringLiteral("00:00:43"));
    EXPECT_EQ(w.Cell(0, 0, 1, 4)->text(), QStringLiteral("00:03:25"));
    EXPECT_EQ(w.Cell(0, 4, 0, 4)->text(), QStringLiteral("00:00:35"));

    w.MaskEdit[0]->Clear();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.BitBtn1->click();
    // An empty target is reported as an error message, and the table built before stays.
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::InvalidTargetTime));
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    EXPECT_EQ(w.Cell(0, 0, 0, 0)->text(), QStringLiteral("00:00:43"));
    // A target of 00:00:00: no splits of nothing or less, said so, and the table stays.
    w.MaskEdit[0]->SetText(QStringLiteral("00:00:00"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.BitBtn1->click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
              QStringLiteral("Für die Zielzeit 00:00:00 lassen sich keine Teilzeiten berechnen: die schnellste "
                             "Teilstrecke wäre 0 Sekunden lang oder kürzer."));
    EXPECT_EQ(w.Cell(0, 4, 0, 4)->text(), QStringLiteral("00:00:35"));

    // Page 2 computes with its own button and its own target field.
    w.PageControl1->setCurrentIndex(2);
    w.MaskEdit[2]->SetText(QStringLiteral("00:35:00"));
    w.BitBtn4->click();
    EXPECT_EQ(w.Cell(2, 2, 0, 0)->text(), QStringLiteral("00:02:33"));  // 126 s + 27 s

    // The capture collects the print jobs made between start and stop. One job with one page is
    // expected.
    PrintJobCapture::start();
    w.BitBtn6->click();
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    EXPECT_EQ(PrintJobCapture::jobs()[0].report.pageCount(), 1);
    PrintJobCapture::stop();
    // Whatever colours are used for printing, the window's own background is not left white
    // afterwards.
    EXPECT_NE(w.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(CalculatorWindowTest, TempoflexReturnComputesTheTableOfThePageShown)
{
    // Each page has its own "Berechnen"; Return in the page's target time presses that one.
    TTempoflex w;
    w.show();
    QApplication::setActiveWindow(&w);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        w.PageControl1->setCurrentIndex(page);
        w.MaskEdit[size_t(page)]->SetText(QStringLiteral("00:35:00"));
        w.MaskEdit[size_t(page)]->setFocus(Qt::TabFocusReason);
        // The cell is empty before Return is pressed, so a filled cell afterwards proves that
        // Return ran this page's computation.
        ASSERT_EQ(w.Cell(page, 0, 0, 0)->text(), QString());
        PressKey(Qt::Key_Return);
        EXPECT_NE(w.Cell(page, 0, 0, 0)->text(), QString());
        // Return must not close the window on the way.
        EXPECT_TRUE(w.isVisible());
    }
}

// --- threshold pace ---------------------------------------------------------------------------

TEST(ThresholdPace, PicksTheRowBelowTheEntryByWholeMilliseconds)
{
    // There are 67 rows, one every 30 s from 00:12:00 to 00:45:00. Only their times matter here.
    std::vector<TThresholdRow> rows;
    for (int s = 12 * 60; s <= 45 * 60; s += 30)
        rows.push_back({int64_t(s) * 1000, {}});
    // Maps an entry to the time of the row that ThresholdRowIndex picks.
    auto at = [&](int64_t ms) { return MsToMaskText(rows[size_t(ThresholdRowIndex(rows, ms))].Zeit); };
    EXPECT_EQ(at(hms(0, 15, 0)), QStringLiteral("00:15:00"));
    EXPECT_EQ(at(hms(0, 15, 10)), QStringLiteral("00:15:00"));
    // Up to 28 s above a row, the entry stays on that row.
    EXPECT_EQ(at(hms(0, 15, 28)), QStringLiteral("00:15:00"));
    EXPECT_EQ(at(hms(0, 15, 29)), QStringLiteral("00:15:30"));  // exactly 29 s above: the next row
    // Entries outside the table clamp to its first or its last row.
    EXPECT_EQ(at(hms(0, 11, 0)), QStringLiteral("00:12:00"));
    EXPECT_EQ(at(hms(0, 50, 0)), QStringLiteral("00:45:00"));
    // With no rows there is no index, and -1 comes back.
    EXPECT_EQ(ThresholdRowIndex({}, hms(0, 20, 0)), -1);
}

class ThresholdWindowTest : public DataModuleTest {};

TEST_F(ThresholdWindowTest, ShowsTheTemplatesSplitsForTheEnteredTime)
{
    // The window takes its first entry from the config's 5000 m time, so the config is set before
    // the window is created.
    open();
    orvServer->config.Edit();
    orvServer->config.FieldByName("cfg_5000m")->SetAsDateTime(MsToDuration(hms(0, 20, 0)));
    orvServer->config.Post();
    Tschwtempo w;
    w.show();
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("00:20:00"));
    w.Button1->click();
    EXPECT_EQ(w.Result[0]->text(), QStringLiteral("00:00:51"));
    EXPECT_EQ(w.Result[4]->text(), QStringLiteral("00:04:15"));

    // The expected splits are read from the database table itself rather than written out.
    const auto rows = ReadThresholdTable(orvServer->orvDB);
    ASSERT_FALSE(rows.empty());
    for (const char* entry : {"00:15:10", "00:15:28"}) {
        w.MaskEdit1->SetText(QString::fromLatin1(entry));
        w.Button1->click();
        // Both entries must show the splits of the 00:15:00 row, not those of the 00:15:30 row.
        const int row15 = ThresholdRowIndex(rows, hms(0, 15, 0));
        EXPECT_EQ(w.Result[5]->text(), MsToMaskText(rows[size_t(row15)].Splits[5])) << entry;
    }
    w.MaskEdit1->SetText(QStringLiteral("00:11:00"));
    w.Button1->click();
    // Entries below and above the table show its first and last rows' splits.
    EXPECT_EQ(w.Result[0]->text(), MsToMaskText(rows.front().Splits[0]));
    w.MaskEdit1->SetText(QStringLiteral("00:50:00"));
    w.Button1->click();
    EXPECT_EQ(w.Result[0]->text(), MsToMaskText(rows.back().Splits[0]));

    // Not a time: the conversion error; the results keep their text.
    w.MaskEdit1->Clear();
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.Button1->click();
    // After the error, the results still show the last computation.
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    EXPECT_EQ(w.Result[0]->text(), MsToMaskText(rows.back().Splits[0]));
}

}  // namespace

namespace {

TEST_F(CalculatorWindowTest, WindowsReadInEnglish)
{
    // These texts read the same in English, so the translation check accepts them unchanged.
    const QStringList same = {"5000m", "10000m",   "800m",  "1000m",    "1500m",    "3000m",   "HMT",   "Marathon",
                              "100km", "200m",     "400m",  "600m",     "1200m",    "1600m",   "1800m", "2000m",
                              "2400m", "Orvalo 5", "Split", "5 X 1000", "4 X 2000", "3 X 3000"};
    ExpectTranslated(
        "training_en", [] { return std::make_unique<TTraining>(); }, same);
    ExpectTranslated(
        "zeitber_en", [] { return std::make_unique<Tzeitenberechnung>(); }, same);
    ExpectTranslated(
        "tflex_en", [] { return std::make_unique<TTempoflex>(); }, same);
    ExpectTranslated(
        "schwellentempo_en", [] { return std::make_unique<Tschwtempo>(); }, same);
}

}  // namespace

// The main window's actions open the calculators; their help buttons open the help pages.
#include "shell/main.h"
#include "tests/shell/programfixture.h"

namespace {

using PaceActionsTest = ProgramTest;

TEST_F(PaceActionsTest, MainWindowActionsOpenTheCalculators)
{
    // The help pages must exist as program files for the help buttons to open them.
    for (const char* f :
         {"orv5help/Tainingszeiten.htm", "orv5help/Tempoflextraining.htm", "orv5help/Zeitenberechnung.htm"})
        touchProgramFile(f);
    StartProgram({});
    QStringList shown;
    // Each handler runs while its window is shown modally. It records the caption, presses the
    // help button and closes the window, except the threshold window's handler, which presses no
    // help button, so only three help pages are expected.
    ScriptedAnswers::onShowModal<TTraining>([&](TTraining& f) {
        shown << f.Caption();
        f.Button1->click();
        f.Close();
    });
    ScriptedAnswers::onShowModal<TTempoflex>([&](TTempoflex& f) {
        shown << f.Caption();
        f.BitBtn5->click();
        f.BitBtn2->click();
    });
    ScriptedAnswers::onShowModal<Tzeitenberechnung>([&](Tzeitenberechnung& f) {
        shown << f.Caption();
        f.BitBtn3->click();
        f.BitBtn2->click();
    });
    ScriptedAnswers::onShowModal<Tschwtempo>([&](Tschwtempo& f) {
        shown << f.Caption();
        f.Button2->click();
    });
    // Actions are only enabled after the update, so the check comes before Execute.
    UpdateAllActions();
    for (TAction* a : {MainForm->Trainingszeiten, MainForm->TempoflexTrain, MainForm->Action14, MainForm->Action21}) {
        EXPECT_TRUE(a->Enabled()) << a->Name().toStdString();
        a->Execute();
    }
    // The captions follow the order in which the actions were executed.
    EXPECT_EQ(shown, (QStringList{"Trainingszeiten", "Tempoflex-Training", "Zeitenberechnung", "Schwellentempo"}));
    EXPECT_EQ(helpPages,
              (QStringList{ProgramFile("orv5help/Tainingszeiten.htm"), ProgramFile("orv5help/Tempoflextraining.htm"),
                           ProgramFile("orv5help/Zeitenberechnung.htm")}));
    // The training window's global pointer is cleared once the window has been shown and closed.
    EXPECT_EQ(Training, nullptr);  // freed after use
    FinishProgram();
}

TEST_F(PaceActionsTest, TempoflexOpensWithTheFocusInTheTargetTimeOfEachPage)
{
    StartProgram({});
    QStringList problems;
    ScriptedAnswers::onShowModal<TTempoflex>([&](TTempoflex& f) {
        // Key presses only reach the window and its focused field while it is the active window.
        QApplication::setActiveWindow(&f);
        // Digits typed at once go into the target time; Return computes the page.
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                PressKey(Qt::Key_Tab, Qt::ControlModifier);  // the next page
            // Problems are collected rather than asserted inside the handler, so the handler
            // always reaches the close button. They are checked after Execute returns.
            if (f.PageControl1->currentIndex() != page || QApplication::focusWidget() != f.MaskEdit[size_t(page)])
                problems << QStringLiteral("page %1: the focus is on %2").arg(page).arg(FocusName());
            // "003500" typed into the empty mask gives 00:35:00.
            TypeKeys(QStringLiteral("003500"));
            PressKey(Qt::Key_Return);
            if (f.Cell(page, 0, 0, 3)->text().isEmpty())
                problems << QStringLiteral("page %1 was not computed").arg(page);
        }
        f.BitBtn2->click();
    });
    MainForm->TempoflexTrain->Execute();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    // Any message box shown during the run would mean that a page failed to compute.
    EXPECT_TRUE(ScriptedAnswers::messages().isEmpty()) << ScriptedAnswers::lastMessage().Text.toStdString();
    FinishProgram();
}

}  // namespace
