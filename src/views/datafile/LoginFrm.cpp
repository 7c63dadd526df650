/*
 * Asks for a data file's password and stays open until it is right or the user cancels. A password
 * is judged in one of three ways: by the caller's check, by comparison with the password of the
 * open file, or by a trial opening. The constructor picks between the last two by whether a file
 * name was given, and accept closes the window only after ValidatePassword agrees.
 */
#include "datafile/LoginFrm.h"

#include "Exception.h"
#include "KoDBFileBase.h"
#include "KoMultiLang.h"
#include "datafile/PasswordFormLayout.h"
#include "dialogs/qrInformationBox.h"
#include "forms/qrUIUtils.h"
#include "qrFormat.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool TLoginForm::Execute(const QString& fileName, QString& password, QWidget* owner, const TCheck& check,
    const QString& displayName, TKoDBFileBase* dbFile)
{
    TLoginForm form(TUIUtils::GetDialogOwner(owner, false), fileName, check, displayName, dbFile);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    password = form.Password();
    return true;
}

bool TLoginForm::ExecuteForOpenFile(QWidget* owner)
{
    QString password;
    // The empty file name makes the form compare with the open file. The typed password is dropped
    // and only the verdict is returned.
    return Execute(QString(), password, owner);
}

TLoginForm::TLoginForm(QWidget* owner, const QString& fileName, const TCheck& check,
    const QString& displayName, TKoDBFileBase* dbFile)
    : TqrBaseForm(owner)
    , lblPrompt(new QLabel(this))
    , lblPasswordTitle(new QLabel(QStringLiteral("&Password:"), this))
    , edtPassword(new QLineEdit(this))
    , btnOk(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , fileName_(fileName)
    , dbFile_(dbFile ? dbFile : TKoDBFileBase::GetInstance())
    , check_(check)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("Password"));
    lblPasswordTitle->setObjectName(QStringLiteral("lblPasswordTitle"));
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    // Without a name the form takes the one from the file object and remembers to compare
    // passwords rather than test an opening.
    if (fileName_.isEmpty()) {
        fileName_ = dbFile_->FileName();
        compareWithOpenFile_ = true;
    }
    // Only the last part of the path is shown, so "/data/plan.x" appears as "plan.x".
    const QString shownName = QFileInfo(displayName.isEmpty() ? fileName_ : displayName).fileName();
    lblPrompt->setText(Format(TKoRSStore::GetInstance()->GetInputPasswordPromptFmt(), {shownName}));
    // Keeps a file name that contains markup characters from being rendered as rich text.
    lblPrompt->setTextFormat(Qt::PlainText);
    edtPassword->setMaxLength(dbFile_->GetMaxPasswordLength());
    TPasswordFormLayout::Arrange(
        this, lblPrompt, {{lblPasswordTitle, edtPassword}}, nullptr, btnOk, btnCancel);
}

QString TLoginForm::Password() const
{
    return edtPassword->text();
}

void TLoginForm::accept()
{
    if (ValidatePassword()) {
        TqrBaseForm::accept();
        return;
    }
    TUIUtils::FocusAndSelectAll(edtPassword);
    TqrInformationBox::Show(TKoRSStore::GetInstance()->GetInvalidPassword());
}

bool TLoginForm::ValidatePassword() const
{
    const QString password = Password();
    // The caller's check comes first and settles the matter, even when the form was set up to
    // compare with the open file.
    if (check_)
        return check_(password);
    if (compareWithOpenFile_)
        return password == dbFile_->Password();
    // The trial opening reports through exceptions: returning normally means the password fits.
    // Handlers are tried in order, so the special case has to stand before the general one, which
    // counts as a failed check.
    try {
        dbFile_->TestOpen(fileName_, password);
        return true;
    } catch (const EKoDBFileNotCloseOK&) {
        // The right password of a file that was not closed properly still opens it.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
