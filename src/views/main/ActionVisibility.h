#pragma once

#include <QObject>

class QAction;
class QKeySequence;
class QMenu;
class TInfoViewBaseForm;
class TMainForm;

// Which actions of the main window are shown, enabled and checked: visibility by category after every
// page switch, the enabling of the edit and record commands in idle time, and the states worked out
// when a menu or popup opens. An action is shown only when its page is and its command exists; a
// submenu only while something in it is shown.
class TActionVisibility : public QObject
{
    Q_OBJECT

public:
    explicit TActionVisibility(TMainForm& window);

    void UpdateActionVisibility();
    // "Date View" and "Group View" once the page shown has its mode: on the diary's own records only.
    void UpdateDiaryViewVisibility();
    // The edit commands and the list page's insert, edit and delete, enabled after the page's answers.
    void UpdateActionStates();
    // As each menu opens.
    void UpdateEditActions();
    void UpdateInfoActions();
    void UpdateFolderActions();
    void UpdateViewMenu();
    void UpdateSortMenu();
    void UpdateDetailsMenus();
    void UpdateLocateOrFilterMenu();
    // The task state and completion items checked after the focused task of a page of tasks.
    void UpdateTaskStateMenus();
    // The list popup's edit items on top when "&Edit" is enabled, else just above "&Delete".
    void ReorderListPopup();
    // The record-type actions of the focused record after their separator.
    void BuildInfoActions(QMenu& menu, const QString& separatorName);
    // Empties the locate-or-filter box; the button takes the caption of the page's kind.
    void ResetLocateOrFilter();
    // The command of its own on the key of the focused text edit or of a control around it (the rich-text
    // pane's Copy on Ctrl+C), which the window's Edit command runs in its place; null when the focused
    // widget shows no caret or a one-line edit holds it, when no control holds the key, or when the focus is
    // in another window.
    QAction* FocusedEditCommand(const QKeySequence& key) const;

private:
    QAction* Action(const char* name) const;
    bool CategoryVisible(const QAction* action) const;
    // The module actions of the categories shown: shown only while their module's condition holds.
    void UpdateModuleConditions();
    // The check marks the modules answer for.
    void UpdateModuleChecks();
    void UpdateListPageVisibility(TInfoViewBaseForm& page);
    // The tree commands in the tree view of records that form a tree; moving up and down only unsorted.
    void UpdateTreeCommandVisibility(const TInfoViewBaseForm& page);
    // The series and occurrence commands take the plain edit command's place while a recurring
    // record is selected.
    void UpdateRecurringEditActions(const TInfoViewBaseForm& page);
    void HideEmptySubmenus();
    // A key designed for two actions goes to the one the page makes meaningful.
    void HandOverSharedShortcuts();
    // The command of its own on the key of the focused control of this window, or of a control around it;
    // null when there is none or the focus is in another window.
    QAction* FocusedControlCommand(const QKeySequence& key) const;
    // As FocusedControlCommand, and that command is enabled.
    bool FocusedControlHolds(const QKeySequence& key) const;
    // A control with its own command for the action's key (the task pane's Delete) keeps the key while it
    // has the focus: the action is disabled meanwhile, as two commands on one key would leave both dead.
    void LeaveKeyToFocusedControl(QAction& action) const;
    void ConnectMenus();

    TMainForm& window_;
};
