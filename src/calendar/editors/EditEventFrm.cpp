/*
 * Edits an event, or a single occurrence of a recurring one, on four tab pages. Bound controls
 * work on the object behind a data source; dates, times, reminder and recurrence go through
 * handlers of the form. BindRecord starts on the event itself, and EditOccurrenceAt then turns the
 * form to an occurrence where one is asked for. scheduled_ tells which occurrence that is, while
 * occurrence_ is a borrowed pointer that becomes null when its row is destroyed and is fetched
 * again by the scheduled time after a save or reload.
 */
#include "editors/EditEventFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "controls/qrDBColorImageComboBox.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrDataChecker.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EventTaskAttachmentFram.h"
#include "editors/EventTaskEditorParts.h"
#include "editors/MRUItemsManager.h"
#include "editors/PriorityItems.h"
#include "editors/RecurrenceSettingFram.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "events/EventTaskItemLists.h"
#include "events/EventTaskLabel.h"
#include "events/EventTaskUtils.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "richtext/qrDBRichViewEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

using Parts = TEventTaskEditorParts;

} // namespace

TEditEventForm::TEditEventForm(QWidget* owner)
    : TEditInfoBaseForm(owner)
    , dsEventItem(new TDataSource(this))
    , pcMain(new QTabWidget(pnlClient))
    , tsGeneral(new QWidget)
    , tsAttachments(new QWidget)
    , tsRecurrence(new QWidget)
    , tsComment(new QWidget)
{
    setObjectName(QStringLiteral("EditEventForm"));
    setWindowTitle(QStringLiteral("Event"));
    resize(640, 560);
    dsEventItem->setObjectName(QStringLiteral("dsEventItem"));
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    tsAttachments->setObjectName(QStringLiteral("tsAttachments"));
    tsRecurrence->setObjectName(QStringLiteral("tsRecurrence"));
    tsComment->setObjectName(QStringLiteral("tsComment"));
    BuildGeneralPage();
    BuildOtherPages();
    // The pages were made without a parent; addTab gives them to pcMain, which owns them from here
    // on.
    pcMain->addTab(tsGeneral, QStringLiteral("General"));
    pcMain->addTab(tsAttachments, QStringLiteral("Attachments"));
    pcMain->addTab(tsRecurrence, QStringLiteral("Recurrence"));
    pcMain->addTab(tsComment, QStringLiteral("Comment"));
    auto* layout = new QVBoxLayout(pnlClient);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pcMain);
    new TTabLeaveGuard(
        *pcMain, [this](QWidget* left, QWidget* entered) { return PageChanged(left, entered); });
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TEditEventForm::OptionsChanged);
}

TEditEventForm::~TEditEventForm()
{
    // Passing false keeps the end of the program from making a new manager just to unregister from
    // it.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TEditEventForm::OptionsChanged);
    // The frame is a child widget and is destroyed only after this body, so it is detached from
    // the event first.
    fraContactsCategories->SetInfoObject(nullptr);
    // The occurrence is not owned by the form and may outlive it; a handler left behind would call
    // a form that is gone.
    if (occurrence_ != nullptr)
        occurrence_->RemoveDestroyHandler(
            TDomainObject::TObjectHandler(this, &TEditEventForm::OccurrenceDestroyed));
}

void TEditEventForm::BuildGeneralPage()
{
    auto* page = new QVBoxLayout(tsGeneral);

    const Parts::TRecurrenceInfoPanel recurrenceInfo = Parts::NewRecurrenceInfoPanel(tsGeneral);
    pnlRecurrenceInfo = recurrenceInfo.Panel;
    lblRecurrenceInfoTitle = recurrenceInfo.Title;
    lblRecurrenceInfo = recurrenceInfo.Text;
    lblOverdueInfo = Parts::NewLabel(tsGeneral, "lblOverdueInfo", "Overdue");
    pnlOverdueInfo = Parts::NewNoticePanel(tsGeneral, "pnlOverdueInfo", lblOverdueInfo);
    QFrame* separator = Parts::NewInfoSeparator(tsGeneral);
    page->addWidget(pnlRecurrenceInfo);
    page->addWidget(pnlOverdueInfo);
    page->addWidget(separator);

    auto* grid = new QGridLayout;
    edtContent = Parts::NewControl<TqrDBEdit>(tsGeneral, "edtContent");
    // dsEventItem is pointed at the event by BindRecord and at the occurrence by EditOccurrenceAt,
    // so the same control serves both without being bound again.
    edtContent->Bind(dsEventItem, QStringLiteral("C_Content"));
    edtPlace = Parts::NewControl<TqrDBComboBox>(tsGeneral, "edtPlace");
    edtPlace->setEditable(true);
    edtPlace->Bind(dsEventItem, QStringLiteral("C_Place"));
    grid->addWidget(Parts::NewLabel(tsGeneral, "lblContent", "S&ubject:", edtContent), 0, 0);
    grid->addWidget(edtContent, 0, 1, 1, 3);
    grid->addWidget(Parts::NewLabel(tsGeneral, "lblPlace", "&Location:", edtPlace), 1, 0);
    grid->addWidget(edtPlace, 1, 1, 1, 3);
    page->addLayout(grid);

    pnlTimeInfo = Parts::NewControl<QWidget>(tsGeneral, "pnlTimeInfo");
    edtStartDate = Parts::NewControl<TqrDateEdit>(pnlTimeInfo, "edtStartDate");
    edtEndDate = Parts::NewControl<TqrDateEdit>(pnlTimeInfo, "edtEndDate");
    for (TqrDateEdit* edit : {edtStartDate, edtEndDate}) {
        edit->SetMinDate(TqrDateEditBase::SmallestDate);
        edit->SetMaxDate(TqrDateEditBase::LargestDate);
        edit->SetDateButtons(TqrDateButton::dbToday);
        edit->setMinimumWidth(200);
    }
    cbStartTime = Parts::NewEditableCombo(pnlTimeInfo, "cbStartTime", 90);
    cbEndTime = Parts::NewEditableCombo(pnlTimeInfo, "cbEndTime", 90);
    cbWholeDayFlag = Parts::NewControl<TqrDBCheckBox>(pnlTimeInfo, "cbWholeDayFlag");
    cbWholeDayFlag->setText(QStringLiteral("&All day event"));
    cbWholeDayFlag->Bind(dsEventItem, QStringLiteral("C_WholeDayFlag"));
    auto* times = new QGridLayout(pnlTimeInfo);
    times->setContentsMargins(0, 0, 0, 0);
    times->addWidget(Parts::NewLabel(pnlTimeInfo, "lblStartTime", "Sta&rt time:", edtStartDate), 0, 0);
    times->addWidget(edtStartDate, 0, 1);
    times->addWidget(cbStartTime, 0, 2);
    times->addWidget(cbWholeDayFlag, 0, 3);
    times->addWidget(Parts::NewLabel(pnlTimeInfo, "lblEndTime", "En&d time:", edtEndDate), 1, 0);
    times->addWidget(edtEndDate, 1, 1);
    times->addWidget(cbEndTime, 1, 2);
    // The empty column takes the spare width, which keeps the editors together on the left.
    times->setColumnStretch(4, 1);
    page->addWidget(pnlTimeInfo);

    auto* options = new QGridLayout;
    cbLabel = Parts::NewControl<TqrDBColorImageComboBox>(tsGeneral, "cbLabel");
    cbLabel->SetDataSource(dsEventItem);
    cbLabel->SetDataField(QStringLiteral("C_LabelID"));
    cbLabel->setMinimumWidth(160);
    cbPriority = Parts::NewControl<TqrDBComboBox>(tsGeneral, "cbPriority");
    // Bound to dsInfo and not to dsEventItem: the importance is the series' value even while one
    // occurrence is edited.
    cbPriority->Bind(dsInfo, QStringLiteral("C_Priority"));
    cbRemindFlag = Parts::NewControl<QCheckBox>(tsGeneral, "cbRemindFlag");
    cbRemindFlag->setText(QStringLiteral("Re&mind before:"));
    cbRemindBeforeTimeAmount = Parts::NewLeadTimeAmountCombo(tsGeneral);
    cbRemindBeforeTimeUnit = Parts::NewControl<QComboBox>(tsGeneral, "cbRemindBeforeTimeUnit");
    actRemindSoundFile = new QAction(QStringLiteral("S&ound Setting..."), this);
    actRemindSoundFile->setObjectName(QStringLiteral("actRemindSoundFile"));
    connect(
        actRemindSoundFile, &QAction::triggered, this, [this] { RunCommand([this] { EditRemindSound(); }); });
    btnRemindSoundFile = Parts::NewControl<QPushButton>(tsGeneral, "btnRemindSoundFile");
    btnRemindSoundFile->setText(actRemindSoundFile->text());
    connect(btnRemindSoundFile, &QPushButton::clicked, actRemindSoundFile, &QAction::trigger);
    // The button triggers the action and copies its enabled state, so other code needs to enable
    // or disable only the action.
    connect(actRemindSoundFile, &QAction::changed, this,
        [this] { btnRemindSoundFile->setEnabled(actRemindSoundFile->isEnabled()); });
    options->addWidget(Parts::NewLabel(tsGeneral, "lblLabel", "La&bel:", cbLabel), 0, 0);
    options->addWidget(cbLabel, 0, 1);
    options->addWidget(Parts::NewLabel(tsGeneral, "lblPriority", "&Importance:", cbPriority), 0, 2);
    options->addWidget(cbPriority, 0, 3, 1, 2);
    options->addWidget(cbRemindFlag, 1, 0);
    auto* remindRow = new QHBoxLayout;
    remindRow->addWidget(cbRemindBeforeTimeAmount);
    remindRow->addWidget(cbRemindBeforeTimeUnit);
    options->addLayout(remindRow, 1, 1);
    options->addWidget(btnRemindSoundFile, 1, 3, 1, 2);
    options->setColumnStretch(5, 1);
    page->addLayout(options);

    fraContactsCategories
        = Parts::NewControl<TEditInfoAssociatedInfosFrame>(tsGeneral, "fraContactsCategories");
    page->addWidget(fraContactsCategories);
    edtComment1 = Parts::NewControl<TqrDBRichViewEdit>(tsGeneral, "edtComment1");
    // The attachments have a page of their own.
    edtComment1->SetAllowEditAttachment(false);
    edtComment1->SetDataSource(dsEventItem);
    edtComment1->SetDataField(QStringLiteral("C_Comment"));
    page->addWidget(Parts::NewLabel(tsGeneral, "lblComment1", "Comment&:", edtComment1));
    // The stretch factor gives the page's spare height to the comment.
    page->addWidget(edtComment1, 1);

    connect(edtStartDate, &TqrDateEditBase::DateChanged, this, &TEditEventForm::StartChanged);
    // Typed times count once the user is done with them; a pick from the list counts at once.
    connect(cbStartTime, &QComboBox::activated, this, &TEditEventForm::StartChanged);
    connect(cbStartTime->lineEdit(), &QLineEdit::editingFinished, this, &TEditEventForm::StartChanged);
    connect(edtEndDate, &TqrDateEditBase::DateChanged, this, &TEditEventForm::EndChanged);
    connect(cbEndTime, &QComboBox::activated, this, &TEditEventForm::EndChanged);
    connect(cbEndTime->lineEdit(), &QLineEdit::editingFinished, this, &TEditEventForm::EndChanged);
    // Unlike activated, toggled and currentIndexChanged are also emitted when code sets the value.
    // That is why the loading code puts DisableChangeEvents and EnableChangeEvents around its
    // work.
    connect(cbRemindFlag, &QCheckBox::toggled, this, &TEditEventForm::WriteRemind);
    connect(cbRemindBeforeTimeAmount, &QComboBox::activated, this, &TEditEventForm::WriteRemind);
    connect(cbRemindBeforeTimeAmount->lineEdit(), &QLineEdit::editingFinished, this,
        &TEditEventForm::WriteRemind);
    connect(
        cbRemindBeforeTimeUnit, &QComboBox::currentIndexChanged, this, &TEditEventForm::RemindUnitChanged);
}

void TEditEventForm::BuildOtherPages()
{
    const Parts::TPages pages = Parts::BuildPages(
        *tsAttachments, *tsRecurrence, *tsComment, "T&his event recurs regularly", dsEventItem);
    fraAttachment = pages.Attachments;
    cbRecurrenceFlag = pages.RecurrenceFlag;
    pnlRecurrenceSetting = pages.RecurrenceSetting;
    edtComment2 = pages.Comment;
    connect(cbRecurrenceFlag, &QCheckBox::toggled, this, &TEditEventForm::RecurrenceFlagChanged);
}

const TInfoClass& TEditEventForm::InfoClass() const
{
    return TEvent::ClassType();
}

TEvent* TEditEventForm::Event() const
{
    // Record() can be null, and the cast passes that on, so callers must know that a record is
    // bound before they use the result.
    return static_cast<TEvent*>(Record());
}

// Gives the object that edits are meant for: the occurrence while one is held, otherwise the
// event. A record must be bound, since the event is dereferenced without a check.
IWritableEventInfo& TEditEventForm::Edited() const
{
    if (occurrence_ != nullptr)
        return *occurrence_;
    return *Event();
}

// Makes the same choice as Edited but returns it as a domain object; the two must stay in step.
TDomainObject& TEditEventForm::EditedObject() const
{
    if (occurrence_ != nullptr)
        return *occurrence_;
    return *Event();
}

void TEditEventForm::InitializeControls()
{
    TEditInfoBaseForm::InitializeControls();
    Parts::MakeBold(*lblOverdueInfo);
    AddRecentEntryBox(*edtPlace, TMRUItemsManager::LocationsList);
    TPriorityItems::FillPriorityItems(*cbPriority);
    // Filling the lists is no change of the user's.
    DisableChangeEvents();
    TEventTaskItemLists::FillTexts(*cbStartTime, TEventTaskUtils::HalfHourTimes());
    TEventTaskItemLists::FillTexts(*cbEndTime, TEventTaskUtils::HalfHourTimes());
    TEventTaskItemLists::FillTimeUnits(*cbRemindBeforeTimeUnit);
    EnableChangeEvents();
    TEventTaskItemLists::FillLabels(TEventLabel::ClassType(), *cbLabel);
    // The list opens with all labels in view; the lower limit of 1 covers an empty list.
    cbLabel->setMaxVisibleItems(std::max(cbLabel->count(), 1));
    fraAttachment->ShowHotkeys(false);
}

void TEditEventForm::RegisterChangeEvents(TOnChangedEventManager& manager)
{
    // These controls are not bound to a field. An editable box and its line edit are separate
    // objects with signals of their own, so both are registered.
    for (QObject* control :
        std::initializer_list<QObject*> {edtStartDate, cbStartTime, cbStartTime->lineEdit(), edtEndDate,
            cbEndTime, cbEndTime->lineEdit(), cbRemindFlag, cbRemindBeforeTimeAmount,
            cbRemindBeforeTimeAmount->lineEdit(), cbRemindBeforeTimeUnit, cbRecurrenceFlag})
        manager.RegisterEvent(control);
}

// Lets the form follow changes of the object's fields, whichever control made them. C_WholeDayFlag
// has two handlers, one for the overdue notice and one for the change itself.
void TEditEventForm::RegisterFieldHandlers(TDomainObject& object, bool withPattern)
{
    const auto add = [&object](const QString& field, void (TEditEventForm::*method)(), TEditEventForm* form) {
        object.AddFieldChangeHandler(field, TFieldChangeHandler(form, method));
    };
    add(QStringLiteral("C_StartTime"), &TEditEventForm::RefreshOverdue, this);
    add(QStringLiteral("C_EndTime"), &TEditEventForm::RefreshOverdue, this);
    add(QStringLiteral("C_WholeDayFlag"), &TEditEventForm::RefreshOverdue, this);
    add(QStringLiteral("C_WholeDayFlag"), &TEditEventForm::WholeDayChanged, this);
    add(QStringLiteral("C_RemindType"), &TEditEventForm::RemindTypeChanged, this);
    // The pattern belongs to the event, so an occurrence is registered without it.
    if (withPattern)
        add(QStringLiteral("C_RecurrencePattern"), &TEditEventForm::PatternChanged, this);
}

void TEditEventForm::BindRecord()
{
    TEditInfoBaseForm::BindRecord();
    // The handler must go before the pointer is cleared, as afterwards the old row can no longer
    // be reached. A row destroyed earlier has already set the pointer to null through
    // OccurrenceDestroyed.
    if (occurrence_ != nullptr)
        occurrence_->RemoveDestroyHandler(
            TDomainObject::TObjectHandler(this, &TEditEventForm::OccurrenceDestroyed));
    occurrence_ = nullptr;
    scheduled_ = NullDate;
    FreeRecurrenceFrame();
    TEvent& event = *Event();
    RegisterFieldHandlers(event, true);
    event.BindDataSource(*dsEventItem);
    fraContactsCategories->SetInfoObject(&event);
    fraContactsCategories->SetReadOnly(false);
    // Attachments start on the event's own source; EditOccurrenceAt moves them to dsEventItem.
    fraAttachment->SetDataSource(dsInfo);
    LoadControls();
    RefreshPanels();
    // A new event that already recurs opens on its recurrence page, and GetFirstControl then picks
    // a control there.
    if (IsNewRecord() && event.IsRecurring())
        pcMain->setCurrentWidget(tsRecurrence);
}

void TEditEventForm::LoadControls()
{
    DisableChangeEvents();
    // If loading throws, change events must be switched on again before the exception goes on, or
    // the form would stay deaf to later edits.
    try {
        ShowTimes();
        LoadRemind();
        cbRecurrenceFlag->setChecked(Event()->IsRecurring());
        UpdateTimeComboVisibility();
    } catch (...) {
        EnableChangeEvents();
        throw;
    }
    EnableChangeEvents();
    UpdateRecurrenceFrameVisibility();
}

void TEditEventForm::RecordInitialized()
{
    // A key of type double is the scheduled time of an occurrence. With another key type, or an
    // event that does not recur, the form stays on the event as BindRecord left it.
    if (Key().typeId() == QMetaType::Double && Event() != nullptr && Event()->IsRecurring())
        EditOccurrenceAt(Key().toDouble());
}

void TEditEventForm::RecordReloaded()
{
    // A reload drops the event's changed occurrences; pick this one up again.
    if (IsOccurrenceMode())
        EditOccurrenceAt(scheduled_);
}

// Turns the form to the occurrence scheduled at this time. It runs on opening, after a reload and
// after a save, so it must cope with getting the row it already holds as well as a different one.
void TEditEventForm::EditOccurrenceAt(TDateTime scheduled)
{
    scheduled_ = scheduled;
    TEventItem* item = &Event()->GetChangedOccurrence(scheduled);
    // The same row after a save keeps its handlers; a row made anew gets them.
    if (item != occurrence_) {
        // If the old row kept its handler, its later end would clear the pointer to the new row.
        if (occurrence_ != nullptr)
            occurrence_->RemoveDestroyHandler(
                TDomainObject::TObjectHandler(this, &TEditEventForm::OccurrenceDestroyed));
        occurrence_ = item;
        occurrence_->AddDestroyHandler(
            TDomainObject::TObjectHandler(this, &TEditEventForm::OccurrenceDestroyed));
        RegisterFieldHandlers(*occurrence_, false);
        // The caption shows the occurrence's own subject, so it has to follow that field.
        occurrence_->AddFieldChangeHandler(
            QStringLiteral("C_Content"), TFieldChangeHandler(this, &TEditEventForm::RefreshCaption));
    }
    // From here on the steps run for an unchanged row too, so that a save also refreshes controls,
    // panels and caption.
    occurrence_->BindDataSource(*dsEventItem);
    fraAttachment->SetDataSource(dsEventItem);
    LoadControls();
    RefreshPanels();
    RefreshCaption();
}

void TEditEventForm::RefreshCaption()
{
    // The format takes the record's title first and the caption of its info class second.
    setWindowTitle(Format(TKoRSStore::GetInstance()->GetEditInfoCaptionFmt(),
        {GetRecordTitle(), InfoClass().GetInfoCaption()}));
}

void TEditEventForm::OccurrenceDestroyed(TDomainObject*)
{
    // Only the pointer is dropped; scheduled_ stays, and with it RecordReloaded can fetch the
    // occurrence again.
    occurrence_ = nullptr;
}

bool TEditEventForm::IsModified()
{
    if (Record() == nullptr || !IsOccurrenceMode())
        return TEditInfoBaseForm::IsModified();
    // Brings what is still being typed into the object before the flags are read. Asking whether
    // the form is modified can therefore itself change the record.
    PostActiveControl();
    // The importance and the sound belong to the series even here: their changes are saved too.
    const bool occurrenceChanged = occurrence_ != nullptr && occurrence_->GetModified();
    // The qualified name bypasses virtual dispatch: the flag is read as TEventTaskBase defines it,
    // whatever TEvent may override.
    return occurrenceChanged || Event()->TEventTaskBase::GetModified();
}

bool TEditEventForm::IsNewRecord() const
{
    // The answer is about the occurrence, which can be new although its series was saved long ago.
    if (occurrence_ != nullptr)
        return occurrence_->IsNew();
    return TEditInfoBaseForm::IsNewRecord();
}

QString TEditEventForm::GetRecordTitle() const
{
    if (occurrence_ != nullptr)
        return occurrence_->GetContent();
    return TEditInfoBaseForm::GetRecordTitle();
}

bool TEditEventForm::HasOtherChanges() const
{
    // The recurrence frame is asked for its own changes; they do not count while the recurrence
    // box is unchecked.
    return recurrenceFrame_ != nullptr && cbRecurrenceFlag->isChecked()
        && recurrenceFrame_->IsRecurrenceChanged();
}

TDataCheckOptions TEditEventForm::GetCheckOptions() const
{
    return TEditInfoBaseForm::GetCheckOptions() | dcoCtrlFieldMap;
}

void TEditEventForm::FillCtrlFieldMap(TCtrlFieldMap& map) const
{
    // The date editors are not bound to a data source, so their fields are named here for the data
    // check that GetCheckOptions asks to use this map.
    map.AddItem(edtStartDate, QStringLiteral("C_StartTime"));
    map.AddItem(edtEndDate, QStringLiteral("C_EndTime"));
}

QWidget* TEditEventForm::GetFirstControl() const
{
    // The frame may not exist even on the recurrence page; the subject is then the fallback.
    if (IsNewRecord() && pcMain->currentWidget() == tsRecurrence && recurrenceFrame_ != nullptr)
        return recurrenceFrame_->cbBeginTime;
    return edtContent;
}

void TEditEventForm::PostActiveControl()
{
    TEditInfoBaseForm::PostActiveControl();
    // Without a record there is nothing to write to, and the event would be dereferenced as null.
    if (Record() == nullptr)
        return;
    // The base class posts the active control first, so both steps work on the values as last
    // typed.
    ApplyRecurrence();
    CorrectWholeDayEnd();
}

void TEditEventForm::AfterValidate()
{
    TEditInfoBaseForm::AfterValidate();
    if (!IsOccurrenceMode()) {
        // The recurrence settings are validated only for the series, and only while the box says
        // that the event recurs.
        if (recurrenceFrame_ != nullptr && cbRecurrenceFlag->isChecked())
            recurrenceFrame_->ValidateRecurrence();
        return;
    }
    // An unchanged occurrence is not checked. A failed check is turned into EAbort, so that the
    // caller does not go on as if the data were valid.
    if (occurrence_ != nullptr && occurrence_->GetModified()
        && !TqrDataChecker::CheckObject(
            *occurrence_, this, [](TDomainObject* object) { object->Validate(); }))
        throw EAbort();
}

void TEditEventForm::RecordSaved()
{
    TEditInfoBaseForm::RecordSaved();
    if (recurrenceFrame_ != nullptr)
        recurrenceFrame_->TakeSnapshot();
    if (IsOccurrenceMode()) {
        // Saving may have replaced the row, so it is looked up again by its scheduled time.
        EditOccurrenceAt(scheduled_);
        return;
    }
    // isVisibleTo asks whether the panel would show if the form did, so a form not yet on screen
    // gives the same answer.
    if (pnlTimeInfo->isVisibleTo(this)) {
        DisableChangeEvents();
        ShowTimes();
        EnableChangeEvents();
        // The event has just been saved; showing the times again must not leave it marked as
        // changed.
        Event()->SetModified(false);
    }
}

void TEditEventForm::DeleteRecord()
{
    if (!IsOccurrenceMode()) {
        TEditInfoBaseForm::DeleteRecord();
        return;
    }
    // Only the occurrence's own values go; the occurrence shows the series values again.
    if (occurrence_ == nullptr || occurrence_->IsNew())
        return;
    TEvent& event = *Event();
    // The occurrence is only marked here; saving the event carries the deletion out.
    event.GetSpecialItems().MarkDeleted(*occurrence_);
    event.Save();
}

void TEditEventForm::OptionsChanged(TOptionsChangedFlags flags)
{
    // The flags are bits: ocfEventLabels is 16, so 18 (event labels and contact) refreshes the
    // names, while 34 (task labels and contact) does not.
    if (flags & ocfEventLabels)
        TEventTaskItemLists::UpdateLabelNames(TEventLabel::ClassType(), *cbLabel);
}

void TEditEventForm::LanguageChanged()
{
    TEditInfoBaseForm::LanguageChanged();
    Parts::MakeBold(*lblOverdueInfo);
    DisableChangeEvents();
    // Refilling a list loses its chosen row, so the index is kept and set again. This relies on
    // the lists having the same order in every language.
    const int priority = cbPriority->currentIndex();
    const int unit = cbRemindBeforeTimeUnit->currentIndex();
    TPriorityItems::FillPriorityItems(*cbPriority);
    TEventTaskItemLists::FillTimeUnits(*cbRemindBeforeTimeUnit);
    cbPriority->setCurrentIndex(priority);
    cbRemindBeforeTimeUnit->setCurrentIndex(unit);
    EnableChangeEvents();
    RefreshPanels();
}

void TEditEventForm::resizeEvent(QResizeEvent* event)
{
    TEditInfoBaseForm::resizeEvent(event);
    if (pnlRecurrenceInfo->isVisibleTo(this))
        LayoutPanels();
}

void RegisterEventEditor()
{
    // Registers a factory for TEvent with the base class, so code that opens an editor by info
    // class needs no knowledge of this form. It has to run before the first event is opened.
    TEditInfoBaseForm::RegisterEditFormClass(
        TEvent::ClassType(), [](QWidget* owner) -> TEditInfoBaseForm* { return new TEditEventForm(owner); });
}
