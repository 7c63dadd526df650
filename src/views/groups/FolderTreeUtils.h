#pragma once

class QTreeWidget;
class QTreeWidgetItem;
class TFolder;

// The group trees that navigators, group dialogs and editors show, over QTreeWidget. The record
// model's TFolderUtils keeps the questions that need no widgets and the node IDs; this half lives
// with the windows because the model links no widgets.
//
// Every node carries its key as TTreeViewUtils keeps it (an int in column 0 under Qt::UserRole): a
// group node its group's C_ID, the all-records node TFolderUtils::kAllInfosNodeID, the "Groups" root
// TFolderUtils::kFoldersRootNodeID. The nodes must be made here (LoadFolderTree, AddFolderNode), since
// sorting relies on their kind.
class TFolderTreeUtils
{
public:
    // The three choices of LoadFolderTree are separate types, so that callers cannot swap them
    // silently: an argument in the wrong place does not compile.
    enum class TAllInfosNode : bool { Omit, Add };
    enum class TFoldersRoot : bool { Omit, Add };
    enum class TDefaultFolder : bool { Exclude, Include };

    // Replaces the tree's nodes by the group tree of the record type: children under their parent in
    // the stored order, sorted by name when the file's option for the type says so. With
    // TFoldersRoot::Add the top-level groups hang under a "Groups" root node; with
    // TAllInfosNode::Add the all-records node comes first of all; TDefaultFolder::Exclude leaves the
    // default group and its subgroups out. A record type the file does not know is an assertion
    // failure; database errors pass on.
    static void LoadFolderTree(int infoTypeID, QTreeWidget* tree, TAllInfosNode allInfosNode,
        TFoldersRoot foldersRoot, TDefaultFolder defaultFolder);
    // Adds the group's node as the last child of its parent group's node; a top-level group, or one
    // whose parent has no node in the tree, goes last among the top-level groups (under the "Groups"
    // root when the tree has one). Answers the new node.
    static QTreeWidgetItem* AddFolderNode(QTreeWidget* tree, const TFolder& folder);

    static bool IsAllInfosNode(const QTreeWidgetItem* node);
    static bool IsNotAllInfosNode(const QTreeWidgetItem* node) { return !IsAllInfosNode(node); }
    static bool IsFoldersRootNode(const QTreeWidgetItem* node);

    // Sort the top-level nodes, or one node's children, by CompareFolderNodes; with recurse every
    // level below as well. The tree keeps its selection, current node and expanded nodes.
    static void SortTreeView(QTreeWidget* tree, int lastID, bool recurse);
    static void SortTreeNode(QTreeWidgetItem* node, int lastID, bool recurse);
    // Below zero when node1 goes first: the node whose data is lastID (the default group) after every
    // other, the rest by their texts in the locale's order, letter case ignored.
    static int CompareFolderNodes(const QTreeWidgetItem* node1, const QTreeWidgetItem* node2, int lastID);
};
