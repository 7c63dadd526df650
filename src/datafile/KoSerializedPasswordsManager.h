#pragma once

#include "KoCurrentDBFile.h"
#include "KoDBFileServices.h"
#include "KoSerializedPasswords.h"
#include "qrClasses.h"

#include <array>
#include <memory>

// The six maps of the password store; the numbers are those of their columns C_P1 to C_P6.
enum class TKoPasswordStoreKind : int {
    Passwords = 1,
    SoftRegCodes = 2,
    EmailIncomingPasswords = 3,
    EmailOutgoingPasswords = 4,
    FTPAccountPasswords = 5,
    FavoriteURLPasswords = 6,
};

// The column of T_FileOptions that keeps the map.
QString PasswordStoreColumn(TKoPasswordStoreKind kind);

// Hands out the six maps of the open data file, each made and loaded on first use with the file's
// password, and frees them when the file closes. It is also the data file's keeper of the store: it
// re-encrypts the blobs when the file's password changes and moves the secrets of early revisions
// into them.
class TKoSerializedPasswordsManager : public TNoRefInterfacedObject,
                                      public IDBFileListener,
                                      public IKoPasswordStoreKeeper
{
public:
    // The single instance, made when asked (joined to the data-file listeners and installed as the
    // store's keeper).
    static TKoSerializedPasswordsManager* GetInstance(bool createIfMissing = true);
    // Leaves the listeners, uninstalls the keeper and frees the instance.
    static void FreeInstance();

    TKoSerializedPasswordsManager();
    ~TKoSerializedPasswordsManager() override;

    // The map of kind for the open file; raises EKoPasswordStoreUnreadable (and keeps nothing) when
    // its blob cannot be read. No open file is an assertion failure.
    TKoSerializedPasswords& GetStore(TKoPasswordStoreKind kind);
    TKoSerializedPasswords& GetPasswords() { return GetStore(TKoPasswordStoreKind::Passwords); }
    TKoSerializedPasswords& GetSoftRegCodes() { return GetStore(TKoPasswordStoreKind::SoftRegCodes); }
    TKoSerializedPasswords& GetEmailIncomingPasswords()
    {
        return GetStore(TKoPasswordStoreKind::EmailIncomingPasswords);
    }
    TKoSerializedPasswords& GetEmailOutgoingPasswords()
    {
        return GetStore(TKoPasswordStoreKind::EmailOutgoingPasswords);
    }
    TKoSerializedPasswords& GetFTPAccountPasswords()
    {
        return GetStore(TKoPasswordStoreKind::FTPAccountPasswords);
    }
    TKoSerializedPasswords& GetFavoriteURLPasswords()
    {
        return GetStore(TKoPasswordStoreKind::FavoriteURLPasswords);
    }
    // Every map made so far takes password for its later saves.
    void SetPassword(const QString& password);
    void FreeStores();

    void FileOpened(TKoDBFileBase* dbFile) override;
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }
    TqrListenerSide ListenerSide() const override { return TqrListenerSide::Data; }

    void Reencrypt(
        TqrConnectionBase& connection, const QString& oldPassword, const QString& newPassword) override;
    void MoveRecordSecretsToStore(TqrConnectionBase& connection, const QString& password) override;
    void PasswordChanged(const QString& newPassword) override;

private:
    std::array<std::unique_ptr<TKoSerializedPasswords>, 6> stores_;
};
