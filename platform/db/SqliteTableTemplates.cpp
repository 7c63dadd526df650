#include "SqliteTableTemplates.h"

#include "SqliteDataSet.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

TSqliteTableTemplates::TSqliteTableTemplates() = default;
TSqliteTableTemplates::~TSqliteTableTemplates() = default;

std::unique_ptr<TSqliteDataSet> TSqliteTableTemplates::OpenEmpty(
    const std::shared_ptr<TSqliteDatabase>& db, const QString& table)
{
    CheckSchemaVersion(*db);
    std::shared_ptr<TSqliteDataSet>& found = templates_[table];
    if (!found) {
        auto dataSet = std::make_shared<TSqliteDataSet>(db);
        try {
            dataSet->OpenQuery(QStringLiteral("SELECT * FROM %1 WHERE 1<>1").arg(table));
        } catch (...) {
            templates_.remove(table);
            throw;
        }
        found = std::move(dataSet);
    }
    return found->CreateEmptyCopy();
}

void TSqliteTableTemplates::Clear()
{
    templates_.clear();
    schemaVersion_.reset();
    readUnder_ = -1;
}

void TSqliteTableTemplates::CheckSchemaVersion(TSqliteDatabase& db)
{
    if (!schemaVersion_)
        schemaVersion_
            = std::make_unique<TSqliteStatement>(db.Handle(), QStringLiteral("PRAGMA schema_version"));
    const qint64 version = schemaVersion_->Step() ? schemaVersion_->ColumnInt64(0) : -1;
    schemaVersion_->Reset();
    if (version != readUnder_) {
        templates_.clear();
        readUnder_ = version;
    }
}
