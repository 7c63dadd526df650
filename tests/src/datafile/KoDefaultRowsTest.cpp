/*
 * Creates a database file from the schema and default rows of a chosen version, then reopens it
 * and counts rows by SQL condition. The default texts come from the sources object that the
 * fixture holds, so it must exist before Create is called. Besides the inserted values, the tests
 * check that the constraints of the new tables hold against those rows and that a missing source
 * stops the creation.
 */
#include "KoDefaultRows.h"

#include "CalendarTaskPaneLayout.h"
#include "DefaultRowSources.h"
#include "TestSupport.h"
#include "qrSqliteDB.h"

#include <gtest/gtest.h>

namespace
{

using morvallin::test::TempDir;

constexpr TDateTime Now = 46000.5;

// A new file made with the test sources.
class DefaultRowsTest : public testing::Test
{
protected:
    // Runs before the members are destroyed, so the database is closed while its folder object
    // still exists.
    void TearDown() override { connection_.Disconnect(); }

    void Create(const TKoSchemaVersion& version)
    {
        // Tables come first because the rows go into them. The callback works on the connection
        // that CreateDatabase hands it; connection_ opens the file only afterwards, so the tests
        // read what was really stored.
        TqrSqliteConnection::CreateDatabase(file_, QString(), [&version](TqrSqliteConnection& connection) {
            TKoDBFileSchema::CreateTables(connection, version);
            TKoDefaultRows::Insert(
                connection, version, QStringLiteral("{D85CE90D-9877-452E-B617-37E49A7371E3}"), Now);
        });
        connection_.Connect(file_, QString(), true);
    }

    // The default condition keeps the WHERE clause valid when all rows are to be counted. Both
    // strings go into one arg call, which fills the placeholders in a single pass.
    int Count(const QString& table, const QString& condition = QStringLiteral("1=1"))
    {
        return connection_
            .OpenQuery(QStringLiteral("SELECT Count(*) AS N FROM %1 WHERE %2").arg(table, condition),
                TQueryKind::ReadOnly)
            ->FieldByName(QStringLiteral("N"))
            .AsInteger();
    }

    // Members are built in this order: the sources before any Create, and dir_ before file_, whose
    // initialiser uses it.
    morvallin::test::TTestDefaultRowSources sources_;
    TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("new.mor"));
    TqrSqliteConnection connection_;
};

TEST_F(DefaultRowsTest, NewFileHoldsTheHeaderOptionsCalendarsTypesGroupsAndLabelsOnly)
{
    Create(TKoDBFileSchema::Current);
    EXPECT_EQ(Count(QStringLiteral("T_Common"),
                  QStringLiteral(
                      "C_ID = 1 AND C_FileFlag = '{D85CE90D-9877-452E-B617-37E49A7371E3}' AND C_MajorVer = 2 "
                      "AND C_MinorVer = 0 AND C_RevisionVer = 7 AND C_CreateOK = 0 AND C_CloseOK = 0")),
        1);
    EXPECT_EQ(
        Count(QStringLiteral("T_FileOptions"), QStringLiteral("C_ID = 1 AND C_GeneralFileOptions IS NULL")),
        1);
    const IDataSetSourcePtr options
        = connection_.OpenQuery(QStringLiteral("SELECT * FROM T_FileOptions"), TQueryKind::ReadOnly);
    EXPECT_EQ(options->FieldByName(QStringLiteral("C_CalendarTaskPaneGridViewSetting")).AsString(),
        TCalendarTaskPaneLayout::GetDefaultGridLayout());
    for (const char* blob : {"C_OtherOptions", "C_P1", "C_P6"})
        EXPECT_TRUE(options->FieldByName(QLatin1String(blob)).IsNull()) << blob;

    EXPECT_EQ(Count(QStringLiteral("T_Calendar")), 2);
    EXPECT_EQ(
        Count(QStringLiteral("T_Calendar"), QStringLiteral("C_ID = 2 AND C_IsGregorianCalendar = -1")), 1);
    EXPECT_EQ(Count(QStringLiteral("T_InfoType")), 11);
    EXPECT_EQ(Count(QStringLiteral("T_Folder")), 11);
    // The table has 11 rows and 11 must match, so the condition holds for each default group: ID,
    // type and order are equal and there is no parent.
    EXPECT_EQ(Count(QStringLiteral("T_Folder"),
                  QStringLiteral(
                      "C_ID = C_InfoTypeID AND C_Order = C_ID AND C_IsDefault = True AND C_ParentID IS NULL "
                      "AND C_CreationTime = 46000.5 AND C_LastModificationTime = 46000.5")),
        11);
    EXPECT_EQ(Count(QStringLiteral("T_Folder"), QStringLiteral("C_ID = 3 AND C_Name = 'Kind 3'")), 1);
    EXPECT_EQ(Count(QStringLiteral("T_EventLabel")), 12);
    EXPECT_EQ(Count(QStringLiteral("T_TaskLabel")), 12);
    // The label type is the ID minus one, and the name follows the type: ID 12 has type 11 and is
    // called 'Event 11'.
    EXPECT_EQ(
        Count(QStringLiteral("T_EventLabel"),
            QStringLiteral("C_ID = 12 AND C_LabelType = 11 AND C_Name = 'Event 11' AND C_Color = 12582860")),
        1);
    EXPECT_EQ(Count(QStringLiteral("T_TaskLabel"),
                  QStringLiteral("C_ID = 1 AND C_LabelType = 0 AND C_Name = 'None' AND C_Color = 536870912")),
        1);
    for (const char* records : {"T_Contact", "T_Event", "T_Task", "T_Note", "T_Password", "T_ViewSetting"})
        EXPECT_EQ(Count(QLatin1String(records)), 0) << records;
}

TEST_F(DefaultRowsTest, LabelColoursFollowTheirIDs)
{
    Create(TKoDBFileSchema::Current);
    const int colors[] = {536870912, 8689404, 14982788, 6610596, 13952740, 7649020, 16051844, 8703700,
        16033476, 12897956, 7661308, 12582860};
    // IDs start at 1 and the array at 0. Comparing both the function and the stored row with the
    // literal catches a change in either.
    for (int id = 1; id <= 12; ++id) {
        EXPECT_EQ(TKoDefaultRows::DefaultLabelColor(id), colors[id - 1]);
        EXPECT_EQ(Count(QStringLiteral("T_EventLabel"),
                      QStringLiteral("C_ID = %1 AND C_Color = %2").arg(id).arg(colors[id - 1])),
            1);
    }
    // The last valid ID is 12; the next one breaks the precondition and throws.
    EXPECT_THROW(TKoDefaultRows::DefaultLabelColor(13), EAssertionFailed);
}

TEST_F(DefaultRowsTest, FirstFormatFileHasElevenLabelsAndGroupsWithoutDefaultFlag)
{
    // The version passed in also decides the number of labels, 11 here against 12 in the current
    // format.
    Create(TKoDBFileSchema::FirstFormat);
    EXPECT_EQ(Count(QStringLiteral("T_EventLabel")), 11);
    EXPECT_EQ(Count(QStringLiteral("T_TaskLabel")), 11);
    EXPECT_EQ(Count(QStringLiteral("T_Folder")), 11);
    EXPECT_EQ(Count(QStringLiteral("T_Common"), QStringLiteral("C_MajorVer = 1 AND C_RevisionVer = 0")), 1);
}

TEST_F(DefaultRowsTest, ConstraintsRefuseDuplicatesAndDanglingReferences)
{
    Create(TKoDBFileSchema::Current);
    const QString stamp = QStringLiteral("46000");
    // There is no column list, so the values depend on the column order of T_Folder: after the ID
    // and two time stamps come the parent and then the type. A column added or moved in the schema
    // needs a change in these statements.
    connection_.ExecSQL(
        QStringLiteral("INSERT INTO T_Folder VALUES (20, %1, %1, 1, 1, 20, 'Friends', False)").arg(stamp));
    // Same name under the same parent, also in another letter case.
    EXPECT_THROW(connection_.ExecSQL(
                     QStringLiteral("INSERT INTO T_Folder VALUES (21, %1, %1, 1, 1, 21, 'FRIENDS', False)")
                         .arg(stamp)),
        EqrDBException);
    // Under another group of the type the name is free.
    EXPECT_NO_THROW(connection_.ExecSQL(
        QStringLiteral("INSERT INTO T_Folder VALUES (22, %1, %1, 20, 1, 22, 'Friends', False)").arg(stamp)));
    // ID 13 and type 12 are both unused, so only the name can be refused: it equals the default
    // 'Event 3' apart from letter case.
    EXPECT_THROW(
        connection_.ExecSQL(QStringLiteral("INSERT INTO T_EventLabel VALUES (13, 'event 3', 12, 0)")),
        EqrDBException);
    // Group 20 still has group 22 under it, and record type 1 is still used by the default group
    // 1.
    EXPECT_THROW(connection_.ExecSQL(QStringLiteral("DELETE FROM T_Folder WHERE C_ID = 20")), EqrDBException);
    EXPECT_THROW(
        connection_.ExecSQL(QStringLiteral("DELETE FROM T_InfoType WHERE C_ID = 1")), EqrDBException);
    // No group 99 exists, so this parent reference would dangle.
    EXPECT_THROW(
        connection_.ExecSQL(
            QStringLiteral("INSERT INTO T_Folder VALUES (23, %1, %1, 99, 1, 23, 'Lost', False)").arg(stamp)),
        EqrDBException);
    // Nothing lies under group 22, which shows that the refusals above come from references and
    // not from a general ban on deleting.
    EXPECT_NO_THROW(connection_.ExecSQL(QStringLiteral("DELETE FROM T_Folder WHERE C_ID = 22")));
}

TEST_F(DefaultRowsTest, CreatingWithoutASourceIsABrokenContract)
{
    // An empty function takes the place of the source that sources_ had provided. One gap is
    // enough for HasAllSources to be false and for the insertion to throw.
    TKoDefaultRows::SetInfoTypeSource({});
    EXPECT_FALSE(TKoDefaultRows::HasAllSources());
    EXPECT_THROW(Create(TKoDBFileSchema::Current), EAssertionFailed);
}

} // namespace
