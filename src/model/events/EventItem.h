#pragma once

#include "KoModificationTrackObjectBase.h"
#include "events/EventInfoColumns.h"
#include "qrDomainObjectList.h"
#include "qrUtils.h"

#include <QStringList>

#include <memory>

class TEvent;

// The groups of values a changed occurrence may keep for itself instead of taking them from its event.
enum class TEventItemGroup : int {
    LabelAndColor = 0,
    Content,
    Place,
    TimeSetting,
    Priority,
    RemindSetting,
    RemindSoundFile,
    Attachments,
    Comment,
};
inline constexpr int kEventItemGroupCount = 9;

// One occurrence of a recurring event changed on its own: a row of T_EventItem keyed by its event and
// its scheduled date-time (where the rule places it). It holds a full set of display values and one
// flag per group that says whether the occurrence keeps its own values of that group; the others are
// taken over from the event whenever the occurrence is made.
class TEventItem : public TKoModificationTrackObjectBase, public TEventInfoColumns
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    // The occurrence of the event scheduled at that time: its row when the file has one, else a new
    // row as a copy of the event; not modified either way. The event must outlive the occurrence.
    static TDomainPtr<TEventItem> Create(int eventID, TDateTime scheduledTime, const IEventInfo& event);
    // The stored occurrence in the current row of a source holding every column, as Create makes it.
    static TDomainPtr<TEventItem> LoadFromRow(const IDataSetSource& row, const IEventInfo& event);

    int GetEventID() const;
    void SetEventID(int value);
    TDateTime GetScheduledTime() const;
    void SetScheduledTime(TDateTime value);
    // The column of the flag that says whether the occurrence keeps its own values of the group.
    static const QString& UseOwnFieldName(TEventItemGroup group);
    // The columns of the group's values, as ApplyEventValues takes them from the event.
    static const QStringList& GroupColumns(TEventItemGroup group);
    bool GetUseOwn(TEventItemGroup group) const;
    void SetUseOwn(TEventItemGroup group, bool value);

    bool GetAttachmentFlag() const override;
    void SetAttachmentFlag(bool value) override;
    int GetPriority() const override;
    void SetPriority(quint8 value) override;
    TField* GetCommentField() const override;
    QString GetAttachments() const override;
    void SetAttachments(const QString& text) override;

    // The event the values come from; an occurrence loaded by its key alone loads its event itself.
    const IEventInfo* GetEventInfo() const { return eventInfo_; }
    // Sets each flag to whether the occurrence differs from its event in that group.
    void UpdateUseOwnFlags();
    // After UpdateUseOwnFlags: whether any group is the occurrence's own.
    bool HasOwnValues();
    // Copies the event's values into every group whose flag is clear.
    void ApplyEventValues();

    void PrepareData() override;

protected:
    ~TEventItem() override;

    void Initialize() override;
    TDomainObject& Row() const override { return const_cast<TEventItem&>(*this); }

private:
    bool DiffersFromEvent(TEventItemGroup group) const;
    // Takes over the event's values without running the change handlers and leaves the row unmodified.
    void TakeOverEventValues(const IEventInfo& event);
    void ApplyLabelColor();

    const IEventInfo* eventInfo_ = nullptr;
    // The event of an occurrence loaded by its key alone.
    TDomainPtr<TEvent> ownEvent_;
};

// The changed occurrences of one event, including those marked for removal until the changes are
// applied. A list of a new event has no event behind it: nothing is loaded or saved.
class TSpecialEventItems
{
public:
    TSpecialEventItems() = default;
    // Loads the event's changed occurrences at once.
    TSpecialEventItems(int eventID, const IEventInfo* event);

    void Load(int eventID, const IEventInfo* event);
    void LoadFromSource(int eventID, const IEventInfo* event, IDataSetSource& source);

    // Members marked for removal count too.
    int GetCount() const { return list_->Count(); }
    TEventItem& GetItem(int index) const;
    // The first member not marked for removal scheduled at that time (within a millisecond); null when
    // none.
    TEventItem* Find(TDateTime scheduledTime) const;
    bool Exists(TDateTime scheduledTime) const { return Find(scheduledTime) != nullptr; }
    TEventItem* FindByID(int id) const;
    // Find, or a new member made as a copy of the event at that time.
    TEventItem& GetOrCreate(TDateTime scheduledTime);
    bool IsMarkedDeleted(const TEventItem& item) const { return list_->IsMarkedDeleted(item); }
    void MarkDeleted(TEventItem& item) { list_->MarkDeleted(item); }
    void MarkAllDeleted() { list_->MarkAllDeleted(); }
    bool IsModified() const { return list_->IsModified(); }
    // Saves the members that still differ from the event and deletes the others and those marked for
    // removal; nothing for a list without an event.
    void ApplyChanges();

private:
    int eventID_ = NullInteger;
    const IEventInfo* event_ = nullptr;
    std::unique_ptr<TDomainObjectList> list_ = std::make_unique<TDomainObjectList>();
};
