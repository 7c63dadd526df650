/*
 * Answers the data-file manager's questions with Qt windows, keeping no state between calls.
 * Questions for a file name or password return whether there is an answer and pass the answer
 * itself through a reference parameter. Owners arrive as plain QObjects and are narrowed to
 * widgets before a window sees them.
 */
#include "datafile/KoDBFileMgrDialogs.h"

#include "datafile/ChangePasswordFrm.h"
#include "datafile/LoginFrm.h"
#include "datafile/QueryOpenReadOnlyFileFrm.h"
#include "datafile/StartupFrm.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrInformationBox.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"

#include <QFileInfo>
#include <QWidget>

namespace
{

// Gives null for a null owner or one that is not a widget, and the window is then asked for
// without an owner.
QWidget* OwnerWidget(QObject* owner)
{
    return qobject_cast<QWidget*>(owner);
}

} // namespace

bool TKoDBFileMgrDialogs::AskFileName(const TKoFileDialogRequest& request, QString& fileName, QObject* owner)
{
    // A suggested "/data/plan.x" opens the dialog in "/data". With no suggestion the directory
    // stays empty and the choice is left to the dialog.
    const QString initialDir
        = request.FileName.isEmpty() ? QString() : QFileInfo(request.FileName).absolutePath();
    // Any kind other than Open gets a save dialog.
    const TDialogFactory::TDialog dialog = request.Kind == TKoFileDialogKind::Open
        ? TDialogFactory::CreateOpenDialog(OwnerWidget(owner), initialDir, request.Filter, request.DefaultExt)
        : TDialogFactory::CreateSaveDialog(
            OwnerWidget(owner), initialDir, request.Filter, request.DefaultExt);
    if (!request.Title.isEmpty())
        dialog->setWindowTitle(request.Title);
    if (!request.FileName.isEmpty())
        dialog->selectFile(request.FileName);
    // The caller's fileName is replaced only after a confirmed choice, so a cancelled dialog
    // leaves it alone.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    fileName = dialog->selectedFiles().constFirst();
    return true;
}

bool TKoDBFileMgrDialogs::AskPassword(const QString& fileName, const QString& displayName,
    TKoDBFileBase& dbFile, const TPasswordCheck& check, QString& password, QObject* owner)
{
    // The login window prefers the given check to its own tests, and uses dbFile for the length
    // limit in either case.
    return TLoginForm::Execute(fileName, password, OwnerWidget(owner), check, displayName, &dbFile);
}

bool TKoDBFileMgrDialogs::AskNewPassword(
    const QString& oldPassword, int maxPasswordLength, QString& newPassword, QObject* owner)
{
    return TChangePasswordForm::Execute(oldPassword, newPassword, OwnerWidget(owner), maxPasswordLength);
}

bool TKoDBFileMgrDialogs::AskOpenReadOnlyFile(QString& fileName, QObject* owner)
{
    return TQueryOpenReadOnlyFileForm::Execute(fileName, OwnerWidget(owner));
}

bool TKoDBFileMgrDialogs::AskStartupFile(
    IKoFileNameAsker& asker, bool& isNew, QString& fileName, QObject* owner)
{
    TStartupForm::Execute(asker, isNew, fileName, OwnerWidget(owner));
    // The outcome is read from the file name and not from the window's result: an empty name means
    // that no file was chosen.
    return !fileName.isEmpty();
}

bool TKoDBFileMgrDialogs::AskYesNo(const QString& text)
{
    // Also asked at start-up, before any window could own the box.
    return TMsgBoxUtils::AskYesNo(text, 1, nullptr, MsgBoxTaskModal);
}

void TKoDBFileMgrDialogs::ShowInformation(const QString& text)
{
    TqrInformationBox::Show(text);
}

void TKoDBFileMgrDialogs::RunBusy(const std::function<void()>& work)
{
    TUIUtils::RunWithBusyCursor(work);
}
