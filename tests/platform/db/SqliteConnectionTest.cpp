#include "SqliteConnection.h"

#include "DatabaseError.h"
#include "DatabaseFile.h"
#include "FailingVfs.h"
#include "JetFixture.h"
#include "SqliteDatabase.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using morvallin::test::FileSizeLimit;
using morvallin::test::QueryRows;
using morvallin::test::TempDir;

namespace
{

// The kind of error opening raised, or "opened".
QString openOutcome(const QString& file, const QString& password)
{
    // An error outside the three named kinds comes back as "other: " plus its message, so an
    // unexpected failure shows its text in the failed comparison.
    try {
        // Local to the try block, so a successful open lets go of the file before the outcome is
        // returned and the caller can open it again.
        TSqliteConnection connection;
        connection.Open(file, password, true);
        return QStringLiteral("opened");
    } catch (const EqrDBInvalidPassword& e) {
        return QStringLiteral("EqrDBInvalidPassword: ") + e.Message();
    } catch (const EqrDBFileLocked&) {
        return QStringLiteral("EqrDBFileLocked");
    } catch (const EqrDBInvalidFileFormat& e) {
        return QStringLiteral("EqrDBInvalidFileFormat: ") + e.Message();
    } catch (const Exception& e) {
        return QStringLiteral("other: ") + e.Message();
    }
}

// Leaves a closed file holding an empty T_Note table; callers open it exclusively straight
// afterwards. Without a password argument the file is unprotected. The primary key matters to
// later tests, which insert an id twice to make a statement fail.
void createNotes(const QString& file, const QString& password = QString())
{
    TDatabaseFile::Create(file, password, [](TSqliteConnection& connection) {
        connection.ExecSQL(
            QStringLiteral("CREATE TABLE T_Note (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, "
                           "C_Title VARCHAR(255))"));
    });
}

// The ids come back as text in ascending order, so tests can compare whole lists whatever order
// the rows were inserted in.
QStringList noteIds(TSqliteConnection& connection)
{
    return QueryRows(connection, QStringLiteral("SELECT C_ID FROM T_Note ORDER BY C_ID"));
}

// Missing, damaged and foreign files all have to give this exact text. It must be defined before
// kOpenCases, which copies it while the file's globals are initialized from top to bottom.
const QString kInvalidFile = QStringLiteral("EqrDBInvalidFileFormat: Invalid file format.");

struct TOpenCase {
    const char* Name;
    // Makes the file to open in the folder and answers its path.
    std::function<QString(const TempDir&)> MakeFile;
    // Decoded as UTF-8 by the test; an empty string means no password is given.
    const char* Password;
    // Compared whole with the result of openOutcome, so a changed message fails the case as well
    // as a changed error kind.
    QString Outcome;
};

const TOpenCase kOpenCases[] = {
    {"RightPassword",
        [](const TempDir& dir) {
            createNotes(dir.file(QStringLiteral("a.mor")), QStringLiteral("Secret"));
            return dir.file(QStringLiteral("a.mor"));
        },
        "Secret", QStringLiteral("opened")},
    {"WrongPassword",
        [](const TempDir& dir) {
            // The case opens with "secret", which differs only in its first letter, so passwords
            // have to be compared with regard to case.
            createNotes(dir.file(QStringLiteral("a.mor")), QStringLiteral("Secret"));
            return dir.file(QStringLiteral("a.mor"));
        },
        "secret", QStringLiteral("EqrDBInvalidPassword: Invalid password.")},
    {"EmptyPasswordOfAProtectedFile",
        [](const TempDir& dir) {
            // Leaving out the password of a protected file counts as a wrong password, not as a
            // damaged file.
            createNotes(dir.file(QStringLiteral("a.mor")), QStringLiteral("Secret"));
            return dir.file(QStringLiteral("a.mor"));
        },
        "", QStringLiteral("EqrDBInvalidPassword: Invalid password.")},
    {"PasswordOfAnUnprotectedFile",
        [](const TempDir& dir) {
            // A password given for an unprotected file is refused rather than ignored.
            createNotes(dir.file(QStringLiteral("a.mor")));
            return dir.file(QStringLiteral("a.mor"));
        },
        "x", QStringLiteral("EqrDBInvalidPassword: Invalid password.")},
    {"MissingFile", [](const TempDir& dir) { return dir.file(QStringLiteral("missing.mor")); }, "",
        kInvalidFile},
    {"GarbageFile",
        [](const TempDir& dir) {
            QByteArray bytes;
            // Gives the same bytes on each run: 0, 138, 25 and so on, since 7919 % 251 is 138 and
            // 15838 % 251 is 25. The first byte already differs from the text that starts a SQLite
            // file.
            for (int i = 0; i < 8192; ++i)
                bytes.append(static_cast<char>((i * 7919) % 251));
            morvallin::test::writeFileBytes(dir.file(QStringLiteral("garbage.mor")), bytes);
            return dir.file(QStringLiteral("garbage.mor"));
        },
        "", kInvalidFile},
    {"TextFile",
        [](const TempDir& dir) {
            morvallin::test::writeFileBytes(dir.file(QStringLiteral("notes.txt")), "Shopping list\nmilk\n");
            return dir.file(QStringLiteral("notes.txt"));
        },
        "", kInvalidFile},
    {"EmptyFile",
        [](const TempDir& dir) {
            // SQLite by itself accepts a file of zero bytes as a new, empty database, so refusing
            // it takes a check beyond what the library does.
            morvallin::test::writeFileBytes(dir.file(QStringLiteral("empty.mor")), QByteArray());
            return dir.file(QStringLiteral("empty.mor"));
        },
        "", kInvalidFile},
    {"DatabaseThatIsNotOurs",
        [](const TempDir& dir) {
            // A sound SQLite database, even with a table named T_Note, is still refused: being
            // readable by SQLite is not enough to be accepted.
            TSqliteDatabase db(dir.file(QStringLiteral("other.db")), TSqliteDatabase::TOpenMode::Create);
            db.Exec(QStringLiteral("CREATE TABLE T_Note (C_ID INT)"));
            return dir.file(QStringLiteral("other.db"));
        },
        "", kInvalidFile},
    {"TruncatedFile",
        [](const TempDir& dir) {
            createNotes(dir.file(QStringLiteral("a.mor")));
            const QByteArray bytes = morvallin::test::readFileBytes(dir.file(QStringLiteral("a.mor")));
            // The header of a SQLite file is 100 bytes long, so the cut file keeps a whole header
            // but loses the rest of its first page.
            morvallin::test::writeFileBytes(dir.file(QStringLiteral("cut.mor")), bytes.left(100));
            return dir.file(QStringLiteral("cut.mor"));
        },
        "", kInvalidFile},
    {"Folder", [](const TempDir& dir) { return dir.path(); }, "", kInvalidFile},
    {"VerifierAskingForEndlessRounds",
        [](const TempDir& dir) {
            createNotes(dir.file(QStringLiteral("a.mor")));
            TSqliteDatabase db(dir.file(QStringLiteral("a.mor")), TSqliteDatabase::TOpenMode::Existing);
            // The largest 32-bit signed value. The file is otherwise intact and has no password,
            // so this count alone has to get it refused, as a format error and not as a wrong
            // password.
            db.Exec(QStringLiteral("UPDATE engine_password SET iterations = 2147483647"));
            return dir.file(QStringLiteral("a.mor"));
        },
        "", kInvalidFile},
};

class OpenCase : public testing::TestWithParam<TOpenCase>
{
};

} // namespace

TEST_P(OpenCase, GivesItsOwnOutcomeAndLeavesTheFileAlone)
{
    TempDir dir;
    const QString file = GetParam().MakeFile(dir);
    // Taken before the attempt, so that a failed open that repairs, converts or otherwise touches
    // the file is noticed as well as a successful one.
    const QByteArray before = morvallin::test::readFileBytes(file);
    EXPECT_EQ(openOutcome(file, QString::fromUtf8(GetParam().Password)), GetParam().Outcome);
    EXPECT_EQ(morvallin::test::readFileBytes(file), before);
    // Only the MissingFile case can fail here, as no other case uses that name.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("missing.mor")))) << "opening never creates a file";
}

// The case name becomes the last part of the test name, so names in the table must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, OpenCase, testing::ValuesIn(kOpenCases),
    [](const testing::TestParamInfo<TOpenCase>& info) { return std::string(info.param.Name); });

TEST(SqliteConnection, ExclusiveOpenLocksOutOtherConnectionsUntilClosed)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("a.mor"));
    createNotes(file);
    TSqliteConnection holder;
    holder.Open(file, QString(), true);
    EXPECT_EQ(openOutcome(file, QString()), QStringLiteral("EqrDBFileLocked"));
    TSqliteConnection reader;
    // Asking for a shared open does not help: the exclusive holder keeps out both kinds.
    EXPECT_THROW(reader.Open(file, QString(), false), EqrDBFileLocked);
    // Close alone has to release the lock, as the holder object itself lives on to the end of the
    // test.
    holder.Close();
    EXPECT_EQ(openOutcome(file, QString()), QStringLiteral("opened"));
}

// POSIX file locks belong to a process, so two connections in one process do not meet at the level
// of the operating system. A forked child is needed to see a lock that only the system knows
// about.
TEST(SqliteConnection, FileHeldByAnotherProcessIsReportedAsLocked)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("a.mor"));
    createNotes(file);
    // One pipe for each direction: the child reports on fromChild whether it got the lock, and the
    // parent tells it on toChild to let go.
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Stays 'E' if opening raises, so the parent's check for 'L' fails instead of the test
        // going on without a lock.
        char answer = 'E';
        try {
            TSqliteConnection holder;
            holder.Open(file, QString(), true);
            answer = 'L';
            (void)!write(fromChild[1], &answer, 1);
            (void)!read(toChild[0], &answer, 1); // hold the lock until the parent is done
        } catch (...) {
            (void)!write(fromChild[1], &answer, 1);
        }
        // Ends the child without running the destructors of its copies of the parent's objects;
        // otherwise it would clean up the shared temporary folder and carry on with the remaining
        // tests.
        _exit(0);
    }
    char answer = 0;
    // Blocks until the child has reported, so the parent does not try the file before the lock is
    // held.
    ASSERT_EQ(read(fromChild[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'L');
    EXPECT_EQ(openOutcome(file, QString()), QStringLiteral("EqrDBFileLocked"));
    ASSERT_EQ(write(toChild[1], "x", 1), 1);
    int status = 0;
    // The child must be gone before the next open, or that open could still run into its lock.
    waitpid(child, &status, 0);
    EXPECT_EQ(openOutcome(file, QString()), QStringLiteral("opened"));
    for (const int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        close(fd);
}

TEST(SqliteConnection, OpensWithForeignKeysDeleteJournalAndSecureDelete)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("a.mor"));
    createNotes(file);
    TSqliteConnection connection;
    connection.Open(file, QString(), false);
    // SQLite keeps this setting per connection and not in the file, so each open has to switch it
    // on again.
    EXPECT_EQ(
        QueryRows(connection, QStringLiteral("PRAGMA foreign_keys")), QStringList {QStringLiteral("1")});
    EXPECT_EQ(
        QueryRows(connection, QStringLiteral("PRAGMA journal_mode")), QStringList {QStringLiteral("delete")});
    EXPECT_EQ(
        QueryRows(connection, QStringLiteral("PRAGMA secure_delete")), QStringList {QStringLiteral("1")});
    EXPECT_EQ(connection.FileName(), file);
    connection.Close();
    // Closing also clears the file name, so a closed connection no longer names the file it had.
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_TRUE(connection.FileName().isEmpty());
}

// In delete mode a commit takes effect when the journal file is removed. The other modes end a
// commit in different ways, so a check built on that step would no longer tell whether the rows
// are in the file.
TEST(SqliteConnection, TheJournalModeTheCommitCheckReliesOnCannotBeSwitched)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("a.mor"));
    createNotes(file);
    TSqliteConnection connection;
    connection.Open(file, QString(), true);
    for (const char* mode : {"WAL", "MEMORY", "OFF", "TRUNCATE", "PERSIST"}) {
        const QString pragma = QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(mode));
        EXPECT_THROW(connection.Database().Exec(pragma), EqrDBException) << mode;
        EXPECT_THROW(connection.Database().QueryValue(
                         QStringLiteral("PRAGMA main.journal_mode = %1").arg(QLatin1String(mode))),
            EqrDBException)
            << mode;
        // An error alone would not prove much, as the mode could have changed before it was
        // raised.
        EXPECT_EQ(QueryRows(connection, QStringLiteral("PRAGMA journal_mode")),
            QStringList {QStringLiteral("delete")})
            << mode;
    }
}

// Each test gets its own folder, file and exclusively opened connection, with T_Note empty at the
// start.
class SqliteTransactions : public testing::Test
{
protected:
    void SetUp() override
    {
        createNotes(file_);
        connection_.Open(file_, QString(), true);
    }

    // An id that is already there breaks the primary key and raises.
    void Insert(int id)
    {
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note VALUES (%1, 'x')").arg(id));
    }

    // The order of these members matters: file_ is built from dir_, and connection_ is destroyed
    // first, so the file is closed before its folder goes.
    TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("a.mor"));
    TSqliteConnection connection_;
};

TEST_F(SqliteTransactions, InnerRollbackKeepsOuterWork)
{
    EXPECT_EQ(connection_.BeginTrans(), 1);
    Insert(1);
    EXPECT_EQ(connection_.BeginTrans(), 2);
    Insert(2);
    EXPECT_EQ(connection_.BeginTrans(), 3);
    Insert(3);
    // Ends level 3 only; row 3 now belongs to level 2 and shares its fate.
    connection_.CommitTrans();
    // Undoes level 2 with rows 2 and 3. Row 1 stays, and row 4 joins it on level 1, which leaves 1
    // and 4.
    connection_.RollbackTrans();
    EXPECT_EQ(connection_.TransactionLevel(), 1);
    Insert(4);
    connection_.CommitTrans();
    EXPECT_EQ(connection_.TransactionLevel(), 0);
    connection_.Close();
    connection_.Open(file_, QString(), true);
    EXPECT_EQ(noteIds(connection_), (QStringList {QStringLiteral("1"), QStringLiteral("4")}));
}

TEST_F(SqliteTransactions, ACommitReportsAFailureOnlyWhenItsRowsAreNotInTheFile)
{
    connection_.Close();
    // Set up while the connection is closed, so that the file opened next has its syncs counted
    // and failed here.
    TFailingVfs vfs;
    connection_.Open(file_, QString(), true);
    // With -1 no sync fails. This first commit only measures how many syncs a commit takes.
    vfs.FailSyncsAfter(-1);
    connection_.BeginTrans();
    // Id 100 keeps clear of the ids used by the loop, which count up from 1.
    Insert(100);
    connection_.CommitTrans();
    const int syncsOfACommit = vfs.SyncsDone();
    // With a single sync there would be no difference between failing before and failing after the
    // rows are in the file.
    ASSERT_GT(syncsOfACommit, 1);
    // Each sync of the commit fails once, the last one after the rows reached the file.
    for (int allowed = 0; allowed < syncsOfACommit; ++allowed) {
        // If a commit takes three syncs, the rounds allow 0, 1 and 2 of them and insert ids 1, 2
        // and 3, so each round looks for a row of its own.
        const int id = allowed + 1;
        vfs.FailSyncsAfter(allowed);
        bool failed = false;
        bool heldButUnconfirmed = false;
        // Back-dated, so that a write shows in the file's time however coarse the clock.
        const timespec past[2] = {{1, 0}, {1, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file_).constData(), past, 0), 0);
        connection_.BeginTrans();
        Insert(id);
        try {
            connection_.CommitTrans();
        } catch (const EqrDBCommitEndFailed& error) {
            heldButUnconfirmed = true;
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("The changes were written")))
                << error.what();
        } catch (const EqrDBException&) {
            failed = true;
        }
        EXPECT_TRUE(failed || heldButUnconfirmed) << "sync " << allowed + 1 << ": the failure went unseen";
        EXPECT_EQ(connection_.TransactionLevel(), 0);
        // The level is already 0, where RollbackTrans normally raises; after a commit that raised,
        // this one call has to be accepted.
        connection_.RollbackTrans(); // what a caller does after a failed save, harmlessly
        // Syncs must work again before the file is closed and reopened, or the injected error
        // would disturb the check itself.
        vfs.FailSyncsAfter(-1);
        connection_.Close();
        connection_.Open(file_, QString(), true);
        // Holds in both directions: a reported failure needs the row to be absent, and a held
        // commit needs it to be present.
        EXPECT_EQ(failed, !noteIds(connection_).contains(QString::number(id)))
            << "sync " << allowed + 1 << " of " << syncsOfACommit << " failed";
    }
}

TEST_F(SqliteTransactions, ACommitThatRunsOutOfDiskSpaceIsReportedAsFailedAndLeavesTheFileAsItWas)
{
    // Runs outside a transaction and so is stored at once; it is the one row that must survive.
    Insert(1);
    connection_.BeginTrans();
    // 1998 rows of 250 characters come to about 500,000 bytes, far more than the 16,384 bytes by
    // which the file may grow below.
    for (int id = 2; id < 2000; ++id)
        connection_.ExecSQL(
            QStringLiteral("INSERT INTO T_Note VALUES (%1, '%2')").arg(id).arg(QString(250, u'x')));
    // Back-dated, so that the rollback's own writes show in the file's time.
    const timespec past[2] = {{1, 0}, {1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file_).constData(), past, 0), 0);
    // Keeps this value if CommitTrans returns normally, so a failure that goes unreported is
    // caught too. The size limit ends with the block below, before the file is reopened.
    QString outcome = QStringLiteral("committed");
    {
        // The file may grow by a little only, as on a nearly full disk.
        const FileSizeLimit nearlyFull(QFileInfo(file_).size() + 16 * 1024);
        try {
            connection_.CommitTrans();
        } catch (const EqrDBCommitEndFailed& error) {
            outcome = QStringLiteral("held: ") + error.Message();
        } catch (const EqrDBException&) {
            outcome = QStringLiteral("failed");
        }
    }
    EXPECT_EQ(outcome, QStringLiteral("failed"));
    EXPECT_EQ(connection_.TransactionLevel(), 0);
    connection_.Close();
    connection_.Open(file_, QString(), true);
    EXPECT_EQ(noteIds(connection_), QStringList {QStringLiteral("1")});
}

TEST_F(SqliteTransactions, ACommitThatChangedNothingLeavesTheFileAsItWas)
{
    Insert(1);
    const QByteArray before = morvallin::test::readFileBytes(file_);
    // Beginning takes the write lock even if only reads follow, yet the commit must not alter a
    // byte.
    connection_.BeginTrans();
    EXPECT_EQ(noteIds(connection_), QStringList {QStringLiteral("1")});
    connection_.CommitTrans();
    EXPECT_EQ(morvallin::test::readFileBytes(file_), before);
}

TEST_F(SqliteTransactions, OuterRollbackUndoesCommittedInnerWork)
{
    connection_.BeginTrans();
    connection_.BeginTrans();
    Insert(1);
    connection_.CommitTrans();
    // The inner commit only passed row 1 on to level 1, so undoing that level removes it.
    connection_.RollbackTrans();
    EXPECT_TRUE(noteIds(connection_).isEmpty());
}

TEST_F(SqliteTransactions, EndingWithoutATransactionRaises)
{
    EXPECT_THROW(connection_.CommitTrans(), EqrDBException);
    EXPECT_THROW(connection_.RollbackTrans(), EqrDBException);
}

TEST_F(SqliteTransactions, FirstLevelTakesTheWriteLockAtOnce)
{
    // Reopened without exclusive access, as otherwise the second connection could not open the
    // file at all.
    connection_.Close();
    connection_.Open(file_, QString(), false);
    TSqliteConnection other;
    other.Open(file_, QString(), false);
    connection_.BeginTrans();
    // The clash shows at BeginTrans and not at a later write, so the loser has no work to undo.
    // The failed call does not count as a level.
    EXPECT_THROW(other.BeginTrans(), EqrDBFileLocked);
    EXPECT_EQ(other.TransactionLevel(), 0);
    connection_.RollbackTrans();
    EXPECT_EQ(other.BeginTrans(), 1);
    other.CommitTrans();
}

TEST_F(SqliteTransactions, ClosingRollsBack)
{
    connection_.BeginTrans();
    Insert(1);
    // Closed with level 1 still open: the row is dropped and the count starts from 0 on the next
    // open.
    connection_.Close();
    connection_.Open(file_, QString(), true);
    EXPECT_TRUE(noteIds(connection_).isEmpty());
    EXPECT_EQ(connection_.TransactionLevel(), 0);
}

TEST_F(SqliteTransactions, TransactionEndedByTheDatabaseResetsTheCount)
{
    connection_.BeginTrans();
    Insert(1);
    connection_.BeginTrans();
    Insert(2);
    // A ROLLBACK sent as plain SQL ends the whole transaction behind the level counter. The
    // statement takes effect, but the call still raises so that the caller learns that its work is
    // gone.
    EXPECT_THROW(connection_.ExecSQL(QStringLiteral("ROLLBACK")), EqrDBException);
    EXPECT_EQ(connection_.TransactionLevel(), 0);
    EXPECT_NO_THROW(connection_.RollbackTrans()); // the inner level's handler
    EXPECT_THROW(connection_.CommitTrans(), EqrDBException); // the outer level cannot commit what is gone
    // Two levels were lost and two ending calls have been made, so this third one is again a call
    // without a transaction.
    EXPECT_THROW(connection_.RollbackTrans(), EqrDBException);
    EXPECT_TRUE(noteIds(connection_).isEmpty());
    EXPECT_EQ(connection_.BeginTrans(), 1);
    Insert(3);
    connection_.CommitTrans();
    EXPECT_EQ(noteIds(connection_), QStringList {QStringLiteral("3")});
}

TEST_F(SqliteTransactions, AbandonedTransactionEndsEveryLevelAsTheDatabaseWould)
{
    connection_.AbandonTransaction(); // nothing open: nothing to do
    connection_.BeginTrans();
    Insert(1);
    connection_.BeginTrans();
    Insert(2);
    // Ends both levels at once without raising; the ending calls that follow behave as they do
    // after a rollback by the database.
    connection_.AbandonTransaction();
    EXPECT_EQ(connection_.TransactionLevel(), 0);
    EXPECT_NO_THROW(connection_.RollbackTrans());
    EXPECT_THROW(connection_.CommitTrans(), EqrDBException);
    EXPECT_TRUE(noteIds(connection_).isEmpty());
    EXPECT_EQ(connection_.BeginTrans(), 1);
    Insert(3);
    connection_.CommitTrans();
    EXPECT_EQ(noteIds(connection_), QStringList {QStringLiteral("3")});
}

TEST_F(SqliteTransactions, FailedStatementKeepsTheTransaction)
{
    connection_.BeginTrans();
    Insert(1);
    // The repeated id undoes this one statement only; row 1 and the open level remain.
    EXPECT_THROW(Insert(1), EqrDBException);
    EXPECT_EQ(connection_.TransactionLevel(), 1);
    connection_.CommitTrans();
    EXPECT_EQ(noteIds(connection_), QStringList {QStringLiteral("1")});
}

TEST_F(SqliteTransactions, BoundValuesStayValuesOverRepeatedRuns)
{
    const QString insert = QStringLiteral("INSERT INTO T_Note (C_ID, C_Title) VALUES (?, ?)");
    const struct {
        int Id;
        QVariant Title;
        // The text QueryRows is expected to give back, where a null value reads NULL.
        const char* Stored;
    } cases[] = {
        {1, QStringLiteral("plain"), "plain"},
        {2, QStringLiteral("it's'); DROP TABLE T_Note; --"), "it's'); DROP TABLE T_Note; --"},
        {3, QStringLiteral("#2024-01-02 03:04:05# True ?"), "#2024-01-02 03:04:05# True ?"},
        {4, QVariant(), "NULL"},
    };
    // One statement text runs four times with different values. Quotes, a # date, True and a
    // question mark mean something in SQL text, but inside a bound value they must be stored
    // unchanged.
    for (const auto& row : cases)
        EXPECT_EQ(connection_.ExecSQL(insert, {row.Id, row.Title}), 1) << row.Id;
    for (const auto& row : cases) {
        EXPECT_EQ(
            QueryRows(connection_, QStringLiteral("SELECT C_Title FROM T_Note WHERE C_ID = %1").arg(row.Id)),
            QStringList {QString::fromUtf8(row.Stored)})
            << row.Id;
    }
    // Ids 3 and 4 are above the bound 2, so two rows go. Here True is part of the statement and
    // has to work as a condition.
    EXPECT_EQ(connection_.ExecSQL(QStringLiteral("DELETE FROM T_Note WHERE C_ID > ? AND True"), {2}), 2);
    EXPECT_EQ(noteIds(connection_), (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(SqliteTransactions, FailedBoundRunLeavesTheStatementReadyAndTheTransactionOpen)
{
    const QString insert = QStringLiteral("INSERT INTO T_Note (C_ID, C_Title) VALUES (?, ?)");
    connection_.BeginTrans();
    connection_.ExecSQL(insert, {1, QStringLiteral("a")});
    EXPECT_THROW(connection_.ExecSQL(insert, {1, QStringLiteral("b")}), EqrDBException);
    EXPECT_EQ(connection_.TransactionLevel(), 1);
    // Same text again after the failed run: neither the error nor the values of that run may stick
    // to the statement.
    connection_.ExecSQL(insert, {2, QStringLiteral("c")});
    connection_.CommitTrans();
    EXPECT_EQ(noteIds(connection_), (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
    // A reopened file prepares the kept texts afresh.
    connection_.Close();
    connection_.Open(file_, QString(), true);
    connection_.ExecSQL(insert, {3, QStringLiteral("d")});
    EXPECT_EQ(
        noteIds(connection_), (QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(SqliteTransactions, BoundRunWithTheWrongNumberOfValuesIsRefused)
{
    const QString insert = QStringLiteral("INSERT INTO T_Note (C_ID, C_Title) VALUES (?, ?)");
    // Two markers need exactly two values. One and three are both refused as a programming error
    // rather than a database error, and before any row is written.
    EXPECT_THROW(connection_.ExecSQL(insert, {1}), EAssertionFailed);
    EXPECT_THROW(connection_.ExecSQL(insert, {1, QStringLiteral("a"), 3}), EAssertionFailed);
    EXPECT_TRUE(noteIds(connection_).isEmpty());
}

TEST(SqliteConnection, ChangedPasswordOpensAndTheOldOneNoLonger)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("a.mor"));
    createNotes(file, QStringLiteral("old"));
    {
        TSqliteConnection connection;
        connection.Open(file, QStringLiteral("old"), true);
        // A letter outside ASCII shows that changing the password and opening the file turn it
        // into bytes in the same way.
        connection.ChangePassword(QStringLiteral("néw"));
    }
    EXPECT_EQ(openOutcome(file, QStringLiteral("néw")), QStringLiteral("opened"));
    EXPECT_EQ(
        openOutcome(file, QStringLiteral("old")), QStringLiteral("EqrDBInvalidPassword: Invalid password."));
}

TEST(SqliteConnection, IntegrityCheckReportsBrokenReferences)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("fixture.mor"));
    morvallin::test::CreateJetFixture(file);
    TSqliteConnection connection;
    connection.Open(file, QString(), true);
    EXPECT_TRUE(connection.CheckIntegrity().isEmpty());
    // Needed to damage the data at all: with keys enforced, the delete below would be refused.
    connection.ExecSQL(QStringLiteral("PRAGMA foreign_keys = OFF"));
    connection.ExecSQL(QStringLiteral("DELETE FROM T_Folder WHERE C_ID = 6"));
    // One row still refers to the deleted folder, so one problem is expected, naming both the
    // referring table and the one referred to.
    const QStringList problems = connection.CheckIntegrity();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("T_InfoFolder"))) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("T_Folder"))) << problems[0].toStdString();
}
