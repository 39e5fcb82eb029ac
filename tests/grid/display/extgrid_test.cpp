// The string grid object: a new grid's defaults, the header lists, copying, fitting the height to
// whole rows, scroll bars shown by rule, the update counter and the integer lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include "grid/display/extgrid.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/qstringprinter.h"

namespace {

// One row of the defaults table. The name is printed when the row fails. The value read from the
// grid and the expected value are both held as QVariant, so ints, bools, strings and colours fit
// in one table.
struct Default {
    const char* name;
    QVariant value;
    QVariant expected;
};

// Builds one grid with no further setup and checks each property it reads back against the table
// below.
TEST(ExtStringGridObject, ANewGridHasTheDefaultsOfItsParts)
{
    TExtStringGrid g;
    // ScrollWidth is compared with the running style's own scroll-bar extent, so that row holds
    // under any style. The qualified call g.TCustomGrid::GridLineWidth() reaches the base class's
    // accessor, which expects 0, while the grid's own GridLineWidth() expects 1.
    const Default defaults[] = {
        {"RowCount", g.RowCount(), 10},
        {"DefaultRowHeight", g.DefaultRowHeight(), 21},
        {"width", g.width(), 400},
        {"height", g.height(), 250},
        {"Version", g.Version(), "3.0.0.6"},
        {"GetVersionString", g.GetVersionString(), "3.0.0.6 Aug, 2005"},
        {"SelectionColor", g.SelectionColor(), 0xEACAB6u},
        {"SelectionColorTo", g.SelectionColorTo(), clNone},
        {"SelectionTextColor", g.SelectionTextColor(), clBlack},
        {"ShowSelection", g.ShowSelection(), true},
        {"CheckTrue", g.CheckTrue, "Y"},
        {"CheckFalse", g.CheckFalse, "N"},
        {"PasswordChar", QString(g.PasswordChar), "*"},
        {"ActiveCellColor", g.ActiveCellColor(), 0x808080u},
        {"ActiveCellColorTo", g.ActiveCellColorTo(), clNone},
        {"ActiveCellFont bold", bool(g.ActiveCellFont.Style() & fsBold), true},
        {"FixedFont", g.FixedFont.Name(), "Tahoma"},
        {"FixedFont bold", bool(g.FixedFont.Style() & fsBold), true},
        {"DefaultEditor", int(g.DefaultEditor), int(edNormal)},
        {"EnhRowColMove", g.EnhRowColMove, true},
        {"EnableWheel", g.EnableWheel, true},
        {"IntelliZoom", g.IntelliZoom, true},
        {"IntelliPan", int(g.IntelliPan), int(ipVertical)},
        {"HintColor", g.HintColor, clInfoBk},
        {"HideFocusRect", g.HideFocusRect, false},
        {"FixedAsButtons", g.FixedAsButtons, false},
        {"EnableHTML", g.EnableHTML, true},
        {"URLColor", g.URLColor(), 0xFF0000u},
        {"VAlignment", int(g.VAlignment()), int(vtaTop)},
        {"WordWrap", g.WordWrap(), true},
        {"FloatFormat", g.FloatFormat, "%.2f"},
        {"Look", int(g.Look()), int(glXP)},
        {"ScrollType", int(g.ScrollType()), int(ssNormal)},
        {"ScrollColor", g.ScrollColor(), clNone},
        {"ScrollWidth", g.ScrollWidth(), g.style()->pixelMetric(QStyle::PM_ScrollBarExtent)},
        {"ScrollBarAlways", int(g.ScrollBarAlways()), int(saNone)},
        {"ScrollHints", int(g.ScrollHints), int(shNone)},
        {"button gradient", g.ButtonColorFrom, clWhite},
        {"button gradient to", g.ButtonColorTo, ColorToRGB(clBtnFace)},
        {"GridLineWidth", g.GridLineWidth(), 1},
        {"GridLineColor", g.GridLineColor(), 0xC0C0C0u},
        {"runtime line width", g.TCustomGrid::GridLineWidth(), 0},
        {"DefaultDrawing", g.DefaultDrawing(), false},
        {"draw focus selected", bool(g.Options() & goDrawFocusSelected), true},
        {"ActiveRowShow", g.ActiveRowShow(), false},
        {"ActiveRowColor", g.ActiveRowColor(), clInfoBk},
        {"AutoSize", g.AutoSize(), false},
        // Settings objects.
        {"CellNode.Color", g.CellNode.Color(), clSilver},
        {"CellNode.NodeType", int(g.CellNode.NodeType()), int(cnXP)},
        {"CellNode.NodeIndent", g.CellNode.NodeIndent(), 12},
        {"CellNode.TreeColor", g.CellNode.TreeColor(), clGray},
        {"MouseActions.AutoSizeColOnDblClick", g.MouseActions.AutoSizeColOnDblClick, true},
        {"MouseActions.RowSelect", g.MouseActions.RowSelect, false},
        {"MouseActions.WheelAction", int(g.MouseActions.WheelAction), int(waMoveSelection)},
        {"Navigation.AllowCtrlEnter", g.Navigation.AllowCtrlEnter, true},
        {"Navigation.AllowClipboardRowGrow", g.Navigation.AllowClipboardRowGrow, true},
        {"Navigation.EditSelectAll", g.Navigation.EditSelectAll, true},
        {"Navigation.CopyHTMLTagsToClipboard", g.Navigation.CopyHTMLTagsToClipboard, true},
        {"Navigation.SkipFixedCells", g.Navigation.SkipFixedCells, true},
        {"Navigation.AdvanceOnEnter", g.Navigation.AdvanceOnEnter, false},
        {"HTMLSettings.BorderSize", g.HTMLSettings.BorderSize, 1},
        {"HTMLSettings.Width", g.HTMLSettings.Width, 100},
        {"HTMLSettings.SaveFonts", g.HTMLSettings.SaveFonts, true},
        {"PrintSettings.DateFormat", g.PrintSettings.DateFormat, "dd/mm/yyyy"},
        {"PrintSettings.PageNumSep", g.PrintSettings.PageNumSep, "/"},
        {"PrintSettings.Borders", int(g.PrintSettings.Borders), int(pbSingle)},
        {"PrintSettings.Centered", g.PrintSettings.Centered, true},
        {"PrintSettings.UseDisplayFont", g.PrintSettings.UseDisplayFont, true},
        {"ColumnSize.Location", int(g.ColumnSize.Location), int(clRegistry)},
        {"ColumnSize.StretchColumn", g.ColumnSize.StretchColumn, -1},
        {"Bands.PrimaryColor", g.Bands.PrimaryColor(), clInfoBk},
        {"Bands.SecondaryColor", g.Bands.SecondaryColor(), clWindow},
        {"BackGround.ColorTo", g.BackGround.ColorTo(), clBtnFace},
        {"ControlLook.CheckSize", g.ControlLook.CheckSize(), 15},
        {"ControlLook.RadioSize", g.ControlLook.RadioSize(), 10},
        {"ControlLook.ControlStyle", int(g.ControlLook.ControlStyle()), int(csWinXP)},
        {"ControlLook.ProgressBorderColor", g.ControlLook.ProgressBorderColor(), clGray},
        {"ControlLook.FixedGradientFrom", g.ControlLook.FixedGradientFrom(), clNone},
        {"SortSettings.Full", g.SortSettings.Full, true},
        {"SortSettings.AutoFormat", g.SortSettings.AutoFormat, true},
        {"SortSettings.IndexColor", g.SortSettings.IndexColor, clYellow},
        {"SortSettings.AutoSortForGrouping", g.SortSettings.AutoSortForGrouping, true},
        {"Grouping.HeaderLineColor", g.Grouping.HeaderLineColor, clBlue},
        {"Grouping.SummaryLineWidth", g.Grouping.SummaryLineWidth, 2},
        {"DragDropSettings.OleAcceptFiles", g.DragDropSettings.OleAcceptFiles, true},
        {"DragDropSettings.OleDropTarget", g.DragDropSettings.OleDropTarget(), false},
        {"Balloon.AutoHideDelay", g.Balloon.AutoHideDelay, -1},
        {"ShowModified.Color", g.ShowModified.Color(), clYellow},
        {"FloatingFooter.Color", g.FloatingFooter.Color(), clBtnFace},
        {"FloatingFooter.FooterStyle", int(g.FloatingFooter.FooterStyle()), int(fsFixedLastRow)},
        {"SearchFooter.FindNextCaption", g.SearchFooter.FindNextCaption(), "Find next"},
        {"SearchFooter.HintFindPrev", g.SearchFooter.HintFindPrev(), "Find previous occurence"},
        {"SearchFooter.ColorTo", g.SearchFooter.ColorTo(), clBtnFace},
        {"Filter", g.Filter.Count(), 0},
    };
    // Both sides are turned into strings before comparing, so values held as different QVariant
    // types compare by their text; for example, an int read back and an unsigned literal. Each
    // row's name labels the failure, since every row fails at this same line.
    for (const Default& d : defaults)
        EXPECT_EQ(d.value.toString(), d.expected.toString()) << d.name;
}

// With IntegralHeight on, the grid trims its height so that only whole rows of the default height
// fit inside its frame.
TEST(ExtStringGridObject, IntegralHeightFitsWholeRows)
{
    TExtStringGrid g;
    g.SetColCount(2);  // all columns fit
    g.show();
    g.SetBounds(0, 0, 300, 200);
    g.SetIntegralHeight(true);
    EXPECT_EQ(g.height(), 193) << "switching it on fits the height at once";
    g.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(g.height(), 193);  // 200 - 2 = 198; 198 - 198 mod 21 = 189; + 2 x 2
    // With a default row height of 0 there is no row step to trim to, so the requested 200 is
    // kept.
    g.SetDefaultRowHeight(0);
    g.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(g.height(), 200);
    // Not while an update runs.
    g.SetDefaultRowHeight(21);
    // The bounds are set while the update counter is above zero, and EndUpdate does not refit
    // afterwards. The height stays at 200 even though the row height is 21 again, which would
    // otherwise give 193.
    g.BeginUpdate();
    g.SetBounds(0, 0, 300, 200);
    g.EndUpdate();
    EXPECT_EQ(g.height(), 200);
}

// Header lists write their items into the fixed row or column, one item per cell, starting at
// index 0.
TEST(ExtStringGridObject, HeaderListsFillTheFixedRowAndColumn)
{
    TExtStringGrid g;
    g.SetColCount(2);
    // This text sits where the header list writes, so the next check shows the list overwriting
    // it.
    g.SetCellText(1, 0, QStringLiteral("old"));
    // "a\\nb" holds a backslash and an n, not a newline; the grid turns that pair into a carriage
    // return, as the next check expects.
    g.SetColumnHeaders({QStringLiteral("a\\nb"), QStringLiteral("c"), QStringLiteral("d")});
    EXPECT_EQ(g.GetCellText(0, 0), QStringLiteral("a\rb"));
    EXPECT_EQ(g.GetCellText(1, 0), QStringLiteral("c"));
    // The list has three items but the grid has only two columns, so the third item is not written
    // anywhere.
    EXPECT_EQ(g.GetRawCell(2, 0), QString());  // no third column
    // Two lines in the cell.
    RecordingCanvas canvas;
    // The recording canvas's measurer lays out the header text in a 64 by 40 rectangle; the
    // carriage return splits it into two lines.
    const TGridTextLayout layout = canvas.Measurer().Layout(QFont(), QRect(0, 0, 64, 40), g.GetCellText(0, 0), tfLeft);
    EXPECT_EQ(layout.lines.size(), 2);
    // A change of the list itself writes again, without emptying the row.
    g.ColumnHeaders.SetStrings(1, QStringLiteral("e"));
    EXPECT_EQ(g.GetCellText(1, 0), QStringLiteral("e"));
    // Column 0 must be fixed before row headers have a column to fill.
    g.SetFixedCols(1);
    g.SetRowHeaders({QStringLiteral("r0"), QStringLiteral("r1")});
    // The row list fills column 0 from row 0 down, so the second item, "r1", lands in row 1.
    EXPECT_EQ(g.GetCellText(0, 1), QStringLiteral("r1"));

    // Without fixed rows the list is kept and no cell changes.
    TExtStringGrid plain;
    // The plain grid has no fixed row, so the column header list has nowhere to go.
    plain.SetFixedRows(0);
    plain.SetCellText(0, 0, QStringLiteral("data"));
    plain.SetColumnHeaders({QStringLiteral("h")});
    EXPECT_EQ(plain.GetCellText(0, 0), QStringLiteral("data"));
    EXPECT_EQ(plain.ColumnHeaders.Items(), QStringList{"h"});
}

// Assign copies from another string grid, including its size, its cells, its colours and its
// settings objects. Any other kind of source leaves the target unchanged.
TEST(ExtStringGridObject, AssignTakesOnlyAStringGrid)
{
    TExtStringGrid source;
    source.SetColCount(3);
    source.SetRowCount(4);
    source.SetCellText(2, 3, QStringLiteral("x"));
    source.SetActiveCellColor(clRed);
    source.Bands.SetActive(true);
    source.MouseActions.WheelIncrement = 3;

    TExtStringGrid g;
    // A bare QObject is not a string grid. After Assign, the grid still has its defaults of 5
    // columns, 10 rows and the default active cell colour.
    QObject other;
    g.Assign(&other);
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(g.ActiveCellColor(), TColor(0x808080));

    // The copy also carries settings held in sub-objects, Bands and MouseActions, as the checks
    // after this show.
    g.Assign(&source);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.GetCellText(2, 3), QStringLiteral("x"));
    EXPECT_EQ(g.ActiveCellColor(), clRed);
    EXPECT_TRUE(g.Bands.Active());
    EXPECT_EQ(g.MouseActions.WheelIncrement, 3);
}

// ScrollBarAlways decides whether a bar is shown even when nothing needs scrolling. The bar's
// enabled state still follows whether the content fits.
TEST(ExtStringGridObject, ScrollBarsFollowScrollBarAlways)
{
    TExtStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.show();
    // Two rows fit in the shown grid, and saNone shows no bar that is not needed.
    EXPECT_FALSE(g.VertScrollBarShown());
    g.SetScrollBarAlways(saBoth);
    g.SetRowCount(3);
    // Three rows still fit, so with saBoth both bars are shown but disabled.
    EXPECT_TRUE(g.VertScrollBarShown());
    EXPECT_TRUE(g.HorzScrollBarShown());
    EXPECT_FALSE(g.verticalScrollBar()->isEnabled());
    EXPECT_FALSE(g.horizontalScrollBar()->isEnabled());
    // Rows that do not fit enable the bar.
    g.SetRowCount(200);
    EXPECT_TRUE(g.verticalScrollBar()->isEnabled());
}

// BeginUpdate and EndUpdate nest through a counter. Painting is skipped until the counter is back
// at zero.
TEST(ExtStringGridObject, NothingIsPaintedWhileAnUpdateRuns)
{
    TExtStringGrid g;
    g.show();
    g.BeginUpdate();
    // Two nested begins bring the counter to 2. One EndUpdate leaves it at 1, as the check below
    // expects.
    g.BeginUpdate();
    g.SetCellText(1, 1, QStringLiteral("x"));
    g.EndUpdate();
    EXPECT_EQ(g.UpdateCount(), 1);
    // PaintPass counts completed paints. grab() forces a render, so an unchanged count means the
    // paint was skipped.
    const auto pass = g.PaintPass();
    g.grab();
    EXPECT_EQ(g.PaintPass(), pass);
    // This EndUpdate brings the counter to 0, so the next grab paints exactly once.
    g.EndUpdate();
    g.grab();
    EXPECT_EQ(g.PaintPass(), pass + 1);
    g.EndUpdate();  // one too many: nothing happens
    EXPECT_EQ(g.UpdateCount(), 0);
}

// TIntList keeps integers with a comma-separated text form and reports changes through OnChange.
// TSortIndexList stores a column together with its sort direction in each entry.
TEST(GridIntLists, ChangeEventsCommaTextAndSortIndexes)
{
    TIntList list(-1, -1);
    QStringList events;
    // Each event is recorded as its two int arguments, written "t1/t2".
    list.OnChange = [&](TIntList*, int t1, int t2) { events << QStringLiteral("%1/%2").arg(t1).arg(t2); };
    EXPECT_EQ(list.StrValue(), QString());
    list.SetStrValue(QStringLiteral("3,1,2"));
    EXPECT_EQ(list.StrValue(), QStringLiteral("3,1,2"));
    EXPECT_EQ(events.size(), 3);  // one per item added
    list.Insert(0, 9);            // no event
    EXPECT_EQ(events.size(), 3);
    // An empty string empties the list; it does not add a single empty or zero item.
    list.SetStrValue(QString());
    EXPECT_EQ(list.Count(), 0);
    // An item that is not a number makes the parse throw EConvertError.
    EXPECT_THROW(list.SetStrValue(QStringLiteral("1,x")), EConvertError);

    TSortIndexList sort;
    int changes = 0;
    sort.OnChange = [&](TIntList*, int, int) { ++changes; };
    // Two adds in a row give two change events.
    sort.AddIndex(2, true);
    sort.AddIndex(5, false);
    // The descending entry for column 5 is stored with the top bit set: 0x80000000 | 5 =
    // 0x80000005. The ascending entry for column 2 would be a plain 2.
    EXPECT_EQ(unsigned(sort.Items(1)), 0x80000005u);
    EXPECT_EQ(sort.FindIndex(5), 1);
    // Toggling flips the stored direction of column 5 and raises the third change event.
    sort.ToggleIndex(5);
    EXPECT_TRUE(TSortIndexList::AscendingOf(sort.Items(1)));
    EXPECT_EQ(changes, 3);
    sort.ToggleIndex(7);  // absent: nothing, no event
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(sort.FindIndex(7), -1);
}

}  // namespace
