#pragma once

#include "KoDBFileMgrIntf.h"

// The data-file manager's windows as the program shows them: Qt file dialogs, the password,
// change-password, read-only and start-up windows, and message boxes through the prompter.
class TKoDBFileMgrDialogs : public IKoDBFileDialogs
{
public:
    bool AskFileName(const TKoFileDialogRequest& request, QString& fileName, QObject* owner) override;
    bool AskPassword(const QString& fileName, const QString& displayName, TKoDBFileBase& dbFile,
        const TPasswordCheck& check, QString& password, QObject* owner) override;
    bool AskNewPassword(
        const QString& oldPassword, int maxPasswordLength, QString& newPassword, QObject* owner) override;
    bool AskOpenReadOnlyFile(QString& fileName, QObject* owner) override;
    bool AskStartupFile(IKoFileNameAsker& asker, bool& isNew, QString& fileName, QObject* owner) override;
    bool AskYesNo(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void RunBusy(const std::function<void()>& work) override;
};
