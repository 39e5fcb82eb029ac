#include "analysis/weekstat.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/language.h"
#include "core/orvtools.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/db/sqlreader.h"
#include "platform/report/printercanvas.h"
#include "platform/rtl/graphics.h"

QChar TWeek::Kind() const
{
    if (Planned && Done)
        return QLatin1Char('B');
    if (Planned)
        return QLatin1Char('P');
    return QLatin1Char('R');
}

namespace {

// The time-of-day part of a duration in milliseconds, as the runtime's time stamp gives it.
int64_t timeOfDayMs(double value)
{
    const double frac = std::fabs(value - std::trunc(value));
    return std::llround(frac * MSecsPerDay);
}

// One unit's values as the fields of the units' query give them: a date of none reads 0, the
// other values count only when they are there. Distance and height are read whole, also past
// 32 bits.
struct TUnitValues {
    double Datum = 0;
    std::optional<int64_t> Meter, Hoehe;
    std::optional<int> Sport, Form;
    std::optional<double> Zeit;
};

// What the weeks need of the sport and form tables, and where the run begins.
struct TWeekRun {
    const TWeekSettings& Settings;
    double Start;
    QHash<qint64, QString> SportNames;
    QHash<qint64, bool> PlanningForms;
};

// The sport filter: every sport while the filter is off, else only the ticked ones (none while
// nothing is ticked). A unit without a sport, or with one the table lacks, passes only while the
// filter is off.
bool checkSportart(const TWeekRun& run, std::optional<int> sport)
{
    const TWeekSettings& s = run.Settings;
    if (!s.SportFilter)
        return true;
    const auto name = run.SportNames.constFind(sport ? *sport : -1);
    return name != run.SportNames.constEnd() && s.Sports.contains(*name);
}

// Whether a unit's training form is a planning form; a form without a row is none.
bool isPlanningForm(const TWeekRun& run, std::optional<int> form)
{
    return form && run.PlanningForms.value(*form, false);
}

// The planning test: a unit of a planning form counts only with "mit Planung" on.
bool checkPlanung(const TWeekRun& run, std::optional<int> form)
{
    return run.Settings.WithPlanning || !isPlanningForm(run, form);
}

// A unit's distance as the week table sums it: its metres in the chosen unit.
double wochenTableMeterGetText(const TWeekSettings& s, int64_t meter)
{
    return double(meter) * s.UnitCalc;
}

// Counts a unit in the week whose days hold its date, when its sport passes the filter and its
// form the planning test.
void countUnit(std::vector<TWeek>& weeks, const TWeekRun& run, const TUnitValues& u)
{
    const TWeekSettings& s = run.Settings;
    const int64_t index = (Trunc(u.Datum) - int64_t(run.Start)) / 7;
    if (index < 0 || index >= int64_t(weeks.size()))
        return;
    if (!checkSportart(run, u.Sport) || !checkPlanung(run, u.Form))
        return;
    const bool planned = isPlanningForm(run, u.Form);
    TWeek& w = weeks[size_t(index)];
    if (u.Meter)
        w.Distance += wochenTableMeterGetText(s, *u.Meter);
    if (u.Hoehe)
        w.Height += *u.Hoehe;
    if (u.Zeit)
        w.Ms += timeOfDayMs(*u.Zeit);
    w.Planned = w.Planned || planned;
    w.Done = w.Done || !planned;
}

const QString kUnitsSql = QStringLiteral(
    "SELECT Datum, Meter, Zeit, Hoehendifferenz, Sportart, Form FROM daten WHERE Datum >= :von AND Datum < :bis");

// The run's units through a query's fields, which convert a value stored in any form.
void countUnitsThroughFields(TConnection& db, std::vector<TWeek>& weeks, const TWeekRun& run)
{
    // The units table as the week table reads it.
    TQuery wochenTable;
    wochenTable.SetConnection(&db);
    wochenTable.SetSQLText(kUnitsSql);
    wochenTable.ParamByName(QStringLiteral("von"))->SetValue(run.Start);
    wochenTable.ParamByName(QStringLiteral("bis"))->SetValue(run.Start + 7.0 * double(weeks.size()));
    wochenTable.Open();
    TField* datum = wochenTable.FieldByName(QStringLiteral("Datum"));
    TField* meter = wochenTable.FieldByName(QStringLiteral("Meter"));
    TField* zeit = wochenTable.FieldByName(QStringLiteral("Zeit"));
    TField* hoehe = wochenTable.FieldByName(QStringLiteral("Hoehendifferenz"));
    TField* sport = wochenTable.FieldByName(QStringLiteral("Sportart"));
    TField* form = wochenTable.FieldByName(QStringLiteral("Form"));
    auto integer = [](TField* f) { return f->IsNull() ? std::optional<int>() : std::optional<int>(f->AsInteger()); };
    auto whole = [](TField* f) {
        return f->IsNull() ? std::optional<int64_t>() : std::optional<int64_t>(f->AsLargeInt());
    };
    // Every unit's stored values, from one pass that neither moves the cursor nor keeps the rows.
    wochenTable.ForEachStoredRow(
        [&](const TBookmark&, bool) {
            TUnitValues u;
            u.Datum = datum->AsFloat();
            u.Meter = whole(meter);
            u.Hoehe = whole(hoehe);
            u.Sport = integer(sport);
            u.Form = integer(form);
            if (!zeit->IsNull())
                u.Zeit = zeit->AsFloat();
            countUnit(weeks, run, u);
        },
        {datum, meter, zeit, hoehe, sport, form});
}

// The run's units read forwards as SQLite stores them, each value taken as its field takes a
// number (a whole number as an int, a date as its days). False, with the weeks untouched, when
// a value is stored in another form (text in a number column): such a run is counted through
// the fields.
bool countStoredUnits(TConnection& db, std::vector<TWeek>& weeks, const TWeekRun& run)
{
    QString sql = kUnitsSql;
    sql.replace(QLatin1String(":von"), QLatin1String("?")).replace(QLatin1String(":bis"), QLatin1String("?"));
    TSqlReader reader(db, sql, {run.Start, run.Start + 7.0 * double(weeks.size())});
    enum Column { cDatum, cMeter, cZeit, cHoehe, cSport, cForm };
    bool odd = false;
    auto whole = [&](int c) {
        if (reader.IsNull(c))
            return std::optional<int64_t>();
        odd = odd || !reader.IsInteger(c);
        return std::optional<int64_t>(reader.AsLargeInt(c));
    };
    auto integer = [&](int c) {
        const std::optional<int64_t> n = whole(c);
        return n ? std::optional<int>(int(*n)) : std::optional<int>();
    };
    auto number = [&](int c) {
        if (reader.IsNull(c))
            return std::optional<double>();
        odd = odd || !(reader.IsInteger(c) || reader.IsFloat(c));
        return std::optional<double>(reader.IsInteger(c) ? double(reader.AsLargeInt(c)) : reader.AsFloat(c));
    };
    std::vector<TWeek> counted = weeks;
    while (!odd && reader.Next()) {
        TUnitValues u;
        u.Datum = number(cDatum).value_or(0.0);
        u.Meter = whole(cMeter);
        u.Zeit = number(cZeit);
        u.Hoehe = whole(cHoehe);
        u.Sport = integer(cSport);
        u.Form = integer(cForm);
        if (!odd)
            countUnit(counted, run, u);
    }
    if (odd)
        return false;
    weeks = std::move(counted);
    return true;
}

std::vector<TWeek> fillWeeks(TConnection& db, const TWeekSettings& s, bool throughFields)
{
    TWeekRun run{s, double(Trunc(s.Start)), {}, {}};
    std::vector<TWeek> weeks(size_t(std::max(0, s.Weeks)));
    for (size_t i = 0; i < weeks.size(); ++i)
        weeks[i].From = run.Start + 7.0 * double(i);
    if (weeks.empty())
        return weeks;

    // The few rows of the lookup tables, read once: sport names and the planning flag of forms.
    {
        TQuery q;
        q.SetConnection(&db);
        q.SetSQLText(QStringLiteral("SELECT Spo_Id, Spo_Name FROM sportart"));
        q.Open();
        for (; !q.Eof(); q.Next())
            run.SportNames.insert(q.FieldByName(QStringLiteral("Spo_Id"))->AsInteger(),
                                  q.FieldByName(QStringLiteral("Spo_Name"))->AsString());
        q.Close();
        q.SetSQLText(QStringLiteral("SELECT For_Id, For_Planung FROM form"));
        q.Open();
        for (; !q.Eof(); q.Next())
            run.PlanningForms.insert(q.FieldByName(QStringLiteral("For_Id"))->AsInteger(),
                                     q.FieldByName(QStringLiteral("For_Planung"))->AsBoolean());
    }

    // The run's units in one pass, sorted into their weeks by the day of their date.
    if (throughFields || !countStoredUnits(db, weeks, run))
        countUnitsThroughFields(db, weeks, run);
    return weeks;
}

}  // namespace

std::vector<TWeek> FillWeeks(TConnection& db, const TWeekSettings& s, const std::function<void(int)>& progress)
{
    std::vector<TWeek> weeks = fillWeeks(db, s, false);
    if (progress)
        for (size_t i = 0; i < weeks.size(); ++i)
            progress(int(i) + 1);
    return weeks;
}

std::vector<TWeek> FillWeeksThroughFields(TConnection& db, const TWeekSettings& s)
{
    return fillWeeks(db, s, true);
}

int WeekCountFromText(const QString& text)
{
    const int n = StrToInt(text.trimmed());
    if (n <= 0)
        throw EConvertError(QCoreApplication::translate(
            "TWochenstat", "Die Anzahl der Wochen muss eine ganze Zahl größer als 0 sein."));
    return n;
}

TDateTime FirstDayOfIsoWeek1(int year)
{
    const TDateTime jan4 = EncodeDate(year, 1, 4);
    // DayOfWeek counts from Sunday = 1; Monday is day 0 of the ISO week.
    const int fromMonday = (DayOfWeek(jan4) + 5) % 7;
    return jan4 - fromMonday;
}

int RowsBeginningBy(const std::vector<TDateTime>& periodStarts, TDateTime today)
{
    const int64_t day = Trunc(today);
    int rows = 0;
    for (TDateTime start : periodStarts)
        if (Trunc(start) <= day)
            ++rows;
    return rows;
}

TStatChoices ReadStatChoices(TDataSet& sports, TDataSet& distanceUnits, TDataSet& config)
{
    const QVariant configuredUnit =
        config.Active() ? config.FieldByName(QStringLiteral("cfg_wochenmonatUnt"))->Value() : QVariant();
    TStatChoices choices;
    TDataSet sportRows;
    sportRows.Clone(sports);
    for (sportRows.First(); !sportRows.Eof(); sportRows.Next())
        choices.Sports << sportRows.FieldByName(QStringLiteral("Spo_Name"))->AsString();
    TDataSet units;
    units.Clone(distanceUnits);
    units.SetFilter(QStringLiteral("unt_type = 1"));
    units.SetFiltered(true);
    int chosen = 0;
    for (units.First(); !units.Eof(); units.Next()) {
        if (!configuredUnit.isNull() &&
            units.FieldByName(QStringLiteral("unt_id"))->AsInteger() == configuredUnit.toInt())
            chosen = int(choices.Units.size());
        choices.Units << units.FieldByName(QStringLiteral("unt_name"))->AsString();
    }
    choices.ChosenUnit = choices.Units.isEmpty() ? -1 : chosen;
    return choices;
}

double DistanceUnitCalc(TDataSet& distanceUnits, const QString& unitName)
{
    const QVariant calc = distanceUnits.Lookup(QStringLiteral("unt_name"), unitName, QStringLiteral("unt_calc"));
    return calc.isNull() ? 1.0 : calc.toDouble();
}

void DrawPeriodCell(QPainter& canvas, const QRect& rect, const QString& text, bool selected, const QColor& textColor,
                    const QColor& background)
{
    constexpr TColor kSelectedRow = 14073525;  // RGB(181,190,214)
    canvas.save();
    const int baseline = rect.top() + 2 + canvas.fontMetrics().ascent();
    canvas.setClipRect(rect);
    canvas.fillRect(rect, selected ? ToQColor(kSelectedRow) : background);
    canvas.setPen(selected ? QColor(Qt::black) : textColor);
    canvas.drawText(rect.left() + 2, baseline, text);
    if (selected) {
        canvas.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
        canvas.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
    canvas.restore();
}

QStringList WeekRowTexts(const TWeek& week, int number)
{
    return {LoadStr(msg::WeekRow) + QStringLiteral(": ") + QString::number(number),
            FloatToStr(week.Distance),
            MsToTimeStr(week.Ms),
            QString::number(week.Height),
            DateToStr(week.From),
            DateToStr(week.From + 6),
            QString(week.Kind())};
}

int64_t TimeStrToMs(const QString& text)
{
    const int len = int(text.size());
    if (len < 7)
        throw EConvertError(QCoreApplication::translate("TWochenstat", "'%1' ist keine gültige Zeit").arg(text));
    const int64_t seconds = StrToInt(text.mid(len - 2, 2));
    const int64_t minutes = StrToInt(text.mid(len - 5, 2));
    const int64_t hours = StrToInt64(text.left(len - 6));
    return hours * 3600000 + minutes * 60000 + seconds * 1000;
}

TWeekTotals WeekTotals(const QList<QStringList>& rows, int weeks)
{
    double d = 0;
    int64_t h = 0;
    int64_t t = 0;
    for (const QStringList& r : rows) {
        d += StrToFloat(r.value(0));
        t += TimeStrToMs(r.value(1));
        h += StrToInt64(r.value(2));
    }
    TWeekTotals totals;
    totals.Distance = FormatFloat(QStringLiteral("#0"), d);
    totals.AvgDistance = FormatFloat(QStringLiteral("#0.00"), d / weeks);
    totals.Height = QString::number(h);
    totals.AvgHeight = QString::number(h / weeks);
    totals.Time = MsToTimeStr(t);
    totals.AvgTime = MsToTimeStr(t / weeks);
    return totals;
}

double WeekChartDistanceMultiplier(double unitCalc)
{
    return unitCalc <= 0.0011 ? 1000.0 : 1.0;
}

QString WeekChartTimeLabel(double days)
{
    const double whole = std::trunc(days);
    const int64_t ms = int64_t(whole) * 24 * 60 * 60 * 1000 + std::llround(std::fabs(days - whole) * MSecsPerDay);
    return MsToTimeStr(ms);
}

void PrintPeriodTable(TPrinterCanvas& printer, const TPeriodPrint& print)
{
    printer.SetTitle(print.Title);
    printer.BeginDoc();
    try {
        // The lines stand one below the other by the height of their fonts, so that the title,
        // the subtitle and the table never overlap whatever font the system puts in for Tahoma.
        // The table begins 300 units down, lower only when the two lines above need the room.
        constexpr int titleY = 80;
        constexpr int lineGap = 12;  // half a millimetre of air between the lines
        QFont& font = printer.Font();
        font.setFamily(QStringLiteral("Tahoma"));
        font.setPointSize(15);
        font.setBold(true);
        printer.TextOut(200, titleY, print.Title);
        const int subtitleY = titleY + printer.TextHeight(print.Title) + lineGap;
        font.setPointSize(11);
        font.setBold(false);
        font.setItalic(true);
        const QString subtitle = QCoreApplication::translate("TPeriodPrint", "Erstellt mit Orvalo 5");
        printer.TextOut(200, subtitleY, subtitle);
        const int headingY = std::max(300, subtitleY + printer.TextHeight(subtitle) + 2 * lineGap);
        font.setItalic(false);
        QList<int> columns = print.Columns;
        if (print.WidenColumns) {
            constexpr int gap = 60;  // 2.5 mm between the widest text and the next column
            for (int c = 0; c + 1 < columns.size(); ++c) {
                int widest = 0;
                font.setUnderline(true);
                if (c < print.Headings.size())
                    widest = printer.TextWidth(print.Headings[c]);
                font.setUnderline(false);
                for (const QStringList& row : print.Rows)
                    if (c < row.size())
                        widest = std::max(widest, printer.TextWidth(row[c]));
                columns[c + 1] = std::max(columns[c + 1], columns[c] + widest + gap);
            }
        }
        // Every page heads its columns, so that the rows of a later page can be read (the
        // distance column is headed by its unit) without the first page beside them.
        auto headingLine = [&] {
            font.setUnderline(true);
            for (int c = 0; c < print.Headings.size() && c < columns.size(); ++c)
                printer.TextOut(columns[c], headingY, print.Headings[c]);
            font.setUnderline(false);
        };
        headingLine();
        int line = 1;
        for (const QStringList& row : print.Rows) {
            // A page holds 29 rows; the next page begins with its first row, so that a table
            // that fills its last page exactly leaves no empty page behind it.
            if (line == 30) {
                printer.NewPage();
                headingLine();
                line = 1;
            }
            // Every page places its rows as the first one does, one per 100 units below the heading.
            const int y = headingY + line * 100;
            for (int c = 0; c < row.size() && c < columns.size(); ++c)
                printer.TextOut(columns[c], y, row[c]);
            ++line;
        }
        printer.EndDoc();
    } catch (...) {
        if (printer.Printing())
            printer.Abort();
        throw;
    }
}
