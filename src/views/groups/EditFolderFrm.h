#pragma once

#include "editors/DataEditorBaseFrm.h"
#include "qrDomainBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFolder;

// "Rename Group": the group's name, saved on OK when it is neither empty nor a sibling's.
class TEditFolderForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // True when the user confirmed and the new name was saved.
    static bool Execute(int folderID, QWidget* owner);

    TEditFolderForm(QWidget* owner, int folderID);
    ~TEditFolderForm() override;

    void accept() override;
    TDataCheckOptions GetCheckOptions() const override;
    void FillCtrlFieldMap(TCtrlFieldMap& map) const override;

    QLabel* lblOldName;
    QLabel* stOldName;
    QLabel* lblNewName;
    QLineEdit* edtNewName;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    TDomainPtr<TFolder> folder_;
};
