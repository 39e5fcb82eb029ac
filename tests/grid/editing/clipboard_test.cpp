// Copy, cut and paste: the text form spreadsheet programs exchange (quoting, line ends), series
// filled into a selection, the grid's own stream between grids, and streams that are damaged or
// foreign, which must paste nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QtEndian>

#include "grid/display/extgrid.h"
#include "grid/editing/gridcellstream.h"
#include "grid/editing/gridclipboard.h"
#include "platform/rtl/sysutils.h"
#include "tests/support/grid/gridmouse.h"
#include "tests/support/qstringprinter.h"

namespace {

// An editable grid of 4 columns and 6 rows, one fixed row and column, with its cells empty.
struct ClipGrid {
    // Editing and range selection are added to whatever options the grid already has, and
    // AllowFmtClipboard starts switched on for every test grid; tests that need only the text form
    // turn it off themselves.
    ClipGrid(int cols = 4, int rows = 6)
    {
        g.SetColCount(cols);
        g.SetRowCount(rows);
        g.SetOptions(g.Options() | goEditing | goRangeSelect);
        g.Navigation.AllowFmtClipboard = true;
    }
    // Writes the texts into consecutive columns of row r, starting at column c and advancing c
    // once per text, so fill(1, 2, {"c", "d"}) sets (1,2) and (2,2).
    void fill(int c, int r, std::initializer_list<const char*> texts)
    {
        for (const char* t : texts)
            g.SetCellText(c++, r, QString::fromUtf8(t));
    }
    void select(int left, int top, int right, int bottom) { g.SetSelection(TGridRect{left, top, right, bottom}); }
    // Reads every cell row by row, fixed row and column included, so two results compare the whole
    // grid and not just the pasted area.
    QStringList texts() const
    {
        QStringList l;
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c)
                l << g.GetRawCell(c, r);
        return l;
    }
    // Collects the raw texts of column c from row `from` to row `to`, both ends included.
    QStringList column(int c, int from, int to) const
    {
        QStringList l;
        for (int r = from; r <= to; ++r)
            l << g.GetRawCell(c, r);
        return l;
    }
    TExtStringGrid g;
};

// Both clipboard helpers go through the application's system clipboard, which all tests share, so
// each test sets or reads it right where it is used.
QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

// Converts UTF-8 literals so that expected texts can hold non-ASCII letters such as umlauts.
QStringList list(std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts)
        l << QString::fromUtf8(t);
    return l;
}

QPixmap redSquare()
{
    QPixmap p(4, 4);
    p.fill(Qt::red);
    return p;
}

// Serializes rectangle R with the grid's own stream writer into an in-memory buffer and returns
// the bytes, which the tests then load, patch or cut short.
QByteArray streamOf(TExtStringGrid& g, const TGridRect& R)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    g.SaveCellsToStream(R, b);
    return b.data();
}

// Loads the bytes into g with the block's top-left at `at`, by default cell (1,1), and returns
// LoadCellsFromStream's result, which the tests read as the number of cells pasted and 0 when
// refused.
int load(TExtStringGrid& g, const QByteArray& data, TGridCoord at = {1, 1})
{
    QBuffer b;
    b.setData(data);
    b.open(QIODevice::ReadOnly);
    return g.LoadCellsFromStream(at, b);
}

TEST(GridClipboard, ABlockCopiesAsTabsAndLineBreaksWithQuotedCellsWhereNeeded)
{
    ClipGrid t;
    t.fill(1, 1, {"a", "b"});
    t.fill(1, 2, {"c", "d"});
    t.select(1, 1, 2, 2);
    t.g.CopySelectionToClipboard();
    // Cells in a row are joined by TAB and rows by CR LF, with no break after the last row.
    EXPECT_EQ(clipboardText(), QStringLiteral("a\tb\r\nc\td"));
    EXPECT_TRUE(t.g.OwnCellsOnClipboard());

    // A two-line cell, quotes and a TAB inside cells: quoted, inner quotes doubled, and the
    // same texts come back in another grid.
    t.fill(1, 3, {"line one\r\nline two", "say \"hi\"", "x\ty"});
    t.select(1, 3, 3, 3);
    t.g.Navigation.AllowFmtClipboard = false;
    t.g.CopySelectionToClipboard();
    // The first cell held CR LF but is written with a bare LF inside its quotes; the paste below
    // turns it back into CR LF.
    EXPECT_EQ(clipboardText(), QStringLiteral("\"line one\nline two\"\t\"say \"\"hi\"\"\"\t\"x\ty\""));
    ClipGrid other;
    // The other grid is empty, and pasting at its one selected cell (1,1) spreads the three cells
    // over columns 1 to 3.
    other.select(1, 1, 1, 1);
    other.g.PasteFromClipboard();
    EXPECT_EQ(other.g.GetRawCell(1, 1), QStringLiteral("line one\r\nline two"));
    EXPECT_EQ(other.g.GetRawCell(2, 1), QStringLiteral("say \"hi\""));
    EXPECT_EQ(other.g.GetRawCell(3, 1), QStringLiteral("x\ty"));
}

TEST(GridClipboard, TextIsSplitAtEveryKindOfLineBreakAndQuotedCellsRunToTheirClosingQuote)
{
    // Each case is a raw clipboard text and the rows expected from it. An empty text gives no rows
    // at all. A quote that opens a cell but is never closed, or is followed by more text, leaves
    // the cell as written.
    struct Case {
        const char* text;
        std::vector<QStringList> rows;
    } cases[] = {
        {"a\tb\r\nc\td", {list({"a", "b"}), list({"c", "d"})}},
        {"a\nb\rc", {list({"a"}), list({"b"}), list({"c"})}},
        {"a\tb\n", {list({"a", "b"})}},                  // one final break adds no row
        {"a\n\n", {list({"a"}), list({""})}},            // only the last break is dropped
        {"\"x\ny\"\tz\n", {list({"x\r\ny", "z"})}},      // a quoted cell over a line break
        {"\"say \"\"hi\"\"\"", {list({"say \"hi\""})}},  // doubled quotes inside
        {"\"a\x0b"
         "b\"",
         {list({"a\r\nb"})}},                                                        // character 11 is a line break
        {"\"open\tb\nc", {list({"\"open", "b"}), list({"c"})}},                      // never closed: as written
        {"\"Zitat\" am Anfang\t\"x\"\"\"", {list({"\"Zitat\" am Anfang", "x\""})}},  // text after the quote
        {"\"\tx\n\"a\" b\n", {list({"\"", "x"}), list({"\"a\" b"})}},
        {"\t\tx", {list({"", "", "x"})}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Each row is compared as a whole QStringList, so a wrong count of cells or rows fails as
        // well as a wrong text; the failing input is printed.
        const std::vector<QStringList> rows = ParseClipboardText(QString::fromUtf8(c.text));
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

TEST(GridClipboard, TextAsASpreadsheetProgramCopiesItPastesCellForCell)
{
    // LibreOffice Calc's own copy of the sheet beside it (spreadsheet_copy.py there says how):
    // LF line ends, a final newline, a two-line cell and a TAB quoted with doubled quotes, and
    // cells holding quotes but nothing else that needs quoting left bare.
    QFile f(QStringLiteral(ORV_SOURCE_DIR "/tests/support/grid/spreadsheet_copy.txt"));
    // ASSERT stops the test here if the file is missing, before anything is pasted.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    setClipboardText(QString::fromUtf8(f.readAll()));
    ClipGrid t(5, 7);
    // 12 is 3 columns by 4 rows. The file's final newline adds no fifth row, so row 5 stays empty
    // and the 7 rows suffice without growing.
    EXPECT_EQ(t.g.PasteAt(1, 1), 12);
    EXPECT_EQ(t.column(1, 1, 4), list({"Name", "Müller", "", "\"Zitat\" am Anfang"}));
    EXPECT_EQ(t.column(2, 1, 4), list({"Notiz", "erste Zeile\r\nzweite \"Zeile\"", "a\tb", "\""}));
    EXPECT_EQ(t.column(3, 1, 4), list({"42", "say \"hi\"", "Ende", " x "}));
    EXPECT_TRUE(t.g.GetRawCell(1, 5).isEmpty());
    EXPECT_EQ(t.g.RowCount(), 7);
}

TEST(GridClipboard, PastedTextPassesTheEventsAndSkipsCellsThatMayNotBeEdited)
{
    ClipGrid t;
    // Column 2 is read-only and the handler refuses column 3, so only column 1 is pasted, giving a
    // count of 1.
    t.g.CellProperties(2, 1)->ReadOnly = true;
    t.g.OnClipboardBeforePasteCell = [](QObject*, int ACol, int, QString& Value, bool& Allow) {
        if (ACol == 3)
            Allow = false;
        // The value is uppercased even where Allow is false; only column 1 is both allowed and
        // editable, which is why "A" is the single result.
        Value = Value.toUpper();
    };
    setClipboardText(QStringLiteral("a\tb\tc"));
    EXPECT_EQ(t.g.PasteAt(1, 1), 1);
    EXPECT_EQ(t.column(1, 1, 1), list({"A"}));
    EXPECT_TRUE(t.g.GetRawCell(2, 1).isEmpty());
    EXPECT_TRUE(t.g.GetRawCell(3, 1).isEmpty());
    // A cell in the wide form goes through the wide event alone.
    int wide = 0;
    t.g.OnClipboardBeforePasteWideCell = [&](QObject*, int, int, QString&, bool&) { ++wide; };
    // Stored exactly as given: had the plain handler seen it, its uppercasing would have turned
    // "\w" into "\W".
    setClipboardText(QStringLiteral("|\\w"));
    EXPECT_EQ(t.g.PasteAt(1, 2), 1);
    EXPECT_EQ(wide, 1);
    EXPECT_EQ(t.g.GetRawCell(1, 2), QStringLiteral("|\\w"));
}

TEST(GridClipboard, APasteLargerThanTheGridGrowsItBeforeTheFooter)
{
    ClipGrid t(3, 4);
    t.g.FloatingFooter.SetVisible(true);  // row 3 is the footer
    setClipboardText(QStringLiteral("1\t2\t3\n4\t5\t6\n7\t8\t9"));
    // Pasting 3×3 at (1,2) needs columns 1 to 3, so ColCount grows from 3 to 4. Rows 2 to 4 must
    // sit above the footer row, so RowCount goes from 4 to 6.
    EXPECT_EQ(t.g.PasteAt(1, 2), 9);
    EXPECT_EQ(t.g.ColCount(), 4);
    EXPECT_EQ(t.g.RowCount(), 6);
    EXPECT_EQ(t.column(3, 2, 4), list({"3", "6", "9"}));
    // Without growing, what does not fit is left out.
    ClipGrid fixed(3, 4);
    fixed.g.Navigation.AllowClipboardColGrow = false;
    fixed.g.Navigation.AllowClipboardRowGrow = false;
    // The clipboard still holds the 3×3 text, but only columns 1–2 and rows 2–3 exist, so 2×2 = 4
    // cells are pasted.
    EXPECT_EQ(fixed.g.PasteAt(1, 2), 4);
    EXPECT_EQ(fixed.g.ColCount(), 3);
    EXPECT_EQ(fixed.g.RowCount(), 4);
}

TEST(GridClipboard, ASelectionIsFilledAfterThePastedCellsWithASeries)
{
    // Parsing a series depends on the global format settings. German ones (comma decimals,
    // dd.mm.yyyy dates) are set here, and the saved settings are put back at the end.
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = GermanFormatSettings();
    // Five rows, 1 to 5 in column 1, are selected. Two numbers set a step from the first pair, and
    // each filled cell continues by its position: for 1, 2, 4 that gives 1+3 = 4 and 1+4 = 5.
    // Dates on the same day of the month step by months. 31.01 to 28.02 is 28 days, so 28.03,
    // 25.04 and 23.05 follow. 0,5 and 1,0 step by 0,5 with two decimals. Texts repeat in turn.
    struct Case {
        const char* clip;
        QStringList filled;
    } cases[] = {
        {"1\n2", list({"1", "2", "3", "4", "5"})},
        {"1\n2\n4", list({"1", "2", "4", "4", "5"})},  // the pasted cells stay as pasted
        {"01.01.2005\n08.01.2005", list({"01.01.2005", "08.01.2005", "15.01.2005", "22.01.2005", "29.01.2005"})},
        {"15.01.2005\n15.02.2005", list({"15.01.2005", "15.02.2005", "15.03.2005", "15.04.2005", "15.05.2005"})},
        {"31.01.2005\n28.02.2005", list({"31.01.2005", "28.02.2005", "28.03.2005", "25.04.2005", "23.05.2005"})},
        {"0,5\n1,0", list({"0,5", "1,0", "1,50", "2,00", "2,50"})},
        {"a\nb", list({"a", "b", "a", "b", "a"})},
        {"x", list({"x", "x", "x", "x", "x"})},
        {"3\nb", list({"3", "b", "3", "b", "3"})},  // not both numbers: repeated
    };
    for (const Case& c : cases) {
        // A fresh 3-column, 7-row grid per case, so one case's cells never show up in the next.
        ClipGrid t(3, 7);
        // The smart fill is switched on, and the five-row selection is larger than any pasted
        // text.
        t.g.Navigation.AllowSmartClipboard = true;
        t.select(1, 1, 1, 5);
        setClipboardText(QString::fromUtf8(c.clip));
        t.g.PasteFromClipboard();
        EXPECT_EQ(t.column(1, 1, 5), c.filled) << c.clip;
    }
    FormatSettings() = saved;
}

TEST(GridClipboard, DraggingTheSelectionsHandleFillsTheNewSelectionAsASeries)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = GermanFormatSettings();
    struct Case {
        TGridRect from;
        std::initializer_list<const char*> texts;  // the selection's cells, left to right, top down
        TGridCoord to;                             // the cell the handle is dragged to
        QStringList filled;                        // the new selection's cells
    } cases[] = {
        {{1, 1, 1, 2}, {"1", "2"}, {1, 4}, list({"1", "2", "3", "4"})},
        {{1, 1, 1, 2},
         {"01.01.2005", "08.01.2005"},
         {1, 5},
         list({"01.01.2005", "08.01.2005", "15.01.2005", "22.01.2005", "29.01.2005"})},
        {{1, 2, 1, 3}, {"a", "b"}, {1, 6}, list({"a", "b", "a", "b", "a"})},
        {{1, 1, 2, 1}, {"10", "20"}, {4, 1}, list({"10", "20", "30", "40"})},
        {{2, 2, 2, 2}, {"x"}, {2, 4}, list({"x", "x", "x"})},
    };
    for (const Case& c : cases) {
        ClipGrid t(6, 8);
        // The grid is sized and shown so that cells and the selection handle have real positions
        // for the mouse helpers.
        t.g.resize(500, 300);
        t.g.SetSelectionRectangle(true);
        t.g.SetSelectionResizer(true);
        t.g.show();
        // The texts are written left to right and top down over `from`, in the order the case
        // lists them.
        auto it = c.texts.begin();
        for (int r = c.from.Top; r <= c.from.Bottom; ++r)
            for (int col = c.from.Left; col <= c.from.Right; ++col)
                t.g.SetCellText(col, r, QString::fromUtf8(*it++));
        t.select(c.from.Left, c.from.Top, c.from.Right, c.from.Bottom);
        std::vector<std::pair<TGridRect, TGridRect>> resize, resized;
        QStringList seenByResize;
        // Records both rectangles and what the target cell holds at that moment; an empty string
        // there proves the event comes before any cell is written.
        t.g.OnSelectionResize = [&](QObject*, const TGridRect& o, const TGridRect& n) {
            resize.emplace_back(o, n);
            seenByResize << t.g.GetRawCell(c.to.X, c.to.Y);
        };
        t.g.OnSelectionResized = [&](QObject*, const TGridRect& o, const TGridRect& n) { resized.emplace_back(o, n); };

        // The pointer rests on the handle, presses, and drags on: the selection follows from its
        // top-left cell, and nothing is written before the release.
        const QPoint handle = t.g.SelectionHandleRect().center();
        gridmouse::Move(t.g, handle);
        // Resting on the handle must switch the mode to resize first; otherwise the press would be
        // an ordinary cell press.
        ASSERT_EQ(t.g.MouseSelectMode(), msmResize);
        gridmouse::Press(t.g, handle);
        EXPECT_TRUE(t.g.ResizePastePending());
        // An intermediate cell one short of the target, never inside the original selection's far
        // edge. For from {1,1,1,2} and to {1,4} it is (1,3), and the selection must already reach
        // it.
        const TGridCoord half{std::max(c.from.Right, c.to.X - 1), std::max(c.from.Bottom, c.to.Y - 1)};
        gridmouse::Move(t.g, t.g.CellRect(half.X, half.Y).center(), Qt::LeftButton);
        EXPECT_EQ(t.g.Selection(), (TGridRect{c.from.Left, c.from.Top, half.X, half.Y}));
        gridmouse::Move(t.g, t.g.CellRect(c.to.X, c.to.Y).center(), Qt::LeftButton);
        const TGridRect now{c.from.Left, c.from.Top, c.to.X, c.to.Y};
        EXPECT_EQ(t.g.Selection(), now);
        // Even at the final cell nothing is written until the button is released.
        EXPECT_EQ(t.g.GetRawCell(c.to.X, c.to.Y), QString());
        gridmouse::Release(t.g, t.g.CellRect(c.to.X, c.to.Y).center());
        EXPECT_FALSE(t.g.ResizePastePending());

        QStringList filled;
        for (int r = now.Top; r <= now.Bottom; ++r)
            for (int col = now.Left; col <= now.Right; ++col)
                filled << t.g.GetRawCell(col, r);
        EXPECT_EQ(filled, c.filled) << c.filled.join(QLatin1Char(' ')).toStdString();
        // Exactly one resize and one resized event per drag, each running from `from` to `now`.
        ASSERT_EQ(resize.size(), 1u);
        EXPECT_EQ(resize[0].first, c.from);
        EXPECT_EQ(resize[0].second, now);
        EXPECT_EQ(seenByResize, QStringList{QString()}) << "told before the paste";
        ASSERT_EQ(resized.size(), 1u);
        EXPECT_EQ(resized[0].second, now);
        EXPECT_EQ(t.g.Selection(), now);
    }
    FormatSettings() = saved;
}

TEST(GridClipboard, AHandlePressWithoutADragOrAnOrdinaryPressResizesNothing)
{
    ClipGrid t(5, 8);
    t.g.resize(500, 300);
    t.g.SetSelectionRectangle(true);
    t.g.SetSelectionResizer(true);
    t.g.show();
    t.fill(1, 1, {"1"});
    t.fill(1, 2, {"2"});
    t.select(1, 1, 1, 2);
    int events = 0;
    t.g.OnSelectionResize = [&](QObject*, const TGridRect&, const TGridRect&) { ++events; };
    t.g.OnSelectionResized = t.g.OnSelectionResize;
    // A snapshot of all texts, which none of the presses below may change.
    const QStringList before = t.texts();

    // Released where it began, or where the selection was after passing above and left of it.
    gridmouse::Click(t.g, t.g.SelectionHandleRect().center());
    // The drag passes through fixed cells above and left of the selection and is released on
    // (0,2); the selection ends unchanged and no event fires.
    gridmouse::Drag(t.g, t.g.SelectionHandleRect().center(), {t.g.CellRect(1, 0).center(), t.g.CellRect(0, 1).center()},
                    t.g.CellRect(0, 2).center());
    EXPECT_EQ(t.g.Selection(), (TGridRect{1, 1, 1, 2}));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(t.texts(), before);

    // A press on a cell is an ordinary one: it selects the cell.
    gridmouse::Drag(t.g, t.g.CellRect(1, 2).center(), {}, t.g.CellRect(1, 5).center());
    EXPECT_FALSE(t.g.ResizePastePending());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(t.texts(), before);

    // Dragged inwards the selection shrinks to its top-left cell at least; what it held stays.
    t.select(1, 1, 1, 2);
    // Dragging to (0,0) shrinks the selection to its top-left cell (1,1). Both resize events fire,
    // making 2, but no cell is written or cleared.
    gridmouse::Drag(t.g, t.g.SelectionHandleRect().center(), {}, t.g.CellRect(0, 0).center());
    EXPECT_EQ(t.g.Selection(), (TGridRect{1, 1, 1, 1}));
    EXPECT_EQ(events, 2);
    EXPECT_EQ(t.texts(), before);
}

TEST(GridClipboard, CellsGoFromGridToGridWithTheirRecordsButNotWithBorrowedPictures)
{
    ClipGrid a(5, 6);
    a.fill(1, 1, {"yes", "red", "pic", "borrowed"});
    // (1,1) gets a check box record and (2,1) a brush colour. (3,1) gets a picture the cell
    // created, and (4,1) a bitmap only referenced by the cell.
    a.g.SetCellCheckBox(1, 1, true, false);
    a.g.CellProperties(2, 1)->SetBrushColor(clRed);
    TCellGraphic* pic = a.g.CreateCellGraphic(3, 1);
    pic->CellType = ctPicture;
    pic->Picture = redSquare();
    pic->CellCreated = true;
    TCellGraphic* bmp = a.g.CreateCellGraphic(4, 1);
    bmp->CellType = ctBitmap;
    bmp->Picture = redSquare();  // the application's bitmap, only referenced by the cell
    a.g.MergeCells(1, 2, 2, 2);
    a.g.SetCellText(1, 2, QStringLiteral("merged"));
    a.select(1, 1, 4, 2);
    a.g.CopySelectionToClipboard();

    ClipGrid b(6, 6);
    b.select(2, 2, 2, 2);
    // The 4×2 block from (1,1) lands at (2,2), one column right and one row down: the check box
    // goes to (2,2), the colour to (3,2), the picture to (4,2) and the referenced bitmap's cell to
    // (5,2).
    b.g.PasteFromClipboard();
    bool state = false;
    ASSERT_TRUE(b.g.GetCheckBoxState(2, 2, state));
    EXPECT_TRUE(state);
    EXPECT_EQ(b.g.FindCellProperties(3, 2)->BrushColor(), clRed);
    ASSERT_EQ(b.g.GetCellType(4, 2), ctPicture);
    EXPECT_EQ(b.g.GetCellGraphic(4, 2)->Picture.toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(b.g.GetRawCell(5, 2), QStringLiteral("borrowed"));
    // The referenced bitmap does not travel: its text arrives, but the cell has no type.
    EXPECT_EQ(b.g.GetCellType(5, 2), ctEmpty);
    EXPECT_EQ(b.g.CellSpan(2, 3), (TGridCoord{1, 1}));
    EXPECT_EQ(b.g.GetCellText(3, 4), QStringLiteral("merged"));
}

TEST(GridClipboard, AStreamOfAWholeGridReplacesTheTargetWithItsSizeAndHeights)
{
    ClipGrid a(3, 4);
    a.fill(0, 0, {"h0", "h1", "h2"});
    a.fill(1, 3, {"x", "y"});
    a.g.SetRowHeights(2, 50);
    a.g.SetColWidths(1, 120);
    // The rectangle 0..2 × 0..3 covers the whole 3×4 grid, fixed row and column included.
    const QByteArray whole = streamOf(a.g, TGridRect{0, 0, 2, 3});

    ClipGrid b(6, 9);
    b.fill(4, 7, {"old"});
    // Though loaded at (3,3), it replaces all of b. 12 is 3×4 cells, and the size, row height and
    // column width come with it, while "old" is gone.
    EXPECT_EQ(load(b.g, whole, {3, 3}), 12);
    EXPECT_EQ(b.g.ColCount(), 3);
    EXPECT_EQ(b.g.RowCount(), 4);
    EXPECT_EQ(b.g.RowHeights(2), 50);
    EXPECT_EQ(b.g.ColWidths(1), 120);
    EXPECT_EQ(b.texts(), a.texts());

    // A grid with a read-only cell is not replaced.
    ClipGrid c(6, 9);
    c.fill(2, 2, {"keep"});
    c.g.CellProperties(2, 2)->ReadOnly = true;
    const QStringList before = c.texts();
    // Refused because of c's read-only cell; c's texts and row count are checked further down.
    EXPECT_EQ(load(c.g, whole), 0);
    // A whole grid's block that claims to start far out is refused before the grid grows.
    QByteArray far = whole;
    // Offset 15 is the top field: 8 + 2 + 1 bytes of header, then 4 for left. It is set to
    // 10,000,000.
    qToLittleEndian(quint32(10000000), far.data() + 15);
    // Refused on b, which keeps the 4 rows it got from the whole-grid load.
    EXPECT_EQ(load(b.g, far), 0);
    EXPECT_EQ(b.g.RowCount(), 4);
    EXPECT_EQ(c.texts(), before);
    EXPECT_EQ(c.g.RowCount(), 9);
}

TEST(GridClipboard, StreamedCellsAreNotWrittenOverReadOnlyCells)
{
    ClipGrid a;
    a.fill(1, 1, {"one", "two"});
    const QByteArray block = streamOf(a.g, TGridRect{1, 1, 2, 1});
    ClipGrid b;
    b.fill(2, 3, {"mine"});
    b.g.CellProperties(2, 3)->ReadOnly = true;
    // Loaded at (1,3): "one" lands in the editable cell, and the read-only (2,3) keeps "mine".
    EXPECT_EQ(load(b.g, block, {1, 3}), 2);
    EXPECT_EQ(b.g.GetRawCell(1, 3), QStringLiteral("one"));
    EXPECT_EQ(b.g.GetRawCell(2, 3), QStringLiteral("mine"));
    // Each cell passes the paste event as pasted text does, which may change or refuse it.
    b.g.OnClipboardBeforePasteCell = [](QObject*, int ACol, int, QString& Value, bool& Allow) {
        // Refuses column 2 and appends "!" to every value. Row 4's column 2 is editable, so the
        // event alone leaves it empty.
        Allow = ACol != 2;
        Value += QStringLiteral("!");
    };
    EXPECT_EQ(load(b.g, block, {1, 4}), 2);
    EXPECT_EQ(b.g.GetRawCell(1, 4), QStringLiteral("one!"));
    EXPECT_TRUE(b.g.GetRawCell(2, 4).isEmpty());
    // Rows past 65,535 keep their places.
    ClipGrid tall(3, 70010);
    tall.fill(1, 69999, {"first"});
    tall.fill(1, 70001, {"third"});
    ClipGrid d;
    EXPECT_EQ(load(d.g, streamOf(tall.g, TGridRect{1, 69999, 1, 70001}), {1, 1}), 3);
    EXPECT_EQ(d.column(1, 1, 3), list({"first", "", "third"}));
    // An empty top-left cell does not shift the block.
    ClipGrid c;
    c.fill(2, 1, {"right"});
    // c streams its own (1,1)–(2,1), whose left cell is empty, and loads it at (1,4); "right" must
    // land in column 2, not column 1.
    EXPECT_EQ(load(c.g, streamOf(c.g, TGridRect{1, 1, 2, 1}), {1, 4}), 2);
    EXPECT_EQ(c.g.GetRawCell(2, 4), QStringLiteral("right"));
}

TEST(GridClipboard, DamagedOrForeignStreamsPasteNothing)
{
    ClipGrid a;
    a.fill(1, 1, {"a", "b"});
    a.g.SetCellCheckBox(1, 2, true, false);
    a.g.SetCellText(2, 2, QStringLiteral("c"));
    // A 2×2 block with a check box in (1,2), the good stream that the cases below damage.
    const QByteArray good = streamOf(a.g, TGridRect{1, 1, 2, 2});
    // Copies the good stream and writes a little-endian 32-bit value at byte offset `at`.
    auto patched = [&](int at, quint32 value) {
        QByteArray d = good;
        qToLittleEndian(value, d.data() + at);
        return d;
    };
    // Offsets: magic 8, version 2, header tag 1, then left, top, cols, rows.
    const int cols = 19;
    const int rows = 23;
    // 32 plus two column widths and two row heights of 4 bytes each for the 2×2 block gives 48.
    const int firstCell = 32 + 4 * 2 + 4 * 2;  // after full, id and the widths and heights
    // A block of one cell with a graphic of the kind, as another writer might make it.
    auto oneGraphic = [](TCellType kind) {
        TGridCellBlock b;
        b.Cols = b.Rows = 1;
        b.Widths = b.Heights = {20};
        TGridCellIO c;
        c.Text = QStringLiteral("g");
        c.HasProp = true;
        c.Props.HasGraphic = true;
        c.Props.Graphic.CellType = kind;
        c.Props.Graphic.Options = QStringList{QStringLiteral("a"), QStringLiteral("b")};
        b.Cells.push_back(c);
        return WriteGridCellStream(b);
    };
    // The unpatched radio block loads one cell, showing that the graphic itself is accepted; the
    // cell is then cleared again.
    ASSERT_EQ(load(a.g, oneGraphic(ctRadio), {3, 3}), 1);
    a.g.ClearRect(3, 3, 3, 3);
    // The radio group's caption count (2, after its record tag) promising far more than follows.
    QByteArray hugeCaptions = oneGraphic(ctRadio);
    // Finds the caption count's record, failing if it is absent, then overwrites the 4-byte count
    // right after the tag with 0x10000000.
    const qsizetype captions = hugeCaptions.indexOf(QByteArray("\x07\x02\x00\x00\x00", 5));
    ASSERT_GT(captions, 0);
    qToLittleEndian(quint32(0x10000000), hugeCaptions.data() + captions + 1);
    // Every case must load 0 cells and leave b's texts and its 6 rows exactly as before.
    struct Case {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"wrong magic", QByteArray(good).replace(0, 3, "XYZ")},
        {"other version", QByteArray(good).replace(8, 1, "\x02")},
        {"huge column count", patched(cols, 0x7FFFFFFF)},
        {"huge row count", patched(rows, 0x40000000)},
        {"negative row count", patched(rows, 0xFFFFFFFF)},
        {"unknown record", QByteArray(good).replace(firstCell, 1, "\x42")},
        {"cell outside the block", patched(firstCell + 1, 7)},
        {"text longer than the data", patched(firstCell + 9, 0x7FFFFFFF)},
        {"no end", good.left(good.size() - 1)},
        {"data after the end", good + "x"},
        {"unknown cell kind", oneGraphic(TCellType(ctRangeIndicator + 1))},
        {"huge caption count", hugeCaptions},
    };
    ClipGrid b;
    b.fill(1, 1, {"keep", "these"});
    const QStringList before = b.texts();
    // The good 2×2 stream loads 4 cells at (1,3); clearing rows 3 to 5 then returns b to the
    // snapshot.
    ASSERT_EQ(load(b.g, good, {1, 3}), 4);  // the good stream itself pastes
    b.g.ClearRect(0, 3, 3, 5);
    for (const Case& c : cases) {
        // Each damaged stream is loaded at (1,1), where "keep" and "these" stand, so even a
        // partial paste would show in the texts.
        EXPECT_EQ(load(b.g, c.data), 0) << c.what;
        EXPECT_EQ(b.texts(), before) << c.what;
        EXPECT_EQ(b.g.RowCount(), 6) << c.what;
    }
    // Cut anywhere, the stream pastes nothing.
    for (int n = 0; n < good.size(); ++n)
        ASSERT_EQ(load(b.g, good.left(n)), 0) << n;
    // Every prefix, from zero bytes up to one short of the whole stream, was refused, and the
    // ASSERT names the first length that pasted.
    EXPECT_EQ(b.texts(), before);
}

TEST(GridClipboard, CutEmptiesOnlyCellsThatMayBeEditedAndFreesOnlyTheirRecords)
{
    ClipGrid t;
    t.fill(1, 1, {"free", "locked"});
    t.g.SetCellCheckBox(1, 1, true, false);
    t.g.SetCellCheckBox(2, 1, true, false);
    t.g.CellProperties(2, 1)->ReadOnly = true;
    t.select(1, 1, 2, 1);
    // (2,1) is read-only, so it keeps its text and check box while (1,1) loses both. The clipboard
    // text still holds both cells, and after a cut the grid no longer reports its own cells there.
    t.g.CutSelectionToClipboard();
    EXPECT_TRUE(t.g.GetRawCell(1, 1).isEmpty());
    EXPECT_FALSE(t.g.HasCellProperties(1, 1));
    EXPECT_EQ(t.g.GetRawCell(2, 1), QStringLiteral("locked"));
    EXPECT_EQ(t.g.GetCellType(2, 1), ctCheckBox);
    EXPECT_FALSE(t.g.OwnCellsOnClipboard());
    EXPECT_EQ(clipboardText(), QStringLiteral("free\tlocked"));
}

TEST(GridClipboard, FlaggedRowsCopyWithoutTheRowsBetweenAndRichTextTravelsWhole)
{
    ClipGrid t;
    t.fill(1, 1, {"a1", "b1"});
    t.fill(1, 2, {"a2", "b2"});
    t.fill(1, 3, {"a3", "b3"});
    // With DisjunctRowSelect, rows 1 and 3 are flagged. The selection spans rows 1 to 3, yet row 2
    // is left out of the copy.
    t.g.MouseActions.DisjunctRowSelect = true;
    t.g.SetRowSelect(1, true);
    t.g.SetRowSelect(3, true);
    t.select(1, 1, 2, 3);
    std::vector<int> progress;
    t.g.OnFileProgress = [&](QObject*, int p) { progress.push_back(p); };
    t.g.CopySelectionToClipboard();
    EXPECT_EQ(clipboardText(), QStringLiteral("a1\tb1\r\na3\tb3"));
    // The progress event reports 0 at the start and 100 at the end, with nothing in between for
    // these rows.
    EXPECT_EQ(progress, (std::vector<int>{0, 100}));
    ClipGrid other;
    // Pasting the copy gives a1 and a3 in rows 1 and 2 and leaves row 3 empty.
    other.g.PasteAt(1, 1);
    EXPECT_EQ(other.column(1, 1, 3), list({"a1", "a3", ""}));

    // The cell's text is itself RTF, copied with AllowRTFClipboard on and the grid's own format
    // off.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b fett} \\'e4}");
    ClipGrid r;
    r.g.Navigation.AllowRTFClipboard = true;
    r.g.Navigation.AllowFmtClipboard = false;
    r.g.SetCellText(1, 1, rtf);
    r.select(1, 1, 1, 1);
    r.g.CopySelectionToClipboard();
    // The copy offers the text/rtf format beside plain text.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    ClipGrid target;
    target.g.Navigation.AllowRTFClipboard = true;
    // A target grid with RTF allowed reads it back whole, as one cell's text at (2,2).
    EXPECT_EQ(target.g.PasteAt(2, 2), 1);
    EXPECT_EQ(target.g.GetRawCell(2, 2), rtf);
}

TEST(GridClipboard, TheClipboardKeysCopyAndPasteOnceTheirEventsAllowIt)
{
    ClipGrid t;
    t.g.Navigation.AllowClipboardShortCuts = true;
    t.fill(1, 1, {"k"});
    t.select(1, 1, 1, 1);
    // The clipboard is emptied first, so the text found after Ctrl+C comes from this copy.
    setClipboardText(QString());
    // Sends a Ctrl-modified key press straight to the grid.
    auto press = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(&t.g, &e);
    };
    bool allowPaste = false;
    // The paste event gates Ctrl+V: while allowPaste is false, the press writes nothing into
    // (2,2).
    t.g.OnClipboardPaste = [&](QObject*, bool& Allow) { Allow = allowPaste; };
    press(Qt::Key_C);
    EXPECT_EQ(clipboardText(), QStringLiteral("k"));
    t.select(2, 2, 2, 2);
    press(Qt::Key_V);
    EXPECT_TRUE(t.g.GetRawCell(2, 2).isEmpty());
    allowPaste = true;
    press(Qt::Key_V);
    EXPECT_EQ(t.g.GetRawCell(2, 2), QStringLiteral("k"));
}

}  // namespace
