/*
 * Reads a table's distinct categories and their records into groups, fills a QTreeWidget with
 * them, and keeps the tree and a dataset's current record in step. ReadCategoryGroups runs one
 * distinct query and, when LeafText is set, one row query per category. FillCategoryTree sorts
 * copies of the groups and builds nodes that carry their key in kNodeIdRole.
 * SynchronizeCategoryTree selects the current record's node, and BindCategoryTreeClick passes user
 * clicks to a handler such as LocateSelectedCategoryRecord, with the shared busy flag holding them
 * back while the window fills the tree.
 */
#include "traininglog/categorytree.h"

#include <QCoreApplication>
#include <QPalette>
#include <QTreeWidget>

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

namespace {

bool textLess(const QString& a, const QString& b)
{
    // A tie in the case-insensitive comparison falls back to QString's ordering by UTF-16 code
    // units, so texts that differ only in case still get a fixed order.
    const int c = CompareTextNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
}

QTreeWidgetItem* node(const QString& text, qint64 id)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kNodeIdRole, id);
    // Without Qt::ItemIsEditable the node's text cannot be edited in place.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

QList<TCategoryGroup> ReadCategoryGroups(TConnection& db, const TCategorySource& source)
{
    QList<TCategoryGroup> groups;
    TQuery categories;
    categories.SetConnection(&db);
    categories.SetSQLText(QStringLiteral("Select distinct %1 from %2").arg(source.CategoryField, source.Table));
    categories.Open();
    for (categories.First(); !categories.Eof(); categories.Next()) {
        TField* f = categories.Field(0);
        TCategoryGroup g;
        g.IsNull = f->IsNull();
        g.Name = g.IsNull ? QString() : f->AsString();
        if (source.LeafText) {
            TQuery rows;
            rows.SetConnection(&db);
            QString sql = QStringLiteral("Select * from %1 where %2 ").arg(source.Table, source.CategoryField);
            // A NULL category cannot be matched with "= :kategorie", so it is read with "is null"
            // and binds no parameter.
            sql += g.IsNull ? QStringLiteral("is null") : QStringLiteral("= :kategorie");
            if (!source.OrderBy.isEmpty())
                sql += QStringLiteral(" order by ") + source.OrderBy;
            rows.SetSQLText(sql);
            if (!g.IsNull)
                rows.ParamByName(QStringLiteral("kategorie"))->SetAsString(g.Name);
            rows.Open();
            for (rows.First(); !rows.Eof(); rows.Next()) {
                // The key is read with AsLargeInt to fit the qint64 node id; without LeafOrder,
                // Order stays empty and the leaf sorts by text.
                TCategoryLeaf leaf{source.LeafText(rows), rows.FieldByName(source.KeyField)->AsLargeInt(), {}};
                if (source.LeafOrder)
                    leaf.Order = source.LeafOrder(rows);
                g.Leaves << leaf;
            }
        }
        groups << g;
    }
    return groups;
}

QString NoCategoryCaption()
{
    return QCoreApplication::translate("CategoryTree", "(ohne Kategorie)");
}

void SetUpCategoryTree(QTreeWidget* tree)
{
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setIndentation(12);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setMouseTracking(true);
    tree->setAttribute(Qt::WA_Hover);
    QPalette pal = tree->palette();
    // Copying the active highlight colours into the inactive group keeps the selected node looking
    // the same when the focus moves to another control.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    tree->setPalette(pal);
}

QList<QTreeWidgetItem*> FillCategoryTree(QTreeWidget* tree, const QList<TCategoryGroup>& groups,
                                         const QString& nullCaption, QTreeWidgetItem* under)
{
    if (!under)
        tree->clear();
    QList<TCategoryGroup> sorted = groups;
    auto caption = [&](const TCategoryGroup& g) { return g.IsNull ? nullCaption : g.Name; };
    // The NULL group sorts by nullCaption; the stable sort keeps the database's order for captions
    // that compare equal.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const TCategoryGroup& a, const TCategoryGroup& b) {
        return textLess(caption(a), caption(b));
    });
    QList<QTreeWidgetItem*> roots;
    for (TCategoryGroup& g : sorted) {
        QTreeWidgetItem* root = node(caption(g), -1);
        root->setData(0, kNullCategoryRole, g.IsNull);
        // Leaves with an Order come first in ascending order, then the rest by text: orders 10,
        // none and 5 give 5, 10, then the leaf without one.
        std::stable_sort(g.Leaves.begin(), g.Leaves.end(), [](const TCategoryLeaf& a, const TCategoryLeaf& b) {
            if (a.Order.has_value() != b.Order.has_value())
                return a.Order.has_value();
            if (a.Order && *a.Order != *b.Order)
                return *a.Order < *b.Order;
            return textLess(a.Text, b.Text);
        });
        for (const TCategoryLeaf& leaf : g.Leaves)
            root->addChild(node(leaf.Text, leaf.Id));
        roots << root;
    }
    if (under)
        under->addChildren(roots);
    else
        tree->addTopLevelItems(roots);
    // expandAll opens the whole tree, including nodes outside `under`.
    tree->expandAll();
    return roots;
}

QList<QTreeWidgetItem*> CategoryTreeNodes(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        nodes << *it;
    return nodes;
}

void SynchronizeCategoryTree(QTreeWidget* tree, const TDataSet& dataSet, const QString& keyField)
{
    const bool editing = dataSet.Editing();
    tree->setEnabled(!editing);
    if (editing || !dataSet.Active() || dataSet.IsEmpty())
        return;
    const qint64 key = dataSet.FieldByName(keyField)->AsLargeInt();
    for (QTreeWidgetItem* n : CategoryTreeNodes(tree)) {
        if (n->data(0, kNodeIdRole).toLongLong() == key) {
            tree->setCurrentItem(n);
            tree->scrollToItem(n);
            return;
        }
    }
}

qint64 SelectedCategoryKey(const QTreeWidget* tree)
{
    const QTreeWidgetItem* n = tree->currentItem();
    // The current item can be unselected (a Ctrl-click clears the selection), which counts as no
    // selection.
    if (!n || !n->isSelected())
        return 0;
    const qint64 id = n->data(0, kNodeIdRole).toLongLong();
    // Category nodes carry -1, so they give 0 just like an empty selection.
    return id > 0 ? id : 0;
}

void BindCategoryTreeClick(QTreeWidget* tree, const bool& busy, std::function<void(QObject*)> click)
{
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [tree, &busy, click] {
        if (!busy)
            click(tree);
    });
    // setCurrentItem in SynchronizeCategoryTree also emits currentItemChanged; the focus test
    // keeps such calls from reaching click while the tree has no focus. A mouse click on a new
    // node can fire both signals, so click may run twice.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [tree, &busy, click] {
        if (!busy && tree->hasFocus())
            click(tree);
    });
}

void LocateSelectedCategoryRecord(const QTreeWidget* tree, TDataSet& dataSet, const QString& keyField)
{
    const qint64 id = SelectedCategoryKey(tree);
    if (id <= 0)
        return;
    // When the record is already current and only browsed, Locate is skipped, so a second call
    // from the paired signals does nothing; the result of Locate is not checked.
    if (!dataSet.IsEmpty() && dataSet.State() == dsBrowse && dataSet.FieldByName(keyField)->AsLargeInt() == id)
        return;
    dataSet.Locate(keyField, id);
}
