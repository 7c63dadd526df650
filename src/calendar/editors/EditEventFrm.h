#pragma once

#include "DateTime.h"
#include "OptionsNotificationMgr.h"
#include "editors/EditInfoBaseFrm.h"

class IWritableEventInfo;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TEditInfoAssociatedInfosFrame;
class TEvent;
class TEventItem;
class TEventTaskAttachmentFrame;
class TqrDateEdit;
class TqrDBCheckBox;
class TqrDBColorImageComboBox;
class TqrDBComboBox;
class TqrDBEdit;
class TRecurrenceSettingFrame;

// "Event": the editor of calendar events. It edits a whole event (series mode) or, opened with an
// occurrence's scheduled date-time as key, one occurrence of a recurring event through its
// changed-occurrence row (occurrence mode), which is saved with the event.
class TEditEventForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditEventForm(QWidget* owner = nullptr);
    ~TEditEventForm() override;

    const TInfoClass& InfoClass() const override;
    bool IsModified() override;
    bool IsNewRecord() const override;
    QString GetRecordTitle() const override;

    TEvent* Event() const;
    // The changed occurrence in occurrence mode, else nullptr.
    TEventItem* Occurrence() const { return occurrence_; }
    bool IsOccurrenceMode() const { return !TDateUtils::IsNullDate(scheduled_); }
    // The recurrence frame, made and loaded on first need.
    TRecurrenceSettingFrame* GetRecurrenceFrame();
    TRecurrenceSettingFrame* ExistingRecurrenceFrame() const { return recurrenceFrame_; }

    TDataSource* dsEventItem;
    QTabWidget* pcMain;
    QWidget* tsGeneral;
    QWidget* tsAttachments;
    QWidget* tsRecurrence;
    QWidget* tsComment;
    QWidget* pnlRecurrenceInfo;
    QLabel* lblRecurrenceInfoTitle;
    QLabel* lblRecurrenceInfo;
    QWidget* pnlOverdueInfo;
    QLabel* lblOverdueInfo;
    QWidget* pnlTimeInfo;
    TqrDBEdit* edtContent;
    TqrDBComboBox* edtPlace;
    TqrDateEdit* edtStartDate;
    QComboBox* cbStartTime;
    TqrDateEdit* edtEndDate;
    QComboBox* cbEndTime;
    TqrDBCheckBox* cbWholeDayFlag;
    TqrDBColorImageComboBox* cbLabel;
    TqrDBComboBox* cbPriority;
    QCheckBox* cbRemindFlag;
    QComboBox* cbRemindBeforeTimeAmount;
    QComboBox* cbRemindBeforeTimeUnit;
    QAction* actRemindSoundFile;
    QPushButton* btnRemindSoundFile;
    TEditInfoAssociatedInfosFrame* fraContactsCategories;
    TqrDBRichViewEdit* edtComment1;
    TEventTaskAttachmentFrame* fraAttachment;
    QCheckBox* cbRecurrenceFlag;
    QWidget* pnlRecurrenceSetting;
    TqrDBRichViewEdit* edtComment2;

protected:
    void InitializeControls() override;
    void RegisterChangeEvents(TOnChangedEventManager& manager) override;
    QList<TqrDBRichViewEdit*> GetRichViewEdits() const override { return {edtComment1, edtComment2}; }
    void BindRecord() override;
    void RecordInitialized() override;
    void RecordReloaded() override;
    void PostActiveControl() override;
    void AfterValidate() override;
    void RecordSaved() override;
    void DeleteRecord() override;
    QWidget* GetFirstControl() const override;
    // The date edits stand for the start and end columns, which no control is bound to.
    TDataCheckOptions GetCheckOptions() const override;
    void FillCtrlFieldMap(TCtrlFieldMap& map) const override;
    bool HasOtherChanges() const override;
    // An occurrence shares the series' links: they change only in series mode.
    bool LinksEditable() const override;
    void LanguageChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildGeneralPage();
    void BuildOtherPages();
    IWritableEventInfo& Edited() const;
    TDomainObject& EditedObject() const;
    void RegisterFieldHandlers(TDomainObject& object, bool withPattern);
    void EditOccurrenceAt(TDateTime scheduled);
    void OccurrenceDestroyed(TDomainObject* object);
    void RefreshCaption();
    void LoadControls();
    void OptionsChanged(TOptionsChangedFlags flags);

    // times (EditEventFrmTimes.cpp)
    void ShowStart();
    void ShowEnd();
    void ShowTimes();
    void WriteStart();
    void WriteEnd();
    void StartChanged();
    void EndChanged();
    void WholeDayChanged();
    void UpdateTimeComboVisibility();
    void CorrectWholeDayEnd();
    // reminders
    void LoadRemind();
    void WriteRemind();
    void RemindUnitChanged();
    void RemindTypeChanged();
    void SwitchRemindUnit();
    void EditRemindSound();
    // panels and recurrence
    void RefreshPanels();
    void RefreshOverdue();
    void RefreshRecurrencePanel();
    void PatternChanged();
    void UpdateRecurrenceFrameVisibility();
    void LoadRecurrenceDefaults(TRecurrenceSettingFrame& frame);
    void RecurrenceFlagChanged();
    void ApplyRecurrence();
    // Leaving the recurrence page applies a valid rule; an invalid one keeps the user there.
    bool PageChanged(QWidget* left, QWidget* entered);
    void LayoutPanels();
    void FreeRecurrenceFrame();

    TEventItem* occurrence_ = nullptr;
    TDateTime scheduled_ = NullDate;
    TRecurrenceSettingFrame* recurrenceFrame_ = nullptr;
};

void RegisterEventEditor();
