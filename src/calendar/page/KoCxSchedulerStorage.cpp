#include "page/KoCxSchedulerStorage.h"

#include "Clock.h"
#include "Exception.h"
#include "SchedulerStorage.h"
#include "events/Event.h"
#include "events/EventGateway.h"
#include "events/EventInfoColumns.h"
#include "events/EventItem.h"
#include "events/EventItemGateway.h"
#include "events/EventOccurrences.h"
#include "events/EventTaskRecurrence.h"
#include "events/EventTaskUtils.h"
#include "events/SameDateTime.h"
#include "forms/qrGraphicsUtils.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/RecurrenceTypes.h"

#include <algorithm>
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

// The fields of a single event that its scheduler event shows. A month holds thousands of single events:
// their other fields would cost more to read than the rest of their loading.
QString singleEventFieldList()
{
    return QStringList {TEvent::ClassType().GetIDFieldName(), EventColumns::StartTime, EventColumns::EndTime,
        EventColumns::Content, EventColumns::Place, EventColumns::WholeDayFlag, EventColumns::Color,
        EventColumns::AttachmentFlag, EventColumns::RemindType}
        .join(QLatin1Char(','));
}

// The fields of a changed occurrence that its scheduler event shows, with the flags that say which of
// them are its own.
const QString& changedOccurrenceFields()
{
    static const QString fieldList = [] {
        QStringList fields {QStringLiteral("C_EventID"), QStringLiteral("C_ScheduledTime"),
            EventColumns::StartTime, EventColumns::EndTime, EventColumns::WholeDayFlag, EventColumns::Content,
            EventColumns::Place, EventColumns::Color, EventColumns::AttachmentFlag, EventColumns::RemindType};
        for (const TEventItemGroup group :
            {TEventItemGroup::TimeSetting, TEventItemGroup::Content, TEventItemGroup::Place,
                TEventItemGroup::LabelAndColor, TEventItemGroup::Attachments, TEventItemGroup::RemindSetting})
            fields.append(TEventItem::UseOwnFieldName(group));
        return fields.join(QLatin1Char(','));
    }();
    return fieldList;
}

// Whether a series of the rows says it has changed occurrences; false for none.
bool anySaysChanged(const IDataSetSourcePtr& series)
{
    if (!series)
        return false;
    const TField& hasChanged = series->FieldByName(QStringLiteral("C_HasSpecialItem"));
    for (series->First(); !series->Eof(); series->Next()) {
        if (hasChanged.AsBoolean())
            return true;
    }
    return false;
}

// The field's value, read only when the flag says the row keeps its own.
template <class TRead> auto ownValue(const TField& useOwn, TRead read) -> std::optional<decltype(read())>
{
    if (!useOwn.AsBoolean())
        return std::nullopt;
    return read();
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

TKoCxSchedulerStorage::TKoCxSchedulerStorage(TRangeQuery query, int heldEvents)
    : query_(std::move(query))
    , heldEvents_(heldEvents)
    , storage_(std::make_unique<SchedulerStorage>())
{
    if (!query_)
        query_ = &TKoCxSchedulerStorage::ReadRange;
    eventIDField_ = storage_->AddCustomField(QStringLiteral("EventID"));
    scheduledTimeField_ = storage_->AddCustomField(QStringLiteral("ScheduledTime"));
    attachmentFlagField_ = storage_->AddCustomField(QStringLiteral("AttachmentFlag"));
    reminderFlagField_ = storage_->AddCustomField(QStringLiteral("ReminderFlag"));
    const QDate today = Clock::Current().Today();
    const TDaySpan thisMonth = MonthsOf(TDateUtils::FromQDate(today), TDateUtils::FromQDate(today));
    LoadDays(MonthsOf(TDateUtils::FromQDate(today.addMonths(-5)), TDateUtils::FromQDate(today.addMonths(6))),
        thisMonth);
    ObserveEvents(true);
}

TKoCxSchedulerStorage::TRangeRows TKoCxSchedulerStorage::ReadRange(
    TDateTime firstDay, TDateTime lastDay, const TSeriesRead& series, bool changedKnown)
{
    static const QString singleEventFields = singleEventFieldList();
    TRangeRows rows {
        TEventGateway::FindSinglesInDateRange(TQueryKind::ReadOnly, firstDay, lastDay, singleEventFields), {},
        {}};
    if (std::holds_alternative<TEverySeries>(series))
        rows.Series = TEventGateway::FindSeries(TQueryKind::ReadOnly);
    else if (const auto* days = std::get_if<TDateRange>(&series))
        rows.Series = TEventGateway::FindSeriesInDateRange(TQueryKind::ReadOnly, days->First, days->Last);
    else if (const QList<int>& eventIDs = std::get<QList<int>>(series); !eventIDs.isEmpty())
        rows.Series = TEventGateway::FindSeriesOf(TQueryKind::ReadOnly, eventIDs);
    if (changedKnown || anySaysChanged(rows.Series))
        rows.Changed = TEventItemGateway::FindInDateRange(firstDay, lastDay, changedOccurrenceFields());
    return rows;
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
    notifications->RegisterUpdatesObserver(this, eventClass, doObserve);
}

void TKoCxSchedulerStorage::LoadRange(TDateTime start, TDateTime finish)
{
    if (TDateUtils::CompareDateTime(finish, start) < 0)
        std::swap(start, finish);
    const TDaySpan months = MonthsOf(start, finish);
    const TDaySpan shown {std::max(DayOf(start), months.First), std::min(DayOf(finish), months.Last)};
    // The page asks again for the days it shows: what was let go after the first time stays so.
    if (shown == lastShown_)
        return;
    lastShown_ = shown;
    // Far days go before the new ones come as well: a full storage never holds both, and the new
    // scheduler events take the place of those let go.
    LetGoOfFarDays(shown);
    LoadDays(months, shown);
    LetGoOfFarDays(shown);
}

bool TKoCxSchedulerStorage::IsMonthLoaded(int year, int month) const
{
    return loadedDays_.Covers(
        {DayOf(TDateUtils::FirstDayOfMonth(year, month)), DayOf(TDateUtils::LastDayOfMonth(year, month))});
}

int TKoCxSchedulerStorage::DayOf(TDateTime moment)
{
    return static_cast<int>(TDateUtils::DateOf(moment));
}

TDateTime TKoCxSchedulerStorage::FinishOf(TDateTime start, TDateTime finish)
{
    return TDateUtils::IsNullDate(finish) ? start : finish;
}

TDaySpan TKoCxSchedulerStorage::DaysOf(TDateTime start, TDateTime finish)
{
    // As the range query finds an event for a day: starting on it, or before it and still running, to the
    // day of the finish's last millisecond; a finish not after the start reaches back to it. The finish is
    // placed on the date-time line once: letting go of days asks it of every event the storage holds.
    constexpr TDateTimeMSecs msecsPerDay = 86400000;
    const int first = DayOf(start);
    const TDateTimeMSecs lastMoment = TDateTimeLine::ToMSecs(FinishOf(start, finish)) - 1;
    const TDateTimeMSecs lastDay = lastMoment / msecsPerDay - (lastMoment % msecsPerDay < 0 ? 1 : 0);
    return {first, static_cast<int>(std::max<TDateTimeMSecs>(first, lastDay))};
}

TDaySpan TKoCxSchedulerStorage::MonthsOf(TDateTime first, TDateTime last)
{
    const QDate from = std::max(TDateUtils::ToQDate(first), QDate(MinYear, 1, 1));
    const QDate to = std::min(TDateUtils::ToQDate(last), QDate(MaxYear, 12, 31));
    return {DayOf(TDateUtils::FirstDayOfMonth(from.year(), from.month())),
        DayOf(TDateUtils::LastDayOfMonth(to.year(), to.month()))};
}

std::vector<TDaySpan> TKoCxSchedulerStorage::PiecesLikelyTakenIn(
    std::vector<TDaySpan> pieces, const TDaySpan& focus) const
{
    if (loadedDays_.DayCount() == 0)
        return pieces;
    const double eventsPerDay = EventsPerLoadedDay();
    double held = storage_->EventCount();
    const auto beyond = std::find_if(pieces.begin(), pieces.end(), [&](const TDaySpan& piece) {
        if (piece.DistanceTo(focus) > 0 && held >= heldEvents_)
            return true;
        held += eventsPerDay * piece.DayCount();
        return false;
    });
    pieces.erase(beyond, pieces.end());
    return pieces;
}

void TKoCxSchedulerStorage::LoadDays(const TDaySpan& span, const TDaySpan& focus)
{
    QR_ASSERT(span.First <= span.Last);
    // With no day loaded there are no events to reckon the rest of the span by: the focus comes first.
    if (loadedDays_.DayCount() == 0 && !(span == focus))
        LoadMissingDays(focus, focus, span);
    LoadMissingDays(span, focus, span);
}

void TKoCxSchedulerStorage::LoadMissingDays(
    const TDaySpan& span, const TDaySpan& focus, const TDaySpan& window)
{
    // A full storage takes in the focus only: the rest of the span is not read at all.
    const std::vector<TDaySpan> pieces = PiecesLikelyTakenIn(
        PiecesNearestFirst(
            loadedDays_.MissingIn(storage_->EventCount() >= heldEvents_ ? focus : span), focus),
        focus);
    if (pieces.empty())
        return;
    const auto [earliest, latest] = std::minmax_element(
        pieces.begin(), pieces.end(), [](const TDaySpan& a, const TDaySpan& b) { return a.First < b.First; });
    const TDateTime firstDay = earliest->First;
    const TDateTime lastDay = latest->Last;
    const TSeriesRead series = SeriesToRead(firstDay, lastDay, window);
    const TRangeRows rows = query_(firstDay, lastDay, series, !seriesWithChanged_.empty());
    TStorageUpdate update(*storage_);
    // The rows are read once: the series join the parsed ones, the single events' scheduler events wait
    // for the first piece loaded that shows them.
    std::vector<std::pair<TPlacedEvent, bool>> waiting;
    PlaceSingleEvents(*rows.Singles, firstDay, lastDay,
        [&waiting](const TPlacedEvent& placed) { waiting.emplace_back(placed, false); });
    const TChangedRows changed = rows.Changed ? ChangedRowsOf(*rows.Changed) : TChangedRows();
    if (rows.Series)
        ReadSeries(rows.Series, EventIDsOf(changed), firstDay, lastDay);
    TakeInChanged(changed, firstDay, lastDay);
    if (std::holds_alternative<TEverySeries>(series))
        seriesSpansKnownFor_
            = MonthsOf(TDateUtils::EncodeDate(MinYear, 1, 1), TDateUtils::EncodeDate(MaxYear, 12, 31));
    else if (const auto* read = std::get_if<TDateRange>(&series))
        seriesSpansKnownFor_ = {DayOf(read->First), DayOf(read->Last)};
    // The pieces of the focus are loaded whatever the storage holds, the others while it holds fewer events
    // than it keeps: those that fit surely, reckoned by the events of a loaded day, with the focus, so that
    // each series is stepped through once for them all, and the rest one by one. With no events to reckon
    // by, the focus is loaded first.
    const auto outside = std::find_if(pieces.begin(), pieces.end(),
        [&focus](const TDaySpan& piece) { return piece.DistanceTo(focus) > 0; });
    auto together = pieces.begin();
    if (EventsPerLoadedDay() == 0 && outside != pieces.begin()) {
        LoadPieces({pieces.begin(), outside}, waiting);
        together = outside;
    }
    const double eventsPerDay = EventsPerLoadedDay();
    double held = storage_->EventCount();
    auto surelyFit = together;
    for (; surelyFit != pieces.end()
         && (surelyFit < outside || held + eventsPerDay * surelyFit->DayCount() < heldEvents_);
         ++surelyFit)
        held += eventsPerDay * surelyFit->DayCount();
    if (surelyFit != together)
        LoadPieces({together, surelyFit}, waiting);
    for (auto piece = surelyFit; piece != pieces.end() && storage_->EventCount() < heldEvents_; ++piece)
        LoadPieces({piece, piece + 1}, waiting);
}

double TKoCxSchedulerStorage::EventsPerLoadedDay() const
{
    const int loadedDays = loadedDays_.DayCount();
    return loadedDays == 0 ? 0 : static_cast<double>(storage_->EventCount()) / loadedDays;
}

void TKoCxSchedulerStorage::LoadPieces(
    std::span<const TDaySpan> pieces, std::vector<std::pair<TPlacedEvent, bool>>& waiting)
{
    for (const TDaySpan& piece : pieces) {
        for (auto& [placed, put] : waiting) {
            if (!put && DaysOf(placed.Start, placed.Finish).DistanceTo(piece) == 0) {
                PutSchedulerEvent(placed, true);
                put = true;
            }
        }
    }
    // The series are expanded once over the days from the first piece to the last: the days between the
    // pieces are loaded, and the day check leaves their occurrences as they are.
    const auto [first, last] = std::minmax_element(
        pieces.begin(), pieces.end(), [](const TDaySpan& a, const TDaySpan& b) { return a.First < b.First; });
    for (auto& [eventID, series] : series_)
        AddSeriesOccurrences(eventID, series, true, first->First, last->Last);
    for (const TDaySpan& piece : pieces)
        loadedDays_.Add(piece);
}

void TKoCxSchedulerStorage::LetGoOfFarDays(const TDaySpan& focus)
{
    if (storage_->EventCount() <= heldEvents_)
        return;
    const std::vector<TDaySpan> loaded = loadedDays_.Spans();
    // Reckoned by the days: the events of a day are not counted one by one. Half of what the storage keeps
    // stays, so that showing the next months takes in more before the next time.
    const double eventsPerDay = EventsPerLoadedDay();
    double held = storage_->EventCount();
    std::vector<TDaySpan> far = PiecesNearestFirst(loaded, focus);
    std::reverse(far.begin(), far.end());
    bool dropped = false;
    for (const TDaySpan& piece : far) {
        if (held <= heldEvents_ / 2 || piece.DistanceTo(focus) == 0)
            break;
        held -= eventsPerDay * piece.DayCount();
        loadedDays_.Remove(piece);
        dropped = true;
    }
    if (!dropped)
        return;
    // The storage frees what no kept day shows in one pass over its events, then the index lets go of what
    // the storage no longer holds in one pass over its records, reading no event.
    TStorageUpdate update(*storage_);
    storage_->DeleteEvents([this](const SchedulerEvent& event) {
        return !loadedDays_.Touches(DaysOf(event.Start(), event.Finish()));
    });
    index_.RemoveIf([this](const SchedulerEvent* event) { return !storage_->HasEventAt(event); });
}

TDateRangeDynArray TKoCxSchedulerStorage::GetLoadedRanges() const
{
    TDateRangeDynArray ranges;
    for (const TDaySpan& span : loadedDays_.Spans())
        ranges.append({static_cast<TDateTime>(span.First), static_cast<TDateTime>(span.Last)});
    return ranges;
}

void TKoCxSchedulerStorage::AddEventOccurrences(TEvent& event, bool dayCheck, TDateTime first, TDateTime last)
{
    if (event.IsRecurring()) {
        // Parsed by FollowSeries before, unless it is in the recycle bin.
        if (const auto found = series_.find(event.GetID()); found != series_.end())
            AddSeriesOccurrences(event.GetID(), found->second, dayCheck, first, last);
        return;
    }
    const TPlacedEvent placed = PlacementOf(event);
    if (DaysOf(placed.Start, placed.Finish).DistanceTo({DayOf(first), DayOf(last)}) == 0)
        PutSchedulerEvent(placed, dayCheck);
}

void TKoCxSchedulerStorage::PlaceSingleEvents(IDataSetSource& rows, TDateTime first, TDateTime last,
    const std::function<void(const TPlacedEvent&)>& placeEvent)
{
    const TField& id = rows.FieldByName(TEvent::ClassType().GetIDFieldName());
    const TField& start = rows.FieldByName(EventColumns::StartTime);
    const TField& finish = rows.FieldByName(EventColumns::EndTime);
    const TField& content = rows.FieldByName(EventColumns::Content);
    const TField& place = rows.FieldByName(EventColumns::Place);
    const TField& wholeDay = rows.FieldByName(EventColumns::WholeDayFlag);
    const TField& color = rows.FieldByName(EventColumns::Color);
    const TField& attachment = rows.FieldByName(EventColumns::AttachmentFlag);
    const TField& remindType = rows.FieldByName(EventColumns::RemindType);
    const TDaySpan days {DayOf(first), DayOf(last)};
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // A Null colour is no colour, as the record reads it.
        const int storedColor = color.IsNull() ? NullInteger : color.AsInteger();
        const TPlacedEvent placed {id.AsInteger(), NullDate,
            ShownValuesOf(content.AsString(), place.AsString(), wholeDay.AsBoolean(), storedColor,
                attachment.AsBoolean(), static_cast<TRemindType>(remindType.AsInteger())),
            TDomainObject::GetAsDateTime(start), TDomainObject::GetAsDateTime(finish)};
        if (DaysOf(placed.Start, placed.Finish).DistanceTo(days) == 0)
            placeEvent(placed);
    }
}

TKoCxSchedulerStorage::TPlacedEvent TKoCxSchedulerStorage::PlacementOf(const TEvent& event)
{
    return {event.GetID(), NullDate, ShownValuesOf(event), event.GetStartTime(), event.GetEndTime()};
}

void TKoCxSchedulerStorage::AddSeriesOccurrences(
    int eventID, TKnownSeries& series, bool dayCheck, TDateTime first, TDateTime last)
{
    const TDaySpan days {DayOf(first), DayOf(last)};
    // The series keeps its record of events, looked up once.
    const auto events = [&]() -> TSchedulerEventIndex::TRecordEvents& {
        if (series.Events == nullptr)
            series.Events = &index_.Of(eventID);
        return *series.Events;
    };
    // A changed occurrence shows on the days it was moved to, whichever days the rule scheduled it on.
    for (const TChangedOccurrence& changed : series.Changed) {
        if (changed.Days.DistanceTo(days) > 0 || (dayCheck && loadedDays_.Contains(changed.Days.First)))
            continue;
        PutSchedulerEvent(events().Slot(KeyOf(changed.Scheduled)), changed.Scheduled, changed.Look,
            changed.Start, changed.Finish);
    }
    const IRecurrenceInfo& rule = *series.Rule;
    const TDateTime lastEnd = TDateUtils::AddMinutes(rule.GetRangeEndDate() + 1, series.DurationMinutes);
    if (rule.GetRangeStartDate() > last
        || (rule.GetRangeType() != rrtNoEnd && TDateUtils::CompareDateTime(lastEnd, first) <= 0))
        return;
    ForEachOccurrenceInRange(*series.Pattern, series.SearchStart, *series.Rule, series.Deleted, first, last,
        [&](const TEventOccurrence& occurrence) {
            const TDateTime scheduled = occurrence.ScheduledTime;
            if ((dayCheck && loadedDays_.Contains(DayOf(scheduled))) || IsChanged(series, scheduled))
                return;
            PutSchedulerEvent(
                events().Slot(KeyOf(scheduled)), scheduled, series.Look, scheduled, occurrence.EndTime);
        });
}

void TKoCxSchedulerStorage::PutSchedulerEvent(const TPlacedEvent& placed, bool dayCheck)
{
    if (dayCheck && loadedDays_.Contains(DayOf(placed.Start)))
        return;
    PutSchedulerEvent(index_.Slot(placed.EventID, KeyOf(placed.Scheduled)), placed.Scheduled,
        LookOf(placed.EventID, placed.Values), placed.Start, placed.Finish);
}

void TKoCxSchedulerStorage::PutSchedulerEvent(SchedulerEvent*& slot, TDateTime scheduled,
    const SchedulerEventLookPointer& look, TDateTime start, TDateTime finish)
{
    if (slot == nullptr)
        slot = storage_->CreateEvent();
    SchedulerEvent* target = slot;
    if (updateRunning_)
        touched_.insert(target);
    target->SetLook(look);
    target->SetTimes(start, FinishOf(start, finish));
    // The one value an occurrence has of its own; a single event's stays Null.
    if (!TDateUtils::IsNullDate(scheduled))
        target->SetCustomValue(scheduledTimeField_, scheduled);
}

SchedulerEventLookPointer TKoCxSchedulerStorage::LookOf(int eventID, const TShownValues& values) const
{
    SchedulerEventLookPointer look(new SchedulerEventLook);
    look->caption = values.Content;
    look->location = values.Place;
    look->allDay = values.WholeDay;
    look->labelColor = values.Color;
    look->state = SchedulerEventState::Busy;
    look->customValues.resize(storage_->CustomFieldCount());
    look->customValues[eventIDField_] = eventID;
    look->customValues[attachmentFlagField_] = values.Attachment;
    look->customValues[reminderFlagField_] = values.Reminding;
    return look;
}

TKoCxSchedulerStorage::TShownValues TKoCxSchedulerStorage::ShownValuesOf(const IEventInfo& source)
{
    return ShownValuesOf(source.GetContent(), source.GetPlace(), source.GetWholeDayFlag(), source.GetColor(),
        source.GetAttachmentFlag(), source.GetRemindType());
}

TKoCxSchedulerStorage::TShownValues TKoCxSchedulerStorage::ShownValuesOf(const QString& content,
    const QString& place, bool wholeDay, int storedColor, bool attachment, TRemindType remindType)
{
    return {content, place, wholeDay, TGraphicsUtils::FromStoredColor(storedColor), attachment,
        remindType != rmtNone};
}

bool TKoCxSchedulerStorage::IsChanged(const TKnownSeries& series, TDateTime scheduled)
{
    const TSameDateTime sameTime(scheduled);
    return std::any_of(series.Changed.begin(), series.Changed.end(),
        [&sameTime](const TChangedOccurrence& changed) { return sameTime(changed.Scheduled); });
}

TKoCxSchedulerStorage::TChangedRows TKoCxSchedulerStorage::ChangedRowsOf(IDataSetSource& rows)
{
    const TField& eventID = rows.FieldByName(QStringLiteral("C_EventID"));
    const TField& scheduled = rows.FieldByName(QStringLiteral("C_ScheduledTime"));
    const TField& start = rows.FieldByName(EventColumns::StartTime);
    const TField& finish = rows.FieldByName(EventColumns::EndTime);
    const TField& wholeDay = rows.FieldByName(EventColumns::WholeDayFlag);
    const TField& content = rows.FieldByName(EventColumns::Content);
    const TField& place = rows.FieldByName(EventColumns::Place);
    const TField& color = rows.FieldByName(EventColumns::Color);
    const TField& attachment = rows.FieldByName(EventColumns::AttachmentFlag);
    const TField& remindType = rows.FieldByName(EventColumns::RemindType);
    const auto useOwn = [&rows](TEventItemGroup group) -> const TField& {
        return rows.FieldByName(TEventItem::UseOwnFieldName(group));
    };
    const TField& ownTimes = useOwn(TEventItemGroup::TimeSetting);
    const TField& ownContent = useOwn(TEventItemGroup::Content);
    const TField& ownPlace = useOwn(TEventItemGroup::Place);
    const TField& ownColor = useOwn(TEventItemGroup::LabelAndColor);
    const TField& ownAttachment = useOwn(TEventItemGroup::Attachments);
    const TField& ownRemind = useOwn(TEventItemGroup::RemindSetting);
    TChangedRows changed;
    changed.reserve(static_cast<size_t>(rows.GetDataSet().RecordCount()));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TChangedRow& row = changed.emplace_back();
        row.EventID = eventID.AsInteger();
        row.Scheduled = TDomainObject::GetAsDateTime(scheduled);
        row.Times = ownValue(ownTimes, [&] {
            return TChangedRow::TOwnTimes {TDomainObject::GetAsDateTime(start),
                TDomainObject::GetAsDateTime(finish), wholeDay.AsBoolean()};
        });
        row.Content = ownValue(ownContent, [&] { return content.AsString(); });
        row.Place = ownValue(ownPlace, [&] { return place.AsString(); });
        // A Null colour is no colour, as the record reads it.
        row.Color = ownValue(ownColor, [&] { return color.IsNull() ? NullInteger : color.AsInteger(); });
        row.Attachment = ownValue(ownAttachment, [&] { return attachment.AsBoolean(); });
        row.Remind = ownValue(ownRemind, [&] { return static_cast<TRemindType>(remindType.AsInteger()); });
    }
    return changed;
}

std::vector<int> TKoCxSchedulerStorage::EventIDsOf(const TChangedRows& changed)
{
    std::vector<int> eventIDs;
    eventIDs.reserve(changed.size());
    for (const TChangedRow& row : changed)
        eventIDs.push_back(row.EventID);
    std::sort(eventIDs.begin(), eventIDs.end());
    eventIDs.erase(std::unique(eventIDs.begin(), eventIDs.end()), eventIDs.end());
    return eventIDs;
}

void TKoCxSchedulerStorage::TakeInChanged(TKnownSeries& series, const TChangedRow& row) const
{
    // Rows of a series that says it has no changed occurrences are not its.
    if (!series.HasChanged || series.Deleted.Contains(row.Scheduled))
        return;
    const TChangedRow::TOwnTimes times = row.Times.value_or(TChangedRow::TOwnTimes {row.Scheduled,
        TDateUtils::AddMinutes(row.Scheduled, std::max<qint64>(series.DurationMinutes, 0)),
        series.Values.WholeDay});
    // An occurrence moved and changed in nothing else shares the series' look; for the groups it does not
    // keep for itself it takes its series' values.
    SchedulerEventLookPointer look = series.Look;
    if (row.Content || row.Place || row.Color || row.Attachment || row.Remind
        || times.WholeDay != series.Values.WholeDay) {
        TShownValues values = series.Values;
        values.WholeDay = times.WholeDay;
        values.Content = row.Content.value_or(values.Content);
        values.Place = row.Place.value_or(values.Place);
        if (row.Color)
            values.Color = TGraphicsUtils::FromStoredColor(*row.Color);
        values.Attachment = row.Attachment.value_or(values.Attachment);
        if (row.Remind)
            values.Reminding = *row.Remind != rmtNone;
        if (!(values == series.Values))
            look = LookOf(row.EventID, values);
    }
    TChangedOccurrence occurrence {
        row.Scheduled, times.Start, times.Finish, DaysOf(times.Start, times.Finish), std::move(look)};
    // Read again with days loaded again, or with others it runs into.
    const TSameDateTime sameTime(row.Scheduled);
    const auto known = std::find_if(series.Changed.begin(), series.Changed.end(),
        [&sameTime](const TChangedOccurrence& changed) { return sameTime(changed.Scheduled); });
    if (known != series.Changed.end())
        *known = std::move(occurrence);
    else
        series.Changed.push_back(std::move(occurrence));
}

TKoCxSchedulerStorage::TSeriesSpan TKoCxSchedulerStorage::SpanOf(TEvent& series)
{
    const TEventTaskRecurrence& rule = series.GetRecurrenceInfo();
    const TDateTime start = rule.GetRangeStartDate();
    const TDateTime end = rule.GetRangeEndDate();
    constexpr TDateTime never = std::numeric_limits<TDateTime>::infinity();
    // A range with no start shows nothing; one with no end date runs on for ever; the last occurrence
    // starts on the end date at the latest.
    TSeriesSpan span {never, never};
    if (!TDateUtils::IsNullDate(start)) {
        const bool endless = rule.GetRangeType() == rrtNoEnd || TDateUtils::IsNullDate(end);
        span.From = start;
        const qint64 minutes = TDateUtils::MinutesBetween(series.GetEndTime(), series.GetStartTime());
        span.Before = endless
            ? never
            : static_cast<TDateTime>(DaysOf(end, TDateUtils::AddMinutes(end + 1, minutes)).Last + 1);
    }
    return span;
}

TKoCxSchedulerStorage::TSeriesRead TKoCxSchedulerStorage::SeriesToRead(
    TDateTime firstDay, TDateTime lastDay, const TDaySpan& window) const
{
    const TDaySpan days {DayOf(firstDay), DayOf(lastDay)};
    const TDaySpan& known = seriesSpansKnownFor_;
    if (known.DayCount() > 0 && known.First <= days.First && days.Last <= known.Last) {
        QList<int> eventIDs;
        // Once every series known is parsed, none is left to read.
        if (series_.size() == seriesSpans_.size())
            return eventIDs;
        for (const auto& [eventID, span] : seriesSpans_) {
            if (span.Shows(firstDay, lastDay) && !series_.contains(eventID))
                eventIDs.append(eventID);
        }
        return eventIDs;
    }
    // Beyond the window of the first load every series is read, once: no later load has to look for
    // series again.
    if (known.DayCount() == 0)
        return TDateRange {static_cast<TDateTime>(std::min(window.First, days.First)),
            static_cast<TDateTime>(std::max(window.Last, days.Last))};
    return TEverySeries {};
}

void TKoCxSchedulerStorage::ReadSeries(
    const IDataSetSourcePtr& rows, const std::vector<int>& withChanged, TDateTime firstDay, TDateTime lastDay)
{
    rows->First();
    if (rows->Eof())
        return;
    // One event follows the cursor through the rows.
    const auto event = DomainCast<TEvent>(TEvent::ClassType().CreateOnSource(rows, false, false, true));
    for (; !rows->Eof(); rows->Next()) {
        const int eventID = event->GetID();
        // A parsed series, and the days of one read before, follow its saves.
        if (series_.contains(eventID))
            continue;
        auto span = seriesSpans_.find(eventID);
        if (span == seriesSpans_.end()) {
            span = seriesSpans_.emplace(eventID, SpanOf(*event)).first;
            if (event->GetHasSpecialItem())
                seriesWithChanged_.insert(eventID);
        }
        if (span->second.Shows(firstDay, lastDay)
            || std::binary_search(withChanged.begin(), withChanged.end(), eventID))
            series_.emplace(eventID, SeriesOf(*event));
    }
}

void TKoCxSchedulerStorage::TakeInChanged(const TChangedRows& changed, TDateTime firstDay, TDateTime lastDay)
{
    // Each row goes where its series is; the series not parsed are read by their keys together first.
    std::vector<int> unparsed;
    for (const TChangedRow& row : changed) {
        if (const auto found = series_.find(row.EventID); found != series_.end())
            TakeInChanged(found->second, row);
        else
            unparsed.push_back(row.EventID);
    }
    if (unparsed.empty())
        return;
    std::sort(unparsed.begin(), unparsed.end());
    unparsed.erase(std::unique(unparsed.begin(), unparsed.end()), unparsed.end());
    ReadSeries(
        TEventGateway::FindSeriesOf(TQueryKind::ReadOnly, QList<int>(unparsed.begin(), unparsed.end())),
        unparsed, firstDay, lastDay);
    for (const TChangedRow& row : changed) {
        if (!std::binary_search(unparsed.begin(), unparsed.end(), row.EventID))
            continue;
        if (const auto found = series_.find(row.EventID); found != series_.end())
            TakeInChanged(found->second, row);
    }
}

TKoCxSchedulerStorage::TKnownSeries TKoCxSchedulerStorage::SeriesOf(TEvent& series) const
{
    TKnownSeries known;
    // A detached copy: the rule is stepped through many times, and outlives the row.
    known.Rule = std::make_unique<TRecurrenceInfo>(&series.GetRecurrenceInfo());
    known.Pattern = TRecurrencePatternFactory::CreatePattern(*known.Rule);
    known.SearchStart = known.Pattern->GetSearchStart();
    known.Deleted = series.GetDeletedOccurrences();
    known.HasChanged = series.GetHasSpecialItem();
    known.Values = ShownValuesOf(series);
    known.Look = LookOf(series.GetID(), known.Values);
    known.DurationMinutes = TDateUtils::MinutesBetween(series.GetEndTime(), series.GetStartTime());
    // The occurrence that shows the bell is found from the rule when an occurrence is painted: few are.
    return known;
}

void TKoCxSchedulerStorage::FollowSeries(TEvent& event, bool deleted)
{
    bells_.remove(event.GetID());
    seriesWithChanged_.erase(event.GetID());
    if (deleted || event.GetDeletedFlag() || !event.IsRecurring()) {
        seriesSpans_.erase(event.GetID());
        series_.erase(event.GetID());
        return;
    }
    seriesSpans_.insert_or_assign(event.GetID(), SpanOf(event));
    if (event.GetHasSpecialItem())
        seriesWithChanged_.insert(event.GetID());
    TKnownSeries& known = series_.insert_or_assign(event.GetID(), SeriesOf(event)).first->second;
    if (!event.GetHasSpecialItem())
        return;
    for (const TChangedRow& row :
        ChangedRowsOf(*TEventItemGateway::FindOfEvents({event.GetID()}, changedOccurrenceFields())))
        TakeInChanged(known, row);
}

TDateTime TKoCxSchedulerStorage::Now()
{
    // Asked for every event painted that shows a reminder: the time-zone look-up of Now() would cost more
    // than the rest of the painting.
    return TDateUtils::FromQDateTime(Clock::Current().NowAtOffset());
}

std::optional<TDateTime> TKoCxSchedulerStorage::KnownBellOccurrence(int eventID) const
{
    const auto found = bells_.constFind(eventID);
    if (found == bells_.constEnd() || TDateUtils::CompareDateTime(Now(), found->Until) >= 0)
        return std::nullopt;
    return found->Scheduled;
}

TDateTime TKoCxSchedulerStorage::BellOccurrenceOf(TEvent& event) const
{
    // Kept per series: every month loaded later asks again, and the search runs from the rule's start.
    if (const std::optional<TDateTime> known = KnownBellOccurrence(event.GetID()))
        return *known;
    return KeepBell(event.GetID(),
        BellAt(event.GetCurrentOrNextOccurrence(Now()), TEventTaskUtils::GetDurationMinutes(event)));
}

TKoCxSchedulerStorage::TBell TKoCxSchedulerStorage::BellAt(TDateTime scheduled, qint64 durationMinutes)
{
    TBell bell;
    bell.Scheduled = scheduled;
    if (!TDateUtils::IsNullDate(scheduled))
        bell.Until = TDateUtils::AddMinutes(scheduled, std::max<qint64>(durationMinutes, 0));
    return bell;
}

TDateTime TKoCxSchedulerStorage::KeepBell(int eventID, const TBell& bell) const
{
    bells_.insert(eventID, bell);
    return bell.Scheduled;
}

TDateTime TKoCxSchedulerStorage::BellOccurrence(int eventID) const
{
    if (const std::optional<TDateTime> known = KnownBellOccurrence(eventID))
        return *known;
    // None found yet, or it passed while the page stayed open: a parsed series finds it from its rule,
    // another from its stored record.
    if (const auto found = series_.find(eventID); found != series_.end()) {
        const TKnownSeries& series = found->second;
        return KeepBell(eventID,
            BellAt(CurrentOrNextOccurrence(*series.Pattern, series.SearchStart, series.Rule->GetStartTime(),
                       series.Deleted, Now()),
                series.DurationMinutes));
    }
    const auto event = TDomainObject::Create<TEvent>(eventID, false);
    return BellOccurrenceOf(*event);
}

qint64 TKoCxSchedulerStorage::KeyOf(TDateTime scheduledTime)
{
    if (TDateUtils::IsNullDate(scheduledTime))
        return TSchedulerEventIndex::Single;
    return qRound64(scheduledTime * 86400000.0);
}

SchedulerEvent* TKoCxSchedulerStorage::FindSchedulerEvent(int eventID, TDateTime scheduledTime) const
{
    return index_.Find(eventID, KeyOf(scheduledTime));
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

void TKoCxSchedulerStorage::ObjectsUpdated(const TDomainClass& domainClass, const TUpdatedRecords& records)
{
    (void)domainClass;
    const TStorageUpdate update(*storage_);
    records.ForEach([this](TDomainObject& record) { ObjectUpdated(record); });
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
    index_.Remove(GetEventID(*event), KeyOf(GetScheduledTime(*event)));
    touched_.remove(event);
    storage_->DeleteEvent(event);
}

int TKoCxSchedulerStorage::GetEventID(const SchedulerEvent& event) const
{
    const QVariant& value = event.CustomValue(eventIDField_);
    return value.isValid() ? value.toInt() : NullInteger;
}

TDateTime TKoCxSchedulerStorage::GetScheduledTime(const SchedulerEvent& event) const
{
    const QVariant& value = event.CustomValue(scheduledTimeField_);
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
