#pragma once

#include "qrDB.h"

#include <QString>

#include <memory>
#include <typeinfo>

class TDataMapper;
class TDomainClass;
class TqrDBContext;
class TDomainObject;

// One mapper made for one operation, freed with the last reference to its source.
class IDataMapperSource
{
public:
    virtual ~IDataMapperSource() = default;
    virtual TDataMapper& GetMapper() = 0;
    virtual void Load(int id, TDomainObject& object, bool editable) = 0;
    virtual void Save(TDomainObject& object) = 0;
    virtual void Delete(TDomainObject& object) = 0;
    virtual void Validate(TDomainObject& object) = 0;
    virtual void CheckDelete(TDomainObject& object) = 0;
    // True when CheckDelete returns, false when it raises (the error is not shown).
    virtual bool CanDelete(TDomainObject& object) = 0;
    virtual void CopyFields(const IDataSetSource& source, IDataSetSource& dest) = 0;
};
using IDataMapperSourcePtr = std::shared_ptr<IDataMapperSource>;

// Moves one domain object between its row and the database: loads the row, validates it against
// the schema, inserts or updates it in a transaction, deletes it, and after the commit hands the
// change to TDomainNotificationMgr. A subclass per domain class adds what its rows need beyond one
// table. Mappers hold no state; one is made through the mapper registry for each domain object (or
// operation), and reaches the connection, key generator, schema and notifications through the context
// of the file it works on.
//
// A save that fails is rolled back and its error raised again, with no announcement; the object is
// left as it was before the save (its key, and for a row of its own its row state), in edit state,
// so that saving again works.
class TDataMapper
{
public:
    TDataMapper() = default;
    virtual ~TDataMapper() = default;
    TDataMapper(const TDataMapper&) = delete;
    TDataMapper& operator=(const TDataMapper&) = delete;

    // The context of the data file the mapper works on.
    virtual TqrDBContext& GetContext() = 0;
    // The context's connection.
    TqrConnectionBase& GetConnection();
    // Opens the object's row: a new row for the null ID or an ID without a row, else the row in
    // edit state; editable rows are connected and written back, others are in memory.
    virtual void Load(int id, TDomainObject& object, bool editable);
    // PrepareData, BeforeSave and DoSave in a transaction, then the inserted or updated announcement.
    // Does not validate.
    virtual void Save(TDomainObject& object);
    // PrepareData, then the context schema's check with a record finder on the database; nothing
    // without a schema. Raises the schema's exception.
    virtual void Validate(TDomainObject& object);
    // Nothing; subclasses raise to forbid deleting.
    virtual void CheckDelete(TDomainObject& object);
    // DoDelete in a transaction, then the deleted announcement. Does not call CheckDelete.
    void Delete(TDomainObject& object);

    // The connection's statement and queries.
    int ExecuteSQL(const QString& sql);
    // With values bound to the statement's ? placeholders in order.
    int ExecuteSQL(const QString& sql, const QVariantList& params);
    IDataSetSourcePtr OpenQuery(const QString& sql, TQueryKind kind);
    IDataSetSourcePtr OpenEmptyTableQuery(const QString& tableName, TQueryKind kind);
    // All columns of the rows whose key column equals value.
    IDataSetSourcePtr OpenByKey(
        const QString& tableName, const QString& keyFieldName, int value, TQueryKind kind);
    // A source with one inserted row: connected when editable, in memory otherwise.
    IDataSetSourcePtr OpenNewRow(const QString& tableName, bool editable);
    // The row by ID, in edit state (editable or disconnected); an inserted row when the ID
    // has none.
    IDataSetSourcePtr OpenRowByID(
        const QString& tableName, const QString& idFieldName, int id, bool editable);
    // An in-memory copy of the source's current row, in edit state as OpenRowByID leaves a row; a save
    // writes it back through a query of its own.
    IDataSetSourcePtr OpenCopyOfRow(const QString& tableName, const IDataSetSource& row);

    // A new mapper of the class registered for the domain class (TMapperRegistry).
    static std::unique_ptr<TDataMapper> Make(const TDomainClass& domainClass);
    // The same, behind a source that owns it.
    static IDataMapperSourcePtr GetMapperSource(const TDomainClass& domainClass);
    // Copies the source's current row into the destination's, which must be in edit or insert
    // state: by position when both have as many fields, else the columns of the same name. A Null
    // clears a column that has a value; equal values are left alone.
    static void CopyFields(const IDataSetSource& source, IDataSetSource& dest);

protected:
    // DoInsert when the object is new, else DoUpdate.
    virtual void DoSave(TDomainObject& object);
    // Writes the row: posts the object's own connected row, or copies an in-memory row into the
    // table's row of the object's key (written anew when it has none). DataLoaded always follows.
    virtual void DoUpdate(TDomainObject& object);
    // Gives the object the key generator's next key, then writes a new row as DoUpdate does.
    virtual void DoInsert(TDomainObject& object);
    // Whether TakeBackInsert removes all that DoInsert writes (and the object's PrepareData and
    // BeforeSave write nothing), so that a new object saved inside the caller's transaction needs no
    // savepoint of its own, which costs more than the row written: when the save fails, what it wrote
    // is taken back. False here: the save's savepoint takes a failed insert back.
    virtual bool InsertTakesItselfBack() const;
    // Deletes what the object's failed insert wrote: its row here.
    virtual void TakeBackInsert(TDomainObject& object);
    // "DELETE FROM table WHERE id column = ID".
    virtual void DoDelete(TDomainObject& object);
    // Whether the mapper is of exactly that class, not of a subclass, which may write more than the
    // class's TakeBackInsert removes.
    template <class TMapper> bool IsExactly() const { return typeid(*this) == typeid(TMapper); }

private:
    void WriteRow(TDomainObject& object, bool inserting);
    // TakeBackInsert of an insert that failed inside the caller's transaction; when that fails too,
    // abandons the whole transaction: half a record must not be committed with the caller's work.
    void TakeBackFailedInsert(TDomainObject& object);
};

// IDataMapperSource over one mapper, which it owns.
class TDataMapperSource final : public IDataMapperSource
{
public:
    explicit TDataMapperSource(std::unique_ptr<TDataMapper> mapper);

    TDataMapper& GetMapper() override { return *mapper_; }
    void Load(int id, TDomainObject& object, bool editable) override;
    void Save(TDomainObject& object) override;
    void Delete(TDomainObject& object) override;
    void Validate(TDomainObject& object) override;
    void CheckDelete(TDomainObject& object) override;
    bool CanDelete(TDomainObject& object) override;
    void CopyFields(const IDataSetSource& source, IDataSetSource& dest) override;

private:
    std::unique_ptr<TDataMapper> mapper_;
};
