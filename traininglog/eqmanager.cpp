/*
 * Runs the equipment manager dialog: a category tree of the equipment table, data-bound fields for
 * the current item, and a usage panel summed from the units linked to that item. FormShow clears
 * the table's filter, then rebuilds the tree, recomputes the usage and selects the current item's
 * node; the refresh action repeats those three steps in the same order. The tree and the table
 * follow each other both ways: a click locates the item, and synchronizeOverview moves the
 * selection while treeBusy_ is set, so that move locates nothing. The usage panel reads the shared
 * eqdetail query, and a double-click takes the unit from that query's current row.
 */
#include "traininglog/eqmanager.h"

#include "ui_eqmanager.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>

#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/orvdbserver.h"
#include "core/pendingedits.h"
#include "core/views.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/events.h"
#include "traininglog/categorytree.h"
#include "traininglog/equipmentlinks.h"
#include "traininglog/managerglyphs.h"

// Points to the open manager, if there is one; the destructor clears it only while it still points
// to this form, so a newer instance stays registered.
TeqManager* eqManager = nullptr;

namespace {

// Passes both 64-bit values through ClampedBar before they reach the int-based bar, so callers can
// hand in kilometres or row counts unchanged.
void setBar(QProgressBar* bar, qint64 maximum, qint64 position)
{
    const TBarRange r = ClampedBar(maximum, position);
    bar->setRange(0, r.Maximum);
    bar->setValue(r.Position);
}

}  // namespace

TeqManager::TeqManager(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::TeqManager>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog keeps the size of its designed layout and cannot be resized.
    setFixedSize(size());
    TreeView1 = ui->TreeView1;
    DBEdit1 = ui->DBEdit1;
    DBEdit2 = ui->DBEdit2;
    DBEdit3 = ui->DBEdit3;
    DBDateTimePicker1 = ui->DBDateTimePicker1;
    DBEdit4 = ui->DBEdit4;
    DBCheckBox1 = ui->DBCheckBox1;
    Label4 = ui->Label4;
    Label5 = ui->Label5;
    Label6 = ui->Label6;
    Label8 = ui->Label8;
    ProgressBar1 = ui->ProgressBar1;
    ProgressBar2 = ui->ProgressBar2;
    DBGrid2 = ui->DBGrid2;

    // Each list holds semicolon-separated alternatives, English and German words for the stored
    // boolean.
    DBCheckBox1->SetValueChecked(QStringLiteral("True;Yes;On;Wahr"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("False;No;Off;Falsch"));
    SetUpCategoryTree(TreeView1);

    DBGrid2->SetReadOnly(true);
    DBGrid2->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect |
                        dgAlwaysShowSelection);
    struct Col {
        const char* field;
        const char* title;
        int width;
    };
    // Date, distance and time get the room their texts take in this font.
    for (const Col c : {Col{"Datum", QT_TR_NOOP("Datum"), 72}, Col{"sportName", QT_TR_NOOP("Sportart"), 81},
                        Col{"formName", QT_TR_NOOP("Form"), 53}, Col{"Ort", QT_TR_NOOP("Ort"), 102},
                        Col{"Meter", QT_TR_NOOP("Meter"), 44}, Col{"Zeit", QT_TR_NOOP("Zeit"), 58}}) {
        TColumn* col = DBGrid2->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        if (c.title)
            col->Title().SetCaption(tr(c.title));
        col->SetWidth(c.width);
    }
    DBGrid2->OnDblClick = Handler(this, &TeqManager::DBGrid2DblClick);

    createActions();
    // Without a server the form still opens, but its data controls stay unbound and no close-time
    // question is registered for the equipment table.
    if (orvServer) {
        BindDataControls(this, [](const QString& name) { return orvServer->FindDataSource(name); });
        AskAtCloseAbout(*this, {&orvServer->equipment});
    }

    // treeBusy_ is handed over by reference, so selection changes made while fillTreeView or
    // synchronizeOverview run do not locate a record.
    BindCategoryTreeClick(TreeView1, treeBusy_, Handler(this, &TeqManager::TreeView1Click));
    OnShow = Handler(this, &TeqManager::FormShow);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RegisterView<EquipmentManagerView>(this);
}

TeqManager::~TeqManager()
{
    UnregisterView<EquipmentManagerView>(this);
    if (eqManager == this)
        eqManager = nullptr;
}

void TeqManager::createActions()
{
    ActionManager1 = new TActionList(this);
    ActionManager1->setObjectName(QStringLiteral("ActionManager1"));
    ImageList1 = new TImageList(this, 16, 16);
    AddDataSetActionImages(ImageList1);
    // The two extra glyphs are appended after the data-set images, and their indices are kept for
    // the refresh and help actions.
    const int refreshImage = ImageList1->Add(QPixmap::fromImage(ManagerGlyph(mgRefresh)));
    const int helpImage = ImageList1->Add(QPixmap::fromImage(ManagerGlyph(mgHelp)));
    ActionManager1->SetImages(ImageList1);

    // The items' actions carry the standard hints.
    const TDataSetActions items =
        CreateDataSetActions(ActionManager1, DataSetActionNames(1), orvServer ? &orvServer->dsEquipment : nullptr);
    std::tie(DataSetFirst1, DataSetPrior1, DataSetNext1, DataSetLast1, DataSetInsert1, DataSetDelete1, DataSetPost1,
             DataSetCancel1) = items.Tuple();
    FocusNewRecordOnInsert(DataSetInsert1, [this] { return ui->GroupBox1; });
    Action2 = new TAction(ActionManager1, QStringLiteral("Action2"));
    Action2->SetCaption(tr("Aktualisieren"));
    Action2->SetHint(tr("Aktualisieren"));
    Action2->SetImageIndex(refreshImage);
    Action2->OnExecute = Handler(this, &TeqManager::Action2Execute);
    Action1 = new TAction(ActionManager1, QStringLiteral("Action1"));
    Action1->SetCaption(tr("Hilfe"));
    Action1->SetHint(tr("Hilfe"));
    Action1->SetImageIndex(helpImage);
    Action1->OnExecute = Handler(this, &TeqManager::Action1Execute);

    ActionToolBar1 = CreateActionToolBar(ui->Panel1, QStringLiteral("ActionToolBar1"));
    AddDataSetButtons(ActionToolBar1, items);
    ActionToolBar1->addSeparator();
    AddActionButton(ActionToolBar1, Action2);
    AddActionButton(ActionToolBar1, Action1);
    LetKeyboardReachButtons(ActionToolBar1);
    ActionManager1->UpdateActions();
}

void TeqManager::FormShow(QObject*)
{
    if (!orvServer)
        return;
    // The equipment tool leaves its filter of the items in use on the table.
    orvServer->equipment.SetFilter(QString());
    orvServer->equipment.SetFiltered(false);
    // The tree is built first and selected last, because synchronizeOverview selects within the
    // freshly built tree.
    fillTreeView();
    showUsage();
    synchronizeOverview();
    TreeView1->setFocus();
}

void TeqManager::fillTreeView()
{
    if (!orvServer)
        return;
    // The flag is restored when the scope ends, even if reading the groups throws.
    const QScopedValueRollback busy(treeBusy_, true);
    TCategorySource source{QStringLiteral("equipment"), QStringLiteral("equ_kategorie"), QStringLiteral("equ_Id"),
                           QStringLiteral("bezeichnung"),
                           [](TDataSet& row) { return row.FieldByName(QStringLiteral("Bezeichnung"))->AsString(); }};
    FillCategoryTree(TreeView1, ReadCategoryGroups(orvServer->orvDB, source), NoCategoryCaption());
}

void TeqManager::showUsage()
{
    if (!orvServer)
        return;
    TQuery& eqdetail = orvServer->eqdetail;
    TTable& equipment = orvServer->equipment;
    // Closing first means no earlier item's units stay open, including on the early return below.
    eqdetail.Close();
    // A new item and no item (the last one deleted) have no units: the panel shows none, never
    // the figures of the item shown before.
    if (!equipment.Active() || equipment.State() == dsInsert || equipment.IsEmpty()) {
        TEquipmentUsage none;
        // An item being inserted shows the kilometres already typed for it, with zero units and
        // zero used.
        if (equipment.Active() && equipment.State() == dsInsert)
            none.ExpectedKm = equipment.FieldByName(QStringLiteral("Kilometer"))->AsLargeInt();
        showFigures(none);
        setBar(ProgressBar1, 0, 0);
        return;
    }
    // The query is rebuilt for the current item's equ_Id each time.
    eqdetail.SetSQLText(EquipmentUsageSql(equipment.FieldByName(QStringLiteral("equ_Id"))->AsLargeInt()));
    // The metres of every unit are read with the units' keys: the sum below runs the query no
    // further time.
    TReadAtOpen metres;
    metres.fieldsWithKeys = {QStringLiteral("Meter")};
    eqdetail.Open(metres);
    eqdetail.DisableControls();
    // The guard reattaches the controls when the method ends, even if the summing throws.
    const auto enable = qScopeGuard([&eqdetail] { eqdetail.EnableControls(); });
    TEquipmentUsage usage;
    usage.ExpectedKm = equipment.FieldByName(QStringLiteral("Kilometer"))->AsLargeInt();
    const int rows = eqdetail.RecordCount();
    setBar(ProgressBar1, rows, 0);
    // Every unit's metres as stored, without computing each row's lookup fields; the cursor ends
    // on the last unit, as after a walk to the end. The bar moves every few hundred units: a
    // step per unit would cost more than the summing.
    constexpr int kUnitsPerBarStep = 256;
    TField* meter = eqdetail.FieldByName(QStringLiteral("Meter"));
    eqdetail.ForEachRow({meter}, [&](const QVariantList& v) {
        ++usage.Units;
        // A null Meter value still counts the unit but adds 0 metres.
        usage.Meters += v[0].isNull() ? 0 : v[0].toLongLong();
        // Example: with 600 units the bar is set to 256 and 512 of 600, then reset to 0 after
        // showFigures.
        if (usage.Units % kUnitsPerBarStep == 0)
            setBar(ProgressBar1, rows, usage.Units);
    });
    eqdetail.Last();
    showFigures(usage);
    setBar(ProgressBar1, rows, 0);
}

void TeqManager::showFigures(const TEquipmentUsage& usage)
{
    // Unit count and kilometres are written as plain numbers, with no thousands separators.
    Label8->setText(LoadStr(msg::EquipmentUsedAt) + QString::number(usage.Units) + QLatin1Char(' ') +
                    LoadStr(msg::EquipmentUnits) + QLatin1Char('.'));
    Label4->setText(QString::number(usage.ExpectedKm));
    Label5->setText(QString::number(usage.UsedKm()));
    Label6->setText(QString::number(usage.RemainingKm()));
    // The wear bar spans the expected kilometres; with 5000 expected and 1200 used it stands at
    // 1200 of 5000.
    setBar(ProgressBar2, usage.ExpectedKm, usage.UsedKm());
}

void TeqManager::synchronizeOverview()
{
    if (!orvServer)
        return;
    // Setting the flag keeps the programmatic selection from locating a record in turn.
    const QScopedValueRollback busy(treeBusy_, true);
    SynchronizeCategoryTree(TreeView1, orvServer->equipment, QStringLiteral("equ_Id"));
}

void TeqManager::TreeView1Click(QObject*)
{
    if (!orvServer)
        return;
    LocateSelectedCategoryRecord(TreeView1, orvServer->equipment, QStringLiteral("equ_Id"));
}

void TeqManager::DBGrid2DblClick(QObject*)
{
    if (!orvServer)
        return;
    TQuery& eqdetail = orvServer->eqdetail;
    if (!eqdetail.Active() || eqdetail.IsEmpty())
        return;
    // A row with no unit key (0 or less) changes nothing and leaves the manager open.
    const qint64 unit = eqdetail.FieldByName(QStringLiteral("dat_Id"))->AsLargeInt();
    if (unit <= 0)
        return;
    orvServer->daten.Locate(QStringLiteral("dat_id"), unit);
    // The manager closes after Locate, whatever that call returns.
    Close();
}

void TeqManager::Action2Execute(QObject*)
{
    fillTreeView();
    showUsage();
    // The rebuilt tree shows the current item again.
    synchronizeOverview();
}

void TeqManager::Action1Execute(QObject*)
{
    // The flag starts out true and is not read again after the call.
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Equipmentmanager"), callHelp);
}
