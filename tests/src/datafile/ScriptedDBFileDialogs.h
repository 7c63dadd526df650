/*
 * Stands in for the user in tests of opening and creating data files. A test fills the queues in
 * the order in which the windows will come; each window takes the front answer and records what it
 * asked or showed. An empty optional in a queue means that the user cancels, while an empty queue
 * means that the window was not expected.
 */
#pragma once

#include "KoDBFileBase.h"
#include "KoDBFileMgrIntf.h"
#include "KoMultiLang.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace morvallin::test
{

// Answers the manager's windows from queues, as a user would; a window with no answer left fails the
// test. The password dialog keeps asking until an answer passes its check, as the real one does.
class TScriptedDialogs : public IKoDBFileDialogs
{
public:
    std::deque<std::optional<QString>> fileNames;
    std::deque<std::optional<QString>> passwords;
    std::deque<std::optional<QString>> newPasswords;
    std::deque<std::optional<QString>> readOnlyNames;
    // The pair holds whether a new file is wanted, then the file name.
    std::deque<std::optional<std::pair<bool, QString>>> startupChoices;
    std::deque<bool> yesNo;
    std::vector<TKoFileDialogRequest> fileRequests;
    QStringList shown;
    QStringList asked;
    // The files whose password was asked for, with their folders.
    QStringList passwordFiles;

    bool AskFileName(const TKoFileDialogRequest& request, QString& fileName, QObject*) override
    {
        fileRequests.push_back(request);
        return Take(fileNames, "file dialog", fileName);
    }
    bool AskPassword(const QString& fileName, const QString& displayName, TKoDBFileBase& dbFile,
        const TPasswordCheck& check, QString& password, QObject*) override
    {
        // The log shows the name as displayed, without its folder, while passwordFiles keeps the
        // path really used; the two can differ.
        asked.append(QStringLiteral("password for ") + QFileInfo(displayName).fileName());
        passwordFiles.append(fileName);
        // Each refused answer adds one message to shown and takes the next from the queue. With
        // "bad" and "pw" queued and only "pw" accepted, there is one message and the result is
        // true. A cancel ends the loop with false, and so does an exhausted queue, which also
        // fails the test. After a false result, password may still hold the last refused answer.
        while (Take(passwords, "password dialog", password)) {
            // Without a check from the caller, an answer counts as right when the file can be
            // opened with it.
            if (check ? check(password) : TestOpens(dbFile, fileName, password))
                return true;
            shown.append(TKoRSStore::GetInstance()->GetInvalidPassword());
        }
        return false;
    }
    bool AskNewPassword(const QString&, int, QString& newPassword, QObject*) override
    {
        return Take(newPasswords, "change-password dialog", newPassword);
    }
    bool AskOpenReadOnlyFile(QString& fileName, QObject*) override
    {
        return Take(readOnlyNames, "read-only question", fileName);
    }
    bool AskStartupFile(IKoFileNameAsker&, bool& isNew, QString& fileName, QObject*) override
    {
        asked.append(QStringLiteral("start-up window"));
        if (startupChoices.empty()) {
            ADD_FAILURE() << "unexpected start-up window";
            return false;
        }
        const auto choice = startupChoices.front();
        startupChoices.pop_front();
        if (!choice)
            return false;
        isNew = choice->first;
        fileName = choice->second;
        return true;
    }
    bool AskYesNo(const QString& text) override
    {
        asked.append(text);
        // A question nobody expected is answered with No after the failure is noted, so the code
        // under test can go on to its end.
        if (yesNo.empty()) {
            ADD_FAILURE() << "unexpected question " << text.toStdString();
            return false;
        }
        const bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    void ShowInformation(const QString& text) override { shown.append(text); }
    // The work runs at once on the calling thread and is finished on return, which keeps the order
    // of events fixed.
    void RunBusy(const std::function<void()>& work) override { work(); }

private:
    static bool Take(std::deque<std::optional<QString>>& answers, const char* what, QString& value)
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return false;
        }
        // The answer is removed from the queue even when it is a cancel, so the next window gets
        // the next one. In that case value stays as the caller passed it.
        const std::optional<QString> answer = answers.front();
        answers.pop_front();
        if (!answer)
            return false;
        value = *answer;
        return true;
    }
    static bool TestOpens(TKoDBFileBase& dbFile, const QString& fileName, const QString& password)
    {
        try {
            dbFile.TestOpen(fileName, password);
            return true;
        } catch (const EKoDBFileNotCloseOK&) {
            // This exception still counts as a right password. Its handler has to stand before the
            // general one, which would turn it into a refusal.
            return true;
        } catch (const Exception&) {
            return false;
        }
    }
};

} // namespace morvallin::test
