/*
 * Runs SQL in the Jet dialect through TSqliteConnection and compares the rows that come back, as
 * text, with the result Jet would give. A table of cases drives one parameterized test: the steps
 * of a case change a shared fixture file inside a transaction, a check query reads the outcome
 * over the same connection, and a rollback restores the file for the next case. Steps run in their
 * listed order and before the check, because some build on rows an earlier step left. The
 * constraint tests each create their own fixture and cover refused statements and an omitted
 * column.
 */
#include "DatabaseError.h"
#include "JetFixture.h"
#include "SqliteConnection.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using morvallin::test::QueryRows;

namespace
{

// Marks a step whose count is not compared, such as adding a column. Row counts start at 0, so -1
// cannot be taken for one; 0 itself is a real expectation, as in the DROP TABLE case.
constexpr qint64 kAnyCount = -1;

// One statement to execute before the check. It has to remain an aggregate, so that a case can
// give the SQL alone and get the default count, or add a number to demand it.
struct TStep {
    const char* Sql;
    // Compared with what ExecSQL returns. A 0 is worth stating too: in EmptyRecycleBin only note
    // 11 is marked deleted and it has no category or contact links, so those two deletes must
    // report 0 while the others report 1.
    qint64 Affected = kAnyCount;
};

// The statement shapes the program sends, run on the fixture; Check is read afterwards and must give
// Expected (in that order when Ordered, else in any order).
struct TStatementCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and hold only
    // letters, digits and underscores; gtest rejects other names when it registers the tests.
    const char* Name;
    // Empty for a case that only reads. Order matters: DeleteTreeLeavesFirst repeats one DELETE
    // three times, and as it takes only rows without children, the first pass removes task 52, the
    // second its parent 51, and the third finds nothing, giving 1, 1 and 0.
    std::vector<TStep> Steps;
    // May use SQLite's own typeof and sqlite_schema besides Jet syntax, as MemoKeepsLeadingZero
    // and DropTable do to see how a value is stored or whether a table is left.
    const char* Check;
    // One string for each row, its columns joined by | and a Null written as NULL. Yes/no values
    // appear as -1 and 0, dates as day numbers: noon on 2024-03-05 is 45356.5. An empty list
    // demands no rows at all, which differs from a single "NULL", the one row that Max gives over
    // no rows.
    std::vector<const char*> Expected;
    // The cases turn this off where several rows are expected and the query has no ORDER BY, since
    // SQL then promises no order.
    bool Ordered = true;
};

// The expectations rest on the row numbers of the fixture, so changing a fixture row can break
// many cases. MoveLinksOfDeletedFolder as an example: folder 4 holds notes 10, 11 and 12, and note
// 12 is in folder 5 as well. The UPDATE skips a note that has another folder, so it moves 10 and
// 11 to folder 3 and reports 2. The DELETE then drops the remaining link of note 12 to folder 4
// and reports 1, which leaves 10|3, 11|3, 12|5 and 13|6.
const TStatementCase kCases[] = {
    {"RecordFinderIgnoresCase", {},
        "SELECT TOP 1 C_ID FROM T_Folder WHERE (C_ParentID=3) AND (C_Name='work') AND (C_ID<>12)", {"4"}},
    {"RecordFinderWithNull", {},
        "SELECT TOP 1 * FROM T_Folder WHERE (C_ParentID IS NULL) AND (C_Name='NOTES') AND (C_ID<>3)", {}},
    {"EmptyTableShape", {}, "SELECT * FROM T_Note WHERE 1<>1", {}},
    {"ByKey", {}, "SELECT C_Title FROM T_Note WHERE C_ID = 12", {"Gamma 50% off"}},
    {"ByIDs", {}, "SELECT C_ID, C_Title FROM T_Note WHERE C_ID IN (10,13)", {"10|Alpha", "13|delta_x"},
        false},
    {"MaxKey", {}, "SELECT Max(C_ID) AS MaxID FROM T_Note", {"13"}},
    {"MaxOfNoRows", {}, "SELECT Max(C_ID) AS MaxID FROM T_ViewSetting WHERE 1<>1", {"NULL"}},
    {"NextFolderOrder", {}, "SELECT Max(C_Order) AS MaxOrder FROM T_Folder", {"6"}},
    {"DeleteByKey", {{"DELETE FROM T_ViewSetting WHERE C_ID = 70", 1}}, "SELECT count(*) FROM T_ViewSetting",
        {"0"}},
    {"HeaderFlags",
        {{"UPDATE T_Common SET C_RevisionVer = 4", 1}, {"UPDATE T_Common SET C_CreateOK = -1", 1},
            {"UPDATE T_Common SET C_CloseOK = True", 1}},
        "SELECT C_RevisionVer, C_CreateOK, C_CloseOK FROM T_Common", {"4|-1|-1"}},
    {"NewTypeWithDefaultFolder",
        {{"INSERT INTO T_InfoType VALUES (4, '{D}')", 1},
            {"INSERT INTO T_Folder VALUES (7, #2024-03-05 12:00:00#, #2024-03-05 12:00:00#, NULL, 4, 7, "
             "'Diary', True)",
                1}},
        "SELECT C_ID, C_CreationTime, C_ParentID, C_IsDefault FROM T_Folder WHERE C_InfoTypeID = 4",
        {"7|45356.5|NULL|-1"}},
    {"MoveLinksOfDeletedFolder",
        {{"DELETE FROM T_ViewSetting WHERE C_FolderID = 4", 1},
            {"UPDATE T_InfoFolder T1 SET C_FolderID = 3 WHERE C_FolderID = 4 AND NOT EXISTS(SELECT C_InfoID "
             "FROM "
             "T_InfoFolder T2 WHERE T2.C_InfoTypeID = T1.C_InfoTypeID AND T2.C_InfoID = T1.C_InfoID AND "
             "T2.C_FolderID <> T1.C_FolderID)",
                2},
            {"DELETE FROM T_InfoFolder WHERE C_FolderID = 4", 1}},
        "SELECT C_InfoID, C_FolderID FROM T_InfoFolder ORDER BY C_InfoID, C_FolderID",
        {"10|3", "11|3", "12|5", "13|6"}},
    {"AddedYesNoColumnIsFalse",
        {{"ALTER TABLE T_Note ADD COLUMN C_AttachmentFlag YESNO"},
            {"UPDATE T_Note SET C_AttachmentFlag = -1 WHERE C_ID = 10", 1}},
        "SELECT C_ID, C_AttachmentFlag FROM T_Note ORDER BY C_ID", {"10|-1", "11|0", "12|0", "13|0"}},
    {"AddedColumnsAreNull",
        {{"ALTER TABLE T_FileOptions ADD COLUMN C_OtherOptions IMAGE"},
            {"ALTER TABLE T_Note ADD COLUMN C_Attachments MEMO"},
            {"ALTER TABLE T_Note ADD COLUMN C_Priority2 TINYINT"}, {"UPDATE T_Note SET C_Priority2 = 2", 4}},
        "SELECT C_OtherOptions, C_Attachments, C_Priority2 FROM T_FileOptions, T_Note WHERE T_Note.C_ID = 10",
        {"NULL|NULL|2"}},
    {"WholeDayFromDateValue",
        {{"UPDATE T_Event SET C_WholeDayFlag = -1 WHERE C_StartTime = DateValue(C_StartTime) AND C_EndTime = "
          "DateValue(C_EndTime)",
            1}},
        "SELECT C_ID FROM T_Event WHERE C_WholeDayFlag = True", {"31"}},
    {"TaskOrderFromFactor", {{"UPDATE T_Task SET C_Order = C_ID * 7.91624188791785e+298", 4}},
        "SELECT C_Order FROM T_Task WHERE C_ID IN (50, 53) ORDER BY C_ID",
        {"3.9581209439589254e+300", "4.195608200596461e+300"}},
    {"AddForeignKeyKeepsRows",
        {{"ALTER TABLE T_Task ADD CONSTRAINT Task_LabelIDIndex FOREIGN KEY (C_LabelID) REFERENCES "
          "T_TaskLabel",
            0}},
        "SELECT C_ID, C_ParentID, C_LabelID, C_Order FROM T_Task ORDER BY C_ID",
        {"50|NULL|1|1.5", "51|50|2|2.5", "52|51|NULL|3.5", "53|NULL|NULL|4.5"}},
    {"PriorityUp", {{"UPDATE T_Note SET C_Priority = C_Priority + 1", 4}},
        "SELECT DISTINCT C_Priority FROM T_Note", {"3"}},
    {"DropTable", {{"DROP TABLE T_StickyNote", 0}},
        "SELECT count(*) FROM sqlite_schema WHERE name = 'T_StickyNote'", {"0"}},
    {"DeleteAll", {{"DELETE FROM T_ViewSetting", 1}}, "SELECT count(*) FROM T_ViewSetting", {"0"}},
    {"LabelsRenumbered",
        {{"UPDATE T_EventLabel SET C_Name = '{7E6C}' WHERE C_ID = 2", 1},
            {"UPDATE T_EventLabel SET C_Name = 'Important', C_LabelType = 1, C_Color = 1 WHERE C_ID = 2", 1},
            {"UPDATE T_Event SET C_LabelID = 12, C_Color = 12582860 WHERE C_LabelID = 2", 1}},
        "SELECT C_ID, C_LabelID, C_Color FROM T_Event WHERE C_ID = 30", {"30|12|12582860"}},
    {"TopOneByNameIgnoresCase", {}, "SELECT TOP 1 C_ID FROM T_TaskLabel WHERE C_Name = 'CUSTOM 1'", {"2"}},
    {"ChildrenBecomeTopLevel", {{"UPDATE T_Folder SET C_ParentID = NULL WHERE C_ParentID IN (3)", 2}},
        "SELECT C_ID FROM T_Folder WHERE C_ParentID IS NULL AND C_InfoTypeID = 3", {"3", "4", "5"}, false},
    {"ClearEmptyBirthdays", {{"UPDATE T_Contact SET C_Birthday = NULL WHERE C_Birthday = -700000", 1}},
        "SELECT C_ID, C_Birthday FROM T_Contact ORDER BY C_ID", {"20|NULL", "21|29403.0"}},
    {"PlainTextMissing", {}, "SELECT C_ID FROM T_Note WHERE C_ContentPlainText IS NULL", {"12"}},
    {"MemoKeepsLeadingZero", {},
        "SELECT C_ContentPlainText, typeof(C_ContentPlainText) FROM T_Note WHERE C_ID = 13", {"0123|text"}},
    {"IntoRecycleBin", {{"UPDATE T_Note SET C_DeletedFlag = -1 WHERE C_ID IN (10,12)", 2}},
        "SELECT C_ID FROM T_Note WHERE C_DeletedFlag = True", {"10", "11", "12"}, false},
    {"EmptyRecycleBin",
        {{"DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 3 AND C_InfoID IN (SELECT C_ID FROM T_Note WHERE "
          "C_DeletedFlag = -1)",
             1},
            {"DELETE FROM T_InfoCategory WHERE C_InfoTypeID = 3 AND C_InfoID IN (SELECT C_ID FROM T_Note "
             "WHERE "
             "C_DeletedFlag = -1)",
                0},
            {"DELETE FROM T_InfoContact WHERE C_InfoTypeID = 3 AND C_InfoID IN (SELECT C_ID FROM T_Note "
             "WHERE "
             "C_DeletedFlag = -1)",
                0},
            {"DELETE FROM T_Note WHERE C_DeletedFlag = -1", 1}},
        "SELECT C_ID FROM T_Note", {"10", "12", "13"}, false},
    {"DeleteTreeLeavesFirst",
        {{"UPDATE T_Task SET C_RegularTaskID = NULL WHERE C_RegularTaskID IN (SELECT C_ID FROM T_Task WHERE "
          "C_DeletedFlag = True)",
             1},
            {"DELETE FROM T_Task T1 WHERE (C_DeletedFlag = -1) AND NOT EXISTS (SELECT C_ID FROM T_Task T2 "
             "WHERE "
             "T2.C_ParentID = T1.C_ID)",
                1},
            {"DELETE FROM T_Task T1 WHERE (C_DeletedFlag = -1) AND NOT EXISTS (SELECT C_ID FROM T_Task T2 "
             "WHERE "
             "T2.C_ParentID = T1.C_ID)",
                1},
            {"DELETE FROM T_Task T1 WHERE (C_DeletedFlag = -1) AND NOT EXISTS (SELECT C_ID FROM T_Task T2 "
             "WHERE "
             "T2.C_ParentID = T1.C_ID)",
                0}},
        "SELECT C_ID FROM T_Task", {"50", "53"}, false},
    {"DeleteByIDs", {{"DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 3 AND C_InfoID IN (12,13)", 3}},
        "SELECT count(*) FROM T_InfoFolder", {"2"}},
    {"Children", {}, "SELECT C_ID, C_ParentID FROM T_Folder WHERE C_ParentID=3", {"4|3", "5|3"}, false},
    {"Ancestor", {},
        "SELECT T1.C_ID FROM T_Folder T1, T_Folder T2 WHERE T1.C_ID = T2.C_ParentID AND T2.C_ID = 6", {"4"}},
    {"NextTwoInOrder", {},
        "SELECT TOP 2 C_ID, C_Order FROM T_Task WHERE (C_ID = 50) OR (C_Order >= (SELECT C_Order FROM T_Task "
        "WHERE "
        "C_ID = 50)) ORDER BY C_Order",
        {"50|1.5", "51|2.5"}},
    {"PreviousThreeInOrder", {},
        "SELECT TOP 3 C_ID, C_Order FROM T_Task WHERE (C_ID = 53) OR (C_Order <= (SELECT C_Order FROM T_Task "
        "WHERE "
        "C_ID = 53)) ORDER BY C_Order DESC",
        {"53|4.5", "52|3.5", "51|2.5"}},
    {"MoveInOrder",
        {{"UPDATE T_Task SET C_Order = 2.25, C_ParentID = NULL WHERE C_ID = 52", 1},
            {"UPDATE T_Folder SET C_LastModificationTime = #2024-03-05 14:07:09# WHERE C_ID = 4", 1}},
        "SELECT C_ID FROM T_Task ORDER BY C_Order", {"50", "52", "51", "53"}},
    {"GroupsOfRecordByName", {},
        "SELECT C_ID, C_Name FROM T_Folder WHERE EXISTS (SELECT C_InfoID FROM T_InfoFolder WHERE "
        "C_InfoTypeID = 3 "
        "AND C_InfoID = 12 AND C_FolderID = T_Folder.C_ID) ORDER BY C_Name",
        {"5|Home", "4|Work"}},
    {"LinkedRows", {},
        "SELECT C_ID, C_Name FROM T_Category WHERE EXISTS (SELECT C_InfoID FROM T_InfoCategory WHERE "
        "C_InfoTypeID = 3 "
        "AND C_InfoID = 12 AND C_CategoryID = C_ID)",
        {"2|Blue"}},
    {"InsertLink",
        {{"INSERT INTO T_InfoCategory (C_InfoTypeID, C_InfoID, C_CategoryID) VALUES (3, 13, 1)", 1}},
        "SELECT C_InfoID FROM T_InfoCategory WHERE C_CategoryID = 1", {"10", "13"}, false},
    {"DeleteLinksOfRecord", {{"DELETE FROM T_InfoFolder WHERE C_InfoTypeID = 3 AND C_InfoID = 12", 2}},
        "SELECT count(*) FROM T_InfoFolder WHERE C_InfoID = 12", {"0"}},
    {"RecordsInFolder", {},
        "SELECT C_ID FROM T_Note WHERE C_DeletedFlag = False AND EXISTS (SELECT C_InfoID FROM T_InfoFolder "
        "WHERE "
        "T_InfoFolder.C_InfoTypeID = 3 AND T_InfoFolder.C_InfoID = C_ID AND T_InfoFolder.C_FolderID = 4) ",
        {"10", "12"}, false},
    {"RecordsInFolders", {},
        "SELECT C_ID FROM T_Note WHERE C_DeletedFlag = 0 AND EXISTS (SELECT C_InfoID FROM T_InfoFolder WHERE "
        "T_InfoFolder.C_InfoTypeID = 3 AND T_InfoFolder.C_InfoID = C_ID AND T_InfoFolder.C_FolderID IN "
        "(5,6)) "
        "ORDER BY C_Title",
        {"13", "12"}},
    {"RecordsOfContact", {},
        "SELECT C_ID FROM T_Note WHERE C_DeletedFlag = 0 AND EXISTS (SELECT C_InfoID FROM T_InfoContact "
        "WHERE "
        "T_InfoContact.C_InfoTypeID = 3 AND T_InfoContact.C_InfoID = C_ID AND T_InfoContact.C_ContactID = "
        "20) ",
        {"10"}},
    {"RecordsInFoldersQualified", {},
        "SELECT * FROM T_Note WHERE C_DeletedFlag = 0 AND EXISTS (SELECT C_FolderID FROM T_InfoFolder WHERE "
        "C_InfoTypeID = 3 AND C_InfoID = T_Note.C_ID AND C_FolderID IN (6))",
        {"13|0|2|delta_x|0123|NULL"}},
    {"DeleteCategory",
        {{"DELETE FROM T_InfoCategory WHERE C_CategoryID = 1", 1},
            {"DELETE FROM T_Category WHERE C_ID = 1", 1}},
        "SELECT C_Name FROM T_Category", {"Blue"}},
    {"DeleteContact",
        {{"DELETE FROM T_Event WHERE C_AnniversaryContactID = 21", 1},
            {"DELETE FROM T_InfoContact WHERE C_ContactID = 20", 1},
            {"DELETE FROM T_Contact WHERE C_ID = 21", 1}},
        "SELECT C_ID FROM T_Contact", {"20"}},
    {"ContactRemindFlag", {{"UPDATE T_Contact SET C_RemindBirthday = 0 WHERE C_ID = 21", 1}},
        "SELECT C_RemindBirthday FROM T_Contact WHERE C_ID = 21", {"0"}},
    {"HasSpecialItem", {{"UPDATE T_Event SET C_HasSpecialItem = 0 WHERE C_ID = 31", 1}},
        "SELECT TOP 1 C_ID FROM T_EventItem WHERE C_EventID = 31", {"40"}},
    {"HolidayEvents", {},
        "SELECT TOP 1 T1.C_ID FROM T_Event T1, T_EventLabel T2 WHERE T1.C_DeletedFlag = 0 AND T1.C_LabelID = "
        "T2.C_ID "
        "AND T2.C_LabelType = 11",
        {"31"}},
    {"DuplicateHolidayIgnoresCase", {},
        "SELECT TOP 1 C_ID FROM T_Event WHERE C_DeletedFlag = 0 AND C_Content = 'HOLIDAY x' AND C_LabelID = "
        "12 AND "
        "C_RecurrencePattern = 4 AND C_RecurrenceFrequency = 1 AND C_CalendarID = 2",
        {"31"}},
    {"IsRecurring", {}, "SELECT TOP 1 C_ID FROM T_Event WHERE C_ID = 30 AND C_RecurrencePattern <> 0", {}},
    {"EventsInRange", {},
        "SELECT C_ID FROM T_Event WHERE (C_DeletedFlag = 0) AND ((C_RecurrencePattern = 0) AND (C_StartTime "
        ">= "
        "#2024-03-05 00:00:00#) AND (C_StartTime < #2024-03-06 00:00:00#) OR (C_RecurrencePattern = 0) AND "
        "(C_StartTime < #2024-03-05 00:00:00#) AND (C_EndTime > #2024-03-05 00:00:00#) OR "
        "(C_RecurrencePattern <> "
        "0) AND (C_HasSpecialItem = 0) AND (C_RecurrenceStartDate < #2024-03-06 00:00:00#) OR "
        "(C_RecurrencePattern "
        "<> 0) AND (C_HasSpecialItem <> 0) )",
        {"30", "31", "32"}, false},
    {"EventsToRemind", {},
        "SELECT C_ID FROM T_Event WHERE (C_DeletedFlag = 0) AND ((C_RecurrencePattern = 0) AND (C_RemindType "
        "<> 0) "
        "AND (C_NextRemindTime <= #2024-03-05 11:30:00#) OR (C_RecurrencePattern <> 0) AND (C_HasSpecialItem "
        "= 0) "
        "AND (C_RemindType <> 0) OR (C_RecurrencePattern <> 0) AND (C_HasSpecialItem <> 0) )",
        {"30", "31"}, false},
    {"TasksToRemind", {},
        "SELECT C_ID FROM T_Task WHERE (C_DeletedFlag = 0) AND (C_State <> 2) AND (C_RemindType <> 0) AND "
        "(C_NextRemindTime <= #2024-03-05 00:00:00#)",
        {"53"}},
    {"OccurrenceByScheduledTime", {},
        "SELECT C_ID FROM T_EventItem WHERE C_EventID = 31 AND C_ScheduledTime = #2024-03-05 14:07:09#",
        {"40"}},
    {"ReleaseLabel", {{"UPDATE T_Event SET C_LabelID = NULL, C_Color = 536870912 WHERE C_LabelID = 12", 1}},
        "SELECT C_ID FROM T_Event WHERE C_LabelID IS NULL", {"31"}},
    {"WindowBounds",
        {{"UPDATE T_StickyNote SET C_FormLeft = 5,C_FormTop = 6,C_FormWidth = 7,C_FormHeight = 8 WHERE C_ID "
          "= 80",
            1}},
        "SELECT C_FormLeft, C_FormTop, C_FormWidth, C_FormHeight, C_ShowOnDesktop FROM T_StickyNote",
        {"5|6|7|8|-1"}},
    {"StickyNotesOnDesktop", {},
        "SELECT C_ID FROM T_StickyNote WHERE C_DeletedFlag = 0 AND C_ShowOnDesktop = -1", {"80"}},
    {"ContainsWithEscapedPercent", {}, "SELECT C_ID FROM T_Note WHERE C_Title LIKE '%50[%]%'", {"12"}},
    {"ContainsIgnoresCase", {},
        "SELECT C_ID FROM T_Note WHERE C_Title LIKE '%ALPHA%' OR C_Title LIKE '%BETA%'", {"10", "11"}, false},
    {"StartsWithEscapedUnderscore", {}, "SELECT C_ID FROM T_Note WHERE C_Title LIKE 'delta[_]%'", {"13"}},
    {"UnderscoreMatchesOneCharacter", {}, "SELECT C_ID FROM T_Note WHERE C_Title LIKE 'bet_'", {"11"}},
    {"StartsWithAcrossColumns", {},
        "SELECT C_ID FROM T_Contact WHERE C_Email LIKE 'stone%' OR C_Email2 LIKE 'stone%'", {"21"}},
    {"AbbreviationItem", {},
        "SELECT C_ID FROM T_Contact WHERE C_FullName LIKE 'AN%' OR C_FullNameAbbr LIKE '%;ann%'", {"20"}},
    {"LikeWithNullIsFalse", {}, "SELECT C_ID FROM T_Note WHERE NOT (C_ContentPlainText LIKE '%')", {}},
    {"NotLike", {}, "SELECT C_ID FROM T_Note WHERE C_Title NOT LIKE '%a%'", {}},
    {"DiaryMonths", {},
        "SELECT DISTINCT C_Year, C_Month FROM T_Diary WHERE C_DeletedFlag = 0 ORDER BY C_Year, C_Month",
        {"2023|12", "2024|3"}},
    {"OrderByIgnoresCase", {}, "SELECT C_Title FROM T_Note ORDER BY C_Title",
        {"Alpha", "beta", "delta_x", "Gamma 50% off"}},
    {"FindEqualDay", {},
        "SELECT C_ID FROM T_Event WHERE (C_StartTime >= #2024-03-05 00:00:00#) AND (C_StartTime < "
        "#2024-03-06 "
        "00:00:00#)",
        {"30", "31"}, false},
    {"RenameLabel", {{"UPDATE T_TaskLabel SET C_Name = 'Urgent' WHERE C_ID = 2", 1}},
        "SELECT C_Name FROM T_TaskLabel ORDER BY C_ID", {"None", "Urgent"}},
    {"ConversionOfViewSettings",
        {{"DELETE FROM T_ViewSetting", 1}, {"UPDATE T_Common SET C_CreateOK = False", 1}},
        "SELECT C_CreateOK FROM T_Common", {"0"}},
};

// Shares one database file among the cases and gives each its own connection and transaction,
// which saves building the database for every case. This holds only while the changes of a case
// stay inside the transaction: a step that committed would alter the rows the following cases
// count on.
class JetStatement : public testing::TestWithParam<TStatementCase>
{
protected:
    // gtest calls this once, before the first case of the instantiated suite. A second
    // instantiation would form a suite of its own and call it again, which works because dir_ is
    // then assigned anew.
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<morvallin::test::TempDir>();
        // SetUp opens the file by the same literal name, so the two must be changed together.
        morvallin::test::CreateJetFixture(dir_->file(QStringLiteral("fixture.mor")));
    }
    // Destroys the directory object while the test program still runs, instead of during static
    // destruction. By then the TearDown of each case has closed its connection to the file.
    static void TearDownTestSuite() { dir_.reset(); }

    // Each case runs in a transaction that is rolled back, so the next one finds the fixture unchanged.
    void SetUp() override
    {
        connection_.Open(dir_->file(QStringLiteral("fixture.mor")), QString(), true);
        // Covers schema changes as well as rows: SQLite can roll back ALTER TABLE and DROP TABLE,
        // so the cases that add columns or drop T_StickyNote need no fixture of their own.
        connection_.BeginTrans();
    }
    void TearDown() override
    {
        // gtest runs TearDown even after SetUp or the test body threw, so the transaction may
        // never have begun; the level is asked first so that a rollback is not requested without
        // one. A single rollback is enough, because SetUp opens one level and no step opens
        // another.
        if (connection_.TransactionLevel() > 0)
            connection_.RollbackTrans();
        connection_.Close();
    }

    // Static because the suite functions run without a fixture object. It holds a directory only
    // between SetUpTestSuite and TearDownTestSuite.
    static std::unique_ptr<morvallin::test::TempDir> dir_;
    // New for each case, since gtest constructs a fixture object for every test; no connection
    // state passes from one case to the next.
    TSqliteConnection connection_;
};

std::unique_ptr<morvallin::test::TempDir> JetStatement::dir_;

} // namespace

// The cases pin down where Jet and plain SQLite part ways. Text compares without regard to letter
// case, True is stored as -1, and brackets in a LIKE pattern make a wildcard literal: '%50[%]%'
// asks for 50 followed by a percent sign and so finds only note 12, "Gamma 50% off".
TEST_P(JetStatement, GivesTheJetResult)
{
    const TStatementCase& test = GetParam();
    // A step that throws ends the test at once, so the check is not read from a half-finished
    // sequence; TearDown still rolls back what was done.
    for (const TStep& step : test.Steps) {
        const qint64 affected = connection_.ExecSQL(QString::fromUtf8(step.Sql));
        if (step.Affected != kAnyCount) {
            // EXPECT rather than ASSERT, so that a wrong count does not hide whether the resulting
            // rows are wrong too. The statement is printed because a case can have several steps.
            EXPECT_EQ(affected, step.Affected) << step.Sql;
        }
    }
    // Must use the connection that ran the steps: their changes are uncommitted, and another
    // connection to the file would not see them.
    QStringList rows = QueryRows(connection_, QString::fromUtf8(test.Check));
    QStringList expected;
    for (const char* row : test.Expected)
        expected.append(QString::fromUtf8(row));
    // Sorting both lists compares them regardless of order, while a missing, extra or repeated row
    // still counts as a difference. The sort is by text, so "10" comes before "4"; that does no
    // harm, as both sides are sorted alike.
    if (!test.Ordered) {
        rows.sort();
        expected.sort();
    }
    EXPECT_EQ(rows, expected);
}

// Without the name function gtest would number the tests, and inserting a case would rename those
// after it. With it a failure reads Shapes/JetStatement.GivesTheJetResult/ByKey.
INSTANTIATE_TEST_SUITE_P(Shapes, JetStatement, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<TStatementCase>& info) { return std::string(info.param.Name); });

// Statements the database must refuse as Jet does.
TEST(JetConstraints, RefuseWhatJetRefuses)
{
    // Declared before the connection and therefore destroyed after it. The test has a database to
    // itself, so it needs no rollback.
    morvallin::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("fixture.mor"));
    morvallin::test::CreateJetFixture(file);
    TSqliteConnection connection;
    connection.Open(file, QString(), true);
    // Each statement collides with particular fixture rows. 'WORK' meets folder 4, Work, under the
    // same parent 3; calendar 2 is used by event 31; folder 4 is the parent of folder 6, and task
    // 51 the parent of task 52; event 31 already has an item scheduled for 14:07:09. If the
    // fixture lost such a row, the statement would be accepted and the test would fail.
    const char* const refused[] = {
        // unique indexes ignore letter case
        "INSERT INTO T_Folder VALUES (8, 0, 0, 3, 3, 8, 'WORK', False)",
        "INSERT INTO T_EventLabel VALUES (3, 'important', 2, 0)",
        // foreign keys hold
        "DELETE FROM T_Calendar WHERE C_ID = 2",
        "DELETE FROM T_Folder WHERE C_ID = 4",
        "INSERT INTO T_InfoFolder VALUES (3, 99, 42)",
        "DELETE FROM T_Task WHERE C_ID = 51",
        // required values and keys
        "INSERT INTO T_Note (C_ID, C_Priority) VALUES (NULL, 1)",
        "INSERT INTO T_Note (C_ID, C_Priority) VALUES (10, 1)",
        "INSERT INTO T_Note (C_ID, C_DeletedFlag, C_Priority) VALUES (14, NULL, 1)",
        "INSERT INTO T_EventItem VALUES (41, 31, #2024-03-05 14:07:09#, 'Twice')",
        // a statement that is not there
        "SELECT * FROM T_Missing",
    };
    // Runs through the whole list even after a failure, and prints the statement that was accepted
    // or raised another type of exception.
    for (const char* sql : refused)
        EXPECT_THROW(connection.ExecSQL(QString::fromUtf8(sql)), EqrDBException) << sql;
    // The six folders of the fixture are still there: neither the refused insert of folder 8 nor
    // the refused delete of folder 4 left a trace.
    EXPECT_EQ(QueryRows(connection, QStringLiteral("SELECT count(*) FROM T_Folder")),
        QStringList {QStringLiteral("6")});
}

// Leaving a yes/no column out differs from giving it Null. The same table refuses an explicit NULL
// for C_DeletedFlag in the test above, whereas an INSERT that does not name the column must
// succeed and store 0.
TEST(JetConstraints, OmittedYesNoColumnIsFalse)
{
    morvallin::test::TempDir dir;
    const QString file = dir.file(QStringLiteral("fixture.mor"));
    morvallin::test::CreateJetFixture(file);
    TSqliteConnection connection;
    connection.Open(file, QString(), true);
    // Names only the key and C_Priority, so the value read below can come from nothing but the
    // column's default.
    connection.ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID, C_Priority) VALUES (14, 1)"));
    EXPECT_EQ(QueryRows(connection, QStringLiteral("SELECT C_DeletedFlag FROM T_Note WHERE C_ID = 14")),
        QStringList {QStringLiteral("0")});
}
