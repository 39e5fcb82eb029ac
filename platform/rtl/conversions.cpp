// Text to number and date conversions of sysutils.h with the runtime's errors.
#include "platform/rtl/sysutils.h"

#include <QCoreApplication>
#include <QStringList>

#include <charconv>
#include <climits>
#include <cmath>

namespace {

// The messages are marked with QT_TRANSLATE_NOOP at the call and translated here.
[[noreturn]] void ConvertError(const char* message, const QString& s)
{
    // The message is looked up in the "SysUtils" translation context before the offending text
    // replaces its %1, so the text each caller passes is only the lookup key.
    throw EConvertError(QCoreApplication::translate("SysUtils", message).arg(s));
}

// Only space and tab count as blanks; any other whitespace, such as a line break, makes the
// parsers fail.
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Reads an integer: leading blanks, a sign, decimal digits or "$" and hex digits, nothing after.
// Hex values fill the bits of `bits` wide numbers, so "$FFFFFFFF" is -1 as a 32-bit integer.
bool ParseInteger(const QString& s, int bits, int64_t& value)
{
    int i = 0;
    const int n = s.size();
    while (i < n && IsBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    // A "$" is recognised only after the sign, so "-$10" parses but "$-10" does not.
    const bool hex = i < n && s[i] == QLatin1Char('$');
    if (hex)
        ++i;
    // Text that is empty, all blanks, or only a sign and "$" has no digits and fails here.
    if (i >= n)
        return false;
    // The largest magnitude accepted. For 32-bit decimals it is 2147483647, or 2147483648 when
    // negative so that the minimum fits. For hex it is the whole unsigned range of the width,
    // 4294967295 for 32 bits.
    const uint64_t limit =
        hex ? (bits == 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1) : (uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
    uint64_t magnitude = 0;
    for (; i < n; ++i) {
        int d;
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        const uint64_t base = hex ? 16 : 10;
        // The check comes before the multiplication, so the magnitude never passes the limit. With
        // limit 2147483647, "2147483648" fails at its last digit because 214748364 > (2147483647 -
        // 8) / 10 = 214748363, while "2147483647" passes.
        if (magnitude > (limit - d) / base)
            return false;
        magnitude = magnitude * base + d;
    }
    // A 32-bit hex value above 7FFFFFFF wraps to negative before the sign is applied, so
    // "-$FFFFFFFF" gives 1.
    if (hex) {
        // Two's complement of the given width, as the runtime reads hex constants.
        int64_t v = bits == 64 ? static_cast<int64_t>(magnitude)
                               : static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(magnitude)));
        value = negative ? -v : v;
    } else {
        // Negation is done in unsigned arithmetic, so "-9223372036854775808" with its magnitude of
        // 2^63 becomes INT64_MIN without signed overflow.
        value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    }
    return true;
}

// The runtime's TextToFloat: blanks around, a sign, digits with the settings' decimal separator
// (no thousand separators) and an optional exponent.
bool ParseFloat(const QString& s, double& value, const TFormatSettings& fs)
{
    int i = 0, n = s.size();
    while (i < n && IsBlank(s[i]))
        ++i;
    // Trailing blanks are dropped here as well, whereas ParseInteger rejects them.
    while (n > i && IsBlank(s[n - 1]))
        --n;
    // text collects a C-locale copy of the number for std::from_chars: the digits, a "." in place
    // of the settings' separator, and "e".
    std::string text;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        if (s[i] == QLatin1Char('-'))
            text += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            text += char(c.unicode());
            digits = true;
        } else if (c == fs.DecimalSeparator && !point) {
            text += '.';
            point = true;
        } else {
            break;
        }
    }
    // A lone separator has no digits and fails, but ",5" and "5," are accepted.
    if (!digits)
        return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        text += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            text += char(s[i++].unicode());
        bool expDigits = false;
        for (; i < n && s[i].unicode() >= u'0' && s[i].unicode() <= u'9'; ++i) {
            text += char(s[i].unicode());
            expDigits = true;
        }
        // An "e" must be followed by digits, so "1e" and "1e+" fail.
        if (!expDigits)
            return false;
    }
    if (i != n)
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // An exponent that is too large, as in "1e400", fails: from_chars reports it as out of range,
    // and any non-finite result is refused too.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// A scanner over the text to read dates and times the runtime's way: blanks are skipped before
// every number and separator.
class Scanner {
public:
    // The scanner keeps a reference to s, so the string must outlive it.
    explicit Scanner(const QString& s) : s_(s) {}

    void Blanks()
    {
        while (pos_ < s_.size() && IsBlank(s_[pos_]))
            ++pos_;
    }
    // Trailing blanks are skipped, so "24.12.2003  " counts as fully read.
    bool AtEnd()
    {
        Blanks();
        return pos_ >= s_.size();
    }
    // Up to four digits; `length` tells how many were read.
    bool Number(int& value, int& length)
    {
        Blanks();
        value = 0;
        length = 0;
        while (pos_ < s_.size() && s_[pos_].unicode() >= u'0' && s_[pos_].unicode() <= u'9') {
            // A fifth digit fails the whole number, so "12345" is rejected rather than read as
            // 1234 followed by 5.
            if (length == 4)
                return false;
            value = value * 10 + (s_[pos_].unicode() - u'0');
            ++length;
            ++pos_;
        }
        return length > 0;
    }
    bool Char(QChar c)
    {
        Blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Text(const QString& text)
    {
        // An empty AM or PM string from the settings never matches, so the literal "AM"/"PM"
        // alternatives in ScanTime get their turn.
        if (text.isEmpty())
            return false;
        Blanks();
        // Matching ignores case, so "pm" matches "PM".
        if (QStringView(s_).mid(pos_).startsWith(text, Qt::CaseInsensitive)) {
            pos_ += text.size();
            return true;
        }
        return false;
    }
    // Pos and SetPos let a caller undo a partial read.
    int Pos() const { return pos_; }
    void SetPos(int p) { pos_ = p; }

private:
    const QString& s_;
    int pos_ = 0;
};

enum class DateOrder { MDY, DMY, YMD };

// The order of day, month and year is the order of their first letters in the short date format.
DateOrder OrderOf(const QString& shortDateFormat)
{
    // For "yyyy/MM/dd" the first of these letters is y, giving YMD. A format without d, m or y
    // falls back to MDY.
    for (QChar c : shortDateFormat) {
        switch (c.toUpper().unicode()) {
        case u'D':
            return DateOrder::DMY;
        case u'M':
            return DateOrder::MDY;
        case u'Y':
            return DateOrder::YMD;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

bool ScanDate(Scanner& sc, TDateTime& value, const TFormatSettings& fs)
{
    // n3 and l3 are used only after a third number has been scanned and haveYear is set.
    int n1, n2, n3, l1, l2, l3 = 0;
    // At least two numbers joined by the date separator are required, so "24" alone fails.
    if (!(sc.Number(n1, l1) && sc.Char(fs.DateSeparator) && sc.Number(n2, l2)))
        return false;
    const DateOrder order = OrderOf(fs.ShortDateFormat);
    int y, m, d, yearLength;
    bool haveYear = false;
    if (sc.Char(fs.DateSeparator)) {
        // The position is kept so that a failed third number can be undone, leaving the rest for a
        // following time.
        const int afterSeparator = sc.Pos();
        if (sc.Number(n3, l3)) {
            haveYear = true;
            // A closing separator, as in "2003. 3. 4." of some locales' short dates.
            sc.Char(fs.DateSeparator);
        } else {
            // "24.12." : a day and month closed by the separator, as German dates are written.
            sc.SetPos(afterSeparator);
            // A closing separator without a year is refused for year-first formats.
            if (order == DateOrder::YMD)
                return false;
        }
    }
    if (haveYear) {
        switch (order) {
        case DateOrder::MDY:
            y = n3, yearLength = l3, m = n1, d = n2;
            break;
        case DateOrder::DMY:
            y = n3, yearLength = l3, m = n2, d = n1;
            break;
        case DateOrder::YMD:
        default:
            y = n1, yearLength = l1, m = n2, d = n3;
            break;
        }
    } else {
        // With no year given, the current year is used. A yearLength of 4 keeps it out of the
        // two-digit window.
        y = YearOf(Date());
        yearLength = 4;
        if (order == DateOrder::DMY)
            d = n1, m = n2;
        else
            m = n1, d = n2;
    }
    // A year counts as two-digit only when it was written with at most two digits, so "0099" stays
    // year 99.
    if (y <= 99 && yearLength <= 2) {
        // Two-digit years fall into the window of TwoDigitYearCenturyWindow years before today.
        const int base = YearOf(Date()) - fs.TwoDigitYearCenturyWindow;
        // With a window of 50 and a base of 1975, "03" becomes 1903, which is below the base, so
        // it becomes 2003; "80" becomes 1980 and stays. A window of 0 keeps the current century
        // with no shift.
        y += base / 100 * 100;
        if (fs.TwoDigitYearCenturyWindow > 0 && y < base)
            y += 100;
    }
    // Month and day go to TryEncodeDate unchecked, and its result decides success.
    return TryEncodeDate(y, m, d, value);
}

bool ScanTime(Scanner& sc, TDateTime& value, const TFormatSettings& fs)
{
    // An AM/PM marker may stand before the hour or after the time. baseHour stays -1 when there is
    // neither.
    int baseHour = -1;
    // The settings' strings are tried before the literal "AM" and "PM".
    if (sc.Text(fs.TimeAMString) || sc.Text(QStringLiteral("AM")))
        baseHour = 0;
    else if (sc.Text(fs.TimePMString) || sc.Text(QStringLiteral("PM")))
        baseHour = 12;
    int hour, min = 0, sec = 0, msec = 0, length;
    if (!sc.Number(hour, length))
        return false;
    // Minutes and seconds are optional, so "9" alone is accepted, but every separator must be
    // followed by a number.
    if (sc.Char(fs.TimeSeparator)) {
        if (!sc.Number(min, length))
            return false;
        if (sc.Char(fs.TimeSeparator)) {
            if (!sc.Number(sec, length))
                return false;
            if (sc.Char(fs.DecimalSeparator)) {
                // Fractions of a second: "5" is 500 ms.
                if (!sc.Number(msec, length) || length > 3)
                    return false;
                // The value is scaled by the number of digits read: "05" is 50 ms and "123" stays
                // 123.
                for (; length < 3; ++length)
                    msec *= 10;
            }
        }
    }
    // A trailing marker is looked for only when none came before the hour.
    if (baseHour < 0) {
        if (sc.Text(fs.TimeAMString) || sc.Text(QStringLiteral("AM")))
            baseHour = 0;
        else if (sc.Text(fs.TimePMString) || sc.Text(QStringLiteral("PM")))
            baseHour = 12;
    }
    if (baseHour >= 0) {
        // With a marker the hour must be 1 to 12. 12 maps to 0, so "12 AM" is hour 0, "12 PM" is
        // hour 12 and "1 PM" is 13.
        if (hour == 0 || hour > 12)
            return false;
        if (hour == 12)
            hour = 0;
        hour += baseHour;
    }
    // The fields go unchecked to TryEncodeTime, whose result decides success.
    return TryEncodeTime(hour, min, sec, msec, value);
}

// Reads the whole of s with one scan routine; value stays as it was when s is not that alone.
bool ScanWhole(const QString& s, TDateTime& value, const TFormatSettings& fs,
               bool (*scan)(Scanner&, TDateTime&, const TFormatSettings&))
{
    Scanner sc(s);
    TDateTime v;
    // The scan must reach the end of the text, allowing trailing blanks. Only then is the result
    // written to value.
    if (!scan(sc, v, fs) || !sc.AtEnd())
        return false;
    value = v;
    return true;
}

}  // namespace

bool TryStrToInt(const QString& s, int& value)
{
    int64_t v;
    if (!ParseInteger(s, 32, v))
        return false;
    // The 32-bit parse keeps v within int range, so this cast loses nothing; "$FFFFFFFF" already
    // arrives here as -1.
    value = static_cast<int>(v);
    return true;
}

bool TryStrToInt64(const QString& s, int64_t& value)
{
    return ParseInteger(s, 64, value);
}

int StrToInt(const QString& s)
{
    int v;
    if (!TryStrToInt(s, v))
        ConvertError(QT_TRANSLATE_NOOP("SysUtils", "'%1' ist kein gültiger Integerwert"), s);
    return v;
}

int64_t StrToInt64(const QString& s)
{
    int64_t v;
    if (!TryStrToInt64(s, v))
        ConvertError(QT_TRANSLATE_NOOP("SysUtils", "'%1' ist kein gültiger Integerwert"), s);
    return v;
}

// Any failure, overflow included, yields def.
int StrToIntDef(const QString& s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& fs)
{
    return ParseFloat(s, value, fs);
}

bool TryStrToFloat(const QString& s, double& value)
{
    return TryStrToFloat(s, value, FormatSettings());
}

double StrToFloat(const QString& s, const TFormatSettings& fs)
{
    double v;
    if (!TryStrToFloat(s, v, fs))
        ConvertError(QT_TRANSLATE_NOOP("SysUtils", "'%1' ist kein gültiger Gleitkommawert"), s);
    return v;
}

double StrToFloat(const QString& s)
{
    return StrToFloat(s, FormatSettings());
}

bool TryStrToDate(const QString& s, TDateTime& value, const TFormatSettings& fs)
{
    return ScanWhole(s, value, fs, ScanDate);
}

bool TryStrToDate(const QString& s, TDateTime& value)
{
    return TryStrToDate(s, value, FormatSettings());
}

TDateTime StrToDate(const QString& s, const TFormatSettings& fs)
{
    TDateTime v;
    if (!TryStrToDate(s, v, fs))
        ConvertError(QT_TRANSLATE_NOOP("SysUtils", "'%1' ist kein gültiges Datum"), s);
    return v;
}

TDateTime StrToDate(const QString& s)
{
    return StrToDate(s, FormatSettings());
}

bool TryStrToTime(const QString& s, TDateTime& value, const TFormatSettings& fs)
{
    return ScanWhole(s, value, fs, ScanTime);
}

bool TryStrToTime(const QString& s, TDateTime& value)
{
    return TryStrToTime(s, value, FormatSettings());
}

TDateTime StrToTime(const QString& s, const TFormatSettings& fs)
{
    TDateTime v;
    if (!TryStrToTime(s, v, fs))
        ConvertError(QT_TRANSLATE_NOOP("SysUtils", "'%1' ist keine gültige Zeit"), s);
    return v;
}

TDateTime StrToTime(const QString& s)
{
    return StrToTime(s, FormatSettings());
}

bool TryStrToDateTime(const QString& s, TDateTime& value, const TFormatSettings& fs)
{
    // A date, a date followed by a time, or a time alone.
    Scanner sc(s);
    // time starts at 0, so a date alone has no time part.
    TDateTime date, time = 0;
    // A date must be followed by the end of the text or by a time that reaches the end. Otherwise
    // the whole text is read again from the start as a time alone, so "24.12.2003 x" fails both
    // ways.
    if (ScanDate(sc, date, fs) && (sc.AtEnd() || (ScanTime(sc, time, fs) && sc.AtEnd()))) {
        // For a date below zero the time is subtracted, so the fraction adds to the magnitude on
        // the same side as the date.
        value = date >= 0 ? date + time : date - time;
        return true;
    }
    // value keeps its old content when this fails too.
    return TryStrToTime(s, value, fs);
}

bool TryStrToDateTime(const QString& s, TDateTime& value)
{
    return TryStrToDateTime(s, value, FormatSettings());
}

TDateTime StrToDateTime(const QString& s, const TFormatSettings& fs)
{
    TDateTime v;
    if (!TryStrToDateTime(s, v, fs))
        ConvertError(QT_TRANSLATE_NOOP("SysUtils", "'%1' ist kein gültiges Datum und Zeit"), s);
    return v;
}

TDateTime StrToDateTime(const QString& s)
{
    return StrToDateTime(s, FormatSettings());
}

QString DigitsWithDateSeparators(const QString& typed, const TFormatSettings& fs)
{
    // Only a trimmed run of exactly six or eight digits is split. Anything else is returned as
    // typed, untrimmed.
    const QString t = typed.trimmed();
    if (t.size() != 6 && t.size() != 8)
        return typed;
    for (QChar c : t)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return typed;
    // The parts come in the order their letters first appear in the short date format; the
    // year takes what the day and the month leave (two or four digits).
    QString order;
    // Collects d, m and y in order of first appearance, ignoring case, so "dd.MM.yyyy" gives
    // "dmy".
    for (QChar c : fs.ShortDateFormat) {
        const QChar part = c.toLower();
        if ((part == u'd' || part == u'm' || part == u'y') && !order.contains(part))
            order += part;
    }
    // A format lacking one of the three letters leaves the input alone.
    if (order.size() != 3)
        return typed;
    // Day and month take two digits each. With "dmy" and ".", "24122003" becomes "24.12.2003" and
    // "241203" becomes "24.12.03".
    const int yearLength = int(t.size()) - 4;
    QStringList parts;
    int at = 0;
    for (QChar part : order) {
        const int length = part == u'y' ? yearLength : 2;
        parts << t.mid(at, length);
        at += length;
    }
    return parts.join(fs.DateSeparator);
}

bool TryStrToTypedDateTime(const QString& s, TDateTime& value, const TFormatSettings& fs)
{
    // Text that is not six or eight digits passes unchanged to TryStrToDateTime, so full dates and
    // times still parse here.
    return TryStrToDateTime(DigitsWithDateSeparators(s, fs), value, fs);
}

TDateTime StrToTypedDateTime(const QString& s)
{
    TDateTime v;
    if (!TryStrToTypedDateTime(s, v, FormatSettings()))
        ConvertError(QT_TRANSLATE_NOOP("SysUtils", "'%1' ist kein gültiges Datum und Zeit"), s);
    return v;
}
