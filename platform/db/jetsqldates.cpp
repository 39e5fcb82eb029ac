/*
 * Splits a TDateTime number into its date and milliseconds of the day and joins the two back, and
 * numbers weekdays and weeks from a chosen first day; weekOfYear builds on weekdayFrom, which
 * builds on sundayFirst.
 */
#include "platform/db/jetsqldates.h"

#include <cmath>

#include "platform/rtl/sysutils.h"

namespace jetsql {

Parts split(double v)
{
    Parts p;
    double days = std::trunc(v);
    qint64 ms = qint64(std::llround(std::fabs(v - days) * MSecsPerDay));
    // Rounding can reach a whole day (a fraction within half a millisecond of 1), which is carried
    // into the days, away from zero.
    if (ms >= qint64(MSecsPerDay)) {
        ms -= qint64(MSecsPerDay);
        days += v < 0 ? -1 : 1;
    }
    p.date = kEpoch.addDays(qint64(days));
    p.ms = int(ms);
    return p;
}

double join(const QDate& d, qint64 ms)
{
    const double days = double(kEpoch.daysTo(d));
    return days < 0 ? days - ms / MSecsPerDay : days + ms / MSecsPerDay;
}

int sundayFirst(const QDate& d)
{
    // Qt counts Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday gives 6 % 7 + 1 =
    // 7.
    return d.dayOfWeek() % 7 + 1;
}

int weekdayFrom(const QDate& d, int firstDay)
{
    if (firstDay < 1 || firstDay > 7)
        firstDay = 1;
    return (sundayFirst(d) - firstDay + 7) % 7 + 1;
}

int weekOfYear(const QDate& d, int firstDay, int firstWeek)
{
    auto week1Start = [&](int year) {
        const QDate jan1(year, 1, 1);
        const int offset = weekdayFrom(jan1, firstDay) - 1;
        QDate start = jan1.addDays(-offset);
        if ((firstWeek == 2 && 7 - offset < 4) || (firstWeek == 3 && offset != 0))
            start = start.addDays(7);
        return start;
    };
    QDate start = week1Start(d.year());
    if (d < start)
        start = week1Start(d.year() - 1);
    else if (firstWeek != 1 && d >= week1Start(d.year() + 1))
        return 1;
    return int(start.daysTo(d) / 7) + 1;
}

}  // namespace jetsql
