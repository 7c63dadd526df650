/*
 * Decides which commands of the main window are shown, enabled and checked, and which of two
 * commands holds a shared key. UpdateActionVisibility works out the visibility for the current
 * page; after that the aboutToShow signals of the menus refresh their own items, and a timer and
 * focus changes refresh the states that keys and buttons depend on. The order of the steps
 * matters: rules for single pages overrule the general loop, and submenus, shared keys and the
 * toolbar follow because they depend on the visibility set before them.
 */
#include "main/ActionVisibility.h"

#include "KoMultiLang.h"
#include "Local.h"
#include "NavBar.h"
#include "Options.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Task.h"
#include "groups/InfoNavigatorIntf.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewController.h"
#include "lists/RecurringRecordPage.h"
#include "main/InfoActions.h"
#include "main/MainActionTable.h"
#include "main/MainActions.h"
#include "main/MainFormTray.h"
#include "main/MainFrm.h"
#include "main/MainMenus.h"
#include "main/TaskStateEditor.h"
#include "main/WorkPageBaseFrm.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/FolderUtils.h"
#include "records/InfoClass.h"
#include "records/InfoType.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSetting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include <iterator>

namespace
{

// Actions the window keeps for their keys or for later, never shown in a menu.
const QStringList kNeverShown {
    QStringLiteral("actFileSaveAsMorvallinPIMFile"), QStringLiteral("actHelpVisitCompanyWebsite")};

// The diary navigator's views: offered for the diary's own records, not its recycle bin or search.
const char* const kDiaryViewActions[] {"actViewDiaryDateView", "actViewDiaryFolderView"};

// The tree commands: shown for records that form a tree, in the tree view.
const QStringList kTreeCommands {QStringLiteral("actActionInfoInsertChild"),
    QStringLiteral("actActionInfoInsertSameLevel"), QStringLiteral("actActionInfoIndent"),
    QStringLiteral("actActionInfoOutdent"), QStringLiteral("actActionInfoMoveUp"),
    QStringLiteral("actActionInfoMoveDown")};

// Keys designed for two actions: the first holds the key while it is shown, else the second.
struct TSharedShortcut {
    // Read as portable key text, so it does not depend on the language of the interface.
    const char* Key;
    const char* Preferred;
    const char* Fallback;
};
constexpr TSharedShortcut kSharedShortcuts[] {
    // On a list page the Actions menu's insert command shows and takes the key; elsewhere "New".
    {"Ctrl+N", "actActionInfoInsert", "actActionNewInfo"},
    // On a list page the records are deleted; elsewhere the text of an edit control.
    {"Ctrl+D", "actEditInfoDelete", "actEditDelete"},
};

// Selection and focus states are polled at this rate, so a button may lag behind a change by up to
// about a fifth of a second.
constexpr int kIdleUpdateMs = 200;

bool ShowsAnyOf(const TWorkPageBaseForm& page, std::initializer_list<const char*> classNames)
{
    for (const char* name : classNames)
        if (page.ShowsInfoClass(QString::fromLatin1(name)))
            return true;
    return false;
}

QString InsertCaption(const TInfoClass& infoClass)
{
    return Format(TKoRSStore::GetInstance()->GetInsertInfoCaptionFmt(), {infoClass.GetInfoCaption()});
}

// Gives null when the page has no view setting, so each caller checks the result before it reads
// an option.
TGeneralViewSetting* GeneralSetting(const TInfoViewBaseForm& page)
{
    return page.GetViewSetting() ? &page.GetViewSetting()->GetGeneralViewSetting() : nullptr;
}

} // namespace

TActionVisibility::TActionVisibility(TMainForm& window)
    : QObject(&window)
    , window_(window)
{
    // The menus have to exist by now, because they are the senders of the connections made here.
    ConnectMenus();
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &TActionVisibility::UpdateActionStates);
    idle->start(kIdleUpdateMs);
    // A change of focus alters who answers the edit keys, so it is handled at once instead of at
    // the next tick.
    connect(qApp, &QApplication::focusChanged, this, &TActionVisibility::UpdateActionStates);
}

QAction* TActionVisibility::Action(const char* name) const
{
    return window_.Actions().Action(QString::fromLatin1(name));
}

void TActionVisibility::ConnectMenus()
{
    TMainMenus& menus = window_.Menus();
    const auto onShow = [this, &menus](const char* menu, void (TActionVisibility::*update)()) {
        connect(menus.Menu(QString::fromLatin1(menu)), &QMenu::aboutToShow, this, update);
    };
    onShow("siEdit", &TActionVisibility::UpdateEditActions);
    onShow("siAction", &TActionVisibility::UpdateInfoActions);
    // Qt runs the slots of one signal in the order they were connected. For this popup the states
    // are set first, then the edit commands are moved to their place, and the record's own
    // actions, connected further below, are built last.
    onShow("pmInfoViewList", &TActionVisibility::UpdateEditActions);
    onShow("pmInfoViewList", &TActionVisibility::UpdateInfoActions);
    onShow("pmInfoViewList", &TActionVisibility::ReorderListPopup);
    onShow("pmFolder", &TActionVisibility::UpdateFolderActions);
    onShow("siView", &TActionVisibility::UpdateViewMenu);
    onShow("pmTrayIcon", &TActionVisibility::UpdateViewMenu);
    onShow("siViewInfoDetails", &TActionVisibility::UpdateDetailsMenus);
    onShow("siViewInfoComment", &TActionVisibility::UpdateDetailsMenus);
    onShow("pmInfoViewDetails", &TActionVisibility::UpdateDetailsMenus);
    onShow("pmLocateOrFilter", &TActionVisibility::UpdateLocateOrFilterMenu);
    onShow("siViewInfoSort", &TActionVisibility::UpdateSortMenu);
    onShow("siEditTaskState", &TActionVisibility::UpdateTaskStateMenus);
    onShow("siEditTaskCompletionPercent", &TActionVisibility::UpdateTaskStateMenus);
    connect(menus.Menu(QStringLiteral("siAction")), &QMenu::aboutToShow, this, [this, &menus] {
        BuildInfoActions(*menus.Menu(QStringLiteral("siAction")), "sepitmInfoActionsMainMenu");
    });
    connect(menus.Menu(QStringLiteral("pmInfoViewList")), &QMenu::aboutToShow, this, [this, &menus] {
        BuildInfoActions(*menus.Menu(QStringLiteral("pmInfoViewList")), "sepitmPopupInfoActions");
    });
    // The update check needs both a command and a file address to ask, so the item is hidden when
    // TLocal gives no address.
    connect(menus.Menu(QStringLiteral("siHelp")), &QMenu::aboutToShow, this, [this] {
        Action("actHelpCheckForSoftUpdates")
            ->setVisible(window_.Actions().HasCommand(Action("actHelpCheckForSoftUpdates"))
                && !TLocal::GetInstance()->GetLatestVerInfoFileURL().isEmpty());
    });
    connect(menus.Menu(QStringLiteral("pmNavBar")), &QMenu::aboutToShow, this, [this] {
        const TNavBar* bar = window_.NavBar();
        // The splitter position runs from 0 to the number of panels: with 8 panels, position 8
        // leaves no more buttons to show and position 0 no fewer.
        Action("actNavBarShowMoreButtons")->setEnabled(bar->SplitterPosition() < bar->Panels().size());
        Action("actNavBarShowFewerButtons")->setEnabled(bar->SplitterPosition() > 0);
    });
}

// Answers from the current page alone. The callers combine it with HasCommand, and some with
// further conditions, before they show an action.
bool TActionVisibility::CategoryVisible(const QAction* action) const
{
    const TWorkPageBaseForm& page = *window_.GetWorkPage();
    switch (TMainActions::RowOf(action).Category) {
    case TMainActionCategory::EditInfo:
    case TMainActionCategory::ActionInfo:
    case TMainActionCategory::ViewInfo:
        return page.IsInfoViewPage();
    case TMainActionCategory::ActionContact:
        return ShowsAnyOf(page, {"TContact"});
    case TMainActionCategory::EditEvent:
        return ShowsAnyOf(page, {"TEvent"});
    case TMainActionCategory::EditTask:
        return ShowsAnyOf(page, {"TTask"});
    case TMainActionCategory::ActionCalendar:
    case TMainActionCategory::ViewCalendar:
        return page.IsCalendarPage();
    case TMainActionCategory::ViewDiary:
    case TMainActionCategory::ActionDiary:
        return ShowsAnyOf(page, {"TDiary"});
    case TMainActionCategory::ViewPassword:
        return ShowsAnyOf(page, {"TPassword", "TEmailAccount", "TFTPAccount", "TFavoriteURL"});
    case TMainActionCategory::CalendarViewAction: {
        // The calendar and Today pages make new events and tasks themselves.
        TWorkPageKind kind = wpkToday;
        int infoTypeID = NullInteger;
        window_.GetCurrentWorkPage(kind, infoTypeID);
        return window_.GetWorkPage() != nullptr && (kind == wpkCalendar || kind == wpkToday);
    }
    // A category without a case above does not depend on the page, so this test lets it through.
    default:
        return true;
    }
}

void TActionVisibility::UpdateTaskStateMenus()
{
    const auto* editor = dynamic_cast<const ITaskStateEditor*>(window_.GetWorkPage());
    // With -1 no state item is checked on a page without a task editor, because the loop below
    // compares against 0 to 4.
    const int state = editor ? editor->GetState() : -1;
    const int percent = editor ? editor->GetCompletionPercent() : -1;
    // The position in this array is the state value it is compared with, so the order has to
    // follow the numbering of the task states.
    const char* const states[] = {"actEditTaskNotStarted", "actEditTaskInProgress", "actEditTaskCompleted",
        "actEditTaskAwaiting", "actEditTaskPostponed"};
    for (int value = 0; value < static_cast<int>(std::size(states)); ++value)
        Action(states[value])->setChecked(value == state);
    for (QAction* item : window_.Menus().CompletionPercentItems())
        item->setChecked(item->data().toInt() == percent);
}

// Works the visibility out afresh. The first loop gives each action a base value, and the steps
// after it hide or overrule single ones, so a rule placed before the loop would be overwritten.
void TActionVisibility::UpdateActionVisibility()
{
    TMainActions& actions = window_.Actions();
    for (QAction* action : actions.All())
        action->setVisible(CategoryVisible(action) && actions.HasCommand(action)
            && !kNeverShown.contains(action->objectName())
            && TMainCommands::IsShown(action->objectName(), window_));
    // A related record needs the editor of its class.
    for (const auto& [name, className] :
        {std::pair {"actActionContactNewEvent", "TEvent"}, {"actActionContactNewTask", "TTask"},
            {"actActionContactNewDiary", "TDiary"}, {"actActionContactNewNote", "TNote"}}) {
        const TInfoType* type = TInfoTypeMgr::GetInstance()->FindByClassName(QString::fromLatin1(className));
        // A record type that is missing counts like one without an edit form. The null test has to
        // come first, because the second half needs the type's ID.
        if (type == nullptr
            || !TEditInfoBaseForm::HasEditFormClass(
                *TInfoTypeMgr::GetInstance()->GetInfoClass(type->GetID())))
            Action(name)->setVisible(false);
    }
    QAction* newInfo = Action("actActionNewInfo");
    TMainMenus& menus = window_.Menus();
    if (TInfoViewBaseForm* page = window_.InfoViewPage()) {
        UpdateListPageVisibility(*page);
    } else {
        // Away from a list page, "New" follows the record class of the current page: its caption
        // names the class, and it shows when that class has an edit form. There may be no class,
        // so hasPage guards both uses of the pointer.
        const TInfoClass* infoClass = window_.GetCurrentInfoClass();
        const bool hasPage = window_.GetWorkPage() != nullptr && infoClass != nullptr;
        if (hasPage)
            newInfo->setText(InsertCaption(*infoClass));
        newInfo->setVisible(hasPage && TEditInfoBaseForm::HasEditFormClass(*infoClass));
        menus.LocateOrFilterBoxItem()->setVisible(false);
    }
    TWorkPageKind kind = wpkToday;
    int infoTypeID = NullInteger;
    window_.GetCurrentWorkPage(kind, infoTypeID);
    Action("actToolsAdvancedFind")->setChecked(window_.InfoViewPage() != nullptr && kind == wpkAdvancedFind);
    UpdateDiaryViewVisibility();
    // The active navigator can differ from one page to the next, so the group popup is set on the
    // current one here.
    if (IInfoNavigator* navigator = window_.ActiveInfoNavigator())
        navigator->SetPopupMenu(menus.Menu(QStringLiteral("pmFolder")));
    // From here on the steps build on the visibility set above: a submenu is judged by its items,
    // and a shared key by whether its preferred action shows. Run earlier, they would go by the
    // state of the page before.
    HideEmptySubmenus();
    HandOverSharedShortcuts();
    menus.TidyToolbar();
    UpdateActionStates();
    window_.UpdateStatusBar();
}

void TActionVisibility::UpdateDiaryViewVisibility()
{
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    TWorkPageKind kind = wpkToday;
    int infoTypeID = NullInteger;
    window_.GetCurrentWorkPage(kind, infoTypeID);
    const bool diaryShown = page != nullptr && page->ShowsInfoClass(QStringLiteral("TDiary"))
        && !page->IsDeletedView() && kind != wpkAdvancedFind;
    bool changed = false;
    for (const char* name : kDiaryViewActions) {
        QAction* action = Action(name);
        const bool visible = diaryShown && window_.Actions().HasCommand(action);
        // Compared before setVisible, which would make both values equal. The toolbar is tidied
        // again just when one of the two actions has flipped.
        changed = changed || visible != action->isVisible();
        action->setVisible(visible);
    }
    if (changed)
        window_.Menus().TidyToolbar();
}

// Fits the commands to the record class of a list page, with captions from the page and the class.
// It runs after the general loop: where it reads isVisible it narrows the loop's result, and
// elsewhere it replaces it.
void TActionVisibility::UpdateListPageVisibility(TInfoViewBaseForm& page)
{
    const TInfoClass& infoClass = page.InfoClass();
    TGeneralViewSettingRec defaults;
    // The class defaults say what the user may toggle, not what is switched on now; the current
    // settings are read as the menus open.
    infoClass.GetDefaultViewSetting(defaults);
    TKoRSStore* texts = TKoRSStore::GetInstance();
    // Including the current value means that this can hide the action but not bring it back. The
    // general loop has just set it afresh.
    Action("actViewInfoTreeView")
        ->setVisible(Action("actViewInfoTreeView")->isVisible() && infoClass.HasParentField());
    Action("actViewInfoComment")->setText(infoClass.GetCommentCaption());
    Action("actViewInfoCommentShow")->setText(Format(texts->GetShowFmt(), {infoClass.GetCommentCaption()}));
    const bool hasEditor = TEditInfoBaseForm::HasEditFormClass(infoClass);
    // Both commands get the same caption and visibility. HandOverSharedShortcuts later gives
    // Ctrl+N to the first of them when they show, so the key still runs one command.
    for (const char* name : {"actActionInfoInsert", "actActionNewInfo"}) {
        Action(name)->setText(page.GetInsertCaption());
        Action(name)->setVisible(hasEditor);
    }
    UpdateTreeCommandVisibility(page);
    for (const char* name : {"actActionInfoImportFromFile", "actActionInfoExportToFile"})
        Action(name)->setVisible(Action(name)->isVisible() && page.CanImportExportFile());
    Action("actActionInfoImportFromFile")->setText(page.GetImportCaption());
    Action("actActionInfoExportToFile")->setText(page.GetExportCaption());
    window_.Menus().BuildSortItems(page.FillColumnList());
    Action("actViewInfoDetails")->setVisible(defaults.AllowToggleShowDetails);
    Action("actViewInfoComment")->setVisible(defaults.AllowToggleShowComment);
    // The side commands place two panes opposite each other, so a class that allows just one of
    // the panes gets none of them.
    const bool bothPanes = defaults.AllowToggleShowDetails && defaults.AllowToggleShowComment;
    for (const char* name : {"actViewInfoDetailsLeft", "actViewInfoDetailsRight", "actViewInfoCommentLeft",
             "actViewInfoCommentRight"})
        Action(name)->setVisible(bothPanes);
    QStringList ranges;
    if (defaults.AllowToggleShowDetails && defaults.AllowSetShowDetailsFieldRange) {
        // The page writes its field ranges into a combo box, so a local one that is never shown
        // serves to collect their texts.
        QComboBox items;
        page.FillFieldRangeItems(items);
        for (int i = 0; i < items.count(); ++i)
            ranges.append(items.itemText(i));
    }
    // The call is made with an empty list too, when the class offers no ranges, so the menu hears
    // of each change of list page.
    window_.Menus().BuildDetailsFieldItems(ranges);
    window_.Menus().LocateOrFilterBoxItem()->setVisible(defaults.AllowLocateOrFilter);
    for (const char* name : {"actEditInfoLocateOrFilter", "actEditInfoLocate", "actEditInfoFilter",
             "actEditInfoCancelLocate", "actEditInfoCancelFilter"})
        Action(name)->setVisible(defaults.AllowLocateOrFilter);
    ResetLocateOrFilter();
}

// Sets the whole visibility instead of narrowing it, because the view type and the sorting can
// change while the page stays. UpdateInfoActions therefore runs it again whenever its menu opens.
void TActionVisibility::UpdateTreeCommandVisibility(const TInfoViewBaseForm& page)
{
    const bool treeShown = page.InfoClass().HasParentField() && page.GetGridViewType() == gvtTree;
    for (const QString& name : kTreeCommands) {
        QAction* action = window_.Actions().Action(name);
        action->setVisible(treeShown && CategoryVisible(action) && window_.Actions().HasCommand(action));
    }
    // Moving up and down follows the manual order, which a sorted column hides.
    if (page.SortedColumnCount() > 0) {
        Action("actActionInfoMoveUp")->setVisible(false);
        Action("actActionInfoMoveDown")->setVisible(false);
    }
}

void TActionVisibility::HideEmptySubmenus()
{
    // Hidden actions are skipped, so this step can hide a submenu but not show it again; the
    // general loop has to run first to reset them.
    for (QAction* action : window_.Actions().All()) {
        if (action->menu() == nullptr || !action->isVisible())
            continue;
        const QList<QAction*> items = action->menu()->actions();
        // For a menu without items any_of gives false, so it is hidden like one that holds nothing
        // but separators and hidden items.
        action->setVisible(std::any_of(items.begin(), items.end(),
            [](const QAction* item) { return !item->isSeparator() && item->isVisible(); }));
    }
}

// Qt treats a key held by two enabled actions of one window as ambiguous and triggers neither, so
// one of each pair gives its key up. With actActionInfoInsert visible, Ctrl+N is its key and
// actActionNewInfo has none; with it hidden, the key moves over. Both assignments rest on the same
// test, so one of the two holds the key at the end.
void TActionVisibility::HandOverSharedShortcuts()
{
    for (const TSharedShortcut& shared : kSharedShortcuts) {
        const QKeySequence key(QString::fromLatin1(shared.Key), QKeySequence::PortableText);
        QAction* preferred = Action(shared.Preferred);
        QAction* fallback = Action(shared.Fallback);
        preferred->setShortcut(preferred->isVisible() ? key : QKeySequence());
        fallback->setShortcut(preferred->isVisible() ? QKeySequence() : key);
    }
}

// Goes through just the actions that have a condition of their own, since such a condition can
// change while the page stays. The category and command tests are repeated because setVisible
// replaces the whole earlier answer.
void TActionVisibility::UpdateModuleConditions()
{
    TMainActions& actions = window_.Actions();
    const QHash<QString, TMainCommands::TCondition>& conditions = TMainCommands::ShownConditions();
    for (auto condition = conditions.begin(); condition != conditions.end(); ++condition) {
        QAction* action = actions.Action(condition.key());
        action->setVisible(
            CategoryVisible(action) && actions.HasCommand(action) && condition.value()(window_));
    }
}

void TActionVisibility::UpdateModuleChecks()
{
    const QHash<QString, TMainCommands::TCondition>& conditions = TMainCommands::CheckConditions();
    for (auto condition = conditions.begin(); condition != conditions.end(); ++condition) {
        QAction* action = window_.Actions().Action(condition.key());
        // The condition of a hidden action is not asked, and its check mark stays as it was. The
        // visibility therefore has to be settled before the checks.
        if (action->isVisible())
            action->setChecked(condition.value()(window_));
    }
}

// Runs on each timer tick and focus change as well as at the end of UpdateActionVisibility, so it
// has to stay cheap. It first settles the edit commands between the window and the focused edit,
// then asks the page about its own commands. LeaveKeyToFocusedControl comes last, because it turns
// off what the earlier steps may have turned on.
void TActionVisibility::UpdateActionStates()
{
    UpdateModuleChecks();
    TWorkPageBaseForm* page = window_.GetWorkPage();
    const TEditCommandStates edit = GetPageEditCommandStates(*page);
    for (const TMainEditAction& command : MainEditActions()) {
        QAction* action = Action(command.Name);
        // The edit's own command answers and runs for the window's. The edit keeps the key, so that a key
        // press runs one command: held for its own menus and buttons only, the window's command shows its
        // key but never takes it from the focused edit.
        const QAction* own = FocusedEditCommand(action->shortcut());
        action->setEnabled(own != nullptr ? own->isEnabled() : edit.Allows(command.Command));
        action->setShortcutContext(own != nullptr ? Qt::WidgetShortcut : Qt::WindowShortcut);
    }
    Action("actEditFind")->setEnabled(page->CanFind());
    if (const TInfoViewBaseForm* list = window_.InfoViewPage()) {
        Action("actActionInfoInsert")->setEnabled(list->CanInsert());
        Action("actEditInfoEdit")->setEnabled(list->CanEdit());
        Action("actEditInfoDelete")->setEnabled(list->CanDelete());
        UpdateRecurringEditActions(*list);
    }
    // A one-line edit takes its edit keys before any command does: over one, the window's Edit commands
    // stay its own.
    if (!TUIUtils::IsCaretInLineEdit())
        for (const TMainEditAction& command : MainEditActions())
            LeaveKeyToFocusedControl(*Action(command.Name));
    // The exception for one-line edits does not cover these commands: even with the caret in such
    // an edit, they give way to a focused control that has an enabled command on the same key.
    for (const char* name : {"actEditFind", "actActionInfoInsert", "actEditInfoEdit", "actEditInfoDelete"})
        LeaveKeyToFocusedControl(*Action(name));
}

// Disabling the window's action is how it gives up the key, because Qt passes over the shortcut of
// a disabled action and the control's own command can then run. An action already narrowed to
// Qt::WidgetShortcut does not compete for the key and stays as it is. On a list page
// UpdateActionStates recomputes the enabled states before it calls this, so the action comes back
// once the focus leaves the control.
void TActionVisibility::LeaveKeyToFocusedControl(QAction& action) const
{
    if (action.isEnabled() && action.shortcutContext() == Qt::WindowShortcut
        && FocusedControlHolds(action.shortcut()))
        action.setEnabled(false);
}

// A null result makes UpdateActionStates take the page's answer for the command and keep the
// shortcut valid for the whole window.
QAction* TActionVisibility::FocusedEditCommand(const QKeySequence& key) const
{
    // A one-line edit (a pane's font size box among them) answers for itself, whatever the control around
    // it holds.
    if (TUIUtils::GetEditSelectionState() == 0 || TUIUtils::IsCaretInLineEdit())
        return nullptr;
    return FocusedControlCommand(key);
}

// Climbs from the focused widget through its parents and returns the first action with this key,
// so the innermost control wins. The window's own actions are not searched, and actions with a
// window-wide shortcut are passed over, because they compete for the key by themselves.
QAction* TActionVisibility::FocusedControlCommand(const QKeySequence& key) const
{
    const QWidget* focused = QApplication::focusWidget();
    // An empty key is refused because it would equal the shortcut of an action that has none. The
    // window test also keeps the loop below finite: from a widget of another window the parents
    // would lead past window_ to null.
    if (key.isEmpty() || focused == nullptr || focused->window() != &window_)
        return nullptr;
    for (const QWidget* control = focused; control != &window_; control = control->parentWidget())
        for (QAction* action : control->actions())
            if (action->shortcut() == key && action->shortcutContext() != Qt::WindowShortcut)
                return action;
    return nullptr;
}

bool TActionVisibility::FocusedControlHolds(const QKeySequence& key) const
{
    const QAction* own = FocusedControlCommand(key);
    // A command that the control has but cannot run now does not hold the key, so the window's
    // action may keep it.
    return own != nullptr && own->isEnabled();
}

void TActionVisibility::UpdateEditActions()
{
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    if (page == nullptr)
        return;
    Action("actEditInfoEdit")->setEnabled(page->CanEdit());
    Action("actEditInfoDelete")->setEnabled(page->CanDelete());
    UpdateRecurringEditActions(*page);
    QAction* undelete = Action("actEditInfoUndelete");
    undelete->setVisible(window_.Actions().HasCommand(undelete) && page->IsDeletedView());
    undelete->setEnabled(page->CanUndelete());
    Action("actEditInfoCopyTo")->setEnabled(page->CanCopyToFolder());
    Action("actEditInfoFolders")->setEnabled(page->CanEditFolders());
    // The focused record's own values are set only where it may be edited.
    for (const char* name : {"actEditEventLabel", "actEditEventPriority", "actEditTaskPriority",
             "actEditTaskState", "actEditTaskCompletionPercent", "actEditTaskLabel"})
        Action(name)->setEnabled(page->CanEdit());
    // A task completed already is not completed again.
    const auto* tasks = dynamic_cast<const ITaskStateEditor*>(page);
    // The null test has to stand before GetState, because a list of another record type has no
    // task editor.
    Action("actEditTaskMarkComplete")
        ->setEnabled(page->CanEdit() && tasks != nullptr && tasks->GetState() != tsCompleted);
}

// Swaps the plain edit command for the series and occurrence commands while a recurring record is
// selected. UpdateActionStates calls it too, so the swap follows the selection without a menu
// being opened.
void TActionVisibility::UpdateRecurringEditActions(const TInfoViewBaseForm& page)
{
    const auto* recurring = dynamic_cast<const IRecurringRecordPage*>(&page);
    const bool selected = recurring != nullptr && recurring->IsRecurringSelected();
    const bool allowed = recurring != nullptr && recurring->CanEditRecurring();
    const auto offered
        = [this](QAction* action) { return CategoryVisible(action) && window_.Actions().HasCommand(action); };
    for (const char* name : {"actEditEventEditSeries", "actEditEventEditThisOccurence"}) {
        QAction* action = Action(name);
        // Showing and enabling are asked separately: when a recurring record is selected but the
        // page may not edit, both commands show disabled.
        action->setVisible(selected && offered(action));
        action->setEnabled(allowed);
    }
    QAction* edit = Action("actEditInfoEdit");
    // Reads the visibility that the loop above has just set. "Edit" gives way when the series
    // command really shows; where that command is not offered, "Edit" stays, so a recurring record
    // can still be opened from it.
    edit->setVisible(!(selected && Action("actEditEventEditSeries")->isVisible()) && offered(edit));
}

void TActionVisibility::UpdateInfoActions()
{
    // Runs before the page test, so that these conditions are refreshed on pages without a list as
    // well.
    UpdateModuleConditions();
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    if (page == nullptr)
        return;
    UpdateTreeCommandVisibility(*page);
    Action("actActionInfoInsert")->setEnabled(page->CanInsert());
    Action("actActionInfoInsertChild")->setEnabled(page->CanInsertChild());
    Action("actActionInfoInsertSameLevel")->setEnabled(page->CanInsertSibling());
    Action("actActionInfoIndent")->setEnabled(page->CanIndent());
    Action("actActionInfoOutdent")->setEnabled(page->CanOutdent());
    Action("actActionInfoMoveUp")->setEnabled(page->CanMoveUp());
    Action("actActionInfoMoveDown")->setEnabled(page->CanMoveDown());
    Action("actActionInfoAttachFile")->setEnabled(page->CanAttachFile());
    Action("actActionInfoAddLinkToFile")->setEnabled(page->CanAttachFile());
    Action("actActionInfoImportFromFile")->setEnabled(page->CanInsert());
    Action("actActionInfoExportToFile")->setEnabled(page->HasSelection());
    const IInfoNavigator* navigator = window_.ActiveInfoNavigator();
    Action("actActionInfoFolderNew")->setEnabled(navigator != nullptr && navigator->CanNewFolder());
    // The commands for related records need a selected record that lies outside the recycle bin.
    const bool relatedAllowed = !page->IsDeletedView() && page->HasSelection();
    for (const char* name : {"actActionContactNewEvent", "actActionContactNewTask",
             "actActionContactNewDiary", "actActionContactNewNote"})
        Action(name)->setEnabled(relatedAllowed);
}

// Puts the three edit commands at the top of the popup while the page may edit, and otherwise just
// before the delete command.
void TActionVisibility::ReorderListPopup()
{
    QMenu* popup = window_.Menus().Menu(QStringLiteral("pmInfoViewList"));
    const QList<QAction*> editItems {
        Action("actEditInfoEdit"), Action("actEditEventEditSeries"), Action("actEditEventEditThisOccurence")};
    // Taken out first, so that the first remaining item is not one of the three and opening the
    // popup again gives the same order.
    for (QAction* item : editItems)
        popup->removeAction(item);
    // The page answers: "&Edit" hidden for a recurring record tells itself disabled.
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    // If nothing is left in the popup, value(0) gives null, and insertActions then appends the
    // items.
    QAction* before
        = page != nullptr && page->CanEdit() ? popup->actions().value(0) : Action("actEditInfoDelete");
    popup->insertActions(before, editItems);
}

void TActionVisibility::UpdateFolderActions()
{
    const IInfoNavigator* navigator = window_.ActiveInfoNavigator();
    // The states below reach these commands by position, so a new command belongs at the end, or
    // the indexes have to change with it.
    const QList<QAction*> commands {Action("actActionInfoFolderDelete"),
        Action("actActionInfoFolderProperties"), Action("actActionInfoFolderMoveUp"),
        Action("actActionInfoFolderMoveDown"), Action("actActionInfoFolderMoveTo"),
        Action("actActionInfoFolderSortByName"), Action("actActionInfoFolderSortByOrder")};
    QAction* newFolder = Action("actActionInfoFolderNew");
    // Without a navigator the command for a new group is just disabled, while the others are
    // hidden too.
    if (navigator == nullptr) {
        newFolder->setEnabled(false);
        for (QAction* command : commands) {
            command->setEnabled(false);
            command->setVisible(false);
        }
        return;
    }
    newFolder->setEnabled(navigator->CanNewFolder());
    commands[0]->setEnabled(navigator->CanDeleteFolder());
    commands[1]->setEnabled(navigator->CanRenameFolder());
    commands[2]->setEnabled(navigator->CanMoveFolderUp());
    commands[3]->setEnabled(navigator->CanMoveFolderDown());
    commands[4]->setEnabled(navigator->CanMoveFolder());
    commands[5]->setEnabled(navigator->CanSortFolders());
    commands[6]->setEnabled(navigator->CanSortFolders());
    commands[5]->setChecked(navigator->GetFolderSortKind() == ifskByName);
    commands[6]->setChecked(navigator->GetFolderSortKind() == ifskByOrder);
    // These commands show together or not at all, judged by whether the navigator allows both new
    // groups and sorting. If it allows one of the two, they stay hidden even where they were
    // enabled above.
    const bool full = newFolder->isEnabled() && commands[5]->isEnabled();
    for (QAction* command : commands)
        command->setVisible(full);
    // Moving a group up or down changes the manual order, which a list sorted by name does not
    // show. This has to follow the loop, which has just set both commands visible.
    const bool byOrder = navigator->GetFolderSortKind() == ifskByOrder;
    commands[2]->setVisible(full && byOrder);
    commands[3]->setVisible(full && byOrder);
}

void TActionVisibility::UpdateViewMenu()
{
    const bool minimized = window_.Tray().IsMinimized();
    Action("actViewMinimize")->setEnabled(!minimized);
    Action("actViewRestore")->setEnabled(minimized);
    const TOptions* options = TOptions::GetInstance();
    Action("actViewToolbar")->setChecked(options->GetShowToolbar());
    Action("actViewStatusBar")->setChecked(options->GetShowStatusBar());
    UpdateModuleChecks();
    // What follows describes a list page; on other pages these items keep their last state.
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    if (page == nullptr)
        return;
    const TGeneralViewSetting* general = GeneralSetting(*page);
    const int folderID = page->GetFolderID();
    const bool oneGroup = !TDBUtils::IsNullInteger(folderID);
    // The choice needs a single group other than the default one of the record type. oneGroup is
    // tested first, so IsDefaultFolder is not asked about the null ID.
    const bool subgroupsAllowed = oneGroup && !TFolderUtils::IsDefaultFolder(page->GetInfoTypeID(), folderID);
    QAction* subgroups = Action("actViewInfoShowRecordsOfSubFolders");
    subgroups->setEnabled(subgroupsAllowed);
    // A stored setting that is on still shows unchecked while the choice does not apply to the
    // current group.
    subgroups->setChecked(subgroupsAllowed && general != nullptr && general->ShowRecordsOfSubFolders);
    const TGridViewType type = page->GetGridViewType();
    Action("actViewInfoTableView")->setChecked(type == gvtTable);
    Action("actViewInfoCardView")->setChecked(type == gvtCard);
    Action("actViewInfoTreeView")->setChecked(type == gvtTree);
    Action("actViewInfoCardLayoutDirection")->setEnabled(type == gvtCard);
    Action("actViewInfoCardLayoutDirectionHorizontal")
        ->setChecked(page->GetCardLayoutDirection() == cldHorizontal);
    Action("actViewInfoCardLayoutDirectionVertical")
        ->setChecked(page->GetCardLayoutDirection() == cldVertical);
}

void TActionVisibility::UpdateSortMenu()
{
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    if (page == nullptr)
        return;
    for (QAction* item : window_.Menus().SortItems()) {
        // The item carries the column number that the page is asked about, so the items have to
        // match this page. UpdateListPageVisibility has them built from the page's column list.
        const int column = item->data().toInt();
        item->setVisible(page->IsColumnVisible(column) && page->IsColumnSortable(column));
        item->setChecked(page->IsSortedColumn(column));
    }
    // A direction belongs to a column that is sorted already, so without one both commands are
    // disabled.
    const bool sorted = page->SortedColumnCount() > 0;
    Action("actViewInfoSortAscending")->setEnabled(sorted);
    Action("actViewInfoSortDescending")->setEnabled(sorted);
    Action("actViewInfoSortAscending")->setChecked(page->HasSortDirection(sdAscending));
    Action("actViewInfoSortDescending")->setChecked(page->HasSortDirection(sdDescending));
}

void TActionVisibility::UpdateDetailsMenus()
{
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    const TGeneralViewSetting* general = page ? GeneralSetting(*page) : nullptr;
    if (general == nullptr)
        return;
    const bool bothShown = general->ShowDetails && general->ShowComment;
    Action("actViewInfoDetailsShow")->setChecked(general->ShowDetails);
    // One flag drives four items, because the panes lie on opposite sides. With ShowDetailsAtLeft
    // set, details left and comment right are checked and the other two are not; with it clear,
    // the reverse holds.
    Action("actViewInfoDetailsLeft")->setChecked(general->ShowDetailsAtLeft);
    Action("actViewInfoDetailsRight")->setChecked(!general->ShowDetailsAtLeft);
    Action("actViewInfoCommentShow")->setChecked(general->ShowComment);
    Action("actViewInfoCommentRight")->setChecked(general->ShowDetailsAtLeft);
    Action("actViewInfoCommentLeft")->setChecked(!general->ShowDetailsAtLeft);
    TGeneralViewSettingRec defaults;
    page->InfoClass().GetDefaultViewSetting(defaults);
    // UpdateListPageVisibility goes by what the class allows. As the menu opens, the side commands
    // also need both panes to be shown now, since one pane alone has nothing to change sides with.
    const bool sidesAllowed = defaults.AllowToggleShowDetails && defaults.AllowToggleShowComment;
    for (const char* name : {"actViewInfoDetailsLeft", "actViewInfoDetailsRight", "actViewInfoCommentLeft",
             "actViewInfoCommentRight"})
        Action(name)->setVisible(sidesAllowed && bothShown);
    for (QAction* item : window_.Menus().DetailsFieldItems()) {
        item->setVisible(general->ShowDetails);
        item->setChecked(page->IsFieldRange(item->data().toInt()));
    }
}

void TActionVisibility::UpdateLocateOrFilterMenu()
{
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    const TGeneralViewSetting* general = page ? GeneralSetting(*page) : nullptr;
    // Without a view setting the kind counts as locate, so one of the two items is checked in
    // either case.
    const bool filter = general != nullptr && general->LocateOrFilterType == loftFilter;
    Action("actEditInfoLocate")->setChecked(!filter);
    Action("actEditInfoFilter")->setChecked(filter);
    // The box and its menu belong to the record types that allow them.
    const bool allowed = Action("actEditInfoLocateOrFilter")->isVisible();
    // At most one of the two cancel commands shows, the one that fits the kind in use.
    Action("actEditInfoCancelLocate")->setVisible(allowed && !filter);
    Action("actEditInfoCancelFilter")->setVisible(allowed && filter);
}

// Starts a list page with an empty box, so that text typed for another page is not carried over,
// and captions the command after the kind this page uses.
void TActionVisibility::ResetLocateOrFilter()
{
    QComboBox* box = window_.Menus().LocateOrFilterBox();
    // The chosen entry, the typed text and the window's own text are separate states, so each is
    // cleared; otherwise the window could go on using a text that the box no longer shows.
    box->setCurrentIndex(-1);
    box->clearEditText();
    window_.SetLocateOrFilterText(QString());
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    const TGeneralViewSetting* general = page ? GeneralSetting(*page) : nullptr;
    const bool filter = general != nullptr && general->LocateOrFilterType == loftFilter;
    Action("actEditInfoLocateOrFilter")
        ->setText(Action(filter ? "actEditInfoFilter" : "actEditInfoLocate")->text());
}

// Runs as the menu opens, because the actions depend on the record that is current at that moment.
// The separator tells the builder the place in this menu, and the main menu and the popup each
// name their own.
void TActionVisibility::BuildInfoActions(QMenu& menu, const QString& separatorName)
{
    // Without a list page the builder is still called, with a null object.
    const TInfoViewBaseForm* page = window_.InfoViewPage();
    TInfoActionsBuilder::BuildActions(
        page ? page->GetCurrentObject() : nullptr, menu, window_.Menus().Separator(separatorName));
}
