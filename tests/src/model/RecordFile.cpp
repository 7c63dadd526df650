/*
 * Provides the data file, sample record types and observer that the record model tests share.
 * Setup registers the classes, creates a file with tables and default rows, and then connects to
 * it and announces it as the current file; teardown undoes this in reverse. The helpers write
 * through the record objects or by plain SQL and read back by SQL, so a test can compare the two
 * sides. All of them use the fixture's one connection, which must be open.
 */
#include "RecordFile.h"

#include "KoCurrentDBFile.h"
#include "KoDBFileSchema.h"
#include "KoDefaultRows.h"
#include "KoPersistence.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"
#include "records/Category.h"
#include "records/Folder.h"
#include "records/InfoObjectMapperBase.h"
#include "records/InfoTypeRegistry.h"
#include "records/RecordModel.h"

#include <algorithm>

namespace morvallin::test
{

namespace
{

// Describes the note type to the record model. It names no order or parent column here, in
// contrast to the task type.
class TTestNoteClass : public TDomainClassOf<TTestNote, TInfoClass>
{
public:
    using TDomainClassOf::TDomainClassOf;
    QString GetNameFieldName() const override { return QStringLiteral("C_Title"); }
    QString GetCommentFieldName() const override { return QStringLiteral("C_Content"); }
    QUuid GetInfoTypeGUID() const override
    {
        return QUuid::fromString(u"{F0E23D57-9C71-416C-ACF2-188CD6A1F961}");
    }
    int GetImageIndex() const override { return 0; }
    int GetAllInfosImageIndex() const override { return 0; }
    int GetAllInfosSelectedImageIndex() const override { return 0; }
};

// Describes the task type; the order and parent columns named here let the model treat its records
// as a sorted tree.
class TTestTaskClass : public TDomainClassOf<TTestTask, TInfoClass>
{
public:
    using TDomainClassOf::TDomainClassOf;
    QString GetNameFieldName() const override { return QStringLiteral("C_Content"); }
    QString GetOrderFieldName() const override { return QStringLiteral("C_Order"); }
    QString GetParentFieldName() const override { return QStringLiteral("C_ParentID"); }
    QUuid GetInfoTypeGUID() const override
    {
        return QUuid::fromString(u"{47666590-780C-470F-B438-15A3C1AA6DCD}");
    }
    int GetImageIndex() const override { return 0; }
    int GetAllInfosImageIndex() const override { return 0; }
    int GetAllInfosSelectedImageIndex() const override { return 0; }
};

QString joined(QList<int> ids)
{
    return TStrUtils::JoinIntegers(ids, QStringLiteral(","));
}

} // namespace

const TInfoClass& TTestNote::ClassType()
{
    // The object is built on the first call and lives until the program ends, so registries and
    // observers can hold a reference to it. It carries the name "TNote", not that of the C++ type.
    static const TTestNoteClass domainClass(QStringLiteral("TNote"));
    return domainClass;
}

const TInfoClass& TTestTask::ClassType()
{
    static const TTestTaskClass domainClass(QStringLiteral("TTask"));
    return domainClass;
}

void TTestTask::InitNewRecord()
{
    // The base class fills its own defaults first; the values below are then set on top of them.
    TInfoObject::InitNewRecord();
    for (const char* column : {"C_Color", "C_State", "C_CompletionPercent", "C_RemindType",
             "C_RecurrencePattern", "C_Workdays", "C_FirstDayOfWeek"})
        SetAsInteger(QLatin1String(column), 0);
    SetAsInteger(QStringLiteral("C_CalendarID"), 2);
}

// ---- RecordingObserver

RecordingObserver::RecordingObserver(const TDomainClass& domainClass)
    : domainClass_(domainClass)
{
    // The observer signs up for five kinds of notice, and each needs its matching call in the
    // destructor, or the manager would keep a pointer to a dead object.
    TDomainNotificationMgr* mgr = TDomainNotificationMgr::GetInstance();
    mgr->RegisterInsertObserver(this, domainClass, true);
    mgr->RegisterUpdateObserver(this, domainClass, true);
    mgr->RegisterDeleteObserver(this, domainClass, true);
    mgr->RegisterDeletedFlagObserver(this, domainClass, true);
    mgr->RegisterObjectsDeletedObserver(this, domainClass, true);
}

RecordingObserver::~RecordingObserver()
{
    // The manager can already be gone when an observer is destroyed late, in which case there is
    // nothing to sign off from.
    if (TDomainNotificationMgr* mgr = TDomainNotificationMgr::GetInstance()) {
        mgr->RegisterInsertObserver(this, domainClass_, false);
        mgr->RegisterUpdateObserver(this, domainClass_, false);
        mgr->RegisterDeleteObserver(this, domainClass_, false);
        mgr->RegisterDeletedFlagObserver(this, domainClass_, false);
        mgr->RegisterObjectsDeletedObserver(this, domainClass_, false);
    }
}

void RecordingObserver::ObjectInserted(TDomainObject& object)
{
    heard.append(QStringLiteral("inserted %1").arg(object.GetID()));
}

void RecordingObserver::ObjectUpdated(TDomainObject& object)
{
    heard.append(QStringLiteral("updated %1").arg(object.GetID()));
}

void RecordingObserver::ObjectDeleted(TDomainObject& object)
{
    heard.append(QStringLiteral("deleted %1").arg(object.GetID()));
}

void RecordingObserver::DeletedFlagChanged(const TDomainClass&, const QList<int>& ids, bool deleted)
{
    // The IDs are sorted so that the expected text does not depend on the order of the notice: 5
    // and 4 are heard as "flag 1 4,5". Purged IDs, in contrast, keep the order in which they
    // arrive.
    QList<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    heard.append(QStringLiteral("flag %1 %2").arg(deleted ? 1 : 0).arg(joined(sorted)));
}

void RecordingObserver::ObjectsDeleted(const TDomainClass&, const QList<int>& ids)
{
    heard.append(QStringLiteral("purged %1").arg(joined(ids)));
}

// ---- RecordFileTest

void RecordFileTest::SetUp()
{
    RegisterPersistenceClasses();
    RegisterRecordModelClasses();
    TInfoTypeRegistry::RegisterInfoClass(TTestNote::ClassType());
    TInfoTypeRegistry::RegisterInfoClass(TTestTask::ClassType());
    TMapperRegistry::RegisterMapper<TInfoObjectMapper>(TTestNote::ClassType());
    TMapperRegistry::RegisterMapper<TInfoObjectMapper>(TTestTask::ClassType());
    // The calendar source has to be set before the default rows are inserted further down.
    // Teardown empties it again because it is static.
    TKoDefaultRows::SetCalendarSource([] {
        return QList<TKoDefaultCalendar> {
            {TLunarCalendar::CalendarGUID().toString(), TLunarCalendar::RegisteredName(), false},
            {TGregorianCalendar::CalendarGUID().toString(), QStringLiteral("Gregorian"), true}};
    });
    // The file is filled through the connection handed to the callback, tables before rows. The
    // fixture's own connection opens the file only afterwards.
    TqrSqliteConnection::CreateDatabase(file_, QString(), [](TqrSqliteConnection& connection) {
        TKoDBFileSchema::CreateTables(connection, TKoDBFileSchema::Current);
        TKoDefaultRows::Insert(connection, TKoDBFileSchema::Current,
            QStringLiteral("{D85CE90D-9877-452E-B617-37E49A7371E3}"), 46000.5);
    });
    ConnectFile(file_);
}

void RecordFileTest::TearDown()
{
    DisconnectFile();
    TKoDefaultRows::SetCalendarSource({});
}

void RecordFileTest::ReopenAs(const QString& path)
{
    DisconnectFile();
    ConnectFile(path);
}

void RecordFileTest::ConnectFile(const QString& path)
{
    // The order matters: the context is built on an open connection, and the file is announced
    // only once the context is registered, so listeners can use it straight away.
    connection_.Connect(path, QString(), true);
    context_ = std::make_unique<TqrDBContext>(connection_);
    TKoCurrentDBFile::Register(nullptr, context_.get());
    TKoCurrentDBFile::FireFileOpened(nullptr);
}

void RecordFileTest::DisconnectFile()
{
    // Closing is announced while the file can still be read. The context is then unregistered
    // before it is destroyed, so the current file never points to a dead context, and the
    // connection goes last.
    TKoCurrentDBFile::FireFileClosing(nullptr);
    TKoCurrentDBFile::Register(nullptr, nullptr);
    context_.reset();
    connection_.Disconnect();
}

int RecordFileTest::InsertRow(const QString& table, const QMap<QString, QVariant>& values)
{
    // The row is built from the table's real structure, so a test names only the columns it cares
    // about. Optional columns left out do not appear in the statement at all.
    const TDataSet& structure = connection_.GetTableStructure(table);
    QStringList columns;
    QStringList literals;
    for (int i = 0; i < structure.FieldCount(); ++i) {
        const TField& field = *structure.Fields()[i];
        // Column names are matched without regard to case.
        const auto given
            = std::find_if(values.keyValueBegin(), values.keyValueEnd(), [&field](const auto& entry) {
                  return entry.first.compare(field.FieldName(), Qt::CaseInsensitive) == 0;
              });
        // A column given with an invalid value is written as NULL, even if it is required; this
        // differs from leaving it out.
        if (given != values.keyValueEnd()) {
            columns.append(field.FieldName());
            literals.append(
                given->second.isValid() ? connection_.VariantToSQL(given->second) : QStringLiteral("NULL"));
        } else if (field.Required()) {
            // A required text column named C_Name, for example, gets the text "C_Name", and a
            // required column of another type gets 0.
            columns.append(field.FieldName());
            literals.append(field.DataType() == ftString || field.DataType() == ftMemo
                    ? connection_.StrToSQL(field.FieldName())
                    : QStringLiteral("0"));
        }
    }
    connection_.ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QLatin1Char(',')), literals.join(QLatin1Char(','))));
    // The ID comes from the given values and not from the database, so it is 0 when no C_ID was
    // passed.
    return values.value(QStringLiteral("C_ID")).toInt();
}

int RecordFileTest::CountRows(const QString& table, const QString& condition)
{
    // The query result is a temporary that lives until the end of this statement, long enough to
    // read the number from it.
    return connection_
        .OpenQuery(QStringLiteral("SELECT Count(*) AS N FROM %1 WHERE %2").arg(table, condition),
            TQueryKind::ReadOnly)
        ->FieldByName(QStringLiteral("N"))
        .AsInteger();
}

QVariant RecordFileTest::ValueOf(const QString& table, int id, const QString& column)
{
    const IDataSetSourcePtr source = connection_.OpenQuery(
        QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3").arg(column, table).arg(id), TQueryKind::ReadOnly);
    // A missing row gives an invalid value instead of an error.
    return source->GetDataSet().IsEmpty() ? QVariant() : source->FieldByName(column).Value();
}

QStringList RecordFileTest::LinkRows(const QString& linkTable)
{
    const IDataSetSourcePtr rows
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM %1").arg(linkTable), TQueryKind::ReadOnly);
    QStringList result;
    // The two IDs are taken by position, as the second and third columns, because the name of the
    // linked column differs between link tables.
    for (rows->First(); !rows->Eof(); rows->Next())
        result.append(
            QStringLiteral("%1:%2").arg(rows->Fields()[1]->AsInteger()).arg(rows->Fields()[2]->AsInteger()));
    // This sorts as text, so "10:1" comes before "2:1".
    result.sort();
    return result;
}

QList<int> RecordFileTest::LinkedInfoIDs(const QString& linkTable, int infoTypeID)
{
    const IDataSetSourcePtr rows = connection_.OpenQuery(
        QStringLiteral("SELECT C_InfoID FROM %1 WHERE C_InfoTypeID = %2").arg(linkTable).arg(infoTypeID),
        TQueryKind::ReadOnly);
    QList<int> ids;
    for (rows->First(); !rows->Eof(); rows->Next())
        ids.append(rows->Fields()[0]->AsInteger());
    std::sort(ids.begin(), ids.end());
    return ids;
}

int RecordFileTest::NewNote(const QString& title, const QList<int>& folders, const QList<int>& categories)
{
    // Folders and categories are attached to the unsaved note, so a single save covers the record
    // and its links.
    const auto note = TDomainObject::Create<TTestNote>(NullInteger);
    note->SetName(title);
    for (const int folder : folders)
        note->GetFolders().AddFolderByID(folder);
    for (const int category : categories)
        note->GetCategories().AddCategory(category, QString());
    note->Save();
    return note->GetID();
}

int RecordFileTest::NewTask(const QString& title, int parentID)
{
    const auto task = TDomainObject::Create<TTestTask>(NullInteger);
    task->SetName(title);
    // Without a parent argument the smallest int is passed on, as the default in the declaration
    // says.
    task->SetParentID(parentID);
    task->Save();
    return task->GetID();
}

int RecordFileTest::NewFolder(int infoTypeID, const QString& name, int parentID)
{
    const auto folder = TDomainObject::Create<TFolder>(NullInteger);
    folder->SetInfoTypeID(infoTypeID);
    folder->SetName(name);
    folder->SetParentID(parentID);
    // The ID is read only after the save, so callers get a number that already stands for a stored
    // row.
    folder->Save();
    return folder->GetID();
}

int RecordFileTest::NewCategory(int infoTypeID, const QString& name)
{
    const auto category = TDomainObject::Create<TCategory>(NullInteger);
    category->SetInfoTypeID(infoTypeID);
    category->SetName(name);
    category->Save();
    return category->GetID();
}

int RecordFileTest::NoteTypeID() const
{
    return TTestNote::ClassType().GetInfoTypeID();
}

int RecordFileTest::TaskTypeID() const
{
    return TTestTask::ClassType().GetInfoTypeID();
}

} // namespace morvallin::test
