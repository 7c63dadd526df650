#pragma once

#include "forms/qrBaseForms.h"
#include "qrDomainBase.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TFolder;

// "Move Group": a new parent for a group, chosen among the groups that are neither the group itself
// nor below it; the "Groups" root stands for the top level.
class TMoveFolderForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when the group was moved; newParentID is then its new parent, the null integer for the top.
    static bool Execute(int folderID, int& newParentID, QWidget* owner);

    TMoveFolderForm(QWidget* owner, int folderID);
    ~TMoveFolderForm() override;

    int NewParentID() const;
    void accept() override;

    QLabel* lblPrompt;
    QPushButton* btnExpandAll;
    QTreeWidget* tvFolders;
    QLabel* lblNote;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    // OK only where no child of the chosen node has the group's name.
    void UpdateOkButton();
    void ExpandAll();

    TDomainPtr<TFolder> folder_;
};
