/*
 * Shows one diary entry and keeps its controls, day heading and linked records in step. SetRecord
 * points dsDiary at the entry's data set, or at the list's when there is no entry, and the bound
 * controls read and write through it. Changes of the row arrive in DataChanged, which redraws the
 * heading only when the date may be affected. Option and language changes arrive through listeners
 * that the constructor registers and the destructor removes.
 */
#include "diary/EditDiaryFram.h"

#include "Exception.h"
#include "Options.h"
#include "controls/qrDBControls.h"
#include "diary/DiaryDayTexts.h"
#include "diary/DiaryUtils.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "forms/qrHotkeyUtils.h"
#include "forms/qrUIUtils.h"
#include "qrUtils.h"
#include "richtext/qrDBRichViewEdit.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

const QString kDiaryDateField = QStringLiteral("C_Date");

// Plain text keeps characters in a localized date from being read as markup. The parent owns the
// label.
QLabel* NewDayHeadingLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(QApplication::font("QMenu"));
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

} // namespace

// Members are built in the order of their declaration in the class, so each panel must stay
// declared before the controls that take it as parent.
TEditDiaryFrame::TEditDiaryFrame(QWidget* owner)
    : TInfoCommentFrame(owner)
    , pnlDayInfo(new QWidget(this))
    , lblWeekYearMonthDayInfo(NewDayHeadingLabel(pnlDayInfo, "lblWeekYearMonthDayInfo"))
    , lblWeekNumDayNumInfo(NewDayHeadingLabel(pnlDayInfo, "lblWeekNumDayNumInfo"))
    , pnlDiaryInfo(new QWidget(this))
    , cbIconKind(new TqrDBComboBox(pnlDiaryInfo))
    , lblTitle(new QLabel(QStringLiteral("T&itle:"), pnlDiaryInfo))
    , edtTitle(new TqrDBEdit(pnlDiaryInfo))
    , edtContent(new TqrDBRichViewEdit(pnlDiaryInfo))
    , fraContactsCategories(new TEditInfoAssociatedInfosFrame(pnlDiaryInfo))
    , dsDiary(new TDataSource(this))
{
    setObjectName(QStringLiteral("EditDiaryFrame"));
    pnlDayInfo->setObjectName(QStringLiteral("pnlDayInfo"));
    pnlDiaryInfo->setObjectName(QStringLiteral("pnlDiaryInfo"));
    cbIconKind->setObjectName(QStringLiteral("cbIconKind"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtContent->setObjectName(QStringLiteral("edtContent"));
    fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));
    dsDiary->setObjectName(QStringLiteral("dsDiary"));

    pnlDayInfo->setAutoFillBackground(true);
    pnlDayInfo->setBackgroundRole(QPalette::Mid);
    auto* heading = new QHBoxLayout(pnlDayInfo);
    heading->setContentsMargins(6, 3, 6, 3);
    heading->addWidget(lblWeekYearMonthDayInfo);
    heading->addSpacing(12);
    heading->addWidget(lblWeekNumDayNumInfo);
    heading->addStretch();

    // The list is filled before the box is bound, so the binding meets a complete set of kinds.
    FillIconKinds();
    cbIconKind->setMaxVisibleItems(TUIUtils::GetDropDownRows(kDiaryIconKindCount));
    cbIconKind->setIconSize(QSize(16, 16));
    cbIconKind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbIconKind->Bind(dsDiary, QStringLiteral("C_IconKind"));
    lblTitle->setBuddy(edtTitle);
    edtTitle->Bind(dsDiary, QStringLiteral("C_Title"));
    edtContent->SetToolbarVisible(true);
    edtContent->SetDataSource(dsDiary);
    edtContent->SetDataField(QStringLiteral("C_Content"));

    auto* fields = new QGridLayout(pnlDiaryInfo);
    fields->setContentsMargins(4, 4, 4, 4);
    fields->addWidget(cbIconKind, 0, 0);
    fields->addWidget(lblTitle, 0, 1);
    fields->addWidget(edtTitle, 0, 2);
    fields->addWidget(edtContent, 1, 0, 1, 3);
    fields->addWidget(fraContactsCategories, 2, 0, 1, 3);
    fields->setColumnStretch(2, 1);
    fields->setRowStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlDayInfo);
    layout->addWidget(pnlDiaryInfo, 1);

    ApplyDiaryFont();
    connect(dsDiary, &TDataSource::DataChanged, this, &TEditDiaryFrame::DataChanged);
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TEditDiaryFrame::OptionsChanged);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
    // No data set is attached yet, so this leaves both headings empty.
    UpdateDayInfo();
}

TEditDiaryFrame::~TEditDiaryFrame()
{
    // Asked with false, either singleton may answer null, as can happen at shutdown, and then
    // there is nothing to leave. Otherwise the frame must be removed, or the next notification
    // would call a destroyed object.
    if (TqrMultiLang* languages = TqrMultiLang::GetInstance(false))
        languages->RemoveLanguageChangeListener(this);
    if (TOptionsNotificationMgr* options = TOptionsNotificationMgr::GetInstance(false))
        options->RemoveListener(this, &TEditDiaryFrame::OptionsChanged);
}

void TEditDiaryFrame::SetRecord(TInfoObject* record)
{
    QR_ASSERT(record == nullptr || dynamic_cast<TDiary*>(record) != nullptr);
    // Comes before the early return below: the record can change, for instance to none, while the
    // data set stays the same, and the linked records must still follow.
    fraContactsCategories->SetInfoObject(record);
    // With neither an entry nor a list source the data set is null, which empties the controls.
    // listSource_ is a guarded pointer, so a destroyed source counts as none.
    TDataSet* dataSet = record ? &record->DataSet() : (listSource_ ? listSource_->DataSet() : nullptr);
    if (dataSet == dsDiary->DataSet())
        return;
    if (record == nullptr)
        dsDiary->SetDataSet(dataSet);
    else
        record->BindDataSource(*dsDiary);
    // OptionsChanged reacts to calendar changes only, so a new entry fetches the diary font again
    // here in case the setting has changed since the frame was built.
    if (record != nullptr && record->IsNew())
        ApplyDiaryFont();
    UpdateDayInfo();
}

void TEditDiaryFrame::CommitEdit()
{
    edtContent->CommitEdit();
}

// After the refill the box no longer stands on the row's kind: a row with number 4, Rain, would
// show the first item. Setting the same field name again makes the binding read the row anew. The
// constructor calls this before binding, LanguageChanged after it.
void TEditDiaryFrame::FillIconKinds()
{
    TDiaryUtils::FillIconKinds(cbIconKind);
    // The items came anew: the box shows the row's kind again.
    cbIconKind->DataBinding()->SetDataField(cbIconKind->DataBinding()->DataField());
}

void TEditDiaryFrame::ApplyDiaryFont()
{
    const TFontSetting font = TOptions::GetInstance()->GetDefaultDiaryFont();
    edtContent->SetDefaultFontFrom(font.Font, font.Color);
}

// A null field means that more than one field may have changed, for example after a move to
// another row, so the heading is rebuilt then too. Edits of other fields leave it alone.
void TEditDiaryFrame::DataChanged(TField* field)
{
    if (field == nullptr || field->FieldName().compare(kDiaryDateField, Qt::CaseInsensitive) == 0)
        UpdateDayInfo();
}

// Without a data set, a row, the date field or a date in it, both headings are cleared, so no day
// of an earlier entry stays behind. The tests run in that order because each needs the one before.
// The time of day is cut off before the texts are made.
void TEditDiaryFrame::UpdateDayInfo()
{
    const TDataSet* dataSet = dsDiary->DataSet();
    const TField* date = dataSet && !dataSet->IsEmpty() ? dataSet->FindField(kDiaryDateField) : nullptr;
    if (date == nullptr || date->IsNull()) {
        lblWeekYearMonthDayInfo->clear();
        lblWeekNumDayNumInfo->clear();
        return;
    }
    const TDateTime day = TDateUtils::DateOf(date->AsDateTime());
    lblWeekYearMonthDayInfo->setText(TDiaryDayTexts::GetDateTextWithSpareCalendar(day));
    lblWeekNumDayNumInfo->setText(TDiaryDayTexts::GetWeekAndDayText(day));
}

void TEditDiaryFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    // The first heading carries a second calendar's date, which depends on the calendar options.
    if (flags & ocfCalendar)
        UpdateDayInfo();
}

// The kind names and the day texts are built in code, so they must be made again. New captions can
// bring hotkey markers back, hence the removal is repeated where it was once asked for.
void TEditDiaryFrame::LanguageChanged()
{
    FillIconKinds();
    UpdateDayInfo();
    if (hotkeyMarkersRemoved_)
        RemoveHotkeyMarkers();
}

void TEditDiaryFrame::RemoveHotkeyMarkers()
{
    hotkeyMarkersRemoved_ = true;
    lblTitle->setText(THotkeyUtils::RemoveHotkeyMarkers(lblTitle->text()));
    fraContactsCategories->RemoveHotkeyMarkers();
}
