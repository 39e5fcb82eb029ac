// FormatDateTime with the runtime's tokens (case-insensitive): c, d..dddddd, m..mmmm, yy, yyyy,
// h, hh, n, nn, s, ss, z, zzz, t, tt, am/pm, a/p, ampm, "/" and ":" for the settings'
// separators, and quoted text. "m" or "mm" right after an hour token means minutes. "[h]" and
// "[hh]" write every whole hour of the value, days included (a duration or pace of 142 hours
// shows "142", where "hh" shows the hour of its day, 22). A format of a time alone writes a
// negative value with its sign ("-00:14:24"), as the negative duration it is.
#include "platform/rtl/sysutils.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct Parts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0, DayOfWeek = 1;
    int64_t ElapsedHours = 0;  // every whole hour since day 0, for "[h]"
};

// The text being written, on the stack while it is short: a list formats a date or time for
// every row, and the text is made a string once, when it is whole.
class TextOut {
public:
    void operator+=(QChar c) { text_.append(c); }
    void operator+=(QStringView s) { text_.append(s.data(), s.size()); }
    void append(const QChar* chars, qsizetype n) { text_.append(chars, n); }
    QString text() const { return QString(text_.constData(), text_.size()); }

private:
    QVarLengthArray<QChar, 64> text_;
};

// The value with at least `digits` digits, zeros in front: written digit by digit, as dates are
// formatted for every row of a list.
void AppendNumber(TextOut& out, qint64 value, int digits)
{
    if (value < 0) {
        // The sign in front of the digits it pads: year -17 as "-0017".
        out += QLatin1Char('-') + QStringLiteral("%1").arg(-value, digits, 10, QLatin1Char('0'));
        return;
    }
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // Appended at once: a time writes three of them.
    QChar text[32];
    int length = 0;
    for (int k = std::clamp(digits - n, 0, 16); k > 0; --k)
        text[length++] = QLatin1Char('0');
    while (n > 0)
        text[length++] = QLatin1Char(reversed[--n]);
    out.append(text, length);
}

// A format character in upper case: the letters of the tokens are ASCII.
QChar Upper(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(u - (u'a' - u'A')));
    return u < 0x80 ? c : c.toUpper();
}

// The tokens after which "m" and "mm" mean minutes when they follow an hour.
bool IsToken(QChar c)
{
    switch (c.unicode()) {
    case u'Y':
    case u'M':
    case u'D':
    case u'H':
    case u'N':
    case u'S':
    case u'Z':
    case u'T':
    case u'C':
    case u'A':
        return true;
    default:
        return false;
    }
}

bool StartsWithNoCase(const QString& s, int pos, const char* what)
{
    return QStringView(s).mid(pos).startsWith(QLatin1String(what), Qt::CaseInsensitive);
}

// Whether the format holds an AM/PM token outside quoted text; then hours are shown on the
// 12-hour clock.
bool UsesTwelveHourClock(const QString& format)
{
    QChar quote;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if ((c == QLatin1Char('a') || c == QLatin1Char('A')) &&
                   (StartsWithNoCase(format, i, "am/pm") || StartsWithNoCase(format, i, "a/p") ||
                    StartsWithNoCase(format, i, "ampm"))) {
            return true;
        }
    }
    return false;
}

class DateTimeWriter {
public:
    DateTimeWriter(const Parts& parts, const TFormatSettings& fs) : p_(parts), fs_(fs) {}

    void Append(const QString& format, int level)
    {
        // Nested formats (c, t, ddddd...) go at most two levels deep, so a settings format that
        // names itself cannot recurse forever.
        if (level > 2)
            return;
        const bool twelveHour = UsesTwelveHourClock(format);
        QChar lastToken;
        const int n = format.size();
        int i = 0;
        while (i < n) {
            const QChar starter = format[i];
            const QChar c = Upper(starter);
            int count = 1;
            auto countRun = [&]() {
                while (i + count < n && Upper(format[i + count]) == c)
                    ++count;
            };
            switch (c.unicode()) {
            case u'Y':
                countRun();
                wroteDate_ = true;
                if (count <= 2)
                    AppendNumber(out_, p_.Year % 100, 2);
                else
                    AppendNumber(out_, p_.Year, 4);
                break;
            case u'M':
                countRun();
                if (lastToken == QLatin1Char('H') && count <= 2) {
                    AppendNumber(out_, p_.Min, count);
                    break;
                }
                wroteDate_ = true;
                if (count <= 2) {
                    AppendNumber(out_, p_.Month, count);
                } else if (count == 3) {
                    out_ += fs_.ShortMonthNames[p_.Month - 1];
                } else {
                    out_ += fs_.LongMonthNames[p_.Month - 1];
                }
                break;
            case u'D':
                countRun();
                wroteDate_ = true;
                switch (count) {
                case 1:
                case 2:
                    AppendNumber(out_, p_.Day, count);
                    break;
                case 3:
                    out_ += fs_.ShortDayNames[p_.DayOfWeek - 1];
                    break;
                case 4:
                    out_ += fs_.LongDayNames[p_.DayOfWeek - 1];
                    break;
                case 5:
                    Append(fs_.ShortDateFormat, level + 1);
                    break;
                default:
                    Append(fs_.LongDateFormat, level + 1);
                    break;
                }
                break;
            case u'H': {
                countRun();
                int h = p_.Hour;
                if (twelveHour) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                AppendNumber(out_, h, std::min(count, 2));
                break;
            }
            case u'N':
                countRun();
                AppendNumber(out_, p_.Min, std::min(count, 2));
                break;
            case u'S':
                countRun();
                AppendNumber(out_, p_.Sec, std::min(count, 2));
                break;
            case u'Z':
                countRun();
                AppendNumber(out_, p_.MSec, std::min(count, 3));
                break;
            case u'T':
                countRun();
                Append(count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, level + 1);
                break;
            case u'C':
                countRun();
                wroteDate_ = true;
                Append(fs_.ShortDateFormat, level + 1);
                if (p_.Hour != 0 || p_.Min != 0 || p_.Sec != 0) {
                    out_ += QLatin1Char(' ');
                    Append(fs_.LongTimeFormat, level + 1);
                }
                break;
            case u'A': {
                const bool pm = p_.Hour >= 12;
                if (StartsWithNoCase(format, i, "am/pm")) {
                    // Shown in the case the format writes it.
                    out_ += QStringView(format).mid(pm ? i + 3 : i, 2);
                    count = 5;
                } else if (StartsWithNoCase(format, i, "a/p")) {
                    out_ += format[pm ? i + 2 : i];
                    count = 3;
                } else if (StartsWithNoCase(format, i, "ampm")) {
                    out_ += pm ? fs_.TimePMString : fs_.TimeAMString;
                    count = 4;
                } else {
                    out_ += starter;
                }
                break;
            }
            case u'[': {
                // "[h]" or "[hh]": the elapsed hours, "[hh]" with two digits at least; anything
                // else in brackets is plain text. Read in place: a duration column writes it for
                // every row.
                int close = i + 1;
                while (close < n && close - i <= 2 && Upper(format[close]) == QLatin1Char('H'))
                    ++close;
                const int hours = close - i - 1;
                if (hours >= 1 && close < n && format[close] == QLatin1Char(']')) {
                    AppendNumber(out_, p_.ElapsedHours, hours);
                    count = close - i + 1;
                    lastToken = QLatin1Char('H');
                    i += count;
                    continue;
                }
                out_ += starter;
                break;
            }
            case u'/':
                out_ += fs_.DateSeparator;
                break;
            case u':':
                out_ += fs_.TimeSeparator;
                break;
            case u'"':
            case u'\'': {
                const int end = format.indexOf(starter, i + 1);
                const int stop = end < 0 ? n : end;
                out_ += QStringView(format).mid(i + 1, stop - i - 1);
                count = stop - i + (end < 0 ? 0 : 1);
                break;
            }
            default:
                out_ += starter;
                break;
            }
            if (IsToken(c))
                lastToken = c;
            i += count;
        }
    }

    QString Result() const { return out_.text(); }
    // Whether the format wrote a part of the date (a year, month, day or the date format).
    bool WroteDate() const { return wroteDate_; }

private:
    const Parts& p_;
    const TFormatSettings& fs_;
    TextOut out_;
    bool wroteDate_ = false;
};

// Whether the format may show a part of the date: a date token, or one that names a format of
// the settings. A time alone ("hh:nn:ss", written for every row of a recording) needs no
// calendar.
bool MayShowDate(const QString& format)
{
    for (const QChar ch : format) {
        switch (Upper(ch).unicode()) {
        case u'Y':
        case u'M':
        case u'D':
        case u'C':
        case u'T':
            return true;
        default:
            break;
        }
    }
    return format.isEmpty();
}

Parts PartsOf(TDateTime dt, bool elapsedHours, bool date)
{
    Parts p;
    if (date) {
        DecodeDate(dt, p.Year, p.Month, p.Day);
        p.DayOfWeek = DayOfWeek(dt);
    }
    DecodeTime(dt, p.Hour, p.Min, p.Sec, p.MSec);
    // Whole milliseconds as DecodeTime counts them, so the hours agree with "nn" and "ss".
    if (elapsedHours && std::isfinite(dt) && std::fabs(dt) <= 1e7)
        p.ElapsedHours = std::llabs(std::llround(dt * MSecsPerDay)) / 3600000;
    return p;
}

}  // namespace

QString FormatDateTime(const QString& format, TDateTime dt, const TFormatSettings& fs)
{
    const bool elapsed = format.contains(QLatin1Char('['));
    const QString shape = format.isEmpty() ? QStringLiteral("c") : format;
    const bool date = MayShowDate(shape);
    const Parts p = PartsOf(dt, elapsed, date);
    DateTimeWriter w(p, fs);
    w.Append(shape, 0);
    // A format of a time alone shows a negative value as the negative duration it is
    // ("-00:14:24"), where the time of its day would hide the sign.
    if (dt < 0 && !w.WroteDate()) {
        const Parts positive = PartsOf(-dt, elapsed, date);
        DateTimeWriter abs(positive, fs);
        abs.Append(shape, 0);
        return QLatin1Char('-') + abs.Result();
    }
    return w.Result();
}

QString FormatDateTime(const QString& format, TDateTime dt)
{
    return FormatDateTime(format, dt, FormatSettings());
}

QString DateToStr(TDateTime dt, const TFormatSettings& fs)
{
    return FormatDateTime(fs.ShortDateFormat, dt, fs);
}

QString DateToStr(TDateTime dt)
{
    return DateToStr(dt, FormatSettings());
}

QString TimeToStr(TDateTime dt, const TFormatSettings& fs)
{
    return FormatDateTime(fs.LongTimeFormat, dt, fs);
}

QString TimeToStr(TDateTime dt)
{
    return TimeToStr(dt, FormatSettings());
}

QString DateTimeToStr(TDateTime dt, const TFormatSettings& fs)
{
    // "c": the short date, and the long time only when the time is not midnight.
    return FormatDateTime(QStringLiteral("c"), dt, fs);
}

QString DateTimeToStr(TDateTime dt)
{
    return DateTimeToStr(dt, FormatSettings());
}
