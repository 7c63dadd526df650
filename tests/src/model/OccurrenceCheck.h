#pragma once

#include "DateTime.h"
#include "recurrence/RecurrenceInfo.h"

#include <QList>

#include <string>

// Compares the pattern of a rule with its reference occurrences up to Until (inclusive): the expansion
// by GetNextStartAfter as the calendar page steps through it, every N-th occurrence, the first
// occurrence from every day of the first two months and around each occurrence, and the counts up to
// those days. Reports the first difference as a test failure naming the context, and counts it.
void ExpectOccurrences(const TRecurrenceInfo& rule, const QList<TDateTime>& expected, TDateTime until,
    const std::string& context, int& failures);
