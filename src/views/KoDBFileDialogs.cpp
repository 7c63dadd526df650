/*
 * Puts the data-file commands' questions to the user by handing each one to a dialog, form or
 * message helper. Only the file-name question sets up its dialog here; the others pass their
 * arguments on. An owner arrives as a plain QObject and is turned into a widget before it is used
 * as a parent. Answers come back through reference parameters, and the bool result says whether
 * there is one to use.
 */
#include "KoDBFileDialogs.h"

#include "ChangePasswordFrm.h"
#include "KoMultiLang.h"
#include "LoginFrm.h"
#include "StartupFrm.h"
#include "qrDialogs.h"
#include "qrFormat.h"
#include "qrInformationBox.h"
#include "qrMsgBoxUtils.h"
#include "qrUIUtils.h"

#include <QFileInfo>
#include <QWidget>

namespace
{

// A null owner, or one that is not a widget, gives null, so the window then has no parent.
QWidget* OwnerWidget(QObject* owner)
{
    return qobject_cast<QWidget*>(owner);
}

} // namespace

bool TKoDBFileDialogs::AskFileName(const TKoFileDialogRequest& request, QString& fileName, QObject* owner)
{
    // A request for C:/Data/a.x starts the dialog in C:/Data; a bare file name resolves against
    // the current directory.
    const QString folder
        = request.FileName.isEmpty() ? QString() : QFileInfo(request.FileName).absolutePath();
    TDialogFactory::TDialog dialog = request.Kind == TKoFileDialogKind::Open
        ? TDialogFactory::CreateOpenDialog(OwnerWidget(owner), folder, request.Filter, request.DefaultExt)
        : TDialogFactory::CreateSaveDialog(OwnerWidget(owner), folder, request.Filter, request.DefaultExt);
    if (!request.Title.isEmpty())
        dialog->setWindowTitle(request.Title);
    if (!request.FileName.isEmpty())
        dialog->selectFile(request.FileName);
    // fileName is written only after this test, so a cancelled dialog leaves the caller's value as
    // it was.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    fileName = dialog->selectedFiles().first();
    return true;
}

bool TKoDBFileDialogs::AskPassword(const QString& fileName, const QString& displayName, TKoDBFileBase& dbFile,
    const TPasswordCheck& check, QString& password, QObject* owner)
{
    return TLoginForm::Execute(fileName, password, OwnerWidget(owner), check, displayName, &dbFile);
}

bool TKoDBFileDialogs::AskNewPassword(
    const QString& oldPassword, int maxPasswordLength, QString& newPassword, QObject* owner)
{
    return TChangePasswordForm::Execute(oldPassword, newPassword, OwnerWidget(owner), maxPasswordLength);
}

bool TKoDBFileDialogs::AskOpenReadOnlyFile(QString& fileName, QObject* /*owner*/)
{
    ShowInformation(Format(TKoRSStore::GetInstance()->GetOpenReadOnlyFilePromptFmt(), {fileName}));
    return false;
}

bool TKoDBFileDialogs::AskStartupFile(IKoFileNameAsker& asker, bool& isNew, QString& fileName, QObject* owner)
{
    TStartupForm::Execute(asker, isNew, fileName, OwnerWidget(owner));
    // The form's own outcome is not looked at: a name left empty counts as no choice.
    return !fileName.isEmpty();
}

bool TKoDBFileDialogs::AskYesNo(const QString& text)
{
    return TMsgBoxUtils::AskYesNo(text);
}

void TKoDBFileDialogs::ShowInformation(const QString& text)
{
    TqrInformationBox::Show(text);
}

void TKoDBFileDialogs::RunBusy(const std::function<void()>& work)
{
    TUIUtils::RunWithBusyCursor(work);
}
