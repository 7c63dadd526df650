/*
 * Describes the main window's actions as constant tables and looks their rows up by name.
 * TMainActions walks the row list on construction, creates one QAction per row and stores the
 * row's index in the action, so that the row can be found again. The action name is the key that
 * ties the rest together: hints, edit commands, bound commands and registered module commands are
 * found by it, so renaming a row means changing those places as well. The tables do not change
 * while the program runs, which keeps stored indexes and returned references valid.
 */
#include "main/MainActionTable.h"

#include "Exception.h"

#include <utility>

namespace
{

using enum TMainActionCategory;
// The last column of a row decides how a click is wired. For a W row the TMainActions constructor
// connects nothing and leaves it to Bind to supply the command. For example, actFileNew is a W
// row, and binding a command to that name both connects it and marks the action as having one,
// which HasCommand reads later.
constexpr TMainCommandOwner W = TMainCommandOwner::Window;
// An M row is connected in the TMainActions constructor to the module runner, which receives the
// action's name; Bind asserts when called for one. HasCommand looks in the TMainCommands registry
// for it. Changing a row between W and M therefore means moving its command too: actFilePrint as a
// W row would need a Bind call, and HasCommand would no longer look at its registered command.
constexpr TMainCommandOwner M = TMainCommandOwner::Module;

// The names have to match those in kRows letter for letter. Nothing checks one table against the
// other, so a misspelt name leaves its action without a hint and raises no error. An action not
// listed keeps the tooltip Qt derives from its caption: actViewCalendarDay shows "Show in Day
// Calendar", while actViewCalendarTaskPane, captioned "&TaskPad", shows "TaskPad".
const std::pair<const char*, const char*> kHints[] {
    {"actActionCalendarToday", "Go to Today"},
    {"actViewCalendarDay", "Show in Day Calendar"},
    {"actViewCalendarWorkWeek", "Show in Work Week Calendar"},
    {"actViewCalendarWeek", "Show in Week Calendar"},
    {"actViewCalendarMonth", "Show in Month Calendar"},
    {"actViewCalendarYear", "Show in Year Calendar"},
    {"actViewCalendarTimeGrid", "Show in Time Grid"},
};

// clang-format off
const QList<TMainActionRow> kRows {
    {"actFileNew", File, "&New...", "", false, 0, W},
    {"actFileOpen", File, "&Open...", "", false, 0, W},
    {"actFileSaveAs", File, "Save &As...", "", false, 0, W},
    {"actFileSaveAsMorvallinPIMFile", File, "Save as &MorvallinPIM File...", "", false, 0, W},
    {"actFilePassword", File, "Pass&word...", "", false, 0, W},
    {"actFileBackup", File, "&Backup...", "", false, 0, M},
    {"actFileRestore", File, "&Restore...", "", false, 0, M},
    {"actFilePageSetup", File, "Page Set&up...", "", false, 0, M},
    {"actFilePrint", File, "&Print...", "Ctrl+P", false, 0, M},
    {"actFilePrintPreview", File, "Print Pre&view...", "", false, 0, M},
    {"actFileExit", File, "E&xit", "", false, 0, W},

    {"actEditCut", Edit, "Cu&t", "Ctrl+X", false, 0, W},
    {"actEditCopy", Edit, "&Copy", "Ctrl+C", false, 0, W},
    {"actEditPaste", Edit, "&Paste", "Ctrl+V", false, 0, W},
    {"actEditDelete", Edit, "Delete", "Ctrl+D", false, 0, W},
    {"actEditSelectAll", Edit, "Select All", "Ctrl+A", false, 0, W},
    {"actEditFind", Edit, "Find", "Ctrl+F", false, 0, W},

    {"actEditInfoEdit", EditInfo, "&Edit", "Ctrl+O", false, 0, W},
    {"actEditInfoDelete", EditInfo, "&Delete", "Ctrl+D", false, 0, W},
    {"actEditInfoUndelete", EditInfo, "&Undelete", "", false, 0, W},
    {"actEditInfoFolders", EditInfo, "Owning &Groups...", "", false, 0, W},
    {"actEditInfoCopyTo", EditInfo, "Cop&y to Group...", "", false, 0, W},
    {"actEditInfoLocateOrFilter", EditInfo, "Locate", "", false, 0, W},
    {"actEditInfoLocate", EditInfo, "Locate", "", true, 6, W},
    {"actEditInfoFilter", EditInfo, "Filter", "", true, 6, W},
    {"actEditInfoCancelLocate", EditInfo, "Cancel Locate", "", false, 0, W},
    {"actEditInfoCancelFilter", EditInfo, "Cancel Filter", "", false, 0, W},

    {"actActionInfoInsert", ActionInfo, "Insert", "Ctrl+N", false, 0, W},
    {"actActionInfoInsertChild", ActionInfo, "New Su&btask", "", false, 0, W},
    {"actActionInfoInsertSameLevel", ActionInfo, "New Sibling Tas&k", "", false, 0, W},
    {"actActionInfoIndent", ActionInfo, "&Indent", "", false, 0, W},
    {"actActionInfoOutdent", ActionInfo, "Ou&tdent", "", false, 0, W},
    {"actActionInfoMoveUp", ActionInfo, "Move &Up", "", false, 0, W},
    {"actActionInfoMoveDown", ActionInfo, "Move Do&wn", "", false, 0, W},
    {"actActionInfoImportFromFile", ActionInfo, "Import from File...", "", false, 0, W},
    {"actActionInfoExportToFile", ActionInfo, "Export to File...", "", false, 0, W},
    {"actActionInfoAttachFile", ActionInfo, "Add &Attachment...", "", false, 0, W},
    {"actActionInfoAddLinkToFile", ActionInfo, "Add &File Link...", "", false, 0, W},
    {"actActionInfoViewAttachment", ActionInfo, "View Attachment", "", false, 0, M},
    {"actActionInfoFolder", ActionInfo, "Group", "", false, 0, W},
    {"actActionInfoFolderNew", ActionInfo, "New &Group...", "", false, 0, W},
    {"actActionInfoFolderDelete", ActionInfo, "&Delete Group", "", false, 0, W},
    {"actActionInfoFolderProperties", ActionInfo, "&Rename Group...", "", false, 0, W},
    {"actActionInfoFolderMoveUp", ActionInfo, "Move &Up", "", false, 0, W},
    {"actActionInfoFolderMoveDown", ActionInfo, "Move Do&wn", "", false, 0, W},
    {"actActionInfoFolderMoveTo", ActionInfo, "&Move To...", "", false, 0, W},
    {"actActionInfoFolderSortByName", ActionInfo, "Sort by &Name", "", true, 0, W},
    {"actActionInfoFolderSortByOrder", ActionInfo, "Sort by &Order", "", true, 0, W},

    {"actViewInfoShowRecordsOfSubFolders", ViewInfo, "Show Records in S&ubgroups", "", true, 0, W},
    {"actViewInfoFields", ViewInfo, "Show &Fields...", "", false, 0, M},
    {"actViewInfoTableView", ViewInfo, "&Table View", "", true, 0, W},
    {"actViewInfoTreeView", ViewInfo, "Tr&ee View", "", true, 0, W},
    {"actViewInfoCardView", ViewInfo, "&Card View", "", true, 0, W},
    {"actViewInfoCardLayoutDirection", ViewInfo, "Card &Layout Direction", "", false, 0, W},
    {"actViewInfoCardLayoutDirectionHorizontal", ViewInfo, "&Horizontal", "", true, 0, W},
    {"actViewInfoCardLayoutDirectionVertical", ViewInfo, "&Vertical", "", true, 0, W},
    {"actViewInfoSort", ViewInfo, "&Sort By", "", false, 0, W},
    {"actViewInfoSortBy", ViewInfo, "", "", true, 0, W},
    {"actViewInfoSortAscending", ViewInfo, "&Ascending", "", true, 0, W},
    {"actViewInfoSortDescending", ViewInfo, "&Descending", "", true, 0, W},
    {"actViewInfoSortRemoveSorting", ViewInfo, "&Remove Sorting", "", false, 0, W},
    {"actViewInfoDetails", ViewInfo, "&Details", "", false, 0, W},
    {"actViewInfoDetailsShow", ViewInfo, "&Show Details", "", true, 0, W},
    {"actViewInfoDetailsLeft", ViewInfo, "Show on the &Left", "", true, 3, W},
    {"actViewInfoDetailsRight", ViewInfo, "Show on the &Right", "", true, 3, W},
    {"actViewInfoDetailsFields", ViewInfo, "", "", true, 4, W},
    {"actViewInfoComment", ViewInfo, "C&omment", "", false, 0, W},
    {"actViewInfoCommentShow", ViewInfo, "&Show Comment", "", true, 0, W},
    {"actViewInfoCommentLeft", ViewInfo, "Show on the &Left", "", true, 5, W},
    {"actViewInfoCommentRight", ViewInfo, "Show on the &Right", "", true, 5, W},

    {"actViewReminder", View, "&Reminders Window", "", true, 0, M},
    {"actViewToolbar", View, "Tool&bar", "", true, 0, W},
    {"actViewStatusBar", View, "St&atus Bar", "", true, 0, W},
    {"actViewMinimize", View, "&Minimize", "", false, 0, W},
    {"actViewRestore", View, "&Restore", "", false, 0, W},
    {"actViewInterfaceStyle", View, "&Interface Style", "", false, 0, W},

    {"actToolsAdvancedFind", Tools, "&Search", "Shift+Ctrl+F", true, 0, W},
    {"actToolsImport", Tools, "&Import...", "", false, 0, M},
    {"actToolsExport", Tools, "&Export...", "", false, 0, M},
    {"actToolsImportHolidays", Tools, "Import &Holidays...", "", false, 0, M},
    {"actToolsEmptyAllDeletedInfos", Tools, "Empty &Recycle Bin", "", false, 0, M},
    {"actToolsPasswordGenerator", Tools, "&Password Generator...", "", false, 0, M},
    {"actToolsOptions", Tools, "&Options...", "", false, 0, M},

    {"actActionCalendarToday", ActionCalendar, "&Go to Today", "", false, 0, M},
    {"actActionCalendarGotoDate", ActionCalendar, "G&o to Date...", "", false, 0, M},
    {"actActionCalendarGotoPreviousDay", ActionCalendar, "&Previous Day", "", false, 0, M},
    {"actActionCalendarGotoNextDay", ActionCalendar, "&Next Day", "", false, 0, M},
    {"actActionCalendarGotoPreviousWeek", ActionCalendar, "Previous &Week", "", false, 0, M},
    {"actActionCalendarGotoNextWeek", ActionCalendar, "Next Wee&k", "", false, 0, M},
    {"actActionCalendarGotoPreviousMonth", ActionCalendar, "Previous &Month", "", false, 0, M},
    {"actActionCalendarGotoNextMonth", ActionCalendar, "Next Mont&h", "", false, 0, M},
    {"actViewCalendarDay", ViewCalendar, "&Day", "", true, 7, M},
    {"actViewCalendarWorkWeek", ViewCalendar, "W&ork Week", "", true, 7, M},
    {"actViewCalendarWeek", ViewCalendar, "&Week", "", true, 7, M},
    {"actViewCalendarMonth", ViewCalendar, "&Month", "", true, 7, M},
    {"actViewCalendarYear", ViewCalendar, "&Year", "", true, 7, M},
    {"actViewCalendarTimeGrid", ViewCalendar, "Time &Grid", "", true, 7, M},
    {"actViewCalendarTaskPane", ViewCalendar, "&TaskPad", "", true, 0, M},
    {"actViewCalendarTaskPaneView", ViewCalendar, "TaskPad &View", "", false, 0, M},
    {"actViewCalendarTaskPaneViewAll", ViewCalendar, "&All Tasks", "", true, 0, M},
    {"actViewCalendarTaskPaneViewToday", ViewCalendar, "&Today's Tasks", "", true, 0, M},
    {"actViewCalendarTaskPaneViewSelectedDays", ViewCalendar,
        "Active Tasks for &Dates Displayed in the Calendar View", "", true, 0, M},
    {"actViewCalendarTaskPaneViewNext7Days", ViewCalendar, "Tasks for Next &7 Days", "", true, 0, M},
    {"actViewCalendarTaskPaneViewOverdue", ViewCalendar, "&Overdue Tasks", "", true, 0, M},
    {"actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays", ViewCalendar,
        "Tasks &Completed on Dates Displayed in the Calendar View", "", true, 0, M},
    {"actViewCalendarTaskPaneViewNext30Days", ViewCalendar, "Tasks for Next &30 Days", "", true, 0, M},
    {"actViewCalendarTaskPaneViewIncludeNoEndTimeTasks", ViewCalendar, "&Include Tasks With No Due Date", "",
        true, 0, M},
    {"actViewCalendarTaskPaneViewHideCompletedTasks", ViewCalendar, "&Hide Completed Tasks", "", true, 0, M},

    {"actCalendarViewActionNewEvent", CalendarViewAction, "New &Event", "", false, 0, M},
    {"actCalendarViewActionNewWholeDayEvent", CalendarViewAction, "New &All Day Event", "", false, 0, M},
    {"actCalendarViewActionNewRecurrenceEvent", CalendarViewAction, "New &Recurring Event", "", false, 0, M},
    {"actCalendarViewActionNewTask", CalendarViewAction, "New &Task", "", false, 0, M},
    {"actCalendarViewActionNewDiary", CalendarViewAction, "New &Diary", "", false, 0, M},

    {"actActionNewInfo", Action, "New", "Ctrl+N", false, 0, W},

    {"actNavBarShowMoreButtons", NavBar, "Show &More Buttons", "", false, 0, W},
    {"actNavBarShowFewerButtons", NavBar, "Show &Fewer Buttons", "", false, 0, W},

    {"actActionContactNewEvent", ActionContact, "New E&vent Related to Contact", "", false, 0, W},
    {"actActionContactNewTask", ActionContact, "New &Task Related to Contact", "", false, 0, W},
    {"actActionContactNewDiary", ActionContact, "New D&iary Entry Related to Contact", "", false, 0, W},
    {"actActionContactNewNote", ActionContact, "New N&ote Related to Contact", "", false, 0, W},

    {"actEditEventEditSeries", EditEvent, "Edit &Series", "", false, 0, M},
    {"actEditEventEditThisOccurence", EditEvent, "Edit This &Occurence", "", false, 0, M},
    {"actEditEventLabel", EditEvent, "&Label", "", false, 0, M},
    {"actEditEventPriority", EditEvent, "&Importance", "", false, 0, M},

    {"actEditTaskMarkComplete", EditTask, "&Mark Complete", "", false, 0, M},
    {"actEditTaskPriority", EditTask, "P&riority", "", false, 0, M},
    {"actEditTaskState", EditTask, "&State", "", false, 0, M},
    {"actEditTaskNotStarted", EditTask, "&Not Started", "", true, 0, M},
    {"actEditTaskInProgress", EditTask, "&In Progress", "", true, 0, M},
    {"actEditTaskCompleted", EditTask, "&Completed", "", true, 0, M},
    {"actEditTaskAwaiting", EditTask, "&Awaiting", "", true, 0, M},
    {"actEditTaskPostponed", EditTask, "&Postponed", "", true, 0, M},
    {"actEditTaskCompletionPercent", EditTask, "% C&omplete", "", false, 0, M},
    {"actEditTaskLabel", EditTask, "&Label", "", false, 0, M},

    {"actViewDiaryDateView", ViewDiary, "Date View", "", true, 10, M},
    {"actViewDiaryFolderView", ViewDiary, "Group View", "", true, 10, M},
    {"actActionDiaryNewBypast", ActionDiary, "New Diary Entry for a &Previous Day...", "", false, 0, M},

    {"actViewPasswordHidePassword", ViewPassword, "Hide &Password", "", true, 0, W},

    {"actHelpContents", Help, "&Help", "F1", false, 0, W},
    {"actHelpTipOfTheDay", Help, "&Tip of the Day", "", false, 0, M},
    {"actHelpCheckForSoftUpdates", Help, "Check for &Updates", "", false, 0, M},
    {"actHelpVisitSoftwareWebsite", Help, "&Visit %s Home Page", "", false, 0, W},
    {"actHelpVisitCompanyWebsite", Help, "Visit Morvallin Software Home &Page", "", false, 0, W},
    {"actHelpSendEmailToAuthor", Help, "&Contact Us", "", false, 0, W},
    {"actHelpAbout", Help, "&About...", "", false, 0, M},
};
// clang-format on

const QList<TMainEditAction> kEditActions {{"actEditCut", TEditCommand::Cut},
    {"actEditCopy", TEditCommand::Copy}, {"actEditPaste", TEditCommand::Paste},
    {"actEditDelete", TEditCommand::Delete}, {"actEditSelectAll", TEditCommand::SelectAll}};

} // namespace

// A row's position identifies it at run time, as RowOf uses the stored number as an index into
// this list. The number is taken afresh at each start, so rows may be inserted or reordered in the
// source. The list is filled during static initialization, so initializers of global objects in
// other files cannot count on it.
const QList<TMainActionRow>& MainActionRows()
{
    // Rows with the same non-zero CheckGroup share one QActionGroup: group 7 joins the six
    // calendar views, group 6 Locate and Filter. Such rows need Checkable as well, or there is no
    // check to exclude. Two shortcuts appear twice, Ctrl+D for actEditDelete and
    // actEditInfoDelete, and Ctrl+N for actActionInfoInsert and actActionNewInfo. Qt triggers
    // neither of two enabled actions that share a key in the same window, so at most one of each
    // pair may be active at a time.
    return kRows;
}

// Holds five of the six rows of the Edit category; actEditFind is not among them. Each name must
// also be a row of kRows, because the lookups assert on a name they do not know, and all five are
// W rows, so Bind accepts them.
const QList<TMainEditAction>& MainEditActions()
{
    return kEditActions;
}

// Scans from the top and returns the first row whose name is equal, case included. Names have to
// be unique: with a duplicate this would give the first row, while the name map of TMainActions
// would keep the last action. The reference points into the constant list, so callers may keep it.
// Code that already holds the action gets its row by index through RowOf, without the scan.
const TMainActionRow& MainActionRow(const QString& name)
{
    for (const TMainActionRow& row : kRows)
        if (name == QLatin1String(row.Name))
            return row;
    QR_ASSERT(false);
    // Gives this path a reference to return; should the assertion let execution go on, the caller
    // gets the first row, actFileNew.
    return kRows.first();
}

// Unlike in MainActionRow, a name that is not found is a normal result, as an action need not have
// a hint. An unknown action name therefore looks the same as an action without one.
QString MainActionHint(const QString& name)
{
    for (const auto& [action, hint] : kHints) {
        if (name == QLatin1String(action))
            return QString::fromUtf8(hint);
    }
    // A null QString, for which isEmpty() is true; TMainActions tests that before setting the
    // tooltip and status tip, so Qt's default tooltip stays.
    return {};
}
