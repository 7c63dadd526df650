// Sorting, card layout and details range of a list page, as the main window's menus set them.
#include "DataGrid.h"
#include "GridCardView.h"
#include "TreeList.h"
#include "details/InfoAllFieldsFram.h"
#include "lists/GridUtils.h"
#include "lists/InfoViewBaseFrm.h"

#include <QComboBox>

#include <algorithm>

QList<QPair<QString, int>> TInfoViewBaseForm::FillColumnList() const
{
    // Hidden columns are listed too. The number paired with each name is the column index that the
    // other methods here take.
    QList<QPair<QString, int>> list;
    for (int column = 0; column < static_cast<int>(grdList->Columns().size()); ++column)
        list.append({TqrCxGridUtils::ItemDisplayName(*grdList, column, true), column});
    return list;
}

bool TInfoViewBaseForm::IsColumnVisible(int column) const
{
    return grdList->ColumnVisible(column);
}

int TInfoViewBaseForm::SortedColumnCount() const
{
    return static_cast<int>(grdList->SortFields().size());
}

// Turns a place in the sort order, 0 for the first field, into a column index. The sort fields
// carry field names, so the column is looked up by name.
int TInfoViewBaseForm::SortedColumn(int index) const
{
    const std::vector<TGridSortField> fields = grdList->SortFields();
    QR_ASSERT(index >= 0 && index < static_cast<int>(fields.size()));
    return TqrCxGridUtils::FindItemByFieldName(*grdList, fields[index].FieldName, true);
}

bool TInfoViewBaseForm::HasSortDirection(TSortDirection direction) const
{
    const TGridSortOrder order
        = direction == sdDescending ? TGridSortOrder::Descending : TGridSortOrder::Ascending;
    const std::vector<TGridSortField> fields = grdList->SortFields();
    // The order computed above is ascending for sdNone as well, so sdNone has to be ruled out
    // here. One field with the order is enough.
    return direction != sdNone && std::any_of(fields.begin(), fields.end(), [order](const TGridSortField& f) {
        return f.Order == order;
    });
}

bool TInfoViewBaseForm::IsSortedColumn(int column) const
{
    for (int i = 0; i < SortedColumnCount(); ++i) {
        if (SortedColumn(i) == column)
            return true;
    }
    return false;
}

bool TInfoViewBaseForm::IsColumnSortable(int column) const
{
    return grdList->Columns().at(column).Sortable;
}

// Every change of sorting in this file comes through here, so that the grid and the tree stay in
// step.
void TInfoViewBaseForm::ChangeSorting(const std::vector<TGridSortField>& fields)
{
    {
        // The bracket ends with the inner block, before the tree takes over the grid's layout. A
        // tree without columns is left alone.
        const TGridUpdateBracket update(*grdList);
        grdList->SetSortFields(fields);
    }
    if (TTreeList* tree = GetTreeList(); tree && !tree->Columns().empty())
        TqrCxGridUtils::CopyTableLayoutToTreeList(*grdList, *tree);
}

void TInfoViewBaseForm::SortByColumn(int column)
{
    // The new column replaces the whole sorting and stays descending just when every sorted field
    // was descending. A mixed sorting or none at all gives ascending.
    const bool onlyDescending = HasSortDirection(sdDescending) && !HasSortDirection(sdAscending);
    ChangeSorting({{grdList->Columns().at(column).FieldName,
        onlyDescending ? TGridSortOrder::Descending : TGridSortOrder::Ascending}});
}

void TInfoViewBaseForm::SetSortDirection(TSortDirection direction)
{
    if (direction == sdNone) {
        ClearSorting();
        return;
    }
    std::vector<TGridSortField> fields = grdList->SortFields();
    // The sorted columns and their sequence stay, and each gets the same direction. With nothing
    // sorted the list is empty and stays so.
    for (TGridSortField& field : fields)
        field.Order = direction == sdDescending ? TGridSortOrder::Descending : TGridSortOrder::Ascending;
    ChangeSorting(fields);
}

void TInfoViewBaseForm::ClearSorting()
{
    // An empty list removes the sorting, in the tree as well.
    ChangeSorting({});
}

TCardLayoutDirection TInfoViewBaseForm::GetCardLayoutDirection() const
{
    return TqrCxGridUtils::CardLayoutFromKit(grdList->CardView()->LayoutVertical());
}

void TInfoViewBaseForm::SetCardLayoutDirection(TCardLayoutDirection direction)
{
    grdList->CardView()->SetLayoutVertical(TqrCxGridUtils::CardLayoutToKit(direction));
}

void TInfoViewBaseForm::FillFieldRangeItems(QComboBox& items) const
{
    // Without the frame of all fields there is no range to offer, so entries from an earlier list
    // are removed.
    if (const TInfoAllFieldsFrame* allFields = AllFieldsFrame())
        allFields->FillFieldRangeItems(items);
    else
        items.clear();
}

bool TInfoViewBaseForm::IsFieldRange(int range) const
{
    if (const TInfoAllFieldsFrame* allFields = AllFieldsFrame())
        return static_cast<int>(allFields->GetFieldRange()) == range;
    // Without the frame, range 0 counts as the one set, so a menu can still mark an entry.
    return range == 0;
}

void TInfoViewBaseForm::SetDetailsFieldRange(int range)
{
    // Without the frame the choice is dropped; it is not stored for later.
    if (TInfoAllFieldsFrame* allFields = AllFieldsFrame())
        allFields->SetFieldRange(static_cast<TInfoFieldRange>(range));
}
