#pragma once

#include "qrDomainBase.h"

#include <QString>

#include <memory>

class QRadioButton;
class TDataSet;
class TGridViewSetting;
class TInfoClass;
class TInfoViewDataSet;
class TViewSetting;

// The four record ranges of export and printing over their radio buttons: the current view, the
// current group, the group with all its subgroups, and all records outside the recycle bin. The
// data set and view setting of a group or all-records range are made when the range is first asked
// for after the choice changed, and kept until it changes again.
class TInfoRecordRangeSelectionController
{
public:
    // groupID may be the null integer; viewDataSet and viewSetting may be null. The caller keeps
    // them alive as long as the controller.
    TInfoRecordRangeSelectionController(QRadioButton* viewButton, QRadioButton* groupButton,
        QRadioButton* subgroupsButton, QRadioButton* allButton, int infoTypeID, int groupID,
        TDataSet* viewDataSet, const TGridViewSetting* viewSetting);
    ~TInfoRecordRangeSelectionController();

    // The chosen range's layout (may be null for the view range) and rows.
    const TGridViewSetting* GetGridSetting();
    TDataSet* GetDataSet();
    QString GetRangeCaption() const;
    void DisableChoice();
    const TInfoClass& InfoClass() const { return infoClass_; }

    // The all-records caption in sentence case with an accelerator ("&All contacts").
    static QString AllRecordsCaption(const QString& caption);

private:
    QRadioButton* CheckedButton() const;
    void Update();
    // The records of a group range or of all records, in place of the view's.
    void ReadRange(QRadioButton* checked);

    QRadioButton* viewButton_;
    QRadioButton* groupButton_;
    QRadioButton* subgroupsButton_;
    QRadioButton* allButton_;
    const TInfoClass& infoClass_;
    int infoTypeID_;
    int groupID_;
    TDataSet* viewDataSet_;
    const TGridViewSetting* viewSetting_;
    QRadioButton* lastButton_ = nullptr;
    TDomainPtr<TViewSetting> ownSetting_;
    std::unique_ptr<TInfoViewDataSet> ownDataSet_;
};
