/*
 * Offers the comparison unit selection. It is a TUnitSelectionForm whose list statement, columns
 * and extra handlers are set here, and which draws units that have split rows in blue. After OK
 * the caller reads the chosen unit through ADOTable1dat_Id.
 */
#include "traininglog/vergleichselect.h"

#include "ui_vergleichselect.h"

#include <QPainter>

#include "core/language.h"
#include "core/orvdbserver.h"
#include "platform/vcl/events.h"
#include "controls/flatbuttonkeys.h"

TvergleichSelect* vergleichSelect = nullptr;

// zei_Id carries the unit's own dat_Id when split rows exist and Null otherwise, which is what the
// row drawing tests.
QString ComparisonListSql()
{
    // EXISTS on the split table's unit index in place of a join folded by DISTINCT: the same
    // rows, without reading every split row of the database.
    return QStringLiteral(
        "SELECT daten.dat_Id, daten.Datum, daten.Ort, daten.Meter, daten.Zeit, daten.Hoehendifferenz, form.For_Form, "
        "sportart.Spo_Name, IIf(EXISTS (SELECT zeit.zei_Id FROM zeit WHERE zeit.zei_Id = daten.dat_Id), daten.dat_Id, "
        "Null) AS zei_Id\r\n"
        "FROM (daten INNER JOIN sportart ON daten.Sportart = sportart.Spo_Id) INNER JOIN form ON daten.Form = "
        "form.For_Id\r\n"
        "ORDER BY daten.Datum;");
}

TvergleichSelect::TvergleichSelect(QWidget* Owner)
    : TUnitSelectionForm(Owner), ui(std::make_unique<Ui::TvergleichSelect>())
{
    ui->setupUi(this);
    // The shared setup uses these pointers, so they are all assigned before SetUpUnitSelection.
    DBGrid1 = ui->DBGrid1;
    DBGrid3 = ui->DBGrid3;
    ComboBox1 = ui->ComboBox1;
    UiOfficeEdit20001 = ui->UiOfficeEdit20001;
    Label14 = ui->Label14;
    XPButton2 = ui->XPButton2;
    XPButton5 = ui->XPButton5;
    XPButton11 = ui->XPButton11;
    XPButton6 = ui->XPButton6;
    XPButton7 = ui->XPButton7;
    XPButton8 = ui->XPButton8;
    XPButton9 = ui->XPButton9;
    XPButton10 = ui->XPButton10;

    // Empty titles show the field's own name; the second list gives the search grid's narrower
    // columns.
    SetUpUnitSelection(ComparisonListSql(),
                       {{QStringLiteral("Datum"), QString(), 60},
                        {QStringLiteral("For_Form"), tr("Form"), 66},
                        {QStringLiteral("Spo_Name"), tr("Sportart"), 69},
                        {QStringLiteral("Ort"), QString(), 178},
                        {QStringLiteral("Meter"), QString(), 41},
                        {QStringLiteral("Zeit"), QString(), 47},
                        {QStringLiteral("Hoehendifferenz"), tr("HDiff"), 28}},
                       {{QStringLiteral("Datum"), QString(), 56},
                        {QStringLiteral("Ort"), QString(), 75},
                        {QStringLiteral("Meter"), QString(), 38}});
    // Set after the shared setup, which leaves these two grid events to the window.
    DBGrid1->OnDrawColumnCell = Handler(this, &TvergleichSelect::DBGrid1DrawColumnCell);
    DBGrid1->OnDblClick = Handler(this, &TvergleichSelect::DBGrid1DblClick);
    // Space or Return on a focused button presses it.
    LetKeyboardPressButtons({XPButton5, XPButton11, XPButton6, XPButton7, XPButton8, XPButton9, XPButton10, XPButton2});
    setTabOrder(DBGrid1, ComboBox1);
    setTabOrder(ComboBox1, UiOfficeEdit20001);
    setTabOrder(UiOfficeEdit20001, DBGrid3);
    setTabOrder(DBGrid3, XPButton2);
}

TvergleichSelect::~TvergleichSelect() = default;

int TvergleichSelect::ADOTable1dat_Id() const
{
    // A closed or empty list gives 0.
    if (!ADOTable1.Active() || ADOTable1.IsEmpty())
        return 0;
    return ADOTable1.FieldByName(QStringLiteral("dat_Id"))->AsInteger();
}

void TvergleichSelect::DBGrid1DblClick(QObject* Sender)
{
    // A double click on the list takes the row as with OK.
    XPButton8Click(Sender);
}

void TvergleichSelect::DBGrid1DrawColumnCell(QObject*, const QRect& Rect, int DataCol, TColumn* Column,
                                             TGridDrawState State)
{
    QPainter* canvas = DBGrid1->Canvas();
    const bool withSplits = !ADOTable1.FieldByName(QStringLiteral("zei_Id"))->IsNull();
    const QPen pen = canvas->pen();
    // Selected rows keep the grid's selection pen; others get blue for units with split rows and
    // black otherwise.
    if (!State.testFlag(gdSelected))
        canvas->setPen(withSplits ? QColor(0, 0, 255) : QColor(0, 0, 0));
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
    // The saved pen is put back so the next cell starts from the grid's own pen.
    canvas->setPen(pen);
}
