#pragma once

#include "TextCompare.h"
#include "TextSortKeys.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <sqlite3.h>
#include <utility>
#include <vector>

// Rows held as a careful hand-written list holds them, the baseline the program's lists are measured
// against: each column one plain vector of its own type, no object per cell. Texts compare by the rule
// the program's data compare by (TTextCompare), and a sort works out each text's sort key once, as the
// program's own sort does.
class TLightColumns
{
public:
    enum class TKind { Integer, Boolean, Real, Text };

    explicit TLightColumns(const std::vector<TKind>& kinds)
        : columns_(kinds.size())
    {
        for (size_t column = 0; column < kinds.size(); ++column)
            columns_[column].kind = kinds[column];
    }

    // Every row of a query on the file, opened read-only, in the order SQLite gives them; each column
    // typed by its declared type. Null reads as 0 or as an empty text.
    static TLightColumns Read(const QString& fileName, const QByteArray& sql, int expectedRows)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(fileName.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        std::vector<TKind> kinds;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            kinds.push_back(KindOf(sqlite3_column_decltype(statement, column)));
        TLightColumns read(kinds);
        read.Reserve(expectedRows);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < read.ColumnCount(); ++column) {
                TColumn& values = read.columns_[size_t(column)];
                if (values.kind == TKind::Real)
                    values.reals.push_back(sqlite3_column_double(statement, column));
                else if (values.kind == TKind::Text)
                    values.texts.push_back(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                        sqlite3_column_bytes(statement, column)));
                else
                    values.integers.push_back(sqlite3_column_int(statement, column));
            }
            ++read.rows_;
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return read;
    }

    int ColumnCount() const { return int(columns_.size()); }
    int RowCount() const { return rows_; }

    void Reserve(int rows)
    {
        for (TColumn& column : columns_) {
            if (column.kind == TKind::Real)
                column.reals.reserve(size_t(rows));
            else if (column.kind == TKind::Text)
                column.texts.reserve(size_t(rows));
            else
                column.integers.reserve(size_t(rows));
        }
    }

    // Appends a row: one value for each column, of the column's kind.
    void AppendRow(const QVariantList& values)
    {
        for (size_t column = 0; column < columns_.size(); ++column) {
            TColumn& target = columns_[column];
            if (target.kind == TKind::Real)
                target.reals.push_back(values[qsizetype(column)].toDouble());
            else if (target.kind == TKind::Text)
                target.texts.push_back(values[qsizetype(column)].toString());
            else
                target.integers.push_back(values[qsizetype(column)].toInt());
        }
        ++rows_;
    }

    QVariant Value(int row, int column) const
    {
        const TColumn& values = columns_[size_t(column)];
        switch (values.kind) {
        case TKind::Integer:
            return values.integers[size_t(row)];
        case TKind::Boolean:
            return values.integers[size_t(row)] != 0;
        case TKind::Real:
            return values.reals[size_t(row)];
        case TKind::Text:
            break;
        }
        return values.texts[size_t(row)];
    }

    int Integer(int row, int column) const { return columns_[size_t(column)].integers[size_t(row)]; }

    bool TextEquals(int row, int column, QStringView text) const
    {
        return TTextCompare::Equal(columns_[size_t(column)].texts[size_t(row)], text);
    }

    // Sorts the rows (row numbers) by one column, stably.
    void Sort(std::vector<int>& rows, int column, Qt::SortOrder order) const
    {
        const TColumn& values = columns_[size_t(column)];
        if (values.kind == TKind::Text)
            SortByText(rows, values.texts, order);
        else if (values.kind == TKind::Real)
            SortBy(rows, values.reals, order);
        else
            SortBy(rows, values.integers, order);
    }

private:
    struct TColumn {
        TKind kind = TKind::Text;
        std::vector<int> integers;
        std::vector<double> reals;
        std::vector<QString> texts;
    };

    // By the engine's declared types: "INT", "YESNO", "FLOAT", "DATETIME REAL", "VARCHAR(60)", ...
    static TKind KindOf(const char* declared)
    {
        const QByteArray type = QByteArray(declared ? declared : "").toUpper();
        if (type.startsWith("YESNO"))
            return TKind::Boolean;
        if (type.startsWith("FLOAT") || type.startsWith("DATETIME"))
            return TKind::Real;
        return type.contains("INT") ? TKind::Integer : TKind::Text;
    }

    template <class TValue>
    static void SortBy(std::vector<int>& rows, const std::vector<TValue>& values, Qt::SortOrder order)
    {
        if (order == Qt::AscendingOrder)
            std::stable_sort(rows.begin(), rows.end(),
                [&](int a, int b) { return values[size_t(a)] < values[size_t(b)]; });
        else
            std::stable_sort(rows.begin(), rows.end(),
                [&](int a, int b) { return values[size_t(b)] < values[size_t(a)]; });
    }

    void SortByText(std::vector<int>& rows, const std::vector<QString>& texts, Qt::SortOrder order) const
    {
        StableSortByTextKeys(
            rows, rows_, [&texts](int row) { return QStringView(texts[size_t(row)]); },
            order == Qt::DescendingOrder);
    }

    std::vector<TColumn> columns_;
    int rows_ = 0;
};

// A table model over light columns with a row order of its own: sorted by a column, and filtered by a
// plain loop to the rows whose text in one column equals a value.
class TLightTableModel : public QAbstractTableModel
{
public:
    explicit TLightTableModel(TLightColumns columns, QStringList headers = {})
        : columns_(std::move(columns))
        , headers_(std::move(headers))
        , order_(size_t(columns_.RowCount()))
    {
        for (size_t row = 0; row < order_.size(); ++row)
            order_[row] = int(row);
        shown_ = order_;
    }

    int rowCount(const QModelIndex& = {}) const override { return int(shown_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return columns_.ColumnCount(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return columns_.Value(shown_[size_t(index.row())], index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size())
            return headers_[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    void sort(int column, Qt::SortOrder order) override
    {
        emit layoutAboutToBeChanged();
        columns_.Sort(order_, column, order);
        Filter();
        emit layoutChanged();
    }

    // Shows the rows whose text in the column equals the text by the program's rule; an empty text shows
    // every row.
    void SetFilter(int column, const QString& text)
    {
        beginResetModel();
        filterColumn_ = column;
        filterText_ = text;
        Filter();
        endResetModel();
    }

private:
    void Filter()
    {
        if (filterText_.isEmpty()) {
            shown_ = order_;
            return;
        }
        shown_.clear();
        for (const int row : order_) {
            if (columns_.TextEquals(row, filterColumn_, filterText_))
                shown_.push_back(row);
        }
    }

    TLightColumns columns_;
    QStringList headers_;
    std::vector<int> order_;
    std::vector<int> shown_;
    int filterColumn_ = 0;
    QString filterText_;
};
