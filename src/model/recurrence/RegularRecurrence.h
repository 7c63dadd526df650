#pragma once

#include "recurrence/RecurrencePattern.h"

// A festival of the rule's calendar (Easter, a solar term) plus a fixed number of days, every N years.
// The offset is the range start's distance from the festival in its year and stays within the
// festival's year. Years are those of the effective calendar, the main calendar for a festival dated
// in Gregorian terms.
class TRegularRecurrence : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;

    // The calendar's range narrowed to the years the festival is known for.
    TDateTime GetMaxDate() const override;
    TDateTime GetMinDate() const override;
    TDateTime FirstFromAnchor(TDateTime day, TDateTime first) const override;
    int CountFromAnchor(TDateTime first, TDateTime last) const override;
    TDateTime NthFromAnchor(int n, TDateTime first) const override;
    bool Matches(TDateTime day) const override;
    bool IsValid() const override;

    // The festival plus the offset in the festival's year of Day; 3000000.0 when the festival is not
    // known for that year.
    TDateTime OccurrenceInYearOf(TDateTime day) const;
};
