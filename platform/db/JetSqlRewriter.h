#pragma once

#include <QString>

// A statement of the Jet dialect mapped to what the SQLite engine runs.
struct TJetStatement {
    enum class TKind {
        Sql, // run Sql as it stands
        AddForeignKey, // ALTER TABLE ... ADD CONSTRAINT ... FOREIGN KEY: rebuild TableName with Constraint
    };

    TKind Kind = TKind::Sql;
    QString Sql;
    QString TableName;
    QString Constraint;
};

// Maps the Jet SQL that the upper layers write to SQLite, token by token, in one place:
// SELECT TOP n → LIMIT n; #date# → day number; True/False → -1/0; an alias without AS after
// UPDATE T and DELETE FROM T gets AS; CREATE TABLE and ALTER TABLE get SQLite column declarations
// (see TJetDdlRewriter). LIKE, DateValue and case-insensitive text compare need no rewriting: the
// engine registers functions and a collation for them.
class TJetSqlRewriter
{
public:
    // Raises EqrDBException for a malformed date literal, TOP n PERCENT, TOP in a compound SELECT
    // and DDL that the engine cannot map.
    static TJetStatement Rewrite(const QString& jetSql);
};
