#pragma once

#include "KoDBFileMgrIntf.h"
#include "forms/qrBaseForms.h"

class QLabel;
class QPushButton;

// Shown when no data file could be opened at start: the user opens a file, creates one or leaves.
class TStartupForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // fileName is empty when the window was left with Exit or closed; isNew tells a new file.
    static void Execute(IKoFileNameAsker& manager, bool& isNew, QString& fileName, QWidget* owner);

    TStartupForm(QWidget* owner, IKoFileNameAsker& manager);

    bool IsNew() const { return isNew_; }
    const QString& FileName() const { return fileName_; }

    QLabel* lblPrompt;
    QPushButton* btnOpen;
    QPushButton* btnNew;
    QPushButton* btnExit;

private:
    void OpenClicked();
    void NewClicked();

    IKoFileNameAsker& manager_;
    bool isNew_ = false;
    QString fileName_;
};
