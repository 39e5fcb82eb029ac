/*
 * Computes a maximum heart rate from age, sex and sport, splits a maximum into ten band bounds,
 * and gives a message for an age or maximum out of range.
 */
#include "analysis/heartrate.h"

#include <QCoreApplication>

#include "platform/rtl/sysutils.h"

int MaxHeartRate(int age, bool female, bool running)
{
    const int base = female ? 226 : 220;
    return running ? base - (2 * age) / 3 : base - age;
}

std::array<QString, 10> HeartRateBands(const QString& maximum)
{
    const int h = StrToInt(maximum);
    // Adjacent bands share a bound, e.g. a maximum of 180 gives 99–117, 117–135, 135–144, 144–162
    // and 162–180.
    const int bounds[9] = {h * 55 / 100, h * 65 / 100, h * 65 / 100, h * 75 / 100, h * 75 / 100,
                           h * 8 / 10,   h * 8 / 10,   h * 9 / 10,   h * 9 / 10};
    std::array<QString, 10> out;
    for (int i = 0; i < 9; ++i)
        out[size_t(i)] = QString::number(bounds[i]);
    out[9] = maximum;
    return out;
}

QString AgeImplausible(int age)
{
    if (age >= kMinAge && age <= kMaxAge)
        return QString();
    return QCoreApplication::translate("HeartRate", "Das Lebensalter muß zwischen %1 und %2 Jahren liegen.")
        .arg(kMinAge)
        .arg(kMaxAge);
}

QString MaxHeartRateImplausible(int maximum)
{
    if (maximum >= kMinMaxHeartRate && maximum <= kMaxMaxHeartRate)
        return QString();
    return QCoreApplication::translate("HeartRate",
                                       "Der Maximalpuls muß zwischen %1 und %2 Schlägen pro Minute liegen.")
        .arg(kMinMaxHeartRate)
        .arg(kMaxMaxHeartRate);
}
