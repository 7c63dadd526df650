/*
 * Builds the menu bar, toolbar, popups and tray menu from lists of names, which Fill turns into
 * actions, separators and submenus. Menus and named separators are kept by name, so a menu must be
 * added before anything looks it up. The Build methods add run-time items, and apart from the
 * fixed percent items each first removes the items it made before. Sort, percent and range items
 * write their value into the data of one shared action and trigger it. TidyToolbar fits buttons
 * and separators to the visibility of the actions, so it belongs after any change of that
 * visibility.
 */
#include "main/MainMenus.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "MRUFileList.h"
#include "Options.h"
#include "editors/EditInfoBaseFrm.h"
#include "forms/qrHotkeyUtils.h"
#include "forms/qrInterfaceScheme.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "main/MainActions.h"
#include "qrFormat.h"
#include "records/InfoClass.h"
#include "records/InfoTypeRegistry.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace
{

// Run-time items carry the tag of the method that made them, so that the next build removes them.
constexpr const char* kItemTag = "mainMenuItem";
constexpr const char* kNewTag = "new";
constexpr const char* kRecentTag = "recent";
constexpr const char* kSortTag = "sort";
constexpr const char* kRangeTag = "range";
constexpr const char* kPercentTag = "percent";
constexpr const char* kSchemeTag = "scheme";
constexpr int kSchemeCount = 8;

// The record classes in the order of the New menus; the first seven head the tray menu.
const QStringList kNewMenuClassOrder {QStringLiteral("TContact"), QStringLiteral("TEvent"),
    QStringLiteral("TTask"), QStringLiteral("TDiary"), QStringLiteral("TNote"), QStringLiteral("TStickyNote"),
    QStringLiteral("TPassword"), QStringLiteral("TSoftRegCode"), QStringLiteral("TEmailAccount"),
    QStringLiteral("TFTPAccount"), QStringLiteral("TFavoriteURL")};
// Counts places in the list above, not items shown: when a class at places 0 to 6 is skipped, the
// tray menu gets fewer items and TSoftRegCode at place 7 does not move up.
constexpr int kTrayNewItemCount = 7;

// Null for a name that no registered class bears, which BuildNewMenus treats as a class to skip.
const TInfoClass* InfoClassOfName(const QString& className)
{
    for (const TInfoClass* infoClass : TInfoTypeRegistry::GetInfoClasses())
        if (infoClass->ClassName() == className)
            return infoClass;
    return nullptr;
}

// The parent owns the item, but the caller must still add it to a menu for it to show.
QAction* TaggedItem(QObject* parent, const QString& text, const char* tag)
{
    auto* item = new QAction(text, parent);
    item->setProperty(kItemTag, QString::fromLatin1(tag));
    return item;
}

} // namespace

TMainMenus::TMainMenus(QMainWindow& window, TMainActions& actions, QMenu& tray)
    : QObject(&window)
    , actions_(actions)
    , tray_(&tray)
{
    // The menu bar comes first because CreatePopups looks up siActionInfoFolder, which
    // CreateMenuBar adds.
    CreateMenuBar(window);
    CreateToolbar(window);
    CreatePopups(window, tray);
}

QMenu* TMainMenus::Menu(const QString& name) const
{
    QMenu* menu = menus_.value(name);
    QR_ASSERT(menu != nullptr);
    return menu;
}

// Only creates and registers the menu; putting it on a bar, an action or a button is left to the
// caller.
QMenu* TMainMenus::AddMenu(QWidget* parent, const QString& name, const QString& title)
{
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(name);
    menus_.insert(name, menu);
    return menu;
}

// The submenu hangs on the action, so wherever that action is added it opens the same menu.
// actEditTaskPriority, for one, stands both in siEdit and in pmInfoViewList and opens
// siEditTaskPriority from either.
QMenu* TMainMenus::SubMenu(const QString& name, const QString& actionName)
{
    QAction* action = actions_.Action(actionName);
    QMenu* menu = AddMenu(Window(), name, action->text());
    action->setMenu(menu);
    return menu;
}

// A name of | alone gives a plain separator, a leading - a separator that can be found again, a
// leading @ a menu added before, and anything else an action. So -sepitmRecentFilesEnd is stored
// as sepitmRecentFilesEnd.
void TMainMenus::Fill(QWidget* widget, const QStringList& names)
{
    for (const QString& name : names) {
        if (name == QLatin1String("|")) {
            auto* separator = new QAction(widget);
            separator->setSeparator(true);
            widget->addAction(separator);
        } else if (name.startsWith(QLatin1Char('-'))) {
            auto* separator = new QAction(widget);
            separator->setSeparator(true);
            separator->setObjectName(name.mid(1));
            // Kept by name because BuildRecentFiles and BuildSortItems insert their items in front
            // of such separators.
            separators_.insert(name.mid(1), separator);
            widget->addAction(separator);
        } else if (name.startsWith(QLatin1Char('@'))) {
            widget->addAction(Menu(name.mid(1))->menuAction());
        } else {
            // The same action object goes into each widget, so enabling, hiding or checking it
            // shows in all of them.
            widget->addAction(actions_.Action(name));
        }
    }
}

void TMainMenus::CreateMenuBar(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("tbMainMenu"));
    const auto top = [this, bar](const char* name, const char* title) {
        QMenu* menu = AddMenu(bar, QString::fromLatin1(name), QString::fromLatin1(title));
        bar->addMenu(menu);
        return menu;
    };
    QMenu* siFile = top("siFile", "&File");
    QMenu* siEdit = top("siEdit", "&Edit");
    QMenu* siView = top("siView", "&View");
    top("siGoto", "&Go");
    QMenu* siTools = top("siTools", "&Tools");
    QMenu* siAction = top("siAction", "&Actions");
    QMenu* siHelp = top("siHelp", "&Help");

    // The recent files go between the last two separators: BuildRecentFiles inserts them in front
    // of sepitmRecentFilesEnd.
    Fill(siFile,
        {"actFileNew", "actFileOpen", "actFileSaveAs", "actFileSaveAsMorvallinPIMFile", "|",
            "actFilePassword", "|", "actFileBackup", "actFileRestore", "|", "actFilePageSetup",
            "actFilePrint", "actFilePrintPreview", "-sepitmRecentFiles", "-sepitmRecentFilesEnd",
            "actFileExit"});

    // These menus must be added before the Fill calls below and in CreatePopups, which find some
    // of them by name.
    for (const auto& [menu, action] :
        {std::pair {"siEditEventLabel", "actEditEventLabel"}, {"siEditEventPriority", "actEditEventPriority"},
            {"siEditTaskPriority", "actEditTaskPriority"}, {"siEditTaskState", "actEditTaskState"},
            {"siEditTaskLabel", "actEditTaskLabel"},
            {"siActionInfoViewAttachment", "actActionInfoViewAttachment"},
            {"siViewInfoCardLayoutDirection", "actViewInfoCardLayoutDirection"},
            {"siViewInfoSort", "actViewInfoSort"}, {"siViewInfoDetails", "actViewInfoDetails"},
            {"siViewInfoComment", "actViewInfoComment"},
            {"siViewCalendarTaskPaneView", "actViewCalendarTaskPaneView"},
            {"siViewInterfaceStyle", "actViewInterfaceStyle"}, {"siActionInfoFolder", "actActionInfoFolder"}})
        SubMenu(QString::fromLatin1(menu), QString::fromLatin1(action));
    AddMenu(Window(), QStringLiteral("siEditTaskCompletionPercent"),
        actions_.Action(QStringLiteral("actEditTaskCompletionPercent"))->text());
    actions_.Action(QStringLiteral("actEditTaskCompletionPercent"))
        ->setMenu(Menu(QStringLiteral("siEditTaskCompletionPercent")));
    // Built once here, after its menu is added, since the five percentages are fixed.
    BuildCompletionPercentItems();
    Fill(Menu(QStringLiteral("siEditTaskState")),
        {"actEditTaskNotStarted", "actEditTaskInProgress", "actEditTaskCompleted", "actEditTaskAwaiting",
            "actEditTaskPostponed"});
    Fill(siEdit,
        {"actEditCut", "actEditCopy", "actEditPaste", "|", "actEditInfoEdit", "actEditEventEditSeries",
            "actEditEventEditThisOccurence", "actEditInfoDelete", "actEditInfoUndelete", "|",
            "actEditEventLabel", "actEditEventPriority", "|", "actEditTaskMarkComplete", "|",
            "actEditTaskPriority", "actEditTaskState", "actEditTaskCompletionPercent", "actEditTaskLabel",
            "|", "actEditInfoFolders", "actEditInfoCopyTo"});
    // Shown nowhere, yet their keys act on the page wherever the focus is in the window.
    for (const char* name : {"actEditDelete", "actEditSelectAll", "actEditFind"})
        window.addAction(actions_.Action(QString::fromLatin1(name)));

    Fill(Menu(QStringLiteral("siViewInfoCardLayoutDirection")),
        {"actViewInfoCardLayoutDirectionHorizontal", "actViewInfoCardLayoutDirectionVertical"});
    // The named separator heads the menu so that the sort columns, inserted in front of it, come
    // first and the direction commands follow.
    Fill(Menu(QStringLiteral("siViewInfoSort")),
        {"-sepitmViewInfoSortBy", "actViewInfoSortAscending", "actViewInfoSortDescending", "|",
            "actViewInfoSortRemoveSorting"});
    // The named separator stands last so that the field ranges, which are appended, come below it.
    Fill(Menu(QStringLiteral("siViewInfoDetails")),
        {"actViewInfoDetailsShow", "|", "actViewInfoDetailsLeft", "actViewInfoDetailsRight",
            "-sepitmViewInfoDetailsFields"});
    Fill(Menu(QStringLiteral("siViewInfoComment")),
        {"actViewInfoCommentShow", "|", "actViewInfoCommentLeft", "actViewInfoCommentRight"});
    Fill(Menu(QStringLiteral("siViewCalendarTaskPaneView")),
        {"actViewCalendarTaskPaneViewAll", "actViewCalendarTaskPaneViewToday",
            "actViewCalendarTaskPaneViewSelectedDays", "actViewCalendarTaskPaneViewNext7Days",
            "actViewCalendarTaskPaneViewOverdue", "actViewCalendarTaskPaneViewCompletedTasksOfSelectedDays",
            "actViewCalendarTaskPaneViewNext30Days", "|", "actViewCalendarTaskPaneViewIncludeNoEndTimeTasks",
            "actViewCalendarTaskPaneViewHideCompletedTasks"});
    Fill(siView,
        {"actViewReminder", "|", "actViewToolbar", "actViewStatusBar", "|", "actViewPasswordHidePassword",
            "|", "actViewInfoShowRecordsOfSubFolders", "actViewInfoFields", "|", "actViewInfoTableView",
            "actViewInfoTreeView", "actViewInfoCardView", "actViewInfoCardLayoutDirection", "|",
            "actViewInfoSort", "|", "actViewInfoDetails", "actViewInfoComment", "|", "actViewCalendarDay",
            "actViewCalendarWorkWeek", "actViewCalendarWeek", "actViewCalendarMonth", "actViewCalendarYear",
            "actViewCalendarTimeGrid", "|", "actViewCalendarTaskPane", "actViewCalendarTaskPaneView", "|",
            "actViewInterfaceStyle"});

    // Added before siTools is filled, because the @siToolsLanguage entry looks the menu up.
    QMenu* language = AddMenu(siTools, QStringLiteral("siToolsLanguage"), QStringLiteral("&Language"));
    Fill(siTools,
        {"actToolsAdvancedFind", "|", "actToolsImport", "actToolsExport", "actToolsImportHolidays", "|",
            "actToolsEmptyAllDeletedInfos", "|", "actToolsPasswordGenerator", "|", "actToolsOptions",
            "@siToolsLanguage"});
    // The language is the one chosen at start; the running program offers no switch.
    language->menuAction()->setVisible(false);

    AddMenu(siAction, QStringLiteral("siActionNew"), QStringLiteral("New"));
    Fill(siAction,
        {"@siActionNew", "|", "actActionInfoInsert", "actActionDiaryNewBypast", "actActionInfoImportFromFile",
            "actActionInfoFolderNew", "|", "actActionInfoExportToFile", "|", "actActionInfoInsertChild",
            "actActionInfoInsertSameLevel", "actActionInfoIndent", "actActionInfoOutdent",
            "actActionInfoMoveUp", "actActionInfoMoveDown", "|", "actActionContactNewEvent",
            "actActionContactNewTask", "actActionContactNewDiary", "actActionContactNewNote", "|",
            "actCalendarViewActionNewEvent", "actCalendarViewActionNewWholeDayEvent",
            "actCalendarViewActionNewRecurrenceEvent", "actCalendarViewActionNewTask",
            "actCalendarViewActionNewDiary", "|", "actActionCalendarToday", "actActionCalendarGotoDate", "|",
            "actActionCalendarGotoPreviousDay", "actActionCalendarGotoNextDay",
            "actActionCalendarGotoPreviousWeek", "actActionCalendarGotoNextWeek",
            "actActionCalendarGotoPreviousMonth", "actActionCalendarGotoNextMonth", "|",
            "actActionInfoAttachFile", "actActionInfoAddLinkToFile", "actActionInfoViewAttachment",
            "-sepitmInfoActionsMainMenu"});
    Fill(siHelp,
        {"actHelpContents", "actHelpTipOfTheDay", "|", "actHelpCheckForSoftUpdates", "|",
            "actHelpVisitCompanyWebsite", "actHelpVisitSoftwareWebsite", "actHelpSendEmailToAuthor", "|",
            "actHelpAbout"});
}

void TMainMenus::CreateToolbar(QMainWindow& window)
{
    tbToolbar = new QToolBar(QStringLiteral("Toolbar"), &window);
    tbToolbar->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    window.addToolBar(tbToolbar);
    // Makes a split button: a click on its face runs the default action, the arrow opens the menu.
    // The button takes its text and enabled state from that action.
    const auto dropDown = [this](const char* actionName, const char* buttonName, QMenu* menu) {
        auto* button = new QToolButton(tbToolbar);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setDefaultAction(actions_.Action(QString::fromLatin1(actionName)));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setMenu(menu);
        return button;
    };
    Fill(tbToolbar, {"actFileNew"});
    siFileOpenToolbar = dropDown("actFileOpen", "siFileOpenToolbar",
        AddMenu(Window(), QStringLiteral("pmRecentFilesToolbar"), QString()));
    // A widget in a toolbar is shown and hidden through the action addWidget returns, so that
    // action is kept for TidyToolbar.
    buttonItems_.append(tbToolbar->addWidget(siFileOpenToolbar));
    Fill(tbToolbar,
        {"|", "actFilePrint", "actFilePrintPreview", "|", "actEditCut", "actEditCopy", "actEditPaste", "|"});
    siActionInfoInsertToolbar = dropDown("actActionNewInfo", "siActionInfoInsertToolbar",
        AddMenu(Window(), QStringLiteral("pmNewToolbar"), QString()));
    buttonItems_.append(tbToolbar->addWidget(siActionInfoInsertToolbar));
    Fill(tbToolbar, {"actEditInfoEdit", "actEditInfoDelete", "-sepitmLocateOrFilter"});

    cbiLocateOrFilterText = new QComboBox(tbToolbar);
    cbiLocateOrFilterText->setObjectName(QStringLiteral("cbiLocateOrFilterText"));
    cbiLocateOrFilterText->setEditable(true);
    // Typed text is used for the search but not added to the list, which stays A to Z.
    cbiLocateOrFilterText->setInsertPolicy(QComboBox::NoInsert);
    cbiLocateOrFilterText->setMaxVisibleItems(26);
    cbiLocateOrFilterText->setMinimumContentsLength(12);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        cbiLocateOrFilterText->addItem(QString(QLatin1Char(letter)));
    // The first item added becomes the current one, which would leave A in the box; -1 empties it.
    cbiLocateOrFilterText->setCurrentIndex(-1);
    // Kept apart from buttonItems_ because TidyToolbar casts the widgets of that list to
    // QToolButton, which a combo box is not.
    locateBoxItem_ = tbToolbar->addWidget(cbiLocateOrFilterText);
    QMenu* locateMenu = AddMenu(Window(), QStringLiteral("pmLocateOrFilter"), QString());
    Fill(locateMenu,
        {"actEditInfoLocate", "actEditInfoFilter", "|", "actEditInfoCancelLocate",
            "actEditInfoCancelFilter"});
    siLocateOrFilter = dropDown("actEditInfoLocateOrFilter", "siLocateOrFilter", locateMenu);
    buttonItems_.append(tbToolbar->addWidget(siLocateOrFilter));
    Fill(tbToolbar,
        {"|", "actActionCalendarToday", "|", "actViewCalendarDay", "actViewCalendarWorkWeek",
            "actViewCalendarWeek", "actViewCalendarMonth", "actViewCalendarYear", "actViewCalendarTimeGrid",
            "|", "actViewDiaryDateView", "actViewDiaryFolderView", "|", "actViewPasswordHidePassword", "|",
            "actToolsAdvancedFind", "|", "actHelpContents"});
}

void TMainMenus::CreatePopups(QWidget& window, QMenu& tray)
{
    Fill(AddMenu(&window, QStringLiteral("pmFolder"), QString()),
        {"actActionInfoFolderNew", "actActionInfoFolderProperties", "actActionInfoFolderDelete", "|",
            "actActionInfoFolderMoveUp", "actActionInfoFolderMoveDown", "actActionInfoFolderMoveTo", "|",
            "actActionInfoFolderSortByName", "actActionInfoFolderSortByOrder"});
    // Holds the same commands as pmFolder, so a change to one list usually belongs in the other as
    // well.
    Fill(Menu(QStringLiteral("siActionInfoFolder")),
        {"actActionInfoFolderNew", "actActionInfoFolderProperties", "actActionInfoFolderDelete", "|",
            "actActionInfoFolderMoveUp", "actActionInfoFolderMoveDown", "actActionInfoFolderMoveTo", "|",
            "actActionInfoFolderSortByName", "actActionInfoFolderSortByOrder"});
    Fill(AddMenu(&window, QStringLiteral("pmInfoViewList"), QString()),
        {"actEditInfoEdit", "actEditEventEditSeries", "actEditEventEditThisOccurence", "actActionInfoInsert",
            "actActionDiaryNewBypast", "actActionInfoImportFromFile", "actEditInfoDelete",
            "actEditInfoUndelete", "|", "actActionInfoExportToFile", "|", "actActionInfoInsertChild",
            "actActionInfoInsertSameLevel", "actActionInfoIndent", "actActionInfoOutdent",
            "actActionInfoMoveUp", "actActionInfoMoveDown", "|", "actActionContactNewEvent",
            "actActionContactNewTask", "actActionContactNewDiary", "actActionContactNewNote", "|",
            "actEditEventLabel", "actEditEventPriority", "|", "actEditTaskMarkComplete", "|",
            "actEditTaskPriority", "actEditTaskState", "actEditTaskCompletionPercent", "actEditTaskLabel",
            "|", "actActionInfoAttachFile", "actActionInfoAddLinkToFile", "actActionInfoViewAttachment", "|",
            "actEditInfoFolders", "-sepitmPopupInfoActions"});
    // This popup repeats the siViewInfoDetails commands but needs its own separator name, since
    // separators are kept by name.
    Fill(AddMenu(&window, QStringLiteral("pmInfoViewDetails"), QString()),
        {"actViewInfoDetailsShow", "|", "actViewInfoDetailsLeft", "actViewInfoDetailsRight",
            "-sepitmPopupViewInfoDetailsFields"});
    Fill(AddMenu(&window, QStringLiteral("pmNavBar"), QString()),
        {"actNavBarShowMoreButtons", "actNavBarShowFewerButtons"});
    // The tray menu comes from the caller, so it is only registered here and emptied of what it
    // held before.
    menus_.insert(QStringLiteral("pmTrayIcon"), &tray);
    tray.clear();
    QMenu* trayNew = AddMenu(&tray, QStringLiteral("siNewTrayIcon"), QStringLiteral("New"));
    Fill(&tray,
        {"@siNewTrayIcon", "|", "actViewMinimize", "actViewRestore", "|", "actHelpContents", "actFileExit"});
    // The submenu's own entry stays hidden, and BuildNewMenus puts the New items straight into the
    // tray menu. As the first lasting entry it marks the place in front of which they go.
    trayNew->menuAction()->setVisible(false);
}

void TMainMenus::RemoveItems(QMenu* menu, const char* tag)
{
    // actions() returns a copy of the list, so deleting inside the loop does not disturb it, and a
    // deleted action leaves the menu by itself. Entries without the property give an empty text,
    // match no tag and stay.
    for (QAction* item : menu->actions())
        if (item->property(kItemTag).toString() == QLatin1String(tag))
            delete item;
}

void TMainMenus::BuildNewMenus(const std::function<void(const QString& className)>& newRecord)
{
    QMenu* actionNew = Menu(QStringLiteral("siActionNew"));
    QMenu* toolbarNew = Menu(QStringLiteral("pmNewToolbar"));
    for (QMenu* menu : {actionNew, toolbarNew, tray_})
        RemoveItems(menu, kNewTag);
    // Read after the old items are gone, or it could be one of those just deleted. It is then the
    // hidden siNewTrayIcon entry, and inserting each item in front of it keeps the class order.
    QAction* trayHead = tray_->actions().value(0);
    for (int i = 0; i < kNewMenuClassOrder.size(); ++i) {
        const QString& className = kNewMenuClassOrder[i];
        const TInfoClass* infoClass = InfoClassOfName(className);
        // A record class without an editor offers no New item until its editor comes.
        if (infoClass == nullptr || !TEditInfoBaseForm::HasEditFormClass(*infoClass))
            continue;
        const QString caption = infoClass->GetInfoCaption();
        const QString insertCaption = THotkeyUtils::RemoveHotkeyMarkers(
            Format(TKoRSStore::GetInstance()->GetInsertInfoCaptionFmt(), {caption}));
        // Both are copied because the items live on after this method has returned.
        const auto run = [newRecord, className] { newRecord(className); };
        QAction* item = TaggedItem(actionNew, caption, kNewTag);
        item->setObjectName(QStringLiteral("itmNew") + className);
        // The class's key belongs to this item alone; the copies below show the same command without it.
        item->setShortcut(QKeySequence(infoClass->GetNewShortCut(), QKeySequence::PortableText));
        connect(item, &QAction::triggered, this, run);
        actionNew->addAction(item);
        QAction* toolbarItem = TaggedItem(toolbarNew, insertCaption, kNewTag);
        connect(toolbarItem, &QAction::triggered, this, run);
        toolbarNew->addAction(toolbarItem);
        if (i < kTrayNewItemCount) {
            QAction* trayItem = TaggedItem(tray_, insertCaption, kNewTag);
            trayItem->setObjectName(QStringLiteral("itmTrayNew") + className);
            connect(trayItem, &QAction::triggered, this, run);
            tray_->insertAction(trayHead, trayItem);
        }
    }
}

void TMainMenus::BuildRecentFiles(const TMRUFileList& files, const QString& openFileName,
    const std::function<void(const QString& fileName)>& open)
{
    QMenu* fileMenu = Menu(QStringLiteral("siFile"));
    QMenu* dropDown = Menu(QStringLiteral("pmRecentFilesToolbar"));
    RemoveItems(fileMenu, kRecentTag);
    RemoveItems(dropDown, kRecentTag);
    QAction* end = Separator(QStringLiteral("sepitmRecentFilesEnd"));
    for (int i = 0; i < files.GetItems().size(); ++i) {
        const QString fileName = files.GetItems()[i];
        // The number goes in before the name, so a % sequence inside a file name is not taken for
        // a placeholder. The first file gets &1 in front, which makes 1 its access key.
        const QString caption
            = QStringLiteral("&%1 %2").arg(i + 1).arg(THotkeyUtils::EscapeHotkeyMarkers(fileName));
        // The entry may hold a longer path than openFileName, so the ends are compared, ignoring
        // case: D:\Data\Home.dat matches home.dat. Every text ends with an empty one, hence the
        // extra test, without which all items would be checked when the name is empty.
        const bool isOpen = fileName.endsWith(openFileName, Qt::CaseInsensitive) && !openFileName.isEmpty();
        for (QMenu* menu : {fileMenu, dropDown}) {
            QAction* item = TaggedItem(menu, caption, kRecentTag);
            item->setCheckable(true);
            item->setChecked(isOpen);
            connect(item, &QAction::triggered, this, [open, fileName] { open(fileName); });
            // The file menu has a fixed entry after the recent files, so items go in front of the
            // end separator there; the drop-down is filled by this method and takes them in order.
            if (menu == fileMenu)
                menu->insertAction(end, item);
            else
                menu->addAction(item);
        }
    }
}

void TMainMenus::BuildSortItems(const QList<QPair<QString, int>>& columns)
{
    QMenu* sort = Menu(QStringLiteral("siViewInfoSort"));
    RemoveItems(sort, kSortTag);
    QAction* sortBy = actions_.Action(QStringLiteral("actViewInfoSortBy"));
    QAction* separator = Separator(QStringLiteral("sepitmViewInfoSortBy"));
    for (const auto& [caption, column] : columns) {
        QAction* item = TaggedItem(sort, caption, kSortTag);
        item->setCheckable(true);
        item->setData(column);
        // The column is set before the trigger, because the command bound to the shared action
        // reads it from the data while it runs.
        connect(item, &QAction::triggered, this, [sortBy, column] {
            sortBy->setData(column);
            sortBy->trigger();
        });
        // Inserting each time in front of the same separator keeps the columns in the given order.
        sort->insertAction(separator, item);
    }
}

// Filters by tag, so the separators and fixed commands of the menu are left out and the columns
// come back in menu order.
QList<QAction*> TMainMenus::SortItems() const
{
    QList<QAction*> items;
    for (QAction* item : Menu(QStringLiteral("siViewInfoSort"))->actions())
        if (item->property(kItemTag).toString() == QLatin1String(kSortTag))
            items.append(item);
    return items;
}

void TMainMenus::BuildCompletionPercentItems()
{
    QMenu* menu = Menu(QStringLiteral("siEditTaskCompletionPercent"));
    QAction* percentAction = actions_.Action(QStringLiteral("actEditTaskCompletionPercent"));
    for (const int percent : {0, 25, 50, 75, 100}) {
        // Only %1 is replaced and the last % stays: 25 gives &25% as text, and below
        // itmEditTaskCompletionPercent25 as object name.
        QAction* item = TaggedItem(menu, QStringLiteral("&%1%").arg(percent), kPercentTag);
        item->setObjectName(QStringLiteral("itmEditTaskCompletionPercent%1").arg(percent));
        item->setCheckable(true);
        item->setData(percent);
        connect(item, &QAction::triggered, this, [percentAction, percent] {
            percentAction->setData(percent);
            percentAction->trigger();
        });
        menu->addAction(item);
    }
}

QList<QAction*> TMainMenus::CompletionPercentItems() const
{
    QList<QAction*> items;
    for (QAction* item : Menu(QStringLiteral("siEditTaskCompletionPercent"))->actions())
        if (item->property(kItemTag).toString() == QLatin1String(kPercentTag))
            items.append(item);
    return items;
}

// Both menus get items of their own for the same ranges. A range is known by its position in the
// list, so the order of ranges must agree with what SetDetailsFieldRange expects.
void TMainMenus::BuildDetailsFieldItems(const QStringList& ranges)
{
    QAction* rangeAction = actions_.Action(QStringLiteral("actViewInfoDetailsFields"));
    for (QMenu* menu :
        {Menu(QStringLiteral("siViewInfoDetails")), Menu(QStringLiteral("pmInfoViewDetails"))}) {
        RemoveItems(menu, kRangeTag);
        for (int range = 0; range < ranges.size(); ++range) {
            QAction* item = TaggedItem(menu, ranges[range], kRangeTag);
            item->setCheckable(true);
            item->setData(range);
            connect(item, &QAction::triggered, this, [rangeAction, range] {
                rangeAction->setData(range);
                rangeAction->trigger();
            });
            menu->addAction(item);
        }
    }
}

// Returns the items of both menus in a row. With three ranges that makes six, with data 0, 1, 2,
// 0, 1, 2, so an item is told by its data and not by its place in the result.
QList<QAction*> TMainMenus::DetailsFieldItems() const
{
    QList<QAction*> items;
    for (QMenu* menu : {Menu(QStringLiteral("siViewInfoDetails")), Menu(QStringLiteral("pmInfoViewDetails"))})
        for (QAction* item : menu->actions())
            if (item->property(kItemTag).toString() == QLatin1String(kRangeTag))
                items.append(item);
    return items;
}

void TMainMenus::BuildInterfaceStyleMenu()
{
    QMenu* menu = Menu(QStringLiteral("siViewInterfaceStyle"));
    RemoveItems(menu, kSchemeTag);
    // An action group is exclusive by default, so checking one scheme unchecks the others.
    auto* group = new QActionGroup(menu);
    for (int scheme = 0; scheme < kSchemeCount; ++scheme) {
        QAction* item = TaggedItem(menu, GetInterfaceSchemeName(scheme), kSchemeTag);
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [scheme] {
            if (TOptions::GetInstance()->GetInterfaceScheme() == scheme)
                return;
            TOptions::GetInstance()->SetInterfaceScheme(scheme);
            // Sent after the option is stored, so that whoever is told can read the new scheme.
            NotifyInterfaceSchemeChanged();
        });
        menu->addAction(item);
    }
    // The check marks are set each time the menu opens, from the stored option. The counter moves
    // on only at tagged items and relies on their having been added in scheme order: with scheme 2
    // stored, the third item is checked.
    connect(menu, &QMenu::aboutToShow, this, [menu] {
        const int current = TOptions::GetInstance()->GetInterfaceScheme();
        int scheme = 0;
        for (QAction* item : menu->actions())
            if (item->property(kItemTag).toString() == QLatin1String(kSchemeTag))
                item->setChecked(scheme++ == current);
    });
}

// The buttons must be settled before the separators, since the second pass reads their visibility.
void TMainMenus::TidyToolbar()
{
    // A drop-down button shows while its action does.
    for (QAction* item : buttonItems_) {
        // The cast holds because CreateToolbar puts only its drop-down buttons into buttonItems_.
        const auto* button = static_cast<QToolButton*>(tbToolbar->widgetForAction(item));
        item->setVisible(button->defaultAction()->isVisible());
    }
    // One pass hides each separator and shows again just those needed between visible items. Take
    // a hidden button, |, Cut, |, |, Help: the first separator has nothing before it and stays
    // hidden, the second waits and is shown when Help comes, and the third stays hidden because no
    // item stands between it and the second.
    bool itemSinceSeparator = false;
    QAction* pending = nullptr;
    for (QAction* action : tbToolbar->actions()) {
        if (action->isSeparator()) {
            action->setVisible(false);
            // A separator waits only if something visible came since the last one; otherwise an
            // earlier waiting one keeps its claim. One still waiting at the end stays hidden, so
            // the bar does not end in a separator.
            if (itemSinceSeparator)
                pending = action;
            itemSinceSeparator = false;
        } else if (action->isVisible()) {
            if (pending != nullptr)
                pending->setVisible(true);
            pending = nullptr;
            itemSinceSeparator = true;
        }
    }
}
