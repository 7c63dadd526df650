#pragma once

#include "qrClasses.h"
#include "qrDomainBase.h"
#include "qrRecordFinder.h"

#include <vector>

class TDomainDataSet;

// Standalone copies of records kept in memory for editing several at once. Deletions are only
// marked; nothing reaches the database before ApplyChanges. The list is the record finder of the
// unique checks among its members, so a member marked for deletion never blocks another's values.
class TDomainObjectList : public TNoRefInterfacedObject, public IRecordFinder
{
public:
    TDomainObjectList() = default;
    // A list loaded from the data set (see Load).
    explicit TDomainObjectList(TDomainDataSet& dataSet);
    ~TDomainObjectList() override;
    TDomainObjectList(const TDomainObjectList&) = delete;
    TDomainObjectList& operator=(const TDomainObjectList&) = delete;

    // Adds a read-only copy of every row from the first to the end; the cursor is left at the end.
    void Load(TDomainDataSet& dataSet);

    int Count() const { return static_cast<int>(objects_.size()); }
    // Raises EListError for an index outside the list.
    TDomainObject& GetObject(int index) const;
    int IndexOf(const TDomainObject& object) const;
    // Takes the object over; a member already is an assertion failure.
    void Add(TDomainPtr<> object);

    // Marks a member (assertion failure for another object) for deletion; it stays in the list.
    void MarkDeleted(TDomainObject& object);
    void MarkAllDeleted();
    bool IsMarkedDeleted(const TDomainObject& object) const;

    // True when an unmarked member is modified or a marked member is saved in the database.
    bool IsModified() const;
    // In one transaction: deletes every marked member that is saved, then saves every unmarked
    // modified member, so a member may take the values of one being deleted. On failure nothing
    // is written, the members are as before and the error is raised again.
    void ApplyChanges();
    // The schema's check of the object, unique values checked among the members.
    void Validate(TDomainObject& object);

    // IRecordFinder over the unmarked members other than object and excludedID.
    bool Exists(
        const QString& fieldNames, const QVariant& values, int excludedID, TDomainObject* object) override;

private:
    std::vector<TDomainPtr<>> objects_;
    std::vector<const TDomainObject*> deleted_;
};
