// The grid at its window's level: the balloon tool-tip, the form's size the grid follows, moves
// that carry the hidden rows and the sort columns along, the text an editor hands back, the
// wheel that keeps the first column.
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>

#include "grid/display/extgrid.h"
#include "grid/display/gridballoon.h"
#include "grid/display/gridbitmaps.h"
#include "platform/vcl/forms.h"
#include "tests/support/qstringprinter.h"
#include "tests/support/testpictures.h"

namespace {

// Sends a tool-tip help event to the grid itself. It takes a viewport point and converts it both
// to the grid's own coordinates and to global ones.
void tooltipAt(TExtStringGrid& g, const QPoint& at)
{
    QHelpEvent e(QEvent::ToolTip, g.viewport()->mapTo(&g, at), g.viewport()->mapToGlobal(at));
    QApplication::sendEvent(&g, &e);
}

// The balloon window exists only while Balloon is enabled and the grid is not loading. Its text is
// the cell's text after cleaning.
TEST(GridBalloon, LivesWithEnableAndShowsTheCellsText)
{
    TExtStringGrid g;
    EXPECT_EQ(g.BalloonWindow(), nullptr);
    // While loading, enabling does not create the window; Loaded creates it afterwards.
    g.BeginLoad();
    g.Balloon.SetEnable(true);
    EXPECT_EQ(g.BalloonWindow(), nullptr) << "not while the form loads";
    g.Loaded();
    ASSERT_NE(g.BalloonWindow(), nullptr);
    g.Balloon.SetEnable(false);
    EXPECT_EQ(g.BalloonWindow(), nullptr);

    // The text: tags out, tabs as blanks, leading breaks dropped, at most 1024 characters.
    struct Case {
        QString cell;
        QString balloon;
    };
    const Case cases[] = {
        {QStringLiteral("<B>bold</B>\tand tab"), QStringLiteral("bold and tab")},
        {QStringLiteral("\r\n\nsecond"), QStringLiteral("second")},
        {QString(2000, QLatin1Char('x')), QString(1021, QLatin1Char('x')) + QStringLiteral("...")},
    };
    for (const Case& c : cases) {
        g.SetCellText(1, 1, c.cell);
        EXPECT_EQ(g.BalloonText(1, 1), c.balloon) << c.cell.left(40).toStdString();
    }

    g.Balloon.SetEnable(true);
    g.Balloon.TextColor = clRed;
    g.show();
    g.SetCellText(2, 3, QStringLiteral("hello"));
    tooltipAt(g, g.CellRect(2, 3).center());
    TGridBalloon* b = g.BalloonWindow();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    // With no handler, the title is a single blank and the icon is 1.
    EXPECT_EQ(b->Title(), QStringLiteral(" "));
    EXPECT_EQ(b->Text(), QStringLiteral("hello"));
    EXPECT_EQ(b->Icon(), 1);
    EXPECT_EQ(b->palette().color(QPalette::ToolTipText), QColor(Qt::red));

    // The handler changes title, text and icon; a long title is cut.
    g.OnCellBalloon = [](QObject*, int ACol, int ARow, QString& ATitle, QString& AText, int& AIcon) {
        ATitle = QString(150, QLatin1Char('t'));
        AText = QStringLiteral("%1/%2").arg(ACol).arg(ARow);
        AIcon = 3;
    };
    tooltipAt(g, g.CellRect(4, 2).center());
    // The 150-character title is cut to 97 characters plus "...", 100 in all.
    EXPECT_EQ(b->Title(), QString(97, QLatin1Char('t')) + QStringLiteral("..."));
    EXPECT_EQ(b->Text(), QStringLiteral("4/2"));
    EXPECT_EQ(b->Icon(), 3);
    // The picture is saved only when a picture folder is set.
    if (!TestPictureFolder().isEmpty())
        SaveTestPicture(b->grab(), QStringLiteral("grid-shots/balloon"));

    // Moving to another cell takes it away; an empty text shows none.
    QMouseEvent move(QEvent::MouseMove, g.CellRect(1, 5).center(), g.viewport()->mapToGlobal(g.CellRect(1, 5).center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &move);
    EXPECT_FALSE(b->isVisible());
    // Cell (1, 5) holds no text, and with no handler left to fill one in, the balloon stays
    // hidden.
    g.OnCellBalloon = nullptr;
    tooltipAt(g, g.CellRect(1, 5).center());
    EXPECT_FALSE(b->isVisible());
}

TEST(GridWindow, FollowsItsFormsSize)
{
    TForm form;
    form.resize(400, 300);
    auto* g = new TExtStringGrid(&form);
    g->setGeometry(10, 10, 200, 100);
    form.show();
    // Switched on after the form is shown, so the form's size at that moment, 400 by 300, is where
    // the changes are measured from.
    g->SizeWithForm = true;
    // The form grows by 50 and 20, and the grid grows by the same: 200 by 100 becomes 250 by 120.
    form.resize(450, 320);
    EXPECT_EQ(g->size(), QSize(250, 120));
    form.resize(100, 50);  // the grid would be negative: it keeps its size
    EXPECT_EQ(g->size(), QSize(250, 120));
    // From the last form size of 100 by 50 to 150 by 70 is again 50 and 20, so 250 by 120 becomes
    // 300 by 140.
    form.resize(150, 70);
    EXPECT_EQ(g->size(), QSize(300, 140)) << "measured from the form's last size";
    g->SizeWithForm = false;
    form.resize(400, 300);
    EXPECT_EQ(g->size(), QSize(300, 140));
}

TEST(GridWindow, MovesCarryHiddenRowsAndSortColumns)
{
    TExtStringGrid g;
    g.SetColCount(6);
    g.SetCellText(1, 3, QStringLiteral("hidden"));
    g.SetCellText(2, 3, QStringLiteral("two"));
    // Row 3 is hidden before the move, so the checks show that the move also carries hidden rows.
    g.HideRows(3, 3);
    g.SortIndexes.AddIndex(1, true);
    g.SortIndexes.AddIndex(3, false);
    g.SortIndexes.AddIndex(5, true);
    // Column 1 goes to 4 and columns 2 to 4 shift left by one. So "two" moves from column 2 to 1,
    // and sort column 3 becomes 2. Column 5 is untouched.
    g.MoveColumn(1, 4);
    g.UnHideRows(3, 3);
    EXPECT_EQ(g.GetCellText(4, 3), QStringLiteral("hidden"));
    EXPECT_EQ(g.GetCellText(1, 3), QStringLiteral("two"));
    ASSERT_EQ(g.SortIndexes.Count(), 3);
    EXPECT_EQ(TSortIndexList::ColumnOf(g.SortIndexes.Items(0)), 4);
    EXPECT_EQ(TSortIndexList::ColumnOf(g.SortIndexes.Items(1)), 2);
    EXPECT_FALSE(TSortIndexList::AscendingOf(g.SortIndexes.Items(1))) << "the direction stays";
    EXPECT_EQ(TSortIndexList::ColumnOf(g.SortIndexes.Items(2)), 5);
}

TEST(GridWindow, EditorsHandBackAndTheWheelKeepsTheFirstColumn)
{
    TExtStringGrid g;
    g.SetColCount(12);
    std::vector<int> noticed;
    g.OnSetEditText = [&](QObject*, int ACol, int, const QString&) { noticed.push_back(ACol); };
    // The editor's text is written into the cell and reported once through OnSetEditText with its
    // column.
    g.TextFromEditor(3, 2, QStringLiteral("typed"));
    EXPECT_EQ(g.GetCellText(3, 2), QStringLiteral("typed"));
    EXPECT_EQ(noticed, std::vector<int>{3});

    // The ellipsis handler gets the focused cell, column 2 and row 4, and appends it to the value.
    g.FocusCell(2, 4, true);
    g.OnEllipsClick = [](QObject*, int ACol, int ARow, QString& S) {
        S += QStringLiteral(" %1/%2").arg(ACol).arg(ARow);
    };
    QString text;
    g.EllipsisClick(QStringLiteral("value"), text);
    EXPECT_EQ(text, QStringLiteral("value 2/4"));
    int done = 0;
    g.OnEditingDone = [&](QObject*) { ++done; };
    g.DoEditingDone();
    EXPECT_EQ(done, 1);

    g.resize(200, 200);
    g.show();
    // With row select and KeepHorizScroll, a wheel step moves the selection one row down while the
    // first shown column stays at 5.
    g.SetOptions(g.Options() | goRowSelect);
    g.Navigation.KeepHorizScroll = true;
    g.SetLeftCol(5);
    const int row = g.Row();
    g.DoMouseWheelDown();
    EXPECT_EQ(g.Row(), row + 1);
    EXPECT_EQ(g.LeftCol(), 5);
}

}  // namespace

namespace {

TEST(GridWindow, PanningShowsItsMarkAndDirection)
{
    for (const char* name : {"INTLI1", "INTLI2", "INTLI3"})
        EXPECT_EQ(DrawnGridBitmap(QString::fromLatin1(name)).size(), QSize(32, 32)) << name;
    // PanCursorId maps a direction to a cursor id. For example: (0, 0) gives 8000, (0, -1) gives
    // 8001, (1, 1) gives 8004 and (-1, -1) gives 8008.
    EXPECT_EQ(PanCursorId(0, 0), 8000);
    EXPECT_EQ(PanCursorId(0, -1), 8001);
    EXPECT_EQ(PanCursorId(1, 1), 8004);
    EXPECT_EQ(PanCursorId(-1, -1), 8008);

    TExtStringGrid g;
    g.show();
    // Compares the viewport's cursor with a grid cursor by their pixmaps as images.
    auto shows = [&](int id) { return g.viewport()->cursor().pixmap().toImage() == GridCursor(id).pixmap().toImage(); };
    const QPoint mid = g.CellRect(2, 3).center();
    // A middle press starts panning and shows the neutral mark, 8000.
    QMouseEvent press(QEvent::MouseButtonPress, mid, g.viewport()->mapToGlobal(mid), Qt::MiddleButton, Qt::MiddleButton,
                      Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    ASSERT_TRUE(g.Panning());
    EXPECT_TRUE(shows(8000));
    g.PanTick(mid + QPoint(0, 20));
    EXPECT_TRUE(shows(8005)) << "down";
    // The grid's default IntelliPan is vertical, so a move only to the right gives the neutral
    // mark again.
    g.PanTick(mid + QPoint(30, 0));
    EXPECT_TRUE(shows(8000)) << "vertical panning leaves the horizontal out";
}

TEST(GridWindow, EditorsHandKeysBackToTheGrid)
{
    TExtStringGrid g;
    g.SetOptions(g.Options() | goEditing);
    g.show();
    g.FocusCell(1, 1, true);
    g.ShowInplaceEditor();
    ASSERT_TRUE(g.EditorMode());
    g.InplaceEditor()->setText(QStringLiteral("typed"));
    g.InplaceEditor()->setModified(true);  // as typing does
    // Down closes the editor, writes its modified text into the cell and moves to the next row.
    g.EditorKeyNavigate(Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(g.EditorMode());
    EXPECT_EQ(g.GetCellText(1, 1), QStringLiteral("typed"));
    EXPECT_EQ(g.Row(), 2);
    g.Navigation.AdvanceOnEnter = true;
    // With AdvanceOnEnter, Return moves to the next column.
    g.EditorKeyNavigate(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_FALSE(g.EditorHandingOver());

    // A check-box cell gets no editor: a click or Space works it.
    g.SetCellCheckBox(3, 3, false, false);
    g.FocusCell(3, 3, true);
    g.ShowInplaceEditor();
    EXPECT_FALSE(g.EditorMode());
}

}  // namespace

namespace {

// Presses the left button, moves once with it held and, unless told otherwise, releases it.
// Without the release the drag stays in progress for the test to inspect.
void drag(TExtStringGrid& g, const QPoint& from, const QPoint& to, bool release = true)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, g.viewport()->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, to, g.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &move);
    if (!release)
        return;
    QMouseEvent up(QEvent::MouseButtonRelease, to, g.viewport()->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &up);
}

// Dragging a header shows a floating image of it and two arrow windows. A column move handler may
// refuse the move.
TEST(GridWindow, AMovedHeaderFloatsAndAHandlerMayRefuseTheMove)
{
    TExtStringGrid g;
    g.SetOptions(g.Options() | goColMoving);
    g.SetColWidths(2, 77);
    g.SetCellText(2, 0, QStringLiteral("Zeit"));
    g.SetCellText(2, 1, QStringLiteral("moved"));
    g.show();
    // The drag is left unreleased, so the floating header and the arrows can be checked mid-move.
    drag(g, g.CellRect(2, 0).center(), g.CellRect(4, 0).center(), false);
    ASSERT_NE(g.MoveHeaderImage(), nullptr);
    EXPECT_TRUE(g.MoveHeaderImage()->isVisible());
    EXPECT_EQ(g.MoveHeaderImage()->size(), QSize(77, g.RowHeights(0)));
    // The arrows point at the right border of the target column, above and below the header.
    const QRect target = g.CellRect(4, 0);
    // The arrows are placed from the right border of the target column at the header's top, in
    // global coordinates.
    const QPoint border = g.viewport()->mapToGlobal(QPoint(target.left() + target.width(), target.top()));
    ASSERT_TRUE(g.ArrowWindow(1)->isVisible());
    ASSERT_TRUE(g.ArrowWindow(0)->isVisible());
    EXPECT_FALSE(g.ArrowWindow(2)->isVisible());
    EXPECT_EQ(g.ArrowWindow(1)->pos(), border + QPoint(-5, -11));
    EXPECT_EQ(g.ArrowWindow(0)->pos(), border + QPoint(-5, target.height()));
    QMouseEvent up(QEvent::MouseButtonRelease, g.CellRect(4, 0).center(),
                   g.viewport()->mapToGlobal(g.CellRect(4, 0).center()), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &up);
    EXPECT_EQ(g.MoveHeaderImage(), nullptr);
    EXPECT_FALSE(g.ArrowWindow(0)->isVisible());
    EXPECT_FALSE(g.ArrowWindow(1)->isVisible());
    // On release, column 2's contents end up in column 4, and the floating image and arrows go
    // away.
    EXPECT_EQ(g.GetCellText(4, 1), QStringLiteral("moved"));

    // A refusal on the way ends the move: nothing moves.
    g.OnColumnMove = [](QObject*, int, bool& Allow) { Allow = false; };
    drag(g, g.CellRect(4, 0).center(), g.CellRect(1, 0).center());
    EXPECT_EQ(g.GetCellText(4, 1), QStringLiteral("moved"));
    EXPECT_EQ(g.GridState(), gsNormal);
    EXPECT_EQ(g.MoveHeaderImage(), nullptr);
}

}  // namespace

namespace {

// Shrinking and growing again gives the widths back; the zoom leaves sizes that would reach 0.
TEST(GridWindow, ProportionalColumnsComeBackAndZoomKeepsSmallSizes)
{
    TExtStringGrid g;
    g.SetColCount(4);
    g.ColumnSize.SynchWithGrid = true;
    g.show();
    g.resize(400, 200);
    // Lets the pending resize be handled before the widths are read.
    QApplication::processEvents();
    std::vector<int> before;
    for (int c = 0; c < 4; ++c)
        before.push_back(g.ColWidths(c));
    // Widths come back exactly after shrinking to 40 and growing again, so the scaling does not
    // build up rounding loss.
    g.resize(40, 200);
    QApplication::processEvents();
    g.resize(400, 200);
    QApplication::processEvents();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.ColWidths(c), before[size_t(c)]) << c;
    // A column sized in between keeps its new width and scales from it.
    const int wide = g.viewport()->width();
    // A width set by hand becomes the new base for column 2. The next resize scales it by the
    // viewport's width ratio and rounds it.
    g.SetColWidths(2, 120);
    g.resize(200, 200);
    QApplication::processEvents();
    const double ratio = double(g.viewport()->width()) / wide;
    EXPECT_EQ(g.ColWidths(2), std::lround(120 * ratio));
    EXPECT_EQ(g.ColWidths(1), std::lround(before[1] * ratio));
    g.resize(400, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.ColWidths(2), 120);
    EXPECT_EQ(g.ColWidths(1), before[1]);

    TExtStringGrid z;
    z.SetColWidths(1, 5);
    // A width of 5 with a step of -3 becomes 2. A second step would give -1, so the width stays at
    // 2.
    z.Zoom(-3);
    EXPECT_EQ(z.ColWidths(1), 2);
    z.Zoom(-3);
    EXPECT_EQ(z.ColWidths(1), 2) << "a step to 0 or less leaves the width";
}

}  // namespace

namespace {

// The stretched column follows the grid's size: growing and shrinking fit it to the new width.
TEST(GridWindow, TheStretchColumnFollowsTheGridsSize)
{
    QWidget parent;
    TExtStringGrid g(&parent);
    g.SetColCount(3);
    g.resize(400, 200);
    parent.show();
    // The last column, index 2, takes the viewport's width left after columns 0 and 1, less 1.
    g.ColumnSize.SetStretch(true);
    for (const int width : {600, 300, 500}) {
        g.resize(width, 200);
        QApplication::processEvents();
        EXPECT_EQ(g.ColWidths(2), g.viewport()->width() - g.ColWidths(0) - g.ColWidths(1) - 1) << width;
    }

    // With proportional columns too, the others keep their share and the stretched one fills.
    g.ColumnSize.SynchWithGrid = true;
    g.resize(400, 200);
    QApplication::processEvents();
    const int first = g.ColWidths(1);
    const int narrow = g.viewport()->width();
    g.resize(800, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.ColWidths(1), std::lround(double(first) * g.viewport()->width() / narrow));
    EXPECT_EQ(g.ColWidths(2), g.viewport()->width() - g.ColWidths(0) - g.ColWidths(1) - 1);
    g.resize(400, 200);
    QApplication::processEvents();
    EXPECT_EQ(g.ColWidths(1), first) << "back at the first width";
    EXPECT_EQ(g.ColWidths(2), g.viewport()->width() - g.ColWidths(0) - g.ColWidths(1) - 1);
}

}  // namespace
