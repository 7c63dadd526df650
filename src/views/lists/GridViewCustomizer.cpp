/*
 * Gives access to a grid's columns by name and moves its layout into and out of a stored setting.
 * Most calls turn the name into a model column through ColumnOf, where -1 means unknown and leads
 * to an empty, null or false answer instead of an error. For settings, a TGridViewSettingLayout is
 * put around the setting and TGridCustomizer does the transfer, so the object itself holds nothing
 * but the grid reference.
 */
#include "lists/GridViewCustomizer.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridCustomizer.h"
#include "lists/GridUtils.h"
#include "lists/GridViewSettingLayout.h"
#include "records/GridViewSetting.h"

TcxGridViewCustomizer::TcxGridViewCustomizer(TDataGrid& grid)
    : grid_(grid)
{
}

QString TcxGridViewCustomizer::GetDefaultSettingXml(TDataGrid& grid)
{
    // A temporary carrier for the layout. The XML describes the grid as it stands at the call, so
    // it is the default only as long as no other setting has been applied.
    TGridViewSetting setting {QString(), QString()};
    ReadSettingOf(grid, setting);
    return setting.SaveToXml();
}

void TcxGridViewCustomizer::ReadSettingOf(TDataGrid& grid, TGridViewSetting& setting)
{
    TcxGridViewCustomizer(grid).ReadSetting(setting);
}

TGridTableView* TcxGridViewCustomizer::TableView() const
{
    return grid_.TableView();
}

TGridCardView* TcxGridViewCustomizer::CardView() const
{
    return grid_.CardView();
}

QString TcxGridViewCustomizer::GetColumnCaption(const QString& name) const
{
    const int column = ColumnOf(name);
    // The list form lets a column with an empty caption still appear under its alternate one.
    return column < 0 ? QString() : TqrCxGridUtils::ItemDisplayName(grid_, column, true);
}

QString TcxGridViewCustomizer::GetColumnFieldName(const QString& name) const
{
    const int column = ColumnOf(name);
    return column < 0 ? QString() : grid_.Columns()[static_cast<size_t>(column)].FieldName;
}

bool TcxGridViewCustomizer::IsColumnSortable(const QString& name) const
{
    const int column = ColumnOf(name);
    if (column < 0)
        return false;
    const TGridColumn& design = grid_.Columns()[static_cast<size_t>(column)];
    // A hidden column is refused even if its design allows sorting.
    return design.Sortable && !design.Hidden;
}

void TcxGridViewCustomizer::StretchColumn(const QString& name)
{
    grid_.StretchColumn(name);
}

void TcxGridViewCustomizer::ReadSetting(TGridViewSetting& setting) const
{
    TGridViewSettingLayout layout(setting);
    TGridCustomizer::ReadLayout(grid_, layout);
}

void TcxGridViewCustomizer::ApplySetting(TGridViewSetting& setting)
{
    const TGridViewSettingLayout layout(setting);
    TGridCustomizer::ApplyLayout(grid_, layout);
}

int TcxGridViewCustomizer::CompareColumns(const QString& nameA, const QString& nameB) const
{
    // An unknown name arrives as -1 and gives 0, so 0 does not prove that both names mean the same
    // column.
    return TqrCxGridUtils::CompareItemPositions(grid_, ColumnOf(nameA), ColumnOf(nameB));
}

const TGridColumn* TcxGridViewCustomizer::FindColumn(const QString& name) const
{
    const int column = ColumnOf(name);
    // Points into the grid's own column list, so it must not be kept beyond a change of the
    // columns.
    return column < 0 ? nullptr : &grid_.Columns()[static_cast<size_t>(column)];
}

int TcxGridViewCustomizer::ColumnOf(const QString& name) const
{
    return grid_.Model()->ColumnByName(name);
}
