/*
 * Implements a listener that logs file events, and a fixture that creates, alters and queries
 * closed data files. Exec and Value each open a short-lived SQLite connection with the password
 * TKo2AccessDBFile derives, so they bypass the open-file singleton.
 */
#include "DBFileFixture.h"

#include "KoDBFileServices.h"
#include "KoPersistence.h"
#include "qrSqliteDB.h"

namespace morvallin::test
{

// The listener keeps a reference to the log, so the list must outlive it.
TRecordingListener::TRecordingListener(QStringList& log, QString label, TqrListenerSide side)
    : log_(log)
    , label_(std::move(label))
    , side_(side)
{
}

void TRecordingListener::FileOpened(TKoDBFileBase* dbFile)
{
    log_.append(QStringLiteral("%1 opened %2 %3").arg(label_, dbFile->FileName(), dbFile->Password()));
}

void TRecordingListener::FileClosing(TKoDBFileBase* dbFile)
{
    log_.append(QStringLiteral("%1 closing %2").arg(label_, dbFile->FileName()));
}

void DBFileTest::SetUp()
{
    RegisterPersistenceClasses();
}

// The singleton and the service hooks are static, so a value left here would reach the next test.
void DBFileTest::TearDown()
{
    TKoDBFileBase::FreeInstance();
    TKoDBFileServices::SetAutoBackup({});
    TKoDBFileServices::SetStatusShowerProvider({});
    TKoDBFileServices::SetPlainTextOf({});
    TKoDBFileServices::SetPasswordStoreKeeper(nullptr);
}

void DBFileTest::CreateClosed(const QString& path, const QString& password, int revision)
{
    TRevisionFile file(revision);
    file.New(path, password);
    file.Close(true);
}

void DBFileTest::Exec(const QString& path, const QString& password, const QStringList& statements)
{
    TqrSqliteConnection connection;
    connection.Connect(path, TKo2AccessDBFile().GetDBPassword(password), true);
    for (const QString& statement : statements)
        connection.ExecSQL(statement);
}

QVariant DBFileTest::Value(const QString& path, const QString& password, const QString& sql)
{
    TqrSqliteConnection connection;
    connection.Connect(path, TKo2AccessDBFile().GetDBPassword(password), true);
    const IDataSetSourcePtr source = connection.OpenQuery(sql, TQueryKind::ReadOnly);
    // Emptiness is tested before the field is read, so a query without rows yields an invalid
    // QVariant.
    return source->GetDataSet().IsEmpty() ? QVariant() : source->Fields()[0]->Value();
}

} // namespace morvallin::test
