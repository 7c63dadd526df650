#pragma once

#include <Qt>

class QString;
class QTreeWidget;
class QTreeWidgetItem;

// Trees of nodes that carry an integer key, such as the program's group trees.
//
// The convention every tree these functions work on follows: a node's data is an int stored in
// column 0 under Qt::UserRole (NodeDataRole); SetNodeData writes it so. A node without that data
// reads as 0. NullInteger (qrUtils.h) stands for "no node".
//
// "Tree order" is the order of QTreeWidgetItemIterator: depth first, each node before its children,
// collapsed and hidden nodes included.
class TTreeViewUtils
{
public:
    static constexpr int NodeDataRole = Qt::UserRole;

    // The first node in tree order whose data equals the value; null when none.
    static QTreeWidgetItem* FindNodeByData(const QTreeWidget* tree, int data);
    // Makes the node with that data the current and selected one and scrolls it into view, its
    // collapsed parents expanded; nothing when there is no such node.
    static void SelectNodeByData(QTreeWidget* tree, int data);
    // The node's data; NullInteger for no node.
    static int GetNodeData(const QTreeWidgetItem* node);
    static void SetNodeData(QTreeWidgetItem* node, int data);
    // The data of the first selected node in tree order; NullInteger when none is selected.
    static int GetSelectedNodeData(const QTreeWidget* tree);
    // Some node of the tree has children.
    static bool HasNodeWithChildren(const QTreeWidget* tree);
    // The root's lines and expand marks (rootIsDecorated) show exactly when some node has children.
    static void UpdateShowRoot(QTreeWidget* tree);
    // Among the children of parent (the top-level nodes when parent is null), the first whose
    // column-0 text equals text and whose data is not excludeData; null when none. Without
    // caseSensitive the texts are compared without regard to letter case, by the user's locale.
    static QTreeWidgetItem* FindChildByText(const QTreeWidget* tree, const QTreeWidgetItem* parent,
        const QString& text, bool caseSensitive, int excludeData);
};
