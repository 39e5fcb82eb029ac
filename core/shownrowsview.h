#pragma once
// The windows that keep what they show of the open database past its datasets (a filled grid or
// tree, a list of units, figures worked out from rows, a count of matches) are told by the data
// module when those rows go:
// - when it closes a database (Schließen, Öffnen, Neu, a restore, a conversion that opens its
//   result, the program's end), after its datasets closed and before any other file opens, so
//   that no window shows the rows of a file that is no longer open;
// - when a unit is deleted, by whatever path, once its rows are gone and the data module's own
//   datasets that held it were read again, so that no list offers a unit that is gone.
//
// Such a window implements ShownRowsView and holds a ShownRows member built with itself: the
// member registers it while it lives, so a window cannot be registered without being told, nor
// be told after it is gone.
//
//     class TnavigatorFrm : public TFrame, public ShownRowsView {
//         ...
//         ShownRows shownRows_{this};
//     };
//
// Unlike the views of core/views.h, any number of windows register at a time.
#include <QList>
#include <QString>

#include "platform/rtl/sysutils.h"

class QObject;

// A unit that was deleted, as it was before its delete.
struct TDeletedUnit {
    int Id = 0;
    TDateTime Datum = 0;        // its day
    QString Ort;                // its place
    int Block = 0;              // its training block (0: none)
    bool BlockDeleted = false;  // the block, left empty, went with it
};

class ShownRowsView {
public:
    // The database was closed: drop every row, figure and count read from it.
    virtual void databaseClosed() = 0;
    // A unit was deleted: no list shows it any more, no figure counts it.
    virtual void unitDeleted(const TDeletedUnit& unit) = 0;

protected:
    ~ShownRowsView() = default;
};

// Registers its window for as long as it lives.
class ShownRows {
public:
    template <class Window>
    explicit ShownRows(Window* window) : ShownRows(static_cast<QObject*>(window), static_cast<ShownRowsView*>(window))
    {
    }
    ShownRows(QObject* window, ShownRowsView* view);
    ~ShownRows();
    ShownRows(const ShownRows&) = delete;
    ShownRows& operator=(const ShownRows&) = delete;
};

// The windows registered, in the order they registered.
QList<QObject*> ShownRowsWindows();

// Tell every registered view, in the order they registered (the data module's close and
// delete rules). A view that another view unregisters while they are told is not told.
void TellDatabaseClosed();
void TellUnitDeleted(const TDeletedUnit& unit);
