/*
 * Builds the data file that database tests run on, and turns the result of a Jet SELECT into
 * strings that a test can compare. CreateJetFixture hands TDatabaseFile::Create a callback that
 * runs two constant arrays of statements, tables first and rows second, inside one transaction.
 * QueryRows works on a connection the caller already has: it rewrites the Jet text for SQLite,
 * steps through the result and passes each value to valueText. The arrays are the only state the
 * functions share, so two files created here start out with the same content.
 */
#include "JetFixture.h"

#include "DatabaseFile.h"
#include "JetLiterals.h"
#include "JetSqlRewriter.h"
#include "SqliteConnection.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"

namespace morvallin::test
{

namespace
{

// The order matters to a reader and to any engine that checks references at once: a table named in
// a REFERENCES clause is created earlier in the list or is the table itself, as with T_Folder and
// T_Task. C_InfoID in T_InfoFolder, T_InfoCategory and T_InfoContact has no REFERENCES clause,
// because which table it points into depends on C_InfoTypeID beside it. C_LabelID in T_Task has
// none either. The database therefore can't catch a wrong number in those columns, and the rows
// below have to be kept consistent by hand.
const char* const kSchema[] = {
    "CREATE TABLE T_Common (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_FileFlag VARCHAR(255) NOT NULL, "
    "C_MajorVer INT NOT NULL, C_MinorVer INT NOT NULL, C_RevisionVer INT NOT NULL, C_CreateOK YESNO NOT "
    "NULL, "
    "C_CloseOK YESNO NOT NULL)",
    "CREATE TABLE T_FileOptions (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_GeneralFileOptions MEMO, "
    "C_CalendarTaskPaneGridViewSetting MEMO, C_P1 IMAGE)",
    "CREATE TABLE T_InfoType (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_InfoTypeGUID VARCHAR(255) NOT "
    "NULL "
    "CONSTRAINT InfoTypeGUIDIndex UNIQUE)",
    "CREATE TABLE T_Calendar (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_CalendarGUID VARCHAR(255) NOT "
    "NULL "
    "CONSTRAINT CalendarGUIDIndex UNIQUE, C_Name VARCHAR(255) NOT NULL CONSTRAINT CalendarNameIndex UNIQUE, "
    "C_IsGregorianCalendar YESNO NOT NULL)",
    "CREATE TABLE T_Folder (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_CreationTime DATETIME NOT NULL, "
    "C_LastModificationTime DATETIME NOT NULL, C_ParentID INT CONSTRAINT Folder_ParentIDIndex REFERENCES "
    "T_Folder, C_InfoTypeID INT NOT NULL CONSTRAINT Folder_InfoTypeIDIndex REFERENCES T_InfoType, C_Order "
    "INT "
    "NOT NULL, C_Name VARCHAR(255) NOT NULL, C_IsDefault YESNO NOT NULL, CONSTRAINT InfoTypeID_ParentID_Name "
    "UNIQUE (C_InfoTypeID, C_ParentID, C_Name))",
    "CREATE TABLE T_ViewSetting (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY,C_InfoTypeID INT NOT NULL "
    "CONSTRAINT ViewSetting_InfoTypeIDIndex REFERENCES T_InfoType,C_FolderID INT CONSTRAINT "
    "ViewSetting_FolderIDIndex REFERENCES T_Folder,C_ViewSettingType TINYINT NOT NULL, C_GeneralViewSetting "
    "MEMO, "
    "C_GridViewSetting MEMO)",
    "CREATE TABLE T_Category (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_InfoTypeID INT NOT NULL "
    "CONSTRAINT "
    "Category_InfoTypeIDIndex REFERENCES T_InfoType, C_Name VARCHAR(255) NOT NULL, CONSTRAINT "
    "InfoTypeID_Name "
    "UNIQUE (C_InfoTypeID, C_Name))",
    "CREATE TABLE T_InfoFolder (C_InfoTypeID INT NOT NULL CONSTRAINT InfoFolder_InfoTypeIDIndex REFERENCES "
    "T_InfoType, C_InfoID INT NOT NULL, C_FolderID INT NOT NULL CONSTRAINT InfoFolder_FolderIDIndex "
    "REFERENCES "
    "T_Folder, CONSTRAINT PrimaryIndex PRIMARY KEY (C_InfoTypeID, C_InfoID, C_FolderID))",
    "CREATE TABLE T_InfoCategory (C_InfoTypeID INT NOT NULL CONSTRAINT InfoCategory_InfoTypeIDIndex "
    "REFERENCES "
    "T_InfoType, C_InfoID INT NOT NULL, C_CategoryID INT NOT NULL CONSTRAINT InfoCategory_CategoryIDIndex "
    "REFERENCES T_Category, CONSTRAINT PrimaryIndex PRIMARY KEY (C_InfoTypeID, C_InfoID, C_CategoryID))",
    "CREATE TABLE T_Contact (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_CreationTime DATETIME NOT NULL, "
    "C_LastModificationTime DATETIME NOT NULL, C_DeletedFlag YESNO NOT NULL, C_FullName VARCHAR(255), "
    "C_FullNameAbbr VARCHAR(255), C_Birthday DATETIME, C_BirthdayCalendarID INT NOT NULL CONSTRAINT "
    "Contact_BirthdayCalendarIDIndex REFERENCES T_Calendar, C_RemindBirthday YESNO NOT NULL, C_Email "
    "VARCHAR(255), C_Email2 VARCHAR(255), C_Photos MEMO, C_Comment IMAGE)",
    "CREATE TABLE T_InfoContact (C_InfoTypeID INT NOT NULL CONSTRAINT InfoContact_InfoTypeIDIndex REFERENCES "
    "T_InfoType, C_InfoID INT NOT NULL, C_ContactID INT NOT NULL CONSTRAINT InfoContact_ContactIDIndex "
    "REFERENCES T_Contact, CONSTRAINT PrimaryIndex PRIMARY KEY (C_InfoTypeID, C_InfoID, C_ContactID))",
    "CREATE TABLE T_EventLabel (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Name VARCHAR(255) NOT NULL "
    "CONSTRAINT EventLabelNameIndex UNIQUE, C_LabelType INT NOT NULL, C_Color INT NOT NULL)",
    "CREATE TABLE T_Event (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_DeletedFlag YESNO NOT NULL, "
    "C_HasSpecialItem YESNO NOT NULL, C_AnniversaryContactID INT CONSTRAINT Event_AnniversaryContactIDIndex "
    "REFERENCES T_Contact, C_AnniversaryType TINYINT NOT NULL, C_LabelID INT CONSTRAINT Event_LabelIDIndex "
    "REFERENCES T_EventLabel, C_Color INT NOT NULL, C_Content VARCHAR(255), C_StartTime DATETIME NOT NULL, "
    "C_EndTime DATETIME NOT NULL, C_WholeDayFlag YESNO NOT NULL, C_Priority TINYINT NOT NULL, C_RemindType "
    "TINYINT NOT NULL, C_NextRemindTime DATETIME, C_RecurrencePattern TINYINT NOT NULL, "
    "C_RecurrenceFrequency "
    "INT, C_CalendarID INT NOT NULL CONSTRAINT Event_CalendarIDIndex REFERENCES T_Calendar, "
    "C_RecurrenceStartDate DATETIME, C_Comment IMAGE)",
    "CREATE TABLE T_EventItem (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_EventID INT NOT NULL "
    "CONSTRAINT "
    "EventItem_EventIDIndex REFERENCES T_Event, C_ScheduledTime DATETIME NOT NULL, C_Content VARCHAR(255), "
    "CONSTRAINT EventID_ScheduledTime UNIQUE (C_EventID, C_ScheduledTime))",
    "CREATE TABLE T_TaskLabel (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Name VARCHAR(255) NOT NULL "
    "CONSTRAINT TaskLabelNameIndex UNIQUE, C_LabelType INT NOT NULL, C_Color INT NOT NULL)",
    "CREATE TABLE T_Task (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Order FLOAT NOT NULL, "
    "C_DeletedFlag "
    "YESNO NOT NULL, C_ParentID INT CONSTRAINT Task_ParentIDIndex REFERENCES T_Task, C_RegularTaskID INT "
    "CONSTRAINT Task_RegularTaskIDIndex REFERENCES T_Task, C_LabelID INT, C_Content VARCHAR(255), C_State "
    "TINYINT NOT NULL, C_RemindType TINYINT NOT NULL, C_NextRemindTime DATETIME)",
    "CREATE TABLE T_Diary (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_DeletedFlag YESNO NOT NULL, "
    "C_Year "
    "SMALLINT NOT NULL, C_Month TINYINT NOT NULL, C_Title VARCHAR(255), C_ContentPlainText MEMO, C_Content "
    "IMAGE)",
    "CREATE TABLE T_Note (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_DeletedFlag YESNO NOT NULL, "
    "C_Priority "
    "TINYINT NOT NULL, C_Title VARCHAR(255), C_ContentPlainText MEMO, C_Content IMAGE)",
    "CREATE TABLE T_StickyNote (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_DeletedFlag YESNO NOT NULL, "
    "C_ShowOnDesktop YESNO NOT NULL, C_FormLeft INT NOT NULL, C_FormTop INT NOT NULL, C_FormWidth INT NOT "
    "NULL, "
    "C_FormHeight INT NOT NULL)",
};

// The inserts name no columns, so values go in by position: a column added to a table in kSchema
// needs a value in each of that table's rows here, or the insert fails. Parents come before the
// rows that refer to them, for example folder 3, then 4, then 6, and contact 21 before event 32.
// Some values are edge cases: note 12 lies in folders 4 and 5 and has no plain text, two titles
// contain the LIKE wildcards % and _, contact 20 has a birthday far before day zero, and diaries
// 60 and 62 share a month.
const char* const kRows[] = {
    "INSERT INTO T_Common VALUES(1, '{D85CE90D-9877-452E-B617-37E49A7371E3}', 2, 0, 3, False, False)",
    "INSERT INTO T_FileOptions VALUES(1, NULL ,'<layout/>', NULL)",
    "INSERT INTO T_InfoType VALUES (1, '{A}')",
    "INSERT INTO T_InfoType VALUES (2, '{B}')",
    "INSERT INTO T_InfoType VALUES (3, '{C}')",
    "INSERT INTO T_Calendar VALUES (1, '{L}', 'Chinese Lunar', False)",
    "INSERT INTO T_Calendar VALUES (2, '{G}', 'Gregorian', True)",
    "INSERT INTO T_Folder VALUES (1, #2024-03-05 12:00:00#, #2024-03-05 12:00:00#, NULL, 1, 1, 'Contacts', "
    "True)",
    "INSERT INTO T_Folder VALUES (2, #2024-03-05 12:00:00#, #2024-03-05 12:00:00#, NULL, 2, 2, 'Tasks', "
    "True)",
    "INSERT INTO T_Folder VALUES (3, #2024-03-05 12:00:00#, #2024-03-05 12:00:00#, NULL, 3, 3, 'Notes', "
    "True)",
    "INSERT INTO T_Folder VALUES (4, #2024-03-05 12:00:00#, #2024-03-05 12:00:00#, 3, 3, 4, 'Work', False)",
    "INSERT INTO T_Folder VALUES (5, #2024-03-05 12:00:00#, #2024-03-05 12:00:00#, 3, 3, 5, 'Home', False)",
    "INSERT INTO T_Folder VALUES (6, #2024-03-05 12:00:00#, #2024-03-05 12:00:00#, 4, 3, 6, 'Projects', "
    "False)",
    "INSERT INTO T_ViewSetting VALUES (70, 3, 4, 1, NULL, '<grid/>')",
    "INSERT INTO T_Category VALUES (1, 3, 'Red')",
    "INSERT INTO T_Category VALUES (2, 3, 'Blue')",
    "INSERT INTO T_Note VALUES (10, False, 2, 'Alpha', 'alpha text', NULL)",
    "INSERT INTO T_Note VALUES (11, True, 2, 'beta', 'beta text', NULL)",
    "INSERT INTO T_Note VALUES (12, False, 2, 'Gamma 50% off', NULL, NULL)",
    "INSERT INTO T_Note VALUES (13, False, 2, 'delta_x', '0123', NULL)",
    "INSERT INTO T_InfoFolder VALUES (3, 10, 4)",
    "INSERT INTO T_InfoFolder VALUES (3, 11, 4)",
    "INSERT INTO T_InfoFolder VALUES (3, 12, 4)",
    "INSERT INTO T_InfoFolder VALUES (3, 12, 5)",
    "INSERT INTO T_InfoFolder VALUES (3, 13, 6)",
    "INSERT INTO T_InfoCategory VALUES (3, 10, 1)",
    "INSERT INTO T_InfoCategory VALUES (3, 12, 2)",
    "INSERT INTO T_Contact VALUES (20, #2024-03-05#, #2024-03-05#, False, 'Ann Lee', ';al;ann;', -700000, 2, "
    "False, 'ann@example.org', NULL, NULL, NULL)",
    "INSERT INTO T_Contact VALUES (21, #2024-03-05#, #2024-03-05#, False, 'Bob Stone', NULL, #1980-07-01#, "
    "2, "
    "True, 'bob@example.org', 'stone@example.org', NULL, NULL)",
    "INSERT INTO T_InfoContact VALUES (3, 10, 20)",
    "INSERT INTO T_EventLabel VALUES (1, 'None', 0, 536870912)",
    "INSERT INTO T_EventLabel VALUES (2, 'Important', 1, 8689404)",
    "INSERT INTO T_EventLabel VALUES (12, 'Holiday', 11, 12582860)",
    "INSERT INTO T_Event VALUES (30, False, False, NULL, 0, 2, 8689404, 'Meeting', #2024-03-05 12:00:00#, "
    "#2024-03-05 15:00:00#, False, 2, 1, #2024-03-05 11:30:00#, 0, NULL, 2, NULL, NULL)",
    "INSERT INTO T_Event VALUES (31, False, True, NULL, 0, 12, 12582860, 'Holiday X', #2024-03-05#, "
    "#2024-03-06#, "
    "False, 2, 0, NULL, 4, 1, 2, #2024-01-01#, NULL)",
    "INSERT INTO T_Event VALUES (32, False, False, 21, 1, 1, 536870912, 'Birthday', #1980-07-01 06:00:00#, "
    "#1980-07-01 07:00:00#, False, 2, 0, NULL, 4, 1, 2, #1980-07-01#, NULL)",
    "INSERT INTO T_EventItem VALUES (40, 31, #2024-03-05 14:07:09#, 'Changed')",
    "INSERT INTO T_TaskLabel VALUES (1, 'None', 0, 536870912)",
    "INSERT INTO T_TaskLabel VALUES (2, 'Custom 1', 1, 8689404)",
    "INSERT INTO T_Task VALUES (50, 1.5, False, NULL, NULL, 1, 'Plan', 0, 0, NULL)",
    "INSERT INTO T_Task VALUES (51, 2.5, True, 50, NULL, 2, 'Step', 0, 1, #2024-03-04 09:00:00#)",
    "INSERT INTO T_Task VALUES (52, 3.5, True, 51, NULL, NULL, 'Sub-step', 2, 1, #2024-03-04 09:00:00#)",
    "INSERT INTO T_Task VALUES (53, 4.5, False, NULL, 51, NULL, 'Again', 0, 1, #2024-03-04 09:00:00#)",
    "INSERT INTO T_Diary VALUES (60, False, 2024, 3, 'March', NULL, NULL)",
    "INSERT INTO T_Diary VALUES (61, False, 2023, 12, 'December', NULL, NULL)",
    "INSERT INTO T_Diary VALUES (62, False, 2024, 3, 'Later in March', NULL, NULL)",
    "INSERT INTO T_Diary VALUES (63, True, 2022, 1, 'Deleted', NULL, NULL)",
    "INSERT INTO T_StickyNote VALUES (80, False, True, 10, 20, 200, 100)",
};

// Formats one value of the row the statement currently stands on, so Step must have returned true
// before the call. Text comes back without quotes or escaping, which means the text 1 and the
// integer 1 look the same in the result.
QString valueText(const TSqliteStatement& row, int column)
{
    // SQLite keeps a type with each value, not just with the column, so the kind is asked for
    // again for every row. A column may give an integer in one row and NULL in the next.
    switch (row.ColumnType(column)) {
    case TSqliteType::Integer:
        return QString::number(row.ColumnInt64(column));
    case TSqliteType::Float:
        // FloatToSQL keeps a decimal point or an exponent, so a float 2 is shown as 2.0 and can be
        // told from the integer 2. It also refuses infinity with an assertion instead of returning
        // text.
        return TJetLiterals::FloatToSQL(row.ColumnDouble(column));
    case TSqliteType::Text:
        return row.ColumnText(column);
    case TSqliteType::Blob:
        // Only the size is shown, so two different blobs of equal length compare as equal in a
        // test.
        return QStringLiteral("<%1 bytes>").arg(row.ColumnBlob(column).size());
    case TSqliteType::Null:
        break;
    }
    // Reached through the break of the Null case. Keeping the return outside the switch gives the
    // function a result on every path without a default label, so a compiler that checks enum
    // switches can still point out a kind that has no case.
    return QStringLiteral("NULL");
}

} // namespace

// The file is ready for use when this returns. Both arguments go to TDatabaseFile::Create
// unchanged, and the callback uses neither of them.
void CreateJetFixture(const QString& fileName, const QString& password)
{
    // The callback captures nothing and works only on the connection it is given, which belongs to
    // the caller of the callback.
    TDatabaseFile::Create(fileName, password, [](TSqliteConnection& connection) {
        // One transaction spans the schema and the rows. SQLite can create tables inside a
        // transaction, and without one it would commit, and normally sync to disk, after each of
        // these many small statements.
        connection.BeginTrans();
        // The statements go through the connection's ExecSQL and not straight into a
        // TSqliteStatement, because they are written in Jet's dialect. SQLite itself has no
        // literal such as #2024-03-05 12:00:00#.
        for (const char* sql : kSchema)
            connection.ExecSQL(QString::fromUtf8(sql));
        // Runs only after all tables exist, since the rows of one table may refer to those of
        // another.
        for (const char* sql : kRows)
            connection.ExecSQL(QString::fromUtf8(sql));
        // Not reached if a statement above throws: the exception leaves the callback and the work
        // is not committed here.
        connection.CommitTrans();
    });
}

// Rows come in the order the SELECT yields them, so a test that compares the whole list needs an
// ORDER BY unless it expects a single row. On the fixture, selecting C_ID, C_Title and
// C_ContentPlainText of note 12 gives the one string "12|Gamma 50% off|NULL".
QStringList QueryRows(TSqliteConnection& connection, const QString& jetSelect)
{
    // The statement is prepared on the raw database handle, which takes SQLite's dialect, so the
    // rewriter has to be called here. Only the Sql member of its result is used, which fits a
    // SELECT; a statement of the AddForeignKey kind carries its meaning in other members.
    TSqliteStatement query(connection.Database().Handle(), TJetSqlRewriter::Rewrite(jetSelect).Sql);
    QStringList rows;
    // Step moves to the next row and returns false after the last. A SELECT without matches never
    // enters the loop and gives an empty list, not a list with an empty string.
    while (query.Step()) {
        QStringList values;
        for (int column = 0; column < query.ColumnCount(); ++column)
            values.append(valueText(query, column));
        // The separator is not escaped inside values. An empty text still takes its place, so the
        // values a, empty and 3 become "a||3" and the columns stay countable.
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace morvallin::test
