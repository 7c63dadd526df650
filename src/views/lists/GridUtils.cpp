/*
 * Carries columns, captions, layout and sorting between a grid's table view and a tree list, and
 * from one grid to another. Columns are matched by name: the owner's name is cut off, the other
 * owner's name goes in front, and the result is looked up on the other side; a column without a
 * counterpart is passed over. CopyColumnsToTreeList has to run first, as it creates the tree
 * columns that the later copies of layout and captions look for. Column numbers differ between the
 * two sides, so sorting is translated as well.
 */
#include "lists/GridUtils.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "TreeList.h"
#include "TreeListModel.h"
#include "qrFormat.h"
#include "qrUtils.h"

namespace
{

// Stops painting while the tree's columns change, and paints once afterwards.
class TTreeUpdateBracket
{
public:
    explicit TTreeUpdateBracket(TTreeList& tree)
        : tree_(tree)
        // Only the tree's own setting counts: one inherited from a parent that stops painting for a
        // while must not stay on the tree for good.
        , wasEnabled_(!tree.testAttribute(Qt::WA_ForceUpdatesDisabled))
    {
        tree_.setUpdatesEnabled(false);
    }
    // A bracket opened inside another saves false and leaves painting off, so only the outermost
    // one turns it on again. Being a destructor, it also runs when an exception ends the copying.
    ~TTreeUpdateBracket() { tree_.setUpdatesEnabled(wasEnabled_); }
    TTreeUpdateBracket(const TTreeUpdateBracket&) = delete;
    TTreeUpdateBracket& operator=(const TTreeUpdateBracket&) = delete;

private:
    TTreeList& tree_;
    bool wasEnabled_;
};

// The index is not checked, so it must lie between 0 and the number of columns minus 1. A -1 from
// a lookup has to be caught before.
const TGridColumn& ColumnOf(const TDataGrid& grid, int column)
{
    return grid.Columns()[static_cast<size_t>(column)];
}

} // namespace

QString TqrCxGridUtils::ItemSuffix(const QWidget& owner, const QString& name)
{
    // With an owner named "tvList", "tvListPrice" gives "Price". The start of the name is not
    // compared, so the name must really begin with the owner's; one that is no longer than the
    // owner's gives an empty string.
    return name.mid(owner.objectName().length());
}

QString TqrCxGridUtils::MakeItemName(const QWidget& owner, const QString& suffix)
{
    return owner.objectName() + suffix;
}

QString TqrCxGridUtils::ItemDisplayName(const TDataGrid& grid, int column, bool listForm)
{
    const TGridColumn& item = ColumnOf(grid, column);
    const QString text = listForm ? item.ListCaption() : item.Caption;
    // -1 stands for no band, be it that the grid has none or that this column lies outside them.
    const int band = grid.IsBanded() ? grid.ColumnBand(column) : -1;
    if (band < 0)
        return text;
    // "Price" in the band "Sales" becomes "Sales | Price". SameBandCaption relies on the bar to
    // find the band part again.
    return Format(QStringLiteral("%s %s %s"), {grid.BandCaption(band), QStringLiteral("|"), text});
}

int TqrCxGridUtils::CompareItemPositions(const TDataGrid& grid, int a, int b)
{
    if (a < 0 || b < 0)
        return 0;
    return grid.ColumnPosition(a) - grid.ColumnPosition(b);
}

int TqrCxGridUtils::FindItemByFieldName(const TDataGrid& grid, const QString& fieldName, bool sortableOnly)
{
    // The model's answer may be a column that does not sort. If columns 1 and 4 show the same
    // field and only 4 is sortable, the loop below returns 4.
    if (!sortableOnly)
        return grid.Model()->ColumnByFieldName(fieldName);
    const TGridColumns& columns = grid.Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].Sortable && columns[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

bool TqrCxGridUtils::SameBandCaption(const QString& a, const QString& b)
{
    const qsizetype barA = a.lastIndexOf(QLatin1Char('|'));
    const qsizetype barB = b.lastIndexOf(QLatin1Char('|'));
    // "Sales | Price" and "sales | Cost" both have the bar at 6 and equal text before it, so they
    // match. "A | X" and "AB | X" have it at 2 and 3 and fail here. Past this line a missing bar
    // in one means that it is missing in both.
    if (barA != barB)
        return false;
    return barA < 0 || a.left(barA).compare(b.left(barB), Qt::CaseInsensitive) == 0;
}

bool TqrCxGridUtils::IsDescendantNode(
    const TTreeList& tree, const QModelIndex& ancestor, const QModelIndex& node)
{
    return tree.Model()->IsDescendant(ancestor, node);
}

int TqrCxGridUtils::NodeRecordID(const TTreeList& tree, const QModelIndex& node)
{
    // An invalid index may pass and ends as the null integer; a valid one must belong to this
    // tree's model, since the key is asked there.
    QR_ASSERT(!node.isValid() || node.model() == tree.Model());
    const QVariant key = tree.Model()->KeyOf(node);
    // Tested before the conversion, because toInt turns a null value into 0, which would look like
    // a record ID.
    return key.isNull() ? NullInteger : key.toInt();
}

TCardLayoutDirection TqrCxGridUtils::CardLayoutFromKit(bool vertical)
{
    return vertical ? cldVertical : cldHorizontal;
}

bool TqrCxGridUtils::CardLayoutToKit(TCardLayoutDirection direction)
{
    // Without this check any other value would quietly count as horizontal.
    QR_ASSERT(direction == cldHorizontal || direction == cldVertical);
    return direction == cldVertical;
}

void TqrCxGridUtils::CopyColumnsToTreeList(const TDataGrid& grid, TTreeList& tree)
{
    QR_ASSERT(tree.Columns().empty());
    const TTreeUpdateBracket update(tree);
    const QWidget& view = *grid.TableView();
    TGridColumns columns;
    for (int column = 0; column < static_cast<int>(grid.Columns().size()); ++column) {
        // Starts from the column's full design and then replaces what differs in the tree: width
        // and visibility come from the grid's present state, not from the design.
        TGridColumn treeColumn = ColumnOf(grid, column);
        treeColumn.Name = MakeItemName(tree, ItemSuffix(view, treeColumn.Name));
        treeColumn.Caption = TreeCaption(grid, column);
        treeColumn.Width = grid.ColumnWidth(column);
        treeColumn.Visible = grid.ColumnVisible(column);
        // The tree column belongs to no band; TreeCaption has already put the band's caption into
        // the text.
        treeColumn.Band = -1;
        columns.push_back(std::move(treeColumn));
    }
    tree.SetColumns(std::move(columns));
    // Must follow SetColumns, because the sorted columns are looked up by name among the tree's
    // columns.
    CopySortingToTreeList(grid, tree);
}

void TqrCxGridUtils::CopyTableLayoutToTreeList(const TDataGrid& grid, TTreeList& tree)
{
    const TTreeUpdateBracket update(tree);
    QHeaderView* header = tree.header();
    // Going in display order lets each move keep the places already set to its left. If the table
    // shows C, A, B at 0, 1, 2 and the tree has A, B, C, moving C to 0 gives C, A, B and the other
    // two moves change nothing.
    for (int column : grid.ColumnsInDisplayOrder()) {
        const int treeColumn = TreeColumnOf(grid, column, tree);
        if (treeColumn < 0)
            continue;
        header->resizeSection(treeColumn, grid.ColumnWidth(column));
        SetTreeColumnVisible(tree, treeColumn, grid.ColumnVisible(column));
        // moveSection counts visual places, so the column number is turned into its present place
        // first.
        header->moveSection(header->visualIndex(treeColumn), grid.ColumnPosition(column));
    }
    CopySortingToTreeList(grid, tree);
}

void TqrCxGridUtils::CopyTreeListLayoutToTableView(const TTreeList& tree, TDataGrid& grid)
{
    if (tree.Columns().empty())
        return;
    const TGridUpdateBracket update(grid);
    const std::vector<int> order = tree.ColumnsInDisplayOrder();
    for (size_t position = 0; position < order.size(); ++position) {
        const int column = GridColumnOf(tree, order[position], grid);
        if (column < 0)
            continue;
        // A hidden section tells a width of 0; the table keeps the one it will show the column with.
        if (ColumnOf(grid, column).Sizable && !tree.isColumnHidden(order[position]))
            grid.SetColumnWidth(column, tree.header()->sectionSize(order[position]));
        // Goes from left to right, so a column put in place is not pushed on by those that follow.
        grid.MoveColumn(column, static_cast<int>(position));
    }
    std::vector<TGridHeader::TSortColumn> sorting;
    for (const TGridHeader::TSortColumn& sorted : tree.Header()->SortColumns()) {
        const int column = GridColumnOf(tree, sorted.Column, grid);
        if (column >= 0)
            sorting.push_back({column, sorted.Order});
    }
    // Handed over even when it is empty, so the table does not keep a sorting that the tree no
    // longer has.
    grid.TableView()->Header()->SetSortColumns(std::move(sorting));
}

void TqrCxGridUtils::CopyCaptionsToTreeList(const TDataGrid& grid, TTreeList& tree)
{
    for (int column = 0; column < static_cast<int>(grid.Columns().size()); ++column) {
        const int treeColumn = TreeColumnOf(grid, column, tree);
        if (treeColumn >= 0) {
            const QString caption = TreeCaption(grid, column);
            // Only the caption in the design is changed, so width, visibility and order survive
            // the language change.
            tree.ChangeColumn(treeColumn, [&caption](TGridColumn& design) { design.Caption = caption; });
        }
    }
}

void TqrCxGridUtils::CopyTableView(const TDataGrid& source, TDataGrid& target)
{
    const TGridUpdateBracket update(target);
    const QWidget& sourceView = *source.TableView();
    TGridColumns columns;
    QStringList bands;
    for (int column = 0; column < static_cast<int>(source.Columns().size()); ++column) {
        TGridColumn copy = ColumnOf(source, column);
        copy.Name = MakeItemName(*target.TableView(), ItemSuffix(sourceView, copy.Name));
        copy.Width = source.ColumnWidth(column);
        copy.Visible = source.ColumnVisible(column);
        copy.DisplayText = nullptr;
        if (source.IsBanded()) {
            copy.Band = source.ColumnBand(column);
            // Fills the list up to this column's band, so that an entry's index equals its band
            // number. Columns in bands 0 and 2 add caption 0 first and then 1 and 2, although no
            // column uses 1. For -1 the loop does not run.
            while (bands.size() <= copy.Band)
                bands << source.BandCaption(static_cast<int>(bands.size()));
        }
        columns.push_back(std::move(copy));
    }
    target.SetColumns(std::move(columns), bands);
}

int TqrCxGridUtils::TreeColumnOf(const TDataGrid& grid, int column, const TTreeList& tree)
{
    // With the table view "tvItems" and the tree "tlItems", the column "tvItemsName" is looked up
    // as "tlItemsName".
    return tree.ColumnByName(MakeItemName(tree, ItemSuffix(*grid.TableView(), ColumnOf(grid, column).Name)));
}

// The reverse of TreeColumnOf, with -1 when the table has no such column. The tree column itself
// must be valid, as it is used as an index unchecked.
int TqrCxGridUtils::GridColumnOf(const TTreeList& tree, int treeColumn, const TDataGrid& grid)
{
    const QString suffix = ItemSuffix(tree, tree.Columns()[static_cast<size_t>(treeColumn)].Name);
    return grid.Model()->ColumnByName(MakeItemName(*grid.TableView(), suffix));
}

QString TqrCxGridUtils::TreeCaption(const TDataGrid& grid, int column)
{
    // The tree list takes an empty caption as a single space.
    const QString caption = ItemDisplayName(grid, column, false);
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

void TqrCxGridUtils::SetTreeColumnVisible(TTreeList& tree, int treeColumn, bool visible)
{
    tree.ChangeColumn(treeColumn, [visible](TGridColumn& design) { design.Visible = visible; });
    // The design keeps the wanted visibility while the section follows availability too: a visible
    // column that is not available in the tree list has Visible true and its section hidden.
    tree.setColumnHidden(
        treeColumn, !visible || !tree.Columns()[static_cast<size_t>(treeColumn)].AvailableInTreeList);
}

void TqrCxGridUtils::CopySortingToTreeList(const TDataGrid& grid, TTreeList& tree)
{
    std::vector<TGridHeader::TSortColumn> sorting;
    for (const TGridHeader::TSortColumn& sorted : grid.TableView()->Header()->SortColumns()) {
        const int treeColumn = TreeColumnOf(grid, sorted.Column, tree);
        // The sequence of the list is the sort priority. If A, B, C are sorted and B has no tree
        // column, the tree sorts by A and then C.
        if (treeColumn >= 0)
            sorting.push_back({treeColumn, sorted.Order});
    }
    tree.Header()->SetSortColumns(std::move(sorting));
}
