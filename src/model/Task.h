#pragma once

#include "EventTaskBase.h"
#include "RecurrenceIntf.h"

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

    void SetModified(bool value) override;

protected:
    void InitNewRecord() override;
    void RowChanged() override;
    void Initialize() override;

private:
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
};

// Registers the task class and its mapper.
void RegisterTaskClass();
