// The readers' shared routines: geographic distance and time-zone bias.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <ctime>

#include "formats/readerutils.h"

namespace {

TEST(ReaderUtils, GeoDistance)
{
    EXPECT_NEAR(GeoDistance(50, 8, 51, 8), 111120, 0.01);         // one degree of latitude
    EXPECT_NEAR(GeoDistance(0, 10, 0, 11), 111120, 0.01);         // one degree along the equator
    EXPECT_NEAR(GeoDistance(0, -179.5, 0, 179.5), 111120, 0.01);  // across the date line
    EXPECT_NEAR(GeoDistance(60, 0, 60, 1), 55556, 5);             // shorter at 60° north
    // Equal points: 0, never NaN, however the rounding falls.
    for (auto [lat, lon] : {std::pair{48.137154, 11.576124}, {52.52, 13.405}, {-33.8688, 151.2093}, {0.0, 0.0}}) {
        const double d = GeoDistance(lat, lon, lat, lon);
        EXPECT_EQ(d, 0.0) << lat << "," << lon;
    }
    // Nearly equal points stay finite and tiny.
    const double near = GeoDistance(52.52, 13.405, 52.52, 13.405000001);
    EXPECT_FALSE(std::isnan(near));
    EXPECT_LT(near, 1.0);
}

TEST(ReaderUtils, TimeZoneBias)
{
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC);
    const QDateTime summer(QDate(2024, 7, 15), QTime(12, 0), Qt::UTC);
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone newYork("America/New_York");
    ASSERT_TRUE(berlin.isValid() && newYork.isValid());
    EXPECT_EQ(TimeZoneBias(berlin, winter), -60);
    EXPECT_EQ(TimeZoneBias(berlin, summer), -120);  // daylight time
    EXPECT_EQ(TimeZoneBias(newYork, winter), 300);
    EXPECT_EQ(TimeZoneBias(QTimeZone::utc(), summer), 0);
    EXPECT_EQ(TimeZoneBias(QTimeZone(), summer), 0);  // no zone known
}

// The bias now follows the system's zone: standard time, daylight time (the bias plus the
// daylight bias) and UTC, whichever the zone is in at the moment of the call.
TEST(ReaderUtils, GetTimeZoneBiasIsTheSystemZonesBiasNow)
{
    const QByteArray saved = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    struct Case {
        const char* tz;
        int standard;  // minutes to add to local standard time to get UTC
        int daylight;  // the same in daylight time
    };
    const Case cases[] = {
        {"Europe/Berlin", -60, -120}, {"America/New_York", 300, 240}, {"Asia/Kolkata", -330, -330}, {"UTC", 0, 0}};
    for (const Case& c : cases) {
        qputenv("TZ", c.tz);
        tzset();
        const QTimeZone zone(c.tz);
        ASSERT_TRUE(zone.isValid()) << c.tz;
        const bool daylight = zone.isDaylightTime(QDateTime::currentDateTimeUtc());
        const int bias = GetTimeZoneBias();
        if (zone.isDaylightTime(QDateTime::currentDateTimeUtc()) != daylight)
            continue;  // the clocks changed between the two questions
        EXPECT_EQ(bias, daylight ? c.daylight : c.standard) << c.tz;
    }
    if (hadTz)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
    tzset();
}

}  // namespace
