#pragma once

#include "recurrence/RecurrencePattern.h"

// Rules counted in the calendar months or years of the rule's calendar (Gregorian or lunar): every N
// periods, on the day of the period that the sub-pattern takes from the template day, the rule's first
// occurrence. The template is always the first occurrence, so a day clamped in one period never
// carries over to the next.
class TMonthlyAnnuallyRecurrenceBase : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;

    TDateTime FirstFromAnchor(TDateTime day, TDateTime first) const override;
    int CountFromAnchor(TDateTime first, TDateTime last) const override;
    TDateTime NthFromAnchor(int n, TDateTime first) const override;
    bool Matches(TDateTime day) const override;
    bool IsValid() const override;

    virtual quint8 GetSubPattern() const = 0;
    // The day N periods later; 3000000.0 beyond the calendar.
    virtual TDateTime IncPeriods(TDateTime day, int n) const = 0;
    // Whole periods between the periods of two days, never negative.
    virtual int PeriodsBetween(TDateTime a, TDateTime b) const = 0;
    // A day of the period that holds the template's occurrence for the period of Day.
    virtual TDateTime AlignPeriod(TDateTime day, TDateTime templateDay) const;

    // The occurrence in the calendar month of PeriodDay that the sub-pattern takes from the template.
    TDateTime OccurrenceInPeriod(TDateTime periodDay, TDateTime templateDay) const;

private:
    // A step of the arithmetic that left the rule's calendar.
    bool IsBeyondCalendar(TDateTime day) const;
    // OccurrenceInPeriod of the period after Frequency periods from a day of a period.
    TDateTime OccurrenceInNextPeriod(TDateTime periodDay, TDateTime templateDay) const;
};

class TMonthlyRecurrence : public TMonthlyAnnuallyRecurrenceBase
{
public:
    using TMonthlyAnnuallyRecurrenceBase::TMonthlyAnnuallyRecurrenceBase;

    quint8 GetSubPattern() const override;
    TDateTime IncPeriods(TDateTime day, int n) const override;
    int PeriodsBetween(TDateTime a, TDateTime b) const override;
};

class TAnnuallyRecurrence : public TMonthlyAnnuallyRecurrenceBase
{
public:
    using TMonthlyAnnuallyRecurrenceBase::TMonthlyAnnuallyRecurrenceBase;

    quint8 GetSubPattern() const override;
    TDateTime IncPeriods(TDateTime day, int n) const override;
    int PeriodsBetween(TDateTime a, TDateTime b) const override;
    // The first day of the template's month in the year of Day; in a year without the template's leap
    // month, of the ordinary month of the same number.
    TDateTime AlignPeriod(TDateTime day, TDateTime templateDay) const override;
};
