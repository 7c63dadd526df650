#pragma once

#include "editors/DataEditorBaseFrm.h"
#include "qrDomainBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TFolder;

// "New Group": a new group of a record type, at the top level or under a chosen group, saved on OK.
class TNewFolderForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // True and the new group's ID on OK. parentID (the null integer for none) is the proposed parent.
    static bool Execute(int infoTypeID, int parentID, QWidget* owner, int& newID);

    TNewFolderForm(QWidget* owner, int infoTypeID, int parentID);
    ~TNewFolderForm() override;

    int NewID() const;
    void accept() override;
    void FillCtrlFieldMap(TCtrlFieldMap& map) const override;

    QLabel* lblName;
    QLineEdit* edtName;
    QRadioButton* rbGeneralGroup;
    QRadioButton* rbSubGroup;
    QLabel* lblParent;
    QTreeWidget* tvFolders;
    QPushButton* btnExpandAll;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void UpdateParentChoice();
    int ChosenParentID() const;

    TDomainPtr<TFolder> folder_;
};
