/*
 * Adapts a stored view setting to the layout interface a grid reads and writes. The class holds no
 * layout of its own: a change goes straight into the setting and the next read sees it. Its sort
 * methods use the two free functions, which convert between the grid's sort fields and the
 * setting's sort information.
 */
#include "lists/GridViewSettingLayout.h"

#include "records/GridViewSetting.h"

std::vector<TGridSortField> SortFieldsOf(const TDataSetSortInfo& sortInfo)
{
    std::vector<TGridSortField> fields;
    for (int i = 0; i < sortInfo.Count(); ++i) {
        const TSortDirection direction = sortInfo.GetSortDirection(i);
        // Skipped items close up: Name ascending, Size unsorted, Date descending gives two fields,
        // Name then Date.
        if (direction == sdNone)
            continue;
        fields.push_back({sortInfo.GetFieldName(i),
            direction == sdDescending ? TGridSortOrder::Descending : TGridSortOrder::Ascending});
    }
    return fields;
}

void WriteSortFields(const std::vector<TGridSortField>& fields, TDataSetSortInfo& sortInfo)
{
    // Without the clearing, the new fields would be appended behind the old ones.
    sortInfo.Clear();
    for (const TGridSortField& field : fields)
        sortInfo.AddField(
            field.FieldName, field.Order == TGridSortOrder::Descending ? sdDescending : sdAscending);
}

TGridViewSettingLayout::TGridViewSettingLayout(TGridViewSetting& setting)
    : setting_(setting)
{
}

int TGridViewSettingLayout::ColumnCount() const
{
    return setting_.Count();
}

// The index must lie in 0 to ColumnCount() - 1, because the item is dereferenced unchecked.
TGridLayoutColumn TGridViewSettingLayout::Column(int index) const
{
    const TGridColumnInfo& info = *setting_.Item(index);
    return {info.ColumnName, info.Width, info.Visible, info.Fixed};
}

void TGridViewSettingLayout::ClearColumns()
{
    setting_.Clear();
}

// Carries the same four values as Column(); one added to just one of them would be lost on a round
// trip.
void TGridViewSettingLayout::AddColumn(const TGridLayoutColumn& column)
{
    TGridColumnInfo& info = *setting_.AddNew();
    info.ColumnName = column.Name;
    info.Width = column.Width;
    info.Visible = column.Visible;
    info.Fixed = column.Fixed;
}

std::vector<TGridSortField> TGridViewSettingLayout::SortFields() const
{
    return SortFieldsOf(*setting_.SortInfo());
}

void TGridViewSettingLayout::SetSortFields(const std::vector<TGridSortField>& fields)
{
    WriteSortFields(fields, *setting_.SortInfo());
}

bool TGridViewSettingLayout::CardLayoutVertical() const
{
    return setting_.CardLayoutDirection() == cldVertical;
}

void TGridViewSettingLayout::SetCardLayoutVertical(bool value)
{
    setting_.SetCardLayoutDirection(value ? cldVertical : cldHorizontal);
}

int TGridViewSettingLayout::CardWidth() const
{
    return setting_.CardWidth();
}

void TGridViewSettingLayout::SetCardWidth(int pixels)
{
    setting_.SetCardWidth(pixels);
}
