/*
 * Checks transactions that are scoped objects on a connection, can be nested, and hold back
 * announcements until the work they tell of is final. A commit inside another transaction passes
 * the held announcements outwards, and the outermost commit runs them in the order they were held.
 * Leaving the scope without a commit rolls back and drops them. The tests watch a list of
 * announced texts, the connection's transaction level and the rows of a small table.
 */
#include "qrDomainTransaction.h"

#include "TestSupport.h"
#include "qrSqliteDB.h"

#include <gtest/gtest.h>

namespace
{

class qrDomainTransactionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The callback creates the table while the file is being made, so it is there before the
        // fixture's own connection opens the file.
        TqrSqliteConnection::CreateDatabase(file_, QString(), [](TqrSqliteConnection& connection) {
            connection.ExecSQL(QStringLiteral("CREATE TABLE T_Row (C_ID INT PRIMARY KEY)"));
        });
        connection_.Connect(file_, QString(), true);
    }

    std::function<void()> Announcement(const QString& text)
    {
        // The text is copied into the function, which may run long after the caller's string is
        // gone. Nothing is appended until a transaction runs it.
        return [this, text] { announced_.append(text); };
    }

    // The order of these members matters: file_ is built from dir_, and connection_ is destroyed
    // before the directory that holds its file.
    morvallin::test::TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("data.mor"));
    TqrSqliteConnection connection_;
    QStringList announced_;
};

} // namespace

TEST_F(qrDomainTransactionTest, HeldAnnouncementsWaitForTheOutermostCommit)
{
    {
        TDomainTransaction outer(connection_);
        {
            TDomainTransaction inner(connection_);
            EXPECT_EQ(TDomainTransaction::Innermost(connection_), &inner);
            inner.Hold(Announcement(QStringLiteral("inner")));
            // This commit is not the outermost, so the announcement moves on to outer and does not
            // run yet.
            inner.Commit();
        }
        EXPECT_EQ(TDomainTransaction::Innermost(connection_), &outer);
        {
            // A nested transaction rolled back drops only what it held.
            TDomainTransaction dropped(connection_);
            dropped.Hold(Announcement(QStringLiteral("dropped")));
        }
        outer.Hold(Announcement(QStringLiteral("outer")));
        EXPECT_TRUE(announced_.isEmpty());
        outer.Commit();
    }
    // "inner" was held first and so comes first; "dropped" went with its own transaction.
    EXPECT_EQ(announced_, QStringList({QStringLiteral("inner"), QStringLiteral("outer")}));
    EXPECT_EQ(TDomainTransaction::Innermost(connection_), nullptr);
}

TEST_F(qrDomainTransactionTest, AnOuterRollbackDropsWhatCommittedInsideIt)
{
    {
        TDomainTransaction outer(connection_);
        TDomainTransaction inner(connection_);
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_Row (C_ID) VALUES (1)"));
        inner.Hold(Announcement(QStringLiteral("inner")));
        inner.Commit();
        // The inner commit was provisional: the outer rollback takes back both its row and its
        // announcement.
        outer.Rollback();
    }
    EXPECT_TRUE(announced_.isEmpty());
    const IDataSetSourcePtr rows
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Row"), TQueryKind::ReadOnly);
    EXPECT_TRUE(rows->GetDataSet().IsEmpty());
}

TEST_F(qrDomainTransactionTest, JoiningTransactionOpensALevelOnlyWithoutAnOpenOne)
{
    {
        // With nothing to join, this one opens level 1 itself, and its end without a commit rolls
        // back row 1.
        TDomainTransaction alone(connection_, TDomainTransaction::TLevel::JoinOpen);
        EXPECT_EQ(connection_.TransactionLevel(), 1);
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_Row (C_ID) VALUES (1)"));
    }
    EXPECT_EQ(connection_.TransactionLevel(), 0);
    TDomainTransaction outer(connection_);
    {
        TDomainTransaction joined(connection_, TDomainTransaction::TLevel::JoinOpen);
        // Joining leaves the level at 1, so row 2 belongs to the outer transaction.
        EXPECT_EQ(connection_.TransactionLevel(), 1);
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_Row (C_ID) VALUES (2)"));
        joined.Hold(Announcement(QStringLiteral("joined")));
        // Its rollback drops its announcements; the row is for the writer to take back.
    }
    EXPECT_EQ(connection_.TransactionLevel(), 1);
    outer.Commit();
    EXPECT_TRUE(announced_.isEmpty());
    const IDataSetSourcePtr rows
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_Row"), TQueryKind::ReadOnly);
    // Row 2 was committed by outer although the joined transaction ended without a commit. Row 1
    // is gone, which leaves one.
    EXPECT_EQ(rows->GetDataSet().RecordCount(), 1);
}
