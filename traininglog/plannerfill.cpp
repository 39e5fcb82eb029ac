/*
 * Supplies the appointment planner's date helpers and fills its month calendar control from the
 * database. MondayOf, JetDateLiteral, MonthLineText and MonthWeekRow are pure date and text
 * helpers. FillMonthCalendar first clears the control, then reads the month's units in one joined
 * query and writes up to kLinesPerDay lines per day. It then reuses the same query object with a
 * totals statement, once per week row, each bound as a half-open date range. The control is
 * redrawn and moved to the start date only after every line is written.
 */
#include "traininglog/plannerfill.h"

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvtools.h"
#include "platform/db/connection.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/rtl/graphics.h"
#include "traininglog/orvcalendar.h"

TDateTime MondayOf(TDateTime day)
{
    const TDateTime d = DateOf(day);
    // Example: a Wednesday (3) gives d - 2, a Sunday (7) gives d - 6; DateOf first drops the time
    // of day.
    return d + 1 - DayOfTheWeek(d);
}

QString JetDateLiteral(TDateTime day)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(day, y, m, d);
    // Month before day without zero padding: the 14th of March 2004 reads "#3/14/2004#".
    return QStringLiteral("#%1/%2/%3#").arg(m).arg(d).arg(y);
}

QString MonthLineText(const QString& sportName, qint64 meter, bool planned)
{
    // Integer division drops the rest: 12999 m reads "12 km".
    const QString text = sportName + QStringLiteral(" - ") + QString::number(meter / 1000) + QStringLiteral(" km");
    return planned ? QStringLiteral("* ") + text : text;
}

TPlannerPeriod MonthWeekRow(TDateTime firstOfMonth, int row)
{
    const TDateTime first = DateOf(firstOfMonth);
    // The first Sunday on or after the first: a Sunday first gives a one-day row 1, a Monday first
    // gives first + 6.
    const TDateTime sunday1 = first + 7 - DayOfTheWeek(first);
    // Any row of 1 or less yields row 1.
    if (row <= 1)
        return {first, sunday1};
    // Example: a Thursday first (4) gives sunday1 = first + 3, so row 2 is first + 4 to first + 10
    // and row 3 starts at first + 11.
    const TDateTime monday = sunday1 + 7 * (row - 2) + 1;
    return {monday, monday + 6};
}

namespace {

// The units of the month with their sport and form, by start time. Only the columns the lines
// need; the inner joins leave out units whose sport or form has no row.
const char* const kMonthUnitsSql =
    "Select daten.Datum, daten.Meter, spo_name, spo_farbe, for_planung from (daten inner join sportart on "
    "(daten.sportart = sportart.spo_id)) inner join form on (daten.form = form.for_id) "
    "where daten.Datum >= :von and daten.Datum < :bis order by startzeit";

// No joins here, so units left out of the day lines for a missing sport or form still count in the
// week totals.
const char* const kWeekTotalsSql = "SELECT Count(*) AS anzahl, Sum(meter) AS sMeter, Sum(zeit) AS sZeit FROM daten "
                                   "WHERE daten.Datum >= :von And daten.Datum < :bis";

void bindPeriod(TQuery& q, TDateTime from, TDateTime toExclusive)
{
    q.ParamByName(QStringLiteral("von"))->SetAsDateTime(from);
    q.ParamByName(QStringLiteral("bis"))->SetAsDateTime(toExclusive);
}

}  // namespace

void ClearMonthCalendar(TORVCalendar& calendar)
{
    // Cleared lines take the control's own background, so they show as empty.
    const TColor background = FromQColor(calendar.Color());
    // Always all 31 day slots, so a shorter month keeps no lines from a longer one shown before.
    for (int day = 1; day <= 31; ++day)
        for (int line = 1; line <= TORVCalendar::kLinesPerDay; ++line)
            calendar.DayLines(line, day) = TORVCalendarLine{QString(), background};
    for (int week = 1; week <= TORVCalendar::kWeekRows; ++week)
        for (int text = 1; text <= TORVCalendar::kWeekTexts; ++text)
            calendar.WeekLines(week, text).clear();
}

void FillMonthCalendar(TORVCalendar& calendar, TConnection& connection, TDateTime start, const TDistanceUnit& unit)
{
    ClearMonthCalendar(calendar);

    int year = 0, month = 0, startDay = 0;
    DecodeDate(start, year, month, startDay);
    // The query works on the whole month from its first day; the day of start is used only at the
    // end to set the calendar's current day.
    const TDateTime first = EncodeDate(year, month, 1);
    const int days = DaysInAMonth(year, month);

    // The query lives for this fill only; it is freed on every path.
    TQuery q;
    q.SetConnection(&connection);
    q.SetSQLText(QString::fromLatin1(kMonthUnitsSql));
    // The upper bound is midnight of the first of the next month, so units at any time on the last
    // day are included.
    bindPeriod(q, first, first + days);
    q.Open();
    {
        TField* datum = q.FieldByName(QStringLiteral("Datum"));
        TField* meter = q.FieldByName(QStringLiteral("Meter"));
        TField* name = q.FieldByName(QStringLiteral("spo_name"));
        TField* color = q.FieldByName(QStringLiteral("spo_farbe"));
        TField* planned = q.FieldByName(QStringLiteral("for_planung"));
        // Indexed by day of month 1..31 with slot 0 unused; it counts the lines already written
        // for each day.
        int used[32] = {};
        for (q.First(); !q.Eof(); q.Next()) {
            const int day = DayOf(datum->AsDateTime());
            if (day < 1 || day > days || used[day] >= TORVCalendar::kLinesPerDay)
                continue;  // only the first five units of a day are shown
            TORVCalendarLine& line = calendar.DayLines(++used[day], day);
            line.Text =
                MonthLineText(name->AsString(), meter->AsLargeInt(), !planned->IsNull() && planned->AsBoolean());
            // A null sport colour counts as -1 and leaves the cleared background.
            const int c = color->IsNull() ? -1 : color->AsInteger();
            if (c >= 0)  // a negative colour keeps the calendar's
                line.Color = TColor(c);
        }
    }
    q.Close();

    // The same query object, closed, takes the totals statement; its parameters are rebound for
    // each row.
    q.SetSQLText(QString::fromLatin1(kWeekTotalsSql));
    for (int row = 1; row <= TORVCalendar::kWeekRows; ++row) {
        const TPlannerPeriod period = MonthWeekRow(first, row);
        // Period.To is included, so the exclusive bound is the day after: a Thursday first gives
        // row 1 the range [first, first + 4).
        bindPeriod(q, period.From, period.To + 1);
        q.Open();
        // The fields are read before Close, while the result is open; a Sum over no rows is null
        // and reads as 0.
        const int count = q.FieldByName(QStringLiteral("anzahl"))->AsInteger();
        TField* sMeter = q.FieldByName(QStringLiteral("sMeter"));
        TField* sZeit = q.FieldByName(QStringLiteral("sZeit"));
        const double meters = sMeter->IsNull() ? 0.0 : sMeter->AsFloat();
        // Times are whole milliseconds: rounding keeps a sum of day fractions from reading one
        // millisecond short ("3:29:59" for seven half hours).
        const double zeit = sZeit->IsNull() ? 0.0 : sZeit->AsFloat();
        q.Close();
        calendar.WeekLines(row, 1) = LoadStr(msg::PlannerUnits) + QStringLiteral(": ") + QString::number(count);
        // At most one decimal: 12345 m with the default factor 0.001 reads 12.3 km.
        calendar.WeekLines(row, 2) = LoadStr(msg::DistanceTitle) + QStringLiteral(": ") +
                                     FormatFloat(QStringLiteral("#0.#"), meters * unit.Calc) + QStringLiteral(" ") +
                                     unit.ShortName;
        calendar.WeekLines(row, 3) =
            LoadStr(msg::PlannerTime) + QStringLiteral(": ") + MsToTimeStr(Round(zeit * MSecsPerDay));
    }

    // Redraws once after all lines are written, then moves the calendar to start, which lies in
    // the month just filled.
    calendar.UpdateCalendar();
    calendar.SetCalendarDate(start);
}
