#pragma once

#include "qrUtils.h"

#include <QString>

class TqrConnectionBase;

// Bounds of the searches of stored date-time numbers by days. Before 1899-12-30 a day's times follow the
// minus sign, down to the number of the day before, so the searches read a few rows too many there, which
// their callers' comparisons on the date-time line drop.
class TStoredTimeSearch
{
public:
    // Stored numbers of moments on or after the day lie at or above this bound.
    static TDateTime FloorOf(TDateTime day);
    // How many whole days before the day a row of the table that still runs at its start can have begun:
    // more than the longest span (C_EndTime - C_StartTime) of the rows of the condition, which an index on
    // the span gives at once; none when no row spans a positive time. A span longer than the days from the
    // year 1 to 9999, which only a damaged time makes, is left out. A span stored before 1899-12-30 may
    // read up to two days shorter than it runs: a search that reaches back before that day, also from a day
    // after it, reaches two days further.
    static int ReachBefore(
        TqrConnectionBase& connection, const QString& table, const QString& condition, TDateTime day);
};
