// The keyboard on the grid, and the window-level operations: Space on boxes, appending rows,
// Tab walks, declared-fixed cells, the update counter, advancing after Enter, Escape, type-ahead,
// moved columns and rows, zoom, panning and row colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "grid/display/extcgrid.h"
#include "platform/rtl/sysutils.h"
#include "tests/support/qstringprinter.h"

namespace {

// Sends a press and then a matching release of one key straight to the widget, with the given text
// and modifiers. Some checks below depend on the release half, such as AlwaysEdit opening the
// editor after an arrow key. The grid reads the text as the typed character, so Space, Tab, Enter
// and Escape pass theirs explicitly.
void key(QWidget* w, int code, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, code, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(w, &release);
}

TEST(GridKeys, SpaceTicksAsAClickDoesAndDownMayAppend)
{
    // A column grid with no fixed column, so cell (0,1) is a data cell and its column supplies the
    // strings that a tick writes.
    TExtColumnGrid g;
    g.SetColCount(3);
    g.SetFixedCols(0);
    g.Columns()[0]->CheckTrue = QStringLiteral("true");
    g.Columns()[0]->CheckFalse = QStringLiteral("false");
    g.SetCellText(0, 1, QStringLiteral("false"));
    g.SetCellCheckBox(0, 1, false, true);
    g.show();
    g.FocusCell(0, 1, true);
    // Space toggles the box by writing the column's CheckTrue or CheckFalse string into the cell,
    // so the cell text is the state to check: "false" becomes "true", and the second Space brings
    // back "false".
    key(&g, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(g.GetCellText(0, 1), QStringLiteral("true"));
    key(&g, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(g.GetCellText(0, 1), QStringLiteral("false"));

    TExtStringGrid s;
    s.SetCellCheckBox(1, 1, false, false);
    s.show();
    s.FocusCell(1, 1, true);
    key(&s, Qt::Key_Space, QStringLiteral(" "));
    // The flag starts true, so the expectation passes only if GetCheckBoxState writes false into
    // it.
    bool state = true;
    s.GetCheckBoxState(1, 1, state);
    EXPECT_FALSE(state) << "neither editing switch is on";

    // With AppendOnArrowDown, Down on the last row asks OnCanAddRow first. The refused press keeps
    // RowCount at 10. The allowed one makes it 11 and makes row 10, the new last row, current.
    s.Navigation.AppendOnArrowDown = true;
    bool canAdd = false;
    s.OnCanAddRow = [&](QObject*, bool& CanAdd) { CanAdd = canAdd; };
    s.FocusCell(1, s.RowCount() - 1, true);
    key(&s, Qt::Key_Down);
    EXPECT_EQ(s.RowCount(), 10);
    canAdd = true;
    key(&s, Qt::Key_Down);
    EXPECT_EQ(s.RowCount(), 11);
    EXPECT_EQ(s.Row(), 10);
}

TEST(GridKeys, TabWalksOnAndLeavesAndFixedCellsAreSkipped)
{
    QWidget window;
    // The layout, the grid and the line edit are owned through Qt parenting, so only the window
    // itself lives on the stack.
    auto* layout = new QVBoxLayout(&window);
    auto* g = new TExtStringGrid;
    auto* next = new QLineEdit;
    layout->addWidget(g);
    layout->addWidget(next);
    g->SetColCount(3);
    g->SetRowCount(3);
    // goTabs makes Tab move between cells instead of between widgets, and TabToNextAtEnd lets the
    // Tab on the last cell pass the focus on.
    g->SetOptions(g->Options() | goTabs | goEditing);
    g->Navigation.TabToNextAtEnd = true;
    window.show();
    g->setFocus();
    // Traced over the data cells (1,1), (2,1), (1,2) and (2,2): the first Tab reaches column 2,
    // the next goes to (1,2), two more pass (2,2) and wrap back to (1,1), and the focus moves on
    // to the line edit.
    g->FocusCell(1, 1, true);
    key(g, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(g->Col(), 2);
    key(g, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 2);
    key(g, Qt::Key_Tab, QStringLiteral("\t"));
    key(g, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(g->Row(), 1) << "wraps to the first data row";
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(window.focusWidget(), next) << "and the focus goes on";

    // With AlwaysEdit the editor opens as the user tabs into the grid.
    QWidget form;
    auto* formLayout = new QVBoxLayout(&form);
    auto* before = new QLineEdit;
    auto* edited = new TExtStringGrid;
    formLayout->addWidget(before);
    formLayout->addWidget(edited);
    edited->SetOptions(edited->Options() | goEditing);
    edited->Navigation.AlwaysEdit = true;
    form.show();
    // Tab moves the focus only within the active window, so the form is made active before the key
    // is sent.
    QApplication::setActiveWindow(&form);
    before->setFocus();
    key(before, Qt::Key_Tab, QStringLiteral("\t"));
    // Stops this part if the grid got neither the focus nor its editor, because the next check
    // would then say nothing about AlwaysEdit.
    ASSERT_TRUE(edited->hasFocus() || edited->EditorMode());
    EXPECT_TRUE(edited->EditorMode());

    // Every cell left of the current one declared fixed: Left stays and is used up.
    TExtStringGrid f;
    f.SetColCount(5);
    // Columns 0, 1 and 2 report themselves fixed, so column 3 is the leftmost cell the cursor may
    // reach.
    f.OnIsFixedCell = [](QObject*, int, int ACol, bool& IsFixed) { IsFixed = ACol < 3; };
    f.show();
    f.FocusCell(3, 2, true);
    int seen = 0;
    // Counts the Left presses that reach OnKeyDown. This shows the handler still sees the key even
    // though the cursor cannot move.
    f.OnKeyDown = [&](QObject*, int& Key, Qt::KeyboardModifiers) { seen += Key == Qt::Key_Left; };
    key(&f, Qt::Key_Left);
    EXPECT_EQ(f.Col(), 3);
    EXPECT_EQ(seen, 1);
}

TEST(GridKeys, EachEndUpdateThatReachesZeroPaintsAndHidingKeepsTheCount)
{
    TExtStringGrid g;
    g.show();
    // Lets the paint that follows show() finish first, so the first measurement does not count it.
    QApplication::processEvents();
    // Returns the number of paint passes an action caused. It counts only after pending events
    // have run, because paints arrive through the event loop.
    auto paintsAfter = [&](auto&& act) {
        const auto before = g.PaintPass();
        act();
        QApplication::processEvents();
        return int(g.PaintPass() - before);
    };
    EXPECT_EQ(paintsAfter([&] {
                  g.BeginUpdate();
                  g.InvalidateGrid();
              }),
              0)
        << "nothing paints while the count is above 0";
    EXPECT_EQ(paintsAfter([&] { g.EndUpdate(); }), 1);
    // The count is already 0 here, yet the extra EndUpdate still paints, and UpdateCount stays at
    // 0 rather than going below it.
    EXPECT_EQ(paintsAfter([&] { g.EndUpdate(); }), 1) << "one more EndUpdate paints again";
    EXPECT_EQ(g.UpdateCount(), 0);

    // Begun while shown, ended while hidden: the count comes back to 0 and the grid paints
    // again once it shows.
    g.BeginUpdate();
    // Hiding between BeginUpdate and EndUpdate must not leave the counter raised, otherwise the
    // grid would still be held when it shows again.
    g.hide();
    g.EndUpdate();
    EXPECT_EQ(g.UpdateCount(), 0);
    // At least one paint is expected, since showing may paint more than once.
    EXPECT_GE(paintsAfter([&] { g.show(); }), 1);
}

// A grid of three data columns (1..3) and three data rows (1..3), editable.
struct AdvanceGrid {
    TExtStringGrid g;
    bool canAdd = true;
    // Each row and column index that the grid reports through OnAutoAddRow and OnAutoInsertCol is
    // recorded, so a case can check that exactly one append happened and where it happened.
    std::vector<int> addedRows, addedCols;
    AdvanceGrid()
    {
        // Four columns and four rows, less the fixed column 0 and fixed row 0, leave data cells
        // 1..3 in both directions.
        g.SetColCount(4);
        g.SetRowCount(4);
        g.SetOptions(g.Options() | goEditing);
        g.Navigation.AdvanceOnEnter = true;
        // The handler reads canAdd when it is called, so a case may set canAdd after the grid is
        // built.
        g.OnCanAddRow = [this](QObject*, bool& CanAdd) { CanAdd = canAdd; };
        g.OnAutoAddRow = [this](QObject*, int ARow) { addedRows.push_back(ARow); };
        g.OnAutoInsertCol = [this](QObject*, int ACol) { addedCols.push_back(ACol); };
        g.show();
    }
};

TEST(GridKeys, EnterAdvancesInTheChosenOrder)
{
    struct Case {
        const char* what;
        TAdvanceDirection direction;
        bool insert;
        bool canAdd;
        bool forward;
        int col, row;      // from
        int toCol, toRow;  // to
        int rows, cols;    // the grid's size afterwards
    };
    // Example: "last cell appends a row" starts at (3,3), goes left to right and has AdvanceInsert
    // on. With canAdd the grid grows to 5 rows, OnAutoAddRow receives 4 and the cursor lands on
    // (1,4). With canAdd false, the same start stays in row 3 and moves to its first cell.
    const Case cases[] = {
        {"along the row", adLeftRight, false, true, true, 2, 1, 3, 1, 4, 4},
        {"row end to the next row", adLeftRight, false, true, true, 3, 1, 1, 2, 4, 4},
        {"last cell wraps to the first data row", adLeftRight, false, true, true, 3, 3, 1, 1, 4, 4},
        {"last cell appends a row", adLeftRight, true, true, true, 3, 3, 1, 4, 5, 4},
        {"appending refused: the same row's first cell", adLeftRight, true, false, true, 3, 3, 1, 3, 4, 4},
        {"down the column", adTopBottom, false, true, true, 2, 1, 2, 2, 4, 4},
        {"column end to the next column", adTopBottom, false, true, true, 2, 3, 3, 1, 4, 4},
        {"last cell wraps to the first column", adTopBottom, false, true, true, 3, 3, 1, 1, 4, 4},
        {"last cell adds a column", adTopBottom, true, true, true, 3, 3, 4, 1, 4, 5},
        {"back along the row", adLeftRight, false, true, false, 1, 2, 3, 1, 4, 4},
        {"back from the first cell to the last", adLeftRight, false, true, false, 1, 1, 3, 3, 4, 4},
        {"back up the column", adTopBottom, false, true, false, 2, 1, 1, 3, 4, 4},
        {"back from the first cell to the last, by columns", adTopBottom, false, true, false, 1, 1, 3, 3, 4, 4},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh grid, so a row or column appended in one case cannot shift the
        // next.
        AdvanceGrid a;
        a.g.Navigation.AdvanceDirection = c.direction;
        a.g.Navigation.AdvanceInsert = c.insert;
        a.canAdd = c.canAdd;
        a.g.FocusCell(c.col, c.row, true);
        a.g.AdvanceCell(c.col, c.row, false, false, c.forward);
        EXPECT_EQ(a.g.Col(), c.toCol) << c.what;
        EXPECT_EQ(a.g.Row(), c.toRow) << c.what;
        EXPECT_EQ(a.g.RowCount(), c.rows) << c.what;
        EXPECT_EQ(a.g.ColCount(), c.cols) << c.what;
        // Only the cases that grow to five rows or five columns expect a single add, at index 4;
        // every other case expects none.
        EXPECT_EQ(a.addedRows, c.rows == 5 ? std::vector<int>{4} : std::vector<int>{}) << c.what;
        EXPECT_EQ(a.addedCols, c.cols == 5 ? std::vector<int>{4} : std::vector<int>{}) << c.what;
    }

    // Cells that cannot be edited are passed over; a handler may send the advance elsewhere or
    // keep the cell.
    AdvanceGrid a;
    // Column 2 refuses editing, so advancing from (1,1) skips it and lands on (3,1).
    a.g.OnCanEditCell = [](QObject*, int, int ACol, bool& CanEdit) { CanEdit = ACol != 2; };
    a.g.FocusCell(1, 1, true);
    a.g.AdvanceCell(1, 1, false, false, true);
    EXPECT_EQ(a.g.Col(), 3);
    // OnAutoAdvance may rewrite the target. The normal move from (3,1) wraps to (1,2), and setting
    // NewRow to 3 turns it into (1,3).
    a.g.OnAutoAdvance = [](QObject*, int, int, int& NewRow, int&, bool&) { NewRow = 3; };
    a.g.AdvanceCell(3, 1, false, false, true);
    EXPECT_EQ(a.g.Row(), 3);
    EXPECT_EQ(a.g.Col(), 1);
    // With Allow set to false the cursor stays on (1,3).
    a.g.OnAutoAdvance = [](QObject*, int, int, int&, int&, bool& Allow) { Allow = false; };
    a.g.AdvanceCell(1, 3, false, false, true);
    EXPECT_EQ(a.g.Row(), 3);
    EXPECT_EQ(a.g.Col(), 1);
    // Without AdvanceOnEnter (and not forced) nothing moves.
    a.g.OnAutoAdvance = nullptr;
    a.g.Navigation.AdvanceOnEnter = false;
    a.g.AdvanceCell(1, 3, false, false, true);
    EXPECT_EQ(a.g.Col(), 1);
    // The third argument forces the advance even with AdvanceOnEnter off. Column 2 is still
    // refused, so from (1,3) the cursor goes to column 3.
    a.g.AdvanceCell(1, 3, true, false, true);
    EXPECT_EQ(a.g.Col(), 3);
}

TEST(GridKeys, EnterInTheEditorWritesMovesOnAndEditsTheNextCell)
{
    AdvanceGrid a;
    // The grid handles focus and keys only when its window is active, so it is activated and its
    // focus asserted before any key is sent.
    QApplication::setActiveWindow(&a.g);
    a.g.setFocus();
    ASSERT_TRUE(a.g.hasFocus());
    a.g.FocusCell(3, 3, true);
    a.g.SetCellText(3, 3, QStringLiteral("old"));
    // Enter in the grid itself opens the editor; the advance waits for the editor's Enter.
    key(&a.g, Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(a.g.EditorMode());
    EXPECT_EQ(a.g.Row(), 3);
    a.g.InplaceEditor()->setText(QStringLiteral("new"));
    // Marks the editor's text as changed before Enter, as typing into it would.
    a.g.InplaceEditor()->setModified(true);
    // Enter goes to the editor widget, not to the grid. It stores "new", advances from the last
    // cell (3,3) to (1,1), and leaves the editor open there.
    key(a.g.InplaceEditor(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(a.g.GetCellText(3, 3), QStringLiteral("new"));
    EXPECT_EQ(a.g.Col(), 1);
    EXPECT_EQ(a.g.Row(), 1) << "the last cell wraps to the first data row";
    EXPECT_TRUE(a.g.EditorMode()) << "entering goes on in the next cell";

    // One editable cell among 100,000 rows: Enter in its editor stays there, and ends.
    TExtStringGrid ro;
    // With 100,000 rows, a search for the next editable cell has far to go. The handler allows
    // only (2,5).
    ro.SetRowCount(100000);
    ro.SetOptions(ro.Options() | goEditing);
    ro.Navigation.AdvanceOnEnter = true;
    ro.OnCanEditCell = [](QObject*, int ARow, int ACol, bool& CanEdit) { CanEdit = ACol == 2 && ARow == 5; };
    ro.show();
    ro.FocusCell(2, 5, true);
    ro.ShowEditor();
    ASSERT_TRUE(ro.EditorMode());
    // No other cell is editable, so the advance comes back to (2,5) instead of moving.
    key(ro.InplaceEditor(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(ro.Col(), 2);
    EXPECT_EQ(ro.Row(), 5);
    ro.OnCanEditCell = [](QObject*, int, int, bool& CanEdit) { CanEdit = false; };
    // With no cell editable at all, even a forced advance keeps the cursor at (2,5).
    ro.AdvanceCell(2, 5, true, true, true);
    EXPECT_EQ(ro.Col(), 2);
    EXPECT_EQ(ro.Row(), 5);
}

TEST(GridKeys, TypingStartsEditingAndPlainCharactersStayInTheGrid)
{
    // With range selection and editing a typed character opens the editor with it.
    TExtStringGrid g;
    // RangeSelectAndEdit on its own, without goEditing, is enough for a typed character to open
    // the editor.
    g.MouseActions.RangeSelectAndEdit = true;
    g.show();
    g.FocusCell(2, 2, true);
    key(&g, Qt::Key_X, QStringLiteral("x"));
    ASSERT_TRUE(g.EditorMode());
    EXPECT_EQ(g.InplaceEditor()->text(), QStringLiteral("x"));

    // The keypad's decimal key types the locale's separator with ExcelStyleDecimalSeparator.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    for (const bool keypad : {true, false}) {
        TExtStringGrid d;
        d.SetOptions(d.Options() | goEditing);
        d.ExcelStyleDecimalSeparator = true;
        d.show();
        d.FocusCell(1, 1, true);
        // The same key is sent with and without KeypadModifier. Only the keypad period is replaced
        // by the locale's ',', while the main keyboard's period stays '.'.
        key(&d, Qt::Key_Period, QStringLiteral("."), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        ASSERT_TRUE(d.EditorMode());
        EXPECT_EQ(d.InplaceEditor()->text(), keypad ? QStringLiteral(",") : QStringLiteral("."));
    }
    FormatSettings() = saved;

    // A plain character is the grid's, not another control's shortcut; with Alt it is theirs.
    for (const auto& [mods, taken] : {std::pair{Qt::KeyboardModifiers(Qt::NoModifier), true},
                                      std::pair{Qt::KeyboardModifiers(Qt::ShiftModifier), true},
                                      std::pair{Qt::KeyboardModifiers(Qt::AltModifier), false}}) {
        // A ShortcutOverride event lets the focused widget claim a key before shortcuts see it.
        QKeyEvent e(QEvent::ShortcutOverride, Qt::Key_M, mods, QStringLiteral("m"));
        // A QEvent starts out accepted, so it is ignored first. isAccepted then shows only whether
        // the grid claimed the key.
        e.ignore();
        QApplication::sendEvent(&g, &e);
        EXPECT_EQ(e.isAccepted(), taken) << int(mods);
    }
}

TEST(GridKeys, EscapeAndTypeAhead)
{
    TExtStringGrid g;
    g.show();
    int presses = 0;
    // Counts OnKeyPress calls that carry character 27, the Escape character.
    g.OnKeyPress = [&](QObject*, QChar& k) { presses += k.unicode() == 27; };
    key(&g, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(presses, 0);
    // Escape in the editor puts the cell's text back, and still reaches no OnKeyPress.
    g.SetOptions(g.Options() | goEditing);
    g.SetCellText(2, 2, QStringLiteral("kept"));
    g.FocusCell(2, 2, true);
    g.ShowEditor();
    ASSERT_TRUE(g.EditorMode());
    g.InplaceEditor()->setText(QStringLiteral("typed"));
    g.InplaceEditor()->setModified(true);
    // Escape is sent to the editor itself. It closes the editor and drops "typed", so the cell
    // keeps "kept".
    key(g.InplaceEditor(), Qt::Key_Escape, QString(QChar(27)));
    EXPECT_FALSE(g.EditorMode());
    EXPECT_EQ(g.GetCellText(2, 2), QStringLiteral("kept"));
    EXPECT_EQ(presses, 0);
    // Editing is switched off again, so the letters typed below go to the type-ahead instead of
    // opening an editor.
    g.SetOptions(g.Options() & ~goEditing);

    g.Navigation.AutoGotoWhenSorted = true;
    g.Navigation.AutoGotoIncremental = true;
    g.SortSettings.Column = 1;
    const char* names[] = {"Anna", "Mark", "Meier", "Merz", "Otto"};
    // The names are in ascending order in column 1, the column named as sorted, which the
    // type-ahead searches.
    for (int r = 1; r <= 5; ++r)
        g.SetCellText(1, r, QString::fromLatin1(names[r - 1]));
    // "M" finds the first row that starts with it, Mark at row 2. "Me" then finds Meier at row 3.
    // "Mex" matches nothing, so the collected text is emptied.
    key(&g, Qt::Key_M, QStringLiteral("M"));
    EXPECT_EQ(g.Row(), 2);
    key(&g, Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(g.Row(), 3);
    key(&g, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(g.TypeAheadText(), QString()) << "a text that matches nothing starts afresh";
}

TEST(GridWindow, MovesZoomPanningAndRowColours)
{
    // Column 1 to 4: its width goes along, columns 2 to 4 step one left with theirs.
    TExtStringGrid g;
    g.SetColCount(6);
    // EnhRowColMove makes a moved column take its width along.
    g.EnhRowColMove = true;
    // Widths 31..34 and texts c1..c4 show where each column came from after the move.
    for (int c = 1; c <= 4; ++c) {
        g.SetColWidths(c, 30 + c);
        g.SetCellText(c, 3, QStringLiteral("c%1").arg(c));
    }
    g.MoveColumn(1, 4);
    // Each pair is a position and the column that should now stand there: position 1 holds old
    // column 2, and so on, up to position 4, which holds old column 1.
    for (const auto& [at, from] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}, std::pair{4, 1}}) {
        EXPECT_EQ(g.ColWidths(at), 30 + from) << at;
        EXPECT_EQ(g.GetCellText(at, 3), QStringLiteral("c%1").arg(from)) << at;
    }

    // The floating footer's row does not move.
    TExtStringGrid f;
    f.SetOptions(f.Options() | goRowMoving);
    f.FloatingFooter.SetVisible(true);
    // Row RowCount() - 1 is the floating footer's row.
    f.SetCellText(1, f.RowCount() - 1, QStringLiteral("sum"));
    f.show();
    const QPoint from = f.CellRect(0, f.RowCount() - 1).center();
    const QPoint to = f.CellRect(0, 2).center();
    // A drag: a press on the footer row, a move to row 2, and a release there.
    for (auto [type, at] : {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseMove, to},
                            std::pair{QEvent::MouseButtonRelease, to}}) {
        // The move carries no changed button but still has LeftButton held; the release leaves no
        // button held.
        QMouseEvent e(
            type, at, f.viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
        QApplication::sendEvent(f.viewport(), &e);
    }
    EXPECT_EQ(f.GetCellText(1, f.RowCount() - 1), QStringLiteral("sum"));

    const int w = g.ColWidths(2);
    // Zoom(11) leaves the level at 0 and the width unchanged.
    g.Zoom(11);
    EXPECT_EQ(g.ZoomLevel(), 0);
    EXPECT_EQ(g.ColWidths(2), w);
    // Two steps of -3 give level -6, and column 2 becomes narrower by 6, to w - 6.
    g.Zoom(-3);
    g.Zoom(-3);
    EXPECT_EQ(g.ZoomLevel(), -6);
    EXPECT_EQ(g.ColWidths(2), w - 6);

    g.show();
    // With ipNone a middle-button press starts no panning; the same press with ipVertical does.
    g.IntelliPan = ipNone;
    const QPoint mid = g.CellRect(2, 2).center();
    QMouseEvent press(QEvent::MouseButtonPress, mid, g.viewport()->mapToGlobal(mid), Qt::MiddleButton, Qt::MiddleButton,
                      Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    EXPECT_FALSE(g.Panning());
    g.IntelliPan = ipVertical;
    QApplication::sendEvent(g.viewport(), &press);
    EXPECT_TRUE(g.Panning());
    g.FocusCell(2, 4, true);
    // A tick 20 pixels below the press point moves the current row down by one, from 4 to 5.
    g.PanTick(mid + QPoint(0, 20));
    EXPECT_EQ(g.Row(), 5);
    key(&g, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_FALSE(g.Panning());

    // Row 5 gets a checkbox, a read-only cell and a merge from column 3 over two columns, so the
    // row colour can be checked against each of them.
    g.SetCellCheckBox(2, 5, true, false);
    g.CellProperties(1, 5)->ReadOnly = true;
    g.MergeCells(3, 5, 2, 1);
    // The row colour reaches the merged base cell (3,5). clNone removes the colour again and
    // leaves the other cell properties in place.
    g.SetRowColor(5, clYellow);
    EXPECT_EQ(g.CellProperties(3, 5)->BrushColor(), clYellow);
    g.SetRowColor(5, clNone);
    EXPECT_EQ(g.CellProperties(3, 5)->BrushColor(), clNone);
    EXPECT_EQ(g.GetCellType(2, 5), ctCheckBox) << "the box stays";
    EXPECT_TRUE(g.IsCellReadOnly(1, 5)) << "and the read-only flag";
    EXPECT_TRUE(g.IsMergedCell(4, 5)) << "and the merge";
    EXPECT_EQ(g.GetVersionString(), QStringLiteral("3.0.0.6 Aug, 2005"));
}

}  // namespace

namespace {

// Sends a key with no text, for keys that type no character, such as arrows, Home, End, Insert,
// Delete and Ctrl+A. Both anonymous namespaces are the same namespace within this file, so both
// overloads are visible. A call with modifiers but no text picks this one.
void key(QWidget* w, int code, Qt::KeyboardModifiers mods)
{
    QKeyEvent press(QEvent::KeyPress, code, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, mods);
    QApplication::sendEvent(w, &release);
}

// A grid of ten rows (0 fixed) whose column 1 names its row: "r1" .. "r9".
struct NamedRows {
    TExtStringGrid g;
    NamedRows()
    {
        // Row 0 is fixed, so the naming starts at 1. The tests below take the grid's default
        // RowCount as 10.
        for (int r = 1; r < g.RowCount(); ++r)
            g.SetCellText(1, r, QStringLiteral("r%1").arg(r));
        g.show();
    }
    // Reads column 1, the row's name, so moved, inserted and deleted rows can be traced.
    QString name(int row) { return g.GetCellText(1, row); }
};

TEST(GridKeys, HomeAndEndByRowInsertDeleteAndSelectAll)
{
    // Home and End go to the first and last data row; the footers stay out.
    struct EndCase {
        const char* what;
        int fixedFooters;
        bool floating;
        int end;
    };
    // Without a footer, End reaches row 9. A fixed footer or a floating footer turns row 9 into
    // the footer, so End stops at 8. Home goes to row 1, and column 2 is kept throughout.
    for (const EndCase& c : {EndCase{"plain", 0, false, 9}, EndCase{"a fixed footer", 1, false, 8},
                             EndCase{"a floating footer", 0, true, 8}}) {
        NamedRows n;
        n.g.Navigation.HomeEndKey = heFirstLastRow;
        n.g.SetFixedFooters(c.fixedFooters);
        if (c.floating)
            n.g.FloatingFooter.SetVisible(true);
        n.g.FocusCell(2, 5, true);
        key(&n.g, Qt::Key_End, Qt::NoModifier);
        EXPECT_EQ(n.g.Row(), c.end) << c.what;
        EXPECT_EQ(n.g.Col(), 2) << c.what;
        key(&n.g, Qt::Key_Home, Qt::NoModifier);
        EXPECT_EQ(n.g.Row(), 1) << c.what;
    }
    // With disjunct row selection Shift+End marks the rows from the old one down.
    {
        NamedRows n;
        n.g.Navigation.HomeEndKey = heFirstLastRow;
        n.g.MouseActions.DisjunctRowSelect = true;
        n.g.FocusCell(2, 6, true);
        // From row 6, Shift+End marks rows 6, 7, 8 and 9: four rows, and none above row 6.
        key(&n.g, Qt::Key_End, Qt::ShiftModifier);
        EXPECT_EQ(n.g.RowSelectCount(), 4);
        EXPECT_TRUE(n.g.GetRowSelect(6));
        EXPECT_FALSE(n.g.GetRowSelect(5));
    }

    // Insert puts an empty row after or before the current one, Delete takes the current row
    // away; a handler may refuse either.
    struct RowCase {
        const char* what;
        int key;
        TInsertPosition position;
        bool allow;
        int rows, row;
        const char* current;  // the text of the current row afterwards
        const char* at5;      // the text row 5 holds afterwards
    };
    // Each case starts at row 4, which holds "r4". Insert after gives 11 rows with an empty
    // current row 5. Insert before puts the empty row at 4, so "r4" moves to 5. Delete leaves 9
    // rows with "r5" at 4 and "r6" at 5. A refusal changes nothing.
    const RowCase rows[] = {
        {"insert after", Qt::Key_Insert, pInsertAfter, true, 11, 5, "", ""},
        {"insert before", Qt::Key_Insert, pInsertBefore, true, 11, 4, "", "r4"},
        {"insert refused", Qt::Key_Insert, pInsertAfter, false, 10, 4, "r4", "r5"},
        {"delete", Qt::Key_Delete, pInsertAfter, true, 9, 4, "r5", "r6"},
        {"delete refused", Qt::Key_Delete, pInsertAfter, false, 10, 4, "r4", "r5"},
    };
    for (const RowCase& c : rows) {
        NamedRows n;
        n.g.Navigation.AllowInsertRow = true;
        n.g.Navigation.AllowDeleteRow = true;
        n.g.Navigation.InsertPosition = c.position;
        std::vector<int> asked;
        // Serves both handlers and records the row it is asked about. Each case expects exactly
        // one question, about row 4.
        auto ask = [&](QObject*, int ARow, bool& Allow) {
            asked.push_back(ARow);
            Allow = c.allow;
        };
        n.g.OnCanInsertRow = ask;
        n.g.OnCanDeleteRow = ask;
        n.g.FocusCell(2, 4, true);
        key(&n.g, c.key, Qt::NoModifier);
        EXPECT_EQ(asked, std::vector<int>{4}) << c.what;
        EXPECT_EQ(n.g.RowCount(), c.rows) << c.what;
        EXPECT_EQ(n.g.Row(), c.row) << c.what;
        EXPECT_EQ(n.name(n.g.Row()), QString::fromLatin1(c.current)) << c.what;
        EXPECT_EQ(n.name(5), QString::fromLatin1(c.at5)) << c.what;
    }
    // Insert with a modifier is not the row insert.
    {
        NamedRows n;
        n.g.Navigation.AllowInsertRow = true;
        n.g.FocusCell(2, 4, true);
        // Ctrl+Insert leaves the row count at 10.
        key(&n.g, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(n.g.RowCount(), 10);
    }

    // Ctrl+A selects the data cells, without the right fixed columns and the footers.
    {
        NamedRows n;
        n.g.SetOptions(n.g.Options() | goRangeSelect);
        n.g.MouseActions.DisjunctRowSelect = true;
        // The fixed footer takes row 9, so the expected rectangle spans columns 1 to ColCount() -
        // 1 and rows 1 to 8, and all 8 of those rows are marked.
        n.g.SetFixedFooters(1);
        key(&n.g, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(n.g.Selection(), (TGridRect{1, 1, n.g.ColCount() - 1, 8}));
        EXPECT_EQ(n.g.RowSelectCount(), 8);
    }
}

TEST(GridKeys, SpaceAndEnterWorkRadiosButtonsAndRowFlags)
{
    NamedRows n;
    TExtStringGrid& g = n.g;
    g.SetOptions(g.Options() | goEditing);
    g.SetRowHeights(3, 60);
    TCellGraphic* radio = g.CreateCellGraphic(2, 3);
    radio->CellType = ctRadio;
    // CellIndex is -1, so the choice comes from the cell text. The first Space reports 2, the item
    // after "Rad", and the second wraps to 0, "Lauf".
    radio->CellIndex = -1;
    radio->Options = {QStringLiteral("Lauf"), QStringLiteral("Rad"), QStringLiteral("Schwimmen")};
    g.SetCellText(2, 3, QStringLiteral("Rad"));
    std::vector<int> chosen;
    g.OnRadioClick = [&](QObject*, int, int, int index) { chosen.push_back(index); };
    g.FocusCell(2, 3, true);
    key(&g, Qt::Key_Space, QStringLiteral(" "));
    key(&g, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(chosen, (std::vector<int>{2, 0})) << "after the last item the first";
    EXPECT_EQ(g.GetCellText(2, 3), QStringLiteral("Lauf"));
    EXPECT_FALSE(g.EditorMode()) << "Space on a radio group opens no editor";

    TCellGraphic* button = g.CreateCellGraphic(3, 4);
    button->CellType = ctButton;
    int pressed = 0;
    // Counts only clicks on (3,4). Enter and Space each press the button once, giving 2, and
    // neither opens the editor.
    g.OnButtonClick = [&](QObject*, int ACol, int ARow) { pressed += ACol == 3 && ARow == 4; };
    g.FocusCell(3, 4, true);
    key(&g, Qt::Key_Return, QStringLiteral("\r"));
    key(&g, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(pressed, 2);
    EXPECT_FALSE(g.EditorMode());

    // Disjunct row selection by keys: an arrow marks the row it reaches, Shift keeps the rows
    // passed, Space flips the current row.
    TExtStringGrid d;
    d.SetOptions(d.Options() | goRangeSelect);
    d.MouseActions.DisjunctRowSelect = true;
    d.show();
    // From row 2, Down marks only row 3. Two Shift+Down presses add rows 4 and 5, and Space on row
    // 5 unmarks it, leaving rows 3 and 4.
    d.FocusCell(1, 2, true);
    key(&d, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(d.RowSelectCount(), 1);
    EXPECT_TRUE(d.GetRowSelect(3));
    key(&d, Qt::Key_Down, Qt::ShiftModifier);
    key(&d, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(d.RowSelectCount(), 3);
    key(&d, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(d.GetRowSelect(5));
    EXPECT_EQ(d.RowSelectCount(), 2);
}

TEST(GridKeys, ReleasedKeysEndTheTypeAheadAndOpenTheEditorWithAlwaysEdit)
{
    NamedRows n;
    TExtStringGrid& g = n.g;
    g.Navigation.AutoGotoWhenSorted = true;
    g.Navigation.AutoGotoIncremental = true;
    // The typed "r" starts the type-ahead text. Home keeps it, and Down clears it.
    key(&g, Qt::Key_R, QStringLiteral("r"));
    EXPECT_EQ(g.TypeAheadText(), QStringLiteral("r"));
    key(&g, Qt::Key_Home, Qt::NoModifier);
    EXPECT_EQ(g.TypeAheadText(), QStringLiteral("r")) << "Home keeps it";
    key(&g, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(g.TypeAheadText(), QString());

    TExtStringGrid e;
    e.SetOptions(e.Options() | goEditing);
    e.Navigation.AlwaysEdit = true;
    e.show();
    e.FocusCell(2, 2, true);
    key(&e, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(e.Row(), 3);
    EXPECT_TRUE(e.EditorMode()) << "the arrow's release opens the editor";
}

}  // namespace

namespace {

// Tab and Shift+Tab in both orders over an editable grid of data columns 1..3 and rows 1..3.
TEST(GridKeys, TabWalksBothWaysInBothOrders)
{
    struct Case {
        const char* what;
        TAdvanceDirection direction;
        bool back;
        int col, row;
        int toCol, toRow;
    };
    // Example: going top to bottom, Tab from (2,3) goes to the next column's top (3,1), and
    // Shift+Tab from (2,1) goes back to the previous column's end (1,3).
    const Case cases[] = {
        {"down the column", adTopBottom, false, 2, 1, 2, 2},
        {"column end to the next column's top", adTopBottom, false, 2, 3, 3, 1},
        {"last cell to the first", adTopBottom, false, 3, 3, 1, 1},
        {"back along the row", adLeftRight, true, 3, 2, 2, 2},
        {"row start back to the previous row's end", adLeftRight, true, 1, 2, 3, 1},
        {"first cell back to the last", adLeftRight, true, 1, 1, 3, 3},
        {"back up the column", adTopBottom, true, 2, 2, 2, 1},
        {"column top back to the previous column's end", adTopBottom, true, 2, 1, 1, 3},
    };
    for (const Case& c : cases) {
        TExtStringGrid g;
        g.SetColCount(4);
        g.SetRowCount(4);
        g.SetOptions(g.Options() | goTabs | goEditing);
        g.Navigation.TabAdvanceDirection = c.direction;
        g.show();
        g.FocusCell(c.col, c.row, true);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent together.
        key(&g, c.back ? Qt::Key_Backtab : Qt::Key_Tab, QStringLiteral("\t"),
            c.back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(g.Col(), c.toCol) << c.what;
        EXPECT_EQ(g.Row(), c.toRow) << c.what;
    }

    // A key handler that changes the Tab keeps the cell.
    TExtStringGrid g;
    g.SetOptions(g.Options() | goTabs | goEditing);
    g.show();
    g.FocusCell(1, 1, true);
    // Setting Key to 0 in OnKeyDown cancels the Tab, so the cursor stays in column 1.
    g.OnKeyDown = [](QObject*, int& Key, Qt::KeyboardModifiers) { Key = 0; };
    key(&g, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(g.Col(), 1);
}

// Down on the last data row with a floating footer: the footer stays the last row, the new
// row comes before it and becomes current.
TEST(GridKeys, DownAppendsBeforeTheFloatingFooter)
{
    TExtStringGrid g;
    g.FloatingFooter.SetVisible(true);
    g.FloatingFooter.Calculate = false;  // the footer's text stays as written
    g.Navigation.AppendOnArrowDown = true;
    // The footer is the last row; the data row above it holds "last".
    const int footer = g.RowCount() - 1;
    g.SetCellText(1, footer, QStringLiteral("sum"));
    g.SetCellText(1, footer - 1, QStringLiteral("last"));
    int added = -1;
    g.OnAutoAddRow = [&](QObject*, int ARow) { added = ARow; };
    g.show();
    g.FocusCell(1, footer - 1, true);
    // Down from the row above the footer puts the new empty row at index footer and moves the
    // footer to footer + 1. "last" stays in place, and OnAutoAddRow receives footer.
    key(&g, Qt::Key_Down);
    EXPECT_EQ(g.RowCount(), footer + 2);
    EXPECT_EQ(g.GetCellText(1, footer + 1), QStringLiteral("sum"));
    EXPECT_EQ(g.GetCellText(1, footer), QString());
    EXPECT_EQ(g.GetCellText(1, footer - 1), QStringLiteral("last"));
    EXPECT_EQ(g.Row(), footer);
    EXPECT_EQ(added, footer);
}

}  // namespace

namespace {

// Re-declares GetEditText under the struct's public access so that the test can call it.
struct EditTextGrid : TExtStringGrid {
    using TExtStringGrid::GetEditText;
};

TEST(GridWindow, CellColoursEditTextRowMovesAndTheEditingGate)
{
    EditTextGrid g;
    // Reading the gradient colour of a cell that has no properties gives clNone, and the next
    // check shows the read creates no record.
    EXPECT_EQ(g.GetCellColorTo(2, 2), clNone) << "no record, no colour";
    EXPECT_FALSE(g.HasCellProperties(2, 2)) << "asking makes none";
    g.SetCellColor(2, 2, clYellow);
    g.SetCellColorTo(2, 2, clRed);
    g.SetCellFontColor(2, 2, clBlue);
    EXPECT_EQ(g.CellProperties(2, 2)->BrushColor(), clYellow);
    EXPECT_EQ(g.GetCellColorTo(2, 2), clRed);
    EXPECT_EQ(g.CellProperties(2, 2)->FontColor, clBlue);

    // The editor is given the text without its tags, unless EditWithTags.
    g.SetCellText(3, 3, QStringLiteral("<b>bold</b> text"));
    // The tags are stripped, so "<b>bold</b> text" gives "bold text". With EditWithTags the editor
    // receives the raw text.
    EXPECT_EQ(g.GetEditText(3, 3), QStringLiteral("bold text"));
    g.EditWithTags = true;
    EXPECT_EQ(g.GetEditText(3, 3), QStringLiteral("<b>bold</b> text"));

    // A moved row takes its height along.
    g.SetRowHeights(2, 40);
    // Moving row 2 to row 5 takes its height of 40 and the yellow brush of cell (2,2) along to
    // (2,5).
    g.MoveRow(2, 5);
    EXPECT_EQ(g.RowHeights(5), 40);
    EXPECT_EQ(g.CellProperties(2, 5)->BrushColor(), clYellow);

    // The footers and the right fixed columns are fixed cells; a merged cell is judged at its
    // base cell; nothing is editable without an editing switch.
    TExtStringGrid e;
    // Six columns with the last one, column 5, fixed on the right, and the last row as a fixed
    // footer.
    e.SetColCount(6);
    e.SetFixedFooters(1);
    e.SetFixedRightCols(1);
    e.OnCanEditCell = [](QObject*, int ARow, int ACol, bool& CanEdit) { CanEdit = !(ACol == 2 && ARow == 2); };
    // The merge of (2,2) two columns wide covers (3,2). The handler refuses (2,2), so (3,2) is
    // refused through its base cell, while (4,2) lies outside the merge and stays editable.
    e.MergeCells(2, 2, 2, 1);
    EXPECT_FALSE(e.CellEditable(1, 1)) << "no editing switch";
    e.SetOptions(e.Options() | goEditing);
    EXPECT_TRUE(e.CellEditable(1, 1));
    EXPECT_TRUE(e.IsFixedCell(1, e.RowCount() - 1));
    EXPECT_FALSE(e.CellEditable(1, e.RowCount() - 1)) << "a footer cell";
    EXPECT_TRUE(e.IsFixedCell(5, 1));
    EXPECT_FALSE(e.CellEditable(5, 1)) << "a right fixed column";
    EXPECT_FALSE(e.CellEditable(3, 2)) << "judged at the merged area's base cell";
    EXPECT_TRUE(e.CellEditable(4, 2));
}

}  // namespace

namespace {

// Right opens and Left closes a node whose row is merged from its first cell; on a plain node
// row the arrows only move. F2 with range-select editing switches editing on.
TEST(GridKeys, ArrowsOpenAndCloseMergedNodesAndF2StartsEditing)
{
    TExtStringGrid g;
    g.SetRowCount(12);
    g.AddNode(2, 3);
    // Merges row 2 from column 0 across ColCount() columns, so the node at row 2 sits on a merged
    // row.
    g.MergeCells(0, 2, g.ColCount(), 1);
    g.AddNode(7, 2);
    g.show();
    // Left on (1,2) contracts the node and Right expands it again.
    g.FocusCell(1, 2, true);
    key(&g, Qt::Key_Left);
    EXPECT_TRUE(g.IsNodeContracted(2));
    key(&g, Qt::Key_Right);
    EXPECT_FALSE(g.IsNodeContracted(2));
    // The node row 7 is not merged, so Left only moves from column 2 to column 1 and the node
    // stays open.
    g.FocusCell(2, 7, true);
    key(&g, Qt::Key_Left);
    EXPECT_FALSE(g.IsNodeContracted(7)) << "a node row that is not merged";
    EXPECT_EQ(g.Col(), 1);

    TExtStringGrid e;
    e.MouseActions.RangeSelectAndEdit = true;
    e.show();
    e.FocusCell(2, 2, true);
    ASSERT_FALSE(e.Options() & goEditing);
    // With RangeSelectAndEdit, F2 switches goEditing on.
    key(&e, Qt::Key_F2);
    EXPECT_TRUE(e.Options() & goEditing);
}

}  // namespace
