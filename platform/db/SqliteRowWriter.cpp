/*
 * Turns one row change at a time into an INSERT, UPDATE or DELETE with bound values. The
 * constructor settles once which table and key the rows belong to, or why they cannot be written,
 * and Write refuses or dispatches on that. Insert and Update mark the columns to write in a mask,
 * get the statement text for it, and bind values in the same column order as the text. The mask
 * and the kept texts change inside const methods, so one writer must not run in two threads at
 * once.
 */
#include "SqliteRowWriter.h"

#include "DataSet.h"
#include "DatabaseError.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QStringList>

namespace
{

QString quoted(const QString& name)
{
    // A quote inside the name is doubled, so a"b becomes "a""b"; the copy is needed because
    // replace changes its string in place.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""))
        + QLatin1Char('"');
}

} // namespace

TSqliteRowWriter::TSqliteRowWriter(TSqliteDatabase& db, const std::vector<TSqliteColumnOrigin>& origins)
{
    QString table;
    for (size_t column = 0; column < origins.size(); ++column) {
        const TSqliteColumnOrigin& origin = origins[column];
        // Calculated columns keep an empty entry, so that an index here is also the index into the
        // change's values.
        columns_.push_back(origin.Table.isEmpty() ? QString() : quoted(origin.Column));
        if (origin.Table.isEmpty())
            continue;
        if (table.isEmpty())
            table = origin.Table;
        else if (table.compare(origin.Table, Qt::CaseInsensitive) != 0)
            problem_ = QStringLiteral("The rows of a query over several tables cannot be written back.");
        if (origin.PrimaryKey)
            keyColumns_.push_back(static_cast<int>(column));
    }
    table_ = quoted(table);
    QStringList terms;
    // IS also matches a NULL key value, which = never does.
    for (const int column : keyColumns_)
        terms.append(columns_[static_cast<size_t>(column)] + QStringLiteral(" IS ?"));
    keyCondition_ = terms.join(QStringLiteral(" AND "));
    if (!problem_.isEmpty())
        return;
    // The count guards against a partial key: one column of a two-column key (1 against 2) could
    // match several rows. A table without a primary key would pass as 0 against 0, hence the
    // separate test for empty.
    if (table.isEmpty())
        problem_ = QStringLiteral("The query has no table its rows could be written back to.");
    else if (keyColumns_.empty()
        || static_cast<int>(keyColumns_.size()) != db.TableInfo(table)->PrimaryKeySize)
        problem_
            = QStringLiteral("The rows of %1 cannot be written back without its key columns.").arg(table);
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

// The reference returned holds only until a new mask is added, which may move the vector's
// elements; callers use it at once.
const TSqlText& TSqliteRowWriter::InsertSql(const TColumnMask& mask) const
{
    for (const auto& [known, sql] : insertSql_) {
        if (known == mask)
            return sql;
    }
    QStringList names;
    QStringList marks;
    for (size_t column = 0; column < columns_.size(); ++column) {
        if (mask[column]) {
            names.append(columns_[column]);
            marks.append(QStringLiteral("?"));
        }
    }
    // SQL allows no empty column list, so a row with no value given takes the DEFAULT VALUES form.
    insertSql_.emplace_back(mask,
        TSqlText(names.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table_, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
    return insertSql_.back().second;
}

// The mask must mark at least one column, or SET would be empty; Update returns before that.
const TSqlText& TSqliteRowWriter::UpdateSql(const TColumnMask& mask) const
{
    for (const auto& [known, sql] : updateSql_) {
        if (known == mask)
            return sql;
    }
    QStringList assignments;
    for (size_t column = 0; column < columns_.size(); ++column) {
        if (mask[column])
            assignments.append(columns_[column] + QStringLiteral(" = ?"));
    }
    updateSql_.emplace_back(mask,
        TSqlText(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(table_, assignments.join(QLatin1Char(',')), keyCondition_)));
    return updateSql_.back().second;
}

void TSqliteRowWriter::Insert(TSqliteDatabase& db, const TRowChange& change) const
{
    written_.resize(columns_.size());
    for (size_t column = 0; column < columns_.size(); ++column)
        written_[column] = !columns_[column].isEmpty() && change.Assigned[column];
    TSqliteStatement& insert = db.Prepared(InsertSql(written_));
    int index = 0;
    for (size_t column = 0; column < columns_.size(); ++column) {
        if (written_[column])
            insert.Bind(++index, change.NewValues[column]);
    }
    insert.Execute();
}

void TSqliteRowWriter::Update(TSqliteDatabase& db, const TRowChange& change) const
{
    written_.resize(columns_.size());
    bool any = false;
    for (size_t column = 0; column < columns_.size(); ++column) {
        // A column given no value since Edit holds the stored one: only those given one may have changed.
        written_[column]
            = !columns_[column].isEmpty() && change.Assigned[column] && change.Changed(static_cast<int>(column));
        any = any || written_[column];
    }
    // With nothing to write no statement runs, so a row that has since gone is not noticed here.
    if (!any)
        return;
    TSqliteStatement& update = db.Prepared(UpdateSql(written_));
    int index = 0;
    for (size_t column = 0; column < columns_.size(); ++column) {
        if (written_[column])
            update.Bind(++index, change.NewValues[column]);
    }
    // Key parameters follow the assignments: after two set columns they start at 3.
    BindKey(update, index + 1, change);
    if (update.Execute() == 0)
        throw EqrDBException(TDBErrorText::RowToUpdateGone());
}

void TSqliteRowWriter::Delete(TSqliteDatabase& db, const TRowChange& change) const
{
    TSqliteStatement& remove
        = db.Prepared(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table_, keyCondition_));
    BindKey(remove, 1, change);
    if (remove.Execute() == 0)
        throw EqrDBException(TDBErrorText::RowToDeleteGone());
}

// Binds in the order of the terms in keyCondition_. Old values are used so that an update that
// changes the key still finds its row.
void TSqliteRowWriter::BindKey(TSqliteStatement& statement, int firstIndex, const TRowChange& change) const
{
    for (size_t i = 0; i < keyColumns_.size(); ++i)
        statement.Bind(
            firstIndex + static_cast<int>(i), change.OldValues[static_cast<size_t>(keyColumns_[i])]);
}
