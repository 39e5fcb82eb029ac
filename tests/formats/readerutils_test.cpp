// The readers' shared routines: geographic distance and time-zone bias.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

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
}

}  // namespace
