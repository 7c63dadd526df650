#pragma once

#include <QString>

class TDataGrid;
class TGridCardView;
struct TGridColumn;
class TGridTableView;
class TGridViewSetting;

// Reads a list's grid layout into a grid view setting and applies a stored setting back.
class TGridViewCustomizer
{
public:
    virtual ~TGridViewCustomizer() = default;

    // List-form display name of the named column; empty when there is none.
    virtual QString GetColumnCaption(const QString& name) const = 0;
    // Field of the named column; empty when there is none.
    virtual QString GetColumnFieldName(const QString& name) const = 0;
    // The named column exists, sorts and is not hidden from customising.
    virtual bool IsColumnSortable(const QString& name) const = 0;
    // A visible named column takes the view's width less the widths of the other visible columns.
    virtual void StretchColumn(const QString& name) = 0;
    // Columns in display order with width, visibility and customising lock, the sort fields and
    // the card layout. The view type and the filter are the page's.
    virtual void ReadSetting(TGridViewSetting& setting) const = 0;
    // A setting written for another set of columns leaves the columns as designed; its card
    // layout is taken either way. Sort fields without a sortable column are dropped.
    virtual void ApplySetting(TGridViewSetting& setting) = 0;
};

// The customizer of a data grid: its table view (banded or not) and its card view.
class TcxGridViewCustomizer : public TGridViewCustomizer
{
public:
    explicit TcxGridViewCustomizer(TDataGrid& grid);

    // The XML of a fresh setting read from the grid as it is.
    static QString GetDefaultSettingXml(TDataGrid& grid);
    static void ReadSettingOf(TDataGrid& grid, TGridViewSetting& setting);

    TDataGrid& Grid() const { return grid_; }
    TGridTableView* TableView() const;
    TGridCardView* CardView() const;

    QString GetColumnCaption(const QString& name) const override;
    QString GetColumnFieldName(const QString& name) const override;
    bool IsColumnSortable(const QString& name) const override;
    void StretchColumn(const QString& name) override;
    void ReadSetting(TGridViewSetting& setting) const override;
    void ApplySetting(TGridViewSetting& setting) override;

    // Negative, zero or positive as the named column lies before, with or after the other in the
    // grid; 0 when either is missing.
    int CompareColumns(const QString& nameA, const QString& nameB) const;
    // The designed column of that name; nullptr when there is none.
    const TGridColumn* FindColumn(const QString& name) const;

private:
    int ColumnOf(const QString& name) const;

    TDataGrid& grid_;
};
