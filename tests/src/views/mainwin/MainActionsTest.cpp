/*
 * Holds the main window's actions against their design: captions, categories and keys, where they
 * are shown, who owns a shortcut, and what the menus offer. A test starts the window, shows a
 * panel, lets the states refresh and then reads the actions. The refresh comes from showing the
 * panel, from a direct update call or from emitting a menu's aboutToShow. Commands, editor classes
 * and page classes live in shared registries, so a test that adds one takes it out again, and adds
 * it before the window starts. Further tests cover unsaved editors, locking while minimized and
 * screenshots of the menus.
 */
#include "main/MainActions.h"

#include "KoDBFileBase.h"
#include "KoUtils.h"
#include "MainCommandsFixture.h"
#include "NoteFieldsFrame.h"
#include "Options.h"
#include "Screenshot.h"
#include "datafile/LoginFrm.h"
#include "details/InfoDetailsFram.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "events/Event.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewController.h"
#include "lists/RecurringRecordPage.h"
#include "main/ActionVisibility.h"
#include "main/MainActionTable.h"
#include "main/MainFormTray.h"
#include "main/MainMenus.h"
#include "records/InfoTypeRegistry.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>

namespace
{

using morvallin::test::MainCommandsFixture;
using morvallin::test::TNoteFieldsFrame;
using enum TMainActionCategory;

class MainActionsTest : public MainCommandsFixture
{
};

// One action as designed. An empty Caption leaves the caption unchecked, while an empty ShortCut
// is an expectation of its own: the action must be designed without a key.
struct TDesignedAction {
    const char* Name;
    TMainActionCategory Category;
    const char* Caption;
    const char* ShortCut;
};

// The actions as the design lists them; captions that the window sets at run time are left empty.
// clang-format off
const TDesignedAction kDesignedActions[] {
    {"actFileNew", File, "&New...", ""}, {"actFileOpen", File, "&Open...", ""},
    {"actFileSaveAs", File, "Save &As...", ""}, {"actFileSaveAsMorvallinPIMFile", File, "Save as &MorvallinPIM File...", ""},
    {"actFilePassword", File, "Pass&word...", ""}, {"actFileBackup", File, "&Backup...", ""},
    {"actFileRestore", File, "&Restore...", ""}, {"actFilePageSetup", File, "Page Set&up...", ""},
    {"actFilePrint", File, "&Print...", "Ctrl+P"}, {"actFilePrintPreview", File, "Print Pre&view...", ""},
    {"actFileExit", File, "E&xit", ""},
    {"actEditCut", Edit, "Cu&t", "Ctrl+X"}, {"actEditCopy", Edit, "&Copy", "Ctrl+C"},
    {"actEditPaste", Edit, "&Paste", "Ctrl+V"}, {"actEditDelete", Edit, "Delete", "Ctrl+D"},
    {"actEditSelectAll", Edit, "Select All", "Ctrl+A"}, {"actEditFind", Edit, "Find", "Ctrl+F"},
    {"actEditInfoEdit", EditInfo, "&Edit", "Ctrl+O"}, {"actEditInfoDelete", EditInfo, "&Delete", "Ctrl+D"},
    {"actEditInfoUndelete", EditInfo, "&Undelete", ""}, {"actEditInfoFolders", EditInfo, "Owning &Groups...", ""},
    {"actEditInfoCopyTo", EditInfo, "Cop&y to Group...", ""}, {"actEditInfoLocateOrFilter", EditInfo, "", ""},
    {"actEditInfoLocate", EditInfo, "Locate", ""}, {"actEditInfoFilter", EditInfo, "Filter", ""},
    {"actEditInfoCancelLocate", EditInfo, "Cancel Locate", ""}, {"actEditInfoCancelFilter", EditInfo, "Cancel Filter", ""},
    {"actActionInfoInsert", ActionInfo, "", "Ctrl+N"}, {"actActionInfoInsertChild", ActionInfo, "New Su&btask", ""},
    {"actActionInfoInsertSameLevel", ActionInfo, "New Sibling Tas&k", ""}, {"actActionInfoIndent", ActionInfo, "&Indent", ""},
    {"actActionInfoOutdent", ActionInfo, "Ou&tdent", ""}, {"actActionInfoMoveUp", ActionInfo, "Move &Up", ""},
    {"actActionInfoMoveDown", ActionInfo, "Move Do&wn", ""}, {"actActionInfoImportFromFile", ActionInfo, "", ""},
    {"actActionInfoExportToFile", ActionInfo, "", ""}, {"actActionInfoAttachFile", ActionInfo, "Add &Attachment...", ""},
    {"actActionInfoAddLinkToFile", ActionInfo, "Add &File Link...", ""}, {"actActionInfoViewAttachment", ActionInfo, "View Attachment", ""},
    {"actActionInfoFolder", ActionInfo, "Group", ""}, {"actActionInfoFolderNew", ActionInfo, "New &Group...", ""},
    {"actActionInfoFolderDelete", ActionInfo, "&Delete Group", ""}, {"actActionInfoFolderProperties", ActionInfo, "&Rename Group...", ""},
    {"actActionInfoFolderMoveUp", ActionInfo, "Move &Up", ""}, {"actActionInfoFolderMoveDown", ActionInfo, "Move Do&wn", ""},
    {"actActionInfoFolderMoveTo", ActionInfo, "&Move To...", ""}, {"actActionInfoFolderSortByName", ActionInfo, "Sort by &Name", ""},
    {"actActionInfoFolderSortByOrder", ActionInfo, "Sort by &Order", ""},
    {"actViewInfoShowRecordsOfSubFolders", ViewInfo, "Show Records in S&ubgroups", ""}, {"actViewInfoFields", ViewInfo, "Show &Fields...", ""},
    {"actViewInfoTableView", ViewInfo, "&Table View", ""}, {"actViewInfoTreeView", ViewInfo, "Tr&ee View", ""},
    {"actViewInfoCardView", ViewInfo, "&Card View", ""}, {"actViewInfoCardLayoutDirection", ViewInfo, "Card &Layout Direction", ""},
    {"actViewInfoCardLayoutDirectionHorizontal", ViewInfo, "&Horizontal", ""}, {"actViewInfoCardLayoutDirectionVertical", ViewInfo, "&Vertical", ""},
    {"actViewInfoSort", ViewInfo, "&Sort By", ""}, {"actViewInfoSortBy", ViewInfo, "", ""},
    {"actViewInfoSortAscending", ViewInfo, "&Ascending", ""}, {"actViewInfoSortDescending", ViewInfo, "&Descending", ""},
    {"actViewInfoSortRemoveSorting", ViewInfo, "&Remove Sorting", ""}, {"actViewInfoDetails", ViewInfo, "&Details", ""},
    {"actViewInfoDetailsShow", ViewInfo, "&Show Details", ""}, {"actViewInfoDetailsLeft", ViewInfo, "Show on the &Left", ""},
    {"actViewInfoDetailsRight", ViewInfo, "Show on the &Right", ""}, {"actViewInfoDetailsFields", ViewInfo, "", ""},
    {"actViewInfoComment", ViewInfo, "", ""}, {"actViewInfoCommentShow", ViewInfo, "", ""},
    {"actViewInfoCommentLeft", ViewInfo, "Show on the &Left", ""}, {"actViewInfoCommentRight", ViewInfo, "Show on the &Right", ""},
    {"actViewReminder", View, "&Reminders Window", ""}, {"actViewToolbar", View, "Tool&bar", ""},
    {"actViewStatusBar", View, "St&atus Bar", ""}, {"actViewMinimize", View, "&Minimize", ""},
    {"actViewRestore", View, "&Restore", ""}, {"actViewInterfaceStyle", View, "&Interface Style", ""},
    {"actToolsAdvancedFind", Tools, "&Search", "Shift+Ctrl+F"}, {"actToolsImport", Tools, "&Import...", ""},
    {"actToolsExport", Tools, "&Export...", ""}, {"actToolsImportHolidays", Tools, "Import &Holidays...", ""},
    {"actToolsEmptyAllDeletedInfos", Tools, "Empty &Recycle Bin", ""}, {"actToolsPasswordGenerator", Tools, "&Password Generator...", ""},
    {"actToolsOptions", Tools, "&Options...", ""},
    {"actActionCalendarToday", ActionCalendar, "&Go to Today", ""}, {"actActionCalendarGotoDate", ActionCalendar, "G&o to Date...", ""},
    {"actActionCalendarGotoPreviousDay", ActionCalendar, "&Previous Day", ""}, {"actActionCalendarGotoNextDay", ActionCalendar, "&Next Day", ""},
    {"actActionCalendarGotoPreviousWeek", ActionCalendar, "Previous &Week", ""}, {"actActionCalendarGotoNextWeek", ActionCalendar, "Next Wee&k", ""},
    {"actActionCalendarGotoPreviousMonth", ActionCalendar, "Previous &Month", ""}, {"actActionCalendarGotoNextMonth", ActionCalendar, "Next Mont&h", ""},
    {"actViewCalendarDay", ViewCalendar, "&Day", ""}, {"actViewCalendarWorkWeek", ViewCalendar, "W&ork Week", ""},
    {"actViewCalendarWeek", ViewCalendar, "&Week", ""}, {"actViewCalendarMonth", ViewCalendar, "&Month", ""},
    {"actViewCalendarYear", ViewCalendar, "&Year", ""}, {"actViewCalendarTimeGrid", ViewCalendar, "Time &Grid", ""},
    {"actViewCalendarTaskPane", ViewCalendar, "&TaskPad", ""}, {"actViewCalendarTaskPaneView", ViewCalendar, "TaskPad &View", ""},
    {"actViewCalendarTaskPaneViewAll", ViewCalendar, "&All Tasks", ""}, {"actViewCalendarTaskPaneViewToday", ViewCalendar, "&Today's Tasks", ""},
    {"actViewCalendarTaskPaneViewSelectedDays", ViewCalendar, "Active Tasks for &Dates Displayed in the Calendar View", ""},
    {"actViewCalendarTaskPaneViewNext7Days", ViewCalendar, "Tasks for Next &7 Days", ""},
    {"actViewCalendarTaskPaneViewOverdue", ViewCalendar, "&Overdue Tasks", ""},
    {"actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays", ViewCalendar, "Tasks &Completed on Dates Displayed in the Calendar View", ""},
    {"actViewCalendarTaskPaneViewNext30Days", ViewCalendar, "Tasks for Next &30 Days", ""},
    {"actViewCalendarTaskPaneViewIncludeNoEndTimeTasks", ViewCalendar, "&Include Tasks With No Due Date", ""},
    {"actViewCalendarTaskPaneViewHideCompletedTasks", ViewCalendar, "&Hide Completed Tasks", ""},
    {"actCalendarViewActionNewEvent", CalendarViewAction, "New &Event", ""},
    {"actCalendarViewActionNewWholeDayEvent", CalendarViewAction, "New &All Day Event", ""},
    {"actCalendarViewActionNewRecurrenceEvent", CalendarViewAction, "New &Recurring Event", ""},
    {"actCalendarViewActionNewTask", CalendarViewAction, "New &Task", ""}, {"actCalendarViewActionNewDiary", CalendarViewAction, "New &Diary", ""},
    {"actActionNewInfo", Action, "", "Ctrl+N"},
    {"actNavBarShowMoreButtons", NavBar, "Show &More Buttons", ""}, {"actNavBarShowFewerButtons", NavBar, "Show &Fewer Buttons", ""},
    {"actActionContactNewEvent", ActionContact, "New E&vent Related to Contact", ""},
    {"actActionContactNewTask", ActionContact, "New &Task Related to Contact", ""},
    {"actActionContactNewDiary", ActionContact, "New D&iary Entry Related to Contact", ""},
    {"actActionContactNewNote", ActionContact, "New N&ote Related to Contact", ""},
    {"actEditEventEditSeries", EditEvent, "Edit &Series", ""}, {"actEditEventEditThisOccurence", EditEvent, "Edit This &Occurence", ""},
    {"actEditEventLabel", EditEvent, "&Label", ""}, {"actEditEventPriority", EditEvent, "&Importance", ""},
    {"actEditTaskMarkComplete", EditTask, "&Mark Complete", ""}, {"actEditTaskPriority", EditTask, "P&riority", ""},
    {"actEditTaskState", EditTask, "&State", ""}, {"actEditTaskNotStarted", EditTask, "&Not Started", ""},
    {"actEditTaskInProgress", EditTask, "&In Progress", ""}, {"actEditTaskCompleted", EditTask, "&Completed", ""},
    {"actEditTaskAwaiting", EditTask, "&Awaiting", ""}, {"actEditTaskPostponed", EditTask, "&Postponed", ""},
    {"actEditTaskCompletionPercent", EditTask, "% C&omplete", ""}, {"actEditTaskLabel", EditTask, "&Label", ""},
    {"actViewDiaryDateView", ViewDiary, "Date View", ""}, {"actViewDiaryFolderView", ViewDiary, "Group View", ""},
    {"actActionDiaryNewBypast", ActionDiary, "New Diary Entry for a &Previous Day...", ""},
    {"actViewPasswordHidePassword", ViewPassword, "Hide &Password", ""},
    {"actHelpContents", Help, "&Help", "F1"}, {"actHelpTipOfTheDay", Help, "&Tip of the Day", ""},
    {"actHelpCheckForSoftUpdates", Help, "Check for &Updates", ""}, {"actHelpVisitSoftwareWebsite", Help, "&Visit MorvallinPIM Home Page", ""},
    {"actHelpVisitCompanyWebsite", Help, "Visit Morvallin Software Home &Page", ""}, {"actHelpSendEmailToAuthor", Help, "&Contact Us", ""},
    {"actHelpAbout", Help, "&About...", ""},
};
// clang-format on

TEST_F(MainActionsTest, EveryActionHasTheDesignedCategoryCaptionAndShortcut)
{
    Start();
    ShowPanel("pnlToday");
    // The count catches an action that the design does not list; the lookups in the loop catch one
    // that is missing from the window.
    ASSERT_EQ(window_->Actions().All().size(), std::size(kDesignedActions));
    for (const TDesignedAction& designed : kDesignedActions) {
        SCOPED_TRACE(designed.Name);
        const QAction* action = Action(designed.Name);
        // The key is read from the action table and not from the action, because the window takes
        // a shared key away from one of its two actions depending on the page.
        const TMainActionRow& row = TMainActions::RowOf(action);
        EXPECT_EQ(row.Category, designed.Category);
        // Compared as key sequences, so that the order in which the modifiers are written does not
        // matter.
        EXPECT_EQ(QKeySequence(QString::fromLatin1(row.ShortCut)),
            QKeySequence(QString::fromLatin1(designed.ShortCut)));
        if (*designed.Caption != '\0') {
            EXPECT_EQ(action->text(), QString::fromUtf8(designed.Caption));
        }
    }
}

// Every visible and enabled action with a key in the window's context, in the window and its menus; and
// those that only a control of the window holds while it has the focus.
struct THeldShortcuts {
    // Maps a key to the names of the actions holding it. Duplicates are kept on purpose, since
    // finding them is the aim.
    std::multimap<QString, QString> window;
    // Actions whose key works in a narrower or otherwise different context. The window owns them,
    // so the pointers are good only while it lives.
    QList<QAction*> scoped;
};

// Searches the window's whole object tree, which also finds actions made by its pages and frames
// and not just those of the main table.
THeldShortcuts HeldShortcuts(QWidget& window)
{
    THeldShortcuts held;
    for (QAction* action : window.findChildren<QAction*>()) {
        // A hidden or disabled action does not answer its key, so it cannot clash with another.
        if (action->shortcut().isEmpty() || !action->isVisible() || !action->isEnabled())
            continue;
        if (action->shortcutContext() == Qt::WindowShortcut)
            held.window.emplace(action->shortcut().toString(), action->objectName());
        else
            held.scoped.append(action);
    }
    return held;
}

TEST_F(MainActionsTest, NoShortcutIsHeldByTwoEnabledActionsOnAnyPage)
{
    Start();
    for (const char* panel : {"pnlToday", "pnlCalendars", "pnlContact", "pnlEvent", "pnlTask", "pnlDiary",
             "pnlNote", "pnlStickyNote", "pnlPassword", "pnlFavorite", "pnlAdvancedFind", "pnlRecycleBin"}) {
        SCOPED_TRACE(panel);
        ShowPanel(panel);
        // The enabled states decide which actions count as holding a key, so they are brought up
        // to date for this page before the keys are gathered.
        window_->Visibility().UpdateActionStates();
        const THeldShortcuts held = HeldShortcuts(*window_);
        // upper_bound jumps to the next different key, so a key is checked once however many
        // actions hold it. Two holders of Ctrl+D would give a count of 2 and fail with the key and
        // the first name.
        for (auto it = held.window.begin(); it != held.window.end(); it = held.window.upper_bound(it->first))
            EXPECT_EQ(held.window.count(it->first), 1u)
                << it->first.toStdString() << " " << it->second.toStdString();
        // A control's own key (the comment editor's Select All) is the only one while the control has the
        // focus.
        for (QAction* scoped : held.scoped) {
            const QList<QObject*> owners = scoped->associatedObjects();
            // An action attached to nothing gives null here and is skipped below, as is one whose
            // control is not visible on this page.
            auto* control = qobject_cast<QWidget*>(owners.value(0));
            if (control == nullptr || !control->isVisible())
                continue;
            control->setFocus();
            // The states depend on the focus, so they are refreshed again after it has moved; a
            // window action with the same key then has to give way to the control.
            window_->Visibility().UpdateActionStates();
            for (const QAction* action : window_->Actions().All())
                EXPECT_FALSE(
                    action->isEnabled() && action->isVisible() && action->shortcut() == scoped->shortcut())
                    << action->objectName().toStdString() << " and " << scoped->text().toStdString();
        }
    }
    // The keys designed for two actions go to the one the page makes sense of.
    ShowPanel("pnlNote");
    // Ctrl+D is designed for deleting a record and for deleting text, Ctrl+N for the page's own
    // New and for the general one. The loser's shortcut is emptied, so the key is not ambiguous.
    // On a list page the record commands get the keys, on the Today page the other two.
    EXPECT_EQ(Action("actEditInfoDelete")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_TRUE(Action("actEditDelete")->shortcut().isEmpty());
    EXPECT_EQ(Action("actActionInfoInsert")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_TRUE(Action("actActionNewInfo")->shortcut().isEmpty());
    ShowPanel("pnlToday");
    EXPECT_EQ(Action("actEditDelete")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(Action("actActionNewInfo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
}

TEST_F(MainActionsTest, CtrlNOnAListPageOpensExactlyOneEditor)
{
    Start();
    ShowPanel("pnlNote");
    EXPECT_EQ(Action("actActionNewInfo")->text(), "&New Note");
    // A real key press and not a trigger: if two enabled actions held Ctrl+N, Qt would treat the
    // key as ambiguous and run neither, and no editor would open.
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    const QList<TEditInfoBaseForm*>& editors = TEditInfoFormRegistry::GetInstance().Forms();
    // Stops the test here if the list is empty, since its first entry is read next. More than one
    // editor would mean that the key ran two commands.
    ASSERT_EQ(editors.size(), 1);
    EXPECT_TRUE(editors[0]->IsNewRecord());
    EXPECT_EQ(&editors[0]->InfoClass(), &TNote::ClassType());
}

TEST_F(MainActionsTest, TheNoteKeyOpensANewNoteFromAnyPage)
{
    Start();
    ShowPanel("pnlToday");
    // Shift+Ctrl+N is the key of the Note item in the New menu. It is tried on the Today page
    // because that page lists no notes, so the class cannot come from the page.
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    const QList<TEditInfoBaseForm*>& editors = TEditInfoFormRegistry::GetInstance().Forms();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(&editors[0]->InfoClass(), &TNote::ClassType());
}

TEST_F(MainActionsTest, TheTrayMenuHoldsTheNewItemsOfSevenClassesInClassOrder)
{
    // Every record class gets an editor, so that every New item is offered.
    QList<const TInfoClass*> registered;
    for (const TInfoClass* infoClass : TInfoTypeRegistry::GetInfoClasses())
        if (!TEditInfoBaseForm::HasEditFormClass(*infoClass)) {
            // The factory returns no form. That is enough here, because the items are read and not
            // triggered.
            TEditInfoBaseForm::RegisterEditFormClass(
                *infoClass, [](QWidget*) -> TEditInfoBaseForm* { return nullptr; });
            registered.append(infoClass);
        }
    // Started after the registrations, so that the window finds an editor for every class when it
    // fills its menus.
    Start();
    QStringList trayNew;
    for (const QAction* item : window_->Tray().Menu()->actions())
        if (item->objectName().startsWith(QLatin1String("itmTrayNew")))
            trayNew.append(item->objectName().mid(10));
    EXPECT_EQ(
        trayNew, QStringList({"TContact", "TEvent", "TTask", "TDiary", "TNote", "TStickyNote", "TPassword"}));
    EXPECT_EQ(window_->Tray().Menu()->actions().value(0)->text(), "New Contact");
    QStringList actionNew;
    for (const QAction* item : Menu("siActionNew")->actions())
        actionNew.append(item->objectName().mid(6));
    // The New menu goes on where the tray menu stops: the first seven classes are the same and in
    // the same sequence, followed by four more.
    EXPECT_EQ(actionNew,
        QStringList({"TContact", "TEvent", "TTask", "TDiary", "TNote", "TStickyNote", "TPassword",
            "TSoftRegCode", "TEmailAccount", "TFTPAccount", "TFavoriteURL"}));
    // Position 4, counted from zero, is the note item in the list above.
    EXPECT_EQ(
        Menu("siActionNew")->actions().value(4)->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+N")));
    // The registry outlives the window, and a later test would otherwise be offered editors that
    // cannot be made.
    for (const TInfoClass* infoClass : registered)
        TEditInfoBaseForm::UnregisterEditFormClass(*infoClass);
}

TEST_F(MainActionsTest, ActionsAreShownByPageAndRecordType)
{
    Start();
    // The two lists are samples: an action named in neither is not checked for that page.
    const struct {
        const char* panel;
        QStringList shown;
        QStringList hidden;
    } rows[] = {
        {"pnlToday", {"actFileExit", "actToolsAdvancedFind", "actHelpContents"},
            {"actEditInfoEdit", "actActionInfoInsert", "actViewInfoTableView", "actViewPasswordHidePassword",
                "actActionContactNewNote", "actActionNewInfo", "actViewCalendarDay"}},
        {"pnlNote",
            {"actEditInfoEdit", "actEditInfoDelete", "actActionInfoInsert", "actActionNewInfo",
                "actViewInfoTableView", "actViewInfoCardView", "actViewInfoDetails", "actViewInfoComment"},
            {"actViewInfoTreeView", "actActionInfoMoveUp", "actActionInfoIndent", "actEditInfoLocateOrFilter",
                "actViewPasswordHidePassword", "actActionContactNewNote", "actViewDiaryDateView"}},
        // No event editor yet: nothing offers an event related to the contact; a note can be made.
        {"pnlContact",
            {"actEditInfoEdit", "actEditInfoLocateOrFilter", "actActionContactNewNote", "actActionInfoInsert",
                "actActionNewInfo"},
            {"actActionContactNewEvent", "actViewInfoTreeView"}},
        {"pnlTask", {"actViewInfoTreeView", "actEditInfoEdit"},
            {"actActionContactNewNote", "actEditInfoLocateOrFilter", "actViewPasswordHidePassword"}},
        {"pnlPassword", {"actViewPasswordHidePassword", "actEditInfoEdit"},
            {"actViewInfoTreeView", "actEditInfoLocateOrFilter"}},
        {"pnlFavorite", {"actViewPasswordHidePassword"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.panel);
        // Showing the panel is what updates the visibility here; no separate update is asked for.
        ShowPanel(row.panel);
        for (const QString& name : row.shown)
            EXPECT_TRUE(window_->Actions().Action(name)->isVisible()) << name.toStdString();
        for (const QString& name : row.hidden)
            EXPECT_FALSE(window_->Actions().Action(name)->isVisible()) << name.toStdString();
        // The locate-or-filter box belongs to contacts alone.
        EXPECT_EQ(
            window_->Menus().LocateOrFilterBoxItem()->isVisible(), QLatin1String(row.panel) == "pnlContact");
    }
    // What no window of this program carries out yet is offered nowhere.
    for (const char* name :
        {"actFileBackup", "actToolsOptions", "actHelpAbout", "actFileSaveAsMorvallinPIMFile"})
        EXPECT_FALSE(Action(name)->isVisible()) << name;
}

// Follows one task page through three states, table, unsorted tree and sorted tree, and then moves
// to a page that has no tree.
TEST_F(MainActionsTest, TheTreeCommandsShowInTheTreeViewAndMovesOnlyUnsorted)
{
    Start();
    ShowPanel("pnlTask");
    TInfoViewBaseForm* page = window_->InfoViewPage();
    ASSERT_NE(page, nullptr);
    // The two moves stand last, so that the sorted case below can expect the first four names.
    const QStringList treeCommands {"actActionInfoInsertChild", "actActionInfoInsertSameLevel",
        "actActionInfoIndent", "actActionInfoOutdent", "actActionInfoMoveUp", "actActionInfoMoveDown"};
    const auto shownTreeCommands = [this, &treeCommands] {
        // The commands are brought up to date when the menu is about to show, so the signal is
        // emitted before their visibility is read.
        emit Menu("siAction")->aboutToShow();
        QStringList shown;
        for (const QString& name : treeCommands)
            if (window_->Actions().Action(name)->isVisible())
                shown.append(name);
        return shown;
    };
    // Sorting is cleared first because a sorted column would hide the two moves and spoil the
    // unsorted case.
    page->ClearSorting();
    Action("actViewInfoTableView")->trigger();
    EXPECT_EQ(shownTreeCommands(), QStringList()) << "table";
    Action("actViewInfoTreeView")->trigger();
    // Without this, a page that stayed in the table view would fail below with a misleading
    // message about its commands.
    ASSERT_EQ(page->GetGridViewType(), gvtTree);
    EXPECT_EQ(shownTreeCommands(), treeCommands) << "tree, unsorted";
    page->SortByColumn(0);
    ASSERT_EQ(page->SortedColumnCount(), 1);
    // In a sorted list the column decides the sequence, so moving a task up or down has no
    // meaning. Making subtasks and indenting change the parent and remain.
    EXPECT_EQ(shownTreeCommands(), treeCommands.mid(0, 4)) << "tree, sorted by a column";
    // Notes never form a tree.
    ShowPanel("pnlNote");
    EXPECT_EQ(shownTreeCommands(), QStringList()) << "notes";
}

TEST_F(MainActionsTest, ACommandRegisteredByAModuleIsShownAndRuns)
{
    int runs = 0;
    // Registered before the window starts, so that the action is already visible on the first
    // look. The counter is captured by reference, so the command must not stay registered beyond
    // this test.
    TMainCommands::Register(QStringLiteral("actToolsOptions"), [&runs](TMainForm&) {
        ++runs;
        return false;
    });
    Start();
    EXPECT_TRUE(Action("actToolsOptions")->isVisible());
    Action("actToolsOptions")->trigger();
    EXPECT_EQ(runs, 1);
    // Registering an empty command removes the earlier one.
    TMainCommands::Register(QStringLiteral("actToolsOptions"), {});
    // The visibility is worked out again on request, and an action with no command behind it is
    // then hidden.
    window_->UpdateActionVisibility();
    EXPECT_FALSE(Action("actToolsOptions")->isVisible());
}

// An event list whose focused record recurs when the test says so.
class TRecurringTestPage : public TInfoViewBaseForm, public IRecurringRecordPage
{
public:
    explicit TRecurringTestPage(QWidget* owner = nullptr)
        : TInfoViewBaseForm(owner)
    {
        // One column is enough for a page that is shown but whose rows are not looked at.
        TGridColumn subject;
        subject.Name = QStringLiteral("grdListMainViewC_Content");
        subject.FieldName = QStringLiteral("C_Content");
        InitializePage({subject},
            [](QWidget* parent) -> TInfoCommentFrame* { return new TInfoRichViewEditCommentFrame(parent); });
    }
    // The class is available without a page object, and InfoClass gives the same answer for an
    // existing page, so the two cannot differ.
    static const TInfoClass& InfoClassType() { return TEvent::ClassType(); }
    const TInfoClass& InfoClass() const override { return InfoClassType(); }

    bool IsRecurringSelected() const override { return recurring; }
    // Needs both flags: a record that does not recur has no series to edit, whatever editable
    // says.
    bool CanEditRecurring() const override { return recurring && editable; }
    // Both edits just note that they ran, in sequence, so that the test can tell which command
    // reached which method.
    void EditSeries() override { edited.append(QStringLiteral("series")); }
    void EditOccurrence() override { edited.append(QStringLiteral("occurrence")); }

    // Static because the window makes the page itself: the test can set the flags without holding
    // a pointer to it. They keep their values from one page to the next.
    static inline bool recurring = false;
    static inline bool editable = true;
    static inline QStringList edited;
};

TEST_F(MainActionsTest, TheSeriesAndOccurrenceCommandsTakeEditsPlaceWhileARecurringRecordIsFocused)
{
    // The page and its details frame are registered before the window starts, since the window
    // makes the event page from them.
    RegisterViewFormClass<TRecurringTestPage>();
    TInfoDetailsFrame::RegisterDetailsFrameClass(
        TEvent::ClassType(), [](QWidget* owner) -> TInfoDetailsFrame* { return new TNoteFieldsFrame(owner); },
        true);
    // Turns a method of the page interface into a window command. The page is looked up when the
    // command runs and not when it is registered. The cast to a reference throws if the page then
    // shown does not handle recurring records.
    const auto command = [](void (IRecurringRecordPage::*edit)()) -> TMainCommands::TCommand {
        return [edit](TMainForm& window) {
            (dynamic_cast<IRecurringRecordPage&>(*window.InfoViewPage()).*edit)();
            return false;
        };
    };
    TMainCommands::Register(
        QStringLiteral("actEditEventEditSeries"), command(&IRecurringRecordPage::EditSeries));
    TMainCommands::Register(
        QStringLiteral("actEditEventEditThisOccurence"), command(&IRecurringRecordPage::EditOccurrence));
    Start();
    ShowPanel("pnlEvent");
    // Makes sure that the window took the test page and not another one, since the flags below
    // would otherwise have no effect.
    ASSERT_NE(dynamic_cast<TRecurringTestPage*>(window_->InfoViewPage()), nullptr);
    // Lists the visible edit commands after a refresh through the Edit menu, and marks the
    // disabled ones, so that one comparison covers both states.
    const auto shown = [this] {
        emit Menu("siEdit")->aboutToShow();
        QStringList names;
        if (Action("actEditInfoEdit")->isVisible())
            names.append(QStringLiteral("actEditInfoEdit"));
        for (const char* name : {"actEditEventEditSeries", "actEditEventEditThisOccurence"})
            if (Action(name)->isVisible())
                names.append(QLatin1String(name) + (Action(name)->isEnabled() ? "" : " (disabled)"));
        return names;
    };

    TRecurringTestPage::recurring = false;
    EXPECT_EQ(shown(), QStringList {"actEditInfoEdit"});
    // Flipping the flag is enough; the page is asked again when the menu is about to show.
    TRecurringTestPage::recurring = true;
    EXPECT_EQ(shown(), (QStringList {"actEditEventEditSeries", "actEditEventEditThisOccurence"}));
    // The list's popup leads with them while the record may be edited, though "&Edit" is hidden.
    ASSERT_TRUE(window_->InfoViewPage()->CanEdit());
    QMenu* popup = Menu("pmInfoViewList");
    emit popup->aboutToShow();
    // The menu's own list of actions still contains the hidden Edit item, so it is expected first
    // although the user does not see it.
    EXPECT_EQ(popup->actions().mid(0, 3),
        (QList<QAction*> {Action("actEditInfoEdit"), Action("actEditEventEditSeries"),
            Action("actEditEventEditThisOccurence")}));
    // Triggered in the reverse of their menu sequence, so that two commands wired the wrong way
    // round would show up in the record of calls.
    Action("actEditEventEditThisOccurence")->trigger();
    Action("actEditEventEditSeries")->trigger();
    EXPECT_EQ(TRecurringTestPage::edited, (QStringList {"occurrence", "series"}));
    // The record still recurs but may not be edited: the two commands keep their place and are
    // disabled, and the plain Edit does not come back.
    TRecurringTestPage::editable = false;
    EXPECT_EQ(shown(),
        (QStringList {"actEditEventEditSeries (disabled)", "actEditEventEditThisOccurence (disabled)"}));
    // Notes never recur.
    ShowPanel("pnlNote");
    EXPECT_EQ(shown(), QStringList {"actEditInfoEdit"});

    // The window goes first, so that no page or frame of the classes is alive when they are
    // unregistered.
    CloseWindow();
    for (const char* name : {"actEditEventEditSeries", "actEditEventEditThisOccurence"})
        TMainCommands::Register(QLatin1String(name), {});
    TInfoDetailsFrame::UnregisterDetailsFrameClass(TEvent::ClassType());
    UnregisterViewFormClass(TEvent::ClassType());
}

TEST_F(MainActionsTest, BackupAndRestoreAskAboutAModifiedEditorFirst)
{
    // Each command gets a window, an editor and a counter of its own, so the second round does not
    // inherit anything from the first.
    for (const char* name : {"actFileBackup", "actFileRestore"}) {
        SCOPED_TRACE(name);
        int runs = 0;
        TMainCommands::Register(QString::fromLatin1(name), [&runs](TMainForm&) {
            ++runs;
            return false;
        });
        Start();
        ShowPanel("pnlNote");
        Action("actActionNewInfo")->trigger();
        TEditInfoBaseForm* editor = TEditInfoFormRegistry::GetInstance().Forms().value(0);
        ASSERT_NE(editor, nullptr);
        auto* title = editor->findChild<QLineEdit*>(QStringLiteral("edtTitle"));
        ASSERT_NE(title, nullptr);
        // Typing makes the editor modified. An untouched new record would give no reason to ask.
        // The text also turns up as the title in the question.
        QTest::keyClicks(title, QStringLiteral("unsaved"));
        {
            // The scripted answer has to be in place before the trigger, because the question is
            // asked while the command is being carried out. The block ends the script before the
            // next one begins.
            TqrPrompter::TScript script;
            script.NextAnswer(TqrAnswer::Cancel);
            Action(name)->trigger();
            ASSERT_EQ(script.Asked().size(), 1u);
            EXPECT_EQ(script.Asked()[0].text, "Do you want to save changes to 'unsaved'?");
            // Cancel must stop the whole command, so the backup or restore has not run at all.
            EXPECT_EQ(runs, 0) << "the user kept the editor";
        }
        {
            TqrPrompter::TScript script;
            // No gives up the changes, and the command goes ahead. The counter moves from 0 to 1,
            // which also shows that the cancelled attempt did not run late.
            script.NextAnswer(TqrAnswer::No);
            Action(name)->trigger();
            EXPECT_TRUE(script.AllAnswered());
            EXPECT_EQ(runs, 1);
        }
        // The command refers to this round's counter, so it has to be removed before the counter
        // goes out of scope.
        TMainCommands::Register(QString::fromLatin1(name), {});
        // Frees the editors that are still registered, so that the first form found in the next
        // round is the one made there.
        TEditInfoFormRegistry::GetInstance().FreeAll();
        CloseWindow();
    }
}

TEST_F(MainActionsTest, TheStatusBarCountsTheRecordsOfTheListPage)
{
    Start();
    ShowPanel("pnlNote");
    const auto* page = window_->InfoViewPage();
    ASSERT_NE(page, nullptr);
    // The expected number is taken from the page's controller, so the check holds however many
    // notes the file contains.
    EXPECT_EQ(window_->findChild<QLabel*>("sbMainText")->text(),
        QStringLiteral("%1 Items").arg(page->Controller().GetRecordCount()));
}

} // namespace

namespace
{

TEST_F(MainActionsTest, EditorsHideWhileTheWindowIsLockedAndComeBackWithThePassword)
{
    // Both options are needed: the first sends the window to the tray, the second makes coming
    // back ask for the password.
    TOptions::GetInstance()->SetMinimizeToSystemTray(true);
    TOptions::GetInstance()->SetRequireLoginFromMinimum(true);
    Start();
    // Locking makes sense only for a file with a password, and the new test file starts without
    // one.
    ChangeOpenFilePassword(QString(), QStringLiteral("pw"));
    window_->NewRecordOfClass(QStringLiteral("TNote"));
    QWidget* editor = TEditInfoFormRegistry::GetInstance().Forms().value(0);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());

    window_->MinimizeAction()->trigger();
    QApplication::processEvents();
    // Checked before the editor, so that an editor hidden for another reason is not taken for the
    // effect of the lock.
    ASSERT_TRUE(TKoUtils::IsLockedWhileMinimized());
    EXPECT_FALSE(editor->isVisible());

    // The answer is arranged before the restore is triggered, because the login form is asked
    // within that call.
    morvallin::test::AnswerLoginWith(QString());
    window_->RestoreAction()->trigger();
    EXPECT_TRUE(window_->Tray().IsMinimized()) << "no password, no window";
    // A refused login must leave the editors hidden as well, since they show the records of the
    // locked file.
    EXPECT_FALSE(editor->isVisible());

    morvallin::test::AnswerLoginWith(QStringLiteral("pw"));
    window_->RestoreAction()->trigger();
    EXPECT_FALSE(window_->Tray().IsMinimized());
    // The same editor is shown again and not a new one, so what was typed in it is kept.
    EXPECT_TRUE(editor->isVisible());
}

} // namespace

namespace
{

TEST_F(MainActionsTest, EveryMenuOpensOnTheNotesPage)
{
    Start();
    // A fixed size keeps the screenshots comparable from run to run.
    window_->resize(1000, 680);
    ShowPanel("pnlNote");
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*window_, QStringLiteral("mainwin-menus/window.png")));
    for (const char* name : {"siFile", "siEdit", "siView", "siGoto", "siTools", "siAction", "siHelp",
             "siViewInfoSort", "siViewInfoDetails", "siViewInterfaceStyle", "pmInfoViewList",
             "pmInfoViewDetails", "pmFolder", "pmTrayIcon", "pmNavBar", "pmNewToolbar"}) {
        SCOPED_TRACE(name);
        QMenu* menu = Menu(name);
        // popup() returns at once, where exec() would wait for the user, so the open menu can be
        // captured in the same pass.
        menu->popup(window_->mapToGlobal(QPoint(40, 40)));
        // Gives the menu the chance to lay out and paint itself before its picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(
            morvallin::test::SavedScreenshot(*menu, QStringLiteral("mainwin-menus/%1.png").arg(name)));
        // Closed before the next one opens, so that a single menu is open in each picture.
        menu->hide();
    }
    // The locate-or-filter box and its menu on the contact page.
    ShowPanel("pnlContact");
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*window_, QStringLiteral("mainwin-menus/contacts.png")));
    QMenu* locate = Menu("pmLocateOrFilter");
    locate->popup(window_->mapToGlobal(QPoint(40, 40)));
    QApplication::processEvents();
    // Read after the menu has been opened, since its items are updated then. Of the two cancel
    // actions, the one for locating is expected here and the one for filtering is not.
    EXPECT_EQ(VisibleItems("pmLocateOrFilter"),
        QStringList({"actEditInfoLocate", "actEditInfoFilter", "actEditInfoCancelLocate"}));
    EXPECT_TRUE(
        morvallin::test::SavedScreenshot(*locate, QStringLiteral("mainwin-menus/pmLocateOrFilter.png")));
    locate->hide();
}

} // namespace
