/*
 * Extends the general recurrence rule with the flag that makes a task repeat after its completion.
 * The base class holds the rule itself; this class supplies the task defaults, carries the flag
 * through copying and comparison, and switches the description to its own wording when the flag is
 * set.
 */
#include "recurrence/TaskRecurrenceInfo.h"

#include "Clock.h"
#include "KoMultiLang.h"
#include "calendars/CalendarArithmetic.h"
#include "events/EventTaskUtils.h"
#include "qrFormat.h"
#include "recurrence/RecurrenceTypes.h"

namespace
{

// Tasks have no times of their own unless given.
constexpr qint64 kNoDuration = -1;

TDateTime StartOfToday()
{
    return TDateUtils::FromQDate(Clock::Current().Today());
}

} // namespace

// The defaults are passed to the base constructor as arguments, since virtual calls made during
// base construction would not reach the overrides below.
TTaskRecurrenceInfo::TTaskRecurrenceInfo(const IRecurrenceInfo* source, const ITaskRecurrenceInfo* taskSource)
    : TRecurrenceInfo(source, kNoDuration, source ? 0 : StartOfToday())
{
    // The flag comes from taskSource alone: a copy made with only a source keeps it false.
    if (taskSource)
        CopyTaskRecurrence(*taskSource, *this);
}

TDateTime TTaskRecurrenceInfo::GetDefaultStart() const
{
    return StartOfToday();
}

qint64 TTaskRecurrenceInfo::GetDefaultDuration() const
{
    return kNoDuration;
}

QString TTaskRecurrenceInfo::GetDescription() const
{
    return onCompletionTime_ ? GetOnCompletionDescription() : TRecurrenceInfo::GetDescription();
}

bool TTaskRecurrenceInfo::IsEqual(const TRecurrenceInfo& other) const
{
    // The pointer form of dynamic_cast gives null for another kind of rule, which the assertion
    // then catches.
    const auto* task = dynamic_cast<const TTaskRecurrenceInfo*>(&other);
    QR_ASSERT(task);
    return TRecurrenceInfo::IsEqual(other) && SameOnCompletion(*this, *task);
}

void TTaskRecurrenceInfo::CopyTaskRecurrence(
    const ITaskRecurrenceInfo& source, IWritableTaskRecurrenceInfo& target)
{
    target.SetRecurrenceOnCompletionTime(source.GetRecurrenceOnCompletionTime());
}

bool TTaskRecurrenceInfo::SameOnCompletion(const ITaskRecurrenceInfo& a, const ITaskRecurrenceInfo& b)
{
    return a.GetRecurrenceOnCompletionTime() == b.GetRecurrenceOnCompletionTime();
}

QString TTaskRecurrenceInfo::GetOnCompletionDescription() const
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const int frequency = GetFrequency();
    // The rule's recurrence type also tells the unit that the time after completion is counted in.
    const quint8 unit = TEventTaskUtils::PatternToCompletionUnit(GetRecurrenceType());
    // A frequency of 1 takes the singular unit name, 2 and above the plural.
    const QString unitName = TEventTaskUtils::GetTimeUnitName(
        unit, frequency < 2 ? TEventTaskUtils::tufSingular : TEventTaskUtils::tufPlural, TLetterCase::Lower);
    const QString patternText
        = Format(texts.GetDescriptionOfRecurrenceOnCompletionTimeFmt(), {frequency, unitName});

    const TCalendarArithmetic* arithmetic = GetCalendarArithmetic();
    QR_ASSERT(arithmetic);
    QString rangeText = arithmetic->FormatDate(GetRangeStartDate());
    // Only an end after a number of occurrences is added to the text; with an end date, the range
    // still shows just its start.
    if (GetRangeType() == rrtEndAfterOccurrences) {
        rangeText = Format(texts.GetRecurrenceStartDateEndByTimesInfoFmt(),
            {rangeText, Format(texts.GetRecurrenceEndByTimesFmt(), {GetOccurrences()})});
    }
    return JoinPatternAndRange(patternText, AppendTimeRange(rangeText));
}
