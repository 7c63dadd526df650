#pragma once

#include "KoDBFileBase.h"
#include "KoPasswordStoreCipher.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

class TqrConnectionBase;

// A blob of the password store that cannot be decrypted: damaged, or sealed under another password.
class EKoPasswordStoreUnreadable : public EKoDBFileException
{
public:
    EKoPasswordStoreUnreadable();
};

// The plain form of a store: 32-bit little-endian integers and strings (a 32-bit length, then the
// UTF-8 bytes). The buffer is wiped when the stream goes.
class TSerializedPasswordsStream
{
public:
    TSerializedPasswordsStream() = default;
    explicit TSerializedPasswordsStream(QByteArray bytes);
    ~TSerializedPasswordsStream();
    TSerializedPasswordsStream(const TSerializedPasswordsStream&) = delete;
    TSerializedPasswordsStream& operator=(const TSerializedPasswordsStream&) = delete;

    void WriteInteger(qint32 value);
    void WriteString(const QByteArray& text);
    // Raise EKoPasswordStoreUnreadable when the stream ends early. A length not above 0 reads as the
    // empty text; a text ends at its first zero byte.
    qint32 ReadInteger();
    QByteArray ReadString();
    bool AtEnd() const { return position_ >= bytes_.size(); }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    qsizetype position_ = 0;
};

// One of the six maps of the password store: record ID to secret, kept in a blob column of the
// T_FileOptions row, encrypted under a key made from the file's password. Secrets are held as UTF-8
// in buffers wiped when an entry is replaced or removed and when the map goes.
class TKoSerializedPasswords
{
public:
    // An empty map; password is the open file's password, from which the key is made.
    TKoSerializedPasswords(TqrConnectionBase* connection, QString columnName, QString password);
    ~TKoSerializedPasswords();
    TKoSerializedPasswords(const TKoSerializedPasswords&) = delete;
    TKoSerializedPasswords& operator=(const TKoSerializedPasswords&) = delete;

    // The secret of the record; empty when it has none.
    QString GetPassword(int recordID) const;
    void SetPassword(int recordID, const QString& secret);
    void Remove(int recordID);
    void Clear();
    bool IsEmpty() const { return map_.empty(); }

    // The file's password changed: later saves seal the map under a key made from newPassword.
    void SetKeyPassword(const QString& newPassword);

    // Reads the column of the T_FileOptions row; no row, no such column or an empty blob give an
    // empty map. Raises EKoPasswordStoreUnreadable for a blob that cannot be decrypted; the map is
    // empty then and the store must not be saved over it.
    void Load(TqrConnectionBase& connection, const QString& columnName);
    // Writes the sealed map into the column of the T_FileOptions row; without a row nothing is written.
    // Raises EKoPasswordStoreUnreadable after a load that failed.
    void SaveTo(TqrConnectionBase& connection, const QString& columnName);
    // SaveTo with the store's own connection and column.
    void Save();
    // Fills the map from a record column of the first format, whose values are scrambled under
    // scramblerKey: "SELECT C_ID, <column> FROM <table>".
    void LoadFromColumn(TqrConnectionBase& connection, const QString& tableName, const QString& columnName,
        qint32 scramblerKey);

    void LoadFromBlob(const QByteArray& blob);
    QByteArray SaveToBlob();

private:
    TKoPasswordStoreCipher& Cipher();

    TqrConnectionBase* connection_;
    QString columnName_;
    QString password_;
    // The key of the blob last read or written, kept so that a save needs no new derivation.
    std::optional<TKoPasswordStoreCipher> cipher_;
    // Set by a blob that could not be read, so that no save replaces the secrets it still holds.
    bool unreadable_ = false;
    std::map<int, QByteArray> map_;
};
