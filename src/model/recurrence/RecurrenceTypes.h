#pragma once

#include <QtGlobal>

// Recurrence types: what a rule counts in.
inline constexpr quint8 rtNone = 0;
inline constexpr quint8 rtDaily = 1;
inline constexpr quint8 rtWeekly = 2;
inline constexpr quint8 rtMonthly = 3;
inline constexpr quint8 rtAnnually = 4;
// A festival of a calendar plus a fixed number of days, every N years.
inline constexpr quint8 rtRegular = 5;
// Only these bits of a stored type select the pattern.
inline constexpr quint8 rtPatternMask = 0x7F;

// How a rule ends, as C_RecurrenceRangeType stores it.
enum TRecurrenceRangeType : quint8 { rrtNoEnd = 0, rrtEndByDate = 1, rrtEndAfterOccurrences = 2 };

// Daily sub-patterns.
inline constexpr quint8 dspEveryNDays = 0;
inline constexpr quint8 dspEveryWorkday = 1;
inline constexpr quint8 dspEveryNonWorkday = 2;

// Monthly and annual sub-patterns, each taken from the rule's first occurrence (the template day).
inline constexpr quint8 mspSameDay = 0; // the same day number, clamped to the month's length
inline constexpr quint8 mspSameDayFromEnd = 1; // the same distance from the month's end
inline constexpr quint8 mspNthWorkday = 2;
inline constexpr quint8 mspNthLastWorkday = 3;
inline constexpr quint8 mspNthNonWorkday = 4;
inline constexpr quint8 mspNthLastNonWorkday = 5;
inline constexpr quint8 mspNthWeekday = 6; // e.g. the second Tuesday
inline constexpr quint8 mspLastWeekday = 7; // e.g. the last Tuesday
