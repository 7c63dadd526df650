/*
 * Wraps one dataset row as a domain object: properties read and write the row's fields directly,
 * and loading, saving, checking and deleting go to a mapper. TDomainClass builds objects in fixed
 * steps: a bare instance, a Construct call that gives it a row, then AfterConstruction; the
 * deleter mirrors this with BeforeDestruction. A standalone object gets a row of its own, while an
 * attached one shares the caller's source and follows its scrolling. Null numbers and dates travel
 * as NullInteger and NullDateTime, and a null ID is what marks an object as new.
 */
#include "qrDomainBase.h"

#include "DataSource.h"
#include "qrDataMapperBase.h"
#include "qrDataSchema.h"
#include "qrMapperRegistry.h"
#include "qrMultiLang.h"
#include "qrUtils.h"

namespace
{

// Empty when no data file is open or no schema class is registered, so table names then equal the
// base names.
QString tablePrefix()
{
    const TqrDataSchema* schema = TqrDataSchema::GetInstance(true);
    return schema ? schema->TablePrefix() : QString();
}

int integerOf(const TField& field)
{
    return field.IsNull() ? NullInteger : field.AsInteger();
}

// Reverse of integerOf: NullInteger is stored as a database Null, not as a number.
void setInteger(TField& field, int value)
{
    if (value == NullInteger)
        field.Clear();
    else
        field.SetAsInteger(value);
}

} // namespace

// ---- TDomainObjectDeleter

void TDomainObjectDeleter::operator()(TDomainObject* object) const
{
    if (!object)
        return;
    // Must run before delete, while the subclass parts still exist, because the destroy handlers
    // receive the object.
    object->BeforeDestruction();
    delete object;
}

// ---- TDomainClass

TDomainClass::TDomainClass(QString className)
    : className_(std::move(className))
    , baseName_(className_.mid(1))
{
}

QString TDomainClass::GetTableName() const
{
    const QString prefix = tablePrefix();
    // The name is cached with the prefix it was built from and rebuilt when the current schema has
    // another one. Prefix "x" and class name "TPerson" give "xPerson", as the base name drops the
    // first letter.
    if (tableName_.isNull() || prefix != tableNamePrefix_) {
        tableNamePrefix_ = prefix;
        tableName_ = prefix + GetBaseName();
    }
    return tableName_;
}

QString TDomainClass::GetBaseName() const
{
    return baseName_;
}

QString TDomainClass::GetIDFieldName() const
{
    const TqrDataSchema* schema = TqrDataSchema::GetInstance(true);
    return schema ? schema->IDFieldName() : QStringLiteral("ID");
}

QString TDomainClass::GetNameFieldName() const
{
    const TqrDataSchema* schema = TqrDataSchema::GetInstance(true);
    return schema ? schema->NameFieldName() : QStringLiteral("Name");
}

// The order matters: Initialize and observing, both in AfterConstruction, must find the row
// already loaded.
TDomainPtr<> TDomainClass::Create(int id, bool editable) const
{
    TDomainPtr<> object(NewInstance());
    object->ConstructByID(id, editable);
    object->AfterConstruction();
    return object;
}

TDomainPtr<> TDomainClass::CreateOnSource(
    IDataSetSourcePtr source, bool standalone, bool editable, bool loaded) const
{
    TDomainPtr<> object(NewInstance());
    object->ConstructOnSource(std::move(source), standalone, editable, loaded);
    object->AfterConstruction();
    return object;
}

TDomainPtr<> TDomainClass::CreateFromRow(const IDataSetSource& row) const
{
    TDomainPtr<> object(NewInstance());
    object->ConstructFromRow(row);
    object->AfterConstruction();
    return object;
}

TDomainPtr<> TDomainClass::CreateCopy(const TDomainObject& source, bool editable) const
{
    TDomainPtr<> object(NewInstance());
    // Loaded is false, so DataLoaded is not run for the copy of an existing row; AssignFrom takes
    // over what the source object holds instead.
    object->ConstructOnSource(source.SourcePtr(), true, editable, false);
    object->AssignFrom(source);
    object->AfterConstruction();
    return object;
}

// Loads a whole object for one name, which is costly in a loop. An ID without a row is loaded as a
// new record, so it raises no error for being unknown.
QString TDomainClass::GetDisplayNameByID(int id) const
{
    return Create(id, false)->GetDisplayName();
}

// ---- TDomainObject: the mapper

template <class TCall> void TDomainObject::WithMapper(TCall&& call)
{
    // The mapper is made at first use and kept with the registration count of that moment. If the
    // count has moved since, say from 12 to 13, the kept mapper may be of a replaced class, so
    // each call gets a fresh one that lives until the call returns.
    if (!mapper_) {
        mapper_ = TDataMapper::Make(GetDomainClass());
        mapperRegistrations_ = TMapperRegistry::Registrations();
    }
    if (mapperRegistrations_ == TMapperRegistry::Registrations())
        call(*mapper_);
    else
        call(*TDataMapper::Make(GetDomainClass()));
}

// ---- TDomainObject: life

TDomainObject::TDomainObject() = default;

TDomainObject::~TDomainObject()
{
    // The dataset may live on, and its scroll and change handlers capture this object, so they
    // must go. Putting back the handler saved by Attach means that objects attached to one dataset
    // have to be freed in the reverse order of attaching.
    if (attached_) {
        TDataSet& dataSet = DataSet();
        dataSet.Events().AfterScroll = chainedAfterScroll_;
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            // Most fields have no handler: a record is made and dropped for every row an import writes.
            if (TField& field = *dataSet.Fields()[i]; field.OnChange())
                field.SetOnChange({});
        }
    } else if (fieldChangeHandlers_) {
        // The row may outlive the object when another holder shares its source.
        fieldChangeHandlers_->ReleaseFields();
    }
    // A destructor cannot raise: an unbalanced handler lock is a programming error seen in debug builds.
    Q_ASSERT(handlerLock_ == 0);
}

// Load must leave the object with a source, since IsNew reads the ID from the row straight
// afterwards.
template <class TLoad> void TDomainObject::ConstructStandalone(bool editable, TLoad&& load)
{
    editable_ = editable;
    BeforeLoad();
    WithMapper(load);
    if (IsNew())
        InitNewRecord();
    else
        DataLoaded();
    standalone_ = true;
    // Comes last so that defaults from InitNewRecord or changes made in DataLoaded do not count as
    // user edits.
    SetModified(false);
}

void TDomainObject::ConstructByID(int id, bool editable)
{
    ConstructStandalone(editable, [&](TDataMapper& mapper) { mapper.Load(id, *this, editable); });
}

// Takes the row's values as they are instead of looking them up by ID, and the object is always
// editable.
void TDomainObject::ConstructFromRow(const IDataSetSource& row)
{
    ConstructStandalone(
        true, [&](TDataMapper& mapper) { SetDataSetSource(mapper.OpenCopyOfRow(GetTableName(), row)); });
}

void TDomainObject::ConstructOnSource(IDataSetSourcePtr source, bool standalone, bool editable, bool loaded)
{
    QR_ASSERT(source != nullptr);
    editable_ = editable;
    BeforeLoad();
    if (standalone) {
        const TField& idField = source->FieldByName(GetDomainClass().GetIDFieldName());
        // Opens a row of the object's own by the source's ID; a null ID gives an inserted row.
        WithMapper([&](TDataMapper& mapper) { mapper.Load(integerOf(idField), *this, editable); });
        // Lays the source's current values over the loaded ones, so unsaved edits come along: if
        // row 7 was renamed but not posted, the object gets the new name. This relies on Load
        // leaving the row in edit or insert state.
        TDataMapper::CopyFields(*source, *source_);
    } else {
        source_ = std::move(source);
        Attach();
    }
    // An attached source may be empty. Its ID would then read as null, and the object would be
    // taken for a new record to fill in.
    if (HasRow()) {
        if (IsNew())
            InitNewRecord();
        else if (loaded)
            DataLoaded();
    }
    standalone_ = standalone;
    SetModified(false);
}

void TDomainObject::Attach()
{
    TDataSet& dataSet = DataSet();
    // The earlier handler is saved because the dataset has one slot for it; DispatchScroll still
    // calls it, and the destructor puts it back.
    chainedAfterScroll_ = dataSet.Events().AfterScroll;
    dataSet.Events().AfterScroll = [this](TDataSet& scrolled) { DispatchScroll(scrolled); };
    attached_ = true;
}

void TDomainObject::AfterConstruction()
{
    Initialize();
    SetObserving(true);
    // Set last, so that if Initialize or SetObserving raises, BeforeDestruction does not try to
    // stop observing.
    constructed_ = true;
}

void TDomainObject::BeforeDestruction()
{
    if (constructed_)
        SetObserving(false);
    if (!destroyHandlers_)
        return;
    for (int i = 0; i < destroyHandlers_->GetCount(); ++i)
        destroyHandlers_->GetItem(i)(this);
}

// The handler that was there before runs first, then the object's own RowChanged, so row change
// handlers see an object already up to date.
void TDomainObject::DispatchScroll(TDataSet& dataSet)
{
    if (chainedAfterScroll_)
        chainedAfterScroll_(dataSet);
    RowChanged();
    if (!rowChangeHandlers_)
        return;
    for (int i = 0; i < rowChangeHandlers_->GetCount(); ++i)
        rowChangeHandlers_->GetItem(i)(this);
}

void TDomainObject::DispatchFieldChange(TField& field)
{
    // Changes made under the lock are dropped, not kept for later dispatch.
    if (handlerLock_ > 0 || !fieldChangeHandlers_)
        return;
    fieldChangeHandlers_->Dispatch(field);
}

// ---- the mapper's side and the observer side

void TDomainObject::SetDataSetSource(IDataSetSourcePtr source)
{
    // A source is given once; loading a second time into the same object fails here.
    QR_ASSERT(source_ == nullptr);
    source_ = std::move(source);
}

void TDomainObject::PrepareData()
{
    EnsureEditing();
}

// Follows PrepareData in a save and repeats its step; a row still in edit or insert state is left
// alone.
void TDomainObject::BeforeSave()
{
    EnsureEditing();
}

void TDomainObject::ObjectInserted(TDomainObject& /*object*/) { }

void TDomainObject::ObjectUpdated(TDomainObject& /*object*/) { }

void TDomainObject::ObjectDeleted(TDomainObject& /*object*/) { }

// ---- row

QString TDomainObject::GetTableName() const
{
    return GetDomainClass().GetTableName();
}

QString TDomainObject::GetIDFieldName() const
{
    return GetDomainClass().GetIDFieldName();
}

QString TDomainObject::GetNameFieldName() const
{
    return GetDomainClass().GetNameFieldName();
}

int TDomainObject::GetID() const
{
    return integerOf(IDField());
}

TField& TDomainObject::IDField() const
{
    return FieldByName(GetIDFieldName(), idField_);
}

QVariant TDomainObject::GetFieldValue(const QString& fieldName) const
{
    return FieldByName(fieldName).Value();
}

IDataSetSource& TDomainObject::Source() const
{
    QR_ASSERT(source_ != nullptr);
    return *source_;
}

TField& TDomainObject::FieldByName(const QString& fieldName) const
{
    return Source().FieldByName(fieldName);
}

// Remembers the column's index to spare the search by name. The index holds while the build number
// of the fields stays the same: found as 3 under build 5, it is looked up again under build 6. A
// build of 0 means not yet looked up. The name is not stored, so one TFoundField must serve one
// column name only.
TField& TDomainObject::FieldByName(const QString& fieldName, TFoundField& found) const
{
    const TFields& fields = Source().Fields();
    if (found.FieldsBuild == 0 || fields.BuildNumber() != found.FieldsBuild) {
        found.Index = FieldByName(fieldName).Index();
        found.FieldsBuild = fields.BuildNumber();
    }
    return *fields[found.Index];
}

int TDomainObject::GetAsInteger(const QString& fieldName) const
{
    return integerOf(FieldByName(fieldName));
}

void TDomainObject::SetAsInteger(const QString& fieldName, int value)
{
    setInteger(FieldByName(fieldName), value);
}

TDateTime TDomainObject::GetAsDateTime(const QString& fieldName) const
{
    return GetAsDateTime(FieldByName(fieldName));
}

void TDomainObject::SetAsDateTime(const QString& fieldName, TDateTime value)
{
    SetAsDateTime(FieldByName(fieldName), value);
}

TDateTime TDomainObject::GetAsDateTime(const TField& field)
{
    return field.IsNull() ? NullDateTime : field.AsDateTime();
}

void TDomainObject::SetAsDateTime(TField& field, TDateTime value)
{
    if (TDBUtils::IsNullDateTime(value))
        field.Clear();
    else
        field.SetAsDateTime(value);
}

void TDomainObject::SetID(int value)
{
    setInteger(IDField(), value);
}

bool TDomainObject::IsNew() const
{
    return GetID() == NullInteger;
}

// Makes the object new again, so that the next save inserts a row under a fresh key instead of
// updating the old one.
void TDomainObject::ClearID()
{
    SetID(NullInteger);
}

QString TDomainObject::GetName() const
{
    return FieldByName(GetNameFieldName()).AsString();
}

void TDomainObject::SetName(const QString& value)
{
    FieldByName(GetNameFieldName()).SetAsString(value);
}

QString TDomainObject::GetDisplayName() const
{
    const QString name = GetName();
    return name.isEmpty() ? TqrRSStore::GetInstance()->GetNoName() : name;
}

bool TDomainObject::GetModified() const
{
    return DataSet().Modified();
}

void TDomainObject::SetModified(bool value)
{
    DataSet().SetModified(value);
}

// ---- persistence

void TDomainObject::Save()
{
    // Does not validate; a caller that wants the schema rules applied calls Validate first.
    WithMapper([this](TDataMapper& mapper) { mapper.Save(*this); });
}

void TDomainObject::Delete()
{
    // A new object has no stored row, so there is nothing to delete and no announcement is made.
    // CheckDelete is a separate call.
    if (!IsNew())
        WithMapper([this](TDataMapper& mapper) { mapper.Delete(*this); });
}

void TDomainObject::Validate()
{
    WithMapper([this](TDataMapper& mapper) { mapper.Validate(*this); });
}

void TDomainObject::CheckDelete()
{
    if (!IsNew())
        WithMapper([this](TDataMapper& mapper) { mapper.CheckDelete(*this); });
}

// ---- copies

TDomainPtr<> TDomainObject::Clone(bool editable)
{
    // Brings the row up to date before it is copied. As a side effect this object's own row goes
    // into edit state if it can be modified.
    PrepareData();
    TDomainPtr<> copy = GetDomainClass().CreateCopy(*this, editable);
    copy->AfterClone();
    return copy;
}

// The copy is not editable and so lives in memory, apart from later changes to this object.
std::shared_ptr<IDomainMemento> TDomainObject::CreateMemento()
{
    return std::make_shared<TDomainMemento>(Clone(false));
}

void TDomainObject::RestoreMemento(IDomainMemento& memento)
{
    memento.Restore(*this);
}

bool TDomainObject::HasFieldValues(const QString& fieldNames, const QVariant& values)
{
    // Works on an in-memory copy because posting the object's own row would end its edit and could
    // write to the database.
    const TDomainPtr<> copy = Clone(false);
    TDataSet& dataSet = copy->DataSet();
    if (dataSet.State() == dsEdit || dataSet.State() == dsInsert)
        dataSet.Post();
    // The copy holds a single row, so Locate finds that row or nothing; "smith" matches "SMITH".
    return dataSet.Locate(fieldNames, values, loCaseInsensitive);
}

// ---- row state

void TDomainObject::EnsureEditing()
{
    TDataSet& dataSet = DataSet();
    if (dataSet.State() == dsEdit || dataSet.State() == dsInsert)
        return;
    // A dataset that cannot be modified stays as it is, without an error here.
    if (dataSet.CanModify())
        dataSet.Edit();
}

bool TDomainObject::HasRow() const
{
    const TDataSet& dataSet = DataSet();
    // Checked first because a row being inserted into an empty dataset is not posted yet, so Bof
    // and Eof may both still be true.
    if (dataSet.State() == dsEdit || dataSet.State() == dsInsert)
        return true;
    return !(dataSet.Bof() && dataSet.Eof());
}

void TDomainObject::BindDataSource(TDataSource& dataSource)
{
    // Binding can set the modified flag through the controls it reaches. The flag is cleared only
    // if it was clear before, so real edits stay marked.
    const bool wasModified = GetModified();
    dataSource.SetDataSet(&DataSet());
    if (!wasModified)
        SetModified(false);
}

// ---- handlers

void TDomainObject::AddFieldChangeHandler(const QString& fieldName, const TFieldChangeHandler& handler)
{
    AddFieldChangeHandler(FieldByName(fieldName), handler);
}

void TDomainObject::AddFieldChangeHandler(TField& field, const TFieldChangeHandler& handler)
{
    // The destructor clears handlers on this dataset's fields only; one set on a foreign field
    // would be left pointing at a freed object.
    QR_ASSERT(&field.DataSet() == &DataSet());
    if (!fieldChangeHandlers_)
        fieldChangeHandlers_ = std::make_unique<TFieldOnChangeInfos>();
    fieldChangeHandlers_->AddHandler(field, handler);
    // A field has one OnChange slot, so this replaces any handler set on it directly; all added
    // handlers are reached through the one dispatcher.
    field.SetOnChange([this](TField& changed) { DispatchFieldChange(changed); });
}

void TDomainObject::RemoveFieldChangeHandler(const QString& fieldName, const TFieldChangeHandler& handler)
{
    QR_ASSERT(fieldChangeHandlers_ != nullptr);
    fieldChangeHandlers_->RemoveHandler(FieldByName(fieldName), handler);
}

void TDomainObject::PairFieldChangeHandlers(const TFieldChangeHandler& a, const TFieldChangeHandler& b)
{
    // Creates the list when needed, so pairs may be declared before any handler is added.
    if (!fieldChangeHandlers_)
        fieldChangeHandlers_ = std::make_unique<TFieldOnChangeInfos>();
    fieldChangeHandlers_->PairHandlers(a, b);
}

// Calls nest: after two disables, handlers run again only after two enables. The destructor
// asserts that the count is back at 0.
void TDomainObject::DisableFieldChangeHandlers()
{
    ++handlerLock_;
}

void TDomainObject::EnableFieldChangeHandlers()
{
    --handlerLock_;
}

void TDomainObject::AddRowChangeHandler(const TObjectHandler& handler)
{
    if (!rowChangeHandlers_)
        rowChangeHandlers_ = std::make_unique<TMethodList<TDomainObject*>>();
    rowChangeHandlers_->Add(handler);
}

void TDomainObject::RemoveRowChangeHandler(const TObjectHandler& handler)
{
    QR_ASSERT(rowChangeHandlers_ != nullptr);
    rowChangeHandlers_->Remove(handler);
}

// These handlers run from the deleter's BeforeDestruction call, not from the destructor.
void TDomainObject::AddDestroyHandler(const TObjectHandler& handler)
{
    if (!destroyHandlers_)
        destroyHandlers_ = std::make_unique<TMethodList<TDomainObject*>>();
    destroyHandlers_->Add(handler);
}

void TDomainObject::RemoveDestroyHandler(const TObjectHandler& handler)
{
    QR_ASSERT(destroyHandlers_ != nullptr);
    destroyHandlers_->Remove(handler);
}

// ---- TDomainMemento

TDomainMemento::TDomainMemento(TDomainPtr<> copy)
    : copy_(std::move(copy))
{
}

void TDomainMemento::Restore(TDomainObject& object)
{
    // Class descriptors are compared by address, so a memento fits only objects of exactly the
    // same domain class.
    QR_ASSERT(&object.GetDomainClass() == &copy_->GetDomainClass());
    // CopyFields needs the destination in edit or insert state. The restored values stay unsaved
    // until the object's next Save.
    object.EnsureEditing();
    TDataMapper::CopyFields(copy_->Source(), object.Source());
}
