/*
 * Builds saved events for the calendar tests and reads back what the scheduler holds of them.
 * Records are saved first, a bridge then turns a range of days into scheduler events, and the last
 * two methods inspect that bridge's storage. The bridge made here raises a counter in the fixture
 * on its range queries, so a test can tell whether a step queried again.
 */
#include "CalendarPageFixture.h"

#include "SchedulerStorage.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QSet>

namespace morvallin::test
{

TDomainPtr<TEvent> CalendarPageFixture::SavedWeekly(TDateTime start, qint64 minutes, TWeekDaySet days)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetContent(QStringLiteral("Weekly"));
    event->SetStartTime(start);
    event->SetEndTime(TDateUtils::AddMinutes(start, minutes));
    TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
    rule.SetRecurrenceType(rtWeekly);
    rule.SetFrequency(1);
    rule.SetCalendarID(kGregorianCalendarID);
    rule.SetRangeType(rrtNoEnd);
    // The rule's range starts on the day without its time: a start of 2 March 08:00 gives a range
    // from 2 March.
    rule.SetRangeStartDate(TDateUtils::DateOf(start));
    rule.SetWeeklyDays(days);
    event->Save();
    return event;
}

TDomainPtr<TEvent> CalendarPageFixture::SavedSingle(TDateTime start, TDateTime end, const QString& content)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetContent(content);
    event->SetStartTime(start);
    event->SetEndTime(end);
    event->Save();
    return event;
}

std::unique_ptr<TKoCxSchedulerStorage> CalendarPageFixture::CountingBridge(int heldEvents)
{
    return std::make_unique<TKoCxSchedulerStorage>(
        [this](TDateTime firstDay, TDateTime lastDay, const TKoCxSchedulerStorage::TSeriesRead& series,
            bool changedKnown) {
            // Counted before the read is passed on. The lambda holds this, so the bridge must not
            // outlive the fixture.
            ++queries_;
            return TKoCxSchedulerStorage::ReadRange(firstDay, lastDay, series, changedKnown);
        },
        heldEvents);
}

QStringList CalendarPageFixture::ShownOf(const TKoCxSchedulerStorage& bridge, int eventID) const
{
    QStringList shown;
    const SchedulerStorage& storage = bridge.Storage();
    for (int i = 0; i < storage.EventCount(); ++i) {
        const SchedulerEvent* event = storage.Event(i);
        if (bridge.GetEventID(*event) == eventID)
            shown.append(TDateUtils::ToQDate(event->Start()).toString(Qt::ISODate) + QLatin1Char(' ')
                + TDateUtils::ToQTime(event->Start()).toString(QStringLiteral("hh:mm")) + QLatin1Char(' ')
                + event->Caption());
    }
    // ISO date and 24-hour time lead the text, so sorting the strings sorts by start; equal starts
    // fall back to the caption.
    shown.sort();
    return shown;
}

bool CalendarPageFixture::HasDuplicates(const TKoCxSchedulerStorage& bridge)
{
    QSet<QString> keys;
    const SchedulerStorage& storage = bridge.Storage();
    for (int i = 0; i < storage.EventCount(); ++i) {
        const SchedulerEvent* event = storage.Event(i);
        // Times count in days, so multiplying by 1440 gives minutes: 08:00 is a third of a day and
        // adds 480. Rounding keeps floating-point noise from making equal times look different.
        const QString key = QStringLiteral("%1@%2")
                                .arg(bridge.GetEventID(*event))
                                .arg(qRound64(bridge.GetScheduledTime(*event) * 1440));
        if (keys.contains(key))
            return true;
        keys.insert(key);
    }
    return false;
}

} // namespace morvallin::test
