// The grid library's free routines, as tables: wide text, cell text kinds, dates, numbers, the
// condition matcher, names, quoting and lines, colours and the geometry of the cell drawings.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "grid/display/extutil.h"
#include "tests/support/qstringprinter.h"

namespace {

TFormatSettings german()
{
    return GermanFormatSettings();
}

// The process-wide format settings for one test, put back afterwards.
struct SettingsScope {
    // Copies the current global settings before replacing them, and the destructor writes the copy
    // back. The overloads without a settings argument therefore see fs only while the scope lives.
    explicit SettingsScope(const TFormatSettings& fs) : saved(FormatSettings()) { FormatSettings() = fs; }
    ~SettingsScope() { FormatSettings() = saved; }
    TFormatSettings saved;
};

}  // namespace

TEST(ExtUtilTest, WideTextRoundTripsThroughTheByteForm)
{
    const QString w = QStringLiteral(u"A€");
    // The byte form starts with the characters | and \, which CellTextKind also reads as the wide
    // marker. Two bytes follow for each character, so the two characters of w give six bytes.
    const QByteArray cell = WideToCellText(w);
    EXPECT_EQ(cell, QByteArray("|\\\x00\x41\x20\xAC", 6));
    EXPECT_EQ(CellTextToWide(cell), w);
    // Only whole two-byte pairs are decoded, so the seventh byte is dropped.
    EXPECT_EQ(CellTextToWide(cell + 'x'), w) << "an odd trailing byte is ignored";
    EXPECT_EQ(CellTextToWide(QByteArray("Gr\xFC\xDF \x80")), QStringLiteral(u"Grüß €"))
        << "other texts are read in the ANSI code page";
    // An empty string makes an empty round trip.
    EXPECT_EQ(CellTextToWide(WideToCellText(QString())), QString());
}

TEST(ExtUtilTest, CellTextKindByFirstCharacters)
{
    struct Case {
        QString text;
        bool html;
        int kind;
    };
    // In the rows below, a leading "=" means formula whatever the html flag. The same holds after
    // the wide marker, and the marker alone counts as wide. "{\rtf" means rich text. A tag is
    // taken as HTML only when the flag is set and the tag is closed with ">"; it may be upper case
    // or sit after other text. A bare "<" is plain.
    const Case cases[] = {
        {QString(), true, ctkPlain},
        {QStringLiteral("=A1+B1"), false, ctkFormula},
        {QString::fromLatin1("|\\\x00=", 4), true, ctkFormula},
        {QString::fromLatin1("|\\\x00\x41", 4), true, ctkWide},
        {QStringLiteral("|\\"), true, ctkWide},
        {QStringLiteral("{\\rtf1 x}"), true, ctkRichText},
        {QStringLiteral("<b>fett</b>"), true, ctkHTML},
        {QStringLiteral("<b>fett</b>"), false, ctkPlain},
        {QStringLiteral("<b fett"), true, ctkPlain},
        {QStringLiteral("<B>"), true, ctkHTML},
        {QStringLiteral("a <I>b"), true, ctkHTML},
        {QStringLiteral("x < y"), true, ctkPlain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellTextKind(c.text, c.html), c.kind) << c.text.toStdString() << " html " << c.html;
}

TEST(ExtUtilTest, DatesReadWithCenturyOnlyForTwoDigitYears)
{
    struct Case {
        const char* text;
        bool monthFirst;
        int y, m, d;  // 0: no date
    };
    // Two-digit years 00 to 25 land in the 2000s and 26 in the 1900s. Four-digit years are taken
    // as written. ".", "/" and "-" all separate. An impossible day, a non-digit, two parts or four
    // parts, and the empty text give 0.
    const Case cases[] = {
        {"3.4.05", false, 2005, 4, 3},
        {"3.4.26", false, 1926, 4, 3},
        {"3.4.25", false, 2025, 4, 3},
        {"3.4.2005", false, 2005, 4, 3},
        {"03/04/1999", false, 1999, 4, 3},
        {"3-4-2005", false, 2005, 4, 3},
        {"4/3/05", true, 2005, 4, 3},
        {"12.31.2026", true, 2026, 12, 31},
        {"31.2.2005", false, 0, 0, 0},
        {"a.4.2005", false, 0, 0, 0},
        {"3.4", false, 0, 0, 0},
        {"3.4.2005.1", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TDateTime got =
            c.monthFirst ? ParseDateMDY(QString::fromLatin1(c.text)) : ParseDateDMY(QString::fromLatin1(c.text));
        // The value 0.0 stands for "no date" in every failing row.
        EXPECT_EQ(got, c.y ? EncodeDate(c.y, c.m, c.d) : 0.0) << c.text;
    }
}

TEST(ExtUtilTest, ShortDatesFollowTheLocaleOrder)
{
    TDateTime d = 0;
    // ParseShortDate takes the field order from the settings it is given: day first for the German
    // settings, month first for the US ones. The same text therefore only parses under the
    // matching settings.
    EXPECT_TRUE(ParseShortDate(QStringLiteral("24.12.2026"), d, german()));
    EXPECT_EQ(d, EncodeDate(2026, 12, 24));
    EXPECT_TRUE(ParseShortDate(QStringLiteral("12/24/2026"), d, USFormatSettings()));
    EXPECT_EQ(d, EncodeDate(2026, 12, 24));
    // Rejected are day 32, month 13, the 31st of April, a missing year, a letter, and "/" where
    // the German settings expect ".".
    for (const char* bad : {"32.1.2026", "1.13.2026", "31.4.2026", "1.1", "x.1.2026", "1/1/2026"})
        EXPECT_FALSE(ParseShortDate(QString::fromLatin1(bad), d, german())) << bad;

    // The call is true only for two separators, neither of them as the first character. "1.23" has
    // just one.
    EXPECT_TRUE(DateSeparatorCount(QStringLiteral("1.2.3"), german()));
    EXPECT_FALSE(DateSeparatorCount(QStringLiteral(".2.3"), german())) << "not at the first position";
    EXPECT_FALSE(DateSeparatorCount(QStringLiteral("1.23"), german()));
}

TEST(ExtUtilTest, DateSteppingCarriesYearsAndClampsTheDay)
{
    struct Case {
        int years, months, days, step;
        TDateTime from, to;
    };
    // Month steps clamp the day: Jan 31 plus 1 month gives Feb 28, and Jan 31 minus 2 months gives
    // Nov 30. Thirteen months from December 2026 gives January 2028. One year from a leap day
    // gives Feb 28. Ten days cross the year end. When months and days are both given, the step (7)
    // is used. The fraction for the time of day is carried over unchanged.
    const Case cases[] = {
        {0, 1, 0, 0, EncodeDate(2027, 1, 31), EncodeDate(2027, 2, 28)},
        {0, 13, 0, 0, EncodeDate(2026, 12, 15), EncodeDate(2028, 1, 15)},
        {1, 0, 0, 0, EncodeDate(2024, 2, 29), EncodeDate(2025, 2, 28)},
        {0, -2, 0, 0, EncodeDate(2026, 1, 31), EncodeDate(2025, 11, 30)},
        {0, 0, 10, 0, EncodeDate(2026, 12, 25), EncodeDate(2027, 1, 4)},
        {0, 1, 1, 7, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 8)},  // more than one part: the step
        {0, 0, 0, 3, EncodeDate(2026, 1, 1) + 0.5, EncodeDate(2026, 1, 4) + 0.5},
        {0, 1, 0, 0, EncodeDate(2026, 1, 31) + 0.25, EncodeDate(2026, 2, 28) + 0.25},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(IncDatePart(c.years, c.months, c.days, c.step, c.from), c.to)
            << FormatDateTime(QStringLiteral("dd.mm.yyyy"), c.from).toStdString() << " " << c.years << "/" << c.months
            << "/" << c.days;
}

TEST(ExtUtilTest, NumberTextsByTheLocaleSeparators)
{
    const TFormatSettings fs = german();  // thousand ".", decimal ","
    struct Case {
        const char* text;
        int kind;
    };
    // With "." as the thousand separator, one group ("1.234") is reported as float but two groups
    // are no number. A leading separator, a doubled or inner minus, and a trailing letter give no
    // number. Leading zeros still make an integer.
    const Case cases[] = {{"1.234", ntFloat},  {"1.234.567", ntNoNumber}, {"-12", ntInteger},    {"1-2", ntNoNumber},
                          {"12,5", ntFloat},   {"-1.234,5", ntFloat},     {"1,2,3", ntNoNumber}, {".123", ntNoNumber},
                          {"--1", ntNoNumber}, {"12a", ntNoNumber},       {"007", ntInteger}};
    for (const Case& c : cases)
        EXPECT_EQ(IsNumberText(QString::fromLatin1(c.text), fs), c.kind) << c.text;

    struct Strip {
        const char* text;
        const char* number;
    };
    // The thousand separators are removed, "," becomes ".", surrounding spaces are dropped,
    // parentheses become a leading minus and a leading "+" goes. Text before the number is
    // skipped, and reading stops at the first character that cannot belong to the number, though
    // an exponent is kept ("1,5e3x" gives "1.5e3").
    const Strip strips[] = {{" 1.234,50 ", "1234.50"},
                            {"(1.234,5)", "-1234.5"},
                            {"-12", "-12"},
                            {"EUR 12", "E"},
                            {"ab 3,5 km", "3.5"},
                            {"+5", "5"},
                            {"1,5e3x", "1.5e3"},
                            {"", ""}};
    for (const Strip& s : strips)
        EXPECT_EQ(StripThousandSeparators(QString::fromUtf8(s.text), fs), QString::fromLatin1(s.number)) << s.text;
    // Every thousand separator is removed, not only the first.
    EXPECT_EQ(NormalizeNumber(QStringLiteral("1.234.567,89"), fs), QStringLiteral("1234567.89"));

    // Installs the German settings, so the plain overloads below read "1.234" as float and turn
    // "2,5" into "2.5". The settings are put back when the test ends.
    SettingsScope scope(fs);  // the plain overloads read the program's settings
    EXPECT_EQ(IsNumberText(QStringLiteral("1.234")), ntFloat);
    EXPECT_EQ(StripThousandSeparators(QStringLiteral("2,5")), QStringLiteral("2.5"));
}

TEST(ExtUtilTest, ConditionsCombineLeftToRight)
{
    const TFormatSettings fs = german();
    struct Case {
        const char* condition;
        const char* text;
        bool ignoreCase;
        bool match;
    };
    // As these rows show, "&" joins with and; "|" and ";" join alternatives; "^" gives true for 25
    // and false for 15. Operators may contain spaces. Values that read as numbers or dates under
    // the locale are compared that way, and a quoted value is compared as text. The "*" and "?"
    // wildcards, "!" for negation, "=" for an exact match, "\" to escape a star and the ignoreCase
    // flag are each covered. A pattern full of stars on a long run of a's still returns false.
    const Case cases[] = {
        {">10 & <20", "15", false, true},
        {">10 & <20", "25", false, false},
        {"<10 ^ >20", "25", false, true},
        {"<10 ^ >20", "15", false, false},
        {"<10 | >20", "5", false, true},
        {"<10;>20", "5", false, true},
        {">=15", "15", false, true},
        {"> = 15", "15", false, true},
        {"<=15", "15,5", false, false},
        {">1.000", "2.000,5", false, true},  // numbers by the locale
        {">9", "10", false, true},           // as numbers, not as texts
        {">01.02.2026", "15.03.2026", false, true},
        {"<01.02.2026", "15.03.2025", false, true},  // dates, though "." also groups thousands
        {">1.2.2026", "31.1.2026", false, false},
        {">b", "c", false, true},
        {">\"b\"", "a", false, false},
        {"Ab*", "Abend", false, true},
        {"Ab*", "Tabelle", false, false},
        {"!Ab*", "Abend", false, false},
        {"!Ab*", "Tabelle", false, true},
        {"ab*", "Abend", true, true},
        {"ab*", "Abend", false, false},
        {"=Abend", "Abend", false, true},
        {"A?e*d", "Abend", false, true},
        {"*nd", "Abend und Abend", false, true},
        {"*\\*", "5*", false, true},
        {"*\\*", "5", false, false},
        {"\"a b\"", "a b", false, true},
        {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaa", false, false},
        {"Abend & !*x* | Nacht", "Nacht", false, true},  // (Abend and not x) or Nacht
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchCondition(QString::fromUtf8(c.condition), QString::fromUtf8(c.text), c.ignoreCase, fs), c.match)
            << c.condition << " on " << c.text;
}

TEST(ExtUtilTest, NamesInMixedCase)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // The capital is restored after "Mc" and after an apostrophe, and each hyphenated part is
    // capitalised. Roman numerals become upper case, each initial stays capital, and non-ASCII
    // capitals are lowered too.
    const Case cases[] = {
        {"mcdonald o'neil-smith", "McDonald O'Neil-Smith"},
        {"JOHN SMITH", "John Smith"},
        {"anna mcbride", "Anna McBride"},
        {"henry iv", "Henry IV"},
        {"john smith iii", "John Smith III"},
        {"j.r. ewing", "J.R. Ewing"},
        {"MÜLLER-LÜDENSCHEIDT", "Müller-Lüdenscheidt"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixedCaseName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// One or two rows for every remaining routine, from the rules they follow.
TEST(ExtUtilTest, TextAndLineRoutines)
{
    // Positions are 1-based and 0 means "not found". CharPosIn and PosOut also write the position
    // into pos, but leave it alone on a miss.
    int pos = -1;
    EXPECT_EQ(CharPos(QLatin1Char('b'), QStringLiteral("abc")), 2);
    EXPECT_EQ(CharPos(QLatin1Char('x'), QStringLiteral("abc")), 0);
    EXPECT_EQ(CharPosIn(QLatin1Char('x'), QStringLiteral("abc"), pos), 0);
    EXPECT_EQ(pos, -1) << "pos is set only when found";
    EXPECT_EQ(CharPosIn(QLatin1Char('c'), QStringLiteral("abc"), pos), 3);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(PosOut(QStringLiteral("cd"), QStringLiteral("abcd"), pos), 3);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(PosUpper(QStringLiteral("CD"), QStringLiteral("abcd")), 3);
    EXPECT_EQ(PosUpper(QStringLiteral("cd"), QStringLiteral("abcd")), 0) << "sub is taken as given";
    // "ß" turns into "SS" when upper-cased, which puts "X" at 3 in the upper-cased text. The
    // result is still 2, its position in the original text.
    EXPECT_EQ(PosUpper(QStringLiteral(u"X"), QStringLiteral(u"ßx")), 2) << "positions are those of the text";
    // Returns the earliest character of the text that is in the set, or a null QChar when there is
    // none.
    EXPECT_EQ(FirstCharInSet(QStringLiteral(";,\t"), QStringLiteral("a,b;c")), QLatin1Char(','));
    EXPECT_TRUE(FirstCharInSet(QStringLiteral(";"), QStringLiteral("abc")).isNull());

    QString s = QStringLiteral("key=value"), head;
    // Moves the part before the delimiter into head and keeps the part after it in s. Without a
    // delimiter, head is emptied and s is left unchanged.
    CutBeforeDelimiter(s, QLatin1Char('='), head);
    EXPECT_EQ(head, QStringLiteral("key"));
    EXPECT_EQ(s, QStringLiteral("value"));
    CutBeforeDelimiter(s, QLatin1Char('='), head);
    EXPECT_EQ(head, QString());
    EXPECT_EQ(s, QStringLiteral("value"));
    // Replaces each character and keeps the length, so "value" becomes five stars.
    FillChars(s, QLatin1Char('*'));
    EXPECT_EQ(s, QStringLiteral("*****"));

    EXPECT_EQ(MaxOf(3, -4), 3);
    EXPECT_EQ(MinOf(3, -4), -4);
    const QRect r(10, 20, 5, 5);  // left 10, top 20, right edge 15, bottom edge 25
    EXPECT_TRUE(PtInRectIncl(r, 10, 20));
    // QRect::right() is 14 here, yet (15,25) still counts as inside, so the far edges are
    // included.
    EXPECT_TRUE(PtInRectIncl(r, 15, 25));
    EXPECT_FALSE(PtInRectIncl(r, 16, 25));
    EXPECT_FALSE(PtInRectIncl(r, 9, 22));
    EXPECT_EQ(LowerCaseChar(QLatin1Char('Q')), QLatin1Char('q'));
    // The character 0xC4 comes back unchanged, while an ASCII capital is lowered.
    EXPECT_EQ(LowerCaseChar(QChar(0xC4)), QChar(0xC4));
    EXPECT_EQ(StripCR(QStringLiteral("a\r\nb\r")), QStringLiteral("a\nb"));
    // The two characters backslash and n become a single '\r', not '\n'.
    EXPECT_EQ(LiteralNewlines(QStringLiteral("Zeit\\nmin")), QStringLiteral("Zeit\rmin"));

    EXPECT_TRUE(IsURL(QStringLiteral("http://x.org")));
    EXPECT_TRUE(IsURL(QStringLiteral("mailto:a@b.de")));
    EXPECT_FALSE(IsURL(QStringLiteral("www.x.org")));
    for (const char* url : {"http://x.org", "mailto:x.org"}) {
        QString u = QString::fromLatin1(url);
        StripURLPrefix(u);
        EXPECT_EQ(u, QStringLiteral("x.org")) << url;
    }

    int col = -1, row = -1;
    // Upper or lower case is accepted. R must come before C and both need digits. Row and column
    // come back through the two out-parameters.
    EXPECT_TRUE(ParseRCReference(QStringLiteral("r12c3"), col, row));
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 12);
    for (const char* bad : {"R1C", "RC12", "R1X2", "C1R1", "R1"})
        EXPECT_FALSE(ParseRCReference(QString::fromLatin1(bad), col, row)) << bad;

    EXPECT_EQ(PickDimension(50, 20, 20), 50);
    EXPECT_EQ(PickDimension(50, 20, 30), 30);
    EXPECT_EQ(PickDimension(50, 80, 60), 80);
    EXPECT_EQ(PickDimension(50, 20, 60), 50);
}

TEST(ExtUtilTest, QuotingAndLineRoutines)
{
    QString s = QStringLiteral("Zeile 1\r\nZeile 2");
    // The line break becomes 0x0B and the whole text is put in quotes. QuotedCellToLines restores
    // CRLF but keeps the quotes.
    LinesToQuotedCell(s);
    EXPECT_EQ(s, QStringLiteral("\"Zeile 1\x0BZeile 2\""));
    QuotedCellToLines(s);
    EXPECT_EQ(s, QStringLiteral("\"Zeile 1\r\nZeile 2\""));
    s = QStringLiteral("a~b");
    TildeToLineBreak(s);
    EXPECT_EQ(s, QStringLiteral("a\r\nb"));

    // The outer quotes are removed and each doubled quote is halved. A text without quotes comes
    // back as it is.
    EXPECT_EQ(UndoubleQuoteChar(QLatin1Char('"'), QStringLiteral("\"Er sagte \"\"ja\"\"\"")),
              QStringLiteral("Er sagte \"ja\""));
    EXPECT_EQ(UndoubleQuoteChar(QLatin1Char('"'), QStringLiteral("ohne")), QStringLiteral("ohne"));

    int pos = 0;
    struct Run {
        const char* text;
        int pos;
    };
    const Run runs[] = {{"ab\"\"c\"d", 6}, {"\"\"\"x", 3}, {"ab\"\"", 4}, {"abc", 0}, {"\"\"x\"\"y", 0}};
    for (const Run& r : runs)
        EXPECT_EQ(PosOddRun(QLatin1Char('"'), QString::fromLatin1(r.text), pos), r.pos) << r.text;
    // Counts runs of odd length: in "a;b;;c;d" the runs have lengths 1, 2 and 1, which gives 2.
    // CountCharIn counts every occurrence, which gives 3.
    EXPECT_EQ(CountOddRuns(QLatin1Char(';'), QStringLiteral("a;b;;c;d")), 2);
    EXPECT_EQ(CountOddRuns(QLatin1Char(';'), QStringLiteral("a;;b")), 0);
    EXPECT_EQ(CountCharIn(QLatin1Char(';'), QStringLiteral("a;b;;c")), 3);

    const QString cell = QStringLiteral("eins\r\nzwei");
    // The stream form holds no CR or LF, so a cell fits on one line. StreamTextToCR with true
    // turns it back into the original cell text.
    const QString line = CRToStreamText(cell);
    EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')));
    EXPECT_EQ(StreamTextToCR(line, true), cell);
    EXPECT_EQ(CRToStreamText(QStringLiteral("a\tb")), QStringLiteral("a\tb")) << "a text without CR is kept";
    EXPECT_EQ(StreamTextToCR(QStringLiteral("a\tb"), true), QStringLiteral("a\tb"));
    // Line breaks are counted only when the flag is true; otherwise the text is one line.
    EXPECT_EQ(LineCountOf(cell, true), 2);
    EXPECT_EQ(LineCountOf(cell, false), 1);

    QString oem = QString::fromLatin1("Gr\x81\xE1");  // "Grüß" written in code page 850, read as ANSI
    OemToAnsiText(oem);
    EXPECT_EQ(oem, QStringLiteral(u"Grüß"));
}

TEST(ExtUtilTest, WidePositions)
{
    // Positions are 1-based: "€" is the fourth character of "10 €". An empty needle or an empty
    // text gives 0.
    EXPECT_EQ(WideStrPos(QStringLiteral(u"€"), QStringLiteral(u"10 €")), 4);
    EXPECT_EQ(WideStrPos(QString(), QStringLiteral("a")), 0);
    EXPECT_EQ(WideStrPos(QStringLiteral("a"), QString()), 0);
    // The case of the umlaut is ignored as well: "äpfel" is found at "Äpfel", position 6.
    EXPECT_EQ(WidePosNoCase(QStringLiteral(u"äpfel"), QStringLiteral(u"Drei Äpfel")), 6);
    EXPECT_EQ(WidePosNoCase(QStringLiteral("z"), QStringLiteral("abc")), 0);
}

TEST(ExtUtilTest, ColoursResolveSystemColoursAndBlendLinearly)
{
    // A system colour such as clBtnFace is first resolved through ColorToRGB. Each channel is then
    // halved with integer division, so 101 becomes 50.
    const TColor face = ColorToRGB(clBtnFace);
    EXPECT_EQ(DarkerColor(clBtnFace), RGBColor(RedOf(face) / 2, GreenOf(face) / 2, BlueOf(face) / 2));
    EXPECT_EQ(DarkerColor(RGBColor(200, 101, 0)), RGBColor(100, 50, 0));

    // Position 5 on a ramp from 0 to 10 gives the middle: 255 * 5 / 10 = 127.5, which comes out as
    // 128. At the end of the ramp the second colour is returned unchanged.
    EXPECT_EQ(BlendColor(clBlack, clWhite, 5, 0, 10), RGBColor(128, 128, 128));
    EXPECT_EQ(BlendColor(clRed, clBlue, 10, 0, 10), clBlue);
    // With clNone as the second colour, or when min equals max, the first colour comes back.
    EXPECT_EQ(BlendColor(clRed, clNone, 5, 0, 10), clRed);
    EXPECT_EQ(BlendColor(clRed, clBlue, 5, 3, 3), clRed) << "a ramp without length";
}

TEST(ExtUtilTest, ProgressAndRangeLayouts)
{
    const QRect r(0, 0, 104, 20);
    // Margins 2 horizontally and 3 vertically give an inner area of (2,3,100,14). A value of 50 in
    // 0..200 is 25%, so the bar is 25 of the 100 pixels and the rest starts at x 27.
    TProgressLayout p = ProgressLayout(r, 0, 200, 50, 2, 3);
    EXPECT_EQ(p.Inner, QRect(2, 3, 100, 14));
    EXPECT_EQ(p.Percent, 25);
    EXPECT_EQ(p.Bar, QRect(2, 3, 25, 14));
    EXPECT_EQ(p.Rest, QRect(27, 3, 75, 14));
    EXPECT_EQ(p.Text, QStringLiteral("25%"));
    // The format takes the value for both %d, and %% gives a literal percent sign.
    EXPECT_EQ(ProgressLayout(r, 0, 100, 40, 0, 0, QStringLiteral("%d von 100 (%d %%)")).Text,
              QStringLiteral("40 von 100 (40 %)"));

    // An empty range and values outside it neither divide by zero nor leave the rectangle.
    p = ProgressLayout(r, 5, 5, 5, 2, 2);
    EXPECT_EQ(p.Percent, 0);
    EXPECT_TRUE(p.Bar.isEmpty());
    EXPECT_EQ(p.Text, QStringLiteral("0%"));
    EXPECT_EQ(ProgressLayout(r, 0, 100, 250, 2, 2).Bar.width(), 100);
    EXPECT_TRUE(ProgressLayout(r, 0, 100, -20, 2, 2).Bar.isEmpty());

    const QRect cell(0, 0, 104, 20);
    // The margin here is 2 on all sides, so the inner area is (2,2,100,16) and its centre is x 52.
    // A value of 50 of range 100 fills half of the 50-pixel right half, which is 25 pixels
    // starting at 52.
    TRangeLayout g = RangeIndicatorLayout(cell, 50, 100);
    EXPECT_EQ(g.Inner, QRect(2, 2, 100, 16));
    EXPECT_TRUE(g.Positive);
    EXPECT_EQ(g.Bar, QRect(52, 2, 25, 16));
    // A value of -300 is limited to the full left half, from 2 to 52.
    g = RangeIndicatorLayout(cell, -300, 100);
    EXPECT_FALSE(g.Positive);
    EXPECT_EQ(g.Bar, QRect(2, 2, 50, 16)) << "limited to the range";
    // A range of 0 leaves the bar empty, but the value text is still set.
    g = RangeIndicatorLayout(cell, 7, 0);
    EXPECT_TRUE(g.Bar.isEmpty()) << "an empty range";
    EXPECT_EQ(g.Text, QStringLiteral("7"));
}

TEST(ExtUtilTest, ZigZagAndRecolouredPictures)
{
    // From x 10 to 16 in steps of 2 there are four points, with y switching between 30 and 32.
    const auto zig = ErrorZigZag(10, 16, 30);
    ASSERT_EQ(zig.size(), 4u);
    EXPECT_EQ(zig[0], QPoint(10, 30));
    EXPECT_EQ(zig[1], QPoint(12, 32));
    EXPECT_EQ(zig[3], QPoint(16, 32));

    QImage pic(3, 2, QImage::Format_RGB32);
    pic.fill(QColor(255, 0, 255));
    pic.setPixel(1, 1, qRgb(0, 0, 0));
    // Every pixel that has the colour of the top-left pixel becomes yellow, other pixels keep
    // their colour, and a null image stays null.
    const QImage out = ReplaceTopLeftColor(pic, clYellow);
    EXPECT_EQ(QColor(out.pixel(0, 0)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(out.pixel(2, 1)), QColor(255, 255, 0));
    EXPECT_EQ(QColor(out.pixel(1, 1)), QColor(0, 0, 0));
    EXPECT_TRUE(ReplaceTopLeftColor(QImage(), clYellow).isNull());
}

TEST(ExtUtilTest, LayeredWindowAlpha)
{
    // A null window fails. An alpha of 255 - 51 = 204 gives an opacity of 204 / 255, which is 0.8.
    EXPECT_FALSE(SetLayeredWindowAlpha(nullptr, clNone, 128, LWA_ALPHA));
    QWidget tip;
    EXPECT_TRUE(SetLayeredWindowAlpha(&tip, clNone, 255 - 51, LWA_ALPHA));
    EXPECT_NEAR(tip.windowOpacity(), 0.8, 0.01);
    const QPoint at(40, 50);
    const QSize size(100, 100);
    // Moves and resizes the window to the given point and size, and alpha 255 sets full opacity.
    EXPECT_TRUE(UpdateLayeredWindowEx(&tip, &at, &size, 255, LWA_ALPHA));
    EXPECT_EQ(tip.size(), size);
    EXPECT_NEAR(tip.windowOpacity(), 1.0, 0.01);
}
