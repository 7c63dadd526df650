#pragma once

#include "OptionsNotificationMgr.h"
#include "editors/EditInfoBaseFrm.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QTabWidget;
class TEditInfoAssociatedInfosFrame;
class TEventTaskAttachmentFrame;
class TqrDBColorImageComboBox;
class TqrDBComboBox;
class TqrDBDateEdit;
class TqrDBEdit;
class TRecurrenceSettingFrame;
class TTask;

// "Task": the editor of tasks. Start and due are dates without times; the reminder runs before the
// start or before the due date; a recurring task may regenerate itself after each completion, and
// Skip One Occurrence moves it to its next occurrence.
class TEditTaskForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditTaskForm(QWidget* owner = nullptr);
    ~TEditTaskForm() override;

    const TInfoClass& InfoClass() const override;
    TTask* Task() const;
    // The recurrence frame, made and loaded on first need.
    TRecurrenceSettingFrame* GetRecurrenceFrame();
    TRecurrenceSettingFrame* ExistingRecurrenceFrame() const { return recurrenceFrame_; }
    // Whether the kind combo leads the reminder row (the language file's TaskReminderCtrlsOrder).
    static bool ReminderKindFirst();

    QTabWidget* pcMain;
    QWidget* tsGeneral;
    QWidget* tsAttachments;
    QWidget* tsRecurrence;
    QWidget* tsComment;
    QWidget* pnlRecurrenceInfo;
    QLabel* lblRecurrenceInfoTitle;
    QLabel* lblRecurrenceInfo;
    QWidget* pnlDueInfo;
    QLabel* lblDueInfo;
    QFrame* sepInfo;
    TqrDBEdit* edtContent;
    TqrDBDateEdit* edtStartDate;
    TqrDBDateEdit* edtEndDate;
    TqrDBComboBox* cbState;
    TqrDBComboBox* cbCompletionPercent;
    TqrDBComboBox* cbPriority;
    TqrDBColorImageComboBox* cbLabel;
    QCheckBox* cbRemindFlag;
    QComboBox* cbRemindBeforeTimeAmount;
    QComboBox* cbRemindBeforeTimeUnit;
    QComboBox* cbRemindBeforeKind;
    QAction* actRemindSoundFile;
    QPushButton* btnRemindSoundFile;
    TEditInfoAssociatedInfosFrame* fraContactsCategories;
    TqrDBRichViewEdit* edtComment1;
    TEventTaskAttachmentFrame* fraAttachment;
    QCheckBox* cbRecurrenceFlag;
    QWidget* pnlRecurrenceSetting;
    TqrDBRichViewEdit* edtComment2;
    QAction* actToolsSkipOneOccurence;

protected:
    void InitializeControls() override;
    void RegisterChangeEvents(TOnChangedEventManager& manager) override;
    QList<TqrDBRichViewEdit*> GetRichViewEdits() const override { return {edtComment1, edtComment2}; }
    void BindRecord() override;
    void PostActiveControl() override;
    void AfterValidate() override;
    void RecordSaved() override;
    QWidget* GetFirstControl() const override;
    bool HasOtherChanges() const override;
    void LanguageChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildGeneralPage();
    QLayout* BuildReminderRow();
    void BuildToolsMenu();
    void FillLists();
    void LoadControls();
    void OptionsChanged(TOptionsChangedFlags flags);

    // reminders (EditTaskFrmPanels.cpp)
    void OrderReminderControls();
    void LoadRemind();
    void WriteRemind();
    void RemindUnitChanged();
    void RemindTypeChanged();
    void SwitchRemindKind();
    void EditRemindSound();
    // panels, recurrence and commands
    void RefreshPanels();
    void RefreshRecurrencePanel();
    void RefreshDuePanel();
    void LayoutPanels();
    void DatesChanged();
    void UpdateRecurrenceFrameVisibility();
    void RecurrenceFlagChanged();
    void ApplyRecurrence();
    bool PageChanged(QWidget* left, QWidget* entered);
    void LoadRecurrenceDefaults(TRecurrenceSettingFrame& frame) const;
    void FreeRecurrenceFrame();
    void UpdateSkipOneOccurrence();
    void SkipOneOccurrence();

    QHBoxLayout* reminderRow_ = nullptr;
    TRecurrenceSettingFrame* recurrenceFrame_ = nullptr;
};

// Files the task editor and the task details pane under the task class.
void RegisterTaskEditor();
