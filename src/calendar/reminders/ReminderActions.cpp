#include "reminders/ReminderActions.h"

#include "Clock.h"
#include "events/Event.h"
#include "events/EventGateway.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"

const TInfoClass& TReminderActions::RecordClass(TRemindKind kind)
{
    QR_ASSERT(kind == TRemindKind::Event || kind == TRemindKind::Task);
    return kind == TRemindKind::Event ? TEvent::ClassType() : TTask::ClassType();
}

void TReminderActions::Dismiss(TRemindKind kind, int id, int occurrenceKey, TDateTime startTime)
{
    if (kind == TRemindKind::Task)
        TEventTaskBase::ClearReminder(TTask::ClassType(), id);
    else if (occurrenceKey != NullInteger)
        TEvent::ClearChangedOccurrenceReminder(id, occurrenceKey);
    else if (TEventGateway::IsRecurringEvent(id))
        TEvent::AdvanceReminder(id, startTime);
    else
        TEventTaskBase::ClearReminder(TEvent::ClassType(), id);
}

void TReminderActions::Snooze(TRemindKind kind, int id, qint64 minutes)
{
    QR_ASSERT(minutes > 0);
    // A changed occurrence is snoozed on its event's row.
    const auto record = DomainCast<TEventTaskBase>(RecordClass(kind).Create(id, true));
    const TDateTime now = TDateUtils::FromQDateTime(Clock::Current().Now());
    record->SetNextRemindTime(TDateUtils::AddMinutes(now, minutes));
    record->Save();
}
