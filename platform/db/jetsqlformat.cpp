// Jet's Format and the runtime texts of values (CStr, '&'): date patterns, number patterns
// and the named formats.
#include "platform/db/jetsqlfunctions.h"

#include <QDate>
#include <QVariant>

#include <cmath>

#include "platform/db/jetsqldates.h"
#include "platform/db/jetsqlrewriter.h"

namespace jetsql {

namespace {

// A pattern is a date pattern when a date or time letter (d, m, y, h, n, s, w or q, in either
// case) stands outside double quotes and is not escaped by a backslash: "0.00" is a number pattern
// and "dd.mm" a date pattern.
bool isDatePattern(const QString& p)
{
    bool quoted = false;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i].toLower();
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (!quoted && QStringLiteral("dmyhnswq").contains(c))
            return true;
    }
    return false;
}

// Walks the pattern from left to right. At each position it copies a quoted literal or an escaped
// character, writes an AM/PM or A/P marker, or measures the run of one letter and writes the date
// or time part chosen by that letter and run length. For example, 45000.5 with "dd/mm/yyyy hh:nn"
// writes day, separator, month, separator, year and a space, then 12, the time separator and 00
// for the half day.
QString formatDate(double v, const QString& p, const TFormatSettings& fs)
{
    const Parts parts = split(v);
    const QDate& d = parts.date;
    const int h = parts.ms / 3600000, mi = parts.ms / 60000 % 60, s = parts.ms / 1000 % 60;
    const bool hasAmPm = p.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                         p.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    QString out;
    // With lastWasHour set, an m or mm right after an hour (or after an hour and ':') means
    // minutes instead of month.
    bool lastWasHour = false;
    int i = 0;
    // Counts the run of letter c in either case starting at i, so "dddd" gives 4.
    auto run = [&](QChar c) {
        int k = i;
        while (k < p.size() && p[k].toLower() == c)
            ++k;
        return k - i;
    };
    auto two = [](int x) { return QString::number(x).rightJustified(2, QLatin1Char('0')); };
    while (i < p.size()) {
        const QChar c = p[i];
        const QChar lc = c.toLower();
        // A quoted part is copied without its quotes, and an unclosed quote takes the rest of the
        // pattern.
        if (c == QLatin1Char('"')) {
            const int j = p.indexOf(QLatin1Char('"'), i + 1);
            out += p.mid(i + 1, (j < 0 ? p.size() : j) - i - 1);
            i = j < 0 ? p.size() : j + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < p.size()) {
            out += p[i + 1];
            i += 2;
            continue;
        }
        if (p.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const QString t = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += c.isLower() ? t.toLower() : t;
            i += 5;
            continue;
        }
        if (p.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            const QString t = h < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += c.isLower() ? t.toLower() : t;
            i += 3;
            continue;
        }
        const int n = run(lc);
        // For d, a run of 1 gives the day, 2 the zero-padded day, 3 the short day name and 4 the
        // long day name; 5 gives the short date and 6 or more the long date format.
        if (lc == QLatin1Char('d')) {
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += two(d.day());
            else if (n == 3)
                out += fs.ShortDayNames[sundayFirst(d) - 1];
            else if (n == 4)
                out += fs.LongDayNames[sundayFirst(d) - 1];
            else if (n == 5)
                out += DateToStr(std::trunc(v), fs);
            else
                out += FormatDateTime(fs.LongDateFormat, std::trunc(v), fs);
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            // Month names need mmm or mmmm, so only m and mm can be read as minutes.
            if (lastWasHour && n <= 2) {  // after an hour, m means minutes
                out += n == 1 ? QString::number(mi) : two(mi);
            } else if (n == 1)
                out += QString::number(d.month());
            else if (n == 2)
                out += two(d.month());
            else if (n == 3)
                out += fs.ShortMonthNames[d.month() - 1];
            else
                out += fs.LongMonthNames[d.month() - 1];
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('y')) {
            // A single y gives the day of the year, yy or yyy the two-digit year, and four or more
            // the year padded to four digits.
            if (n <= 1)
                out += QString::number(d.dayOfYear());
            else if (n <= 3)
                out += two(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('h')) {
            int hh = h;
            if (hasAmPm) {
                // On the 12-hour clock, 0 and 12 both show as 12 and 13 shows as 1.
                hh = h % 12;
                if (hh == 0)
                    hh = 12;
            }
            out += n == 1 ? QString::number(hh) : two(hh);
            i += n;
            lastWasHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += n == 1 ? QString::number(mi) : two(mi);
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += n == 1 ? QString::number(s) : two(s);
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('w')) {
            // A single w gives the weekday counted from Sunday = 1; ww and longer give the week of
            // the year, with Sunday as the first day and the week of 1 January as week 1.
            out += QString::number(n == 1 ? sundayFirst(d) : weekOfYear(d, 1, 1));
            i += n;
        } else if (lc == QLatin1Char('q')) {
            out += QString::number((d.month() - 1) / 3 + 1);
            i += n;
        } else if (lc == QLatin1Char('t') && n >= 5) {
            out += TimeToStr(parts.ms / MSecsPerDay, fs);
            i += n;
        } else if (c == QLatin1Char('/')) {
            out += fs.DateSeparator;
            ++i;
        } else if (c == QLatin1Char(':')) {
            out += fs.TimeSeparator;
            ++i;
            // keep lastWasHour so that "hh:mm" reads minutes
            continue;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Formats a number by a Format number pattern. It picks the section for the sign or for zero,
// splits that section into a literal prefix, a digit pattern and a suffix, rounds to the pattern's
// decimals, then lays out padding and grouping. For example, 1234.5 with "#,##0.00" gives maxDec 2
// and digits "1234.50", which become 1, thousand separator, 234, decimal separator, 50.
QString formatNumber(double v, QString p, const TFormatSettings& fs)
{
    // Sections: positive;negative;zero.
    const QStringList sections = p.split(QLatin1Char(';'));
    QString sec = sections[0];
    bool negative = v < 0;
    // A non-empty negative section takes the sign away: the value is formatted as positive, and
    // that section supplies its own literal text.
    if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
        sec = sections[1];
        v = -v;
        negative = false;
    }
    // The zero section applies only to an exact 0, tested before rounding.
    if (v == 0 && sections.size() > 2 && !sections[2].isEmpty())
        sec = sections[2];
    // Split into prefix, number pattern and suffix.
    int first = -1, last = -1;
    bool quoted = false;
    // first and last mark the digit pattern. It starts at the first unquoted 0 or #, and '.' or
    // ',' count only after that, so "Nr. 0" keeps "Nr. " as its prefix.
    for (int i = 0; i < sec.size(); ++i) {
        if (sec[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (sec[i] == QLatin1Char('0') || sec[i] == QLatin1Char('#') ||
                             ((sec[i] == QLatin1Char('.') || sec[i] == QLatin1Char(',')) && first >= 0))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Turns prefix and suffix into plain text: quotes are dropped, and a backslash takes the next
    // character as it is.
    auto literal = [](const QString& s) {
        QString out;
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('"'))
                continue;
            if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
                out += s[++i];
                continue;
            }
            out += s[i];
        }
        return out;
    };
    // A section without a digit placeholder is literal text only, such as a zero section "-".
    if (first < 0)
        return literal(sec);
    const QString prefix = sec.left(first), suffix = sec.mid(last + 1), num = sec.mid(first, last - first + 1);
    // A '%' anywhere in the section, quoted or not, scales the value by 100, so 0.125 with "0.00%"
    // gives 12, decimal separator, 50, then "%".
    if (sec.contains(QLatin1Char('%')))
        v *= 100;
    const int dot = num.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? num : num.left(dot);
    const QString fracPart = dot < 0 ? QString() : num.mid(dot + 1);
    // Places written as 0 are always shown and places written as # only when not zero; maxDec sets
    // the rounding and minDec how many trailing zeros stay.
    const int maxDec = int(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));
    const int minDec = int(fracPart.count(QLatin1Char('0')));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const bool group = intPart.contains(QLatin1Char(','));
    // Round half away from zero as Format does, at the shown decimals.
    const double f = std::pow(10.0, maxDec);
    // Rounds half away from zero, so 2.5 with "0" gives 3, not the even 2.
    const double r = std::round(std::fabs(v) * f) / f;
    QString digits = QString::number(r, 'f', maxDec);
    QString ip =
        dot < 0 || maxDec == 0 ? digits.section(QLatin1Char('.'), 0, 0) : digits.section(QLatin1Char('.'), 0, 0);
    QString fp = maxDec > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (fp.size() > minDec && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    // "#.##" shows 0.5 as decimal separator plus 5: a lone 0 is dropped when there is no 0
    // placeholder before the point, and the trailing 0 of "50" is chopped.
    if (ip == QLatin1String("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));
    if (group && fs.ThousandSeparator != QChar()) {
        // Separators are inserted from the right every three digits, so 1234567 becomes 1,234,567
        // with ',' as the separator.
        for (int k = int(ip.size()) - 3; k > 0; k -= 3)
            ip.insert(k, fs.ThousandSeparator);
    }
    QString out = ip;
    // The decimal separator is written when decimals remain, or when the pattern requires some
    // with 0 places.
    if (!fp.isEmpty() || (dot >= 0 && minDec > 0))
        out += fs.DecimalSeparator + fp;
    // No minus sign is written when the value rounds to zero: -0.004 with "0.00" shows 0, decimal
    // separator, 00.
    if (negative && r != 0)
        out.prepend(QLatin1Char('-'));
    return literal(prefix) + out + literal(suffix);
}

}  // namespace

QString NumberText(double value, const TFormatSettings& fs)
{
    return FloatToStr(value, fs);
}

QString DateTimeText(double value, const TFormatSettings& fs)
{
    const Parts p = split(value);
    const bool hasDate = std::trunc(value) != 0;
    if (!hasDate && p.ms != 0)
        return TimeToStr(p.ms / MSecsPerDay, fs);
    if (p.ms == 0)
        return DateToStr(value, fs);
    return DateToStr(value, fs) + QLatin1Char(' ') + TimeToStr(p.ms / MSecsPerDay, fs);
}

// Chooses by pattern: empty, a named format (case and surrounding spaces ignored), a date pattern,
// or else a number pattern. Text values are first read with TextToDateTime or TextToNumber; when
// that fails, a named format falls through to the later tests, and a custom pattern returns the
// text unchanged.
QString FormatValue(const QVariant& value, const QString& pattern, bool valueIsDate, const TFormatSettings& fs)
{
    // Null and invalid values give an empty text, not Null.
    if (value.isNull() || !value.isValid())
        return QString();
    const QString named = pattern.trimmed().toLower();
    double num = 0;
    const bool isText = value.typeId() == QMetaType::QString;
    auto asDate = [&](double& d) {
        if (isText)
            return TextToDateTime(value.toString(), fs, d);
        d = value.toDouble();
        return true;
    };
    auto asNumber = [&](double& d) {
        if (isText)
            return TextToNumber(value.toString(), fs, d);
        d = value.toDouble();
        return true;
    };
    // Without a pattern, a date value shows as DateTimeText, other text as it is, and numbers as
    // NumberText.
    if (named.isEmpty()) {
        if (valueIsDate && asDate(num))
            return DateTimeText(num, fs);
        return isText ? value.toString() : NumberText(value.toDouble(), fs);
    }
    if (named == QLatin1String("general date") && asDate(num))
        return DateTimeText(num, fs);
    if (named == QLatin1String("short date") && asDate(num))
        return DateToStr(num, fs);
    if ((named == QLatin1String("long date") || named == QLatin1String("medium date")) && asDate(num))
        return FormatDateTime(fs.LongDateFormat, num, fs);
    if ((named == QLatin1String("long time") || named == QLatin1String("medium time")) && asDate(num))
        return TimeToStr(split(num).ms / MSecsPerDay, fs);
    // Short time is hours and minutes on the 24-hour clock, since "hh:nn" has no AM/PM marker.
    if (named == QLatin1String("short time") && asDate(num))
        return formatDate(num, QStringLiteral("hh:nn"), fs);
    if (named == QLatin1String("general number") && asNumber(num))
        return NumberText(num, fs);
    if ((named == QLatin1String("fixed")) && asNumber(num))
        return formatNumber(num, QStringLiteral("0.00"), fs);
    if ((named == QLatin1String("standard") || named == QLatin1String("currency")) && asNumber(num))
        return formatNumber(num, QStringLiteral("#,##0.00"), fs);
    if (named == QLatin1String("percent") && asNumber(num))
        return formatNumber(num, QStringLiteral("0.00%"), fs);
    // Yes/No, True/False and On/Off write the first word for a nonzero value and the second for
    // zero, with its first letter in upper case, so 2 with "yes/no" gives "Yes".
    if ((named == QLatin1String("yes/no") || named == QLatin1String("true/false") ||
         named == QLatin1String("on/off")) &&
        asNumber(num)) {
        const QStringList t = named.split(QLatin1Char('/'));
        const QString r = num != 0 ? t[0] : t[1];
        return r.left(1).toUpper() + r.mid(1);
    }
    // A date pattern applied to text that does not read as a date returns the text unchanged.
    if (isDatePattern(pattern)) {
        if (asDate(num))
            return formatDate(num, pattern, fs);
        return value.toString();
    }
    if (asNumber(num))
        return formatNumber(num, pattern, fs);
    return value.toString();
}

}  // namespace jetsql
