/*
 * Hands out empty data sets by copying a template per table, which a query that matches no row
 * builds on first use. OpenEmpty tries the table asked for last, then the map, and only then the
 * database.
 */
#include "SqliteTableTemplates.h"

#include "SqliteDataSet.h"
#include "SqliteDatabase.h"

TSqliteTableTemplates::TSqliteTableTemplates() = default;
TSqliteTableTemplates::~TSqliteTableTemplates() = default;

std::unique_ptr<TSqliteDataSet> TSqliteTableTemplates::OpenEmpty(
    const std::shared_ptr<TSqliteDatabase>& db, const QString& table, qint64 schemaVersion)
{
    CheckSchemaVersion(schemaVersion);
    if (TSqliteDataSet* const* last = last_.Find(table))
        return (*last)->CreateEmptyCopy();
    std::shared_ptr<TSqliteDataSet>& found = templates_[table];
    if (!found) {
        auto dataSet = std::make_shared<TSqliteDataSet>(db);
        try {
            dataSet->OpenQuery(QStringLiteral("SELECT * FROM %1 WHERE 1<>1").arg(table));
        } catch (...) {
            templates_.erase(table);
            throw;
        }
        found = std::move(dataSet);
    }
    // last_ keeps a bare pointer to a data set the map owns, so wherever the map is cleared last_
    // is forgotten first.
    last_.Remember(table, found.get());
    return found->CreateEmptyCopy();
}

void TSqliteTableTemplates::Clear()
{
    last_.Forget();
    templates_.clear();
    readUnder_ = -1;
}

void TSqliteTableTemplates::CheckSchemaVersion(qint64 version)
{
    if (version != readUnder_) {
        last_.Forget();
        templates_.clear();
        readUnder_ = version;
    }
}
