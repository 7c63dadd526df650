#pragma once

#include "FileOptionKinds.h"
#include "OptionsNotificationMgr.h"
#include "page/CalendarTaskPaneFilter.h"

#include <QWidget>

#include <memory>

class QAction;
class QMenu;
class TDataGrid;
class TDataSource;
class TGridViewSetting;
class TInfoViewController;
class TInfoViewEventHandler;
class TTaskTreeListEventHandler;
class TTaskViewDataSet;
class TqrDBTreeList;
class ICalendarViewAction;

// The calendar page's task list beside the date navigator: the tasks of the open file as a grid or a
// task tree, chosen by one of seven view kinds (some following the shown dates) and two toggles, with
// new, edit, delete, subtask, sibling, indent, outdent and mark-complete commands. The view kind,
// the toggles, the layout and the last task selected in the tree are kept with the file.
class TCalendarTaskPaneFrame : public QWidget
{
    Q_OBJECT

public:
    // viewAction: the page that makes new tasks; shownDates: the dates the page shows.
    TCalendarTaskPaneFrame(
        QWidget* owner, ICalendarViewAction* viewAction, TCalendarTaskPaneFilter::TShownDates shownDates);
    ~TCalendarTaskPaneFrame() override;

    // The layout a new data file stores for the pane, which the pane shows as designed.
    static QString GetDefaultGridLayout();

    // The file's choices, each saved at once; the panes shown follow by RefreshFilter.
    static void StoreViewKind(TCalendarTaskPaneViewKind kind);
    static void ToggleIncludeNoDueDate();
    static void ToggleHideCompleted();

    // Rebuilds the filter from the file's choices and the clock's date.
    void RefreshFilter();
    bool DependsOnShownDates() const;
    // The focused widget lies inside the pane.
    bool HasFocus() const;
    TTaskViewDataSet* DataSet() const { return dataSet_.get(); }
    TInfoViewController& Controller() const { return *controller_; }
    // The grid or the tree, as the file chose.
    bool ShowsTree() const;
    void LanguageChanged();

    TDataGrid* grdList;
    TqrDBTreeList* tlList;
    TDataSource* dsInfo;
    QMenu* pmList;
    QMenu* siView;

    QAction* actInsert;
    QAction* actEdit;
    QAction* actDelete;
    QAction* actMarkAsCompleted;
    QAction* actInsertChild;
    QAction* actInsertSameLevel;
    QAction* actIndent;
    QAction* actOutdent;
    QAction* actViewIncludeWithNoDueDate;
    QAction* actViewHideCompleted;
    // In the menu's order: All, Today, Dates Displayed, Next 7 Days, Next 30 Days, Overdue, Completed
    // on Dates Displayed; each carries its view kind as data.
    QList<QAction*> viewActions;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateMenu();
    void OpenDataSet();
    void ShowChosenView();
    void FocusLastSelectedTask();
    void SaveLayout();
    void ApplyListFont();
    void OptionsChanged(TOptionsChangedFlags flags);
    void PrepareMenu();
    bool SortingChanged();
    void NewTaskBeside(bool asChild);
    void MarkSelectedComplete();
    // A failure of the action's command is shown, naming the action, not passed on.
    void Run(const QAction& action, const std::function<void()>& command);

    ICalendarViewAction* viewAction_;
    TCalendarTaskPaneFilter::TShownDates shownDates_;
    std::unique_ptr<TGridViewSetting> gridSetting_;
    std::unique_ptr<TTaskViewDataSet> dataSet_;
    std::unique_ptr<TInfoViewController> controller_;
    std::unique_ptr<TInfoViewEventHandler> gridHandler_;
    std::unique_ptr<TTaskTreeListEventHandler> treeHandler_;
};
