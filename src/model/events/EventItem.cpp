/*
 * Makes, fills and saves the occurrences of a recurring event that were changed on their own.
 * Create and LoadFromRow build an occurrence while makingForEvent is set, so that Initialize does
 * not load the event, and then hand it the caller's event; TakeOverEventValues keeps a pointer to
 * that event and copies its values into the groups whose flag is clear. Before a save PrepareData
 * works the flags out anew by comparing the occurrence with the event. TSpecialEventItems holds
 * the occurrences of one event and, in ApplyChanges, marks for deletion the modified ones that no
 * longer differ from it.
 */
#include "events/EventItem.h"

#include "events/Event.h"
#include "events/EventItemGateway.h"
#include "events/EventTaskLabel.h"
#include "events/EventTaskUtils.h"
#include "qrUtils.h"

#include <QScopeGuard>

#include <array>

namespace
{

const QString kEventID = QStringLiteral("C_EventID");
const QString kScheduledTime = QStringLiteral("C_ScheduledTime");
const QString kPriority = QStringLiteral("C_Priority");
const QString kAttachmentFlag = QStringLiteral("C_AttachmentFlag");
const QString kAttachments = QStringLiteral("C_Attachments");
const QString kComment = QStringLiteral("C_Comment");

// The flag column of each group, in the order of TEventItemGroup.
const std::array<QString, kEventItemGroupCount> kUseOwnColumns = {QStringLiteral("C_UseOwnLabelAndColor"),
    QStringLiteral("C_UseOwnContent"), QStringLiteral("C_UseOwnPlace"), QStringLiteral("C_UseOwnTimeSetting"),
    QStringLiteral("C_UseOwnPriority"), QStringLiteral("C_UseOwnRemindSetting"),
    QStringLiteral("C_UseOwnRemindSoundFile"), QStringLiteral("C_UseOwnAttachments"),
    QStringLiteral("C_UseOwnComment")};

// While set, the occurrence being made gets its event from the maker instead of loading it.
bool makingForEvent = false;

// A row without a comment field compares like one with an empty comment.
QByteArray blobOf(const TField* field)
{
    return field ? field->AsBytes() : QByteArray();
}

// Makes an occurrence whose event is given afterwards rather than loaded.
template <class TMake> TDomainPtr<TEventItem> madeForEvent(TMake&& make)
{
    // Initialize reads this flag while make runs. The guard clears it even when make throws; left
    // set, a later occurrence loaded by its key alone would get no event.
    makingForEvent = true;
    const auto done = qScopeGuard([] { makingForEvent = false; });
    return make();
}

bool sameMidnightTime(TDateTime moment)
{
    // Compares the time of day only: 45000.0 is midnight, 45000.5 is noon. The null date 3000000.0
    // is a whole number and would pass as well, so PrepareData rules it out first.
    return TDateUtils::SameTime(moment, 0);
}

} // namespace

const TDomainClass& TEventItem::ClassType()
{
    static const TDomainClassOf<TEventItem> domainClass(QStringLiteral("TEventItem"));
    return domainClass;
}

// Defined here, where TEvent is a complete type; the header only declares it, and ownEvent_ is
// destroyed with the occurrence.
TEventItem::~TEventItem() = default;

TDomainPtr<TEventItem> TEventItem::Create(int eventID, TDateTime scheduledTime, const IEventInfo& event)
{
    const IDataSetSourcePtr found
        = TEventItemGateway::FindByScheduledTime(eventID, TQueryKind::ReadOnly, scheduledTime);
    found->First();
    if (!found->Eof())
        return LoadFromRow(*found, event);
    auto item = madeForEvent([] { return TDomainObject::Create<TEventItem>(NullInteger); });
    // Both keys go in before the event's values, because ApplyEventValues takes the start from the
    // scheduled time. TakeOverEventValues then also clears the modified mark that setting the keys
    // may leave.
    item->SetEventID(eventID);
    item->SetScheduledTime(scheduledTime);
    item->TakeOverEventValues(event);
    return item;
}

TDomainPtr<TEventItem> TEventItem::LoadFromRow(const IDataSetSource& row, const IEventInfo& event)
{
    auto item = madeForEvent([&row] { return TDomainObject::CreateFromRow<TEventItem>(row); });
    item->TakeOverEventValues(event);
    return item;
}

// ---- columns

int TEventItem::GetEventID() const
{
    return GetAsInteger(kEventID);
}

void TEventItem::SetEventID(int value)
{
    SetAsInteger(kEventID, value);
}

TDateTime TEventItem::GetScheduledTime() const
{
    return GetAsDateTime(kScheduledTime);
}

void TEventItem::SetScheduledTime(TDateTime value)
{
    SetAsDateTime(kScheduledTime, value);
}

const QString& TEventItem::UseOwnFieldName(TEventItemGroup group)
{
    return kUseOwnColumns[static_cast<size_t>(group)];
}

// The lists stand in the order of TEventItemGroup, which is their index, as in kUseOwnColumns. A
// new group needs its place in both arrays, a higher kEventItemGroupCount, a case in
// DiffersFromEvent and a copy step in ApplyEventValues.
const QStringList& TEventItem::GroupColumns(TEventItemGroup group)
{
    static const std::array<QStringList, kEventItemGroupCount> columns
        = {QStringList {EventColumns::LabelID, EventColumns::Color}, QStringList {EventColumns::Content},
            QStringList {EventColumns::Place},
            QStringList {EventColumns::StartTime, EventColumns::EndTime, EventColumns::WholeDayFlag},
            QStringList {kPriority},
            QStringList {
                EventColumns::RemindType, EventColumns::RemindBeforeMinutes, EventColumns::RemindSpecialTime},
            QStringList {EventColumns::RemindSoundFile}, QStringList {kAttachments, kAttachmentFlag},
            QStringList {kComment}};
    return columns[static_cast<size_t>(group)];
}

bool TEventItem::GetUseOwn(TEventItemGroup group) const
{
    return FieldByName(UseOwnFieldName(group)).AsBoolean();
}

void TEventItem::SetUseOwn(TEventItemGroup group, bool value)
{
    FieldByName(UseOwnFieldName(group)).SetAsBoolean(value);
}

bool TEventItem::GetAttachmentFlag() const
{
    return FieldByName(kAttachmentFlag).AsBoolean();
}

void TEventItem::SetAttachmentFlag(bool value)
{
    FieldByName(kAttachmentFlag).SetAsBoolean(value);
}

int TEventItem::GetPriority() const
{
    return FieldByName(kPriority).AsInteger();
}

void TEventItem::SetPriority(quint8 value)
{
    FieldByName(kPriority).SetAsInteger(value);
}

TField* TEventItem::GetCommentField() const
{
    // FieldByName returns a reference, so this pointer is not null, unlike that of other
    // IEventInfo rows, which may lack the field.
    return &FieldByName(kComment);
}

QString TEventItem::GetAttachments() const
{
    return FieldByName(kAttachments).AsString();
}

void TEventItem::SetAttachments(const QString& text)
{
    // Leaves the attachment flag alone; PrepareData brings it into line with the text before the
    // row is saved.
    StoreTrimmedText(FieldByName(kAttachments), text);
}

// ---- the event's values

bool TEventItem::DiffersFromEvent(TEventItemGroup group) const
{
    const IEventInfo& event = *eventInfo_;
    switch (group) {
    case TEventItemGroup::LabelAndColor:
        return GetLabelID() != event.GetLabelID() || GetColor() != event.GetColor();
    case TEventItemGroup::Content:
        return GetContent() != event.GetContent();
    case TEventItemGroup::Place:
        return GetPlace() != event.GetPlace();
    case TEventItemGroup::TimeSetting:
        return !TDateUtils::SameDateTime(GetStartTime(), event.GetStartTime())
            || !TDateUtils::SameDateTime(GetEndTime(), event.GetEndTime())
            || GetWholeDayFlag() != event.GetWholeDayFlag();
    case TEventItemGroup::Priority:
        return GetPriority() != event.GetPriority();
    case TEventItemGroup::RemindSetting:
        return GetRemindType() != event.GetRemindType()
            || GetRemindBeforeMinutes() != event.GetRemindBeforeMinutes()
            || !TDateUtils::SameDateTime(GetRemindSpecialTime(), event.GetRemindSpecialTime());
    // File names that differ only in case count as the same, so Ding.wav against ding.wav leaves
    // the group with the event.
    case TEventItemGroup::RemindSoundFile:
        return GetRemindSoundFile().compare(event.GetRemindSoundFile(), Qt::CaseInsensitive) != 0;
    // The attachment flag belongs to the group but is not compared, since PrepareData derives it
    // from this text.
    case TEventItemGroup::Attachments:
        return GetAttachments().compare(event.GetAttachments(), Qt::CaseInsensitive) != 0;
    // Compared byte by byte, so a change of formatting alone makes the comment the occurrence's
    // own.
    case TEventItemGroup::Comment:
        return blobOf(GetCommentField()) != blobOf(event.GetCommentField());
    }
    return false;
}

void TEventItem::UpdateUseOwnFlags()
{
    QR_ASSERT(eventInfo_ != nullptr);
    for (int group = 0; group < kEventItemGroupCount; ++group) {
        const auto kind = static_cast<TEventItemGroup>(group);
        const bool differs = DiffersFromEvent(kind);
        // Writes only a flag that changes, so a call that finds nothing new leaves the row
        // untouched.
        if (GetUseOwn(kind) != differs)
            SetUseOwn(kind, differs);
    }
}

// Not const, because it refreshes the flags in the row before it reads them.
bool TEventItem::HasOwnValues()
{
    UpdateUseOwnFlags();
    for (int group = 0; group < kEventItemGroupCount; ++group) {
        if (GetUseOwn(static_cast<TEventItemGroup>(group)))
            return true;
    }
    return false;
}

void TEventItem::ApplyEventValues()
{
    QR_ASSERT(eventInfo_ != nullptr);
    const IEventInfo& event = *eventInfo_;
    if (!GetUseOwn(TEventItemGroup::LabelAndColor)) {
        SetColor(event.GetColor());
        // An event without a label leaves the occurrence's label as it was.
        if (event.GetLabelID() != NullInteger)
            SetLabelID(event.GetLabelID());
    }
    if (!GetUseOwn(TEventItemGroup::Content))
        SetContent(event.GetContent());
    if (!GetUseOwn(TEventItemGroup::Place))
        SetPlace(event.GetPlace());
    if (!GetUseOwn(TEventItemGroup::TimeSetting)) {
        // The event's own start belongs to the series, so the occurrence starts where the rule
        // places it and lasts as long as the event: scheduled at 09:00 with an event of 90
        // minutes, it ends at 10:30.
        const TDateTime start = GetScheduledTime();
        SetStartTime(start);
        SetEndTime(TDateUtils::AddMinutes(start, TEventTaskUtils::GetDurationMinutes(event)));
        SetWholeDayFlag(event.GetWholeDayFlag());
    }
    if (!GetUseOwn(TEventItemGroup::Priority))
        SetPriority(static_cast<quint8>(event.GetPriority()));
    if (!GetUseOwn(TEventItemGroup::RemindSetting)) {
        SetRemindType(event.GetRemindType());
        SetRemindBeforeMinutes(event.GetRemindBeforeMinutes());
        SetRemindSpecialTime(event.GetRemindSpecialTime());
    }
    if (!GetUseOwn(TEventItemGroup::RemindSoundFile))
        SetRemindSoundFile(event.GetRemindSoundFile());
    if (!GetUseOwn(TEventItemGroup::Attachments)) {
        SetAttachments(event.GetAttachments());
        SetAttachmentFlag(event.GetAttachmentFlag());
    }
    // An event row without a comment field leaves the occurrence's comment as it is. A NULL
    // comment is copied as NULL rather than as empty bytes.
    const TField* eventComment = event.GetCommentField();
    if (!GetUseOwn(TEventItemGroup::Comment) && eventComment) {
        TField* comment = GetCommentField();
        if (eventComment->IsNull())
            comment->Clear();
        else
            comment->SetAsBytes(eventComment->AsBytes());
    }
}

void TEventItem::TakeOverEventValues(const IEventInfo& event)
{
    // Set first, as ApplyEventValues asserts it. The pointer owns nothing.
    eventInfo_ = &event;
    // With the handlers running, setting the label would call ApplyLabelColor and replace the
    // event's colour, just copied, with the label's. They are switched on again on both ways out,
    // or later label changes would no longer recolour the occurrence.
    DisableFieldChangeHandlers();
    try {
        ApplyEventValues();
    } catch (...) {
        EnableFieldChangeHandlers();
        throw;
    }
    EnableFieldChangeHandlers();
    // Copying the event's values is no change by the user; ApplyChanges examines only members that
    // are modified.
    SetModified(false);
}

// ---- saving

void TEventItem::PrepareData()
{
    TKoModificationTrackObjectBase::PrepareData();
    const TDateTime start = GetStartTime();
    const TDateTime end = GetEndTime();
    // A whole-day occurrence loses its times of day: 45000.375 to 45001.75 becomes 45000 to 45001.
    // The other way round, an occurrence whose start and end are both set and both fall on
    // midnight becomes a whole-day one.
    if (GetWholeDayFlag()) {
        if (!TDateUtils::IsNullDate(start))
            SetStartTime(TDateUtils::DateOf(start));
        if (!TDateUtils::IsNullDate(end))
            SetEndTime(TDateUtils::DateOf(end));
    } else if (!TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end) && sameMidnightTime(start)
        && sameMidnightTime(end)) {
        SetWholeDayFlag(true);
    }
    const bool hasAttachments = !GetAttachments().trimmed().isEmpty();
    if (GetAttachmentFlag() != hasAttachments)
        SetAttachmentFlag(hasAttachments);
    // Comes last, because the steps above may change the times, the whole-day flag and the
    // attachment flag, and the own-value flags must describe the row as it is saved.
    UpdateUseOwnFlags();
}

void TEventItem::Initialize()
{
    TKoModificationTrackObjectBase::Initialize();
    AddFieldChangeHandler(EventColumns::LabelID, TFieldChangeHandler(this, &TEventItem::ApplyLabelColor));
    // Only a stored occurrence loaded by its key alone gets here: a new one has no event ID yet,
    // and one made through madeForEvent is given its event by the maker. ownEvent_ keeps the
    // loaded event alive for eventInfo_.
    if (!makingForEvent && !IsNew()) {
        ownEvent_ = TDomainObject::Create<TEvent>(GetEventID(), false);
        TakeOverEventValues(*ownEvent_);
    }
}

void TEventItem::ApplyLabelColor()
{
    ApplyLabelColorFrom(TEventLabel::ClassType());
}

// ---- the list of an event

TSpecialEventItems::TSpecialEventItems(int eventID, const IEventInfo* event)
{
    // Without an event the list stays empty; LoadFromSource would assert.
    if (event)
        Load(eventID, event);
}

void TSpecialEventItems::Load(int eventID, const IEventInfo* event)
{
    const IDataSetSourcePtr rows = TEventItemGateway::FindByEvent(eventID, TQueryKind::ReadOnly);
    LoadFromSource(eventID, event, *rows);
}

// Starts a fresh list, so unsaved changes and removal marks of the earlier one are dropped. The
// rows are not checked against eventID: the source must hold this event's rows alone.
void TSpecialEventItems::LoadFromSource(int eventID, const IEventInfo* event, IDataSetSource& source)
{
    QR_ASSERT(event != nullptr);
    eventID_ = eventID;
    event_ = event;
    list_ = std::make_unique<TDomainObjectList>();
    for (source.First(); !source.Eof(); source.Next())
        list_->Add(TEventItem::LoadFromRow(source, *event));
}

TEventItem& TSpecialEventItems::GetItem(int index) const
{
    // The cast holds because LoadFromSource and GetOrCreate, which fill the list, add nothing but
    // TEventItem objects.
    return static_cast<TEventItem&>(list_->GetObject(index));
}

TEventItem* TSpecialEventItems::Find(TDateTime scheduledTime) const
{
    for (int i = 0; i < list_->Count(); ++i) {
        TEventItem& item = GetItem(i);
        if (!list_->IsMarkedDeleted(item) && TDateUtils::SameDateTime(item.GetScheduledTime(), scheduledTime))
            return &item;
    }
    return nullptr;
}

TEventItem* TSpecialEventItems::FindByID(int id) const
{
    for (int i = 0; i < list_->Count(); ++i) {
        TEventItem& item = GetItem(i);
        if (!list_->IsMarkedDeleted(item) && item.GetID() == id)
            return &item;
    }
    return nullptr;
}

TEventItem& TSpecialEventItems::GetOrCreate(TDateTime scheduledTime)
{
    if (TEventItem* found = Find(scheduledTime))
        return *found;
    QR_ASSERT(event_ != nullptr);
    // Create looks in the table again, so a row stored since the list was loaded is used instead
    // of a second one being made.
    auto item = TEventItem::Create(eventID_, scheduledTime, *event_);
    // Taken before the move, which leaves item empty; the object itself stays where it is, now
    // held by the list.
    TEventItem& added = *item;
    list_->Add(std::move(item));
    return added;
}

void TSpecialEventItems::ApplyChanges()
{
    if (!event_)
        return;
    for (int i = 0; i < list_->Count(); ++i) {
        TEventItem& item = GetItem(i);
        // Untouched members are not compared with the event again and so are not marked here,
        // whatever their values.
        if (list_->IsMarkedDeleted(item) || !item.GetModified())
            continue;
        // This call also brings the flags up to date. Marking a member for deletion leaves it in
        // the list and in Count, so the index loop neither skips nor repeats one; the rows
        // themselves are saved and deleted by the list's ApplyChanges below.
        if (item.HasOwnValues())
            item.SetEventID(eventID_);
        else
            list_->MarkDeleted(item);
    }
    list_->ApplyChanges();
}
