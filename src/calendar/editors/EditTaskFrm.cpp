/*
 * Builds the task editor's window and keeps its controls and the bound task in step. Most controls
 * are bound to task fields through dsInfo; the reminder and recurrence controls are not, so
 * LoadControls fills them and their own handlers write them back. BindRecord starts this for each
 * task and also registers handlers that refresh panels when fields change. Code that fills the
 * unbound controls does so with change events off. The recurrence rule stays in its frame until it
 * is applied: HasOtherChanges reports it, AfterValidate checks it and PostActiveControl applies
 * it.
 */
#include "editors/EditTaskFrm.h"

#include "controls/qrDBColorImageComboBox.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "details/InfoAllFieldsFram.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EventTaskAttachmentFram.h"
#include "editors/EventTaskEditorParts.h"
#include "editors/PriorityItems.h"
#include "editors/RecurrenceSettingFram.h"
#include "editors/TaskAllFieldsFram.h"
#include "events/EventTaskItemLists.h"
#include "events/EventTaskLabel.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"
#include "forms/qrUIUtils.h"
#include "richtext/qrDBRichViewEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

using Parts = TEventTaskEditorParts;

} // namespace

TEditTaskForm::TEditTaskForm(QWidget* owner)
    : TEditInfoBaseForm(owner)
    , pcMain(Parts::NewControl<QTabWidget>(pnlClient, "pcMain"))
    , tsGeneral(Parts::NewControl<QWidget>(nullptr, "tsGeneral"))
    , tsAttachments(Parts::NewControl<QWidget>(nullptr, "tsAttachments"))
    , tsRecurrence(Parts::NewControl<QWidget>(nullptr, "tsRecurrence"))
    , tsComment(Parts::NewControl<QWidget>(nullptr, "tsComment"))
{
    setObjectName(QStringLiteral("EditTaskForm"));
    setWindowTitle(QStringLiteral("Task"));
    resize(640, 560);
    BuildGeneralPage();
    const Parts::TPages pages
        = Parts::BuildPages(*tsAttachments, *tsRecurrence, *tsComment, "T&his task recurs regularly", dsInfo);
    fraAttachment = pages.Attachments;
    cbRecurrenceFlag = pages.RecurrenceFlag;
    pnlRecurrenceSetting = pages.RecurrenceSetting;
    edtComment2 = pages.Comment;
    connect(cbRecurrenceFlag, &QCheckBox::toggled, this, &TEditTaskForm::RecurrenceFlagChanged);
    // The pages were created without a parent; addTab passes them to the tab widget, which owns
    // them from then on.
    pcMain->addTab(tsGeneral, QStringLiteral("General"));
    pcMain->addTab(tsAttachments, QStringLiteral("Attachments"));
    pcMain->addTab(tsRecurrence, QStringLiteral("Recurrence"));
    pcMain->addTab(tsComment, QStringLiteral("Comment"));
    auto* layout = new QVBoxLayout(pnlClient);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pcMain);
    // The guard passes on PageChanged's answer, so that method can keep the user on the page being
    // left.
    new TTabLeaveGuard(
        *pcMain, [this](QWidget* left, QWidget* entered) { return PageChanged(left, entered); });
    BuildToolsMenu();
    // The listener holds a pointer to this form, so the destructor has to remove it again.
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TEditTaskForm::OptionsChanged);
}

TEditTaskForm::~TEditTaskForm()
{
    // With false the call may return nullptr, in which case there is nothing to be removed from.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TEditTaskForm::OptionsChanged);
    // The frame is a child widget and is destroyed only after this body, by the base class, so it
    // has to let go of the task here.
    fraContactsCategories->SetInfoObject(nullptr);
}

// Creates and binds the controls of the first page. The form's fields for them are set here, so
// this has to run before anything that uses them, such as InitializeControls or BindRecord.
void TEditTaskForm::BuildGeneralPage()
{
    auto* page = new QVBoxLayout(tsGeneral);
    const Parts::TRecurrenceInfoPanel recurrenceInfo = Parts::NewRecurrenceInfoPanel(tsGeneral);
    pnlRecurrenceInfo = recurrenceInfo.Panel;
    lblRecurrenceInfoTitle = recurrenceInfo.Title;
    lblRecurrenceInfo = recurrenceInfo.Text;
    lblDueInfo = Parts::NewLabel(tsGeneral, "lblDueInfo", "");
    pnlDueInfo = Parts::NewNoticePanel(tsGeneral, "pnlDueInfo", lblDueInfo);
    sepInfo = Parts::NewInfoSeparator(tsGeneral);
    page->addWidget(pnlRecurrenceInfo);
    page->addWidget(pnlDueInfo);
    page->addWidget(sepInfo);

    edtContent = Parts::NewControl<TqrDBEdit>(tsGeneral, "edtContent");
    edtContent->Bind(dsInfo, QStringLiteral("C_Content"));
    edtStartDate = Parts::NewControl<TqrDBDateEdit>(tsGeneral, "edtStartDate");
    edtEndDate = Parts::NewControl<TqrDBDateEdit>(tsGeneral, "edtEndDate");
    for (TqrDBDateEdit* edit : {edtStartDate, edtEndDate}) {
        edit->SetMinDate(TqrDateEditBase::SmallestDate);
        edit->SetMaxDate(TqrDateEditBase::LargestDate);
        edit->setMinimumWidth(200);
    }
    edtStartDate->SetDataSourceOfDate(dsInfo, QStringLiteral("C_StartTime"));
    edtEndDate->SetDataSourceOfDate(dsInfo, QStringLiteral("C_EndTime"));
    cbState = Parts::NewControl<TqrDBComboBox>(tsGeneral, "cbState");
    cbState->Bind(dsInfo, QStringLiteral("C_State"));
    cbCompletionPercent = Parts::NewControl<TqrDBComboBox>(tsGeneral, "cbCompletionPercent");
    cbCompletionPercent->setEditable(true);
    TUIUtils::TakeNumbersAsTyped(*cbCompletionPercent);
    // Accepts one or two digits or exactly 100: 7, 07 and 55 pass, while 101 and 250 cannot be
    // typed. The combo is the validator's parent and deletes it.
    cbCompletionPercent->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([0-9]?[0-9])|(100)")), cbCompletionPercent));
    cbCompletionPercent->setMinimumWidth(72);
    cbCompletionPercent->Bind(dsInfo, QStringLiteral("C_CompletionPercent"));
    cbPriority = Parts::NewControl<TqrDBComboBox>(tsGeneral, "cbPriority");
    cbPriority->Bind(dsInfo, QStringLiteral("C_Priority"));
    cbLabel = Parts::NewControl<TqrDBColorImageComboBox>(tsGeneral, "cbLabel");
    cbLabel->SetDataSource(dsInfo);
    cbLabel->SetDataField(QStringLiteral("C_LabelID"));
    cbLabel->setMinimumWidth(160);

    auto* percent = new QHBoxLayout;
    percent->addWidget(cbCompletionPercent);
    percent->addWidget(Parts::NewLabel(tsGeneral, "lblCompletionPercentSign", "%"));
    percent->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(Parts::NewLabel(tsGeneral, "lblContent", "Su&bject:", edtContent), 0, 0);
    grid->addWidget(edtContent, 0, 1, 1, 3);
    grid->addWidget(Parts::NewLabel(tsGeneral, "lblStartDate", "Start &date:", edtStartDate), 1, 0);
    grid->addWidget(edtStartDate, 1, 1);
    grid->addWidget(Parts::NewLabel(tsGeneral, "lblState", "St&ate:", cbState), 1, 2);
    grid->addWidget(cbState, 1, 3);
    grid->addWidget(Parts::NewLabel(tsGeneral, "lblEndDate", "D&ue date:", edtEndDate), 2, 0);
    grid->addWidget(edtEndDate, 2, 1);
    grid->addWidget(
        Parts::NewLabel(tsGeneral, "lblCompletionPercent", "% C&omplete:", cbCompletionPercent), 2, 2);
    grid->addLayout(percent, 2, 3);
    grid->addWidget(Parts::NewLabel(tsGeneral, "lblPriority", "&Priority:", cbPriority), 3, 0);
    grid->addWidget(cbPriority, 3, 1);
    grid->addWidget(Parts::NewLabel(tsGeneral, "lblLabel", "&Label:", cbLabel), 3, 2);
    grid->addWidget(cbLabel, 3, 3);
    // Extra width goes to columns 1 and 3, which hold the controls, and not to their labels in
    // columns 0 and 2.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    page->addLayout(grid);
    page->addLayout(BuildReminderRow());

    fraContactsCategories
        = Parts::NewControl<TEditInfoAssociatedInfosFrame>(tsGeneral, "fraContactsCategories");
    page->addWidget(fraContactsCategories);
    edtComment1 = Parts::NewControl<TqrDBRichViewEdit>(tsGeneral, "edtComment1");
    // The attachments have a page of their own.
    edtComment1->SetAllowEditAttachment(false);
    edtComment1->SetDataSource(dsInfo);
    edtComment1->SetDataField(QStringLiteral("C_Comment"));
    page->addWidget(Parts::NewLabel(tsGeneral, "lblComment1", "Co&mment:", edtComment1));
    // The stretch factor gives the comment the height left over by the rows above.
    page->addWidget(edtComment1, 1);
}

// Creates the reminder controls, which have no data binding, and connects them to the methods that
// write them. The returned layout has no parent yet; the caller's addLayout takes it over.
QLayout* TEditTaskForm::BuildReminderRow()
{
    cbRemindFlag = Parts::NewControl<QCheckBox>(tsGeneral, "cbRemindFlag");
    cbRemindFlag->setText(QStringLiteral("&Remind:"));
    cbRemindBeforeTimeAmount = Parts::NewLeadTimeAmountCombo(tsGeneral);
    cbRemindBeforeTimeUnit = Parts::NewControl<QComboBox>(tsGeneral, "cbRemindBeforeTimeUnit");
    cbRemindBeforeKind = Parts::NewControl<QComboBox>(tsGeneral, "cbRemindBeforeKind");
    actRemindSoundFile = new QAction(QStringLiteral("Sound Sett&ing..."), this);
    actRemindSoundFile->setObjectName(QStringLiteral("actRemindSoundFile"));
    // The action is the one place for this command: the button triggers it and copies its enabled
    // state, so other code enables or disables the action only.
    connect(
        actRemindSoundFile, &QAction::triggered, this, [this] { RunCommand([this] { EditRemindSound(); }); });
    btnRemindSoundFile = Parts::NewControl<QPushButton>(tsGeneral, "btnRemindSoundFile");
    btnRemindSoundFile->setText(actRemindSoundFile->text());
    connect(btnRemindSoundFile, &QPushButton::clicked, actRemindSoundFile, &QAction::trigger);
    connect(actRemindSoundFile, &QAction::changed, this,
        [this] { btnRemindSoundFile->setEnabled(actRemindSoundFile->isEnabled()); });

    // The toggled and currentIndexChanged signals also fire when code sets a control, so loading
    // has to happen with change events off. The amount needs two connections: activated reports a
    // choice from the list, editingFinished a typed number.
    connect(cbRemindFlag, &QCheckBox::toggled, this, &TEditTaskForm::WriteRemind);
    connect(cbRemindBeforeKind, &QComboBox::currentIndexChanged, this, &TEditTaskForm::WriteRemind);
    connect(cbRemindBeforeTimeAmount, &QComboBox::activated, this, &TEditTaskForm::WriteRemind);
    connect(
        cbRemindBeforeTimeAmount->lineEdit(), &QLineEdit::editingFinished, this, &TEditTaskForm::WriteRemind);
    // The unit has its own handler because a new unit also affects the amount, which has to be
    // settled before the reminder is written.
    connect(cbRemindBeforeTimeUnit, &QComboBox::currentIndexChanged, this, &TEditTaskForm::RemindUnitChanged);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(cbRemindFlag);
    // The controls between the check box and the sound button get a layout of their own, so
    // OrderReminderControls can arrange them again after a language change without moving their
    // neighbours.
    reminderRow_ = new QHBoxLayout;
    reminderRow_->setSpacing(8);
    row->addLayout(reminderRow_);
    OrderReminderControls();
    row->addWidget(btnRemindSoundFile);
    row->addStretch(1);
    return row;
}

void TEditTaskForm::BuildToolsMenu()
{
    actToolsSkipOneOccurence = new QAction(QStringLiteral("&Skip One Occurrence"), this);
    actToolsSkipOneOccurence->setObjectName(QStringLiteral("actToolsSkipOneOccurence"));
    // No task is bound yet, so there is no occurrence to skip; UpdateSkipOneOccurrence takes over
    // later.
    actToolsSkipOneOccurence->setEnabled(false);
    connect(actToolsSkipOneOccurence, &QAction::triggered, this,
        [this] { RunCommand([this] { SkipOneOccurrence(); }); });
    // Both insertions go in front of the options command, so the order becomes skip command,
    // separator, options.
    miTools->insertAction(actToolsOptions, actToolsSkipOneOccurence);
    miTools->insertSeparator(actToolsOptions);
    miTools->menuAction()->setVisible(true);
}

const TInfoClass& TEditTaskForm::InfoClass() const
{
    return TTask::ClassType();
}

// The cast is not checked at run time. It relies on the form being registered for, and bound to,
// tasks only, and gives nullptr while no record is bound.
TTask* TEditTaskForm::Task() const
{
    return static_cast<TTask*>(Record());
}

void TEditTaskForm::InitializeControls()
{
    TEditInfoBaseForm::InitializeControls();
    Parts::MakeBold(*lblDueInfo);
    // Filling a combo box changes its current index, which would otherwise run the reminder
    // handlers before any task is loaded.
    DisableChangeEvents();
    FillLists();
    EnableChangeEvents();
    TEventTaskItemLists::FillLabels(TTaskLabel::ClassType(), *cbLabel);
    // Makes the list tall enough to show all labels without scrolling, and at least one row when
    // there are none.
    cbLabel->setMaxVisibleItems(std::max(cbLabel->count(), 1));
    fraAttachment->ShowHotkeys(false);
}

void TEditTaskForm::FillLists()
{
    TEventTaskItemLists::FillTaskStates(*cbState);
    TEventTaskItemLists::FillTexts(*cbCompletionPercent, TEventTaskUtils::CompletionPercents());
    TPriorityItems::FillPriorityItems(*cbPriority);
    TEventTaskItemLists::FillRemindKinds(*cbRemindBeforeKind);
    // No kind until a task's reminder names one: loading then shows "before due date".
    cbRemindBeforeKind->setCurrentIndex(-1);
    TEventTaskItemLists::FillTimeUnits(*cbRemindBeforeTimeUnit);
}

// Names the controls that DisableChangeEvents has to silence: those whose signals run this form's
// own handlers. A new control with such a handler belongs here too, or loading it would count as
// the user's input. The amount's line edit is listed separately because it sends editingFinished
// itself.
void TEditTaskForm::RegisterChangeEvents(TOnChangedEventManager& manager)
{
    for (QObject* control :
        std::initializer_list<QObject*> {cbRemindFlag, cbRemindBeforeKind, cbRemindBeforeTimeAmount,
            cbRemindBeforeTimeAmount->lineEdit(), cbRemindBeforeTimeUnit, cbRecurrenceFlag})
        manager.RegisterEvent(control);
}

void TEditTaskForm::BindRecord()
{
    TEditInfoBaseForm::BindRecord();
    // The old frame holds the previous task's rule. Once it is gone, the next use makes one for
    // the new task.
    FreeRecurrenceFrame();
    TTask& task = *Task();
    // One field can have several handlers: a new due date updates the dates, the due panel and the
    // kind of reminder.
    const auto add = [this, &task](const char* field, void (TEditTaskForm::*method)()) {
        task.AddFieldChangeHandler(QLatin1String(field), TFieldChangeHandler(this, method));
    };
    add("C_RecurrencePattern", &TEditTaskForm::RefreshRecurrencePanel);
    add("C_StartTime", &TEditTaskForm::DatesChanged);
    add("C_EndTime", &TEditTaskForm::DatesChanged);
    add("C_EndTime", &TEditTaskForm::RefreshDuePanel);
    add("C_RemindType", &TEditTaskForm::RemindTypeChanged);
    add("C_StartTime", &TEditTaskForm::SwitchRemindKind);
    add("C_EndTime", &TEditTaskForm::SwitchRemindKind);
    fraContactsCategories->SetInfoObject(&task);
    fraAttachment->SetDataSource(dsInfo);
    // Comes after the handlers are registered and the frames have their data, and before
    // RefreshPanels, so the panels are worked out with the controls already loaded.
    LoadControls();
    RefreshPanels();
}

// Fills the controls that are not bound to a field. Change events are switched on again on failure
// too, as the form would otherwise go on ignoring the user's input; the exception still reaches
// the caller.
void TEditTaskForm::LoadControls()
{
    DisableChangeEvents();
    try {
        LoadRemind();
        cbRecurrenceFlag->setChecked(Task()->IsRecurring());
    } catch (...) {
        EnableChangeEvents();
        throw;
    }
    EnableChangeEvents();
    // Needed as a separate call, because the check box was set with change events off and its own
    // handler did not run.
    UpdateRecurrenceFrameVisibility();
}

// Covers what the task itself does not know yet: a rule edited in the frame but not applied.
// Without a frame nothing can have been edited, and with the box cleared the frame's settings do
// not count.
bool TEditTaskForm::HasOtherChanges() const
{
    return recurrenceFrame_ != nullptr && cbRecurrenceFlag->isChecked()
        && recurrenceFrame_->IsRecurrenceChanged();
}

QWidget* TEditTaskForm::GetFirstControl() const
{
    return edtContent;
}

// The base class goes first so that the value in the focused control is part of the check that
// follows. The rule is applied only if the task or the rule has changed, which leaves an untouched
// task alone.
void TEditTaskForm::PostActiveControl()
{
    TEditInfoBaseForm::PostActiveControl();
    if (Record() != nullptr && (Task()->GetModified() || HasOtherChanges()))
        ApplyRecurrence();
}

// The frame is checked only while the box is ticked, so invalid settings left in a switched-off
// rule do not block saving.
void TEditTaskForm::AfterValidate()
{
    TEditInfoBaseForm::AfterValidate();
    if (recurrenceFrame_ != nullptr && cbRecurrenceFlag->isChecked())
        recurrenceFrame_->ValidateRecurrence();
}

void TEditTaskForm::RecordSaved()
{
    TEditInfoBaseForm::RecordSaved();
    // The saved rule becomes the state to compare with; otherwise HasOtherChanges could go on
    // reporting it as changed.
    if (recurrenceFrame_ != nullptr)
        recurrenceFrame_->TakeSnapshot();
    UpdateSkipOneOccurrence();
}

// The flags can combine several kinds of change; this form reacts to renamed labels only.
void TEditTaskForm::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & ocfTaskLabels)
        TEventTaskItemLists::UpdateLabelNames(TTaskLabel::ClassType(), *cbLabel);
}

// Fills the translated lists again and restores each selection by its index, so every list must
// keep its order and length in all languages. An index of -1, meaning no selection, is restored as
// well. The completion percentages are not refilled here.
void TEditTaskForm::LanguageChanged()
{
    TEditInfoBaseForm::LanguageChanged();
    Parts::MakeBold(*lblDueInfo);
    // Has to be read before the lists are refilled, since the state and priority combos are bound
    // to the task and may mark it as modified.
    const bool wasModified = Record() != nullptr && Task()->GetModified();
    DisableChangeEvents();
    const int state = cbState->currentIndex();
    const int priority = cbPriority->currentIndex();
    const int kind = cbRemindBeforeKind->currentIndex();
    const int unit = cbRemindBeforeTimeUnit->currentIndex();
    TEventTaskItemLists::FillTaskStates(*cbState);
    TPriorityItems::FillPriorityItems(*cbPriority);
    TEventTaskItemLists::FillRemindKinds(*cbRemindBeforeKind);
    TEventTaskItemLists::FillTimeUnits(*cbRemindBeforeTimeUnit);
    cbState->setCurrentIndex(state);
    cbPriority->setCurrentIndex(priority);
    cbRemindBeforeKind->setCurrentIndex(kind);
    cbRemindBeforeTimeUnit->setCurrentIndex(unit);
    EnableChangeEvents();
    // Refilling the lists is no change of the user's.
    if (Record() != nullptr && !wasModified)
        Task()->SetModified(false);
    OrderReminderControls();
    // The panels contain text put together by code, which has to be built again in the new
    // language.
    if (Record() != nullptr)
        RefreshPanels();
}

// The panel's layout has to follow the new size; while the panel is hidden the work is skipped.
void TEditTaskForm::resizeEvent(QResizeEvent* event)
{
    TEditInfoBaseForm::resizeEvent(event);
    if (pnlRecurrenceInfo->isVisibleTo(this))
        LayoutPanels();
}

// Has to run before a task is to be opened, as it links the task class to this form and to the
// frame that lists all its fields. The new form gets the given owner as its Qt parent.
void RegisterTaskEditor()
{
    TEditInfoBaseForm::RegisterEditFormClass(
        TTask::ClassType(), [](QWidget* owner) -> TEditInfoBaseForm* { return new TEditTaskForm(owner); });
    RegisterDetailsFrame<TTaskAllFieldsFrame>(TTask::ClassType());
}
