#include "formats/readerutils.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

TFormatSettings GetGermanFormatSettings()
{
    return GermanFormatSettings();
}

TFormatSettings GetEnglishFormatSettings()
{
    return USFormatSettings();
}

int TimeZoneBias(const QTimeZone& zone, const QDateTime& at)
{
    return -zone.offsetFromUtc(at) / 60;
}

int GetTimeZoneBias()
{
    return TimeZoneBias(QTimeZone::systemTimeZone(), QDateTime::currentDateTime());
}

double GeoDistance(double lat1, double lon1, double lat2, double lon2)
{
    if (lat1 == lat2 && lon1 == lon2)
        return 0;
    const long double rad = 3.14159265358979323846264338327950288L / 180.0L;
    const long double p1 = lat1 * rad;
    const long double p2 = lat2 * rad;
    long double a = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(std::fabs(lon1 - lon2) * rad);
    // Rounding can push the cosine of a tiny angle just past 1; the arc cosine of that would be
    // undefined for two equal points.
    a = std::clamp(a, -1.0L, 1.0L);
    const long double degrees = std::acos(a) / rad;
    return double(degrees * 111.12L * 1000.0L);
}
