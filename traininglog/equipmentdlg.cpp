/*
 * Lets the user tick which equipment items belong to the current unit, using a category tree to
 * narrow the list. On show, the tree is rebuilt under an "all" node, the category named like the
 * unit's sport is preselected, and the check list is filled for it; each later change of the
 * current node refills the list. The list is read from the equipment table under a temporary
 * filter that a guard removes afterwards. Button1 writes the ticked lines back as links of the
 * current unit and closes the dialog with OK.
 */
#include "traininglog/equipmentdlg.h"

#include "ui_equipmentdlg.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>

#include "core/language.h"
#include "core/orvdbserver.h"
#include "platform/vcl/buttonclick.h"
#include "platform/vcl/events.h"
#include "traininglog/categorytree.h"
#include "traininglog/equipmentlinks.h"
#include "traininglog/tooleqframe.h"

// The destructor clears this pointer only while it still points to the closing dialog.
TEquipment* Equipment = nullptr;

TEquipment::TEquipment(QWidget* Owner) : TForm(Owner, Qt::Dialog), ui(std::make_unique<Ui::TEquipment>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    Label1 = ui->Label1;
    TreeView1 = ui->TreeView1;
    CheckListBox1 = ui->CheckListBox1;
    Button1 = ui->Button1;
    Button2 = ui->Button2;
    SetUpCategoryTree(TreeView1);
    TreeView1->setRootIsDecorated(false);
    // A click chooses the category, and so do the arrow keys.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        // While FormShow rebuilds the tree, node changes fire here but are ignored; FormShow fills
        // the list once at the end.
        if (!building_)
            Handler(this, &TEquipment::TreeView1Click)(TreeView1);
    });
    OnButtonClick(Button1, Handler(this, &TEquipment::Button1Click));
    OnShow = Handler(this, &TEquipment::FormShow);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TEquipment::~TEquipment()
{
    if (Equipment == this)
        Equipment = nullptr;
}

void TEquipment::FormShow(QObject* Sender)
{
    if (!orvServer)
        return;
    {
        const QScopedValueRollback building(building_, true);
        TreeView1->clear();
        auto* all = new QTreeWidgetItem(QStringList{LoadStr(msg::AllNode)});
        // The all node carries -1 as its id and is passed as the parent, so the categories appear
        // beneath it.
        all->setData(0, kNodeIdRole, -1);
        TreeView1->addTopLevelItem(all);
        FillCategoryTree(TreeView1,
                         ReadCategoryGroups(orvServer->orvDB, {QStringLiteral("equipment"),
                                                               QStringLiteral("equ_kategorie"),
                                                               QStringLiteral("equ_Id"),
                                                               QString(),
                                                               {}}),
                         NoCategoryCaption(), all);
        // The category named like the unit's sport is chosen; the last of equal names wins.
        QTreeWidgetItem* chosen = all;
        TTable& daten = orvServer->daten;
        if (daten.Active() && !daten.IsEmpty()) {
            // DisplayText is used, so the match compares the sport name as it is shown.
            const TField* datenSportName = daten.FieldByName(QStringLiteral("SportName"));
            const QString sport = datenSportName->DisplayText();
            for (QTreeWidgetItem* n : CategoryTreeNodes(TreeView1))
                if (!n->data(0, kNullCategoryRole).toBool() && n->text(0) == sport)
                    chosen = n;
        }
        TreeView1->setCurrentItem(chosen);
    }
    // This runs after the rollback, because the selection change above was suppressed.
    TreeView1Click(Sender);
}

void TEquipment::TreeView1Click(QObject*)
{
    if (!orvServer)
        return;
    CheckListBox1->clear();
    const QTreeWidgetItem* n = TreeView1->currentItem();
    if (!n)
        return;
    // The top-level all node uses the filter without a category; a child node filters by its
    // caption, flagged when it is the no-category node.
    const QString filter = n->parent() ? CurrentEquipmentFilter(n->text(0), n->data(0, kNullCategoryRole).toBool())
                                       : CurrentEquipmentFilter();
    TDataSet& equipment = orvServer->equipment;
    const qint64 unit = CurrentUnitId(orvServer->daten);
    QList<TEquipmentLine> lines;
    // With no saved current unit (id 0 or less), the list is shown empty and the table is not
    // touched.
    if (unit > 0) {
        // The list leaves the table unfiltered, also when reading it fails.
        const auto unfilter = qScopeGuard([&equipment] {
            equipment.SetFilter(QString());
            equipment.SetFiltered(false);
        });
        lines = ListEquipment(equipment, orvServer->eqdaten, unit, filter);
    }
    FillEquipmentCheckList(CheckListBox1, lines);
}

void TEquipment::Button1Click(QObject*)
{
    if (orvServer)
        SaveEquipmentLinks(orvServer->eqdaten, CurrentUnitId(orvServer->daten), EquipmentCheckListLines(CheckListBox1));
    // The dialog closes with OK even without a server, when nothing is saved.
    SetModalResult(mrOk);
}
