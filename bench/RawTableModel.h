#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QString>

#include <sqlite3.h>
#include <vector>

// The baseline of the list pages: the texts of a query read with SQLite's C API into a light table
// model, one QString per cell, for a plain QTableView.
class TRawTableModel : public QAbstractTableModel
{
public:
    // Reads every row of the query from the file, opened read-only; each column becomes a text.
    void Read(const QString& fileName, const QByteArray& sql, int expectedRows)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(fileName.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        columns_ = sqlite3_column_count(statement);
        cells_.reserve(size_t(expectedRows) * size_t(columns_));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns_; ++c)
                cells_.push_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                        sqlite3_column_bytes(statement, c)));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    int rowCount(const QModelIndex& = {}) const override
    {
        return columns_ == 0 ? 0 : int(cells_.size() / size_t(columns_));
    }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return cells_[size_t(index.row()) * size_t(columns_) + size_t(index.column())];
    }

private:
    int columns_ = 0;
    std::vector<QString> cells_;
};
