/*
 * Sets up the task page with a table and a task tree side by side in one layout, and carries out
 * task state and completion changes on the focused task. The constructor builds the tree hidden,
 * then the columns, then the table's handler; the tree's handler is made only when the tree is
 * first shown. Opening the data set tells it about the tree, so that removals can move the cursor
 * there. Several overrides adjust single columns, which they find by field name after or beside
 * the base class's own work.
 */
#include "lists/TaskViewFrm.h"

#include "DataGrid.h"
#include "GridHeader.h"
#include "KoMultiLang.h"
#include "controls/qrDBTreeList.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"
#include "forms/qrUIUtils.h"
#include "lists/GridUtils.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewEventHandler.h"
#include "lists/TaskTreeListEventHandler.h"
#include "lists/TaskViewDataSet.h"
#include "notes/NoteColumns.h"
#include "qrUtils.h"

#include <QEvent>
#include <QLayout>

namespace
{

const QString kListView = QStringLiteral("grdListMainView");

TGridColumns TaskColumns()
{
    // The icon, attachment and importance columns are the ones every list leads with.
    const TGridColumns leading = TNoteColumns::LeadingListColumns(TTask::ClassType());
    // The three are taken by position, so this relies on the leading list holding icon, attachment
    // and importance in that order. Priority is copied because it is changed below.
    const TGridColumn& icon = leading[0];
    const TGridColumn& attachment = leading[1];
    TGridColumn priority = leading[2];
    priority.Visible = true;
    // Wide enough for the importance name beside its picture.
    priority.Width = 80;
    TGridColumn subject = TNoteColumns::ListColumn("C_Content", "Subject");
    subject.Width = 250;
    subject.Editable = true;
    TGridColumn start = TNoteColumns::ListColumn("C_StartTime", "Start Date");
    TGridColumn due = TNoteColumns::ListColumn("C_EndTime", "Due Date");
    // The loop goes over pointers so that the changes reach start and due themselves and not
    // copies.
    for (TGridColumn* date : {&start, &due}) {
        date->Width = 90;
        TNoteColumns::ShowDate(*date);
    }
    TGridColumn state = TNoteColumns::ListColumn("C_State", "State");
    // A missing value must show as empty text; converted to a number it would become 0 and be
    // shown as the name of that state.
    state.DisplayText = [](const QVariant& value) {
        return value.isValid() && !value.isNull()
            ? TEventTaskUtils::GetTaskStateName(static_cast<quint8>(value.toInt()))
            : QString();
    };
    TGridColumn percent = TNoteColumns::ListColumn("C_CompletionPercent", "% Complete");
    percent.Width = 80;
    TGridColumn completedOn = TNoteColumns::ListColumn("C_CompletionTime", "Date Completed");
    completedOn.Visible = false;
    TNoteColumns::ShowDate(completedOn);
    TGridColumn completed = TNoteColumns::ListColumn("C_CompletedFlag", "");
    completed.Width = 24;
    completed.CheckBox = true;
    completed.Sizable = false;
    return {icon, subject, start, due, priority, attachment, state, percent, completedOn, completed,
        TNoteColumns::HiddenListColumn("C_Color"), TNoteColumns::HiddenListColumn("C_WholeDayFlag"),
        TNoteColumns::HiddenListColumn("C_Order")};
}

} // namespace

TTaskViewForm::TTaskViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
    , tlList(new TqrDBTreeList(Grid()->parentWidget()))
{
    setObjectName(QStringLiteral("TaskViewForm"));
    tlList->setObjectName(QStringLiteral("tlList"));
    tlList->SetShowCheckBox(true);
    tlList->SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    tlList->SetExpandedField(QStringLiteral("C_ExpandedFlag"));
    Grid()->parentWidget()->layout()->addWidget(tlList);
    tlList->hide();
    InitializePage(TaskColumns(),
        [](QWidget* parent) -> TInfoCommentFrame* { return new TInfoRichViewEditCommentFrame(parent); });
    if (const TInfoViewEventHandlerClass handlerClass = FindEventHandlerClass(InfoClass()))
        gridHandler_ = handlerClass(Grid());
    // The tree's sorting and layout go to the table view, which keeps them for the stored setting.
    connect(tlList->Header(), &QHeaderView::sectionClicked, this,
        [this] { TqrCxGridUtils::CopyTreeListLayoutToTableView(*tlList, *Grid()); });
}

// Defined here, where the handler classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete its object.
TTaskViewForm::~TTaskViewForm() = default;

const TInfoClass& TTaskViewForm::InfoClassType()
{
    return TTask::ClassType();
}

TTreeList* TTaskViewForm::GetTreeList() const
{
    return tlList;
}

void TTaskViewForm::SetGridViewType(TGridViewType type)
{
    TInfoViewBaseForm::SetGridViewType(type);
    // Made once and then kept, so going to the table and back does not stack a second handler on
    // the tree.
    if (type == gvtTree && !treeHandler_)
        treeHandler_ = std::make_unique<TTaskTreeListEventHandler>(*tlList, Controller(), *this);
}

void TTaskViewForm::OpenDataSet()
{
    TInfoViewBaseForm::OpenDataSet();
    // Asked for after the base has opened the set. The tree is handed over whichever view is
    // showing, and a set of another class is left alone.
    if (auto* tasks = dynamic_cast<TTaskViewDataSet*>(GetDataSet()))
        tasks->SetTreeList(tlList);
}

void TTaskViewForm::LocalizeColumnCaptions()
{
    TInfoViewBaseForm::LocalizeColumnCaptions();
    const int completed = ColumnOfSuffix(QStringLiteral("C_CompletedFlag"));
    if (completed < 0)
        return;
    // The column's own caption is blank, so the localized word is kept as its alternate caption.
    // The tree already shows this flag as its check box and does not offer it as a column.
    Grid()->ChangeColumn(completed, [](TGridColumn& column) {
        column.AlternateCaption = TKoRSStore::GetInstance()->GetCompleted();
        column.AvailableInTreeList = false;
    });
}

QString TTaskViewForm::GetPriorityCaption() const
{
    return TKoRSStore::GetInstance()->GetPriority();
}

bool TTaskViewForm::IsExportableColumn(int column) const
{
    return column != ColumnOfSuffix(QStringLiteral("C_CompletedFlag"))
        && TInfoViewBaseForm::IsExportableColumn(column);
}

int TTaskViewForm::GetColumnWidth(int column) const
{
    // The base width is scaled in whole numbers: from 15, a date column gets 22, the percent
    // column 7 and the priority column 60.
    const int width = TInfoViewBaseForm::GetColumnWidth(column);
    if (column == ColumnOfSuffix(QStringLiteral("C_StartTime"))
        || column == ColumnOfSuffix(QStringLiteral("C_EndTime")))
        return width * 3 / 2;
    if (column == ColumnOfSuffix(QStringLiteral("C_CompletionPercent")))
        return width / 2;
    if (column == ColumnOfSuffix(QStringLiteral("C_Priority")))
        return width * 4;
    return width;
}

bool TTaskViewForm::event(QEvent* event)
{
    // In the tree view the message ends here even when the focus does not move, so the base class
    // never gets to handle it.
    if (event->type() == static_cast<QEvent::Type>(kFocusGridMessage) && GetGridViewType() == gvtTree) {
        if (tlList->isVisible() && tlList->focusPolicy() != Qt::NoFocus && !tlList->hasFocus())
            TUIUtils::FocusControl(tlList);
        return true;
    }
    return TInfoViewBaseForm::event(event);
}

// ---- task state and completion

int TTaskViewForm::GetState() const
{
    // The cast yields null both for no focused object and for one that is not a task; -1 stands
    // for either.
    const auto* task = dynamic_cast<const TTask*>(GetFocusedObject());
    return task ? task->GetState() : -1;
}

int TTaskViewForm::GetCompletionPercent() const
{
    const auto* task = dynamic_cast<const TTask*>(GetFocusedObject());
    return task ? task->GetCompletionPercent() : -1;
}

void TTaskViewForm::ChangeFocusedTask(const std::function<void(TTask&)>& change)
{
    auto* task = dynamic_cast<TTask*>(GetFocusedObject());
    if (!task)
        return;
    TInfoViewDataSet& dataSet = *GetDataSet();
    // The row goes into edit state before the task is touched, so that the change is part of the
    // edit.
    dataSet.DataSet().Edit();
    change(*task);
    // The state is read after the change, so a new percentage that leaves the task completed posts
    // the row too. Any other change stays pending in the edit.
    if (task->GetState() == tsCompleted)
        dataSet.PostPendingRow();
}

void TTaskViewForm::SetState(quint8 value)
{
    // Setting the present value again must not put the row into edit state. Without a focused task
    // GetState gives -1, which no quint8 equals, and ChangeFocusedTask then does nothing.
    if (GetState() == value)
        return;
    ChangeFocusedTask([value](TTask& task) { task.SetState(value); });
}

void TTaskViewForm::SetCompletionPercent(int value)
{
    if (GetCompletionPercent() == value)
        return;
    ChangeFocusedTask([value](TTask& task) { task.SetCompletionPercent(value); });
}
