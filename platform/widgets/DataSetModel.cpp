/*
 * Presents a data set's rows to Qt's item views and carries edits, cursor moves and sorting back
 * to it. A cell read goes from the index through multiData to the cell handler, then the styler,
 * then the column's own rule; a write goes from setData to PostValue, which moves the cursor to
 * the row first. Notices from the source arrive in OnDataChanged, which compares the data set with
 * the rows, version and current row last announced, and picks a relayout or a repaint of single
 * rows. Row counts and row identities come from that snapshot, so it is replaced only inside a
 * reset or a layout change.
 */
#include "DataSetModel.h"

#include "DataSource.h"

#include <QMimeData>

#include <optional>
#include <set>
#include <utility>

TDataSetModel::TDataSetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

TDataSet* TDataSetModel::DataSet() const
{
    return source_ ? source_->DataSet() : nullptr;
}

void TDataSetModel::SetDataSource(TDataSource* source)
{
    beginResetModel();
    // Both connections have this model as receiver, so one call drops them. Left in place, the old
    // source would go on driving OnDataChanged, and setting the same source twice would deliver
    // each notice twice.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &TDataSource::DataChanged, this, &TDataSetModel::OnDataChanged);
        // A state change names no field, so it takes the path that compares rows and cursor.
        connect(source_, &TDataSource::StateChanged, this, [this] { OnDataChanged(nullptr); });
    }
    ResolveFields();
    const TDataSet* dataSet = DataSet();
    // Rows, version and current row are taken inside the reset, so the next notice is compared
    // with what the views were given. No CurrentRowChanged is emitted here; a listener that needs
    // the row asks CurrentRow.
    rows_ = CurrentRows();
    version_ = dataSet ? dataSet->RowsVersion() : 0;
    currentRow_ = CurrentRow();
    endResetModel();
}

void TDataSetModel::SetColumns(TGridColumns columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    // fieldIndexes_ must have one entry per column before the reset ends, because multiData
    // indexes it without a bounds check.
    ResolveFields();
    endResetModel();
}

void TDataSetModel::ChangeColumn(int column, const std::function<void(TGridColumn&)>& change)
{
    if (column < 0 || column >= columnCount())
        return;
    // The field indexes are not resolved again, which holds only as long as the change leaves the
    // column's field name alone.
    ChangeColumnDesign(columns_[static_cast<size_t>(column)], change);
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int TDataSetModel::ColumnByName(const QString& name) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int TDataSetModel::ColumnByFieldName(const QString& fieldName) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        // An empty name would otherwise match the first column that shows no field.
        if (!fieldName.isEmpty() && columns_[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Turns field names into indexes once, so that reading a cell needs no lookup by name. With fields
// A and B at indexes 0 and 1, columns showing B, nothing and A give 1, -1 and 0.
void TDataSetModel::ResolveFields()
{
    const TDataSet* dataSet = DataSet();
    fieldIndexes_.assign(columns_.size(), -1);
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TField* field = dataSet && !columns_[i].FieldName.isEmpty()
            ? dataSet->FindField(columns_[i].FieldName)
            : nullptr;
        fieldIndexes_[i] = field ? field->Index() : -1;
    }
}

TField* TDataSetModel::FieldOf(int column) const
{
    const TDataSet* dataSet = DataSet();
    if (!dataSet || column < 0 || column >= columnCount() || fieldIndexes_[static_cast<size_t>(column)] < 0)
        return nullptr;
    return dataSet->Fields()[fieldIndexes_[static_cast<size_t>(column)]];
}

int TDataSetModel::CurrentRow() const
{
    const TDataSet* dataSet = DataSet();
    // RecNo counts from 1 and rows from 0: record 1 is row 0, and a RecNo of 0 comes out as -1.
    return dataSet && dataSet->Active() ? dataSet->RecNo() - 1 : -1;
}

bool TDataSetModel::MoveCursorTo(int row)
{
    TDataSet* dataSet = DataSet();
    // True means only that no move was refused: a row out of range, or the one already current,
    // leaves the cursor where it is.
    if (!dataSet || row < 0 || row >= rowCount() || row == CurrentRow())
        return true;
    try {
        dataSet->SetRecNo(row + 1);
        return true;
    } catch (const std::exception& error) {
        // Views call this from event handlers, which Qt does not expect exceptions to leave, so
        // the failure becomes a signal and a result.
        emit EditFailed(error);
        return false;
    }
}

QString TDataSetModel::BookmarkOf(int row) const
{
    const TDataSet* dataSet = DataSet();
    return dataSet ? dataSet->BookmarkAt(row) : QString();
}

bool TDataSetModel::LocatePrefix(int column, const QString& text)
{
    TDataSet* dataSet = DataSet();
    const TField* field = FieldOf(column);
    if (!dataSet || !field)
        return false;
    try {
        return dataSet->Locate(field->FieldName(), text, loCaseInsensitive | loPartialKey);
    } catch (const std::exception& error) {
        emit EditFailed(error);
        return false;
    }
}

bool TDataSetModel::SortDataSet(const std::vector<TGridSortField>& fields)
{
    TDataSet* dataSet = DataSet();
    // This false comes without EditFailed, unlike that of a refused sort.
    if (!dataSet || !dataSet->Active())
        return false;
    try {
        dataSet->SetSort(DataSetSortText(fields));
        return true;
    } catch (const std::exception& error) {
        emit EditFailed(error);
        return false;
    }
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    // Counts the announced rows, not those of the data set, so views keep a steady count until the
    // change is announced. A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : rows_.Count();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QModelIndex TDataSetModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // The row's identity lets a layout change find where the row went.
    return createIndex(row, column, static_cast<quintptr>(rows_.RowIdAt(row)));
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    QModelRoleData roleData(role);
    multiData(index, QModelRoleDataSpan(roleData));
    return roleData.data();
}

// Answers each role from the first source that claims it. The handler is asked for every role, so
// its valid answer overrides both styler and column.
void TDataSetModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    // A painted cell asks for many roles at once; its value is read once for all of them.
    const TDataSet* dataSet = DataSet();
    const bool valid = index.isValid() && dataSet;
    const int fieldIndex = valid ? fieldIndexes_[static_cast<size_t>(index.column())] : -1;
    QVariant value;
    bool read = false;
    std::optional<TGridCellStyle> style;
    for (QModelRoleData& roleData : roleDataSpan) {
        if (valid && cellDataHandler_) {
            QVariant handled = cellDataHandler_(*dataSet, index.row(), index.column(), roleData.role());
            if (handled.isValid()) {
                roleData.setData(std::move(handled));
                continue;
            }
        }
        // While a styler is set, style roles end here even if it left the style untouched; the
        // column is not asked. The styler runs once per call, at the first style role.
        if (valid && cellStyler_ && IsCellStyleRole(roleData.role())) {
            if (!style)
                cellStyler_(index.row(), index.column(), style.emplace());
            roleData.setData(CellStyleData(*style, roleData.role()));
            continue;
        }
        if (valid && roleData.role() == EditorMaxLengthRole) {
            roleData.setData(EditorMaxLength(FieldOf(index.column())));
            continue;
        }
        if (!valid || !ColumnHasRole(roleData.role())) {
            roleData.clearData();
            continue;
        }
        // Read only when a role gets this far, and then kept: three such roles cost one ValueAt. A
        // column without a field passes an invalid value on to ColumnData.
        if (!read && fieldIndex >= 0)
            value = dataSet->ValueAt(index.row(), fieldIndex);
        read = true;
        roleData.setData(ColumnData(columns_[static_cast<size_t>(index.column())], value, roleData.role()));
    }
}

TDataSetModel::TCellDataHandler TDataSetModel::SetCellDataHandler(TCellDataHandler handler)
{
    // The new handler is in place before the signal, since views may read cells while it is
    // delivered.
    TCellDataHandler previous = std::exchange(cellDataHandler_, std::move(handler));
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    return previous;
}

void TDataSetModel::SetCellStyler(TGridCellStyler styler)
{
    cellStyler_ = std::move(styler);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    // Only Checked posts true; a partially checked value posts false.
    if (role == Qt::CheckStateRole)
        return PostValue(index.row(), index.column(), value.toInt() == Qt::Checked);
    if (role == Qt::EditRole)
        return PostValue(index.row(), index.column(), value);
    return false;
}

bool TDataSetModel::PostValue(int row, int column, const QVariant& value)
{
    TDataSet* dataSet = DataSet();
    TField* field = FieldOf(column);
    // The cursor moves only once there is a field to write to. A refused move has already emitted
    // EditFailed, so none is added here.
    if (!dataSet || !field || !MoveCursorTo(row))
        return false;
    try {
        PostCellValue(*dataSet, row, *field, value);
        return true;
    } catch (const std::exception& error) {
        emit EditFailed(error);
        return false;
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TGridColumn& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.Caption;
    if (role == Qt::ToolTipRole)
        return column.ListCaption();
    if (role == Qt::DecorationRole && !column.HeaderIcon.isNull())
        return column.HeaderIcon;
    return {};
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags dragging = rowDragEnabled_ ? Qt::ItemIsDragEnabled : Qt::NoItemFlags;
    return ColumnFlags(columns_[static_cast<size_t>(index.column())], FieldOf(index.column()), DataSet())
        | Qt::ItemNeverHasChildren | dragging;
}

QStringList TDataSetModel::mimeTypes() const
{
    return {RowsMimeType};
}

QMimeData* TDataSetModel::mimeData(const QModelIndexList& indexes) const
{
    // A selected row brings one index per column; the set leaves each row once, ascending. Indexes
    // in rows 5, 2 and 5 give the bookmarks of 2 and 5.
    std::set<int> rows;
    for (const QModelIndex& index : indexes) {
        if (index.isValid())
            rows.insert(index.row());
    }
    if (!rowDragEnabled_ || rows.empty())
        return nullptr;
    QStringList bookmarks;
    for (const int row : rows)
        bookmarks.append(BookmarkOf(row));
    auto* mime = new QMimeData;
    mime->setData(RowsMimeType, bookmarks.join(QLatin1Char('\n')).toUtf8());
    return mime;
}

void TDataSetModel::OnDataChanged(TField* field)
{
    const TDataSet* dataSet = DataSet();
    const quint64 version = dataSet ? dataSet->RowsVersion() : 0;
    if (version != version_ || (dataSet ? dataSet->RecordCount() : 0) != rowCount()) {
        Relayout();
    } else if (field) {
        // A changed field belongs to the current record, so one row is repainted and the cursor
        // check below is skipped.
        AnnounceRow(CurrentRow());
        return;
    } else {
        // A posted row, or a move: the rows left and reached may look different now.
        AnnounceRow(currentRow_);
        AnnounceRow(CurrentRow());
    }
    const int current = CurrentRow();
    if (current != currentRow_) {
        // Stored before the signal, so a notice that arrives while listeners run does not announce
        // the same move again.
        currentRow_ = current;
        emit CurrentRowChanged(current);
    }
}

void TDataSetModel::AnnounceRow(int row)
{
    if (row >= 0 && row < rowCount() && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

TRowsSnapshot TDataSetModel::CurrentRows() const
{
    const TDataSet* dataSet = DataSet();
    return dataSet ? dataSet->VisibleRows() : TRowsSnapshot();
}

void TDataSetModel::Relayout()
{
    // The rows have already changed: until the layout change is announced, indexes keep the
    // identities of the rows as they were, so that what listeners save finds its rows again.
    emit layoutAboutToBeChanged();
    const TDataSet* dataSet = DataSet();
    ResolveFields();
    TRowsSnapshot rows = CurrentRows();
    version_ = dataSet ? dataSet->RowsVersion() : 0;
    const QModelIndexList before = persistentIndexList();
    // One pass over the rows finds where the rows that indexes are kept for went.
    QHash<quint64, int> rowOfId;
    // Indexes in one row share an identity and so one entry; -1 marks a row not found yet.
    for (const QModelIndex& old : before)
        rowOfId.insert(old.internalId(), -1);
    qsizetype found = 0;
    for (int row = 0; row < rows.Count() && found < rowOfId.size(); ++row) {
        const auto it = rowOfId.find(rows.RowIdAt(row));
        // Only the first match counts, which keeps found exact and lets the scan stop once every
        // identity is placed.
        if (it != rowOfId.end() && it.value() < 0) {
            it.value() = row;
            ++found;
        }
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        const int row = rowOfId.value(old.internalId(), -1);
        // Built with createIndex because index() would still check against the old rows. With
        // identities 10, 20, 30 and 10 deleted, an index on 30 goes from row 2 to row 1, and one
        // on 10 becomes invalid.
        after.append(row >= 0 ? createIndex(row, old.column(), old.internalId()) : QModelIndex());
    }
    // The new rows must be in place before layoutChanged, when listeners ask for counts and
    // indexes again.
    rows_ = std::move(rows);
    changePersistentIndexList(before, after);
    emit layoutChanged();
}
