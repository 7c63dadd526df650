/*
 * Shows a modal dialog that checks the old password against the copy the caller passed in and
 * takes a new one typed twice. The checks sit in the accept override, so the dialog closes as
 * accepted only when both pass. It changes no file itself: Execute hands the new password back,
 * and using it is up to the caller.
 */
#include "datafile/ChangePasswordFrm.h"

#include "KoMultiLang.h"
#include "datafile/PasswordFormLayout.h"
#include "dialogs/qrInformationBox.h"
#include "forms/qrUIUtils.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool TChangePasswordForm::Execute(
    const QString& oldPassword, QString& newPassword, QWidget* owner, int maxPasswordLength)
{
    TChangePasswordForm form(TUIUtils::GetDialogOwner(owner, false), oldPassword, maxPasswordLength);
    // On cancel newPassword keeps the value the caller gave it.
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    newPassword = form.NewPassword();
    return true;
}

TChangePasswordForm::TChangePasswordForm(QWidget* owner, const QString& oldPassword, int maxPasswordLength)
    : TqrBaseForm(owner)
    , lblOldPasswordTitle(new QLabel(QStringLiteral("&Old password:"), this))
    , edtOldPassword(new QLineEdit(this))
    , lblNewPasswordTitle(new QLabel(QStringLiteral("&New password:"), this))
    , edtNewPassword(new QLineEdit(this))
    , lblConfireNewPasswordTitle(new QLabel(QStringLiteral("&Confirm:"), this))
    , edtConfireNewPassword(new QLineEdit(this))
    , lblTip(
          new QLabel(QStringLiteral("Tip: To cancel password protection, please clear the new password box "
                                    "and the confirmation password box."),
              this))
    , btnOk(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , oldPassword_(oldPassword)
{
    setObjectName(QStringLiteral("ChangePasswordForm"));
    setWindowTitle(QStringLiteral("Change Password"));
    const std::pair<const char*, QWidget*> names[] = {{"lblOldPasswordTitle", lblOldPasswordTitle},
        {"edtOldPassword", edtOldPassword}, {"lblNewPasswordTitle", lblNewPasswordTitle},
        {"edtNewPassword", edtNewPassword}, {"lblConfireNewPasswordTitle", lblConfireNewPasswordTitle},
        {"edtConfireNewPassword", edtConfireNewPassword}, {"lblTip", lblTip}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    // The limit holds for the old password box too, so maxPasswordLength must not be shorter than
    // the old password, or it could not be typed in full.
    for (QLineEdit* edit : {edtOldPassword, edtNewPassword, edtConfireNewPassword})
        edit->setMaxLength(maxPasswordLength);
    // The null argument stands where the login window passes its prompt label, as this window has
    // none. The pairs are listed in the order in which accept checks them.
    TPasswordFormLayout::Arrange(this, nullptr,
        {{lblOldPasswordTitle, edtOldPassword}, {lblNewPasswordTitle, edtNewPassword},
            {lblConfireNewPasswordTitle, edtConfireNewPassword}},
        lblTip, btnOk, btnCancel);
}

QString TChangePasswordForm::NewPassword() const
{
    return edtNewPassword->text();
}

// Tests the old password first and reports one problem at a time. Both comparisons are exact, so
// "Key" and "key" differ, while two empty new entries match and give an empty new password.
void TChangePasswordForm::accept()
{
    if (edtOldPassword->text() != oldPassword_) {
        // The box is focused and its text selected before the message appears, so the user can
        // retype as soon as the message is closed.
        TUIUtils::FocusAndSelectAll(edtOldPassword);
        TqrInformationBox::Show(TKoRSStore::GetInstance()->GetInvalidPassword());
    } else if (edtNewPassword->text() != edtConfireNewPassword->text()) {
        TUIUtils::FocusAndSelectAll(edtConfireNewPassword);
        TqrInformationBox::Show(TKoRSStore::GetInstance()->GetPasswordNotSame());
    } else {
        TqrBaseForm::accept();
    }
}
