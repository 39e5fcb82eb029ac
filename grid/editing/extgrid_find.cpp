// TExtStringGrid: finding cells by their text, and the search bar's actions that drive it.
//
// FindCell walks the cells from a start cell in one of four directions (along rows or down
// columns, forwards or backwards) and stops at the first cell that matches; it never wraps round,
// so a find-next after the last match reports that there is none.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

#include "grid/display/esghtmle.h"
#include "grid/display/extgrid.h"
#include "grid/display/extobj.h"
#include "grid/display/extutil.h"
#include "grid/display/footerpanels.h"
#include "grid/editing/gridsortfind.h"

namespace {

bool isWideText(const QString& text)
{
    return text.startsWith(QLatin1String("|\\"));
}

// The first cell after (Major, Minor) in a walk over the majors M0 .. M1, each over the minors
// m0 .. m1, forwards or backwards; false past the end.
bool stepFrom(int& Major, int& Minor, int M0, int M1, int m0, int m1, bool Backward)
{
    if (!Backward) {
        if (Major < M0) {
            Major = M0;
            Minor = m0;
        } else if (Major > M1) {
            return false;
        } else if (Minor < m0) {
            Minor = m0;
        } else if (Minor >= m1) {
            if (++Major > M1)
                return false;
            Minor = m0;
        } else {
            ++Minor;
        }
        return true;
    }
    if (Major > M1) {
        Major = M1;
        Minor = m1;
    } else if (Major < M0) {
        return false;
    } else if (Minor > m1) {
        Minor = m1;
    } else if (Minor <= m0) {
        if (--Major < M0)
            return false;
        Minor = m1;
    } else {
        --Minor;
    }
    return true;
}

}  // namespace

TGridCoord TExtStringGrid::FindCell(TGridCoord Start, const QString& Text, const QString& WideText, unsigned Options)
{
    using F = TFindOptions;
    const bool matchCase = Options & F::MatchCase;
    // Either text serves for both when the other is not given.
    const QString ansi = Text.isEmpty() ? WideText : Text;
    const QString wide = WideText.isEmpty() ? Text : WideText;
    findText_ = matchCase ? ansi : ansi.toUpper();
    findWideText_ = matchCase ? wide : wide.toUpper();
    findOptions_ = Options;
    searching_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{searching_};

    const TGridCoord none{-1, -1};
    lastFound_ = none;
    if (ColCount() - FixedCols() - FixedRightCols() <= 0 || RowCount() - FixedRows() - FixedFooters() <= 0)
        return none;
    const bool fixed = Options & F::IncludeFixed;
    const bool hidden = Options & F::IncludeHidden;
    int c0 = fixed ? 0 : FixedCols();
    int c1 = fixed ? ColCount() - 1 : ColCount() - 1 - FixedRightCols();
    int r0 = fixed ? 0 : FixedRows();
    int r1 = fixed ? RowCount() - 1 : RowCount() - 1 - FixedFooters();
    if (hidden)
        c1 += HiddenColCount();
    if (Options & F::CurrentRowOnly)
        r0 = r1 = Row();
    if (Options & F::CurrentColOnly)
        c0 = c1 = hidden ? RealCol() : Col();
    if (c0 > c1 || r0 > r1)
        return none;

    const bool rowFirst = Options & F::RowFirst;
    const bool backward = Options & F::Backward;
    const int M0 = rowFirst ? r0 : c0, M1 = rowFirst ? r1 : c1;
    const int m0 = rowFirst ? c0 : r0, m1 = rowFirst ? c1 : r1;
    int major = 0, minor = 0;
    if (Start.X == -1 && Start.Y == -1) {
        major = backward ? M1 : M0;
        minor = backward ? m1 : m0;
    } else {
        major = rowFirst ? Start.Y : Start.X;
        minor = rowFirst ? Start.X : Start.Y;
        if (!stepFrom(major, minor, M0, M1, m0, m1, backward))
            return none;
    }

    int lastRow = -1;
    for (;;) {
        const int c = rowFirst ? minor : major;
        const int r = rowFirst ? major : minor;
        if (r != lastRow) {
            CalcProgress(1, r);
            lastRow = r;
        }
        const int real = hidden ? c : RealColIndex(c);
        if (CellMatches(c, r, isWideText(GetCellText(real, r)))) {
            lastFound_ = {c, r};
            if (Options & F::GotoCell) {
                const int displ = hidden ? RealToDisplCol(c) : c;
                if (!(hidden && IsHiddenColumn(c)))
                    FocusCell(displ, r, true);
            }
            return lastFound_;
        }
        if (!stepFrom(major, minor, M0, M1, m0, m1, backward))
            return none;
    }
}

bool TExtStringGrid::CellMatches(int ACol, int ARow, bool Wide)
{
    using F = TFindOptions;
    const int real = (findOptions_ & F::IncludeHidden) ? ACol : RealColIndex(ACol);
    QString text = GetCellText(real, ARow);
    if (Wide && isWideText(text))
        text = CellTextToWide(text.toLatin1());
    if (findOptions_ & F::IgnoreHTML)
        text = StripHTML(text);
    const bool matchCase = findOptions_ & F::MatchCase;
    if (!matchCase)
        text = text.toUpper();
    // Two double quotes look for an empty cell, as does an empty search text.
    if (findText_ == QLatin1String("\"\""))
        return text.isEmpty();
    const QString& search = Wide ? findWideText_ : findText_;
    if (search.isEmpty())
        return text.isEmpty();
    if (findOptions_ & F::Wildcards)
        return MatchCondition(search, text, !matchCase);
    const qsizetype p = text.indexOf(search);
    const bool start = (findOptions_ & F::MatchStart) ? p == 0 : p >= 0;
    const bool full = !(findOptions_ & F::MatchFull) || text == search;
    return start && full;
}

// --- the search bar ---------------------------------------------------------------------------------

namespace {

unsigned searchOptions(TSearchPanel& p)
{
    unsigned options = TFindOptions::GotoCell;
    if (p.HighlightButton()->Down())
        options |= TFindOptions::IgnoreHTML;
    if (p.MatchCase()->isChecked())
        options |= TFindOptions::MatchCase;
    return options;
}

// The edit's background: the window colour, or red when nothing was found.
void markEdit(TSearchPanel& p, bool Found)
{
    QPalette pal = p.Edit()->palette();
    pal.setColor(QPalette::Base, Found ? QApplication::palette(p.Edit()).color(QPalette::Base) : ToQColor(clRed));
    p.Edit()->setPalette(pal);
}

// After a search the grid keeps two rows below the current one in view, while rows remain below.
void keepRowsBelow(TExtStringGrid& g)
{
    const int lastVisible = g.TopRow() + g.VisibleRowCount() - 1;
    if (g.Row() > lastVisible - 2 && lastVisible < g.RowCount() - 1)
        g.SetTopRow(std::min(g.TopRow() + 2, g.RowCount() - g.VisibleRowCount()));
}

void highlight(TExtStringGrid& g, TSearchPanel& p)
{
    g.UnHighlightAll(false);
    if (p.HighlightButton()->Down() && !p.Edit()->text().isEmpty())
        g.HighlightText(false, p.MatchCase()->isChecked(), p.Edit()->text());
}

void search(TExtStringGrid& g, TSearchPanel& p, TGridCoord From, unsigned Options)
{
    const QString text = p.Edit()->text();
    const TGridCoord found = g.FindCell(From, text, text, Options);
    markEdit(p, found.X >= 0);
    if (found.X >= 0) {
        g.ScrollInView(g.Col(), g.Row());
        if (p.HighlightButton()->Down())
            highlight(g, p);
    }
    keepRowsBelow(g);
}

}  // namespace

void GridSearchEditChange(TExtStringGrid& Grid)
{
    if (!Grid.SearchFooter.AutoSearch())
        return;
    TSearchPanel& p = *Grid.SearchPanel();
    if (p.Edit()->text().isEmpty()) {
        markEdit(p, true);
        Grid.UnHighlightAll(false);
        return;
    }
    search(Grid, p, {-1, -1}, searchOptions(p));
}

void GridSearchNext(TExtStringGrid& Grid, bool Backward)
{
    TSearchPanel& p = *Grid.SearchPanel();
    if (p.Edit()->text().isEmpty())
        return;
    unsigned options = searchOptions(p) & ~unsigned(TFindOptions::Backward);
    if (Backward)
        options |= TFindOptions::Backward;
    search(Grid, p, Grid.LastFoundCell(), options);
}

void GridSearchHighlight(TExtStringGrid& Grid)
{
    highlight(Grid, *Grid.SearchPanel());
}
