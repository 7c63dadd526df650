#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The choice lists of the event and task windows, filled with the values of TEventTaskUtils: each item's
// data is its stored number.
class TEventTaskItemLists
{
public:
    // Minutes, hours, days and weeks, named in the count form in lower case ("minute(s)").
    static void FillTimeUnits(QComboBox& items);
    // Days, weeks, months and years of on-completion rules, with a capital first letter ("Day(s)").
    static void FillCompletionUnits(QComboBox& items);
    // The five task states by name.
    static void FillTaskStates(QComboBox& items);
    // Before the start date (1) and before the due date (2).
    static void FillRemindKinds(QComboBox& items);
    // Replaces the entries of a combo box's list, keeping its edit text.
    static void FillTexts(QComboBox& items, const QStringList& texts);
};
