#pragma once
// What the editing services run for a header click that sorts and for the search bar's actions.
class TExtStringGrid;

// A click on header cell of (real) column ACol sorts: by that column (a second click reverses,
// with UndoSort a third restores the unsorted order), or with SortSettings.IndexShow by the sort
// indexes (Shift appends the column as a further key). True when the click was handled.
bool SortGridByHeaderClick(TExtStringGrid& Grid, int ACol, bool Shift);

// The search bar's edit changed: with SearchFooter.AutoSearch the first match becomes the current
// cell; the edit turns red when there is none.
void GridSearchEditChange(TExtStringGrid& Grid);
// Find next (previous) from the last found cell with the same options.
void GridSearchNext(TExtStringGrid& Grid, bool Backward);
// The highlight button: every occurrence of the edit's text is highlighted while it is down.
void GridSearchHighlight(TExtStringGrid& Grid);
