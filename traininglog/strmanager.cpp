/*
 * Route manager dialog. It shows a category tree of the routes, the current route's fields, map
 * and picture, a grid of its points, and a height profile drawn from those points. The constructor
 * first wires the designer widgets to members, then builds the grid columns, the chart and its
 * data link, and the actions and tool bars. Only then, when a database server exists, does it bind
 * the data controls. Showing the dialog fills the tree from the strecke table and selects the
 * current route; clicking a node moves to its route. The picture buttons load or clear str_image
 * and str_karte in the route's edit buffer, and the MyWay actions open the import dialog or hand
 * parameters to RunMyWayHandOver.
 */
#include "traininglog/strmanager.h"

#include "ui_strmanager.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

#include "controls/flatbuttonkeys.h"
#include "core/fmxutils.h"
#include "core/language.h"
#include "core/mainwindowview.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "core/pendingedits.h"
#include "core/views.h"
#include "exchange/mywaybusy.h"
#include "exchange/mywayimport.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/events.h"
#include "platform/vcl/registry.h"
#include "traininglog/categorytree.h"
#include "traininglog/imgpreview.h"
#include "traininglog/managerglyphs.h"
#include "traininglog/routepicture.h"
#include "traininglog/mywayhandover.h"

TstrManager* strManager = nullptr;

TstrManager::TstrManager(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::TstrManager>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("strManager"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog keeps the size it has after setupUi and cannot be resized.
    setFixedSize(size());
    TreeView1 = ui->TreeView1;
    DBEdit1 = ui->DBEdit1;
    DBEdit2 = ui->DBEdit2;
    DBEdit3 = ui->DBEdit3;
    DBEdit4 = ui->DBEdit4;
    DBEdit5 = ui->DBEdit5;
    DBEdit6 = ui->DBEdit6;
    PageControl1 = ui->PageControl1;
    DBMemo1 = ui->DBMemo1;
    DBMemo2 = ui->DBMemo2;
    DBGrid1 = ui->DBGrid1;
    DBChart1 = ui->DBChart1;
    Splitter1 = ui->Splitter1;
    DBImage1 = ui->DBImage1;
    DBImage2 = ui->DBImage2;
    XPButton1 = ui->XPButton1;
    XPButton2 = ui->XPButton2;
    XPButton3 = ui->XPButton3;
    XPButton4 = ui->XPButton4;
    // The dialog opens on TabSheet2 whatever page the designer left current.
    PageControl1->setCurrentWidget(ui->TabSheet2);

    SetUpCategoryTree(TreeView1);
    struct Col {
        const char* field;
        const char* title;
        int width;
    };
    // QT_TR_NOOP only marks the titles for translation; tr translates them when each column is
    // made, in the order Meter, Streckenpunkt, Hoehe, Kommentar.
    for (const Col c : {Col{"Meter", QT_TR_NOOP("Meter"), 53}, Col{"Streckenpunkt", QT_TR_NOOP("Streckenpunkt"), 200},
                        Col{"Hoehe", QT_TR_NOOP("Höhe"), 36}, Col{"Kommentar", QT_TR_NOOP("Kommentar"), 169}}) {
        TColumn* col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(tr(c.title));
        col->SetWidth(c.width);
    }

    // The height profile: one area over the points, placed by their distance.
    DBChart1->SetGallery(ChartKind::Area);
    DBChart1->SetLegendVisible(false);
    DBChart1->SetTitle({tr("Höhenprofil")});
    DBChart1->SeriesObject(0).SetSeriesKind(ChartKind::Area);
    DBChart1->SeriesObject(0).SetSeriesLegend(tr("Höhe"));
    DBChart1->AxisObject(AxisX).SetAxisTitle(tr("Meter"));
    // The format "0" labels the distance axis in whole metres.
    DBChart1->AxisObject(AxisX).SetAxisLabelFormat(QStringLiteral("0"));
    DBChart1->AxisObject(AxisMainY).SetAxisTitle(tr("Höhe"));
    // The link feeds series 0 of the chart from a data source; it is owned here and released first
    // in the destructor.
    profileLink_ = std::make_unique<ChartDataLink>(*DBChart1, 0);
    profileLink_->SetValueField(QStringLiteral("Hoehe"));
    profileLink_->SetXField(QStringLiteral("Meter"));
    profileLink_->SetLabelField(QStringLiteral("Meter"));
    profileLink_->SetXValues(true);

    // Pictures the program shows; the file's bytes are stored as they are.
    OpenPictureDialog1.SetFilter(tr("Bilder (*.bmp;*.jpg;*.jpeg;*.png)|*.bmp;*.jpg;*.jpeg;*.png|Bitmaps (*.bmp)|*.bmp|"
                                    "JPEG-Bilder (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG-Bilder (*.png)|*.png"));
    DBImage1->SetStretch(false);
    DBImage2->SetStretch(false);
    // The map and the picture show whole in their places; the map's preview shows it enlarged.
    DBImage1->SetProportional(true);
    DBImage2->SetProportional(true);
    XPButton1->OnClick = Handler(this, &TstrManager::XPButton1Click);
    XPButton2->OnClick = Handler(this, &TstrManager::XPButton2Click);
    XPButton3->OnClick = Handler(this, &TstrManager::XPButton3Click);
    XPButton4->OnClick = Handler(this, &TstrManager::XPButton4Click);
    LetKeyboardPressButtons({XPButton3, XPButton4, XPButton1, XPButton2});
    // Double-clicking the map opens it in the preview dialog.
    Events(DBImage1).OnDblClick = Handler(this, &TstrManager::DBImage1DBLClick);

    createActions();
    if (orvServer) {
        BindDataControls(this, [](const QString& name) { return orvServer->FindDataSource(name); });
        profileLink_->SetDataSource(&orvServer->dsStrPunkte);
        // The routes and their points are both handed to AskAtCloseAbout for this dialog.
        AskAtCloseAbout(*this, {&orvServer->strecke, &orvServer->strPunkte});
    }

    // treeBusy_ is the flag that fillTreeView and synchronizeOverview hold true while they run,
    // and the same flag is handed to the click binding.
    BindCategoryTreeClick(TreeView1, treeBusy_, Handler(this, &TstrManager::TreeView1Click));
    OnShow = Handler(this, &TstrManager::FormShow);
    // Centres the dialog on the primary screen's free area; without a primary screen it stays
    // where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    RegisterView<RouteManagerView>(this);
}

TstrManager::~TstrManager()
{
    // Leaves the view registry before anything else goes, so the registry never points to a
    // half-destroyed dialog.
    UnregisterView<RouteManagerView>(this);
    // Releases the chart link in the destructor body, before the other members and the child
    // widgets are destroyed.
    profileLink_.reset();
    // Clears the global only when it refers to this dialog, so another instance stays reachable.
    if (strManager == this)
        strManager = nullptr;
}

void TstrManager::createActions()
{
    ActionManager1 = new TActionList(this);
    ActionManager1->setObjectName(QStringLiteral("ActionManager1"));
    ImageList1 = new TImageList(this, 16, 16);
    AddDataSetActionImages(ImageList1);
    // Own glyphs go after the data-set images, and their indexes are kept for the actions below.
    const int refreshImage = ImageList1->Add(QPixmap::fromImage(ManagerGlyph(mgRefresh)));
    const int plannerImage = ImageList1->Add(QPixmap::fromImage(ManagerGlyph(mgRoutePlanner)));
    const int helpImage = ImageList1->Add(QPixmap::fromImage(ManagerGlyph(mgHelp)));
    ActionManager1->SetImages(ImageList1);

    const QStringList routeHints = {tr("Erste Strecke"),     tr("Vorherige Strecke"),   tr("Nächste Strecke"),
                                    tr("Letzte Strecke"),    tr("Strecke hinzufügen"),  tr("Strecke löschen"),
                                    tr("Strecke speichern"), tr("Bearbeiten abbrechen")};
    const QStringList pointHints = {tr("Erster Punkt"),  tr("Vorheriger Punkt"),    tr("Nächster Punkt"),
                                    tr("Letzter Punkt"), tr("Punkt hinzufügen"),    tr("Punkt löschen"),
                                    tr("Speichern"),     tr("Bearbeiten abbrechen")};
    // Set 1 serves the routes and set 2 the points; without a server the actions get no data
    // source.
    const TDataSetActions routes = CreateDataSetActions(ActionManager1, DataSetActionNames(1),
                                                        orvServer ? &orvServer->dsStrecke : nullptr, routeHints);
    QStringList pointNames = DataSetActionNames(2);
    // The points' delete action is named DataSetDelete3, like the member it is tied to below.
    pointNames[daDelete] = QStringLiteral("DataSetDelete3");
    const TDataSetActions points =
        CreateDataSetActions(ActionManager1, pointNames, orvServer ? &orvServer->dsStrPunkte : nullptr, pointHints);
    // The tie order must match Tuple's order: first, prior, next, last, insert, delete, post,
    // cancel, the same order as the hint lists.
    std::tie(DataSetFirst1, DataSetPrior1, DataSetNext1, DataSetLast1, DataSetInsert1, DataSetDelete1, DataSetPost1,
             DataSetCancel1) = routes.Tuple();
    std::tie(DataSetFirst2, DataSetPrior2, DataSetNext2, DataSetLast2, DataSetInsert2, DataSetDelete3, DataSetPost2,
             DataSetCancel2) = points.Tuple();
    FocusNewRecordOnInsert(DataSetInsert1, [this] { return ui->GroupBox1; });
    FocusNewRecordOnInsert(DataSetInsert2, [this] { return ui->DBGrid1; });
    // The deletes ask first.
    DataSetDelete1->OnExecute = Handler(this, &TstrManager::DataSetDelete1Execute);
    DataSetDelete3->OnExecute = Handler(this, &TstrManager::DataSetDelete3Execute);

    // The caption doubles as the hint; an image index of -1 gives the action no glyph.
    auto action = [&](const char* name, const char* caption, int image, void (TstrManager::*handler)(QObject*)) {
        auto* a = new TAction(ActionManager1, QString::fromLatin1(name));
        a->SetCaption(tr(caption));
        a->SetHint(tr(caption));
        a->SetImageIndex(image);
        a->OnExecute = Handler(this, handler);
        return a;
    };
    Action2 = action("Action2", QT_TR_NOOP("Aktualisieren"), refreshImage, &TstrManager::Action2Execute);
    Action3 = action("Action3", QT_TR_NOOP("MyWay Import"), plannerImage, &TstrManager::Action3Execute);
    Action4 = action("Action4", QT_TR_NOOP("Vorhandene Strecke importieren"), -1, &TstrManager::Action4Execute);
    Action5 = action("Action5", QT_TR_NOOP("Neue Strecke anlegen"), -1, &TstrManager::Action5Execute);
    Action6 = action("Action6", QT_TR_NOOP("Neue Strecke und Karte anlegen"), -1, &TstrManager::Action6Execute);
    Action1 = action("Action1", QT_TR_NOOP("Hilfe"), helpImage, &TstrManager::Action1Execute);

    // Tool bar 1 in Panel1 serves the routes and the general actions, tool bar 2 in Panel2 the
    // points.
    ActionToolBar1 = CreateActionToolBar(ui->Panel1, QStringLiteral("ActionToolBar1"));
    ActionToolBar2 = CreateActionToolBar(ui->Panel2, QStringLiteral("ActionToolBar2"));
    AddDataSetButtons(ActionToolBar1, routes);
    AddDataSetButtons(ActionToolBar2, points);
    ActionToolBar1->addSeparator();
    AddActionButton(ActionToolBar1, Action2);
    QAction* myway = AddActionButton(ActionToolBar1, Action3);
    // If the button for Action3 is not a tool button, the cast gives null and no MyWay menu is
    // built.
    MyWayButton = qobject_cast<QToolButton*>(ActionToolBar1->widgetForAction(myway));
    if (MyWayButton) {
        MyWayButton->setObjectName(QStringLiteral("MyWayButton"));
        auto* menu = new QMenu(MyWayButton);
        menu->setObjectName(QStringLiteral("MyWayMenu"));
        menu->addAction(Action4->qaction());
        menu->addAction(Action5->qaction());
        menu->addAction(Action6->qaction());
        MyWayButton->setMenu(menu);
        // The button's main part runs Action3, and its arrow opens the menu with Action4, Action5
        // and Action6.
        MyWayButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    AddActionButton(ActionToolBar1, Action1);
    // Tab stops on the tool bars' buttons too (Space presses the focused one). It runs from the
    // tree through the route's fields, the page control and the shown page's controls (the point
    // tool bar before its grid), then along the route tool bar back to the tree. Points are typed
    // into the grid cell by cell: Tab moves on to the next cell (past a new point's last cell it
    // stores the point and begins the next), Ctrl+Tab leaves the grid for the next control.
    QList<QWidget*> order = {TreeView1, DBEdit1, DBEdit2,      DBEdit3, DBEdit4,
                             DBEdit5,   DBEdit6, PageControl1, DBMemo1, DBMemo2};
    order << LetKeyboardReachButtons(ActionToolBar2) << DBGrid1 << XPButton3 << XPButton4 << XPButton1 << XPButton2
          << LetKeyboardReachButtons(ActionToolBar1);
    // Links each widget to the next, so Tab follows the list from the tree to the last route tool
    // bar button.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Brings the actions' enabled states in line with their data sets before the dialog is first
    // shown.
    ActionManager1->UpdateActions();
}

void TstrManager::FormShow(QObject*)
{
    // The tree is filled first, so the synchronizing step finds the node of the current route.
    fillTreeView();
    synchronizeOverview();
    TreeView1->setFocus();
}

void TstrManager::fillTreeView()
{
    if (!orvServer)
        return;
    // The rollback resets treeBusy_ on every way out of this method, exceptions included.
    const QScopedValueRollback busy(treeBusy_, true);
    const TCategorySource source{QStringLiteral("strecke"),
                                 QStringLiteral("str_kategorie"),
                                 QStringLiteral("StrIndex"),
                                 QStringLiteral("name"),
                                 [](TDataSet& row) { return row.FieldByName(QStringLiteral("Name"))->AsString(); },
                                 {}};
    FillCategoryTree(TreeView1, ReadCategoryGroups(orvServer->orvDB, source), NoCategoryCaption());
}

void TstrManager::synchronizeOverview()
{
    if (!orvServer)
        return;
    const QScopedValueRollback busy(treeBusy_, true);
    SynchronizeCategoryTree(TreeView1, orvServer->strecke, QStringLiteral("StrIndex"));
}

void TstrManager::refreshChart()
{
    if (profileLink_)
        profileLink_->Refill();
}

void TstrManager::TreeView1Click(QObject*)
{
    if (!orvServer)
        return;
    // Nodes with a key of 0 or less name no route, and a click on them changes nothing.
    if (SelectedCategoryKey(TreeView1) <= 0)
        return;
    // The points follow the route from its first click on.
    if (!orvServer->strPunkte.Active())
        orvServer->strPunkte.Open();
    LocateSelectedCategoryRecord(TreeView1, orvServer->strecke, QStringLiteral("StrIndex"));
}

void TstrManager::DataSetDelete1Execute(QObject*)
{
    // With no routes there is nothing to delete; otherwise the route is deleted only after the
    // user confirms.
    if (!orvServer || orvServer->strecke.IsEmpty())
        return;
    if (MessageDlg(LoadStr(msg::ConfirmDeleteRoute), mtConfirmation, mbYesNo) == mrYes)
        orvServer->strecke.Delete();
}

void TstrManager::DataSetDelete3Execute(QObject*)
{
    // The points must also be open, since they are first opened by a tree click.
    if (!orvServer || !orvServer->strPunkte.Active() || orvServer->strPunkte.IsEmpty())
        return;
    if (MessageDlg(LoadStr(msg::ConfirmDeleteRoutePoint), mtConfirmation, mbYesNo) == mrYes)
        orvServer->strPunkte.Delete();
}

void TstrManager::loadPicture(const QString& field)
{
    // A cancelled file dialog changes nothing.
    if (!orvServer || !OpenPictureDialog1.Execute(this))
        return;
    const QString fileName = OpenPictureDialog1.FileName();
    const TPictureFileCheck check = CheckPictureFile(fileName);
    if (!check.Error.isEmpty()) {
        MessageDlg(check.Error, mtError, TMsgDlgButtons{mbOK});
        return;
    }
    // Answering No to the large-file warning leaves the route unchanged.
    if (check.Large && MessageDlg(LoadStr(msg::LargePictureFile), mtWarning, mbYesNo) != mrYes)
        return;
    TTable& strecke = orvServer->strecke;
    // Enters edit mode only when not already editing; the bytes wait in the edit buffer until the
    // route is posted or cancelled.
    if (!strecke.Editing())
        strecke.Edit();
    strecke.FieldByName(field)->SetAsBytes(check.Bytes);
}

void TstrManager::removePicture(const QString& field)
{
    if (!orvServer)
        return;
    TTable& strecke = orvServer->strecke;
    if (!strecke.Editing())
        strecke.Edit();
    // Sets the field to null in the edit buffer.
    strecke.FieldByName(field)->Clear();
}

void TstrManager::XPButton1Click(QObject*)
{
    // XPButton1 and XPButton2 load and clear the picture (str_image), XPButton3 and XPButton4 the
    // map (str_karte).
    loadPicture(QStringLiteral("str_image"));
}

void TstrManager::XPButton2Click(QObject*)
{
    removePicture(QStringLiteral("str_image"));
}

void TstrManager::XPButton3Click(QObject*)
{
    loadPicture(QStringLiteral("str_karte"));
}

void TstrManager::XPButton4Click(QObject*)
{
    removePicture(QStringLiteral("str_karte"));
}

void TstrManager::DBImage1DBLClick(QObject*)
{
    ModalForm<TimgPreview> preview(imgPreview, this);
    preview->SetPicture(DBImage1->Picture());
    preview->ShowModal();
}

void TstrManager::Action1Execute(QObject*)
{
    // Help needs the main window view; without it the action does nothing.
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Streckenmanager"), callHelp);
}

void TstrManager::Action2Execute(QObject*)
{
    fillTreeView();
    synchronizeOverview();
}

void TstrManager::Action3Execute(QObject*)
{
    // The main part of the MyWay button does what its "Vorhandene Strecke importieren" entry does.
    Action4->Execute();
}

void TstrManager::Action4Execute(QObject*)
{
    ModalForm<Tmywaydlg> routes(mywaydlg, this);
    routes->ShowModal();
}

void TstrManager::Action5Execute(QObject*)
{
    // Action5 and Action6 differ only in the -S value they hand over.
    handOver(QStringLiteral("-I:Orvalo.txt -S:-1"));
}

void TstrManager::Action6Execute(QObject*)
{
    handOver(QStringLiteral("-I:Orvalo.txt -S:-2"));
}

void TstrManager::handOver(const QString& params)
{
    RunMyWayHandOver(params, this);
}
