#include "reminders/ReminderActions.h"

#include "Clock.h"
#include "events/Event.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"

const TInfoClass& TReminderActions::RecordClass(TRemindKind kind)
{
    QR_ASSERT(kind == TRemindKind::Event || kind == TRemindKind::Task);
    return kind == TRemindKind::Event ? TEvent::ClassType() : TTask::ClassType();
}

void TReminderActions::Dismiss(TRemindKind kind, int id, int occurrenceKey, TDateTime startTime)
{
    const auto record = DomainCast<TEventTaskBase>(RecordClass(kind).Create(id, true));
    Apply(*record, {kind, id, occurrenceKey, startTime}, TReminderAnswer::Dismiss, NullDate);
    record->Save();
}

void TReminderActions::Snooze(TRemindKind kind, int id, qint64 minutes)
{
    QR_ASSERT(minutes > 0);
    const auto record = DomainCast<TEventTaskBase>(RecordClass(kind).Create(id, true));
    Apply(*record, {kind, id, NullInteger, NullDate}, TReminderAnswer::Snooze, SnoozeEnd(minutes));
    record->Save();
}

TDateTime TReminderActions::SnoozeEnd(qint64 minutes)
{
    return TDateUtils::AddMinutes(TDateUtils::FromQDateTime(Clock::Current().Now()), minutes);
}

void TReminderActions::Apply(
    TEventTaskBase& record, const TAnsweredEntry& entry, TReminderAnswer answer, TDateTime snoozeUntil)
{
    QR_ASSERT(record.GetID() == entry.ID && &record.GetDomainClass() == &RecordClass(entry.Kind));
    switch (answer) {
    case TReminderAnswer::Snooze:
        // A changed occurrence is snoozed on its event's row.
        record.SetNextRemindTime(snoozeUntil);
        return;
    case TReminderAnswer::Complete:
        if (entry.Kind == TRemindKind::Task)
            dynamic_cast<TTask&>(record).SetState(tsCompleted);
        return;
    case TReminderAnswer::Dismiss:
        break;
    }
    if (entry.Kind == TRemindKind::Task) {
        record.SwitchOffReminder();
        return;
    }
    auto& event = dynamic_cast<TEvent&>(record);
    if (entry.OccurrenceKey != NullInteger)
        event.ClearChangedOccurrenceReminderOf(entry.OccurrenceKey);
    else if (event.IsRecurring())
        event.AdvanceReminderPast(entry.StartTime);
    else
        event.SwitchOffReminder();
}
