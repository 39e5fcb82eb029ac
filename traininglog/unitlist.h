#pragma once
// The unit list of the unit-selection windows and the prefix search beside it: the read-only
// list of every training unit in a grid, opened with the program's date format and standing on
// the newest unit, and the search over the data module's navSuchen in a second grid, whose
// result the list can move to.
//
// TUnitSelectionForm is what the two unit-selection windows ("Einheiten auswählen" and
// "Vergleichseinheit auswählen") share: the list, the search, the four navigation buttons, OK and
// "Abbrechen", with one body for each handler both windows have.
#include <QList>
#include <QString>

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/vcl/forms.h"

class QComboBox;
class QLabel;
class TDBGrid;
class TUiOfficeEdit2000;
class TXPButton;

// A column of a list: the field, its title (empty: the field's own) and its width in pixels.
struct TUnitListColumn {
    QString Field;
    QString Title;
    int Width = 64;
};

// Connects the read-only list query with the statement to the program's database, shows it
// through the data source in the grid (whole rows selected) with the columns.
void SetUpUnitList(TQuery& list, TDataSource& source, TDBGrid* grid, const QString& sql,
                   const QList<TUnitListColumn>& columns);

// Opens the list the first time (date and time in the program's formats), moves to its newest
// unit and gives the grid the focus.
void ShowUnitList(TQuery& list, TDBGrid* grid);

// Shows the search result in the grid with the columns and offers the search fields, none chosen.
void SetUpUnitSearch(TDBGrid* results, const QList<TUnitListColumn>& columns, QComboBox* fields);

// Searches for the text in the chosen field (the first one when none is chosen) and shows the
// number of matches. A search that fails leaves the result list empty and the count as it was.
void RunUnitSearch(QComboBox* fields, const QString& text, QLabel* count);

// Moves the list to the unit the search result stands on; without one the user is told that no
// record is selected.
void GoToSearchResult(TQuery& list);

class TUnitSelectionForm : public TForm {
public:
    explicit TUnitSelectionForm(QWidget* Owner);
    ~TUnitSelectionForm() override;

    TQuery ADOTable1;
    TDataSource DataSource1;
    // The window's widgets of these names, set by the window once its form is built.
    TDBGrid* DBGrid1 = nullptr;
    TDBGrid* DBGrid3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TUiOfficeEdit2000* UiOfficeEdit20001 = nullptr;
    QLabel* Label14 = nullptr;
    TXPButton* XPButton2 = nullptr;   // take the search result over
    TXPButton* XPButton5 = nullptr;   // first
    TXPButton* XPButton11 = nullptr;  // prior
    TXPButton* XPButton6 = nullptr;   // next
    TXPButton* XPButton7 = nullptr;   // last
    TXPButton* XPButton8 = nullptr;   // "OK"
    TXPButton* XPButton9 = nullptr;   // "Abbrechen"
    TXPButton* XPButton10 = nullptr;  // "Hilfe" (no action)

    void FormShow(QObject* Sender);
    void XPButton5Click(QObject* Sender);
    void XPButton11Click(QObject* Sender);
    void XPButton6Click(QObject* Sender);
    void XPButton7Click(QObject* Sender);
    void XPButton8Click(QObject* Sender);
    void XPButton9Click(QObject* Sender);
    void UiOfficeEdit20001Change(QObject* Sender);
    void XPButton2Click(QObject* Sender);

protected:
    // Once the widgets are set: the list with its statement and columns, the search with its
    // columns, the navigation buttons' pictures, and the shared handlers bound to their events
    // (the result grid's double click takes its result over).
    void SetUpUnitSelection(const QString& sql, const QList<TUnitListColumn>& columns,
                            const QList<TUnitListColumn>& searchColumns);
};
