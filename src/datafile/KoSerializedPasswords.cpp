/*
 * Keeps one map of secrets in memory and carries it to and from its blob column. Loading runs from
 * column to blob, through the cipher into a stream, and from there into the map; saving goes the
 * same way back. The cipher found while loading is reused for saves until the key password
 * changes. A failed load blocks SaveTo until a later load succeeds, and changes to the map reach
 * the file only through a save.
 */
#include "KoSerializedPasswords.h"

#include "KoMultiLang.h"
#include "qrDB.h"
#include "qrEncryption.h"
#include "qrSecureMemory.h"

#include <QtEndian>

#include <utility>

namespace
{

// The lowest 32-bit value, written as a difference because 2147483648 does not fit an int. It
// leads every saved stream, and loading reads past it without using its value.
constexpr qint32 noInteger = -2147483647 - 1;
const QString optionsQuery = QStringLiteral("SELECT * FROM T_FileOptions");

} // namespace

EKoPasswordStoreUnreadable::EKoPasswordStoreUnreadable()
    : EKoDBFileException(TKoRSStore::GetInstance()->GetPasswordStoreUnreadable())
{
}

TSerializedPasswordsStream::TSerializedPasswordsStream(QByteArray bytes)
    : bytes_(std::move(bytes))
{
}

TSerializedPasswordsStream::~TSerializedPasswordsStream()
{
    SecureWipe(bytes_);
}

void TSerializedPasswordsStream::WriteInteger(qint32 value)
{
    char buffer[sizeof(qint32)];
    qToLittleEndian(value, buffer);
    bytes_.append(buffer, sizeof buffer);
}

void TSerializedPasswordsStream::WriteString(const QByteArray& text)
{
    // The length counts bytes, not characters: "abc" becomes 3, 0, 0, 0 and then its three bytes,
    // seven in all.
    WriteInteger(static_cast<qint32>(text.size()));
    bytes_.append(text);
}

qint32 TSerializedPasswordsStream::ReadInteger()
{
    // position_ never passes the end, so the difference is not negative, and no sum can overflow.
    if (bytes_.size() - position_ < qsizetype(sizeof(qint32)))
        throw EKoPasswordStoreUnreadable();
    const qint32 value = qFromLittleEndian<qint32>(bytes_.constData() + position_);
    position_ += sizeof(qint32);
    return value;
}

QByteArray TSerializedPasswordsStream::ReadString()
{
    const qint32 length = ReadInteger();
    if (length <= 0)
        return {};
    // Checked first because mid would quietly return a shorter text.
    if (bytes_.size() - position_ < length)
        throw EKoPasswordStoreUnreadable();
    QByteArray text = bytes_.mid(position_, length);
    position_ += length;
    // position_ has already moved by the full length, so the next read starts correctly even when
    // the text is cut. With length 6 and a zero at index 2, two bytes are returned and the other
    // four are wiped, since truncate alone would leave them in the buffer.
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0) {
        SecureWipe(text.data() + zero, static_cast<std::size_t>(text.size() - zero));
        text.truncate(zero);
    }
    return text;
}

TKoSerializedPasswords::TKoSerializedPasswords(
    TqrConnectionBase* connection, QString columnName, QString password)
    : connection_(connection)
    , columnName_(std::move(columnName))
    , password_(std::move(password))
{
}

TKoSerializedPasswords::~TKoSerializedPasswords()
{
    Clear();
}

QString TKoSerializedPasswords::GetPassword(int recordID) const
{
    const auto entry = map_.find(recordID);
    return entry == map_.end() ? QString() : QString::fromUtf8(entry->second);
}

void TKoSerializedPasswords::SetPassword(int recordID, const QString& secret)
{
    // A new ID gets an empty entry here. An empty secret keeps its entry, so IsEmpty stays false
    // until Remove or Clear.
    QByteArray& entry = map_[recordID];
    // Wiped before the assignment, which would otherwise release the old buffer with the secret
    // still in it.
    SecureWipe(entry);
    entry = secret.toUtf8();
}

void TKoSerializedPasswords::Remove(int recordID)
{
    const auto entry = map_.find(recordID);
    if (entry == map_.end())
        return;
    SecureWipe(entry->second);
    map_.erase(entry);
}

// Leaves unreadable_ and the cipher alone, so clearing the map after a failed load does not make
// it savable.
void TKoSerializedPasswords::Clear()
{
    for (auto& entry : map_)
        SecureWipe(entry.second);
    map_.clear();
}

void TKoSerializedPasswords::SetKeyPassword(const QString& newPassword)
{
    password_ = newPassword;
    // Without this the next save would still seal under the old password's key.
    cipher_.reset();
}

void TKoSerializedPasswords::Load(TqrConnectionBase& connection, const QString& columnName)
{
    const IDataSetSourcePtr row = connection.OpenQuery(optionsQuery, TQueryKind::ReadOnly);
    const TDataSet& options = row->GetDataSet();
    const TField* column = options.FindField(columnName);
    LoadFromBlob(options.IsEmpty() || !column || column->IsNull() ? QByteArray() : column->AsBytes());
}

void TKoSerializedPasswords::SaveTo(TqrConnectionBase& connection, const QString& columnName)
{
    if (unreadable_)
        throw EKoPasswordStoreUnreadable();
    const IDataSetSourcePtr row = connection.OpenQuery(optionsQuery, TQueryKind::Editable);
    TDataSet& options = row->GetDataSet();
    if (options.IsEmpty())
        return;
    options.Edit();
    options.FieldByName(columnName)->SetAsBytes(SaveToBlob());
    options.Post();
}

void TKoSerializedPasswords::Save()
{
    QR_ASSERT(connection_);
    SaveTo(*connection_, columnName_);
}

// Adds to the map without clearing it: a row replaces the entry with its C_ID, and entries for
// other IDs stay.
void TKoSerializedPasswords::LoadFromColumn(
    TqrConnectionBase& connection, const QString& tableName, const QString& columnName, qint32 scramblerKey)
{
    const IDataSetSourcePtr rows = connection.OpenQuery(
        QStringLiteral("SELECT C_ID, %1 FROM %2").arg(columnName, tableName), TQueryKind::ReadOnly);
    TDataSet& records = rows->GetDataSet();
    const TField& id = *records.FieldByName(QStringLiteral("C_ID"));
    const TField& secret = *records.FieldByName(columnName);
    for (records.First(); !records.Eof(); records.Next())
        SetPassword(id.AsInteger(), TqrEncryption::DecryptString(secret.AsString(), scramblerKey));
}

void TKoSerializedPasswords::LoadFromBlob(const QByteArray& blob)
{
    // The state is reset before the empty test, so an empty blob also ends an earlier failure and
    // leaves a store that can be saved.
    Clear();
    cipher_.reset();
    unreadable_ = false;
    if (blob.isEmpty())
        return;
    try {
        TKoPasswordStoreCipher cipher = TKoPasswordStoreCipher::FromBlob(blob, password_);
        TSerializedPasswordsStream stream(cipher.Open(blob));
        stream.ReadInteger();
        while (!stream.AtEnd()) {
            const qint32 recordID = stream.ReadInteger();
            // When an ID comes twice the later secret wins, and the earlier one is wiped first.
            QByteArray& entry = map_[recordID];
            SecureWipe(entry);
            entry = stream.ReadString();
        }
        // Kept only after the whole stream was read; after a failure cipher_ stays empty.
        cipher_.emplace(std::move(cipher));
    } catch (const EKoPasswordStoreUnreadable&) {
        // The stream may break off after some entries were added, so the partial map is dropped.
        Clear();
        unreadable_ = true;
        throw;
    }
}

QByteArray TKoSerializedPasswords::SaveToBlob()
{
    TSerializedPasswordsStream stream;
    stream.WriteInteger(noInteger);
    for (const auto& [recordID, secret] : map_) {
        stream.WriteInteger(recordID);
        stream.WriteString(secret);
    }
    // Even an empty map gives four plain bytes, so the blob is never empty. One entry "abc" gives
    // 4 + 4 + 4 + 3 = 15 plain bytes, and a blob of 49 + 15 = 64 with a password.
    return Cipher().Seal(stream.Bytes());
}

TKoPasswordStoreCipher& TKoSerializedPasswords::Cipher()
{
    if (!cipher_)
        cipher_.emplace(password_);
    return *cipher_;
}
