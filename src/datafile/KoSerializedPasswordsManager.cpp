/*
 * Caches one secret map per kind for the current data file and runs the two conversions that touch
 * all of them. GetStore fills a slot on first use, and closing the current file empties the slots.
 * Reencrypt and MoveRecordSecretsToStore work on temporary stores over the connection they are
 * given and leave the cached ones alone; PasswordChanged is what brings those up to date. The
 * instance is reached by raw pointer from the listeners and the keeper slot, so it must leave both
 * before it is freed.
 */
#include "KoSerializedPasswordsManager.h"

#include "Exception.h"
#include "qrDB.h"

#include <vector>

namespace
{

// Reencrypt walks this list, so a new kind has to be added here, and the range in indexOf and the
// size of stores_ must grow with it.
constexpr std::array allKinds {TKoPasswordStoreKind::Passwords, TKoPasswordStoreKind::SoftRegCodes,
    TKoPasswordStoreKind::EmailIncomingPasswords, TKoPasswordStoreKind::EmailOutgoingPasswords,
    TKoPasswordStoreKind::FTPAccountPasswords, TKoPasswordStoreKind::FavoriteURLPasswords};

// Where each map's secrets lay in the record rows of early revisions.
struct TRecordSecretColumn {
    TKoPasswordStoreKind Kind;
    const char* Table;
    const char* Column;
};

// T_EmailAccount stands here twice because its two secret columns go to separate maps, both keyed
// by the same C_ID.
constexpr std::array recordSecretColumns {
    TRecordSecretColumn {TKoPasswordStoreKind::Passwords, "T_Password", "C_Password"},
    TRecordSecretColumn {TKoPasswordStoreKind::SoftRegCodes, "T_SoftRegCode", "C_RegCode"},
    TRecordSecretColumn {
        TKoPasswordStoreKind::EmailIncomingPasswords, "T_EmailAccount", "C_IncomingPassword"},
    TRecordSecretColumn {
        TKoPasswordStoreKind::EmailOutgoingPasswords, "T_EmailAccount", "C_OutgoingPassword"},
    TRecordSecretColumn {TKoPasswordStoreKind::FTPAccountPasswords, "T_FTPAccount", "C_Password"},
    TRecordSecretColumn {TKoPasswordStoreKind::FavoriteURLPasswords, "T_FavoriteURL", "C_Password"},
};

// Returned by reference so that GetInstance can fill the pointer and FreeInstance can empty it; a
// later GetInstance may then make a new manager.
std::unique_ptr<TKoSerializedPasswordsManager>& instance()
{
    static std::unique_ptr<TKoSerializedPasswordsManager> manager;
    return manager;
}

std::size_t indexOf(TKoPasswordStoreKind kind)
{
    const int number = static_cast<int>(kind);
    // Kinds count from 1 and slots from 0: EmailIncomingPasswords is 3, takes slot 2 and has
    // column C_P3.
    QR_ASSERT(number >= 1 && number <= 6);
    return static_cast<std::size_t>(number - 1);
}

} // namespace

QString PasswordStoreColumn(TKoPasswordStoreKind kind)
{
    return QStringLiteral("C_P%1").arg(indexOf(kind) + 1);
}

TKoSerializedPasswordsManager* TKoSerializedPasswordsManager::GetInstance(bool createIfMissing)
{
    if (!instance() && createIfMissing) {
        instance() = std::make_unique<TKoSerializedPasswordsManager>();
        TKoCurrentDBFile::AddListener(instance().get());
        TKoDBFileServices::SetPasswordStoreKeeper(instance().get());
    }
    return instance().get();
}

void TKoSerializedPasswordsManager::FreeInstance()
{
    if (!instance())
        return;
    TKoCurrentDBFile::RemoveListener(instance().get());
    // A keeper installed by someone else in the meantime stays in place.
    if (TKoDBFileServices::GetPasswordStoreKeeper() == instance().get())
        TKoDBFileServices::SetPasswordStoreKeeper(nullptr);
    instance().reset();
}

TKoSerializedPasswordsManager::TKoSerializedPasswordsManager() = default;
TKoSerializedPasswordsManager::~TKoSerializedPasswordsManager() = default;

TKoSerializedPasswords& TKoSerializedPasswordsManager::GetStore(TKoPasswordStoreKind kind)
{
    std::unique_ptr<TKoSerializedPasswords>& store = stores_[indexOf(kind)];
    if (!store) {
        TqrConnectionBase* connection = TKoCurrentDBFile::GetConnection();
        QR_ASSERT(connection);
        const TKoDBFileBase* dbFile = TKoCurrentDBFile::GetDBFile();
        // Loaded in a local first: if Load raises, the slot stays empty and the next call tries
        // again. A connection without a data file object counts as having no password.
        auto loaded = std::make_unique<TKoSerializedPasswords>(
            connection, PasswordStoreColumn(kind), dbFile ? dbFile->Password() : QString());
        loaded->Load(*connection, PasswordStoreColumn(kind));
        store = std::move(loaded);
    }
    return *store;
}

// Slots still empty need nothing, as GetStore asks the data file for its password when it makes a
// store.
void TKoSerializedPasswordsManager::SetPassword(const QString& password)
{
    for (const auto& store : stores_)
        if (store)
            store->SetKeyPassword(password);
}

// Nothing is saved here, so changes since the last Save are lost, and references handed out by
// GetStore become invalid.
void TKoSerializedPasswordsManager::FreeStores()
{
    for (auto& store : stores_)
        store.reset();
}

void TKoSerializedPasswordsManager::FileOpened(TKoDBFileBase*) { }

void TKoSerializedPasswordsManager::FileClosing(TKoDBFileBase* dbFile)
{
    // The close of a file other than the current one must not drop the current file's maps.
    if (dbFile == TKoCurrentDBFile::GetDBFile())
        FreeStores();
}

void TKoSerializedPasswordsManager::Reencrypt(
    TqrConnectionBase& connection, const QString& oldPassword, const QString& newPassword)
{
    // Every blob is read before any is written, so an unreadable one stops the change with all intact.
    std::vector<std::unique_ptr<TKoSerializedPasswords>> stores;
    for (const TKoPasswordStoreKind kind : allKinds) {
        stores.push_back(
            std::make_unique<TKoSerializedPasswords>(&connection, PasswordStoreColumn(kind), oldPassword));
        stores.back()->Load(connection, PasswordStoreColumn(kind));
    }
    for (const auto& store : stores) {
        // Comes before Save because it drops the cipher that Load kept, which belongs to
        // oldPassword.
        store->SetKeyPassword(newPassword);
        store->Save();
    }
}

void TKoSerializedPasswordsManager::MoveRecordSecretsToStore(
    TqrConnectionBase& connection, const QString& password)
{
    const qint32 scramblerKey = TKoDBFileBase::CreateOfRegisteredClass()->GetOldScramblerKey();
    for (const TRecordSecretColumn& source : recordSecretColumns) {
        const QString column = PasswordStoreColumn(source.Kind);
        TKoSerializedPasswords store(&connection, column, password);
        // Load must come first, since it clears the map. Secrets already in the blob are kept, a
        // row's value wins for the same ID, and an unreadable blob stops the move.
        store.Load(connection, column);
        store.LoadFromColumn(
            connection, QString::fromLatin1(source.Table), QString::fromLatin1(source.Column), scramblerKey);
        store.Save();
    }
    // A second pass, so no record column is emptied until all the stores have been through Save; a
    // failure before that leaves the rows as they were.
    for (const TRecordSecretColumn& source : recordSecretColumns)
        connection.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = NULL")
                               .arg(QString::fromLatin1(source.Table), QString::fromLatin1(source.Column)));
}

// Touches the cached maps only: they keep their secrets and seal under the new key at their next
// save. The blobs in the file are resealed by Reencrypt.
void TKoSerializedPasswordsManager::PasswordChanged(const QString& newPassword)
{
    SetPassword(newPassword);
}
