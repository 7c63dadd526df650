/*
 * Presents the current record as a tree without node objects: an index carries its category in
 * internalId, and the rest is looked up in categories_ by position. Values are not stored here;
 * data reads them from the data set on each request and setData posts them to it. Signals of the
 * source lead to AnnounceValues, which tells views to read again. SetCategories replaces the
 * structure in a reset, so plain indexes taken before it must not be used after.
 */
#include "VerticalGridModel.h"

#include "DataSet.h"
#include "Exception.h"

#include <QFont>

TVerticalGridModel::TVerticalGridModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void TVerticalGridModel::SetDataSource(TDataSource* source)
{
    // The rows stay; only their values change.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    // A QPointer turns null when the source is destroyed, so DataSet() then answers nullptr
    // instead of following a dead pointer.
    source_ = source;
    if (source_) {
        connect(source_, &TDataSource::DataChanged, this, &TVerticalGridModel::AnnounceValues);
        connect(source_, &TDataSource::StateChanged, this, &TVerticalGridModel::AnnounceValues);
    }
    AnnounceValues();
}

void TVerticalGridModel::SetCategories(std::vector<TVerticalGridCategory> categories)
{
    beginResetModel();
    categories_ = std::move(categories);
    rowPlaces_.clear();
    for (size_t c = 0; c < categories_.size(); ++c) {
        const TGridColumns& rows = categories_[c].Rows;
        for (size_t r = 0; r < rows.size(); ++r) {
            // With "Phone" at row 1 of category 0 and "PHONE" in category 1, the key "phone" keeps
            // {0, 1}.
            const QString key = rows[r].Name.toCaseFolded();
            if (!rowPlaces_.contains(key))
                rowPlaces_.insert(key, {static_cast<int>(c), static_cast<int>(r)});
        }
    }
    endResetModel();
}

QModelIndex TVerticalGridModel::IndexOfRow(const QString& name) const
{
    const auto place = rowPlaces_.constFind(name.toCaseFolded());
    if (place == rowPlaces_.constEnd())
        return {};
    const auto [category, row] = *place;
    // A place of {1, 2} becomes row 2 with internalId 2, equal to what index() gives for it under
    // category 1.
    return createIndex(row, CaptionColumn, static_cast<quintptr>(category + 1));
}

QModelIndex TVerticalGridModel::IndexOfCategory(const QString& name) const
{
    for (size_t c = 0; c < categories_.size(); ++c) {
        if (categories_[c].Name.compare(name, Qt::CaseInsensitive) == 0)
            return index(static_cast<int>(c), CaptionColumn);
    }
    return {};
}

const TGridColumn* TVerticalGridModel::RowOf(const QModelIndex& index) const
{
    // Id 0 marks a category, which has no column data; id 3 with row 1 reads the second row of
    // categories_[2].
    if (!index.isValid() || index.internalId() == 0)
        return nullptr;
    return &categories_[static_cast<size_t>(index.internalId() - 1)].Rows[static_cast<size_t>(index.row())];
}

TField* TVerticalGridModel::FieldOf(const QModelIndex& index) const
{
    const TGridColumn* row = RowOf(index);
    const TDataSet* dataSet = DataSet();
    return row && dataSet && dataSet->Active() && !row->FieldName.isEmpty()
        ? dataSet->FindField(row->FieldName)
        : nullptr;
}

QModelIndex TVerticalGridModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex checks the bounds through rowCount and columnCount, and so also refuses children of
    // field rows.
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, static_cast<quintptr>(parent.isValid() ? parent.row() + 1 : 0));
}

QModelIndex TVerticalGridModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(static_cast<int>(child.internalId() - 1), CaptionColumn, quintptr {0});
}

int TVerticalGridModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(categories_.size());
    if (parent.internalId() != 0 || parent.column() != CaptionColumn)
        return 0;
    return static_cast<int>(categories_[static_cast<size_t>(parent.row())].Rows.size());
}

int TVerticalGridModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant TVerticalGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TGridColumn* row = RowOf(index);
    if (!row) {
        if (role == Qt::DisplayRole && index.column() == CaptionColumn)
            return categories_[static_cast<size_t>(index.row())].Caption;
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    if (index.column() == CaptionColumn)
        return role == Qt::DisplayRole ? QVariant(row->ListCaption()) : QVariant();
    const TField* field = FieldOf(index);
    if (!field)
        return ColumnData(*row, QVariant(), role);
    // Read as the grids read while they paint (see TDataSet::ValueAt); a row being inserted has no
    // place among the rows and its values are all in memory.
    const TDataSet* dataSet = DataSet();
    // RecNo counts from 1 and ValueAt from 0, so record 3 is read at 2.
    const int current = dataSet->RecNo() - 1;
    return ColumnData(*row, current >= 0 ? dataSet->ValueAt(current, field->Index()) : field->Value(), role);
}

bool TVerticalGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TDataSet* dataSet = DataSet();
    TField* field = FieldOf(index);
    // A field implies an active data set, so dataSet is used only after that test. With RecNo
    // below 1 there is no row number to post to, and the edit is refused.
    if (!field || index.column() != ValueColumn || (role != Qt::EditRole && role != Qt::CheckStateRole)
        || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) || dataSet->RecNo() < 1)
        return false;
    try {
        // Only Qt::Checked becomes true; a partly checked state posts false.
        PostCellValue(*dataSet, dataSet->RecNo() - 1, *field,
            role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value);
        return true;
    } catch (const Exception& error) {
        // The failure leaves as a signal and a false result, so an Exception does not run on
        // through Qt's event handling. Other exception types are not caught.
        emit EditFailed(error.Message());
        return false;
    }
}

Qt::ItemFlags TVerticalGridModel::flags(const QModelIndex& index) const
{
    const TGridColumn* row = RowOf(index);
    if (!row || index.column() != ValueColumn)
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    return ColumnFlags(*row, FieldOf(index), DataSet()) | Qt::ItemNeverHasChildren;
}

void TVerticalGridModel::AnnounceValues()
{
    // dataChanged takes cells of one parent, hence a signal per category, from row 0 to rows - 1.
    // An empty category would give -1 and is skipped. Selection, expansion and hidden rows
    // survive, as they would not in a reset.
    for (size_t c = 0; c < categories_.size(); ++c) {
        const QModelIndex category = index(static_cast<int>(c), CaptionColumn);
        const int rows = rowCount(category);
        if (rows > 0)
            emit dataChanged(index(0, ValueColumn, category), index(rows - 1, ValueColumn, category));
    }
}
