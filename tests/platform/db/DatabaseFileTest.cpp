/*
 * Runs TDatabaseFile's Create, Compact and ChangePassword on a real file in a temporary folder and
 * checks what is left on disk after success and after failure. The fixture gives every test its
 * own file under the password pw. A test takes the rows or raw bytes beforehand, runs the
 * operation and compares, often with the folder listing too, so that a forgotten temporary copy
 * also counts as a failure. Callbacks handed to the operations change data midway or make them
 * fail, while TFailingVfs makes SQLite's own writes fail.
 */
#include "DatabaseFile.h"

#include "DatabaseError.h"
#include "FailingVfs.h"
#include "JetFixture.h"
#include "SqliteConnection.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using morvallin::test::QueryRows;
using morvallin::test::readFileBytes;
using morvallin::test::TempDir;

namespace
{

// Every row of the fixture's tables that the operations must keep.
QStringList allRows(const QString& file, const QString& password)
{
    // The connection ends with this function, so it no longer holds the file when the next
    // operation needs it alone.
    TSqliteConnection connection;
    connection.Open(file, password, true);
    QStringList rows;
    // Sorting by the first three columns lets lists taken before and after a rewrite be compared
    // directly. T_Common is not among the tables, so callbacks may update it without upsetting the
    // comparison.
    for (const char* table : {"T_Folder", "T_Note", "T_Task", "T_Event", "T_Contact", "T_InfoFolder"})
        rows += QueryRows(
            connection, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(QLatin1String(table)));
    return rows;
}

QStringList folderEntries(const TempDir& dir)
{
    // Hidden is needed because the temporary copies have names that start with a dot.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Only a refused password gives false; any other exception leaves the function and fails the test.
// The file is opened exclusively, which also sets off the removal of leftover copies.
bool opens(const QString& file, const QString& password)
{
    try {
        TSqliteConnection connection;
        connection.Open(file, password, true);
        return true;
    } catch (const EqrDBInvalidPassword&) {
        return false;
    }
}

class DatabaseFileTest : public testing::Test
{
protected:
    void SetUp() override { morvallin::test::CreateJetFixture(file_, QStringLiteral("pw")); }

    // Must stay declared before file_, whose initializer calls dir_.file().
    TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("data.mor"));
};

} // namespace

TEST_F(DatabaseFileTest, CreateLeavesOnlyTheFile)
{
    EXPECT_EQ(folderEntries(dir_), QStringList {QStringLiteral("data.mor")});
    EXPECT_TRUE(opens(file_, QStringLiteral("pw")));
    EXPECT_FALSE(opens(file_, QString()));
}

TEST_F(DatabaseFileTest, CreateReplacesAnExistingFile)
{
    TDatabaseFile::Create(file_, QString());
    EXPECT_TRUE(opens(file_, QString()));
    TSqliteConnection connection;
    connection.Open(file_, QString(), true);
    // A count of 0 shows that the fixture's tables are gone, so the new file replaced the old one
    // and was not built on top of it.
    EXPECT_EQ(
        QueryRows(connection, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = 'T_Note'")),
        QStringList {QStringLiteral("0")});
}

TEST_F(DatabaseFileTest, FailedCreateKeepsTheTargetAndLeavesNoTemporaryFile)
{
    const QByteArray before = readFileBytes(file_);
    EXPECT_THROW(TDatabaseFile::Create(file_, QString(),
                     [](TSqliteConnection& connection) {
                         // The statement is expected to throw inside the callback, when Create is
                         // already under way but must not yet have touched the target.
                         connection.ExecSQL(QStringLiteral("CREATE TABLE T_X (C_A MONEY)"));
                     }),
        EqrDBException);
    EXPECT_EQ(readFileBytes(file_), before);
    EXPECT_EQ(folderEntries(dir_), QStringList {QStringLiteral("data.mor")});

    const QString fresh = dir_.file(QStringLiteral("fresh.mor"));
    // EAbort has to reach the caller as it is, and a target that did not exist before must not
    // appear.
    EXPECT_THROW(TDatabaseFile::Create(fresh, QString(), [](TSqliteConnection&) { Abort(); }), EAbort);
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

TEST_F(DatabaseFileTest, CompactKeepsRowsAndPasswordAndShrinksTheFile)
{
    const QStringList rows = allRows(file_, QStringLiteral("pw"));
    {
        // This block closes the connection before Compact, which refuses a file that is open
        // elsewhere.
        TSqliteConnection connection;
        connection.Open(file_, QStringLiteral("pw"), true);
        // Fills the file with 200 rows of 2000 characters, about 400,000 in all, and then drops
        // the table. SQLite keeps the freed pages in the file, which gives the compaction
        // something to shrink.
        connection.ExecSQL(QStringLiteral("CREATE TABLE T_Scratch (C_ID INT, C_Text MEMO)"));
        connection.BeginTrans();
        for (int i = 0; i < 200; ++i)
            connection.ExecSQL(QStringLiteral("INSERT INTO T_Scratch VALUES (%1, '%2')")
                                   .arg(i)
                                   .arg(QString(2000, QLatin1Char('x'))));
        connection.CommitTrans();
        connection.ExecSQL(QStringLiteral("DROP TABLE T_Scratch"));
    }
    // Measured after the drop, so the difference checked below comes from the compaction alone.
    const qint64 sizeBefore = QFileInfo(file_).size();
    TDatabaseFile::Compact(file_, QStringLiteral("pw"), QStringLiteral("pw"));
    EXPECT_LT(QFileInfo(file_).size(), sizeBefore);
    EXPECT_EQ(allRows(file_, QStringLiteral("pw")), rows);
    EXPECT_EQ(folderEntries(dir_), QStringList {QStringLiteral("data.mor")});
}

TEST_F(DatabaseFileTest, CompactUnderANewPassword)
{
    const QStringList rows = allRows(file_, QStringLiteral("pw"));
    QStringList seenByFinish;
    TDatabaseFile::Compact(
        file_, QStringLiteral("pw"), QStringLiteral("new pw"), [&](TSqliteConnection& copy) {
            // Finding the row here proves that the copy is already filled when the callback runs.
            seenByFinish = QueryRows(copy, QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = 10"));
            // Written to the copy only, so reading it back from file_ later shows that the copy
            // took the original's place. True is read back as -1.
            copy.ExecSQL(QStringLiteral("UPDATE T_Common SET C_CloseOK = True"));
        });
    EXPECT_EQ(seenByFinish, QStringList {QStringLiteral("Alpha")});
    EXPECT_TRUE(opens(file_, QStringLiteral("new pw")));
    EXPECT_FALSE(opens(file_, QStringLiteral("pw")));
    EXPECT_EQ(allRows(file_, QStringLiteral("new pw")), rows);
    TSqliteConnection connection;
    connection.Open(file_, QStringLiteral("new pw"), true);
    EXPECT_EQ(QueryRows(connection, QStringLiteral("SELECT C_CloseOK FROM T_Common")),
        QStringList {QStringLiteral("-1")});
}

TEST_F(DatabaseFileTest, FailedCompactLeavesTheOriginalByteForByte)
{
    const QByteArray before = readFileBytes(file_);
    EXPECT_THROW(TDatabaseFile::Compact(file_, QStringLiteral("pw"), QStringLiteral("other"),
                     [](TSqliteConnection& copy) {
                         // The delete hits the copy, and the exception then abandons it; the
                         // original must not differ by a single byte.
                         copy.ExecSQL(QStringLiteral("DELETE FROM T_InfoFolder"));
                         throw EqrDBException(QStringLiteral("re-encryption failed"));
                     }),
        EqrDBException);
    EXPECT_EQ(readFileBytes(file_), before);
    EXPECT_EQ(folderEntries(dir_), QStringList {QStringLiteral("data.mor")});
    EXPECT_TRUE(opens(file_, QStringLiteral("pw")));
}

TEST_F(DatabaseFileTest, CompactRefusesAWrongPasswordOrALockedFile)
{
    const QByteArray before = readFileBytes(file_);
    // PW differs from pw only in case, so this also checks that passwords are case-sensitive.
    EXPECT_THROW(
        TDatabaseFile::Compact(file_, QStringLiteral("PW"), QStringLiteral("x")), EqrDBInvalidPassword);
    {
        TSqliteConnection holder;
        // The password given below is right, so the open connection is the only reason to refuse,
        // and the error must say so.
        holder.Open(file_, QStringLiteral("pw"), true);
        EXPECT_THROW(
            TDatabaseFile::Compact(file_, QStringLiteral("pw"), QStringLiteral("x")), EqrDBFileLocked);
    }
    EXPECT_EQ(readFileBytes(file_), before);
    EXPECT_EQ(folderEntries(dir_), QStringList {QStringLiteral("data.mor")});
}

TEST_F(DatabaseFileTest, ChangePasswordKeepsRows)
{
    const QStringList rows = allRows(file_, QStringLiteral("pw"));
    // The new password has letters outside ASCII, which must give the same key when the file is
    // opened again.
    TDatabaseFile::ChangePassword(
        file_, QStringLiteral("pw"), QStringLiteral("Ünïcode pw"), [](TSqliteConnection& connection) {
            connection.ExecSQL(QStringLiteral("UPDATE T_Common SET C_RevisionVer = 4"));
        });
    EXPECT_TRUE(opens(file_, QStringLiteral("Ünïcode pw")));
    EXPECT_FALSE(opens(file_, QStringLiteral("pw")));
    EXPECT_EQ(allRows(file_, QStringLiteral("Ünïcode pw")), rows);
}

TEST_F(DatabaseFileTest, FailedPasswordChangeChangesNothing)
{
    const QStringList rows = allRows(file_, QStringLiteral("pw"));
    EXPECT_THROW(TDatabaseFile::ChangePassword(file_, QStringLiteral("pw"), QStringLiteral("new"),
                     [](TSqliteConnection& connection) {
                         // The callback throws nothing itself, so the exception has to come from
                         // one of these statements. allRows covers both tables and would show any
                         // deletion that was not undone.
                         connection.ExecSQL(QStringLiteral("DELETE FROM T_InfoFolder"));
                         connection.ExecSQL(QStringLiteral("DELETE FROM T_Folder"));
                     }),
        EqrDBException);
    EXPECT_TRUE(opens(file_, QStringLiteral("pw")));
    EXPECT_FALSE(opens(file_, QStringLiteral("new")));
    EXPECT_EQ(allRows(file_, QStringLiteral("pw")), rows);
    EXPECT_THROW(TDatabaseFile::ChangePassword(file_, QStringLiteral("wrong"), QStringLiteral("new")),
        EqrDBInvalidPassword);
}

TEST_F(DatabaseFileTest, DiskFullDuringPasswordChangeReportsTheDiskAndKeepsTheOldFile)
{
    const QStringList rows = allRows(file_, QStringLiteral("pw"));
    // Becomes SQLite's default for connections opened from here on; the snapshot above was still
    // read without it.
    TFailingVfs vfs;
    // Every write point of the change fails once; the change itself needs fewer than this many.
    bool changed = false;
    // Moves the failure one write further each round: with allowed = 3, three writes pass and the
    // fourth reports a full disk. The first round that gets through ends the loop.
    for (int allowed = 0; allowed < 40 && !changed; ++allowed) {
        vfs.FailWritesAfter(allowed);
        try {
            TDatabaseFile::ChangePassword(file_, QStringLiteral("pw"), QStringLiteral("new"));
            vfs.FailWritesAfter(-1);
            changed = true;
            EXPECT_TRUE(opens(file_, QStringLiteral("new")));
            continue;
        } catch (const EqrDBFileLocked&) {
            // Does not end the round, so the state of the file is still checked below.
            ADD_FAILURE() << "write " << allowed << ": a full disk reported as a locked file";
        } catch (const EqrDBException& error) {
            EXPECT_TRUE(error.Message().contains(QLatin1String("full"))) << allowed << ": " << error.what();
        }
        // The limit must go before the checks, since opening the file may itself need to write,
        // for instance to roll back a journal.
        vfs.FailWritesAfter(-1);
        ASSERT_TRUE(opens(file_, QStringLiteral("pw"))) << allowed;
        EXPECT_EQ(allRows(file_, QStringLiteral("pw")), rows) << allowed;
    }
    // Fails if 40 rounds were not enough, in which case the successful change was never tested.
    EXPECT_TRUE(changed);
}

TEST_F(DatabaseFileTest, CopiesAKilledCompactionLeftAreRemovedOnTheNextExclusiveOpen)
{
    // A compaction killed before its rename leaves its full plain copy under the temporary name.
    QString leftover;
    EXPECT_THROW(TDatabaseFile::Compact(file_, QStringLiteral("pw"), QStringLiteral("pw"),
                     [&](TSqliteConnection& copy) {
                         // Compact removes its own copy when the callback throws, so a second one
                         // is set aside while the first still exists.
                         leftover = copy.FileName() + QStringLiteral("-kept");
                         QFile::copy(copy.FileName(), leftover);
                         throw EqrDBException(QStringLiteral("killed"));
                     }),
        EqrDBException);
    // The pattern is a dot, the file name, .new- and six characters. Applied again to this name it
    // gives ..data.mor.new-Ab12Cd.new-Ef34Gh, hence the two leading dots below.
    const QString killedCopy = dir_.file(QStringLiteral(".data.mor.new-Ab12Cd"));
    ASSERT_TRUE(QFile::rename(leftover, killedCopy));
    ASSERT_TRUE(QFile::copy(killedCopy, killedCopy + QStringLiteral("-journal")));
    // A killed restore leaves the copy of its copy, made to change the copy's password.
    const QString killedCopysCopy = dir_.file(QStringLiteral("..data.mor.new-Ab12Cd.new-Ef34Gh"));
    ASSERT_TRUE(QFile::copy(killedCopy, killedCopysCopy));
    ASSERT_TRUE(QFile::copy(killedCopy, killedCopysCopy + QStringLiteral("-journal")));
    const QString otherFilesCopy = dir_.file(QStringLiteral(".other.mor.new-Ab12Cd"));
    ASSERT_TRUE(QFile::copy(killedCopy, otherFilesCopy));
    // Names that only look alike: another file's, and a level too many or too few.
    const QStringList keptNames {QStringLiteral("..other.mor.new-Ab12Cd.new-Ef34Gh"),
        QStringLiteral(".data.mor.new-Ab12Cd.new-Ef34Gh"), QStringLiteral("..data.mor.new-Ab12Cd"),
        QStringLiteral(".data.mor.new-Ab12Cd.bak")};
    for (const QString& name : keptNames)
        ASSERT_TRUE(QFile::copy(killedCopy, dir_.file(name)));

    const QStringList withLeftovers = {QStringLiteral("..data.mor.new-Ab12Cd"),
        QStringLiteral("..data.mor.new-Ab12Cd.new-Ef34Gh"), QStringLiteral("..data.mor.new-Ab12Cd.new-Ef34Gh-journal"),
        QStringLiteral("..other.mor.new-Ab12Cd.new-Ef34Gh"), QStringLiteral(".data.mor.new-Ab12Cd"),
        QStringLiteral(".data.mor.new-Ab12Cd-journal"), QStringLiteral(".data.mor.new-Ab12Cd.bak"),
        QStringLiteral(".data.mor.new-Ab12Cd.new-Ef34Gh"), QStringLiteral(".other.mor.new-Ab12Cd"),
        QStringLiteral("data.mor")};
    EXPECT_EQ(folderEntries(dir_), withLeftovers);
    // Neither a refused password nor the shared open that follows may remove anything.
    EXPECT_FALSE(opens(file_, QStringLiteral("wrong")));
    {
        TSqliteConnection shared;
        shared.Open(file_, QStringLiteral("pw"), false);
    }
    EXPECT_EQ(folderEntries(dir_), withLeftovers) << "only one who holds the file alone removes them";

    // This exclusive open does the removal. Of the ten names four go: the copy, the copy's copy
    // and the journal of each.
    EXPECT_TRUE(opens(file_, QStringLiteral("pw")));
    EXPECT_EQ(folderEntries(dir_),
        (QStringList {QStringLiteral("..data.mor.new-Ab12Cd"), QStringLiteral("..other.mor.new-Ab12Cd.new-Ef34Gh"),
            QStringLiteral(".data.mor.new-Ab12Cd.bak"), QStringLiteral(".data.mor.new-Ab12Cd.new-Ef34Gh"),
            QStringLiteral(".other.mor.new-Ab12Cd"), QStringLiteral("data.mor")}));
}

TEST_F(DatabaseFileTest, DiskFullDuringCompactionKeepsTheOriginalAndLeavesNothingBeside)
{
    const QByteArray before = readFileBytes(file_);
    TFailingVfs vfs;
    bool compacted = false;
    // Steps of 7 sample the write points, from 0 to 399 in at most 58 rounds, as a compaction may
    // write far more often than a password change.
    for (int allowed = 0; allowed < 400 && !compacted; allowed += 7) {
        vfs.FailWritesAfter(allowed);
        try {
            TDatabaseFile::Compact(file_, QStringLiteral("pw"), QStringLiteral("new"));
            compacted = true;
        } catch (const EqrDBException&) {
            vfs.FailWritesAfter(-1);
            EXPECT_EQ(readFileBytes(file_), before) << allowed;
            EXPECT_EQ(folderEntries(dir_), QStringList {QStringLiteral("data.mor")}) << allowed;
        }
    }
    // After a successful round the last limit is still set, so it is lifted before the file is
    // opened again.
    vfs.FailWritesAfter(-1);
    ASSERT_TRUE(compacted);
    EXPECT_TRUE(opens(file_, QStringLiteral("new")));
}
