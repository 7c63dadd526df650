#pragma once

#include "forms/qrBaseForms.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TInfoObject;

// "Select Group": one group of a record type.
class TSelectFolderForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // Asks for a group and saves a copy of the record, named as a copy, in that group alone; the
    // record itself stays as it was. True when the copy was saved; a failure has been shown.
    static bool CopyToFolder(TInfoObject& record, int folderID, QWidget* owner);

    TSelectFolderForm(QWidget* owner, int infoTypeID, int folderID);

    // The selected group; the null integer when none is selected.
    int SelectedFolderID() const;

    QLabel* lblFolders;
    QTreeWidget* tvFolders;
    QPushButton* btnExpandAll;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
