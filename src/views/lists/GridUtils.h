#pragma once

#include "qrTypes.h"

#include <QModelIndex>
#include <QString>

class QWidget;
class TDataGrid;
class TTreeList;

// What a list page does among the three shapes of one set of columns: the grid's table view (the
// master, whose columns are designed), its card view and a tree list. Items of every shape are
// named after their owner (the table view or the tree list) followed by a suffix; the suffix
// is what identifies one column across them. Columns are the grid's model columns. The card
// view's rows are kept in step with the table by the grid itself (TDataGrid::SyncCardRows).
class TqrCxGridUtils
{
public:
    // The name with the owner's name cut off by length.
    static QString ItemSuffix(const QWidget& owner, const QString& name);
    static QString MakeItemName(const QWidget& owner, const QString& suffix);

    // The caption (caption form) or, when it is empty, the alternate caption (list form); a
    // banded column's text follows its band's caption and " | ".
    static QString ItemDisplayName(const TDataGrid& grid, int column, bool listForm);
    // Negative, zero or positive as column a lies before, with or after column b in display order
    // (bands keep their columns together); 0 when either is -1.
    static int CompareItemPositions(const TDataGrid& grid, int a, int b);
    // The column, or -1. With sortableOnly, the first column of the field that sorts: columns of
    // the field that do not sort are passed over. Field names compare ignoring letter case.
    static int FindItemByFieldName(const TDataGrid& grid, const QString& fieldName, bool sortableOnly);
    // True when the band parts (before the last "|") of both display names are the same, ignoring
    // letter case, and found at the same place; true when neither has one.
    static bool SameBandCaption(const QString& a, const QString& b);

    // True when ancestor lies above node (node itself excluded).
    static bool IsDescendantNode(const TTreeList& tree, const QModelIndex& ancestor, const QModelIndex& node);
    // The record ID in the node's key; the null integer for an invalid node or a Null key.
    static int NodeRecordID(const TTreeList& tree, const QModelIndex& node);

    static TCardLayoutDirection CardLayoutFromKit(bool vertical);
    static bool CardLayoutToKit(TCardLayoutDirection direction);

    // The tree's columns made from the table's, which the tree must not have yet: named after the
    // tree with the item's suffix, under the caption-form display name (a single space for
    // none), with the table's widths, visibility and sorting. A column not available in the tree
    // list stays out of sight while it keeps the table column's visibility.
    static void CopyColumnsToTreeList(const TDataGrid& grid, TTreeList& tree);
    // The table's widths, visibility, order and sorting into the tree's columns of the same
    // suffixes.
    static void CopyTableLayoutToTreeList(const TDataGrid& grid, TTreeList& tree);
    // The tree's widths, order and sorting back into the table's columns of the same suffixes;
    // nothing when the tree has no columns.
    static void CopyTreeListLayoutToTableView(const TTreeList& tree, TDataGrid& grid);
    // Captions again after a language change, as CopyColumnsToTreeList gives them.
    static void CopyCaptionsToTreeList(const TDataGrid& grid, TTreeList& tree);
    // The target's columns replaced by copies of the source's (with their current widths and
    // visibility, named after the target's table view with the same suffixes), without the
    // source's text hooks.
    static void CopyTableView(const TDataGrid& source, TDataGrid& target);

private:
    // The tree column of a table column's suffix, or -1.
    static int TreeColumnOf(const TDataGrid& grid, int column, const TTreeList& tree);
    static int GridColumnOf(const TTreeList& tree, int treeColumn, const TDataGrid& grid);
    static QString TreeCaption(const TDataGrid& grid, int column);
    static void SetTreeColumnVisible(TTreeList& tree, int treeColumn, bool visible);
    static void CopySortingToTreeList(const TDataGrid& grid, TTreeList& tree);
};
