/*
 * Creates, opens, checks and closes data files and keeps at most one of them as the application's
 * current file. New and Open first obtain a connected file and only then let Attach close the
 * previous one, so a failure before that point leaves the earlier file in use. Only the object
 * held in the registry publishes itself through TKoCurrentDBFile, fires the listeners and runs the
 * finishing work on close; other objects skip those steps. The head of a protected file is
 * decrypted before the engine connects and encrypted again once the connection is gone.
 */
#include "KoDBFileBase.h"

#include "Clock.h"
#include "KoCurrentDBFile.h"
#include "KoDBFileEncryptionFacade.h"
#include "KoDBFileServices.h"
#include "KoDefaultRows.h"
#include "KoMultiLang.h"
#include "KoPreparedOpen.h"
#include "qrDB.h"
#include "qrDBContext.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// Files from this size on are backed up under a status text.
constexpr qint64 largeFileSize = 20971520;

// The factory outlives the instance: FreeInstance drops only the object, so a later GetInstance
// can make a new one of the same class.
struct TRegistry {
    TKoDBFileBase::TFactory factory;
    std::unique_ptr<TKoDBFileBase> instance;
};

TRegistry& registry()
{
    // Built on the first call, so code that runs during static initialisation can register a class
    // without depending on the order of initialisation.
    static TRegistry state;
    return state;
}

EqrDBInvalidFileFormat invalidFileFormat()
{
    return EqrDBInvalidFileFormat(TqrRSStore::GetInstance()->GetInvalidFileFormat());
}

bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath resolves links and relative parts but is empty for a file that does not
    // exist. Without the isEmpty test two missing files would count as the same one.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

TKoSchemaVersion versionOf(const TDataSet& header)
{
    // Needs a row to read from, which is why CheckFile tests IsEmpty before it asks for the
    // version.
    return {header.FieldByName(QStringLiteral("C_MajorVer"))->AsInteger(),
        header.FieldByName(QStringLiteral("C_MinorVer"))->AsInteger(),
        header.FieldByName(QStringLiteral("C_RevisionVer"))->AsInteger()};
}

} // namespace

EKoDBFileNotCloseOK::EKoDBFileNotCloseOK()
    : EKoDBFileException(TKoRSStore::GetInstance()->GetKoDBFileNotCloseOK())
{
}

TKoDBFileBase::TKoDBFileBase() = default;

TKoDBFileBase::~TKoDBFileBase()
{
    // An object opened beside the current file must not unregister that file, hence the comparison
    // with this.
    if (TKoCurrentDBFile::GetDBFile() == this)
        TKoCurrentDBFile::Register(nullptr, nullptr);
    // The context works on the connection, so it is freed while the connection still exists.
    context_.reset();
    if (connection_)
        connection_->Disconnect();
}

QString TKoDBFileBase::GetDefaultExtNoDot() const
{
    return GetDefaultExt().mid(1);
}

int TKoDBFileBase::GetMaxPasswordLength() const
{
    // With a limit of 20 and a salt of 4 characters, the user may type 16.
    return GetMaxDBPasswordLength() - GetPasswordSalt().size();
}

// ---- the registered class and the singleton

void TKoDBFileBase::SetDBFileClass(TFactory factory)
{
    // The old object is closed by its own class before the factory changes.
    FreeInstance();
    registry().factory = std::move(factory);
}

bool TKoDBFileBase::HasDBFileClass()
{
    return static_cast<bool>(registry().factory);
}

std::unique_ptr<TKoDBFileBase> TKoDBFileBase::CreateOfRegisteredClass()
{
    QR_ASSERT(HasDBFileClass());
    return registry().factory();
}

TKoDBFileBase* TKoDBFileBase::GetInstance(bool create)
{
    if (!registry().instance && create)
        registry().instance = CreateOfRegisteredClass();
    return registry().instance.get();
}

void TKoDBFileBase::FreeInstance()
{
    // Close must run while the object is still in the registry: IsSingleton compares against it,
    // and after the reset the listeners, the encryption and the backup would be skipped.
    if (registry().instance)
        registry().instance->Close(true);
    registry().instance.reset();
}

void TKoDBFileBase::AddListener(IDBFileListener* listener)
{
    TKoCurrentDBFile::AddListener(listener);
}

void TKoDBFileBase::RemoveListener(IDBFileListener* listener)
{
    TKoCurrentDBFile::RemoveListener(listener);
}

QString TKoDBFileBase::GetBackupFileExt()
{
    // Asks a temporary object for its extension, so neither the singleton nor an open file is
    // touched; a class must be registered.
    return CreateOfRegisteredClass()->GetDefaultExt() + QStringLiteral("bak");
}

QString TKoDBFileBase::GetBackupFileExtNoDot()
{
    return GetBackupFileExt().mid(1);
}

QString TKoDBFileBase::AttachmentFolderOf(const QString& fileName, bool forceCreate)
{
    if (fileName.isEmpty())
        return {};
    // For "/data/a.mor" this gives "/data/a.mor.attach/", a folder next to the file.
    const QString folder = QFileInfo(fileName).absoluteFilePath() + QStringLiteral(".attach/");
    if (forceCreate)
        QDir().mkpath(folder);
    return folder;
}

bool TKoDBFileBase::IsSingleton() const
{
    return registry().instance.get() == this;
}

// ---- life cycle

void TKoDBFileBase::New(
    const QString& fileName, const QString& password, const TBeforeCloseCallback& beforeClose)
{
    Attach(CreateNew(fileName, password), fileName, password, beforeClose);
}

void TKoDBFileBase::Open(
    const QString& fileName, const QString& password, const TBeforeCloseCallback& beforeClose)
{
    // Remembers whether this call changed the file on disk, so that the handler below encrypts
    // again only what was decrypted here.
    bool decrypted = false;
    // A file that cannot be written cannot be decrypted either; the engine then tells what it is.
    if (QFileInfo(fileName).isWritable()) {
        // The block also ends the life of this object before the engine opens the same file.
        TToBeOpenedKoDBFile file(fileName);
        if (file.IsEncrypted()) {
            if (!file.CheckPassword(password))
                throw EqrDBInvalidPassword(TqrRSStore::GetInstance()->GetInvalidPassword());
            decrypted = file.Decrypt(password);
            if (!decrypted)
                throw invalidFileFormat();
        }
    }
    try {
        Attach(OpenConnection(fileName, password), fileName, password, beforeClose);
    } catch (...) {
        // When OpenConnection failed, unwinding has already destroyed its connection by now.
        // Without this step a failed open would leave a protected file lying decrypted.
        if (decrypted)
            TKoDBFileEncryptionFacade::EncryptFile(fileName, password);
        throw;
    }
}

void TKoDBFileBase::Open(TKoPreparedOpen& prepared, const TBeforeCloseCallback& beforeClose)
{
    // Take hands over the connection. Without one the ordinary Open runs with the empty password,
    // which an encrypted head then puts to CheckPassword.
    std::unique_ptr<TqrConnectionBase> connection = prepared.Take();
    if (!connection) {
        Open(prepared.FileName(), QString(), beforeClose);
        return;
    }
    Attach(std::move(connection), prepared.FileName(), QString(), beforeClose);
}

std::unique_ptr<TqrConnectionBase> TKoDBFileBase::PrepareConnection(const QString& fileName)
{
    // Leaves the registry, the listeners, connection_ and context_ to Attach. The check may still
    // write: a file of an earlier revision is upgraded here, on the calling thread.
    if (QFileInfo(fileName).isWritable() && TToBeOpenedKoDBFile(fileName).IsEncrypted())
        return nullptr;
    return OpenConnection(fileName, QString());
}

void TKoDBFileBase::Attach(std::unique_ptr<TqrConnectionBase> connection, const QString& fileName,
    const QString& password, const TBeforeCloseCallback& beforeClose)
{
    // The previous file closes only now, with the new connection ready, and it gets its full
    // finish: encryption and backup.
    Close(true, beforeClose);
    // From here until Close the header says "not closed properly", so after a crash the next
    // CheckFile raises EKoDBFileNotCloseOK.
    SetCloseOK(*connection, false);
    connection_ = std::move(connection);
    context_ = std::make_unique<TqrDBContext>(*connection_);
    // Listeners may read the password store, which needs the file's name and password.
    fileName_ = fileName;
    password_ = password;
    if (IsSingleton()) {
        // Registered before the listeners fire, so a listener that asks TKoCurrentDBFile already
        // finds the new file and its context.
        TKoCurrentDBFile::Register(this, context_.get());
        TKoCurrentDBFile::FireFileOpened(this);
    }
}

// On a closed object the first block is skipped and the rest only clears members. A repeated call
// does not finish the file twice, because fileName_ is empty by then.
void TKoDBFileBase::Close(bool finish, const TBeforeCloseCallback& beforeClose)
{
    if (connection_ && connection_->IsConnected()) {
        if (beforeClose)
            beforeClose();
        // Listeners run while the connection still works and can use the file. One that raises
        // ends the close here, with the file still open.
        if (IsSingleton())
            TKoCurrentDBFile::FireFileClosing(this);
        // A close that comes in the middle of a write (the program ended from outside during an
        // import) undoes it first: marked inside it, the mark would be undone with it.
        AbandonTransaction();
        SetCloseOK(*connection_, true);
        connection_->Disconnect();
    }
    // Unregistered before the context and connection are freed, so nobody can fetch a pointer to
    // an object about to go.
    if (IsSingleton())
        TKoCurrentDBFile::Register(nullptr, nullptr);
    context_.reset();
    connection_.reset();
    // Copied because the members are cleared before the finishing work: if encryption or backup
    // raises, this object is already in its closed state.
    const QString fileName = fileName_;
    const QString password = password_;
    fileName_.clear();
    password_.clear();
    if (IsSingleton() && finish && !fileName.isEmpty())
        FinishClosedFile(fileName, password);
}

void TKoDBFileBase::AbandonTransaction()
{
    // IsOpen comes first because connection_ may be null.
    if (!IsOpen() || connection_->TransactionLevel() == 0)
        return;
    qWarning().noquote() << "A change under way was undone in" << fileName_;
    connection_->AbandonTransaction();
}

void TKoDBFileBase::CloseWithoutFinish(const TBeforeCloseCallback& beforeClose)
{
    Close(false, beforeClose);
}

void TKoDBFileBase::FinishClosedFile(const QString& fileName, const QString& password) const
{
    // Encryption precedes the backup, so the backup is made from the protected file and not from a
    // readable one.
    if (!password.isEmpty())
        TKoDBFileEncryptionFacade::EncryptFile(fileName, password);
    const TKoDBFileServices::TAutoBackup& backup = TKoDBFileServices::GetAutoBackup();
    if (!backup)
        return;
    IAppStatusShower* status = TKoDBFileServices::GetStatusShower();
    const QFileInfo file(fileName);
    // A file of 20971519 bytes is backed up silently, one of 20971520 under the status text. A
    // missing file still goes to the backup function, without a status.
    if (!status || !file.exists() || file.size() < largeFileSize) {
        backup(fileName);
        return;
    }
    status->ShowStatus(TKoRSStore::GetInstance()->GetAutoBackingUpFilePrompt());
    try {
        backup(fileName);
    } catch (...) {
        // The status text must go on this path too, or it would stay on the screen after a failed
        // backup.
        status->HideStatus();
        throw;
    }
    status->HideStatus();
}

bool TKoDBFileBase::IsOpen() const
{
    return connection_ && connection_->IsConnected();
}

std::unique_ptr<TqrConnectionBase> TKoDBFileBase::CreateNew(const QString& fileName, const QString& password)
{
    // Both the singleton's file and this object's own are compared, since this object may be a
    // second one beside the singleton. Passing false keeps the question from creating a singleton.
    const TKoDBFileBase* open = GetInstance(false);
    if ((open && sameFile(open->FileName(), fileName)) || sameFile(fileName_, fileName))
        throw EqrDBFileLocked(TqrRSStore::GetInstance()->GetDBFileLocked());
    CreateDatabaseFile(fileName, password, [this, &password](TqrConnectionBase& connection) {
        // One transaction: one write to the disk instead of one per statement.
        connection.BeginTrans();
        // The created mark follows the tables and rows within the same transaction, so it is
        // committed only together with a complete build; CheckFile refuses a file without it.
        BuildNewFile(connection, password);
        connection.ExecSQL(
            Format(QStringLiteral("UPDATE T_Common SET C_CreateOK = %s"), {connection.BoolToSQL(true)}));
        connection.CommitTrans();
    });
    std::unique_ptr<TqrConnectionBase> connection = CreateConnection();
    Connect(fileName, password, *connection);
    return connection;
}

void TKoDBFileBase::BuildNewFile(TqrConnectionBase& connection, const QString& /*password*/)
{
    TKoDBFileSchema::CreateTables(connection, GetVersion());
    TKoDefaultRows::Insert(
        connection, GetVersion(), GetFileTypeGUID(), TDateUtils::FromQDateTime(Clock::Current().Now()));
}

std::unique_ptr<TqrConnectionBase> TKoDBFileBase::OpenConnection(
    const QString& fileName, const QString& password)
{
    std::unique_ptr<TqrConnectionBase> connection = CreateConnection();
    Connect(fileName, password, *connection);
    CheckFile(*connection, password);
    return connection;
}

void TKoDBFileBase::Connect(const QString& fileName, const QString& password, TqrConnectionBase& connection)
{
    // exclusive_ is read here, so SetExclusive affects the next connection and not one already
    // open.
    connection.Connect(fileName, GetDBPassword(password), exclusive_);
}

// ---- checks

void TKoDBFileBase::CheckFile(TqrConnectionBase& connection, const QString& password)
{
    try {
        const IDataSetSourcePtr source
            = connection.OpenQuery(QStringLiteral("SELECT * FROM T_Common"), TQueryKind::ReadOnly);
        const TDataSet& header = source->GetDataSet();
        if (header.IsEmpty())
            throw invalidFileFormat();
        const TKoSchemaVersion file = versionOf(header);
        const TKoSchemaVersion ours = GetVersion();
        // With ours at 3.2.5, files of 3.3 and 4.0 are refused. A file of 3.2.9 passes unchanged,
        // 3.2.4 is upgraded below, and 3.1 passes without an upgrade.
        const bool newer = file.Major > ours.Major || (file.Major == ours.Major && file.Minor > ours.Minor);
        if (header.FieldByName(QStringLiteral("C_FileFlag"))->AsString() != GetFileTypeGUID()
            || !header.FieldByName(QStringLiteral("C_CreateOK"))->AsBoolean() || newer)
            throw invalidFileFormat();
        // Read before the upgrade but raised after it, so a file that was not closed properly is
        // brought up to date first and reported then.
        const bool closeOK = header.FieldByName(QStringLiteral("C_CloseOK"))->AsBoolean();
        if (file.Major == ours.Major && file.Minor == ours.Minor && file.Revision < ours.Revision) {
            // A failing step leaves the file at its revision, openable again.
            connection.BeginTrans();
            try {
                // The steps and the new revision number share one transaction; the file can never
                // claim a revision whose steps were undone.
                UpgradeRevision(connection, file, password);
                connection.ExecSQL(
                    Format(QStringLiteral("UPDATE T_Common SET C_RevisionVer = %d"), {ours.Revision}));
                connection.CommitTrans();
            } catch (...) {
                connection.RollbackTrans();
                throw;
            }
        }
        if (!closeOK)
            throw EKoDBFileNotCloseOK();
    } catch (const EqrDBInvalidFileFormat&) {
        throw;
    } catch (const EKoDBFileNotCloseOK&) {
        throw;
    } catch (...) {
        // A missing table or column, a driver error and a failed upgrade all end here as an
        // invalid format. The two handlers above keep their own types because callers tell them
        // apart.
        throw invalidFileFormat();
    }
}

void TKoDBFileBase::UpgradeRevision(
    TqrConnectionBase& /*connection*/, const TKoSchemaVersion& /*fileVersion*/, const QString& /*password*/)
{
}

void TKoDBFileBase::SetCloseOK(TqrConnectionBase& connection, bool value)
{
    // Attach calls this on each open, so a failure passed on would stop a file that cannot be
    // written from being opened at all.
    try {
        connection.ExecSQL(
            Format(QStringLiteral("UPDATE T_Common SET C_CloseOK = %s"), {connection.BoolToSQL(value)}));
    } catch (...) {
        // The mark only tells the next open to repair the file.
    }
}

// ---- operations on a closed file

void TKoDBFileBase::TestOpen(const QString& fileName, const QString& password)
{
    if (QFileInfo(fileName).isWritable()) {
        TToBeOpenedKoDBFile file(fileName);
        if (file.IsEncrypted()) {
            // An encrypted file is judged by its password alone; checking its header would mean
            // decrypting it on disk.
            if (!file.CheckPassword(password))
                throw EqrDBInvalidPassword(TqrRSStore::GetInstance()->GetInvalidPassword());
            return;
        }
    }
    // The closed mark stays as it was found, since only Attach clears it.
    OpenConnection(fileName, password)->Disconnect();
}

// False does not mean that the file opens: a damaged or improperly closed one answers false as
// well.
bool TKoDBFileBase::HasPassword(const QString& fileName)
{
    try {
        TestOpen(fileName, QString());
        return false;
    } catch (const EqrDBInvalidPassword&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool TKoDBFileBase::IsInvalidFile(const QString& fileName)
{
    try {
        TestOpen(fileName, QString());
        return false;
    } catch (const EqrDBInvalidPassword&) {
        return false;
    } catch (const EKoDBFileNotCloseOK&) {
        // An improperly closed file can be repaired, so it does not count as invalid.
        return false;
    } catch (...) {
        return true;
    }
}

void TKoDBFileBase::ChangePassword(
    const QString& fileName, const QString& oldPassword, const QString& newPassword)
{
    // The concrete class gets both forms: the user's passwords and the database passwords derived
    // from them.
    ChangeDBPassword(
        fileName, oldPassword, newPassword, GetDBPassword(oldPassword), GetDBPassword(newPassword));
}

void TKoDBFileBase::Repair(const QString& fileName, const QString& oldPassword, const QString& newPassword)
{
    RepairDatabase(
        fileName, oldPassword, newPassword, GetDBPassword(oldPassword), GetDBPassword(newPassword));
}

bool TKoDBFileBase::AttachmentFolderExists() const
{
    return !fileName_.isEmpty() && QFileInfo(AttachmentFolderOf(fileName_, false)).isDir();
}

QString TKoDBFileBase::GetAttachmentFolder(bool forceCreate) const
{
    // With no file open the name is empty, so the result is empty and nothing is created, even
    // with forceCreate.
    return AttachmentFolderOf(fileName_, forceCreate);
}
