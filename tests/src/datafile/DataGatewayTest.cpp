/*
 * Runs each query shape of TKoDataGateway against three known folders and compares the IDs that
 * come back, then checks the conditions TRecordFinder builds and the matches it finds. The fixture
 * writes its rows with plain SQL, so the queries are tested without the mappers. Expected values
 * follow from those rows, so changing one in SetUp changes the results below.
 */
#include "KoDataGatewayBase.h"
#include "PersistenceTestFile.h"
#include "qrRecordFinder.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

class DataGatewayTest : public PersistenceTest
{
protected:
    // The base SetUp must come first because connection_ is used right after it. Name order (a, b,
    // c) differs from key order, folders 2 and 3 lie under folder 1, and folder 3 alone has info
    // type 2.
    void SetUp() override
    {
        PersistenceTest::SetUp();
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name) "
                                           "VALUES (1, 1, NULL, 'b')"));
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name) "
                                           "VALUES (2, 1, 1, 'a')"));
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name) "
                                           "VALUES (3, 2, 1, 'c')"));
    }

    // Reads from the cursor's current position and leaves it at the end, so a second call on the
    // same source would return nothing.
    static QList<int> Ids(const IDataSetSourcePtr& source)
    {
        QList<int> ids;
        for (TDataSet& rows = source->GetDataSet(); !rows.Eof(); rows.Next())
            ids.append(rows.FieldByName(QStringLiteral("C_ID"))->AsInteger());
        return ids;
    }
};

} // namespace

TEST_F(DataGatewayTest, ShapesReadTheirRows)
{
    const QString table = QStringLiteral("T_Folder");
    const QString all = QStringLiteral("*");
    // Sorted by name, a, b, c belong to the IDs 2, 1, 3; key order would give 1, 2, 3.
    EXPECT_EQ(Ids(TKoDataGateway::OpenAll(table, TQueryKind::ReadOnly, all, QStringLiteral("C_Name"))),
        QList<int>({2, 1, 3}));
    // Without an order clause SQL promises no row order, so only the number of rows is compared.
    EXPECT_EQ(
        Ids(TKoDataGateway::OpenAll(table, TQueryKind::ReadOnly, QStringLiteral("C_ID"), QString())).size(),
        3);
    EXPECT_EQ(Ids(TKoDataGateway::OpenByID(table, QStringLiteral("C_ID"), 2, TQueryKind::ReadOnly, all)),
        QList<int>({2}));
    EXPECT_EQ(Ids(TKoDataGateway::OpenByForeignKey(
                  table, QStringLiteral("C_ParentID"), 1, TQueryKind::Disconnected, all)),
        QList<int>({2, 3}));
    EXPECT_EQ(Ids(TKoDataGateway::OpenByIDs(table, QStringLiteral("C_ID"), {3, 1}, TQueryKind::ReadOnly, all))
                  .size(),
        2);
    // Folders 1 and 2 match the condition, and descending names put b (1) before a (2).
    EXPECT_EQ(Ids(TKoDataGateway::OpenWhere(table, QStringLiteral("C_InfoTypeID = 1"), TQueryKind::Editable,
                  all, QStringLiteral("C_Name DESC"))),
        QList<int>({1, 2}));

    // No IDs: an empty result that still has the table's columns.
    const IDataSetSourcePtr none
        = TKoDataGateway::OpenByIDs(table, QStringLiteral("C_ID"), {}, TQueryKind::ReadOnly, all);
    EXPECT_TRUE(none->GetDataSet().IsEmpty());
    EXPECT_EQ(none->FieldCount(), 6);
}

TEST_F(DataGatewayTest, IDExistsUntilTheRowIsDeleted)
{
    EXPECT_TRUE(TKoDataGateway::IDExists(TTestFolder::ClassType(), 2));
    TDomainObject::Create<TTestFolder>(2)->Delete();
    EXPECT_FALSE(TKoDataGateway::IDExists(TTestFolder::ClassType(), 2));
}

TEST_F(DataGatewayTest, TheRecordFinderExcludesTheRecordItself)
{
    TRecordFinder finder(connection_, QStringLiteral("T_Folder"), QStringLiteral("C_ID"));
    TDomainPtr<TTestFolder> twelve = TDomainObject::Create<TTestFolder>(NullInteger);
    twelve->SetID(12);
    const QVariantList parentAndName {7, QStringLiteral("Work")};
    // Only the text is compared, so parent 7 and record 12 need no rows. The excluded key comes
    // from the object, as the ID argument is null.
    EXPECT_EQ(finder.Condition(QStringLiteral("C_ParentID;C_Name"), parentAndName, NullInteger, twelve.get()),
        QStringLiteral("(C_ParentID=7) AND (C_Name='Work') AND (C_ID<>12)"));
    // A null value has to become IS NULL, since "= NULL" matches no row in SQL. Giving 12 both as
    // a number and through the object still yields one exclusion term.
    EXPECT_EQ(finder.Condition(QStringLiteral("C_ParentID;C_Name"),
                  QVariantList {QVariant(), QStringLiteral("b")}, 12, twelve.get()),
        QStringLiteral("(C_ParentID IS NULL) AND (C_Name='b') AND (C_ID<>12)"));

    // Folder 1 is stored as 'b' without a parent, so finding it as 'B' shows that the match
    // ignores case.
    EXPECT_TRUE(finder.Exists(QStringLiteral("C_ParentID;C_Name"),
        QVariantList {QVariant(), QStringLiteral("B")}, NullInteger, nullptr));
    // Excluding ID 1 removes the only match, as when a record is checked against itself.
    EXPECT_FALSE(finder.Exists(
        QStringLiteral("C_ParentID;C_Name"), QVariantList {QVariant(), QStringLiteral("B")}, 1, nullptr));
    EXPECT_FALSE(finder.Exists(QStringLiteral("C_Name"), QStringLiteral("zz"), NullInteger, nullptr));
}

} // namespace morvallin::test
