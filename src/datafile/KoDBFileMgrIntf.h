#pragma once

#include <QString>

#include <functional>

class QObject;
class TKoDBFileBase;
class TMRUFileList;

// The main window as the data-file manager sees it.
class IKoDBFileMgrClient
{
public:
    virtual ~IKoDBFileMgrClient() = default;
    // Most recent first; adding a name moves it to the top.
    virtual TMRUFileList& GetRecentFiles() = 0;
    // The close query of the current page and the open editors; false cancels the command before
    // anything happens.
    virtual bool CanChangeFile() = 0;
    // Releases everything bound to the open file (editors, page, navigators; reminders off).
    virtual void BeforeFileClose() = 0;
    // Shows the newly opened file (start page, reminders on).
    virtual void AfterFileOpen() = 0;
    // Owner of the manager's dialogs; nullptr for the active window.
    virtual QObject* GetOwnerComponent() = 0;
};

// The data-file manager's open and new-file dialogs, as the start-up window runs them; each answers
// false when cancelled.
class IKoFileNameAsker
{
public:
    virtual ~IKoFileNameAsker() = default;
    virtual bool AskOpenFileName(QString& fileName, QObject* owner) = 0;
    virtual bool AskNewFileName(QString& fileName, QObject* owner) = 0;
};

enum class TKoFileDialogKind { Open, Save };

// What a file dialog of the data-file commands shows.
struct TKoFileDialogRequest {
    TKoFileDialogKind Kind = TKoFileDialogKind::Open;
    QString Title; // empty: the dialog's own
    QString Filter; // "Name (*.a)|*.a|..." pairs
    QString DefaultExt; // without its dot
    QString FileName; // proposed; may be empty
};

// The windows and boxes the data-file commands show. The program shows the real windows; tests
// answer them by script. Every operation answers false when the user cancels.
class IKoDBFileDialogs
{
public:
    using TPasswordCheck = std::function<bool(const QString& password)>;

    virtual ~IKoDBFileDialogs() = default;
    virtual bool AskFileName(const TKoFileDialogRequest& request, QString& fileName, QObject* owner) = 0;
    // The password dialog about fileName (displayName shown): it closes only with a password that check
    // accepts, or without check one that test-opens the file with dbFile.
    virtual bool AskPassword(const QString& fileName, const QString& displayName, TKoDBFileBase& dbFile,
        const TPasswordCheck& check, QString& password, QObject* owner)
        = 0;
    // The change-password dialog; closes only when the old password was typed right.
    virtual bool AskNewPassword(
        const QString& oldPassword, int maxPasswordLength, QString& newPassword, QObject* owner)
        = 0;
    // The read-only question: fileName becomes the name to open (the same file made writable, or a
    // writable copy).
    virtual bool AskOpenReadOnlyFile(QString& fileName, QObject* owner) = 0;
    // The start-up window; isNew tells whether a new file was asked for.
    virtual bool AskStartupFile(IKoFileNameAsker& asker, bool& isNew, QString& fileName, QObject* owner) = 0;
    virtual bool AskYesNo(const QString& text) = 0;
    virtual void ShowInformation(const QString& text) = 0;
    // Runs work under the busy cursor; what work raises passes on.
    virtual void RunBusy(const std::function<void()>& work) = 0;
};
