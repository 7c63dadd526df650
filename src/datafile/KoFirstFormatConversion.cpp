/*
 * Turns a copy of a first-format data file into a current one through SQL and row edits on the
 * copy's own connection. Run drives the sequence: the missing columns are added first, later steps
 * fill them from the old tables, and those tables are dropped once their rows are carried over.
 * Photos, deleted occurrences and attachments take the same path, from GroupRows, which collects
 * the old rows per owner, to UpdateRow, which writes one text per owner. A failure that a step
 * does not catch itself leaves Run before the copy takes the new name.
 */
#include "KoFirstFormatConversion.h"

#include "Exception.h"
#include "FileBeside.h"
#include "Ko2AccessDBFile.h"
#include "Ko2AccessDBFileUpgrade.h"
#include "KoAccessDBFile.h"
#include "KoDBFileServices.h"
#include "KoFirstFormatLabels.h"
#include "qrAttachments.h"
#include "qrDB.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "qrTextCut.h"
#include "qrUtils.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace
{

// The order factor of new records: tasks of the first format are ordered by their IDs.
constexpr double taskOrderFactor = 7.91624188791785E298;

// Name, type and initial value are pasted into the SQL as they stand, so they must be valid Access
// SQL text; a yes/no column takes 0 or -1.
struct TColumn {
    const char* name;
    const char* type;
    const char* initialValue; // nullptr: none
};

// The columns the first format lacks, per table in the order they are added.
const std::vector<std::pair<const char*, std::vector<TColumn>>>& addedColumns()
{
    // Existing records of these tables start with priority 2, the value an old priority of 1
    // becomes in Run.
    static const std::vector<TColumn> attachedWithPriority {{"C_AttachmentFlag", "YESNO", "0"},
        {"C_Attachments", "MEMO", nullptr}, {"C_Priority", "TINYINT", "2"}};
    static const std::vector<TColumn> richContent {{"C_AttachmentFlag", "YESNO", "0"},
        {"C_Attachments", "MEMO", nullptr}, {"C_Priority", "TINYINT", "2"},
        {"C_ContentBrief", "VARCHAR(255)", nullptr}, {"C_ContentPlainText", "MEMO", nullptr}};
    // T_Event, T_EventItem and T_Task get no C_Priority here because they already hold one, which
    // Run shifts by one.
    static const std::vector<std::pair<const char*, std::vector<TColumn>>> tables {
        {"T_FileOptions",
            {{"C_OtherOptions", "IMAGE", nullptr}, {"C_P1", "IMAGE", nullptr}, {"C_P2", "IMAGE", nullptr},
                {"C_P3", "IMAGE", nullptr}, {"C_P4", "IMAGE", nullptr}, {"C_P5", "IMAGE", nullptr},
                {"C_P6", "IMAGE", nullptr}}},
        {"T_Folder", {{"C_IsDefault", "YESNO", "0"}}},
        {"T_Contact",
            {{"C_AttachmentFlag", "YESNO", "0"}, {"C_PhotoFlag", "YESNO", "0"},
                {"C_Attachments", "MEMO", nullptr}, {"C_Photos", "MEMO", nullptr},
                {"C_Priority", "TINYINT", "2"}, {"C_Custom1", "VARCHAR(255)", nullptr},
                {"C_Custom2", "VARCHAR(255)", nullptr}, {"C_Custom3", "VARCHAR(255)", nullptr},
                {"C_Custom4", "VARCHAR(255)", nullptr}, {"C_Custom5", "VARCHAR(255)", nullptr},
                {"C_Custom6", "VARCHAR(255)", nullptr}}},
        {"T_Event",
            {{"C_AttachmentFlag", "YESNO", "0"}, {"C_DeletedEventItems", "MEMO", nullptr},
                {"C_Attachments", "MEMO", nullptr}}},
        {"T_EventItem",
            {{"C_AttachmentFlag", "YESNO", "0"}, {"C_Attachments", "MEMO", nullptr},
                {"C_UseOwnAttachments", "YESNO", "0"}}},
        {"T_Task",
            {{"C_Order", "FLOAT", nullptr}, {"C_AttachmentFlag", "YESNO", "0"},
                {"C_ExpandedFlag", "YESNO", "-1"}, {"C_Attachments", "MEMO", nullptr},
                {"C_ParentID", "INT", nullptr}}},
        {"T_Diary", richContent}, {"T_Note", richContent}, {"T_StickyNote", attachedWithPriority},
        {"T_Password", attachedWithPriority}, {"T_SoftRegCode", attachedWithPriority},
        {"T_EmailAccount", attachedWithPriority}, {"T_FTPAccount", attachedWithPriority},
        {"T_FavoriteURL", attachedWithPriority}};
    return tables;
}

// Whole-day events of the first format were not flagged; a failure leaves them as timed events.
void FlagWholeDays(TqrConnectionBase& connection, const QString& table)
{
    // DateValue drops the time of day, so an event from 1 May 00:00 to 2 May 00:00 is flagged,
    // while one ending on 1 May at 09:30 is not.
    try {
        connection.ExecSQL(
            Format(QStringLiteral("UPDATE %s SET C_WholeDayFlag = -1 WHERE C_StartTime = "
                                  "DateValue(C_StartTime) AND C_EndTime = DateValue(C_EndTime)"),
                {table}));
    } catch (const Exception&) {
    }
}

// The path must already be canonical, because it is compared as text with the folder's canonical
// form.
bool IsInside(const QString& path, const QString& folder)
{
    // A folder that does not exist has an empty canonical path; without the check the prefix would
    // be a bare "/", which fits every absolute Unix path. The added slash keeps "/data/att2/x"
    // from counting as inside "/data/att".
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return !canonicalFolder.isEmpty() && path.startsWith(canonicalFolder + u'/');
}

// Rows of a query grouped by an integer key, in the query's order.
template <class TRowValue>
std::map<int, QList<TRowValue>> GroupRows(TqrConnectionBase& connection, const QString& sql,
    const QString& key, const std::function<TRowValue(const IDataSetSource&)>& value)
{
    // The map sorts the owners by ID, but the order within one owner's list is that of the rows,
    // so a query whose order matters must sort by it.
    std::map<int, QList<TRowValue>> groups;
    const IDataSetSourcePtr rows = connection.OpenQuery(sql, TQueryKind::ReadOnly);
    for (rows->First(); !rows->Eof(); rows->Next())
        groups[rows->FieldByName(key).AsInteger()].append(value(*rows));
    return groups;
}

// Sets columns of the row with the ID through an editable query.
void UpdateRow(TqrConnectionBase& connection, const QString& table, const QString& keyColumn, int id,
    const std::function<void(IDataSetSource&)>& set)
{
    const IDataSetSourcePtr row = connection.OpenQuery(
        Format(QStringLiteral("SELECT * FROM %s WHERE %s = %d"), {table, keyColumn, id}),
        TQueryKind::Editable);
    // Old rows may name an owner that is no longer there; their data is then dropped without an
    // error.
    if (row->GetDataSet().IsEmpty())
        return;
    row->Edit();
    set(*row);
    row->Post();
}

} // namespace

// The order of the steps matters: each one relies on columns, tables or values that an earlier one
// has left in place.
void TKoFirstFormatConversion::Run(
    const TKoDBFileBase& oldFile, const QString& oldAttachmentFolder, const QString& newFileName)
{
    // The copy is converted under a name of its own and takes the new name only when whole: a conversion
    // killed half-way leaves no file under the new name, only a leftover its next try clears.
    TFileBeside::RemoveLeftovers(newFileName);
    TFileBeside converted(newFileName);
    TFileUtils::CopyFile(oldFile.FileName(), converted.Path());
    // The copy may inherit the read-only attribute of its source, and the steps below have to
    // write to it.
    TFileUtils::SetReadOnlyAttribute(converted.Path(), false);
    const QString password = oldFile.Password();
    TKoAccessDBFile copy;
    try {
        copy.Open(converted.Path(), password);
    } catch (const EKoDBFileNotCloseOK&) {
        // The first-format file is open, and marked so, while it is copied.
        copy.Repair(converted.Path(), password, password);
        // A second failure to open is not caught and ends the conversion.
        copy.Open(converted.Path(), password);
    }
    TqrConnectionBase& connection = *copy.Connection();
    const QString& oldFolder = oldAttachmentFolder;
    // The folder belongs to the final name, not to the interim one, since the copied files must be
    // found after the rename.
    const QString newFolder = TKoDBFileBase::AttachmentFolderOf(newFileName, false);

    // The flag stays false while the steps run and turns true only after the last of them, so a
    // half-converted database can be told from a whole one.
    connection.ExecSQL(
        Format(QStringLiteral("UPDATE T_Common SET C_CreateOK = %s"), {connection.BoolToSQL(false)}));
    // Must come before the steps that write C_Photos, C_Attachments, C_DeletedEventItems or
    // C_ContentBrief, which do not exist until now.
    AddColumns(connection);
    // Stored view settings are not converted; the new file starts without any.
    connection.ExecSQL(QStringLiteral("DELETE FROM T_ViewSetting"));
    SetCurrentVersion(connection);
    TKo2AccessDBFileUpgrade::ConvertDefaultFolders(connection);
    TKo2AccessDBFileUpgrade::ClearEmptyContactDates(connection);
    // Files are copied during this step and the two attachment steps, all into the same new
    // folder.
    ConvertPhotos(connection, oldFolder, newFolder);
    ConvertDeletedOccurrences(connection);
    ConvertAttachments(connection, QStringLiteral("T_Event"), QStringLiteral("T_EventAttachment"),
        QStringLiteral("C_EventID"), oldFolder, newFolder);
    ConvertAttachments(connection, QStringLiteral("T_Task"), QStringLiteral("T_TaskAttachment"),
        QStringLiteral("C_TaskID"), oldFolder, newFolder);
    // Moves the old priorities up by one, so 0 becomes 1 and 1 becomes 2. It must run exactly
    // once, as nothing in a row shows whether it was shifted.
    for (const char* table : {"T_Event", "T_EventItem", "T_Task"})
        connection.ExecSQL(Format(
            QStringLiteral("UPDATE %s SET C_Priority = C_Priority + 1"), {QString::fromLatin1(table)}));
    TKoFirstFormatLabels::ConvertEventLabels(connection);
    TKoFirstFormatLabels::ConvertTaskLabels(connection);
    for (const QString& table : {QStringLiteral("T_Diary"), QStringLiteral("T_Note")}) {
        FillContentBriefs(connection, table);
        TKo2AccessDBFileUpgrade::FillContentPlainText(connection, table);
    }
    TKo2AccessDBFileUpgrade::FixOutgoingPasswords(connection);
    // These tables can go only now: the photo, occurrence and attachment steps above read them.
    for (const char* table :
        {"T_ContactPhoto", "T_DeletedEventItem", "T_EventAttachment", "T_TaskAttachment"})
        connection.ExecSQL(QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
    TKo2AccessDBFile::WritePasswordRecord(connection, password);
    TKo2AccessDBFileUpgrade::MoveRecordSecretsToStore(connection, password);
    connection.ExecSQL(
        Format(QStringLiteral("UPDATE T_Common SET C_CreateOK = %s"), {connection.BoolToSQL(true)}));
    // The database is closed before its file is moved to the new name, so that no open handle or
    // unwritten change is left behind.
    copy.Close(false);
    converted.ReplaceTarget(newFileName);
}

// Works table by table: all columns of a table are added before the steps peculiar to that table,
// which use the new columns.
void TKoFirstFormatConversion::AddColumns(TqrConnectionBase& connection)
{
    for (const auto& [table, columns] : addedColumns()) {
        for (const TColumn& column : columns) {
            connection.ExecSQL(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                    .arg(QLatin1String(table), QLatin1String(column.name), QLatin1String(column.type)));
            // Without an initial value the existing rows are left as the ALTER TABLE made them.
            if (column.initialValue)
                connection.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = %3")
                                       .arg(QLatin1String(table), QLatin1String(column.name),
                                           QLatin1String(column.initialValue)));
        }
        // A folder without a parent is a top-level one, and each of those becomes a default
        // folder.
        const QString name = QString::fromLatin1(table);
        if (name == QStringLiteral("T_Folder"))
            connection.ExecSQL(
                QStringLiteral("UPDATE T_Folder SET C_IsDefault = -1 WHERE C_ParentID IS NULL"));
        else if (name == QStringLiteral("T_Event") || name == QStringLiteral("T_EventItem"))
            FlagWholeDays(connection, name);
        else if (name == QStringLiteral("T_Task")) {
            // The order rises with the ID: task 1 gets about 7.9E298 and task 2 about 1.6E299.
            // Even the largest 32-bit ID, 2147483647, gives about 1.7E308, which a double can
            // still hold.
            connection.ExecSQL(Format(QStringLiteral("UPDATE T_Task SET C_Order = C_ID * %s"),
                {connection.FloatToSQL(taskOrderFactor)}));
            // The constraint can be added without checking any data, because the new C_ParentID is
            // still NULL in every row.
            connection.ExecSQL(QStringLiteral("ALTER TABLE T_Task ADD CONSTRAINT Task_ParentIDIndex FOREIGN "
                                              "KEY (C_ParentID) REFERENCES T_Task"));
        }
    }
}

void TKoFirstFormatConversion::SetCurrentVersion(TqrConnectionBase& connection)
{
    // The version is asked of a file object that is never opened, so the number is kept in one
    // place and this step follows it.
    const TKoSchemaVersion current = TKo2AccessDBFile().GetVersion();
    const IDataSetSourcePtr header
        = connection.OpenQuery(QStringLiteral("SELECT * FROM T_Common"), TQueryKind::Editable);
    // Edits the row the query opens on, so T_Common must hold its header row.
    header->Edit();
    header->FieldByName(QStringLiteral("C_MajorVer")).SetAsInteger(current.Major);
    header->FieldByName(QStringLiteral("C_MinorVer")).SetAsInteger(current.Minor);
    header->FieldByName(QStringLiteral("C_RevisionVer")).SetAsInteger(current.Revision);
    header->Post();
}

// The result tells how the file is linked: a bare file name for a copy in the new folder, a full
// path for a file that stays where it is.
QString TKoFirstFormatConversion::CarryFile(
    const QString& path, const QString& oldFolder, const QString& newFolder)
{
    const QFileInfo file(path);
    // Resolves links and "..", so a path such as "att/../x.txt" does not pass for a file inside
    // "att".
    const QString canonical = file.canonicalFilePath();
    // Missing files and directories also end here and keep their path, so a broken link does not
    // stop the conversion.
    if (!file.isFile() || !IsInside(canonical, oldFolder))
        return QDir::cleanPath(file.absoluteFilePath());
    // Created only when a file is to be copied; a data file without files of its own gets no
    // folder from here.
    QDir().mkpath(newFolder);
    // Photos and attachments share the folder, and two old files from different subfolders may
    // have the same name; the second must not overwrite the first.
    const QString target = TFileUtils::GetUniqueFileName(QDir(newFolder).filePath(file.fileName()));
    try {
        TFileUtils::CopyFile(canonical, target);
    } catch (const Exception&) {
        // The file stays linked where it lies.
        return canonical;
    }
    // Taken from the target, not from the old path, because the unique name may differ from the
    // old one.
    return QFileInfo(target).fileName();
}

// All photo files are carried over while the rows are read, before the first contact is written.
// Sorting by C_Order keeps each contact's photos in their old order.
void TKoFirstFormatConversion::ConvertPhotos(
    TqrConnectionBase& connection, const QString& oldFolder, const QString& newFolder)
{
    const auto photos = GroupRows<TKoPhotoEntry>(connection,
        QStringLiteral("SELECT * FROM T_ContactPhoto ORDER BY C_ContactID, C_Order"),
        QStringLiteral("C_ContactID"), [&](const IDataSetSource& row) {
            return TKoPhotoEntry {CarryFile(row.FieldByName(QStringLiteral("C_PhotoFilePathName")).AsString(),
                                      oldFolder, newFolder),
                row.FieldByName(QStringLiteral("C_Comment")).AsString()};
        });
    const TKoDBFileServices::TPhotosText& photosText = TKoDBFileServices::GetPhotosText();
    // Photos cannot be written without the contact module; the conversion then fails as a whole.
    QR_ASSERT(photos.empty() || photosText);
    for (const auto& contactPhotos : photos)
        UpdateRow(connection, QStringLiteral("T_Contact"), QStringLiteral("C_ID"), contactPhotos.first,
            [&](IDataSetSource& row) {
                // One text replaces all photo rows of the contact. Contacts without photos are not
                // visited and keep the flag 0 from AddColumns.
                row.FieldByName(QStringLiteral("C_Photos")).SetAsString(photosText(contactPhotos.second));
                row.FieldByName(QStringLiteral("C_PhotoFlag")).SetAsBoolean(true);
            });
}

// Gathers the scheduled times of each event's deleted occurrences into one text on the event row.
// The text function is needed only if there are such rows, so a file without them converts even
// when none is registered.
void TKoFirstFormatConversion::ConvertDeletedOccurrences(TqrConnectionBase& connection)
{
    const auto deleted = GroupRows<TDateTime>(connection,
        QStringLiteral("SELECT * FROM T_DeletedEventItem ORDER BY C_EventID"), QStringLiteral("C_EventID"),
        [](const IDataSetSource& row) {
            return row.FieldByName(QStringLiteral("C_ScheduledTime")).AsDateTime();
        });
    const TKoDBFileServices::TDeletedOccurrencesText& text = TKoDBFileServices::GetDeletedOccurrencesText();
    QR_ASSERT(deleted.empty() || text);
    for (const auto& eventTimes : deleted)
        UpdateRow(connection, QStringLiteral("T_Event"), QStringLiteral("C_ID"), eventTimes.first,
            [&](IDataSetSource& row) {
                row.FieldByName(QStringLiteral("C_DeletedEventItems")).SetAsString(text(eventTimes.second));
            });
}

// Serves events and tasks alike. The table and column names go straight into the SQL, so callers
// must pass fixed names, never user text.
void TKoFirstFormatConversion::ConvertAttachments(TqrConnectionBase& connection, const QString& ownerTable,
    const QString& attachmentTable, const QString& keyColumn, const QString& oldFolder,
    const QString& newFolder)
{
    const auto attachments = GroupRows<QString>(connection,
        Format(QStringLiteral("SELECT * FROM %s ORDER BY %s, C_Order"), {attachmentTable, keyColumn}),
        keyColumn, [&](const IDataSetSource& row) {
            return CarryFile(
                row.FieldByName(QStringLiteral("C_AttachmentFilePathName")).AsString(), oldFolder, newFolder);
        });
    for (const auto& [ownerID, entries] : attachments) {
        TqrAttachmentList list;
        // The list takes one entry per line: a copied "a.pdf" and a linked "/docs/b.txt" become
        // two lines, in C_Order. GetText then gives the form that is stored.
        list.SetText(entries.join(QStringLiteral("\r\n")));
        UpdateRow(connection, ownerTable, QStringLiteral("C_ID"), ownerID, [&](IDataSetSource& row) {
            row.FieldByName(QStringLiteral("C_Attachments")).SetAsString(list.GetText());
            row.FieldByName(QStringLiteral("C_AttachmentFlag")).SetAsBoolean(true);
        });
    }
}

// Derives a short text from the rich content of each row, in place, while walking the table.
void TKoFirstFormatConversion::FillContentBriefs(TqrConnectionBase& connection, const QString& table)
{
    const IDataSetSourcePtr rows
        = connection.OpenQuery(Format(QStringLiteral("SELECT * FROM %s"), {table}), TQueryKind::Editable);
    const TKoDBFileServices::TPlainTextOf& plainTextOf = TKoDBFileServices::GetPlainTextOf();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TField& content = rows->FieldByName(QStringLiteral("C_Content"));
        // A row without content keeps a NULL brief, and a table of such rows needs no rich-text
        // module.
        if (content.IsNull())
            continue;
        // Rich content cannot be read without the rich-text module; the conversion then fails as a whole.
        QR_ASSERT(static_cast<bool>(plainTextOf));
        rows->Edit();
        // The column holds 255 characters, so the first line goes through TTextCut instead of
        // being set directly.
        TTextCut::SetField(rows->FieldByName(QStringLiteral("C_ContentBrief")),
            TStrUtils::FirstLine(plainTextOf(content.AsBytes())));
        rows->Post();
    }
}
