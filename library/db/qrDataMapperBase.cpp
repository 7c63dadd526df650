/*
 * Carries domain objects to and from table rows. Load gives the object a row source already in
 * insert or edit state; Save posts that row, or copies it into a connected query, within a
 * transaction and a rollback guard; Delete removes the row by key. Notifications go out after the
 * transaction's Commit call, so a failed write announces nothing. TDataMapperSource owns one
 * mapper and forwards to it.
 */
#include "qrDataMapperBase.h"

#include "qrDBContext.h"
#include "qrDataGatewayBase.h"
#include "qrDataSchema.h"
#include "qrDomainBase.h"
#include "qrDomainNotificationMgr.h"
#include "qrDomainTransaction.h"
#include "qrFormat.h"
#include "qrKeyGeneratorBase.h"
#include "qrMapperRegistry.h"
#include "qrRecordFinder.h"
#include "qrSaveRollback.h"
#include "qrUtils.h"

namespace
{

// Takes the source field's value into the destination field: a Null clears a value, a differing
// value replaces it, anything else is left alone. A Boolean column is never NULL in the data file,
// so there a Null stands for False.
void copyValue(const TField& from, TField& to)
{
    // This case comes before the general Null case, which would clear the column. The inner test
    // skips a field that is already False, so nothing is assigned without need.
    if (from.IsNull() && to.DataType() == ftBoolean) {
        if (to.IsNull() || to.AsBoolean())
            to.SetAsBoolean(false);
    } else if (from.IsNull()) {
        if (!to.IsNull())
            to.Clear();
    } else if (to.IsNull() || to.Value() != from.Value()) {
        to.SetValue(from.Value());
    }
}

} // namespace

// ---- TDataMapper: loading

TqrConnectionBase& TDataMapper::GetConnection()
{
    return GetContext().GetConnection();
}

void TDataMapper::Load(int id, TDomainObject& object, bool editable)
{
    const TDomainClass& domainClass = object.GetDomainClass();
    IMappedDomainObject& mapped = object;
    // NullInteger means there is no key yet and leads to a fresh row. Any other ID is looked up,
    // and one without a row also ends in insert state instead of raising an error.
    mapped.SetDataSetSource(id == NullInteger
            ? OpenNewRow(domainClass.GetTableName(), editable)
            : OpenRowByID(domainClass.GetTableName(), domainClass.GetIDFieldName(), id, editable));
}

// ---- TDataMapper: saving

void TDataMapper::Save(TDomainObject& object)
{
    TqrConnectionBase& connection = GetConnection();
    IMappedDomainObject& mapped = object;
    // Read before saving, because DoInsert assigns the key and the object then no longer counts as
    // new; asked afterwards, an insert would be announced as an update.
    const bool wasNew = object.IsNew();
    const bool takesBackInsert = wasNew && InsertTakesItselfBack();
    // Inside a transaction undone as a whole, a savepoint for each save would only cost.
    const bool joinsOpen = takesBackInsert || TDomainTransaction::SavesJoin(connection);
    // The transaction is local to the lambda, so on an error it is rolled back before the
    // exception reaches the guard around it.
    TSaveRollback::Guard(object, connection, [&] {
        // Rolled back when left by an error.
        TDomainTransaction transaction(
            connection, joinsOpen ? TDomainTransaction::TLevel::JoinOpen : TDomainTransaction::TLevel::Own);
        mapped.PrepareData();
        mapped.BeforeSave();
        try {
            DoSave(object);
        } catch (...) {
            // A level of its own is undone by the transaction's rollback. Only a save that joined
            // an outer level has to remove its rows itself, since that level stays open.
            if (!transaction.OwnsLevel() && takesBackInsert)
                TakeBackFailedInsert(object);
            throw;
        }
        transaction.Commit();
    });
    object.SetModified(false);
    object.EnsureEditing();
    TDomainNotificationMgr& notifications = GetContext().GetNotifications();
    if (wasNew)
        notifications.NotifyInserted(object, connection);
    else
        notifications.NotifyUpdated(object, connection);
}

void TDataMapper::DoSave(TDomainObject& object)
{
    if (object.IsNew())
        DoInsert(object);
    else
        DoUpdate(object);
}

bool TDataMapper::InsertTakesItselfBack() const
{
    return false;
}

void TDataMapper::TakeBackInsert(TDomainObject& object)
{
    // The qualified call pins this class's DELETE of the single row by key, whatever a derived
    // mapper does in its own DoDelete.
    TDataMapper::DoDelete(object);
}

void TDataMapper::TakeBackFailedInsert(TDomainObject& object)
{
    // No key: nothing was written. No transaction: the database rolled all of it back by itself.
    if (object.IsNew() || GetConnection().TransactionLevel() == 0)
        return;
    try {
        TakeBackInsert(object);
    } catch (...) {
        // If the removal fails too, a partial insert could remain in the outer transaction.
        // Abandoning every level makes the pending commits raise, so it cannot be committed. This
        // second error is swallowed; Save rethrows the first one.
        GetConnection().AbandonTransaction();
    }
}

void TDataMapper::DoInsert(TDomainObject& object)
{
    TKeyGeneratorBase& generator = GetContext().GetKeyGenerator();
    // The key is set before the write. If NewKey raises, the object is still new, which tells
    // TakeBackFailedInsert that there is nothing to remove.
    object.SetID(generator.NewKey(object.GetTableName(), object.GetIDFieldName()));
    WriteRow(object, true);
}

void TDataMapper::DoUpdate(TDomainObject& object)
{
    WriteRow(object, false);
}

void TDataMapper::WriteRow(TDomainObject& object, bool inserting)
{
    IMappedDomainObject& mapped = object;
    mapped.BeforeWrite();
    try {
        IDataSetSource& row = object.Source();
        if (GetConnection().OwnsSource(row)) {
            // The source is connected here, so Post itself writes to the database; Edit then
            // reopens the row for further changes.
            row.Post();
            row.Edit();
        } else {
            // An in-memory row: written through a query of its own. Without a row for the key, the
            // edit of the empty result inserts, so an update writes the row anew.
            const IDataSetSourcePtr target = inserting
                ? OpenEmptyTableQuery(object.GetTableName(), TQueryKind::Editable)
                : OpenByKey(
                    object.GetTableName(), object.GetIDFieldName(), object.GetID(), TQueryKind::Editable);
            if (inserting)
                target->Insert();
            else
                target->Edit();
            // The in-memory row is only read here; it is not posted and keeps its state.
            CopyFields(row, *target);
            target->Post();
        }
    } catch (...) {
        // DataLoaded follows BeforeWrite on both ways out, so a failed write does not leave the
        // object in its prepared state.
        mapped.DataLoaded();
        throw;
    }
    mapped.DataLoaded();
}

// ---- TDataMapper: validating and deleting

void TDataMapper::Validate(TDomainObject& object)
{
    IMappedDomainObject& mapped = object;
    // Runs first, as in Save, so the rules see prepared values. Without a registered schema,
    // validation ends after this step and passes.
    mapped.PrepareData();
    TqrDataSchema* schema = GetContext().GetDataSchema();
    if (!schema)
        return;
    // The finder lives only for this call while the schema outlives it, so the schema must not
    // keep the pointer.
    TRecordFinder finder(GetConnection(), object.GetTableName(), object.GetIDFieldName());
    schema->Validate(object, &finder);
}

// Nothing is refused by default. A mapper objects by throwing, which CanDelete turns into false.
void TDataMapper::CheckDelete(TDomainObject& /*object*/) { }

void TDataMapper::Delete(TDomainObject& object)
{
    TqrConnectionBase& connection = GetConnection();
    {
        // The inner block ends the transaction before the notification; an error in DoDelete
        // leaves the method without one.
        TDomainTransaction transaction(connection);
        DoDelete(object);
        transaction.Commit();
    }
    GetContext().GetNotifications().NotifyDeleted(object, connection);
}

void TDataMapper::DoDelete(TDomainObject& object)
{
    // Works from the key alone, not from the object's row source. The affected count is dropped,
    // so a key without a row is no error.
    ExecuteSQL(Format(QStringLiteral("DELETE FROM %s WHERE %s = %d"),
        {object.GetTableName(), object.GetIDFieldName(), object.GetID()}));
}

// ---- TDataMapper: statements and queries

int TDataMapper::ExecuteSQL(const QString& sql)
{
    return GetConnection().ExecSQL(sql);
}

int TDataMapper::ExecuteSQL(const QString& sql, const QVariantList& params)
{
    return GetConnection().ExecSQL(sql, params);
}

IDataSetSourcePtr TDataMapper::OpenQuery(const QString& sql, TQueryKind kind)
{
    return GetConnection().OpenQuery(sql, kind);
}

IDataSetSourcePtr TDataMapper::OpenEmptyTableQuery(const QString& tableName, TQueryKind kind)
{
    return OpenQuery(Format(QStringLiteral("SELECT * FROM %s WHERE 1<>1"), {tableName}), kind);
}

IDataSetSourcePtr TDataMapper::OpenByKey(
    const QString& tableName, const QString& keyFieldName, int value, TQueryKind kind)
{
    return TDataGateway::OpenByKey(
        GetConnection(), tableName, keyFieldName, value, kind, QStringLiteral("*"));
}

IDataSetSourcePtr TDataMapper::OpenNewRow(const QString& tableName, bool editable)
{
    IDataSetSourcePtr source = GetConnection().NewRowSource(tableName, editable);
    source->Insert();
    return source;
}

IDataSetSourcePtr TDataMapper::OpenRowByID(
    const QString& tableName, const QString& idFieldName, int id, bool editable)
{
    // Disconnected rather than ReadOnly, because the row is put into insert or edit state in
    // either case; changes to it stay in memory until WriteRow copies them.
    IDataSetSourcePtr source
        = OpenByKey(tableName, idFieldName, id, editable ? TQueryKind::Editable : TQueryKind::Disconnected);
    if (source->GetDataSet().IsEmpty())
        source->Insert();
    else
        source->Edit();
    return source;
}

IDataSetSourcePtr TDataMapper::OpenCopyOfRow(const QString& tableName, const IDataSetSource& row)
{
    IDataSetSourcePtr copy = GetConnection().NewRowSource(tableName, false);
    copy->Insert();
    CopyFields(row, *copy);
    // Post makes the copied values the row's stored state, and Edit then opens it for changes on
    // top of them.
    copy->Post();
    copy->Edit();
    return copy;
}

// ---- TDataMapper: class functions

std::unique_ptr<TDataMapper> TDataMapper::Make(const TDomainClass& domainClass)
{
    return TMapperRegistry::GetMapper(domainClass)();
}

IDataMapperSourcePtr TDataMapper::GetMapperSource(const TDomainClass& domainClass)
{
    return std::make_shared<TDataMapperSource>(Make(domainClass));
}

void TDataMapper::CopyFields(const IDataSetSource& source, IDataSetSource& dest)
{
    const TFields& from = source.Fields();
    TFields& to = dest.Fields();
    // Equal counts are taken to mean the same columns in the same order, and values are paired by
    // position without looking at names. Five columns against three are paired by name instead,
    // and a destination column without a namesake keeps its value.
    if (from.Count() == to.Count()) {
        for (int i = 0; i < to.Count(); ++i)
            copyValue(*from[i], *to[i]);
        return;
    }
    for (int i = 0; i < to.Count(); ++i) {
        if (const TField* namesake = from.FindField(to[i]->FieldName()))
            copyValue(*namesake, *to[i]);
    }
}

// ---- TDataMapperSource

TDataMapperSource::TDataMapperSource(std::unique_ptr<TDataMapper> mapper)
    : mapper_(std::move(mapper))
{
    // The forwarding methods use the mapper without testing it, so a null one is stopped here.
    QR_ASSERT(mapper_ != nullptr);
}

void TDataMapperSource::Load(int id, TDomainObject& object, bool editable)
{
    mapper_->Load(id, object, editable);
}

void TDataMapperSource::Save(TDomainObject& object)
{
    mapper_->Save(object);
}

void TDataMapperSource::Delete(TDomainObject& object)
{
    mapper_->Delete(object);
}

void TDataMapperSource::Validate(TDomainObject& object)
{
    mapper_->Validate(object);
}

void TDataMapperSource::CheckDelete(TDomainObject& object)
{
    mapper_->CheckDelete(object);
}

bool TDataMapperSource::CanDelete(TDomainObject& object)
{
    // Any exception counts as a refusal, even a failed query inside the check. Callers who need
    // the reason call CheckDelete and catch it themselves.
    try {
        mapper_->CheckDelete(object);
        return true;
    } catch (...) {
        return false;
    }
}

void TDataMapperSource::CopyFields(const IDataSetSource& source, IDataSetSource& dest)
{
    TDataMapper::CopyFields(source, dest);
}
