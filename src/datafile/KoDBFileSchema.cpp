/*
 * Builds the SQL that creates a data file's tables and indexes for any schema version the program
 * knows. Only the current tables are written out in full; an older version is derived by copying
 * them, erasing the columns it lacks and, for the first format, inserting the tables that only it
 * has. That derived list feeds every question asked here: the table names, whether a column
 * exists, and the create statements. The search indexes are kept apart in a table of revisions,
 * which serves both a newly made file and the upgrade of an existing one by a single revision. The
 * order of tables matters throughout, because statements are executed in the order they are
 * listed.
 */
#include "KoDBFileSchema.h"

#include "Exception.h"
#include "qrDB.h"

#include <QRegularExpression>

#include <vector>

namespace
{

// A table as Jet SQL fragments: one per column, "name TYPE [NOT NULL] [CONSTRAINT name ...]", and
// the table constraints.
struct TTableDef {
    // Compared as a whole and with case when columns are erased or a table is looked up, so it
    // must be spelled exactly as in the lists of lacking columns.
    QString Name;
    // Each fragment must begin with the column name followed by one space, since columnName cuts
    // there and foreignKeyIndexes matches from there. The pointers are to string literals, so
    // copying a table definition copies no text and nothing has to be freed.
    std::vector<const char*> Columns;
    // Constraints over several columns, such as a compound key. They stay apart from the columns
    // because SQL wants them after the last column, and because erasing a column does not touch
    // them: a column named here must exist in every version that has the table.
    std::vector<const char*> Constraints;
};

// The columns a record table starts with (the key, the stamps, the recycle-bin and attachment flags and
// the priority), followed by its own.
std::vector<const char*> recordColumns(std::initializer_list<const char*> own)
{
    // T_Contact, T_Event and T_Task do not use this start because theirs differs; T_Contact, for
    // example, has C_PhotoFlag between C_AttachmentFlag and C_Priority. A column added here
    // appears in every table built by this function, and in older versions too unless
    // lackingColumns names it for them.
    std::vector<const char*> columns {"C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
        "C_CreationTime DATETIME NOT NULL", "C_LastModificationTime DATETIME NOT NULL",
        "C_DeletedFlag YESNO NOT NULL", "C_AttachmentFlag YESNO NOT NULL", "C_Priority TINYINT NOT NULL"};
    // The table's own columns go behind the shared ones, so C_ID is the first column of every
    // record table.
    columns.insert(columns.end(), own);
    return columns;
}

// The tables of schema 2.0.7 in creation order.
const std::vector<TTableDef>& currentTables()
{
    // A table stands behind every table it references: T_Event, for example, follows T_Contact,
    // T_EventLabel and T_Calendar. T_Folder and T_Task also reference themselves, which a create
    // statement may do. A new table has to keep this order. The list is built on the first call
    // and shared from then on, so callers that change it work on a copy.
    static const std::vector<TTableDef> tables {
        {QStringLiteral("T_Common"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_FileFlag VARCHAR(255) NOT NULL",
                "C_MajorVer INT NOT NULL",
                "C_MinorVer INT NOT NULL",
                "C_RevisionVer INT NOT NULL",
                "C_CreateOK YESNO NOT NULL",
                "C_CloseOK YESNO NOT NULL",
            },
            {}},
        {QStringLiteral("T_FileOptions"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_GeneralFileOptions MEMO",
                "C_CalendarTaskPaneGridViewSetting MEMO",
                "C_OtherOptions IMAGE",
                "C_P1 IMAGE",
                "C_P2 IMAGE",
                "C_P3 IMAGE",
                "C_P4 IMAGE",
                "C_P5 IMAGE",
                "C_P6 IMAGE",
            },
            {}},
        {QStringLiteral("T_InfoType"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_InfoTypeGUID VARCHAR(255) NOT NULL CONSTRAINT InfoTypeGUIDIndex UNIQUE",
            },
            {}},
        {QStringLiteral("T_Calendar"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_CalendarGUID VARCHAR(255) NOT NULL CONSTRAINT CalendarGUIDIndex UNIQUE",
                "C_Name VARCHAR(255) NOT NULL CONSTRAINT CalendarNameIndex UNIQUE",
                "C_IsGregorianCalendar YESNO NOT NULL",
            },
            {}},
        {QStringLiteral("T_Folder"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_CreationTime DATETIME NOT NULL",
                "C_LastModificationTime DATETIME NOT NULL",
                "C_ParentID INT CONSTRAINT Folder_ParentIDIndex REFERENCES T_Folder",
                "C_InfoTypeID INT NOT NULL CONSTRAINT Folder_InfoTypeIDIndex REFERENCES T_InfoType",
                "C_Order INT NOT NULL",
                "C_Name VARCHAR(255) NOT NULL",
                "C_IsDefault YESNO NOT NULL",
            },
            {"CONSTRAINT InfoTypeID_ParentID_Name UNIQUE (C_InfoTypeID, C_ParentID, C_Name)"}},
        {QStringLiteral("T_ViewSetting"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_InfoTypeID INT NOT NULL CONSTRAINT ViewSetting_InfoTypeIDIndex REFERENCES T_InfoType",
                "C_FolderID INT CONSTRAINT ViewSetting_FolderIDIndex REFERENCES T_Folder",
                "C_ViewSettingType TINYINT NOT NULL",
                "C_GeneralViewSetting MEMO",
                "C_GridViewSetting MEMO",
            },
            {}},
        {QStringLiteral("T_Category"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_InfoTypeID INT NOT NULL CONSTRAINT Category_InfoTypeIDIndex REFERENCES T_InfoType",
                "C_Name VARCHAR(255) NOT NULL",
            },
            {"CONSTRAINT InfoTypeID_Name UNIQUE (C_InfoTypeID, C_Name)"}},
        {QStringLiteral("T_InfoFolder"),
            {
                "C_InfoTypeID INT NOT NULL CONSTRAINT InfoFolder_InfoTypeIDIndex REFERENCES T_InfoType",
                "C_InfoID INT NOT NULL",
                "C_FolderID INT NOT NULL CONSTRAINT InfoFolder_FolderIDIndex REFERENCES T_Folder",
            },
            {"CONSTRAINT PrimaryIndex PRIMARY KEY (C_InfoTypeID, C_InfoID, C_FolderID)"}},
        {QStringLiteral("T_InfoCategory"),
            {
                "C_InfoTypeID INT NOT NULL CONSTRAINT InfoCategory_InfoTypeIDIndex REFERENCES T_InfoType",
                "C_InfoID INT NOT NULL",
                "C_CategoryID INT NOT NULL CONSTRAINT InfoCategory_CategoryIDIndex REFERENCES T_Category",
            },
            {"CONSTRAINT PrimaryIndex PRIMARY KEY (C_InfoTypeID, C_InfoID, C_CategoryID)"}},
        {QStringLiteral("T_Contact"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_CreationTime DATETIME NOT NULL",
                "C_LastModificationTime DATETIME NOT NULL",
                "C_DeletedFlag YESNO NOT NULL",
                "C_AttachmentFlag YESNO NOT NULL",
                "C_PhotoFlag YESNO NOT NULL",
                "C_Priority TINYINT NOT NULL",
                "C_Salutation VARCHAR(255)",
                "C_FirstName VARCHAR(255)",
                "C_MiddleName VARCHAR(255)",
                "C_LastName VARCHAR(255)",
                "C_FullName VARCHAR(255)",
                "C_FullNameOrder TINYINT NOT NULL",
                "C_FullNameAbbr VARCHAR(255)",
                "C_Title VARCHAR(255)",
                "C_TitleOrder TINYINT NOT NULL",
                "C_TitleAbbr VARCHAR(255)",
                "C_Nickname VARCHAR(255)",
                "C_Gender TINYINT NOT NULL",
                "C_Birthday DATETIME",
                "C_BirthdayCalendarID INT NOT NULL CONSTRAINT Contact_BirthdayCalendarIDIndex REFERENCES "
                "T_Calendar",
                "C_RemindBirthday YESNO NOT NULL",
                "C_Anniversary DATETIME",
                "C_AnniversaryCalendarID INT NOT NULL CONSTRAINT Contact_AnniversaryCalendarIDIndex "
                "REFERENCES T_Calendar",
                "C_RemindAnniversary YESNO NOT NULL",
                "C_Spouse VARCHAR(255)",
                "C_Family VARCHAR(255)",
                "C_Hobby VARCHAR(255)",
                "C_Specialty VARCHAR(255)",
                "C_Strength VARCHAR(255)",
                "C_MailingAddressType TINYINT NOT NULL",
                "C_HomeStreet VARCHAR(255)",
                "C_HomeCity VARCHAR(255)",
                "C_HomeState VARCHAR(255)",
                "C_HomeZipcode VARCHAR(255)",
                "C_HomeCountry VARCHAR(255)",
                "C_HomePhone VARCHAR(255)",
                "C_HomePhone2 VARCHAR(255)",
                "C_HomePhone3 VARCHAR(255)",
                "C_HomePhone4 VARCHAR(255)",
                "C_HomeFax VARCHAR(255)",
                "C_PersonalWebPage VARCHAR(255)",
                "C_Company VARCHAR(255)",
                "C_WorkPosition VARCHAR(255)",
                "C_Department VARCHAR(255)",
                "C_Office VARCHAR(255)",
                "C_Chief VARCHAR(255)",
                "C_Assistant VARCHAR(255)",
                "C_BusinessStreet VARCHAR(255)",
                "C_BusinessCity VARCHAR(255)",
                "C_BusinessState VARCHAR(255)",
                "C_BusinessZipcode VARCHAR(255)",
                "C_BusinessCountry VARCHAR(255)",
                "C_BusinessPhone VARCHAR(255)",
                "C_BusinessPhone2 VARCHAR(255)",
                "C_BusinessPhone3 VARCHAR(255)",
                "C_BusinessPhone4 VARCHAR(255)",
                "C_BusinessFax VARCHAR(255)",
                "C_BusinessWebPage VARCHAR(255)",
                "C_Email VARCHAR(255)",
                "C_Email2 VARCHAR(255)",
                "C_Email3 VARCHAR(255)",
                "C_Email4 VARCHAR(255)",
                "C_Mobile VARCHAR(255)",
                "C_Mobile2 VARCHAR(255)",
                "C_Mobile3 VARCHAR(255)",
                "C_Mobile4 VARCHAR(255)",
                "C_PAS VARCHAR(255)",
                "C_Pager VARCHAR(255)",
                "C_IM VARCHAR(255)",
                "C_IM2 VARCHAR(255)",
                "C_IM3 VARCHAR(255)",
                "C_IM4 VARCHAR(255)",
                "C_Custom1 VARCHAR(255)",
                "C_Custom2 VARCHAR(255)",
                "C_Custom3 VARCHAR(255)",
                "C_Custom4 VARCHAR(255)",
                "C_Custom5 VARCHAR(255)",
                "C_Custom6 VARCHAR(255)",
                "C_Attachments MEMO",
                "C_Photos MEMO",
                "C_Comment IMAGE",
            },
            {}},
        {QStringLiteral("T_InfoContact"),
            {
                "C_InfoTypeID INT NOT NULL CONSTRAINT InfoContact_InfoTypeIDIndex REFERENCES T_InfoType",
                "C_InfoID INT NOT NULL",
                "C_ContactID INT NOT NULL CONSTRAINT InfoContact_ContactIDIndex REFERENCES T_Contact",
            },
            {"CONSTRAINT PrimaryIndex PRIMARY KEY (C_InfoTypeID, C_InfoID, C_ContactID)"}},
        {QStringLiteral("T_EventLabel"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_Name VARCHAR(255) NOT NULL CONSTRAINT EventLabelNameIndex UNIQUE",
                "C_LabelType INT NOT NULL",
                "C_Color INT NOT NULL",
            },
            {}},
        {QStringLiteral("T_Event"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_CreationTime DATETIME NOT NULL",
                "C_LastModificationTime DATETIME NOT NULL",
                "C_DeletedFlag YESNO NOT NULL",
                "C_AttachmentFlag YESNO NOT NULL",
                "C_HasSpecialItem YESNO NOT NULL",
                "C_DeletedEventItems MEMO",
                "C_AnniversaryContactID INT CONSTRAINT Event_AnniversaryContactIDIndex REFERENCES T_Contact",
                "C_AnniversaryType TINYINT NOT NULL",
                "C_LabelID INT CONSTRAINT Event_LabelIDIndex REFERENCES T_EventLabel",
                "C_Color INT NOT NULL",
                "C_Content VARCHAR(255)",
                "C_Place VARCHAR(255)",
                "C_StartTime DATETIME NOT NULL",
                "C_EndTime DATETIME NOT NULL",
                "C_WholeDayFlag YESNO NOT NULL",
                "C_Priority TINYINT NOT NULL",
                "C_RemindType TINYINT NOT NULL",
                "C_RemindBeforeMinutes INT",
                "C_RemindSpecialTime DATETIME",
                "C_NextRemindTime DATETIME",
                "C_RemindSoundFile VARCHAR(255)",
                "C_RecurrencePattern TINYINT NOT NULL",
                "C_RecurrenceFrequency INT",
                "C_RecurrenceSubPattern SMALLINT",
                "C_RecurrenceFestivalIdentifier INT",
                "C_CalendarID INT NOT NULL CONSTRAINT Event_CalendarIDIndex REFERENCES T_Calendar",
                "C_Workdays TINYINT NOT NULL",
                "C_FirstDayOfWeek TINYINT NOT NULL",
                "C_ConsiderDST YESNO NOT NULL",
                "C_RecurrenceRangeType TINYINT",
                "C_RecurrenceStartDate DATETIME",
                "C_RecurrenceEndDate DATETIME",
                "C_RecurrenceTimes INT",
                "C_Attachments MEMO",
                "C_Comment IMAGE",
            },
            {}},
        {QStringLiteral("T_EventItem"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_CreationTime DATETIME NOT NULL",
                "C_LastModificationTime DATETIME NOT NULL",
                "C_AttachmentFlag YESNO NOT NULL",
                "C_EventID INT NOT NULL CONSTRAINT EventItem_EventIDIndex REFERENCES T_Event",
                "C_ScheduledTime DATETIME NOT NULL",
                "C_LabelID INT CONSTRAINT EventItem_LabelIDIndex REFERENCES T_EventLabel",
                "C_Color INT NOT NULL",
                "C_Content VARCHAR(255)",
                "C_Place VARCHAR(255)",
                "C_StartTime DATETIME NOT NULL",
                "C_EndTime DATETIME NOT NULL",
                "C_WholeDayFlag YESNO NOT NULL",
                "C_Priority TINYINT NOT NULL",
                "C_RemindType TINYINT NOT NULL",
                "C_RemindBeforeMinutes INT",
                "C_RemindSpecialTime DATETIME",
                "C_RemindSoundFile VARCHAR(255)",
                "C_Attachments MEMO",
                "C_Comment IMAGE",
                "C_UseOwnLabelAndColor YESNO NOT NULL",
                "C_UseOwnContent YESNO NOT NULL",
                "C_UseOwnPlace YESNO NOT NULL",
                "C_UseOwnTimeSetting YESNO NOT NULL",
                "C_UseOwnPriority YESNO NOT NULL",
                "C_UseOwnRemindSetting YESNO NOT NULL",
                "C_UseOwnRemindSoundFile YESNO NOT NULL",
                "C_UseOwnAttachments YESNO NOT NULL",
                "C_UseOwnComment YESNO NOT NULL",
            },
            {"CONSTRAINT EventID_ScheduledTime UNIQUE (C_EventID, C_ScheduledTime)"}},
        {QStringLiteral("T_TaskLabel"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_Name VARCHAR(255) NOT NULL CONSTRAINT TaskLabelNameIndex UNIQUE",
                "C_LabelType INT NOT NULL",
                "C_Color INT NOT NULL",
            },
            {}},
        {QStringLiteral("T_Task"),
            {
                "C_ID INT NOT NULL CONSTRAINT PrimaryIndex PRIMARY KEY",
                "C_Order FLOAT NOT NULL",
                "C_CreationTime DATETIME NOT NULL",
                "C_LastModificationTime DATETIME NOT NULL",
                "C_DeletedFlag YESNO NOT NULL",
                "C_AttachmentFlag YESNO NOT NULL",
                "C_ExpandedFlag YESNO NOT NULL",
                "C_ParentID INT CONSTRAINT Task_ParentIDIndex REFERENCES T_Task",
                "C_ScheduledTime DATETIME",
                "C_RegularTaskID INT CONSTRAINT Task_RegularTaskIDIndex REFERENCES T_Task",
                "C_LabelID INT CONSTRAINT Task_LabelIDIndex REFERENCES T_TaskLabel",
                "C_Color INT NOT NULL",
                "C_Content VARCHAR(255)",
                "C_Place VARCHAR(255)",
                "C_StartTime DATETIME",
                "C_EndTime DATETIME",
                "C_EndTimeIsNull YESNO NOT NULL",
                "C_CompletionTime DATETIME",
                "C_WholeDayFlag YESNO NOT NULL",
                "C_Priority TINYINT NOT NULL",
                "C_State TINYINT NOT NULL",
                "C_CompletedFlag YESNO NOT NULL",
                "C_CompletionPercent TINYINT NOT NULL",
                "C_RemindType TINYINT NOT NULL",
                "C_RemindBeforeMinutes INT",
                "C_RemindSpecialTime DATETIME",
                "C_NextRemindTime DATETIME",
                "C_RemindSoundFile VARCHAR(255)",
                "C_FirstDueStartTime DATETIME",
                "C_FirstDueEndTime DATETIME",
                "C_RecurrencePattern TINYINT NOT NULL",
                "C_RecurrenceFrequency INT",
                "C_RecurrenceSubPattern SMALLINT",
                "C_RecurrenceOnCompletionTime YESNO NOT NULL",
                "C_RecurrenceFestivalIdentifier INT",
                "C_CalendarID INT NOT NULL CONSTRAINT Task_CalendarIDIndex REFERENCES T_Calendar",
                "C_Workdays TINYINT NOT NULL",
                "C_FirstDayOfWeek TINYINT NOT NULL",
                "C_ConsiderDST YESNO NOT NULL",
                "C_RecurrenceRangeType TINYINT",
                "C_RecurrenceStartDate DATETIME",
                "C_RecurrenceEndDate DATETIME",
                "C_RecurrenceTimes INT",
                "C_RecurrenceLeftTimes INT",
                "C_Attachments MEMO",
                "C_Comment IMAGE",
            },
            {}},
        {QStringLiteral("T_Diary"),
            recordColumns({
                "C_IconKind INT",
                "C_Date DATETIME NOT NULL",
                "C_Year SMALLINT NOT NULL",
                "C_Month TINYINT NOT NULL",
                "C_Title VARCHAR(255)",
                "C_ContentBrief VARCHAR(255)",
                "C_ContentPlainText MEMO",
                "C_Attachments MEMO",
                "C_Content IMAGE",
            }),
            {}},
        {QStringLiteral("T_StickyNote"),
            recordColumns({
                "C_ShowOnDesktop YESNO NOT NULL",
                "C_Attachments MEMO",
                "C_Content MEMO",
                "C_FontCharset TINYINT NOT NULL",
                "C_FontColor INT NOT NULL",
                "C_FontHeight INT NOT NULL",
                "C_FontName VARCHAR(255) NOT NULL",
                "C_FontPitch TINYINT NOT NULL",
                "C_FontSize INT NOT NULL",
                "C_FontStyle TINYINT NOT NULL",
                "C_BackColor INT NOT NULL",
                "C_FormLeft INT NOT NULL",
                "C_FormTop INT NOT NULL",
                "C_FormWidth INT NOT NULL",
                "C_FormHeight INT NOT NULL",
                "C_Settings MEMO",
            }),
            {}},
        {QStringLiteral("T_Note"),
            recordColumns({
                "C_Title VARCHAR(255)",
                "C_ContentBrief VARCHAR(255)",
                "C_ContentPlainText MEMO",
                "C_Attachments MEMO",
                "C_Content IMAGE",
            }),
            {}},
        {QStringLiteral("T_Password"),
            recordColumns({
                "C_Title VARCHAR(255)",
                "C_Location VARCHAR(255)",
                "C_UserName VARCHAR(255)",
                "C_AccountID VARCHAR(255)",
                "C_Password VARCHAR(255)",
                "C_Attachments MEMO",
                "C_Comment IMAGE",
            }),
            {}},
        {QStringLiteral("T_SoftRegCode"),
            recordColumns({
                "C_SoftwareName VARCHAR(255)",
                "C_SoftwareVersion VARCHAR(255)",
                "C_SoftwareURL VARCHAR(255)",
                "C_RegUserName VARCHAR(255)",
                "C_RegCode VARCHAR(255)",
                "C_Attachments MEMO",
                "C_Comment IMAGE",
            }),
            {}},
        {QStringLiteral("T_EmailAccount"),
            recordColumns({
                "C_EmailAddress VARCHAR(255)",
                "C_WebmailURL VARCHAR(255)",
                "C_IncomingHost VARCHAR(255)",
                "C_IncomingPort INT",
                "C_IncomingUserName VARCHAR(255)",
                "C_IncomingPassword VARCHAR(255)",
                "C_IncomingUseSecurePasswordAuth YESNO NOT NULL",
                "C_IncomingRequireSSL YESNO NOT NULL",
                "C_OutgoingHost VARCHAR(255)",
                "C_OutgoingPort INT",
                "C_OutgoingAuthenticationType TINYINT NOT NULL",
                "C_OutgoingSameAsIncoming YESNO NOT NULL",
                "C_OutgoingUserName VARCHAR(255)",
                "C_OutgoingPassword VARCHAR(255)",
                "C_OutgoingUseSecurePasswordAuth YESNO NOT NULL",
                "C_OutgoingRequireSSL YESNO NOT NULL",
                "C_Attachments MEMO",
                "C_Comment IMAGE",
            }),
            {}},
        {QStringLiteral("T_FTPAccount"),
            recordColumns({
                "C_Name VARCHAR(255)",
                "C_Host VARCHAR(255)",
                "C_Port INT",
                "C_UserName VARCHAR(255)",
                "C_Password VARCHAR(255)",
                "C_Attachments MEMO",
                "C_Comment IMAGE",
            }),
            {}},
        {QStringLiteral("T_FavoriteURL"),
            recordColumns({
                "C_Title VARCHAR(255)",
                "C_URL VARCHAR(255)",
                "C_UserName VARCHAR(255)",
                "C_Password VARCHAR(255)",
                "C_Attachments MEMO",
                "C_Comment IMAGE",
            }),
            {}},
    };
    // Returned by reference to the static list, which lives until the program ends.
    return tables;
}

// The tables that only the first format has, and the table each follows in its creation order.
struct TFirstFormatTable {
    // Name of the table directly in front of this one. It may be a current table or one inserted
    // by an earlier entry of the same list.
    const char* After;
    // Complete definition in the same form as the current tables, so once inserted it is treated
    // like any other table, including the indexes for its foreign keys.
    TTableDef Table;
};

// These tables hold in rows of their own what the current tables keep in columns the first format
// lacks, for instance T_DeletedEventItem beside C_DeletedEventItems of T_Event, or
// T_TaskAttachment beside C_Attachments of T_Task.
const std::vector<TFirstFormatTable>& firstFormatTables()
{
    // The entries are applied from top to bottom, so their order counts: T_EventAttachment is
    // placed after T_DeletedEventItem, which is found only because the entry before has already
    // inserted it. Each table also lands behind the one it references, T_ContactPhoto for example
    // right behind T_Contact.
    static const std::vector<TFirstFormatTable> tables {
        {"T_Contact",
            {QStringLiteral("T_ContactPhoto"),
                {"C_ContactID INT NOT NULL CONSTRAINT ContactPhoto_ContactIDIndex REFERENCES T_Contact",
                    "C_Order INT NOT NULL", "C_PhotoFilePathName VARCHAR(255)",
                    "C_IsRelativePath YESNO NOT NULL", "C_Photo IMAGE", "C_PhotoType VARCHAR(255) NOT NULL",
                    "C_Comment MEMO"},
                {"CONSTRAINT PrimaryIndex PRIMARY KEY (C_ContactID, C_Order)"}}},
        {"T_EventItem",
            {QStringLiteral("T_DeletedEventItem"),
                {"C_EventID INT NOT NULL CONSTRAINT DeletedEventItem_EventIDIndex REFERENCES T_Event",
                    "C_ScheduledTime DATETIME NOT NULL"},
                {"CONSTRAINT PrimaryIndex PRIMARY KEY (C_EventID, C_ScheduledTime)"}}},
        {"T_DeletedEventItem",
            {QStringLiteral("T_EventAttachment"),
                {"C_EventID INT NOT NULL CONSTRAINT EventAttachment_EventIDIndex REFERENCES T_Event",
                    "C_Order INT NOT NULL", "C_AttachmentFilePathName VARCHAR(255) NOT NULL",
                    "C_Comment MEMO"},
                {"CONSTRAINT PrimaryIndex PRIMARY KEY (C_EventID, C_Order)"}}},
        {"T_Task",
            {QStringLiteral("T_TaskAttachment"),
                {"C_TaskID INT NOT NULL CONSTRAINT TaskAttachment_TaskIDIndex REFERENCES T_Task",
                    "C_Order INT NOT NULL", "C_AttachmentFilePathName VARCHAR(255) NOT NULL",
                    "C_Comment MEMO"},
                {"CONSTRAINT PrimaryIndex PRIMARY KEY (C_TaskID, C_Order)"}}},
    };
    return tables;
}

// Columns of the current tables that a version lacks: they were added by later conversions or upgrades.
struct TLackingColumns {
    // Every column of the entry is taken from every table of the entry, so tables share an entry
    // only when they lack the same columns. A table may appear in more than one entry, as the
    // erasures add up.
    QStringList Tables;
    // Bare column names without type. A name that a table does not have is passed over silently,
    // so a misspelled one leaves the column in the older version.
    QStringList Columns;
};

// Shared by the first format and the revisions below 2, which lack the same seven columns of
// T_FileOptions.
const QStringList passwordStoreColumns {QStringLiteral("C_OtherOptions"), QStringLiteral("C_P1"),
    QStringLiteral("C_P2"), QStringLiteral("C_P3"), QStringLiteral("C_P4"), QStringLiteral("C_P5"),
    QStringLiteral("C_P6")};

// Gives the difference between the current tables and those of the version; an empty result means
// that the columns are the same. Whenever a column is added to the current tables, the versions
// before it need an entry here, or their create statements and HasColumn would claim a column that
// their files do not have.
std::vector<TLackingColumns> lackingColumns(const TKoSchemaVersion& version)
{
    // The first format is compared as a whole version and answered completely here, so the
    // revision tests below never see it. Its entries therefore have to include what those tests
    // would add, such as the password store columns and C_ContentPlainText.
    if (version == TKoDBFileSchema::FirstFormat) {
        // Fits only tables that lack all three. T_Event, T_EventItem and T_Task have C_Priority
        // already in the first format, so their entries name the attachment columns one by one
        // instead of using this list.
        const QStringList common {QStringLiteral("C_AttachmentFlag"), QStringLiteral("C_Priority"),
            QStringLiteral("C_Attachments")};
        // Tables without an entry, such as T_Calendar or T_Category, have the same columns in the
        // first format as in the current version.
        return {
            {{QStringLiteral("T_FileOptions")}, passwordStoreColumns},
            {{QStringLiteral("T_Folder")}, {QStringLiteral("C_IsDefault")}},
            {{QStringLiteral("T_Contact")},
                common
                    + QStringList {QStringLiteral("C_PhotoFlag"), QStringLiteral("C_Custom1"),
                        QStringLiteral("C_Custom2"), QStringLiteral("C_Custom3"), QStringLiteral("C_Custom4"),
                        QStringLiteral("C_Custom5"), QStringLiteral("C_Custom6"),
                        QStringLiteral("C_Photos")}},
            {{QStringLiteral("T_Event")},
                {QStringLiteral("C_AttachmentFlag"), QStringLiteral("C_DeletedEventItems"),
                    QStringLiteral("C_Attachments")}},
            {{QStringLiteral("T_EventItem")},
                {QStringLiteral("C_AttachmentFlag"), QStringLiteral("C_Attachments"),
                    QStringLiteral("C_UseOwnAttachments")}},
            {{QStringLiteral("T_Task")},
                {QStringLiteral("C_Order"), QStringLiteral("C_AttachmentFlag"),
                    QStringLiteral("C_ExpandedFlag"), QStringLiteral("C_ParentID"),
                    QStringLiteral("C_Attachments")}},
            {{QStringLiteral("T_Diary"), QStringLiteral("T_Note")},
                common
                    + QStringList {QStringLiteral("C_ContentBrief"), QStringLiteral("C_ContentPlainText")}},
            {{QStringLiteral("T_StickyNote"), QStringLiteral("T_Password"), QStringLiteral("T_SoftRegCode"),
                 QStringLiteral("T_EmailAccount"), QStringLiteral("T_FTPAccount"),
                 QStringLiteral("T_FavoriteURL")},
                common},
        };
    }
    // From here on the version differs from the current one in its revision only, and the entries
    // accumulate. Revision 1 gets both of the entries below, revision 2 only the second, and
    // revision 3 or later none, so those later revisions differ only in their search indexes.
    std::vector<TLackingColumns> lacking;
    // The comparison is with the revision that introduced the columns: revision 2 is the first to
    // have them, so only 0 and 1 lack them.
    if (version.Revision < 2)
        lacking.push_back({{QStringLiteral("T_FileOptions")}, passwordStoreColumns});
    // C_ContentBrief is not listed, unlike in the first format: the revisions 0 to 2 have it and
    // lack only the plain text.
    if (version.Revision < 3)
        lacking.push_back(
            {{QStringLiteral("T_Diary"), QStringLiteral("T_Note")}, {QStringLiteral("C_ContentPlainText")}});
    return lacking;
}

// Takes the text before the first space, so "C_Name VARCHAR(255) NOT NULL" gives "C_Name". A
// fragment without a space would come back whole, because QString::left returns the entire string
// for a negative length.
QString columnName(const char* column)
{
    // The fragments are plain ASCII, so reading them as Latin-1 changes nothing.
    const QString text = QLatin1String(column);
    return text.left(text.indexOf(QLatin1Char(' ')));
}

// The tables of a version with only the columns it has.
std::vector<TTableDef> tablesOf(const TKoSchemaVersion& version)
{
    // Callers must pass a known version. An unknown one could not be told from a real one further
    // down: a revision above the current one, for instance, would lack nothing and be given the
    // current tables.
    QR_ASSERT(TKoDBFileSchema::IsKnown(version));
    // A deep copy of the definitions, because the erasing and inserting below must not reach the
    // shared static list; the next call for another version starts from it again.
    std::vector<TTableDef> tables = currentTables();
    // Columns are erased before the first-format tables are inserted, so the lacking columns are
    // only ever taken from current tables.
    for (const TLackingColumns& lacking : lackingColumns(version)) {
        // All tables are searched without stopping at the first match, since one entry may name
        // several of them.
        for (TTableDef& table : tables) {
            // The full column name is compared, not a prefix: taking C_Content from a table would
            // leave its C_ContentBrief in place. The order of the remaining columns does not
            // change.
            if (lacking.Tables.contains(table.Name))
                std::erase_if(table.Columns,
                    [&lacking](const char* column) { return lacking.Columns.contains(columnName(column)); });
        }
    }
    // Only the first format has additional tables; in the later versions the set of tables is the
    // same and only columns and indexes vary.
    if (version == TKoDBFileSchema::FirstFormat) {
        // For the events this turns T_EventItem, T_TaskLabel into T_EventItem, T_DeletedEventItem,
        // T_EventAttachment, T_TaskLabel: the first insertion supplies the place for the second.
        for (const TFirstFormatTable& extra : firstFormatTables()) {
            // Searched anew for each entry, because an insertion into the vector invalidates the
            // iterators found before.
            const auto after = std::find_if(tables.begin(), tables.end(),
                [&extra](const TTableDef& table) { return table.Name == QLatin1String(extra.After); });
            // Fails when an After name matches no table, for example after a table was renamed in
            // only one of the lists. Going on would step past the end of the vector.
            QR_ASSERT(after != tables.end());
            // Inserts directly behind the table found, and copies the definition so that the
            // static list keeps its own.
            tables.insert(after + 1, extra.Table);
        }
    }
    return tables;
}

// Joins the fragments unchanged into one statement. T_InfoFolder, for example, gives "CREATE TABLE
// T_InfoFolder (C_InfoTypeID INT NOT NULL ..., CONSTRAINT PrimaryIndex PRIMARY KEY (C_InfoTypeID,
// C_InfoID, C_FolderID))".
QString createTable(const TTableDef& table)
{
    // Columns and table constraints share one list, so the comma is right whether or not the table
    // has constraints.
    QStringList elements;
    for (const char* column : table.Columns)
        elements.append(QLatin1String(column));
    // Must come after the loop over the columns, as SQL does not accept a column behind a table
    // constraint.
    for (const char* constraint : table.Constraints)
        elements.append(QLatin1String(constraint));
    // Both values go into a single arg call, which replaces the two places at once; text from the
    // first value is never searched for a place of the second.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.Name, elements.join(QStringLiteral(", ")));
}

// Jet keeps an index under the name of each foreign key; the engine needs it to check deletions of
// referenced rows without reading the whole referring table.
QStringList foreignKeyIndexes(const TTableDef& table)
{
    // Captures the column and the constraint name. "C_ParentID INT CONSTRAINT Folder_ParentIDIndex
    // REFERENCES T_Folder" gives "CREATE INDEX Folder_ParentIDIndex ON T_Folder (C_ParentID)". The
    // name must stand directly before REFERENCES, so primary key and unique constraints do not
    // match; they bring an index of their own. The expression is compiled once and reused for
    // every table.
    static const QRegularExpression reference(QStringLiteral("^(\\w+) .*CONSTRAINT (\\w+) REFERENCES "));
    QStringList statements;
    // Only column fragments are examined, so a foreign key has to be declared at its column to get
    // an index, not among the table constraints.
    for (const char* column : table.Columns) {
        const QRegularExpressionMatch match = reference.match(QLatin1String(column));
        // The constraint name becomes the index name. SQLite keeps index names unique within a
        // database, not within a table, which is why these names start with the table, as in
        // Event_CalendarIDIndex and Task_CalendarIDIndex.
        if (match.hasMatch())
            statements.append(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                  .arg(match.captured(2), table.Name, match.captured(1)));
    }
    // Empty for a table without references, such as T_Calendar.
    return statements;
}

// Indexes for the queries every start runs on tables that grow without bound (the calendar's range
// of days, the due reminders, the check for holidays), with the revision that added each and the one that
// dropped it (0 for none). The index on a single event's span answers the longest one at once: a single
// event running into a range began at most that long before it, so the start index serves that search. The
// changed occurrences of a range are read from their indexes alone, by the scheduled time with every field
// the calendar shows and by the moved times: a month's rows lie all over the table.
struct TSearchIndex {
    // First revision of the current major and minor version whose files have the index.
    int AddedIn;
    // First revision whose files no longer have it, so this revision itself is already without the
    // index.
    int DroppedIn;
    // Must differ from every other index name in the file, foreign key indexes included, because
    // dropping an index names no table.
    const char* Name;
    // Has to be a table that exists in every revision in which the index does.
    const char* Table;
    // Put between the parentheses of the create statement as it stands. An entry may be an
    // expression, which needs parentheses of its own.
    const char* Columns;

    // The range includes AddedIn and excludes DroppedIn. The index with 5 and 6 is therefore in
    // revision 5 alone, while one with 5 and 0 is in 5 and all later ones.
    bool IsIn(int revision) const { return AddedIn <= revision && (DroppedIn == 0 || revision < DroppedIn); }
};

// An index is changed by ending its row and adding another, as revision 6 does with the end-time
// index and the span index; editing a row in place would describe files that already exist
// wrongly. SQLite uses an index on an expression only when the query writes the same expression,
// so queries for the span must subtract C_StartTime from C_EndTime exactly as here.
constexpr TSearchIndex searchIndexes[] {
    {5, 0, "Event_PatternStartTimeIndex", "T_Event", "C_RecurrencePattern, C_StartTime"},
    {5, 6, "Event_PatternEndTimeIndex", "T_Event", "C_RecurrencePattern, C_EndTime"},
    {5, 0, "Event_PatternNextRemindTimeIndex", "T_Event", "C_RecurrencePattern, C_NextRemindTime"},
    {5, 0, "EventLabel_LabelTypeIndex", "T_EventLabel", "C_LabelType"},
    {5, 0, "Task_NextRemindTimeIndex", "T_Task", "C_NextRemindTime"},
    {6, 0, "Event_PatternSpanIndex", "T_Event", "C_RecurrencePattern, (C_EndTime - C_StartTime)"},
    {7, 0, "EventItem_ScheduledTimeIndex", "T_EventItem",
        "C_ScheduledTime, C_EventID, C_StartTime, C_EndTime, C_WholeDayFlag, C_Content, C_Place, C_Color, "
        "C_AttachmentFlag, C_RemindType, C_UseOwnTimeSetting, C_UseOwnContent, C_UseOwnPlace, "
        "C_UseOwnLabelAndColor, C_UseOwnAttachments, C_UseOwnRemindSetting"},
    {7, 0, "EventItem_StartTimeIndex", "T_EventItem", "C_StartTime, C_EndTime, C_ScheduledTime"},
    {7, 0, "EventItem_SpanIndex", "T_EventItem", "(C_EndTime - C_StartTime)"},
};

// Used for new files and for upgrades alike, so an index gets the same definition either way.
QString createIndex(const TSearchIndex& index)
{
    // The span index of events becomes "CREATE INDEX Event_PatternSpanIndex ON T_Event
    // (C_RecurrencePattern, (C_EndTime - C_StartTime))", with the inner parentheses coming from
    // its Columns text.
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(QLatin1String(index.Name), QLatin1String(index.Table), QLatin1String(index.Columns));
}

} // namespace

// Guards everything derived from a version, since tablesOf asserts it. Code that reads a version
// from a file can ask here first.
bool TKoDBFileSchema::IsKnown(const TKoSchemaVersion& version)
{
    // The first format is accepted only by exact equality, while the later ones form a range of
    // revisions under the current major and minor number. With 2.0.7 as the current version, 2.0.0
    // to 2.0.7 are known and 2.0.8, from a newer program, is not.
    return version == FirstFormat
        || (version.Major == Current.Major && version.Minor == Current.Minor && version.Revision >= 0
            && version.Revision <= Current.Revision);
}

// Lists the tables in creation order, referenced tables first, so that rows copied table by table
// in this order find the rows they refer to in other tables already there. The version must be a
// known one.
QStringList TKoDBFileSchema::TableNames(const TKoSchemaVersion& version)
{
    QStringList names;
    for (const TTableDef& table : tablesOf(version))
        names.append(table.Name);
    return names;
}

// Answers from the definitions and does not look into any file. Names are compared with case, and
// a table the version does not have answers false just like a missing column. Each call derives
// the whole table list again, so a loop over many records should keep the answer.
bool TKoDBFileSchema::HasColumn(const TKoSchemaVersion& version, const QString& table, const QString& column)
{
    for (const TTableDef& def : tablesOf(version)) {
        // Table names occur once in the list, so the first match decides and the search ends
        // there.
        if (def.Name == table)
            return std::any_of(def.Columns.begin(), def.Columns.end(),
                [&column](const char* fragment) { return columnName(fragment) == column; });
    }
    return false;
}

// The statements are complete and ordered: each table is followed by its foreign key indexes, and
// the search indexes come at the end. They create structure only and insert no rows, so T_Common,
// for one, is still empty afterwards.
QStringList TKoDBFileSchema::CreateStatements(const TKoSchemaVersion& version)
{
    QStringList statements;
    for (const TTableDef& table : tablesOf(version)) {
        // The table has to come first, because its indexes can only be created on a table that
        // exists.
        statements.append(createTable(table));
        statements.append(foreignKeyIndexes(table));
    }
    // The revisions in the index table count within the current major and minor version. The first
    // format's revision number belongs to another series and must not be compared with them, so it
    // gets no search indexes.
    if (version != FirstFormat) {
        for (const TSearchIndex& index : searchIndexes) {
            // For revision 7 this selects eight indexes: four of the five from revision 5, the one
            // from revision 6 and the three from revision 7. Revisions below 5 get none.
            if (index.IsIn(version.Revision))
                statements.append(createIndex(index));
        }
    }
    return statements;
}

// Gives the step from the revision before to this one, not the whole way: going from 4 to 7 takes
// the statements of 5, 6 and 7 in turn and ends with the same search indexes as a file created at
// 7. Revisions 1 to 4 give an empty list. The revision must not be 0, because 0 in DroppedIn means
// that an index was never dropped.
QStringList TKoDBFileSchema::SearchIndexStatements(int revision)
{
    QStringList statements;
    // Drops come before creations, so a replaced index is gone before its successor is built, and
    // a successor could even take over its name. Revision 6 first gives "DROP INDEX
    // Event_PatternEndTimeIndex" and then creates Event_PatternSpanIndex.
    for (const TSearchIndex& index : searchIndexes) {
        if (index.DroppedIn == revision)
            statements.append(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index.Name)));
    }
    // Tests for equality and not with IsIn, which would also return the indexes of earlier
    // revisions that the file already has and whose creation would then fail.
    for (const TSearchIndex& index : searchIndexes) {
        if (index.AddedIn == revision)
            statements.append(createIndex(index));
    }
    return statements;
}

// Meant for a database without these tables, since the statements do not allow for a table that
// exists already.
void TKoDBFileSchema::CreateTables(TqrConnectionBase& connection, const TKoSchemaVersion& version)
{
    // Executes one statement at a time in list order. No transaction is opened here: when an
    // exception leaves the loop, undoing the tables already created is up to the caller.
    for (const QString& statement : CreateStatements(version))
        connection.ExecSQL(statement);
}
