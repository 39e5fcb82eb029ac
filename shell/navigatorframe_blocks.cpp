// The navigator's tree of training blocks: the blocks with their units under them, the archive
// node, renaming a block in place, and re-filing the current unit or a dragged one into a block.
#include "shell/navigatorframe.h"

#include <QTreeWidgetItemIterator>

#include "core/language.h"
#include "core/messageids.h"
#include "core/navigatorlists.h"
#include "core/orvdbserver.h"
#include "platform/rtl/sysutils.h"
#include "platform/vcl/dialogs.h"
#include "shell/main.h"
#include "traininglog/blockmanlogic.h"

void TnavigatorFrm::fillBlockTree()
{
    filling_ = true;
    loadSportPictures();
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    archiveNode_ = nullptr;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    try {
        archiveNode_ = new QTreeWidgetItem(QStringList(LoadStr(msg::ArchiveNode)));
        archiveNode_->setIcon(0, images_.value(1));
        archiveNode_->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        TreeView1->addTopLevelItem(archiveNode_);
        if (orvServer && orvServer->orvDB.Connected()) {
            const QList<TBlockTreeNode> nodes =
                BlockTreeNodes(orvServer->orvDB, CheckBox1->isChecked(), Date(), FormatSettings());
            ProgressBar1->setMaximum(int(nodes.size()));
            // The top-level blocks are collected and added at once, the fastest way into the tree.
            QList<QTreeWidgetItem*> topLevel;
            QTreeWidgetItem* block = nullptr;
            int step = 0;
            for (const TBlockTreeNode& n : nodes) {
                auto* item = new QTreeWidgetItem(QStringList(n.Text));
                item->setData(0, NodeIdRole, n.Id);
                if (n.kind == TBlockTreeNode::Block) {
                    item->setIcon(0, images_.value(1));
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable |
                                   Qt::ItemIsDropEnabled);
                    if (n.Archived)
                        archiveNode_->addChild(item);
                    else
                        topLevel.append(item);
                    block = item;
                } else {
                    item->setIcon(0, images_.value(SportImageIndex(n.SportId)));
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
                    if (block)
                        block->addChild(item);
                    else
                        delete item;
                }
                if ((++step & 0xFF) == 0)
                    ProgressBar1->setValue(step);
            }
            TreeView1->addTopLevelItems(topLevel);
        }
        TreeView1->expandAll();
        archiveNode_->setExpanded(false);
    } catch (...) {
        TreeView1->setUpdatesEnabled(true);
        ProgressBar1->hide();
        ProgressBar1->setValue(0);
        filling_ = false;
        throw;
    }
    if (orvServer) {
        orvServer->trainblock.SetFiltered(false);
        orvServer->trainblock.SetFilter(QString());
    }
    TreeView1->setUpdatesEnabled(true);
    // The highlight stands on the unit the entry page shows, and on none where the tree does not
    // list it (its block is missing or archived and hidden): never on another unit.
    const int current = orvServer && orvServer->daten.Active()
                            ? orvServer->daten.FieldByName(QStringLiteral("dat_Id"))->AsInteger()
                            : 0;
    QTreeWidgetItem* shown = nullptr;
    if (current > 0)
        for (QTreeWidgetItemIterator it(TreeView1); *it && !shown; ++it)
            if (NodeId(*it) == current)
                shown = *it;
    TreeView1->setCurrentItem(shown);
    if (!shown)
        TreeView1->clearSelection();
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
    filling_ = false;
}

void TnavigatorFrm::dropTreeNodes(const TDeletedUnit& unit)
{
    // The ids of units (positive) and blocks (negated) are unique in the tree.
    const auto nodeOf = [this](int id) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
            if (NodeId(*it) == id)
                return *it;
        return nullptr;
    };
    filling_ = true;
    delete nodeOf(unit.Id);
    if (unit.BlockDeleted && unit.Block != 0)
        delete nodeOf(-unit.Block);
    filling_ = false;
}

QTreeWidgetItem* TnavigatorFrm::selectedBlockNode() const
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    return node && node->isSelected() && NodeId(node) < 0 ? node : nullptr;
}

QTreeWidgetItem* TnavigatorFrm::selectedUnitNode() const
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    return node && node->isSelected() && NodeId(node) > 0 ? node : nullptr;
}

void TnavigatorFrm::TreeView1DblClick(QObject*)
{
    if (QTreeWidgetItem* node = selectedUnitNode())
        gotoUnit(NodeId(node));
}

void TnavigatorFrm::XPButton5Click(QObject* Sender)
{
    TreeView1DblClick(Sender);
}

void TnavigatorFrm::fileUnitInBlock(int datId, int blockId)
{
    TTable& daten = orvServer->daten;
    if (!gotoUnit(datId))
        return;
    FileUnitInBlock(daten, blockId);
}

void TnavigatorFrm::XPButton4Click(QObject*)
{
    QTreeWidgetItem* block = selectedBlockNode();
    if (!block || !orvServer || !orvServer->daten.Active() || orvServer->daten.IsEmpty())
        return;
    if (!unitSaved())
        return;
    const int blockId = -NodeId(block);  // the post refills the tree: the node goes
    TTable& daten = orvServer->daten;
    FileUnitInBlock(daten, blockId);
    fillBlockTree();
}

void TnavigatorFrm::XPButton6Click(QObject* Sender)
{
    QTreeWidgetItem* block = selectedBlockNode();
    if (!block) {
        MessageDlg(LoadStr(msg::NoBlockSelected), mtInformation, TMsgDlgButtons{mbOK});
        return;
    }
    if (!orvServer)
        return;
    orvServer->trainblockman.Locate(QStringLiteral("trb_id"), -NodeId(block));
    runMainAction(&TMainForm::Action17, Sender);
    orvServer->trainblockman.Close();
    orvServer->trainblockman.Open();
    orvServer->trainblock.Requery();
    TTable& daten = orvServer->daten;
    const TBookmark mark = daten.GetBookmark();
    daten.Requery();
    fillBlockTree();
    // The block manager may have deleted the unit: daten returns only to one that still exists.
    if (!mark.IsNull() && daten.BookmarkValid(mark))
        daten.GotoBookmark(mark);
}

void TnavigatorFrm::CheckBox1Click(QObject*)
{
    fillBlockTree();
}

void TnavigatorFrm::TreeView1Edited(QTreeWidgetItem* Node, const QString& S)
{
    const int id = NodeId(Node);
    if (id >= 0 || !orvServer)
        return;
    TTable& trainblock = orvServer->trainblock;
    if (trainblock.Locate(QStringLiteral("trb_id"), -id)) {
        trainblock.Edit();
        trainblock.FieldByName(QStringLiteral("trb_Name"))->SetAsString(S);
        trainblock.Post();
    }
    orvServer->trainblockman.Close();
    orvServer->trainblockman.Open();
    orvServer->daten.Refresh();
}

bool TnavigatorFrm::TreeView1DragOver(QTreeWidgetItem* Source, QTreeWidgetItem* Target) const
{
    return Source && Target && NodeId(Source) > 0 && NodeId(Target) < 0;
}

void TnavigatorFrm::TreeView1DragDrop(QTreeWidgetItem* Source, QTreeWidgetItem* Target)
{
    if (!TreeView1DragOver(Source, Target) || !orvServer)
        return;
    // A unit being edited is not posted unasked by a drop.
    if (!unitSaved())
        return;
    const int unit = NodeId(Source);
    const int block = -NodeId(Target);
    fileUnitInBlock(unit, block);  // the after-post rule refills the tree
}
