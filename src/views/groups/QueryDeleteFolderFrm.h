#pragma once

#include "forms/qrBaseForms.h"
#include "qrDomainBase.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TFolder;
class TInfoClass;
class TInfoObject;

// "Delete Group" for a group that holds records outside the recycle bin: its records move to
// another group or are deleted, record by record, and then the group goes. An error stops the work
// and is shown; the records done so far stay done, the group stays, and the dialog can be used again.
class TQueryDeleteFolderForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when the group was deleted. A group without such records is only confirmed by a question.
    static bool Execute(int infoTypeID, int folderID, QWidget* owner);

    TQueryDeleteFolderForm(QWidget* owner, int infoTypeID, int folderID);
    ~TQueryDeleteFolderForm() override;

    void accept() override;
    // Ignored while the records are being processed.
    void reject() override;

    QLabel* lblPrompt;
    QRadioButton* rbMoveRecords;
    QTreeWidget* tvFolderList;
    QRadioButton* rbDeleteRecords;
    QLabel* lblProgressPrompt;
    QProgressBar* pbProgress;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The IDs of the record type's records in the group, recycle bin left out.
    static QList<int> RecordIDs(const TInfoClass& infoClass, int folderID);

    void UpdateChoice();
    void SetWorking(bool working);
    void ProcessRecords(const QString& prompt, const std::function<void(TInfoObject&)>& change);
    void MoveRecord(TInfoObject& record, int targetID) const;
    void DeleteRecord(TInfoObject& record) const;

    const TInfoClass& infoClass_;
    TDomainPtr<TFolder> folder_;
    bool working_ = false;
};
