#pragma once

#include "GridLayout.h"

class TDataSetSortInfo;
class TGridViewSetting;

// The sort fields of a sort information; items that sort in neither direction are left out.
std::vector<TGridSortField> SortFieldsOf(const TDataSetSortInfo& sortInfo);
// Replaces the sort information's items by the fields, in order.
void WriteSortFields(const std::vector<TGridSortField>& fields, TDataSetSortInfo& sortInfo);

// A grid reads its stored layout from a view setting and writes it back through this: columns
// with width, visibility and customising lock, the sort fields and the card layout. The setting
// must outlive it.
class TGridViewSettingLayout : public IGridLayout
{
public:
    explicit TGridViewSettingLayout(TGridViewSetting& setting);

    int ColumnCount() const override;
    TGridLayoutColumn Column(int index) const override;
    void ClearColumns() override;
    void AddColumn(const TGridLayoutColumn& column) override;

    // Items that sort in neither direction are left out.
    std::vector<TGridSortField> SortFields() const override;
    void SetSortFields(const std::vector<TGridSortField>& fields) override;

    bool CardLayoutVertical() const override;
    void SetCardLayoutVertical(bool value) override;
    int CardWidth() const override;
    void SetCardWidth(int pixels) override;

private:
    TGridViewSetting& setting_;
};
