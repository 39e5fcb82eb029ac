/*
 * Builds the unit selection window on the shared unit-selection base: it binds the designer's
 * controls, passes the unit statement and two column lists, and wires adding and removing picks.
 * XPButton1Click appends the grid's current unit to ListBox1 and its dat_Id to selectedIds in the
 * same step, and XPButton4Click removes from both at one index, so line i of the list belongs to
 * selectedIds[i].
 */
#include "traininglog/datenselect.h"

#include "ui_datenselect.h"

#include "core/language.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "platform/vcl/events.h"
#include "controls/flatbuttonkeys.h"
#include "traininglog/managerglyphs.h"

TDatenSelect* DatenSelect = nullptr;

QString UnitSelectionSql()
{
    // The LEFT JOINs keep units whose form or sport has no row; the aliases formName and sportName
    // are the names the grid columns and XPButton1Click read.
    return QStringLiteral(
        "SELECT daten.dat_Id, daten.Datum, daten.Startzeit, form.For_Form AS formName, sportart.Spo_Name AS sportName, "
        "daten.Ort, daten.Meter, daten.Zeit, daten.Hoehendifferenz\r\n"
        "FROM (daten LEFT JOIN form ON daten.Form = form.For_Id) LEFT JOIN sportart ON daten.Sportart = "
        "sportart.Spo_Id\r\n"
        "ORDER BY daten.Datum, daten.Startzeit;");
}

TDatenSelect::TDatenSelect(QWidget* Owner) : TUnitSelectionForm(Owner), ui(std::make_unique<Ui::TDatenSelect>())
{
    ui->setupUi(this);
    DBGrid1 = ui->DBGrid1;
    DBGrid3 = ui->DBGrid3;
    ListBox1 = ui->ListBox1;
    ComboBox1 = ui->ComboBox1;
    UiOfficeEdit20001 = ui->UiOfficeEdit20001;
    Label14 = ui->Label14;
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    XPButton4 = ui->XPButton4;
    XPButton5 = ui->XPButton5;
    XPButton11 = ui->XPButton11;
    XPButton6 = ui->XPButton6;
    XPButton7 = ui->XPButton7;
    XPButton8 = ui->XPButton8;
    XPButton9 = ui->XPButton9;
    XPButton10 = ui->XPButton10;

    // Each column is given as field name, caption and width.
    SetUpUnitSelection(UnitSelectionSql(),
                       {{QStringLiteral("Datum"), tr("Datum"), 76},
                        {QStringLiteral("formName"), tr("Form"), 70},
                        {QStringLiteral("sportName"), tr("Sportart"), 70},
                        {QStringLiteral("Ort"), tr("Ort"), 120},
                        {QStringLiteral("Meter"), tr("Meter"), 50},
                        {QStringLiteral("Zeit"), tr("Zeit"), 62},
                        {QStringLiteral("Hoehendifferenz"), tr("HDiff"), 36}},
                       {{QStringLiteral("Datum"), tr("Datum"), 70},
                        {QStringLiteral("Ort"), tr("Ort"), 110},
                        {QStringLiteral("Meter"), tr("Meter"), 50}});
    // A double click on the unit grid adds the unit just as the "Hinzufügen" button does.
    DBGrid1->OnDblClick = Handler(this, &TDatenSelect::XPButton1Click);
    XPButton1->SetGlyph(ManagerGlyph(mgNew));
    XPButton4->SetGlyph(ManagerGlyph(mgDelete));
    XPButton1->OnClick = Handler(this, &TDatenSelect::XPButton1Click);
    XPButton4->OnClick = Handler(this, &TDatenSelect::XPButton4Click);
    LetKeyboardPressButtons({XPButton5, XPButton11, XPButton6, XPButton7, XPButton1, XPButton4, XPButton2, XPButton8,
                             XPButton9, XPButton10});
    QWidget* order[] = {DBGrid1,   XPButton5,         XPButton11, XPButton6, XPButton7, XPButton1, ListBox1,  XPButton4,
                        ComboBox1, UiOfficeEdit20001, DBGrid3,    XPButton2, XPButton8, XPButton9, XPButton10};
    // Each widget is chained to the one before it, giving the tab order from the unit grid down to
    // the last button.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

TDatenSelect::~TDatenSelect() = default;

void TDatenSelect::XPButton1Click(QObject*)
{
    // Without a current unit (an empty list) there is nothing to add.
    if (!ADOTable1.Active() || ADOTable1.IsEmpty())
        return;
    auto text = [this](const char* field) { return ADOTable1.FieldByName(QString::fromLatin1(field))->AsString(); };
    // A line reads form, " - ", sport, the BlockNameOn text and the date; a unit without a form or
    // sport leaves that part empty.
    ListBox1->addItem(text("formName") + QStringLiteral(" - ") + text("sportName") + LoadStr(msg::BlockNameOn) +
                      text("Datum"));
    selectedIds << text("dat_Id");
}

void TDatenSelect::XPButton4Click(QObject*)
{
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->isSelected()) {
            // takeItem hands the item over, so it is deleted here; removing the same index from
            // selectedIds keeps both lists aligned, and only the first selected line is removed.
            delete ListBox1->takeItem(row);
            selectedIds.removeAt(row);
            return;
        }
    }
}
