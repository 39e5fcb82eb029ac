/*
 * Dialog listing routes. On its first showing it fills an in-memory dataset with the planner's
 * routes and shows them read-only in a three-column grid. The continue button hands the current
 * route's id and the planner folder to the route import. Cancel closes the dialog without
 * importing.
 */
#include "exchange/mywayimport.h"

#include "ui_mywayimport.h"

#include <QCoreApplication>

#include "exchange/mywayplanner.h"
#include "exchange/mywayroute.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"

Tmywaydlg* mywaydlg = nullptr;

Tmywaydlg::Tmywaydlg(QWidget* Owner) : TForm(Owner), ui(std::make_unique<Ui::Tmywaydlg>())
{
    ui->setupUi(this);
    DBGrid1 = ui->DBGrid1;
    Button4 = ui->Button4;
    Button1 = ui->Button1;
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~Qt::WindowContextHelpButtonHint);

    // The route id is stored but gets no grid column; Button4Click reads it from the current row.
    ADOQuery1.AddField(QStringLiteral("strec_strecID"), ftInteger);
    ADOQuery1.AddField(QStringLiteral("strec_name"), ftString, 255);
    ADOQuery1.AddField(QStringLiteral("karte_name"), ftString, 255);
    ADOQuery1.AddField(QStringLiteral("strec_laenge"), ftInteger);
    ADOQuery1.CreateDataSet();
    DataSource1.SetDataSet(&ADOQuery1);
    // Whole rows are selected and nothing can be edited, so the current row is the chosen route.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect | dgAlwaysShowSelection) & ~(dgEditing | dgIndicator));
    DBGrid1->SetReadOnly(true);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"strec_name", QT_TRANSLATE_NOOP("Tmywaydlg", "Name"), 190},
                   {"karte_name", QT_TRANSLATE_NOOP("Tmywaydlg", "Kartenname"), 150},
                   {"strec_laenge", QT_TRANSLATE_NOOP("Tmywaydlg", "Länge"), 70}};
    for (const auto& c : columns) {
        TColumn* col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(QCoreApplication::translate("Tmywaydlg", c.title));
        col->SetWidth(c.width);
    }
    DBGrid1->SetDataSource(&DataSource1);
    // Stays disabled until FormShow finds at least one route.
    Button4->setEnabled(false);

    OnShow = Handler(this, &Tmywaydlg::FormShow);
    connect(Button4, &QPushButton::clicked, this, [this, h = Handler(this, &Tmywaydlg::Button4Click)] { h(Button4); });
    connect(Button1, &QPushButton::clicked, this, [this, h = Handler(this, &Tmywaydlg::Button1Click)] { h(Button1); });
}

Tmywaydlg::~Tmywaydlg() = default;

void Tmywaydlg::FormShow(QObject*)
{
    // Stops a second showing from loading the list again.
    if (shown_)
        return;
    shown_ = true;
    ADOQuery1.EmptyDataSet();
    // A planner that cannot be opened is reported, and the list stays empty with the button
    // disabled.
    auto planner = MyWayPlanner::Open(MyWayFolder());
    if (!planner.Ok()) {
        MessageDlg(planner.Error().Text(), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    // Controls stay detached while rows are appended, so the grid repaints once; First selects the
    // first route, and Routes has ordered the routes by name.
    ADOQuery1.DisableControls();
    for (const MyWayRoute& r : planner.Value().Routes()) {
        ADOQuery1.Append();
        ADOQuery1.FieldByName(QStringLiteral("strec_strecID"))->SetAsInteger(r.id);
        ADOQuery1.FieldByName(QStringLiteral("strec_name"))->SetAsString(r.name);
        ADOQuery1.FieldByName(QStringLiteral("karte_name"))->SetAsString(r.mapName);
        ADOQuery1.FieldByName(QStringLiteral("strec_laenge"))->SetAsInteger(r.length);
        ADOQuery1.Post();
    }
    ADOQuery1.First();
    ADOQuery1.EnableControls();
    // Without a route there is nothing to go on with.
    Button4->setEnabled(!ADOQuery1.IsEmpty());
}

void Tmywaydlg::Button4Click(QObject*)
{
    if (ADOQuery1.IsEmpty())
        return;
    const QString folder = MyWayFolder();
    const int id = ADOQuery1.FieldByName(QStringLiteral("strec_strecID"))->AsInteger();
    // The list closes once the click is handled; the marker choice opens above it meanwhile.
    SetModalResult(mrOk);
    // The marker choice runs modally inside this handler, before this dialog closes; its owner is
    // this dialog's parent.
    importMyWayRoute(id, folder, parentWidget());
}

void Tmywaydlg::Button1Click(QObject*)
{
    SetModalResult(mrCancel);
}
