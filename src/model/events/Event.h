#pragma once

#include "events/DeletedEventItems.h"
#include "events/EventContactIntf.h"
#include "events/EventTaskBase.h"

#include <memory>

class TEventItem;
class TSpecialEventItems;

// A calendar event: one appointment, or a recurring series whose rule lives in the shared columns.
// For a series it keeps the occurrences the user deleted (as text in the row) and those changed on
// their own (rows of T_EventItem); for a contact's birthday or anniversary, the link to the contact.
// For a recurring event the start and end columns describe the first occurrence.
class TEvent : public TEventTaskBase
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    bool GetHasSpecialItem() const;
    void SetHasSpecialItem(bool value);
    // The null integer both ways for an ordinary event.
    int GetAnniversaryContactID() const;
    void SetAnniversaryContactID(int value);
    int GetAnniversaryType() const;
    void SetAnniversaryType(int value);
    QString GetDeletedEventItemsText() const;
    // Stored trimmed; an empty text stores NULL.
    void SetDeletedEventItemsText(const QString& text);

    // Occurrences by their scheduled date-time, where the rule places them.
    bool IsDeletedOccurrence(TDateTime scheduled);
    // Written with the next save.
    void AddDeletedOccurrence(TDateTime scheduled);
    bool IsChangedOccurrence(TDateTime scheduled);
    // Null when the occurrence is not changed.
    TEventItem* FindChangedOccurrence(TDateTime scheduled);
    // Made on demand as a copy of the event at that time, owned by the list.
    TEventItem& GetChangedOccurrence(TDateTime scheduled);
    // The two lists, loaded on first use and dropped after each save and cursor move.
    TSpecialEventItems& GetSpecialItems();
    TDeletedEventItems& GetDeletedOccurrences();
    // The changed occurrences when they were loaded; null otherwise.
    TSpecialEventItems* ExistingSpecialItems() const { return specialItems_.get(); }

    TDateTime GetOccurrenceStartTime() const override;
    qint64 GetOccurrenceDuration() const override;
    // Keeps the duration; for a recurring event the start moves to the range start's day.
    void SetOccurrenceStartTime(TDateTime value) override;
    void SetOccurrenceDuration(qint64 minutes) override;
    const TDomainClass& GetLabelClass() const override;
    // Deleted occurrences are skipped.
    TDateTime GetNextOccurrenceAfter(TDateTime moment) const override;
    TDateTime GetCurrentOrNextOccurrence(TDateTime moment) const override;
    // An event that starts when it ends is not whole-day.
    void UpdateWholeDayFlag() override;

    bool GetModified() const override;
    void SetModified(bool value) override;
    void PrepareData() override;

    // The birthday (atBirthday) or anniversary (atAnniversary) event of a contact: the one the file
    // has, even from the recycle bin (it comes back), or a new one; editable or in memory.
    static TDomainPtr<TEvent> CreateForAnniversary(int contactID, int anniversaryType, bool editable);
    // The same, filled from the contact; a new event goes into the default group of events. The caller
    // saves it.
    static TDomainPtr<TEvent> CreateAnniversaryEvent(
        const IEventContact& contact, int anniversaryType, qint64 remindBeforeMinutes, bool editable);
    // An annual whole-day series from the contact's day, reminding before it starts; another type is
    // an assertion failure.
    void FillAnniversaryEvent(const IEventContact& contact, int anniversaryType, qint64 remindBeforeMinutes);

    // Reminder steps of a dismissed reminder. AdvanceReminderPast moves the reminder of a series past its
    // occurrence scheduled at the moment (a changed occurrence there stops reminding instead);
    // ClearChangedOccurrenceReminderOf stops the reminder of one changed occurrence (nothing for an ID the
    // event no longer has). The caller saves.
    void AdvanceReminderPast(TDateTime scheduled);
    void ClearChangedOccurrenceReminderOf(int itemID);

protected:
    void InitNewRecord() override;
    void Initialize() override;
    void RowChanged() override;
    std::unique_ptr<TRecurrenceInfo> CreateRecurrenceSnapshot() const override;
    void UpdateNextRemindTime() override;

private:
    void RangeStartChanged();
    void FreeOccurrenceLists();
    TDateTime SkipDeleted(TDateTime occurrence) const;

    // Loaded on first use: the lists read the row and the file.
    mutable std::unique_ptr<TDeletedEventItems> deleted_;
    std::unique_ptr<TSpecialEventItems> specialItems_;
};

// Registers the event class and its mapper.
void RegisterEventClasses();
