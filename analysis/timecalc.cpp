#include "analysis/timecalc.h"

#include "analysis/calcduration.h"
#include "core/language.h"
#include "core/messageids.h"

QString CalculateTimes(const QString& op, const QString& time1, const QString& time2, const QString& factor,
                       const TFormatSettings& fs)
{
    const int64_t t1 = MaskTextToMs(time1);
    if (op == QLatin1String("+"))
        return MsToMaskText(t1 + MaskTextToMs(time2));
    if (op == QLatin1String("-"))
        return MsToMaskText(t1 - MaskTextToMs(time2));
    const double f = StrToFloat(factor.trimmed(), fs);
    if (op == QLatin1String("*"))
        return MsToMaskText(double(t1) * f);
    // Floating division does not fail by itself: a factor of 0 is a valid number that gives no
    // time, and the calculator says so.
    if (f == 0)
        throw ENotComputable(LoadStr(msg::NoDivisionByZero));
    return MsToMaskText(double(t1) / f);
}

QString CalculateTimes(const QString& op, const QString& time1, const QString& time2, const QString& factor)
{
    return CalculateTimes(op, time1, time2, factor, FormatSettings());
}
