#pragma once

#include <QString>
#include <QStringList>

#include <compare>

class TqrConnectionBase;

// A schema version as T_Common stores it: major, minor and revision.
struct TKoSchemaVersion {
    int Major = 0;
    int Minor = 0;
    int Revision = 0;

    auto operator<=>(const TKoSchemaVersion&) const = default;
};

// The tables of the data file, written in Jet SQL and run through the connection's Jet adapter. The
// current schema is 2.0.7; the revisions 2.0.0 to 2.0.6 lack the columns and indexes that their
// upgrades add, and the first format (1.0.0) lacks the columns its conversion adds and has four tables
// of its own.
class TKoDBFileSchema
{
public:
    static constexpr TKoSchemaVersion FirstFormat {1, 0, 0};
    static constexpr TKoSchemaVersion Current {2, 0, 7};

    // Whether the version is one this program can create: 1.0.0 or 2.0.0 to 2.0.7.
    static bool IsKnown(const TKoSchemaVersion& version);
    // The table names in creation order (foreign keys point only to tables created earlier).
    static QStringList TableNames(const TKoSchemaVersion& version);
    // Whether the table of the version has the column (names compared exactly).
    static bool HasColumn(const TKoSchemaVersion& version, const QString& table, const QString& column);
    // One CREATE TABLE per table in creation order, its columns in order with their constraints as
    // named CONSTRAINT clauses and its table constraints last, each followed by a CREATE INDEX per
    // foreign key under the foreign key's name, then the search indexes of the revisions up to the
    // version's. An unknown version is an assertion failure.
    static QStringList CreateStatements(const TKoSchemaVersion& version);
    // What the upgrade to the revision of 2.0 runs for the search indexes: a DROP INDEX for each index it
    // dropped, then a CREATE INDEX for each it added.
    static QStringList SearchIndexStatements(int revision);
    // Runs CreateStatements on the connection; errors pass to the caller.
    static void CreateTables(TqrConnectionBase& connection, const TKoSchemaVersion& version);
};
