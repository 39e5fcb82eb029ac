// The march table, the time calculator and the keystroke sender behind its digit pad.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "analysis/marchtable.h"
#include "analysis/marschanfu.h"
#include "analysis/marschneu.h"
#include "analysis/rechner.h"
#include "analysis/sndkey32.h"
#include "analysis/timecalc.h"
#include "core/language.h"
#include "core/messageids.h"
#include "platform/office/workbookreader.h"
#include "platform/report/reportprinter.h"
#include "tests/analysis/calcwindowtexts.h"
#include "tests/core/dbserverfixture.h"
#include "tests/core/rulehooks.h"
#include "tests/support/messages.h"

namespace {

// --- march table ------------------------------------------------------------------------------

TMarchInput input(const char* d, const char* s, TMarchSource source, const char* value)
{
    // Builds one march input with a single source; the three time fields start as the empty mask
    // so only the chosen source carries a value, and Speed keeps its default QString unless it is
    // the source.
    TMarchInput in;
    in.Distance = QString::fromLatin1(d);
    in.Lap = QString::fromLatin1(s);
    in.Source = source;
    in.Pace = in.LapTime = in.TotalTime = QStringLiteral("  :  :  ");
    const QString v = QString::fromLatin1(value);
    // Overwrites exactly the field that matches the source, so the calculator sees the other time
    // fields as the empty mask "  :  :  ".
    switch (source) {
    case TMarchSource::Pace:
        in.Pace = v;
        break;
    case TMarchSource::Speed:
        in.Speed = v;
        break;
    case TMarchSource::LapTime:
        in.LapTime = v;
        break;
    case TMarchSource::TotalTime:
        in.TotalTime = v;
        break;
    }
    return in;
}

// 10000 m in laps of 1000 m at 00:40:00 gives ten marks of 00:04:00 each; 10 km in 40 minutes is
// 15 km/h, written without decimals because it is whole.
TEST(MarchTable, EvenPaceRowsAndTheFourQuantities)
{
    const TMarchResult r =
        CalculateMarchTable(input("10000", "1000", TMarchSource::TotalTime, "00:40:00"), GermanFormatSettings());
    // The row count is the distance over the lap, rounded up: 10000 / 1000 = 10.
    ASSERT_EQ(r.Rows.size(), 10u);
    EXPECT_EQ(r.Rows[0], (TMarchRow{"1000", "00:04:00", "00:04:00"}));
    EXPECT_EQ(r.Rows[8], (TMarchRow{"9000", "00:36:00", "00:04:00"}));
    EXPECT_EQ(r.Rows[9], (TMarchRow{"10000", "00:40:00", "00:04:00"}));
    EXPECT_EQ(r.Pace, QStringLiteral("00:04:00"));
    EXPECT_EQ(r.LapTime, QStringLiteral("00:04:00"));
    EXPECT_EQ(r.Speed, QStringLiteral("15"));

    // Twelve laps of 400 m and a last one of 200 m.
    const TMarchResult track =
        CalculateMarchTable(input("5000", "400", TMarchSource::Pace, "00:04:00"), GermanFormatSettings());
    // 5000 / 400 = 12.5, so twelve full laps and one partial row make 13; the partial 200 m at
    // 4:00 per km takes 48 s.
    ASSERT_EQ(track.Rows.size(), 13u);
    // Row 11 is the twelfth lap mark, 12 × 400 = 4800.
    EXPECT_EQ(track.Rows[11][0], QStringLiteral("4800"));
    EXPECT_EQ(track.Rows[12], (TMarchRow{"5000", "00:20:00", "00:00:48"}));
    // Speed with decimals in the locale's format; 13 km/h gives 4:36.92 per km.
    const TMarchResult kmh =
        CalculateMarchTable(input("1000", "1000", TMarchSource::Speed, "13"), GermanFormatSettings());
    // 3600 / 13 ≈ 276.92 s per km; the expected pace drops the fraction instead of rounding up to
    // 00:04:37.
    EXPECT_EQ(kmh.Pace, QStringLiteral("00:04:36"));
    EXPECT_EQ(kmh.Speed, QStringLiteral("13"));
    const TMarchResult lap =
        CalculateMarchTable(input("3000", "400", TMarchSource::LapTime, "00:01:30"), GermanFormatSettings());
    // 400 m in 90 s is 0.4 km in 0.025 h, exactly 16 km/h.
    EXPECT_EQ(lap.Speed, QStringLiteral("16"));
    // A speed with more decimals shows two at most, as the program's other speeds.
    EXPECT_EQ(
        CalculateMarchTable(input("13000", "1000", TMarchSource::TotalTime, "00:45:00"), GermanFormatSettings()).Speed,
        QStringLiteral("17,33"));
    // Lap not shorter than the distance: one row, its lap is the whole distance.
    const TMarchResult one =
        CalculateMarchTable(input("400", "400", TMarchSource::LapTime, "00:01:30"), GermanFormatSettings());
    // With a lap not shorter than the distance, the single row's split equals its running time.
    ASSERT_EQ(one.Rows.size(), 1u);
    EXPECT_EQ(one.Rows[0], (TMarchRow{"400", "00:01:30", "00:01:30"}));
}

// Each input here is missing or unusable and raises EMarchInput: a lap of zero or below, a zero or
// non-numeric distance, an empty total-time mask, a non-numeric speed.
TEST(MarchTable, RefusesInputsItCannotUse)
{
    const TMarchInput bad[] = {
        input("10000", "0", TMarchSource::TotalTime, "00:40:00"),
        input("10000", "-5", TMarchSource::TotalTime, "00:40:00"),
        input("0", "400", TMarchSource::TotalTime, "00:40:00"),
        input("abc", "400", TMarchSource::TotalTime, "00:40:00"),
        input("10000", "400", TMarchSource::TotalTime, "  :  :  "),
        input("10000", "400", TMarchSource::Speed, "schnell"),
    };
    for (const TMarchInput& in : bad)
        EXPECT_THROW(CalculateMarchTable(in, GermanFormatSettings()), EMarchInput) << in.Distance.toStdString();
    // 10,000,000 m in 1000 m laps is 10,000 rows, the largest count accepted, and at 1 s per km
    // the total of 10000 s still fits in 99:59:59.
    EXPECT_NO_THROW(
        CalculateMarchTable(input("10000000", "1000", TMarchSource::Pace, "00:00:01"), GermanFormatSettings()));
}

// Valid inputs the table cannot be computed from: each says in its own words what cannot be
// computed, and none is taken for a missing input.
TEST(MarchTable, SaysWhatItCannotCompute)
{
    // Each case pairs a valid input with the exact ENotComputable text; the row-limit messages
    // show counts with German thousands separators, 10 km at 23:59:59 per km is 863990 s =
    // 239:59:50, and 2000 km at 4 minutes is 133:20:00.
    const struct {
        TMarchInput in;
        QString message;
    } cases[] = {
        {input("13000", "1", TMarchSource::TotalTime, "00:45:00"),
         QStringLiteral("Mit Runden von 1 m hätte die Tabelle 13.000 Zeilen; berechnen lassen sich höchstens 10.000.")},
        {input("10000001", "1000", TMarchSource::Pace, "00:04:00"),
         QStringLiteral(
             "Mit Runden von 1.000 m hätte die Tabelle 10.001 Zeilen; berechnen lassen sich höchstens 10.000.")},
        {input("10000", "1000", TMarchSource::Pace, "23:59:59"),
         Format(LoadStr(msg::TimeTooLong), {QStringLiteral("239:59:50")})},
        {input("2000000", "1000", TMarchSource::Pace, "00:04:00"),
         Format(LoadStr(msg::TimeTooLong), {QStringLiteral("133:20:00")})},
        {input("10000", "400", TMarchSource::Speed, "0"), LoadStr(msg::MarchNoPace)},
        {input("10000", "400", TMarchSource::Speed, "-12,5"), LoadStr(msg::MarchNoPace)},
        {input("10000", "400", TMarchSource::Pace, "00:00:00"), LoadStr(msg::MarchNoPace)},
    };
    // An exception of any type other than ENotComputable escapes the catch and fails the test; no
    // exception at all is reported with the expected message.
    for (const auto& c : cases) {
        try {
            CalculateMarchTable(c.in, GermanFormatSettings());
            ADD_FAILURE() << c.message.toStdString();
        } catch (const ENotComputable& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // Pins the template itself, since the formatted expectations above depend on it; %s receives
    // the time that is too long.
    EXPECT_EQ(LoadStr(msg::TimeTooLong),
              QStringLiteral("Die Zeit %s ist länger als 99:59:59, die längste Zeit, die sich hier zeigen lässt."));
}

// The speed the table writes ("17,33", with the user's decimal separator) is a source it reads
// back, as a typed "12,5" is.
TEST(MarchTable, ReadsBackTheSpeedItShows)
{
    // 13 km in 0.75 h is 17.333… km/h, shown with two decimals and the German comma.
    const TMarchResult first =
        CalculateMarchTable(input("13000", "5000", TMarchSource::TotalTime, "00:45:00"), GermanFormatSettings());
    EXPECT_EQ(first.Speed, QStringLiteral("17,33"));
    // Reading "17,33" back: 13 / 17.33 h ≈ 2700.5 s, which still shows as 00:45:00, so the
    // shortened speed reproduces the total.
    const TMarchResult again =
        CalculateMarchTable(input("13000", "5000", TMarchSource::Speed, "17,33"), GermanFormatSettings());
    EXPECT_EQ(again.TotalTime, QStringLiteral("00:45:00"));
    EXPECT_EQ(again.Speed, QStringLiteral("17,33"));
    // 13000 / 5000 gives two full laps and a partial one: three rows.
    ASSERT_EQ(again.Rows.size(), 3u);
    EXPECT_EQ(again.Rows[2][0], QStringLiteral("13000"));
    // 12.5 km/h is 288 s per km = 00:04:48; the same speed with a point under UK settings shows
    // the decimal separator is taken from the format settings.
    EXPECT_EQ(CalculateMarchTable(input("10000", "1000", TMarchSource::Speed, "12,5"), GermanFormatSettings()).Pace,
              QStringLiteral("00:04:48"));
    EXPECT_EQ(CalculateMarchTable(input("10000", "1000", TMarchSource::Speed, "12.5"), UKFormatSettings()).Pace,
              QStringLiteral("00:04:48"));
}

TEST(MarchTable, AppendContinuesTheRunningTime)
{
    // From the start mark 10000 and running time 00:40:00, each full lap of 1000 m adds 00:04:00,
    // and the last 500 m adds half of it, 00:02:00, ending at 00:50:00.
    auto rows = MarchAppendRows("10000", "11500", "1000", "00:04:00", "00:40:00");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (TMarchRow{"10000", "00:44:00", "00:04:00"}));
    EXPECT_EQ(rows[1], (TMarchRow{"11000", "00:48:00", "00:04:00"}));
    EXPECT_EQ(rows[2], (TMarchRow{"11500", "00:50:00", "00:02:00"}));
    // An end mark before the start mark yields no rows rather than an error.
    EXPECT_TRUE(MarchAppendRows("5000", "3000", "1000", "00:04:00", "00:40:00").empty());
    // A lap of 0 lets the runtime's own division message through unchanged.
    EXPECT_EQ(messageOf([] { MarchAppendRows("0", "1000", "0", "00:04:00", "00:00:00"); }),
              QStringLiteral("Division durch Null"));
    // A start time that is not a time is reported with the conversion message naming the text.
    EXPECT_EQ(messageOf([] { MarchAppendRows("0", "1000", "100", "00:04:00", "Zeit"); }),
              QStringLiteral("'Zeit' ist keine gültige Zeit"));
    // A non-numeric start mark raises EConvertError before any row is built.
    EXPECT_THROW(MarchAppendRows("x", "1000", "100", "00:04:00", "00:00:00"), EConvertError);
    // 100,000,000 m in laps of 1 m exceeds the row limit and is refused as not computable.
    EXPECT_THROW(MarchAppendRows("0", "100000000", "1", "00:00:01", "00:00:00"), ENotComputable);
    // 12.5 km/h again gives 288 s, the same pace the table computes.
    EXPECT_EQ(MarchPaceFromSpeed("12,5", GermanFormatSettings()), QStringLiteral("00:04:48"));
    EXPECT_THROW(MarchPaceFromSpeed("schnell", GermanFormatSettings()), EConvertError);
}

// Switches the global format settings to German after the data-module setup, so the windows read
// and write comma decimals.
class MarchWindowTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        FormatSettings() = GermanFormatSettings();
    }
    // Always calls MaskEdit4's enter handler, whichever edit receives the value, so the total time
    // is the marked source; both callers here pass MaskEdit4.
    void calculate(Tmarschtab& w, const char* d, const char* s, TMaskEdit* source, const char* value)
    {
        w.Edit1->setText(QString::fromLatin1(d));
        w.Edit2->setText(QString::fromLatin1(s));
        source->SetText(QString::fromLatin1(value));
        w.MaskEdit4Enter(nullptr);
        w.Button1->click();
    }
};

TEST_F(MarchWindowTest, CalculatesAppendsAndRefuses)
{
    Tmarschtab w;
    w.show();
    // The insert-splits button starts disabled while no database is open.
    EXPECT_FALSE(w.SpeedButton5->isEnabled());  // no entry window: no database open
    EXPECT_EQ(w.StringGrid1->Rows(0), (QStringList{"Meter", "Zeit", "Splitzeit"}));
    calculate(w, "10000", "1000", w.MaskEdit4, "00:40:00");
    EXPECT_EQ(w.StringGrid1->Rows(10), (QStringList{"10000", "00:40:00", "00:04:00"}));
    // The grid keeps 211 rows and is not cut to the eleven the table uses.
    EXPECT_EQ(w.StringGrid1->RowCount(), 211);
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("00:04:00"));
    EXPECT_EQ(w.MaskEdit2->text(), QStringLiteral("15"));

    // Appending below the table, from the last mark on.
    w.StringGrid1->SetSelection({0, 11, 2, 11});
    // Runs when the dialog is shown modally; after OK, Edit3 holds the pace derived from 15 km/h,
    // 00:04:00.
    ScriptedAnswers::onShowModal<TMarschAnf>([](TMarschAnf& d) {
        d.Edit1->setText("11000");
        d.Edit2->setText("12000");
        d.Edit5->setText("1000");
        d.Edit4->setText("15");
        d.OKBtn->click();
        EXPECT_EQ(d.Edit3->text(), QStringLiteral("00:04:00"));
    });
    w.SpeedButton6->click();
    // The appended rows continue the running time from 00:40:00 at row 10.
    EXPECT_EQ(w.StringGrid1->Rows(11), (QStringList{"11000", "00:44:00", "00:04:00"}));
    EXPECT_EQ(w.StringGrid1->Rows(12), (QStringList{"12000", "00:48:00", "00:04:00"}));
    // A lap of 0: the runtime's error, nothing written.
    w.StringGrid1->SetSelection({0, 13, 2, 13});
    ScriptedAnswers::onShowModal<TMarschAnf>([](TMarschAnf& d) {
        d.Edit1->setText("12000");
        d.Edit2->setText("13000");
        d.Edit5->setText("0");
        d.Edit3->setText("00:04:00");
        d.OKBtn->click();
    });
    // The scripted answer must be queued before the click, because the error box is shown modally
    // during it.
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.SpeedButton6->click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("Division durch Null"));
    // Row 13 stays empty, so nothing from the failed append reached the grid.
    EXPECT_TRUE(w.StringGrid1->Cells(0, 13).isEmpty());

    // Speed chosen with an empty field: it becomes 1.
    w.MaskEdit2->clear();
    // Entering the speed field makes speed the source; its empty text is taken as 1 km/h, which
    // gives 01:00:00 per km.
    w.MaskEdit2Enter(nullptr);
    w.Button1->click();
    EXPECT_EQ(w.MaskEdit2->text(), QStringLiteral("1"));
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("01:00:00"));
    // A lap of 0: the calculation's message, and the table it had stays.
    w.Edit2->setText("0");
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.Button1->click();
    // A lap of 0 in the main calculation is a missing input, unlike in the append dialog.
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::MarchInputMissing));
    // Row 10 still holds the 1 km/h table: 10 km at 01:00:00 per km is 10:00:00.
    EXPECT_EQ(w.StringGrid1->Rows(10), (QStringList{"10000", "10:00:00", "01:00:00"}));
}

// What the window shows it reads back: the speed it wrote is the source of the next
// calculation. What it cannot compute it says in its own words, and the table stays.
TEST_F(MarchWindowTest, ReadsBackWhatItShowsAndSaysWhatItCannotCompute)
{
    Tmarschtab w;
    w.show();
    calculate(w, "13000", "5000", w.MaskEdit4, "00:45:00");
    EXPECT_EQ(w.MaskEdit2->text(), QStringLiteral("17,33"));
    // Choosing speed as the source reads back the "17,33" the window wrote itself.
    w.MaskEdit2Enter(nullptr);
    w.Button1->click();
    // The last partial lap is 3000 m; 3 / 17.33 h ≈ 623.2 s, shown as 00:10:23.
    EXPECT_EQ(w.StringGrid1->Rows(3), (QStringList{"13000", "00:45:00", "00:10:23"}));
    EXPECT_EQ(w.MaskEdit4->Text(), QStringLiteral("00:45:00"));

    // A lap of 1 m: too many rows, said so.
    w.Edit2->setText("1");
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.Button1->click();
    EXPECT_EQ(
        ScriptedAnswers::lastMessage().Text,
        QStringLiteral("Mit Runden von 1 m hätte die Tabelle 13.000 Zeilen; berechnen lassen sich höchstens 10.000."));
    EXPECT_EQ(w.StringGrid1->Rows(3), (QStringList{"13000", "00:45:00", "00:10:23"}));

    // 23:59:59 per km: a total time the fields cannot show.
    w.Edit2->setText("1000");
    w.MaskEdit1->SetText("23:59:59");
    w.MaskEdit1Enter(nullptr);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.Button1->click();
    // 86399 s per km over 13 km is 1123187 s = 311:59:47, shown as an error.
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, Format(LoadStr(msg::TimeTooLong), {QStringLiteral("311:59:47")}));
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    // The total-time field keeps its earlier value after the refusal.
    EXPECT_EQ(w.MaskEdit4->Text(), QStringLiteral("00:45:00"));
}

TEST_F(MarchWindowTest, PrintsTwentyNineRowsAPageAndExportsEveryRow)
{
    Tmarschtab w;
    w.show();
    // 20000 / 400 = 50 rows under the header; at 29 rows a page that takes two pages.
    calculate(w, "20000", "400", w.MaskEdit4, "01:20:00");  // 49 lap rows and the final row
    // Print jobs are captured between start and stop instead of reaching a printer.
    PrintJobCapture::start();
    w.Button4->click();
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    EXPECT_EQ(PrintJobCapture::jobs()[0].report.pageCount(), 2);
    PrintJobCapture::stop();

    QTemporaryDir dir;
    const QString file = dir.filePath("marsch.xlsx");
    ScriptedAnswers::pushFileName(file);
    w.SpeedButton7->click();
    // The workbook is read back from disk; row 0 of the sheet is the grid header and row 50 is the
    // final mark.
    auto book = ReadWorkbook(file);
    ASSERT_TRUE(book.Ok()) << book.Error().Text().toStdString();
    const SheetData& sheet = book.Value().sheets.at(0);
    EXPECT_EQ(sheet.Cell(0, 0).Text(), QStringLiteral("Meter"));
    EXPECT_EQ(sheet.Cell(1, 0).Text(), QStringLiteral("400"));
    EXPECT_EQ(sheet.Cell(50, 1).Text(), QStringLiteral("01:20:00"));
    EXPECT_EQ(sheet.Cell(50, 0).Text(), QStringLiteral("20000"));

    // A save that fails is reported, not passed over.
    ScriptedAnswers::pushFileName(dir.filePath("no/such/folder/marsch.xlsx"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.SpeedButton7->click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Type, mtError);
    EXPECT_FALSE(ScriptedAnswers::lastMessage().Text.isEmpty());
}
}  // namespace

namespace {

// Fixture with one saved unit, dat_Id 1 and 2000 m, that already has one split at 500 m; the split
// query is refreshed after opening.
class MarchSplitsTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        db.exec("INSERT INTO DATEN (dat_Id, Datum, Form, Zeit, Meter, Hoehendifferenz, Belastungsart, Sportart, "
                "Belastungsstufe, trainingsblock) VALUES (1, 45000, 1, 0.02, 2000, 0, 1, 1, 1, 1)");
        db.exec("INSERT INTO zeit (zei_Id, Meter, Zwischenzeit, HDiff, zei_hrm) VALUES (1, 500, 0.001, 0, 0)");
        open();
        views.eingabeUpdateZwSql();
    }
    void fill(Tmarschtab& w, const QList<QStringList>& rows)
    {
        for (int r = 0; r < rows.size(); ++r)
            w.StringGrid1->SetRows(r + 1, rows[r]);
    }
    // Counts the splits of unit 1, the one the window writes to.
    int splits() { return db.value("select count(*) from zeit where zei_Id = 1").toInt(); }
};

TEST_F(MarchSplitsTest, InsertsAllRowsUpToTheFirstEmptyMarkOrNone)
{
    Tmarschtab w;
    w.show();
    // Enabled by hand, since no entry window is shown here.
    w.SpeedButton5->setEnabled(true);  // as while the entry window shows the open database
    fill(w,
         {{"1000", "00:04:00", "00:04:00"}, {"2000", "00:08:00", "00:04:00"}, {"", "", ""}, {"3000", "00:12:00", ""}});
    // Answering No to the question leaves the single existing split alone.
    ScriptedAnswers::pushMessageAnswer(mrNo);
    w.SpeedButton5->click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::AskChangeSplits));
    EXPECT_EQ(splits(), 1);

    ScriptedAnswers::pushMessageAnswer(mrYes);
    w.SpeedButton5->click();
    EXPECT_EQ(splits(), 3);  // the existing one stays; the row after the empty mark is not taken
    // Split times are stored as fractions of a day: 00:08:00 is 480 s, 480 / 86400 of a day.
    EXPECT_EQ(db.value("select count(*) from zeit where zei_Id = 1 and Meter = 2000 and "
                       "abs(Zwischenzeit * 86400 - 480) < 0.001")
                  .toInt(),
              1);

    // One bad row: nothing at all is written, and the error names it.
    fill(w, {{"4000", "00:16:00", ""}, {"abc", "00:20:00", ""}, {"6000", "00:24:00", ""}});
    // Two answers are queued: Yes to the question, OK to the error box that follows.
    ScriptedAnswers::pushMessageAnswer(mrYes);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.SpeedButton5->click();
    EXPECT_TRUE(ScriptedAnswers::lastMessage().Text.contains("abc"));
    EXPECT_EQ(splits(), 3);
    // An empty time mask counts as a bad row too.
    fill(w, {{"4000", "00:16:00", ""}, {"5000", "  :  :  ", ""}});
    ScriptedAnswers::pushMessageAnswer(mrYes);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.SpeedButton5->click();
    EXPECT_EQ(splits(), 3);
}

// A running time of a day or more is no split time: the row, the column and the value are named
// and no row of the table is written (before, 25:00:00 went in as 01:00:00 of the next day).
TEST_F(MarchSplitsTest, RefusesARunningTimeOfADayOrMore)
{
    Tmarschtab w;
    w.show();
    w.SpeedButton5->setEnabled(true);
    for (const char* time : {"24:00:00", "30:00:00"}) {
        SCOPED_TRACE(time);
        // Row 3's 35:00:00 is also too long, but the message names row 2, so checking stops at the
        // first bad row.
        fill(w, {{"1000", "12:00:00", ""}, {"2000", time, ""}, {"3000", "35:00:00", ""}});
        ScriptedAnswers::pushMessageAnswer(mrYes);
        ScriptedAnswers::pushMessageAnswer(mrOk);
        w.SpeedButton5->click();
        EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
                  QStringLiteral("Zeile 2, Spalte \"Zeit\": \"%1\" dauert 24 Stunden oder länger; eine Einheit "
                                 "muss kürzer als 24 Stunden sein.")
                      .arg(QLatin1String(time)));
        EXPECT_EQ(splits(), 1);
        // No stored split reaches a full day, which would be a value of 1 or more.
        EXPECT_EQ(db.value("select count(*) from zeit where Zwischenzeit >= 1").toInt(), 0);
    }
}

TEST_F(MarchSplitsTest, RefusesWithoutASavedUnit)
{
    Tmarschtab w;
    w.show();
    w.SpeedButton5->setEnabled(true);
    fill(w, {{"1000", "00:04:00", "00:04:00"}});
    // Puts the unit dataset into insert mode, an unsaved record, which the window must refuse to
    // attach splits to.
    server.daten.Insert();
    ScriptedAnswers::pushMessageAnswer(mrYes);
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.SpeedButton5->click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::SaveUnitFirst));
    // Cancelling the insert restores the dataset; the zeit table still holds only the split from
    // the fixture.
    server.daten.Cancel();
    EXPECT_EQ(db.value("select count(*) from zeit").toInt(), 1);
}

// --- time calculator --------------------------------------------------------------------------

TEST(TimeCalc, AddsSubtractsMultipliesDivides)
{
    // CalculateTimes takes the operator, two times, a factor and the format settings; results are
    // full hours and minutes rather than a time of day, so 23:00 + 02:00 is 25:00:00, 250 s × 2.5
    // is 625 s = 00:10:25, and 1 s × 1.5 keeps whole seconds, 00:00:01.
    const TFormatSettings de = GermanFormatSettings();
    struct Case {
        const char *op, *t1, *t2, *f, *expected;
    } cases[] = {
        {"+", "00:45:30", "00:20:45", "", "01:06:15"},
        {"/", "01:00:00", "", "4", "00:15:00"},
        {"*", "00:04:10", "", "2,5", "00:10:25"},
        {"+", "23:00:00", "02:00:00", "", "25:00:00"},     // full hours, not the time of day
        {"-", "00:10:00", "00:10:05", "", "-00:00:05"},    // a negative difference keeps its sign
        {"*", "00:00:01", "  :  :  ", "1,5", "00:00:01"},  // only the fields the operator needs
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculateTimes(c.op, c.t1, c.t2, c.f, de), QString::fromLatin1(c.expected)) << c.t1 << c.op;
    // A missing or non-numeric divisor is a conversion error, not a division by zero.
    for (const char* f : {"x", ""})
        EXPECT_THROW(CalculateTimes("/", "01:00:00", "", f, de), EConvertError) << f;
    // An empty first time raises EConvertError even though the second is valid.
    EXPECT_THROW(CalculateTimes("+", "  :  :  ", "00:01:00", "", de), EConvertError);
    // Valid inputs that give no time to show: said in the calculator's words.
    for (const char* f : {"0", "0,0"})
        EXPECT_EQ(messageOf([&] { CalculateTimes("/", "01:00:00", "", f, de); }), LoadStr(msg::NoDivisionByZero)) << f;
    // 1 h × 100 is 100:00:00, over the 99:59:59 that can be shown.
    EXPECT_EQ(messageOf([&] { CalculateTimes("*", "01:00:00", "", "100", de); }),
              Format(LoadStr(msg::TimeTooLong), {QStringLiteral("100:00:00")}));
    EXPECT_EQ(messageOf([&] { CalculateTimes("+", "90:00:00", "90:00:00", "", de); }),
              Format(LoadStr(msg::TimeTooLong), {QStringLiteral("180:00:00")}));
    // A product of −100 hours is refused as not computable too; only the type is checked here.
    EXPECT_THROW(CalculateTimes("*", "01:00:00", "", "-100", de), ENotComputable);
}

// Saves and restores the global format settings around each test and requires every scripted
// answer to be used; the window is made active so focus changes take effect.
class TimeCalculatorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedAnswers::clear();
        saved = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        w.show();
        QApplication::setActiveWindow(&w);
    }
    void TearDown() override
    {
        FormatSettings() = saved;
        EXPECT_TRUE(ScriptedAnswers::unusedAnswers().isEmpty());
        ScriptedAnswers::clear();
    }
    TFormatSettings saved;
    Tzeitenrechner w;
};

TEST_F(TimeCalculatorWindowTest, CalculatesChainsThroughCopyAndShowsTheMessage)
{
    w.MaskEdit1->SetText("23:00:00");
    w.MaskEdit2->SetText("02:00:00");
    w.Button1->click();
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("25:00:00"));
    // Copies the result into the first field, including hours beyond 24.
    w.SpeedButton17->Click();  // the result into the first field, read back whole
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("25:00:00"));
    w.SpeedButton14->click();
    // Choosing division moves the operator label to y 48.
    EXPECT_EQ(w.Label1->text(), QStringLiteral("/"));
    EXPECT_EQ(w.Label1->y(), 48);
    w.Edit2->setText("4");
    w.Button1->click();
    // 25:00:00 / 4 is 22500 s / 4 = 5625 s = 01:33:45? No: 90000 s / 4 = 22500 s = 06:15:00.
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("06:15:00"));

    // Division by zero and a product too long to show are said as such; the result stays.
    w.Edit2->setText("0");
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.Button1->click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, QStringLiteral("Eine Zeit lässt sich nicht durch 0 teilen."));
    // After a refused calculation the previous result stays in Edit1.
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("06:15:00"));
    w.MaskEdit1->SetText("01:00:00");
    w.SpeedButton13->click();
    w.Edit2->setText("100");
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.Button1->click();
    // After SpeedButton13, 01:00:00 with factor 100 gives 100:00:00, too long to show.
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, Format(LoadStr(msg::TimeTooLong), {QStringLiteral("100:00:00")}));
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("06:15:00"));
    w.Edit2->setText("x");
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.Button1->click();
    // A non-numeric factor is reported in the calculator's own words, not as a raw conversion
    // error.
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text, LoadStr(msg::TimesOrRealNumbers));
    w.SpeedButton12->click();
    // Choosing SpeedButton12 puts the operator label back at y 24.
    EXPECT_EQ(w.Label1->y(), 24);
    w.SpeedButton15->click();
    // SpeedButton15 clears both the result and the first time field back to its empty mask.
    EXPECT_TRUE(w.Edit1->text().isEmpty());
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("  :  :  "));
}

// A negative result is not copied without its sign: the copy is refused with a message, and the
// next "=" still computes with the first field as it was.
TEST_F(TimeCalculatorWindowTest, ANegativeResultIsNotCopiedWithoutItsSign)
{
    w.SpeedButton12->click();
    w.MaskEdit1->SetText("00:10:00");
    w.MaskEdit2->SetText("00:30:00");
    // With subtraction chosen, 00:10:00 − 00:30:00 is −00:20:00.
    w.Button1->click();
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("-00:20:00"));
    ScriptedAnswers::pushMessageAnswer(mrOk);
    w.SpeedButton17->Click();
    EXPECT_EQ(ScriptedAnswers::lastMessage().Text,
              QStringLiteral("Ein negatives Ergebnis kann nicht als Zeit übernommen werden."));
    // The refused copy leaves the first field as it was, so the next calculation repeats the same
    // result.
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("00:10:00"));
    w.Button1->click();
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("-00:20:00"));
}

TEST_F(TimeCalculatorWindowTest, DigitsTypeIntoTheFocusedField)
{
    w.Edit2->setFocus();
    // Processing events lets the focus change land before the digit buttons are clicked.
    QApplication::processEvents();
    w.Digit[0]->click();  // "7"
    w.Digit[9]->click();  // "0"
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("70"));
    // Focus stays in the field the digits went to.
    EXPECT_TRUE(w.Edit2->hasFocus());
    w.MaskEdit1->setFocus();
    w.MaskEdit1->setCursorPosition(0);
    for (int d : {9, 9, 6, 7, 8, 4})  // "0", "0", "1", "2", "3", "4" by button
        w.Digit[size_t(d)]->click();
    // Typing from position 0 fills the mask's digit places, skipping the colons.
    EXPECT_EQ(w.MaskEdit1->Text(), QStringLiteral("00:12:34"));
}

// --- keystroke sender -------------------------------------------------------------------------

std::vector<TKeyStroke> press(int vk, QChar c = QChar(), bool extended = false)
{
    // One key press as two strokes, down then up, with the same key code, character and extended
    // flag.
    return {{vk, true, c, extended}, {vk, false, c, extended}};
}

std::vector<TKeyStroke> join(std::initializer_list<std::vector<TKeyStroke>> parts)
{
    // Concatenates the stroke lists in order.
    std::vector<TKeyStroke> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(SendKeys, ParsesTheKeyStringSyntax)
{
    // Shift strokes carry no character and are not extended.
    const TKeyStroke shiftDown{VK_SHIFT_KEY, true, QChar(), false}, shiftUp{VK_SHIFT_KEY, false, QChar(), false};
    struct Case {
        const char* keys;
        bool ok;
        std::vector<TKeyStroke> strokes;
        QStringList messages;
    } cases[] = {
        {"", false, {}, {}},
        {"7", true, press('7', '7'), {}},
        {"{TAB 3}", true, join({press(9), press(9), press(9)}), {}},
        {"+(ab)", true, join({{shiftDown}, press('A', 'a'), press('B', 'b'), {shiftUp}}), {}},
        {"+ab", true, join({{shiftDown}, press('A', 'a'), {shiftUp}, press('B', 'b')}), {}},
        {"{bksp}", true, press(8), {}},
        {"{BACKSPACE}", true, press(8), {}},
        {"{LEFT}", true, press(37, QChar(), true), {}},
        {"~", true, press(13, '\r'), {}},
        {"{{}", true, join({{shiftDown}, press(219, '{'), {shiftUp}}), {}},
        {"+{abc", false, {shiftDown, shiftUp}, {"No Close"}},  // held Shift is released at the stop
        {"^{NOPE}x",
         true,
         join({{{VK_CONTROL_KEY, true, QChar(), false}}, press('X', 'x'), {{VK_CONTROL_KEY, false, QChar(), false}}}),
         {"Invalid Key Name"}},
        {"\u20ac", true, press(0x100 + 0x20ac, QChar(0x20ac)), {}},
        {"\u3042", true, {}, {"Invalid KeyName"}},
    };
    // Each case checks Ok, the strokes and the messages: an empty string is not Ok; a count
    // repeats a key; a group keeps Shift held for all its keys while a lone + holds it for one;
    // key names are matched without regard to case; {LEFT} is extended; an unclosed brace stops
    // parsing and still releases the held Shift; an unknown name is skipped with a message while
    // the rest is sent; € maps to 0x100 plus its code; a character without a key yields a message
    // and no strokes.
    for (const Case& c : cases) {
        const TSendKeysResult r = ParseSendKeys(QString::fromUtf8(c.keys));
        EXPECT_EQ(r.Ok, c.ok) << c.keys;
        EXPECT_EQ(r.Keys, c.strokes) << c.keys;
        EXPECT_EQ(r.Messages, c.messages) << c.keys;
    }
    // A non-numeric repeat count raises EConvertError instead of giving a message.
    EXPECT_THROW(ParseSendKeys("{TAB x}"), EConvertError);
}

}  // namespace

namespace {

TEST(MarchCalculatorTexts, WindowsReadInEnglish)
{
    // Texts allowed to read the same in English; every other text of the three windows must be
    // translated.
    const QStringList same = {"m", "(hh:mm:ss)", "Split:", "OK", "Start m:", "hh:mm:ss", "CE"};
    ExpectTranslated(
        "marschneu_en", [] { return std::make_unique<Tmarschtab>(); }, same);
    ExpectTranslated(
        "marschanfu_en", [] { return std::make_unique<TMarschAnf>(); }, same);
    ExpectTranslated(
        "rechner_en", [] { return std::make_unique<Tzeitenrechner>(); }, same);
}

}  // namespace
