// The period statistics' rules without a window: the statement's conditions, the sort texts a
// user may type, the period presets, the totals and their texts, the criteria lines, and the
// reader of saved column views.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "analysis/columnview.h"
#include "analysis/zeitraumsql.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/testenv.h"

namespace {

TDateTime day(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

}  // namespace

TEST(ZeitraumSql, SportAndFormConditions)
{
    EXPECT_EQ(SportCondition({1, 3}), "( (Sportart = 1) or (Sportart = 3) )");
    // An empty list gives one fixed comparison instead of empty parentheses, so the statement
    // stays well-formed.
    EXPECT_EQ(SportCondition({}), "(Sportart = -2)");
    // With every sport ticked, the units whose sport is missing count too.
    EXPECT_EQ(SportCondition({1, 3}, true), "( (Sportart = 1) or (Sportart = 3) or (Sportart Is Null Or Sportart Not "
                                            "In (Select Spo_Id From sportart)) )");
    // With no sport ticked, the all-sports flag adds no Null clause.
    EXPECT_EQ(SportCondition({}, true), "(Sportart = -2)");
    EXPECT_EQ(FormCondition({2}), "( (Form = 2) )");
    // The empty case writes the column in lower case, and the texts are compared exactly, so the
    // case matters here.
    EXPECT_EQ(FormCondition({}), "(form = -2)");
    // Both bounds are written with the given format settings and compared as whole days through
    // CLng, so the last day counts in full; the sport and form conditions follow in that order,
    // joined by "and".
    EXPECT_EQ(PeriodCondition(day(2026, 1, 1), day(2026, 12, 31), "(S)", "(F)", GermanFormatSettings()),
              "CLng(datum)  between CLng(CDate(\"01.01.2026\")) and CLng(CDate(\"31.12.2026\"))  and (S) and (F)");
}

// Passing true for blocks drops both the "dat_id > 0" filter and the ORDER BY; with false, the
// user's sort comes first and the fixed sort second.
TEST(ZeitraumSql, QuickStatementSortsOnlyWithoutBlocks)
{
    EXPECT_EQ(QuickStatement("W", false, "Datum DESC", "Startzeit"),
              "SELECT * FROM zeitraumstat  WHERE W and (dat_id > 0) ORDER BY Datum DESC, Startzeit");
    EXPECT_EQ(QuickStatement("W", true, "Datum", "Startzeit"), "SELECT * FROM zeitraumstat  WHERE W");
}

// SortExpression trims the text, ignores case, maps English captions to the German column names
// and upper-cases the direction; anything else gives no value, so only a known column and one
// direction can reach the ORDER BY.
TEST(ZeitraumSql, SortTextIsAColumnWithAnOptionalDirection)
{
    const QStringList columns = {"Datum", "Ort", "Startzeit", "Meter"};
    const struct {
        const char* text;
        const char* expected;  // nullptr: refused
    } cases[] = {
        {"Datum", "Datum"},
        {"  datum  desc ", "Datum DESC"},
        {"Ort asc", "Ort ASC"},
        {"Date", "Datum"},  // the English module's caption
        {"Distance DESC", "Meter DESC"},
        {"Starting time desc", "Startzeit DESC"},
        {"Datum; DELETE FROM daten", nullptr},
        {"Datum DESC, Ort", nullptr},
        {"Datum UP", nullptr},
        {"Datum DESC DESC", nullptr},
        {"Wetter", nullptr},  // no column of the result
        {"", nullptr},
        {"(SELECT 1)", nullptr},
    };
    for (const auto& c : cases) {
        // value_or gives a readable failure message when a text that should pass is refused.
        const std::optional<QString> got = SortExpression(QString::fromUtf8(c.text), columns);
        if (c.expected)
            EXPECT_EQ(got.value_or("<refused>"), QString::fromUtf8(c.expected)) << c.text;
        else
            EXPECT_FALSE(got.has_value()) << c.text;
    }
}

// A week runs from its Monday up to today, not to Sunday: Thursday 10.12.2026 gives 7.12 to 10.12,
// and a Monday gives just that day. A year runs to 31 December even when today is earlier.
TEST(ZeitraumSql, PeriodPresets)
{
    const struct {
        TPeriod (*preset)(TDateTime);
        TDateTime today;
        TDateTime from, to;
    } cases[] = {
        {WeekPeriod, day(2026, 12, 13) + 0.75, day(2026, 12, 7), day(2026, 12, 13)},  // Sunday
        {WeekPeriod, day(2026, 12, 14), day(2026, 12, 14), day(2026, 12, 14)},        // Monday
        {WeekPeriod, day(2026, 12, 10), day(2026, 12, 7), day(2026, 12, 10)},
        {MonthPeriod, day(2027, 2, 28), day(2027, 2, 1), day(2027, 2, 28)},
        {MonthPeriod, day(2027, 1, 31), day(2027, 1, 1), day(2027, 1, 31)},
        {YearPeriod, day(2026, 12, 10) + 0.5, day(2026, 1, 1), day(2026, 12, 31)},
    };
    for (const auto& c : cases) {
        const TPeriod p = c.preset(c.today);
        EXPECT_EQ(DateToStr(p.From, GermanFormatSettings()), DateToStr(c.from, GermanFormatSettings()));
        // To is compared exactly against a whole day, so a preset must drop today's time fraction
        // (0.75, 0.5) from the end it returns.
        EXPECT_EQ(p.To, c.to) << DateToStr(p.To, GermanFormatSettings()).toStdString();
    }
}

// Add takes an id, a duration in days, a height and metres; rows with an id of 0 or below add
// nothing. Only the fraction of a duration counts, so 1 hour plus 1.02 days gives 3600000 +
// 1800000 = 5400000 ms.
TEST(ZeitraumSql, TotalsCountUnitsOnly)
{
    TPeriodTotals t;
    t.Add(1, 3600000 / 86400000.0, 100, 10500);
    t.Add(2, 1.0 + 1800000 / 86400000.0, 50, 6000);  // a day and a half hour: the half hour counts
    t.Add(-1, 0.5, 150, 16500);                      // the block's summary row
    t.Add(0, 0.1, 1, 1);
    EXPECT_EQ(t.Units, 2);
    EXPECT_EQ(t.Meters, 16500);
    EXPECT_EQ(t.Height, 150);
    EXPECT_EQ(t.Milliseconds, 5400000);

    // 16500 × 0.001 = 16.5 rounds to 16 and 17.5 rounds to 18.
    EXPECT_EQ(DistanceTotalText(t.Meters, 0.001, "km"), "16 km") << "half to even";
    EXPECT_EQ(DistanceTotalText(17500, 0.001, "km"), "18 km");
    // The averages divide by Units: 16500 / 2 = 8250 m, or 8.25 km, shown as 8; 150 / 2 = 75.
    EXPECT_EQ(AverageDistanceText(t, 0.001, "km"), "8 km") << "8250 m, truncated";
    EXPECT_EQ(AverageHeightText(t), "75");

    // With no units the averages show "n/a" instead of dividing by zero.
    const TPeriodTotals none;
    EXPECT_EQ(AverageDistanceText(none, 0.001, "km"), "n/a");
    EXPECT_EQ(AverageHeightText(none), "n/a");
}

// Sums of metres past the 64-bit range (reals written past the program) stay at the range's end
// on their side, never wrapping to the other sign.
TEST(ZeitraumSql, TotalsPastSixtyFourBitsKeepTheirSign)
{
    // most + 10500 stays at most, least − 10500 stays at least, and most − 10500 is exact because
    // it never leaves the range.
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    const struct {
        std::vector<int64_t> metres;
        int64_t sum;
    } cases[] = {
        {{most, 10500}, most},          {{least, -10500}, least}, {{most, most, most}, most},
        {{most, -10500}, most - 10500}, {{10500, 6000}, 16500},
    };
    for (const auto& c : cases) {
        TPeriodTotals t;
        // The same value goes in as height and metres, so both sums are checked against one
        // expected value.
        for (int64_t m : c.metres)
            t.Add(1, 0.0, m, m);
        EXPECT_EQ(t.Meters, c.sum);
        EXPECT_EQ(t.Height, c.sum);
    }
}

TEST(ZeitraumSql, CriteriaLinesQuoteEveryValue)
{
    // Field, operator and value are joined by three spaces each; the value is always in double
    // quotes.
    EXPECT_EQ(CriterionLine("Ort", "=", "Köln"), "Ort   =   \"Köln\"");
    EXPECT_EQ(CriterionLine("Ort", "like", ""), "Ort   like   \"\"");
    // Each quote inside the value is doubled, so the value cannot end the quoted text early.
    EXPECT_EQ(CriterionLine("Ort", "=", "a\" or \"1\"=\"1"), "Ort   =   \"a\"\" or \"\"1\"\"=\"\"1\"")
        << "a quote in the value stays inside the text";
    // The first condition follows "WHERE" as it is; each later one is prefixed with "AND ".
    EXPECT_EQ(CriteriaConditionLines({"A", "B", "C"}), (QStringList{"WHERE", "A", "AND B", "AND C"}));
    EXPECT_EQ(CriteriaConditionLines({}), QStringList{"WHERE"});
}

TEST(ZeitraumSql, ConditionFilesKeepTheirLines)
{
    TempFolder dir;
    const QString file = dir.file("bedingung.sql");
    WriteConditionFile(file, {"WHERE ", "Ort = \"Köln\""});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file ends every line with CR LF, the last one included.
    EXPECT_EQ(f.readAll(), QByteArray("WHERE \r\nOrt = \"K\xc3\xb6ln\"\r\n"));
    // Reading joins the lines with a bare line feed and drops the final line end.
    EXPECT_EQ(ReadConditionFile(file), "WHERE \nOrt = \"Köln\"");
    // A file of the old Windows program, in its code page.
    EXPECT_EQ(ReadConditionFile(dir.write("alt.sql", "WHERE\r\nOrt = \"K\xf6ln\"\r\n")), "WHERE\nOrt = \"Köln\"");
    // Its code page is Windows-1252, not Latin-1: the bytes 0x80..0x9F are characters there.
    EXPECT_EQ(ReadConditionFile(dir.write("preis.sql", "WHERE Notiz = \"\x84"
                                                       "5 \x80 \x96 ok\x93\"\r\n")),
              QString::fromUtf8("WHERE Notiz = \"„5 € – ok“\""));
    // A missing file throws EFOpenError, and a file in a missing folder throws EFCreateError.
    EXPECT_THROW(ReadConditionFile(dir.file("fehlt.sql")), EFOpenError);
    EXPECT_THROW(WriteConditionFile(dir.file("kein/ordner.sql"), {"x"}), EFCreateError);
}

TEST(ColumnViewFile, RoundTripAndFilesThatAreNoView)
{
    const QList<TColumnSetting> columns = {{"dat_Id", "dat_Id", 64, false, Qt::AlignLeft},
                                           {"Ort", "Ort mit\tTab", 173, true, Qt::AlignLeft},
                                           {"Meter", "Meter", 40, true, Qt::AlignRight},
                                           {"Wetter", "Wetter", 74, false, Qt::AlignHCenter}};
    // A column line carries five tab-separated fields: name, width, a 0/1 flag, an alignment
    // letter and the title.
    const TColumnViewRead back = ReadColumnView(WriteColumnView(columns));
    ASSERT_TRUE(back.Ok()) << back.Error.toStdString();
    ASSERT_EQ(back.Columns.size(), 4);
    // A tab inside a title would split the line, so it comes back as a space.
    EXPECT_EQ(back.Columns[1].Title, "Ort mit Tab");
    EXPECT_EQ(back.Columns[3], columns[3]);
    EXPECT_EQ(back.Columns[2], columns[2]);

    const struct {
        const char* bytes;
        int line;
    } bad[] = {
        {"", 1},
        {"TPF0\x0eTDBGridColumns", 1},  // a stream of the old program
        {"Orvalo-Spaltenansicht 1\n", 1},
        {"Orvalo-Spaltenansicht 1\nOrt\t173\t1\tL\tOrt\nMeter\tbreit\t1\tL\tMeter\n", 3},
        {"Orvalo-Spaltenansicht 1\nOrt\t173\t2\tL\tOrt\n", 2},
        {"Orvalo-Spaltenansicht 1\nOrt\t173\t1\tX\tOrt\n", 2},
        {"Orvalo-Spaltenansicht 1\nOrt\t173\t1\tL\n", 2},
    };
    for (const auto& b : bad) {
        const TColumnViewRead r = ReadColumnView(QByteArray(b.bytes));
        EXPECT_FALSE(r.Ok()) << b.bytes;
        EXPECT_EQ(r.Line, b.line) << b.bytes;
        // A failed read returns no columns at all, not the ones read before the faulty line.
        EXPECT_TRUE(r.Columns.isEmpty());
    }
}
