// Clicks and pointer movement on the grid: check boxes as the run list ticks them, exact hits,
// header check boxes, a header held down as a button, borders, cell anchors, radio groups, header drags, fixed sizing, drag starts,
// cells picked one by one far down a long grid, and the grid's timer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "grid/display/extcgrid.h"
#include "grid/display/gridservices.h"
#include "tests/support/grid/gridmouse.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/recordingcanvas.h"

namespace {

// Builds a mouse event at a viewport point, with its global position mapped from that point. The
// held-button mask is empty on a release, because the button has gone up, and otherwise holds only
// the button. sendEvent delivers the event at once, so the grid has handled it when this returns.
void send(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
          Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, viewport->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(viewport, &e);
}

// Press and release at one point, with the same modifiers on both, so a Ctrl click reaches the
// grid as Ctrl on the press as well as on the release.
void click(TCustomGrid& g, const QPoint& at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    send(g.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
    send(g.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, mods);
}

// The event's own button is always NoButton and only the held mask varies: a drag is a press
// followed by moves with held set to LeftButton, and the default models plain hovering.
void move(TCustomGrid& g, const QPoint& at, Qt::MouseButton held = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, at, g.viewport()->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &e);
}

// Cell centres keep the clicks away from borders, where a press could start a sizing instead.
QPoint centre(TCustomGrid& g, int col, int row)
{
    return g.CellRect(col, row).center();
}

// With CheckTrue and CheckFalse set, a click writes one of the two texts. Only the exact text
// "true" counts as ticked, so a click writes "false" there. "True", an empty text and "false" all
// count as unticked, so a click writes "true" for each of them.
TEST(GridClicks, TheRunListTicksByTheColumnsTexts)
{
    TExtColumnGrid g;
    g.SetColCount(3);
    g.SetFixedCols(0);
    g.Columns()[0]->CheckTrue = QStringLiteral("true");
    g.Columns()[0]->CheckFalse = QStringLiteral("false");
    g.show();
    const QString texts[] = {QStringLiteral("true"), QStringLiteral("True"), QString(), QStringLiteral("false")};
    const QString after[] = {QStringLiteral("false"), QStringLiteral("true"), QStringLiteral("true"),
                             QStringLiteral("true")};
    QList<bool> states;
    // Collects the new state of each click, in click order.
    g.OnCheckBoxClick = [&](QObject*, int, int, bool state) { states << state; };
    for (int r = 1; r <= 4; ++r) {
        g.SetCellText(0, r, texts[r - 1]);
        g.SetCellCheckBox(0, r, false, true);
        click(g, centre(g, 0, r));
        EXPECT_EQ(g.GetCellText(0, r), after[r - 1]) << r;
    }
    // One state per row, matching the texts written: false only for the first row, whose text was
    // "true".
    EXPECT_EQ(states, (QList<bool>{false, true, true, true}));
    EXPECT_FALSE(g.Options() & goEditing) << "the list is not edited, yet it ticks";

    // A string grid without editing ticks only where OnCanEditCell allows it.
    TExtStringGrid s;
    s.show();
    s.SetCellCheckBox(1, 1, false, false);
    click(s, centre(s, 1, 1));
    // Starts as true, so the expectation below fails if GetCheckBoxState leaves the value
    // unwritten instead of reporting false.
    bool state = true;
    s.GetCheckBoxState(1, 1, state);
    EXPECT_FALSE(state);
    // Once the handler grants editing, the same click ticks the box.
    s.OnCanEditCell = [](QObject*, int, int, bool& CanEdit) { CanEdit = true; };
    click(s, centre(s, 1, 1));
    s.GetCheckBoxState(1, 1, state);
    EXPECT_TRUE(state);

    // Exactly the square with PreciseCheckBoxCheck.
    s.MouseActions.PreciseCheckBoxCheck = true;
    const QRect square = s.CheckBoxSquare(1, 1);
    // left + width is the first pixel past the square, because QRect::right() is left + width - 1.
    // For example, left 10 and width 13 give x 23 against right() 22. With y at top + 2 the point
    // misses the square only to the right.
    click(s, QPoint(square.left() + square.width(), square.top() + 2));  // one pixel right of it
    s.GetCheckBoxState(1, 1, state);
    EXPECT_TRUE(state);
    click(s, square.center());
    s.GetCheckBoxState(1, 1, state);
    EXPECT_FALSE(state);
}

TEST(GridClicks, AHeaderBoxSetsEveryRowFootersToo)
{
    TExtStringGrid g;
    g.SetRowCount(6);
    g.SetFixedFooters(1);
    // With CheckAllCheck, a click on the header box sets the boxes of all the rows below it.
    g.MouseActions.CheckAllCheck = true;
    // Without this grant a string grid that is not edited ticks nothing (see the test above).
    g.OnCanEditCell = [](QObject*, int, int, bool& CanEdit) { CanEdit = true; };
    g.show();
    for (int r = 0; r < 6; ++r)
        g.SetCellCheckBox(2, r, false, false);
    click(g, centre(g, 2, 0));
    // Six rows with one fixed footer make rows 1 to 4 data and row 5 the footer, so this loop
    // covers the footer too. Row 0 is the header box that was clicked, and it is not checked here.
    for (int r = 1; r < 6; ++r) {
        bool state = false;
        g.GetCheckBoxState(2, r, state);
        EXPECT_TRUE(state) << r;
    }
}

TEST(GridClicks, AHeaderHeldDownAsAButtonIsDrawnSunkenUntilTheRelease)
{
    // Sunken: dark at the top and left, light at the bottom and right, inside the cell's lines;
    // only with FixedAsButtons and both fixed line options.
    const TGridOptions both = goFixedVertLine | goFixedHorzLine;
    struct Case {
        const char* what;
        bool asButtons;
        TGridOptions lines;
        bool sunken;
    };
    // Only the first case meets both conditions: FixedAsButtons together with both fixed line
    // options.
    const Case cases[] = {
        {"as buttons with both lines", true, both, true},
        {"not as buttons", false, both, false},
        {"without horizontal lines", true, goFixedVertLine, false},
        {"without vertical lines", true, goFixedHorzLine, false},
    };
    const QColor dark = ToQColor(cl3DDkShadow);
    const QColor light = ToQColor(cl3DLight);
    for (const Case& c : cases) {
        TExtStringGrid g;
        g.resize(320, 200);
        g.SetRowCount(4);
        g.FixedAsButtons = c.asButtons;
        // Clears both fixed line options and then adds the case's lines, leaving every other
        // option as it was.
        g.SetOptions((g.Options() & ~both) | c.lines);
        g.show();
        const QRect cell = g.CellRect(2, 0);
        // The four samples lie on the cell's edges. The bottom and right samples are taken one
        // pixel in from the last row and column of the cell.
        const QPoint top(cell.center().x(), cell.top());
        const QPoint left(cell.left(), cell.center().y());
        const QPoint bottom(cell.center().x(), cell.bottom() - 1);
        const QPoint right(cell.right() - 1, cell.center().y());
        // Grabs the viewport again on each call, so the result reflects the current paint. The
        // order top, left, bottom, right matches {dark, dark, light, light} below.
        auto colours = [&] {
            const QImage shown = g.viewport()->grab().toImage();
            return QList<QColor>{shown.pixelColor(top), shown.pixelColor(left), shown.pixelColor(bottom),
                                 shown.pixelColor(right)};
        };
        const QList<QColor> raised = colours();
        // If the raised header already showed the dark colour on top, the sunken check would prove
        // nothing.
        ASSERT_NE(raised[0], dark) << c.what;

        // A press without a release, so the held state can be inspected.
        send(g.viewport(), QEvent::MouseButtonPress, cell.center(), Qt::LeftButton);
        EXPECT_EQ(g.ClickState().FixedButtonDown, c.sunken) << c.what;
        const QList<QColor> held = colours();
        if (c.sunken)
            EXPECT_EQ(held, (QList<QColor>{dark, dark, light, light})) << c.what;
        else
            EXPECT_EQ(held, raised) << c.what;
        // A header cell beside it stays as it was.
        const QImage shown = g.viewport()->grab().toImage();
        // The header cell beside it, at the same top edge, must keep the top colour that the
        // untouched header had before the press.
        EXPECT_EQ(shown.pixelColor(g.CellRect(3, 0).center().x(), cell.top()), raised[0]) << c.what;

        send(g.viewport(), QEvent::MouseButtonRelease, cell.center(), Qt::LeftButton);
        EXPECT_FALSE(g.ClickState().FixedButtonDown) << c.what;
        EXPECT_EQ(colours(), raised) << c.what << ": raised again";
    }
}

TEST(GridClicks, BordersAnchorsAndRadios)
{
    TExtStringGrid g;
    // goColSizing makes the pixels near a column border a sizing zone, so a click there is not a
    // cell click.
    g.SetOptions(g.Options() | goColSizing);
    g.show();
    QList<QPoint> clicks;
    // The handler gets the row before the column; the recorded point is stored as (column, row).
    g.OnClickCell = [&](QObject*, int ARow, int ACol) { clicks << QPoint(ACol, ARow); };
    const QRect cell = g.CellRect(2, 2);
    // Two pixels inside the left edge falls in the border zone, so no OnClickCell fires.
    click(g, QPoint(cell.left() + 2, cell.center().y()));
    EXPECT_TRUE(clicks.isEmpty()) << "on a column border";
    click(g, cell.center());
    EXPECT_EQ(clicks, QList<QPoint>{QPoint(2, 2)});

    // A double click on the left border of the first data column sizes nothing: its left
    // neighbour is fixed.
    int sized = 0;
    g.OnEndColumnSize = [&](QObject*, int) { ++sized; };
    const QRect header = g.CellRect(1, 0);
    const QPoint leftBorder(header.left() + 1, header.center().y());
    send(g.viewport(), QEvent::MouseButtonDblClick, leftBorder, Qt::LeftButton);
    EXPECT_EQ(sized, 0);
    // Two pixels inside the right edge of column 1 is its own border, which column 1 may size.
    const QPoint rightBorder(header.left() + header.width() - 2, header.center().y());
    send(g.viewport(), QEvent::MouseButtonDblClick, rightBorder, Qt::LeftButton);
    EXPECT_EQ(sized, 1);
    EXPECT_LT(g.ColWidths(1), g.DefaultColWidth()) << "sized to its (empty) texts";
    // Restores the default width, so the cell positions used below are unchanged.
    g.SetColWidths(1, g.DefaultColWidth());

    // Cell anchors in either case; a cell outside the grid is ignored.
    g.SetOptions(g.Options() & ~TGridOptions(goColSizing));
    QStringList opened;
    // Replaces URL opening with a recorder. It is reset to nullptr at the end of this block, so
    // later tests are not affected.
    SetGridURLOpener([&](const QString& url) { opened << url; });
    g.SetCellText(1, 5, QStringLiteral("<A HREF=\"CELL://R3C2\">go</A>"));
    g.SetCellText(2, 5, QStringLiteral("<A HREF=\"cell://r4c3\">go</A>"));
    g.SetCellText(3, 5, QStringLiteral("<A HREF=\"cell://R999C2\">far</A>"));
    g.SetCellText(4, 5, QStringLiteral("<A HREF=\"http://example.org\">web</A> <A HREF=\"notes.txt\">file</A>"));
    // Eight pixels in and ten down lands on the start of the first link text in the cell.
    const auto anchorPoint = [&](int col) {
        const QRect r = g.CellRect(col, 5);
        return QPoint(r.left() + 8, r.top() + 10);
    };
    click(g, anchorPoint(1));
    // "R3C2" moves to row 3 and column 2: R gives the row and C the column, and the lower-case
    // form in column 2 works the same.
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    click(g, anchorPoint(2));
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 3);
    click(g, anchorPoint(3));
    // Row 999 lies beyond the row count, so the focus stays where the last jump put it.
    EXPECT_EQ(g.Row(), 4) << "no jump to a row the grid has not";
    EXPECT_EQ(g.Col(), 3);
    click(g, anchorPoint(4));
    // The click lands on the first anchor of cell 4, so only its URL is recorded and "notes.txt"
    // is never opened.
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://example.org")});
    SetGridURLOpener(nullptr);

    // A radio group that follows the text keeps the chosen item's text.
    g.OnCanEditCell = [](QObject*, int, int, bool& CanEdit) { CanEdit = true; };
    // A 60-pixel row leaves room for the three radio items stacked one above another.
    g.SetRowHeights(7, 60);
    TCellGraphic* radio = g.CreateCellGraphic(2, 7);
    radio->CellType = ctRadio;
    radio->CellIndex = -1;
    radio->Options = {QStringLiteral("Lauf"), QStringLiteral("Rad"), QStringLiteral("Schwimmen")};
    int chosen = -1;
    g.OnRadioClick = [&](QObject*, int, int, int index) { chosen = index; };
    const QRect r = g.CellRect(2, 7);
    // The offsets assume a 2-pixel top margin and 16 pixels per item. 2 + 16 reaches the top of
    // the second item and + 8 its middle, which is why the expected index is 1.
    click(g, QPoint(r.left() + 8, r.top() + 2 + 16 + 8));
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(g.GetCellText(2, 7), QStringLiteral("Rad"));
    // The index stays -1, so the choice is kept only in the cell's text.
    EXPECT_EQ(radio->CellIndex, -1);
}

TEST(GridPointer, HeaderDragsFixedSizingAndDragStarts)
{
    TExtStringGrid g;
    g.SetOptions(g.Options() | goRangeSelect);
    // With RowSelect, hovering over the fixed column shows msmRow before any press.
    g.MouseActions.RowSelect = true;
    g.show();
    move(g, centre(g, 0, 5));
    EXPECT_EQ(g.MouseSelectMode(), msmRow);
    send(g.viewport(), QEvent::MouseButtonPress, centre(g, 0, 5), Qt::LeftButton);
    move(g, centre(g, 0, 2), Qt::LeftButton);
    send(g.viewport(), QEvent::MouseButtonRelease, centre(g, 0, 2), Qt::LeftButton);
    // Pressing at row 5 and releasing at row 2 selects rows 2 to 5 across every non-fixed column.
    // The rectangle's fields read left, top, right, bottom.
    EXPECT_EQ(g.Selection(), (TGridRect{1, 2, g.ColCount() - 1, 5}));
    EXPECT_EQ(g.MouseSelectMode(), msmNone) << "a release resets it";

    // A fixed column sizes from 2 pixels off its border, not from 3.
    TExtStringGrid s;
    s.MouseActions.SizeFixedCol = true;
    s.show();
    // Column 0 starts at x 0, so its width is also the x of its right border.
    const int border = s.ColWidths(0);
    const int y = centre(s, 0, 3).y();
    // Three pixels off the border is outside the sizing zone, so the release changes nothing.
    send(s.viewport(), QEvent::MouseButtonPress, QPoint(border + 3, y), Qt::LeftButton);
    send(s.viewport(), QEvent::MouseButtonRelease, QPoint(border + 30, y), Qt::LeftButton);
    EXPECT_EQ(s.ColWidths(0), border);
    send(s.viewport(), QEvent::MouseButtonPress, QPoint(border + 2, y), Qt::LeftButton);
    send(s.viewport(), QEvent::MouseButtonRelease, QPoint(border + 30, y), Qt::LeftButton);
    // At two pixels the press takes the border, and the release x becomes the new width: border +
    // 30.
    EXPECT_EQ(s.ColWidths(0), border + 30);
    // One pixel right of the new border. A release at x -40 leaves the width clamped at 0.
    send(s.viewport(), QEvent::MouseButtonPress, QPoint(border + 30 + 1, y), Qt::LeftButton);
    send(s.viewport(), QEvent::MouseButtonRelease, QPoint(-40, y), Qt::LeftButton);
    EXPECT_EQ(s.ColWidths(0), 0) << "never a negative width";

    // A drag begins only once the pointer is more than 3 pixels away.
    TExtStringGrid d;
    // OleDropSource lets a press on a data cell start a drag.
    d.DragDropSettings.OleDropSource = true;
    d.show();
    int drags = 0;
    d.OnOleDrag = [&](QObject*, int, int, const QString&, bool&) { ++drags; };
    const QPoint p = centre(d, d.Col(), d.Row());
    send(d.viewport(), QEvent::MouseButtonPress, p, Qt::LeftButton);
    move(d, p + QPoint(3, 0), Qt::LeftButton);
    EXPECT_EQ(drags, 0);
    // Four pixels is past the threshold: the handler is called once and, left to allow the drag,
    // nothing is selected.
    move(d, p + QPoint(4, 0), Qt::LeftButton);
    EXPECT_EQ(drags, 1);
    send(d.viewport(), QEvent::MouseButtonRelease, p + QPoint(4, 0), Qt::LeftButton);
    EXPECT_EQ(d.Selection(), (TGridRect{1, 1, 1, 1})) << "an allowed drag selects nothing";

    // A drag the handler refuses turns the press into a range selection from the pressed cell.
    d.SetOptions(d.Options() | goRangeSelect);
    d.FocusCell(2, 2, true);
    d.OnOleDrag = [&](QObject*, int, int, const QString&, bool& allow) { allow = false; };
    // The press starts at the cell focused just above, so that cell becomes the corner of the
    // range.
    const QPoint q = centre(d, 2, 2);
    send(d.viewport(), QEvent::MouseButtonPress, q, Qt::LeftButton);
    move(d, centre(d, 3, 2), Qt::LeftButton);
    move(d, centre(d, 4, 3), Qt::LeftButton);
    send(d.viewport(), QEvent::MouseButtonRelease, centre(d, 4, 3), Qt::LeftButton);
    EXPECT_EQ(d.Selection(), (TGridRect{2, 2, 4, 3}));
    // A move with no button held after the release must not grow the selection.
    move(d, centre(d, 1, 1), Qt::NoButton);
    EXPECT_EQ(d.Selection(), (TGridRect{2, 2, 4, 3})) << "the release ends the selecting";
}

// Stands for the editing half's drag: notes what the grid shows while the drag runs.
class DragWatcher : public TGridEditingServices {
public:
    // Counts drags, records the dragged cell, and notes the header image's geometry if the image
    // is visible at the moment the drag starts. The test below compares that rectangle with global
    // coordinates.
    void StartCellDrag(TExtStringGrid& g, int ACol, int ARow) override
    {
        ++drags;
        dragged = {ACol, ARow};
        if (const QWidget* image = g.MoveHeaderImage(); image && image->isVisible())
            imageRect = QRect(image->pos(), image->size());
    }
    int drags = 0;
    // Stays at {-1, -1} until a drag starts.
    TGridCoord dragged{-1, -1};
    // Stays null unless a visible header image was seen.
    QRect imageRect;
};

TEST(GridPointer, AHeaderDraggedAsAColumnFloatsAtItsPlaceWhileTheDragRuns)
{
    // Keeps the installed services so the end of the test can put them back for other tests.
    TGridEditingServices* installed = GridEditingServices();
    DragWatcher watcher;
    InstallGridEditingServices(&watcher);
    TExtStringGrid g;
    g.DragDropSettings.OleDropSource = true;
    g.DragDropSettings.OleColumnDragDrop = true;
    g.EnhRowColMove = false;  // a header press may start a drag
    g.SetColWidths(2, 90);
    g.SetCellText(2, 0, QStringLiteral("<B>Puls</B>"));
    g.show();
    const QPoint p = centre(g, 2, 0);
    send(g.viewport(), QEvent::MouseButtonPress, p, Qt::LeftButton);
    // A five-pixel move passes the drag threshold shown in the test above.
    move(g, p + QPoint(0, 5), Qt::LeftButton);
    send(g.viewport(), QEvent::MouseButtonRelease, p + QPoint(0, 5), Qt::LeftButton);
    EXPECT_EQ(watcher.drags, 1);
    EXPECT_EQ(watcher.dragged, (TGridCoord{2, 0}));
    // The image floats over the header cell in global coordinates, 90 pixels wide as set above and
    // as tall as the header row.
    EXPECT_EQ(watcher.imageRect,
              QRect(g.viewport()->mapToGlobal(g.CellRect(2, 0).topLeft()), QSize(90, g.RowHeights(0))));
    EXPECT_EQ(g.MoveHeaderImage(), nullptr) << "the image goes with the drag";

    // A data cell's drag carries text: no header image.
    watcher.imageRect = QRect();
    g.FocusCell(1, 1, true);
    const QPoint q = centre(g, 1, 1);
    send(g.viewport(), QEvent::MouseButtonPress, q, Qt::LeftButton);
    move(g, q + QPoint(6, 0), Qt::LeftButton);
    send(g.viewport(), QEvent::MouseButtonRelease, q + QPoint(6, 0), Qt::LeftButton);
    EXPECT_EQ(watcher.drags, 2);
    EXPECT_TRUE(watcher.imageRect.isNull());
    InstallGridEditingServices(installed);
}

TEST(GridPointer, CellsPickedOneByOneFarDownALongGrid)
{
    TExtStringGrid g;
    g.SetRowCount(80000);
    g.MouseActions.DisjunctCellSelect = true;
    g.show();
    // Row 70,000 is 65,536 rows after row 4,464: the two must not be taken for each other.
    g.SetTopRow(70000 - 2);
    // Ctrl with DisjunctCellSelect adds the cell to the picked set without dropping earlier picks.
    click(g, centre(g, 1, 70000), Qt::ControlModifier);
    EXPECT_FALSE(g.IsCellSelected(1, 4464));
    g.SetTopRow(4464 - 2);
    click(g, centre(g, 1, 4464), Qt::ControlModifier);
    // The picked cells are listed in click order.
    EXPECT_EQ(g.SelectedCells(), (std::vector<TGridCoord>{{1, 70000}, {1, 4464}}));
    EXPECT_TRUE(g.IsCellSelected(1, 4464));
    EXPECT_TRUE(g.IsCellSelected(1, 70000));
}

TEST(GridTimer, TypeAheadExpiresAndOnlyBlinkingCellsRepaint)
{
    TExtStringGrid g;
    g.Navigation.AutoGotoIncremental = true;
    g.SetTypeAheadText(QStringLiteral("Lau"));
    // Three ticks keep the typed text and the fourth clears it.
    for (int i = 0; i < 3; ++i)
        g.GridTimerTick();
    EXPECT_EQ(g.TypeAheadText(), QStringLiteral("Lau"));
    g.GridTimerTick();
    EXPECT_EQ(g.TypeAheadText(), QString());

    // Counts paint events on the viewport. Returning false lets each paint go on as usual.
    class Counter : public QObject {
    public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    g.EnableBlink = true;
    g.show();
    g.viewport()->installEventFilter(&counter);
    // Flushes pending events first, so paints queued by show() or by text changes are not counted.
    // It then zeroes the count, ticks once and flushes again, so the count holds only the paints
    // that tick caused.
    const auto tick = [&] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        counter.paints = 0;
        g.GridTimerTick();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return counter.paints;
    };
    g.SetCellText(2, 2, QStringLiteral("<B>bold</B>"));
    // A cell with markup but no blinking tag gives the timer nothing to repaint.
    EXPECT_EQ(tick(), 0);
    g.SetCellText(2, 3, QStringLiteral("<BLINK>now</BLINK>"));
    EXPECT_GT(tick(), 0);
    // A second tick repaints again, so the blinking cell is redrawn on each tick.
    EXPECT_GT(tick(), 0);
}

}  // namespace

namespace {

TEST(GridPointer, HotHeadersSizingHintsPermissionsAndTheResizeHandle)
{
    TExtStringGrid g;
    // The list-view look tracks the hot cell under the pointer, header or data.
    g.SetLook(glListView);
    g.show();
    move(g, centre(g, 2, 0));
    EXPECT_EQ(g.HotCell(), (TGridCoord{2, 0}));
    move(g, centre(g, 3, 4));
    EXPECT_EQ(g.HotCell(), (TGridCoord{3, 4}));
    // A Leave event sent to the grid widget itself resets the hot cell to {-1, -1}.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&g, &leave);
    EXPECT_EQ(g.HotCell(), (TGridCoord{-1, -1}));

    // The width beside a column being sized, scrollable or fixed; gone with the release.
    TExtStringGrid s;
    s.SetOptions(s.Options() | goColSizing);
    s.HintShowSizing = true;
    s.MouseActions.SizeFixedCol = true;
    s.show();
    const QRect header = s.CellRect(1, 0);
    // left + width is the first pixel past the header cell, which is its right border.
    const QPoint border(header.left() + header.width(), header.center().y());
    send(s.viewport(), QEvent::MouseButtonPress, border, Qt::LeftButton);
    move(s, border + QPoint(20, 0), Qt::LeftButton);
    // The hint shows the width the column would get: the old width plus the 20 pixels moved. A
    // 64-pixel column, for example, shows cw=<b>84</b>.
    EXPECT_EQ(s.SizingHintText(), QStringLiteral("cw=<b>%1</b>").arg(header.width() + 20));
    send(s.viewport(), QEvent::MouseButtonRelease, border + QPoint(20, 0), Qt::LeftButton);
    EXPECT_EQ(s.SizingHintText(), QString());
    const int fixedBorder = s.ColWidths(0);
    const int y = centre(s, 0, 3).y();
    send(s.viewport(), QEvent::MouseButtonPress, QPoint(fixedBorder + 1, y), Qt::LeftButton);
    move(s, QPoint(fixedBorder + 30, y), Qt::LeftButton);
    // Column 0 starts at x 0, so the pointer's x, fixedBorder + 30, is the width shown.
    EXPECT_EQ(s.SizingHintText(), QStringLiteral("cw=<b>%1</b>").arg(fixedBorder + 30));
    send(s.viewport(), QEvent::MouseButtonRelease, QPoint(fixedBorder + 30, y), Qt::LeftButton);

    // OnColumnSize and OnRowSize may forbid a sizing: the border is then a plain cell.
    TExtStringGrid f;
    f.SetOptions(f.Options() | goColSizing | goRowSizing);
    f.show();
    std::vector<int> asked;
    // Records which column was asked about, then forbids the sizing.
    f.OnColumnSize = [&](QObject*, int ACol, bool& Allow) {
        asked.push_back(ACol);
        Allow = false;
    };
    f.OnRowSize = [&](QObject*, int, bool& Allow) { Allow = false; };
    const int w = f.ColWidths(1);
    const QRect h = f.CellRect(1, 0);
    send(f.viewport(), QEvent::MouseButtonPress, QPoint(h.left() + h.width(), h.center().y()), Qt::LeftButton);
    move(f, QPoint(h.left() + h.width() + 25, h.center().y()), Qt::LeftButton);
    send(f.viewport(), QEvent::MouseButtonRelease, QPoint(h.left() + h.width() + 25, h.center().y()), Qt::LeftButton);
    EXPECT_EQ(f.ColWidths(1), w);
    ASSERT_FALSE(asked.empty());
    // The border pressed belongs to column 1, the column to its left.
    EXPECT_EQ(asked.front(), 1);
    const int rh = f.RowHeights(2);
    const QRect rc = f.CellRect(0, 2);
    // Presses the bottom edge of a fixed cell in row 2 and releases 15 pixels lower; the forbidden
    // sizing leaves the height unchanged.
    send(f.viewport(), QEvent::MouseButtonPress, QPoint(rc.center().x(), rc.top() + rc.height()), Qt::LeftButton);
    send(f.viewport(), QEvent::MouseButtonRelease, QPoint(rc.center().x(), rc.top() + rc.height() + 15),
         Qt::LeftButton);
    EXPECT_EQ(f.RowHeights(2), rh);

    // Sizing borders: a header's column border with goColSizing, a fixed cell's bottom.
    EXPECT_TRUE(f.IsOnSizingBorder(h.left() + h.width() - 2, h.center().y()));
    EXPECT_FALSE(f.IsOnSizingBorder(h.left() + h.width() - 5, h.center().y()));
    EXPECT_FALSE(f.IsOnSizingBorder(centre(f, 2, 3).x(), centre(f, 2, 3).y()));
    // With goRowSizing, two pixels above a fixed cell's bottom edge counts as a sizing border.
    EXPECT_TRUE(f.IsOnSizingBorder(rc.center().x(), rc.top() + rc.height() - 2));

    // The selection's resize handle.
    TExtStringGrid r;
    r.SetSelectionRectangle(true);
    r.SetSelectionResizer(true);
    r.show();
    const QRect cell = r.CellRect(r.Col(), r.Row());
    // Hovering at the bottom-right corner of the current cell, where the handle sits, selects
    // msmResize.
    move(r, QPoint(cell.left() + cell.width(), cell.top() + cell.height()));
    EXPECT_EQ(r.MouseSelectMode(), msmResize);

    // With RangeSelectAndEdit a drag to another cell is a range selection, not an edit.
    TExtStringGrid e;
    e.SetOptions(e.Options() | goEditing | goRangeSelect);
    e.MouseActions.RangeSelectAndEdit = true;
    e.show();
    send(e.viewport(), QEvent::MouseButtonPress, centre(e, 1, 1), Qt::LeftButton);
    // A one-pixel move stays in the pressed cell, so editing is kept.
    move(e, centre(e, 1, 1) + QPoint(1, 0), Qt::LeftButton);
    EXPECT_TRUE(e.Options() & goEditing) << "still in the pressed cell";
    move(e, centre(e, 3, 3), Qt::LeftButton);
    send(e.viewport(), QEvent::MouseButtonRelease, centre(e, 3, 3), Qt::LeftButton);
    // After a drag across cells, goEditing is cleared.
    EXPECT_FALSE(e.Options() & goEditing);
}

}  // namespace

TEST(GridPointer, ADoubleClickOnAHeaderBorderSizesTheColumnToShowItsWidestTextWhole)
{
    // The width holds the widest text with the margins the cell is painted with: the grid line,
    // the text margins, and in the sort row the sort glyph's room. Painted, no text is cut.
    struct Case {
        const char* what;
        QString header, data;
        bool sorted;
    };
    const Case cases[] = {
        {"a long data text", QStringLiteral("Rad"), QStringLiteral("Schwimmen"), false},
        {"a long header text", QStringLiteral("Schwimmen"), QStringLiteral("Anna"), false},
        {"a header text with the sort glyph", QStringLiteral("Anna10"), QStringLiteral("Bob"), true},
    };
    for (const Case& c : cases) {
        TExtStringGrid g;
        g.resize(500, 200);
        g.SetColCount(3);
        g.SetRowCount(4);
        g.SetOptions(g.Options() | goColSizing);
        // A 20-pixel column cuts every case's texts, and the ASSERT below confirms that the double
        // click widened it.
        g.SetColWidths(1, 20);
        g.SetCellText(1, 0, c.header);
        g.SetCellText(1, 2, c.data);
        // Row 3 gets a short text. Row 1 stays empty and draws none, which leaves three texts in
        // the column.
        g.SetCellText(1, 3, QStringLiteral("x"));
        if (c.sorted) {
            g.SortSettings.SetShow(true);
            g.SortSettings.Column = 1;
        }
        g.show();
        const QRect header = g.CellRect(1, 0);
        // One pixel in from the header's right edge is that column's sizing border.
        gridmouse::DoubleClick(g, QPoint(header.right() - 1, header.center().y()));
        ASSERT_GT(g.ColWidths(1), 20) << c.what;

        RecordingCanvas canvas;
        g.PaintCells(canvas, g.viewport()->rect());
        // The column's area runs from the header down to the last row.
        const QRect column = g.CellRect(1, 0).united(g.CellRect(1, g.RowCount() - 1));
        int texts = 0;
        for (const RecordedOp& op : canvas.OpsOf(CanvasOp::Text)) {
            if (!column.contains(op.rect.center()))
                continue;
            ++texts;
            // A text drawn narrower than its measured width was cut; its right edge must also stay
            // within the column.
            EXPECT_EQ(op.rect.width(), GridTextMeasurer().TextWidth(op.font, op.text))
                << c.what << ": '" << op.text.toStdString() << "' is cut";
            EXPECT_LE(op.rect.right(), column.right()) << c.what;
        }
        EXPECT_EQ(texts, 3) << c.what;
    }
}
