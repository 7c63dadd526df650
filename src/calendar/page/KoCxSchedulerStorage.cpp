#include "page/KoCxSchedulerStorage.h"

#include "Clock.h"
#include "Exception.h"
#include "SchedulerStorage.h"
#include "events/Event.h"
#include "events/EventGateway.h"
#include "events/EventItem.h"
#include "events/EventOccurrences.h"
#include "events/EventTaskUtils.h"
#include "forms/qrGraphicsUtils.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"

#include <limits>

namespace
{

// The scheduler storage's update bracket, closed also when adding fails.
class TStorageUpdate
{
public:
    explicit TStorageUpdate(SchedulerStorage& storage)
        : storage_(storage)
    {
        storage_.BeginUpdate();
    }
    ~TStorageUpdate() { storage_.EndUpdate(); }
    TStorageUpdate(const TStorageUpdate&) = delete;
    TStorageUpdate& operator=(const TStorageUpdate&) = delete;

private:
    SchedulerStorage& storage_;
};

QDate MonthOf(TDateTime value, int monthOffset = 0)
{
    return TDateUtils::ToQDate(value).addMonths(monthOffset);
}

} // namespace

// ---- TReloadEventParas

void TReloadEventParas::AddDeletedEvent(int eventID)
{
    deletedOccurrences_.removeIf([eventID](const auto& pair) { return pair.first == eventID; });
    if (!deletedEvents_.contains(eventID))
        deletedEvents_.append(eventID);
}

void TReloadEventParas::AddDeletedOccurrence(int eventID, TDateTime scheduledTime)
{
    if (!Contains(eventID, scheduledTime))
        deletedOccurrences_.append({eventID, scheduledTime});
}

bool TReloadEventParas::Contains(int eventID, TDateTime scheduledTime) const
{
    if (deletedEvents_.contains(eventID))
        return true;
    return std::any_of(deletedOccurrences_.begin(), deletedOccurrences_.end(), [&](const auto& pair) {
        return pair.first == eventID && TDateUtils::SameDateTime(pair.second, scheduledTime);
    });
}

// ---- TKoCxSchedulerStorage

TKoCxSchedulerStorage::TKoCxSchedulerStorage(TRangeQuery query)
    : query_(std::move(query))
    , storage_(std::make_unique<SchedulerStorage>())
{
    if (!query_)
        query_ = [](TDateTime firstDay, TDateTime lastDay, TDateTime knownFrom, TDateTime knownBefore) {
            return TEventGateway::FindInDateRange(
                TQueryKind::ReadOnly, firstDay, lastDay, knownFrom, knownBefore);
        };
    eventIDField_ = storage_->AddCustomField(QStringLiteral("EventID"));
    scheduledTimeField_ = storage_->AddCustomField(QStringLiteral("ScheduledTime"));
    attachmentFlagField_ = storage_->AddCustomField(QStringLiteral("AttachmentFlag"));
    reminderFlagField_ = storage_->AddCustomField(QStringLiteral("ReminderFlag"));
    const TDateTime today = TDateUtils::FromQDate(Clock::Current().Today());
    const QDate first = MonthOf(today, -5);
    const QDate last = MonthOf(today, 6);
    LoadMonths(first.year(), first.month(), last.year(), last.month());
    ObserveEvents(true);
}

TKoCxSchedulerStorage::~TKoCxSchedulerStorage()
{
    ObserveEvents(false);
}

void TKoCxSchedulerStorage::ObserveEvents(bool doObserve)
{
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    if (notifications == nullptr)
        return;
    const TDomainClass& eventClass = TEvent::ClassType();
    notifications->RegisterInsertObserver(this, eventClass, doObserve);
    notifications->RegisterUpdateObserver(this, eventClass, doObserve);
    notifications->RegisterDeleteObserver(this, eventClass, doObserve);
}

void TKoCxSchedulerStorage::LoadRange(TDateTime start, TDateTime finish)
{
    if (finish < start)
        std::swap(start, finish);
    const QDate first = MonthOf(start);
    const QDate last = MonthOf(finish);
    LoadMonths(first.year(), first.month(), last.year(), last.month());
}

bool TKoCxSchedulerStorage::IsMonthLoaded(int year, int month) const
{
    return loadedMonths_.contains(MonthIndex(year, month));
}

void TKoCxSchedulerStorage::LoadMonths(int firstYear, int firstMonth, int lastYear, int lastMonth)
{
    const int from = MonthIndex(std::max(firstYear, MinYear), firstYear < MinYear ? 1 : firstMonth);
    const int to = MonthIndex(std::min(lastYear, MaxYear), lastYear > MaxYear ? 12 : lastMonth);
    QR_ASSERT(MonthIndex(firstYear, firstMonth) <= MonthIndex(lastYear, lastMonth));
    int firstMissing = -1;
    int lastMissing = -1;
    for (int month = from; month <= to; ++month) {
        if (loadedMonths_.contains(month))
            continue;
        if (firstMissing < 0)
            firstMissing = month;
        lastMissing = month;
    }
    if (firstMissing < 0)
        return;
    const TDateTime firstDay = TDateUtils::FirstDayOfMonth(firstMissing / 12, firstMissing % 12 + 1);
    const TDateTime lastDay = TDateUtils::LastDayOfMonth(lastMissing / 12, lastMissing % 12 + 1);
    const IDataSetSourcePtr rows = query_(firstDay, lastDay, seriesKnownFrom_, seriesKnownBefore_);
    TStorageUpdate update(*storage_);
    rows->First();
    if (!rows->Eof()) {
        // One event follows the cursor through the rows.
        const auto event = DomainCast<TEvent>(TEvent::ClassType().CreateOnSource(rows, false, false, true));
        for (; !rows->Eof(); rows->Next()) {
            if (IsKnowable(*event))
                series_.insert_or_assign(event->GetID(), SeriesOf(*event));
            else
                AddEventOccurrences(*event, true, firstDay, lastDay);
        }
    }
    const bool known = !TDateUtils::IsNullDate(seriesKnownFrom_);
    seriesKnownFrom_ = known ? std::min(seriesKnownFrom_, firstDay) : firstDay;
    seriesKnownBefore_ = known ? std::max(seriesKnownBefore_, lastDay + 1) : lastDay + 1;
    for (const auto& [eventID, series] : series_)
        AddSeriesOccurrences(eventID, series, true, firstDay, lastDay);
    for (int month = firstMissing; month <= lastMissing; ++month)
        loadedMonths_.insert(month);
}

TDateRangeDynArray TKoCxSchedulerStorage::GetLoadedRanges() const
{
    TDateRangeDynArray ranges;
    int rangeFirst = -1;
    int previous = -1;
    const auto close = [&] {
        if (rangeFirst >= 0)
            ranges.append({TDateUtils::FirstDayOfMonth(rangeFirst / 12, rangeFirst % 12 + 1),
                TDateUtils::LastDayOfMonth(previous / 12, previous % 12 + 1)});
    };
    for (const int month : loadedMonths_) {
        if (month != previous + 1) {
            close();
            rangeFirst = month;
        }
        previous = month;
    }
    close();
    return ranges;
}

void TKoCxSchedulerStorage::AddEventOccurrences(
    TEvent& event, bool monthCheck, TDateTime first, TDateTime last)
{
    if (!event.IsRecurring()) {
        AddSchedulerEvent(event, monthCheck, NullDate);
        return;
    }
    if (!event.GetHasSpecialItem()) {
        AddSeriesOccurrences(event.GetID(), SeriesOf(event), monthCheck, first, last);
        return;
    }
    BellOccurrenceOf(event);
    TSpecialEventItems* changed = &event.GetSpecialItems();
    // The rule is stepped through many times: a detached copy spares the column look-ups of the row.
    const TRecurrenceInfo rule(&event.GetRecurrenceInfo());
    for (const TEventOccurrence& occurrence :
        OccurrencesInRange(rule, event.GetDeletedOccurrences(), first, last)) {
        if (!changed->Exists(occurrence.ScheduledTime))
            AddSchedulerEvent(event, monthCheck, occurrence.ScheduledTime);
    }
    for (int i = 0; i < changed->GetCount(); ++i) {
        const TEventItem& item = changed->GetItem(i);
        const TDateTime scheduled = item.GetScheduledTime();
        const TDateTime day = TDateUtils::DateOf(scheduled);
        if (changed->IsMarkedDeleted(item) || event.IsDeletedOccurrence(scheduled) || day < first
            || day > last)
            continue;
        AddSchedulerEvent(event, monthCheck, scheduled);
    }
}

void TKoCxSchedulerStorage::AddSchedulerEvent(TEvent& event, bool monthCheck, TDateTime occurrence)
{
    const bool recurring = event.IsRecurring();
    const TEventItem* item
        = recurring && event.GetHasSpecialItem() ? event.GetSpecialItems().Find(occurrence) : nullptr;
    const IEventInfo& source = item != nullptr ? static_cast<const IEventInfo&>(*item) : event;
    TDateTime start = event.GetStartTime();
    TDateTime finish = event.GetEndTime();
    if (item != nullptr) {
        start = item->GetStartTime();
        finish = item->GetEndTime();
    } else if (recurring) {
        start = occurrence;
        finish = occurrence
            + static_cast<TDateTime>(TDateUtils::MinutesBetween(event.GetEndTime(), event.GetStartTime()))
                / 1440;
    }
    const TShownValues values = ShownValuesOf(source);
    PutSchedulerEvent(event.GetID(), recurring ? occurrence : NullDate, values, start, finish, monthCheck);
}

void TKoCxSchedulerStorage::AddSeriesOccurrences(
    int eventID, const TKnownSeries& series, bool monthCheck, TDateTime first, TDateTime last)
{
    const IRecurrenceInfo& rule = *series.Rule;
    const TDateTime lastEnd
        = rule.GetRangeEndDate() + 1 + static_cast<TDateTime>(series.DurationMinutes) / 1440;
    if (rule.GetRangeStartDate() > last || (rule.GetRangeType() != rrtNoEnd && lastEnd <= first))
        return;
    const TDateTime duration = static_cast<TDateTime>(series.DurationMinutes) / 1440;
    for (const TEventOccurrence& occurrence : OccurrencesInRange(*series.Rule, series.Deleted, first, last)) {
        const TDateTime scheduled = occurrence.ScheduledTime;
        PutSchedulerEvent(eventID, scheduled, series.Values, scheduled, scheduled + duration, monthCheck);
    }
}

void TKoCxSchedulerStorage::PutSchedulerEvent(int eventID, TDateTime scheduled, const TShownValues& values,
    TDateTime start, TDateTime finish, bool monthCheck)
{
    if (monthCheck) {
        const QDate anchor = MonthOf(start);
        if (IsMonthLoaded(anchor.year(), anchor.month()))
            return;
    }
    const TEventKey key = KeyOf(eventID, scheduled);
    SchedulerEvent* target = index_.value(key);
    if (target == nullptr) {
        target = storage_->CreateEvent();
        index_.insert(key, target);
    }
    if (updateRunning_)
        touched_.insert(target);
    target->SetCaption(values.Content);
    target->SetLocation(values.Place);
    target->SetAllDay(values.WholeDay);
    target->SetTimes(start, finish);
    target->SetLabelColor(TGraphicsUtils::FromStoredColor(values.Color));
    target->SetState(SchedulerEventState::Busy);
    target->SetCustomValue(eventIDField_, eventID);
    target->SetCustomValue(
        scheduledTimeField_, TDateUtils::IsNullDate(scheduled) ? QVariant() : QVariant(scheduled));
    target->SetCustomValue(attachmentFlagField_, values.Attachment);
    target->SetCustomValue(reminderFlagField_, values.Reminding);
}

TKoCxSchedulerStorage::TShownValues TKoCxSchedulerStorage::ShownValuesOf(const IEventInfo& source)
{
    return {source.GetContent(), source.GetPlace(), source.GetWholeDayFlag(), source.GetColor(),
        source.GetAttachmentFlag(), source.GetRemindType() != rmtNone};
}

bool TKoCxSchedulerStorage::IsKnowable(const TEvent& event)
{
    return event.IsRecurring() && !event.GetHasSpecialItem();
}

TKoCxSchedulerStorage::TKnownSeries TKoCxSchedulerStorage::SeriesOf(TEvent& event)
{
    TKnownSeries series;
    // A detached copy: the rule is stepped through many times, and outlives the row.
    series.Rule = std::make_unique<TRecurrenceInfo>(&event.GetRecurrenceInfo());
    series.Deleted = event.GetDeletedOccurrences();
    series.Values = ShownValuesOf(event);
    series.DurationMinutes = TDateUtils::MinutesBetween(event.GetEndTime(), event.GetStartTime());
    BellOccurrenceOf(event);
    return series;
}

void TKoCxSchedulerStorage::FollowSeries(TEvent& event, bool deleted)
{
    bells_.remove(event.GetID());
    if (!deleted && !event.GetDeletedFlag() && IsKnowable(event))
        series_.insert_or_assign(event.GetID(), SeriesOf(event));
    else
        series_.erase(event.GetID());
}

TDateTime TKoCxSchedulerStorage::Now()
{
    return TDateUtils::FromQDateTime(Clock::Current().Now());
}

std::optional<TDateTime> TKoCxSchedulerStorage::KnownBellOccurrence(int eventID) const
{
    const auto found = bells_.constFind(eventID);
    if (found == bells_.constEnd() || !TMathUtils::LessThan(Now(), found->Until))
        return std::nullopt;
    return found->Scheduled;
}

TDateTime TKoCxSchedulerStorage::BellOccurrenceOf(TEvent& event) const
{
    // Kept per series: every month loaded later asks again, and the search runs from the rule's start.
    if (const std::optional<TDateTime> known = KnownBellOccurrence(event.GetID()))
        return *known;
    TBell bell;
    bell.Scheduled = event.GetCurrentOrNextOccurrence(Now());
    if (!TDateUtils::IsNullDate(bell.Scheduled))
        bell.Until = TEventTaskUtils::AddMinutes(bell.Scheduled, TEventTaskUtils::GetDurationMinutes(event));
    bells_.insert(event.GetID(), bell);
    return bell.Scheduled;
}

TDateTime TKoCxSchedulerStorage::BellOccurrence(int eventID) const
{
    if (const std::optional<TDateTime> known = KnownBellOccurrence(eventID))
        return *known;
    // The occurrence passed while the page stayed open: the next one takes the bell.
    const auto event = TDomainObject::Create<TEvent>(eventID, false);
    return BellOccurrenceOf(*event);
}

TKoCxSchedulerStorage::TEventKey TKoCxSchedulerStorage::KeyOf(int eventID, TDateTime scheduledTime)
{
    if (TDateUtils::IsNullDate(scheduledTime))
        return {eventID, std::numeric_limits<qint64>::min()};
    return {eventID, qRound64(scheduledTime * 86400000.0)};
}

SchedulerEvent* TKoCxSchedulerStorage::FindSchedulerEvent(int eventID, TDateTime scheduledTime) const
{
    return index_.value(KeyOf(eventID, scheduledTime));
}

void TKoCxSchedulerStorage::LockNotifications()
{
    ++lockCount_;
}

void TKoCxSchedulerStorage::UnlockNotifications()
{
    QR_ASSERT(lockCount_ > 0);
    --lockCount_;
}

TEvent& TKoCxSchedulerStorage::EventOf(TDomainObject& object) const
{
    auto* event = dynamic_cast<TEvent*>(&object);
    QR_ASSERT(event != nullptr);
    return *event;
}

void TKoCxSchedulerStorage::ObjectInserted(TDomainObject& object)
{
    TEvent& event = EventOf(object);
    FollowSeries(event, false);
    if (lockCount_ > 0)
        return;
    TStorageUpdate update(*storage_);
    for (const TDateRange& range : GetLoadedRanges())
        AddEventOccurrences(event, false, range.First, range.Last);
}

void TKoCxSchedulerStorage::ObjectUpdated(TDomainObject& object)
{
    TEvent& event = EventOf(object);
    FollowSeries(event, false);
    if (lockCount_ > 0)
        return;
    TStorageUpdate update(*storage_);
    if (event.GetDeletedFlag()) {
        RemoveSchedulerEvents(event.GetID(), false);
        return;
    }
    updateRunning_ = true;
    touched_.clear();
    try {
        for (const TDateRange& range : GetLoadedRanges())
            AddEventOccurrences(event, false, range.First, range.Last);
        // Occurrences the record no longer has go; those found or created now stay.
        RemoveSchedulerEvents(event.GetID(), true);
    } catch (...) {
        updateRunning_ = false;
        touched_.clear();
        throw;
    }
    updateRunning_ = false;
    touched_.clear();
}

void TKoCxSchedulerStorage::ObjectDeleted(TDomainObject& object)
{
    TEvent& event = EventOf(object);
    FollowSeries(event, true);
    if (lockCount_ > 0)
        return;
    RemoveSchedulerEvents(event.GetID(), false);
}

void TKoCxSchedulerStorage::RemoveSchedulerEvents(int eventID, bool keepTouched)
{
    TStorageUpdate update(*storage_);
    for (int i = storage_->EventCount() - 1; i >= 0; --i) {
        SchedulerEvent* event = storage_->Event(i);
        if (GetEventID(*event) == eventID && !(keepTouched && touched_.contains(event)))
            DeleteSchedulerEvent(event);
    }
}

void TKoCxSchedulerStorage::ApplyDeletes(const TReloadEventParas& parameters)
{
    TStorageUpdate update(*storage_);
    for (int i = storage_->EventCount() - 1; i >= 0; --i) {
        SchedulerEvent* event = storage_->Event(i);
        if (parameters.Contains(GetEventID(*event), GetScheduledTime(*event)))
            DeleteSchedulerEvent(event);
    }
}

void TKoCxSchedulerStorage::DeleteSchedulerEvent(SchedulerEvent* event)
{
    index_.remove(KeyOf(GetEventID(*event), GetScheduledTime(*event)));
    touched_.remove(event);
    storage_->DeleteEvent(event);
}

int TKoCxSchedulerStorage::GetEventID(const SchedulerEvent& event) const
{
    const QVariant value = event.CustomValue(eventIDField_);
    return value.isValid() ? value.toInt() : NullInteger;
}

TDateTime TKoCxSchedulerStorage::GetScheduledTime(const SchedulerEvent& event) const
{
    const QVariant value = event.CustomValue(scheduledTimeField_);
    return value.isValid() ? value.toDouble() : NullDate;
}

bool TKoCxSchedulerStorage::IsOccurrence(const SchedulerEvent& event) const
{
    return !TDateUtils::IsNullDate(GetScheduledTime(event));
}

bool TKoCxSchedulerStorage::HasAttachment(const SchedulerEvent& event) const
{
    return event.CustomValue(attachmentFlagField_).toBool();
}

bool TKoCxSchedulerStorage::HasReminder(const SchedulerEvent& event) const
{
    if (!event.CustomValue(reminderFlagField_).toBool())
        return false;
    const TDateTime scheduled = GetScheduledTime(event);
    return TDateUtils::IsNullDate(scheduled)
        || TDateUtils::SameDateTime(scheduled, BellOccurrence(GetEventID(event)));
}
