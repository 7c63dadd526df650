// The calendar page's commands on events: new items, opening, deleting, and the control's edits, which
// the page refuses and redoes through the records.
#include "Clock.h"
#include "Options.h"
#include "Scheduler.h"
#include "SchedulerEvent.h"
#include "SchedulerImages.h"
#include "dialogs/QueryEventKindFrm.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/PriorityMenuManager.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "events/Task.h"
#include "main/ImagesFrm.h"
#include "page/AttachmentMenuManager.h"
#include "page/CalendarFrm.h"
#include "page/KoCalendarUtils.h"
#include "page/KoCxSchedulerStorage.h"
#include "page/LabelMenuManager.h"
#include "prompts/KoOpPrompts.h"
#include "qrUtils.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScopedValueRollback>

namespace
{

int DefaultFolderOf(const TInfoClass& infoClass)
{
    return TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoClass.GetInfoTypeID());
}

// Counts a guard while it lives: the bridge ignores the notifications of the page's own writes.
class TLockedNotifications
{
public:
    // The bridge is held by reference and must outlive the guard. Locking here and unlocking in
    // the destructor releases the lock even when a save throws in between.
    explicit TLockedNotifications(TKoCxSchedulerStorage& bridge)
        : bridge_(bridge)
    {
        bridge_.LockNotifications();
    }
    ~TLockedNotifications() { bridge_.UnlockNotifications(); }
    // A copy would unlock twice for a single lock.
    TLockedNotifications(const TLockedNotifications&) = delete;
    TLockedNotifications& operator=(const TLockedNotifications&) = delete;

private:
    TKoCxSchedulerStorage& bridge_;
};

// What the control shows of an event, kept to be put back.
class TShownEvent
{
public:
    // Copies the four values at once, so it has to be made before the event is changed, as
    // SaveOrPutBack does.
    explicit TShownEvent(const SchedulerEvent& event)
        : caption_(event.Caption())
        , start_(event.Start())
        , finish_(event.Finish())
        , allDay_(event.AllDay())
    {
    }

    // Touches only the event in the control; nothing is written to a record.
    void PutBack(SchedulerEvent& event) const
    {
        event.SetCaption(caption_);
        event.SetTimes(start_, finish_);
        event.SetAllDay(allDay_);
    }

private:
    QString caption_;
    TDateTime start_;
    TDateTime finish_;
    bool allDay_;
};

} // namespace

// Takes a snapshot of the selection, the clock and the work hours. The New commands capture it by
// value, so the presets rest on the moment of the command, not on whatever is selected when the
// record callback runs.
TNewItemContext TCalendarForm::NewItemContext() const
{
    const TOptions& options = *TOptions::GetInstance();
    TNewItemContext context;
    context.DayLike = TKoCalendarUtils::IsDayLike(viewKind_);
    context.SelectionStart = schdlrMain->SelectionStart();
    context.SelectionFinish = schdlrMain->SelectionFinish();
    context.Today = TDateUtils::FromQDate(Clock::Current().Today());
    context.NextHalfHour = TDateUtils::GetNextHalfHour();
    // Only the time of day is kept, because NewEventTimes joins it to a date from the selection.
    context.WorkStart = TDateUtils::TimeOf(options.GetWorkStart());
    context.WorkFinish = TDateUtils::TimeOf(options.GetWorkFinish());
    return context;
}

// The three event commands meet here and differ only in the kind. The callback receives the record
// as its base class; a record that is not a TEvent is an assertion failure.
void TCalendarForm::NewEventOfKind(TNewEventKind kind)
{
    const TNewItemContext context = NewItemContext();
    TEditInfoBaseForm::NewRecord(qApp->activeWindow(), TEvent::ClassType(),
        DefaultFolderOf(TEvent::ClassType()), [context, kind](TInfoObject& record) {
            auto* event = dynamic_cast<TEvent*>(&record);
            QR_ASSERT(event != nullptr);
            InitNewEvent(*event, context, kind);
        });
}

void TCalendarForm::NewEvent()
{
    NewEventOfKind(TNewEventKind::Timed);
}

void TCalendarForm::NewWholeDayEvent()
{
    NewEventOfKind(TNewEventKind::AllDay);
}

void TCalendarForm::NewRecurrenceEvent()
{
    NewEventOfKind(TNewEventKind::Recurring);
}

// Takes the same course as NewEventOfKind, with InitNewTask setting whole-day dates.
void TCalendarForm::NewTask()
{
    const TNewItemContext context = NewItemContext();
    TEditInfoBaseForm::NewRecord(qApp->activeWindow(), TTask::ClassType(),
        DefaultFolderOf(TTask::ClassType()), [context](TInfoObject& record) {
            auto* task = dynamic_cast<TTask*>(&record);
            QR_ASSERT(task != nullptr);
            InitNewTask(*task, context);
        });
}

void TCalendarForm::NewDiary()
{
    const TNewItemContext context = NewItemContext();
    TEditInfoBaseForm::NewRecord(qApp->activeWindow(), TDiary::ClassType(),
        DefaultFolderOf(TDiary::ClassType()), [context](TInfoObject& record) {
            auto* diary = dynamic_cast<TDiary*>(&record);
            QR_ASSERT(diary != nullptr);
            InitNewDiaryEntry(*diary, context);
        });
}

void TCalendarForm::UpdateEditorActions()
{
    // Commands that open an editor stay hidden while the record type has none.
    const bool events = TEditInfoBaseForm::HasEditFormClass(TEvent::ClassType());
    for (QAction* action : {actNewEvent, actNewWholeDayEvent, actNewRecurrenceEvent, actEventOpen,
             actEventOpenSeries, actEventOpenThisOccurence})
        action->setVisible(events);
    // Tasks and diary entries are asked for separately, since each record type can have an editor
    // or lack one on its own.
    actNewTask->setVisible(TEditInfoBaseForm::HasEditFormClass(TTask::ClassType()));
    actNewDiary->setVisible(TEditInfoBaseForm::HasEditFormClass(TDiary::ClassType()));
}

QString TCalendarForm::DisplayNameOf(int eventID) const
{
    return TEvent::ClassType().GetDisplayNameByID(eventID);
}

// Occurrences of one series share the record ID, so the scheduled time is what tells them apart.
TCalendarForm::TEventKey TCalendarForm::KeyOf(const SchedulerEvent& event) const
{
    return {bridge_->GetEventID(event), bridge_->GetScheduledTime(event), bridge_->IsOccurrence(event)};
}

// The keys are values, so a command can go through them without holding pointers to the control's
// events, which may change while a dialog or an editor is open.
std::vector<TCalendarForm::TEventKey> TCalendarForm::SelectedKeys() const
{
    std::vector<TEventKey> keys;
    for (const SchedulerEvent* event : schdlrMain->SelectedEvents())
        keys.push_back(KeyOf(*event));
    return keys;
}

// Calls the given member function once for each selected key, in the control's order; nothing
// happens on an empty selection.
void TCalendarForm::OpenSelected(void (TCalendarForm::*open)(const TEventKey&))
{
    for (const TEventKey& event : SelectedKeys())
        (this->*open)(event);
}

// A plain event opens its record at once. For an occurrence the user first chooses between the
// single date and the series, and cancelling that question opens nothing.
void TCalendarForm::OpenEvent(const TEventKey& event)
{
    if (!event.Occurrence) {
        TEditInfoBaseForm::EditRecord(
            qApp->activeWindow(), TEvent::ClassType(), event.ID, DefaultFolderOf(TEvent::ClassType()));
        return;
    }
    bool onlyThisOccurrence = false;
    if (!TQueryEditEventKindForm::Execute(DisplayNameOf(event.ID), onlyThisOccurrence, this))
        return;
    if (onlyThisOccurrence)
        OpenOccurrence(event);
    else
        OpenSeries(event);
}

// Passes over plain events, so in a mixed selection only the occurrences open their series. The
// record edited is the series itself; the scheduled time plays no part.
void TCalendarForm::OpenSeries(const TEventKey& event)
{
    if (event.Occurrence)
        TEditInfoBaseForm::EditRecord(
            qApp->activeWindow(), TEvent::ClassType(), event.ID, DefaultFolderOf(TEvent::ClassType()));
}

// Here the scheduled time goes along with the ID, because the ID alone would name the whole
// series.
void TCalendarForm::OpenOccurrence(const TEventKey& event)
{
    if (event.Occurrence)
        TEditInfoBaseForm::EditOccurrence(qApp->activeWindow(), TEvent::ClassType(), event.ID,
            event.Scheduled, DefaultFolderOf(TEvent::ClassType()));
}

// One occurrence among the selected events is enough; an empty selection gives false.
bool TCalendarForm::HasOccurrenceSelected() const
{
    const std::vector<SchedulerEvent*>& selected = schdlrMain->SelectedEvents();
    return std::any_of(selected.begin(), selected.end(),
        [this](const SchedulerEvent* event) { return bridge_->IsOccurrence(*event); });
}

// Collects what was deleted in one batch and hands it to the bridge after the loop. The batch also
// lets DeleteSchedulerEvent see what earlier rounds removed: with two occurrences of a series
// selected and the whole series deleted at the first, the second is skipped without a question.
void TCalendarForm::DeleteSelectedEvents()
{
    const std::vector<TEventKey> selected = SelectedKeys();
    if (selected.empty())
        return;
    TReloadEventParas deletes;
    try {
        for (const TEventKey& event : selected)
            DeleteSchedulerEvent(event, deletes);
    } catch (const std::exception& error) {
        // The events deleted before the refused one leave the view all the same.
        bridge_->ApplyDeletes(deletes);
        TMsgBoxUtils::ShowFailure(error, actEventDelete->text(), this);
        return;
    }
    bridge_->ApplyDeletes(deletes);
}

// Returns false only when the event was already gone. True covers both a delete and a user who
// declined, so it is no proof that something was deleted; the batch in deletes tells that.
bool TCalendarForm::DeleteSchedulerEvent(const TEventKey& event, TReloadEventParas& deletes)
{
    // Deleting the series of an earlier selected occurrence took this one's record along; the record may also
    // have gone, or gone into the recycle bin, while the question was asked, as the program goes on
    // meanwhile: a delete of a record in the bin would purge it for good.
    const auto deleted = [&event, &deletes] {
        return deletes.Contains(event.ID, event.Scheduled)
            || !TInfoObjectGateway::LiveIDExists(TEvent::ClassType(), event.ID);
    };
    if (deleted())
        return false;
    const QString name = DisplayNameOf(event.ID);
    bool onlyThisOccurrence = false;
    if (event.Occurrence) {
        if (!TQueryDeleteEventKindForm::Execute(name, onlyThisOccurrence, this))
            return true;
    } else if (!TKoOpPrompts::ConfirmDeleteEventInCalendar(name)) {
        return true;
    }
    if (deleted())
        return false;
    // The lock starts after the question is answered, so notifications are held back only during
    // the page's own write.
    TLockedNotifications locked(*bridge_);
    auto record = TDomainObject::Create<TEvent>(event.ID);
    // The flag stays false for a plain event, which therefore always takes the branch that deletes
    // the record. Removing one occurrence instead saves the series with that scheduled time marked
    // as deleted. The batch is extended only after the write succeeded.
    if (onlyThisOccurrence) {
        record->AddDeletedOccurrence(event.Scheduled);
        record->Save();
        deletes.AddDeletedOccurrence(event.ID, event.Scheduled);
    } else {
        record->Delete();
        deletes.AddDeletedEvent(event.ID);
    }
    return true;
}

// Copies what the control shows into the record, so callers change the event first and save
// afterwards. For an occurrence only the caption is stored, under its scheduled time; the series
// keeps its own text and times. Exceptions pass on to SaveOrPutBack.
void TCalendarForm::SaveSchedulerEvent(const SchedulerEvent& event)
{
    auto record = TDomainObject::Create<TEvent>(bridge_->GetEventID(event));
    if (bridge_->IsOccurrence(event)) {
        record->GetChangedOccurrence(bridge_->GetScheduledTime(event)).SetContent(event.Caption());
    } else {
        record->SetContent(event.Caption());
        record->SetStartTime(event.Start());
        record->SetEndTime(event.Finish());
        // The flag follows from the times: 5th 0:00 to 6th 0:00 is a whole day, 5th 0:00 to 5th
        // 10:00 is not.
        record->SetWholeDayFlag(LiesAtMidnight(event.Start()) && LiesAtMidnight(event.Finish()));
    }
    record->Save();
}

// A null event stands for a request that hit no event and starts a new one. Both branches do
// nothing while their command is hidden.
void TCalendarForm::OpenRequested(SchedulerEvent* event)
{
    if (event == nullptr) {
        if (actNewEvent->isVisible())
            NewEvent();
    } else if (actEventOpen->isVisible()) {
        OpenEvent(KeyOf(*event));
    }
}

// An event without a record ID is refused, because SaveSchedulerEvent would have no record to
// write to.
bool TCalendarForm::BeforeEditing(SchedulerEvent* event)
{
    return event != nullptr && !TDBUtils::IsNullInteger(bridge_->GetEventID(*event));
}

// An unchanged caption is not saved, and a call that arrives while an earlier one is still saving
// returns at once.
void TCalendarForm::CaptionEdited(SchedulerEvent* event, const QString& caption)
{
    if (savingInPlaceEdit_ || caption == event->Caption())
        return;
    // The mark is held until the method returns, so it also covers the moment when SaveOrPutBack
    // restores the old caption. The rollback clears it on every way out.
    const QScopedValueRollback saving(savingInPlaceEdit_, true);
    SaveOrPutBack(*event, [this, event, &caption] {
        TLockedNotifications locked(*bridge_);
        // The new caption has to be in the event before the save, which reads it from there.
        event->SetCaption(caption);
        SaveSchedulerEvent(*event);
    });
}

bool TCalendarForm::BeforeDragOrResize(SchedulerEvent* event)
{
    // Occurrences follow their rule: they move only through the editor.
    return event != nullptr && !bridge_->IsOccurrence(*event);
}

// Works out the new times from the view and the place of the drop, starting from the control's
// proposal and replacing it in the cases below. A drop without a valid date is ignored, and so is
// an occurrence.
void TCalendarForm::Dragged(
    SchedulerEvent* event, const SchedulerProposal& proposal, const SchedulerHitInfo& drop)
{
    if (event == nullptr || bridge_->IsOccurrence(*event) || !drop.date.isValid())
        return;
    const TDateTime dropDay = TDateUtils::FromQDate(drop.date);
    TDateTime start = proposal.start;
    TDateTime finish = proposal.finish;
    // In these views a drop picks a day, not a time, so the event keeps its time of day and its
    // length. An event on the 5th from 10:00 to 11:30, dropped on the 8th, runs on the 8th from
    // 10:00 for the same 90 minutes.
    if (viewKind_ == cvkWeek || viewKind_ == cvkMonth || viewKind_ == cvkYear) {
        start = TDateUtils::CombineDateAndTime(dropDay, event->Start());
        finish = TDateUtils::AddMinutes(start, TDateUtils::MinutesBetween(event->Finish(), event->Start()));
    } else if (drop.kind == SchedulerHitKind::AllDayArea) {
        // A drop on the all-day area makes the event one whole day, from midnight to the next
        // midnight, whatever its length was.
        start = dropDay;
        finish = start + 1;
    } else if (event->IsDayLong() && drop.kind == SchedulerHitKind::TimeSlot) {
        // A day-long event dropped on a time slot would fill the day from there on, so it is cut
        // to 30 minutes from the slot's start.
        start = SchedulerTime::FromMinutes(drop.start);
        finish = TDateUtils::AddMinutes(start, 30);
    }
    SaveOrPutBack(*event, [this, event, start, finish] {
        event->SetTimes(start, finish);
        event->SetAllDay(LiesAtMidnight(start) && LiesAtMidnight(finish));
        SaveSchedulerEvent(*event);
    });
}

// Takes both ends from the proposal; the record's all-day flag is then derived from them in
// SaveSchedulerEvent.
void TCalendarForm::Resized(SchedulerEvent* event, const SchedulerProposal& proposal)
{
    if (event == nullptr || bridge_->IsOccurrence(*event))
        return;
    SaveOrPutBack(*event, [this, event, &proposal] {
        event->SetTimes(proposal.start, proposal.finish);
        SaveSchedulerEvent(*event);
    });
}

// Runs a change together with its save. The old values are copied before save runs, because save
// alters the event itself; on failure they are restored, so the control does not go on showing
// something the record never took. The failure is shown here and does not reach the caller.
void TCalendarForm::SaveOrPutBack(SchedulerEvent& event, const std::function<void()>& save)
{
    const TShownEvent shown(event);
    try {
        save();
    } catch (const std::exception& error) {
        shown.PutBack(event);
        TMsgBoxUtils::ShowFailure(error, QString(), this);
    }
}

// Only the year view is handled, by switching to the day view of the date; in other views false
// leaves the request to the caller.
bool TCalendarForm::MoreEvents(const QDate& date)
{
    if (viewKind_ != cvkYear)
        return false;
    ShowView(cvkDay, 0, NullDate, TDateUtils::FromQDate(date));
    return true;
}

// The images keep a fixed order: attachment, recurrence, reminder. The attachment image is left
// out when the image store does not exist.
QList<QPixmap> TCalendarForm::EventImages(const SchedulerEvent& event) const
{
    QList<QPixmap> images;
    if (bridge_->HasAttachment(event))
        if (const TImagesForm* store = TImagesForm::GetInstance())
            images.append(store->ilScheduler().GetPixmap(0));
    if (bridge_->IsOccurrence(event))
        images.append(SchedulerImages::Recurrence());
    if (bridge_->HasReminder(event))
        images.append(SchedulerImages::Reminder());
    return images;
}

// Creates the object for the first selected event and keeps it in menuEvent_. The page owns the
// result, and the next call destroys it, so callers must not hold the pointer beyond that. Null
// when nothing is selected.
TInfoObject* TCalendarForm::GetMenuEvent()
{
    menuEvent_.reset();
    const std::vector<SchedulerEvent*>& selected = schdlrMain->SelectedEvents();
    if (!selected.empty())
        menuEvent_ = DomainCast<TInfoObject>(
            TEvent::ClassType().Create(bridge_->GetEventID(*selected.front()), false));
    return menuEvent_.get();
}

// Brings the event menu in line with the selection and has to run before each popup.
void TCalendarForm::PrepareEventMenu()
{
    // The three managers are made on first use and kept. They ask for the event through a
    // callback, so they work on the selection of the moment instead of the one present when they
    // were made.
    if (priorityMenu_ == nullptr) {
        labelMenu_ = new TEventLabelMenuManager(
            {siLabel}, true, [this] { return dynamic_cast<TEventTaskBase*>(GetMenuEvent()); });
        priorityMenu_ = new TPriorityMenuManager({siPriority}, true, [this] { return GetMenuEvent(); });
        attachmentMenu_ = new TAttachmentMenuManager({siViewAttachment}, [this] { return GetMenuEvent(); });
    }
    const bool editors = TEditInfoBaseForm::HasEditFormClass(TEvent::ClassType());
    const bool anySelected = !schdlrMain->SelectedEvents().empty();
    // With an occurrence selected, the plain Open gives way to the two commands that name the
    // series or the single date.
    const bool occurrence = HasOccurrenceSelected();
    actEventOpenSeries->setVisible(editors && occurrence);
    actEventOpenThisOccurence->setVisible(editors && occurrence);
    actEventOpen->setVisible(editors && !occurrence);
    actEventOpen->setEnabled(anySelected);
    actEventDelete->setEnabled(anySelected);
    for (QAction* action : {actEventAttachFile, actEventAddLinkToFile, actEventContacts, actEventFolders})
        action->setEnabled(anySelected);
    // The test of anySelected comes first, since front() on an empty selection is undefined.
    siViewAttachment->menuAction()->setVisible(
        anySelected && bridge_->HasAttachment(*schdlrMain->SelectedEvents().front()));
}

// Applies a change to the record of the first selected event. The change returns whether anything
// was altered, and only then is the record saved.
void TCalendarForm::ChangeMenuEvent(const QAction& command, const std::function<bool(TInfoObject&)>& change)
{
    const std::vector<SchedulerEvent*>& selected = schdlrMain->SelectedEvents();
    if (selected.empty())
        return;
    // The edge of the user's command: a failed save is shown, not thrown into the event loop.
    try {
        auto record = TDomainObject::Create<TEvent>(bridge_->GetEventID(*selected.front()));
        if (change(*record))
            record->Save();
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, command.text(), this);
    }
}

// The editor actions are refreshed first, because PrepareEventMenu narrows their visibility
// further for the selected events.
void TCalendarForm::ContextMenuRequested(const SchedulerHitInfo& hit, const QPoint& globalPos)
{
    UpdateEditorActions();
    switch (hit.kind) {
    case SchedulerHitKind::Event:
        PrepareEventMenu();
        pmEvent->popup(globalPos);
        break;
    case SchedulerHitKind::TimeRuler:
        // Marks the scale now in use by comparing the minutes stored in each action with the
        // control's setting.
        for (QAction* action : std::as_const(timeScaleActions))
            action->setChecked(action->data().toInt() == schdlrMain->Options().timeScaleMinutes);
        pmTimeRuler->popup(globalPos);
        break;
    default:
        actGotoThisDay->setVisible(viewKind_ != cvkDay);
        pmContent->popup(globalPos);
        break;
    }
}
