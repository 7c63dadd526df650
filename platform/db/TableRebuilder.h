#pragma once

#include <QString>

class TSqliteDatabase;

// Adds a table constraint to an existing table, which SQLite's ALTER TABLE cannot: the table is
// built again under its own name with the constraint added, its rows and indexes kept. Runs inside
// a savepoint (within the caller's transaction when there is one) with foreign-key checks deferred,
// so rows of other tables that refer to it stay valid; it raises and changes nothing when the rows
// break the new constraint.
class TTableRebuilder
{
public:
    // constraint is SQLite table-constraint text, e.g. "CONSTRAINT X FOREIGN KEY (C_A) REFERENCES T".
    static void AddConstraint(TSqliteDatabase& db, const QString& tableName, const QString& constraint);
};
