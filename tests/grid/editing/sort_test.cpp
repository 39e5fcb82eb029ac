// Sorting the grid's rows: the comparison styles, blanks, the resolved automatic style, keys of the
// sort index list, node groups, header clicks with their undo and the time they took, and the
// unsorted order restored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>

#include <algorithm>
#include <random>

#include "grid/display/extgrid.h"
#include "grid/display/gridclock.h"
#include "grid/editing/celleditors.h"
#include "tests/support/qstringprinter.h"

namespace {

// Puts the program's format settings back after a test that changes them.
struct SettingsGuard {
    // Copies the current settings before overwriting them through the reference FormatSettings()
    // returns. Guards nest: a later guard is destroyed first and hands back the settings the
    // earlier one set.
    explicit SettingsGuard(const TFormatSettings& fs) : saved(FormatSettings()) { FormatSettings() = fs; }
    ~SettingsGuard() { FormatSettings() = saved; }
    TFormatSettings saved;
};

// Empty pieces are kept, so "2||3|1|" gives five texts, two of them blank, the last one after the
// final bar.
QStringList split(const char* texts)
{
    return QString::fromUtf8(texts).split(QLatin1Char('|'));
}

// A grid with a header row whose column 1 holds the texts (split at "|") and column 2 "k<i>", the
// place each row had.
struct SortGrid {
    // Row 0 is the header, so n texts give n + 1 rows; with "b|a" row 1 holds b and k0, row 2
    // holds a and k1. The keys in column 2 let a test check that whole rows moved, and Column = 1
    // makes SortByColumn sort the texts.
    explicit SortGrid(const QStringList& texts, int cols = 3)
    {
        g.SetColCount(cols);
        g.SetRowCount(int(texts.size()) + 1);
        g.SetCellText(1, 0, QStringLiteral("head"));
        for (int i = 0; i < texts.size(); ++i) {
            g.SetCellText(1, i + 1, texts[i]);
            if (cols > 2)
                g.SetCellText(2, i + 1, QStringLiteral("k%1").arg(i));
        }
        g.SortSettings.Column = 1;
    }
    // Reads column c from row from to the last row; from = 0 takes in the header, which tests use
    // to check that it stayed put.
    QStringList column(int c = 1, int from = 1)
    {
        QStringList l;
        for (int r = from; r < g.RowCount(); ++r)
            l << g.GetCellText(c, r);
        return l;
    }
    // Installs a format handler that gives every column it is asked about this one style. It then
    // sets the direction, sorts by SortSettings.Column and returns column 1 joined by bars, in the
    // same form as the expected strings.
    QString sorted(TSortStyle style, TSortDirection dir = sdAscending)
    {
        g.OnGetFormat = [style](QObject*, int, TSortStyle& s, QString&, QString&) { s = style; };
        g.SortSettings.Direction = dir;
        g.SortByColumn();
        return column().join(QLatin1Char('|'));
    }
    TExtStringGrid g;
};

// Each call builds a fresh grid, so no sort state, handler or key list carries from one case to
// the next.
QString sortedAs(const char* texts, TSortStyle style, TSortDirection dir = sdAscending)
{
    SortGrid t(split(texts));
    return t.sorted(style, dir);
}

// A release holds no button, a move holds the left button but names none, and a press both holds
// and names it. The same modifiers go with every event, so a Shift click reads as one.
void send(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers mods)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, viewport->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(viewport, &e);
}

// A press and a release at the centre of the header cell with no move between them.
void clickHeader(TExtStringGrid& g, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QPoint at = g.CellRect(col, 0).center();
    send(g.viewport(), QEvent::MouseButtonPress, at, mods);
    send(g.viewport(), QEvent::MouseButtonRelease, at, mods);
}

}  // namespace

TEST(GridSort, StylesOrderTheTextsOfAColumn)
{
    // US settings stay in force until the guard de further down replaces them; de's destructor
    // runs first and puts these back before us restores the starting ones.
    SettingsGuard us(USFormatSettings());
    struct Case {
        const char* texts;
        TSortStyle style;
        const char* expected;
    };
    // Alphabetic compares character by character: "10" is a prefix of "100" and '1' comes before
    // '9', giving 10, 100, 9. AlphaCase puts every capital before every small letter, as in
    // character code order.
    const Case cases[] = {
        {"10|9|100", ssNumeric, "9|10|100"},
        {"10|9|100", ssAlphabetic, "10|100|9"},
        {"b|B|a|A", ssAlphaCase, "A|B|a|b"},
        {"b|A|a|B", ssAlphaNoCase, "A|a|b|B"},  // equal letters keep their order
        {"<b>z</b>|y|<i>x</i>", ssHTML, "<i>x</i>|y|<b>z</b>"},
        {"12:30|9:05|23:59:59|0:00", ssTime, "0:00|9:05|12:30|23:59:59"},
        {"12/31/2024 10:00|01/01/2025|12/31/2024 09:00", ssDateTime, "12/31/2024 09:00|12/31/2024 10:00|01/01/2025"},
        {"01/02/2025|12/31/2024|x|", ssDate, "x||12/31/2024|01/02/2025"},  // no date and no text are date 0
        {"x|-3|5|0|2.5", ssNumeric, "-3|0|2.5|5|x"},  // a text that is no number goes after the numbers
        {"b|a|c", ssCustom, "b|a|c"},                 // no handler: every pair is equal
        {"b|a|c", ssRaw, "b|a|c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sortedAs(c.texts, c.style), QString::fromUtf8(c.expected)) << c.texts << " style " << c.style;
    EXPECT_EQ(sortedAs("10|9|100", ssNumeric, sdDescending), QStringLiteral("100|10|9"));

    // ssFinancial with prefix $ under US settings: thousand separators are dropped.
    SortGrid t(split("$1,200|$950|$12"));
    // The prefix is stripped, and under US settings the comma is a thousand separator: $1,200
    // reads as 1200, $950 as 950 and $12 as 12, so 12 < 950 < 1200. Compared as plain texts,
    // "$1,200" would come first.
    t.g.OnGetFormat = [](QObject*, int, TSortStyle& s, QString& prefix, QString&) {
        s = ssFinancial;
        prefix = QStringLiteral("$");
    };
    t.g.SortByColumn();
    EXPECT_EQ(t.column(), split("$12|$950|$1,200"));
    // Column 2 started as k0, k1, k2 beside $1,200, $950, $12; reading k2, k1, k0 shows each key
    // moved with its text.
    EXPECT_EQ(t.column(2), split("k2|k1|k0")) << "whole rows move";

    // A suffix and a German decimal comma.
    SettingsGuard de(GermanFormatSettings());
    // Under German settings the comma is the decimal mark, so once the suffix goes 1,5 km is 1.5,
    // and 1.5 < 2 < 10. Alphabetic order would put "10 km" before "2 km".
    SortGrid s(split("1,5 km|10 km|2 km"));
    s.g.OnGetFormat = [](QObject*, int, TSortStyle& st, QString&, QString& suffix) {
        st = ssNumeric;
        suffix = QStringLiteral(" km");
    };
    s.g.SortByColumn();
    EXPECT_EQ(s.column(), split("1,5 km|2 km|10 km"));
}

TEST(GridSort, LocaleStylesCompareAsTheUsersLocaleDoes)
{
    // QLocale() copies the current default so it can be put back at the end; the Ansi styles are
    // expected to follow the default set on the next line.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(sortedAs("b|A|a|C", ssAnsiAlphaNoCase), QStringLiteral("A|a|b|C"));
    // Case-sensitive locale order still puts a before A and both before b: case only settles
    // letters that are otherwise equal, unlike ssAlphaCase earlier, where every capital came
    // first.
    EXPECT_EQ(sortedAs("b|B|a|A", ssAnsiAlphaCase), QStringLiteral("a|A|b|B"));
    // The locale order puts the text with the escaped first letter ahead of Eva, while plain
    // ssAlphabetic on the next line puts it after every ASCII text.
    EXPECT_EQ(sortedAs("Zebra|\xc3\xa9mile|Eva", ssAnsiAlphaCase), QString::fromUtf8("\xc3\xa9mile|Eva|Zebra"));
    EXPECT_EQ(sortedAs("Zebra|\xc3\xa9mile|Eva", ssAlphabetic), QString::fromUtf8("Eva|Zebra|\xc3\xa9mile"));
    // ssUnicode reads wide cells by their characters, without case.
    const QString wide = WideCellTextOf(QString::fromUtf8("\xc3\x89mile"));
    // wide is compared only against itself, so the expectation does not depend on how
    // WideCellTextOf stores the text.
    SortGrid t(QStringList{QStringLiteral("Zebra"), wide, QStringLiteral("eva")});
    EXPECT_EQ(t.sorted(ssUnicode), wide + QStringLiteral("|eva|Zebra"));
    QLocale::setDefault(saved);
}

TEST(GridSort, ShortDatesReadDayMonthYearOrMonthDayYear)
{
    struct Case {
        const char* texts;
        TSortStyle style;
        const char* expected;
    };
    // Traced for EU: 15/01/2003 is 15 January, 01/02/03 is 1 February and 10/02/2003 is 10
    // February. For US: 12/31/2002, then 01/02/03 as 2 January, then 01/03/2003 as 3 January. In
    // the year case 1/1/26 is 1926, before 1950, and 1/1/25 is 2025, last.
    const Case cases[] = {
        // 01/02/03 is 1 February 2003 in Europe and 2 January 2003 in the US.
        {"10/02/2003|01/02/03|15/01/2003", ssShortDateEU, "15/01/2003|01/02/03|10/02/2003"},
        {"01/03/2003|01/02/03|12/31/2002", ssShortDateUS, "12/31/2002|01/02/03|01/03/2003"},
        // Two-digit years up to 25 are 2000s, the others 1900s; four-digit years stand as written.
        {"1/1/25|1/1/26|1/1/1950", ssShortDateEU, "1/1/26|1/1/1950|1/1/25"},
        {"01/01/24|01/01/2005", ssShortDateEU, "01/01/2005|01/01/24"},
        {"3.4.2005|1-2-2005|x", ssShortDateEU, "x|1-2-2005|3.4.2005"},  // other separators; no date is date 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(sortedAs(c.texts, c.style), QString::fromUtf8(c.expected)) << c.texts;
}

TEST(GridSort, BlanksStayAtTheBottomOrTopInBothDirections)
{
    struct Case {
        TSortBlankPosition pos;
        TSortDirection dir;
        const char* expected;
    };
    // With IgnoreBlanks the blanks stay out of the comparison and are placed by BlankPos alone, so
    // the descending cases reverse only the numbers 1, 2, 3.
    const Case cases[] = {
        {blLast, sdAscending, "1|2|3||"},
        {blLast, sdDescending, "3|2|1||"},
        {blFirst, sdAscending, "||1|2|3"},
        {blFirst, sdDescending, "||3|2|1"},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case; the two blanks sit in the middle and at the end of the
        // starting order.
        SortGrid t(split("2||3|1|"));
        t.g.SortSettings.IgnoreBlanks = true;
        t.g.SortSettings.BlankPos = c.pos;
        EXPECT_EQ(t.sorted(ssNumeric, c.dir), QString::fromLatin1(c.expected)) << c.pos << "," << c.dir;
    }
    // Without IgnoreBlanks an empty text is the number 0.
    EXPECT_EQ(sortedAs("2||-1", ssNumeric), QStringLiteral("-1||2"));
}

TEST(GridSort, AlphaNumericIsOneOrderWhateverTheStartingOrder)
{
    EXPECT_EQ(sortedAs("b|A", ssAlphaNumericNoCase), QStringLiteral("A|b"));
    EXPECT_EQ(sortedAs("10|2", ssAlphaNumericNoCase), QStringLiteral("2|10"));
    // Numbers first in numeric order, then the other texts.
    std::vector<QString> texts = {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1a"), QStringLiteral("b"),
                                  QStringLiteral("A")};
    // A fixed seed keeps the 20 shuffles the same on every run. One expected order for all of them
    // shows the comparison gives a single total order, whatever pairs the sort happens to compare.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(texts.begin(), texts.end(), random);
        SortGrid t(QStringList(texts.begin(), texts.end()));
        // 9 and 10 are numbers, ordered 9 < 10; "1a" is not a number, so it goes among the texts,
        // ahead of A and b. Both styles expect the same order for these texts.
        EXPECT_EQ(t.sorted(ssAlphaNumericNoCase), QStringLiteral("9|10|1a|A|b")) << round;
        SortGrid u(QStringList(texts.begin(), texts.end()));
        EXPECT_EQ(u.sorted(ssAlphaNumeric), QStringLiteral("9|10|1a|A|b")) << round;
    }
}

TEST(GridSort, AutomaticStyleIsResolvedOnceFromTheWholeColumn)
{
    // Numbers, times and dates are each recognised by every text of the column, not by the first.
    EXPECT_EQ(sortedAs("10|9|100", ssAutomatic), QStringLiteral("9|10|100"));
    // Every text is a time, so the column sorts by time: 9:05 before 10:00, where alphabetic order
    // would put 10:00 first.
    EXPECT_EQ(sortedAs("12:30|9:05|10:00", ssAutomatic), QStringLiteral("9:05|10:00|12:30"));
    // Alphabetically "10" < "9" < "x".
    EXPECT_EQ(sortedAs("9|10|x", ssAutomatic), QStringLiteral("10|9|x")) << "one text makes the column alphabetic";
    EXPECT_EQ(sortedAs("x|10|9", ssAutomatic), QStringLiteral("10|9|x"));
    {
        SettingsGuard de(GermanFormatSettings());
        // The braces scope the guard, so the German date form holds for this line only; 1.12.2004
        // reads as 1 December 2004, before both April dates.
        EXPECT_EQ(sortedAs("3.4.2005|1.12.2004|2.4.2005", ssAutomatic), QStringLiteral("1.12.2004|2.4.2005|3.4.2005"));
    }
    // AutoFormat off starts from ssAlphabetic.
    SortGrid t(split("10|9|100"));
    // With AutoFormat off, the texts compare character by character: 10, 100, 9.
    t.g.SortSettings.AutoFormat = false;
    t.g.SortByColumn();
    EXPECT_EQ(t.column(), split("10|100|9"));

    // Check boxes by the first data cell's kind: checked after unchecked.
    SortGrid c(split("|||"));
    // The four texts are empty, so only the boxes tell the rows apart; rows 1 and 3 are checked,
    // rows 2 and 4 are not.
    for (int r = 1; r <= 4; ++r)
        c.g.SetCellCheckBox(1, r, r % 2 == 1, false);
    c.g.SortByColumn();
    bool state = false;
    QList<bool> states;
    for (int r = 1; r <= 4; ++r) {
        // state is an out parameter reused for each row.
        c.g.GetCheckBoxState(1, r, state);
        states << state;
    }
    EXPECT_EQ(states, (QList<bool>{false, false, true, true}));

    // CompareCells answers as the sort compares.
    SortGrid p(split("9|10|100"));
    // Arguments are column, first row, second row and direction: row 1 holds 9 and row 2 holds 10,
    // giving -1; row 3's 100 against 10 gives 1.
    EXPECT_EQ(p.g.CompareCells(1, 1, 2, sdAscending), -1);
    EXPECT_EQ(p.g.CompareCells(1, 3, 2, sdAscending), 1);
    // A row compared with itself gives 0 in either direction.
    EXPECT_EQ(p.g.CompareCells(1, 2, 2, sdDescending), 0);
}

TEST(GridSort, CheckBoxesAndPicturesOrderByStateAndImageIndex)
{
    // Unchecked before checked.
    SortGrid c(split("w|x|y|z"));
    // Rows 2 and 4, x and z, are checked.
    for (int r = 1; r <= 4; ++r)
        c.g.SetCellCheckBox(1, r, r % 2 == 0, false);
    EXPECT_EQ(c.sorted(ssCheckBox), QStringLiteral("w|y|x|z"));
    // Descending puts the checked rows first; each pair keeps the order it had after the ascending
    // sort, w before y and x before z.
    EXPECT_EQ(c.sorted(ssCheckBox, sdDescending), QStringLiteral("x|z|w|y"));

    // Image-list cells by their index, after the cells without a picture and before bitmaps and
    // icons (they carry no index); the pictures move with their rows.
    SortGrid t(split("bitmap|three|none|one|icon"));
    // Creates the cell's graphic and sets its kind and index; the bitmap's index 7 and the icon's
    // 0 show that only image-list indexes count.
    const auto picture = [&t](int row, TCellType kind, int index) {
        TCellGraphic* g = t.g.CreateCellGraphic(1, row);
        g->CellType = kind;
        g->CellIndex = index;
    };
    picture(1, ctBitmap, 7);
    picture(2, ctImageList, 3);
    picture(4, ctImageList, 1);
    picture(5, ctIcon, 0);
    // Trace: "none" has no picture, "one" has image-list index 1 and "three" index 3, then the
    // bitmap and the icon follow in their starting order.
    EXPECT_EQ(t.sorted(ssImages), QStringLiteral("none|one|three|bitmap|icon"));
    // After the sort, row 1 holds "none", row 2 "one" with its index 1, and row 4 the bitmap.
    EXPECT_EQ(t.g.GetCellType(1, 1), ctEmpty);
    EXPECT_EQ(t.g.CellGraphicPayload(1, 2).toInt(), 1);
    EXPECT_EQ(t.g.GetCellType(1, 4), ctBitmap);
    // Descending: the bitmap and the icon lead, still in their former order, then index 3, index 1
    // and the cell without a picture.
    EXPECT_EQ(t.sorted(ssImages, sdDescending), QStringLiteral("bitmap|icon|three|one|none"));
}

TEST(GridSort, FullSortBreaksTiesWithTheColumnsToTheRight)
{
    // Four columns: column 0 on the left, column 1 sorted, column 2 the tie-break and column 3
    // left empty.
    SortGrid t(split("b|a|b|a"), 4);
    const char* right[] = {"2", "9", "1", "3"};
    const char* left[] = {"x", "y", "z", "w"};
    // Across columns 0, 1 and 2 the rows start as (x,b,2), (y,a,9), (z,b,1), (w,a,3).
    for (int r = 1; r <= 4; ++r) {
        t.g.SetCellText(2, r, QString::fromLatin1(right[r - 1]));
        t.g.SetCellText(0, r, QString::fromLatin1(left[r - 1]));
    }
    // Full is never set here, yet ties are broken, so it is expected on by default. The two a rows
    // go by column 2 as w/3 then y/9, and the b rows as z/1 then x/2.
    t.g.SortByColumn();
    EXPECT_EQ(t.column(2), split("3|9|1|2"));
    EXPECT_EQ(t.column(0), split("w|y|z|x")) << "the column left of the sort column is never asked";
    t.g.SortSettings.Full = false;
    t.g.SortSettings.Direction = sdDescending;
    // With Full off and descending on column 1, the b rows (z/1, x/2) come first in their current
    // order, then the a rows (w/3, y/9), giving 1, 2, 3, 9 in column 2.
    t.g.SortByColumn();
    EXPECT_EQ(t.column(2), split("1|2|3|9")) << "equal rows keep their order";
}

TEST(GridSort, CustomAndRawComparisonsComeFromTheirEvents)
{
    SortGrid t(split("bb|a|ccc"));
    QStringList asked;
    // Records every pair asked, so the test can see the handler was used.
    t.g.OnCustomCompare = [&](QObject*, const QString& s1, const QString& s2, int& res) {
        asked << s1 + QLatin1Char('/') + s2;
        res = int(s2.size() - s1.size()) * 5;  // longest first; any size of answer
    };
    EXPECT_EQ(t.sorted(ssCustom), QStringLiteral("ccc|bb|a"));
    EXPECT_FALSE(asked.isEmpty());

    SortGrid r(split("x|y|z"));
    // The raw handler gets the column and two row numbers instead of texts; row2 - row1 is
    // positive when row1 is the earlier row, so later rows sort first.
    r.g.OnRawCompare = [](QObject*, int col, int row1, int row2, int& res) {
        EXPECT_EQ(col, 1);
        res = row2 - row1;  // reverses the rows
    };
    EXPECT_EQ(r.sorted(ssRaw), QStringLiteral("z|y|x"));

    // A comparison that throws leaves the grid as it was.
    SortGrid e(split("b|a"));
    // Throws on the first comparison the sort asks for.
    e.g.OnCustomCompare = [](QObject*, const QString&, const QString&, int&) {
        throw EExtGridError(QStringLiteral("stop"));
    };
    EXPECT_THROW(e.sorted(ssCustom), EExtGridError);
    // The rows keep b, a, and UpdateCount is expected back at 0 after the exception leaves the
    // sort.
    EXPECT_EQ(e.column(), split("b|a"));
    EXPECT_EQ(e.g.UpdateCount(), 0);
}

TEST(GridSort, IndexedSortByItsKeys)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(6);
    // Rows 1 to 5 hold (b,x,1), (a,x,2), (c,y,1), (d,x,1), (e,y,2) in columns 0 to 2.
    const char* rows[][3] = {{"b", "x", "1"}, {"a", "x", "2"}, {"c", "y", "1"}, {"d", "x", "1"}, {"e", "y", "2"}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 0; c < 3; ++c)
            g.SetCellText(c, r, QString::fromLatin1(rows[r - 1][c]));
    // No fixed column, so column 0 holds data and can be a key.
    g.SetFixedCols(0);

    // An empty key list changes nothing.
    try {
        // Called with SortIndexes empty; the catch checks the exact message, and FAIL marks the
        // case where nothing was thrown.
        g.SortByIndexes();
        FAIL() << "no error";
    } catch (const EExtGridError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No indexes specified for indexed sort"));
    }
    EXPECT_THROW(g.SortNodeGroupsByIndexes(), EExtGridError);
    EXPECT_EQ(g.GetCellText(0, 1), QStringLiteral("b"));
    // The failed calls leave the restore list unstarted.
    EXPECT_EQ(g.RowIndexList().Count(), 0);

    // Column 2 descending, then column 0 ascending.
    g.SortIndexes.AddIndex(2, false);
    g.SortIndexes.AddIndex(0, true);
    // The second argument of AddIndex is the key's ascending flag. Trace: column 2 descending puts
    // the rows with 2, a and e, before the rows with 1, b, c and d, and column 0 orders each
    // group.
    g.SortByIndexes();
    QStringList order;
    for (int r = 1; r <= 5; ++r)
        order << g.GetCellText(0, r);
    EXPECT_EQ(order, split("a|e|b|c|d"));
    EXPECT_EQ(g.SortIndexes.Count(), 2) << "the indexed sort keeps its keys";

    // Without Full only the first key counts: equal rows keep their order.
    g.SortSettings.Full = false;
    g.SortIndexes.Clear();
    // From the last sort the rows stand a, e, b, c, d; on column 1 the x rows a, b, d come first
    // in that order, then the y rows e, c.
    g.SortIndexes.AddIndex(1, true);
    g.SortByIndexes();
    order.clear();
    for (int r = 1; r <= 5; ++r)
        order << g.GetCellText(0, r);
    EXPECT_EQ(order, split("a|b|d|e|c"));

    // SortByColumn empties the key list.
    g.SortSettings.Column = 0;
    // A plain column sort is expected to clear the keys the indexed sort kept.
    g.SortByColumn();
    EXPECT_EQ(g.SortIndexes.Count(), 0);
}

TEST(GridSort, FixedRowsFootersAndColumnZeroStay)
{
    SortGrid t(split("c|a|d|b|sum"));
    // Row 5, "sum", is a footer and stays at the bottom.
    t.g.SetFixedFooters(1);
    t.g.SetFixedCols(1);
    // Column 0 holds each row's number, so any move of the fixed column would show.
    for (int r = 0; r < t.g.RowCount(); ++r)
        t.g.SetCellText(0, r, QString::number(r));
    // Only cells outside the fixed rows and columns move.
    t.g.SortSettings.NormalCellsOnly = true;
    t.g.SetRowHeights(2, 40);  // the row of "a"
    t.g.SortByColumn();
    EXPECT_EQ(t.column(1, 0), split("head|a|b|c|d|sum"));
    EXPECT_EQ(t.column(0, 0), split("0|1|2|3|4|5")) << "column 0 keeps its texts";
    EXPECT_EQ(t.g.RowHeights(1), 40) << "a row's height moves with it";
    // Entry i names the row that now stands at row i: a came from 2, b from 4, c from 1 and d from
    // 3, while the header 0 and the footer 5 stay.
    EXPECT_EQ(t.g.RowIndexList().StrValue(), QStringLiteral("0,2,4,1,3,5"));
}

TEST(GridSort, MoveRowOnSortFollowsTheCurrentRow)
{
    SortGrid t(split("c|a|b"));
    // Ascending, "c" moves from row 1 to row 3.
    t.g.SetRow(1);  // "c"
    QList<QPair<int, int>> updates;
    t.g.OnRowUpdate = [&](QObject*, int oldRow, int newRow) { updates << qMakePair(oldRow, newRow); };
    // Without MoveRowOnSort the current row keeps its number, now on "a", and OnRowUpdate fires
    // once with old and new both 1.
    t.g.SortByColumn();
    EXPECT_EQ(t.g.Row(), 1) << "the same row index";
    EXPECT_EQ(updates, (QList<QPair<int, int>>{{1, 1}}));

    // From here on, the current row and the selection follow their rows.
    t.g.Navigation.MoveRowOnSort = true;
    t.g.MouseActions.DisjunctRowSelect = true;
    // After the first sort row 1 holds "a", and it is also the current row.
    t.g.SetRowSelect(1, true);  // "a"
    updates.clear();
    t.g.SortSettings.Direction = sdDescending;
    // Descending gives c, b, a, so the current row and the selection both move to row 3.
    t.g.SortByColumn();
    EXPECT_EQ(t.g.GetCellText(1, t.g.Row()), QStringLiteral("a")) << "the current row moved with its row";
    EXPECT_TRUE(t.g.GetRowSelect(3));
    EXPECT_FALSE(t.g.GetRowSelect(1));
}

TEST(GridSort, NodeGroupsSortTheirChildrenOnly)
{
    SortGrid t(split("G1|c|a|b|G2|z|y|G3|q"));
    // AddNode's second argument counts the node row with its children: rows 1 to 4 are G1 with c,
    // a, b; rows 5 to 7 are G2 with z, y; rows 8 and 9 are G3 with q.
    t.g.AddNode(1, 4);
    t.g.AddNode(5, 3);
    t.g.AddNode(8, 2);  // one child: nothing to sort
    // Node rows stay where they are, and each group's children are sorted among themselves.
    t.g.SortNodeGroups();
    EXPECT_EQ(t.column(), split("G1|a|b|c|G2|y|z|G3|q"));
    EXPECT_TRUE(t.g.IsNodeRow(1));
    EXPECT_TRUE(t.g.IsNodeRow(5));

    // A contracted node's children are hidden and stay as they are.
    t.g.SortSettings.Direction = sdDescending;
    // With G2 contracted, only G1 sorts, to c, b, a; G2's y, z stay ascending from before.
    t.g.ContractNode(5);
    t.g.SortNodeGroups();
    t.g.ExpandNode(5);
    EXPECT_EQ(t.column(), split("G1|c|b|a|G2|y|z|G3|q"));

    // The key's own ascending flag wins over the descending direction still set in SortSettings,
    // and G1 goes back to a, b, c.
    t.g.SortIndexes.AddIndex(1, true);
    t.g.SortNodeGroupsByIndexes();
    EXPECT_EQ(t.column(), split("G1|a|b|c|G2|y|z|G3|q"));
}

TEST(GridSort, RestoreAfterSortsPutsEveryRowBack)
{
    // Runs once with no fixed row and once with row 0 fixed.
    for (int fixed : {0, 1}) {
        TExtStringGrid g;
        g.SetColCount(3);
        g.SetRowCount(9);
        g.SetFixedRows(fixed);
        g.SetFixedCols(0);
        // With a fixed seed the random digits 0 to 4 repeat between runs, and they make many ties.
        std::mt19937 random(11);
        QStringList before;
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 3; ++c)
                g.SetCellText(c, r, QString::number(random() % 5));
            // before holds each row's three texts with the row number appended, which is how
            // column 2 will read once the number is added to it.
            before << g.GetCellText(0, r) + g.GetCellText(1, r) + g.GetCellText(2, r) + QString::number(r);
            // Appending the row number to column 2 makes every row unique, so a restored order can
            // be checked row by row.
            g.SetCellText(2, r, g.GetCellText(2, r) + QString::number(r));
        }
        for (int round = 0; round < 5; ++round) {
            // Five rounds cycle the column through 0, 1, 2 and alternate the direction. Round 3
            // adds column 1 descending as a key, and round 4's SortByColumn clears it again.
            g.SortSettings.Column = round % 3;
            g.SortSettings.Direction = round % 2 ? sdDescending : sdAscending;
            if (round == 3) {
                g.SortIndexes.AddIndex(1, false);
                g.SortByIndexes();
            } else {
                g.SortByColumn();
            }
        }
        // Expected to undo all five sorts at once and set the list back to 0 through 8.
        g.RestoreUnsortedOrder();
        QStringList after;
        for (int r = 0; r < 9; ++r)
            after << g.GetCellText(0, r) + g.GetCellText(1, r) + g.GetCellText(2, r);
        EXPECT_EQ(after, before) << "FixedRows " << fixed;
        EXPECT_EQ(g.RowIndexList().StrValue(), QStringLiteral("0,1,2,3,4,5,6,7,8"));
    }

    // A list out of step with the rows is started afresh, and no row moves.
    SortGrid t(split("b|a|c"));
    t.g.SortByColumn();
    // The list now has one entry more than the grid's four rows.
    t.g.RowIndexList().Add(9);
    // The rows stay a, b, c, and the list starts afresh as 0 to 3.
    t.g.RestoreUnsortedOrder();
    EXPECT_EQ(t.column(), split("a|b|c"));
    EXPECT_EQ(t.g.RowIndexList().StrValue(), QStringLiteral("0,1,2,3"));
}

TEST(GridSort, HeaderClicksSortReverseAndRestore)
{
    SortGrid t(split("c|a|d|b|total"));
    TExtStringGrid& g = t.g;
    g.SetFixedFooters(1);
    g.SetFixedCols(1);
    for (int r = 0; r < g.RowCount(); ++r)
        g.SetCellText(0, r, QString::number(r));
    // SetShow(true) lets a header click sort, UndoSort makes the third click restore, and Column =
    // -1 starts with no sorted column.
    g.SortSettings.SetShow(true);
    g.SortSettings.UndoSort = true;
    g.SortSettings.NormalCellsOnly = true;
    g.SortSettings.Column = -1;
    QList<int> canSort, clicked;
    // OnCanSort is asked before each sort and may refuse; OnClickSort reports the column
    // afterwards, and reports -1 once the order is restored.
    g.OnCanSort = [&](QObject*, int col, bool&) { canSort << col; };
    g.OnClickSort = [&](QObject*, int col) { clicked << col; };
    // Shown so that the viewport has geometry and CellRect gives a point on screen.
    g.show();

    // The first click sorts ascending and a second click on the same column sorts descending; the
    // header and the footer "total" stay where they are.
    clickHeader(g, 1);
    EXPECT_EQ(t.column(1, 0), split("head|a|b|c|d|total"));
    EXPECT_EQ(g.SortSettings.Direction, sdAscending);
    clickHeader(g, 1);
    EXPECT_EQ(t.column(1, 0), split("head|d|c|b|a|total"));
    EXPECT_EQ(g.SortSettings.Direction, sdDescending);
    clickHeader(g, 1);
    EXPECT_EQ(t.column(1, 0), split("head|c|a|d|b|total")) << "the third click restores";
    EXPECT_EQ(g.SortSettings.Column, -1);
    EXPECT_EQ(t.column(0, 0), split("0|1|2|3|4|5")) << "column 0 stays with NormalCellsOnly";
    EXPECT_EQ(canSort, (QList<int>{1, 1, 1}));
    EXPECT_EQ(clicked, (QList<int>{1, 1, -1}));

    // A refusal sorts nothing.
    g.OnCanSort = [](QObject*, int, bool& doSort) { doSort = false; };
    // After a refusal there is no sort and no OnClickSort; canSort no longer grows, since the new
    // handler replaced the recording one.
    clickHeader(g, 2);
    EXPECT_EQ(t.column(1, 0), split("head|c|a|d|b|total"));
    EXPECT_EQ(clicked.size(), 3);
}

TEST(GridSort, AHeaderClickRecordsTheMillisecondsItsSortTook)
{
    // The grid's tick moves only while the comparisons run (3 ms each) and in the handlers before
    // and after the sort (1,000 ms each), which are no part of it.
    qint64 now = 40000;
    // Every time reading the grid takes returns now, which only the handlers below advance.
    SetGridTickCountHook([&now] { return now; });
    struct RestoreTick {
        // Removes the hook however the test leaves, including after a failed ASSERT.
        ~RestoreTick() { SetGridTickCountHook({}); }
    } restore;
    SortGrid t(split("d|b|e|a|c"));
    TExtStringGrid& g = t.g;
    g.SortSettings.SetShow(true);
    g.SortSettings.Column = -1;
    int comparisons = 0;
    g.OnGetFormat = [](QObject*, int, TSortStyle& s, QString&, QString&) { s = ssCustom; };
    g.OnCustomCompare = [&](QObject*, const QString& s1, const QString& s2, int& res) {
        ++comparisons;
        now += 3;
        res = QString::compare(s1, s2);
    };
    g.OnCanSort = [&](QObject*, int, bool&) { now += 1000; };
    g.OnClickSort = [&](QObject*, int) { now += 1000; };
    g.show();
    // No sort has run yet, so SortTime starts at 0.
    EXPECT_EQ(g.ClickState().SortTime, 0);

    clickHeader(g, 1);
    EXPECT_EQ(t.column(), split("a|b|c|d|e"));
    ASSERT_GT(comparisons, 0);
    // With 7 comparisons SortTime would be 21; the 2,000 ms spent in OnCanSort and OnClickSort
    // fall outside the measured span.
    EXPECT_EQ(g.ClickState().SortTime, 3 * comparisons);
    // Each sort records its own time.
    comparisons = 0;
    // The second click sorts descending, and SortTime is replaced by this sort's own time rather
    // than added to the first.
    clickHeader(g, 1);
    EXPECT_EQ(t.column(), split("e|d|c|b|a"));
    ASSERT_GT(comparisons, 0);
    EXPECT_EQ(g.ClickState().SortTime, 3 * comparisons);
}

TEST(GridSort, HeaderClickSortsTheTextOfAnOpenEditor)
{
    SortGrid t(split("c|a|d|b"));
    TExtStringGrid& g = t.g;
    // goEditing lets ShowEditor open the inplace editor.
    g.SetOptions(g.Options() | goEditing);
    g.SortSettings.SetShow(true);
    g.SortSettings.Column = -1;
    g.show();
    // Row 3 holds "d" and key k2.
    g.FocusCell(1, 3, true);  // "d"
    g.ShowEditor();
    QLineEdit* edit = g.InplaceEditor();
    ASSERT_NE(edit, nullptr);
    // Selecting all makes the typed characters replace "d".
    edit->selectAll();
    for (QChar ch : QStringLiteral("0x")) {
        // Key code 0 with a text: the editor is expected to act on the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
    ASSERT_EQ(edit->text(), QStringLiteral("0x"));
    // The click closes the editor, writes "0x" into row 3 and then sorts; the digit 0 sorts before
    // the letters.
    clickHeader(g, 1);
    EXPECT_FALSE(g.EditorMode());
    EXPECT_EQ(t.column(), split("0x|a|b|c")) << "the typed text is written first and sorted with the rest";
    // k2 stays beside "0x", the text that replaced "d"; a, b and c carry k1, k3 and k0.
    EXPECT_EQ(t.column(2), split("k2|k1|k3|k0"));
}

TEST(GridSort, HeaderClickSplitsMergedColumnsAndMergesThemAgain)
{
    // Keys 3, 1, 2, 0 in column 2 give a second order in which the two A rows are apart.
    SortGrid t(split("A|A|B|C"));
    TExtStringGrid& g = t.g;
    const char* keys[] = {"3", "1", "2", "0"};
    for (int r = 1; r <= 4; ++r)
        g.SetCellText(2, r, QString::fromLatin1(keys[r - 1]));
    g.SortSettings.SetShow(true);
    g.SortSettings.AutoColumnMerge = true;
    // Column 1 merges equal neighbours, and the first A spans one extra row, as CellSpan (0,1)
    // shows.
    g.MergeColumns().Add(1);
    ASSERT_EQ(g.CellSpan(1, 1), (TGridCoord{0, 1}));
    g.show();

    // Sorting by column 2 gives keys 0, 1, 2, 3 with texts C, A, B, A, which leaves no equal
    // neighbours to merge.
    clickHeader(g, 2);
    EXPECT_EQ(t.column(), split("C|A|B|A"));
    for (int r = 1; r <= 4; ++r)
        EXPECT_FALSE(g.IsMergedCell(1, r)) << "row " << r << ": no two equal cells meet";
    // Sorting column 1 brings the A rows together, with keys 1 then 3 in their current order, and
    // the merge comes back.
    clickHeader(g, 1);
    EXPECT_EQ(t.column(), split("A|A|B|C"));
    EXPECT_EQ(t.column(2), split("1|3|2|0"));
    EXPECT_EQ(g.CellSpan(1, 1), (TGridCoord{0, 1})) << "the equal cells are merged again";
}

TEST(GridSort, HeaderClickKeepsTheColumnsInViewWithKeepHorizScroll)
{
    // Twelve columns in a 300 by 200 grid, so there is room to scroll.
    SortGrid t(split("c|a|d|b|e|f|g"), 12);
    TExtStringGrid& g = t.g;
    for (int r = 1; r < g.RowCount(); ++r)
        g.SetCellText(7, r, t.column()[r - 1]);
    g.resize(300, 200);
    g.SetOptions(g.Options() | goRowSelect);
    g.SortSettings.SetShow(true);
    g.SortSettings.Column = -1;
    g.Navigation.MoveRowOnSort = true;
    g.Navigation.KeepHorizScroll = true;
    g.show();
    // Focuses row 1, "c", before the first visible column is set to 6, which keeps header 7 on
    // screen.
    g.FocusCell(1, 1, true);  // "c"
    g.SetLeftCol(6);
    clickHeader(g, 7);
    EXPECT_EQ(g.GetCellText(1, g.Row()), QStringLiteral("c")) << "the current row moved with its row";
    // The sort moved "c" to row 3 and the current row with it, yet the first visible column is
    // still 6.
    EXPECT_EQ(g.LeftCol(), 6);
}

TEST(GridSort, HeaderClicksBuildTheKeyListWithShift)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(5);
    g.SetFixedCols(0);
    // Rows 1 to 4 hold bx, ay, ax, by across columns 0 and 1; column 2 is empty.
    const char* rows[][3] = {{"b", "x", ""}, {"a", "y", ""}, {"a", "x", ""}, {"b", "y", ""}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 3; ++c)
            g.SetCellText(c, r, QString::fromLatin1(rows[r - 1][c]));
    g.SortSettings.SetShow(true);
    // With IndexShow, header clicks are expected to fill SortIndexes.
    g.SortSettings.IndexShow = true;
    g.show();
    const auto order = [&g] {
        QStringList l;
        for (int r = 1; r <= 4; ++r)
            l << g.GetCellText(0, r) + g.GetCellText(1, r);
        return l.join(QLatin1Char(','));
    };
    // Sorting on column 0 alone puts the a rows first, ay before ax as they started.
    clickHeader(g, 0);
    EXPECT_EQ(g.SortIndexes.StrValue(), QStringLiteral("0"));
    EXPECT_EQ(order(), QStringLiteral("ay,ax,bx,by")) << "Full: the rows tie on one key and keep their order";
    // Shift adds column 1 as a second key, ascending, so x comes before y within each letter.
    clickHeader(g, 1, Qt::ShiftModifier);
    EXPECT_EQ(g.SortIndexes.StrValue(), QStringLiteral("0,1"));
    EXPECT_EQ(order(), QStringLiteral("ax,ay,bx,by"));
    clickHeader(g, 1, Qt::ShiftModifier);  // toggles the key it has
    // Column 1 is now descending, which puts y first inside each of the a and b groups.
    EXPECT_EQ(order(), QStringLiteral("ay,ax,by,bx"));
    clickHeader(g, 1);  // without Shift: the list starts again with this key
    EXPECT_EQ(g.SortIndexes.StrValue(), QStringLiteral("1"));
    // The restarted key is ascending: the x rows ax, bx, then the y rows ay, by, each pair in its
    // current order.
    EXPECT_EQ(order(), QStringLiteral("ax,bx,ay,by"));
    clickHeader(g, 1);  // the only key: its direction flips
    // Items(0) is the single key, and its ascending flag now reads false, so the y rows lead.
    EXPECT_FALSE(TSortIndexList::AscendingOf(g.SortIndexes.Items(0)));
    EXPECT_EQ(order(), QStringLiteral("ay,by,ax,bx"));
}

TEST(GridSort, AHeaderClickSortsWithMovableColumnsAndOnlyAMoveThatTookPlaceStopsIt)
{
    // goColMoving (and EnhRowColMove with its arrows) makes every header press the start of a
    // possible move; a press and release on the same header, the pointer trembling within it,
    // still sorts, and a press dragged to another header moves the column without sorting.
    for (const bool enhanced : {false, true}) {
        // Each run uses a fresh grid, once without EnhRowColMove and once with it.
        SortGrid t(split("c|a|d|b"));
        TExtStringGrid& g = t.g;
        g.SetOptions(g.Options() | goColMoving);
        g.EnhRowColMove = enhanced;
        g.SortSettings.SetShow(true);
        g.SortSettings.Column = -1;
        QList<int> clicked;
        g.OnClickSort = [&](QObject*, int col) { clicked << col; };
        int cellClicks = 0;
        g.OnClickCell = [&](QObject*, int, int) { ++cellClicks; };
        g.show();
        // The press and the release differ by two pixels across and one down, still inside the
        // same header cell.
        const QPoint at = g.CellRect(1, 0).center();
        send(g.viewport(), QEvent::MouseButtonPress, at, Qt::NoModifier);
        send(g.viewport(), QEvent::MouseMove, at + QPoint(2, 1), Qt::NoModifier);
        send(g.viewport(), QEvent::MouseButtonRelease, at + QPoint(2, 1), Qt::NoModifier);
        EXPECT_EQ(t.column(), split("a|b|c|d")) << "enhanced " << enhanced;
        EXPECT_EQ(clicked, QList<int>{1}) << "enhanced " << enhanced;
        // One press brings one sort report for column 1 and one OnClickCell.
        EXPECT_EQ(cellClicks, 1) << "enhanced " << enhanced << ": one press, one OnClickCell";

        // Dragged onto the next header: the column moves, and nothing sorts.
        const QPoint to = g.CellRect(2, 0).center();
        // Pressed on header 1 and released on header 2, columns 1 and 2 trade places: column 2 now
        // holds the sorted texts and column 1 their keys k1, k3, k0, k2.
        send(g.viewport(), QEvent::MouseButtonPress, at, Qt::NoModifier);
        send(g.viewport(), QEvent::MouseMove, to, Qt::NoModifier);
        send(g.viewport(), QEvent::MouseButtonRelease, to, Qt::NoModifier);
        EXPECT_EQ(t.column(2), split("a|b|c|d")) << "enhanced " << enhanced << ": the column moved";
        EXPECT_EQ(t.column(1), split("k1|k3|k0|k2")) << "enhanced " << enhanced;
        EXPECT_EQ(clicked, QList<int>{1}) << "enhanced " << enhanced << ": no sort after a move";
        // The sort setting followed its column to index 2.
        EXPECT_EQ(g.SortSettings.Column, 2) << "enhanced " << enhanced << ": the sorted column is still the sorted one";

        // The next click on the moved column's header sorts it the other way.
        clickHeader(g, 2);
        // Clicking the column that is already sorted reverses it to d, c, b, a, reported as column
        // 2.
        EXPECT_EQ(clicked, (QList<int>{1, 2})) << "enhanced " << enhanced;
        EXPECT_EQ(t.column(2), split("d|c|b|a")) << "enhanced " << enhanced;
    }
}
