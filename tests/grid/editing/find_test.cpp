// Finding cells: the walk's directions and bounds, the match options, the end of the walk, the
// search bar's actions and the type-ahead lookup of the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "grid/display/extgrid.h"
#include "grid/display/extobj.h"
#include "grid/display/footerpanels.h"
#include "grid/editing/celleditors.h"
#include "tests/support/qstringprinter.h"

namespace {

using F = TFindOptions;

// Four columns (one fixed) and five rows (one fixed); data cells "r<row>c<col>".
struct FindGrid {
    FindGrid()
    {
        g.SetColCount(4);
        g.SetRowCount(5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c)
                g.SetCellText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    // Every match from the start, as repeated find-next calls report them.
    QString all(const QString& text, unsigned options)
    {
        QStringList found;
        TGridCoord at{-1, -1};
        for (int guard = 0; guard < 40; ++guard) {
            at = g.FindCell(at, text, QString(), options);
            if (at.X < 0)
                break;
            found << QStringLiteral("%1,%2").arg(at.X).arg(at.Y);
        }
        return found.join(QLatin1Char(' '));
    }
    TExtStringGrid g;
};

QString at(const TGridCoord& c)
{
    return QStringLiteral("%1,%2").arg(c.X).arg(c.Y);
}

// A click of the mouse in the middle of a widget.
void clickWidget(QWidget* w)
{
    const QPoint c = w->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, c, w->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, c, w->mapToGlobal(c), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void typeKey(QWidget* w, Qt::Key k, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void clickHeader(TExtStringGrid& g, int col)
{
    const QPoint c = g.CellRect(col, 0).center();
    QWidget* v = g.viewport();
    QMouseEvent press(QEvent::MouseButtonPress, c, v->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, c, v->mapToGlobal(c), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &release);
}

}  // namespace

TEST(GridFind, WalksInItsDirectionWithinItsBoundsAndNeverWraps)
{
    FindGrid t;
    t.g.SetCellText(2, 2, QStringLiteral("x"));
    t.g.SetCellText(1, 3, QStringLiteral("x"));
    t.g.SetCellText(3, 1, QStringLiteral("x"));
    t.g.SetCellText(0, 2, QStringLiteral("x"));  // fixed
    struct Case {
        unsigned options;
        const char* expected;
    };
    const Case cases[] = {
        {0, "1,3 2,2 3,1"},            // down each column, then the next column
        {F::RowFirst, "3,1 2,2 1,3"},  // along each row
        {F::Backward, "3,1 2,2 1,3"},
        {F::RowFirst | F::Backward, "1,3 2,2 3,1"},
        {F::IncludeFixed, "0,2 1,3 2,2 3,1"},
        {F::CurrentColOnly, "2,2"},                // the current column is 2
        {F::CurrentRowOnly | F::RowFirst, "1,3"},  // the current row is 3
    };
    t.g.FocusCell(2, 3, true);
    for (const Case& c : cases)
        EXPECT_EQ(t.all(QStringLiteral("x"), c.options), QString::fromLatin1(c.expected)) << c.options;

    // After the last match nothing more is found, and the walk does not start again at the top.
    EXPECT_EQ(at(t.g.FindCell({3, 1}, QStringLiteral("x"), QString(), 0)), QStringLiteral("-1,-1"));
    EXPECT_EQ(at(t.g.LastFoundCell()), QStringLiteral("-1,-1"));
    EXPECT_EQ(at(t.g.FindCell({3, 4}, QStringLiteral("r"), QString(), 0)), QStringLiteral("-1,-1")) << "the last cell";
    // A start left of or above the bounds begins at the first cell.
    EXPECT_EQ(at(t.g.FindCell({0, 0}, QStringLiteral("x"), QString(), 0)), QStringLiteral("1,3"));

    // Footers and right fixed columns are left out unless IncludeFixed.
    t.g.SetFixedFooters(1);
    t.g.SetFixedRightCols(1);
    EXPECT_EQ(t.all(QStringLiteral("r4"), 0), QString());
    EXPECT_EQ(t.all(QStringLiteral("c3"), 0), QString());
    EXPECT_EQ(t.all(QStringLiteral("r4c3"), F::IncludeFixed), QStringLiteral("3,4"));

    // A grid without data rows holds nothing to find, not even in its fixed cells.
    TExtStringGrid empty;
    empty.SetColCount(2);
    empty.SetRowCount(2);
    empty.SetFixedFooters(1);
    empty.SetCellText(1, 0, QStringLiteral("x"));
    EXPECT_EQ(at(empty.FindCell({-1, -1}, QStringLiteral("x"), QString(), F::IncludeFixed)), QStringLiteral("-1,-1"));
}

TEST(GridFind, MatchOptions)
{
    FindGrid t;
    t.g.SetCellText(1, 1, QStringLiteral("xAB"));
    t.g.SetCellText(1, 2, QStringLiteral("ab"));
    t.g.SetCellText(1, 3, QString());
    t.g.SetCellText(2, 1, QStringLiteral("<b>A</b>B"));
    t.g.SetCellText(2, 2, QStringLiteral("ABC"));
    struct Case {
        const char* text;
        unsigned options;
        const char* expected;
    };
    const Case cases[] = {
        {"AB", 0, "1,1 1,2 2,2"},          // case does not count
        {"AB", F::MatchStart, "1,2 2,2"},  // xAB does not start with it
        {"AB", F::MatchCase, "1,1 2,2"},
        {"AB", F::MatchFull, "1,2"},
        {"AB", F::IgnoreHTML, "1,1 1,2 2,1 2,2"},
        {"a?", F::Wildcards, "1,2"},
        {"*b*", F::Wildcards | F::MatchCase, "1,2 2,1"},  // the tags hold a b too
        {"\"\"", 0, "1,3"},                               // two double quotes find an empty cell
        {"", 0, "1,3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.all(QString::fromLatin1(c.text), c.options), QString::fromLatin1(c.expected))
            << c.text << " " << c.options;

    // A wide cell is matched by its decoded text against the wide search text.
    t.g.SetCellText(3, 2, WideCellTextOf(QStringLiteral("Ωmega")));
    EXPECT_EQ(t.all(QString(), 0), QStringLiteral("1,3")) << "empty texts on both sides";
    EXPECT_EQ(at(t.g.FindCell({-1, -1}, QString(), QStringLiteral("ωMEGA"), 0)), QStringLiteral("3,2"));
    EXPECT_EQ(at(t.g.FindCell({-1, -1}, QStringLiteral("MEGA"), QStringLiteral("Ω"), F::MatchStart)),
              QStringLiteral("3,2"));
}

TEST(GridFind, FoundCellBecomesCurrentAndTheSearchIsKept)
{
    FindGrid t;
    t.g.SetCellText(3, 4, QStringLiteral("needle"));
    TGridCoord found = t.g.FindCell({-1, -1}, QStringLiteral("Needle"), QString(), F::GotoCell);
    EXPECT_EQ(at(found), QStringLiteral("3,4"));
    EXPECT_EQ(t.g.Col(), 3);
    EXPECT_EQ(t.g.Row(), 4);
    EXPECT_EQ(t.g.FindOptions(), unsigned(F::GotoCell));
    EXPECT_FALSE(t.g.Searching());
}

TEST(GridFind, SearchBarFindsAsYouTypeAndStepsThroughTheMatches)
{
    FindGrid t;
    TExtStringGrid& g = t.g;
    g.SetCellText(1, 2, QStringLiteral("Meier"));
    g.SetCellText(2, 1, QStringLiteral("Meier-Lüdenscheid"));
    g.SearchFooter.SetVisible(true);
    g.show();
    TSearchPanel* p = g.SearchPanel();
    ASSERT_NE(p, nullptr);
    const QColor window = p->Edit()->palette().color(QPalette::Base);

    p->Edit()->setText(QStringLiteral("mei"));
    EXPECT_EQ(QStringLiteral("%1,%2").arg(g.Col()).arg(g.Row()), QStringLiteral("1,2"));
    p->FindNextButton()->Click();
    EXPECT_EQ(QStringLiteral("%1,%2").arg(g.Col()).arg(g.Row()), QStringLiteral("2,1"));
    p->FindPrevButton()->Click();
    EXPECT_EQ(QStringLiteral("%1,%2").arg(g.Col()).arg(g.Row()), QStringLiteral("1,2"));
    p->FindNextButton()->Click();
    p->FindNextButton()->Click();  // past the last match
    EXPECT_EQ(p->Edit()->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(QStringLiteral("%1,%2").arg(g.Col()).arg(g.Row()), QStringLiteral("2,1"));

    p->Edit()->setText(QStringLiteral("nowhere"));
    EXPECT_EQ(p->Edit()->palette().color(QPalette::Base), QColor(Qt::red));
    p->Edit()->setText(QString());
    EXPECT_EQ(p->Edit()->palette().color(QPalette::Base), window);

    // Match case: "mei" no longer matches "Meier".
    p->MatchCase()->setChecked(true);
    p->Edit()->setText(QStringLiteral("mei"));
    EXPECT_EQ(p->Edit()->palette().color(QPalette::Base), QColor(Qt::red));
    p->Edit()->setText(QStringLiteral("Mei"));
    EXPECT_EQ(p->Edit()->palette().color(QPalette::Base), window);

    // The highlight button marks every occurrence, and the search passes over the marks.
    clickWidget(p->HighlightButton());
    ASSERT_TRUE(p->HighlightButton()->Down());
    EXPECT_TRUE(g.GetCellText(1, 2).contains(QStringLiteral("<hi>"))) << g.GetCellText(1, 2).toStdString();
    p->FindNextButton()->Click();
    EXPECT_EQ(QStringLiteral("%1,%2").arg(g.Col()).arg(g.Row()), QStringLiteral("2,1"));
    clickWidget(p->HighlightButton());
    EXPECT_EQ(g.GetCellText(1, 2), QStringLiteral("Meier"));

    // Without AutoSearch typing finds nothing until a button asks.
    g.SearchFooter.SetAutoSearch(false);
    g.FocusCell(3, 3, true);
    p->Edit()->setText(QStringLiteral("Meier"));
    EXPECT_EQ(g.Row(), 3);

    // The close button hides the bar.
    p->CloseButton()->Click();
    EXPECT_FALSE(g.SearchFooter.Visible());
}

TEST(GridFind, SearchScrollsToKeepRowsBelowTheMatchInView)
{
    TExtStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(200);
    g.resize(200, 200);
    g.SetCellText(1, 120, QStringLiteral("far"));
    g.SearchFooter.SetVisible(true);
    g.show();
    g.SearchPanel()->Edit()->setText(QStringLiteral("far"));
    EXPECT_EQ(g.Row(), 120);
    EXPECT_LE(g.Row(), g.TopRow() + g.VisibleRowCount() - 1 - 2) << "two rows below the match show";
}

TEST(GridFind, TypeAheadFindsTheRowByTheSortColumn)
{
    TExtStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(5);
    const char* names[] = {"Anna", "Müller", "Meier", "<b>Otto</b>"};
    for (int r = 1; r <= 4; ++r) {
        g.SetCellText(1, r, QString::fromUtf8(names[r - 1]));
        g.SetCellText(2, r, QString::number(5 - r));
    }
    g.Navigation.AutoGotoWhenSorted = true;
    g.Navigation.AutoGotoIncremental = true;
    g.show();
    EXPECT_EQ(g.LookupRow(QStringLiteral("ME")), 3) << "Müller does not begin with ME";
    EXPECT_EQ(g.LookupRow(QStringLiteral("OT")), 4) << "mark-up is passed over";
    typeKey(&g, Qt::Key_M, QStringLiteral("m"));
    typeKey(&g, Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(g.Row(), 3);

    // The sort column when the sort glyphs show; column 1 after a sort undone by header clicks.
    g.SortSettings.SetShow(true);
    g.SortSettings.UndoSort = true;
    clickHeader(g, 2);
    EXPECT_EQ(g.LookupRow(QStringLiteral("1")), 1);
    EXPECT_EQ(g.LookupRow(QStringLiteral("ME")), -1) << "column 2 holds numbers";
    clickHeader(g, 2);
    clickHeader(g, 2);
    ASSERT_EQ(g.SortSettings.Column, -1);
    EXPECT_EQ(g.LookupRow(QStringLiteral("ME")), 3);
    g.SetRow(1);
    g.SetTypeAheadText(QString());  // the typing pause has run out
    typeKey(&g, Qt::Key_M, QStringLiteral("m"));
    typeKey(&g, Qt::Key_E, QStringLiteral("e"));
    EXPECT_EQ(g.Row(), 3);

    TExtStringGrid one;
    one.SetColCount(1);
    EXPECT_EQ(one.LookupRow(QStringLiteral("A")), -1) << "no column 1";
}
