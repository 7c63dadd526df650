#pragma once

#include "forms/qrBaseForms.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TKoDBFileBase;

// Asks for the password of a data file and accepts only a right one: the check given, else the open
// file's password when the dialog is about the open file, else a test open of the file.
class TLoginForm : public TqrBaseForm
{
    Q_OBJECT

public:
    using TCheck = std::function<bool(const QString& password)>;

    // An empty fileName means the open file. dbFile defaults to the open-file object, displayName to
    // fileName. True when closed with OK; password is then the entered one.
    static bool Execute(const QString& fileName, QString& password, QWidget* owner, const TCheck& check = {},
        const QString& displayName = {}, TKoDBFileBase* dbFile = nullptr);
    // The dialog about the open file, checked against its password.
    static bool ExecuteForOpenFile(QWidget* owner);

    TLoginForm(QWidget* owner, const QString& fileName, const TCheck& check, const QString& displayName,
        TKoDBFileBase* dbFile);

    QString Password() const;

    void accept() override;

    QLabel* lblPrompt;
    QLabel* lblPasswordTitle;
    QLineEdit* edtPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    bool ValidatePassword() const;

    QString fileName_;
    TKoDBFileBase* dbFile_;
    TCheck check_;
    bool compareWithOpenFile_ = false;
};
