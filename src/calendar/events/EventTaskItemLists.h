#pragma once

#include "DateTime.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class TCalendar;
class TDomainClass;
class TqrDBColorImageComboBox;
class TqrDateEditBase;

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
    // Every calendar of the file, those shown first (only those with festivals to offer when
    // festivalOnly), each carrying its ID: a rule of a calendar the language hides keeps its calendar.
    static void FillCalendarItems(QComboBox& items, bool festivalOnly);
    // The calendars to show by name with their IDs as data; the main calendar only with includeMain.
    static void FillCalendarNames(QComboBox& items, bool includeMain);
    // The festivals a regular rule of the calendar may follow, each carrying its packed festival
    // reference: a non-Gregorian calendar's own-dated festivals; for the main calendar its Gregorian-dated
    // ones and, with allCalendars or a spare calendar allowed, the other shown calendars' Gregorian-dated
    // ones.
    static void FillFestivalItems(const TCalendar& calendar, QComboBox& items, bool allCalendars);
    // The label rows of the class (event or task labels) as colour items carrying their IDs; Update
    // keeps the items and only renames those whose label still exists.
    static void FillLabels(const TDomainClass& labelClass, TqrDBColorImageComboBox& items);
    static void UpdateLabelNames(const TDomainClass& labelClass, TqrDBColorImageComboBox& items);
    // The edit's date when it holds one (or is empty and allowEmpty) within its calendar's range, both
    // ends inclusive; otherwise, when strict, the raiser runs (it raises), else the default comes back.
    static TDateTime GetCheckedDate(const TqrDateEditBase& edit, bool allowEmpty,
        const std::function<void()>& raiser, bool strict, TDateTime defaultValue);
    // Replaces the entries of a combo box's list, keeping its edit text.
    static void FillTexts(QComboBox& items, const QStringList& texts);
};
