/*
 * Exercises the maps that keep secrets inside a data file, one map per kind, each written to its
 * own column under the file's password. The fixture creates a file, fills the maps through the
 * manager, saves them and closes the file; the tests then reopen it, read its raw bytes or load a
 * map over a direct connection. Maps load when first asked for and go when the file closes, so a
 * reference to one must be fetched again after a reopen. The last part feeds hand-made bytes to
 * the stream reader and needs no file.
 */
#include "DBFileFixture.h"
#include "KoSerializedPasswordsManager.h"
#include "qrDB.h"
#include "qrEncryption.h"
#include "qrSqliteDB.h"

#include <QDir>

namespace morvallin::test
{
namespace
{

// The loops over kinds take them from here, so a kind left out of this list would go untested
// without any failure.
constexpr std::array allKinds {TKoPasswordStoreKind::Passwords, TKoPasswordStoreKind::SoftRegCodes,
    TKoPasswordStoreKind::EmailIncomingPasswords, TKoPasswordStoreKind::EmailOutgoingPasswords,
    TKoPasswordStoreKind::FTPAccountPasswords, TKoPasswordStoreKind::FavoriteURLPasswords};

// The text differs for each pair of kind and record, so a value read from the wrong map or under
// the wrong record cannot pass by chance. A kind of value 2 with record 8 gives "Geheim-2-8-" and
// the two letters at the end, which lie outside ASCII and so test the text encoding as well.
QString secretOf(TKoPasswordStoreKind kind, int recordID)
{
    return QStringLiteral("Geheim-%1-%2-\u00e4\u00df").arg(static_cast<int>(kind)).arg(recordID);
}

class PasswordStoreTest : public DBFileTest
{
protected:
    void SetUp() override
    {
        DBFileTest::SetUp();
        manager_ = TKoSerializedPasswordsManager::GetInstance();
    }
    void TearDown() override
    {
        // Closing a file also clears the manager's maps, so the data file object is released while
        // the manager still exists.
        TKoDBFileBase::FreeInstance();
        TKoSerializedPasswordsManager::FreeInstance();
        DBFileTest::TearDown();
    }

    // A closed file whose six maps hold the secrets of records 3 and 8.
    void CreateWithSecrets(const QString& path, const QString& password)
    {
        DBFile().New(path, password);
        for (const TKoPasswordStoreKind kind : allKinds) {
            TKoSerializedPasswords& store = manager_->GetStore(kind);
            // Records go in as 8, then 3, but are read back as 3, then 8: the order of insertion
            // must not matter.
            for (const int recordID : {8, 3})
                store.SetPassword(recordID, secretOf(kind, recordID));
            // SetPassword changes the map in memory; Save writes it to the file, so it has to come
            // before the close.
            store.Save();
        }
        DBFile().CloseWithoutFinish();
    }

    // Expects the file to be open already. The password serves only as the message of a failed
    // check, to tell the passes of a loop apart.
    void ExpectSecrets(const QString& password)
    {
        for (const TKoPasswordStoreKind kind : allKinds) {
            TKoSerializedPasswords& store = manager_->GetStore(kind);
            for (const int recordID : {3, 8})
                EXPECT_EQ(store.GetPassword(recordID), secretOf(kind, recordID)) << password.toStdString();
            // Record 5 was never set and lies between the two that were, so a lookup that took a
            // neighbouring entry would show here. An absent record reads as an empty string,
            // without an exception.
            EXPECT_EQ(store.GetPassword(5), QString());
        }
    }

    TKoSerializedPasswordsManager* manager_ = nullptr;
};

TEST_F(PasswordStoreTest, SecretsOfEveryMapRoundTripWithAndWithoutPassword)
{
    // The second pass uses an empty password, so the maps must also work in a file without one.
    // Each pass has its own file name and does not meet the other's file.
    for (const QString& password : {QStringLiteral("pw"), QString()}) {
        const QString path
            = Path(password.isEmpty() ? QStringLiteral("open.mor") : QStringLiteral("locked.mor"));
        CreateWithSecrets(path, password);
        DBFile().Open(path, password);
        ExpectSecrets(password);
        DBFile().CloseWithoutFinish();
    }
}

TEST_F(PasswordStoreTest, EmptyEntriesZeroBytesAndRemovalsAreKept)
{
    const QString path = Path(QStringLiteral("file.mor"));
    DBFile().New(path, QStringLiteral("pw"));
    TKoSerializedPasswords& store = manager_->GetPasswords();
    store.SetPassword(1, QString());
    // Five characters with a zero in the middle. The map reads back only what stands before the
    // zero, so "ab" is expected below and "cd" is lost.
    store.SetPassword(2, QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    store.SetPassword(3, QStringLiteral("gone"));
    store.SetPassword(4, QStringLiteral("stays"));
    // Set and removed before the first Save, so record 3 must not reach the file, while its
    // neighbour 4 must.
    store.Remove(3);
    store.Save();
    DBFile().CloseWithoutFinish();

    DBFile().Open(path, QStringLiteral("pw"));
    // Fetched anew, because closing the file dropped the maps and the earlier reference with them.
    TKoSerializedPasswords& loaded = manager_->GetPasswords();
    // QString compares null and empty as equal, so the entry stored empty and the removed one meet
    // the same expectation.
    EXPECT_EQ(loaded.GetPassword(1), QString());
    EXPECT_EQ(loaded.GetPassword(2), QStringLiteral("ab"));
    EXPECT_EQ(loaded.GetPassword(3), QString());
    EXPECT_EQ(loaded.GetPassword(4), QStringLiteral("stays"));
}

TEST_F(PasswordStoreTest, NoSecretAppearsInTheFileBytes)
{
    for (const QString& password : {QStringLiteral("pw"), QString()}) {
        const QString path
            = Path(password.isEmpty() ? QStringLiteral("open.mor") : QStringLiteral("locked.mor"));
        CreateWithSecrets(path, password);
        // Read only after CreateWithSecrets has closed the file, so the bytes are those left on
        // disk.
        const QByteArray bytes = readFileBytes(path);
        for (const TKoPasswordStoreKind kind : allKinds)
            for (const int recordID : {3, 8}) {
                // Each secret is searched for in both forms that text could take in the file,
                // UTF-8 and UTF-16. A QString counts 16-bit units, hence size() * 2: a secret of
                // 13 characters is looked for as 26 bytes.
                const QString secret = secretOf(kind, recordID);
                EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString();
                EXPECT_FALSE(bytes.contains(
                    QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2)))
                    << secret.toStdString();
            }
        // The start shared by all secrets is searched for on its own, which also catches a secret
        // that is only partly readable.
        EXPECT_FALSE(bytes.contains(QByteArrayLiteral("Geheim")));
    }
}

TEST_F(PasswordStoreTest, ChangingThePasswordReencryptsAndTheOldOneNoLongerReads)
{
    const QString path = Path(QStringLiteral("file.mor"));
    CreateWithSecrets(path, QStringLiteral("old"));
    // Works on a closed file: it is given the path and both passwords, and opens and closes the
    // file itself.
    DBFile().ChangePassword(path, QStringLiteral("old"), QStringLiteral("new"));

    // A connection of the test's own, opened under the new password, gets at the columns while the
    // maps are still tried with the old one. The file therefore opens, and the exceptions below
    // come from the maps alone.
    TqrSqliteConnection connection;
    connection.Connect(path, TKo2AccessDBFile().GetDBPassword(QStringLiteral("new")), true);
    for (const TKoPasswordStoreKind kind : allKinds) {
        TKoSerializedPasswords underOld(&connection, PasswordStoreColumn(kind), QStringLiteral("old"));
        EXPECT_THROW(underOld.Load(connection, PasswordStoreColumn(kind)), EKoPasswordStoreUnreadable);
        // After a failed Load the map must refuse to save as well; otherwise its empty content
        // would replace secrets that are still readable under the new password.
        EXPECT_THROW(underOld.Save(), EKoPasswordStoreUnreadable);
    }
    // The direct connection is released before the data file object opens the same file.
    connection.Disconnect();

    DBFile().Open(path, QStringLiteral("new"));
    ExpectSecrets(QStringLiteral("new"));
}

TEST_F(PasswordStoreTest, LoadedStoresSaveUnderTheOpenFilesNewPassword)
{
    const QString path = Path(QStringLiteral("file.mor"));
    CreateWithSecrets(path, QStringLiteral("old"));
    DBFile().Open(path, QStringLiteral("old"));
    // Loads the map under the old password, so records 3 and 8 are in memory before the password
    // changes.
    TKoSerializedPasswords& store = manager_->GetPasswords();
    // Only the manager hears of the new password; the database itself keeps the old one. That is
    // why the connection below opens with "old" while the map is read with "new".
    manager_->PasswordChanged(QStringLiteral("new"));
    store.SetPassword(9, QStringLiteral("later"));
    store.Save();
    DBFile().CloseWithoutFinish();

    TqrSqliteConnection connection;
    connection.Connect(path, TKo2AccessDBFile().GetDBPassword(QStringLiteral("old")), true);
    TKoSerializedPasswords underNew(
        &connection, PasswordStoreColumn(TKoPasswordStoreKind::Passwords), QStringLiteral("new"));
    underNew.Load(connection, PasswordStoreColumn(TKoPasswordStoreKind::Passwords));
    EXPECT_EQ(underNew.GetPassword(9), QStringLiteral("later"));
    // Record 3 was saved under the old password and never set again. Reading it with the new one
    // shows that Save encrypts the whole map, not just the added entry.
    EXPECT_EQ(underNew.GetPassword(3), secretOf(TKoPasswordStoreKind::Passwords, 3));
}

TEST_F(PasswordStoreTest, ADamagedBlobRaisesAndIsNeverOverwritten)
{
    const QString path = Path(QStringLiteral("file.mor"));
    CreateWithSecrets(path, QStringLiteral("pw"));
    const QString blobQuery = QStringLiteral("SELECT C_P1 FROM T_FileOptions");
    QByteArray damaged = Value(path, QStringLiteral("pw"), blobQuery).toByteArray();
    // Flips the lowest bit of the last byte, so 0x41 would become 0x40. The length stays the same,
    // and the map has to notice a change of content alone. The XOR yields an int, hence the cast
    // back to char.
    damaged[damaged.size() - 1] = static_cast<char>(damaged.at(damaged.size() - 1) ^ 0x01);
    Exec(path, QStringLiteral("pw"),
        {QStringLiteral("UPDATE T_FileOptions SET C_P1 = X'%1'").arg(QString::fromLatin1(damaged.toHex()))});

    DBFile().Open(path, QStringLiteral("pw"));
    // The map is loaded on this first request, so the damage shows here and not when the file
    // opens.
    EXPECT_THROW(manager_->GetPasswords(), EKoPasswordStoreUnreadable);
    // Asking again still raises: the failed map is not kept as an empty one.
    EXPECT_THROW(manager_->GetPasswords(), EKoPasswordStoreUnreadable);
    // One damaged map must not block the others. Saving this one must also leave the damaged
    // column as it is, which the comparison after the close checks.
    TKoSerializedPasswords& other = manager_->GetSoftRegCodes();
    other.SetPassword(20, QStringLiteral("new code"));
    other.Save();
    DBFile().CloseWithoutFinish();

    EXPECT_EQ(Value(path, QStringLiteral("pw"), blobQuery).toByteArray(), damaged);
    // A password change has to read every map before it can encrypt it again. It fails on the
    // damaged one, and the file must then be the same byte for byte, with no map already moved to
    // the new password.
    const QByteArray before = readFileBytes(path);
    EXPECT_THROW(DBFile().ChangePassword(path, QStringLiteral("pw"), QStringLiteral("new")),
        EKoPasswordStoreUnreadable);
    EXPECT_EQ(readFileBytes(path), before);
}

// Early revisions kept each secret, scrambled, in a column of its record's row.
TEST_F(PasswordStoreTest, SecretsInRecordRowsMoveIntoTheStoreAndLeaveNullColumns)
{
    // Ties a kind of secret to the table and column that held it in the record's row. The e-mail
    // account table appears twice, since its rows hold two secrets of different kinds.
    struct TRowSecret {
        TKoPasswordStoreKind Kind;
        QString Table;
        QString Column;
    };
    const TRowSecret rows[] {
        {TKoPasswordStoreKind::Passwords, QStringLiteral("T_Password"), QStringLiteral("C_Password")},
        {TKoPasswordStoreKind::SoftRegCodes, QStringLiteral("T_SoftRegCode"), QStringLiteral("C_RegCode")},
        {TKoPasswordStoreKind::EmailIncomingPasswords, QStringLiteral("T_EmailAccount"),
            QStringLiteral("C_IncomingPassword")},
        {TKoPasswordStoreKind::EmailOutgoingPasswords, QStringLiteral("T_EmailAccount"),
            QStringLiteral("C_OutgoingPassword")},
        {TKoPasswordStoreKind::FTPAccountPasswords, QStringLiteral("T_FTPAccount"),
            QStringLiteral("C_Password")},
        {TKoPasswordStoreKind::FavoriteURLPasswords, QStringLiteral("T_FavoriteURL"),
            QStringLiteral("C_Password")},
    };
    const QString password = QStringLiteral("pw");
    DBFile().New(Path(QStringLiteral("old.mor")), password);
    // The connection of the open file itself, so the rows written here are the ones the manager
    // will move.
    TqrConnectionBase& connection = *TKoCurrentDBFile::GetConnection();
    // A secret already in the store stays beside the moved ones.
    TKoSerializedPasswords& passwords = manager_->GetPasswords();
    passwords.SetPassword(99, secretOf(TKoPasswordStoreKind::Passwords, 99));
    passwords.Save();
    const qint32 key = DBFile().GetOldScramblerKey();
    // The second text lists extra columns to fill, each with a comma before it. The number of
    // commas is thus the number of extra values: six for the e-mail accounts, giving ",0" six
    // times, and none for the other tables.
    const std::pair<QString, QString> tables[] {{QStringLiteral("T_Password"), QString()},
        {QStringLiteral("T_SoftRegCode"), QString()},
        {QStringLiteral("T_EmailAccount"),
            QStringLiteral(
                ",C_IncomingUseSecurePasswordAuth,C_IncomingRequireSSL,C_OutgoingAuthenticationType,"
                "C_OutgoingSameAsIncoming,C_OutgoingUseSecurePasswordAuth,C_OutgoingRequireSSL")},
        {QStringLiteral("T_FTPAccount"), QString()}, {QStringLiteral("T_FavoriteURL"), QString()}};
    for (const auto& [table, flags] : tables)
        for (const int id : {3, 8})
            connection.ExecSQL(
                QStringLiteral("INSERT INTO %1 (C_ID,C_CreationTime,C_LastModificationTime,"
                               "C_DeletedFlag,C_AttachmentFlag,C_Priority%2) VALUES (%3,1,1,0,0,1%4)")
                    .arg(table, flags)
                    .arg(id)
                    .arg(QStringLiteral(",0").repeated(flags.count(QLatin1Char(',')))));
    // Only record 3 gets a secret; record 8 keeps its column Null and must yield no entry. Quotes
    // in the scrambled text are doubled for the SQL literal. Passing all three texts to one arg
    // call replaces them in a single pass, so a percent sign in the scrambled text is not taken
    // for a placeholder.
    for (const TRowSecret& row : rows)
        connection.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE C_ID = 3")
                               .arg(row.Table, row.Column,
                                   TqrEncryption::EncryptString(secretOf(row.Kind, 3), key)
                                       .replace(QLatin1Char('\''), QStringLiteral("''"))));

    manager_->MoveRecordSecretsToStore(connection, password);
    // Drops the maps in memory, so the checks below load them from the file and prove that the
    // move was saved.
    manager_->FreeStores();

    for (const TRowSecret& row : rows) {
        const std::string name = (row.Table + QLatin1Char('.') + row.Column).toStdString();
        // A query for rows whose column is not Null must find none, neither the moved record nor
        // the one that never had a secret.
        EXPECT_TRUE(
            connection
                .OpenQuery(
                    QStringLiteral("SELECT C_ID FROM %1 WHERE %2 IS NOT NULL").arg(row.Table, row.Column),
                    TQueryKind::ReadOnly)
                ->GetDataSet()
                .IsEmpty())
            << name;
        TKoSerializedPasswords& store = manager_->GetStore(row.Kind);
        EXPECT_EQ(store.GetPassword(3), secretOf(row.Kind, 3)) << name;
        EXPECT_EQ(store.GetPassword(8), QString()) << name;
    }
    EXPECT_EQ(manager_->GetPasswords().GetPassword(99), secretOf(TKoPasswordStoreKind::Passwords, 99));
}

TEST_F(PasswordStoreTest, ClosingTheFileDropsTheMaps)
{
    const QString path = Path(QStringLiteral("file.mor"));
    CreateWithSecrets(path, QStringLiteral("pw"));
    const QString other = Path(QStringLiteral("other.mor"));
    // Makes a second file that has no secrets, then closes it again so that the first can be
    // opened.
    DBFile().New(other, QStringLiteral("pw"));
    DBFile().CloseWithoutFinish();
    DBFile().Open(path, QStringLiteral("pw"));
    // Loads the first file's map. Without this there would be nothing in memory that could wrongly
    // survive into the other file.
    ASSERT_EQ(manager_->GetPasswords().GetPassword(3), secretOf(TKoPasswordStoreKind::Passwords, 3));
    DBFile().CloseWithoutFinish();
    DBFile().Open(other, QStringLiteral("pw"));
    EXPECT_TRUE(manager_->GetPasswords().IsEmpty());
}

// One input for the string reader. When Raises is set, the test ends at the exception and Text is
// not looked at.
struct TStreamCase {
    const char* Name;
    QByteArray Bytes;
    bool Raises;
    QByteArray Text;
};

class SerializedStreamTest : public testing::TestWithParam<TStreamCase>
{
};

// Puts a length in front of the text without comparing the two, so a case can state a length that
// is wrong. The stream's own writer produces it, which keeps size and byte order in step with the
// reader.
QByteArray lengthThen(qint32 length, const QByteArray& text)
{
    TSerializedPasswordsStream stream;
    stream.WriteInteger(length);
    return stream.Bytes() + text;
}

TEST_P(SerializedStreamTest, ReadsAString)
{
    TSerializedPasswordsStream stream(GetParam().Bytes);
    if (GetParam().Raises) {
        EXPECT_THROW(stream.ReadString(), EKoPasswordStoreUnreadable);
        return;
    }
    EXPECT_EQ(stream.ReadString(), GetParam().Text);
    // The whole input must be used up, also when the text returned is shorter than the stated
    // length.
    EXPECT_TRUE(stream.AtEnd());
}

// Zero and negative lengths both give an empty text. With length 5 and a zero after "ab", the text
// ends at the zero but all five bytes are consumed. A length of 9 with three bytes left raises,
// and so do two bytes alone, too few for a 32-bit length. The lambda makes each case's name part
// of the test name.
INSTANTIATE_TEST_SUITE_P(Strings, SerializedStreamTest,
    testing::Values(TStreamCase {"Plain", lengthThen(3, "abc"), false, "abc"},
        TStreamCase {"ZeroLength", lengthThen(0, {}), false, {}},
        TStreamCase {"NegativeLength", lengthThen(-4, {}), false, {}},
        TStreamCase {"CutAtZeroByte", lengthThen(5, QByteArray("ab\0cd", 5)), false, "ab"},
        TStreamCase {"LongerThanTheStream", lengthThen(9, "abc"), true, {}},
        TStreamCase {"NoLength", QByteArray("ab"), true, {}}),
    [](const testing::TestParamInfo<TStreamCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace morvallin::test
