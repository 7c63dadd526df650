/*
 * Shows the tasks beside the calendar, as a flat grid or as a tree, both fed by one data set
 * through one data source. The constructor builds the views and commands, then opens the data set,
 * filters it and shows the stored view; the later steps use what OpenDataSet makes. Commands run
 * through Run, which reports failures. The choices are kept in the file options, and RefreshFilter
 * turns them into the data set's filter. The grid holds the layout that is stored, so the tree's
 * layout is copied to it before saving.
 */
#include "page/CalendarTaskPaneFram.h"

#include "CalendarTaskPaneLayout.h"
#include "Clock.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "KoCurrentDBFile.h"
#include "KoDBFileBase.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "TreeListModel.h"
#include "controls/qrDBTreeList.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Task.h"
#include "lists/GridUtils.h"
#include "lists/GridViewCustomizer.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewController.h"
#include "lists/TaskTreeListEventHandler.h"
#include "lists/TaskViewDataSet.h"
#include "lists/TaskViewEventHandler.h"
#include "notes/NoteColumns.h"
#include "page/CalendarViewIntf.h"
#include "page/KoCalendarUtils.h"
#include "records/GridViewSetting.h"
#include "records/InfoTypeMgr.h"
#include "today/TodayTaskViewFram.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace
{

// Also the prefix of the grid's column names: the column of C_Content is looked up as
// grdListMainViewC_Content.
const QString kPaneListView = QStringLiteral("grdListMainView");
constexpr int kCompletedColumnWidth = 22;

TGeneralFileOptions& Options()
{
    return TKoCalendarUtils::FileOptions();
}

void SaveOptions()
{
    TFileOptions::GetInstance()->Save();
}

// The check box column is of fixed width and stays out of the tree, which shows C_CompletedFlag
// through check boxes of its own. The captions are left empty here and filled in by
// LanguageChanged.
TGridColumns PaneColumns()
{
    TGridColumn completed = TNoteColumns::ListColumn("C_CompletedFlag", "");
    completed.Width = kCompletedColumnWidth;
    completed.CheckBox = true;
    completed.Editable = true;
    completed.Sizable = false;
    completed.AvailableInTreeList = false;
    TGridColumn content = TNoteColumns::ListColumn("C_Content", "");
    return {completed, content, TNoteColumns::HiddenListColumn("C_EndTime"),
        TNoteColumns::HiddenListColumn("C_State"), TNoteColumns::HiddenListColumn("C_Color"),
        TNoteColumns::HiddenListColumn("C_WholeDayFlag"), TNoteColumns::HiddenListColumn("C_Order")};
}

} // namespace

// viewAction is kept as a plain pointer and has to stay valid as long as New Task can be used.
// shownDates is called whenever a filter over the shown dates is built.
TCalendarTaskPaneFrame::TCalendarTaskPaneFrame(
    QWidget* owner, ICalendarViewAction* viewAction, TCalendarTaskPaneFilter::TShownDates shownDates)
    : QWidget(owner)
    , grdList(new TDataGrid(this))
    , tlList(new TqrDBTreeList(this))
    , dsInfo(new TDataSource(this))
    , viewAction_(viewAction)
    , shownDates_(std::move(shownDates))
{
    setObjectName(QStringLiteral("CalendarTaskPaneFrame"));
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->TableView()->setObjectName(kPaneListView);
    tlList->setObjectName(QStringLiteral("tlList"));
    dsInfo->setObjectName(QStringLiteral("dsInfo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdList);
    layout->addWidget(tlList);
    // A few rows at least below the date navigator.
    setMinimumHeight(80);

    // The columns have to exist before LanguageChanged looks them up by name, and the captions are
    // set before the columns are copied to the tree.
    grdList->SetColumns(PaneColumns());
    LanguageChanged();
    grdList->SetSortHandler([this](const std::vector<TGridSortField>&) { return SortingChanged(); });
    tlList->SetShowCheckBox(true);
    tlList->SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    tlList->SetExpandedField(QStringLiteral("C_ExpandedFlag"));
    TqrCxGridUtils::CopyColumnsToTreeList(*grdList, *tlList);
    tlList->SetTreeFields(TTask::ClassType().GetIDFieldName(), TTask::ClassType().GetParentFieldName(),
        TTask::ClassType().GetOrderFieldName());
    tlList->SetRowDragEnabled(true);
    // The tree's sorting and layout go to the grid, which keeps them for the stored layout.
    connect(tlList->Header(), &QHeaderView::sectionClicked, this,
        [this] { TqrCxGridUtils::CopyTreeListLayoutToTableView(*tlList, *grdList); });

    CreateActions();
    CreateMenu();
    for (QWidget* view : {static_cast<QWidget*>(grdList->TableView()), static_cast<QWidget*>(tlList)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& position) {
            PrepareMenu();
            pmList->popup(view->mapToGlobal(position));
        });
    }
    // An item view receives mouse events on its viewport but key presses on itself, so the grid's
    // double click is watched on the viewport and the tree's Delete key on the tree.
    grdList->TableView()->viewport()->installEventFilter(this);
    tlList->installEventFilter(this);

    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TCalendarTaskPaneFrame::OptionsChanged);
    OpenDataSet();
    ApplyListFont();
    RefreshFilter();
    ShowChosenView();
}

TCalendarTaskPaneFrame::~TCalendarTaskPaneFrame()
{
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TCalendarTaskPaneFrame::OptionsChanged);
    // The layout goes into the options of the open file, so it is saved only while there is one,
    // and only if OpenDataSet got as far as the data set.
    const TKoDBFileBase* file = TKoCurrentDBFile::GetDBFile();
    if (file != nullptr && file->IsOpen() && dataSet_) {
        // An exception leaving a destructor would end the program.
        try {
            SaveLayout();
        } catch (const Exception&) {
            // A pane going with its window keeps the layout it last saved.
        }
    }
    // Users go before what they use: the tree handler refers to the controller, and the controller
    // to the data set. The views let go of the data source before the data set is destroyed.
    treeHandler_.reset();
    gridHandler_.reset();
    grdList->SetDataSource(nullptr);
    tlList->SetDataSource(nullptr);
    controller_.reset();
    dataSet_.reset();
}

QString TCalendarTaskPaneFrame::GetDefaultGridLayout()
{
    return TCalendarTaskPaneLayout::GetDefaultGridLayout();
}

void TCalendarTaskPaneFrame::CreateActions()
{
    // Makes an action whose trigger goes through Run, so handlers may throw. Adding the action to
    // the pane lets its shortcut work without the menu being open.
    const auto make = [this](const char* name, const char* text, auto handler) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, action, handler] { Run(*action, handler); });
        addAction(action);
        return action;
    };
    actInsert = make("actInsert", "&New Task", [this] {
        QR_ASSERT(viewAction_ != nullptr);
        viewAction_->NewTask();
    });
    actEdit = make("actEdit", "&Edit", [this] { controller_->Edit(NullInteger); });
    actDelete = make("actDelete", "&Delete", [this] { controller_->Delete(); });
    for (auto [action, key] :
        {std::pair {actInsert, Qt::Key_N}, {actEdit, Qt::Key_O}, {actDelete, Qt::Key_D}}) {
        // Only while the pane has the focus: the page and the main window use the same keys.
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    actMarkAsCompleted = make("actMarkAsCompleted", "&Mark Complete", [this] { MarkSelectedComplete(); });
    actInsertChild = make("actInsertChild", "New &Subtask", [this] { NewTaskBeside(true); });
    actInsertSameLevel = make("actInsertSameLevel", "New Sibling &Task", [this] { NewTaskBeside(false); });
    actIndent = make("actIndent", "&Indent", [this] { controller_->Indent(); });
    actOutdent = make("actOutdent", "&Outdent", [this] { controller_->Outdent(); });

    const struct {
        const char* Name;
        const char* Text;
        TCalendarTaskPaneViewKind Kind;
    } kinds[] {
        {"actViewAll", "&All Tasks", ctpvkAllTasks},
        {"actViewToday", "&Today's Tasks", ctpvkTasksOfToday},
        {"actViewSelectedDays", "Active Tasks for &Dates Displayed in the Calendar View",
            ctpvkTasksOfSelectedDays},
        {"actViewNext7Days", "Tasks for Next &7 Days", ctpvkTaskOfNext7Days},
        {"actViewNext30Days", "Tasks for Next &30 Days", ctpvkTaskOfNext30Days},
        {"actViewOverdue", "&Overdue Tasks", ctpvkOverdueTasks},
        {"actViewCompletedOnSelectedDays", "Tasks &Completed on Dates Displayed in the Calendar View",
            ctpvkCompletedTasksOfSelectedDays},
    };
    // Each action carries its kind as data, which PrepareMenu compares with the stored option to
    // set the check mark.
    for (const auto& kind : kinds) {
        QAction* action = make(kind.Name, kind.Text, [this, value = kind.Kind] {
            StoreViewKind(value);
            RefreshFilter();
        });
        action->setCheckable(true);
        action->setData(static_cast<int>(kind.Kind));
        viewActions.append(action);
    }
    // The two toggles flip the stored option and ignore the action's own check state; PrepareMenu
    // sets the check marks from the options before the menu opens.
    actViewIncludeWithNoDueDate
        = make("actViewIncludeWithNoDueDate", "&Include Tasks With No Due Date", [this] {
              ToggleIncludeNoDueDate();
              RefreshFilter();
          });
    actViewHideCompleted = make("actViewHideCompleted", "&Hide Completed Tasks", [this] {
        ToggleHideCompleted();
        RefreshFilter();
    });
    for (QAction* toggle : {actViewIncludeWithNoDueDate, actViewHideCompleted})
        toggle->setCheckable(true);
}

// Only the View submenu is filled once. The commands of pmList are put in by PrepareMenu each
// time, because their order depends on the selection.
void TCalendarTaskPaneFrame::CreateMenu()
{
    pmList = new QMenu(this);
    pmList->setObjectName(QStringLiteral("pmList"));
    siView = new QMenu(QStringLiteral("&View"), pmList);
    siView->setObjectName(QStringLiteral("siView"));
    siView->addActions(viewActions);
    siView->addSeparator();
    siView->addAction(actViewIncludeWithNoDueDate);
}

// Sets the enabled and checked states from the controller and the options, then rebuilds the menu.
// A double click in the grid calls it too, for the states alone.
void TCalendarTaskPaneFrame::PrepareMenu()
{
    actEdit->setEnabled(controller_->CanEdit());
    actDelete->setEnabled(controller_->HasSelection());
    const bool selected = controller_->HasSelection();
    actInsertChild->setEnabled(selected);
    actInsertSameLevel->setEnabled(selected);
    actIndent->setEnabled(controller_->CanIndent());
    actOutdent->setEnabled(controller_->CanOutdent());
    // With nothing selected the cast yields null and the command is disabled. Only the current
    // task is looked at, although MarkSelectedComplete works on the whole selection.
    const auto* task = dynamic_cast<const TTask*>(selected ? controller_->GetCurrentObject() : nullptr);
    actMarkAsCompleted->setEnabled(task != nullptr && !task->GetCompletedFlag());
    const TGeneralFileOptions& options = Options();
    actViewHideCompleted->setChecked(options.HideCompletedTaskInCalendarTaskPane);
    actViewIncludeWithNoDueDate->setChecked(options.ShowNoEndTimeTaskInCalendarTaskPane);
    for (QAction* action : std::as_const(viewActions))
        action->setChecked(action->data().toInt() == options.CalendarTaskPaneViewKind);

    // A disabled Edit moves down to just above Delete.
    pmList->clear();
    if (actEdit->isEnabled())
        pmList->addActions({actEdit, actInsert, actDelete});
    else
        pmList->addActions({actInsert, actEdit, actDelete});
    pmList->addSeparator();
    pmList->addActions({actInsertChild, actInsertSameLevel, actIndent, actOutdent});
    pmList->addSeparator();
    pmList->addAction(actMarkAsCompleted);
    pmList->addSeparator();
    pmList->addAction(actViewHideCompleted);
    pmList->addSeparator();
    // Clearing the menu deletes only actions the menu itself owns, such as separators. The
    // commands belong to the pane and this entry to siView, so they can be added again each time.
    pmList->addMenu(siView);
}

// Applies the stored layout to the grid, copies it to the tree, and then opens the data set with
// the sorting from that same layout, so the first rows already come in the stored order.
void TCalendarTaskPaneFrame::OpenDataSet()
{
    gridSetting_ = std::make_unique<TGridViewSetting>(TCalendarTaskPaneLayout::StretchColumnName(),
        TFileOptions::GetInstance()->GetCalendarTaskPaneGridLayout());
    TcxGridViewCustomizer(*grdList).ApplySetting(*gridSetting_);
    grdList->SetAutoWidth(kPaneListView + gridSetting_->StretchColumnName(), true);
    TqrCxGridUtils::CopyTableLayoutToTreeList(*grdList, *tlList);
    // The tree shows the task column alone: it fills the pane as it does in the grid.
    const int treeContent
        = tlList->ColumnByName(QStringLiteral("tlList") + gridSetting_->StretchColumnName());
    // A negative index means the tree has no such column; then no section is stretched.
    if (treeContent >= 0)
        tlList->Header()->setSectionResizeMode(treeContent, QHeaderView::Stretch);

    TInfoViewDataSetParams params;
    params.InfoClass = &TTask::ClassType();
    params.ShowAll = true;
    params.SortText = gridSetting_->SortInfo()->GetOrderByClause();
    // The pane lists tasks whatever list class the program registered for them.
    std::unique_ptr<TInfoViewDataSet> opened = TInfoViewDataSetClass::Of<TTaskViewDataSet>().Create(params);
    // The cast holds because the data set was asked for by that very class. release passes the
    // ownership on to dataSet_.
    dataSet_.reset(static_cast<TTaskViewDataSet*>(opened.release()));
    dataSet_->SetTreeList(tlList);
    dsInfo->SetDataSet(&dataSet_->DataSet());
    controller_ = TInfoViewController::CreateFor(TTask::ClassType(), dataSet_.get());
    // The handlers come last, since the tree's handler takes a reference to the controller.
    gridHandler_ = std::make_unique<TTaskViewEventHandler>(grdList);
    treeHandler_ = std::make_unique<TTaskTreeListEventHandler>(*tlList, *controller_, *this);
}

// Connects one view and disconnects the other. The view being left loses the data source first, so
// the two never follow the data set together, and the controller is pointed at the view that is
// shown. Any other stored view type is an assertion failure.
void TCalendarTaskPaneFrame::ShowChosenView()
{
    const int type = Options().CalendarTaskGridViewType;
    QR_ASSERT(type == gvtTable || type == gvtTree);
    if (type == gvtTree) {
        grdList->SetDataSource(nullptr);
        grdList->hide();
        tlList->SetDataSource(dsInfo);
        controller_->SetTreeList(tlList);
        tlList->show();
        // Runs after the data source is set, because it needs the tree's rows.
        FocusLastSelectedTask();
    } else {
        tlList->SetDataSource(nullptr);
        tlList->hide();
        grdList->SetDataSource(dsInfo);
        controller_->SetGridView(grdList);
        grdList->show();
    }
}

// Tests for being hidden, not for being visible: isVisible is also false while the window around
// the pane is not shown, which would give the wrong answer during construction and closing.
bool TCalendarTaskPaneFrame::ShowsTree() const
{
    return !tlList->isHidden();
}

// Returns to the task whose ID SaveLayout stored. That task can be missing from the rows, for
// instance when the filter leaves it out, and then the first top-level row gets the focus. An
// empty tree is left alone.
void TCalendarTaskPaneFrame::FocusLastSelectedTask()
{
    const TTreeListModel& model = *tlList->Model();
    if (model.rowCount() == 0)
        return;
    tlList->expandAll();
    const int lastID = Options().CalendarTaskPaneLastSelectedRecordID;
    if (lastID != NullInteger && model.IndexOfKey(lastID, 0).isValid())
        tlList->FocusKey(lastID);
    else
        tlList->FocusKey(TqrCxGridUtils::NodeRecordID(*tlList, model.index(0, 0)));
    tlList->scrollTo(tlList->currentIndex());
}

// ReadSetting reads the grid only, so a shown tree first copies its layout there. Without a
// selection the ID of the last selected task stays as it was.
void TCalendarTaskPaneFrame::SaveLayout()
{
    if (ShowsTree())
        TqrCxGridUtils::CopyTreeListLayoutToTableView(*tlList, *grdList);
    TcxGridViewCustomizer(*grdList).ReadSetting(*gridSetting_);
    TFileOptions& fileOptions = *TFileOptions::GetInstance();
    fileOptions.SetCalendarTaskPaneGridLayout(gridSetting_->SaveToXml());
    if (controller_->HasSelection())
        if (const TInfoObject* current = controller_->GetCurrentObject())
            Options().CalendarTaskPaneLastSelectedRecordID = current->GetID();
    fileOptions.Save();
}

// Rebuilds the sort list from nothing, in the order of the grid's sort fields, and gives the data
// set the resulting clause. It needs gridSetting_ and dataSet_, so it can work only once
// OpenDataSet has run.
bool TCalendarTaskPaneFrame::SortingChanged()
{
    TDataSetSortInfo& sortInfo = *gridSetting_->SortInfo();
    sortInfo.Clear();
    for (const TGridSortField& field : grdList->SortFields())
        sortInfo.AddField(
            field.FieldName, field.Order == TGridSortOrder::Descending ? sdDescending : sdAscending);
    // Lives until the method returns, so the change of sorting falls inside one update of the
    // grid.
    const TGridUpdateBracket update(*grdList);
    dataSet_->SetSortText(sortInfo.GetOrderByClause());
    return true;
}

// Stores the choice only; the caller applies it with RefreshFilter.
void TCalendarTaskPaneFrame::StoreViewKind(TCalendarTaskPaneViewKind kind)
{
    Options().CalendarTaskPaneViewKind = kind;
    SaveOptions();
}

void TCalendarTaskPaneFrame::ToggleIncludeNoDueDate()
{
    Options().ShowNoEndTimeTaskInCalendarTaskPane = !Options().ShowNoEndTimeTaskInCalendarTaskPane;
    SaveOptions();
}

void TCalendarTaskPaneFrame::ToggleHideCompleted()
{
    Options().HideCompletedTaskInCalendarTaskPane = !Options().HideCompletedTaskInCalendarTaskPane;
    SaveOptions();
}

// Builds the filter from the options, today's date and the shown dates as they are now. Nothing
// here follows later changes, so it has to be called again when an option, the day or the shown
// dates change.
void TCalendarTaskPaneFrame::RefreshFilter()
{
    const TGeneralFileOptions& options = Options();
    const TCalendarTaskPaneFilter::TChoice choice {options.CalendarTaskPaneViewKind,
        options.HideCompletedTaskInCalendarTaskPane, options.ShowNoEndTimeTaskInCalendarTaskPane};
    const TDateTime today = TDateUtils::FromQDate(Clock::Current().Today());
    dataSet_->SetFilter(TCalendarTaskPaneFilter::Build(choice, today, shownDates_));
    // Tasks let in by the new filter could otherwise stay out of sight under a collapsed parent.
    if (ShowsTree())
        tlList->expandAll();
}

// Tells whether a change of the dates shown in the calendar calls for another RefreshFilter.
bool TCalendarTaskPaneFrame::DependsOnShownDates() const
{
    return TCalendarTaskPaneFilter::DependsOnShownDates(Options().CalendarTaskPaneViewKind);
}

bool TCalendarTaskPaneFrame::HasFocus() const
{
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && isAncestorOf(focused);
}

// Sets the captions in the grid and passes them on to the tree.
void TCalendarTaskPaneFrame::LanguageChanged()
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const auto caption = [this](const QString& suffix, const std::function<void(TGridColumn&)>& change) {
        grdList->ChangeColumn(grdList->Model()->ColumnByName(kPaneListView + suffix), change);
    };
    caption(QStringLiteral("C_CompletedFlag"),
        [&texts](TGridColumn& column) { column.AlternateCaption = texts.GetCompleted(); });
    caption(
        QStringLiteral("C_Content"), [&texts](TGridColumn& column) { column.Caption = texts.GetTasks(); });
    // The constructor calls this before the tree has its columns, and then there is nothing to
    // copy to.
    if (!tlList->Columns().empty())
        TqrCxGridUtils::CopyCaptionsToTreeList(*grdList, *tlList);
}

void TCalendarTaskPaneFrame::ApplyListFont()
{
    const QFont font = TOptions::GetInstance()->GetFont(TFontKey::RecordListFont).Font;
    grdList->setFont(font);
    tlList->setFont(font);
}

// The flags are a set of bits; only a change of fonts matters to the pane.
void TCalendarTaskPaneFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & ocfFonts)
        ApplyListFont();
}

// With task 12 under parent 7 selected, a subtask gets parent 12 and a sibling gets parent 7. Only
// the subtask takes over the folders of the selected task. Calling it without a selected task is
// an assertion failure, so PrepareMenu disables both commands then.
void TCalendarTaskPaneFrame::NewTaskBeside(bool asChild)
{
    auto* current
        = dynamic_cast<TTask*>(controller_->HasSelection() ? controller_->GetCurrentObject() : nullptr);
    QR_ASSERT(current != nullptr);
    const int parentID = asChild ? current->GetID() : current->GetParentID();
    TEditInfoBaseForm::NewRecord(QApplication::activeWindow(), TTask::ClassType(),
        TInfoTypeMgr::GetInstance()->GetDefaultFolderID(TTask::ClassType().GetInfoTypeID()),
        [current, parentID, asChild](TInfoObject& record) {
            record.SetParentID(parentID);
            if (asChild)
                record.GetFolders().Assign(current->GetFolders());
        });
}

void TCalendarTaskPaneFrame::MarkSelectedComplete()
{
    // Changes still pending in the data set are applied before the records are changed by ID.
    dataSet_->ApplyChanges();
    // The IDs are collected before the first task is marked, so the loop does not depend on the
    // selection staying the same.
    const QList<int> ids = controller_->GetSelectedIDs();
    const bool many = ids.size() > 1;
    // Qt stacks override cursors, so the one set here needs exactly one restore, on the normal way
    // out and on an exception. The exception goes on to Run, which shows it; tasks marked before
    // it stay marked.
    if (many)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        for (const int id : ids)
            TTodayTaskViewFrame::MarkComplete(id);
    } catch (...) {
        if (many)
            QApplication::restoreOverrideCursor();
        throw;
    }
    if (many)
        QApplication::restoreOverrideCursor();
}

// The edge of the pane's commands, beyond which no standard exception goes. EAbort is caught ahead
// of the general handler so that it ends the command without a message.
void TCalendarTaskPaneFrame::Run(const QAction& action, const std::function<void()>& command)
{
    try {
        command();
    } catch (const EAbort&) {
        // The user was told already.
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, action.text(), this);
    }
}

bool TCalendarTaskPaneFrame::event(QEvent* event)
{
    // A press in the tree asks for the focus.
    if (event->type() == static_cast<QEvent::Type>(TInfoViewBaseForm::kFocusGridMessage)) {
        // The request is used up even when the tree is hidden or already has the focus.
        if (tlList->isVisible() && !tlList->hasFocus())
            tlList->setFocus();
        return true;
    }
    return QWidget::event(event);
}

bool TCalendarTaskPaneFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A left double click edits the task under the mouse, or starts a new one on the empty part of
    // the grid. Returning true keeps the view from handling the click as well; other buttons are
    // left to it.
    if (watched == grdList->TableView()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The enabled states are otherwise refreshed only when the menu opens, so they have to be
        // brought up to date before isEnabled is asked.
        PrepareMenu();
        const bool onRow = grdList->TableView()->indexAt(mouse->position().toPoint()).isValid();
        QAction* action = onRow ? actEdit : actInsert;
        if (action->isEnabled())
            action->trigger();
        return true;
    }
    if (watched == tlList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the plain key deletes. It is used up even without a selection, while combinations
        // such as Shift+Delete go on to the tree.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // Asks the controller directly instead of triggering actDelete, whose enabled state
            // may date from the last time the menu was prepared.
            if (controller_->HasSelection())
                Run(*actDelete, [this] { controller_->Delete(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
