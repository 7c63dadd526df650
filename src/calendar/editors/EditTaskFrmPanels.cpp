// The task editor's reminder row, the panels of its general page, its recurrence page and Skip One
// Occurrence.
#include "Clock.h"
#include "KoMultiLang.h"
#include "editors/EditTaskFrm.h"
#include "editors/EventTaskAttachmentFram.h"
#include "editors/EventTaskEditorParts.h"
#include "editors/EventTaskSoundSettingFrm.h"
#include "editors/RecurrenceSettingFram.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/TaskRecurrenceInfo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace
{

using Parts = TEventTaskEditorParts;

// The kind the combo shows; before the due date while it shows none.
TRemindType SelectedRemindKind(const QComboBox& kinds)
{
    return kinds.currentIndex() < 0 ? rmtBeforeEnd : static_cast<TRemindType>(kinds.currentData().toInt());
}

} // namespace

// ---- reminders

bool TEditTaskForm::ReminderKindFirst()
{
    const TqrMultiLang* multiLang = TqrMultiLang::GetInstance(false);
    if (multiLang == nullptr)
        return false;
    // Taken as a Boolean of its low byte, as the language files have always written it (in practice 1).
    const int order
        = multiLang->ReadGeneralValue(QStringLiteral("TaskReminderCtrlsOrder"), QStringLiteral("0")).toInt();
    return (order & 0xFF) != 0;
}

void TEditTaskForm::OrderReminderControls()
{
    QList<QWidget*> order {cbRemindBeforeTimeAmount, cbRemindBeforeTimeUnit, cbRemindBeforeKind};
    if (ReminderKindFirst())
        order = {cbRemindBeforeKind, cbRemindBeforeTimeAmount, cbRemindBeforeTimeUnit};
    for (QWidget* control : order)
        reminderRow_->removeWidget(control);
    for (QWidget* control : order)
        reminderRow_->addWidget(control);
    setTabOrder(cbRemindFlag, order[0]);
    setTabOrder(order[0], order[1]);
    setTabOrder(order[1], order[2]);
    setTabOrder(order[2], btnRemindSoundFile);
}

void TEditTaskForm::LoadRemind()
{
    const TTask& task = *Task();
    const TRemindType type = task.GetRemindType();
    cbRemindFlag->setChecked(type != rmtNone);
    if (type != rmtNone)
        cbRemindBeforeKind->setCurrentIndex(cbRemindBeforeKind->findData(type));
    else if (cbRemindBeforeKind->currentIndex() < 0)
        cbRemindBeforeKind->setCurrentIndex(cbRemindBeforeKind->findData(rmtBeforeEnd));
    Parts::ShowLeadTime(*cbRemindBeforeTimeAmount, *cbRemindBeforeTimeUnit, task.GetRemindBeforeMinutes());
    RemindTypeChanged();
}

void TEditTaskForm::WriteRemind()
{
    if (Record() == nullptr)
        return;
    TTask& task = *Task();
    task.SetRemindType(cbRemindFlag->isChecked() ? SelectedRemindKind(*cbRemindBeforeKind) : rmtNone);
    task.SetRemindBeforeMinutes(Parts::ReadLeadTime(*cbRemindBeforeTimeAmount, *cbRemindBeforeTimeUnit));
    // An amount that fills a larger unit exactly shows in it: 60 minutes become 1 hour.
    DisableChangeEvents();
    LoadRemind();
    EnableChangeEvents();
}

void TEditTaskForm::RemindUnitChanged()
{
    if (Record() == nullptr)
        return;
    DisableChangeEvents();
    Parts::ResetLeadTimeAmount(*cbRemindBeforeTimeAmount, *cbRemindBeforeTimeUnit);
    EnableChangeEvents();
    WriteRemind();
}

void TEditTaskForm::RemindTypeChanged()
{
    const bool reminds = Record() != nullptr && Task()->GetRemindType() != rmtNone;
    {
        const QSignalBlocker followOnly(cbRemindFlag);
        cbRemindFlag->setChecked(reminds);
    }
    cbRemindBeforeKind->setEnabled(reminds);
    cbRemindBeforeTimeAmount->setEnabled(reminds);
    cbRemindBeforeTimeUnit->setEnabled(reminds);
    actRemindSoundFile->setEnabled(reminds);
}

void TEditTaskForm::SwitchRemindKind()
{
    if (Record() == nullptr)
        return;
    const TTask& task = *Task();
    const bool hasStart = !TDateUtils::IsNullDate(task.GetStartTime());
    const bool hasDue = !TDateUtils::IsNullDate(task.GetEndTime());
    const quint8 kind = SelectedRemindKind(*cbRemindBeforeKind);
    quint8 next = kind;
    if (!hasStart && hasDue && kind == rmtBeforeStart)
        next = rmtBeforeEnd;
    else if (!hasDue && hasStart && kind == rmtBeforeEnd)
        next = rmtBeforeStart;
    // Setting the kind runs its reaction, which writes the reminder.
    if (next != kind)
        cbRemindBeforeKind->setCurrentIndex(cbRemindBeforeKind->findData(next));
}

void TEditTaskForm::EditRemindSound()
{
    TEventTaskSoundSettingForm::Execute(*Task(), this);
}

// ---- panels

void TEditTaskForm::RefreshPanels()
{
    RefreshRecurrencePanel();
    RefreshDuePanel();
}

void TEditTaskForm::RefreshRecurrencePanel()
{
    const TTask& task = *Task();
    const bool recurs = task.IsRecurring();
    pnlRecurrenceInfo->setVisible(recurs);
    if (recurs) {
        const TKoRSStore& texts = *TKoRSStore::GetInstance();
        const QString rule = GetRecurrenceFrame()->GetRecurrenceDescription();
        if (task.IsDueAnchored()) {
            lblRecurrenceInfoTitle->setText(texts.GetTaskRecurrenceOnEndTimeTitle());
            lblRecurrenceInfo->setText(Format(texts.GetDueFmt(), {rule}));
        } else {
            lblRecurrenceInfoTitle->setText(texts.GetTaskRecurrenceOnStartTimeTitle());
            lblRecurrenceInfo->setText(Format(texts.GetStartsFmt(), {rule}));
        }
    }
    UpdateSkipOneOccurrence();
    LayoutPanels();
}

void TEditTaskForm::RefreshDuePanel()
{
    if (Record() == nullptr)
        return;
    const TDateTime due = Task()->GetEndTime();
    const bool hasDue = !TDateUtils::IsNullDate(due);
    pnlDueInfo->setVisible(hasDue);
    if (hasDue)
        lblDueInfo->setText(
            TEventTaskUtils::GetDueText(TDateUtils::FromQDateTime(Clock::Current().Now()), due));
    LayoutPanels();
}

void TEditTaskForm::DatesChanged()
{
    if (Record() != nullptr)
        RefreshRecurrencePanel();
}

void TEditTaskForm::LayoutPanels()
{
    Parts::LayoutRecurrenceInfo({pnlRecurrenceInfo, lblRecurrenceInfoTitle, lblRecurrenceInfo});
    sepInfo->setVisible(pnlRecurrenceInfo->isVisibleTo(tsGeneral) || pnlDueInfo->isVisibleTo(tsGeneral));
}

// ---- recurrence

TRecurrenceSettingFrame* TEditTaskForm::GetRecurrenceFrame()
{
    if (recurrenceFrame_ == nullptr) {
        const TTask& task = *Task();
        recurrenceFrame_ = Parts::NewRecurrenceFrame(*tsRecurrence, *pnlRecurrenceSetting,
            TRecurrenceSettingFrame::TEditMode::Task, [this, &task](TRecurrenceSettingFrame& frame) {
                if (task.IsRecurring())
                    frame.LoadRecurrence(task.GetRecurrenceInfo(), &task);
                else
                    LoadRecurrenceDefaults(frame);
            });
        recurrenceFrame_->setVisible(cbRecurrenceFlag->isChecked());
    }
    return recurrenceFrame_;
}

void TEditTaskForm::LoadRecurrenceDefaults(TRecurrenceSettingFrame& frame) const
{
    // A new rule counts from the day the task does: its start, else its due date, else today.
    const TTask& task = *Task();
    TTaskRecurrenceInfo defaults;
    for (const TDateTime date : {task.GetStartTime(), task.GetEndTime()}) {
        if (!TDateUtils::IsNullDate(date)) {
            defaults.SetRangeStartDate(TDateUtils::DateOf(date));
            break;
        }
    }
    frame.LoadRecurrence(defaults, &defaults);
}

void TEditTaskForm::FreeRecurrenceFrame()
{
    delete recurrenceFrame_;
    recurrenceFrame_ = nullptr;
}

void TEditTaskForm::UpdateRecurrenceFrameVisibility()
{
    if (cbRecurrenceFlag->isChecked())
        GetRecurrenceFrame()->setVisible(true);
    else if (recurrenceFrame_ != nullptr)
        recurrenceFrame_->setVisible(false);
}

void TEditTaskForm::RecurrenceFlagChanged()
{
    Task()->SetModified(true);
    // A rule switched on again for a task without one counts from the task's dates as they are now.
    if (cbRecurrenceFlag->isChecked() && recurrenceFrame_ != nullptr && !Task()->IsRecurring())
        LoadRecurrenceDefaults(*recurrenceFrame_);
    UpdateRecurrenceFrameVisibility();
}

void TEditTaskForm::ApplyRecurrence()
{
    TTask& task = *Task();
    if (recurrenceFrame_ != nullptr && cbRecurrenceFlag->isChecked()) {
        recurrenceFrame_->SaveRecurrence(task.GetRecurrenceInfo(), &task);
        // A series needs a date to count from: without start and due it is due on the rule's start.
        if (TDateUtils::IsNullDate(task.GetStartTime()) && TDateUtils::IsNullDate(task.GetEndTime()))
            task.SetEndTime(task.GetRecurrenceInfo().GetRangeStartDate());
    } else if (!cbRecurrenceFlag->isChecked() && task.IsRecurring()) {
        task.SetRecurrenceType(rtNone);
    }
}

bool TEditTaskForm::PageChanged(QWidget* left, QWidget* entered)
{
    if (left == tsRecurrence && Record() != nullptr) {
        if (!Parts::RecurrenceMayBeLeft(recurrenceFrame_, *cbRecurrenceFlag))
            return false;
        if (Task()->GetModified() || HasOtherChanges())
            ApplyRecurrence();
        RefreshRecurrencePanel();
    }
    fraAttachment->ShowHotkeys(entered == tsAttachments);
    CloseFindDialogs();
    return true;
}

// ---- Skip One Occurrence

void TEditTaskForm::UpdateSkipOneOccurrence()
{
    actToolsSkipOneOccurence->setEnabled(Record() != nullptr && !IsNewRecord() && Task()->IsRecurring());
}

void TEditTaskForm::SkipOneOccurrence()
{
    // The model moves start and due, counts the occurrences down and clears the next reminder; the
    // editor's save writes it.
    Task()->SkipOneOccurrence();
    RefreshPanels();
}
