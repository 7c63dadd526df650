#pragma once

#include "recurrence/RecurrenceIntf.h"

#include <memory>

// The date questions of one recurrence rule: the first occurrence on or after a day, the N-th
// occurrence, how many occurrences lie between two days, and which occurrence is current or next at a
// moment. Days are whole dates (a day with a time of day is an assertion failure); 3000000.0 stands for
// none. The rule's first occurrence, FirstOnOrAfter (range start), is the anchor of every interval
// computation. The pattern holds the rule without owning it; the rule must outlive the pattern.
class TRecurrencePatternBase
{
public:
    explicit TRecurrencePatternBase(const IRecurrenceInfo& info);
    virtual ~TRecurrencePatternBase();
    TRecurrencePatternBase(const TRecurrencePatternBase&) = delete;
    TRecurrencePatternBase& operator=(const TRecurrencePatternBase&) = delete;

    // The last and first days occurrences may fall on, both inclusive: the range of the calendar the
    // occurrences are counted in.
    virtual TDateTime GetMaxDate() const;
    virtual TDateTime GetMinDate() const;
    // The first occurrence on or after Day (not before First), counted from the anchor First; 3000000.0
    // when the calendar ends first.
    virtual TDateTime FirstFromAnchor(TDateTime day, TDateTime first) const = 0;
    // The number of occurrences from First to Last inclusive, both of them occurrences.
    virtual int CountFromAnchor(TDateTime first, TDateTime last) const = 0;
    // The N-th occurrence (N >= 1), First being the first; 3000000.0 when the calendar ends first. A
    // day later than GetMaxDate may come back where the calendar's arithmetic allows it.
    virtual TDateTime NthFromAnchor(int n, TDateTime first) const = 0;
    // The day has the pattern's shape; the frequency plays no part.
    virtual bool Matches(TDateTime day) const = 0;
    // From Day on, the first day with MatchesInRange; 3000000.0 after GetMaxDate, or when none lies
    // within the two months every shape repeats in (a rule that can match no day).
    virtual TDateTime NextMatch(TDateTime day) const;
    // The rule can produce occurrences: a day set holds at least one weekday (bit 0 is none).
    virtual bool IsValid() const = 0;

    // False outside GetMinDate..GetMaxDate, else Matches.
    bool MatchesInRange(TDateTime day) const;
    // The first day of the pattern's shape on or after Day (or GetMinDate when later); 3000000.0 when
    // the rule is invalid or none is left. Only for the range start, or with a frequency of 1, is it an
    // occurrence.
    TDateTime FirstOnOrAfter(TDateTime day) const;
    TDateTime GetFirstOccurrence(TDateTime day) const;
    // FirstOnOrAfter (Day + 1).
    TDateTime NextOccurrenceAfter(TDateTime day) const;
    // The N-th occurrence counted from FirstOnOrAfter (Day); GetMaxDate when it lies beyond the
    // calendar; 3000000.0 when there is no first occurrence, N < 1 or on any other failure.
    TDateTime GetNthOccurrence(int n, TDateTime day) const;
    // The occurrences counted from FirstOnOrAfter (FromDay) that fall on or before ToDay; 0 when none.
    int CountOccurrences(TDateTime fromDay, TDateTime toDay) const;
    // The day of the first occurrence within the rule's range that starts strictly after Moment (a
    // date-time); 3000000.0 when none.
    TDateTime GetNextStartAfter(TDateTime moment) const;
    // The same, also taking an occurrence still running at Moment.
    TDateTime GetCurrentOrNext(TDateTime moment) const;

    // What every search for an occurrence starts from: the rule's first occurrence (3000000.0 for none)
    // and the calendar's range. Made once, it serves the many searches of a walk through the occurrences
    // while the rule stays as it is.
    struct TSearchStart {
        TDateTime First = 0;
        TDateTime MinDate = 0;
        TDateTime MaxDate = 0;
    };
    TSearchStart GetSearchStart() const;
    // GetNextStartAfter and GetCurrentOrNext from the rule's search start.
    TDateTime GetNextStartAfter(TDateTime moment, const TSearchStart& start) const;
    TDateTime GetCurrentOrNext(TDateTime moment, const TSearchStart& start) const;
    // The day of the occurrence after the one on Day (an occurrence of the rule): GetNextStartAfter from
    // that occurrence's start, without a search where the pattern's shape tells the step. NullDate when
    // there is none, also when the rule is damaged and cannot be stepped (a frequency below 1).
    TDateTime GetNextAfterOccurrence(TDateTime day, const TSearchStart& start) const;
    // The weekdays that are not the rule's workdays.
    TWeekDaySet GetNonWorkdays() const;
    // The range end date at the rule's start time.
    TDateTime GetRangeEndDateTime() const;

protected:
    // The next day of the pattern's shape after an occurrence on Day, where the shape alone tells it; the
    // null date where it takes a search.
    virtual TDateTime StepFromOccurrence(TDateTime day) const;
    const IRecurrenceInfo& GetInfo() const { return info_; }
    // The rule's frequency; below 1 is an assertion failure.
    int GetFrequency() const;
    // The arithmetic of the calendar the occurrences are counted in; a calendar that is not loaded is
    // an assertion failure.
    const TCalendarArithmetic& GetEffectiveArithmetic() const;
    // The arithmetic of the rule's own calendar; not loaded is an assertion failure.
    const TCalendarArithmetic& GetRuleArithmetic() const;
    // Whole days, respectively whole weeks, between two days, never negative.
    static int DaysBetween(TDateTime a, TDateTime b);
    static int WeeksBetween(TDateTime a, TDateTime b);
    // The days with a weekday in the set from First to Last (both in the set), Last lying fullWeeks
    // whole weeks and some days after First counted over the weeks that are on.
    static int CountSetDays(TWeekDaySet set, TDateTime first, TDateTime last, int fullWeeks);
    // NextMatch by the given test of a day's shape, for a pattern that reads its rule once for the walk.
    template <class TDayMatches> TDateTime NextMatchBy(TDateTime day, const TDayMatches& matches) const;

private:
    // FirstOnOrAfter, with the calendar's range it read when it found a day (else 0 for both).
    TSearchStart FirstWithRange(TDateTime day) const;
    // The occurrence found from Moment; startingOnly leaves out an occurrence that is still running.
    TDateTime FindOccurrence(bool startingOnly, TDateTime moment, const TSearchStart& start) const;
    // The rule's range ends before the day (a rule without an end never does).
    bool EndsBefore(TDateTime day) const;
    // Whether the occurrence on the day has started (with startingOnly), or has ended, at Moment.
    bool IsPassed(bool startingOnly, TDateTime day, TDateTime moment) const;

    const IRecurrenceInfo& info_;
};

// Every N days, or every workday or non-workday.
class TDailyRecurrence : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;

    TDateTime FirstFromAnchor(TDateTime day, TDateTime first) const override;
    int CountFromAnchor(TDateTime first, TDateTime last) const override;
    TDateTime NthFromAnchor(int n, TDateTime first) const override;
    bool Matches(TDateTime day) const override;
    bool IsValid() const override;

private:
    // The workdays for every workday, the non-workdays for every non-workday.
    TWeekDaySet GetDaySet() const;
};

// Every N weeks on a set of weekdays; weeks begin on the rule's first day of the week.
class TWeeklyRecurrence : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;

    TDateTime FirstFromAnchor(TDateTime day, TDateTime first) const override;
    int CountFromAnchor(TDateTime first, TDateTime last) const override;
    TDateTime NthFromAnchor(int n, TDateTime first) const override;
    bool Matches(TDateTime day) const override;
    TDateTime NextMatch(TDateTime day) const override;
    bool IsValid() const override;

protected:
    // Every N weeks on one weekday: N weeks on.
    TDateTime StepFromOccurrence(TDateTime day) const override;

private:
    // The first day of the week that holds the day.
    TDateTime WeekStart(TDateTime day) const;
};

class TRecurrencePatternFactory
{
public:
    // The pattern of the rule's type, owned by the caller; a type without a pattern (none included) is
    // an assertion failure.
    static std::unique_ptr<TRecurrencePatternBase> CreatePattern(const IRecurrenceInfo& info);
};
