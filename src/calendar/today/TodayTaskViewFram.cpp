/*
 * Shows the tasks of a date range and lets the user complete them. Reload opens the data set,
 * subscribes to its changes and sets the view type, which fills the list; each later change
 * notification runs Refill again. Refill copies the records into sorted plain rows and builds new
 * items from them, flat or nested by parent. Ticking a row or using the menu action changes and
 * saves the task itself, not the item, so the display follows from the data set's notification.
 */
#include "today/TodayTaskViewFram.h"

#include "DataSet.h"
#include "Exception.h"
#include "GeneralFileOptions.h"
#include "events/Task.h"
#include "lists/TaskViewRowLook.h"
#include "page/KoCalendarUtils.h"
#include "today/TodayListView.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>

#include <algorithm>

namespace
{

constexpr int kTodayTickWidth = 22;
// The role next to the ID's, so that the two do not overwrite each other; it is set on column 0
// only.
constexpr int kTodayCompletedRole = TTodayListView::IDRole + 1;

struct TTodayTaskRow {
    int ID;
    int ParentID;
    QString Subject;
    TDateTime Due;
    bool Completed;
    double Order;
    TGridCellStyle Look;
};

QList<TTodayTaskRow> TodayTaskRowsOf(const TDataSet& rows)
{
    // Field positions are looked up once here, not again for each record.
    const auto column = [&rows](const char* name) { return rows.FieldByName(QLatin1String(name))->Index(); };
    const int id = column("C_ID");
    const int parent = column("C_ParentID");
    const int subject = column("C_Content");
    const int due = column("C_EndTime");
    const int state = column("C_State");
    const int order = column("C_Order");
    QList<TTodayTaskRow> result;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        // A null parent or due date becomes NullInteger or NullDate, the values the later tests
        // for "none" rely on.
        const QVariant parentID = rows.ValueAt(i, parent);
        const QVariant dueTime = rows.ValueAt(i, due);
        TTodayTaskRow row {rows.ValueAt(i, id).toInt(), parentID.isNull() ? NullInteger : parentID.toInt(),
            rows.ValueAt(i, subject).toString(), dueTime.isNull() ? NullDate : dueTime.toDouble(),
            rows.ValueAt(i, state).toInt() == tsCompleted, rows.ValueAt(i, order).toDouble(), {}};
        TTaskViewRowLook::Style(rows, i, row.Look);
        result.append(row);
    }
    // By due date, those without one last, then in the manual order.
    std::stable_sort(result.begin(), result.end(), [](const TTodayTaskRow& a, const TTodayTaskRow& b) {
        const bool aDue = !TDateUtils::IsNullDate(a.Due);
        const bool bDue = !TDateUtils::IsNullDate(b.Due);
        // Exactly one of the two has a due date, and that one goes first: a task due next year
        // stands before an undated one.
        if (aDue != bDue)
            return aDue;
        // Two undated tasks, or two due at the same time, fall through to the order value; if that
        // is equal too, the stable sort keeps the data set's order.
        if (aDue && !TDateUtils::SameDateTime(a.Due, b.Due))
            return a.Due < b.Due;
        return a.Order < b.Order;
    });
    return result;
}

void StyleTodayTaskItem(QTreeWidgetItem& item, const TTodayTaskRow& row)
{
    item.setData(
        TTodayTaskViewFrame::CheckColumn, Qt::CheckStateRole, row.Completed ? Qt::Checked : Qt::Unchecked);
    item.setData(0, kTodayCompletedRole, row.Completed);
    // The ID goes on every column, while the completed flag is read back from column 0 alone.
    for (int column = 0; column < item.columnCount(); ++column) {
        item.setData(column, TTodayListView::IDRole, row.ID);
        QFont font = item.font(column);
        font.setStrikeOut(row.Look.StrikeOut);
        item.setFont(column, font);
        // An invalid colour means the look sets none, and the list's own colour stays.
        if (row.Look.TextColor.isValid())
            item.setForeground(column, row.Look.TextColor);
        if (row.Look.BackgroundColor.isValid())
            item.setBackground(column, row.Look.BackgroundColor);
    }
}

QString TodayDueDateText(TDateTime due)
{
    return TDateUtils::IsNullDate(due) ? QString()
                                       : QLocale().toString(TDateUtils::ToQDate(due), QLocale::ShortFormat);
}

} // namespace

TTodayTaskViewFrame::TTodayTaskViewFrame(QWidget* owner)
    : TTodayEventTaskViewBaseFrame(owner)
    , actMarkAsCompleted(new QAction(QStringLiteral("&Mark Complete"), this))
{
    setObjectName(QStringLiteral("TodayTaskViewFrame"));
    actMarkAsCompleted->setObjectName(QStringLiteral("actMarkAsCompleted"));
    // The task is found when the action is triggered, from the row selected at that moment;
    // without one nothing happens.
    connect(actMarkAsCompleted, &QAction::triggered, this, [this] {
        const int id = List()->SelectedID();
        if (id != NullInteger)
            MarkComplete(id);
    });
    TTodayListView& list = *List();
    list.setColumnCount(3);
    list.SetCheckColumn(CheckColumn);
    QHeaderView& header = *list.header();
    // Otherwise the due date, as the last section, would take the spare width meant for the
    // subject.
    header.setStretchLastSection(false);
    // The minimum holds for all sections, so it is set to the tick column's width to keep that
    // fixed width from falling below it.
    header.setMinimumSectionSize(kTodayTickWidth);
    header.setSectionResizeMode(CheckColumn, QHeaderView::Fixed);
    header.resizeSection(CheckColumn, kTodayTickWidth);
    header.setSectionResizeMode(SubjectColumn, QHeaderView::Stretch);
    header.setSectionResizeMode(DueDateColumn, QHeaderView::ResizeToContents);
    ApplyFonts();
}

TTodayTaskViewFrame::~TTodayTaskViewFrame()
{
    // The handler captures this frame, so it must be removed before the frame is gone.
    CloseDataSet();
}

const TInfoClass& TTodayTaskViewFrame::InfoClass() const
{
    return TTask::ClassType();
}

void TTodayTaskViewFrame::CloseDataSet()
{
    // The handler is removed while the data set still exists; before the first Reload there is
    // none.
    if (dataSet_ != nullptr)
        dataSet_->RemoveListChangedHandler(listChangedHandler_);
    dataSet_.reset();
}

void TTodayTaskViewFrame::SetGridViewType(int viewType)
{
    QR_ASSERT(viewType == gvtTable || viewType == gvtTree);
    viewType_ = viewType;
    TTodayListView& list = *List();
    // The tree's expand buttons go with the subject, after the fixed tick column.
    list.setTreePosition(viewType == gvtTree ? SubjectColumn : CheckColumn);
    list.setRootIsDecorated(viewType == gvtTree);
    // Refill reads the data set, so before the first Reload only the type is kept. Afterwards the
    // items are rebuilt, as list and tree nest them differently.
    if (dataSet_ != nullptr)
        Refill();
}

void TTodayTaskViewFrame::Reload(TDateTime firstDay, TDateTime lastDay)
{
    // The old handler is dropped first, so that only the new data set can trigger a refill.
    CloseDataSet();
    dataSet_ = TDateRangeTaskViewDataSet::Open(TodayTaskOptionsOfFile(), firstDay, lastDay);
    listChangedHandler_ = dataSet_->AddListChangedHandler([this](IInfoRecordNavigator&) { Refill(); });
    // This also does the first fill, so it must follow the opening of the data set. A type set by
    // hand lasts only until here, where the file's option replaces it.
    SetGridViewType(TKoCalendarUtils::FileOptions().TodayTaskGridViewType);
}

void TTodayTaskViewFrame::Refill()
{
    TTodayListView& list = *List();
    list.clear();
    const QList<TTodayTaskRow> rows = TodayTaskRowsOf(dataSet_->DataSet());
    // All items are made before any is placed, since a subtask due earlier than its parent comes
    // before it in the rows.
    QHash<int, QTreeWidgetItem*> items;
    for (const TTodayTaskRow& row : rows) {
        auto* item = new QTreeWidgetItem({QString(), row.Subject, TodayDueDateText(row.Due)});
        StyleTodayTaskItem(*item, row);
        items.insert(row.ID, item);
    }
    // A subtask whose parent is not listed stands at the top.
    for (const TTodayTaskRow& row : rows) {
        // If task 7 names parent 3, it goes under 3 when 3 is listed and to the top level when
        // not. Siblings keep the sorted order, as they are added in it.
        QTreeWidgetItem* parent = viewType_ == gvtTree ? items.value(row.ParentID) : nullptr;
        // A task that names itself as parent is placed at the top, not under itself.
        if (parent != nullptr && parent != items.value(row.ID))
            parent->addChild(items.value(row.ID));
        else
            list.addTopLevelItem(items.value(row.ID));
    }
    // The items are new and start collapsed, so each refill has to expand them again.
    list.expandAll();
}

void TTodayTaskViewFrame::CheckClicked(QTreeWidgetItem& item)
{
    ToggleCompletion(item.data(0, TTodayListView::IDRole).toInt());
}

void TTodayTaskViewFrame::AddPopupActions(QMenu& menu)
{
    const QList<QTreeWidgetItem*> selected = List()->selectedItems();
    // The action is disabled without a selected row and for a task already completed.
    actMarkAsCompleted->setEnabled(
        !selected.isEmpty() && !selected.first()->data(0, kTodayCompletedRole).toBool());
    menu.addAction(actMarkAsCompleted);
}

void TTodayTaskViewFrame::ToggleCompletion(int taskID)
{
    const auto task = TDomainObject::Create<TTask>(taskID, true);
    // Any state but completed becomes completed. An earlier state is not remembered: a task ticked
    // and unticked ends as not started.
    task->SetState(task->GetState() == tsCompleted ? tsNotStarted : tsCompleted);
    task->Save();
}

void TTodayTaskViewFrame::MarkComplete(int taskID)
{
    const auto task = TDomainObject::Create<TTask>(taskID, true);
    // Returns before saving, so a completed task is not written again.
    if (task->GetState() == tsCompleted)
        return;
    task->SetState(tsCompleted);
    task->Save();
}
