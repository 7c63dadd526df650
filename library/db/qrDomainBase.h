#pragma once

#include "DateTime.h"
#include "qrClasses.h"
#include "qrContnrs.h"
#include "qrDB.h"
#include "qrDomainNotificationMgr.h"
#include "qrFieldOnChangeInfos.h"

#include <QString>
#include <QVariant>

#include <memory>

class TDataMapper;
class TDataSource;
class TDomainObject;

// Frees a domain object after its last virtual step (SetObserving false, then the destroy
// handlers) has run. Domain objects are owned only through TDomainPtr.
struct TDomainObjectDeleter {
    void operator()(TDomainObject* object) const;
};
template <class T = TDomainObject> using TDomainPtr = std::unique_ptr<T, TDomainObjectDeleter>;

// Where a column of a row was found by name, so that a column read and written many times is looked up
// once for every set of fields the row's data set builds.
struct TFoundField {
    quint64 FieldsBuild = 0; // the build number of the fields Index was found in; 0 before the first
    int Index = -1;
};

// The class of a domain object, one instance per class: its name (the key of mapper and observer
// lookups), its table and columns, and the constructors. The table and column names carry the
// prefixes of the registered validation schema ("T_" and "C_" in the program), none without one.
class TDomainClass
{
public:
    explicit TDomainClass(QString className);
    virtual ~TDomainClass() = default;
    TDomainClass(const TDomainClass&) = delete;
    TDomainClass& operator=(const TDomainClass&) = delete;

    const QString& ClassName() const { return className_; }
    // Table prefix + GetBaseName: TNote lives in T_Note.
    virtual QString GetTableName() const;
    // The class name without its first character.
    virtual QString GetBaseName() const;
    // Column prefix + "ID", column prefix + "Name".
    virtual QString GetIDFieldName() const;
    virtual QString GetNameFieldName() const;

    // An object over the row with this key, loaded through the class's mapper; the null integer, or
    // a key without a row, gives a new row. Editable rows are written back when saved.
    TDomainPtr<> Create(int id, bool editable = true) const;
    // An object over the current row of a source: standalone, it loads its own row and takes the
    // source row's values; otherwise it is attached and follows the source's cursor. Loaded runs
    // DataLoaded for an existing row.
    TDomainPtr<> CreateOnSource(IDataSetSourcePtr source, bool standalone, bool editable, bool loaded) const;
    // An editable, standalone object over a copy of the current row of a source holding every column of
    // the class's table: the rows of a list read in one query, not again one by one by their keys.
    TDomainPtr<> CreateFromRow(const IDataSetSource& row) const;
    // A standalone copy of the object's row and of its state outside the row.
    TDomainPtr<> CreateCopy(const TDomainObject& source, bool editable) const;
    // The display name of the row with this key, read without editing.
    QString GetDisplayNameByID(int id) const;

protected:
    virtual TDomainObject* NewInstance() const = 0;

private:
    QString className_;
    // Made once: every load and save of a record asks for its table name.
    QString baseName_;
    // The table name made for the table prefix beside it, kept while the prefix stays: a save asks
    // for it several times.
    mutable QString tableName_;
    mutable QString tableNamePrefix_;
};

// The class object of the domain class T, made with T's default constructor.
template <class T, class TBaseClass = TDomainClass> class TDomainClassOf : public TBaseClass
{
public:
    using TBaseClass::TBaseClass;

protected:
    TDomainObject* NewInstance() const override { return new T(); }
};

// The side of a domain object that its mapper calls.
class IMappedDomainObject
{
public:
    virtual ~IMappedDomainObject() = default;
    // Hands the object its row; an object that has one already is an assertion failure.
    virtual void SetDataSetSource(IDataSetSourcePtr source) = 0;
    virtual void PrepareData() = 0;
    virtual void BeforeSave() = 0;
    virtual void BeforeWrite() = 0;
    virtual void DataLoaded() = 0;
};

// What the validation schema reads of a record.
class IDomainRecord
{
public:
    virtual ~IDomainRecord() = default;
    virtual TDomainObject* GetObject() = 0;
    virtual QString GetTableName() const = 0;
    virtual QString GetIDFieldName() const = 0;
    virtual int GetID() const = 0;
    virtual QVariant GetFieldValue(const QString& fieldName) const = 0;
};

// A saved state of an object, put back with TDomainObject::RestoreMemento.
class IDomainMemento
{
public:
    virtual ~IDomainMemento() = default;
    // Copies the saved row into the object's row; another class is an assertion failure.
    virtual void Restore(TDomainObject& object) = 0;
};

// The base of every persistent record class: an object over exactly one row, reached through an
// IDataSetSource, either a row of its own (standalone: loaded by ID, or a copy) or the current row of
// a cursor shared with a list (attached). Columns are read and written by name; subclasses add
// typed accessors. A NULL integer column reads as NullInteger and writing NullInteger clears it; a
// NULL date-time reads as NullDateTime (3000000.0) and writing that value clears it. Loading,
// saving, deleting and validating go through the mapper registered for the object's class; a
// column the row does not have raises EDatabaseError from every accessor.
// Objects are made through their TDomainClass (or the typed Create) and freed through TDomainPtr.
// Each domain class T has a public default constructor (used by its class object only), a static
// `const TDomainClass& ClassType()` answering its TDomainClassOf<T> instance, and overrides
// GetDomainClass to answer it.
class TDomainObject : public TNoRefInterfacedObject,
                      public IMappedDomainObject,
                      public IDomainObserver,
                      public IDomainRecord
{
public:
    using TObjectHandler = TMethod<TDomainObject*>;

    // The typed forms of TDomainClass::Create for a class T with a static ClassType().
    template <class T> static TDomainPtr<T> Create(int id, bool editable = true);
    template <class T> static TDomainPtr<T> CreateFromRow(const IDataSetSource& row);

    virtual const TDomainClass& GetDomainClass() const = 0;

    // ---- the mapper's side (IMappedDomainObject)
    void SetDataSetSource(IDataSetSourcePtr source) override;
    // EnsureEditing; subclasses derive columns from others here. Runs before validating, saving
    // and cloning.
    void PrepareData() override;
    // EnsureEditing.
    void BeforeSave() override;
    // Runs just before the mapper writes an insert or an update.
    void BeforeWrite() override { }
    // Runs after an existing row was loaded and after every insert or update attempt.
    void DataLoaded() override { }

    // ---- observer side (IDomainObserver): nothing in the base
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;
    // A record follows its linked records as part of the data: a save at an end from outside keeps them.
    TqrListenerSide ListenerSide() const override { return TqrListenerSide::Data; }

    // ---- IDomainRecord
    TDomainObject* GetObject() override { return this; }
    QString GetTableName() const override;
    QString GetIDFieldName() const override;
    // The ID column; NullInteger when NULL.
    int GetID() const override;
    QVariant GetFieldValue(const QString& fieldName) const override;

    // ---- row
    IDataSetSource& Source() const;
    const IDataSetSourcePtr& SourcePtr() const { return source_; }
    TDataSet& DataSet() const { return Source().GetDataSet(); }
    // True when the row is the object's own; false when attached to a shared cursor.
    bool IsStandalone() const { return standalone_; }
    // Whether the object was made editable (its row is written back when saved).
    bool IsEditable() const { return editable_; }
    TField& FieldByName(const QString& fieldName) const;
    // The same, looked up by name only when found does not know it in the row's fields yet.
    TField& FieldByName(const QString& fieldName, TFoundField& found) const;
    int GetAsInteger(const QString& fieldName) const;
    void SetAsInteger(const QString& fieldName, int value);
    TDateTime GetAsDateTime(const QString& fieldName) const;
    void SetAsDateTime(const QString& fieldName, TDateTime value);
    // The same for a field of the row found before.
    static TDateTime GetAsDateTime(const TField& field);
    static void SetAsDateTime(TField& field, TDateTime value);
    // Writes the ID column; NullInteger clears it.
    virtual void SetID(int value);
    // True while the ID is NULL.
    bool IsNew() const;
    // The next save inserts a new row.
    void ClearID();
    // The name column as text.
    virtual QString GetName() const;
    void SetName(const QString& value);
    // GetName, or "Untitled" when it is empty.
    QString GetDisplayName() const;
    QString GetNameFieldName() const;
    // The data set's modified flag.
    virtual bool GetModified() const;
    virtual void SetModified(bool value);

    // ---- persistence, each through the mapper of the object's class; the mapper's errors pass unchanged
    // Inserts when new, else updates, in a transaction, then announces; does not validate.
    void Save();
    // Deletes unless the object is new.
    void Delete();
    // Raises the schema's exception when a rule fails.
    void Validate();
    // Raises to forbid deleting; nothing for a new object.
    void CheckDelete();

    // The values of the current row were replaced in place: what the object derived from them goes.
    void RowValuesReplaced() { RowChanged(); }

    // ---- copies
    // PrepareData, then a standalone copy (AfterClone has run on it), owned by the caller.
    TDomainPtr<> Clone(bool editable);
    // A memento over a read-only clone.
    std::shared_ptr<IDomainMemento> CreateMemento();
    void RestoreMemento(IDomainMemento& memento);
    // Whether the row (as a posted clone) has these values: field names separated by ";", one value
    // or a QVariantList of one per field. Texts compare ignoring letter case, as the data file's
    // unique keys do.
    bool HasFieldValues(const QString& fieldNames, const QVariant& values);

    // ---- row state
    // Nothing while editing or inserting; else edit state when the data set can be modified (insert
    // state for an empty one).
    void EnsureEditing();
    // True while editing or inserting; false for an empty data set; true otherwise.
    bool HasRow() const;
    // Points a data source at the row, leaving an unmodified row unmodified.
    void BindDataSource(TDataSource& dataSource);

    // ---- handlers
    // The field is looked up with FieldByName (raising for a missing column).
    void AddFieldChangeHandler(const QString& fieldName, const TFieldChangeHandler& handler);
    // The same for a field of the object's data set found before.
    void AddFieldChangeHandler(TField& field, const TFieldChangeHandler& handler);
    // Removes the first equal subscription of the field; an assertion failure without subscriptions.
    void RemoveFieldChangeHandler(const QString& fieldName, const TFieldChangeHandler& handler);
    // While one of the two runs, the other is suspended.
    void PairFieldChangeHandlers(const TFieldChangeHandler& a, const TFieldChangeHandler& b);
    // Counted: while disabled more often than enabled, no field-change handler runs.
    void DisableFieldChangeHandlers();
    void EnableFieldChangeHandlers();
    // Called with the object after the attached cursor moved. Removing asserts that some were added.
    void AddRowChangeHandler(const TObjectHandler& handler);
    void RemoveRowChangeHandler(const TObjectHandler& handler);
    // Called with the object when it is freed. Removing asserts that some were added.
    void AddDestroyHandler(const TObjectHandler& handler);
    void RemoveDestroyHandler(const TObjectHandler& handler);

protected:
    TDomainObject();
    // Frees through TDomainPtr only: the destroy steps of subclasses must run first.
    ~TDomainObject() override;

    // First step of every construction.
    virtual void BeforeLoad() { }
    // Fills default values of a new row.
    virtual void InitNewRecord() { }
    // Copies state that does not live in the row when a copy is made.
    virtual void AssignFrom(const TDomainObject& source) { (void)source; }
    // The attached cursor moved to another row.
    virtual void RowChanged() { }
    // Runs after construction.
    virtual void Initialize() { }
    // True after construction, false before destruction: subclasses subscribe to notifications.
    virtual void SetObserving(bool active) { (void)active; }
    // Runs on a new copy.
    virtual void AfterClone() { }

private:
    friend class TDomainClass;
    friend struct TDomainObjectDeleter;
    // Makes the object show its row again after a cancelled edit.
    friend class TLiveDomainDataSet;

    void ConstructByID(int id, bool editable);
    void ConstructFromRow(const IDataSetSource& row);
    // Gives the object a row of its own through load(mapper), then runs its loading hooks.
    template <class TLoad> void ConstructStandalone(bool editable, TLoad&& load);
    void ConstructOnSource(IDataSetSourcePtr source, bool standalone, bool editable, bool loaded);
    void AfterConstruction();
    void BeforeDestruction();
    void Attach();
    void DispatchScroll(TDataSet& dataSet);
    void DispatchFieldChange(TField& field);
    // Calls with the mapper of the object's class: the one made for its first call while the registered
    // mappers stay as they were (mappers hold no state), so that a save needs none of its own.
    template <class TCall> void WithMapper(TCall&& call);
    // The ID column, looked up by name once for every set of fields the row's data set builds: a save
    // reads and writes it several times.
    TField& IDField() const;

    IDataSetSourcePtr source_;
    bool standalone_ = false;
    bool editable_ = false;
    bool constructed_ = false;
    std::unique_ptr<TFieldOnChangeInfos> fieldChangeHandlers_;
    int handlerLock_ = 0;
    bool attached_ = false;
    TDataSetNotifyEvent chainedAfterScroll_;
    std::unique_ptr<TMethodList<TDomainObject*>> rowChangeHandlers_;
    std::unique_ptr<TMethodList<TDomainObject*>> destroyHandlers_;
    std::unique_ptr<TDataMapper> mapper_;
    quint64 mapperRegistrations_ = 0;
    mutable TFoundField idField_;
};

// The object as T; an object of another class is an assertion failure.
template <class T> TDomainPtr<T> DomainCast(TDomainPtr<> object)
{
    QR_ASSERT(!object || dynamic_cast<T*>(object.get()) != nullptr);
    return TDomainPtr<T>(static_cast<T*>(object.release()));
}

template <class T> TDomainPtr<T> TDomainObject::Create(int id, bool editable)
{
    return DomainCast<T>(T::ClassType().Create(id, editable));
}

template <class T> TDomainPtr<T> TDomainObject::CreateFromRow(const IDataSetSource& row)
{
    return DomainCast<T>(T::ClassType().CreateFromRow(row));
}

// A saved copy of an object's row.
class TDomainMemento final : public IDomainMemento
{
public:
    explicit TDomainMemento(TDomainPtr<> copy);
    void Restore(TDomainObject& object) override;

private:
    TDomainPtr<> copy_;
};
