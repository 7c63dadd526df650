/*
 * Checks that a file in the first form is recognised, accepts only its own password and is
 * decrypted in place to its original bytes, and that a failed attempt leaves it unchanged.
 * FirstFormTest builds such a file for each parameter set and keeps its bytes from before and
 * after the encryption for comparison. Separate tests cover the password hash and a file whose
 * trailer is garbage.
 */
#include "DBFileFixture.h"
#include "EncryptedKoDBFileExtInfo.h"
#include "FirstFormFile.h"
#include "KoDBFileEncryption.h"
#include "KoDBFileEncryptionFacade.h"
#include "KoDBFileFormat.h"
#include "KoDBFileStream.h"
#include "SQLiteTestFile.h"
#include "TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::CreateSQLiteFile;
using morvallin::test::EncryptInFirstForm;
using morvallin::test::FileSizeLimit;
using morvallin::test::readFileBytes;
using morvallin::test::SQLiteRowCount;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

const QString Password = QStringLiteral("old password");
constexpr quint8 TrailerKey = 0x3D;
constexpr quint8 BodyKey = 0x91;

// What differs between the runs; the password and the trailer key are the same for all of them.
struct TFirstFormCase {
    int RecordSize;
    quint8 BodyKey;
    quint8 BodyMode;
};

// Builds a file as earlier versions wrote it, by the inverse of each step of its decryption.
class FirstFormTest : public testing::TestWithParam<TFirstFormCase>
{
protected:
    void SetUp() override
    {
        CreateSQLiteFile(FileName, KoDBFilePageSize);
        // Has to be read before the next step, which encrypts the file in place.
        Original = readFileBytes(FileName);
        EncryptInFirstForm(
            FileName, Password, {GetParam().RecordSize, TrailerKey, GetParam().BodyKey, GetParam().BodyMode});
        Encrypted = readFileBytes(FileName);
    }

    // Declared before FileName, whose initialiser calls it: members are initialised in the order
    // of declaration.
    TempDir Dir;
    const QString FileName = Dir.file(QStringLiteral("Old.mor"));
    QByteArray Original;
    QByteArray Encrypted;
};

TEST_P(FirstFormTest, IsDetectedTestedAndDecryptedToTheOriginalBytes)
{
    // While encrypted, the file gives -1 here because its rows cannot be read; after decryption
    // the same call gives 200.
    EXPECT_EQ(SQLiteRowCount(FileName), -1);
    TToBeOpenedKoDBFile file(FileName);
    EXPECT_EQ(file.Form(), TKoDBFileForm::First);
    EXPECT_TRUE(file.IsPasswordRequired());
    EXPECT_TRUE(file.CheckPassword(Password));
    EXPECT_FALSE(file.CheckPassword(Password.toUpper()));

    // The wrong password is tried first on the same object, so the success below also shows that a
    // refusal leaves the object usable.
    EXPECT_FALSE(file.Decrypt(QStringLiteral("wrong")));
    EXPECT_EQ(readFileBytes(FileName), Encrypted);

    EXPECT_TRUE(file.Decrypt(Password));
    EXPECT_EQ(file.Form(), TKoDBFileForm::Plain);
    EXPECT_EQ(readFileBytes(FileName), Original);
    EXPECT_EQ(SQLiteRowCount(FileName), 200);
}

TEST_P(FirstFormTest, PasswordOpeningOnlyTheHeadKeyWritesNothing)
{
    // The head key is the password's bytes zero-filled to 16: this one gives the same key.
    const QString sameHeadKey = Password + QChar(u'\0');
    TToBeOpenedKoDBFile file(FileName);
    // The head opens with this password too, so the refusal has to come from a further check, for
    // which the trailer holds the password hash.
    EXPECT_FALSE(file.CheckPassword(sameHeadKey));
    EXPECT_FALSE(file.Decrypt(sameHeadKey));
    EXPECT_EQ(file.Form(), TKoDBFileForm::First);
    EXPECT_EQ(readFileBytes(FileName), Encrypted);
}

// The disk fills up at each point of the decryption: the file stays encrypted and whole, and the
// decryption succeeds once there is room.
TEST_P(FirstFormTest, DiskFullAtAnyWriteLeavesTheEncryptedFile)
{
    const qint64 size = Encrypted.size();
    // The room runs from no byte at all to 1025 bytes short of the encrypted size, so the failure
    // falls at different points of the work.
    for (const qint64 room : {qint64(0), qint64(10), qint64(16), qint64(1040), qint64(5000), size - 1025}) {
        {
            // The limit ends with this block, so the checks after it run without it.
            const FileSizeLimit limit(room);
            TToBeOpenedKoDBFile file(FileName);
            EXPECT_ANY_THROW(file.Decrypt(Password)) << room;
            EXPECT_EQ(file.Form(), TKoDBFileForm::First) << room;
        }
        EXPECT_EQ(readFileBytes(FileName), Encrypted) << room;
        // Hidden files are listed too, so a temporary file left behind by the failed attempt would
        // show.
        EXPECT_EQ(
            QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("Old.mor")})
            << room;
    }
    TToBeOpenedKoDBFile file(FileName);
    EXPECT_TRUE(file.Decrypt(Password));
    EXPECT_EQ(readFileBytes(FileName), Original);
}

TEST_P(FirstFormTest, TrailerReadsBackAsItsRecord)
{
    const auto stream = OpenDBFileStream(FileName);
    const auto info = TEncryptedKoDBFileExtInfo::ReadFrom(*stream);
    // An assertion that ends the test, since the lines below dereference the record.
    ASSERT_TRUE(info);
    // The marker replaced these 16 bytes in the file, so the trailer's copy is what decryption can
    // restore them from.
    EXPECT_EQ(info->Header, Original.left(16));
    EXPECT_EQ(info->PasswordHash, TKoDBFileEncryption::PasswordHash(Password));
    EXPECT_EQ(info->TrailerKey, TrailerKey);
    EXPECT_EQ(info->BodyKey, GetParam().BodyKey);
    EXPECT_EQ(info->BodyMode, GetParam().BodyMode);
}

TEST_P(FirstFormTest, TheSecondFormDecryptionLeavesItAlone)
{
    // Even with the right password the answer is false, without an exception and without a write.
    EXPECT_FALSE(TKoDBFileEncryptionFacade::DecryptFile(FileName, Password));
    EXPECT_EQ(readFileBytes(FileName), Encrypted);
}

// The first three cases go through body modes 0, 1 and 2, the fourth has a plain body, and the
// last changes the record size.
INSTANTIATE_TEST_SUITE_P(Records, FirstFormTest,
    testing::Values(TFirstFormCase {92, BodyKey, 0}, TFirstFormCase {92, BodyKey, 1},
        TFirstFormCase {92, BodyKey, 2}, TFirstFormCase {92, 0, 0},
        // 128 record bytes fill the whole trailer: no zero byte ends it
        TFirstFormCase {128, BodyKey, 0}));

// Compared with digests from another tool, because the tests above use PasswordHash both to build
// the trailer and to check it, and so would not notice if its result changed.
TEST(FirstForm, PasswordHashIsTheUpperCaseSHA1TextOfThePasswordAndSalt)
{
    // Digests of "old passwordq#Lz" and "q#Lz" by the openssl command line.
    EXPECT_EQ(TKoDBFileEncryption::PasswordHash(Password),
        QStringLiteral("95C675A139252F7D840C6D8A30ABEEB114171F6F"));
    // An empty password still has a hash, that of the salt alone.
    EXPECT_EQ(TKoDBFileEncryption::PasswordHash(QString()),
        QStringLiteral("EA17986DCF17DCB6835F61CEE7931CAC848532BA"));
}

TEST(FirstForm, GarbageTrailerIsNoRecord)
{
    TempDir dir;
    const QString fileName = dir.file(QStringLiteral("Garbage.mor"));
    QByteArray bytes("\x08\x12MorvallinPIMF\x3D");
    bytes += QByteArray(3000, 'z');
    writeFileBytes(fileName, bytes);
    TToBeOpenedKoDBFile file(fileName);
    // The marker at the start is enough for the file to count as first form. The run of 'z' yields
    // no record, so even an empty password is refused and nothing is written.
    EXPECT_EQ(file.Form(), TKoDBFileForm::First);
    EXPECT_FALSE(file.CheckPassword(QString()));
    EXPECT_FALSE(file.Decrypt(QString()));
    EXPECT_EQ(readFileBytes(fileName), bytes);
}

} // namespace
