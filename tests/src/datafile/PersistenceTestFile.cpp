/*
 * Supplies tests with a small SQLite data file and with domain classes whose saving they can
 * interrupt. SetUp registers the mappers, creates the file with its tables and opens it with a
 * context that becomes the current one; closing undoes this in reverse. The hooks are static and
 * shared by all objects of a class, so a test sets them for its own length and TearDown clears
 * them.
 */
#include "PersistenceTestFile.h"

#include "KoCurrentDBFile.h"
#include "KoModificationTrackObjectMapperBase.h"
#include "KoPersistence.h"
#include "qrMapperRegistry.h"

namespace morvallin::test
{

namespace
{

// Handed to CreateDatabase, which calls it with the new file's connection. One transaction spans
// all statements, so the tables are committed together.
void buildSchema(TqrSqliteConnection& connection)
{
    connection.BeginTrans();
    for (const char* statement : {
             "CREATE TABLE T_Note (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Name VARCHAR(255), "
             "C_Content MEMO, C_Done YESNO, C_Due DATETIME, C_Priority INT)",
             "CREATE TABLE T_Folder (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_InfoTypeID INT, "
             "C_ParentID INT, C_Name VARCHAR(64), C_CreationTime DATETIME, C_LastModificationTime DATETIME)",
             "CREATE TABLE T_Password (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Name VARCHAR(64), "
             "C_Password VARCHAR(255))",
             "CREATE TABLE T_Event (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Name VARCHAR(64), "
             "C_StartTime DATETIME, C_EndTime DATETIME)",
             "CREATE TABLE T_Contact (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Name VARCHAR(64), "
             "C_Email VARCHAR(64), C_Email2 VARCHAR(64), C_Birthday DATETIME, C_Photo IMAGE, C_Comment MEMO)",
         })
        connection.ExecSQL(QString::fromLatin1(statement));
    connection.CommitTrans();
}

} // namespace

std::function<void(TTestNote&)> TTestNote::beforeWrite;
std::function<void(TDomainObject&)> TTestNoteMapper::afterDoSave;

const TDomainClass& TTestNote::ClassType()
{
    // Built on the first call and kept for the rest of the run. Every caller gets the same object,
    // so registration and later lookups refer to one class.
    static const TDomainClassOf<TTestNote> domainClass(QStringLiteral("TNote"));
    return domainClass;
}

void TTestNote::BeforeWrite()
{
    if (beforeWrite)
        beforeWrite(*this);
}

std::function<void()> TTestFolder::beforeWrite;
std::function<void()> TTestFolder::afterWrite;

const TDomainClass& TTestFolder::ClassType()
{
    static const TDomainClassOf<TTestFolder> domainClass(QStringLiteral("TFolder"));
    return domainClass;
}

void TTestFolder::BeforeWrite()
{
    // The base class does its part first, so the hook sees the object as it is after that.
    TKoModificationTrackObjectBase::BeforeWrite();
    if (beforeWrite)
        beforeWrite();
}

void TTestFolder::DataLoaded()
{
    TKoModificationTrackObjectBase::DataLoaded();
    // An object that still counts as new does not trigger the hook.
    if (afterWrite && !IsNew())
        afterWrite();
}

const TDomainClass& TTestPassword::ClassType()
{
    static const TDomainClassOf<TTestPassword> domainClass(QStringLiteral("TPassword"));
    return domainClass;
}

const TDomainClass& TTestEvent::ClassType()
{
    static const TDomainClassOf<TTestEvent> domainClass(QStringLiteral("TEvent"));
    return domainClass;
}

void TTestNoteMapper::DoSave(TDomainObject& object)
{
    // The row is written before the hook runs. An exception from the hook thus strikes a save
    // whose statement has already been carried out.
    TKoDataMapper::DoSave(object);
    if (afterDoSave)
        afterDoSave(object);
}

void PersistenceTest::SetUp()
{
    // Classes and mappers are registered before a context exists, so the first access through it
    // already finds them.
    RegisterPersistenceClasses();
    TMapperRegistry::RegisterMapper<TTestNoteMapper>(TTestNote::ClassType());
    TMapperRegistry::RegisterMapper<TKoModificationTrackObjectMapperBase>(TTestFolder::ClassType());
    TqrSqliteConnection::CreateDatabase(file_, QString(), buildSchema);
    OpenFile();
}

void PersistenceTest::OpenFile()
{
    connection_.Connect(file_, QString(), true);
    context_ = std::make_unique<TqrDBContext>(connection_);
    // The registration receives a plain pointer; context_ keeps ownership, and CloseFile has to
    // withdraw the pointer before it destroys the context.
    TKoCurrentDBFile::Register(nullptr, context_.get());
}

void PersistenceTest::TearDown()
{
    // The hooks may refer to local variables of the test that has just ended, so they are cleared
    // before the close can cause any more activity.
    TTestNote::beforeWrite = nullptr;
    TTestFolder::beforeWrite = nullptr;
    TTestFolder::afterWrite = nullptr;
    TTestNoteMapper::afterDoSave = nullptr;
    CloseFile();
}

void PersistenceTest::CloseFile()
{
    // The order matters: listeners are told while the context is still registered and alive, then
    // the registration is withdrawn, then the context is destroyed, and the connection it was
    // built on goes last.
    TKoCurrentDBFile::FireFileClosing(TKoCurrentDBFile::GetDBFile());
    TKoCurrentDBFile::Register(nullptr, nullptr);
    context_.reset();
    connection_.Disconnect();
}

int PersistenceTest::CountRows(const QString& table, const QString& condition)
{
    // Count returns one row even when nothing matches, so the field can be read without a check.
    // The condition is put into the statement as SQL text.
    const IDataSetSourcePtr source = connection_.OpenQuery(
        QStringLiteral("SELECT Count(*) AS N FROM %1 WHERE %2").arg(table, condition), TQueryKind::ReadOnly);
    return source->FieldByName(QStringLiteral("N")).AsInteger();
}

QVariant PersistenceTest::ValueOf(const QString& table, int id, const QString& column)
{
    const IDataSetSourcePtr source = connection_.OpenQuery(
        QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3").arg(column, table).arg(id), TQueryKind::ReadOnly);
    // Without a row there is no field value to read, so the empty result is handled first and
    // gives a null QVariant.
    return source->GetDataSet().IsEmpty() ? QVariant() : source->FieldByName(column).Value();
}

} // namespace morvallin::test
