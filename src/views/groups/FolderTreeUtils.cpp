/*
 * Builds, extends and sorts trees of groups read from the database. LoadFolderTree opens one data
 * set for the record type, and TFolderTreeLoad descends through it parent by parent; sorting
 * follows if the file's option asks for it. A sort has two steps: SortTreeNode ranks the children
 * with CompareFolderNodes, then Qt's own sort puts them in the order of their ranks.
 */
#include "groups/FolderTreeUtils.h"

#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoCurrentDBFile.h"
#include "KoMultiLang.h"
#include "controls/qrTreeViewUtils.h"
#include "main/ImagesFrm.h"
#include "qrDomainDataSet.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/FolderGateway.h"
#include "records/FolderUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <QCollator>
#include <QTreeWidget>

#include <algorithm>

namespace
{

// A node of our making. The tree's own sort lets nodes compare themselves, so SortTreeNode ranks
// the children first and the sort follows the ranks; unlike taking nodes out and putting them back,
// that keeps selection, current node and expanded state and raises no selection change.
class TFolderNode : public QTreeWidgetItem
{
public:
    // Lets SortTreeNode recognise nodes of this class before it casts them; Qt leaves the values
    // from UserType upwards to applications.
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

    TFolderNode(const QString& text, int id, int image, int selectedImage)
        : QTreeWidgetItem(NodeType)
    {
        setText(0, text);
        TTreeViewUtils::SetNodeData(this, id);
        if (const TImagesForm* images = TImagesForm::GetInstance())
            setIcon(0, images->ilSmallMain().GetIcon(image, selectedImage));
    }

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // The cast is unchecked: all siblings must be TFolderNode, which SortTreeNode asserts
        // before it sorts.
        return rank < static_cast<const TFolderNode&>(other).rank;
    }

    // Has a meaning only among siblings and only during a sort; SortTreeNode writes it anew each
    // time.
    int rank = 0;
};

const TInfoClass& InfoClassOfType(int infoTypeID)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    QR_ASSERT(infoClass != nullptr);
    return *infoClass;
}

TFolderNode* NewGroupNode(const TInfoClass& infoClass, int id, const QString& name)
{
    return new TFolderNode(
        name, id, infoClass.GetFolderImageIndex(), infoClass.GetFolderSelectedImageIndex());
}

// The parent of the top-level groups: the "Groups" root when the tree has one.
QTreeWidgetItem* GroupsTop(QTreeWidget* tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (TFolderTreeUtils::IsFoldersRootNode(tree->topLevelItem(i)))
            return tree->topLevelItem(i);
    return tree->invisibleRootItem();
}

// Walks the groups of one record type, one cursor filtered to one parent at a time.
struct TFolderTreeLoad {
    const TInfoClass& infoClass;
    TDomainDataSet& folders;
    bool includeDefault;
    // The default group's ID once its row was met, whether or not it is shown.
    int defaultID = NullInteger;

    // Adds the groups under parentID and, depth first, those below them. All levels share one
    // cursor, and the recursive call changes its filter and position; PushState and PopState
    // bracket that call so that this loop can go on from its own row. With top-level groups A and
    // C and B inside A, the nodes are made in the order A, B, C. A group without children ends the
    // descent, as its loop finds no row.
    void AddChildren(int parentID, QTreeWidgetItem* parent)
    {
        // A top-level group has a null parent and needs the connection's null test instead of an
        // equality; parent 12 gives "C_ParentID = 12".
        folders.SetFilter(parentID == NullInteger
                ? QStringLiteral("C_ParentID ") + TKoCurrentDBFile::GetConnection()->GetIsNullText()
                : Format(QStringLiteral("C_ParentID = %d"), {parentID}));
        folders.SetFiltered(true);
        for (folders.First(); !folders.Eof(); folders.Next()) {
            const TFolder& folder = folders.CurrentAs<TFolder>();
            if (folder.GetIsDefault()) {
                defaultID = folder.GetID();
                // The ID has been noted by now, so it is known even when the group is left out.
                // Skipping the rest of the pass also skips the recursion, and the subgroups with
                // it.
                if (!includeDefault)
                    continue;
            }
            QTreeWidgetItem* node = NewGroupNode(infoClass, folder.GetID(), folder.GetName());
            parent->addChild(node);
            folders.PushState();
            AddChildren(folder.GetID(), node);
            folders.PopState();
        }
    }
};

} // namespace

void TFolderTreeUtils::LoadFolderTree(int infoTypeID, QTreeWidget* tree, TAllInfosNode allInfosNode,
    TFoldersRoot foldersRoot, TDefaultFolder defaultFolder)
{
    const TInfoClass& infoClass = InfoClassOfType(infoTypeID);
    tree->clear();
    QTreeWidgetItem* top = tree->invisibleRootItem();
    if (foldersRoot == TFoldersRoot::Add) {
        top = new TFolderNode(TKoRSStore::GetInstance()->GetFolders(), TFolderUtils::kFoldersRootNodeID,
            infoClass.GetFoldersRootImageIndex(), infoClass.GetFoldersRootSelectedImageIndex());
        tree->addTopLevelItem(top);
    }
    TDomainDataSet folders(
        TFolderGateway::OpenByInfoType(infoTypeID, TQueryKind::ReadOnly), TFolder::ClassType());
    TFolderTreeLoad load {infoClass, folders, defaultFolder == TDefaultFolder::Include};
    load.AddChildren(NullInteger, top);
    if (TFileOptions::GetInstance()->GetGeneralOptions().GetFolderSortKind(infoClass.ClassName())
        == ifskByName)
        SortTreeView(tree, load.defaultID, true);
    // Inserted after the sort, which would otherwise rank this node among the groups by its text.
    if (allInfosNode == TAllInfosNode::Add)
        tree->insertTopLevelItem(0,
            new TFolderNode(infoClass.GetAllInfosCaption(), TFolderUtils::kAllInfosNodeID,
                infoClass.GetAllInfosImageIndex(), infoClass.GetAllInfosSelectedImageIndex()));
}

QTreeWidgetItem* TFolderTreeUtils::AddFolderNode(QTreeWidget* tree, const TFolder& folder)
{
    const TInfoClass& infoClass = InfoClassOfType(folder.GetInfoTypeID());
    QTreeWidgetItem* top = GroupsTop(tree);
    QTreeWidgetItem* parent = folder.GetParentID() == NullInteger
        ? nullptr
        : TTreeViewUtils::FindNodeByData(tree, folder.GetParentID());
    // The node is appended without sorting; a caller that wants name order has to sort afterwards.
    QTreeWidgetItem* node = NewGroupNode(infoClass, folder.GetID(), folder.GetName());
    (parent ? parent : top)->addChild(node);
    return node;
}

bool TFolderTreeUtils::IsAllInfosNode(const QTreeWidgetItem* node)
{
    return TTreeViewUtils::GetNodeData(node) == TFolderUtils::kAllInfosNodeID;
}

bool TFolderTreeUtils::IsFoldersRootNode(const QTreeWidgetItem* node)
{
    return TTreeViewUtils::GetNodeData(node) == TFolderUtils::kFoldersRootNodeID;
}

void TFolderTreeUtils::SortTreeView(QTreeWidget* tree, int lastID, bool recurse)
{
    SortTreeNode(tree->invisibleRootItem(), lastID, recurse);
}

void TFolderTreeUtils::SortTreeNode(QTreeWidgetItem* node, int lastID, bool recurse)
{
    QList<TFolderNode*> children;
    for (int i = 0; i < node->childCount(); ++i) {
        QR_ASSERT(node->child(i)->type() == TFolderNode::NodeType);
        children.append(static_cast<TFolderNode*>(node->child(i)));
    }
    // A stable sort leaves names that compare equal, such as "Work" and "work", in their present
    // order.
    std::stable_sort(children.begin(), children.end(), [lastID](const TFolderNode* a, const TFolderNode* b) {
        return CompareFolderNodes(a, b, lastID) < 0;
    });
    // With the children "b", "Default" and "A", and "Default" as lastID, the list is now A, b,
    // Default and the ranks are 0, 1, 2.
    for (int rank = 0; rank < children.size(); ++rank)
        children[rank]->rank = rank;
    node->sortChildren(0, Qt::AscendingOrder);
    if (recurse)
        for (TFolderNode* child : children)
            SortTreeNode(child, lastID, true);
}

int TFolderTreeUtils::CompareFolderNodes(
    const QTreeWidgetItem* node1, const QTreeWidgetItem* node2, int lastID)
{
    // The sign alone decides: with lastID 5, node 5 against node 8 gives 1 and node 8 against node
    // 5 gives -1, whatever their texts.
    if (TTreeViewUtils::GetNodeData(node1) == lastID)
        return 1;
    if (TTreeViewUtils::GetNodeData(node2) == lastID)
        return -1;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(node1->text(0), node2->text(0));
}
