#pragma once
// The runtime's date arithmetic that the Jet functions and their Format share: a TDateTime
// number split into its day and time and joined again, weekdays and weeks of the year.
#include <QDate>

namespace jetsql {

// Day 0 of a TDateTime number.
inline const QDate kEpoch{1899, 12, 30};

// A TDateTime split as the runtime splits it: whole days (towards zero) and the time of day
// (the fraction's absolute value, so -1.25 is the day before the epoch at 06:00).
struct Parts {
    QDate date;
    int ms = 0;  // milliseconds of the day
};

Parts split(double v);
double join(const QDate& d, qint64 ms);
// Sunday = 1 ... Saturday = 7, as Weekday gives it with the default first day.
int sundayFirst(const QDate& d);
// The weekday counted from firstDay (1 = Sunday; out of 1..7: Sunday).
int weekdayFrom(const QDate& d, int firstDay);
// Week of the year: firstWeek 1 = the week of 1 January, 2 = the first week with four days,
// 3 = the first full week.
int weekOfYear(const QDate& d, int firstDay, int firstWeek);

}  // namespace jetsql
