#include "SqliteDatabase.h"

#include "DatabaseError.h"
#include "JetFunctions.h"
#include "SqliteStatement.h"

#include <QFile>
#include <QScopeGuard>

#include <sqlite3.h>

namespace
{

// A lock held elsewhere is waited for this long before the file counts as locked.
constexpr int kBusyTimeoutMs = 250;
// Kept statements beyond this many are all dropped; write-back needs a handful per table.
constexpr int kMaxPrepared = 64;

// Refuses every PRAGMA that sets the journal mode: read it is all a statement may do.
int refuseJournalModeSwitch(
    void*, int action, const char* pragma, const char* argument, const char*, const char*)
{
    return action == SQLITE_PRAGMA && argument != nullptr && sqlite3_stricmp(pragma, "journal_mode") == 0
        ? SQLITE_DENY
        : SQLITE_OK;
}

} // namespace

TSqliteDatabase::TSqliteDatabase(const QString& fileName, TOpenMode mode)
    : fileName_(fileName)
{
    if (mode == TOpenMode::Existing && !QFile::exists(fileName))
        throw EqrDBInvalidFileFormat();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (mode == TOpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw EqrDBInvalidFileFormat();
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        TJetFunctions::Register(db_);
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

TSqliteDatabase::~TSqliteDatabase()
{
    prepared_.clear();
    sqlite3_close_v2(db_);
}

void TSqliteDatabase::Exec(const QString& sql)
{
    if (sql.contains(QChar(u'\0')))
        throw EqrDBException(TDBErrorText::NulInSql());
    const int rc = sqlite3_exec(db_, TSqliteStatement::ToUtf8(sql).constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseError(db_, rc);
}

QString TSqliteDatabase::QueryValue(const QString& sql)
{
    TSqliteStatement statement(db_, sql);
    return statement.Step() ? statement.ColumnText(0) : QString();
}

bool TSqliteDatabase::InTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

void TSqliteDatabase::KeepRollbackJournal()
{
    if (QueryValue(QStringLiteral("PRAGMA journal_mode = DELETE"))
            .compare(QLatin1String("delete"), Qt::CaseInsensitive)
        != 0)
        throw EqrDBException(TDBErrorText::JournalModeNotSet());
    sqlite3_set_authorizer(db_, refuseJournalModeSwitch, nullptr);
}

// The header's user version is free for our use: no schema reads it.
qint64 TSqliteDatabase::StampTransaction()
{
    TSqliteStatement& read = Prepared(QStringLiteral("PRAGMA user_version"));
    const qint64 current = read.Step() ? read.ColumnInt64(0) : 0;
    read.Reset();
    // A positive 32-bit number that differs from the one before.
    const qint64 stamp = current % 0x7fffffff + 1;
    Exec(QStringLiteral("PRAGMA user_version = %1").arg(stamp));
    return stamp;
}

qint64 TSqliteDatabase::TransactionStamp()
{
    // Read from the file through the engine's own handle of it: after a failed commit the engine answers
    // no query until the file is opened again, and a handle of our own, once closed, would drop the
    // engine's locks.
    constexpr int UserVersionOffset = 60;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr
        || file->pMethods == nullptr)
        return -1;
    unsigned char bytes[4] {};
    if (file->pMethods->xRead(file, bytes, sizeof bytes, UserVersionOffset) != SQLITE_OK)
        return -1;
    return qint64(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

bool TSqliteDatabase::HasHotJournal() const
{
    // A journal rolls back only while it exists and starts with its header; the commit deletes it, cuts
    // it or zeroes that header, in the order the journal mode and locking mode give.
    static const QByteArray JournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    QFile journal(QString::fromUtf8(sqlite3_db_filename(db_, "main")) + QStringLiteral("-journal"));
    return journal.open(QIODevice::ReadOnly) && journal.read(JournalMagic.size()) == JournalMagic;
}

qint64 TSqliteDatabase::TotalChanges() const
{
    return sqlite3_total_changes64(db_);
}

qint64 TSqliteDatabase::SchemaVersion()
{
    // Asked before every new row of a table outside a transaction: the text's hash is worked out once.
    static const TSqlText kSchemaVersion(QStringLiteral("PRAGMA schema_version"));
    TSqliteStatement& schemaVersion = Prepared(kSchemaVersion);
    const qint64 version = schemaVersion.Step() ? schemaVersion.ColumnInt64(0) : -1;
    schemaVersion.Reset();
    return version;
}

std::shared_ptr<TSqliteDatabase> TSqliteDatabase::Opened(const std::weak_ptr<TSqliteDatabase>& database)
{
    auto db = database.lock();
    if (!db)
        throw EqrDBException(TDBErrorText::DataSetDisconnected());
    return db;
}

std::shared_ptr<const TSqliteTableInfo> TSqliteDatabase::TableInfo(const QString& table)
{
    const qint64 version = SchemaVersion();
    if (version != tableInfoSchemaVersion_) {
        tableInfo_.clear();
        tableInfoSchemaVersion_ = version;
    }
    std::shared_ptr<const TSqliteTableInfo>& found = tableInfo_[table];
    if (found)
        return found;
    auto info = std::make_shared<TSqliteTableInfo>();
    TSqliteStatement& columns
        = Prepared(QStringLiteral("SELECT name, \"notnull\", pk FROM pragma_table_info(?)"));
    columns.BindText(1, table);
    const auto clear = qScopeGuard([&] {
        columns.Reset();
        columns.ClearBindings();
    });
    while (columns.Step()) {
        const bool primaryKey = columns.ColumnInt64(2) > 0;
        info->Columns[columns.ColumnText(0)] = {columns.ColumnInt64(1) != 0, primaryKey};
        info->PrimaryKeySize += primaryKey ? 1 : 0;
    }
    found = std::move(info);
    return found;
}

TSqliteStatement& TSqliteDatabase::Prepared(const TSqlText& sql)
{
    if (const auto found = prepared_.find(sql); found != prepared_.end())
        return *found->second;
    if (prepared_.size() >= kMaxPrepared)
        prepared_.clear();
    auto statement = std::make_unique<TSqliteStatement>(db_, sql.Text);
    TSqliteStatement& kept = *statement;
    prepared_.emplace(sql, std::move(statement));
    return kept;
}

void TSqliteDatabase::RaiseError(sqlite3* db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw EqrDBFileLocked();
    default:
        throw EqrDBException(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    }
}
