/*
 * Builds the unit list and the prefix search shared by the unit-selection windows. SetUpUnitList
 * binds a read-only query to the database and a grid, ShowUnitList opens it, SetUpUnitSearch binds
 * a second grid to the data module's search results, and RunUnitSearch and GoToSearchResult run a
 * search and move the list to its hit. TUnitSelectionForm wires these to its own widget pointers,
 * so a derived window must set those pointers before calling SetUpUnitSelection.
 */
#include "traininglog/unitlist.h"

#include <QComboBox>
#include <QLabel>

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/dbgrids.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "controls/uiofficeedit2000.h"
#include "controls/xpbutton.h"
#include "traininglog/managerglyphs.h"
#include "traininglog/unitsearch.h"

namespace {

// Columns are appended in the given order after any the grid already has.
void addColumns(TDBGrid* grid, const QList<TUnitListColumn>& columns)
{
    for (const TUnitListColumn& c : columns) {
        TColumn* col = grid->Columns().Add();
        col->SetFieldName(c.Field);
        if (!c.Title.isEmpty())
            col->Title().SetCaption(c.Title);
        col->SetWidth(c.Width);
    }
}

}  // namespace

void SetUpUnitList(TQuery& list, TDataSource& source, TDBGrid* grid, const QString& sql,
                   const QList<TUnitListColumn>& columns)
{
    list.SetReadOnly(true);
    // Without the data module the query has no connection and only its statement is set.
    if (orvServer)
        list.SetConnection(&orvServer->orvDB);
    list.SetSQLText(sql);
    source.SetDataSet(&list);
    grid->SetDataSource(&source);
    grid->SetReadOnly(true);
    grid->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect |
                     dgAlwaysShowSelection);
    addColumns(grid, columns);
}

void ShowUnitList(TQuery& list, TDBGrid* grid)
{
    // The display formats can be set only once the fields exist, that is after the first Open; a
    // list already open keeps its formats.
    if (!list.Active()) {
        list.Open();
        list.FieldByName(QStringLiteral("Datum"))->SetDisplayFormat(FormatSettings().ShortDateFormat);
        list.FieldByName(QStringLiteral("Zeit"))->SetDisplayFormat(QStringLiteral("hh:mm:ss"));
    }
    // Last puts the cursor on the final row, which is the newest unit for a statement ordered by
    // date.
    list.Last();
    grid->setFocus();
}

void SetUpUnitSearch(TDBGrid* results, const QList<TUnitListColumn>& columns, QComboBox* fields)
{
    if (orvServer)
        results->SetDataSource(&orvServer->dsNavSuchen);
    results->SetReadOnly(true);
    results->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    addColumns(results, columns);
    fields->addItems(UnitSearchFields());
    // Index -1 shows no field chosen until a search needs one.
    fields->setCurrentIndex(-1);
}

void RunUnitSearch(QComboBox* fields, const QString& text, QLabel* count)
{
    if (!orvServer)
        return;
    // A search with no field chosen uses the first field and shows that choice.
    if (fields->currentIndex() < 0)
        fields->setCurrentIndex(0);
    // A failing search leaves the result list empty; the count keeps the last one.
    try {
        const int found = SearchUnitsByPrefix(orvServer->navSuchen, fields->currentText(), text);
        // A negative count leaves the label unchanged.
        if (found >= 0)
            count->setText(QString::number(found));
    } catch (const Exception&) {
    }
}

void GoToSearchResult(TQuery& list)
{
    TQuery& found = orvServer->navSuchen;
    // A match needs an open, non-empty result and a list row whose dat_Id equals the result's
    // DAT_ID.
    const bool located = found.Active() && !found.IsEmpty() &&
                         list.Locate(QStringLiteral("dat_Id"), found.FieldByName(QStringLiteral("DAT_ID"))->Value());
    if (!located)
        MessageDlg(LoadStr(msg::NoRecordSelected), mtError, TMsgDlgButtons{mbOK});
}

TUnitSelectionForm::TUnitSelectionForm(QWidget* Owner) : TForm(Owner, Qt::Dialog)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Named so the query can be found by the name ADOTable1.
    ADOTable1.SetName(QStringLiteral("ADOTable1"));
}

TUnitSelectionForm::~TUnitSelectionForm()
{
    // The grids outlive the data source: they let go of it first.
    if (DBGrid1)
        DBGrid1->SetDataSource(nullptr);
    if (DBGrid3)
        DBGrid3->SetDataSource(nullptr);
}

void TUnitSelectionForm::SetUpUnitSelection(const QString& sql, const QList<TUnitListColumn>& columns,
                                            const QList<TUnitListColumn>& searchColumns)
{
    // The list must be set up first, since the navigation handlers below act on ADOTable1.
    SetUpUnitList(ADOTable1, DataSource1, DBGrid1, sql, columns);
    SetUpUnitSearch(DBGrid3, searchColumns, ComboBox1);
    DBGrid3->OnDblClick = Handler(this, &TUnitSelectionForm::XPButton2Click);
    UiOfficeEdit20001->OnChange = Handler(this, &TUnitSelectionForm::UiOfficeEdit20001Change);
    const std::pair<TXPButton*, TManagerGlyph> glyphs[] = {
        {XPButton5, mgFirst}, {XPButton11, mgPrior}, {XPButton6, mgNext}, {XPButton7, mgLast}};
    // Each navigation button gets the picture of its direction.
    for (const auto& [button, glyph] : glyphs)
        button->SetGlyph(ManagerGlyph(glyph));
    XPButton5->OnClick = Handler(this, &TUnitSelectionForm::XPButton5Click);
    XPButton11->OnClick = Handler(this, &TUnitSelectionForm::XPButton11Click);
    XPButton6->OnClick = Handler(this, &TUnitSelectionForm::XPButton6Click);
    XPButton7->OnClick = Handler(this, &TUnitSelectionForm::XPButton7Click);
    XPButton8->OnClick = Handler(this, &TUnitSelectionForm::XPButton8Click);
    XPButton9->OnClick = Handler(this, &TUnitSelectionForm::XPButton9Click);
    XPButton2->OnClick = Handler(this, &TUnitSelectionForm::XPButton2Click);
    // Each showing runs ShowUnitList, which opens the list only the first time but always moves to
    // its last row.
    OnShow = Handler(this, &TUnitSelectionForm::FormShow);
}

void TUnitSelectionForm::FormShow(QObject*)
{
    ShowUnitList(ADOTable1, DBGrid1);
}

void TUnitSelectionForm::XPButton5Click(QObject*)
{
    ADOTable1.First();
}

void TUnitSelectionForm::XPButton11Click(QObject*)
{
    ADOTable1.Prior();
}

void TUnitSelectionForm::XPButton6Click(QObject*)
{
    ADOTable1.Next();
}

void TUnitSelectionForm::XPButton7Click(QObject*)
{
    ADOTable1.Last();
}

void TUnitSelectionForm::XPButton8Click(QObject*)
{
    // OK and Abbrechen only set the modal result; the caller reads the list's current row.
    SetModalResult(mrOk);
}

void TUnitSelectionForm::XPButton9Click(QObject*)
{
    SetModalResult(mrCancel);
}

void TUnitSelectionForm::UiOfficeEdit20001Change(QObject*)
{
    // Each change to the search text runs the search again.
    RunUnitSearch(ComboBox1, UiOfficeEdit20001->text(), Label14);
}

void TUnitSelectionForm::XPButton2Click(QObject*)
{
    GoToSearchResult(ADOTable1);
}
