#include "KeyGenerator.h"

#include "PersistenceTestFile.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

int newKey(const QString& table)
{
    return TKeyGeneratorBase::GetKeyGenerator()->NewKey(table, QStringLiteral("C_ID"));
}

} // namespace

using KeyGeneratorTest = PersistenceTest;

TEST_F(KeyGeneratorTest, TheProgramsGeneratorIsRegistered)
{
    EXPECT_NE(dynamic_cast<TKeyGenerator*>(TKeyGeneratorBase::GetKeyGenerator()), nullptr);
}

TEST_F(KeyGeneratorTest, StartsAtOneAndAfterTheLargestKeyThenCountsWithoutAskingAgain)
{
    EXPECT_EQ(newKey(QStringLiteral("T_Note")), 1);
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Folder (C_ID, C_Name) VALUES (41, 'x')"));
    EXPECT_EQ(newKey(QStringLiteral("T_Folder")), 42);
    // A row added behind the generator's back is not seen: the table is not asked again.
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Folder (C_ID, C_Name) VALUES (100, 'y')"));
    EXPECT_EQ(newKey(QStringLiteral("T_Folder")), 43);
    // Table names in another letter case share the counter.
    EXPECT_EQ(newKey(QStringLiteral("t_folder")), 44);
    EXPECT_EQ(newKey(QStringLiteral("T_Note")), 2);
}

// A record class asks by the table name it keeps: held names asked for in turn, and a held name
// changed in place to another table's, each count their own table's keys.
TEST_F(KeyGeneratorTest, HeldNamesCountTheirOwnTables)
{
    const QString note = QStringLiteral("T_Note");
    QString held = QStringLiteral("T_Folder");
    EXPECT_EQ(newKey(note), 1);
    EXPECT_EQ(newKey(note), 2);
    EXPECT_EQ(newKey(held), 1);
    EXPECT_EQ(newKey(note), 3);
    EXPECT_EQ(newKey(held), 2);
    held.replace(QStringLiteral("Folder"), QStringLiteral("Event"));
    EXPECT_EQ(newKey(held), 1);
    EXPECT_EQ(newKey(held), 2);
    EXPECT_EQ(newKey(note), 4);
}

TEST_F(KeyGeneratorTest, AKeyOfARolledBackInsertIsNotHandedOutAgain)
{
    connection_.BeginTrans();
    const int taken = newKey(QStringLiteral("T_Note"));
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID) VALUES (%1)").arg(taken));
    connection_.RollbackTrans();
    EXPECT_EQ(newKey(QStringLiteral("T_Note")), taken + 1);
}

TEST_F(KeyGeneratorTest, TheNextFileSeedsFromItsOwnRows)
{
    connection_.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID) VALUES (5)"));
    EXPECT_EQ(newKey(QStringLiteral("T_Note")), 6);
    EXPECT_EQ(newKey(QStringLiteral("T_Note")), 7);
    CloseFile();
    OpenFile();
    EXPECT_EQ(newKey(QStringLiteral("T_Note")), 6);
}

} // namespace morvallin::test
