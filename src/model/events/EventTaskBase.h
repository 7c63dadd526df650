#pragma once

#include "events/EventInfoColumns.h"
#include "events/EventTaskRecurrence.h"
#include "records/InfoObjectBase.h"

#include <memory>

class TRecurrenceInfo;
class TRecurrencePatternBase;

// The columns that events and tasks share: subject, place, times, whole-day flag, label colour,
// reminder and one recurrence rule, with the defaults of a new row, the normalisation before each save,
// the moment of the next reminder and the occurrences of the rule as date-times. The rule is read and
// written over the row through GetRecurrenceInfo; a copy of it as loaded tells whether it changed.
class TEventTaskBase : public TInfoObject, public TEventInfoColumns
{
public:
    // The record-level columns of the event information.
    bool GetAttachmentFlag() const override { return TInfoObject::GetAttachmentFlag(); }
    void SetAttachmentFlag(bool value) override { TInfoObject::SetAttachmentFlag(value); }
    int GetPriority() const override { return TInfoObject::GetPriority(); }
    void SetPriority(quint8 value) override { TInfoObject::SetPriority(value); }
    TField* GetCommentField() const override { return TInfoObject::GetCommentField(); }
    QString GetAttachments() const override { return TInfoObject::GetAttachments(); }
    void SetAttachments(const QString& text) override { TInfoObject::SetAttachments(text); }

    TDateTime GetNextRemindTime() const;
    void SetNextRemindTime(TDateTime value);
    quint8 GetRecurrenceType() const { return recurrence_.GetRecurrenceType(); }
    void SetRecurrenceType(quint8 value) { recurrence_.SetRecurrenceType(value); }
    bool IsRecurring() const { return GetRecurrenceType() != 0; }

    // The rule over the row.
    TEventTaskRecurrence& GetRecurrenceInfo() { return recurrence_; }
    const TEventTaskRecurrence& GetRecurrenceInfo() const { return recurrence_; }
    // The pattern of the current rule, made on first use and owned by the record; null while the
    // record does not recur.
    TRecurrencePatternBase* GetPattern() const;
    // Whether the rule differs from the one loaded or last saved; false for a new or a read-only row.
    bool IsRecurrenceChanged() const;
    // The range's last day at the occurrences' start time; the null date without an end date.
    TDateTime GetRecurrenceEndTime() const;

    // The moment of the next reminder: the stored one while set, else ComputeOwnRemindTime.
    TDateTime ComputeNextRemindTime() const;
    // The moment the reminder settings give, a stored one aside; the null date without a reminder.
    TDateTime ComputeOwnRemindTime() const;
    // Sets the whole-day flag when start and end both fall on midnight (a missing one counting as
    // midnight).
    virtual void UpdateWholeDayFlag();
    // The start of the first occurrence starting strictly after the moment; the null date when the
    // range has none. The record must recur.
    virtual TDateTime GetNextOccurrenceAfter(TDateTime moment) const;
    // The same, also taking an occurrence still running at the moment.
    virtual TDateTime GetCurrentOrNextOccurrence(TDateTime moment) const;

    // The time of day at which occurrences start and their length in minutes, as the rule sees them.
    virtual TDateTime GetOccurrenceStartTime() const = 0;
    virtual qint64 GetOccurrenceDuration() const = 0;
    virtual void SetOccurrenceStartTime(TDateTime value) = 0;
    virtual void SetOccurrenceDuration(qint64 minutes) = 0;
    // The label rows of the record type.
    virtual const TDomainClass& GetLabelClass() const = 0;

    // Switches off the reminder: no remind type, no next reminder. The caller saves.
    void SwitchOffReminder();

    void PrepareData() override;
    // False also takes a new copy of the rule.
    void SetModified(bool value) override;

protected:
    TEventTaskBase();
    ~TEventTaskBase() override;

    void InitNewRecord() override;
    void Initialize() override;
    void RowChanged() override;
    TDomainObject& Row() const override { return const_cast<TEventTaskBase&>(*this); }
    // A detached copy of the current rule.
    virtual std::unique_ptr<TRecurrenceInfo> CreateRecurrenceSnapshot() const = 0;
    // Writes ComputeNextRemindTime into the row.
    virtual void UpdateNextRemindTime();

private:
    // A stored next reminder belongs to the times and settings it was computed from: any change to
    // them drops it, so the next save computes it anew.
    void DropNextRemindTime();
    void ApplyLabelColor();
    void CalendarChanged();
    void RecurrenceTypeChanged();
    void TakeRecurrenceSnapshot();
    // The occurrence day the pattern gave at the time of day of the start; the null date as it is.
    TDateTime AtStartTimeOfDay(TDateTime day) const;

    TEventTaskRecurrence recurrence_;
    // The reminder engine reads it for every row at every step.
    mutable TFoundField nextRemindTimeField_;
    mutable std::unique_ptr<TRecurrencePatternBase> pattern_;
    std::unique_ptr<TRecurrenceInfo> snapshot_;
};
