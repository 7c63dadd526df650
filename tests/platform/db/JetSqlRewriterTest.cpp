/*
 * Checks the translation of Jet SQL into SQLite's dialect and the tokenizer for SQL text. A table
 * of statement pairs drives one parameterized test that compares the rewritten text exactly.
 * Separate tests cover the foreign key statement, which comes back as a request and not as SQL,
 * the statements that must be refused, and the splitting of text into tokens that can be joined
 * again.
 */
#include "JetSqlRewriter.h"

#include "DatabaseError.h"
#include "SqlTokenizer.h"

#include <gtest/gtest.h>

namespace
{

// One pair for the parameterized test. It holds plain pointers to string literals, so the table
// can be a constant array and copies of a case stay valid.
struct TRewriteCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters
    // and digits only, as GoogleTest demands.
    const char* Name;
    const char* Jet;
    // The exact text expected, including blanks. A rewritten CREATE TABLE has ", " between its
    // columns even where the input had a bare comma, while a list such as (3,1,2) in a SELECT
    // keeps its spacing.
    const char* Sqlite;
};

// TOP n moves to the end of its own SELECT as LIMIT n, inside the parenthesis for a subquery.
// UPDATE and DELETE aliases gain AS, which SQLite requires there. Added type words steer SQLite's
// column affinity: DATETIME REAL, IMAGE BLOB, MEMO TEXT. Columns of a primary key gain NOT NULL,
// since SQLite otherwise admits NULL in such keys. YESNO becomes NOT NULL with DEFAULT 0 unless a
// default is given, as in C_H, which keeps -1. Words inside quoted text, longer names or after a
// dot are left alone.
const TRewriteCase kRewriteCases[] = {
    {"TopBecomesLimit",
        "SELECT TOP 1 * FROM T_Folder WHERE (C_ParentID=7) AND (C_Name='Work') AND (C_ID<>12)",
        "SELECT * FROM T_Folder WHERE (C_ParentID=7) AND (C_Name='Work') AND (C_ID<>12) LIMIT 1"},
    {"TopAfterOrderBy",
        "SELECT TOP 2 C_ID, C_Order FROM T_Task WHERE (C_ID = 5) OR (C_Order >= (SELECT C_Order FROM T_Task "
        "WHERE C_ID = 5)) ORDER BY C_Order",
        "SELECT C_ID, C_Order FROM T_Task WHERE (C_ID = 5) OR (C_Order >= (SELECT C_Order FROM T_Task "
        "WHERE C_ID = 5)) ORDER BY C_Order LIMIT 2"},
    {"TopInSubSelect", "SELECT * FROM T WHERE C_ID IN (SELECT TOP 3 C_ID FROM T ORDER BY C_Order DESC)",
        "SELECT * FROM T WHERE C_ID IN (SELECT C_ID FROM T ORDER BY C_Order DESC LIMIT 3)"},
    {"TopAfterDistinct", "select distinct top 5 C_Year from T_Diary",
        "select distinct C_Year from T_Diary LIMIT 5"},
    {"DateLiteral",
        "SELECT * FROM T_EventItem WHERE C_EventID = 3 AND C_ScheduledTime = #2024-03-05 14:07:09#",
        "SELECT * FROM T_EventItem WHERE C_EventID = 3 AND C_ScheduledTime = 45356.58829861111"},
    {"DateWithoutTime", "SELECT * FROM T WHERE C_Date < #2024-03-05#",
        "SELECT * FROM T WHERE C_Date < 45356.0"},
    {"Booleans", "UPDATE T_Event SET C_HasSpecialItem = True WHERE C_DeletedFlag = false",
        "UPDATE T_Event SET C_HasSpecialItem = -1 WHERE C_DeletedFlag = 0"},
    {"InsertWithBooleans", "INSERT INTO T_Common VALUES(1, '{D85CE90D}', 2, 0, 4, False, False)",
        "INSERT INTO T_Common VALUES(1, '{D85CE90D}', 2, 0, 4, 0, 0)"},
    {"QualifiedTrueIsAName", "SELECT T1.True FROM T T1", "SELECT T1.True FROM T T1"},
    {"TextIsLeftAlone", "SELECT * FROM T WHERE C_Name = 'True #1# TOP 2 ''x'''",
        "SELECT * FROM T WHERE C_Name = 'True #1# TOP 2 ''x'''"},
    {"UpdateAlias",
        "UPDATE T_InfoFolder T1 SET C_FolderID = 1 WHERE C_FolderID = 4 AND NOT EXISTS(SELECT C_InfoID FROM "
        "T_InfoFolder T2 WHERE T2.C_InfoTypeID = T1.C_InfoTypeID)",
        "UPDATE T_InfoFolder AS T1 SET C_FolderID = 1 WHERE C_FolderID = 4 AND NOT EXISTS(SELECT C_InfoID "
        "FROM "
        "T_InfoFolder T2 WHERE T2.C_InfoTypeID = T1.C_InfoTypeID)"},
    {"DeleteAlias",
        "DELETE FROM T_Task T1 WHERE (C_DeletedFlag = -1) AND NOT EXISTS (SELECT C_ID FROM T_Task T2 WHERE "
        "T2.C_ParentID = T1.C_ID)",
        "DELETE FROM T_Task AS T1 WHERE (C_DeletedFlag = -1) AND NOT EXISTS (SELECT C_ID FROM T_Task T2 "
        "WHERE "
        "T2.C_ParentID = T1.C_ID)"},
    {"AliasWithAsStays", "UPDATE T AS T1 SET C_A = 1", "UPDATE T AS T1 SET C_A = 1"},
    {"NoAlias", "DELETE FROM T_ViewSetting WHERE C_FolderID = 3",
        "DELETE FROM T_ViewSetting WHERE C_FolderID = 3"},
    {"UpdateWithoutAlias", "UPDATE T_Common SET C_CloseOK = -1", "UPDATE T_Common SET C_CloseOK = -1"},
    {"CreateTable",
        "CREATE TABLE T_ViewSetting (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY,C_InfoTypeID INT NOT NULL "
        "CONSTRAINT ViewSetting_InfoTypeIDIndex REFERENCES T_InfoType,C_FolderID INT CONSTRAINT "
        "ViewSetting_FolderIDIndex REFERENCES T_Folder,C_ViewSettingType TINYINT NOT NULL, "
        "C_GeneralViewSetting "
        "MEMO, C_GridViewSetting MEMO)",
        "CREATE TABLE T_ViewSetting (C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY, C_InfoTypeID INT "
        "NOT "
        "NULL CONSTRAINT ViewSetting_InfoTypeIDIndex REFERENCES T_InfoType, C_FolderID INT CONSTRAINT "
        "ViewSetting_FolderIDIndex REFERENCES T_Folder, C_ViewSettingType TINYINT NOT NULL, "
        "C_GeneralViewSetting "
        "MEMO TEXT COLLATE JETTEXT, C_GridViewSetting MEMO TEXT COLLATE JETTEXT)"},
    {"CreateTableEveryType",
        "CREATE TABLE T_X (C_A SMALLINT, C_B FLOAT NOT NULL, C_C DATETIME, C_D YESNO, C_E YESNO NOT NULL, "
        "C_F VARCHAR(255) NOT NULL CONSTRAINT XNameIndex UNIQUE, C_G IMAGE, C_H YESNO DEFAULT -1)",
        "CREATE TABLE T_X (C_A SMALLINT, C_B FLOAT NOT NULL, C_C DATETIME REAL, C_D YESNO DEFAULT 0 NOT "
        "NULL, "
        "C_E YESNO DEFAULT 0 NOT NULL, C_F VARCHAR(255) COLLATE JETTEXT NOT NULL CONSTRAINT XNameIndex "
        "UNIQUE, "
        "C_G IMAGE BLOB, C_H YESNO NOT NULL DEFAULT -1)"},
    {"CreateTableWithTableKey",
        "CREATE TABLE T_InfoFolder (C_InfoTypeID INT CONSTRAINT InfoFolder_InfoTypeIDIndex REFERENCES "
        "T_InfoType, "
        "C_InfoID INT NOT NULL, C_Name VARCHAR(20), CONSTRAINT PrimaryIndex PRIMARY KEY (C_InfoTypeID, "
        "C_InfoID), "
        "CONSTRAINT InfoID_Name UNIQUE (C_InfoID, C_Name))",
        "CREATE TABLE T_InfoFolder (C_InfoTypeID INT NOT NULL CONSTRAINT InfoFolder_InfoTypeIDIndex "
        "REFERENCES "
        "T_InfoType, C_InfoID INT NOT NULL, C_Name VARCHAR(20) COLLATE JETTEXT, CONSTRAINT PrimaryIndex "
        "PRIMARY "
        "KEY (C_InfoTypeID, C_InfoID), CONSTRAINT InfoID_Name UNIQUE (C_InfoID, C_Name))"},
    {"AddYesNoColumn", "ALTER TABLE T_Folder ADD COLUMN C_IsDefault YESNO",
        "ALTER TABLE T_Folder ADD COLUMN C_IsDefault YESNO DEFAULT 0 NOT NULL"},
    {"AddImageColumn", "ALTER TABLE T_FileOptions ADD COLUMN C_OtherOptions IMAGE",
        "ALTER TABLE T_FileOptions ADD COLUMN C_OtherOptions IMAGE BLOB"},
    {"AddMemoColumn", "alter table T_Note add C_ContentPlainText MEMO",
        "alter table T_Note ADD COLUMN C_ContentPlainText MEMO TEXT COLLATE JETTEXT"},
    {"AddTextColumn", "ALTER TABLE T_Contact ADD COLUMN C_Custom1 VARCHAR(255)",
        "ALTER TABLE T_Contact ADD COLUMN C_Custom1 VARCHAR(255) COLLATE JETTEXT"},
    {"DropTable", "DROP TABLE T_ContactPhoto", "DROP TABLE T_ContactPhoto"},
    {"KeyList", "SELECT * FROM T_Note WHERE C_ID IN (3,1,2)", "SELECT * FROM T_Note WHERE C_ID IN (3,1,2)"},
    {"WordsInsideNames", "SELECT C_TopLevel, C_IsTrue FROM T_Updated",
        "SELECT C_TopLevel, C_IsTrue FROM T_Updated"},
    {"BooleanAfterANumber", "SELECT * FROM T WHERE C_A = 1 OR true", "SELECT * FROM T WHERE C_A = 1 OR -1"},
};

// Empty because the cases need no setup. It ties the parameter type to a suite name that TEST_P
// and the instantiation below both use.
class JetSqlRewriterCase : public testing::TestWithParam<TRewriteCase>
{
};

} // namespace

// Runs once for each entry of kRewriteCases, so a new mapping is covered by adding an entry to the
// table.
TEST_P(JetSqlRewriterCase, MapsToSqlite)
{
    const TJetStatement statement = TJetSqlRewriter::Rewrite(QString::fromLatin1(GetParam().Jet));
    // The kind tells a caller whether Sql can be run as it stands, so it is checked along with the
    // text.
    EXPECT_EQ(statement.Kind, TJetStatement::TKind::Sql);
    EXPECT_EQ(statement.Sql, QString::fromLatin1(GetParam().Sqlite));
}

// The function supplies the last part of the test name in place of an index, giving for example
// Statements/JetSqlRewriterCase.MapsToSqlite/TopBecomesLimit.
INSTANTIATE_TEST_SUITE_P(Statements, JetSqlRewriterCase, testing::ValuesIn(kRewriteCases),
    [](const testing::TestParamInfo<TRewriteCase>& info) { return std::string(info.param.Name); });

// SQLite's ALTER TABLE cannot add a foreign key to an existing table, so no single statement would
// do. The rewriter instead returns the table's name and the constraint, and a caller has to look
// at Kind before it uses the result.
TEST(JetSqlRewriter, AddingAForeignKeyAsksForARebuild)
{
    const TJetStatement statement = TJetSqlRewriter::Rewrite(QStringLiteral(
        "ALTER TABLE T_Task ADD CONSTRAINT Task_ParentIDIndex FOREIGN KEY (C_ParentID) REFERENCES T_Task"));
    EXPECT_EQ(statement.Kind, TJetStatement::TKind::AddForeignKey);
    EXPECT_EQ(statement.TableName, QStringLiteral("T_Task"));
    // The text starts at the word CONSTRAINT, without ADD, which is the form a table constraint
    // has inside a CREATE TABLE statement.
    EXPECT_EQ(statement.Constraint,
        QStringLiteral("CONSTRAINT Task_ParentIDIndex FOREIGN KEY (C_ParentID) REFERENCES T_Task"));
}

// A statement outside the known mappings must raise an error and not pass through unchanged. With
// UNION, for instance, a LIMIT moved to the end would cut the combined rows, whereas TOP 1 applies
// to the first SELECT alone. The other entries cover a TOP without a plain count, a month 13, a
// date and a text left open, an unknown type, a length on INT, and an added constraint that is not
// a foreign key.
TEST(JetSqlRewriter, RefusesWhatItCannotMap)
{
    const char* const statements[] = {
        "SELECT TOP 10 PERCENT * FROM T",
        "SELECT TOP C_ID FROM T",
        "SELECT TOP 1 C_A FROM T UNION SELECT C_B FROM U",
        "SELECT * FROM T WHERE C_Date = #2024-13-01#",
        "SELECT * FROM T WHERE C_Date = #2024-01-01",
        "SELECT * FROM T WHERE C_Name = 'open",
        "CREATE TABLE T (C_X CURRENCY)",
        "CREATE TABLE T (C_X INT(4))",
        "ALTER TABLE T ADD CONSTRAINT U UNIQUE (C_X)",
    };
    // The statement is printed on failure, since all entries share this one check.
    for (const char* sql : statements)
        EXPECT_THROW(TJetSqlRewriter::Rewrite(QString::fromLatin1(sql)), EqrDBException) << sql;
}

// Blanks and commas are tokens too, which is what lets Join restore the text and explains the
// indexes below: 0 is SELECT, 1 the blank, 2 the bracketed name, 3 the comma, 4 the blank and 5
// the name in double quotes.
TEST(SqlTokenizer, JoiningTheTokensGivesTheTextBack)
{
    const QString sql = QStringLiteral("SELECT [C_A b], \"x\"\"y\", 'it''s', 1.5e-3, .5, #2024-01-01#, a<>b, "
                                       "c<=d||e FROM T\n\tWHERE x = -1;");
    const TSqlTokens tokens = TSqlTokenizer::Tokenize(sql);
    EXPECT_EQ(TSqlTokenizer::Join(tokens), sql);
    EXPECT_EQ(tokens[2].Kind, TSqlToken::TKind::QuotedIdentifier);
    EXPECT_EQ(tokens[5].Kind, TSqlToken::TKind::QuotedIdentifier);
    // A token keeps its source spelling, with the outer quotes and the doubled inner one, and is
    // not decoded to its value.
    EXPECT_EQ(tokens[8].Text, QStringLiteral("'it''s'"));
    // The minus sign belongs to the exponent here, so the number stays one token and is not split
    // at the sign.
    EXPECT_EQ(tokens[11].Text, QStringLiteral("1.5e-3"));
    EXPECT_EQ(tokens[14].Text, QStringLiteral(".5"));
    EXPECT_EQ(tokens[17].Kind, TSqlToken::TKind::Date);
    // Two-character operators are one token. The name a before it is token 20, with no blank
    // between them.
    EXPECT_EQ(tokens[21].Text, QStringLiteral("<>"));
}
