// Text to number and date conversions with the runtime's EConvertError messages.
#include <gtest/gtest.h>

#include "platform/rtl/sysutils.h"
#include "tests/support/messages.h"

namespace {

// The message of the EConvertError a call raises, or "" when it raises none.
// Today is 15 June 2025 for the conversions that fill in the year.
class DateConversion : public ::testing::Test {
protected:
    // Every call to Now after this returns 2025-06-15 10:00, so years filled in or windowed are
    // fixed. The window starts 50 years back (1975): "1.1.75" reads as 1975 and "1.1.74" as 2074.
    void SetUp() override
    {
        SetClock([] { return EncodeDate(2025, 6, 15) + EncodeTime(10, 0, 0, 0); });
    }
    // Passing an empty function gives Now back its real time, so the fixed clock does not reach
    // tests that run after this fixture.
    void TearDown() override { SetClock({}); }
    // Every date and time case is checked under both settings: the German day.month.year order
    // with '.' and ':' and the US month/day/year order with '/' and AM/PM.
    const TFormatSettings de = GermanFormatSettings();
    const TFormatSettings us = USFormatSettings();
};

}  // namespace

// Leading blanks are accepted but trailing ones are not ("42 " fails). '$' starts a hexadecimal
// number whose 32 bits are taken as a signed value, so "$FFFFFFFF" is -1, while the decimal
// "2147483648" is out of range.
TEST(StrToInt, AcceptsBlanksSignsAndHex)
{
    struct {
        const char* text;
        int value;
    } good[] = {{"42", 42},
                {"  42", 42},
                {"-7", -7},
                {"+7", 7},
                {"007", 7},
                {"$1F", 31},
                {"$1f", 31},
                {"-$10", -16},
                {"$FFFFFFFF", -1},
                {"2147483647", 2147483647},
                {"-2147483648", -2147483647 - 1}};
    // The raising and the default-returning forms must agree on every good text, so the default
    // -99 never appears for them.
    for (const auto& c : good) {
        EXPECT_EQ(StrToInt(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(c.text), -99), c.value) << c.text;
    }
    // Rejected texts are decimal values outside 32 bits, hexadecimal with more than eight digits,
    // bare signs or '$', and anything with a separator or exponent.
    const char* bad[] = {"",    " ", "12a", "42 ", "2147483648", "-2147483649", "1,5",
                         "1.5", "$", "-",   "$1G", "1e3",        "$100000000"};
    // For each rejected text, TryStrToInt returns false and leaves v untouched, StrToIntDef
    // returns its default, and StrToInt raises EConvertError whose German message quotes the text
    // unchanged.
    for (const char* text : bad) {
        int v = -99;
        EXPECT_FALSE(TryStrToInt(QString::fromLatin1(text), v)) << text;
        EXPECT_EQ(v, -99);
        EXPECT_EQ(StrToIntDef(QString::fromLatin1(text), 5), 5);
        EXPECT_EQ(messageOf<EConvertError>([&] { StrToInt(QString::fromLatin1(text)); }),
                  QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QString::fromLatin1(text)));
    }
    // StrToInt64 reads the whole signed 64-bit range. 4294967296 (2^32) fits here though StrToInt
    // would reject it, and sixteen F digits wrap to -1 just as eight do for 32 bits.
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(StrToInt64(QStringLiteral("$FFFFFFFFFFFFFFFF")), -1);
    EXPECT_EQ(StrToInt64(QStringLiteral("4294967296")), 4294967296LL);
    EXPECT_EQ(messageOf<EConvertError>([] { StrToInt64(QStringLiteral("9223372036854775808")); }),
              QStringLiteral("'9223372036854775808' ist kein gültiger Integerwert"));
}

// Each German text becomes its US form by swapping ',' for '.', and both must give the same
// double. Blanks around the number, a missing integer or fraction part and an exponent are all
// accepted.
TEST(StrToFloat, UsesTheSettingsDecimalSeparator)
{
    const TFormatSettings de = GermanFormatSettings();
    const TFormatSettings us = USFormatSettings();
    struct {
        const char* german;
        double value;
    } good[] = {
        {"1,5", 1.5}, {" -2,25 ", -2.25}, {"1E3", 1000}, {"1,5e-2", 0.015}, {",5", 0.5},
        {"5,", 5},    {"+3", 3},          {"0,1", 0.1},  {"1e+2", 100},     {"123456789012345", 123456789012345.0}};
    for (const auto& c : good) {
        const QString german = QString::fromLatin1(c.german);
        QString american = german;
        american.replace(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(StrToFloat(german, de), c.value) << c.german;
        EXPECT_EQ(StrToFloat(american, us), c.value) << c.german;
    }
    // With German settings '.' is neither a decimal nor a thousands separator, so "1.5" and
    // "1.000,5" fail. "1e400" is beyond the double range and "INF" is not read as infinity.
    const char* bad[] = {"", "1.5", "1.000,5", "abc", "1e", "--1", ",", "1,5,", "1 5", "1e400", "INF"};
    for (const char* text : bad) {
        double v = -99;
        EXPECT_FALSE(TryStrToFloat(QString::fromLatin1(text), v, de)) << text;
        EXPECT_EQ(v, -99);
        EXPECT_EQ(messageOf<EConvertError>([&] { StrToFloat(QString::fromLatin1(text), de); }),
                  QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(QString::fromLatin1(text)));
    }
    double v = 0;
    // The reverse also holds: under US settings the German comma makes the text invalid.
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("1,5"), v, us));
    // What FloatToStr writes reads back to the same value (for values of up to 15 digits).
    for (double value : {0.1, -1234.5678, 1e20, 1.5e-7, 123456.789012345})
        EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(value, de), de), value);
}

TEST_F(DateConversion, DatesInTheSettingsOrder)
{
    struct {
        const char* german;
        const char* us;
        int y, m, d;
    } good[] = {
        {"04.03.2003", "3/4/2003", 2003, 3, 4},
        {"4.3.2003", "03/04/2003", 2003, 3, 4},
        {" 4 . 3 . 2003 ", " 3 / 4 / 2003 ", 2003, 3, 4},
        {"4.3.03", "3/4/03", 2003, 3, 4},
        {"31.12.99", "12/31/99", 1999, 12, 31},
        {"1.1.75", "1/1/75", 1975, 1, 1},  // 2025 - 50 is the start of the two-digit window
        {"1.1.74", "1/1/74", 2074, 1, 1},
        {"1.1.00", "1/1/00", 2000, 1, 1},
        {"4.3.", "3/4/", 2025, 3, 4},  // no year: this year
        {"4.3", "3/4", 2025, 3, 4},
        {"29.2.2004", "2/29/2004", 2004, 2, 29},
        {"4.3.0099", "3/4/0099", 99, 3, 4},  // four digits written: the year as it stands
    };
    // Both columns of a row must give the same day, each read with its own settings' order and
    // separator.
    for (const auto& c : good) {
        EXPECT_EQ(StrToDate(QString::fromLatin1(c.german), de), EncodeDate(c.y, c.m, c.d)) << c.german;
        EXPECT_EQ(StrToDate(QString::fromLatin1(c.us), us), EncodeDate(c.y, c.m, c.d)) << c.us;
    }
    // "4/3/2003" fails under German settings because '/' is not their separator. Trailing text, an
    // appended time, day 0, an empty part or a five-digit year also fail.
    const char* bad[] = {"",         "31.02.2003", "13.13.2003", "2003", "4/3/2003", "4.3.2003x", "4.3.2003 12:00",
                         "0.3.2003", "4..2003",    "4.3.12345",  "abc"};
    for (const char* text : bad) {
        TDateTime v = -99;
        EXPECT_FALSE(TryStrToDate(QString::fromLatin1(text), v, de)) << text;
        EXPECT_EQ(v, -99);
        EXPECT_EQ(messageOf<EConvertError>([&] { StrToDate(QString::fromLatin1(text), de); }),
                  QStringLiteral("'%1' ist kein gültiges Datum").arg(QString::fromLatin1(text)));
    }
    // A short date format that starts with yyyy makes the year come first. The separator has to be
    // set to '-' as well, because the format string alone does not supply it.
    TFormatSettings iso = de;
    iso.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    iso.DateSeparator = QLatin1Char('-');
    EXPECT_EQ(StrToDate(QStringLiteral("2003-03-04"), iso), EncodeDate(2003, 3, 4));
    // A century window of 0 keeps two-digit years in this century.
    TFormatSettings noWindow = de;
    // With the window at 0, "99" is read as 2099 rather than 1999.
    noWindow.TwoDigitYearCenturyWindow = 0;
    EXPECT_EQ(StrToDate(QStringLiteral("1.1.99"), noWindow), EncodeDate(2099, 1, 1));
}

// Fractions of a second follow the decimal separator of the settings (',' for German, '.' for US).
// AM/PM may come before or after the time in either case, with 12 AM as 0:00 and 12 PM as 12:00.
TEST_F(DateConversion, TimesWithAndWithoutAmPm)
{
    struct {
        const char* text;
        int h, n, s, ms;
    } good[] = {
        {"15:07", 15, 7, 0, 0},        {"15:07:09", 15, 7, 9, 0},  {" 9:5 ", 9, 5, 0, 0},
        {"15", 15, 0, 0, 0},           {"3:07 PM", 15, 7, 0, 0},   {"3:07 pm", 15, 7, 0, 0},
        {"12:00 AM", 0, 0, 0, 0},      {"12:30 PM", 12, 30, 0, 0}, {"PM 1:05", 13, 5, 0, 0},
        {"15:07:09,5", 15, 7, 9, 500}, {"0:00", 0, 0, 0, 0},       {"23:59:59,999", 23, 59, 59, 999},
    };
    for (const auto& c : good)
        EXPECT_EQ(StrToTime(QString::fromLatin1(c.text), de), EncodeTime(c.h, c.n, c.s, c.ms)) << c.text;
    EXPECT_EQ(StrToTime(QStringLiteral("3:07:09 PM"), us), EncodeTime(15, 7, 9, 0));
    EXPECT_EQ(StrToTime(QStringLiteral("15:07:09.25"), us), EncodeTime(15, 7, 9, 250));

    // Once AM or PM is given the hour must be 1 to 12, so "13:00 PM" and "0:30 AM" fail. "15.07"
    // fails because '.' is not the time separator.
    const char* bad[] = {"", "25:00", "15:60", "15:07:60", "13:00 PM", "0:30 AM", "15:", "abc", "15:07 x", "15.07"};
    for (const char* text : bad) {
        TDateTime v = -99;
        EXPECT_FALSE(TryStrToTime(QString::fromLatin1(text), v, de)) << text;
        EXPECT_EQ(v, -99);
        EXPECT_EQ(messageOf<EConvertError>([&] { StrToTime(QString::fromLatin1(text), de); }),
                  QStringLiteral("'%1' ist keine gültige Zeit").arg(QString::fromLatin1(text)));
    }
}

TEST_F(DateConversion, DateTimesAndTheirRoundTrip)
{
    const TDateTime day = EncodeDate(2003, 3, 4);
    // A date alone gives midnight of that day and a time alone gives day 0, so the result is the
    // sum of whatever parts are present.
    EXPECT_EQ(StrToDateTime(QStringLiteral("04.03.2003 15:07:09"), de), day + EncodeTime(15, 7, 9, 0));
    EXPECT_EQ(StrToDateTime(QStringLiteral("04.03.2003"), de), day);
    EXPECT_EQ(StrToDateTime(QStringLiteral("15:07"), de), EncodeTime(15, 7, 0, 0));
    EXPECT_EQ(StrToDateTime(QStringLiteral("3/4/2003 3:07:09 PM"), us), day + EncodeTime(15, 7, 9, 0));
    // The day part -1 is 1899-12-29 and the 0.25 (06:00) counts forward from it, which gives the
    // value -(1 + 0.25) = -1.25.
    EXPECT_EQ(StrToDateTime(QStringLiteral("29.12.1899 06:00"), de), -1.25);  // the runtime's negative dates
    // A second time, an invalid time or an empty text fails, and the message then names both date
    // and time.
    for (const char* text : {"04.03.2003 25:00", "x", "", "04.03.2003 15:07 16:00"}) {
        TDateTime v = -99;
        EXPECT_FALSE(TryStrToDateTime(QString::fromLatin1(text), v, de)) << text;
        EXPECT_EQ(messageOf<EConvertError>([&] { StrToDateTime(QString::fromLatin1(text), de); }),
                  QStringLiteral("'%1' ist kein gültiges Datum und Zeit").arg(QString::fromLatin1(text)));
    }
    // What the settings write, they read back.
    const TDateTime sample = day + EncodeTime(15, 7, 9, 0);
    // Text that DateTimeToStr, DateToStr and TimeToStr write under each settings reads back under
    // those settings to the same value.
    for (const TFormatSettings& fs : {de, us}) {
        EXPECT_EQ(StrToDateTime(DateTimeToStr(sample, fs), fs), sample);
        EXPECT_EQ(StrToDate(DateToStr(sample, fs), fs), day);
        EXPECT_EQ(StrToTime(TimeToStr(sample, fs), fs), EncodeTime(15, 7, 9, 0));
    }
}

// Plain digits are split in the order of the short date format: for German, eight digits as dd mm
// yyyy and six as dd mm yy; for US, month first; for ISO, year first. "010180" gives 1980 through
// the window from 2025.
TEST_F(DateConversion, TypedDatesReadDigitsAloneInTheShortDateOrder)
{
    TFormatSettings iso = de;
    iso.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    iso.DateSeparator = QLatin1Char('-');
    struct {
        const TFormatSettings& fs;
        const char* typed;
        int y, m, d;
    } good[] = {
        {de, "01122026", 2026, 12, 1},  {de, "011226", 2026, 12, 1},     {de, "010180", 1980, 1, 1},
        {de, "1.12.26", 2026, 12, 1},   {de, "01.12.2026", 2026, 12, 1}, {de, " 01122026 ", 2026, 12, 1},
        {us, "12012026", 2026, 12, 1},  {us, "120126", 2026, 12, 1},     {us, "12/1/26", 2026, 12, 1},
        {iso, "20261201", 2026, 12, 1}, {iso, "261201", 2026, 12, 1},
    };
    // SCOPED_TRACE adds the typed text to both checks below, so a failure shows which row broke.
    for (const auto& c : good) {
        SCOPED_TRACE(c.typed);
        TDateTime v = -99;
        EXPECT_TRUE(TryStrToTypedDateTime(QString::fromLatin1(c.typed), v, c.fs));
        EXPECT_EQ(v, EncodeDate(c.y, c.m, c.d));
    }
    // Seven digits, letters among them or a day that does not exist are no date; the error names
    // the text as typed.
    for (const char* typed : {"0112202", "011220261", "01O22026", "31022026", "311226x", ""}) {
        // A failed read leaves v at -99, as the other Try functions do.
        TDateTime v = -99;
        EXPECT_FALSE(TryStrToTypedDateTime(QString::fromLatin1(typed), v, de)) << typed;
        EXPECT_EQ(v, -99);
    }
    // This call takes no settings. The message is the date-and-time one, even though only a date
    // was typed.
    EXPECT_EQ(messageOf<EConvertError>([&] { StrToTypedDateTime(QStringLiteral("31022026")); }),
              QStringLiteral("'31022026' ist kein gültiges Datum und Zeit"));
    // Eight US digits get the '/' separator in month/day/year positions. Text that already has
    // separators comes back as it is.
    EXPECT_EQ(DigitsWithDateSeparators(QStringLiteral("05311990"), us), QStringLiteral("05/31/1990"));
    EXPECT_EQ(DigitsWithDateSeparators(QStringLiteral("5.5.1990"), de), QStringLiteral("5.5.1990"));
}
