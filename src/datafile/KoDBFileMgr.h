#pragma once

#include "KoDBFileBase.h"
#include "KoDBFileMgrIntf.h"
#include "KoPreparedOpen.h"

#include <QString>

#include <memory>

class TOptions;
class TToBeOpenedKoDBFile;

// The files the start of the program chooses from.
struct TKoStartupFiles {
    QString CommandLineFile; // empty when none was named
    QString DemoFile; // the demo file among the program's read-only data (may not exist)
    QString DemoCopyFolder; // where the user's own copy of the demo is made
    QString DefaultFile; // made when no other file is known
};

// The file commands of the main window: new, open, the choice at start-up, save as, save a copy, back
// up, restore, change password, and the dated automatic backup every complete close makes (installed
// while the manager lives). It talks to the main window through IKoDBFileMgrClient and shows its
// windows through IKoDBFileDialogs. Every command reports its failure in an information box and
// answers false; the file open before stays open unless the command says otherwise.
class TKoDBFileMgr : public IKoFileNameAsker
{
public:
    enum class TRestoreResult : int { Restored = 0, InvalidBackup = 1, PasswordNotGiven = 2, CopyFailed = 3 };

    // Loads the recent-file list from the settings and installs the automatic backup.
    TKoDBFileMgr(IKoDBFileMgrClient& client, IKoDBFileDialogs& dialogs, TOptions& options);
    // Saves the recent-file list and removes the automatic backup; the owner closes the file first.
    ~TKoDBFileMgr() override;
    TKoDBFileMgr(const TKoDBFileMgr&) = delete;
    TKoDBFileMgr& operator=(const TKoDBFileMgr&) = delete;

    // Creates a new, unprotected file and opens it; an empty name asks for one.
    bool New(const QString& fileName);
    // Opens the file (an empty or missing name asks for one), converting a first-format file into a
    // copy first. With the fallback, a file with the current extension that is positively no data file
    // is renamed to its name followed by ".invalid" when a first-format file of the same name lies
    // beside it, which is then opened instead.
    bool Open(const QString& fileName, bool allowOldFormatFallback);
    bool OpenFile(const QString& fileName);
    // The command-line file, a first copy of the demo, the default file or the most recent file, then
    // the start-up window until a file opens; false when the user leaves.
    // prepared: the preparation of the first file's open, taken over when it is of the file opened and no
    // password is needed, else dropped before anything else is opened; nullptr for none.
    bool OpenAtStartup(std::unique_ptr<TKoPreparedOpen> prepared = nullptr);
    bool OpenAtStartup(const TKoStartupFiles& files, std::unique_ptr<TKoPreparedOpen> prepared = nullptr);
    // The existing file the start-up open tries first (making the first copy of the demo); empty when
    // there is none.
    QString StartupFileName();
    bool SaveAs();
    // Copies the open file to a name the user chooses; the copy stays closed. False when the copy failed.
    bool SaveCopyAs();
    // Copies the closed file and its attachment folder to fileName and reopens the file.
    bool BackupTo(const QString& fileName);
    // Replaces the open file's data by the backup's, which takes the open file's password.
    TRestoreResult Restore(const QString& backupFileName);
    bool ChangePassword();

    // The dated copy of a closed file in the settings' automatic-backup folder (TKoAutoBackup); raises
    // when the copy fails.
    static void AutoBackup(const QString& fileName, const TOptions& options);
    static QString GetDefaultFileName();
    // The password check of the file being decrypted.
    bool CheckToBeOpenedPassword(const QString& password);

    // The windows and settings the manager works with, for the dialogs that choose what it copies.
    IKoDBFileDialogs& Dialogs() const { return dialogs_; }
    TOptions& Options() const { return options_; }

    bool AskOpenFileName(QString& fileName, QObject* owner) override;
    bool AskNewFileName(QString& fileName, QObject* owner) override;
    bool AskSaveAsFileName(QString& fileName);
    bool AskSaveCopyFileName(QString& fileName);

private:
    // The open file as a command that closes it remembers it.
    struct TOpenFile {
        QString Name;
        QString Password;
        QString AttachmentFolder; // empty when it has none
    };

    TKoDBFileBase& DBFile() const;
    QObject* Owner() const;
    void BeforeFileClose();
    void ShowMessage(const QString& format, const QVariantList& args);
    bool AskFileName(TKoFileDialogKind kind, const QString& title, const QString& filter,
        const QString& defaultExt, QString& fileName, QObject* owner);
    TOpenFile RememberOpenFile() const;
    // Closes the open file completely (encrypted, backed up) and copies it with its attachments to
    // target; a failed copy answers false, shown when report is set.
    bool CloseAndCopyTo(const TOpenFile& file, const QString& target, bool report);
    // Copies the open file to target as CloseAndCopyTo does and opens it again; false when either fails.
    bool CopyOpenFileTo(const QString& target, bool report);
    // Opens a file the manager closed itself, repairing it when it was not closed properly; a failure
    // is shown and answers false.
    bool Reopen(const QString& fileName, const QString& password);
    bool FinishOpen(const QString& fileName);
    // Asks the password of an encrypted file (false when cancelled) and decrypts it in place; raises
    // when the file cannot be read or decrypted.
    bool DecryptToBeOpened(
        const QString& fileName, const QString& displayName, QString& password, bool& decrypted);
    // Offers the attachments of the folder this file had under its own name elsewhere, then records the
    // file's own folder in its options.
    void TakeFormerAttachments();
    TRestoreResult PrepareBackup(const QString& backupFileName, const QString& temp, QString& password);
    // Tells the user that the file is no backup of this program.
    TRestoreResult RefuseBackup(const QString& backupFileName);
    // The file the start-up open tries first; createIfMissing tells that it is the default file, made
    // when it does not exist.
    QString ChooseStartupFile(const TKoStartupFiles& files, bool& createIfMissing);

    IKoDBFileMgrClient& client_;
    IKoDBFileDialogs& dialogs_;
    TOptions& options_;
    std::unique_ptr<TToBeOpenedKoDBFile> toBeOpened_;
    // Taken over by the first attempt of the next open.
    std::unique_ptr<TKoPreparedOpen> prepared_;
    const TKoDBFileBase::TBeforeCloseCallback beforeClose_;
};
