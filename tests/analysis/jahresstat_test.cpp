// The monthly statistics and their chart on the program started as a user starts it: the run of
// months across a year's end, empty months and empty sums, time beyond 24 hours, the sport filter
// and planning, the rows of the last fill and the cut up to the current month, the print, bad
// settings, the chart and the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>

#include "analysis/jahresstat.h"
#include "analysis/monatstatgraf.h"
#include "analysis/monthstat.h"
#include "controls/uinavbar.h"
#include "controls/xpbutton.h"
#include "shell/main.h"
#include "core/orvdbserver.h"
#include "core/orvtools.h"
#include "platform/chart/chartwidget.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/query.h"
#include "platform/report/reportprinter.h"
#include "platform/vcl/actnlist.h"
#include "tests/shell/programfixture.h"
#include "tests/support/athletedb.h"
#include "tests/support/errorbox.h"
#include "tests/support/keyboardwalk.h"
#include "traininglog/einheiteneingabe.h"

namespace {

// One hour as a fraction of a day, the unit the Zeit column and the encoded date-times use; 6 *
// kHour + kHour / 4 is therefore 6 h 15 min.
constexpr double kHour = 1.0 / 24;

// Each test gets its own AthleteDatabase, German formats and a fixed clock, so month names,
// decimal commas such as "42,4" and the cut up to the current month come out the same on every
// run.
class MonthlyStatisticsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The saved copy has to be taken before German settings overwrite the global ones, because
        // TearDown restores exactly this copy.
        savedSettings_ = FormatSettings();
        FormatSettings() = GermanFormatSettings();
        // The clock reads 14 May 2004, 10:00, so the current year is 2004 and the current month is
        // May; the cut and the default year depend on it.
        SetClock([] { return EncodeDate(2004, 5, 14) + EncodeTime(10, 0, 0, 0); });
    }
    void TearDown() override
    {
        // Stops the print capture that some tests start, before the program fixture is torn down.
        PrintJobCapture::stop();
        ProgramTest::TearDown();
        // The format settings go back last, after the program is down.
        FormatSettings() = savedSettings_;
    }

    // A unit on a German date; "NULL" leaves a value empty.
    void unit(const char* date, const QString& metres, double duration = kHour, int sport = 1, int form = 1,
              const QString& height = QStringLiteral("0"))
    {
        // The date goes in as the numeric day from StrToDate and the duration as 17 significant
        // digits, so fractions like kHour keep their value; metres and height are pasted in as
        // text, which is how "NULL" leaves them empty.
        db.exec(QStringLiteral("INSERT INTO daten (Datum, Startzeit, Form, Zeit, Meter, Sportart, Hoehendifferenz, "
                               "Ort, trainingsblock) VALUES (%1, 0.3, %2, %3, %4, %5, %6, 'Park', 1)")
                    .arg(StrToDate(QString::fromLatin1(date), GermanFormatSettings()))
                    .arg(form)
                    .arg(duration, 0, 'g', 17)
                    .arg(metres)
                    .arg(sport)
                    .arg(height));
    }
    void unit(const char* date, int metres, double duration = kHour, int sport = 1, int form = 1, int height = 0)
    {
        // The numeric overload only turns metres and height into text for the overload above.
        unit(date, QString::number(metres), duration, sport, form, QString::number(height));
    }

    void start()
    {
        // The program gets the database path as its argument, as when a user starts it, and the
        // entry window must be showing before a test goes on.
        StartProgram({db.path()});
        ASSERT_TRUE(eingabe && eingabe->isVisible());
    }

    // Shows the window through the main window's action; the callback plays the user and the
    // window is closed afterwards unless the callback closed it.
    void show(const std::function<void(Tjahresstat&)>& user)
    {
        // The handler is registered before the action runs because Execute shows the window
        // modally; the callback runs while it is shown, and Execute returns after it closes.
        ScriptedAnswers::onShowModal<Tjahresstat>([user](Tjahresstat& f) {
            user(f);
            if (f.isVisible())
                f.Close();
        });
        // Actions are updated first so that Enabled reflects the started program when it is
        // checked.
        UpdateAllActions();
        ASSERT_TRUE(MainForm->StatJahr1->Enabled());
        MainForm->StatJahr1->Execute();
        EXPECT_EQ(jahresstat, nullptr) << "the window is freed after its showing";
    }

    // Reads the four visible cells of a row: month, distance, time and height.
    static QStringList row(Tjahresstat& f, int r)
    {
        QStringList cells;
        for (int c = 0; c <= 3; ++c)
            cells << f.StringGrid1->Cells(c, r);
        return cells;
    }
    // The month combo is zero-based, so month 11 selects index 10; the values are only applied
    // when the compute button is clicked.
    static void run(Tjahresstat& f, int month, int year, int months)
    {
        f.ComboBox1->setCurrentIndex(month - 1);
        f.Edit1->setText(QString::number(year));
        f.Edit2->setText(QString::number(months));
        f.XPButton5->Click();
    }
    // findText gives -1 for a missing name, and the assertion then fails instead of going on with
    // a blank choice.
    static void chooseUnit(Tjahresstat& f, const QString& name)
    {
        f.ComboBox2->setCurrentIndex(f.ComboBox2->findText(name));
        ASSERT_EQ(f.ComboBox2->currentText(), name);
    }
    // Only Space and the digit keys carry text; any other key, such as Return, is sent with empty
    // text. Only a press is sent, no release.
    static void key(QWidget* w, int k)
    {
        const QString text = k == Qt::Key_Space                 ? QStringLiteral(" ")
                             : k >= Qt::Key_0 && k <= Qt::Key_9 ? QString(QChar(k))
                                                                : QString();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }

    AthleteDatabase db;

private:
    TFormatSettings savedSettings_;
};

}  // namespace

TEST_F(MonthlyStatisticsTest, MonthsOfTheCurrentYearWithEmptyMonthsAndLongTimes)
{
    // March: 30 h 15 min over three units, 21 km, 350 m up.
    unit("02.03.2004", 10000, 0.5, 1, 1, 200);
    unit("15.03.2004", 6000, 0.5, 1, 1, 150);
    // With 12 h from each of the first two units, March adds up to 30:15:00; time past 24 hours
    // keeps counting hours instead of wrapping into days. Distance is 10000 + 6000 + 5000 = 21 km,
    // height 200 + 150 = 350.
    unit("31.03.2004", 5000, 6 * kHour + kHour / 4);
    unit("01.04.2003", 9000);  // a year earlier: not in this run
    start();
    show([](Tjahresstat& f) {
        // On opening, the window starts at month 1 of the clock's year with 12 months.
        EXPECT_EQ(f.ComboBox1->currentText(), "1");
        EXPECT_EQ(f.Edit1->text(), "2004") << "the current year";
        EXPECT_EQ(f.Edit2->text(), "12");
        EXPECT_EQ(f.ComboBox2->currentText(), "Kilometer") << "the configured unit";
        // Twelve month rows plus the heading row 0.
        EXPECT_EQ(f.StringGrid1->RowCount(), 13);
        EXPECT_EQ(row(f, 0).mid(1), (QStringList{"Distanz", "Zeit", "Höhe"}));
        EXPECT_LE(f.StringGrid1->ColWidths(4), 0) << "column 4 is hidden";
        EXPECT_EQ(row(f, 1), (QStringList{"Januar.04", "0", "00:00:00", "0"})) << "a month without units";
        EXPECT_EQ(row(f, 3), (QStringList{"März.04", "21", "30:15:00", "350"}));
        // The hidden milliseconds stay beside the grid, which gets only the columns it has.
        EXPECT_EQ(f.Run().Months[2].Ms, "108900000");
        EXPECT_EQ(f.Run().Months[0].Ms, "0");
        // With five columns, Cells(5, r) lies beyond the grid and reads empty in every row.
        EXPECT_EQ(f.StringGrid1->ColCount(), 5);
        for (int r = 0; r < f.StringGrid1->RowCount(); ++r)
            EXPECT_EQ(f.StringGrid1->Cells(5, r), "") << r;
        EXPECT_EQ(row(f, 4), (QStringList{"April.04", "0", "00:00:00", "0"}));
        EXPECT_EQ(row(f, 12)[0], "Dezember.04");
        EXPECT_EQ(f.Label43->text(), "30:15:00");
        EXPECT_EQ(f.Label45->text(), "21");
        EXPECT_EQ(f.Label46->text(), "350");

        // Changing the unit and recomputing shows the same 21 km as 21000, in the row and in the
        // total.
        chooseUnit(f, "Meter");
        f.XPButton5->Click();
        EXPECT_EQ(row(f, 3)[1], "21000");
        EXPECT_EQ(f.Label45->text(), "21000");
    });
}

// Units without a distance or height (as a database not yet repaired holds them) give empty
// sums: the month shows 0, which the chart and the totals can read.
TEST(MonthlyStatisticsRules, EmptySumsShowZero)
{
    // Runs FillMonths directly on a query, without the program around it.
    AthleteDatabase db;
    db.exec("INSERT INTO daten (Datum, Form, Zeit, Meter, Sportart, Hoehendifferenz) VALUES "
            "(38027, 1, 0.0416666666666667, NULL, 1, NULL)");  // 10.02.2004
    TConnection c;
    c.Open(db.path());
    // InstallJetSql is called on the connection before any query opens, as in the grouped-query
    // test below.
    InstallJetSql(c);
    TQuery q;
    q.SetConnection(&c);
    TMonthSettings s;
    s.Year = 2004;
    s.Months = 3;
    // StartMonth keeps its default; February is read at index 1, so the run starts in January.
    const TMonthRun run = FillMonths(q, s);
    ASSERT_EQ(run.Months.size(), 3u);
    const TMonth& feb = run.Months[1];
    // 0.0416666… of a day is one hour, so "1:00:00" and 3,600,000 ms; the NULL distance and height
    // sum to "0".
    EXPECT_EQ((QStringList{feb.Distance, feb.Time, feb.Height, feb.Ms}), (QStringList{"0", "1:00:00", "0", "3600000"}));
    EXPECT_EQ(run.Metres, 0);
    EXPECT_EQ(run.Height, 0);
    EXPECT_EQ(run.Seconds, 3600);
    // MonthChartDays turns the millisecond text back into days: 3,600,000 / 86,400,000 = 1/24.
    EXPECT_DOUBLE_EQ(MonthChartDays(feb.Ms), 1.0 / 24);
    // The chart label is the month and the two-digit year.
    EXPECT_EQ(MonthChartLabel(feb), "02.04");
}

// The figures of a run are those of the grouped query over every unit of the file, which the
// month query read before it was limited to the run's months: units on the days just before
// and after the run, with a time of day, before 1900, of other sports and planned ones are
// left out or counted as they were, with the sport filter and planning either way.
TEST(MonthlyStatisticsRules, TheRunsFiguresAreThoseOfEveryUnitGrouped)
{
    AthleteDatabase db;
    // The day comes back as a double so a time of day can be added to it as a fraction.
    const auto day = [](int y, int m, int d) { return double(EncodeDate(y, m, d)); };
    struct Unit {
        double datum;
        int sport, form, metres, height;
        double zeit;
    };
    // Most units sit around a run from November 2003 to February 2004. Units before 1900 are given
    // as a fraction taken off a day, with the meant day and time in each comment.
    const Unit units[] = {
        {day(2003, 10, 31), 1, 1, 1000, 5, kHour},             // the day before the run
        {day(2003, 10, 31) + 0.99, 1, 1, 1100, 6, kHour},      // late on that day
        {day(2003, 11, 1), 1, 1, 2000, 7, kHour},              // the run's first day
        {day(2003, 11, 1) + 0.5, 2, 1, 2100, 8, 2 * kHour},    // another sport, midday
        {day(2003, 12, 15), 1, 3, 3000, 9, kHour},             // planned
        {day(2004, 1, 20), 1, 99, 3100, 10, kHour},            // a form without a row
        {day(2004, 2, 29) + 0.75, 2, 1, 4000, 11, 3 * kHour},  // the run's last day, evening
        {day(2004, 3, 1), 1, 1, 5000, 12, kHour},              // the day after the run
        {day(2004, 3, 1) + 0.1, 1, 1, 5100, 13, kHour},
        {day(2002, 12, 5), 1, 1, 6000, 14, kHour},         // the run's months a year before
        {day(2005, 1, 5), 1, 1, 7000, 15, kHour},          // and a year after
        {day(1899, 12, 1) - 0.25, 1, 1, 8000, 16, kHour},  // 1 December 1899, 6 o'clock
        {day(1899, 11, 30), 1, 1, 8100, 17, kHour},
        {day(1900, 1, 1) - 0.5, 1, 1, 8200, 18, kHour},  // 31 December 1899, noon
    };
    for (const Unit& u : units)
        db.exec(QStringLiteral("INSERT INTO daten (Datum, Form, Zeit, Meter, Sportart, Hoehendifferenz) "
                               "VALUES (%1, %2, %3, %4, %5, %6)")
                    .arg(u.datum, 0, 'g', 17)
                    .arg(u.form)
                    .arg(u.zeit, 0, 'g', 17)
                    .arg(u.metres)
                    .arg(u.sport)
                    .arg(u.height));
    TConnection c;
    c.Open(db.path());
    InstallJetSql(c);

    // The month query as it grouped every unit of the file, and a month's figures from it.
    const auto everyUnitGrouped = [&](const TMonthSettings& s, int month, int year) {
        // Rebuilds the condition: when the filter is on and some sport is ticked, an or-list of
        // sport ids in parentheses; when planning is off, the for_planung test is joined on with "
        // and ".
        QString cond;
        if (s.SportFilter && !s.SportIds.isEmpty()) {
            QStringList sports;
            for (double id : s.SportIds)
                sports << QStringLiteral("((daten.Sportart)=%1)").arg(id);
            cond = QStringLiteral("(") + sports.join(QStringLiteral(" or ")) + QStringLiteral(")");
        }
        if (!s.WithPlanning)
            cond += (cond.isEmpty() ? QString() : QStringLiteral(" and ")) +
                    QStringLiteral(" ([form].[for_planung] = false) ");
        TQuery q;
        q.SetConnection(&c);
        // The left outer join keeps units whose form has no row. Every unit of the file is grouped
        // by month and year before any limit to the run.
        q.SetSQLText(QStringLiteral("SELECT Month([Datum]) AS Monat, Year([datum]) AS Jahr, Sum(daten.Zeit) AS Z, "
                                    "Sum(daten.meter) AS M, Sum(daten.Hoehendifferenz) AS H FROM (Select * from daten "
                                    "left outer join form on (daten.form = form.for_id) ") +
                     (cond.isEmpty() ? QString() : QStringLiteral(" Where ") + cond) +
                     QStringLiteral(") GROUP BY Month([Datum]), Year([datum])"));
        q.Open();
        // The filter picks one month and year out of the grouped result; an empty result means the
        // month had no units and reads as zeros.
        q.SetFilter(QStringLiteral("(Monat = %1) and (Jahr = %2)").arg(month).arg(year));
        q.SetFiltered(true);
        if (q.IsEmpty())
            return QStringList{"0", "00:00:00", "0"};
        // Z is in days, so it is turned into milliseconds, rounded and formatted like the grid's
        // time.
        return QStringList{FloatToStr(q.FieldByName("M")->AsFloat()),
                           MsToTimeStr(std::llround(86400000.0 * q.FieldByName("Z")->AsFloat())),
                           FloatToStr(q.FieldByName("H")->AsFloat())};
    };

    struct Case {
        int startMonth, year, months;
        bool sportFilter;
        QList<double> sports;
        bool withPlanning;
    };
    // The cases cover planning on and off, the filter with sport 2 or sport 1, a single month,
    // runs before 1900, and 48 months from 2002 to 2005.
    const Case cases[] = {
        {11, 2003, 4, false, {}, false}, {11, 2003, 4, false, {}, true}, {11, 2003, 4, true, {2}, true},
        {11, 2003, 4, true, {1}, false}, {12, 2003, 1, false, {}, true}, {11, 1899, 3, false, {}, true},
        {12, 1899, 1, false, {}, true},  {1, 2002, 48, false, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2, %3 months, sports %4, planning %5")
                         .arg(k.startMonth)
                         .arg(k.year)
                         .arg(k.months)
                         .arg(k.sportFilter)
                         .arg(k.withPlanning)
                         .toStdString());
        TQuery q;
        q.SetConnection(&c);
        TMonthSettings s;
        s.StartMonth = k.startMonth;
        s.Year = k.year;
        s.Months = k.months;
        s.SportFilter = k.sportFilter;
        s.SportIds = k.sports;
        s.WithPlanning = k.withPlanning;
        const TMonthRun run = FillMonths(q, s);
        ASSERT_EQ(int(run.Months.size()), k.months);
        int64_t metres = 0;
        for (const TMonth& m : run.Months) {
            const QStringList expected = everyUnitGrouped(s, m.Month, m.Year);
            EXPECT_EQ((QStringList{m.Distance, m.Time, m.Height}), expected) << m.Month << "/" << m.Year;
            // All distances here are whole metres, so toLongLong reads them; run.Metres must equal
            // their sum.
            metres += expected[0].toLongLong();
        }
        EXPECT_EQ(run.Metres, metres);
    }
}

TEST_F(MonthlyStatisticsTest, SportFilterAndPlanning)
{
    unit("05.01.2004", 5000, kHour, 1);     // Laufen
    unit("06.01.2004", 30000, kHour, 2);    // Radfahren
    unit("07.01.2004", 7000, kHour, 1, 3);  // planned
    unit("08.01.2004", 400, kHour, 1, 99);  // a form without a row
    start();
    show([](Tjahresstat& f) {
        EXPECT_FALSE(f.CheckBox3->isChecked());
        // 5000 + 30000 m gives 35 km; with planning off, the planned unit and the unit whose form
        // has no row both stay out.
        EXPECT_EQ(row(f, 1)[1], "35") << "without planning: neither the planned unit nor the one without form";

        f.CheckBox1->click();
        EXPECT_TRUE(f.CheckListBox1->isEnabled());
        // Ticking the filter only enables the sport list; the grid changes only on the compute
        // button.
        EXPECT_EQ(row(f, 1)[1], "35") << "the box recomputes nothing by itself";
        f.XPButton5->Click();
        // With no sport ticked the sport list is empty, so no sport condition applies.
        EXPECT_EQ(row(f, 1)[1], "35") << "no sport ticked: all sports count";

        f.CheckListBox1->findItems("Laufen", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        f.XPButton5->Click();
        EXPECT_EQ(row(f, 1)[1], "5");
        f.CheckListBox1->findItems("Radfahren", Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        f.XPButton5->Click();
        EXPECT_EQ(row(f, 1)[1], "35");

        f.CheckBox3->click();
        f.XPButton5->Click();
        // With planning, 5000 + 30000 + 7000 + 400 = 42400 m, shown as "42,4" with the German
        // decimal comma, and four one-hour units give 4:00:00.
        EXPECT_EQ(row(f, 1)[1], "42,4") << "with planning every unit of the ticked sports";
        EXPECT_EQ(row(f, 1)[2], "4:00:00");
        f.CheckBox1->click();
        EXPECT_FALSE(f.CheckListBox1->isEnabled());
        f.XPButton5->Click();
        EXPECT_EQ(row(f, 1)[1], "42,4");
    });
}

TEST_F(MonthlyStatisticsTest, RunAcrossTheYearsEndAndTheRowsOfTheLastFill)
{
    unit("30.11.2004", 8000);
    unit("01.02.2005", 3000);
    unit("01.03.2005", 9999);  // after the run
    start();
    PrintJobCapture::start();
    show([](Tjahresstat& f) {
        // November 2004 plus four months crosses the year's end into February 2005; the March 2005
        // unit lies after the run.
        run(f, 11, 2004, 4);
        EXPECT_EQ(f.StringGrid1->RowCount(), 5);
        EXPECT_EQ(row(f, 1), (QStringList{"November.04", "8", "1:00:00", "0"}));
        EXPECT_EQ(row(f, 2)[0], "Dezember.04");
        EXPECT_EQ(row(f, 3)[0], "Januar.05");
        EXPECT_EQ(row(f, 4), (QStringList{"Februar.05", "3", "1:00:00", "0"}));
        // The distance total is 8 + 3 = 11 km.
        EXPECT_EQ(f.Label45->text(), "11");

        // Changed but not applied: the chart draws the months of the last fill.
        f.Edit2->setText("2");
        f.ComboBox1->setCurrentIndex(0);
        ScriptedAnswers::onShowModal<Tmonatstatgraf>([](Tmonatstatgraf& g) {
            ChartWidget& chart = *g.ChartFX1;
            ASSERT_EQ(chart.PointCount(), 4);
            QStringList labels;
            for (int i = 0; i < 4; ++i)
                labels << chart.AxisObject(2).AxisPointLabel(i);
            EXPECT_EQ(labels, (QStringList{"11.04", "12.04", "01.05", "02.05"}));
            // The chart's close button ends its modal showing.
            g.XPButton7->Click();
        });
        // The chart opens from UiNavPanel4.
        f.UiNavPanel4->Click();

        // Twelve months, then six: six rows, also in the print.
        run(f, 1, 2004, 12);
        // Six months after twelve must leave six rows plus the heading, not stale rows from the
        // longer run.
        run(f, 1, 2004, 6);
        EXPECT_EQ(f.StringGrid1->RowCount(), 7);
        // Prints the six-month table; the captured job is checked after the window closes.
        f.UiNavPanel3->Click();
        // Twenty-four months show all 24; up to the current month (May 2004) five of them, the
        // totals still over all 24.
        run(f, 1, 2004, 24);
        // 24 months plus the heading; row 14 is the fourteenth month, February 2005.
        EXPECT_EQ(f.StringGrid1->RowCount(), 25);
        EXPECT_EQ(row(f, 14)[0], "Februar.05");
        f.CheckBox2->click();
        // Cut to January–May 2004: five rows plus the heading.
        EXPECT_EQ(f.StringGrid1->RowCount(), 6);
        // The total stays over all 24 months: 8000 + 3000 + 9999 = 20999 m, shown as "20,999".
        EXPECT_EQ(f.Label45->text(), "20,999");
        f.XPButton5->Click();
        EXPECT_EQ(f.StringGrid1->RowCount(), 6) << "the cut stays after a recomputation";
        // A run that starts after today keeps no row.
        run(f, 6, 2004, 3);
        // June 2004 lies after May, so only the heading row is left.
        EXPECT_EQ(f.StringGrid1->RowCount(), 1);
        f.CheckBox2->click();
        // Unticking the cut brings back all three months.
        EXPECT_EQ(f.StringGrid1->RowCount(), 4);
    });
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    const TPreparedReport& print = PrintJobCapture::jobs()[0].report;
    ASSERT_EQ(print.pageCount(), 1);
    const auto& page = print.pages[0];
    // Two title lines, four heading cells and six rows of four cells make 30 texts.
    ASSERT_EQ(page.texts().size(), 2 + 4 + 6 * 4);
    EXPECT_EQ(page.items[0].text, "Monatsstatistik von 1/2004, 6 Monate");
    EXPECT_EQ(page.items[1].text, "Erstellt mit Orvalo 5");
    EXPECT_EQ(page.items[2].text, "Monat");
    EXPECT_EQ(page.items[3].text, "Kilometer") << "the unit heads the distance column";
    // Index 6 is the first cell after the two title lines and the four heading cells.
    EXPECT_EQ(page.items[6].text, "Januar.04");
    EXPECT_EQ(page.items.back().text, "0") << "June's height";
}

TEST_F(MonthlyStatisticsTest, PrintPutsTwentyNineMonthsOnAPageEachUnderTheHeadingLine)
{
    start();
    PrintJobCapture::start();
    show([](Tjahresstat& f) {
        // 40 months from January 2001 run to April 2004; 29 go on page one and 11 on page two.
        run(f, 1, 2001, 40);
        f.UiNavPanel3->Click();
    });
    ASSERT_EQ(PrintJobCapture::jobs().size(), 1);
    const TPreparedReport& print = PrintJobCapture::jobs()[0].report;
    ASSERT_EQ(print.pageCount(), 2);
    EXPECT_EQ(print.pages[0].texts().size(), 2 + 4 + 29 * 4);
    ASSERT_EQ(print.pages[1].texts().size(), 4 + 11 * 4) << "later pages carry the heading line and their rows";
    for (size_t c = 0; c < 4; ++c)
        EXPECT_EQ(print.pages[1].items[c].text, print.pages[0].items[2 + c].text) << c;
    // The 30th month after January 2001 is June 2003, the first row of page two.
    EXPECT_EQ(print.pages[1].items[4].text, "Juni.03");
    // The texts of September's row end before the next column begins.
    const auto& rows = print.pages[0].items;
    // September 2001 is the ninth row, so its first cell is at 6 + 8 × 4 = 38.
    const int september = 6 + 8 * 4;
    ASSERT_EQ(rows[september].text, "September.01");
    // Each cell must end before the next cell in its row begins.
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(rows[september + c].rect.right(), rows[september + c + 1].rect.left()) << c;
}

TEST_F(MonthlyStatisticsTest, SettingsThatAreNoNumbersKeepTheTable)
{
    unit("10.01.2004", 5000);
    start();
    show([](Tjahresstat& f) {
        ErrorBoxRecorder errors;
        const QStringList first = row(f, 1);
        for (const auto& [year, months] :
             {std::pair{"2004", "0"}, {"2004", "-2"}, {"2004", "x"}, {"20o4", "12"}, {"9999", "13"}}) {
            f.Edit1->setText(QString::fromLatin1(year));
            f.Edit2->setText(QString::fromLatin1(months));
            f.XPButton5->Click();
            // After each failure the table from the first fill stays as it was.
            EXPECT_EQ(f.StringGrid1->RowCount(), 13) << year << " " << months;
            EXPECT_EQ(row(f, 1), first) << year << " " << months;
            EXPECT_EQ(f.Label45->text(), "5");
        }
        // There is one error box for each bad setting, and the two range failures share one
        // message.
        ASSERT_EQ(errors.shown.size(), 5);
        EXPECT_EQ(errors.shown[0], "Die Anzahl der Monate muss eine ganze Zahl größer als 0 sein.");
        EXPECT_EQ(errors.shown[1], errors.shown[0]);
        EXPECT_EQ(errors.shown[2], "'x' ist kein gültiger Integerwert");
        EXPECT_EQ(errors.shown[3], "'20o4' ist kein gültiger Integerwert");
        // Return in the months field recomputes.
        f.Edit1->setText("2004");
        f.Edit2->setText("3");
        // Return in the months field computes three months: three rows plus the heading.
        key(f.Edit2, Qt::Key_Return);
        EXPECT_EQ(f.StringGrid1->RowCount(), 4);
    });
}

TEST_F(MonthlyStatisticsTest, ChartInKilometresWithTimeLabelsAndSeriesMenu)
{
    // 0.75 of a day is 18 h, so the two January units give 36 h, or 1.5 days.
    unit("10.01.2004", 10500, 0.75, 1, 1, 30);
    unit("11.01.2004", 0, 0.75);
    start();
    show([](Tjahresstat& f) {
        run(f, 1, 2004, 3);
        ScriptedAnswers::onShowModal<Tmonatstatgraf>([](Tmonatstatgraf& g) {
            ChartWidget& chart = *g.ChartFX1;
            EXPECT_EQ(g.windowTitle(), "Grafik zur Monatsstatistik");
            EXPECT_EQ(chart.PointCount(), 3);
            // 10.5 km is drawn as 10.5 × 1000, height 30 m as 30 × 10, and time in days on axis 1.
            EXPECT_DOUBLE_EQ(chart.DataValue(0, 0), 10500) << "kilometres x 1000";
            EXPECT_EQ(chart.DataValue(1, 0), 300);
            EXPECT_DOUBLE_EQ(chart.DataValue(2, 0), 1.5);
            // Series 0 at point 1 is February, which has no units.
            EXPECT_EQ(chart.DataValue(0, 1), 0);
            EXPECT_EQ(chart.AxisObject(0).AxisTitle(), "Kilometer * 1000/Meter * 10");
            EXPECT_EQ(chart.SeriesObject(0).SeriesLegend(), "Kilometer");
            EXPECT_EQ(chart.SeriesObject(1).SeriesLegend(), "Höhe (in m * 10)");
            EXPECT_EQ(chart.SeriesObject(2).SeriesLegend(), "Zeit");
            EXPECT_EQ(chart.SeriesObject(2).SeriesAxis(), 1);
            EXPECT_EQ(chart.AxisLabelText(1, 1.5), "36:00:00");
            // "Zeit" unticked hides the time and leaves the others; ticked again shows it.
            g.Meter1Click(g.Zeit1);
            EXPECT_FALSE(Tmonatstatgraf::Ticked(g.Zeit1));
            EXPECT_TRUE(g.Zeit1->icon().isNull());
            EXPECT_FALSE(chart.SeriesObject(2).SeriesVisible());
            EXPECT_TRUE(chart.SeriesObject(0).SeriesVisible());
            EXPECT_TRUE(chart.SeriesObject(1).SeriesVisible());
            g.Meter1Click(g.Zeit1);
            EXPECT_TRUE(chart.SeriesObject(2).SeriesVisible());
            // The tool bar is reached with Tab and pressed with Space.
            EXPECT_EQ(KeyboardWalkProblem(&g, {g.XPButton7, g.XPButton2, g.XPButton1, g.XPButton3}), "");
            FocusWindowAt(&g, g.XPButton7);
            // Space on the focused close button ends the chart with mrCancel.
            key(g.XPButton7, Qt::Key_Space);
            EXPECT_EQ(g.ModalResult(), mrCancel);
        });
        f.UiNavPanel4->Click();

        chooseUnit(f, "Meter");
        f.XPButton5->Click();
        ScriptedAnswers::onShowModal<Tmonatstatgraf>([](Tmonatstatgraf& g) {
            // In metres the factor is 1, so 10500 m stays 10500; only the axis title changes.
            EXPECT_DOUBLE_EQ(g.ChartFX1->DataValue(0, 0), 10500);
            EXPECT_EQ(g.ChartFX1->AxisObject(0).AxisTitle(), "Meter * 1/Meter * 10");
            g.XPButton7->Click();
        });
        f.UiNavPanel4->Click();
        EXPECT_EQ(monatstatgraf, nullptr) << "the chart is freed after its showing";
    });
}

TEST_F(MonthlyStatisticsTest, KeyboardReachesEverySettingAndPressesTheToolBar)
{
    // The help file is created so the help panel has a page to open.
    touchProgramFile("orv5help/Monatsstatistik.htm");
    start();
    show([this](Tjahresstat& f) {
        QStringList chain;
        QWidget* w = f.ComboBox1;
        // Walks the focus chain until it comes back to ComboBox1, at most 1000 steps, and collects
        // this window's visible widgets that take Tab focus.
        for (int i = 0; i < 1000 && (i == 0 || w != f.ComboBox1); ++i, w = w->nextInFocusChain())
            if (w->isVisibleTo(&f) && (w->focusPolicy() & Qt::TabFocus) && w->window() == &f)
                chain << w->objectName();
        const QStringList order = {"ComboBox1",   "Edit1",       "Edit2",         "ComboBox2",  "CheckBox2",
                                   "XPButton5",   "CheckBox1",   "CheckListBox1", "CheckBox3",  "StringGrid1",
                                   "UiNavPanel2", "UiNavPanel3", "UiNavPanel4",   "UiNavPanel5"};
        EXPECT_EQ(chain, order);

        // The month typed into its list, year and count typed, applied with Space.
        f.ComboBox1->setFocus();
        // Typing "1" twice in the month list moves to "11".
        key(f.ComboBox1, Qt::Key_1);
        key(f.ComboBox1, Qt::Key_1);
        EXPECT_EQ(f.ComboBox1->currentText(), "11");
        f.Edit1->setText("2003");
        f.Edit2->setText("2");
        key(f.XPButton5, Qt::Key_Space);
        // November 2003 plus two months puts December 2003 in row 2.
        EXPECT_EQ(row(f, 2)[0], "Dezember.03");

        // Space on the help panel opens the window's help page, recorded in helpPages.
        key(f.UiNavPanel5, Qt::Key_Space);
        EXPECT_EQ(helpPages, QStringList{ProgramFile("orv5help/Monatsstatistik.htm")});
        // Return on UiNavPanel2 closes the window with mrCancel.
        key(f.UiNavPanel2, Qt::Key_Return);
        EXPECT_EQ(f.ModalResult(), mrCancel) << "the window closes";
    });
}
