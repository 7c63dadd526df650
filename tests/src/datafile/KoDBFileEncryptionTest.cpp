/*
 * Encrypts small SQLite files in place, decrypts them and compares the bytes, so each rule of the
 * encrypted layout is pinned to exact offsets. The tests treat a data file as 16 header bytes, a
 * 1024-byte head block and a body from byte 1040 on. They go in through the facade, which takes a
 * file name, or through TToBeOpenedKoDBFile, whose constructor also repairs files left
 * half-decrypted. One head is opened by separate code, so a change to the key or the layout shows
 * even when encryption and decryption still agree with each other. The fixture makes a fresh file
 * for each test and keeps its bytes to compare against.
 */
#include "KoDBFileEncryption.h"

#include "DatabaseError.h"
#include "DatabaseFile.h"
#include "KoDBFileEncryption2.h"
#include "KoDBFileEncryptionFacade.h"
#include "KoDBFileFormat.h"
#include "KoDBFileStream.h"
#include "PasswordVerifier.h"
#include "SQLiteTestFile.h"
#include "SqliteDatabase.h"
#include "TestSupport.h"
#include "qrAES.h"

#include <QFile>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::CreateSQLiteFile;
using morvallin::test::readFileBytes;
using morvallin::test::SQLiteRowCount;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

// Eleven ASCII characters, so shorter than the 16 bytes of an AES-128 key: the raw key tried
// further down has to be padded.
const QString Password = QStringLiteral("s3cret pass");

// Bytes 4 to 15 as a plain SQLite file has them.
const QByteArray HeaderText("te format 3\0", 12);
// Ten bytes that fill bytes 4 to 13 of a marked file. Bytes 14 and 15 follow with the body key and
// the body mode, which is why the tests append two zeros wherever they need the whole 12-byte
// marker.
const QByteArray SecondFormSignature("\x08\x12MorPIMF\x02", 10);

// A file of the given size that starts like a plain data file (bytes 72 to 91 zero, as SQLite
// keeps them), for the size limits.
QByteArray PlainDataFileBytes(qsizetype size)
{
    // Together the two constants make the first 24 bytes, the same ones
    // EngineWritesTheHeadThatEncryptionRecognises compares.
    QByteArray bytes = QByteArray(KoDBFileMagic, sizeof KoDBFileMagic)
        + QByteArray(KoDBFilePlainHeadStart, sizeof KoDBFilePlainHeadStart);
    // Each byte depends on its own position, so a shifted or swapped block cannot compare equal by
    // chance: byte 100 is 700 cut to 8 bits, 188. The final left() matters for sizes below the 24
    // fixed bytes, such as 0.
    while (bytes.size() < size)
        bytes += bytes.size() >= 72 && bytes.size() < 92 ? '\0' : static_cast<char>(bytes.size() * 7);
    return bytes.left(size);
}

// The head block opened the way the second form defines it, independently of its code: PBKDF2 of the
// password and the salt in the first 16 bytes, AES-128 over the rest, the moved bytes put back.
QByteArray OpenedHeadByHand(const QByteArray& sealed, const QString& password)
{
    // The salt lies unencrypted at the front of the block, so the key can be derived before
    // anything is decrypted. The count of 100000 and the key length of 16 are part of the file
    // format: files already encrypted can't be opened with other values.
    const QByteArray key = TPasswordVerifier::DeriveKey(password, sealed.left(16), 100000, 16);
    QByteArray head = sealed;
    const TAESCipher cipher(key);
    // 63 blocks of 16 bytes are 1008 bytes, the 1024 of the head block less the salt.
    cipher.DecryptBlocks(reinterpret_cast<unsigned char*>(head.data() + 16), 63);
    // The salt took the place of the first 16 plain bytes, which were moved to offset 56 of the
    // block. That is byte 72 of the file, inside the range SQLite keeps zero, so zeros can be put
    // back there afterwards. The copy must come before the zeroing, or the moved bytes are lost.
    head.replace(0, 16, head.mid(56, 16));
    head.replace(56, 16, QByteArray(16, '\0'));
    return head;
}

// Gives each test its own closed SQLite file with the page size of a data file, 200 rows, and its
// plain bytes in Original.
class DBFileEncryptionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateSQLiteFile(FileName, KoDBFilePageSize);
        Original = readFileBytes(FileName);
        // At least two pages, so that there is a body behind byte 1040 for the tests to compare or
        // scramble. An ASSERT in SetUp keeps the test body from running on an unsuitable file.
        ASSERT_GE(Original.size(), 2 * KoDBFilePageSize);
        ASSERT_EQ(SQLiteRowCount(FileName), 200);
    }

    QByteArray Bytes() const { return readFileBytes(FileName); }

    // Must stay declared before FileName, whose initialiser asks it for a path; members are
    // initialised in the order of declaration.
    TempDir Dir;
    const QString FileName = Dir.file(QStringLiteral("Data.mor"));
    QByteArray Original;
};

TEST_F(DBFileEncryptionTest, EncryptedFileIsNoDatabaseUntilDecryptedToTheSameBytes)
{
    TKoDBFileEncryptionFacade::EncryptFile(FileName, Password);

    const QByteArray encrypted = Bytes();
    ASSERT_EQ(encrypted.size(), Original.size());
    EXPECT_EQ(encrypted.left(4), Original.left(4));
    // The two zeros after the signature are the body key and mode: encryption today leaves the
    // body as it is.
    EXPECT_EQ(encrypted.mid(4, 12), SecondFormSignature + QByteArray(2, '\0'));
    // Only bytes 16 to 1039 change, 1024 in all. From byte 1040 on the file is still the plain
    // one, yet without its header SQLite no longer takes it for a database, and the row count
    // comes back as -1.
    EXPECT_NE(encrypted.mid(16, 1024), Original.mid(16, 1024));
    EXPECT_EQ(encrypted.mid(1040), Original.mid(1040));
    EXPECT_EQ(SQLiteRowCount(FileName), -1);

    {
        // The inner scope ends the file object before SQLite opens the same file again below.
        TToBeOpenedKoDBFile file(FileName);
        EXPECT_EQ(file.Form(), TKoDBFileForm::Second);
        EXPECT_TRUE(file.IsEncrypted());
        EXPECT_TRUE(file.IsPasswordRequired());
        EXPECT_TRUE(file.CheckPassword(Password));
        EXPECT_FALSE(file.CheckPassword(QStringLiteral("wrong")));
        EXPECT_FALSE(file.CheckPassword(QString()));
        EXPECT_TRUE(file.Decrypt(Password));
        EXPECT_EQ(file.Form(), TKoDBFileForm::Plain);
    }
    EXPECT_EQ(Bytes(), Original);
    EXPECT_EQ(SQLiteRowCount(FileName), 200);
}

TEST_F(DBFileEncryptionTest, HeadKeyComesFromTheWholePasswordAndASaltOfEachFile)
{
    // Two files with the same bytes and the same password: whatever differs after encryption can
    // come only from the salt.
    const QString copyName = Dir.file(QStringLiteral("Copy.mor"));
    writeFileBytes(copyName, Original);
    TKoDBFileEncryptionFacade::EncryptFile(FileName, Password);
    TKoDBFileEncryptionFacade::EncryptFile(copyName, Password);
    const QByteArray sealed = Bytes().mid(16, 1024);
    const QByteArray sealedCopy = readFileBytes(copyName).mid(16, 1024);

    EXPECT_NE(sealed.left(16), sealedCopy.left(16)) << "each file has its own salt";
    EXPECT_NE(sealed.mid(16), sealedCopy.mid(16));
    EXPECT_EQ(OpenedHeadByHand(sealed, Password), Original.mid(16, 1024));
    EXPECT_EQ(OpenedHeadByHand(sealedCopy, Password), Original.mid(16, 1024));
    // The known plain bytes no longer meet a key made of the password's own bytes.
    QByteArray rawKeyGuess = sealed;
    // Pads the 11 password bytes with zeros to 16, and would cut a longer password to 16.
    const TAESCipher rawKey(Password.toUtf8().leftJustified(16, '\0', true));
    // Takes all 64 blocks, salt included, as if the whole 1024 bytes had been encrypted directly
    // with the password's bytes. The result must not look like a plain head.
    rawKey.DecryptBlocks(reinterpret_cast<unsigned char*>(rawKeyGuess.data()), 64);
    EXPECT_FALSE(TKoDBFileEncryption::IsPlainHead(rawKeyGuess));
}

TEST_F(DBFileEncryptionTest, EveryCharacterOfThePasswordCounts)
{
    const QString longPassword = QStringLiteral("0123456789abcdef and more");
    TKoDBFileEncryptionFacade::EncryptFile(FileName, longPassword);
    const QByteArray encrypted = Bytes();
    {
        TToBeOpenedKoDBFile file(FileName);
        EXPECT_TRUE(file.CheckPassword(longPassword));
        // The password has 25 characters. The wrong ones are its first 16, which would pass if
        // only a key's length of it counted, one with the last character changed, and one with a
        // character too many.
        for (const QString& wrong : {QStringLiteral("0123456789abcdef"),
                 QStringLiteral("0123456789abcdef and mord"), QStringLiteral("0123456789abcdef and more!")}) {
            EXPECT_FALSE(file.CheckPassword(wrong)) << wrong.toStdString();
            EXPECT_FALSE(file.Decrypt(wrong)) << wrong.toStdString();
        }
    }
    EXPECT_EQ(Bytes(), encrypted) << "no wrong password writes anything";
    EXPECT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(FileName, longPassword));
    EXPECT_EQ(Bytes(), Original);
}

TEST_F(DBFileEncryptionTest, EncryptingRefusesAFileAConnectionHolds)
{
    for (const bool exclusive : {true, false}) {
        TSqliteDatabase holder(FileName, TSqliteDatabase::TOpenMode::Existing);
        // In exclusive locking mode SQLite keeps its lock after the COMMIT, so the file is held
        // without an open transaction. BEGIN IMMEDIATE is the milder case: it reserves writing but
        // still lets others read, so finding the file readable is not enough to start encrypting.
        // Each holder closes at the end of its round.
        if (exclusive)
            holder.Exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"));
        else
            holder.Exec(QStringLiteral("BEGIN IMMEDIATE"));
        EXPECT_THROW(TKoDBFileEncryptionFacade::EncryptFile(FileName, Password), EqrDBFileLocked)
            << exclusive;
        EXPECT_EQ(Bytes(), Original) << exclusive;
    }
    TKoDBFileEncryptionFacade::EncryptFile(FileName, Password);
    EXPECT_NE(Bytes(), Original) << "once closed, the file is encrypted";
}

TEST_F(DBFileEncryptionTest, WrongPasswordLeavesTheFileUnchanged)
{
    TKoDBFileEncryptionFacade::EncryptFile(FileName, Password);
    const QByteArray encrypted = Bytes();
    // The password is tried through the facade and then on a file object, which must still report
    // the second form after the refusal.
    EXPECT_FALSE(TKoDBFileEncryptionFacade::DecryptFile(FileName, QStringLiteral("wrong")));
    EXPECT_EQ(Bytes(), encrypted);
    {
        TToBeOpenedKoDBFile file(FileName);
        EXPECT_FALSE(file.Decrypt(QStringLiteral("wrong")));
        EXPECT_EQ(file.Form(), TKoDBFileForm::Second);
    }
    EXPECT_EQ(Bytes(), encrypted);
    EXPECT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(FileName, Password));
    EXPECT_EQ(Bytes(), Original);
}

TEST_F(DBFileEncryptionTest, EncryptingAndDecryptingTwiceChangeNothingMore)
{
    EXPECT_FALSE(TKoDBFileEncryptionFacade::DecryptFile(FileName, Password));
    EXPECT_EQ(Bytes(), Original);

    TKoDBFileEncryptionFacade::EncryptFile(FileName, Password);
    const QByteArray encrypted = Bytes();
    TKoDBFileEncryptionFacade::EncryptFile(FileName, Password);
    // A file already encrypted is left alone whatever password is given. The first password
    // therefore stays the valid one, and encrypting again is no way to change it.
    TKoDBFileEncryptionFacade::EncryptFile(FileName, QStringLiteral("another"));
    EXPECT_EQ(Bytes(), encrypted);

    EXPECT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(FileName, Password));
    EXPECT_FALSE(TKoDBFileEncryptionFacade::DecryptFile(FileName, Password));
    EXPECT_EQ(Bytes(), Original);
}

TEST_F(DBFileEncryptionTest, PlainFileNeedsNoPassword)
{
    TToBeOpenedKoDBFile file(FileName);
    EXPECT_EQ(file.Form(), TKoDBFileForm::Plain);
    EXPECT_FALSE(file.IsEncrypted());
    EXPECT_FALSE(file.IsPasswordRequired());
    // False here means there is nothing to check, not that the password is wrong; callers have to
    // ask IsPasswordRequired first.
    EXPECT_FALSE(file.CheckPassword(QString()));
    EXPECT_FALSE(file.Decrypt(QString()));
    EXPECT_EQ(Bytes(), Original);
}

TEST_F(DBFileEncryptionTest, DamagedPlainHeadIsLeftAsItIs)
{
    QByteArray damaged = Original;
    // SQLite fixes bytes 21 to 23 at 64, 32 and 32, so other values there mean a damaged head.
    // Since the header text is intact, the file could be mistaken for a half-decrypted one and
    // marked.
    damaged.replace(21, 3, QByteArray(3, '\x7f'));
    writeFileBytes(FileName, damaged);

    TToBeOpenedKoDBFile file(FileName);
    EXPECT_FALSE(file.IsPasswordRequired());
    EXPECT_EQ(Bytes(), damaged) << "a file not recognised is never written to";
}

// Decryption interrupted after the header text went back but before the head block was written.
TEST_F(DBFileEncryptionTest, HalfDecryptedFileIsMarkedAgainAndAsksForItsPassword)
{
    TKoDBFileEncryptionFacade::EncryptFile(FileName, Password);
    QByteArray halfDecrypted = Bytes();
    halfDecrypted.replace(4, 12, HeaderText);
    writeFileBytes(FileName, halfDecrypted);

    // The constructor does the repair: it finds header text over a head that is not plain and puts
    // the marker back, so the file asks for its password again.
    TToBeOpenedKoDBFile file(FileName);
    EXPECT_EQ(file.Form(), TKoDBFileForm::Second);
    EXPECT_TRUE(file.IsPasswordRequired());
    EXPECT_TRUE(file.CheckPassword(Password));
    EXPECT_TRUE(file.Decrypt(Password));
    EXPECT_EQ(Bytes(), Original);
}

TEST_F(DBFileEncryptionTest, HalfDecryptedFileWithoutPasswordIsDecryptedByTheRepair)
{
    // An empty password lets the constructor open the sealed head by itself. It can therefore
    // finish the decryption at once, and the test never calls Decrypt.
    TKoDBFileEncryptionFacade::EncryptFile(FileName, QString());
    QByteArray halfDecrypted = Bytes();
    halfDecrypted.replace(4, 12, HeaderText);
    writeFileBytes(FileName, halfDecrypted);

    TToBeOpenedKoDBFile file(FileName);
    EXPECT_EQ(file.Form(), TKoDBFileForm::Plain);
    EXPECT_EQ(Bytes(), Original);
}

// Decryption interrupted after the head block was written but before the marker went.
TEST_F(DBFileEncryptionTest, MarkedFileWithPlainHeadFinishesWithTheEmptyPassword)
{
    QByteArray marked = Original;
    marked.replace(4, 12, SecondFormSignature + QByteArray(2, '\0'));
    writeFileBytes(FileName, marked);

    TToBeOpenedKoDBFile file(FileName);
    EXPECT_EQ(file.Form(), TKoDBFileForm::Second);
    EXPECT_FALSE(file.IsPasswordRequired());
    // The head is already plain, so no password protects it any longer. Only the empty one is
    // accepted, and Decrypt merely has to put the header text back.
    EXPECT_FALSE(file.CheckPassword(Password));
    EXPECT_TRUE(file.Decrypt(QString()));
    EXPECT_EQ(Bytes(), Original);
}

TEST(DBFileEncryption, FilesBelowTheMinimumSizeAreNeverEncrypted)
{
    TempDir dir;
    const struct {
        qsizetype Size;
        // The limit is 1040, the 16 header bytes plus the 1024 of the head block. A file of
        // exactly that size has no body and is still encrypted.
        bool Encrypted;
    } cases[] = {{0, false}, {24, false}, {1039, false}, {1040, true}, {1041, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        const QString fileName = dir.file(QStringLiteral("%1.mor").arg(c.Size));
        const QByteArray plain = PlainDataFileBytes(c.Size);
        writeFileBytes(fileName, plain);
        TKoDBFileEncryptionFacade::EncryptFile(fileName, Password);
        EXPECT_EQ(readFileBytes(fileName) != plain, c.Encrypted);
        TToBeOpenedKoDBFile file(fileName);
        EXPECT_EQ(file.IsEncrypted(), c.Encrypted);
        EXPECT_EQ(file.Decrypt(Password), c.Encrypted);
        EXPECT_EQ(readFileBytes(fileName), plain);
    }
}

// The encryption recognises a plain head by header bytes that the engine must write in every data
// file, created or compacted.
TEST(DBFileEncryption, EngineWritesTheHeadThatEncryptionRecognises)
{
    TempDir dir;
    const QString fileName = dir.file(QStringLiteral("Engine.mor"));
    const QByteArray plainStart = QByteArray(KoDBFileMagic, sizeof KoDBFileMagic)
        + QByteArray(KoDBFilePlainHeadStart, sizeof KoDBFilePlainHeadStart);
    TDatabaseFile::Create(fileName, Password);
    // The password given to Create does not hide the head: it belongs to the database inside,
    // while the file encryption is a separate layer put on below. Hex text keeps a failed
    // comparison readable.
    EXPECT_EQ(readFileBytes(fileName).left(24).toHex(), plainStart.toHex());
    TDatabaseFile::Compact(fileName, Password, Password);
    const QByteArray compacted = readFileBytes(fileName);
    EXPECT_EQ(compacted.left(24).toHex(), plainStart.toHex());

    TKoDBFileEncryptionFacade::EncryptFile(fileName, Password);
    EXPECT_NE(readFileBytes(fileName), compacted);
    EXPECT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(fileName, Password));
    EXPECT_EQ(readFileBytes(fileName), compacted);
}

// Other SQLite files (another page size) are neither encrypted nor taken for a half-decrypted file.
TEST(DBFileEncryption, LeavesOtherSQLiteFilesAlone)
{
    TempDir dir;
    const QString fileName = dir.file(QStringLiteral("Other.sqlite"));
    // SQLite stores the page size in bytes 16 and 17, so this head differs from that of a data
    // file although it is a sound database.
    CreateSQLiteFile(fileName, 1024);
    const QByteArray original = readFileBytes(fileName);
    TKoDBFileEncryptionFacade::EncryptFile(fileName, Password);
    EXPECT_EQ(readFileBytes(fileName), original);
    TToBeOpenedKoDBFile file(fileName);
    EXPECT_EQ(file.Form(), TKoDBFileForm::Plain);
    EXPECT_EQ(readFileBytes(fileName), original);
}

TEST(DBFileEncryption, MissingFileRaisesTheOpenErrorAndIsNotCreated)
{
    TempDir dir;
    const QString fileName = dir.file(QStringLiteral("Missing.mor"));
    // The braces matter: with parentheses the statement would declare a new variable called
    // fileName instead of opening the file.
    EXPECT_THROW(TToBeOpenedKoDBFile {fileName}, Exception);
    EXPECT_FALSE(QFile::exists(fileName));
}

// Bodies scrambled by earlier versions are unscrambled when the file is decrypted.
class ScrambledBodyTest : public DBFileEncryptionTest, public testing::WithParamInterface<int>
{
};

TEST_P(ScrambledBodyTest, SecondFormBodyIsUnscrambled)
{
    const auto mode = static_cast<quint8>(GetParam());
    const quint8 bodyKey = 0xA7;
    TKoDBFileEncryptionFacade::EncryptFile(FileName, Password);
    {
        const auto stream = OpenDBFileStream(FileName);
        // The facade no longer scrambles bodies, so the test does it by hand and then records key
        // and mode at bytes 14 and 15, where decryption looks for them. Mode 0 scrambles too; an
        // untouched body has zero in both bytes. The scope lets go of the stream before the file
        // is read again.
        TKoDBFileEncryption::ScrambleBody(*stream, bodyKey, mode, stream->size());
        const char keyAndMode[2] = {static_cast<char>(bodyKey), static_cast<char>(mode)};
        stream->seek(14);
        stream->write(keyAndMode, 2);
    }
    EXPECT_NE(Bytes().mid(1040), Original.mid(1040));
    EXPECT_TRUE(TKoDBFileEncryptionFacade::DecryptFile(FileName, Password));
    EXPECT_EQ(Bytes(), Original);
}

INSTANTIATE_TEST_SUITE_P(BodyModes, ScrambledBodyTest, testing::Values(0, 1, 2));

TEST(DBFileEncryption, BodyKeysLieBetweenTwoAnd254)
{
    // The counter is an int because a quint8 would wrap from 255 to 0 and the loop would never
    // end.
    for (int keyByte = 0; keyByte < 256; ++keyByte)
        for (quint8 key : TKoDBFileEncryption::BodyKeys(static_cast<quint8>(keyByte))) {
            EXPECT_GE(key, 2);
            EXPECT_LE(key, 254);
        }
}

} // namespace
