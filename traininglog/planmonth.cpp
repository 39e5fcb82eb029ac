/*
 * Lays out a month sheet in window pixels. Each day gets a cell by weekday column and week line,
 * and the week labels start from the Monday of the first line. Each planned unit of the plan gets
 * a box, read with one query. PlanMonthCell is the placement that PlanMonthSheet uses for both
 * days and boxes. PlanMonthSheet always lists every day of the month first, and only with a
 * database and a plan key of 0 or more does it add boxes. Boxes of the same day stack downward in
 * the order the query returns them.
 */
#include "traininglog/planmonth.h"

#include <cmath>

#include "platform/db/query.h"

QPoint PlanMonthCell(TDateTime first, TDateTime day)
{
    // DayOfTheWeek counts from 1 for Monday, so Monday's column sits at kPlanMonthLeft and
    // Sunday's six column widths further right.
    const int column = DayOfTheWeek(day);
    // The lines start on Mondays: the offset of the first day in its week counts in.
    const int line = (DayOfTheWeek(first) - 1 + int(std::floor(day) - std::floor(first))) / 7;
    // Example: the month starts on a Wednesday (3) and day is the 6th (offset 5); the line is (2 +
    // 5) / 7 = 1, and that Monday lands at (40, 48 + 104) = (40, 152).
    return QPoint(kPlanMonthLeft + kPlanMonthColumn * (column - 1), kPlanMonthTop + kPlanMonthLine * line);
}

QStringList PlanMonthWeekLabels(TDateTime first, const QString& prefix)
{
    // Steps back from the first to the Monday of its week, which can lie in the month before: a
    // Wednesday first gives first - 2.
    const TDateTime monday = std::floor(first) - (DayOfTheWeek(first) - 1);
    QStringList labels;
    // Always kPlanMonthWeekLabels labels, seven days apart, however many lines the month fills.
    for (int i = 0; i < kPlanMonthWeekLabels; ++i)
        labels << prefix + QString::number(WeekOfTheYear(monday + 7 * i));
    return labels;
}

TPlanMonthSheet PlanMonthSheet(TConnection* db, int planId, TDateTime first)
{
    TPlanMonthSheet sheet;
    // Whole days only, so first + i is midnight of each day and the query's lower bound starts at
    // midnight of the first.
    first = std::floor(first);
    const int days = DaysInMonth(first);
    for (int i = 0; i < days; ++i)
        sheet.Days.push_back({first + i, PlanMonthCell(first, first + i)});
    // Without a database or with a negative plan key, the sheet holds the days and no boxes.
    if (!db || planId < 0)
        return sheet;

    TQuery units;
    units.SetConnection(db);
    units.SetReadOnly(true);
    // Only numbers go into the statement: the plan's key and the month's bounds as date values.
    units.SetSQLText(QStringLiteral("SELECT daten.Datum, belstufe.bel_Farbe, sportart.Spo_Name\r\n"
                                    "FROM ((plan_daten INNER JOIN daten ON plan_daten.pld_DatenID = daten.dat_Id)\r\n"
                                    "LEFT JOIN belstufe ON daten.Belastungsstufe = belstufe.bel_ID)\r\n"
                                    "LEFT JOIN sportart ON daten.Sportart = sportart.Spo_Id\r\n"
                                    "WHERE plan_daten.pld_PlanID = %1 AND daten.Datum >= %2 AND daten.Datum < %3\r\n"
                                    "ORDER BY daten.Datum, plan_daten.pld_ID")
                         .arg(planId)
                         .arg(first, 0, 'f', 1)
                         .arg(first + days, 0, 'f', 1));
    units.Open();
    TField* datum = units.FieldByName(QStringLiteral("Datum"));
    TField* colour = units.FieldByName(QStringLiteral("bel_Farbe"));
    TField* sport = units.FieldByName(QStringLiteral("Spo_Name"));
    // -1 matches no real row date, so the first row always starts a new day with n = 0.
    TDateTime day = -1;
    int n = 0;
    for (; !units.Eof(); units.Next()) {
        const TDateTime d = std::floor(datum->AsDateTime());
        // n counts the earlier rows of the same day; ordering by Datum keeps them consecutive, so
        // three units on one day get n = 0, 1, 2.
        n = d == day ? n + 1 : 0;
        day = d;
        const QPoint cell = PlanMonthCell(first, d);
        TPlanMonthBox box;
        box.Day = d;
        // Each further unit of a day moves down by kPlanMonthBoxStep: with n = 2 the box's top is
        // 16 + 52 = 68 px below the cell's top.
        box.Rect = QRect(cell.x(), cell.y() + kPlanMonthBoxTop + kPlanMonthBoxStep * n, kPlanMonthBoxWidth,
                         kPlanMonthBoxHeight);
        // A load level without a colour (-1) or a unit without a load level leaves the box white.
        box.Filled = !colour->IsNull() && colour->AsInteger() != -1;
        box.Color = box.Filled ? TColor(colour->AsInteger()) : clWhite;
        box.Sport = sport->AsString();
        // The sport label sits 22 px below the cell's top, 6 px inside its box, and moves down
        // with the box.
        box.SportPos = QPoint(cell.x() + 4, cell.y() + 22 + kPlanMonthBoxStep * n);
        sheet.Boxes.push_back(box);
    }
    units.Close();
    return sheet;
}
