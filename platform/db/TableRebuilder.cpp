/*
 * Rebuilds a table from the CREATE TABLE and CREATE INDEX texts SQLite stores for it, with the
 * constraint worked into the former. The rows wait in a temporary table while the old table is
 * dropped and the new one made. AddConstraint reads the schema, then wraps the rebuild in a
 * savepoint that any exception rolls back.
 */
#include "TableRebuilder.h"

#include "DatabaseError.h"
#include "SqlTokenizer.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QStringList>

namespace
{

const QString kHoldingTable = QStringLiteral("temp.engine_rebuild_rows");

struct TTableSchema {
    QString Name; // as stored
    QString CreateSql;
    QStringList IndexSql;
};

// Both statements are finalized on return; a SELECT still open would make the later DROP TABLE
// fail as locked.
TTableSchema readSchema(TSqliteDatabase& db, const QString& tableName)
{
    TTableSchema schema;
    TSqliteStatement table(db.Handle(),
        QStringLiteral(
            "SELECT name, sql FROM main.sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    table.BindText(1, tableName);
    if (!table.Step())
        throw EqrDBException(TDBErrorText::NoSuchTable(tableName));
    schema.Name = table.ColumnText(0);
    schema.CreateSql = table.ColumnText(1);

    // Indexes SQLite makes itself for UNIQUE or PRIMARY KEY have no sql; the new CREATE TABLE
    // brings them back.
    TSqliteStatement indexes(db.Handle(),
        QStringLiteral(
            "SELECT sql FROM main.sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"));
    // This comparison minds case, unlike the one above, so it needs the stored spelling.
    indexes.BindText(1, schema.Name);
    while (indexes.Step())
        schema.IndexSql.append(indexes.ColumnText(0));
    return schema;
}

// The CREATE TABLE text with the constraint added before its closing parenthesis.
QString withConstraint(const QString& createSql, const QString& constraint)
{
    TSqlTokens tokens = TSqlTokenizer::Tokenize(createSql);
    // Searching from the end finds the parenthesis that closes the column list, past inner ones
    // such as VARCHAR(20), and leaves options like STRICT behind it.
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        if (tokens[i].IsSymbol(QLatin1String(")"))) {
            tokens.insert(i, {TSqlToken::TKind::Symbol, QStringLiteral(", ") + constraint});
            return TSqlTokenizer::Join(tokens);
        }
    }
    throw EqrDBException(TDBErrorText::UnexpectedTableDefinition(createSql));
}

// Restores the deferral of foreign-key checks that was in force before the rebuild.
class TDeferredForeignKeys
{
public:
    explicit TDeferredForeignKeys(TSqliteDatabase& db)
        : db_(db)
        , wasDeferred_(db.QueryValue(QStringLiteral("PRAGMA defer_foreign_keys")) == QLatin1String("1"))
    {
        db_.Exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    }
    ~TDeferredForeignKeys()
    {
        if (!wasDeferred_ && db_.InTransaction())
            ExecQuietly(QStringLiteral("PRAGMA defer_foreign_keys = OFF"));
    }
    TDeferredForeignKeys(const TDeferredForeignKeys&) = delete;
    TDeferredForeignKeys& operator=(const TDeferredForeignKeys&) = delete;

private:
    void ExecQuietly(const QString& sql) noexcept
    {
        try {
            db_.Exec(sql);
        } catch (const Exception&) {
            // The pragma only fails when the handle is gone; nothing is left to restore then.
        }
    }

    TSqliteDatabase& db_;
    bool wasDeferred_;
};

void rebuild(TSqliteDatabase& db, const TTableSchema& schema, const QString& constraint)
{
    const QString table = QStringLiteral("main.") + TSqliteStatement::QuotedName(schema.Name);
    db.Exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(kHoldingTable, table));
    db.Exec(QStringLiteral("DROP TABLE %1").arg(table));
    db.Exec(withConstraint(schema.CreateSql, constraint));
    // The constraint adds no column, so the columns match by position. Rows that break a CHECK or
    // UNIQUE constraint raise here.
    db.Exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(table, kHoldingTable));
    db.Exec(QStringLiteral("DROP TABLE %1").arg(kHoldingTable));
    for (const QString& index : schema.IndexSql)
        db.Exec(index);
    TSqliteStatement violations(db.Handle(),
        QStringLiteral("PRAGMA main.foreign_key_check(%1)").arg(TSqliteStatement::QuotedName(schema.Name)));
    if (violations.Step())
        throw EqrDBException(TDBErrorText::ConstraintViolated(schema.Name));
}

} // namespace

void TTableRebuilder::AddConstraint(TSqliteDatabase& db, const QString& tableName, const QString& constraint)
{
    const TTableSchema schema = readSchema(db, tableName);
    db.Exec(QStringLiteral("SAVEPOINT engine_rebuild"));
    try {
        {
            const TDeferredForeignKeys deferred(db);
            rebuild(db, schema, constraint);
        }
        // When the savepoint began the transaction, releasing it commits and checks the deferred keys.
        db.Exec(QStringLiteral("RELEASE engine_rebuild"));
    } catch (...) {
        // Some errors make SQLite roll back the whole transaction, savepoint included; ROLLBACK TO
        // would then raise an error that hides the first. Otherwise it undoes the work but leaves
        // the savepoint open, hence the RELEASE.
        if (db.InTransaction())
            db.Exec(QStringLiteral("ROLLBACK TO engine_rebuild; RELEASE engine_rebuild"));
        throw;
    }
}
