/*
 * Finds and selects tree items by an integer stored in column 0 under NodeDataRole. Lookups by
 * data walk the whole tree and stop at the first match, while FindChildByText searches a single
 * level.
 */
#include "controls/qrTreeViewUtils.h"

#include "qrUtils.h"

#include <QLocale>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace
{

bool SameText(const QString& a, const QString& b, bool caseSensitive)
{
    if (caseSensitive)
        return a == b;
    const QLocale locale;
    // The locale's lower case catches pairs that plain case folding keeps apart, such as "I" and
    // the dotless "ı" in Turkish.
    return a.compare(b, Qt::CaseInsensitive) == 0 || locale.toLower(a) == locale.toLower(b);
}

} // namespace

QTreeWidgetItem* TTreeViewUtils::FindNodeByData(const QTreeWidget* tree, int data)
{
    // The iterator takes a non-const tree but only reads it.
    for (QTreeWidgetItemIterator node(const_cast<QTreeWidget*>(tree)); *node; ++node)
        if (GetNodeData(*node) == data)
            return *node;
    return nullptr;
}

void TTreeViewUtils::SelectNodeByData(QTreeWidget* tree, int data)
{
    QTreeWidgetItem* node = FindNodeByData(tree, data);
    if (!node)
        return;
    // Whether setCurrentItem also selects the item depends on the selection mode, so it is
    // selected explicitly.
    tree->setCurrentItem(node);
    node->setSelected(true);
    tree->scrollToItem(node);
}

int TTreeViewUtils::GetNodeData(const QTreeWidgetItem* node)
{
    // An item that was never given data reads as 0, since an invalid QVariant converts to 0.
    // NullInteger stands for a null item.
    return node ? node->data(0, NodeDataRole).toInt() : NullInteger;
}

void TTreeViewUtils::SetNodeData(QTreeWidgetItem* node, int data)
{
    node->setData(0, NodeDataRole, data);
}

int TTreeViewUtils::GetSelectedNodeData(const QTreeWidget* tree)
{
    // With several items selected, the first in tree order counts.
    QTreeWidgetItemIterator node(const_cast<QTreeWidget*>(tree), QTreeWidgetItemIterator::Selected);
    return *node ? GetNodeData(*node) : NullInteger;
}

bool TTreeViewUtils::HasNodeWithChildren(const QTreeWidget* tree)
{
    QTreeWidgetItemIterator node(const_cast<QTreeWidget*>(tree), QTreeWidgetItemIterator::HasChildren);
    return *node != nullptr;
}

void TTreeViewUtils::UpdateShowRoot(QTreeWidget* tree)
{
    // Nothing here follows later changes, so this must be called again after items are added or
    // removed.
    tree->setRootIsDecorated(HasNodeWithChildren(tree));
}

QTreeWidgetItem* TTreeViewUtils::FindChildByText(const QTreeWidget* tree, const QTreeWidgetItem* parent,
    const QString& text, bool caseSensitive, int excludeData)
{
    // A null parent means the top level, and the tree is used only in that case.
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = parent ? parent->child(i) : tree->topLevelItem(i);
        // Every child holding excludeData is skipped, so an item can be kept from matching its own
        // text.
        if (GetNodeData(child) != excludeData && SameText(child->text(0), text, caseSensitive))
            return child;
    }
    return nullptr;
}
