#pragma once

#include "forms/qrBaseForms.h"
#include "qrDomainNotificationMgr.h"

#include <QSet>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TInfoObject;

// "Select Groups": the groups a record belongs to, one or (with the check boxes on) several. Groups
// made, renamed or deleted meanwhile show up in the tree. The record's group list changes on OK; the
// caller saves the record.
class TSelectFoldersForm : public TqrBaseForm, private IDomainObserver
{
    Q_OBJECT

public:
    // True when the user confirmed with OK and the record's group list was changed.
    static bool Execute(TInfoObject& record, QWidget* owner);

    TSelectFoldersForm(QWidget* owner, TInfoObject& record);
    ~TSelectFoldersForm() override;

    void accept() override;

    QLabel* lblFolders;
    QTreeWidget* tvFolders;
    QPushButton* btnNewFolder;
    QPushButton* btnExpandAll;
    QCheckBox* cbMultipleSelect;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;
    void Observe(bool active);

    void ShowCheckBoxes(bool show);
    QSet<int> CheckedIDs() const;
    void NewFolder();
    void UpdateMultipleSelectEnabled();
    void SortSiblingsOf(QTreeWidgetItem* node);
    void ApplyMultipleChoice();

    TInfoObject& record_;
    int defaultFolderID_;
    // The checked groups while the check boxes are hidden.
    QSet<int> checked_;
};
