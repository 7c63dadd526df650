/*
 * Adds a foreign key to an existing table through ALTER TABLE, a form SQLite's own ALTER TABLE
 * does not offer, and checks what becomes of the table. Each test starts from the same filled
 * fixture and sends its statement through the ordinary ExecSQL call. Rows and schema entries are
 * read before and after, and deliberately bad updates show whether the key is in force.
 */
#include "DatabaseError.h"
#include "JetFixture.h"
#include "SqliteConnection.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using morvallin::test::QueryRows;

namespace
{

// Names no column of T_EventLabel, so the key refers to that table's primary key.
const QString kAddLabelKey
    = QStringLiteral("ALTER TABLE T_Event ADD CONSTRAINT Event_ColorLabelIndex FOREIGN KEY (C_Color) "
                     "REFERENCES T_EventLabel");

class TableRebuilder : public testing::Test
{
protected:
    void SetUp() override
    {
        morvallin::test::CreateJetFixture(file_);
        connection_.Open(file_, QString(), true);
        // T_Event is referred to by T_EventItem and has an index of its own.
        connection_.ExecSQL(QStringLiteral("CREATE INDEX Event_ContentIndex ON T_Event (C_Content)"));
        // Gives each event a label that exists, so adding the key succeeds unless a test spoils a
        // row first.
        connection_.ExecSQL(QStringLiteral("UPDATE T_Event SET C_Color = 1"));
    }

    QStringList Rows(const QString& jetSelect) { return QueryRows(connection_, jetSelect); }
    QStringList EventRows() { return Rows(QStringLiteral("SELECT * FROM T_Event ORDER BY C_ID")); }
    // Lists types and names but not the SQL text, so the result stays equal although the new key
    // changes the table's definition.
    QStringList Schema()
    {
        return Rows(
            QStringLiteral("SELECT type, name FROM sqlite_schema WHERE tbl_name = 'T_Event' ORDER BY name"));
    }

    morvallin::test::TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("fixture.mor"));
    TSqliteConnection connection_;
};

} // namespace

TEST_F(TableRebuilder, AddsTheKeyAndKeepsRowsIndexesAndReferences)
{
    const QStringList rows = EventRows();
    const QStringList schema = Schema();
    // Reports 0 affected rows, even though the table holds rows.
    EXPECT_EQ(connection_.ExecSQL(kAddLabelKey), 0);
    EXPECT_EQ(EventRows(), rows);
    EXPECT_EQ(Schema(), schema);
    EXPECT_TRUE(connection_.CheckIntegrity().isEmpty());
    // The new key holds ...
    EXPECT_THROW(connection_.ExecSQL(QStringLiteral("UPDATE T_Event SET C_Color = 99 WHERE C_ID = 30")),
        EqrDBException);
    // ... and so do the keys that pointed at the table before.
    EXPECT_THROW(connection_.ExecSQL(QStringLiteral("DELETE FROM T_Event WHERE C_ID = 31")), EqrDBException);
    // There is no event 99, so this insert must fail on the older key from T_EventItem to T_Event.
    EXPECT_THROW(connection_.ExecSQL(QStringLiteral("INSERT INTO T_EventItem VALUES (41, 99, 0, NULL)")),
        EqrDBException);
    // The case-insensitive text index still serves the table.
    EXPECT_EQ(Rows(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_Content = 'MEETING'")),
        QStringList {QStringLiteral("30")});
}

TEST_F(TableRebuilder, RowsThatBreakTheNewKeyLeaveTheTableAsItWas)
{
    // No label 99 exists, so one row is enough to make the new key impossible.
    connection_.ExecSQL(QStringLiteral("UPDATE T_Event SET C_Color = 99 WHERE C_ID = 32"));
    const QStringList rows = EventRows();
    // The full definition is kept here, as a key left behind by the failed attempt would show only
    // in this text.
    const QString createSql
        = Rows(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'T_Event'")).join(QString());
    EXPECT_THROW(connection_.ExecSQL(kAddLabelKey), EqrDBException);
    EXPECT_EQ(EventRows(), rows);
    EXPECT_EQ(Rows(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'T_Event'")).join(QString()),
        createSql);
    // The failed attempt must not leave temporary tables or other temporary objects behind.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT count(*) FROM sqlite_temp_schema")), QStringList {QStringLiteral("0")});
    // Label 98 does not exist either; that it is accepted proves the key is not enforced.
    EXPECT_NO_THROW(connection_.ExecSQL(QStringLiteral("UPDATE T_Event SET C_Color = 98 WHERE C_ID = 32")));
}

TEST_F(TableRebuilder, BelongsToTheCallersTransaction)
{
    const QString createSql
        = Rows(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'T_Event'")).join(QString());
    connection_.BeginTrans();
    connection_.ExecSQL(kAddLabelKey);
    EXPECT_THROW(connection_.ExecSQL(QStringLiteral("UPDATE T_Event SET C_Color = 99 WHERE C_ID = 30")),
        EqrDBException)
        << "the key holds at once inside the transaction";
    // Undoes the added key together with the caller's other work, so the definition is the old one
    // and label 99 is accepted again.
    connection_.RollbackTrans();
    EXPECT_EQ(Rows(QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'T_Event'")).join(QString()),
        createSql);
    EXPECT_NO_THROW(connection_.ExecSQL(QStringLiteral("UPDATE T_Event SET C_Color = 99 WHERE C_ID = 30")));
}

TEST_F(TableRebuilder, UnknownTableRaises)
{
    EXPECT_THROW(connection_.ExecSQL(QStringLiteral(
                     "ALTER TABLE T_Missing ADD CONSTRAINT X FOREIGN KEY (C_A) REFERENCES T_Note")),
        EqrDBException);
}
