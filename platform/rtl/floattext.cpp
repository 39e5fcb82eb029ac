// Decimal digits of doubles and the runtime's FloatToText; FloatToStr is its general form.
#include "platform/rtl/floattext.h"

#include "platform/rtl/sysutils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMaxPrecision = 15;

// Inserts the thousand separator into a run of integer digits.
QString GroupThousands(const QString& digits, QChar separator)
{
    if (separator.isNull())
        return digits;
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const int rest = digits.size() - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            out += separator;
    }
    return out;
}

QString ExponentText(int exponent, bool alwaysSign, int minDigits)
{
    QString out = exponent < 0 ? QStringLiteral("-") : (alwaysSign ? QStringLiteral("+") : QString());
    QString digits = QString::number(std::abs(exponent));
    while (digits.size() < minDigits)
        digits.prepend(QLatin1Char('0'));
    return out + digits;
}

// The significant digits and decimal exponent of a value that is a whole number of thousandths
// below 10^11 (a weight, a distance, a count: most values shown), without the 15-digit
// expansion. Such a value is the double nearest to n / 10^k with n of at most 14 digits; the
// nearest 15-digit decimal to it is n / 10^k itself, which is what the expansion would give.
bool FewDecimalsDigits(double value, QByteArray& digits, int& exponent)
{
    if (!(std::fabs(value) < 1e11))
        return false;
    static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0};
    for (int k = 0; k < 4; ++k) {
        const double whole = std::nearbyint(value * kScales[k]);
        if (whole / kScales[k] != value)
            continue;
        char text[24];
        const char* end = std::to_chars(text, text + sizeof text, qulonglong(std::fabs(whole))).ptr;
        exponent = int(end - text) - k;
        while (end > text && end[-1] == '0')
            --end;
        digits = QByteArray(text, end - text);
        return true;
    }
    return false;
}

}  // namespace

// Integer and fraction digits of a FloatDecimal in plain notation.
void SplitDigits(const FloatDecimal& d, QString& intPart, QString& fracPart)
{
    const QString digits = QString::fromLatin1(d.Digits);
    if (d.Exponent > 0) {
        intPart = digits.left(d.Exponent);
        while (intPart.size() < d.Exponent)
            intPart += QLatin1Char('0');
        fracPart = digits.mid(d.Exponent);
    } else {
        intPart.clear();
        fracPart = digits.isEmpty() ? QString() : QString(-d.Exponent, QLatin1Char('0')) + digits;
    }
}

FloatDecimal FloatToDecimal(double value, int precision, int decimals)
{
    FloatDecimal d;
    if (!std::isfinite(value)) {
        d.Special = true;
        d.Negative = value < 0;
        return d;
    }
    d.Negative = std::signbit(value);
    if (value == 0.0)
        return d;
    // A value of few decimals whose digits all stand within the precision asked: no rounding.
    {
        QByteArray digits;
        int exponent = 0;
        if (FewDecimalsDigits(value, digits, exponent) &&
            std::min({precision, kMaxPrecision, exponent + std::min(decimals, 9999)}) >= digits.size()) {
            d.Digits = digits;
            d.Exponent = exponent;
            return d;
        }
    }
    // The 15 significant digits the runtime works from, correctly rounded from the binary value.
    // As printf's "%.14e" writes them.
    char buf[40];
    *std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, kMaxPrecision - 1).ptr =
        '\0';
    QByteArray digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    int exponent = std::atoi(p + 1) + 1;

    // Round half away from zero on those decimal digits.
    int keep = std::min({precision, kMaxPrecision, exponent + std::min(decimals, 9999)});
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i < 0) {
                digits.prepend('1');
                digits.truncate(std::max(keep, 1));
                ++exponent;
            } else {
                ++digits[i];
            }
        }
    }
    while (!digits.isEmpty() && digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty())
        exponent = 0;
    d.Digits = digits;
    d.Exponent = exponent;
    return d;
}

QString SpecialFloatText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString FloatToText(double value, FloatTextFormat format, int precision, int digits, const TFormatSettings& fs)
{
    if (!std::isfinite(value))
        return SpecialFloatText(value);
    precision = std::clamp(precision, 1, kMaxPrecision);
    const QChar point = fs.DecimalSeparator;

    if (format == FloatTextFormat::Fixed || format == FloatTextFormat::Number) {
        digits = std::clamp(digits, 0, 18);
        const FloatDecimal d = FloatToDecimal(value, kMaxPrecision, digits);
        if (d.Exponent <= kMaxPrecision) {
            QString intPart, fracPart;
            SplitDigits(d, intPart, fracPart);
            if (intPart.isEmpty())
                intPart = QStringLiteral("0");
            if (format == FloatTextFormat::Number)
                intPart = GroupThousands(intPart, fs.ThousandSeparator);
            while (fracPart.size() < digits)
                fracPart += QLatin1Char('0');
            QString out = (d.Negative && !d.Digits.isEmpty()) ? QStringLiteral("-") : QString();
            out += intPart;
            if (digits > 0)
                out += point + fracPart;
            return out;
        }
        // Too large for plain notation: the general form, as the runtime falls back to.
        format = FloatTextFormat::General;
        digits = 0;
    }

    const FloatDecimal d = FloatToDecimal(value, precision, 9999);
    const QString sign = (d.Negative && !d.Digits.isEmpty()) ? QStringLiteral("-") : QString();
    // The digits as a text only where a form writes them so; plain notation writes them itself.
    auto digitText = [&d] { return QString::fromLatin1(d.Digits); };

    if (format == FloatTextFormat::Exponent) {
        const QString ds = digitText();
        QString mantissa = ds;
        while (mantissa.size() < precision)
            mantissa += QLatin1Char('0');
        const int exponent = d.Digits.isEmpty() ? 0 : d.Exponent - 1;
        QString out = sign + mantissa.left(1);
        if (mantissa.size() > 1)
            out += point + mantissa.mid(1);
        return out + QLatin1Char('E') + ExponentText(exponent, true, std::max(digits, 0));
    }

    // General.
    if (d.Digits.isEmpty())
        return QStringLiteral("0");
    if (d.Exponent > precision || d.Exponent < -3) {
        const QString ds = digitText();
        QString out = sign + ds.left(1);
        if (ds.size() > 1)
            out += point + ds.mid(1);
        return out + QLatin1Char('E') + ExponentText(d.Exponent - 1, false, digits);
    }
    // Plain notation, written straight into the one text: a long list formats thousands of them.
    // At most a sign, 15 digits, 3 leading zeros, a point and the zeros that fill the integer
    // part up to the precision.
    QChar text[2 * kMaxPrecision + 8];
    qsizetype n = 0;
    if (d.Negative)
        text[n++] = QLatin1Char('-');
    const qsizetype count = d.Digits.size();
    if (d.Exponent > 0) {
        for (qsizetype i = 0; i < d.Exponent; ++i)
            text[n++] = QLatin1Char(i < count ? d.Digits[i] : '0');
        if (count > d.Exponent) {
            text[n++] = point;
            for (qsizetype i = d.Exponent; i < count; ++i)
                text[n++] = QLatin1Char(d.Digits[i]);
        }
    } else {
        text[n++] = QLatin1Char('0');
        text[n++] = point;
        for (int i = d.Exponent; i < 0; ++i)
            text[n++] = QLatin1Char('0');
        for (qsizetype i = 0; i < count; ++i)
            text[n++] = QLatin1Char(d.Digits[i]);
    }
    return QString(text, n);
}

QString FloatToStr(double value, const TFormatSettings& fs)
{
    return FloatToText(value, FloatTextFormat::General, kMaxPrecision, 0, fs);
}

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings());
}
