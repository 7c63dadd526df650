#include "SqliteTableTemplates.h"

#include "SqliteDataSet.h"
#include "SqliteDatabase.h"

TSqliteTableTemplates::TSqliteTableTemplates() = default;
TSqliteTableTemplates::~TSqliteTableTemplates() = default;

std::unique_ptr<TSqliteDataSet> TSqliteTableTemplates::OpenEmpty(
    const std::shared_ptr<TSqliteDatabase>& db, const QString& table, qint64 schemaVersion)
{
    CheckSchemaVersion(schemaVersion);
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
    return found->CreateEmptyCopy();
}

void TSqliteTableTemplates::Clear()
{
    templates_.clear();
    readUnder_ = -1;
}

void TSqliteTableTemplates::CheckSchemaVersion(qint64 version)
{
    if (version != readUnder_) {
        templates_.clear();
        readUnder_ = version;
    }
}
