#pragma once

#include "recurrence/RecurrenceInfo.h"

// A task's recurrence rule as a detached value: the rule of TRecurrenceInfo, plus whether the task
// repeats a set time after each completion instead of on the rule's days.
class TTaskRecurrenceInfo : public TRecurrenceInfo, public IWritableTaskRecurrenceInfo
{
public:
    // A copy of the source, or the defaults of a task rule (today at 00:00, no duration); the
    // on-completion flag copied from taskSource, false without one.
    explicit TTaskRecurrenceInfo(
        const IRecurrenceInfo* source = nullptr, const ITaskRecurrenceInfo* taskSource = nullptr);

    TDateTime GetDefaultStart() const override;
    qint64 GetDefaultDuration() const override;
    // For an on-completion rule, as "3 days after this task is completed effective 3/1/24.".
    QString GetDescription() const override;
    // The other rule must be a task rule too (an assertion failure otherwise).
    bool IsEqual(const TRecurrenceInfo& other) const override;

    bool GetRecurrenceOnCompletionTime() const override { return onCompletionTime_; }
    void SetRecurrenceOnCompletionTime(bool value) override { onCompletionTime_ = value; }

    static void CopyTaskRecurrence(const ITaskRecurrenceInfo& source, IWritableTaskRecurrenceInfo& target);
    static bool SameOnCompletion(const ITaskRecurrenceInfo& a, const ITaskRecurrenceInfo& b);

private:
    QString GetOnCompletionDescription() const;

    bool onCompletionTime_ = false;
};
