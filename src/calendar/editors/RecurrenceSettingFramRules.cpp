// The recurrence frame's rules: loading the controls from the edited copy, writing them back, and the
// reactions that keep the controls consistent while the user types.
#include "Clock.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "calendars/CalendarArithmetic.h"
#include "calendars/CalendarMgr.h"
#include "calendars/DateHelper.h"
#include "controls/qrDateEdit.h"
#include "editors/RecurrenceSettingFram.h"
#include "events/EventTaskItemLists.h"
#include "events/EventTaskUtils.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrencePattern.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/TaskRecurrenceInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace
{

// Goes through Clock rather than the system date. It is the fallback for an empty start edit, both
// in WriteControls and in StartDateLenient.
TDateTime RecurrenceToday()
{
    return TDateUtils::FromQDate(Clock::Current().Today());
}

// May yield null, so every caller here tests the pointer before use.
TCalendarMgr* RecurrenceCalendars()
{
    return TCalendarMgr::GetInstance(false);
}

// Yields 0 when there is no calendar manager or it holds no calendar. LoadRegular likewise treats
// a rule's calendar ID of 0 as naming no calendar.
qint32 MainCalendarID()
{
    const TCalendarMgr* calendars = RecurrenceCalendars();
    return calendars != nullptr && calendars->Count() > 0 ? calendars->GetMainCalendarID() : 0;
}

constexpr qint64 kMinutesPerDay = 1440;

// Times are fractions of a day, so 06:00 is 0.25 and gives 360. Rounding matters because most
// minutes have no exact binary fraction: truncating could turn 09:30 into 569 instead of 570.
qint64 MinuteOfDay(TDateTime moment)
{
    return qRound64(TDateUtils::TimeOf(moment) * kMinutesPerDay);
}

// A value that is not in the list gives index -1, which clears the selection. The combo's current
// data is then invalid, and the writing side has to supply a default for that case.
void SelectData(QComboBox& combo, const QVariant& value)
{
    combo.setCurrentIndex(combo.findData(value));
}

// Throws and never returns, so lenient callers must test their strict flag first. The format
// receives the lower limit, then the upper one.
[[noreturn]] void RaiseLimits(const QString& format, qint64 low, qint64 high)
{
    throw EInvalidRecurrenceInfoException(Format(format, {low, high}));
}

} // namespace

// ---- loading

void TRecurrenceSettingFrame::LoadRecurrence(
    const IRecurrenceInfo& recurrence, const ITaskRecurrenceInfo* taskRecurrence)
{
    QR_ASSERT((mode_ == TEditMode::Event && taskRecurrence == nullptr)
        || (mode_ == TEditMode::Task && taskRecurrence != nullptr));
    // The class of the edited copy carries the mode further: LoadPattern and WritePattern find the
    // completion flag by casting to TTaskRecurrenceInfo, which gives null for an event's rule.
    if (mode_ == TEditMode::Task) {
        edited_ = std::make_unique<TTaskRecurrenceInfo>(&recurrence, taskRecurrence);
        snapshot_ = std::make_unique<TTaskRecurrenceInfo>(&recurrence, taskRecurrence);
    } else {
        edited_ = std::make_unique<TRecurrenceInfo>(&recurrence);
        snapshot_ = std::make_unique<TRecurrenceInfo>(&recurrence);
    }
    // With the handlers on, each control set here could trigger a reaction that writes half-loaded
    // controls back into the copy. The pattern is loaded before the range because
    // ApplyEnablingRules, called from LoadRange, looks at the completion radio.
    Quietly([this] {
        if (mode_ == TEditMode::Event)
            LoadAppointmentTime();
        LoadPattern();
        LoadRange();
    });
    ApplyPatternDateRange();
}

// Derives all four time controls from the start time and duration in the edited copy, so
// EndTimeChanged and DurationUnitChanged reuse it after storing a new duration. A negative
// duration is raised to 0 in the copy itself, not just on screen.
void TRecurrenceSettingFrame::LoadAppointmentTime()
{
    edited_->SetDuration(std::max<qint64>(edited_->GetDuration(), 0));
    cbBeginTime->setEditText(TDateUtils::FormatShortTime(edited_->GetStartTime()));
    // Only the time of day is shown: a start at 23:00 lasting 120 minutes reads 01:00, with no
    // sign that it ends on the next day.
    cbEndTime->setEditText(TDateUtils::FormatShortTime(
        TDateUtils::AddMinutes(TDateUtils::TimeOf(edited_->GetStartTime()), edited_->GetDuration())));
    // The stored duration is plain minutes, so the unit is worked out afresh on every load. The
    // amount text must be set after the list is filled, because filling a combo can select an item
    // and replace its edit text.
    const TTimeAmount amount = TEventTaskUtils::SplitRemindMinutes(edited_->GetDuration());
    SelectData(*cbDurationTimeUnit, amount.Unit);
    TEventTaskItemLists::FillTexts(*cbDurationTimeAmount, TEventTaskUtils::RemindAmounts(amount.Unit, true));
    cbDurationTimeAmount->setEditText(QString::number(amount.Amount));
}

void TRecurrenceSettingFrame::LoadPattern()
{
    const auto* task = dynamic_cast<const TTaskRecurrenceInfo*>(edited_.get());
    // The completion flag is tested before the type, since such a rule still carries an ordinary
    // type, which serves as its unit. Going by the type alone would open a monthly completion rule
    // on the monthly page.
    if (task != nullptr && task->GetRecurrenceOnCompletionTime()) {
        rbOnCompletionTime->setChecked(true);
        LoadOnCompletion();
    } else {
        // The mask drops any bits outside the pattern part, which would otherwise send a valid
        // rule to the default branch.
        switch (edited_->GetRecurrenceType() & rtPatternMask) {
        case rtDaily:
            rbDaily->setChecked(true);
            LoadDaily();
            break;
        case rtWeekly:
            rbWeekly->setChecked(true);
            LoadWeekly();
            break;
        case rtMonthly:
            rbMonthly->setChecked(true);
            LoadMonthlyAnnual(false);
            break;
        case rtAnnually:
            rbAnnually->setChecked(true);
            LoadMonthlyAnnual(true);
            break;
        case rtRegular:
            rbRegular->setChecked(true);
            LoadRegular();
            break;
        default:
            QR_ASSERT(false);
        }
    }
    ShowPatternPanel();
}

void TRecurrenceSettingFrame::ShowPatternPanel()
{
    const QList<std::pair<QRadioButton*, QWidget*>> panels {{rbDaily, pnlDaily}, {rbWeekly, pnlWeekly},
        {rbMonthly, pnlMonthly}, {rbAnnually, pnlAnnually}, {rbRegular, pnlRegular},
        {rbOnCompletionTime, pnlOnCompletionTime}};
    for (const auto& [radio, panel] : panels) {
        if (radio->isChecked())
            pnlPatterns->setCurrentWidget(panel);
    }
}

// Shows the sub-pattern first and lets ApplyDailyRules correct it last, because that method reads
// the radios and may fall back to rbEveryDay when the start date does not fit.
void TRecurrenceSettingFrame::LoadDaily()
{
    const quint8 subPattern = edited_->GetDailySubPattern();
    // Whatever is not one of the first two sub-patterns selects rbEveryWorkend below, so larger
    // values have to be stopped here.
    QR_ASSERT(subPattern <= dspEveryNonWorkday);
    (subPattern == dspEveryNDays            ? rbEveryDay
            : subPattern == dspEveryWorkday ? rbEveryWorkday
                                            : rbEveryWorkend)
        ->setChecked(true);
    edtDailyFrequency->setText(QString::number(edited_->GetFrequency()));
    ApplyDailyRules(edited_->GetRangeStartDate());
}

void TRecurrenceSettingFrame::LoadWeekly()
{
    // The first box shows the first day of the week, so a box's position says nothing about its
    // weekday. A value outside 1 to 7 becomes 1, which keeps the shift and the wrap below in
    // range.
    int day = edited_->GetFirstDayOfWeek();
    if (day < 1 || day > 7)
        day = 1;
    for (QCheckBox* box : cbWeekdays) {
        box->setText(TCalendarUtils::GetDayName(day));
        // The property is the only link from a box to its day. ApplyWeeklyRules, WeekdayChanged
        // and WritePattern all read it, so it must change together with the caption.
        box->setProperty("weekday", day);
        // Day n is bit n and bit 0 stays unused: days 1 and 3 make 2 + 8 = 10. WritePattern builds
        // the set the same way.
        box->setChecked((edited_->GetWeeklyDays() & (1 << day)) != 0);
        // Wraps from 7 to 1, so a week starting on day 6 fills the boxes with 6, 7, 1, 2, 3, 4, 5.
        day = day % 7 + 1;
    }
    edtWeeklyFrequency->setText(QString::number(edited_->GetFrequency()));
    ApplyWeeklyRules(edited_->GetRangeStartDate());
}

// Offering other calendars takes three things at once: a manager that holds calendars, the option
// that allows them, and a spare calendar set in the options.
bool TRecurrenceSettingFrame::AllowsSpareCalendars() const
{
    const TCalendarMgr* calendars = RecurrenceCalendars();
    const TOptions& options = *TOptions::GetInstance();
    return calendars != nullptr && calendars->Count() > 0 && options.GetAllowUseAllCalendars()
        && options.HasSpareCalendar();
}

// Reads the combo's item count and current data, so the list must be filled and the rule's
// calendar selected before the call. A list with a single entry stays hidden.
void TRecurrenceSettingFrame::ShowCalendarRow(QWidget* row, const QComboBox& combo, bool allowed)
{
    // A rule of another calendar shows its calendar even where the language offers none to choose.
    row->setVisible(allowed && combo.count() > 1
        && (AllowsSpareCalendars() || ComboCalendarID(combo) != MainCalendarID()));
}

// Serves both patterns with one body, the flag choosing between two parallel sets of controls. The
// order matters: the calendar list is filled before its entry is selected, and the rules come last
// because they may replace the checked sub-pattern.
void TRecurrenceSettingFrame::LoadMonthlyAnnual(bool annual)
{
    QComboBox& calendar = annual ? *cbAnnuallyCalendar : *cbMonthlyCalendar;
    TEventTaskItemLists::FillCalendarItems(calendar, false);
    const TCalendar* effective = edited_->GetEffectiveCalendar();
    // Selects the calendar the rule effectively uses, with the main one standing in when there is
    // none.
    SelectData(calendar, effective != nullptr ? effective->GetID() : MainCalendarID());
    ShowCalendarRow(annual ? pnlAnnuallyCalendar : pnlMonthlyCalendar, calendar, true);
    // The value becomes an index into the radio array, so it is masked and then checked against
    // the last sub-pattern before use.
    const quint8 subPattern
        = (annual ? edited_->GetAnnualSubPattern() : edited_->GetMonthlySubPattern()) & rtPatternMask;
    QR_ASSERT(subPattern <= mspLastWeekday);
    (annual ? rbAnnualSubPatterns : rbMonthlySubPatterns)[subPattern]->setChecked(true);
    (annual ? edtAnnuallyFrequency : edtMonthlyFrequency)->setText(QString::number(edited_->GetFrequency()));
    ApplyMonthlyAnnualRules(annual, edited_->GetRangeStartDate());
}

void TRecurrenceSettingFrame::LoadRegular()
{
    TEventTaskItemLists::FillCalendarItems(*cbRegularCalendar, true);
    const TCalendar* effective = edited_->GetEffectiveCalendar();
    SelectData(*cbRegularCalendar, effective != nullptr ? effective->GetID() : MainCalendarID());
    ShowCalendarRow(pnlRegularCalendar, *cbRegularCalendar, true);
    edtRegularFrequency->setText(QString::number(edited_->GetFrequency()));
    if (effective != nullptr) {
        // True only when the rule names a calendar and it is not the main one; an ID of 0 counts
        // as naming none.
        const bool others = edited_->GetCalendarID() != 0 && edited_->GetCalendarID() != MainCalendarID();
        TEventTaskItemLists::FillFestivalItems(*effective, *cbFestival, others);
    } else {
        cbFestival->clear();
    }
    // An entry's data combines festival and calendar ID, so both are needed to find it. If the
    // pair is not listed, nothing is selected, and WritePattern then takes the first festival the
    // manager knows.
    SelectData(
        *cbFestival, TEventTaskUtils::FestivalToValue({edited_->GetFestivalID(), edited_->GetCalendarID()}));
    ApplyFestivalCaptions(edited_->GetRangeStartDate());
}

void TRecurrenceSettingFrame::LoadOnCompletion()
{
    TEventTaskItemLists::FillCalendarItems(*cbOnCompletionTimeCalendar, false);
    const TCalendar* effective = edited_->GetEffectiveCalendar();
    SelectData(*cbOnCompletionTimeCalendar, effective != nullptr ? effective->GetID() : MainCalendarID());
    edtOnCompletionTimeFrequency->setText(QString::number(edited_->GetFrequency()));
    // A completion rule has no unit field of its own: the unit is translated from the pattern
    // type, and WritePattern translates it back.
    const quint8 unit
        = TEventTaskUtils::PatternToCompletionUnit(edited_->GetRecurrenceType() & rtPatternMask);
    SelectData(*cbOnCompletionTimePattern, unit);
    // The calendar matters only from months upward. WritePattern follows the same split and stores
    // the main calendar for the shorter units.
    ShowCalendarRow(
        pnlOnCompletionTimeCalendar, *cbOnCompletionTimeCalendar, unit >= TEventTaskUtils::tuMonths);
}

// Fills the count and the end date whatever the range type, so a field that is disabled now
// already holds a value when its radio is chosen. SwitchDateEditCalendars comes after the dates
// because it reads them back from the edits.
void TRecurrenceSettingFrame::LoadRange()
{
    edtStartDate->SetDate(TDateUtils::DateOf(edited_->GetRangeStartDate()));
    switch (edited_->GetRangeType()) {
    case rrtNoEnd:
        rbNoEndDate->setChecked(true);
        break;
    case rrtEndByDate:
        rbEndByDate->setChecked(true);
        break;
    case rrtEndAfterOccurrences:
        rbEndByTimes->setChecked(true);
        break;
    default:
        QR_ASSERT(false);
    }
    edtEndByTimes->setText(QString::number(edited_->GetOccurrences()));
    edtEndDate->SetDate(TDateUtils::DateOf(edited_->GetRangeEndDate()));
    SwitchDateEditCalendars();
    ApplyEnablingRules();
}

void TRecurrenceSettingFrame::SwitchDateEditCalendars()
{
    const TCalendar* effective = edited_->GetEffectiveCalendar();
    // Without an effective calendar both edits get the null calendar ID instead of keeping the one
    // from a previous rule.
    const int id = effective != nullptr ? effective->GetID() : TqrDateEditBase::NullCalendarID;
    // The dates stay the rule's: switching the calendar only changes how they are shown.
    const TDateTime start = edtStartDate->Date();
    const TDateTime end = edtEndDate->Date();
    edtStartDate->SetCalendarID(id);
    edtEndDate->SetCalendarID(id);
    edtStartDate->SetDate(start);
    edtEndDate->SetDate(end);
}

void TRecurrenceSettingFrame::ApplyEnablingRules()
{
    const bool onCompletion = rbOnCompletionTime->isChecked();
    rbEndByDate->setEnabled(!onCompletion);
    // A completion rule cannot end by date, so that choice turns into no end. This has to precede
    // the next two lines, which enable the fields according to the radios as they stand now.
    if (onCompletion && rbEndByDate->isChecked())
        rbNoEndDate->setChecked(true);
    edtEndByTimes->setEnabled(rbEndByTimes->isChecked());
    edtEndDate->setEnabled(rbEndByDate->isChecked());
}

// Brings the options of the checked pattern in line with a new start date. The completion pattern
// has no branch, as none of its options depends on the start.
void TRecurrenceSettingFrame::ApplyOptionRules(TDateTime start)
{
    if (rbDaily->isChecked())
        ApplyDailyRules(start);
    else if (rbWeekly->isChecked())
        ApplyWeeklyRules(start);
    else if (rbMonthly->isChecked())
        ApplyMonthlyAnnualRules(false, start);
    else if (rbAnnually->isChecked())
        ApplyMonthlyAnnualRules(true, start);
    else if (rbRegular->isChecked())
        ApplyFestivalCaptions(start);
}

void TRecurrenceSettingFrame::ApplyDailyRules(TDateTime start)
{
    const TWeekDaySet workdays = edited_->GetWorkdays();
    const TWeekDaySet weekend = TCalendarUtils::GetWeekendDays(workdays);
    rbEveryWorkday->setVisible(workdays != 0);
    rbEveryWorkend->setVisible(weekend != 0);
    // An option that the start date contradicts gives way to rbEveryDay. With Monday to Friday as
    // workdays, moving the start from a Friday to a Saturday drops the workday choice.
    if ((rbEveryWorkday->isChecked() && !TCalendarUtils::IsWorkDay(workdays, start))
        || (rbEveryWorkend->isChecked() && !TCalendarUtils::IsWeekendDay(weekend, start)))
        rbEveryDay->setChecked(true);
}

// Here the start date wins over the boxes: if its weekday is checked, nothing changes, otherwise
// the whole selection is replaced by that one day. With days 2 and 4 checked, a start on day 5
// leaves only 5. WeekdayChanged works the other way round and moves the start.
void TRecurrenceSettingFrame::ApplyWeeklyRules(TDateTime start)
{
    const int weekday = TCalendarUtils::DayOfTheWeek(start);
    for (QCheckBox* box : cbWeekdays) {
        if (box->isChecked() && box->property("weekday").toInt() == weekday)
            return;
    }
    for (QCheckBox* box : cbWeekdays)
        box->setChecked(box->property("weekday").toInt() == weekday);
}

void TRecurrenceSettingFrame::ApplyMonthlyAnnualRules(bool annual, TDateTime start)
{
    // Both arrays are indexed by the same msp values, so the monthly constants below serve the
    // annual radios too.
    std::array<QRadioButton*, 8>& radios = annual ? rbAnnualSubPatterns : rbMonthlySubPatterns;
    const TWeekDaySet workdays = edited_->GetWorkdays();
    const TWeekDaySet weekend = TCalendarUtils::GetWeekendDays(workdays);
    const bool workday = workdays != 0 && TCalendarUtils::IsWorkDay(workdays, start);
    const bool weekendDay = weekend != 0 && TCalendarUtils::IsWeekendDay(weekend, start);
    // Counting workdays makes sense only from a start that is a workday, and likewise for weekend
    // days, so at most the fitting pair is offered.
    radios[mspNthWorkday]->setVisible(workday);
    radios[mspNthLastWorkday]->setVisible(workday);
    radios[mspNthNonWorkday]->setVisible(weekendDay);
    radios[mspNthLastNonWorkday]->setVisible(weekendDay);
    const TCalendarArithmetic* arithmetic = edited_->GetEffectiveArithmetic();
    // The visibility above still applies without a calendar arithmetic, but the captions and the
    // checked radio stay as they are, since both need one.
    if (arithmetic == nullptr)
        return;
    for (quint8 subPattern = 0; subPattern < radios.size(); ++subPattern) {
        // isHidden tells whether this radio itself was hidden. isVisible would also be false while
        // its page or the whole editor is not on screen, and the captions would then be skipped
        // during loading.
        if (!radios[subPattern]->isHidden())
            radios[subPattern]->setText(annual ? edited_->GetAnnualTextFor(subPattern, false, start)
                                               : edited_->GetMonthlyTextFor(subPattern, false, start));
    }
    // The last-weekday choice holds only if the same weekday does not come again in the month. In
    // a month of 31 days a start on the 25th qualifies, but one on the 24th does not, because the
    // 31st follows.
    if (radios[mspLastWeekday]->isChecked()
        && !TDateHelper::IsLastWeekdayOfMonth(*arithmetic, TCalendarUtils::DayOfTheWeek(start), start))
        radios[mspSameDay]->setChecked(true);
    // Hiding a radio does not uncheck it. Without this step the rule would be written with a
    // sub-pattern the user can no longer see.
    for (quint8 subPattern : {mspNthWorkday, mspNthLastWorkday, mspNthNonWorkday, mspNthLastNonWorkday}) {
        if (radios[subPattern]->isChecked() && radios[subPattern]->isHidden())
            radios[mspSameDay]->setChecked(true);
    }
}

// Puts the festival list between two captions that tell how far the start lies from the festival.
// The offset stays empty when the start is on the festival, when the festival ID is negative or
// when no date is found.
void TRecurrenceSettingFrame::ApplyFestivalCaptions(TDateTime start)
{
    QString offset;
    const TCalendarArithmetic* arithmetic = edited_->GetCalendarArithmetic();
    if (arithmetic != nullptr && edited_->GetFestivalID() >= 0) {
        const TDateTime festival = arithmetic->GetFestivalDateInYearOf(edited_->GetFestivalID(), start);
        if (!TDateUtils::IsNullDate(festival)) {
            // Measured from the festival to the start, in whole days: a start two days earlier
            // gives -2 and is shown as 2 with the "before" format.
            const int days = static_cast<int>(TDateUtils::DateOf(start) - TDateUtils::DateOf(festival));
            const TKoRSStore& texts = *TKoRSStore::GetInstance();
            if (days > 0)
                offset = Format(texts.GetAfterOneDayFmt(), {days});
            else if (days < 0)
                offset = Format(texts.GetBeforeOneDayFmt(), {-days});
        }
    }
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    lblFestival1->setText(Format(texts.GetFestivalPrefixFmt(), {offset}));
    lblFestival2->setText(Format(texts.GetFestivalPostfixFmt(), {offset}));
    // An empty prefix takes no room, so the festival stands right of the frequency.
    lblFestival1->setVisible(!lblFestival1->text().isEmpty());
    // The minimum widths follow the new texts, and the layout is then redone at once instead of at
    // the next layout pass.
    lblFestival1->setMinimumWidth(lblFestival1->sizeHint().width());
    lblFestival2->setMinimumWidth(lblFestival2->sizeHint().width());
    pnlRegular->layout()->invalidate();
    pnlRegular->layout()->activate();
}

// Limits both date edits to what the current rule can handle: a festival's own first and last date
// for the regular pattern, the calendar's span for the others, and the edits' full range when
// neither is known. It depends on the type, festival and calendar in the edited copy, so these
// must be written first.
void TRecurrenceSettingFrame::ApplyPatternDateRange()
{
    const TCalendar* effective = edited_->GetEffectiveCalendar();
    const TCalendarArithmetic* arithmetic = edited_->GetEffectiveArithmetic();
    TDateTime first = TqrDateEditBase::SmallestDate;
    TDateTime last = TqrDateEditBase::LargestDate;
    if ((edited_->GetRecurrenceType() & rtPatternMask) == rtRegular
        && edited_->GetCalendarArithmetic() != nullptr) {
        first = edited_->GetCalendarArithmetic()->GetFestivalFirstDate(edited_->GetFestivalID());
        last = edited_->GetCalendarArithmetic()->GetFestivalLastDate(edited_->GetFestivalID());
    } else if (effective != nullptr && arithmetic != nullptr) {
        first = arithmetic->GetMinDate();
        last = arithmetic->GetMaxDate();
    }
    // A null limit means the span is unknown, and the edits then keep the limits they had.
    if (TDateUtils::IsNullDate(first) || TDateUtils::IsNullDate(last))
        return;
    for (TqrDateEdit* edit : {edtStartDate, edtEndDate}) {
        // The span is cut to the range the edit itself supports, since a calendar may reach
        // further in either direction.
        edit->SetMinDate(std::max(first, TqrDateEditBase::SmallestDate));
        edit->SetMaxDate(std::min(last, TqrDateEditBase::LargestDate));
    }
}

// ---- writing

qint32 TRecurrenceSettingFrame::ReadFrequency(const QLineEdit& edit, bool strict) const
{
    bool ok = false;
    // Parsed as 64 bits, so a number too large for qint32 is still compared with the limits before
    // it is narrowed.
    const qint64 value = edit.text().trimmed().toLongLong(&ok);
    if (ok && value >= MinRecurrenceFrequency && value <= MaxRecurrenceFrequency)
        return static_cast<qint32>(value);
    if (strict)
        RaiseLimits(TKoRSStore::GetInstance()->GetInvalidRecurrenceFrequencyFmt(), MinRecurrenceFrequency,
            MaxRecurrenceFrequency);
    // The lenient default for empty, unreadable or out-of-range text. The text itself is left
    // alone, so the user can go on typing.
    return 1;
}

// With nothing selected, as in a list not filled yet, the main calendar is used.
qint32 TRecurrenceSettingFrame::ComboCalendarID(const QComboBox& combo) const
{
    const QVariant value = combo.currentData();
    return value.isValid() ? value.toInt() : MainCalendarID();
}

// The position in the array is the sub-pattern value, so the order of the radios must match the
// msp constants.
quint8 TRecurrenceSettingFrame::CheckedSubPattern(const std::array<QRadioButton*, 8>& radios) const
{
    for (quint8 subPattern = 0; subPattern < radios.size(); ++subPattern) {
        if (radios[subPattern]->isChecked())
            return subPattern;
    }
    return mspSameDay;
}

// Copies the controls into the edited copy. In strict mode the first bad field throws, and the
// values set before it stay in the copy. The start date goes in before the range end, whose
// fallback it is.
void TRecurrenceSettingFrame::WriteControls(bool strict)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const auto invalid
        = [&texts] { throw EInvalidRecurrenceInfoException(texts.GetInvalidRecurrenceInfo()); };
    if (mode_ == TEditMode::Event) {
        edited_->SetStartTime(TEventTaskUtils::ParseTime(cbBeginTime->currentText(), strict, invalid, 0));
        bool ok = false;
        qint64 amount = cbDurationTimeAmount->currentText().trimmed().toLongLong(&ok);
        // The limits apply to the amount as typed, before the unit turns it into minutes: 2 with
        // hours selected is checked as 2 and stored as 120.
        if (!ok || amount < MinRecurrenceDuration || amount > MaxRecurrenceDuration) {
            if (strict)
                RaiseLimits(
                    texts.GetInvalidDurationTimeAmountFmt(), MinRecurrenceDuration, MaxRecurrenceDuration);
            amount = 0;
        }
        const QVariant unit = cbDurationTimeUnit->currentData();
        edited_->SetDuration(
            TEventTaskUtils::ToMinutes(unit.isValid() ? unit.toInt() : TEventTaskUtils::tuMinutes, amount));
    }
    // Cuts the result to the whole day, so that a time of day in the edit never reaches the range
    // dates.
    const auto checkedDate = [&](const TqrDateEdit& edit, TDateTime fallback) {
        return TDateUtils::DateOf(
            TEventTaskItemLists::GetCheckedDate(edit, false, invalid, strict, fallback));
    };
    edited_->SetRangeStartDate(checkedDate(*edtStartDate, RecurrenceToday()));
    // The choice below takes everything that is not one of the first two radios for an end by
    // date, so a group with nothing checked must stop here.
    QR_ASSERT(rbNoEndDate->isChecked() || rbEndByTimes->isChecked() || rbEndByDate->isChecked());
    edited_->SetRangeType(rbNoEndDate->isChecked() ? rrtNoEnd
            : rbEndByTimes->isChecked()            ? rrtEndAfterOccurrences
                                                   : rrtEndByDate);
    // A rule without end keeps the count and end date it came with, which may be none: rewriting them
    // from the fields would change a rule the user did not touch.
    if (!rbNoEndDate->isChecked())
        WriteRangeEnd(strict);
    WritePattern(strict);
}

void TRecurrenceSettingFrame::WriteRangeEnd(bool strict)
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const auto invalid
        = [&texts] { throw EInvalidRecurrenceInfoException(texts.GetInvalidRecurrenceInfo()); };
    bool ok = false;
    const qint64 count = edtEndByTimes->text().trimmed().toLongLong(&ok);
    if (ok && count >= MinRecurrenceOccurrences && count <= MaxRecurrenceOccurrences) {
        edited_->SetOccurrences(static_cast<qint32>(count));
    } else if (rbEndByTimes->isChecked()) {
        // The count is the user's input only when the rule ends after it.
        if (strict)
            RaiseLimits(
                texts.GetInvalidRecurrenceTimesFmt(), MinRecurrenceOccurrences, MaxRecurrenceOccurrences);
        edited_->SetOccurrences(10);
    } else {
        // Otherwise it is derived from the dates and may run past the limit: keep it within.
        edited_->SetOccurrences(ok ? static_cast<qint32>(std::clamp<qint64>(
                                    count, MinRecurrenceOccurrences, MaxRecurrenceOccurrences))
                                   : 10);
    }
    // An unreadable end date falls back to the start date just written, which gives a range of one
    // day.
    edited_->SetRangeEndDate(TDateUtils::DateOf(TEventTaskItemLists::GetCheckedDate(
        *edtEndDate, false, invalid, strict, edited_->GetRangeStartDate())));
}

void TRecurrenceSettingFrame::WritePattern(bool strict)
{
    auto* task = dynamic_cast<TTaskRecurrenceInfo*>(edited_.get());
    // Cleared before the branches, so a rule switched away from completion becomes an ordinary one
    // whichever pattern is chosen.
    if (task != nullptr && !rbOnCompletionTime->isChecked())
        task->SetRecurrenceOnCompletionTime(false);
    if (rbDaily->isChecked()) {
        edited_->SetRecurrenceType(rtDaily);
        // Workday and weekend rules have no step, so the frequency is fixed at 1 and the text in
        // the frequency field is not read, not even in strict mode.
        if (rbEveryWorkday->isChecked() || rbEveryWorkend->isChecked()) {
            edited_->SetDailySubPattern(rbEveryWorkday->isChecked() ? dspEveryWorkday : dspEveryNonWorkday);
            edited_->SetFrequency(1);
        } else {
            edited_->SetDailySubPattern(dspEveryNDays);
            edited_->SetFrequency(ReadFrequency(*edtDailyFrequency, strict));
        }
        // Daily and weekly rules offer no calendar, so one left over from another pattern is
        // replaced by the main calendar.
        edited_->SetCalendarID(MainCalendarID());
    } else if (rbWeekly->isChecked()) {
        edited_->SetRecurrenceType(rtWeekly);
        edited_->SetFrequency(ReadFrequency(*edtWeeklyFrequency, strict));
        TWeekDaySet days = 0;
        for (QCheckBox* box : cbWeekdays) {
            // A box without the property reads as 0 and is skipped, as is any value outside 1 to
            // 7.
            const int day = box->property("weekday").toInt();
            if (box->isChecked() && day >= 1 && day <= 7)
                days |= static_cast<TWeekDaySet>(1 << day);
        }
        edited_->SetWeeklyDays(days);
        edited_->SetCalendarID(MainCalendarID());
    } else if (rbMonthly->isChecked() || rbAnnually->isChecked()) {
        const bool annual = rbAnnually->isChecked();
        edited_->SetRecurrenceType(annual ? rtAnnually : rtMonthly);
        edited_->SetFrequency(ReadFrequency(annual ? *edtAnnuallyFrequency : *edtMonthlyFrequency, strict));
        if (annual)
            edited_->SetAnnualSubPattern(CheckedSubPattern(rbAnnualSubPatterns));
        else
            edited_->SetMonthlySubPattern(CheckedSubPattern(rbMonthlySubPatterns));
        edited_->SetCalendarID(ComboCalendarID(annual ? *cbAnnuallyCalendar : *cbMonthlyCalendar));
    } else if (rbRegular->isChecked()) {
        edited_->SetRecurrenceType(rtRegular);
        edited_->SetFrequency(ReadFrequency(*edtRegularFrequency, strict));
        TFestivalRef festival;
        // Without a selected festival, as when the regular page has not been filled yet, the first
        // one the manager lists is taken. If there is none either, the default TFestivalRef is
        // written.
        if (cbRegularCalendar->currentData().isValid() && cbFestival->currentData().isValid()) {
            festival = TEventTaskUtils::ValueToFestival(cbFestival->currentData().toLongLong());
        } else if (const TCalendarMgr* calendars = RecurrenceCalendars(); calendars != nullptr) {
            const TFestivalInfoDynArray festivals = calendars->GetFestivals();
            if (!festivals.isEmpty())
                festival = {festivals.first().FestivalID, festivals.first().CalendarID};
        }
        // The calendar is taken from the festival and not from the calendar combo, so the two IDs
        // always belong together.
        edited_->SetCalendarID(festival.CalendarID);
        edited_->SetFestivalID(festival.FestivalID);
    } else {
        QR_ASSERT(rbOnCompletionTime->isChecked() && task != nullptr);
        task->SetRecurrenceOnCompletionTime(true);
        edited_->SetFrequency(ReadFrequency(*edtOnCompletionTimeFrequency, strict));
        const QVariant unit = cbOnCompletionTimePattern->currentData();
        // Without a selected unit the rule counts in days.
        const quint8 type = unit.isValid() ? TEventTaskUtils::CompletionUnitToPattern(unit.toInt()) : rtDaily;
        edited_->SetRecurrenceType(type);
        edited_->SetCalendarID(type == rtMonthly || type == rtAnnually
                ? ComboCalendarID(*cbOnCompletionTimeCalendar)
                : MainCalendarID());
    }
}

// ---- reactions

TDateTime TRecurrenceSettingFrame::StartDateLenient() const
{
    return edtStartDate->IsDateEmpty() ? RecurrenceToday() : TDateUtils::DateOf(edtStartDate->Date());
}

// Carries the common settings over to the new pattern: the controls are written under the new
// type, the end date is recomputed from the count, and everything is loaded again. The reload
// fills the new page, whose lists and captions may be empty or out of date.
void TRecurrenceSettingFrame::PatternClicked()
{
    Quietly([this] {
        ShowPatternPanel();
        // Must come before WriteControls, since choosing completion may turn an end by date into
        // no end, and the range type is read from these radios.
        ApplyEnablingRules();
        WriteControls(false);
        const TDateTime end = RangeEndFromCount(edited_->GetOccurrences());
        if (!TDateUtils::IsNullDate(end))
            edited_->SetRangeEndDate(end);
        LoadPattern();
        LoadRange();
    });
    ApplyPatternDateRange();
}

// Changes only which fields are enabled; the range type reaches the edited copy with the next
// WriteControls.
void TRecurrenceSettingFrame::RangeClicked()
{
    ApplyEnablingRules();
}

// Stores the new start, fits the pattern's options to it and then refreshes the derived end of the
// range. An earlier end date is pulled up to the start, so the range is never reversed.
void TRecurrenceSettingFrame::ApplyStartDate(TDateTime start)
{
    Quietly([this, start] {
        if (!edtEndDate->IsDateEmpty() && edtEndDate->Date() < start)
            edtEndDate->SetDate(start);
        edited_->SetRangeStartDate(start);
        ApplyOptionRules(start);
    });
    RefreshRange();
}

// The mirror of ApplyStartDate: a later start is pulled back to the end, then the number of
// occurrences up to that end is counted and shown.
void TRecurrenceSettingFrame::ApplyEndDate(TDateTime end)
{
    Quietly([this, end] {
        if (!edtStartDate->IsDateEmpty() && edtStartDate->Date() > end)
            edtStartDate->SetDate(end);
        // The pattern below is built from the edited copy, so the controls must be in it first.
        WriteControls(false);
        int count = 0;
        // Occurrences that depend on when the task gets done cannot be counted in advance, so such
        // a rule ends up with the default of 10, as does one with no occurrence in the range.
        if (rbOnCompletionTime->isChecked())
            count = 0;
        else if (const auto pattern = TRecurrencePatternFactory::CreatePattern(*edited_); pattern->IsValid())
            count = pattern->CountOccurrences(edited_->GetRangeStartDate(), end);
        edited_->SetOccurrences(count > 0 ? count : 10);
        edtEndByTimes->setText(QString::number(edited_->GetOccurrences()));
        edtEndDate->SetDate(end);
    });
}

void TRecurrenceSettingFrame::OccurrenceCountChanged()
{
    Quietly([this] {
        WriteControls(false);
        bool ok = false;
        const qint64 count = edtEndByTimes->text().trimmed().toLongLong(&ok);
        // A count outside the limits works as 10 for the end date, but the field keeps what was
        // typed.
        const qint32 n = ok && count >= MinRecurrenceOccurrences && count <= MaxRecurrenceOccurrences
            ? static_cast<qint32>(count)
            : 10;
        const TDateTime end = RangeEndFromCount(n);
        // Without a valid pattern there is no date to show, and the previous end stays.
        if (!TDateUtils::IsNullDate(end)) {
            edited_->SetRangeEndDate(end);
            edtEndDate->SetDate(end);
        }
    });
}

// Of count and end date, one is the user's input and the other is derived. With an end by date the
// count is recomputed; in all other cases, including no end, the end date follows the count.
void TRecurrenceSettingFrame::RefreshRange()
{
    // Before the first LoadRecurrence there is no rule to work on.
    if (edited_ == nullptr)
        return;
    if (rbEndByDate->isChecked() && !edtEndDate->IsDateEmpty())
        ApplyEndDate(TDateUtils::DateOf(edtEndDate->Date()));
    else
        OccurrenceCountChanged();
}

// Gives the date of the last of count occurrences. The result is null when the pattern is not
// valid, so callers check it before storing it.
TDateTime TRecurrenceSettingFrame::RangeEndFromCount(qint32 count) const
{
    const TDateTime start = edited_->GetRangeStartDate();
    if (rbOnCompletionTime->isChecked()) {
        const QDate first = TDateUtils::ToQDate(start);
        // The first occurrence is the start itself, hence count - 1. Five occurrences every 2
        // weeks make 8 steps, so the last falls 56 days after the start.
        const int steps = (count - 1) * edited_->GetFrequency();
        QDate last;
        switch (edited_->GetRecurrenceType()) {
        case rtWeekly:
            last = first.addDays(7LL * steps);
            break;
        // QDate steps by Gregorian months and falls back to the month's last day where needed:
        // January 31 plus one month is the end of February.
        case rtMonthly:
            last = first.addMonths(steps);
            break;
        case rtAnnually:
            last = first.addYears(steps);
            break;
        default:
            last = first.addDays(steps);
        }
        // Long series can run past the dates the edit accepts, so the result is held within its
        // limits.
        return std::clamp(
            TDateUtils::FromQDate(last), edtEndDate->EffectiveMinDate(), edtEndDate->EffectiveMaxDate());
    }
    const auto pattern = TRecurrencePatternFactory::CreatePattern(*edited_);
    return pattern->IsValid() ? pattern->GetNthOccurrence(count, start) : NullDate;
}

// Moves the start when its own weekday is not checked: with a start on Wednesday and only Friday
// checked, it goes two days ahead. With no box checked there is nowhere to move, and the start
// stays.
void TRecurrenceSettingFrame::WeekdayChanged()
{
    const int startWeekday = TCalendarUtils::DayOfTheWeek(StartDateLenient());
    const auto checked = [](const QCheckBox* box) { return box->isChecked(); };
    const bool startChecked = std::any_of(cbWeekdays.begin(), cbWeekdays.end(), [&](const QCheckBox* box) {
        return checked(box) && box->property("weekday").toInt() == startWeekday;
    });
    // The start moves forward only: a series gains no occurrence before the start the user chose.
    if (!startChecked && std::any_of(cbWeekdays.begin(), cbWeekdays.end(), checked))
        MoveStartToFirstOccurrence();
    RefreshRange();
}

void TRecurrenceSettingFrame::CalendarChanged(QComboBox* combo)
{
    Quietly([this, combo] {
        // Festivals belong to a calendar, so a new one brings a new list. Its first entry is
        // selected and written to the copy at once, because the old festival no longer applies.
        if (combo == cbRegularCalendar) {
            const TCalendarMgr* calendars = RecurrenceCalendars();
            const TCalendar* calendar
                = calendars != nullptr ? calendars->FindByID(combo->currentData().toInt()) : nullptr;
            if (calendar != nullptr)
                TEventTaskItemLists::FillFestivalItems(*calendar, *cbFestival, false);
            cbFestival->setCurrentIndex(cbFestival->count() > 0 ? 0 : -1);
            const TFestivalRef festival
                = TEventTaskUtils::ValueToFestival(cbFestival->currentData().toLongLong());
            edited_->SetFestivalID(festival.FestivalID);
            edited_->SetCalendarID(festival.CalendarID);
        } else {
            edited_->SetCalendarID(ComboCalendarID(*combo));
        }
        // Follows the change of the calendar ID, because the edits take their calendar from the
        // edited copy.
        SwitchDateEditCalendars();
    });
    // The date is the same, but applying it again renews the captions, the options that no longer
    // fit and the derived end under the new calendar.
    ApplyStartDate(TDateUtils::DateOf(edited_->GetRangeStartDate()));
}

// The IDs are stored first, because both the date limits and the captions are worked out from the
// festival in the edited copy.
void TRecurrenceSettingFrame::FestivalChanged()
{
    const TFestivalRef festival = TEventTaskUtils::ValueToFestival(cbFestival->currentData().toLongLong());
    edited_->SetFestivalID(festival.FestivalID);
    edited_->SetCalendarID(festival.CalendarID);
    ApplyPatternDateRange();
    Quietly([this] { ApplyFestivalCaptions(StartDateLenient()); });
}

// Keeps the duration and moves the end: with 90 minutes set, a start changed to 09:00 shows 10:30.
// Parsing is lenient, so no error handler is passed.
void TRecurrenceSettingFrame::BeginTimeChanged()
{
    edited_->SetStartTime(TEventTaskUtils::ParseTime(cbBeginTime->currentText(), false, {}, 0));
    Quietly([this] {
        cbEndTime->setEditText(TDateUtils::FormatShortTime(
            TDateUtils::AddMinutes(edited_->GetStartTime(), edited_->GetDuration())));
    });
}

// Keeps the start and works out the duration from the typed end. For a start at 22:00 and an end
// at 01:00 it is 60 - 1320 = -1260, and adding a day gives 180 minutes.
void TRecurrenceSettingFrame::EndTimeChanged()
{
    const qint64 end = MinuteOfDay(TEventTaskUtils::ParseTime(cbEndTime->currentText(), false, {}, 0));
    const qint64 start = MinuteOfDay(edited_->GetStartTime());
    qint64 duration = edited_->GetDuration();
    // A span of up to a day ends at the typed time's first coming after the start, also where it ran
    // past midnight before; a longer span keeps the day it ends on.
    if (duration <= kMinutesPerDay)
        duration = (end - start) % kMinutesPerDay;
    else
        duration += end - MinuteOfDay(TDateUtils::AddMinutes(edited_->GetStartTime(), duration));
    // The remainder keeps the sign of a negative difference, so an end earlier in the day needs a
    // day added. Equal times give 0 and become a full day of 1440 minutes.
    if (duration <= 0)
        duration += kMinutesPerDay;
    edited_->SetDuration(duration);
    Quietly([this] { LoadAppointmentTime(); });
}

// Updates only the end time. The amount field is not reloaded, as that could rewrite the text
// while the user is typing; unreadable or negative input counts as 0.
void TRecurrenceSettingFrame::DurationAmountChanged()
{
    bool ok = false;
    qint64 amount = cbDurationTimeAmount->currentText().trimmed().toLongLong(&ok);
    if (!ok || amount < 0)
        amount = 0;
    edited_->SetDuration(TEventTaskUtils::ToMinutes(cbDurationTimeUnit->currentData().toInt(), amount));
    Quietly([this] {
        cbEndTime->setEditText(TDateUtils::FormatShortTime(
            TDateUtils::AddMinutes(edited_->GetStartTime(), edited_->GetDuration())));
    });
}

// A new unit brings its own default amount instead of converting the old one. The reload then
// refills the list of amounts and moves the end time.
void TRecurrenceSettingFrame::DurationUnitChanged()
{
    const quint8 unit = static_cast<quint8>(cbDurationTimeUnit->currentData().toInt());
    const qint64 amount = TEventTaskUtils::DefaultAmountForUnit(unit);
    edited_->SetDuration(TEventTaskUtils::ToMinutes(unit, amount));
    Quietly([this] { LoadAppointmentTime(); });
}

void TRecurrenceSettingFrame::MoveStartToFirstOccurrence()
{
    if (edited_ == nullptr)
        return;
    // The edited copy may lag behind the controls, and both the start and the pattern below are
    // taken from it.
    WriteControls(false);
    const TDateTime start = edited_->GetRangeStartDate();
    TDateTime first = NullDate;
    // A completion rule has no fixed pattern to search, so its start counts as the first
    // occurrence and is only held within the edit's limits.
    if (rbOnCompletionTime->isChecked())
        first = std::clamp(start, edtStartDate->EffectiveMinDate(), edtStartDate->EffectiveMaxDate());
    else if (const auto pattern = TRecurrencePatternFactory::CreatePattern(*edited_); pattern->IsValid())
        first = pattern->FirstOnOrAfter(start);
    // Nothing is set when no occurrence was found or the start already is one, which spares the
    // edit a needless change.
    if (!TDateUtils::IsNullDate(first) && first != start)
        edtStartDate->SetDate(first);
}
