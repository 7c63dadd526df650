#pragma once

#include "KoDBFileMgrIntf.h"

// The windows of the data-file commands as the program shows them: the file dialogs, the password and
// change-password windows, the start-up window and the message boxes.
class TKoDBFileDialogs : public IKoDBFileDialogs
{
public:
    bool AskFileName(const TKoFileDialogRequest& request, QString& fileName, QObject* owner) override;
    bool AskPassword(const QString& fileName, const QString& displayName, TKoDBFileBase& dbFile,
        const TPasswordCheck& check, QString& password, QObject* owner) override;
    bool AskNewPassword(
        const QString& oldPassword, int maxPasswordLength, QString& newPassword, QObject* owner) override;
    // Until the read-only question offers its choices, a read-only file is named and not opened.
    bool AskOpenReadOnlyFile(QString& fileName, QObject* owner) override;
    bool AskStartupFile(IKoFileNameAsker& asker, bool& isNew, QString& fileName, QObject* owner) override;
    bool AskYesNo(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void RunBusy(const std::function<void()>& work) override;
};
