// Rows and columns in and out, cells emptied and equal cells merged: what moves with the rows
// (records, heights, hidden rows, flags, controls), the current row afterwards, the change notice,
// and blocks that reach past the grid's end.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStringList>

#include "grid/display/extgrid.h"
#include "tests/support/qstringprinter.h"

namespace {

// A grid of 4 columns and one fixed row whose column 1 holds "r<row>".
struct OpsGrid {
    // Fills every cell so that each row can be followed through an operation: column 1 holds
    // "r<row>" and the others "<col>.<row>", e.g. cell (2,5) holds "2.5". The notice hook is set
    // after the filling, and the tests clear changes before the operation they check, so only that
    // operation's notices are counted.
    explicit OpsGrid(int rows = 10)
    {
        g.SetColCount(4);
        g.SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c)
                g.SetCellText(c, r, c == 1 ? QStringLiteral("r%1").arg(r) : QStringLiteral("%1.%2").arg(c).arg(r));
        // Records the rectangle of each change notice in the order it arrives.
        g.OnCellsChanged = [this](QObject*, const QRect& R) { changes.push_back(R); };
    }
    // Reads column c from row 0 to RowCount - 1, so each list starts with the fixed row's "r0" and
    // leaves out hidden rows until they are shown again.
    QStringList column(int c = 1) const
    {
        QStringList l;
        for (int r = 0; r < g.RowCount(); ++r)
            l << g.GetRawCell(c, r);
        return l;
    }
    TExtStringGrid g;
    std::vector<QRect> changes;
};

// An empty literal stands for a row that was inserted or emptied.
QStringList named(std::initializer_list<const char*> texts)
{
    QStringList l;
    for (const char* t : texts)
        l << QString::fromLatin1(t);
    return l;
}

// The checked check-box graphic is handed to the grid through the unique_ptr; its cell type then
// shows where the row's record went.
void putCheckBox(TExtStringGrid& g, int c, int r)
{
    auto check = std::make_unique<TCellGraphic>();
    check->CellType = ctCheckBox;
    check->CellBoolean = true;
    g.SetCellGraphic(c, r, std::move(check));
}

TEST(GridRowOps, InsertedRowsAreEmptyAndEverythingBelowMovesWithItsRow)
{
    OpsGrid t;
    putCheckBox(t.g, 2, 1);
    t.g.SetRowHeights(1, 40);
    t.g.HideRows(5, 5);  // a hidden real row 5
    t.g.MouseActions.DisjunctRowSelect = true;
    t.g.SetRowSelect(2, true);
    t.g.SetRowModified(3, true);
    // The control is a child of the grid, listed among its cell controls and tied to cell (3,4)
    // through that cell's record; this last link is what must follow the row.
    auto* edit = new QLineEdit(&t.g);
    t.g.CellControls().Add(edit);
    t.g.CellProperties(3, 4)->Control = edit;
    t.changes.clear();

    // Every row from 1 down moves by two: the check box goes from row 1 to 3, the height 40 to row
    // 3, the selection from 2 to 4, the modified flag from 3 to 5 and the control from (3,4) to
    // (3,6). The count goes from 9 shown rows (one of ten hidden) to 11.
    t.g.InsertRows(1, 2);

    EXPECT_EQ(t.g.RowCount(), 11);
    EXPECT_EQ(t.g.GetCellType(2, 3), ctCheckBox);  // the check box moved from row 1 to row 3
    EXPECT_EQ(t.g.GetCellType(2, 1), ctEmpty);
    for (int r : {1, 2}) {
        EXPECT_EQ(t.g.RowHeights(r), t.g.DefaultRowHeight());
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(t.g.GetRawCell(c, r).isEmpty()) << c << "," << r;
    }
    EXPECT_EQ(t.g.RowHeights(3), 40);
    EXPECT_TRUE(t.g.GetRowSelect(4));
    EXPECT_FALSE(t.g.GetRowSelect(2));
    EXPECT_TRUE(t.g.IsRowModified(5));
    EXPECT_FALSE(t.g.IsRowModified(3));
    EXPECT_EQ(t.g.FindCellProperties(3, 6)->Control, edit);
    ASSERT_FALSE(t.changes.empty());
    // The last notice starts at the first inserted row.
    EXPECT_EQ(t.changes.back().top(), 1);

    // The hidden row comes back at 7, between the rows that were its neighbours.
    EXPECT_TRUE(t.g.IsHiddenRow(7));
    t.g.UnHideRowsAll();
    // Twelve rows once all are shown: the two new empty rows at 1 and 2, and r5 back between r4
    // and r6.
    EXPECT_EQ(t.column(), named({"r0", "", "", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
}

TEST(GridRowOps, ARowInsertedAtAHiddenRowsRealIndexPutsTheHiddenRowBehindIt)
{
    OpsGrid t;
    t.g.HideRows(4, 4);
    // The new row goes in before hidden row 4, so once every row is shown, rows 3 to 5 read r3,
    // the new empty row, r4.
    t.g.InsertRealRow(4);
    EXPECT_TRUE(t.g.IsHiddenRow(5));
    EXPECT_FALSE(t.g.IsHiddenRow(4));
    t.g.UnHideRowsAll();
    EXPECT_EQ(t.column().mid(3, 3), named({"r3", "", "r4"}));
}

TEST(GridRowOps, RemovedRowsKeepEveryOtherHeightAndTheHiddenRowsBetweenThemTheirOrder)
{
    OpsGrid t(12);
    // Row r gets height 20 + r, so a height tells where it came from: r6 keeps 26 wherever it
    // lands.
    for (int r = 1; r < 12; ++r)
        t.g.SetRowHeights(r, 20 + r);
    // Real row 4 is hidden between display rows 3 and 4 (real 3 and 5), real 9 further down.
    t.g.HideRows(4, 4);
    t.g.HideRows(9, 9);
    t.changes.clear();

    t.g.RemoveRows(3, 2);  // real rows 3 and 5

    // Ten rows were shown (two of twelve hidden), less the two removed; r6, r7, r8, r10 and r11
    // keep 26, 27, 28, 30 and 31.
    EXPECT_EQ(t.g.RowCount(), 8);
    EXPECT_EQ(t.column(), named({"r0", "r1", "r2", "r6", "r7", "r8", "r10", "r11"}));
    const int heights[] = {t.g.DefaultRowHeight(), 21, 22, 26, 27, 28, 30, 31};
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(t.g.RowHeights(r), heights[r]) << r;
    // Real row 4 is real row 3 now (it lay between the two removed ones); 9 moved up by two.
    EXPECT_TRUE(t.g.IsHiddenRow(3));
    EXPECT_TRUE(t.g.IsHiddenRow(7));
    // One notice, though the two removed rows are not next to each other among the real rows.
    ASSERT_EQ(t.changes.size(), 1u);
    t.g.UnHideRowsAll();
    // Shown again, the hidden rows return in their old order: r4 between r2 and r6, r9 between r8
    // and r10.
    EXPECT_EQ(t.column(), named({"r0", "r1", "r2", "r4", "r6", "r7", "r8", "r9", "r10", "r11"}));
}

TEST(GridRowOps, RemovingTheCurrentLastDataRowBeforeAFooterMakesTheNewLastDataRowCurrent)
{
    // Six rows with one footer: r5 in row 5 is the footer, row 4 the last data row.
    OpsGrid t(6);
    t.g.SetFixedFooters(1);
    t.g.SetRow(4);
    t.g.RemoveRows(4, 1);
    EXPECT_EQ(t.g.RowCount(), 5);
    // The current row goes to 3, the new last data row, not 4, which the footer now holds.
    EXPECT_EQ(t.g.Row(), 3);
    EXPECT_EQ(t.g.GetRawCell(1, 4), QStringLiteral("r5"));  // the footer stays last
}

TEST(GridRowOps, BlocksThatReachPastTheEndAreClampedOrIgnored)
{
    // Each case removes count rows from RowCount + from in fresh grids of ten, through both calls;
    // e.g. from -1, count 5 starts at row 9 and is cut to the one row there, leaving 9.
    struct Case {
        int from;  // relative to RowCount
        int count;
        int rowsLeft;
    } cases[] = {
        {0, 1, 10},    // RemoveRows(RowCount, 1): nothing
        {-1, 5, 9},    // RemoveRows(RowCount - 1, 5): the last row only
        {-3, 0, 10},   // no rows
        {-3, -2, 10},  // a negative count
        {-20, 1, 10},  // a negative row
    };
    for (const Case& c : cases) {
        OpsGrid t;
        t.g.RemoveRows(t.g.RowCount() + c.from, c.count);
        EXPECT_EQ(t.g.RowCount(), c.rowsLeft) << c.from << " " << c.count;
        OpsGrid u;
        const std::vector<TGridRowBlock> taken = u.g.RemoveRowsNoFree(u.g.RowCount() + c.from, c.count);
        EXPECT_EQ(u.g.RowCount(), c.rowsLeft) << "no free " << c.from << " " << c.count;
        // The blocks handed back match the rows removed: one in the clamped case, none in the
        // ignored ones.
        EXPECT_EQ(int(taken.size()), 10 - c.rowsLeft);
    }
}

TEST(GridRowOps, RowsTakenWithoutFreeingComeBackWithTheirRecords)
{
    OpsGrid t;
    putCheckBox(t.g, 2, 3);
    t.g.SetRow(8);
    // r3 and r4 come out without being freed, as blocks in row order that keep their texts and
    // records.
    std::vector<TGridRowBlock> taken = t.g.RemoveRowsNoFree(3, 2);
    EXPECT_EQ(t.g.RowCount(), 8);
    EXPECT_EQ(t.g.Row(), 1);  // the current row is gone: FixedRows
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].Text(1), QStringLiteral("r3"));
    // Put back as rows 5 and 6 among r0 r1 r2 r5 r6 r7 r8 r9, rows 4 to 7 read r6, r3, r4, r7, and
    // the check box returns with r3 to row 5.
    t.g.PutRows({5, 6}, std::move(taken));
    EXPECT_EQ(t.g.GetCellType(2, 5), ctCheckBox);
    EXPECT_EQ(t.column().mid(4, 4), named({"r6", "r3", "r4", "r7"}));
}

TEST(GridRowOps, RemovingEveryRowKeepsOneEmptyRow)
{
    OpsGrid t(4);
    // With all four rows removed, the grid still keeps one row, and that row holds no text.
    t.g.RemoveRows(0, 4);
    EXPECT_EQ(t.g.RowCount(), 1);
    EXPECT_TRUE(t.g.GetRawCell(1, 0).isEmpty());
}

TEST(GridRowOps, RemovedRowsTakeTheirFlagsAndControlsWithThem)
{
    OpsGrid t;
    t.g.MouseActions.DisjunctRowSelect = true;
    t.g.SetRowSelect(2, true);
    t.g.SetRowSelect(6, true);
    auto* gone = new QLineEdit(&t.g);
    auto* stays = new QLineEdit(&t.g);
    t.g.CellControls().Add(gone);
    t.g.CellControls().Add(stays);
    t.g.CellProperties(3, 2)->Control = gone;
    t.g.CellProperties(3, 7)->Control = stays;
    // The guarded pointer turns null once the line edit is deleted, which shows whether the grid
    // freed the removed cell's control.
    QPointer<QLineEdit> watch = gone;

    // Rows 2 and 6 go in one call; r7 moves up two rows to 5, taking the kept control along.
    t.g.RemoveSelectedRows();

    EXPECT_EQ(t.column(), named({"r0", "r1", "r3", "r4", "r5", "r7", "r8", "r9"}));
    EXPECT_EQ(t.g.RowSelectCount(), 0);
    EXPECT_TRUE(watch.isNull());  // the removed cell's control is freed
    EXPECT_EQ(t.g.CellControls().Count(), 1);
    EXPECT_EQ(t.g.FindCellProperties(3, 5)->Control, stays);
}

TEST(GridRowOps, RowsRemovedWithControlsCloseTheEditorAndPlaceTheControlsBelowAgain)
{
    OpsGrid t;
    t.g.SetOptions(t.g.Options() | goEditing);
    t.g.resize(400, 400);
    t.g.show();
    auto* below = new QLineEdit(&t.g);
    t.g.CellControls().Add(below);
    t.g.CellProperties(3, 6)->Control = below;
    // With the grid shown, this places the cell controls on their cells, which the assertion
    // checks before any row moves.
    t.g.UpdateFooterPanels();
    ASSERT_EQ(below->geometry(), t.g.CellRect(3, 6));
    t.g.FocusCell(1, 3, true);
    t.g.ShowEditor();
    ASSERT_TRUE(t.g.EditorMode());

    // Rows 2 and 3 go, the open editor's row among them; the control at row 6 moves to row 4 and
    // its geometry follows.
    t.g.DeleteRowsWithControls(2, 2);

    EXPECT_FALSE(t.g.EditorMode());
    EXPECT_EQ(t.column(), named({"r0", "r1", "r4", "r5", "r6", "r7", "r8", "r9"}));
    EXPECT_EQ(t.g.FindCellProperties(3, 4)->Control, below);
    EXPECT_EQ(below->geometry(), t.g.CellRect(3, 4));
    EXPECT_TRUE(below->isVisible());
}

TEST(GridRowOps, AppendedRowsGoBeforeTheFloatingFooter)
{
    OpsGrid t(5);
    // With the floating footer shown, the last row, 4, is the footer, and the calculation is set
    // on that row.
    t.g.FloatingFooter.SetVisible(true);
    t.g.CellProperties(2, 4)->FooterCalc = 3;  // counts the data rows
    // The new empty row goes in at 4, before the footer, which moves to 5 and counts r1, r2, r3
    // and the new row: 4.0.
    t.g.AutoInsertRow();
    EXPECT_EQ(t.g.RowCount(), 6);
    EXPECT_EQ(t.g.GetFloats(2, 5), 4.0);
    EXPECT_TRUE(t.g.GetRawCell(1, 4).isEmpty());
    EXPECT_EQ(t.g.GetRawCell(1, 3), QStringLiteral("r3"));
    t.g.FloatingFooter.SetVisible(false);
    // Without the footer the row goes after the last one, at 6.
    t.g.AutoInsertRow();
    EXPECT_EQ(t.g.RowCount(), 7);
    EXPECT_TRUE(t.g.GetRawCell(1, 6).isEmpty());
}

// Each data row of column 1 with its node level, and for a node row its span ("-" contracted).
QStringList nodeLayout(TExtStringGrid& g)
{
    QStringList l;
    for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
        const TCellProperties* p = g.FindCellProperties(0, r);
        // E.g. "r2_2[2]" is r2 at level 2, an open node spanning two rows; an empty row reads
        // "new", and a row with no record at column 0 reads level 0.
        QString s = g.GetRawCell(1, r).isEmpty() ? QStringLiteral("new") : g.GetRawCell(1, r);
        s += QLatin1Char('_') + QString::number(p ? p->NodeLevel : 0);
        if (g.IsNodeRow(r))
            s += QStringLiteral("[%1%2]").arg(g.NodeSpan(r)).arg(g.IsNodeContracted(r) ? "-" : "");
        l << s;
    }
    return l;
}

TEST(GridRowOps, AutomaticRowsJoinAndLeaveTheNodesAroundThem)
{
    // r1 holds r2..r5, r2 holds r3; r7 holds r8 and r9.
    const QStringList start = named({"r1_1[5]", "r2_2[2]", "r3_2", "r4_1", "r5_1", "r6_0", "r7_1[3]", "r8_1", "r9_1"});
    struct Case {
        const char* what;
        std::function<void(TExtStringGrid&)> act;
        QStringList layout;
    };
    const Case cases[] = {
        {"insert before a child", [](TExtStringGrid& g) { g.AutoInsertRow(3); },
         named({"r1_1[6]", "r2_2[3]", "new_2", "r3_2", "r4_1", "r5_1", "r6_0", "r7_1[3]", "r8_1", "r9_1"})},
        {"insert at an open node: its first child", [](TExtStringGrid& g) { g.AutoInsertRow(1); },
         named({"r1_1[6]", "new_1", "r2_2[2]", "r3_2", "r4_1", "r5_1", "r6_0", "r7_1[3]", "r8_1", "r9_1"})},
        {"insert at an open inner node", [](TExtStringGrid& g) { g.AutoInsertRow(2); },
         named({"r1_1[6]", "r2_2[3]", "new_2", "r3_2", "r4_1", "r5_1", "r6_0", "r7_1[3]", "r8_1", "r9_1"})},
        {"insert between nodes", [](TExtStringGrid& g) { g.AutoInsertRow(6); },
         named({"r1_1[5]", "r2_2[2]", "r3_2", "r4_1", "r5_1", "new_0", "r6_0", "r7_1[3]", "r8_1", "r9_1"})},
        {"insert at a closed node: after its rows",
         [](TExtStringGrid& g) {
             // Contracted, node 7 hides rows 8 and 9, so the new row is shown at 8, after the
             // node's rows and outside it at level 0.
             g.ContractNode(7);
             g.AutoInsertRow(7);
             EXPECT_EQ(g.GetRawCell(1, 8), QString());
             g.ExpandNode(7);
         },
         named({"r1_1[5]", "r2_2[2]", "r3_2", "r4_1", "r5_1", "r6_0", "r7_1[3]", "r8_1", "r9_1", "new_0"})},
        {"insert at a closed inner node: after its rows, in the outer node",
         [](TExtStringGrid& g) {
             // Contracted, node 2 hides r3; the new row goes after it at level 1, so the outer
             // node grows to 6 and the inner keeps 2.
             g.ContractNode(2);
             g.AutoInsertRow(2);
             g.ExpandAllNodes();
         },
         named({"r1_1[6]", "r2_2[2]", "r3_2", "new_1", "r4_1", "r5_1", "r6_0", "r7_1[3]", "r8_1", "r9_1"})},
        {"delete a child", [](TExtStringGrid& g) { g.AutoDeleteRow(3); },
         named({"r1_1[4]", "r2_2[1]", "r4_1", "r5_1", "r6_0", "r7_1[3]", "r8_1", "r9_1"})},
        {"delete an inner node's row: its row stays in the outer node",
         [](TExtStringGrid& g) {
             // Deleting node row r2 ends the inner node; r3 drops to level 1 and the outer span
             // goes from 5 to 4.
             g.AutoDeleteRow(2);
             EXPECT_EQ(g.NodeCount(), 2);
         },
         named({"r1_1[4]", "r3_1", "r4_1", "r5_1", "r6_0", "r7_1[3]", "r8_1", "r9_1"})},
        {"delete an outer node's row",
         [](TExtStringGrid& g) {
             // Deleting r1 ends the outer node; r2's node remains, and each row that was inside r1
             // drops one level.
             g.AutoDeleteRow(1);
             EXPECT_EQ(g.NodeCount(), 2);
         },
         named({"r2_1[2]", "r3_1", "r4_0", "r5_0", "r6_0", "r7_1[3]", "r8_1", "r9_1"})},
        {"delete between nodes", [](TExtStringGrid& g) { g.AutoDeleteRow(6); },
         named({"r1_1[5]", "r2_2[2]", "r3_2", "r4_1", "r5_1", "r7_1[3]", "r8_1", "r9_1"})},
    };
    for (const Case& c : cases) {
        OpsGrid t(10);
        // Spans count the node row itself: AddNode(1, 5) covers rows 1 to 5 and AddNode(2, 2) rows
        // 2 and 3 inside it, which puts r2 and r3 at level 2.
        t.g.AddNode(1, 5);
        t.g.AddNode(2, 2);
        t.g.AddNode(7, 3);
        ASSERT_EQ(nodeLayout(t.g), start);
        c.act(t.g);
        EXPECT_EQ(nodeLayout(t.g), c.layout) << c.what;
    }
}

TEST(GridRowOps, AutomaticRowsWithoutNodesKeepTheHeadersTheFootersAndTheLastDataRow)
{
    OpsGrid t(3);
    std::vector<int> inserted, deleted;
    t.g.OnAutoInsertRow = [&](QObject*, int ARow) { inserted.push_back(ARow); };
    t.g.OnAutoDeleteRow = [&](QObject*, int ARow) { deleted.push_back(ARow); };
    t.g.AutoInsertRow(2);
    EXPECT_EQ(t.column(), named({"r0", "r1", "", "r2"}));
    // Row 0 is the header, so the row goes in at 1; the event still reports 0, the row asked for.
    t.g.AutoInsertRow(0);
    EXPECT_EQ(t.column(), named({"r0", "", "r1", "", "r2"})) << "never before the header";
    EXPECT_EQ(inserted, (std::vector<int>{2, 0}));
    t.g.AutoDeleteRow(1);
    t.g.AutoDeleteRow(2);
    // The first two calls remove the empty rows at 1 and 2; the call at 0 removes nothing and
    // raises no event, as the recorded list shows.
    t.g.AutoDeleteRow(0);
    EXPECT_EQ(t.column(), named({"r0", "r1", "r2"})) << "the header row is not deleted";
    t.g.AutoDeleteRow(1);
    EXPECT_EQ(t.column(), named({"r0", "r2"}));
    // r2 is the only data row left; deleting it keeps the row and empties each of its cells.
    t.g.AutoDeleteRow(1);
    EXPECT_EQ(t.column(), named({"r0", ""})) << "the last data row stays, emptied";
    EXPECT_EQ(t.g.GetRawCell(3, 1), QString());
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 1, 1}));
    t.g.FixedRowAlways = true;
    t.g.AutoDeleteRow(1);
    EXPECT_EQ(t.g.RowCount(), 1) << "with FixedRowAlways it goes";

    // The floating footer's row stays last.
    OpsGrid f(4);
    f.g.FloatingFooter.SetVisible(true);
    f.g.CellProperties(2, 3)->FooterCalc = 3;  // counts the data rows
    // Asked for row 4, past the end, the grid puts the row before the footer, at 3, and the
    // footer, now at 4, counts r1, r2 and the new row.
    f.g.AutoInsertRow(f.g.RowCount());
    EXPECT_EQ(f.g.RowCount(), 5);
    EXPECT_EQ(f.column().mid(0, 4), named({"r0", "r1", "r2", ""}));
    EXPECT_EQ(f.g.GetFloats(2, 4), 3.0) << "the footer counts the new row";
    f.g.AutoDeleteRow(4);
    EXPECT_EQ(f.g.RowCount(), 5) << "nor is the footer deleted";
}

TEST(GridRowOps, TheUnsortedOrderFollowsInsertedAndRemovedRows)
{
    OpsGrid t(6);
    // After a sort: the rows now at 1 .. 5 stood at 5, 3, 1, 4, 2.
    const int before[] = {0, 5, 3, 1, 4, 2};
    // The list holds, for each shown row, its place before sorting.
    for (int v : before)
        t.g.RowIndexList().Add(v);
    t.g.InsertRows(2, 1);  // before the row that stood at 3
    // The new row takes the unsorted place 3 of the row it pushed down, and every place from 3 up
    // grows by one: 5, 3, 4 become 6, 4, 5.
    const int inserted[] = {0, 6, 3, 4, 1, 5, 2};
    ASSERT_EQ(t.g.RowIndexList().Count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(t.g.RowIndexList().Items(i), inserted[i]) << i;
    // Rows 1 and 4 (unsorted 6 and 1) go; one pass for rows that are not adjacent.
    t.g.MouseActions.DisjunctRowSelect = true;
    t.g.SetRowSelect(1, true);
    t.g.SetRowSelect(4, true);
    t.g.RemoveSelectedRows();
    // Values 6 and 1 leave the list and the values above each removed one drop: 3, 4, 5, 2 become
    // 2, 3, 4, 1.
    const int removed[] = {0, 2, 3, 4, 1};
    ASSERT_EQ(t.g.RowIndexList().Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.g.RowIndexList().Items(i), removed[i]) << i;
}

TEST(GridRowOps, AMergedAreaThatRowsWouldCutThroughIsSplitKeepingItsText)
{
    OpsGrid t;
    t.g.MergeCells(1, 2, 2, 3);  // columns 1-2, rows 2-4
    // A row inserted at 3 falls inside rows 2 to 4, so the area is split, and r2's text stays in
    // (1,2).
    t.g.InsertRows(3, 1);
    t.g.MergeCells(1, 7, 1, 2);  // rows 7-8
    // After the insert r6 is in row 7; removing row 8 cuts the area of rows 7 and 8, and r6 keeps
    // its cell.
    t.g.RemoveRows(8, 1);
    for (int r = 0; r < t.g.RowCount(); ++r)
        for (int c = 0; c < t.g.ColCount(); ++c) {
            EXPECT_FALSE(t.g.IsMergedCell(c, r)) << c << "," << r;
            EXPECT_EQ(t.g.BaseCell(c, r), (TGridCoord{c, r}));
        }
    EXPECT_EQ(t.g.GetRawCell(1, 2), QStringLiteral("r2"));
    EXPECT_EQ(t.g.GetRawCell(1, 7), QStringLiteral("r6"));

    OpsGrid cols;
    cols.g.MergeCells(1, 1, 3, 1);
    // A column inserted at 2 cuts the area over columns 1 to 3 of row 1.
    cols.g.InsertCols(2, 1);
    EXPECT_FALSE(cols.g.IsMergedCell(1, 1));
    EXPECT_EQ(cols.g.GetRawCell(1, 1), QStringLiteral("r1"));
}

TEST(GridColumnOps, InsertedColumnsAreEmptyAndTheFootersAreCalculatedAgain)
{
    OpsGrid t(5);
    t.g.SetColWidths(2, 90);
    t.g.FloatingFooter.SetVisible(true);
    // A footer the host computes by column number goes stale when its column moves unnoticed.
    t.g.FloatingFooter.OnCalcFooter = [](QObject*, int ACol, QString& Value) {
        // The handler writes the column it is called for, so a footer not computed again after the
        // move would still read "col 3".
        Value = QStringLiteral("col %1").arg(ACol);
    };
    for (int r = 1; r < 4; ++r)
        t.g.SetInts(2, r, r * 10);
    // Row 4 is the floating footer; the footer of column 2 reads 60 below, matching 10 + 20 + 30,
    // and the one of column 3 takes the handler's text.
    t.g.CellProperties(2, 4)->FooterCalc = 1;
    t.g.CellProperties(3, 4)->FooterCalc = 7;
    t.g.UpdateFooter(-1);
    ASSERT_EQ(t.g.GetRawCell(3, 4), QStringLiteral("col 3"));
    t.changes.clear();

    t.g.InsertCols(2, 1);

    EXPECT_EQ(t.g.ColCount(), 5);
    EXPECT_EQ(t.g.ColWidths(2), t.g.DefaultColWidth());
    EXPECT_EQ(t.g.ColWidths(3), 90);
    for (int r = 0; r < 5; ++r)
        EXPECT_TRUE(t.g.GetRawCell(2, r).isEmpty()) << r;
    // One notice for the insert, and both footers are found at their new columns: 60 at 3 and "col
    // 4" at 4.
    EXPECT_EQ(t.changes.size(), 1u);
    EXPECT_EQ(t.g.GetFloats(3, 4), 60.0);
    EXPECT_EQ(t.g.GetRawCell(4, 4), QStringLiteral("col 4"));
}

TEST(GridColumnOps, RemovedColumnsAreClampedAndHiddenRowsLoseTheirCellsToo)
{
    OpsGrid t;
    t.g.HideRows(3, 3);
    // Column 1 goes, so the texts "2.<row>" are now in column 1.
    t.g.RemoveCols(1, 1);
    EXPECT_EQ(t.g.ColCount(), 3);
    EXPECT_EQ(t.g.GetRawCell(1, 1), QStringLiteral("2.1"));
    t.g.RemoveCols(t.g.ColCount(), 1);  // past the end: nothing
    t.g.RemoveCols(-1, 1);
    EXPECT_EQ(t.g.ColCount(), 3);
    // From column 2 the nine columns asked for are cut to the one there is, leaving two.
    t.g.RemoveCols(2, 9);  // clamped to the last column
    EXPECT_EQ(t.g.ColCount(), 2);
    // A column added later starts empty in the hidden row as well.
    t.g.InsertCols(2, 1);
    t.g.UnHideRowsAll();
    // The hidden row lost its column 1 too, so "2.3" now stands there.
    EXPECT_EQ(t.g.GetRawCell(1, 3), QStringLiteral("2.3"));
    EXPECT_TRUE(t.g.GetRawCell(2, 3).isEmpty());
}

TEST(GridClearing, ClearRectEmptiesTextsAndRecordsAndTellsOnce)
{
    OpsGrid t;
    putCheckBox(t.g, 2, 2);
    t.changes.clear();
    t.g.ClearRect(3, 4, 1, 2);  // given the wrong way round
    for (int r = 2; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_TRUE(t.g.GetRawCell(c, r).isEmpty());
    // The check box's record at (2,2) is gone, not only the text, while column 0, outside the
    // rectangle, keeps "0.2".
    EXPECT_FALSE(t.g.HasCellProperties(2, 2));
    EXPECT_EQ(t.g.GetRawCell(0, 2), QStringLiteral("0.2"));
    ASSERT_EQ(t.changes.size(), 1u);
    // The notice carries the rectangle with its corners put in order.
    EXPECT_EQ(t.changes[0], QRect(QPoint(1, 2), QPoint(3, 4)));
}

TEST(GridClearing, FlaggedRowsOrColumnsAreEmptiedWholeWithOneNotice)
{
    OpsGrid t;
    t.g.MouseActions.DisjunctRowSelect = true;
    t.g.SetRowSelect(2, true);
    t.g.SetRowSelect(4, true);
    t.changes.clear();
    // Rows 2 and 4 are emptied in every column, column 0 included, with one notice for both.
    t.g.ClearSelectedCells();
    EXPECT_EQ(t.column().mid(1, 4), QStringList({QStringLiteral("r1"), QString(), QStringLiteral("r3"), QString()}));
    EXPECT_TRUE(t.g.GetRawCell(0, 2).isEmpty());
    EXPECT_EQ(t.changes.size(), 1u);

    OpsGrid c;
    c.g.MouseActions.DisjunctColSelect = true;
    c.g.SetColSelect(2, true);
    // The flagged column is emptied in all ten rows, fixed row 0 included; column 1 stays as it
    // was.
    c.g.ClearSelectedCells();
    EXPECT_EQ(c.column(2), QStringList(10, QString()));
    EXPECT_EQ(c.g.GetRawCell(1, 5), QStringLiteral("r5"));
}

TEST(GridClearing, ClearAllLeavesNoNodeNoHiddenRowAndNoText)
{
    OpsGrid t;
    t.g.AddNode(2, 4);
    t.g.ContractNode(2);
    ASSERT_GT(t.g.HiddenRowCount(), 0);
    t.g.ClearAll();
    EXPECT_EQ(t.g.NodeCount(), 0);
    EXPECT_EQ(t.g.HiddenRowCount(), 0);
    // Ten rows again: the rows the contracted node hid are shown once more, and empty.
    EXPECT_EQ(t.g.RowCount(), 10);
    for (int r = 0; r < 10; ++r)
        EXPECT_FALSE(t.g.IsNodeRow(r));
    EXPECT_EQ(t.column(), QStringList(10, QString()));

    // Rows the filter hid come back empty too.
    OpsGrid f;
    TFilterData& cond = f.g.Filter.Add();
    cond.Column = 1;
    cond.Condition = QStringLiteral("r1");
    // The filter on column 1 hides rows, so ClearAll must both show them and switch the filter
    // off.
    f.g.SetFilterActive(true);
    ASSERT_GT(f.g.HiddenRowCount(), 0);
    f.g.ClearAll();
    EXPECT_EQ(f.g.HiddenRowCount(), 0);
    EXPECT_FALSE(f.g.FilterActive());
    EXPECT_EQ(f.column(), QStringList(10, QString()));
}

TEST(GridMerging, EqualCellsMergeByRunsAndLaterColumnsOnlyInsideEarlierAreas)
{
    OpsGrid t(7);
    const char* first[] = {"", "A", "A", "B", "B", "B", "C"};
    const char* second[] = {"", "x", "x", "x", "y", "y", "y"};
    for (int r = 0; r < 7; ++r) {
        t.g.SetCellText(1, r, QString::fromLatin1(first[r]));
        t.g.SetCellText(2, r, QString::fromLatin1(second[r]));
    }
    // Runs of equal texts in column 1 merge: A over rows 1-2, B over 3-5; CellSpan gives the rows
    // past the base cell, so {0, 2} is three rows, and the single C stays alone.
    t.g.MergeEqualCells(1, true);
    EXPECT_EQ(t.g.CellSpan(1, 1), (TGridCoord{0, 1}));
    EXPECT_EQ(t.g.BaseCell(1, 5), (TGridCoord{1, 3}));
    EXPECT_EQ(t.g.CellSpan(1, 3), (TGridCoord{0, 2}));
    EXPECT_FALSE(t.g.IsMergedCell(1, 6));

    // Through the merge list: column 2's x x x splits at the border of A and B.
    t.g.UnMergeCol(1);
    EXPECT_FALSE(t.g.IsMergedCell(1, 1));
    // With both columns in the merge list, column 2 merges only inside column 1's areas: x x x
    // splits into rows 1-2 and a lone row 3, y y y into rows 4-5 and a lone row 6.
    t.g.MergeColumns().Add(1);
    t.g.MergeColumns().Add(2);
    EXPECT_EQ(t.g.CellSpan(2, 1), (TGridCoord{0, 1}));
    EXPECT_FALSE(t.g.IsMergedCell(2, 3));
    EXPECT_EQ(t.g.CellSpan(2, 4), (TGridCoord{0, 1}));
}

}  // namespace
