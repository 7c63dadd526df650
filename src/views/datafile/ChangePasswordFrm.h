#pragma once

#include "forms/qrBaseForms.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the old password once and the new one twice; an empty new password removes the protection.
class TChangePasswordForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when closed with OK; newPassword is then the new password.
    static bool Execute(
        const QString& oldPassword, QString& newPassword, QWidget* owner, int maxPasswordLength);

    TChangePasswordForm(QWidget* owner, const QString& oldPassword, int maxPasswordLength);

    QString NewPassword() const;

    void accept() override;

    QLabel* lblOldPasswordTitle;
    QLineEdit* edtOldPassword;
    QLabel* lblNewPasswordTitle;
    QLineEdit* edtNewPassword;
    QLabel* lblConfireNewPasswordTitle;
    QLineEdit* edtConfireNewPassword;
    QLabel* lblTip;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    QString oldPassword_;
};
