/*
 * Builds the best-time manager window: a category tree beside either a list grid or a one-record
 * form, both bound by name to the server's best-time data, with a tool bar of record actions and a
 * list/form switch. The constructor copies the designer widgets into members, adds the grid's
 * columns, binds the data controls and calls createActions. On show, the table's filter is
 * cleared, the tree is filled from BestTimeCategorySource and then selected to match the current
 * record. A click in the tree locates its record. While the program itself changes the tree,
 * treeBusy_ is raised so that those selection changes locate nothing.
 */
#include "traininglog/bestzeit.h"

#include "ui_bestzeit.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>

#include "core/mainwindowview.h"
#include "core/orvdbserver.h"
#include "core/pendingedits.h"
#include "core/views.h"
#include "platform/vcl/databinding.h"
#include "platform/vcl/events.h"
#include "traininglog/categorytree.h"
#include "traininglog/managerglyphs.h"

// Cleared by the destructor only while it still points at the window being destroyed.
Tbestzeit* bestzeit = nullptr;

// Passes the table, its category field, its id field, an empty string, a caption builder and a
// sort-key builder, in that order.
TCategorySource BestTimeCategorySource()
{
    // Within a category the best times come by distance (5000 m before 10000 m), then by text.
    return TCategorySource{QStringLiteral("bestzeit"),
                           QStringLiteral("bes_kategorie"),
                           QStringLiteral("bes_id"),
                           QString(),
                           [](TDataSet& row) {
                               // Without orvServer, or when the lookup yields a null value, the
                               // caption keeps only the distance and the dash, e.g. "5000 - ".
                               const QVariant sport =
                                   orvServer ? orvServer->sportart.Lookup(
                                                   QStringLiteral("spo_id"),
                                                   row.FieldByName(QStringLiteral("bes_sportart"))->Value(),
                                                   QStringLiteral("spo_name"))
                                             : QVariant();
                               return row.FieldByName(QStringLiteral("bes_meter"))->DisplayText() +
                                      QStringLiteral(" - ") + (sport.isNull() ? QString() : sport.toString());
                           },
                           [](TDataSet& row) -> std::optional<double> {
                               // A null distance gives no key at all. Otherwise the number is
                               // returned, so 5000 sorts before 10000, which a text sort would
                               // reverse.
                               TField* meter = row.FieldByName(QStringLiteral("bes_meter"));
                               if (meter->IsNull())
                                   return std::nullopt;
                               return meter->AsFloat();
                           }};
}

Tbestzeit::Tbestzeit(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::Tbestzeit>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("bestzeit"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Fixes the window at its designer size, so it cannot be resized.
    setFixedSize(size());
    // The public member pointers let other code reach the designer's widgets by these names.
    TreeView1 = ui->TreeView1;
    DBGrid1 = ui->DBGrid1;
    Panel1 = ui->Panel1;
    DBDateTimePicker1 = ui->DBDateTimePicker1;
    DBEdit2 = ui->DBEdit2;
    DBComboBox1 = ui->DBComboBox1;
    DBEdit3 = ui->DBEdit3;
    DBEdit4 = ui->DBEdit4;
    DBEdit5 = ui->DBEdit5;
    DBMemo1 = ui->DBMemo1;
    DBLookupComboBox1 = ui->DBLookupComboBox1;

    SetUpCategoryTree(TreeView1);
    // The same three texts fill the form's type combo box and, at the column loop, the list's
    // "bes_typ" pick list, so both views offer the same choices.
    const QStringList types = {QStringLiteral("PB"), QStringLiteral("SB"), QStringLiteral("JB")};
    DBComboBox1->SetItems(types);
    // Eight characters is the length of a time such as "00:40:00".
    DBEdit3->setMaxLength(8);
    struct Col {
        const char* field;
        int width;
        const char* title;  // the field's label, in the interface language
    };
    // Date and time get the room their texts take in this font, the date that of a year typed in
    // full while it is edited.
    for (const Col c : {Col{"bes_sportLookup", 96, QT_TR_NOOP("Sportart")}, Col{"bes_datum", 72, QT_TR_NOOP("Datum")},
                        Col{"bes_meter", 53, QT_TR_NOOP("Distanz")}, Col{"bes_zeit", 58, QT_TR_NOOP("Zeit")},
                        Col{"bes_ort", 100, QT_TR_NOOP("Ort")}, Col{"bes_typ", 36, QT_TR_NOOP("Typ")},
                        Col{"bes_kategorie", 95, QT_TR_NOOP("Kategorie")}}) {
        // QT_TR_NOOP only marks the titles for translation; tr() translates them here at run time.
        TColumn* col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->SetWidth(c.width);
        col->Title().SetCaption(tr(c.title));
        if (QLatin1String(c.field) == QLatin1String("bes_typ"))
            col->SetPickList(types);
    }
    // A best time is typed into the list cell by cell: Tab moves on to the next cell of the row
    // (the row is posted when it is left), Ctrl+Tab leaves the list for the tree and the tool bar.
    Panel1->setVisible(false);

    // The actions are created before the data binding, and they take their data source from
    // orvServer directly.
    createActions();
    if (orvServer) {
        BindDataControls(this, [](const QString& name) { return orvServer->FindDataSource(name); });
        AskAtCloseAbout(*this, {&orvServer->bestzeiten});
    }

    // The handler receives treeBusy_, which fillTreeView and synchronizeOverview raise while they
    // rebuild or reselect the tree.
    BindCategoryTreeClick(TreeView1, treeBusy_, Handler(this, &Tbestzeit::TreeView1Click));
    OnShow = Handler(this, &Tbestzeit::FormShow);
    // Centres the window on the primary screen's available area. With no screen it stays where it
    // is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Makes this window reachable as the BestTimeManagerView; the destructor removes it again.
    RegisterView<BestTimeManagerView>(this);
}

Tbestzeit::~Tbestzeit()
{
    UnregisterView<BestTimeManagerView>(this);
    // Another instance may have taken the global pointer since; only a pointer to this window is
    // reset.
    if (bestzeit == this)
        bestzeit = nullptr;
}

// Fills the image list, creates the eight record actions and the four view and help actions, then
// puts them on the tool bar in that order.
void Tbestzeit::createActions()
{
    ActionManager1 = new TActionList(this);
    ActionManager1->setObjectName(QStringLiteral("ActionManager1"));
    ImageList1 = new TImageList(this, 16, 16);
    AddDataSetActionImages(ImageList1);
    // The view and help glyphs are appended after the record-action images, so their indices come
    // from Add and are not fixed numbers.
    const int viewImage = ImageList1->Add(QPixmap::fromImage(ManagerGlyph(mgView)));
    const int helpImage = ImageList1->Add(QPixmap::fromImage(ManagerGlyph(mgHelp)));
    ActionManager1->SetImages(ImageList1);

    // The eight hints must follow the action order First, Prior, Next, Last, Insert, Delete, Post,
    // Cancel, which the tie below also uses.
    const QStringList hints = {
        tr("Erster Datensatz"),       tr("Vorheriger Datensatz"), tr("Nächster Datensatz"), tr("Letzter Datensatz"),
        tr("Neue Bestzeit eingeben"), tr("Bestzeit löschen"),     tr("Speichern"),          tr("Abbrechen")};
    // Without orvServer the actions are created with a null data source.
    const TDataSetActions best = CreateDataSetActions(ActionManager1, DataSetActionNames(1),
                                                      orvServer ? &orvServer->dsBestzeiten : nullptr, hints);
    std::tie(DataSetFirst1, DataSetPrior1, DataSetNext1, DataSetLast1, DataSetInsert1, DataSetDelete1, DataSetPost1,
             DataSetCancel1) = best.Tuple();
    // "+" starts the new best time where it is typed: the list's first cell, or the form's first
    // field, not on the button.
    FocusNewRecordOnInsert(DataSetInsert1, [this]() -> QWidget* { return DBGrid1->isVisible() ? DBGrid1 : Panel1; });
    // Creates one named action on ActionManager1 with its translated caption and hint, its image
    // (-1 for none) and its handler bound to this window.
    auto action = [&](const char* name, const char* caption, const char* hint, int image,
                      void (Tbestzeit::*handler)(QObject*)) {
        auto* a = new TAction(ActionManager1, QString::fromLatin1(name));
        a->SetCaption(tr(caption));
        a->SetHint(tr(hint));
        a->SetImageIndex(image);
        a->OnExecute = Handler(this, handler);
        return a;
    };
    // Action4 only runs Action3, so a click on the main part of the view button always switches to
    // the list. The form is reached through the button's menu.
    Action4 = action("Action4", QT_TR_NOOP("Liste/Formular"), QT_TR_NOOP("Liste/Formular"), viewImage,
                     &Tbestzeit::Action4Execute);
    Action3 = action("Action3", QT_TR_NOOP("Liste"), QT_TR_NOOP("Liste"), -1, &Tbestzeit::Action3Execute);
    Action2 = action("Action2", QT_TR_NOOP("Formular"), QT_TR_NOOP("Formular"), -1, &Tbestzeit::Action2Execute);
    Action1 = action("Action1", QT_TR_NOOP("Hilfe"), QT_TR_NOOP("Hilfe"), helpImage, &Tbestzeit::Action1Execute);
    // "Liste" and "Formular" are one group: exactly one of them is checked.
    Action3->qaction()->setCheckable(true);
    Action2->qaction()->setCheckable(true);
    // The list starts checked, which matches the grid being visible and Panel1 hidden after setup.
    Action3->SetChecked(true);

    ActionToolBar1 = CreateActionToolBar(ui->Panel2, QStringLiteral("ActionToolBar1"));
    AddDataSetButtons(ActionToolBar1, best);
    ActionToolBar1->addSeparator();
    QAction* view = AddActionButton(ActionToolBar1, Action4);
    // If the widget for the action is not a tool button, the view button gets no menu and
    // ViewButton stays null.
    ViewButton = qobject_cast<QToolButton*>(ActionToolBar1->widgetForAction(view));
    if (ViewButton) {
        ViewButton->setObjectName(QStringLiteral("ViewButton"));
        auto* menu = new QMenu(ViewButton);
        menu->setObjectName(QStringLiteral("ViewMenu"));
        menu->addAction(Action3->qaction());
        menu->addAction(Action2->qaction());
        ViewButton->setMenu(menu);
        // The button's main part runs Action4, and its arrow opens the menu with "Liste" and
        // "Formular".
        ViewButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
    AddActionButton(ActionToolBar1, Action1);
    LetKeyboardReachButtons(ActionToolBar1);
    ActionManager1->UpdateActions();
}

// Clears any filter so every best time appears, then fills the tree before selecting the current
// record in it. Synchronizing needs the nodes that filling creates.
void Tbestzeit::FormShow(QObject*)
{
    if (!orvServer)
        return;
    orvServer->bestzeiten.SetFilter(QString());
    orvServer->bestzeiten.SetFiltered(false);
    fillTreeView();
    synchronizeOverview();
    TreeView1->setFocus();
}

void Tbestzeit::fillTreeView()
{
    if (!orvServer)
        return;
    // QScopedValueRollback restores treeBusy_ when the scope ends, even if filling throws.
    const QScopedValueRollback busy(treeBusy_, true);
    FillCategoryTree(TreeView1, ReadCategoryGroups(orvServer->orvDB, BestTimeCategorySource()), NoCategoryCaption());
}

void Tbestzeit::synchronizeOverview()
{
    if (!orvServer)
        return;
    const QScopedValueRollback busy(treeBusy_, true);
    SynchronizeCategoryTree(TreeView1, orvServer->bestzeiten, QStringLiteral("bes_id"));
}

void Tbestzeit::TreeView1Click(QObject*)
{
    if (!orvServer)
        return;
    // Moves orvServer->bestzeiten to the record of the node selected in the tree, matched by
    // "bes_id".
    LocateSelectedCategoryRecord(TreeView1, orvServer->bestzeiten, QStringLiteral("bes_id"));
}

// The grid is shown exactly when "Liste" is checked and the form panel otherwise, so exactly one
// view is visible.
void Tbestzeit::showView()
{
    DBGrid1->setVisible(Action3->Checked());
    Panel1->setVisible(!Action3->Checked());
}

// The two actions are not in an action group, so each handler sets both check states itself to
// keep exactly one checked.
void Tbestzeit::Action2Execute(QObject*)
{
    Action2->SetChecked(true);
    Action3->SetChecked(false);
    showView();
}

void Tbestzeit::Action3Execute(QObject*)
{
    Action3->SetChecked(true);
    Action2->SetChecked(false);
    showView();
}

void Tbestzeit::Action4Execute(QObject*)
{
    Action3->Execute();
}

// Shows help for "Bestzeiten" through the main window view. Without that view nothing happens.
void Tbestzeit::Action1Execute(QObject*)
{
    bool callHelp = true;
    if (MainWindowView* main = View<MainWindowView>())
        main->showHelp(1, QStringLiteral("Bestzeiten"), callHelp);
}
