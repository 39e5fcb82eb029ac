/*
 * The training plan manager and its small two-choice dialog. TTrainForm works on two tables of the
 * data module. Plans are listed in the read-only DBGrid1 and edited in the bound controls; the
 * current plan's units appear in the editable DBGrid2. Flat buttons move, post and cancel directly
 * on those tables. Units are added from existing ones or entered through the entry window, and
 * removed through Tplan_delete; afterwards plan_daten is reloaded or dsPlanDataChange is called.
 * The setters near the top only write shown values and button states. The distance popup converts
 * gesamtMeter into the chosen unit, and the realised flags' display texts are swapped for the
 * window's lifetime.
 */
#include "traininglog/trainform.h"

#include "ui_plandelete.h"
#include "ui_trainform.h"

#include <QActionGroup>
#include <QHash>

#include "controls/flatbuttonkeys.h"
#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "core/unitfieldnames.h"
#include "core/pendingedits.h"
#include "core/orvtools.h"
#include "core/views.h"
#include "platform/report/report.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/dbactns.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "traininglog/datenselect.h"
#include "traininglog/eingabefrm.h"
#include "traininglog/managerglyphs.h"
#include "traininglog/planlogic.h"
#include "traininglog/trainmanprint.h"
#include "traininglog/trainplanwoche.h"

Tplan_delete* plan_delete = nullptr;
TTrainForm* TrainForm = nullptr;

// One dialog with two radio buttons serves both removal (XPButton14) and the choice of how to add
// units (XPButton13, which relabels it).
Tplan_delete::Tplan_delete(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::Tplan_delete>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("plan_delete"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(size());
    Label1 = ui->Label1;
    RadioButton1 = ui->RadioButton1;
    RadioButton2 = ui->RadioButton2;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
}

Tplan_delete::~Tplan_delete() = default;

TTrainForm::TTrainForm(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::TTrainForm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TrainForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DBGrid1 = ui->DBGrid1;
    DBGrid2 = ui->DBGrid2;
    DBEdit1 = ui->DBEdit1;
    DBEdit2 = ui->DBEdit2;
    DBMemo1 = ui->DBMemo1;
    DBCheckBox1 = ui->DBCheckBox1;
    DBComboBox1 = ui->DBComboBox1;
    Edit1 = ui->Edit1;
    Edit2 = ui->Edit2;
    Label4 = ui->Label4;
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    XPButton3 = ui->XPButton3;
    XPButton4 = ui->XPButton4;
    XPButton5 = ui->XPButton5;
    XPButton6 = ui->XPButton6;
    XPButton7 = ui->XPButton7;
    XPButton8 = ui->XPButton8;
    XPButton9 = ui->XPButton9;
    XPButton10 = ui->XPButton10;
    XPButton11 = ui->XPButton11;
    XPButton12 = ui->XPButton12;
    XPButton13 = ui->XPButton13;
    XPButton14 = ui->XPButton14;
    XPButton15 = ui->XPButton15;
    XPButton16 = ui->XPButton16;
    XPButton19 = ui->XPButton19;
    XPButton20 = ui->XPButton20;
    XPButton21 = ui->XPButton21;
    XPButton22 = ui->XPButton22;
    PopupMenu6 = new QMenu(this);
    PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
    SetFlatMenuStyle(PopupMenu6);
    connect(PopupMenu6, &QMenu::triggered, this, [this](QAction* a) { distanceUnitClick(a); });

    DBCheckBox1->SetValueChecked(tr("Wahr"));
    DBCheckBox1->SetValueUnchecked(tr("Falsch"));
    DBComboBox1->SetItems({QStringLiteral("VP1"), QStringLiteral("VP2"), QStringLiteral("WP"), QStringLiteral("ÜP")});
    // The realised flags read "Wahr" and "Falsch", as the grid's pick list offers them.
    const QString yesNo = tr("Wahr") + QLatin1Char(';') + tr("Falsch");
    // The fields belong to the shared data module and outlive this window. Their previous display
    // texts go into flagTexts_, and the destructor writes them back.
    if (orvServer)
        for (TField* flag : {orvServer->Plan.FieldByName(QStringLiteral("pla_Realisiert")),
                             orvServer->plan_daten.FieldByName(QStringLiteral("pld_realisiert"))}) {
            flagTexts_.append({flag, flag->DisplayValues()});
            flag->SetDisplayValues(yesNo);
        }
    // Each bound control's data source name is resolved through the data module.
    BindDataControls(this, [](const QString& n) { return orvServer ? orvServer->FindDataSource(n) : nullptr; });
    if (orvServer)
        AskAtCloseAbout(*this, {&orvServer->Plan, &orvServer->plan_daten});

    struct Col {
        const char* field;
        const char* title;
        int width;
        bool editable;
    };
    if (orvServer)
        DBGrid1->SetDataSource(&orvServer->dsPlan);
    // Plans are edited through the fields below, not in the grid.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(dgTitles | dgIndicator | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    for (const Col c : {Col{"pla_Name", QT_TR_NOOP("Name"), 150, false},
                        Col{"pla_Realisiert", QT_TR_NOOP("Realisiert"), 60, false}}) {
        TColumn* col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(tr(c.title));
        col->SetWidth(c.width);
    }

    if (orvServer)
        DBGrid2->SetDataSource(&orvServer->dsPlan_daten);
    // Tab leaves the grid (the arrow keys move between its cells): most of its columns are read-only,
    // and Tab kept in the cells would never reach the buttons behind it.
    DBGrid2->SetOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                        dgAlwaysShowSelection);
    // Only Woche, pld_realisiert and Streckenbeschreibung can be edited in the units grid.
    const Col unitColumns[] = {{"Woche", QT_TR_NOOP("Woche"), 44, true},
                               {"Tag", QT_TR_NOOP("Tag"), 30, false},
                               {"Datum", QT_TR_NOOP("Datum"), 72, false},
                               {"pld_realisiert", QT_TR_NOOP("Realisiert"), 62, true},
                               {"SportName", QT_TR_NOOP("Sportart"), 70, false},
                               {"Ort", QT_TR_NOOP("Ort"), 90, false},
                               {"Meter", QT_TR_NOOP("Meter"), 50, false},
                               {"Zeit", QT_TR_NOOP("Zeit"), 58, false},
                               {"belArtName", QT_TR_NOOP("Bel.art"), 70, false},
                               {"belStufeName", QT_TR_NOOP("Bel.stufe"), 60, false},
                               {"formName", QT_TR_NOOP("Form"), 60, false},
                               {"Hoehendifferenz", QT_TR_NOOP("HDiff"), 36, false},
                               {"Puls", QT_TR_NOOP("Puls"), 36, false},
                               {"Streckenbeschreibung", QT_TR_NOOP("Streckenbeschreibung"), 160, true}};
    // A unit's field is titled by its one name (the German window keeps its own wording).
    const auto unitField = [](const QString& column) {
        // Grid columns holding lookups are mapped to the unit's field names. "belArtName" gives
        // "Belastungsart", while "Meter" passes through unchanged; the translated title is the
        // fallback passed to UnitFieldName.
        static const QHash<QString, QString> lookups = {
            {QStringLiteral("SportName"), QStringLiteral("Sportart")},
            {QStringLiteral("belArtName"), QStringLiteral("Belastungsart")},
            {QStringLiteral("belStufeName"), QStringLiteral("Belastungsstufe")},
            {QStringLiteral("formName"), QStringLiteral("Form")}};
        return lookups.value(column, column);
    };
    for (const Col& c : unitColumns) {
        TColumn* col = DBGrid2->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(UnitFieldName(unitField(col->FieldName()), tr(c.title)));
        col->SetWidth(c.width);
        col->SetReadOnly(!c.editable);
    }
    QFont bold = DBGrid2->font();
    bold.setBold(true);
    // Columns 0 and 1 are Woche and Tag.
    DBGrid2->Columns()[0]->SetFont(bold);
    DBGrid2->Columns()[1]->SetFont(bold);
    // Column 3 is pld_realisiert; its pick list offers the same texts as the flag's display
    // values.
    DBGrid2->Columns()[3]->SetPickList({tr("Wahr"), tr("Falsch")});
    DBGrid2->OnDblClick = Handler(this, &TTrainForm::DBGrid2DblClick);

    const std::pair<TXPButton*, TManagerGlyph> glyphs[] = {
        {XPButton1, mgFirst},     {XPButton2, mgPrior},   {XPButton3, mgNext},  {XPButton4, mgLast},
        {XPButton7, mgNew},       {XPButton8, mgDelete},  {XPButton15, mgPost}, {XPButton16, mgCancel},
        {XPButton9, mgFirst},     {XPButton10, mgPrior},  {XPButton11, mgNext}, {XPButton12, mgLast},
        {XPButton13, mgAddUnits}, {XPButton14, mgDelete}, {XPButton21, mgPost}, {XPButton20, mgCancel},
        {XPButton6, mgHelp}};
    for (const auto& [button, glyph] : glyphs)
        button->SetGlyph(ManagerGlyph(glyph));
    XPButton1->OnClick = Handler(this, &TTrainForm::XPButton1Click);
    XPButton2->OnClick = Handler(this, &TTrainForm::XPButton2Click);
    XPButton3->OnClick = Handler(this, &TTrainForm::XPButton3Click);
    XPButton4->OnClick = Handler(this, &TTrainForm::XPButton4Click);
    XPButton5->OnClick = Handler(this, &TTrainForm::XPButton5Click);
    XPButton6->OnClick = Handler(this, &TTrainForm::XPButton6Click);
    XPButton7->OnClick = Handler(this, &TTrainForm::XPButton7Click);
    XPButton8->OnClick = Handler(this, &TTrainForm::XPButton8Click);
    XPButton9->OnClick = Handler(this, &TTrainForm::XPButton9Click);
    XPButton10->OnClick = Handler(this, &TTrainForm::XPButton10Click);
    XPButton11->OnClick = Handler(this, &TTrainForm::XPButton11Click);
    XPButton12->OnClick = Handler(this, &TTrainForm::XPButton12Click);
    XPButton13->OnClick = Handler(this, &TTrainForm::XPButton13Click);
    XPButton14->OnClick = Handler(this, &TTrainForm::XPButton14Click);
    XPButton15->OnClick = Handler(this, &TTrainForm::XPButton15Click);
    XPButton16->OnClick = Handler(this, &TTrainForm::XPButton16Click);
    XPButton19->OnClick = Handler(this, &TTrainForm::XPButton19Click);
    XPButton20->OnClick = Handler(this, &TTrainForm::XPButton20Click);
    XPButton21->OnClick = Handler(this, &TTrainForm::XPButton21Click);
    XPButton22->OnClick = Handler(this, &TTrainForm::XPButton22Click);
    OnShow = Handler(this, &TTrainForm::FormShow);

    // The keyboard reaches every button in the order of the work: the plan list and its moving, new
    // and delete buttons, the plan's fields with their save and cancel, the distance units, the
    // units with their buttons, grid, save and cancel, then overview, print and help. A focused flat
    // button answers Space and Return itself.
    LetKeyboardPressButtons({XPButton1,  XPButton2,  XPButton3,  XPButton4,  XPButton7,  XPButton8,  XPButton15,
                             XPButton16, XPButton22, XPButton9,  XPButton10, XPButton11, XPButton12, XPButton13,
                             XPButton14, XPButton21, XPButton20, XPButton5,  XPButton19, XPButton6});
    QWidget* order[] = {DBGrid1,    XPButton1,  XPButton2,   XPButton3,   XPButton4,  XPButton7,  XPButton8,
                        DBEdit1,    DBEdit2,    DBCheckBox1, DBComboBox1, DBMemo1,    XPButton15, XPButton16,
                        XPButton22, XPButton9,  XPButton10,  XPButton11,  XPButton12, XPButton13, XPButton14,
                        DBGrid2,    XPButton21, XPButton20,  XPButton5,   XPButton19, XPButton6};
    // Chains each widget to the next: the 27 widgets give 26 pairs.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    DBMemo1->setTabChangesFocus(true);
    // The converted total and its unit are shown only and take no focus.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit2->setFocusPolicy(Qt::NoFocus);
    // Save and cancel start disabled until setPostButtonsEnabled or setUnitButtonsEnabled turns
    // them on.
    XPButton15->setEnabled(false);
    XPButton16->setEnabled(false);
    XPButton20->setEnabled(false);
    XPButton21->setEnabled(false);

    RegisterView<PlanManagerView>(this);
}

TTrainForm::~TTrainForm()
{
    UnregisterView<PlanManagerView>(this);
    // Without the manager no plan's units are held: a delete or the next open reads none.
    if (orvServer && orvServer->plan_daten.Active())
        orvServer->dsPlanDataChange(nullptr, nullptr);
    for (const auto& [flag, texts] : flagTexts_)
        flag->SetDisplayValues(texts);
    // The grids are detached from the data module's sources before the window goes.
    DBGrid1->SetDataSource(nullptr);
    DBGrid2->SetDataSource(nullptr);
}

// ---------------------------------------------------------------------------------------------
// What the plan rules show.

void TTrainForm::setEdit1(const QString& text)
{
    Edit1->setText(text);
}

void TTrainForm::setEdit2(const QString& text)
{
    Edit2->setText(text);
}

void TTrainForm::setLabel4(const QString& text)
{
    Label4->setText(text);
}

void TTrainForm::setTotalMeters(qint64 meters)
{
    // Only stored here. The conversion into a unit happens when a popup item is clicked.
    gesamtMeter = meters;
}

void TTrainForm::checkPopupMenu6First()
{
    const QList<QAction*> items = PopupMenu6->actions();
    if (!items.isEmpty())
        items.first()->setChecked(true);
}

void TTrainForm::setPostButtonsEnabled(bool enabled)
{
    XPButton15->setEnabled(enabled);
    XPButton16->setEnabled(enabled);
}

void TTrainForm::setUnitButtonsEnabled(bool enabled)
{
    XPButton20->setEnabled(enabled);
    XPButton21->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// Showing, the distance units.

void TTrainForm::FormShow(QObject*)
{
    // The total is zeroed before the data module works out the plan's figures afresh.
    gesamtMeter = 0;
    fillPopupMenu6();
    if (!orvServer || !orvServer->plan_daten.Active())
        return;
    // Re-reads the units, so changes made while the window was hidden show.
    orvServer->plan_daten.Refresh();
    // The totals of the plan shown, also when the window is shown again on the same plan.
    orvServer->dsPlanDataChange(nullptr, nullptr);
    orvServer->dsPlanStateChange(nullptr);
}

void TTrainForm::fillPopupMenu6()
{
    PopupMenu6->clear();
    // The group is parented to the menu and makes the unit items exclusive.
    auto* group = new QActionGroup(PopupMenu6);
    group->setExclusive(true);
    if (orvServer)
        for (const QString& name : DistanceUnitNames(orvServer->distancespeed)) {
            QAction* item = PopupMenu6->addAction(name);
            item->setCheckable(true);
            group->addAction(item);
        }
    checkPopupMenu6First();
}

void TTrainForm::distanceUnitClick(QAction* item)
{
    double factor = 0;
    // An unknown unit changes nothing, neither the check nor the shown total.
    if (!orvServer || !DistanceUnitFactor(orvServer->distancespeed, item->text(), factor))
        return;
    item->setChecked(true);
    // With a factor of 0.001, for example, 12500 meters shows as 12.5.
    Edit1->setText(FloatToStr(double(gesamtMeter) * factor));
    Label4->setText(item->text() + QLatin1Char(':'));
}

QString TTrainForm::distanceUnitName() const
{
    // With fewer than two units, no name goes to the print.
    if (PopupMenu6->actions().size() < 2)
        return QString();
    // The unit name is read back from the label, so "km:" gives "km".
    QString name = Label4->text();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

void TTrainForm::XPButton22Click(QObject*)
{
    // Refilled on each opening so that changed units appear; this also moves the check back to the
    // first unit.
    fillPopupMenu6();
    PopupUnder(PopupMenu6, XPButton22);
}

// ---------------------------------------------------------------------------------------------
// Plans.

void TTrainForm::XPButton1Click(QObject*)
{
    orvServer->Plan.First();
}

void TTrainForm::XPButton2Click(QObject*)
{
    orvServer->Plan.Prior();
}

void TTrainForm::XPButton3Click(QObject*)
{
    orvServer->Plan.Next();
}

void TTrainForm::XPButton4Click(QObject*)
{
    orvServer->Plan.Last();
}

void TTrainForm::XPButton7Click(QObject*)
{
    orvServer->Plan.Insert();
    FocusNewRecord(&orvServer->Plan, ui->Panel1);
}

void TTrainForm::XPButton8Click(QObject*)
{
    TTable& plans = orvServer->Plan;
    // An empty table has nothing to delete, except a new plan still being inserted, which Delete
    // discards.
    if (!plans.Active() || (plans.IsEmpty() && plans.State() != dsInsert))
        return;
    if (MessageDlg(LoadStr(msg::ConfirmDeletePlan), mtConfirmation, mbYesNo) == mrYes)
        plans.Delete();
}

void TTrainForm::XPButton15Click(QObject*)
{
    if (orvServer->Plan.Editing())
        orvServer->Plan.Post();
}

void TTrainForm::XPButton16Click(QObject*)
{
    if (orvServer->Plan.Editing())
        orvServer->Plan.Cancel();
}

void TTrainForm::XPButton5Click(QObject*)
{
    ModalForm<TtrainplanWoche> overview(trainplanWoche, this);
    overview->ShowModal();
}

void TTrainForm::XPButton6Click(QObject*)
{
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Trainingsplanmanager"), callHelp);
}

void TTrainForm::XPButton19Click(QObject*)
{
    TTable& plans = orvServer->Plan;
    // What is typed into the plan is printed: it is saved first.
    plans.CheckBrowseMode();
    // The plan's position is kept because the filter below narrows the table.
    const TBookmark keep = plans.GetBookmark();
    const QString unitName = distanceUnitName();
    // Clears the filter and returns to the kept plan, on both the normal and the failing path.
    auto restore = [&plans, &keep] {
        plans.SetFilter(QString());
        plans.SetFiltered(false);
        if (plans.BookmarkValid(keep))
            plans.GotoBookmark(keep);
    };
    try {
        if (plans.Active() && !plans.IsEmpty()) {
            // Plan 7, for example, gives "pla_id = 7", so the report sees only the current plan.
            plans.SetFilter(QStringLiteral("pla_id = ") +
                            QString::number(plans.FieldByName(QStringLiteral("pla_ID"))->AsInteger()));
            plans.SetFiltered(true);
            std::unique_ptr<TReport> print = BuildTrainManPrint(*orvServer, unitName);
            print->Preview(this);
        } else {
            MessageDlg(LoadStr(msg::NoPlan), mtInformation, TMsgDlgButtons{mbOK});
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// ---------------------------------------------------------------------------------------------
// Plan units.

void TTrainForm::XPButton9Click(QObject*)
{
    orvServer->plan_daten.First();
}

void TTrainForm::XPButton10Click(QObject*)
{
    orvServer->plan_daten.Prior();
}

void TTrainForm::XPButton11Click(QObject*)
{
    orvServer->plan_daten.Next();
}

void TTrainForm::XPButton12Click(QObject*)
{
    orvServer->plan_daten.Last();
}

void TTrainForm::XPButton20Click(QObject*)
{
    if (orvServer->plan_daten.Editing())
        orvServer->plan_daten.Cancel();
}

void TTrainForm::XPButton21Click(QObject*)
{
    if (orvServer->plan_daten.Editing())
        orvServer->plan_daten.Post();
}

void TTrainForm::XPButton14Click(QObject*)
{
    TDataSet& units = orvServer->plan_daten;
    // Without a saved plan unit there is nothing to remove.
    if (!units.Active() || units.IsEmpty() || orvServer->Plan.Editing())
        return;
    // A pending edit in the units grid is posted before the dialog.
    units.CheckBrowseMode();
    ModalForm<Tplan_delete> dialog(plan_delete, this);
    if (dialog->ShowModal() != mrOk)
        return;
    RemovePlanUnit(*orvServer,
                   dialog->RadioButton2->isChecked() ? TPlanUnitRemoval::DeleteUnit : TPlanUnitRemoval::FromThisPlan);
    // The plan's figures are worked out again after the removal.
    orvServer->dsPlanDataChange(nullptr, nullptr);
}

void TTrainForm::XPButton13Click(QObject*)
{
    bool existing = true;
    {
        // The dialog is closed by the end of the block, before any data work starts.
        ModalForm<Tplan_delete> dialog(plan_delete, this);
        dialog->RadioButton1->setText(LoadStr(msg::InsertExistingUnit));
        dialog->RadioButton2->setText(LoadStr(msg::InsertNewUnit));
        dialog->setWindowTitle(LoadStr(msg::InsertPlanUnit));
        if (dialog->ShowModal() != mrOk)
            return;
        // RadioButton1 now reads "existing unit".
        existing = dialog->RadioButton1->isChecked();
    }
    // Units are linked to a saved plan only.
    if (!PostCurrentPlan(*orvServer)) {
        MessageDlg(LoadStr(msg::NoPlan), mtInformation, TMsgDlgButtons{mbOK});
        return;
    }
    if (existing)
        insertExistingUnits();
    else
        insertNewUnit();
}

void TTrainForm::insertExistingUnits()
{
    QStringList ids;
    {
        ModalForm<TDatenSelect> selection(DatenSelect, this);
        // A cancelled selection leaves ids empty, and AddUnitsToPlan is called with an empty list.
        if (selection->ShowModal() == mrOk)
            ids = selection->selectedIds;
    }
    try {
        AddUnitsToPlan(*orvServer, ids);
    } catch (...) {
        // The units are reloaded whether the adding succeeds or fails.
        ReloadPlanUnits(*orvServer);
        throw;
    }
    ReloadPlanUnits(*orvServer);
}

void TTrainForm::insertNewUnit()
{
    TDataSet& daten = orvServer->daten;
    // The unit the entry window holds in edit is asked about first; Abbrechen there ends here
    // with it still in edit.
    try {
        daten.Insert();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        MessageDlg(LoadStr(msg::PlanUnitEntryError), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    // The unit and its link to the plan are stored together ("Schließen", or Ja when the window
    // is closed otherwise); when that fails the unit is dropped and the window closes.
    auto store = [&daten] {
        try {
            PostNewPlanUnit(*orvServer);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception&) {
            MessageDlg(LoadStr(msg::PlanUnitEntryError), mtError, TMsgDlgButtons{mbOK});
            if (daten.Editing())
                daten.Cancel();
        }
    };
    try {
        ModalForm<TeingabeWin> window(eingabeWin, this);
        // The entry window gets the store step and runs it on its own closing path.
        window->EnterNewUnit(store);
        window->ShowModal();
    } catch (...) {
        // A unit still in edit after the window, whether stored or not, is cancelled, and the
        // plan's units are reloaded on both paths.
        if (daten.Editing())
            daten.Cancel();
        ReloadPlanUnits(*orvServer);
        throw;
    }
    if (daten.Editing())
        daten.Cancel();
    ReloadPlanUnits(*orvServer);
}

void TTrainForm::DBGrid2DblClick(QObject*)
{
    TDataSet& units = orvServer->plan_daten;
    if (!units.Active() || units.IsEmpty())
        return;
    // Posts a pending edit in the units grid before leaving it.
    units.CheckBrowseMode();
    TDataSet& daten = orvServer->daten;
    // Re-reading daten would drop the entry window's pending edit: it is asked about first.
    if (!orvServer->leaveUnitEdit())
        return;
    // Reopening daten re-reads it, so the unit linked by pld_DatenID can be located.
    daten.Close();
    daten.Open();
    daten.Locate(QStringLiteral("dat_id"), units.FieldByName(QStringLiteral("pld_DatenID"))->AsString());
    {
        ModalForm<TeingabeWin> window(eingabeWin, this);
        window->ShowModal();
    }
    // Reopened so edits made in the entry window show, then the plan's figures are worked out
    // again.
    units.Close();
    units.Open();
    orvServer->dsPlanDataChange(nullptr, nullptr);
}
