#pragma once

#include "DataSource.h"
#include "GridColumn.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>

#include <utility>

// A category of field rows in a vertical grid.
struct TVerticalGridCategory {
    QString Name;
    QString Caption;
    // Each row shows one field of the current record; Editable rows may be changed in place.
    TGridColumns Rows;
};

// The fields of a data set's current record as a two-level tree: categories, and under each its
// field rows with caption and value. Follows the data set's cursor and edits; an edited value is
// posted at once.
class TVerticalGridModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum { CaptionColumn, ValueColumn };

    explicit TVerticalGridModel(QObject* parent = nullptr);

    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
    void SetCategories(std::vector<TVerticalGridCategory> categories);
    const std::vector<TVerticalGridCategory>& Categories() const { return categories_; }
    // The index of the named row (the caption column) or category, or an invalid index.
    QModelIndex IndexOfRow(const QString& name) const;
    QModelIndex IndexOfCategory(const QString& name) const;
    // The row's field in the data set, or nullptr.
    TField* FieldOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void EditFailed(const QString& message);

private:
    // internalId: 0 for a category, else 1 + the category index of a field row.
    const TGridColumn* RowOf(const QModelIndex& index) const;
    void AnnounceValues();

    QPointer<TDataSource> source_;
    std::vector<TVerticalGridCategory> categories_;
    // Each row name, case-folded, and its category and place in it, the first of equal names: a pass
    // that shows or hides every row by name would go through the rows before each.
    QHash<QString, std::pair<int, int>> rowPlaces_;
};
