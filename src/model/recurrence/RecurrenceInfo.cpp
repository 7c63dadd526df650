/*
 * Keeps a recurrence rule as plain values and supplies its defaults, copying, comparison, calendar
 * lookup and limit checks. Much of the work sits in static methods on the rule interfaces, so it
 * serves other implementations too, and the instance methods pass themselves in. The recurrence
 * type decides which sub-field counts, in copying as in comparing. The calendar is looked up by ID
 * when needed, so its arithmetic can be null. Setters store what they get; callers run the checks
 * first.
 */
#include "recurrence/RecurrenceInfo.h"

#include "KoMultiLang.h"
#include "calendars/CalendarMgr.h"
#include "calendars/CalendarOptionsFactory.h"
#include "qrFormat.h"
#include "recurrence/RecurrenceTypes.h"

namespace
{

constexpr qint64 kDefaultDuration = 30;
constexpr qint32 kDefaultOccurrences = 10;
constexpr qint32 kDefaultFrequency = 1;
constexpr qint32 kNoFestival = -1;

// Compares the kind of calendar, not the object, so two calendars with one GUID are the same. Two
// null pointers also match, while null and a calendar do not.
bool SameCalendar(const TCalendarArithmetic* a, const TCalendarArithmetic* b)
{
    return a == b || (a && b && a->GetCalendarGUID() == b->GetCalendarGUID());
}

void CheckLimits(qint64 value, qint64 lower, qint64 upper, const QString& messageFmt)
{
    if (value < lower || value > upper)
        throw EInvalidRecurrenceInfoException(Format(messageFmt, {lower, upper}));
}

} // namespace

// Uses the constant rather than GetDefaultDuration, because a virtual call in a constructor does
// not reach a derived class. Derived rules hand their own defaults to the protected constructor
// instead.
TRecurrenceInfo::TRecurrenceInfo(const IRecurrenceInfo* source)
    : TRecurrenceInfo(source, kDefaultDuration, source ? 0 : TDateUtils::GetNextHalfHour())
{
}

TRecurrenceInfo::TRecurrenceInfo(
    const IRecurrenceInfo* source, qint64 defaultDuration, TDateTime defaultStart)
{
    // Copying a source of type rtNone sets the type alone; the other fields keep their zero
    // initial values.
    if (source)
        CopyFrom(*source);
    else
        SetDefaults(*this, defaultDuration, defaultStart);
}

TRecurrenceInfo::~TRecurrenceInfo() = default;

// Returns null without a calendar manager or while the calendar is not found in it, so callers
// must test the result.
const TCalendarArithmetic* TRecurrenceInfo::GetCalendarArithmetic() const
{
    const TCalendarMgr* manager = TCalendarMgr::GetInstance(false);
    const TCalendar* calendar = manager ? manager->FindByID(calendarID_) : nullptr;
    return calendar ? calendar->GetArithmetic() : nullptr;
}

TDateTime TRecurrenceInfo::GetDefaultStart() const
{
    return TDateUtils::GetNextHalfHour();
}

qint64 TRecurrenceInfo::GetDefaultDuration() const
{
    return kDefaultDuration;
}

bool TRecurrenceInfo::IsEqual(const TRecurrenceInfo& other) const
{
    return SameRecurrence(*this, other);
}

// Covers only the empty set of weekdays, which would leave a weekly rule no day to fall on. Number
// limits are left to the Check methods.
void TRecurrenceInfo::Validate() const
{
    if (recurrenceType_ == rtWeekly && weeklyDays_ == 0)
        throw EInvalidRecurrenceInfoException(TKoRSStore::GetInstance()->GetInvalidRecurrenceInfo());
}

void TRecurrenceInfo::CopyFrom(const IRecurrenceInfo& source)
{
    CopyRecurrence(source, *this);
}

bool TRecurrenceInfo::Equals(const IRecurrenceInfo& other) const
{
    return SameRecurrence(*this, other);
}

// Here the virtual defaults do apply, unlike in the constructor, so a derived class gets its own
// duration and start.
void TRecurrenceInfo::SetDefaults()
{
    SetDefaults(*this, GetDefaultDuration(), GetDefaultStart());
}

TCalendar* TRecurrenceInfo::GetEffectiveCalendar() const
{
    return GetEffectiveCalendar(*this);
}

const TCalendarArithmetic* TRecurrenceInfo::GetEffectiveArithmetic() const
{
    return GetEffectiveArithmetic(*this);
}

TDateTime TRecurrenceInfo::GetEndTimeOfDay() const
{
    // A duration of -1 stands for none. Otherwise only the time of day is kept, so 23:45 plus 30
    // minutes gives 00:15, earlier than the start.
    if (duration_ == -1)
        return startTime_;
    return TDateUtils::TimeOf(TDateUtils::AddMinutes(startTime_, duration_));
}

void TRecurrenceInfo::CopyRecurrence(const IRecurrenceInfo& source, IWritableRecurrenceInfo& target)
{
    const quint8 type = source.GetRecurrenceType();
    target.SetRecurrenceType(type);
    // The target keeps its former values in the other fields, which SameRecurrence ignores between
    // two rules of type rtNone.
    if (type == rtNone)
        return;
    target.SetStartTime(source.GetStartTime());
    target.SetDuration(source.GetDuration());
    target.SetRangeType(source.GetRangeType());
    target.SetRangeStartDate(source.GetRangeStartDate());
    target.SetRangeEndDate(source.GetRangeEndDate());
    target.SetOccurrences(source.GetOccurrences());
    target.SetFrequency(source.GetFrequency());
    target.SetWorkdays(source.GetWorkdays());
    target.SetFirstDayOfWeek(source.GetFirstDayOfWeek());
    target.SetCalendarID(source.GetCalendarID());
    // The sub-fields of other types stay as they were in the target: a monthly rule copied over a
    // weekly one leaves the weekly days in place.
    switch (type) {
    case rtDaily:
        target.SetDailySubPattern(source.GetDailySubPattern());
        break;
    case rtWeekly:
        target.SetWeeklyDays(source.GetWeeklyDays());
        break;
    case rtMonthly:
        target.SetMonthlySubPattern(source.GetMonthlySubPattern());
        break;
    case rtAnnually:
        target.SetAnnualSubPattern(source.GetAnnualSubPattern());
        break;
    case rtRegular:
        target.SetFestivalID(source.GetFestivalID());
        break;
    default:
        QR_ASSERT(!"a recurrence type");
    }
}

bool TRecurrenceInfo::SameRecurrence(const IRecurrenceInfo& a, const IRecurrenceInfo& b)
{
    const quint8 type = a.GetRecurrenceType();
    if (type == rtNone && b.GetRecurrenceType() == rtNone)
        return true;
    // End date and occurrences count whatever the range type is, so two endless rules that differ
    // only in their stored end date are unequal.
    const bool sameCommonFields = type == b.GetRecurrenceType()
        && TDateUtils::SameTime(a.GetStartTime(), b.GetStartTime()) && a.GetDuration() == b.GetDuration()
        && a.GetRangeType() == b.GetRangeType()
        && TDateUtils::SameDate(a.GetRangeStartDate(), b.GetRangeStartDate())
        && TDateUtils::SameDate(a.GetRangeEndDate(), b.GetRangeEndDate())
        && a.GetOccurrences() == b.GetOccurrences() && a.GetFrequency() == b.GetFrequency()
        && SameCalendar(a.GetCalendarArithmetic(), b.GetCalendarArithmetic())
        && a.GetWorkdays() == b.GetWorkdays() && a.GetFirstDayOfWeek() == b.GetFirstDayOfWeek();
    if (!sameCommonFields)
        return false;
    switch (type) {
    case rtDaily:
        return a.GetDailySubPattern() == b.GetDailySubPattern();
    case rtWeekly:
        return a.GetWeeklyDays() == b.GetWeeklyDays();
    case rtMonthly:
        return a.GetMonthlySubPattern() == b.GetMonthlySubPattern();
    case rtAnnually:
        return a.GetAnnualSubPattern() == b.GetAnnualSubPattern();
    case rtRegular:
        return a.GetFestivalID() == b.GetFestivalID();
    default:
        return true;
    }
}

void TRecurrenceInfo::SetDefaults(IWritableRecurrenceInfo& target, qint64 duration, TDateTime startDateTime)
{
    const TDateTime rangeStart = TDateUtils::DateOf(startDateTime);
    const ICalendarOptions& options = TCalendarOptionsFactory::GetCalendarOptions();
    target.SetRecurrenceType(rtWeekly);
    target.SetStartTime(TDateUtils::TimeOf(startDateTime));
    target.SetDuration(duration);
    target.SetRangeType(rrtNoEnd);
    target.SetRangeStartDate(rangeStart);
    target.SetOccurrences(kDefaultOccurrences);
    target.SetFrequency(kDefaultFrequency);
    // The day of the tenth weekly occurrence, (10 - 1) * 1 * 7 = 63 days on: 4 March 2024 gives 6
    // May 2024. It agrees with the occurrences set above, although the range starts out without an
    // end.
    target.SetRangeEndDate(rangeStart + (kDefaultOccurrences - 1) * kDefaultFrequency * 7);
    target.SetCalendarID(TCalendarMgr::GetInstance()->GetMainCalendarID());
    target.SetWorkdays(options.GetWorkdays());
    target.SetFirstDayOfWeek(static_cast<quint8>(options.GetFirstDayOfWeek()));
    target.SetDailySubPattern(dspEveryNDays);
    // A set with one bit, that of the start's weekday: day index 3 gives 1 << 3 = 8. It is never
    // empty, so the new rule passes Validate.
    target.SetWeeklyDays(static_cast<TWeekDaySet>(1 << TCalendarUtils::DayOfTheWeek(rangeStart)));
    target.SetMonthlySubPattern(mspSameDay);
    target.SetAnnualSubPattern(mspSameDay);
    target.SetFestivalID(kNoFestival);
}

TCalendar* TRecurrenceInfo::GetEffectiveCalendar(const IRecurrenceInfo& info)
{
    const TCalendarMgr* manager = TCalendarMgr::GetInstance(false);
    if (!manager)
        return nullptr;
    // The rule's own arithmetic must say how the festival is dated before the main calendar may
    // replace it.
    if (info.GetRecurrenceType() == rtRegular) {
        const TCalendarArithmetic* arithmetic = info.GetCalendarArithmetic();
        if (arithmetic && arithmetic->IsGregorianDatedFestival(info.GetFestivalID()))
            return manager->GetMainCalendar();
    }
    return manager->FindByID(info.GetCalendarID());
}

const TCalendarArithmetic* TRecurrenceInfo::GetEffectiveArithmetic(const IRecurrenceInfo& info)
{
    const TCalendar* calendar = GetEffectiveCalendar(info);
    return calendar ? calendar->GetArithmetic() : nullptr;
}

// Needs the rule's calendar loaded. The range start is cut to its date first, so the difference is
// in whole days: 22 December against a festival on 25 December gives -3, 27 December gives 2.
int TRecurrenceInfo::GetFestivalOffset(const IRecurrenceInfo& info)
{
    const TCalendarArithmetic* arithmetic = info.GetCalendarArithmetic();
    QR_ASSERT(arithmetic);
    const TDateTime rangeStart = TDateUtils::DateOf(info.GetRangeStartDate());
    const TDateTime festival = arithmetic->GetFestivalDateInYearOf(info.GetFestivalID(), rangeStart);
    return static_cast<int>(rangeStart - festival);
}

// Accepts 0 to 32767. The -1 that GetEndTimeOfDay reads as no duration raises here, so it must not
// be passed in.
void TRecurrenceInfo::CheckDuration(qint64 minutes)
{
    CheckLimits(minutes, MinRecurrenceDuration, MaxRecurrenceDuration,
        TKoRSStore::GetInstance()->GetInvalidDurationTimeAmountFmt());
}

// The lower limit of 1 also protects the monthly and annual rules, which divide by the frequency.
void TRecurrenceInfo::CheckFrequency(qint64 frequency)
{
    CheckLimits(frequency, MinRecurrenceFrequency, MaxRecurrenceFrequency,
        TKoRSStore::GetInstance()->GetInvalidRecurrenceFrequencyFmt());
}

// Takes 64 bits so that a large input is tested before it is narrowed to the 32-bit field.
void TRecurrenceInfo::CheckOccurrences(qint64 occurrences)
{
    CheckLimits(occurrences, MinRecurrenceOccurrences, MaxRecurrenceOccurrences,
        TKoRSStore::GetInstance()->GetInvalidRecurrenceTimesFmt());
}
