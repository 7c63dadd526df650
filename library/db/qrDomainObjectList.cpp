/*
 * Holds domain objects in memory, gathers edits and deletion marks on them, and writes them to the
 * database together. Loading copies the rows of a data set into owned members; marking only
 * records a member's address beside them. The marks then steer the rest: whether there is anything
 * to write, which members are deleted or saved, and which ones count in a unique check. Applying
 * works through a domain transaction on one connection and restores the saved members when it
 * fails.
 */
#include "qrDomainObjectList.h"

#include "Exception.h"
#include "qrDataMapperBase.h"
#include "qrDataSchema.h"
#include "qrDomainDataSet.h"
#include "qrDomainTransaction.h"
#include "qrSaveRollback.h"
#include "qrUtils.h"

#include <algorithm>

TDomainObjectList::TDomainObjectList(TDomainDataSet& dataSet)
{
    Load(dataSet);
}

TDomainObjectList::~TDomainObjectList() = default;

void TDomainObjectList::Load(TDomainDataSet& dataSet)
{
    // Members already in the list stay, so a second load appends its copies after them.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        Add(dataSet.DomainClass().CreateCopy(dataSet.Current(), false));
}

TDomainObject& TDomainObjectList::GetObject(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError::IndexOutOfBounds(index);
    return *objects_[static_cast<size_t>(index)];
}

int TDomainObjectList::IndexOf(const TDomainObject& object) const
{
    // Compares addresses, not keys: two copies of the same row are different members.
    const auto found = std::find_if(objects_.begin(), objects_.end(),
        [&object](const TDomainPtr<>& member) { return member.get() == &object; });
    return found == objects_.end() ? -1 : static_cast<int>(found - objects_.begin());
}

void TDomainObjectList::Add(TDomainPtr<> object)
{
    QR_ASSERT(object != nullptr && IndexOf(*object) < 0);
    objects_.push_back(std::move(object));
}

void TDomainObjectList::MarkDeleted(TDomainObject& object)
{
    QR_ASSERT(IndexOf(object) >= 0);
    // The marks are bare pointers into objects_; they stay valid because no method here removes a
    // member.
    if (!IsMarkedDeleted(object))
        deleted_.push_back(&object);
}

void TDomainObjectList::MarkAllDeleted()
{
    for (const TDomainPtr<>& object : objects_)
        MarkDeleted(*object);
}

bool TDomainObjectList::IsMarkedDeleted(const TDomainObject& object) const
{
    return std::find(deleted_.begin(), deleted_.end(), &object) != deleted_.end();
}

bool TDomainObjectList::IsModified() const
{
    return std::any_of(objects_.begin(), objects_.end(), [this](const TDomainPtr<>& object) {
        // A new member marked for deletion has no row to delete, so it counts as no change;
        // ApplyChanges skips it likewise.
        return IsMarkedDeleted(*object) ? !object->IsNew() : object->GetModified();
    });
}

void TDomainObjectList::ApplyChanges()
{
    std::vector<TDomainObject*> deletions;
    std::vector<TDomainObject*> saves;
    for (const TDomainPtr<>& object : objects_) {
        if (IsMarkedDeleted(*object)) {
            if (!object->IsNew())
                deletions.push_back(object.get());
        } else if (object->GetModified()) {
            saves.push_back(object.get());
        }
    }
    if (deletions.empty() && saves.empty())
        return;
    // The first affected member supplies the connection for the whole apply, so all members must
    // belong to that connection.
    const TDomainObject& any = deletions.empty() ? *saves.front() : *deletions.front();
    TqrConnectionBase& connection
        = TDataMapper::GetMapperSource(any.GetDomainClass())->GetMapper().GetConnection();
    // Each save takes its member's row as written; when the whole apply fails they are put back.
    std::vector<TSaveRollback> rollbacks;
    rollbacks.reserve(saves.size());
    // Built before the first Save, while the members still hold their state from before the apply.
    for (TDomainObject* object : saves)
        rollbacks.emplace_back(*object, connection);
    TDomainTransaction transaction(connection);
    try {
        for (TDomainObject* object : deletions)
            object->Delete();
        for (TDomainObject* object : saves)
            object->Save();
        transaction.Commit();
    } catch (...) {
        // The transaction rolls back as it goes.
        for (TSaveRollback& rollback : rollbacks)
            rollback.Restore();
        // Leaving the block destroys the transaction, which rolls back if still open, so members
        // are restored before the database is.
        throw;
    }
}

void TDomainObjectList::Validate(TDomainObject& object)
{
    // Without a schema the object passes unchecked.
    if (const TqrDataSchema* schema = TqrDataSchema::GetInstance(true))
        schema->Validate(object, this);
}

bool TDomainObjectList::Exists(
    const QString& fieldNames, const QVariant& values, int excludedID, TDomainObject* object)
{
    // NullInteger excludes no key; with excludedID 7, a member whose ID is 7 is passed over even
    // if its values match.
    return std::any_of(objects_.begin(), objects_.end(), [&](const TDomainPtr<>& member) {
        return member.get() != object && !IsMarkedDeleted(*member)
            && (excludedID == NullInteger || member->GetID() != excludedID)
            && member->HasFieldValues(fieldNames, values);
    });
}
