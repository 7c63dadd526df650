/*
 * Gives typed access to a task's columns and keeps the columns that depend on each other in step.
 * Initialize hangs change handlers on them, so a plain setter call can change others: writing 100
 * to the percentage makes the state completed, and that change fills in the completion time and
 * sets the completed flag. The state is the hub; percentage, completion time and flag talk to it
 * and not to each other. Two states are kept in memory beside the row: the loaded one, by which a
 * save tells a fresh completion, and the last open one, for reopening.
 */
#include "events/Task.h"

#include "Clock.h"
#include "ImagesStore.h"
#include "events/EventTaskLabel.h"
#include "events/TaskMapper.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"
#include "records/InfoTypeRegistry.h"

namespace
{

// Initialize registers handlers by these names and the accessors write through them; both have to
// use the same column name for a write to set off its handlers.
const QString kEndTime = QStringLiteral("C_EndTime");
const QString kEndTimeIsNull = QStringLiteral("C_EndTimeIsNull");
const QString kState = QStringLiteral("C_State");
const QString kCompletionPercent = QStringLiteral("C_CompletionPercent");
const QString kCompletionTime = QStringLiteral("C_CompletionTime");
const QString kCompletedFlag = QStringLiteral("C_CompletedFlag");
const QString kRecurrenceOnCompletionTime = QStringLiteral("C_RecurrenceOnCompletionTime");

// The first predefined task label; it has no colour of its own.
constexpr int kFirstTaskLabelID = 1;
// One day: 24 * 60 minutes.
constexpr int kDefaultRemindBeforeMinutes = 1440;
constexpr int kTaskImageIndex = TImagesStore::GetTaskImageIndex();

class TTaskClass : public TDomainClassOf<TTask, TInfoClass>
{
public:
    using TDomainClassOf::TDomainClassOf;
    QString GetNameFieldName() const override { return QStringLiteral("C_Content"); }
    QString GetOrderFieldName() const override { return QStringLiteral("C_Order"); }
    QString GetParentFieldName() const override { return QStringLiteral("C_ParentID"); }
    QUuid GetInfoTypeGUID() const override
    {
        return QUuid::fromString(QLatin1String("{47666590-780C-470F-B438-15A3C1AA6DCD}"));
    }
    int GetImageIndex() const override { return kTaskImageIndex; }
    int GetAllInfosImageIndex() const override { return kTaskImageIndex; }
    int GetAllInfosSelectedImageIndex() const override { return kTaskImageIndex; }
    QString GetShowShortCut() const override { return QStringLiteral("Ctrl+5"); }
    QString GetNewShortCut() const override { return QStringLiteral("Shift+Ctrl+T"); }
};

} // namespace

// Relies on the states being numbered from 0 to 4 without a gap. The number is tested as an int,
// before any narrowing: as a quint8, 258 would read as 2, completed.
bool IsValidTaskState(int state)
{
    return state >= tsNotStarted && state <= tsPostponed;
}

const TInfoClass& TTask::ClassType()
{
    static const TTaskClass domainClass(QStringLiteral("TTask"));
    return domainClass;
}

// ---- columns

quint8 TTask::GetState() const
{
    return static_cast<quint8>(GetAsInteger(kState));
}

void TTask::SetState(quint8 value)
{
    SetAsInteger(kState, value);
}

int TTask::GetCompletionPercent() const
{
    return GetAsInteger(kCompletionPercent);
}

void TTask::SetCompletionPercent(int value)
{
    SetAsInteger(kCompletionPercent, value);
}

bool TTask::GetCompletedFlag() const
{
    return FieldByName(kCompletedFlag).AsBoolean();
}

void TTask::SetCompletedFlag(bool value)
{
    FieldByName(kCompletedFlag).SetAsBoolean(value);
}

TDateTime TTask::GetCompletionTime() const
{
    return GetAsDateTime(kCompletionTime);
}

void TTask::SetCompletionTime(TDateTime value)
{
    SetAsDateTime(kCompletionTime, value);
}

bool TTask::GetEndTimeIsNull() const
{
    return FieldByName(kEndTimeIsNull).AsBoolean();
}

void TTask::SetEndTimeIsNull(bool value)
{
    FieldByName(kEndTimeIsNull).SetAsBoolean(value);
}

bool TTask::GetExpandedFlag() const
{
    return FieldByName(QStringLiteral("C_ExpandedFlag")).AsBoolean();
}

void TTask::SetExpandedFlag(bool value)
{
    FieldByName(QStringLiteral("C_ExpandedFlag")).SetAsBoolean(value);
}

TDateTime TTask::GetScheduledTime() const
{
    return GetAsDateTime(QStringLiteral("C_ScheduledTime"));
}

void TTask::SetScheduledTime(TDateTime value)
{
    SetAsDateTime(QStringLiteral("C_ScheduledTime"), value);
}

int TTask::GetRegularTaskID() const
{
    return GetAsInteger(QStringLiteral("C_RegularTaskID"));
}

void TTask::SetRegularTaskID(int value)
{
    SetAsInteger(QStringLiteral("C_RegularTaskID"), value);
}

TDateTime TTask::GetFirstDueStartTime() const
{
    return GetAsDateTime(QStringLiteral("C_FirstDueStartTime"));
}

void TTask::SetFirstDueStartTime(TDateTime value)
{
    SetAsDateTime(QStringLiteral("C_FirstDueStartTime"), value);
}

TDateTime TTask::GetFirstDueEndTime() const
{
    return GetAsDateTime(QStringLiteral("C_FirstDueEndTime"));
}

void TTask::SetFirstDueEndTime(TDateTime value)
{
    SetAsDateTime(QStringLiteral("C_FirstDueEndTime"), value);
}

int TTask::GetRecurrenceLeftTimes() const
{
    return GetAsInteger(QStringLiteral("C_RecurrenceLeftTimes"));
}

void TTask::SetRecurrenceLeftTimes(int value)
{
    SetAsInteger(QStringLiteral("C_RecurrenceLeftTimes"), value);
}

bool TTask::GetRecurrenceOnCompletionTime() const
{
    return FieldByName(kRecurrenceOnCompletionTime).AsBoolean();
}

void TTask::SetRecurrenceOnCompletionTime(bool value)
{
    FieldByName(kRecurrenceOnCompletionTime).SetAsBoolean(value);
}

// ---- life

void TTask::InitNewRecord()
{
    TEventTaskBase::InitNewRecord();
    SetLabelID(kFirstTaskLabelID);
    SetColor(kDefaultLabelColor);
    // Only true may be written here: EndTimeIsNullChanged asserts it and clears the due time.
    SetEndTimeIsNull(true);
    SetWholeDayFlag(true);
    SetRemindBeforeMinutes(kDefaultRemindBeforeMinutes);
    SetState(tsNotStarted);
    SetCompletedFlag(false);
    SetCompletionPercent(0);
    SetRecurrenceOnCompletionTime(false);
    SetExpandedFlag(false);
}

void TTask::RowChanged()
{
    TEventTaskBase::RowChanged();
    RememberStates();
}

// A record marked unmodified takes its present state as the loaded one, so the next completion is
// judged from there.
void TTask::SetModified(bool value)
{
    TEventTaskBase::SetModified(value);
    if (!value)
        RememberStates();
}

void TTask::Initialize()
{
    TEventTaskBase::Initialize();
    // Pairing keeps a write made by one handler from setting off the other. Without it, writing a
    // completion time of last Friday would make the state completed, and StateSetsCompletionTime
    // would then replace Friday with the present day.
    const auto couple = [this](const QString& source, void (TTask::*handler)(), const QString& partnerSource,
                            void (TTask::*partner)()) {
        const TFieldChangeHandler forward(this, handler);
        const TFieldChangeHandler backward(this, partner);
        AddFieldChangeHandler(source, forward);
        AddFieldChangeHandler(partnerSource, backward);
        PairFieldChangeHandlers(forward, backward);
    };
    couple(kEndTime, &TTask::EndTimeChanged, kEndTimeIsNull, &TTask::EndTimeIsNullChanged);
    couple(kState, &TTask::StateSetsPercent, kCompletionPercent, &TTask::PercentSetsState);
    couple(kState, &TTask::StateSetsCompletionTime, kCompletionTime, &TTask::CompletionTimeSetsState);
    couple(kState, &TTask::StateSetsCompletedFlag, kCompletedFlag, &TTask::CompletedFlagSetsState);
    AddFieldChangeHandler(kState, TFieldChangeHandler(this, &TTask::StateRemembered));
    RememberStates();
}

void TTask::RememberStates()
{
    if (!HasRow())
        return;
    loadedState_ = GetState();
    // The row does not tell which state a completed task had before, so reopening it after loading
    // falls back to not started.
    stateBeforeCompletion_ = loadedState_ == tsCompleted ? tsNotStarted : loadedState_;
}

// ---- coupled columns

void TTask::EndTimeChanged()
{
    // Writes false for a real due time, which EndTimeIsNullChanged would refuse; the pairing keeps
    // that handler out.
    SetEndTimeIsNull(TDateUtils::IsNullDate(GetEndTime()));
}

void TTask::EndTimeIsNullChanged()
{
    // The flag follows the due time; only clearing the due time goes through the flag.
    QR_ASSERT(GetEndTimeIsNull());
    SetEndTime(NullDate);
}

// In progress, awaiting and postponed leave the percentage as it stands.
void TTask::StateSetsPercent()
{
    const quint8 state = GetState();
    if (state == tsNotStarted)
        SetCompletionPercent(0);
    else if (state == tsCompleted)
        SetCompletionPercent(100);
}

// 0 and 100 fix the state, whatever it was. A number between them means in progress, except that a
// completed task goes back to its earlier open state: 40 turns a completed task that was awaiting
// into awaiting again, but one that is awaiting now into in progress. Numbers outside 0 to 100
// leave the state alone.
void TTask::PercentSetsState()
{
    const int percent = GetCompletionPercent();
    if (percent == 0)
        SetState(tsNotStarted);
    else if (percent == 100)
        SetState(tsCompleted);
    else if (percent > 0 && percent < 100) {
        const bool backToEarlierState = GetState() == tsCompleted && stateBeforeCompletion_ != tsNotStarted;
        SetState(backToEarlierState ? stateBeforeCompletion_ : tsInProgress);
    }
}

void TTask::StateSetsCompletionTime()
{
    if (GetState() != tsCompleted) {
        SetCompletionTime(NullDate);
        return;
    }
    const Clock& clock = Clock::Current();
    // A whole-day task gets the date alone, at midnight; others get the present moment.
    SetCompletionTime(
        GetWholeDayFlag() ? TDateUtils::FromQDate(clock.Today()) : TDateUtils::FromQDateTime(clock.Now()));
}

// Clearing the time on an open task leaves its state alone; a completed one is reopened in the
// state it had before.
void TTask::CompletionTimeSetsState()
{
    if (!TDateUtils::IsNullDate(GetCompletionTime()))
        SetState(tsCompleted);
    else if (GetState() == tsCompleted)
        SetState(stateBeforeCompletion_);
}

void TTask::StateSetsCompletedFlag()
{
    SetCompletedFlag(GetState() == tsCompleted);
}

void TTask::CompletedFlagSetsState()
{
    SetState(GetCompletedFlag() ? tsCompleted : tsNotStarted);
}

// Completed is passed over, so that a task going from postponed to completed still remembers
// postponed.
void TTask::StateRemembered()
{
    const quint8 state = GetState();
    if (state != tsCompleted)
        stateBeforeCompletion_ = state;
}

void RegisterTaskClass()
{
    TInfoTypeRegistry::RegisterInfoClass(TTask::ClassType());
    TMapperRegistry::RegisterMapper<TTaskMapper>(TTask::ClassType());
}
