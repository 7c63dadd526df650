#pragma once

#include "DateTime.h"
#include "FileOptionKinds.h"

#include <QDate>
#include <QString>

// The nodes of the diary's date tree and the days each stands for. A node carries one 32-bit value:
// a range kind (1 to 6) with the upper 16 bits zero, a year in the upper 16 bits with month 0, or a
// year and a month (1 to 12).
class TDiaryDateRanges
{
public:
    static int KindNodeData(TDiaryDateRangeKind kind);
    static int YearNodeData(int year);
    static int MonthNodeData(int year, int month);
    static bool IsKindNode(int data) { return (data >> 16) == 0; }
    // A kind outside 1 to 6 is an assertion failure.
    static TDiaryDateRangeKind KindOf(int data);
    // Read as signed 16-bit values; 0 for a kind node.
    static int YearOf(int data);
    static int MonthOf(int data);

    // The node's text: the kind's name, the year, or the locale's long month name.
    static QString TextOf(int data);

    // The first and last day of the node, both whole days and both inclusive; NullDate for both
    // on the "All" node. today is the day the ranges Today and Last n Days end on.
    static void GetRange(int data, QDate today, TDateTime& firstDay, TDateTime& lastDay);
    // "C_Date >= first AND C_Date < day after last" with the open file's date literals; empty for
    // the "All" node.
    static QString ConditionOf(int data, QDate today);
};
