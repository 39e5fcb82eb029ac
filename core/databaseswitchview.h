#pragma once
// The windows that keep what they show of the open database past its datasets (a filled grid,
// figures worked out from its rows, a count of matches, a cache of extremes) register as a
// DatabaseSwitchView. When the data module closes a database (Schließen, Öffnen, Neu, a restore,
// a conversion that opens its result, the program's end) it tells every registered view, after
// its datasets closed and before any other file opens, so that no window shows the rows of a
// file that is no longer open: each drops what it holds and shows the next file's rows when it
// is filled again.
//
// Unlike the views of core/views.h, any number of windows register at a time: a window
// registers at the end of its constructor and unregisters first thing in its destructor.
class DatabaseSwitchView {
public:
    // The database was closed: drop every row, figure and count read from it.
    virtual void databaseClosed() = 0;

protected:
    ~DatabaseSwitchView() = default;
};

void RegisterSwitchView(DatabaseSwitchView* view);
void UnregisterSwitchView(DatabaseSwitchView* view);
// Tells every registered view, in the order they registered (the data module's close).
void TellDatabaseClosed();
