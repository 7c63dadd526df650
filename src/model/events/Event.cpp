/*
 * Implements a calendar event on top of the base it shares with tasks: the deleted and changed
 * occurrences of a series, the events made from a contact's days, and the steps of a dismissed
 * reminder. Both occurrence lists are built on first use and hold their edits until PrepareData
 * carries them to the row, the deleted ones as text and the changed ones as a flag. Clearing the
 * modified state or moving to another row drops the lists, so a reference into them must not be
 * kept across either. Searches for an occurrence take the base's answer and then step over deleted
 * ones.
 */
#include "events/Event.h"

#include "Clock.h"
#include "KoMultiLang.h"
#include "events/EventGateway.h"
#include "events/EventItem.h"
#include "events/EventItemMapper.h"
#include "events/EventMapper.h"
#include "events/EventOccurrences.h"
#include "events/EventTaskLabel.h"
#include "events/EventTaskUtils.h"
#include "qrFormat.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"
#include "records/InfoTypeRegistry.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/RecurrenceTypes.h"

namespace
{

const QString kHasSpecialItem = QStringLiteral("C_HasSpecialItem");
const QString kDeletedEventItems = QStringLiteral("C_DeletedEventItems");
const QString kAnniversaryContactID = QStringLiteral("C_AnniversaryContactID");
const QString kAnniversaryType = QStringLiteral("C_AnniversaryType");

// The predefined labels a new event and the contacts' events carry.
constexpr int kFirstEventLabelID = 1;
constexpr int kBirthdayLabelID = 9;
constexpr int kAnniversaryLabelID = 10;
// How many years ahead a contact's event is counted when its end is set.
constexpr int kAnniversaryOccurrences = 100;
constexpr qint64 kMinutesPerDay = 1440;

// What can be asked about events as a type, without an instance: the column that serves as the
// name, the type's GUID, its images and shortcuts.
class TEventClass : public TDomainClassOf<TEvent, TInfoClass>
{
public:
    using TDomainClassOf::TDomainClassOf;
    QString GetNameFieldName() const override { return EventColumns::Content; }
    QUuid GetInfoTypeGUID() const override
    {
        return QUuid::fromString(u"{F5E19E90-33F6-4115-92E6-075576E1DC86}");
    }
    int GetImageIndex() const override { return 26; }
    int GetAllInfosImageIndex() const override { return 26; }
    int GetAllInfosSelectedImageIndex() const override { return 26; }
    QString GetShowShortCut() const override { return QStringLiteral("Ctrl+4"); }
    QString GetNewShortCut() const override { return QStringLiteral("Shift+Ctrl+E"); }
};

} // namespace

const TInfoClass& TEvent::ClassType()
{
    // Built on the first call and shared afterwards, so callers may keep the reference and compare
    // by it.
    static const TEventClass domainClass(QStringLiteral("TEvent"));
    return domainClass;
}

// ---- columns

bool TEvent::GetHasSpecialItem() const
{
    return FieldByName(kHasSpecialItem).AsBoolean();
}

void TEvent::SetHasSpecialItem(bool value)
{
    FieldByName(kHasSpecialItem).SetAsBoolean(value);
}

int TEvent::GetAnniversaryContactID() const
{
    return GetAsInteger(kAnniversaryContactID);
}

void TEvent::SetAnniversaryContactID(int value)
{
    SetAsInteger(kAnniversaryContactID, value);
}

int TEvent::GetAnniversaryType() const
{
    return FieldByName(kAnniversaryType).AsInteger();
}

void TEvent::SetAnniversaryType(int value)
{
    FieldByName(kAnniversaryType).SetAsInteger(value);
}

QString TEvent::GetDeletedEventItemsText() const
{
    return FieldByName(kDeletedEventItems).AsString();
}

void TEvent::SetDeletedEventItemsText(const QString& text)
{
    StoreTrimmedText(FieldByName(kDeletedEventItems), text);
}

// ---- occurrences

bool TEvent::IsDeletedOccurrence(TDateTime scheduled)
{
    return GetDeletedOccurrences().Contains(scheduled);
}

void TEvent::AddDeletedOccurrence(TDateTime scheduled)
{
    GetDeletedOccurrences().Add(scheduled);
}

bool TEvent::IsChangedOccurrence(TDateTime scheduled)
{
    // Loads the list if needed but adds nothing to it, unlike GetChangedOccurrence, which code
    // that merely wants to look must avoid.
    return GetSpecialItems().Exists(scheduled);
}

TEventItem* TEvent::FindChangedOccurrence(TDateTime scheduled)
{
    return GetSpecialItems().Find(scheduled);
}

TEventItem& TEvent::GetChangedOccurrence(TDateTime scheduled)
{
    return GetSpecialItems().GetOrCreate(scheduled);
}

TSpecialEventItems& TEvent::GetSpecialItems()
{
    // A new event has no stored ID to look up changed occurrences by, so its list is made without
    // one.
    if (!specialItems_) {
        specialItems_ = IsNew() ? std::make_unique<TSpecialEventItems>()
                                : std::make_unique<TSpecialEventItems>(GetID(), this);
    }
    return *specialItems_;
}

TDeletedEventItems& TEvent::GetDeletedOccurrences()
{
    // The column is parsed once, here. From then on the list is the current state and the column
    // lags behind until PrepareData, so text set directly in the column does not reach a list
    // already built.
    if (!deleted_)
        deleted_ = std::make_unique<TDeletedEventItems>(IsNew() ? QString() : GetDeletedEventItemsText());
    return *deleted_;
}

TDateTime TEvent::GetOccurrenceStartTime() const
{
    return TDateUtils::TimeOf(GetStartTime());
}

qint64 TEvent::GetOccurrenceDuration() const
{
    return TEventTaskUtils::GetDurationMinutes(*this);
}

void TEvent::SetOccurrenceStartTime(TDateTime value)
{
    if (!IsRecurring())
        return;
    // Read before the start moves, so that the old length can be put back afterwards. An
    // occurrence from 9:00 to 10:30 lasts 90 minutes; moved to 14:00 it ends at 15:30.
    const qint64 duration = GetOccurrenceDuration();
    const TDateTime rangeStart = GetRecurrenceInfo().GetRangeStartDate();
    // Without a range start there is no day to combine with, so the time of day is stored alone.
    // RangeStartChanged comes back here once the range start is set and adds the day.
    SetStartTime(TDateUtils::IsNullDate(rangeStart) ? TDateUtils::TimeOf(value)
                                                    : TDateUtils::CombineDateAndTime(rangeStart, value));
    SetOccurrenceDuration(duration);
}

void TEvent::SetOccurrenceDuration(qint64 minutes)
{
    // The end is counted from the stored start, so the start has to be there already; a single
    // event, or a series without a start, is left as it is.
    const TDateTime start = GetStartTime();
    if (IsRecurring() && !TDateUtils::IsNullDate(start))
        SetEndTime(TDateUtils::AddMinutes(start, minutes));
}

const TDomainClass& TEvent::GetLabelClass() const
{
    return TEventLabel::ClassType();
}

TDateTime TEvent::GetNextOccurrenceAfter(TDateTime moment) const
{
    return SkipDeleted(TEventTaskBase::GetNextOccurrenceAfter(moment));
}

TDateTime TEvent::GetCurrentOrNextOccurrence(TDateTime moment) const
{
    return SkipDeleted(TEventTaskBase::GetCurrentOrNextOccurrence(moment));
}

TDateTime TEvent::SkipDeleted(TDateTime occurrence) const
{
    // The getter is not const because it may build the list. The cast lets const searches use it,
    // and the member it fills is mutable; even a const search can therefore change this object.
    auto* self = const_cast<TEvent*>(this);
    const TDeletedEventItems& deleted = self->GetDeletedOccurrences();
    if (TDateUtils::IsNullDate(occurrence) || !deleted.Contains(occurrence))
        return occurrence;
    // Reached only for an occurrence found in the deleted list, so the pattern is not touched for
    // a null date or an ordinary hit. In a weekly series on the 3rd, 10th and 17th with the 10th
    // deleted, a search after the 3rd arrives here with the 10th and should end at the 17th.
    const TRecurrencePatternBase& pattern = *GetPattern();
    return SkipDeletedOccurrences(
        pattern, pattern.GetSearchStart(), GetOccurrenceStartTime(), deleted, occurrence);
}

void TEvent::UpdateWholeDayFlag()
{
    const TDateTime start = GetStartTime();
    const TDateTime end = GetEndTime();
    // Equal start and end mean a moment, even at midnight, so this case is settled before the base
    // applies its own rule. The flag is written only when it is set, which leaves other rows
    // untouched.
    if (!TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end)
        && TDateUtils::SameDateTime(start, end)) {
        if (GetWholeDayFlag())
            SetWholeDayFlag(false);
        return;
    }
    TEventTaskBase::UpdateWholeDayFlag();
}

// ---- state and saving

bool TEvent::GetModified() const
{
    // Edits in the lists are not in the row yet, so without them a save could miss an occurrence
    // that was only just deleted. A list that was never loaded has no edits and is not loaded for
    // the question.
    return TEventTaskBase::GetModified() || (deleted_ && deleted_->IsModified())
        || (specialItems_ && specialItems_->IsModified());
}

void TEvent::SetModified(bool value)
{
    TEventTaskBase::SetModified(value);
    // The lists have to go as well: a modified one left behind would make GetModified return true
    // again. Edits not yet written are lost with them.
    if (!value)
        FreeOccurrenceLists();
}

void TEvent::PrepareData()
{
    TEventTaskBase::PrepareData();
    if (!GetModified())
        return;
    // Both lists are keyed by the times at which the old rule placed its occurrences, and under a
    // new rule those could match nothing or the wrong one. This must come before the writes below,
    // so that the emptied lists reach the row in the same save.
    if (IsRecurrenceChanged()) {
        GetDeletedOccurrences().Clear();
        GetSpecialItems().MarkAllDeleted();
        SetNextRemindTime(NullDate);
    }
    if (deleted_ && deleted_->IsModified())
        SetDeletedEventItemsText(deleted_->GetText());
    // TChangedOccurrenceTimes::Find and the gateway's queries rely on this flag instead of reading
    // the items, so it has to follow the list; a false value would hide changed occurrences from
    // them.
    if (specialItems_ && specialItems_->IsModified())
        SetHasSpecialItem(specialItems_->GetCount() > 0);
}

void TEvent::InitNewRecord()
{
    TEventTaskBase::InitNewRecord();
    SetHasSpecialItem(false);
    SetAnniversaryType(atNone);
    SetLabelID(kFirstEventLabelID);
    SetColor(kDefaultLabelColor);
    SetWholeDayFlag(false);
    // With a start of 10:30 the new event ends at 11:00 and its reminder is set for 10:00.
    const TDateTime start = TDateUtils::GetNextHalfHour();
    SetStartTime(start);
    SetEndTime(TDateUtils::AddMinutes(start, 30));
    SetRemindType(rmtBeforeStart);
    SetRemindBeforeMinutes(30);
}

void TEvent::Initialize()
{
    TEventTaskBase::Initialize();
    // Whoever changes the range start, the start and end columns move along, since for a series
    // they describe the first occurrence.
    AddFieldChangeHandler(
        RecurrenceColumns::StartDate, TFieldChangeHandler(this, &TEvent::RangeStartChanged));
}

void TEvent::RowChanged()
{
    TEventTaskBase::RowChanged();
    // The lists belong to the row just left; kept, they would pass for the occurrences of the next
    // one.
    FreeOccurrenceLists();
}

std::unique_ptr<TRecurrenceInfo> TEvent::CreateRecurrenceSnapshot() const
{
    return std::make_unique<TRecurrenceInfo>(&GetRecurrenceInfo());
}

void TEvent::UpdateNextRemindTime()
{
    // The reminders compute the due moment of a series themselves.
    if (!IsRecurring())
        TEventTaskBase::UpdateNextRemindTime();
}

void TEvent::RangeStartChanged()
{
    // Keeps the time of day and changes the day: a series starting on 3 May at 9:00 whose range
    // start becomes 10 May then starts on 10 May at 9:00, with its end following by the duration.
    if (IsRecurring())
        SetOccurrenceStartTime(GetOccurrenceStartTime());
}

void TEvent::FreeOccurrenceLists()
{
    deleted_.reset();
    specialItems_.reset();
}

// ---- birthday and anniversary events

TDomainPtr<TEvent> TEvent::CreateForAnniversary(int contactID, int anniversaryType, bool editable)
{
    // The query serves only to find the ID; the event itself is then loaded by it. Should several
    // rows match, the first is taken.
    const IDataSetSourcePtr found
        = TEventGateway::FindAnniversaryEvent(contactID, anniversaryType, true, TQueryKind::ReadOnly);
    found->First();
    if (found->Eof()) {
        auto event = Create<TEvent>(NullInteger, editable);
        event->SetAnniversaryContactID(contactID);
        event->SetAnniversaryType(anniversaryType);
        return event;
    }
    // One from the recycle bin comes back rather than a second one being made.
    auto event = Create<TEvent>(found->FieldByName(QStringLiteral("C_ID")).AsInteger(), editable);
    // Changes the loaded event only; it leaves the recycle bin in the file when the caller saves.
    event->SetDeletedFlag(false);
    return event;
}

TDomainPtr<TEvent> TEvent::CreateAnniversaryEvent(
    const IEventContact& contact, int anniversaryType, qint64 remindBeforeMinutes, bool editable)
{
    auto event = CreateForAnniversary(contact.GetContactID(), anniversaryType, editable);
    // An event the file already has keeps the groups it is in.
    if (event->IsNew()) {
        const TDefaultFolderInfo folder
            = TInfoTypeMgr::GetInstance()->GetDefaultFolderInfo(ClassType().GetInfoTypeID());
        event->GetFolders().AddFolder(folder.ID, folder.Name, true);
    }
    event->FillAnniversaryEvent(contact, anniversaryType, remindBeforeMinutes);
    return event;
}

void TEvent::FillAnniversaryEvent(
    const IEventContact& contact, int anniversaryType, qint64 remindBeforeMinutes)
{
    // Below, whatever is not a birthday is filled as an anniversary, so another type must not get
    // past here.
    QR_ASSERT(anniversaryType == atBirthday || anniversaryType == atAnniversary);
    const bool birthday = anniversaryType == atBirthday;
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    SetAnniversaryContactID(contact.GetContactID());
    SetContent(Format(birthday ? texts->GetRemindingBirthdayEventContentFmt()
                               : texts->GetRemindingAnniversaryEventContentFmt(),
        {contact.GetFullName()}));
    SetLabelID(birthday ? kBirthdayLabelID : kAnniversaryLabelID);
    TEventTaskRecurrence& rule = GetRecurrenceInfo();
    rule.SetCalendarID(birthday ? contact.GetBirthdayCalendarID() : contact.GetAnniversaryCalendarID());
    rule.SetRangeStartDate(birthday ? contact.GetBirthday() : contact.GetAnniversary());
    SetRemindType(rmtBeforeStart);
    SetRemindBeforeMinutes(remindBeforeMinutes);
    rule.SetRecurrenceType(rtAnnually);
    rule.SetAnnualSubPattern(mspSameDay);
    rule.SetFrequency(1);
    rule.SetOccurrences(kAnniversaryOccurrences);
    rule.SetRangeType(rrtNoEnd);
    // The pattern is asked last, when calendar, start, type and frequency are in place for it to
    // count with. The series still has no end: for rrtNoEnd the gateway's range condition accepts
    // a series whatever its end date.
    rule.SetRangeEndDate(GetPattern()->GetNthOccurrence(kAnniversaryOccurrences, rule.GetRangeStartDate()));
    // The length goes first because the next call reads it back and keeps it while moving the
    // start to midnight of the range start. For 15 May the event runs from 15 May 0:00 to 16 May
    // 0:00.
    SetOccurrenceDuration(kMinutesPerDay);
    SetOccurrenceStartTime(0);
}

// ---- reminder steps

void TEvent::AdvanceReminderPast(TDateTime scheduled)
{
    // Cleared up front, so that each early return below leaves no due moment behind.
    SetNextRemindTime(NullDate);
    // A changed occurrence has a reminder of its own, so only that one is silenced and the series
    // keeps its remind type.
    if (TEventItem* item = FindChangedOccurrence(scheduled)) {
        item->SetRemindType(rmtNone);
        return;
    }
    const TDateTime next = GetNextOccurrenceAfter(scheduled);
    const qint64 lead = GetRemindBeforeMinutes();
    if (TDateUtils::IsNullDate(next)) {
        SetRemindType(rmtNone);
        return;
    }
    // For a next occurrence at 9:00 lasting 60 minutes and a lead of 15, the reminder falls at
    // 8:45 before the start, or at 9:45 before the end.
    switch (GetRemindType()) {
    case rmtBeforeStart:
        SetNextRemindTime(TDateUtils::AddMinutes(next, -lead));
        break;
    case rmtBeforeEnd:
        SetNextRemindTime(TDateUtils::AddMinutes(next, GetOccurrenceDuration() - lead));
        break;
    case rmtSpecialTime:
        SetNextRemindTime(GetRemindSpecialTime());
        break;
    default:
        // Any type without a case above, rmtNone included, ends here as no reminder.
        SetRemindType(rmtNone);
    }
}

void TEvent::ClearChangedOccurrenceReminderOf(int itemID)
{
    if (TEventItem* item = GetSpecialItems().FindByID(itemID))
        item->SetRemindType(rmtNone);
    // Happens even when the ID matches no item, so the event's own due moment is cleared either
    // way.
    SetNextRemindTime(NullDate);
}

void RegisterEventClasses()
{
    // One call covers both a series and its changed occurrences, which are records with a mapper
    // of their own.
    TInfoTypeRegistry::RegisterInfoClass(TEvent::ClassType());
    TMapperRegistry::RegisterMapper<TEventMapper>(TEvent::ClassType());
    TMapperRegistry::RegisterMapper<TEventItemMapper>(TEventItem::ClassType());
}
