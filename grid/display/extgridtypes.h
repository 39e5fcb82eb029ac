#pragma once
// The string grid's types that stand apart from the grid itself: the companion that hears of its
// changes, the library's error, the pointer's select mode, the click state a press leaves for its
// release, the options of a search and the record of a hidden row.
#include <QRect>
#include <QString>

#include "grid/display/basegrid.h"
#include "platform/rtl/sysutils.h"

// An object linked to a grid that hears of its changed cells and of validated values (a checker
// list, a companion view). The grid does not own it; it removes itself with RemoveCompanion.
class TGridCompanion {
public:
    virtual ~TGridCompanion();
    // Cells of the rectangle (left, top, right, bottom as columns and rows) changed.
    virtual void GridCellsChanged(const QRect& /*R*/) {}
    // An edited value was accepted for the cell (real column).
    virtual void GridCellValidated(int /*ACol*/, int /*ARow*/, const QString& /*Value*/) {}
};

// The library's errors: cell access, import and sorting, with their fixed English messages.
class EExtGridError : public Exception {
public:
    using Exception::Exception;
};

// What the pointer rests on, for the next press: a column or row header, the corner, the
// selection's resize handle.
enum TMouseSelectMode { msmNone, msmColumn, msmRow, msmAll, msmResize };

// What a press leaves for its release, written only by the grid's mouse handling.
struct TGridClickState {
    // The cell whose cell button is held down; (-1, -1) when none. The mouse is captured meanwhile.
    TGridCoord ButtonDownCell{-1, -1};
    // A press on selected cells that becomes a drag once the pointer moves far enough.
    bool DragPending = false;
    // A Ctrl press on a row or column already selected: the release deselects it.
    bool DeselectOnRelease = false;
    // A double click auto-sized a column: its release sorts nothing.
    bool SuppressHeaderClick = false;
    // A header cell held down on a grid with FixedAsButtons, goFixedVertLine and goFixedHorzLine
    // (FixedButtonCell): drawn sunken (dark edges at its top and left, light ones at its bottom
    // and right) until the release draws it raised again.
    bool FixedButtonDown = false;
    TGridCoord FixedButtonCell{-1, -1};
    // The milliseconds the last sort by a header click took.
    int SortTime = 0;
};

// The options of FindCell, a set of these flags.
struct TFindOptions {
    enum : unsigned {
        MatchCase = 1,    // case-sensitive; otherwise both texts are upper-cased
        MatchFull = 2,    // the whole cell text equals the search text
        Wildcards = 4,    // the search text is a wildcard condition
        RowFirst = 8,     // along each row before the next row (else down each column)
        MatchStart = 16,  // the search text stands at the start of the cell text
        CurrentRowOnly = 32,
        CurrentColOnly = 64,
        IncludeFixed = 128,  // fixed, right fixed and footer cells too
        GotoCell = 256,      // the found cell becomes the current cell
        IgnoreHTML = 512,    // the cell texts without their mark-up
        Backward = 1024,
        IncludeHidden = 2048,  // hidden columns too: columns are then real indexes
    };
};

// A hidden row: its real index, the height it had and its cells with their records.
class TGridItem {
public:
    int Idx = 0;
    int Height = 0;
    TGridRowBlock Items;
    QString Text(int ACol) const { return Items.Text(ACol); }
};
