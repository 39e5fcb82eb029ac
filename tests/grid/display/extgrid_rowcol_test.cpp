// The row and column model: hidden rows and the mapping both ways, nodes, the filter, grouping,
// the saved selection, scrolling a cell into view and the current-row notice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

#include "grid/display/extgrid.h"
#include "tests/support/qstringprinter.h"

namespace {

// A grid of 4 columns, one fixed row and column, whose column 1 holds "r<real row>".
struct RowGrid {
    // Each cell gets a text that names its place. Column 1 holds "r" plus the row, and the other
    // columns hold column and row joined by a dot, so cell (2,3) reads "2.3". SetCellText takes
    // the column first.
    explicit RowGrid(int rows = 12)
    {
        g.SetColCount(4);
        g.SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c)
                g.SetCellText(c, r, c == 1 ? QStringLiteral("r%1").arg(r) : QStringLiteral("%1.%2").arg(c).arg(r));
    }
    // The texts of one column, shown rows only.
    QStringList column(int c = 1) const
    {
        QStringList l;
        // RowCount counts only rows that are not hidden, and GetRawCell reads by display row. So
        // with 3 of 12 rows hidden, the list has 9 entries in their shown order.
        for (int r = 0; r < g.RowCount(); ++r)
            l << g.GetRawCell(c, r);
        return l;
    }
    // Collects every shown cell, row by row and left to right. Tests take this list before and
    // after a change to prove every text came back to the same place.
    QStringList all() const
    {
        QStringList l;
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c)
                l << g.GetRawCell(c, r);
        return l;
    }
    TExtStringGrid g;
};

// Builds the column-1 texts expected from RowGrid; for example, {0, 2} gives "r0", "r2".
QStringList rowsNamed(std::initializer_list<int> rows)
{
    QStringList l;
    for (int r : rows)
        l << QStringLiteral("r%1").arg(r);
    return l;
}

TEST(GridRowModel, WithNothingHiddenTheMappingsAreIdentity)
{
    RowGrid t;
    // 600 lies far past the 12 rows, yet every mapping still returns it unchanged, just as it does
    // for -1 below.
    for (int i : {0, 1, 5, 11, 600}) {
        EXPECT_EQ(t.g.RealRowIndex(i), i);
        EXPECT_EQ(t.g.DisplayRowIndex(i), i);
        EXPECT_EQ(t.g.RealColIndex(i), i);
        EXPECT_EQ(t.g.RealToDisplCol(i), i);
        EXPECT_FALSE(t.g.IsHiddenColumn(i));
    }
    EXPECT_EQ(t.g.RealRowIndex(-1), -1);
    EXPECT_EQ(t.g.HiddenRowCount(), 0);
}

TEST(GridRowModel, HidingAnOverlappingRangeHidesOnlyTheNewRowsAndAllComeBackWithHeightsAndRecords)
{
    RowGrid t;
    t.g.SetRowHeights(5, 40);
    t.g.SetRowHeights(7, 33);
    auto check = std::make_unique<TCellGraphic>();
    check->CellType = ctCheckBox;
    check->CellBoolean = true;
    t.g.SetCellGraphic(2, 4, std::move(check));
    // Real row 9 is the current row; once rows 3 to 7 are hidden, it sits at display row 4, after
    // 0, 1, 2 and 8.
    t.g.SetRow(9);

    t.g.HideRows(3, 5);
    // Both calls take real row numbers, and rows 4 and 5 are already hidden, so only 6 and 7 are
    // added: 3 + 2 = 5 hidden rows.
    t.g.HideRows(4, 7);
    EXPECT_EQ(t.g.HiddenRowCount(), 5);
    EXPECT_EQ(t.g.Row(), 4);  // the current row stays on its row
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 2, 8, 9, 10, 11}));
    // Both mappings agree with the shown rows; a hidden row maps to the place it would take.
    const int reals[] = {0, 1, 2, 8, 9, 10, 11};
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(t.g.RealRowIndex(d), reals[d]) << d;
        EXPECT_EQ(t.g.DisplayRowIndex(reals[d]), d) << d;
    }
    // Real row 6 is hidden, so it maps to display row 3, the place of real row 8, which is the
    // next shown row.
    EXPECT_EQ(t.g.DisplayRowIndex(6), 3);
    ASSERT_TRUE(t.g.IsHiddenRow(4));
    QString text;
    // GetRealCellText reads by real row, so the hidden row 6 can still be read.
    t.g.GetRealCellText(1, 6, text);
    EXPECT_EQ(text, "r6");
    t.g.GetRealCellText(1, 9, text);
    EXPECT_EQ(text, "r9");

    // Unhiding the range restores what the rows carried while hidden: their own heights, the check
    // box on row 4, and the current row on real row 9.
    t.g.UnHideRows(3, 7);
    EXPECT_EQ(t.g.HiddenRowCount(), 0);
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(t.g.RowHeights(5), 40);
    EXPECT_EQ(t.g.RowHeights(7), 33);
    // Row 6 never got a height of its own, so it comes back at the default height.
    EXPECT_EQ(t.g.RowHeights(6), t.g.DefaultRowHeight());
    EXPECT_EQ(t.g.Row(), 9);
    const TCellGraphic* g = t.g.GetCellGraphic(2, 4);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->CellType, ctCheckBox);
    EXPECT_TRUE(g->CellBoolean);
}

TEST(GridRowModel, UnHidingStartsOnlyAtAHiddenRowAndHidingAHiddenRangeChangesNothing)
{
    RowGrid t;
    t.g.HideRows(4, 6);
    // Unhiding starts only at a hidden row; real row 3 is shown, so rows 4 to 6 stay hidden.
    t.g.UnHideRows(3, 8);  // row 3 is shown: nothing comes back
    EXPECT_EQ(t.g.HiddenRowCount(), 3);
    // Hiding rows 4 to 6 a second time adds nothing, so 12 - 3 = 9 rows stay shown.
    t.g.HideRows(4, 6);
    EXPECT_EQ(t.g.RowCount(), 9);
    t.g.HideRows(9, 10);
    t.g.UnHideRowsAll();
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(GridRowModel, RemovingAndInsertingRealRowsMoveTheHiddenRowsBehindThem)
{
    RowGrid t;
    t.g.HideRows(6, 7);
    // Removing real row 2 shifts the hidden rows 6 and 7 down to 5 and 6, and they stay hidden.
    t.g.RemoveRealRow(2);
    EXPECT_TRUE(t.g.IsHiddenRow(5));
    EXPECT_TRUE(t.g.IsHiddenRow(6));
    t.g.RemoveRealRow(5);  // a hidden row goes with its record
    EXPECT_EQ(t.g.HiddenRowCount(), 1);
    // The inserted row is empty, which is why the expected column shows an empty text right after
    // r0.
    t.g.InsertRealRow(1);
    t.g.UnHideRowsAll();
    EXPECT_EQ(t.column(), QStringList({"r0", "", "r1", "r3", "r4", "r5", "r7", "r8", "r9", "r10", "r11"}));
}

TEST(GridRowModel, TheDataAreaFollowsTheSaveFixedCellsSwitch)
{
    RowGrid t;
    t.g.SetFixedFooters(1);
    t.g.SetFixedRightCols(1);
    // With SaveFixedCells on, the data area is the whole grid, fixed cells included: columns 0 to
    // 3 and rows 0 to 11.
    EXPECT_EQ(std::vector<int>({t.g.FirstDataCol(), t.g.FirstDataRow(), t.g.LastDataCol(), t.g.LastDataRow(),
                                t.g.DataColCount(), t.g.DataRowCount()}),
              std::vector<int>({0, 0, 3, 11, 4, 12}));
    // Switched off, the fixed left and right columns and the fixed top and footer rows are left
    // out, giving columns 1 to 2 and rows 1 to 10.
    t.g.SaveFixedCells = false;
    EXPECT_EQ(std::vector<int>({t.g.FirstDataCol(), t.g.FirstDataRow(), t.g.LastDataCol(), t.g.LastDataRow(),
                                t.g.DataColCount(), t.g.DataRowCount()}),
              std::vector<int>({1, 1, 2, 10, 2, 10}));
}

TEST(GridNodes, SpanZeroReachesTheNextNodeAndContractingHidesTheChildren)
{
    RowGrid t;
    // A span counts the node's own row, so the node at 6 with span 3 holds rows 6 to 8. A span of
    // 0 runs up to the next node, so the node at 2 reaches row 5.
    t.g.AddNode(2, 0);
    t.g.AddNode(6, 3);
    EXPECT_EQ(t.g.NodeCount(), 2);
    EXPECT_EQ(t.g.NodeLevel(2), 1);
    EXPECT_EQ(t.g.NodeLevel(3), -1);  // not a node row
    EXPECT_EQ(t.g.NodeSpan(6), 3);
    EXPECT_EQ(t.g.NodeSpan(7), -1);
    EXPECT_EQ(t.g.Col(), 1);

    // Contracting row 2 hides its children 3, 4 and 5, while the node row itself stays shown.
    t.g.ContractNode(2);
    EXPECT_TRUE(t.g.IsNodeContracted(2));
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 2, 6, 7, 8, 9, 10, 11}));
    t.g.ExpandNode(2);
    EXPECT_EQ(t.g.HiddenRowCount(), 0);
    EXPECT_FALSE(t.g.IsNodeContracted(2));
    // Rows 4 and 7 lie inside the nodes at 2 and 6; row 9 lies past the node at 6, whose span ends
    // at 8.
    EXPECT_EQ(t.g.ParentNodeRow(4), 2);
    EXPECT_EQ(t.g.ParentNodeRow(7), 6);
    EXPECT_EQ(t.g.ParentNodeRow(9), -1);
}

TEST(GridNodes, ExpandOneLeavesExactlyOneNodeOpen)
{
    RowGrid t(20);
    for (int n : {1, 5, 9, 13})
        t.g.AddNode(n, 4);
    t.g.ContractAllNodes();
    // With ExpandOne set, expanding a node contracts the one that was open, so after expanding 5
    // and then 9, only 9 stays open.
    t.g.CellNode.SetExpandOne(true);
    t.g.ExpandNode(5);
    t.g.ExpandNode(9);
    int open = 0;
    for (int r = 0; r < t.g.RowCount(); ++r)
        if (t.g.IsNodeRow(r) && !t.g.IsNodeContracted(r))
            ++open;
    EXPECT_EQ(open, 1);
    // A span of 4 holds the node row and three children, so only rows 10 to 12 come back under
    // node 9. Rows 17 to 19 lie outside every node.
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 5, 9, 10, 11, 12, 13, 17, 18, 19}));
}

TEST(GridNodes, ContractingAndExpandingAllGivesIdenticalCells)
{
    RowGrid t(30);
    const QStringList before = t.all();
    t.g.AddNode(1, 5);
    // Row 2 lies inside the span of row 1 (rows 1 to 5), so it nests one level deeper. The node at
    // 10 with span 0 reaches row 19, just before the node at 20.
    t.g.AddNode(2, 2);  // nested
    t.g.AddNode(10, 0);
    t.g.AddNode(20, 4);
    t.g.ContractNode(2);
    // The shown rows are the node rows 1, 10 and 20 plus every row outside a span; the nested node
    // already contracted changes nothing.
    t.g.ContractAllNodes();
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 6, 7, 8, 9, 10, 20, 24, 25, 26, 27, 28, 29}));
    t.g.ExpandAllNodes();
    EXPECT_EQ(t.all(), before);
    t.g.RemoveAllNodes();
    EXPECT_EQ(t.g.NodeCount(), 0);
    EXPECT_FALSE(t.g.IsNodeRow(1));
    // After the nodes are removed, a row that was a child carries level 0 again.
    EXPECT_EQ(t.g.FindCellProperties(0, 3)->NodeLevel, 0);
}

TEST(GridNodes, ASpanBeyondTheDataRowsIsCutAtTheLastRow)
{
    RowGrid t;
    // The node at 8 asks for 50 rows, but only rows 8 to 11 exist. So its span is cut to 4, and
    // contracting it hides 3 rows, leaving 9.
    t.g.AddNode(8, 50);
    EXPECT_EQ(t.g.NodeSpan(8), 4);
    t.g.ContractNode(8);
    EXPECT_EQ(t.g.RowCount(), 9);
    EXPECT_EQ(t.g.HiddenRowCount(), 3);
    t.g.ExpandNode(8);
    EXPECT_EQ(t.g.RowCount(), 12);
}

TEST(GridNodes, ChildRowsGrowAndShrinkTheirNode)
{
    RowGrid t;
    t.g.AddNode(2, 3);
    // The new empty row lands at row 4 with the child level 1 and widens the span from 3 to 4.
    // Removing it narrows the span back.
    t.g.InsertChildRow(3, 1);
    EXPECT_EQ(t.g.NodeSpan(2), 4);
    EXPECT_EQ(t.g.GetRawCell(1, 4), "");
    EXPECT_EQ(t.g.FindCellProperties(0, 4)->NodeLevel, 1);
    t.g.RemoveChildRow(4);
    EXPECT_EQ(t.g.NodeSpan(2), 3);
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(GridNodes, TheGlyphBandLiesAtTheNodesIndent)
{
    RowGrid t;
    t.g.AddNode(2, 3);
    // With an indent of 12, x = 6 hits the glyph but 0 and 12 do not, and row 3 never hits because
    // it is not a node row.
    t.g.CellNode.SetNodeIndent(12);
    EXPECT_FALSE(t.g.NodeGlyphHit(2, 0));
    EXPECT_TRUE(t.g.NodeGlyphHit(2, 6));
    EXPECT_FALSE(t.g.NodeGlyphHit(2, 12));
    EXPECT_FALSE(t.g.NodeGlyphHit(3, 6));
}

TEST(GridFilter, AFailingShortConditionHidesTheRowWithoutTestingTheRest)
{
    RowGrid t;
    int asked = 0;
    // Counts requests for column 2 texts, which shows whether the second condition was tested at
    // all.
    t.g.OnGetDisplText = [&](QObject*, int c, int, QString&) {
        if (c == 2)
            ++asked;
    };
    TFilterData& first = t.g.Filter.Add();
    first.Column = 1;
    // With foSHORT, a row that fails this condition is hidden before column 2 is ever looked at.
    first.Condition = "r1*";  // r1, r10, r11
    first.Data = fcNormal;
    first.Operation = foSHORT;
    TFilterData& second = t.g.Filter.Add();
    second.Column = 2;
    second.Condition = "*";
    second.Operation = foAND;
    std::vector<int> progress;
    t.g.OnFilterProgress = [&](QObject*, int p) { progress.push_back(p); };

    t.g.SetFilterActive(true);
    // Row 0 is the fixed row and stays shown. Of the data rows, only r1, r10 and r11 pass, so
    // exactly 3 rows reach the second condition.
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 10, 11}));
    EXPECT_EQ(asked, 3);  // only the rows that passed the first condition
    // One report comes for each of the 12 rows, ending at 100.
    EXPECT_EQ(progress.size(), 12u);
    EXPECT_EQ(progress.back(), 100);

    t.g.SetFilterActive(false);
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(t.g.FixedRows(), 1);
}

// A row's text, the prefix and suffix cut from it, the condition, and whether row 1 should pass.
struct FilterCase {
    const char* text;
    const char* prefix;
    const char* suffix;
    const char* condition;
    bool passes;
};

TEST(GridFilter, PrefixAndSuffixAreCutBeforeMatching)
{
    // "EUR 12" loses its prefix and leaves "12", which matches. "&" joins two comparisons: 13 lies
    // between 10 and 20 and passes, while 25 does not.
    const FilterCase cases[] = {
        {"EUR 12", "EUR ", "", "12", true},        {"12 km", "", " km", "12", true},
        {"12 km km", "", " km", "12 km km", true},  // the suffix also stands earlier: kept
        {"13", "", "", ">10 & <20", true},         {"25", "", "", ">10 & <20", false},
    };
    for (const FilterCase& c : cases) {
        // Each case gets a fresh 3-row grid, so row 1 is the first data row and MatchFilter tests
        // its column 2 text.
        RowGrid t(3);
        t.g.SetCellText(2, 1, c.text);
        TFilterData& f = t.g.Filter.Add();
        f.Column = 2;
        f.Prefix = c.prefix;
        f.Suffix = c.suffix;
        f.Condition = c.condition;
        EXPECT_EQ(t.g.MatchFilter(1), c.passes) << c.text;
    }
}

TEST(GridFilter, SwitchingItOnWithAContractedNodeAndOffKeepsTheOrder)
{
    RowGrid t;
    const QStringList before = t.all();
    t.g.AddNode(2, 3);
    t.g.ContractNode(2);
    TFilterData& f = t.g.Filter.Add();
    f.Column = 1;
    // Rows 3 and 4 are already hidden under the contracted node, and "!r8" hides only r8, so 9
    // rows stay shown.
    f.Condition = "!r8";
    f.Data = fcNormal;
    t.g.SetFilterActive(true);
    EXPECT_EQ(t.column(), rowsNamed({0, 1, 2, 5, 6, 7, 9, 10, 11}));
    // Switching the filter off shows every row again, including the node's children, in their old
    // order.
    t.g.SetFilterActive(false);
    EXPECT_EQ(t.all(), before);

    // A second pass over rows already filtered, beside a contracted node, hides more, and everything
    // comes back in place.
    t.g.SetFilterActive(true);
    t.g.ContractNode(2);
    TFilterData& more = t.g.Filter.Add();
    more.Column = 1;
    more.Condition = "!r1*";
    more.Data = fcNormal;
    // With foAND, a row must pass both conditions, so r1, r10 and r11 also go. Together with rows
    // 3 and 4 under the node, display row 5 holds real row 9.
    more.Operation = foAND;
    t.g.ApplyFilter();
    EXPECT_EQ(t.column(), rowsNamed({0, 2, 5, 6, 7, 9}));
    EXPECT_TRUE(t.g.IsHiddenRow(10));
    EXPECT_EQ(t.g.RealRowIndex(5), 9);
    t.g.SetFilterActive(false);
    EXPECT_EQ(t.all(), before);
}

TEST(GridGrouping, GroupAndUnGroupRestoreTheColumnItsTextsAndWidth)
{
    for (int col : {2, 0}) {
        RowGrid t(7);
        if (col == 0)
            t.g.SetFixedCols(0);
        // Row 0 is the fixed header row, and data rows 1 to 6 hold Lauf, Rad, Lauf, Rad, Rad,
        // Schwimmen.
        const char* kinds[] = {"Kopf", "Lauf", "Rad", "Lauf", "Rad", "Rad", "Schwimmen"};
        for (int r = 0; r < 7; ++r)
            t.g.SetCellText(col, r, kinds[r]);
        t.g.SetColWidths(col, 77);
        // Without sorting, each run of equal neighbours becomes its own group, which gives the 5
        // nodes counted below.
        t.g.SortSettings.AutoSortForGrouping = false;
        const QStringList before = t.all();

        // Grouping takes the column out, leaving 3 columns, and adds a header row per group: 7 + 5
        // = 12 rows.
        t.g.Group(col);
        EXPECT_EQ(t.g.ColCount(), 3) << col;
        EXPECT_EQ(t.g.NodeCount(), 5) << col;  // Lauf, Rad, Lauf, Rad, Schwimmen
        EXPECT_EQ(t.g.RowCount(), 12) << col;
        t.g.UnGroup();
        EXPECT_EQ(t.g.GroupColumn(), -1);
        EXPECT_EQ(t.g.ColCount(), 4) << col;
        // UnGroup puts the column back with its width of 77 and every text in its old place.
        EXPECT_EQ(t.g.ColWidths(col), 77) << col;
        EXPECT_EQ(t.all(), before) << col;
    }
}

TEST(GridGrouping, SummaryAddsOneRowPerGroupAndSortingMakesOneGroupPerValue)
{
    RowGrid t(7);
    const char* kinds[] = {"Kopf", "Lauf", "Rad", "Lauf", "Rad", "Rad", "Schwimmen"};
    for (int r = 0; r < 7; ++r)
        t.g.SetCellText(2, r, kinds[r]);
    t.g.Grouping.Summary = true;
    t.g.Grouping.HeaderColor = clYellow;
    // Sorting is not switched off here, so equal values end up side by side and form one group
    // each: Lauf, Rad and Schwimmen.
    t.g.Group(2);
    // 6 data rows, 3 groups: a header and a summary row each.
    EXPECT_EQ(t.g.RowCount(), 13);
    EXPECT_EQ(t.g.NodeCount(), 3);
    EXPECT_EQ(t.g.GetRawCell(1, 1), "Lauf");
    // The span counts the header and the two Lauf rows; that group's summary row follows at row 4.
    EXPECT_EQ(t.g.NodeSpan(1), 3);
    EXPECT_EQ(t.g.GetCellGraphic(0, 4)->CellType, ctSummary);
    EXPECT_EQ(t.g.FindCellProperties(2, 1)->BrushColor(), clYellow);
    t.g.UnGroup();
    EXPECT_EQ(t.g.RowCount(), 7);
    // UnGroup drops the headers and summary rows but keeps the sorted order.
    EXPECT_EQ(t.column(2), QStringList({"Kopf", "Lauf", "Lauf", "Rad", "Rad", "Rad", "Schwimmen"}));
}

TEST(GridGrouping, InPlaceGroupingKeepsTheColumnAndComesBack)
{
    RowGrid t(6);
    const char* kinds[] = {"Kopf", "A", "A", "B", "B", "B"};
    for (int r = 0; r < 6; ++r)
        t.g.SetCellText(1, r, kinds[r]);
    const QStringList before = t.all();
    // In place, the column stays in the grid, and 2 groups add 2 headers: 6 + 2 = 8. The header at
    // row 1 shows "A" in column 2, and child row 2 is blank in column 1.
    t.g.GroupInPlace(1);
    EXPECT_EQ(t.g.RowCount(), 8);
    EXPECT_EQ(t.g.ColCount(), 4);
    EXPECT_EQ(t.g.GetRawCell(2, 1), "A");
    EXPECT_EQ(t.g.GetRawCell(1, 2), "");
    t.g.UnGroupInPlace(1);
    EXPECT_EQ(t.all(), before);
}

TEST(GridView, ScrollInViewMovesOnlyForCellsOutOfView)
{
    RowGrid t(200);
    t.g.resize(300, 200);
    const int left = t.g.LeftCol();
    const int top = t.g.TopRow();
    // Cell (1,2) is already in view, so neither LeftCol nor TopRow moves.
    t.g.ScrollInView(1, 2);
    EXPECT_EQ(t.g.LeftCol(), left);
    EXPECT_EQ(t.g.TopRow(), top);
    // Row 150 is out of view, so it becomes the current row and is centred. For example, with 8
    // visible rows, the top row becomes 146.
    t.g.ScrollInView(1, 150);
    EXPECT_EQ(t.g.Row(), 150);
    EXPECT_EQ(t.g.TopRow(), 150 - t.g.VisibleRowCount() / 2);

    RowGrid small(3);
    // All 3 rows fit, so the view stays at the first non-fixed row and column.
    small.g.resize(300, 400);
    small.g.ScrollInView(1, 2);
    EXPECT_EQ(small.g.TopRow(), small.g.FixedRows());
    EXPECT_EQ(small.g.LeftCol(), small.g.FixedCols());
}

TEST(GridView, SavedSelectionComesBackOrFallsToTheFirstCell)
{
    RowGrid t;
    // TGridRect is left, top, right, bottom: columns 2 to 3 and rows 3 to 5.
    t.g.SetSelection(TGridRect{2, 3, 3, 5});
    t.g.SaveSelection();
    EXPECT_TRUE(t.g.SelectionSaved());
    t.g.RestoreSelection();
    EXPECT_EQ(t.g.Selection(), (TGridRect{2, 3, 3, 5}));

    t.g.SaveSelection();
    // Rows 3 to 5 no longer exist, so restoring falls back to cell (1,1) and drops the saved
    // selection.
    t.g.SetRowCount(3);
    t.g.RestoreSelection();
    EXPECT_FALSE(t.g.SelectionSaved());
    EXPECT_EQ(t.g.Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST(GridView, ASavedSelectionSelectsNothingUntilItComesBackOrMovesAnew)
{
    RowGrid t;
    t.g.SetOptions(t.g.Options() | goRangeSelect);
    t.g.resize(400, 300);
    t.g.show();
    t.g.SetSelection(TGridRect{2, 3, 3, 5});
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    t.g.SaveSelection();
    t.g.SaveSelection();  // twice: the selection aside is kept
    // While saved, the selection sits one past the last column and row, at (4,12), so no cell
    // counts as selected.
    EXPECT_EQ(t.g.Selection(), (TGridRect{4, 12, 4, 12})) << "off the grid";
    EXPECT_EQ(t.g.Col() * 100 + t.g.Row(), 203) << "the current cell keeps its place";
    for (int r = 0; r < t.g.RowCount(); ++r)
        for (int c = 0; c < t.g.ColCount(); ++c)
            EXPECT_FALSE(t.g.IsSelected(c, r)) << c << "," << r;
    EXPECT_EQ(t.g.SelectionAsText(), QString());
    // Ctrl+C and Ctrl+X find nothing selected.
    t.g.Navigation.AllowClipboardShortCuts = true;
    t.g.SetOptions(t.g.Options() | goEditing);
    // The clipboard still holding "before" and cell (2,3) still reading "2.3" show that these keys
    // found nothing to copy or cut.
    for (const int key : {int(Qt::Key_C), int(Qt::Key_X)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(&t.g, &press);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(t.g.GetRawCell(2, 3), QStringLiteral("2.3"));
    t.g.RestoreSelection();
    EXPECT_EQ(t.g.Selection(), (TGridRect{2, 3, 3, 5}));
    EXPECT_TRUE(t.g.IsSelected(3, 4));
    // Cells are joined by tabs and rows by CR LF.
    EXPECT_EQ(t.g.SelectionAsText(), QStringLiteral("2.3\t3.3\r\n2.4\t3.4\r\n2.5\t3.5"));

    // A click selects its cell, as always; the saved one can still come back.
    t.g.SaveSelection();
    // The press and release at the centre of cell (1,7) go to the viewport, as a real click would.
    const QPoint at = t.g.CellRect(1, 7).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, t.g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(t.g.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, t.g.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(t.g.viewport(), &release);
    EXPECT_EQ(t.g.Selection(), (TGridRect{1, 7, 1, 7}));
    EXPECT_TRUE(t.g.IsSelected(1, 7));
    EXPECT_EQ(t.g.SelectionAsText(), QStringLiteral("r7"));
    // The click replaced the off-grid selection but left the saved one, so it can still be
    // restored.
    EXPECT_TRUE(t.g.SelectionSaved());
    t.g.RestoreSelection();
    EXPECT_EQ(t.g.Selection(), (TGridRect{2, 3, 3, 5}));
}

TEST(GridView, SetRowReportsEachNewRowOnceAndNotDuringAnUpdate)
{
    RowGrid t;
    std::vector<std::pair<int, int>> seen;
    // Records each change as a pair of the old row and the new row.
    t.g.OnRowUpdate = [&](QObject*, int from, int to) { seen.emplace_back(from, to); };
    t.g.SetRow(3);
    // Setting the same row again reports nothing.
    t.g.SetRow(3);
    t.g.BeginUpdate();
    // Row 5 is set inside the update and never reported, not even by EndUpdate, so the next notice
    // runs from 3 to 6.
    t.g.SetRow(5);
    t.g.EndUpdate();
    t.g.SetRow(6);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{-1, 3}, {3, 6}}));
    EXPECT_EQ(t.g.Row(), 6);
}

}  // namespace
