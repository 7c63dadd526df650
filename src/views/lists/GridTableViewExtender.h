#pragma once

#include <QList>
#include <QStringList>

class TDataGrid;
class TDataSetSortInfo;
class TDomainObject;
class TLiveDomainDataSet;

// Selection and sorting answers of a grid bound to a live data set. Without a data set there is
// no selection and no current object.
class TqrCxGridTableViewExtender
{
public:
    TqrCxGridTableViewExtender(TDataGrid& view, TLiveDomainDataSet* dataSet);

    TDataGrid& View() const { return view_; }
    TLiveDomainDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TLiveDomainDataSet* dataSet) { dataSet_ = dataSet; }

    // The data set's record object, or nullptr.
    TDomainObject* GetCurrentObject() const;
    bool HasSelection() const;
    // Exactly one row selected, and it is the focused row.
    bool IsSingleSelection() const;
    // The focused row becomes the only one selected; nothing without a focused row.
    void SelectFocused();
    // A bookmark per selected row, in row order.
    QStringList GetSelectedKeys() const;
    // The record IDs of the selected rows, in row order. The cursor visits the rows and comes back
    // to where it was, also when reading fails.
    QList<int> GetSelectedIDs() const;
    // The sorted columns' fields and directions, in sort order.
    void GetSortInfo(TDataSetSortInfo& sortInfo) const;
    // See TqrCxGridUtils::FindItemByFieldName.
    int FindItemByFieldName(const QString& fieldName, bool sortableOnly) const;

private:
    int FocusedRow() const;

    TDataGrid& view_;
    TLiveDomainDataSet* dataSet_;
};
