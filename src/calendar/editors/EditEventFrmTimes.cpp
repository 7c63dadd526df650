// The event editor's start and end controls with the whole-day rule, its reminder controls, the panels of
// the general page and the recurrence page.
#include "Clock.h"
#include "KoMultiLang.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EventTaskAttachmentFram.h"
#include "editors/EventTaskEditorParts.h"
#include "editors/EventTaskSoundSettingFrm.h"
#include "editors/RecurrenceSettingFram.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "events/EventTaskItemLists.h"
#include "events/EventTaskUtils.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace
{

// An unset moment does not count as midnight, so an event without a start never gets the whole-day
// treatment of its end in ShowEnd and WriteEnd.
bool EventTimeAtMidnight(TDateTime moment)
{
    return !TDateUtils::IsNullDate(moment) && TDateUtils::SameTime(moment, 0);
}

// No callback is passed for unreadable text, so callers get only a time and no sign that the text
// could not be read. LoadRecurrenceDefaults parses the same combos with a callback because it has
// to know.
TDateTime ReadTimeOf(const QComboBox& combo)
{
    return TEventTaskUtils::ParseTime(combo.currentText(), false, {}, 0);
}

} // namespace

// ---- start and end

void TEditEventForm::ShowStart()
{
    const TDateTime start = Edited().GetStartTime();
    if (TDateUtils::IsNullDate(start)) {
        edtStartDate->ClearDate();
        cbStartTime->setEditText(QString());
        return;
    }
    edtStartDate->SetDate(TDateUtils::DateOf(start));
    cbStartTime->setEditText(TDateUtils::FormatShortTime(start));
}

// Shows the last day an event covers, which for a whole-day event from midnight to midnight is the
// day before the stored end. Stored as 3 May 00:00 to 5 May 00:00, it shows 4 May; WriteEnd adds
// the day again. The two conversions must stay mirror images, or each show and write would move
// the end by a day.
void TEditEventForm::ShowEnd()
{
    const IWritableEventInfo& edited = Edited();
    const TDateTime start = edited.GetStartTime();
    const TDateTime end = edited.GetEndTime();
    if (TDateUtils::IsNullDate(end)) {
        edtEndDate->ClearDate();
        cbEndTime->setEditText(QString());
        return;
    }
    // Whole-day events store the midnight after their last day as end.
    if (edited.GetWholeDayFlag() && !TDateUtils::IsNullDate(start) && EventTimeAtMidnight(start)
        && EventTimeAtMidnight(end)) {
        const TDateTime endDay = TDateUtils::DateOf(end);
        const TDateTime startDay = TDateUtils::DateOf(start);
        // When the end is not on a later day than the start, taking off a day would show an end
        // before the start, so the start day is shown instead.
        edtEndDate->SetDate(endDay > startDay ? endDay - 1 : startDay);
    } else {
        edtEndDate->SetDate(TDateUtils::DateOf(end));
    }
    // The stored time is shown even for a whole-day event, whose combo is hidden: WriteEnd reads
    // this text back to see whether the end is at midnight.
    cbEndTime->setEditText(TDateUtils::FormatShortTime(end));
}

void TEditEventForm::ShowTimes()
{
    ShowStart();
    ShowEnd();
}

// An empty date makes the whole start unset, whatever time the combo still holds.
void TEditEventForm::WriteStart()
{
    if (edtStartDate->IsDateEmpty()) {
        Edited().SetStartTime(NullDate);
        return;
    }
    Edited().SetStartTime(TDateUtils::CombineDateAndTime(edtStartDate->Date(), ReadTimeOf(*cbStartTime)));
}

// Takes the whole-day flag and the start from the edited object, not from the controls, so both
// must be up to date before the call. For a whole-day event starting at midnight, a shown end of 4
// May is stored as 5 May 00:00; for other events the shown day and time are stored as they are.
void TEditEventForm::WriteEnd()
{
    IWritableEventInfo& edited = Edited();
    if (edtEndDate->IsDateEmpty()) {
        edited.SetEndTime(NullDate);
        return;
    }
    const TDateTime endDay = TDateUtils::DateOf(edtEndDate->Date());
    const TDateTime endTime = ReadTimeOf(*cbEndTime);
    if (edited.GetWholeDayFlag() && EventTimeAtMidnight(edited.GetStartTime())
        && TDateUtils::SameTime(endTime, 0))
        edited.SetEndTime(TDateUtils::CombineDateAndTime(endDay + 1, endTime));
    else
        edited.SetEndTime(TDateUtils::CombineDateAndTime(endDay, endTime));
}

// Moves the event without changing its length. From 10:00 to 11:30 the duration is 90 minutes, so
// a new start of 14:00 gives an end of 15:30.
void TEditEventForm::StartChanged()
{
    if (Record() == nullptr)
        return;
    IWritableEventInfo& edited = Edited();
    // Must be read before WriteStart replaces the old start, from which the length is measured.
    const qint64 duration = TEventTaskUtils::GetDurationMinutes(edited);
    WriteStart();
    if (!TDateUtils::IsNullDate(edited.GetStartTime()) && !TDateUtils::IsNullDate(edited.GetEndTime()))
        edited.SetEndTime(TDateUtils::AddMinutes(edited.GetStartTime(), duration));
    // The controls are refilled from the object with change events off, so that the refill is not
    // taken for another edit.
    DisableChangeEvents();
    ShowTimes();
    EnableChangeEvents();
}

// An end before the start pulls the start along instead of being refused. With a start of 14:00,
// entering 13:00 on the same day leaves both at 13:00. Unlike StartChanged, this changes the
// length of the event.
void TEditEventForm::EndChanged()
{
    if (Record() == nullptr)
        return;
    IWritableEventInfo& edited = Edited();
    WriteEnd();
    if (!TDateUtils::IsNullDate(edited.GetStartTime()) && !TDateUtils::IsNullDate(edited.GetEndTime())
        && TDateUtils::CompareDateTime(edited.GetEndTime(), edited.GetStartTime()) < 0)
        edited.SetStartTime(edited.GetEndTime());
    DisableChangeEvents();
    ShowTimes();
    EnableChangeEvents();
}

// Hiding the combos keeps their text, which WriteStart and WriteEnd go on reading for whole-day
// events.
void TEditEventForm::UpdateTimeComboVisibility()
{
    const bool timed = !Edited().GetWholeDayFlag();
    cbStartTime->setVisible(timed);
    cbEndTime->setVisible(timed);
}

// Expects the edited object to hold the new flag already. ShowEnd has to run before WriteEnd so
// that the date shown and the date written follow the same rule. An event from 3 May 00:00 to 4
// May 00:00 that becomes a whole-day one first shows 3 May and is then stored as 4 May 00:00
// again; writing first would turn the 4 May still shown into 5 May.
void TEditEventForm::WholeDayChanged()
{
    UpdateTimeComboVisibility();
    DisableChangeEvents();
    ShowEnd();
    EnableChangeEvents();
    WriteEnd();
    // Comes after change events are on again, because it relies on the unit combo's reaction to
    // write the new lead time.
    SwitchRemindUnit();
}

// Handles modified whole-day events whose start or end is not at midnight, for which WriteEnd adds
// no day. A stored end of 3 May 10:00 with 3 May in the date edit becomes 4 May 10:00. While the
// edit still shows 3 May, a second call finds different dates and adds nothing.
void TEditEventForm::CorrectWholeDayEnd()
{
    if (!pnlTimeInfo->isVisibleTo(this) || edtEndDate->IsDateEmpty())
        return;
    // In occurrence mode there may be no occurrence object yet, which counts as not modified.
    const bool modified
        = IsOccurrenceMode() ? occurrence_ != nullptr && occurrence_->GetModified() : Event()->GetModified();
    IWritableEventInfo& edited = Edited();
    const TDateTime start = edited.GetStartTime();
    const TDateTime end = edited.GetEndTime();
    if (!modified || !edited.GetWholeDayFlag() || TDateUtils::IsNullDate(start) || TDateUtils::IsNullDate(end)
        || (EventTimeAtMidnight(start) && EventTimeAtMidnight(end)))
        return;
    if (TDateUtils::DateOf(end) == TDateUtils::DateOf(edtEndDate->Date()))
        edited.SetEndTime(TDateUtils::AddMinutes(end, 1440));
}

// ---- reminders

void TEditEventForm::LoadRemind()
{
    const IWritableEventInfo& edited = Edited();
    cbRemindFlag->setChecked(edited.GetRemindType() != rmtNone);
    TEventTaskEditorParts::ShowLeadTime(
        *cbRemindBeforeTimeAmount, *cbRemindBeforeTimeUnit, edited.GetRemindBeforeMinutes());
    // Called directly so that the controls are enabled to match the loaded type, even if no change
    // of the type field was reported.
    RemindTypeChanged();
}

// Writes both the type and the lead time, also when the reminder is switched off, so the amount is
// kept for switching it on again.
void TEditEventForm::WriteRemind()
{
    if (Record() == nullptr)
        return;
    IWritableEventInfo& edited = Edited();
    edited.SetRemindType(cbRemindFlag->isChecked() ? rmtBeforeStart : rmtNone);
    edited.SetRemindBeforeMinutes(
        TEventTaskEditorParts::ReadLeadTime(*cbRemindBeforeTimeAmount, *cbRemindBeforeTimeUnit));
    // An amount that fills a larger unit exactly shows in it: 60 minutes become 1 hour.
    DisableChangeEvents();
    LoadRemind();
    EnableChangeEvents();
}

// The amount is reset before writing, because the old number would otherwise be read in the new
// unit: 15 minutes would become 15 days. Change events are off meanwhile, so the lead time is
// written once, by the call at the end.
void TEditEventForm::RemindUnitChanged()
{
    if (Record() == nullptr)
        return;
    DisableChangeEvents();
    TEventTaskEditorParts::ResetLeadTimeAmount(*cbRemindBeforeTimeAmount, *cbRemindBeforeTimeUnit);
    EnableChangeEvents();
    WriteRemind();
}

void TEditEventForm::RemindTypeChanged()
{
    const bool reminds = Record() != nullptr && Edited().GetRemindType() != rmtNone;
    cbRemindBeforeTimeAmount->setEnabled(reminds);
    cbRemindBeforeTimeUnit->setEnabled(reminds);
    actRemindSoundFile->setEnabled(reminds);
}

// Whole-day events are reminded in days or weeks, timed ones in minutes or hours. A unit that fits
// already is kept with its amount; otherwise the old lead time is lost, so 2 hours become the
// default number of days.
void TEditEventForm::SwitchRemindUnit()
{
    const quint8 unit = static_cast<quint8>(cbRemindBeforeTimeUnit->currentData().toInt());
    const bool wholeDay = Edited().GetWholeDayFlag();
    quint8 next = unit;
    if (wholeDay && (unit == TEventTaskUtils::tuMinutes || unit == TEventTaskUtils::tuHours))
        next = TEventTaskUtils::tuDays;
    else if (!wholeDay && (unit == TEventTaskUtils::tuDays || unit == TEventTaskUtils::tuWeeks))
        next = TEventTaskUtils::tuMinutes;
    if (next == unit)
        return;
    // Setting the unit runs its reaction: the unit's default amount is written.
    cbRemindBeforeTimeUnit->setCurrentIndex(cbRemindBeforeTimeUnit->findData(next));
}

void TEditEventForm::EditRemindSound()
{
    // The sound belongs to the series, also when one occurrence is edited.
    TEventTaskSoundSettingForm::Execute(*Event(), this);
}

// ---- panels

void TEditEventForm::RefreshPanels()
{
    // Comes before RefreshOverdue, which looks at this panel's visibility to decide on the
    // separator, and LayoutPanels comes last, when texts and visibility are settled.
    RefreshRecurrencePanel();
    RefreshOverdue();
    const bool occurrenceMode = IsOccurrenceMode();
    // The times of a series come from its rule, so they can be edited here only for a single event
    // or one occurrence.
    pnlTimeInfo->setVisible(occurrenceMode || !Event()->IsRecurring());
    fraContactsCategories->SetReadOnly(occurrenceMode);
    UpdateLinkActions();
    pcMain->setTabVisible(pcMain->indexOf(tsRecurrence), !occurrenceMode);
    LayoutPanels();
}

bool TEditEventForm::LinksEditable() const
{
    return !IsOccurrenceMode();
}

// The description comes from the recurrence frame, so refreshing the panel of a recurring event
// creates that frame even if the recurrence page was never opened.
void TEditEventForm::RefreshRecurrencePanel()
{
    const bool recurs = Event()->IsRecurring();
    pnlRecurrenceInfo->setVisible(recurs);
    if (recurs)
        lblRecurrenceInfo->setText(Format(
            TKoRSStore::GetInstance()->GetOccursFmt(), {GetRecurrenceFrame()->GetRecurrenceDescription()}));
}

// A series as a whole is never shown as overdue. Otherwise the end decides, or the start if no end
// is set; a timed event that ended at 15:00 is overdue at 15:01. Whole-day events compare dates
// only.
void TEditEventForm::RefreshOverdue()
{
    if (Record() == nullptr)
        return;
    bool overdue = false;
    if (IsOccurrenceMode() || !Event()->IsRecurring()) {
        const IWritableEventInfo& edited = Edited();
        const TDateTime moment
            = TDateUtils::IsNullDate(edited.GetEndTime()) ? edited.GetStartTime() : edited.GetEndTime();
        if (!TDateUtils::IsNullDate(moment)) {
            const TDateTime now = TDateUtils::FromQDateTime(Clock::Current().Now());
            overdue = edited.GetWholeDayFlag() ? TDateUtils::DateOf(now) > TDateUtils::DateOf(moment)
                                               : TDateUtils::CompareDateTime(now, moment) > 0;
        }
    }
    pnlOverdueInfo->setVisible(overdue);
    // isVisibleTo asks whether the panel would show if the page did, so the answer also holds
    // while another page is open or the window is not yet shown.
    findChild<QWidget*>(QStringLiteral("sepInfo"))
        ->setVisible(overdue || pnlRecurrenceInfo->isVisibleTo(tsGeneral));
}

void TEditEventForm::LayoutPanels()
{
    TEventTaskEditorParts::LayoutRecurrenceInfo(
        {pnlRecurrenceInfo, lblRecurrenceInfoTitle, lblRecurrenceInfo});
}

void TEditEventForm::PatternChanged()
{
    RefreshOverdue();
    pnlTimeInfo->setVisible(IsOccurrenceMode() || !Event()->IsRecurring());
    RefreshRecurrencePanel();
}

// ---- recurrence

TRecurrenceSettingFrame* TEditEventForm::GetRecurrenceFrame()
{
    // A new frame loads the event's rule, or defaults if there is none. A frame that was hidden is
    // filled with defaults again, since the dates may have changed meanwhile. Any other frame is
    // returned untouched, with the user's input; being on an unselected page does not make it
    // hidden, as isHidden looks at the frame's own state only.
    if (recurrenceFrame_ == nullptr) {
        TEvent& event = *Event();
        recurrenceFrame_ = TEventTaskEditorParts::NewRecurrenceFrame(*tsRecurrence, *pnlRecurrenceSetting,
            TRecurrenceSettingFrame::TEditMode::Event, [this, &event](TRecurrenceSettingFrame& frame) {
                if (event.IsRecurring())
                    frame.LoadRecurrence(event.GetRecurrenceInfo(), nullptr);
                else
                    LoadRecurrenceDefaults(frame);
            });
        // Birthdays and anniversaries recur by their contact's date only.
        const bool ownRule = TDBUtils::IsNullInteger(event.GetAnniversaryContactID());
        cbRecurrenceFlag->setEnabled(ownRule);
        recurrenceFrame_->setEnabled(ownRule);
    } else if (recurrenceFrame_->isHidden()) {
        LoadRecurrenceDefaults(*recurrenceFrame_);
    }
    return recurrenceFrame_;
}

// The frame is loaded for one event, so it has to go before another is edited. The check box is
// enabled again because GetRecurrenceFrame may have disabled it for a contact's anniversary.
void TEditEventForm::FreeRecurrenceFrame()
{
    delete recurrenceFrame_;
    recurrenceFrame_ = nullptr;
    cbRecurrenceFlag->setEnabled(true);
}

// Builds the proposed rule from what the controls show, not from the stored event.
void TEditEventForm::LoadRecurrenceDefaults(TRecurrenceSettingFrame& frame)
{
    TRecurrenceInfo defaults;
    if (!edtStartDate->IsDateEmpty())
        defaults.SetRangeStartDate(TDateUtils::DateOf(edtStartDate->Date()));
    const bool datesSet = !edtStartDate->IsDateEmpty() && !edtEndDate->IsDateEmpty();
    if (cbWholeDayFlag->isChecked()) {
        defaults.SetStartTime(0);
        // Both days count: 3 May to 5 May gives 2 + 1 = 3 days, or 4320 minutes. Missing dates or
        // an end before the start give one day.
        const qint64 days = datesSet ? static_cast<qint64>(TDateUtils::DateOf(edtEndDate->Date())
                                           - TDateUtils::DateOf(edtStartDate->Date()))
                + 1
                                     : 1;
        defaults.SetDuration(std::max<qint64>(days, 1) * 1440);
    } else {
        // One unreadable text spoils both times: the rule then keeps its own default start time,
        // and the duration stays at 30 minutes.
        bool readable = true;
        const auto unreadable = [&readable] { readable = false; };
        const TDateTime startTime
            = TEventTaskUtils::ParseTime(cbStartTime->currentText(), true, unreadable, 0);
        const TDateTime endTime = TEventTaskUtils::ParseTime(cbEndTime->currentText(), true, unreadable, 0);
        if (readable)
            defaults.SetStartTime(startTime);
        qint64 duration = 30;
        if (readable && datesSet) {
            const TDateTime start = TDateUtils::CombineDateAndTime(edtStartDate->Date(), startTime);
            const TDateTime end = TDateUtils::CombineDateAndTime(edtEndDate->Date(), endTime);
            // The absolute value keeps the duration from being negative when the end lies before
            // the start.
            duration = std::abs(TDateUtils::MinutesBetween(end, start));
        }
        defaults.SetDuration(duration);
    }
    frame.LoadRecurrence(defaults, nullptr);
}

void TEditEventForm::UpdateRecurrenceFrameVisibility()
{
    // GetRecurrenceFrame must be called while the frame is still hidden, as that is what makes it
    // load fresh defaults. Ticking the box again therefore does not bring back the settings
    // entered before it was cleared.
    if (cbRecurrenceFlag->isChecked())
        GetRecurrenceFrame()->setVisible(true);
    else if (recurrenceFrame_ != nullptr)
        recurrenceFrame_->setVisible(false);
}

void TEditEventForm::RecurrenceFlagChanged()
{
    TEvent& event = *Event();
    if (!cbRecurrenceFlag->isChecked() && recurrenceFrame_ != nullptr && recurrenceFrame_->isVisible()) {
        // The event keeps the times of the rule's first occurrence.
        TRecurrenceInfo rule(&event.GetRecurrenceInfo());
        // The settings go into a local rule, which only supplies the times; the event's own rule
        // is removed later, by ApplyRecurrence. A range starting on 3 May with 09:00 and 60
        // minutes gives an event on 3 May from 09:00 to 10:00.
        recurrenceFrame_->SaveRecurrence(rule, nullptr);
        const TDateTime start = TDateUtils::CombineDateAndTime(rule.GetRangeStartDate(), rule.GetStartTime());
        DisableChangeEvents();
        event.SetStartTime(start);
        event.SetEndTime(TDateUtils::AddMinutes(start, std::max<qint64>(rule.GetDuration(), 0)));
        event.UpdateWholeDayFlag();
        ShowTimes();
        EnableChangeEvents();
    }
    // Ticking or clearing the box alone writes nothing to the rule, so the event has to be marked
    // as modified here.
    event.SetModified(true);
    // Has to stay last: it hides the frame, and the block above works only on a visible one.
    UpdateRecurrenceFrameVisibility();
}

// Brings the event's rule in line with the recurrence page. With the box ticked but no frame made,
// the rule is left alone, since nobody can have edited it. The whole-day flag is updated only
// after the frame has saved its rule.
void TEditEventForm::ApplyRecurrence()
{
    if (IsOccurrenceMode())
        return;
    TEvent& event = *Event();
    if (recurrenceFrame_ != nullptr && cbRecurrenceFlag->isChecked()) {
        if (recurrenceFrame_->SaveRecurrence(event.GetRecurrenceInfo(), nullptr))
            event.UpdateWholeDayFlag();
    } else if (!cbRecurrenceFlag->isChecked() && event.IsRecurring()) {
        event.SetRecurrenceType(rtNone);
    }
}

bool TEditEventForm::PageChanged(QWidget* left, QWidget* entered)
{
    if (left == tsRecurrence && recurrenceFrame_ != nullptr && cbRecurrenceFlag->isChecked()) {
        if (!TEventTaskEditorParts::RecurrenceMayBeLeft(recurrenceFrame_, *cbRecurrenceFlag))
            return false;
        // Just looking at the page must not touch the event, so the rule is applied only if
        // something has changed.
        if (Event()->GetModified() || recurrenceFrame_->IsRecurrenceChanged())
            ApplyRecurrence();
        RefreshRecurrencePanel();
        LayoutPanels();
        DisableChangeEvents();
        // An applied rule can change the event's times, so the controls on the general page are
        // filled again.
        ShowTimes();
        EnableChangeEvents();
    }
    fraAttachment->ShowHotkeys(entered == tsAttachments);
    CloseFindDialogs();
    return true;
}
