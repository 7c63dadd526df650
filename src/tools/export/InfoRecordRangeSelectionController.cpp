/*
 * Turns the choice among four radio buttons into a data set and a grid layout. The getters call
 * Update, which compares the checked button with the one last served and reads new records only
 * when it differs. For the view range the caller's own pointers are handed back; for the other
 * ranges the controller owns what it returns.
 */
#include "export/InfoRecordRangeSelectionController.h"

#include "Exception.h"
#include "lists/InfoViewDataSet.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/FolderUtils.h"
#include "records/GridViewSetting.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSetting.h"

#include <QRadioButton>

namespace
{

// Checked here because the result initialises a reference member, which cannot be null.
const TInfoClass& RangeInfoClass(int infoTypeID)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    QR_ASSERT(infoClass != nullptr);
    return *infoClass;
}

} // namespace

TInfoRecordRangeSelectionController::TInfoRecordRangeSelectionController(QRadioButton* viewButton,
    QRadioButton* groupButton, QRadioButton* subgroupsButton, QRadioButton* allButton, int infoTypeID,
    int groupID, TDataSet* viewDataSet, const TGridViewSetting* viewSetting)
    : viewButton_(viewButton)
    , groupButton_(groupButton)
    , subgroupsButton_(subgroupsButton)
    , allButton_(allButton)
    , infoClass_(RangeInfoClass(infoTypeID))
    , infoTypeID_(infoTypeID)
    , groupID_(groupID)
    , viewDataSet_(viewDataSet)
    , viewSetting_(viewSetting)
{
    allButton_->setText(AllRecordsCaption(infoClass_.GetAllInfosCaption()));
    groupButton_->setEnabled(groupID_ != NullInteger);
    subgroupsButton_->setEnabled(groupID_ != NullInteger);
    viewButton_->setEnabled(viewDataSet_ != nullptr);
    // The narrowest range available is preselected: the view if there is one, then the group, and
    // all records when neither exists.
    if (viewButton_->isEnabled())
        viewButton_->setChecked(true);
    else if (groupButton_->isEnabled())
        groupButton_->setChecked(true);
    else
        allButton_->setChecked(true);
}

TInfoRecordRangeSelectionController::~TInfoRecordRangeSelectionController() = default;

// The accelerator goes before the first capital A, else before the first small one, else it is
// appended: Tasks becomes T&asks, and Notes, which has no such letter, becomes Notes(&A).
QString TInfoRecordRangeSelectionController::AllRecordsCaption(const QString& caption)
{
    QString text = TStrUtils::ChangeCase(caption, TLetterCase::FirstUpper);
    qsizetype at = text.indexOf(u'A');
    if (at < 0)
        at = text.indexOf(u'a');
    if (at >= 0)
        text.insert(at, u'&');
    if (!text.contains(u'&'))
        text += QStringLiteral("(&A)");
    return text;
}

QRadioButton* TInfoRecordRangeSelectionController::CheckedButton() const
{
    for (QRadioButton* button : {viewButton_, groupButton_, subgroupsButton_, allButton_}) {
        if (button->isChecked())
            return button;
    }
    return nullptr;
}

void TInfoRecordRangeSelectionController::Update()
{
    QRadioButton* checked = CheckedButton();
    if (checked == lastButton_)
        return;
    // Pointers that the getters gave out for the previous range are invalid from here on, so
    // callers must ask again after a change of choice.
    ownDataSet_.reset();
    ownSetting_.reset();
    // Kept only once the range's records are read: after a failed read the next call tries again
    // instead of answering the view's records for the range chosen.
    lastButton_ = nullptr;
    if (checked != viewButton_ && checked != nullptr)
        ReadRange(checked);
    lastButton_ = checked;
}

void TInfoRecordRangeSelectionController::ReadRange(QRadioButton* checked)
{
    const bool allRecords = checked == allButton_;
    // Made before the data set, because the sort order of the query comes from this setting. All
    // records go with the null group id.
    ownSetting_ = TViewSetting::Create(
        infoTypeID_, allRecords ? vstAllRecords : vstFolder, allRecords ? NullInteger : groupID_, false);
    TInfoViewDataSetParams params;
    params.InfoClass = &infoClass_;
    params.SortText = ownSetting_->GetGridViewSetting().SortInfo()->GetOrderByClause();
    if (allRecords) {
        params.ShowAll = true;
    } else {
        // The group itself is named here; the ids of its descendants are added only for the range
        // with subgroups.
        params.FolderID = groupID_;
        if (checked == subgroupsButton_) {
            params.IncludeSubFolders = true;
            params.SubFolderIDs = TFolderUtils::GetDescendantFolderIDs(infoTypeID_, groupID_, false);
        }
    }
    ownDataSet_ = FindDataSetClass(infoClass_).Create(params);
}

// Either getter may trigger the read; the other then finds the same button checked and uses what
// is there.
const TGridViewSetting* TInfoRecordRangeSelectionController::GetGridSetting()
{
    Update();
    return ownSetting_ ? &ownSetting_->GetGridViewSetting() : viewSetting_;
}

TDataSet* TInfoRecordRangeSelectionController::GetDataSet()
{
    Update();
    return ownDataSet_ ? &ownDataSet_->DataSet() : viewDataSet_;
}

// The button's text as it stands, including any accelerator mark. Unlike the getters it reads no
// records.
QString TInfoRecordRangeSelectionController::GetRangeCaption() const
{
    QRadioButton* checked = CheckedButton();
    return checked ? checked->text() : QString();
}

// A disabled button stays checked, so the getters go on answering for the range chosen before.
void TInfoRecordRangeSelectionController::DisableChoice()
{
    for (QRadioButton* button : {viewButton_, groupButton_, subgroupsButton_, allButton_})
        button->setEnabled(false);
}
