#pragma once

#include <QObject>

// The kinds that the per-file options store, as the numbers their XML carries.
namespace FileOptionKinds
{
Q_NAMESPACE

// The work page shown after a file opens.
enum TWorkPageKind { wpkInfo, wpkToday, wpkCalendar, wpkAdvancedFind, wpkRecycleBin };
Q_ENUM_NS(TWorkPageKind)

// The attachment list's view style.
enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
Q_ENUM_NS(TViewStyle)

// How a group tree sorts its groups.
enum TInfoFolderSortKind { ifskByName, ifskByOrder };
Q_ENUM_NS(TInfoFolderSortKind)

enum TCalendarViewKind { cvkDay, cvkWeek, cvkMonth, cvkWorkWeek, cvkYear, cvkTimeGrid };
Q_ENUM_NS(TCalendarViewKind)

// What the calendar's task pane lists.
enum TCalendarTaskPaneViewKind {
    ctpvkAllTasks,
    ctpvkTasksOfToday,
    ctpvkTasksOfSelectedDays,
    ctpvkTaskOfNext7Days,
    ctpvkOverdueTasks,
    ctpvkCompletedTasksOfSelectedDays,
    ctpvkTaskOfNext30Days
};
Q_ENUM_NS(TCalendarTaskPaneViewKind)

enum TDiaryViewKind { dvkDateView, dvkFolderView };
Q_ENUM_NS(TDiaryViewKind)

enum TDiaryDateRangeKind {
    ddrkNone,
    ddrkAll,
    ddrkToday,
    ddrkCurrentMonth,
    ddrkCurrentYear,
    ddrkLast7Days,
    ddrkLast30Days
};
Q_ENUM_NS(TDiaryDateRangeKind)

} // namespace FileOptionKinds

using FileOptionKinds::TCalendarTaskPaneViewKind;
using FileOptionKinds::TCalendarViewKind;
using FileOptionKinds::TDiaryDateRangeKind;
using FileOptionKinds::TDiaryViewKind;
using FileOptionKinds::TInfoFolderSortKind;
using FileOptionKinds::TViewStyle;
using FileOptionKinds::TWorkPageKind;
using enum FileOptionKinds::TWorkPageKind;
using enum FileOptionKinds::TViewStyle;
using enum FileOptionKinds::TInfoFolderSortKind;
using enum FileOptionKinds::TCalendarViewKind;
using enum FileOptionKinds::TCalendarTaskPaneViewKind;
using enum FileOptionKinds::TDiaryViewKind;
using enum FileOptionKinds::TDiaryDateRangeKind;
