#include "platform/db/jetsqlfunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QVariant>

#include <cmath>
#include <optional>

#include <sqlite3.h>

#include "platform/db/jetsql.h"
#include "platform/db/jetsqldates.h"
#include "platform/db/jetsqlrewriter.h"
#include "platform/db/statementcache.h"

namespace jetsql {

namespace {

QString text(sqlite3_value* v)
{
    // The value is read as UTF-16; sqlite3_value_bytes16 counts bytes, so halving gives the count
    // of char16_t, and a NULL value gives a null QString.
    const auto* t = reinterpret_cast<const char16_t*>(sqlite3_value_text16(v));
    return t ? QString::fromUtf16(t, sqlite3_value_bytes16(v) / 2) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, because the buffer belongs to the caller's
    // QString.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_error(ctx, u.constData(), u.size());
}

void resultNumber(sqlite3_context* ctx, double v)
{
    // Whole numbers within ±9e15 go back as integers, so 3.0 compares and shows as 3, while
    // fractional or larger values stay doubles; 9e15 lies below 2^53, where every whole double is
    // exact.
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, qint64(v));
    else
        sqlite3_result_double(ctx, v);
}

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// A value as a number: numbers stand as they are; a text is read as a number first where
// numberText says so, else or then as a date (a number of days to Jet's conversions, read as
// CDate reads it). Other text sets a type mismatch, Null a Null result; both give nullopt.
std::optional<double> toDouble(sqlite3_context* ctx, sqlite3_value* v, bool numberText)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        double d = 0;
        if (numberText && TextToNumber(text(v), FormatSettings(), d))
            return d;
        if (TextToDateTime(text(v), FormatSettings(), d))
            return d;
        resultError(ctx, TypeMismatchMessage());
        return std::nullopt;
    }
    // NULL and blob values both end here, and both give a Null result.
    default:
        sqlite3_result_null(ctx);
        return std::nullopt;
    }
}

// A value as a date: numbers are days, texts are read as CDate reads them.
std::optional<double> toDate(sqlite3_context* ctx, sqlite3_value* v)
{
    return toDouble(ctx, v, false);
}

std::optional<double> toNumber(sqlite3_context* ctx, sqlite3_value* v)
{
    return toDouble(ctx, v, true);
}

// Banker's rounding of the runtime (half to even).
double roundEven(double v)
{
    // std::nearbyint uses the current rounding mode, whose default is to nearest with ties to
    // even: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

// --- conversions ---------------------------------------------------------------------------
void fnCDate(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (auto d = toDate(ctx, a[0]))
        sqlite3_result_double(ctx, *d);
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (auto d = toNumber(ctx, a[0]))
        sqlite3_result_double(ctx, *d);
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (auto d = toNumber(ctx, a[0])) {
        // CLng rounds half to even before the range check, so 2147483647.4 passes, while
        // 2147483647.5 rounds to 2147483648 and overflows.
        const double r = roundEven(*d);
        if (r > 2147483647.0 || r < -2147483648.0)
            return resultError(ctx, QCoreApplication::translate("JetSql", "Überlauf"));
        sqlite3_result_int64(ctx, qint64(r));
    }
}

// A parameter compared with a number column: numbers pass, numeric text is read, other text
// is a type conflict (Jet reports it rather than matching nothing).
void fnCNum(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Only text is converted; numbers and Null are returned unchanged through
    // sqlite3_result_value.
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        double d = 0;
        if (!TextToNumber(text(a[0]), FormatSettings(), d))
            return resultError(ctx, TypeMismatchMessage());
        // resultNumber returns the text "5" as the integer 5, so it compares equal to an integer
        // column value.
        return resultNumber(ctx, d);
    }
    sqlite3_result_value(ctx, a[0]);
}

void fnCBool(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    // Trimmed text equal to true or wahr gives 1 and text equal to false or falsch gives 0, in any
    // case; other text and numbers go through number reading and give 1 when nonzero.
    if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
        const QString t = text(a[0]).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("wahr"), Qt::CaseInsensitive) == 0)
            return sqlite3_result_int(ctx, 1);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("falsch"), Qt::CaseInsensitive) == 0)
            return sqlite3_result_int(ctx, 0);
    }
    if (auto d = toNumber(ctx, a[0]))
        sqlite3_result_int(ctx, *d != 0 ? 1 : 0);
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Int rounds down, so Int(-2.5) is -3, while Fix truncates to -2.
    if (auto d = toNumber(ctx, a[0]))
        resultNumber(ctx, std::floor(*d));
}

void fnFix(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (auto d = toNumber(ctx, a[0]))
        resultNumber(ctx, std::trunc(*d));
}

void fnRound(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    auto d = toNumber(ctx, a[0]);
    if (!d)
        return;
    // The places come from the second argument; with one argument, Round rounds to a whole number.
    const int places = n > 1 ? sqlite3_value_int(a[1]) : 0;
    const double f = std::pow(10.0, places);
    // Scaled through 15 significant digits, so that 2.345 rounds as the decimal it shows.
    const double r = roundEven(QString::number(*d * f, 'g', 15).toDouble()) / f;
    // For example, Round(2.345, 2) scales to 234.49999999999997, which 15 digits make 234.5; half
    // to even then gives 234, so the result is 2.34. With places 0, a whole result goes back as an
    // integer; otherwise it stays a double.
    if (places == 0)
        resultNumber(ctx, r);
    else
        sqlite3_result_double(ctx, r);
}

void fnStr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // The second argument says whether the value is a date, so even an integer takes the
    // DateTimeText route when it is one.
    const bool isDate = sqlite3_value_int(a[1]) != 0;
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL:
        // Null gives an empty text, not Null.
        return resultText(ctx, QString());
    case SQLITE_INTEGER:
        if (!isDate)
            return resultText(ctx, QString::number(sqlite3_value_int64(a[0])));
        [[fallthrough]];
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(a[0]);
        return resultText(ctx, isDate ? DateTimeText(v, FormatSettings()) : NumberText(v, FormatSettings()));
    }
    case SQLITE_TEXT:
        // Text is returned as it is.
        return sqlite3_result_value(ctx, a[0]);
    default:
        return resultText(ctx, QString());
    }
}

// Takes the value, the pattern text and a date flag. The value keeps its SQLite storage class in
// the QVariant, so FormatValue can tell text from numbers.
void fnFormat(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    QVariant v;
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_INTEGER:
        v = qint64(sqlite3_value_int64(a[0]));
        break;
    case SQLITE_FLOAT:
        v = sqlite3_value_double(a[0]);
        break;
    default:
        v = text(a[0]);
    }
    resultText(ctx, FormatValue(v, text(a[1]), sqlite3_value_int(a[2]) != 0, FormatSettings()));
}

bool isAscii(const unsigned char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

unsigned char asciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// The LIKE matching of `sn` text characters against `pn` pattern characters: '%' matches any
// run, '_' one character, any other pattern character the text character `same` finds equal.
// Iterative, backtracking to the last '%'.
template <class PatternAt, class Same>
bool likeMatches(int sn, int pn, PatternAt p, Same same)
{
    // After a mismatch that follows a '%', the '%' takes one more text character and matching
    // resumes after it: "abcd" against "a%d" tries the 'd' at b, then c, then d.
    int si = 0, pi = 0, starP = -1, starS = 0;
    while (si < sn) {
        if (pi < pn && (p(pi) == '_' || (p(pi) != '%' && same(si, pi)))) {
            ++si;
            ++pi;
        } else if (pi < pn && p(pi) == '%') {
            starP = pi++;
            starS = si;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // Trailing '%' characters match the empty rest, so "ab" matches "ab%".
    while (pi < pn && p(pi) == '%')
        ++pi;
    return pi == pn;
}

// LikeMatch for text and pattern that are both ASCII, on the bytes SQLite holds: case folding of
// ASCII is lowering its letters, so the answer is the same without two strings made per row
// (a search over a long history runs this once per unit and keystroke).
bool asciiLikeMatch(const unsigned char* s, int sn, const unsigned char* p, int pn)
{
    return likeMatches(
        sn, pn, [p](int i) { return p[i]; }, [s, p](int si, int pi) { return asciiLower(p[pi]) == asciiLower(s[si]); });
}

void fnLike(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    // sqlite3_value_text gives UTF-8; when every byte is below 0x80 the text is ASCII, and byte
    // and character positions agree.
    const unsigned char* s = sqlite3_value_text(a[0]);
    const int sn = sqlite3_value_bytes(a[0]);
    const unsigned char* p = sqlite3_value_text(a[1]);
    const int pn = sqlite3_value_bytes(a[1]);
    if (s && p && isAscii(s, sn) && isAscii(p, pn))
        return sqlite3_result_int(ctx, asciiLikeMatch(s, sn, p, pn) ? 1 : 0);
    // Any non-ASCII text or pattern goes through LikeMatch on case-folded QStrings.
    sqlite3_result_int(ctx, LikeMatch(text(a[0]), text(a[1])) ? 1 : 0);
}

// --- arithmetic ----------------------------------------------------------------------------
void fnPow(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto x = toNumber(ctx, a[0]);
    if (!x)
        return;
    auto y = toNumber(ctx, a[1]);
    if (!y)
        return;
    sqlite3_result_double(ctx, std::pow(*x, *y));
}

// Mod and '\' round both operands to whole numbers first, as Jet does.
void fnIntOp(sqlite3_context* ctx, sqlite3_value** a, bool modulo)
{
    auto x = toNumber(ctx, a[0]);
    if (!x)
        return;
    auto y = toNumber(ctx, a[1]);
    if (!y)
        return;
    const qint64 l = qint64(roundEven(*x)), r = qint64(roundEven(*y));
    // A divisor that rounds to 0, as 0.4 does, gives an error, not Null.
    if (r == 0)
        return resultError(ctx, QCoreApplication::translate("JetSql", "Division durch Null"));
    sqlite3_result_int64(ctx, modulo ? l % r : l / r);
}
void fnMod(sqlite3_context* ctx, int, sqlite3_value** a)
{
    fnIntOp(ctx, a, true);
}
void fnIntDiv(sqlite3_context* ctx, int, sqlite3_value** a)
{
    fnIntOp(ctx, a, false);
}

void fnAbs(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (auto d = toNumber(ctx, a[0]))
        resultNumber(ctx, std::fabs(*d));
}
void fnSgn(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (auto d = toNumber(ctx, a[0]))
        sqlite3_result_int(ctx, *d > 0 ? 1 : *d < 0 ? -1 : 0);
}
void fnSqr(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (auto d = toNumber(ctx, a[0]))
        sqlite3_result_double(ctx, std::sqrt(*d));
}
void fnVal(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Val reads the leading number of a text with '.' as decimal point, 0 when there is none.
    const QString s = text(a[0]).trimmed();
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    // Only digits and '.' are taken, so "12.5kg" gives 12.5 and "abc" gives 0; a second '.' makes
    // the whole prefix unreadable, so "1.2.3" also gives 0.
    while (i < s.size() && (s[i].isDigit() || s[i] == QLatin1Char('.')))
        ++i;
    bool ok = false;
    const double d = QLocale::c().toDouble(s.left(i), &ok);
    resultNumber(ctx, ok ? d : 0);
}

// --- dates ---------------------------------------------------------------------------------
template <int Part>
void fnDatePartOf(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    auto d = toDate(ctx, a[0]);
    if (!d)
        return;
    // Part selects year, month, day, weekday, hour, minute or second of the split date; the
    // weekday takes an optional first day.
    const Parts p = split(*d);
    int r = 0;
    switch (Part) {
    case 0:
        r = p.date.year();
        break;
    case 1:
        r = p.date.month();
        break;
    case 2:
        r = p.date.day();
        break;
    case 3:
        r = weekdayFrom(p.date, n > 1 ? sqlite3_value_int(a[1]) : 1);
        break;
    case 4:
        r = p.ms / 3600000;
        break;
    case 5:
        r = p.ms / 60000 % 60;
        break;
    case 6:
        r = p.ms / 1000 % 60;
        break;
    }
    sqlite3_result_int(ctx, r);
}

void fnDatePart(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    const QString iv = text(a[0]).toLower();
    auto d = toDate(ctx, a[1]);
    if (!d)
        return;
    const Parts p = split(*d);
    // A Null or missing firstDay or firstWeek falls back to 1, which means Sunday and the week of
    // 1 January.
    const int firstDay = n > 2 && !isNull(a[2]) ? sqlite3_value_int(a[2]) : 1;
    const int firstWeek = n > 3 && !isNull(a[3]) ? sqlite3_value_int(a[3]) : 1;
    int r = 0;
    // y gives the day of the year, w the weekday, ww the week number and n the minutes.
    if (iv == QLatin1String("yyyy"))
        r = p.date.year();
    else if (iv == QLatin1String("q"))
        r = (p.date.month() - 1) / 3 + 1;
    else if (iv == QLatin1String("m"))
        r = p.date.month();
    else if (iv == QLatin1String("y"))
        r = p.date.dayOfYear();
    else if (iv == QLatin1String("d"))
        r = p.date.day();
    else if (iv == QLatin1String("w"))
        r = weekdayFrom(p.date, firstDay);
    else if (iv == QLatin1String("ww"))
        r = weekOfYear(p.date, firstDay, firstWeek);
    else if (iv == QLatin1String("h"))
        r = p.ms / 3600000;
    else if (iv == QLatin1String("n"))
        r = p.ms / 60000 % 60;
    else if (iv == QLatin1String("s"))
        r = p.ms / 1000 % 60;
    else
        return resultError(ctx, QCoreApplication::translate("JetSql", "Ungültiges Intervall '%1'").arg(iv));
    sqlite3_result_int(ctx, r);
}

// QDate::addMonths keeps the day but moves it back to the last day of a shorter month, so 31
// January plus one month is the end of February.
QDate addMonthsClamped(const QDate& d, int months)
{
    return d.addMonths(months);
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const QString iv = text(a[0]).toLower();
    auto nOpt = toNumber(ctx, a[1]);
    if (!nOpt)
        return;
    auto d = toDate(ctx, a[2]);
    if (!d)
        return;
    // The count is truncated toward zero, so 1.9 days adds 1.
    const qint64 n = qint64(std::trunc(*nOpt));
    const Parts p = split(*d);
    double r = *d;
    if (iv == QLatin1String("yyyy"))
        r = join(addMonthsClamped(p.date, int(n * 12)), p.ms);
    else if (iv == QLatin1String("q"))
        r = join(addMonthsClamped(p.date, int(n * 3)), p.ms);
    else if (iv == QLatin1String("m"))
        r = join(addMonthsClamped(p.date, int(n)), p.ms);
    else if (iv == QLatin1String("y") || iv == QLatin1String("d") || iv == QLatin1String("w"))
        r = join(p.date.addDays(n), p.ms);
    else if (iv == QLatin1String("ww"))
        r = join(p.date.addDays(7 * n), p.ms);
    else if (iv == QLatin1String("h") || iv == QLatin1String("n") || iv == QLatin1String("s")) {
        const qint64 unit = iv == QLatin1String("h") ? 3600000 : iv == QLatin1String("n") ? 60000 : 1000;
        // Hours, minutes and seconds are added to the total milliseconds from the epoch, which are
        // then split again with the day rounded down for negative totals. So -1 ms gives the day
        // before the epoch at 23:59:59.999, encoded as join expects.
        const qint64 total = qint64(kEpoch.daysTo(p.date)) * qint64(MSecsPerDay) + p.ms + n * unit;
        const qint64 day =
            total >= 0 ? total / qint64(MSecsPerDay) : -((-total + qint64(MSecsPerDay) - 1) / qint64(MSecsPerDay));
        r = join(kEpoch.addDays(day), total - day * qint64(MSecsPerDay));
    } else
        return resultError(ctx, QCoreApplication::translate("JetSql", "Ungültiges Intervall '%1'").arg(iv));
    sqlite3_result_double(ctx, r);
}

void fnDateDiff(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    const QString iv = text(a[0]).toLower();
    auto d1 = toDate(ctx, a[1]);
    if (!d1)
        return;
    auto d2 = toDate(ctx, a[2]);
    if (!d2)
        return;
    const Parts p1 = split(*d1), p2 = split(*d2);
    // days counts calendar days between the split dates and ignores the time of day.
    const qint64 days = p1.date.daysTo(p2.date);
    qint64 r = 0;
    if (iv == QLatin1String("yyyy"))
        r = p2.date.year() - p1.date.year();
    else if (iv == QLatin1String("q"))
        r = (p2.date.year() * 4 + (p2.date.month() - 1) / 3) - (p1.date.year() * 4 + (p1.date.month() - 1) / 3);
    else if (iv == QLatin1String("m"))
        r = (p2.date.year() * 12 + p2.date.month()) - (p1.date.year() * 12 + p1.date.month());
    else if (iv == QLatin1String("y") || iv == QLatin1String("d"))
        r = days;
    else if (iv == QLatin1String("w"))
        r = days / 7;
    else if (iv == QLatin1String("ww")) {
        // Number of first days of the week between the two dates.
        const int firstDay = n > 3 && !isNull(a[3]) ? sqlite3_value_int(a[3]) : 1;
        // Both dates are moved back to the start of their week, and the weeks between those two
        // starts are counted.
        const QDate s1 = p1.date.addDays(-(weekdayFrom(p1.date, firstDay) - 1));
        const QDate s2 = p2.date.addDays(-(weekdayFrom(p2.date, firstDay) - 1));
        r = s1.daysTo(s2) / 7;
    } else if (iv == QLatin1String("h"))
        r = days * 24 + p2.ms / 3600000 - p1.ms / 3600000;
    else if (iv == QLatin1String("n"))
        r = days * 1440 + p2.ms / 60000 - p1.ms / 60000;
    else if (iv == QLatin1String("s"))
        r = days * 86400 + p2.ms / 1000 - p1.ms / 1000;
    else
        return resultError(ctx, QCoreApplication::translate("JetSql", "Ungültiges Intervall '%1'").arg(iv));
    sqlite3_result_int64(ctx, r);
}

void fnDateSerial(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Month and day may run over, as in DateSerial(2004, 13, 0).
    const int y = sqlite3_value_int(a[0]), m = sqlite3_value_int(a[1]), d = sqlite3_value_int(a[2]);
    // Overflowing months count from January of the year: month 13 of 2004 is January 2005, and day
    // 0 is the day before the first, so DateSerial(2004, 13, 0) is 31 December 2004.
    const QDate first = QDate(y, 1, 1).addMonths(m - 1);
    // A year that QDate cannot hold gives a type mismatch.
    if (!first.isValid())
        return resultError(ctx, TypeMismatchMessage());
    sqlite3_result_double(ctx, double(kEpoch.daysTo(first.addDays(d - 1))));
}

void fnTimeSerial(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // All three parts are summed as seconds, so they may run over: TimeSerial(0, 90, 0) is one and
    // a half hours.
    const qint64 s = qint64(sqlite3_value_int(a[0])) * 3600 + sqlite3_value_int(a[1]) * 60 + sqlite3_value_int(a[2]);
    sqlite3_result_double(ctx, s * 1000 / MSecsPerDay);
}

void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (auto d = toDate(ctx, a[0]))
        sqlite3_result_double(ctx, std::trunc(*d));
}

void fnTimeValue(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Only the time of day is kept, as its milliseconds divided by MSecsPerDay.
    if (auto d = toDate(ctx, a[0]))
        sqlite3_result_double(ctx, split(*d).ms / MSecsPerDay);
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_double(ctx, Now());
}
void fnDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_double(ctx, Date());
}
void fnTime(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_double(ctx, Time());
}

// --- text ----------------------------------------------------------------------------------
QString valueText(sqlite3_value* v)
{
    // Floats are written with the runtime's number text, so Left, Len and the others see what CStr
    // shows; integers and text come from SQLite's own text.
    if (sqlite3_value_type(v) == SQLITE_FLOAT)
        return NumberText(sqlite3_value_double(v), FormatSettings());
    return text(v);
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    // A negative count counts as 0.
    resultText(ctx, valueText(a[0]).left(std::max(0, sqlite3_value_int(a[1]))));
}
void fnRight(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, valueText(a[0]).right(std::max(0, sqlite3_value_int(a[1]))));
}
void fnMid(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    const int start = sqlite3_value_int(a[1]);
    // Mid counts from 1; a start below 1 is an error, while a start past the end gives an empty
    // text.
    if (start < 1)
        return resultError(ctx,
                           QCoreApplication::translate("JetSql", "Ungültiger Prozeduraufruf oder ungültiges Argument"));
    resultText(ctx, valueText(a[0]).mid(start - 1, n > 2 ? std::max(0, sqlite3_value_int(a[2])) : -1));
}
void fnLen(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(valueText(a[0]).size()));
}
template <int Mode>
void fnTrim(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    QString s = valueText(a[0]);
    // Mode 0 trims both sides, 1 only the left and 2 only the right; only spaces are removed.
    if (Mode != 2)
        while (s.startsWith(QLatin1Char(' ')))
            s.remove(0, 1);
    if (Mode != 1)
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
    resultText(ctx, s);
}
void fnUCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, valueText(a[0]).toUpper());
}
void fnLCase(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, valueText(a[0]).toLower());
}
void fnSpace(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // A negative count gives an empty text.
    resultText(ctx, QString(std::max(0, sqlite3_value_int(a[0])), QLatin1Char(' ')));
}
// InStr([start,] text, search [, compare]): position from 1, 0 when not found; compares
// without case like the database's text comparisons unless compare is 0 (binary).
void fnInStr(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    int start = 1, i = 0;
    // With three or more arguments, a numeric first argument is the start position and shifts the
    // other arguments by one.
    if (n >= 3 && (sqlite3_value_type(a[0]) == SQLITE_INTEGER || sqlite3_value_type(a[0]) == SQLITE_FLOAT)) {
        start = sqlite3_value_int(a[0]);
        i = 1;
    }
    if (isNull(a[i]) || isNull(a[i + 1]))
        return sqlite3_result_null(ctx);
    const bool binary = n > i + 2 && sqlite3_value_int(a[i + 2]) == 0;
    // For example, InStr(3, "abcabc", "B") searches from index 2, finds index 4 and gives 5; when
    // nothing is found, indexOf's -1 plus 1 gives 0.
    const int pos = valueText(a[i]).indexOf(valueText(a[i + 1]), std::max(0, start - 1),
                                            binary ? Qt::CaseSensitive : Qt::CaseInsensitive);
    sqlite3_result_int(ctx, pos + 1);
}

// --- aggregates ----------------------------------------------------------------------------
struct Kept {
    // The kept value is a copy owned by the aggregate; sqlite3_aggregate_context zero-fills its
    // first allocation, so it starts as null.
    sqlite3_value* value;
};

template <bool Last>
void stepKeep(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    if (!k)
        return sqlite3_result_error_nomem(ctx);
    // First stops once it holds the first row's copy; Last frees the earlier copy and keeps each
    // new row's.
    if (k->value && !Last)
        return;
    sqlite3_value_free(k->value);
    k->value = sqlite3_value_dup(a[0]);
}

void finalKeep(sqlite3_context* ctx)
{
    // Size 0 returns null when no row was stepped, giving Null for an empty group.
    auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, 0));
    if (!k || !k->value)
        return sqlite3_result_null(ctx);
    // The result is set from the copy before the copy is freed.
    sqlite3_result_value(ctx, k->value);
    sqlite3_value_free(k->value);
}

// DLookup whose criteria are only known per row: the Jet text is translated and run here.
void fnDLookup(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    // The domain, table and criteria texts of the call are joined into a Jet SELECT; empty or
    // blank criteria leave out the WHERE.
    QString jet = QStringLiteral("SELECT ") + text(a[0]) + QStringLiteral(" FROM ") + text(a[1]);
    if (n > 2 && !text(a[2]).trimmed().isEmpty())
        jet += QStringLiteral(" WHERE ") + text(a[2]);
    QString sql;
    try {
        // The connection's table descriptions; a handle without a cache (of a test) reads its own.
        TStatementCache* catalogue = TStatementCache::Of(db);
        std::optional<TStatementCache> own;
        if (!catalogue)
            catalogue = &own.emplace(db);
        // The translator is made for this call, so its caches last only as long as this row's
        // call.
        TJetTranslator tr([catalogue]() { return catalogue; });
        sql = tr.translate(jet);
    } catch (const Exception& e) {
        // A translation error becomes the SQL function's error.
        return resultError(ctx, e.Message());
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), u.size(), &st, nullptr) != SQLITE_OK) {
        resultError(ctx, QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_finalize(st);
        return;
    }
    // Only the first row's first column is used, and no row gives Null.
    if (sqlite3_step(st) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(st, 0));
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(st);
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

// Registers a UTF-8 scalar function without user data or destructor; SQLITE_DETERMINISTIC lets
// SQLite evaluate a call with constant arguments once instead of per row.
void add(sqlite3* db, const char* name, int args, Fn fn, bool deterministic = true)
{
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

}  // namespace

// Case-folds both texts, then matches them per UTF-16 code unit with likeMatches, reading '%' and
// '_' from the folded pattern.
bool LikeMatch(const QString& textIn, const QString& patternIn)
{
    const QString s = textIn.toCaseFolded();
    const QString p = patternIn.toCaseFolded();
    return likeMatches(
        int(s.size()), int(p.size()), [&p](int i) { return p[i].unicode(); },
        [&s, &p](int si, int pi) { return p[pi] == s[si]; });
}

}  // namespace jetsql

// Registers the functions on one handle, with several argument counts sharing one implementation
// that reads n. jet_str, jet_format, the clock functions, Left, Right, Mid, Len, InStr and DLookup
// are not marked deterministic.
void RegisterJetFunctions(sqlite3* db)
{
    using namespace jetsql;
    add(db, "jet_cdate", 1, fnCDate);
    add(db, "jet_datevalue", 1, fnDateValue);
    add(db, "jet_timevalue", 1, fnTimeValue);
    add(db, "jet_cdbl", 1, fnCDbl);
    add(db, "jet_clng", 1, fnCLng);
    add(db, "jet_cnum", 1, fnCNum);
    add(db, "jet_cbool", 1, fnCBool);
    add(db, "jet_int", 1, fnInt);
    add(db, "jet_fix", 1, fnFix);
    add(db, "jet_round", 1, fnRound);
    add(db, "jet_round", 2, fnRound);
    add(db, "jet_str", 2, fnStr, false);
    add(db, "jet_format", 3, fnFormat, false);
    add(db, "jet_like", 2, fnLike);
    add(db, "jet_pow", 2, fnPow);
    add(db, "jet_mod", 2, fnMod);
    add(db, "jet_intdiv", 2, fnIntDiv);
    add(db, "jet_abs", 1, fnAbs);
    add(db, "jet_sgn", 1, fnSgn);
    add(db, "jet_sqr", 1, fnSqr);
    add(db, "jet_val", 1, fnVal);
    add(db, "jet_year", 1, fnDatePartOf<0>);
    add(db, "jet_month", 1, fnDatePartOf<1>);
    add(db, "jet_day", 1, fnDatePartOf<2>);
    add(db, "jet_weekday", 1, fnDatePartOf<3>);
    add(db, "jet_weekday", 2, fnDatePartOf<3>);
    add(db, "jet_hour", 1, fnDatePartOf<4>);
    add(db, "jet_minute", 1, fnDatePartOf<5>);
    add(db, "jet_second", 1, fnDatePartOf<6>);
    for (int n = 2; n <= 4; ++n)
        add(db, "jet_datepart", n, fnDatePart);
    add(db, "jet_dateadd", 3, fnDateAdd);
    for (int n = 3; n <= 5; ++n)
        add(db, "jet_datediff", n, fnDateDiff);
    add(db, "jet_dateserial", 3, fnDateSerial);
    add(db, "jet_timeserial", 3, fnTimeSerial);
    add(db, "jet_now", 0, fnNow, false);
    add(db, "jet_date", 0, fnDate, false);
    add(db, "jet_time", 0, fnTime, false);
    add(db, "jet_left", 2, fnLeft, false);
    add(db, "jet_right", 2, fnRight, false);
    add(db, "jet_mid", 2, fnMid, false);
    add(db, "jet_mid", 3, fnMid, false);
    add(db, "jet_len", 1, fnLen, false);
    add(db, "jet_trim", 1, fnTrim<0>);
    add(db, "jet_ltrim", 1, fnTrim<1>);
    add(db, "jet_rtrim", 1, fnTrim<2>);
    add(db, "jet_ucase", 1, fnUCase);
    add(db, "jet_lcase", 1, fnLCase);
    add(db, "jet_space", 1, fnSpace);
    for (int n = 2; n <= 4; ++n)
        add(db, "jet_instr", n, fnInStr, false);
    add(db, "jet_dlookup", 2, fnDLookup, false);
    add(db, "jet_dlookup", 3, fnDLookup, false);
    // jet_first and jet_last are aggregates: stepKeep runs for each row, and finalKeep gives the
    // kept value.
    sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, stepKeep<false>, finalKeep, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, stepKeep<true>, finalKeep, nullptr);
}
