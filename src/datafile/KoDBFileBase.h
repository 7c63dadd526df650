#pragma once

#include "Exception.h"
#include "KoDBFileSchema.h"

#include <QString>

#include <functional>
#include <memory>

class IDBFileListener;
class TKoPreparedOpen;
class TqrConnectionBase;
class TqrDBContext;

// Failures of the data file's own checks.
class EKoDBFileException : public Exception
{
public:
    using Exception::Exception;
};

// The file was left open by a crash or a kill: "The file was not closed properly.". Callers repair the
// file and open it again.
class EKoDBFileNotCloseOK : public EKoDBFileException
{
public:
    EKoDBFileNotCloseOK();
};

// The open data file: one object at a time, reached as a singleton of the class registered at
// start-up, that owns the connection of the file and the file's context (key generator, schema,
// notifications). The concrete classes give the format's values and how the database is created,
// opened, compacted and re-keyed. Listeners (IDBFileListener, registered with AddListener) hear that a
// file opened, after its name and password are set, and that it is closing, before it is marked as
// closed properly.
class TKoDBFileBase
{
public:
    using TFactory = std::function<std::unique_ptr<TKoDBFileBase>()>;
    // Run before the open file closes (the data-file manager frees its windows there).
    using TBeforeCloseCallback = std::function<void()>;

    TKoDBFileBase();
    // Disconnects an open file without telling anyone: the owner closes the file first (FreeInstance
    // does for the singleton), else the next open finds it not closed properly and repairs it.
    virtual ~TKoDBFileBase();
    TKoDBFileBase(const TKoDBFileBase&) = delete;
    TKoDBFileBase& operator=(const TKoDBFileBase&) = delete;

    // ---- the format's values
    // The file-type GUID stored in C_FileFlag, upper case with braces.
    virtual QString GetFileTypeGUID() const = 0;
    virtual TKoSchemaVersion GetVersion() const = 0;
    // The extension with its dot.
    virtual QString GetDefaultExt() const = 0;
    // The fixed text combined with the user's password for the database password.
    virtual QString GetPasswordSalt() const = 0;
    virtual int GetMaxDBPasswordLength() const = 0;
    // The database password derived from the user's password; not empty for the empty password.
    virtual QString GetDBPassword(const QString& password) const = 0;
    // The numeric key of the first format's per-record scrambling.
    virtual qint32 GetOldScramblerKey() const = 0;
    QString GetDefaultExtNoDot() const;
    // GetMaxDBPasswordLength minus the salt's length: the longest user password.
    int GetMaxPasswordLength() const;

    // ---- the registered class and the singleton
    // Frees the singleton and registers the class of the next one.
    static void SetDBFileClass(TFactory factory);
    static bool HasDBFileClass();
    // A new object of the registered class (not the singleton), for its values or a file opened beside
    // the open one; no registered class is an assertion failure.
    static std::unique_ptr<TKoDBFileBase> CreateOfRegisteredClass();
    // The singleton, made when there is none and create is set (no registered class is an assertion
    // failure); nullptr when there is none and create is not set.
    static TKoDBFileBase* GetInstance(bool create = true);
    // Closes the singleton completely and frees it, as the module's end does.
    static void FreeInstance();
    // Adds the listener once (by its object); removing an absent one does nothing.
    static void AddListener(IDBFileListener* listener);
    static void RemoveListener(IDBFileListener* listener);

    // The extension of manual backups: the registered class's extension followed by "bak" (".morbak"),
    // and the same without the dot.
    static QString GetBackupFileExt();
    static QString GetBackupFileExtNoDot();

    // The file's full name followed by ".attach/"; empty for an empty name. With forceCreate the folder
    // and its parents are created.
    static QString AttachmentFolderOf(const QString& fileName, bool forceCreate);

    // ---- life cycle
    // Creates the file (replacing a file of that name, never the open file or a name that resolves to
    // it) and makes it the open file; a failed creation leaves no file behind and the file open before
    // stays open.
    void New(const QString& fileName, const QString& password, const TBeforeCloseCallback& beforeClose = {});
    // Opens and checks the file, upgrading an earlier revision, and makes it the open file. A file whose
    // head is encrypted is decrypted first and encrypted again when the open fails. Raises
    // EqrDBInvalidPassword, EqrDBInvalidFileFormat, EqrDBFileLocked or EKoDBFileNotCloseOK; the file open
    // before then stays open.
    void Open(const QString& fileName, const QString& password, const TBeforeCloseCallback& beforeClose = {});
    // Open of the prepared file without a password, taking over the connection made and checked on the
    // preparation's thread; raises what the preparation raised, as Open does. A file the preparation left
    // alone (its head encrypted) is opened as Open opens it.
    void Open(TKoPreparedOpen& prepared, const TBeforeCloseCallback& beforeClose = {});
    // The first part of Open without a password, on any thread and on an object of its own: the connection
    // opened on the file and checked (the slow key derivations of the password checks happen here); raises
    // what Open raises. nullptr for a file whose head is encrypted, which only Open decrypts.
    std::unique_ptr<TqrConnectionBase> PrepareConnection(const QString& fileName);
    // Closes the open file: the callback, the listeners, the closed-properly mark, the connection and the
    // context. A transaction still open is rolled back, with a warning in the log, before the mark is
    // written. With finish, and for the
    // singleton only, the head of a protected file is encrypted and the automatic backup written (with a
    // status text for files of 20 MiB or more).
    void Close(bool finish, const TBeforeCloseCallback& beforeClose = {});
    void CloseWithoutFinish(const TBeforeCloseCallback& beforeClose = {});
    // Rolls back a transaction still open (a write cut short by an end from outside) and says in the log
    // that a change was undone; nothing when none is open or the file is closed.
    void AbandonTransaction();
    bool IsOpen() const;

    // ---- operations on a closed file
    // Opens and checks the file and closes it again; raises what Open raises (but decrypts nothing).
    void TestOpen(const QString& fileName, const QString& password);
    // True when the empty password is refused as invalid.
    bool HasPassword(const QString& fileName);
    // True when the file cannot be opened for any reason but a password or an improper close.
    bool IsInvalidFile(const QString& fileName);
    // Gives the file newPassword, re-encrypting the password store; the file is replaced whole or not at all.
    void ChangePassword(const QString& fileName, const QString& oldPassword, const QString& newPassword);
    // Rebuilds the file, checks it and marks it as closed properly.
    void Repair(const QString& fileName, const QString& oldPassword, const QString& newPassword);

    bool AttachmentFolderExists() const;
    QString GetAttachmentFolder(bool forceCreate) const;

    const QString& FileName() const { return fileName_; }
    const QString& Password() const { return password_; }
    // nullptr while closed.
    TqrConnectionBase* Connection() const { return connection_.get(); }
    TqrDBContext* Context() const { return context_.get(); }
    bool Exclusive() const { return exclusive_; }
    void SetExclusive(bool value) { exclusive_ = value; }

    // Marks the file's header as closed properly or not; failures are ignored (the mark only tells the
    // next open to repair).
    static void SetCloseOK(TqrConnectionBase& connection, bool value);

protected:
    // A new, unopened connection.
    virtual std::unique_ptr<TqrConnectionBase> CreateConnection() const = 0;
    // Creates a new database under the database password of password, runs build on it, and puts it
    // in place of fileName; a failure leaves no new file.
    virtual void CreateDatabaseFile(const QString& fileName, const QString& password,
        const std::function<void(TqrConnectionBase&)>& build)
        = 0;
    // Opens the connection on the file with the database password of password.
    virtual void Connect(const QString& fileName, const QString& password, TqrConnectionBase& connection);
    // The header checks: file flag, created flag, version (an earlier revision is upgraded in one
    // transaction), closed flag.
    virtual void CheckFile(TqrConnectionBase& connection, const QString& password);
    // Brings a file of an earlier revision of this version up to date; the base does nothing.
    virtual void UpgradeRevision(
        TqrConnectionBase& connection, const TKoSchemaVersion& fileVersion, const QString& password);
    // The tables and default rows of a new file, then what the format adds (the password check).
    virtual void BuildNewFile(TqrConnectionBase& connection, const QString& password);
    // Whole-file operations on a closed file, with the user's and the database passwords.
    virtual void ChangeDBPassword(const QString& fileName, const QString& oldPassword,
        const QString& newPassword, const QString& oldDBPassword, const QString& newDBPassword)
        = 0;
    virtual void RepairDatabase(const QString& fileName, const QString& oldPassword,
        const QString& newPassword, const QString& oldDBPassword, const QString& newDBPassword)
        = 0;

    // A connection opened on the file and checked; freed again on any error.
    std::unique_ptr<TqrConnectionBase> OpenConnection(const QString& fileName, const QString& password);
    bool IsSingleton() const;

private:
    std::unique_ptr<TqrConnectionBase> CreateNew(const QString& fileName, const QString& password);
    void Attach(std::unique_ptr<TqrConnectionBase> connection, const QString& fileName,
        const QString& password, const TBeforeCloseCallback& beforeClose);
    void FinishClosedFile(const QString& fileName, const QString& password) const;

    QString fileName_;
    QString password_;
    std::unique_ptr<TqrConnectionBase> connection_;
    // Goes before the connection it works on.
    std::unique_ptr<TqrDBContext> context_;
    bool exclusive_ = true;
};
