/*
 * Keeps the rows of a list, the domain object on the current row and the stored records in step,
 * both ways. The constructor puts its own handlers into six dataset events and chains the earlier
 * ones: a post validates and saves the current object, a delete deletes it, a scroll saves what is
 * pending. In the other direction, notices of changes made elsewhere are copied into the rows
 * while the events that would store them again are suspended. Two flags, savingOwn_ and
 * deletingOwn_, let the list pass over the notices its own work causes.
 */
#include "qrLiveDomainDataSet.h"

#include "DataSource.h"
#include "Exception.h"
#include "qrUtils.h"

#include <QScopeGuard>

#include <algorithm>
#include <initializer_list>

namespace
{

using TEvent = TLiveDomainDataSet::TEvent;

// Indexed with the number of a TEvent, so the order must be that of the enum.
constexpr std::array<TDataSetNotifyEvent TDataSetEvents::*, 6> EventSlots
    = {&TDataSetEvents::BeforePost, &TDataSetEvents::BeforeDelete, &TDataSetEvents::BeforeScroll,
        &TDataSetEvents::AfterPost, &TDataSetEvents::AfterDelete, &TDataSetEvents::AfterScroll};

constexpr std::array<TEvent, 6> AllEvents = {TEvent::BeforePost, TEvent::BeforeDelete, TEvent::BeforeScroll,
    TEvent::AfterPost, TEvent::AfterDelete, TEvent::AfterScroll};

size_t indexOf(TEvent event)
{
    return static_cast<size_t>(event);
}

// Sets a flag for the length of a call.
class TFlagScope
{
public:
    // Keeps the previous value instead of assuming false, so an inner scope does not clear the
    // flag of an outer one.
    explicit TFlagScope(bool& flag)
        : flag_(flag)
        , previous_(std::exchange(flag, true))
    {
    }
    ~TFlagScope() { flag_ = previous_; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

// Lifts the read-only flag of a read-only list's fields while the list copies a saved record in.
class TWritableFields
{
public:
    TWritableFields(TDataSet& dataSet, bool readOnly)
        : fields_(dataSet.Fields())
        , readOnly_(readOnly)
    {
        SetFieldsReadOnly(false);
    }
    // Setting all fields to read-only is right only because SetReadOnly did the same to the whole
    // list; for a writable list nothing is touched.
    ~TWritableFields() { SetFieldsReadOnly(true); }
    TWritableFields(const TWritableFields&) = delete;
    TWritableFields& operator=(const TWritableFields&) = delete;

private:
    void SetFieldsReadOnly(bool value)
    {
        if (!readOnly_)
            return;
        for (int i = 0; i < fields_.Count(); ++i)
            fields_[i]->SetReadOnly(value);
    }

    TFields& fields_;
    bool readOnly_;
};

} // namespace

// Events suspended for the length of a scope, restored in reverse order.
class TLiveDomainDataSet::TSuspension
{
public:
    TSuspension(TLiveDomainDataSet& owner, std::initializer_list<TEvent> events)
        : owner_(owner)
        , events_(events)
    {
        for (TEvent event : events_)
            owner_.EnableEvent(event, false);
    }
    ~TSuspension()
    {
        for (auto event = events_.rbegin(); event != events_.rend(); ++event)
            owner_.EnableEvent(*event, true);
    }
    TSuspension(const TSuspension&) = delete;
    TSuspension& operator=(const TSuspension&) = delete;

private:
    TLiveDomainDataSet& owner_;
    std::vector<TEvent> events_;
};

TLiveDomainDataSet::TLiveDomainDataSet(
    IDataSetSourcePtr source, const TDomainClass& domainClass, std::shared_ptr<IDataCheckRunner> checker)
    : TDomainDataSet(std::move(source), domainClass)
    , checker_(std::move(checker))
{
    QR_ASSERT(checker_ != nullptr);
    const auto takeOver = [this](TEvent event, TDataSetNotifyEvent handler) {
        chained_[indexOf(event)] = std::exchange(EventSlot(event), std::move(handler));
    };
    // The chained handler comes first, so it can still stop the post by raising before anything is
    // stored.
    takeOver(TEvent::BeforePost, [this](TDataSet& dataSet) {
        Fire(TEvent::BeforePost, dataSet);
        DoBeforePost(dataSet);
    });
    takeOver(TEvent::BeforeDelete, [this](TDataSet& dataSet) { HandleBeforeDelete(dataSet); });
    takeOver(TEvent::BeforeScroll, [this](TDataSet& dataSet) { HandleBeforeScroll(dataSet); });
    takeOver(TEvent::AfterPost, [this](TDataSet& dataSet) {
        Fire(TEvent::AfterPost, dataSet);
        DoAfterPost(dataSet);
    });
    takeOver(TEvent::AfterDelete, [this](TDataSet& dataSet) {
        Fire(TEvent::AfterDelete, dataSet);
        DoAfterDelete(dataSet);
    });
    takeOver(TEvent::AfterScroll, [this](TDataSet& dataSet) { HandleAfterScroll(dataSet); });
    SetObserving(true);
}

TLiveDomainDataSet::~TLiveDomainDataSet()
{
    // Pending changes are settled first, while the handlers and observers are still in place.
    // ApplyOrCancelChanges catches what saving or cancelling raises, so it does not leave the
    // destructor.
    if (applyOnDestroy_)
        ApplyOrCancelChanges();
    // The registration and the event handlers both hold a pointer to this object, so neither may
    // remain after it.
    SetObserving(false);
    // The rows may outlive this object when another holder shares the source.
    for (TEvent event : AllEvents)
        EventSlot(event) = chained_[indexOf(event)];
}

TDataSetNotifyEvent& TLiveDomainDataSet::EventSlot(TEvent event) const
{
    return DataSet().Events().*EventSlots[indexOf(event)];
}

void TLiveDomainDataSet::Fire(TEvent event, TDataSet& dataSet) const
{
    if (const TDataSetNotifyEvent& chained = chained_[indexOf(event)])
        chained(dataSet);
}

// Switching it off makes every field writable, whatever flag the field had before.
void TLiveDomainDataSet::SetReadOnly(bool value)
{
    if (readOnly_ == value)
        return;
    readOnly_ = value;
    TFields& fields = DataSet().Fields();
    for (int i = 0; i < fields.Count(); ++i)
        fields[i]->SetReadOnly(value);
}

bool TLiveDomainDataSet::Editing() const
{
    const TDataSetState state = DataSet().State();
    return state == dsEdit || state == dsInsert;
}

// ---- the current object

void TLiveDomainDataSet::CheckInFrontOfUser(const std::function<void()>& check)
{
    // A failed check becomes an EAbort, which stops the post, scroll or ApplyChanges that asked
    // for it.
    if (!checker_->Check(check))
        throw EAbort();
}

void TLiveDomainDataSet::ValidateCurrent()
{
    CheckInFrontOfUser([this] { Current().Validate(); });
}

// The flag makes ObjectInserted and ObjectUpdated ignore the notice of this very save; the
// suspension keeps a post made during it from entering DoBeforePost and saving again.
void TLiveDomainDataSet::SaveCurrent()
{
    const TFlagScope saving(savingOwn_);
    const TSuspension suspended(*this, {TEvent::BeforePost, TEvent::AfterPost});
    SaveCurrentObject();
}

void TLiveDomainDataSet::SaveCurrentObject()
{
    Current().Save();
}

// For a row whose object is already saved: ends the edit without validating and saving a second
// time. PostPendingRow, in contrast, posts with the events on and so saves.
void TLiveDomainDataSet::PostQuietly()
{
    if (!Editing())
        return;
    const TSuspension suspended(*this, {TEvent::BeforePost, TEvent::AfterPost});
    DataSet().Post();
}

void TLiveDomainDataSet::PostPendingRow()
{
    if (Editing())
        DataSet().Post();
}

bool TLiveDomainDataSet::IsCurrentValid(QString& message)
{
    message.clear();
    // A row that is not being edited counts as valid without a check.
    return !Editing() || checker_->TryCheck([this] { Current().Validate(); }, message);
}

void TLiveDomainDataSet::ApplyChanges()
{
    if (!Current().HasRow())
        return;
    // Text still in the active control may be the only change, so it is committed before
    // GetModified is asked.
    checker_->CommitActiveControlEdit();
    if (!Current().GetModified())
        return;
    ValidateCurrent();
    // Saving comes before posting: when it raises, the row is still in edit with the user's
    // values.
    SaveCurrent();
    PostQuietly();
}

// As ApplyChanges, but a failing check or save ends in a cancelled edit instead of an exception,
// and the check's message is dropped.
void TLiveDomainDataSet::ApplyOrCancelChanges()
{
    try {
        if (!Current().HasRow())
            return;
        checker_->CommitActiveControlEdit();
        if (!Current().GetModified())
            return;
        QString message;
        if (checker_->TryCheck([this] { Current().Validate(); }, message)) {
            SaveCurrent();
            PostQuietly();
            return;
        }
    } catch (...) {
        // Failing changes are cancelled below, as invalid ones are.
    }
    try {
        if (Editing())
            DataSet().Cancel();
        Current().RowChanged();
    } catch (...) {
        // Nothing is left to undo; the caller goes on with the row as it is.
    }
}

// ---- handlers

void TLiveDomainDataSet::AddAfterScrollHandler(const TAfterScrollHandler& handler)
{
    if (std::find(afterScrollHandlers_.begin(), afterScrollHandlers_.end(), handler)
        == afterScrollHandlers_.end())
        afterScrollHandlers_.push_back(handler);
    if (controlsLink_)
        return;
    // Made with the first handler, this link notices the end of a stretch with disabled controls,
    // during which HandleAfterScroll only set a flag. A DataChanged without a field then runs the
    // handlers once; with the flag cleared, further ones do nothing.
    controlsLink_ = std::make_unique<TDataSource>();
    controlsLink_->SetDataSet(&DataSet());
    QObject::connect(
        controlsLink_.get(), &TDataSource::DataChanged, controlsLink_.get(), [this](TField* field) {
            if (field == nullptr && scrolledWhileDisabled_)
                RunAfterScrollHandlers();
        });
}

void TLiveDomainDataSet::AddAppendedRowHandler(const TAppendedRowHandler& handler)
{
    if (std::find(appendedRowHandlers_.begin(), appendedRowHandlers_.end(), handler)
        == appendedRowHandlers_.end())
        appendedRowHandlers_.push_back(handler);
}

// Disabling pushes the slot's handler and empties the slot; enabling puts the last one back. Calls
// must pair up: after two disables the second has pushed an empty handler, so the event works
// again only after the second enable.
void TLiveDomainDataSet::EnableEvent(TEvent event, bool enable)
{
    std::vector<TDataSetNotifyEvent>& stack = suspended_[indexOf(event)];
    TDataSetNotifyEvent& slot = EventSlot(event);
    if (enable) {
        QR_ASSERT(!stack.empty());
        slot = std::move(stack.back());
        stack.pop_back();
    } else {
        stack.push_back(std::exchange(slot, {}));
    }
}

void TLiveDomainDataSet::SetEventsEnabled(bool enabled)
{
    for (TEvent event : AllEvents)
        EnableEvent(event, enabled);
}

void TLiveDomainDataSet::SetObserving(bool active)
{
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    if (!notifications)
        return;
    notifications->RegisterInsertObserver(this, DomainClass(), active);
    notifications->RegisterUpdateObserver(this, DomainClass(), active);
    notifications->RegisterDeleteObserver(this, DomainClass(), active);
}

void TLiveDomainDataSet::DoBeforePost(TDataSet& dataSet)
{
    (void)dataSet;
    ValidateCurrent();
    SaveCurrent();
}

void TLiveDomainDataSet::HandleBeforeDelete(TDataSet& dataSet)
{
    Fire(TEvent::BeforeDelete, dataSet);
    // The check and the delete of the object come before the dataset drops the row, so a failure
    // in either leaves the row in the list.
    if (!checker_->Check([this] { Current().CheckDelete(); }))
        throw EAbort();
    // The dataset removes this row itself once the handler returns; the flag keeps ObjectDeleted
    // from removing it as well.
    const TFlagScope deleting(deletingOwn_);
    Current().Delete();
}

void TLiveDomainDataSet::HandleBeforeScroll(TDataSet& dataSet)
{
    // A modified dataset row is saved through its post; this covers an object with changes the
    // dataset does not report. Failing validation raises before the chained handler runs. While
    // controls are disabled, nothing is saved here.
    if (!dataSet.ControlsDisabled() && !dataSet.Modified() && Current().GetModified()) {
        ValidateCurrent();
        SaveCurrent();
    }
    Fire(TEvent::BeforeScroll, dataSet);
}

void TLiveDomainDataSet::HandleAfterScroll(TDataSet& dataSet)
{
    Fire(TEvent::AfterScroll, dataSet);
    if (dataSet.ControlsDisabled()) {
        // A locate or a walk over the rows: where the cursor comes to rest is told at the end.
        scrolledWhileDisabled_ = true;
        return;
    }
    RunAfterScrollHandlers();
}

void TLiveDomainDataSet::RunAfterScrollHandlers()
{
    // Cleared before the handlers run, so a handler that moves the cursor with controls disabled
    // can set it anew.
    scrolledWhileDisabled_ = false;
    // Walks a copy, because a handler may add another while it runs.
    for (const TAfterScrollHandler& handler : std::vector<TAfterScrollHandler>(afterScrollHandlers_))
        handler(DataSet());
}

// ---- following other windows

bool TLiveDomainDataSet::IsOwnClass(const TDomainObject& object) const
{
    return &object.GetDomainClass() == &DomainClass();
}

bool TLiveDomainDataSet::IsOwnNotice(bool ownCallRunning, const TDomainObject& object) const
{
    // The running call alone is not enough: saving one object may save others of the class, and
    // their notices must be followed.
    return ownCallRunning && object.GetID() == Current().GetID();
}

void TLiveDomainDataSet::ObjectInserted(TDomainObject& object)
{
    if (!IsOwnClass(object) || IsOwnNotice(savingOwn_, object))
        return;
    if (Accepts(object))
        AppendRow(object);
}

// Puts the cursor on the object's row, tells change whether there is one, and afterwards restores
// filter and cursor.
template <class F> void TLiveDomainDataSet::FollowingForeignChange(TDomainObject& object, F change)
{
    TDataSet& dataSet = DataSet();
    const bool wasCurrent = IsCurrentID(object.GetID());
    const TBookmark bookmark = dataSet.GetBookmark();
    const bool filtered = dataSet.Filtered();
    TDisabledControls disabled(dataSet);
    rowRemoved_ = false;
    // Runs also when change raises, and before the controls are enabled again, being declared
    // after them. If the user's current row was removed, its bookmark leads nowhere, so the cursor
    // stays where the delete left it.
    const auto restore = qScopeGuard([&] {
        try {
            dataSet.SetFiltered(filtered);
        } catch (...) {
            // The row kept open by a refresh could not be posted; it stays in edit.
        }
        // Going to the row the cursor is on would post the user's open edit.
        if (!(wasCurrent && rowRemoved_) && dataSet.GetBookmark() != bookmark)
            TDBUtils::RestoreBookmark(dataSet, bookmark);
    });
    // A row the filter shows is found without switching it off, so an open edit stays open.
    bool found = LocateObject(object);
    if (!found && filtered) {
        // A row hidden by the filter has to be found too, or ObjectUpdated would append it a
        // second time.
        dataSet.SetFiltered(false);
        found = LocateObject(object);
    }
    change(found);
}

void TLiveDomainDataSet::ObjectUpdated(TDomainObject& object)
{
    if (!IsOwnClass(object) || IsOwnNotice(savingOwn_, object))
        return;
    FollowingForeignChange(object, [this, &object](bool found) {
        // The update may move the object into or out of the list: accepted without a row, it is
        // appended; accepted with one, refreshed; no longer accepted, its row is removed; with
        // neither, nothing happens.
        const bool accepted = Accepts(object);
        if (accepted && !found)
            AppendRow(object);
        else if (accepted)
            RefreshRow(object);
        else if (found)
            RemoveCurrentRow();
    });
}

void TLiveDomainDataSet::ObjectDeleted(TDomainObject& object)
{
    if (!IsOwnClass(object) || IsOwnNotice(deletingOwn_, object))
        return;
    FollowingForeignChange(object, [this](bool found) {
        if (found)
            RemoveCurrentRow();
    });
}

void TLiveDomainDataSet::AppendRow(TDomainObject& object)
{
    // Posting a pending row without its save would show it saved when it is not.
    ApplyOrCancelChanges();
    {
        const TSuspension suspended(*this, {TEvent::BeforePost, TEvent::AfterPost});
        TDisabledControls disabled(DataSet());
        const TWritableFields writable(DataSet(), readOnly_);
        AppendRowOf(object, [this] { RowCopied(); });
    }
    // Outside the block, so that this and the handlers run with the post events restored and a
    // read-only list's fields locked again.
    AfterAppendRow();
    for (const TAppendedRowHandler& handler : std::vector<TAppendedRowHandler>(appendedRowHandlers_))
        handler(DataSet(), object);
}

void TLiveDomainDataSet::RefreshRow(TDomainObject& object)
{
    {
        const TSuspension suspended(*this, {TEvent::BeforePost, TEvent::AfterPost});
        const THeldFieldChangeHandlers held(Current());
        TDataSet& dataSet = DataSet();
        const TWritableFields writable(dataSet, readOnly_);
        // An edit the user has open is neither posted nor cancelled: the refresh goes into it.
        // Otherwise the row is opened, filled and posted at once, without a save because the post
        // events are suspended.
        if (Editing()) {
            TDataSetUtils::CopyUnchangedFieldValues(object.DataSet(), dataSet);
        } else {
            dataSet.Edit();
            TDataSetUtils::CopyFieldValues(object.DataSet(), dataSet);
            dataSet.Post();
        }
        Current().RowChanged();
        RowCopied();
    }
    AfterRefreshRow();
}

void TLiveDomainDataSet::RemoveCurrentRow()
{
    BeforeRemoveRow();
    {
        // Essential when an update merely moved the object out of the list: HandleBeforeDelete
        // would delete the stored record along with the row.
        const TSuspension suspended(*this, {TEvent::BeforeDelete});
        DataSet().Delete();
    }
    // Set only after the delete succeeded; the restoring guard in FollowingForeignChange reads it.
    rowRemoved_ = true;
    AfterRemoveRow();
}
