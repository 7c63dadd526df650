#pragma once

#include "events/EventTaskBase.h"
#include "recurrence/RecurrenceIntf.h"

// Task states as stored in C_State.
inline constexpr quint8 tsNotStarted = 0;
inline constexpr quint8 tsInProgress = 1;
inline constexpr quint8 tsCompleted = 2;
inline constexpr quint8 tsAwaiting = 3;
inline constexpr quint8 tsPostponed = 4;

// Whether a stored number is one of the five task states.
bool IsValidTaskState(int state);

// A to-do record. State, completion percentage, completion time and completed flag follow each other,
// and so do the due time and its "no due date" flag. Tasks form a tree (C_ParentID) in a manual order.
// A recurring task is a series: the row stands for the instance due next; completing it saves a
// completed copy pointing back at the series (C_RegularTaskID) and moves the series on.
class TTask : public TEventTaskBase, public IWritableTaskRecurrenceInfo
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    quint8 GetState() const;
    void SetState(quint8 value);
    // 0..100.
    int GetCompletionPercent() const;
    void SetCompletionPercent(int value);
    bool GetCompletedFlag() const;
    void SetCompletedFlag(bool value);
    // The null date while not completed.
    TDateTime GetCompletionTime() const;
    void SetCompletionTime(TDateTime value);
    // True while there is no due time; only true may be written, which clears the due time.
    bool GetEndTimeIsNull() const;
    void SetEndTimeIsNull(bool value);
    bool GetExpandedFlag() const;
    void SetExpandedFlag(bool value);
    // The due moment of the instance a series currently stands for.
    TDateTime GetScheduledTime() const;
    void SetScheduledTime(TDateTime value);
    // On a completed copy, the series it came from; the null integer otherwise.
    int GetRegularTaskID() const;
    void SetRegularTaskID(int value);
    // Start and due time of the first instance of a series: the anchor of the rule's times.
    TDateTime GetFirstDueStartTime() const;
    void SetFirstDueStartTime(TDateTime value);
    TDateTime GetFirstDueEndTime() const;
    void SetFirstDueEndTime(TDateTime value);
    // Instances of the series still to come; the null integer for NULL.
    int GetRecurrenceLeftTimes() const;
    void SetRecurrenceLeftTimes(int value);
    bool GetRecurrenceOnCompletionTime() const override;
    void SetRecurrenceOnCompletionTime(bool value) override;

    // The last state other than Completed, which un-completing returns to.
    quint8 GetStateBeforeCompletion() const { return stateBeforeCompletion_; }

    // Whether the rule's times hang on the due time: the series has a due time but no start time.
    bool IsDueAnchored() const;
    // The due moment of the series' next instance: after the scheduled one by the rule, or after the
    // completion day for a rule counted from completion; the null date when the series has none left.
    TDateTime ComputeNextDueDate() const;
    // Makes the series stand for the instance due at the moment given, not started; the task must be
    // stored and the moment set.
    void AdvanceTo(TDateTime due);
    // Moves the series on by one instance, when it has one left.
    void SkipOneOccurrence();

    // The time of day of the first instance's start (of its due time when due-anchored).
    TDateTime GetOccurrenceStartTime() const override;
    // Minutes from the first instance's start to its due time; -1 when either is missing.
    qint64 GetOccurrenceDuration() const override;
    void SetOccurrenceStartTime(TDateTime value) override;
    void SetOccurrenceDuration(qint64 minutes) override;
    const TDomainClass& GetLabelClass() const override;

    // After the shared steps, a new series or one whose rule changed starts again from its first
    // instance.
    void PrepareData() override;
    // Completing an instance of a series saves a completed copy and moves the series on.
    void BeforeSave() override;
    void SetModified(bool value) override;

protected:
    void InitNewRecord() override;
    void RowChanged() override;
    void Initialize() override;
    std::unique_ptr<TRecurrenceInfo> CreateRecurrenceSnapshot() const override;

private:
    void RestartSeries();
    // Whether the save at hand completes the instance the series stands for.
    bool CompletesSeriesInstance() const;
    void RememberStates();
    // The coupled columns; each pair of handlers below is kept from calling itself back.
    void EndTimeChanged();
    void EndTimeIsNullChanged();
    void StateSetsPercent();
    void PercentSetsState();
    void StateSetsCompletionTime();
    void CompletionTimeSetsState();
    void StateSetsCompletedFlag();
    void CompletedFlagSetsState();
    void StateRemembered();

    quint8 stateBeforeCompletion_ = tsNotStarted;
    quint8 loadedState_ = tsNotStarted;
    // The completed instance saved beside the series during the last save.
    TDomainPtr<TTask> completedCopy_;
};

// Registers the task class and its mapper.
void RegisterTaskClass();
