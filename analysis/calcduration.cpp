#include "analysis/calcduration.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <cstdlib>

#include "core/language.h"
#include "core/messageids.h"

namespace {

[[noreturn]] void notATime(const QString& text)
{
    throw EConvertError(QCoreApplication::translate("SysUtils", "'%1' ist keine gültige Zeit").arg(text));
}

// One part of the time: one or two digits, blanks around them allowed.
bool readPart(const QString& part, int max, int& value)
{
    const QString t = part.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    value = t.toInt();
    return value <= max;
}

}  // namespace

bool TryMaskTextToMs(const QString& text, int64_t& ms)
{
    QString t = text;
    const QChar sep = FormatSettings().TimeSeparator;
    if (sep != QLatin1Char(':'))
        t.replace(sep, QLatin1Char(':'));
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return false;
    int h = 0, m = 0, s = 0;
    if (!readPart(parts[0], 99, h) || !readPart(parts[1], 59, m) || !readPart(parts[2], 59, s))
        return false;
    ms = ((int64_t(h) * 60 + m) * 60 + s) * 1000;
    return true;
}

int64_t MaskTextToMs(const QString& text)
{
    int64_t ms = 0;
    if (!TryMaskTextToMs(text, ms))
        notATime(text);
    return ms;
}

int64_t DurationToMs(TDateTime duration)
{
    return int64_t(std::llround(duration * 86400000.0));
}

TDateTime MsToDuration(int64_t ms)
{
    return double(ms) / 86400000.0;
}

namespace {

// Every hour of the time, the fraction of a second dropped; a minus sign in front of a negative
// one of a second or more.
QString timeText(uint64_t magnitude, bool negative)
{
    const uint64_t sec = magnitude / 1000;
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(sec / 3600, 2, 10, QLatin1Char('0'))
                             .arg(sec / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(sec % 60, 2, 10, QLatin1Char('0'));
    // A negative duration of less than a second shows as no time at all, not as "-00:00:00".
    return negative && sec > 0 ? QLatin1Char('-') + text : text;
}

[[noreturn]] void tooLong(const QString& shown)
{
    throw ENotComputable(Format(LoadStr(msg::TimeTooLong), {shown}));
}

}  // namespace

QString MsToMaskText(int64_t ms)
{
    const uint64_t magnitude = ms < 0 ? uint64_t(0) - uint64_t(ms) : uint64_t(ms);
    const QString text = timeText(magnitude, ms < 0);
    if (magnitude > uint64_t(kMaxMaskDurationMs))
        tooLong(text);
    return text;
}

QString MsToMaskText(double ms)
{
    if (std::isnan(ms))
        throw EConvertError(QCoreApplication::translate("SysUtils", "Ungültiges Argument für Zeitkodierung"));
    if (std::isinf(ms))
        tooLong(ms < 0 ? QStringLiteral("-∞") : QStringLiteral("∞"));
    if (std::fabs(ms) >= 9.2e18) {
        // Past what milliseconds count whole: the hours as a number, then minutes and seconds.
        const double sec = std::floor(std::fabs(ms) / 1000.0);
        tooLong((ms < 0 ? QStringLiteral("-") : QString()) + FloatToStr(std::floor(sec / 3600.0)) +
                QStringLiteral(":%1:%2")
                    .arg(int(std::fmod(std::floor(sec / 60.0), 60.0)), 2, 10, QLatin1Char('0'))
                    .arg(int(std::fmod(sec, 60.0)), 2, 10, QLatin1Char('0')));
    }
    return MsToMaskText(int64_t(std::llround(ms)));
}
