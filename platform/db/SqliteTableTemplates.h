#pragma once

#include "LastFoundByName.h"

#include <QHashFunctions>
#include <QString>

#include <memory>
#include <unordered_map>

class TSqliteDataSet;
class TSqliteDatabase;

// The empty, editable data set of each table, read once and copied for every new row, so that a new
// row costs no query, no column lookup and no key lookup. The templates hold while the schema
// version of the database stays the same; any change of the schema drops them all.
class TSqliteTableTemplates
{
public:
    TSqliteTableTemplates();
    ~TSqliteTableTemplates();
    TSqliteTableTemplates(const TSqliteTableTemplates&) = delete;
    TSqliteTableTemplates& operator=(const TSqliteTableTemplates&) = delete;

    // An empty data set of the table's columns, connected to db and writing its rows back to the
    // table; schemaVersion is the database's. Raises EqrDBException for what reading the table's
    // columns raises.
    std::unique_ptr<TSqliteDataSet> OpenEmpty(
        const std::shared_ptr<TSqliteDatabase>& db, const QString& table, qint64 schemaVersion);
    // Drops every template; the next use starts afresh.
    void Clear();

private:
    // Drops the templates when the schema version differs from the one they were read under.
    void CheckSchemaVersion(qint64 version);

    // Keyed by the name as callers spell it: folding it cost more than the rare second template. Not a
    // QHash: its seeded hash of a short name cost a tenth of a new row (names come from code, not users).
    std::unordered_map<QString, std::shared_ptr<TSqliteDataSet>> templates_;
    // The template asked for last: a save of many new records asks for one table each time, by the
    // name its record class keeps, whose hash cost a tenth of copying the template.
    TLastFoundByName<TSqliteDataSet*> last_;
    qint64 readUnder_ = -1;
};
