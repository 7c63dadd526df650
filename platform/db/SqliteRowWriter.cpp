#include "SqliteRowWriter.h"

#include "DataSet.h"
#include "DatabaseErrors.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QStringList>

namespace
{

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""))
        + QLatin1Char('"');
}

int primaryKeySize(TSqliteDatabase& db, const QString& table)
{
    TSqliteStatement count(
        db.Handle(), QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE pk > 0"));
    count.BindText(1, table);
    return count.Step() ? static_cast<int>(count.ColumnInt64(0)) : 0;
}

} // namespace

TSqliteRowWriter::TSqliteRowWriter(TSqliteDatabase& db, const std::vector<TSqliteColumnOrigin>& origins)
{
    for (size_t column = 0; column < origins.size(); ++column) {
        const TSqliteColumnOrigin& origin = origins[column];
        columns_.push_back(origin.Column);
        if (origin.Table.isEmpty())
            continue;
        if (table_.isEmpty())
            table_ = origin.Table;
        else if (table_.compare(origin.Table, Qt::CaseInsensitive) != 0)
            problem_ = QStringLiteral("The rows of a query over several tables cannot be written back.");
        if (origin.PrimaryKey)
            keyColumns_.push_back(static_cast<int>(column));
    }
    if (!problem_.isEmpty())
        return;
    if (table_.isEmpty())
        problem_ = QStringLiteral("The query has no table its rows could be written back to.");
    else if (keyColumns_.empty() || static_cast<int>(keyColumns_.size()) != primaryKeySize(db, table_))
        problem_
            = QStringLiteral("The rows of %1 cannot be written back without its key columns.").arg(table_);
}

void TSqliteRowWriter::Write(TSqliteDatabase& db, const TRowChange& change) const
{
    if (!problem_.isEmpty())
        throw EqrDBException(problem_);
    switch (change.Kind) {
    case rckInsert:
        Insert(db, change);
        break;
    case rckUpdate:
        Update(db, change);
        break;
    case rckDelete:
        Delete(db, change);
        break;
    }
}

void TSqliteRowWriter::Insert(TSqliteDatabase& db, const TRowChange& change) const
{
    QStringList names;
    QStringList marks;
    std::vector<int> written;
    for (size_t column = 0; column < columns_.size(); ++column) {
        if (!columns_[column].isEmpty() && change.Assigned[column]) {
            names.append(quoted(columns_[column]));
            marks.append(QStringLiteral("?"));
            written.push_back(static_cast<int>(column));
        }
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoted(table_), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    TSqliteStatement& insert = db.Prepared(sql);
    for (size_t i = 0; i < written.size(); ++i)
        insert.Bind(static_cast<int>(i) + 1, change.NewValues[static_cast<size_t>(written[i])]);
    insert.Execute();
}

void TSqliteRowWriter::Update(TSqliteDatabase& db, const TRowChange& change) const
{
    QStringList assignments;
    std::vector<int> written;
    for (size_t column = 0; column < columns_.size(); ++column) {
        if (!columns_[column].isEmpty() && change.Changed(static_cast<int>(column))) {
            assignments.append(quoted(columns_[column]) + QStringLiteral(" = ?"));
            written.push_back(static_cast<int>(column));
        }
    }
    if (written.empty())
        return;
    TSqliteStatement& update
        = db.Prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(quoted(table_), assignments.join(QLatin1Char(',')), KeyCondition()));
    for (size_t i = 0; i < written.size(); ++i)
        update.Bind(static_cast<int>(i) + 1, change.NewValues[static_cast<size_t>(written[i])]);
    BindKey(update, static_cast<int>(written.size()) + 1, change);
    if (update.Execute() == 0)
        throw EqrDBException(
            QStringLiteral("The row to update was not found: it was changed or deleted since it was read."));
}

void TSqliteRowWriter::Delete(TSqliteDatabase& db, const TRowChange& change) const
{
    TSqliteStatement& remove
        = db.Prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table_), KeyCondition()));
    BindKey(remove, 1, change);
    if (remove.Execute() == 0)
        throw EqrDBException(
            QStringLiteral("The row to delete was not found: it was changed or deleted since it was read."));
}

QString TSqliteRowWriter::KeyCondition() const
{
    QStringList terms;
    for (const int column : keyColumns_)
        terms.append(quoted(columns_[static_cast<size_t>(column)]) + QStringLiteral(" IS ?"));
    return terms.join(QStringLiteral(" AND "));
}

void TSqliteRowWriter::BindKey(TSqliteStatement& statement, int firstIndex, const TRowChange& change) const
{
    for (size_t i = 0; i < keyColumns_.size(); ++i)
        statement.Bind(
            firstIndex + static_cast<int>(i), change.OldValues[static_cast<size_t>(keyColumns_[i])]);
}
