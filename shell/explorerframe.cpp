/*
 * Shows a tree of seven category headers (all, sport, form, load level, load type, place,
 * equipment), filled from the server's shared datasets and from the places used in daten. Each
 * node stores its category and a value in column 0: headers store -1, children store a row id or a
 * place text. Choosing a node, clicking the check box, clicking the button or pressing Enter in
 * the days box builds a condition from the chosen node and the date clause and passes it to
 * eingabe->fillExplorer. While the tree is rebuilt or a node is deleted, building_ is set so that
 * the current-item signal does nothing.
 */
#include "shell/explorerframe.h"

#include "ui_explorerframe.h"

#include "controls/controlcaptions.h"
#include "core/language.h"
#include "shell/main.h"
#include "core/messageids.h"
#include "core/orvdbserver.h"
#include "core/views.h"
#include "shell/startframe.h"
#include "platform/vcl/events.h"
#include "traininglog/einheiteneingabe.h"

TexplorerFrm* explorerFrm = nullptr;

namespace {

// The two roles hold the node's category as an int and its value: -1 for a header, a row id, or a
// place text.
constexpr int kCategoryRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;

// Adds one child per row of a shared dataset, in the dataset's order; the dataset returns to its
// row and its controls are not told about the walk.
void addRows(QTreeWidgetItem* parent, TDataSet& ds, const char* idField, const char* nameField)
{
    // An inactive dataset leaves its header without children.
    if (!ds.Active())
        return;
    // The bookmark is taken before the walk moves the cursor, and the cursor returns to it only if
    // it still points at a valid row.
    const TBookmark mark = ds.GetBookmark();
    ds.DisableControls();
    try {
        TField* id = ds.FieldByName(QString::fromLatin1(idField));
        TField* name = ds.FieldByName(QString::fromLatin1(nameField));
        for (ds.First(); !ds.Eof(); ds.Next()) {
            auto* node = new QTreeWidgetItem(parent, QStringList(name->AsString()));
            // A child copies its header's category, so Category() gives the same result for the
            // header and its rows.
            node->setData(0, kCategoryRole, parent->data(0, kCategoryRole));
            node->setData(0, kValueRole, id->Value());
        }
    } catch (...) {
        ds.EnableControls();
        throw;
    }
    if (!mark.IsNull() && ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    ds.EnableControls();
}

}  // namespace

TexplorerFrm::TexplorerFrm(QWidget* Owner) : TFrame(Owner), ui(std::make_unique<Ui::TexplorerFrm>())
{
    ui->setupUi(this);
    UiNavPanel1 = ui->UiNavPanel1;
    UiNavPanel5 = ui->UiNavPanel5;
    CheckBox1 = ui->CheckBox1;
    Edit1 = ui->Edit1;
    TreeView1 = ui->TreeView1;
    ProgressBar1 = ui->ProgressBar1;
    XPButton5 = ui->XPButton5;
    ApplyControlCaptions(this);
    UiNavPanel1->SetPanelType(ptTitle);
    UiNavPanel5->SetPanelType(ptButton);
    UiNavPanel5->OnClick = Handler(this, &TexplorerFrm::XPButton22Click);
    XPButton5->OnClick = Handler(this, &TexplorerFrm::XPButton5Click);
    ProgressBar1->hide();

    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection stays visible while another control has the focus.
    QPalette pal = TreeView1->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    TreeView1->setPalette(pal);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node, QTreeWidgetItem*) {
        // Clearing or deleting items changes the current item, and that change must not start a
        // fill.
        if (building_)
            return;
        if (node)
            node->setExpanded(true);  // a chosen node shows its children
        Handler(this, &TexplorerFrm::TreeView1Change)(TreeView1, node);
    });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { Handler(this, &TexplorerFrm::CheckBox1Click)(CheckBox1); });
    // Enter in the days box applies the new number to the chosen node.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Handler(this, &TexplorerFrm::XPButton5Click)(Edit1); });
    RegisterView<ExplorerView>(this);
}

TexplorerFrm::~TexplorerFrm()
{
    UnregisterView<ExplorerView>(this);
    if (explorerFrm == this)
        explorerFrm = nullptr;
}

// A null node gives ecCategoryCount. No header stores that value, because every category indexes
// an array of that size.
TExplorerCategory TexplorerFrm::Category(const QTreeWidgetItem* node)
{
    return node ? TExplorerCategory(node->data(0, kCategoryRole).toInt()) : ecCategoryCount;
}

QVariant TexplorerFrm::RowValue(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kValueRole) : QVariant();
}

// This is a linear search of the headers. It returns nullptr before showExplorer has built the
// tree.
QTreeWidgetItem* TexplorerFrm::CategoryNode(TExplorerCategory category) const
{
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        if (Category(TreeView1->topLevelItem(i)) == category)
            return TreeView1->topLevelItem(i);
    return nullptr;
}

void TexplorerFrm::showExplorer()
{
    // Setting building_ and turning off updates keeps clear() and the many insertions from
    // reacting or repainting one item at a time.
    building_ = true;
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    try {
        const std::pair<TExplorerCategory, int> headers[] = {{ecAll, msg::AllNode},
                                                             {ecSport, msg::Sportart},
                                                             {ecForm, msg::Form},
                                                             {ecLoadLevel, msg::Belastungsstufe},
                                                             {ecLoadType, msg::Belastungsart},
                                                             {ecPlace, msg::PlaceTitle},
                                                             {ecEquipment, msg::EquipmentNode}};
        // The array is indexed by category, so the fill below can find each header directly.
        QTreeWidgetItem* nodes[ecCategoryCount] = {};
        for (const auto& [category, text] : headers) {
            auto* node = new QTreeWidgetItem(TreeView1, QStringList(LoadStr(text)));
            node->setData(0, kCategoryRole, int(category));
            node->setData(0, kValueRole, -1);  // category nodes carry -1
            nodes[category] = node;
        }
        // Without a connected database only the headers are shown.
        if (orvServer && orvServer->orvDB.Connected()) {
            addRows(nodes[ecSport], orvServer->sportart, "spo_Id", "spo_Name");
            addRows(nodes[ecForm], orvServer->form, "for_id", "for_Form");
            addRows(nodes[ecLoadLevel], orvServer->belStufe, "bel_id", "bel_Name");
            addRows(nodes[ecLoadType], orvServer->belArt, "bea_id", "bea_Name");
            TQuery q;
            q.SetConnection(&orvServer->orvDB);
            // Places are not read from a dataset; they are the distinct ort values of daten, in
            // sorted order.
            q.SetSQLText(QStringLiteral("Select distinct ort from daten order by ort"));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                auto* node = new QTreeWidgetItem(nodes[ecPlace], QStringList(q.Field(0)->AsString()));
                node->setData(0, kCategoryRole, int(ecPlace));
                // A null ort gets a node with an empty caption whose value stays a null QVariant,
                // so it is not the same as an empty string.
                node->setData(0, kValueRole, q.Field(0)->IsNull() ? QVariant() : QVariant(q.Field(0)->AsString()));
            }
            q.Close();
            addRows(nodes[ecEquipment], orvServer->equipment, "equ_id", "Bezeichnung");
        }
    } catch (...) {
        TreeView1->setUpdatesEnabled(true);
        building_ = false;
        throw;
    }
    TreeView1->setUpdatesEnabled(true);
    building_ = false;
}

void TexplorerFrm::unitDeleted(const TDeletedUnit& unit)
{
    // The node of units without a place stays: it lists them while there are any.
    if (unit.Ort.isEmpty() || !orvServer || !orvServer->orvDB.Connected())
        return;
    QTreeWidgetItem* places = CategoryNode(ecPlace);
    for (int i = 0; places && i < places->childCount(); ++i) {
        QTreeWidgetItem* node = places->child(i);
        if (RowValue(node).toString() != unit.Ort)
            continue;
        // The count is made only for the first node whose value matches. The loop then returns,
        // whether or not that node was deleted.
        const bool used =
            orvServer->orvDB.ExecuteScalar(QStringLiteral("SELECT count(*) FROM daten WHERE ort = ?"), {unit.Ort})
                .toInt() > 0;
        if (!used) {
            // The list keeps what it shows: taking the node away chooses no other.
            building_ = true;
            delete node;
            building_ = false;
        }
        return;
    }
}

void TexplorerFrm::TreeView1Change(QTreeWidget*, QTreeWidgetItem* Node)
{
    if (!Node)
        return;
    const TExplorerCategory category = Category(Node);
    // A header other than "Alle" changes nothing, not even a days box that holds no number.
    if (!IsChild(Node) && category != ecAll)
        return;
    // The day count is parsed only while the check box is checked; otherwise 0 is passed.
    const QString dateClause = ExplorerDateClause(
        CheckBox1->isChecked(), CheckBox1->isChecked() ? StrToInt(Edit1->text().trimmed()) : 0, Date());
    const std::optional<TExplorerCondition> c = ExplorerCondition(category, IsChild(Node), RowValue(Node), dateClause);
    // If no condition comes back, or eingabe is not set, the list is left as it is.
    if (c && eingabe)
        eingabe->fillExplorer(c->Where, c->WithEquipment);
}

// A change to the check box refilters using the node that is already chosen.
void TexplorerFrm::CheckBox1Click(QObject*)
{
    TreeView1Change(TreeView1, TreeView1->currentItem());
}

void TexplorerFrm::XPButton5Click(QObject*)
{
    TreeView1Change(TreeView1, TreeView1->currentItem());
}

void TexplorerFrm::XPButton22Click(QObject*)
{
    // showHelp receives callHelp by reference, and its value is not used here.
    bool callHelp = false;
    if (MainForm)
        MainForm->showHelp(1, QStringLiteral("Explorer"), callHelp);
}
