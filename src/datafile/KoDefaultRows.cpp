/*
 * Writes the starting rows of a new data file as INSERT statements. Other modules register four
 * sources, held in one shared static object, and Insert asks them while it writes, so all four
 * must be set before it is called. TRowWriter leaves out the columns a version lacks, which lets
 * one list of values serve several versions. The row IDs are numbered here from 1, so that rows
 * can refer to each other without reading anything back.
 */
#include "KoDefaultRows.h"

#include "CalendarTaskPaneLayout.h"
#include "Exception.h"
#include "qrDB.h"

#include <utility>

namespace
{

struct TSources {
    TKoDefaultRows::TCalendarSource calendars;
    TKoDefaultRows::TInfoTypeSource infoTypes;
    TKoDefaultRows::TLabelNameSource eventLabelNames;
    TKoDefaultRows::TLabelNameSource taskLabelNames;
};

TSources& sources()
{
    // Created at the first call, so a source can be registered even during static initialisation,
    // whatever the order of the modules.
    static TSources instance;
    return instance;
}

// The label colours by ID, red in the lowest byte.
constexpr int labelColors[] = {536870912, 8689404, 14982788, 6610596, 13952740, 7649020, 16051844, 8703700,
    16033476, 12897956, 7661308, 12582860};
// The first format goes without the last label: its IDs end at 11, and the twelfth colour is not
// used.
constexpr int firstFormatLabelCount = 11;

// One INSERT of the columns the version's table has, in the order given.
class TRowWriter
{
public:
    TRowWriter(TqrConnectionBase& connection, const TKoSchemaVersion& version)
        : connection_(connection)
        , version_(version)
    {
    }

    TqrConnectionBase& Connection() const { return connection_; }

    // The values must already be SQL text, made by the connection's conversion functions, since
    // they go into the statement as they are.
    void Insert(const QString& table, const QList<std::pair<QString, QString>>& values) const
    {
        QStringList columns;
        QStringList literals;
        for (const auto& [column, literal] : values) {
            // Column and literal are added or left out together, which keeps the two lists matched
            // by position.
            if (TKoDBFileSchema::HasColumn(version_, table, column)) {
                columns.append(column);
                literals.append(literal);
            }
        }
        // The three texts are put in by a single arg call, which replaces all markers in one pass.
        // With chained calls, a name containing "%3" would itself be taken for a marker.
        connection_.ExecSQL(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), literals.join(QStringLiteral(", "))));
    }

private:
    TqrConnectionBase& connection_;
    // The version is copied but the connection only referenced, so the connection must outlive the
    // writer.
    const TKoSchemaVersion version_;
};

void insertLabels(
    const TRowWriter& writer, const QString& table, const TKoDefaultRows::TLabelNameSource& names, int count)
{
    const TqrConnectionBase& sql = writer.Connection();
    for (int id = 1; id <= count; ++id) {
        // IDs count from 1 and label types from 0: the label with ID 3 gets the name of type 2 and
        // the colour 14982788, the third in the list.
        const int labelType = id - 1;
        writer.Insert(table,
            {{QStringLiteral("C_ID"), sql.IntToSQL(id)},
                {QStringLiteral("C_Name"), sql.StrToSQL(names(labelType))},
                {QStringLiteral("C_LabelType"), sql.IntToSQL(labelType)},
                {QStringLiteral("C_Color"), sql.IntToSQL(TKoDefaultRows::DefaultLabelColor(id))}});
    }
}

} // namespace

void TKoDefaultRows::SetCalendarSource(TCalendarSource source)
{
    sources().calendars = std::move(source);
}

void TKoDefaultRows::SetInfoTypeSource(TInfoTypeSource source)
{
    sources().infoTypes = std::move(source);
}

void TKoDefaultRows::SetEventLabelNameSource(TLabelNameSource source)
{
    sources().eventLabelNames = std::move(source);
}

void TKoDefaultRows::SetTaskLabelNameSource(TLabelNameSource source)
{
    sources().taskLabelNames = std::move(source);
}

bool TKoDefaultRows::HasAllSources()
{
    const TSources& all = sources();
    // An empty std::function counts as false, so a source that was removed is missing just like
    // one never set.
    return all.calendars && all.infoTypes && all.eventLabelNames && all.taskLabelNames;
}

QString TKoDefaultRows::EventLabelName(int labelType)
{
    QR_ASSERT(static_cast<bool>(sources().eventLabelNames));
    return sources().eventLabelNames(labelType);
}

int TKoDefaultRows::DefaultLabelColor(int labelID)
{
    QR_ASSERT(labelID >= 1 && labelID <= static_cast<int>(std::size(labelColors)));
    return labelColors[labelID - 1];
}

void TKoDefaultRows::Insert(TqrConnectionBase& connection, const TKoSchemaVersion& version,
    const QString& fileTypeGUID, TDateTime now)
{
    QR_ASSERT(HasAllSources());
    const TRowWriter writer(connection, version);
    const TqrConnectionBase& sql = connection;
    const QString falseText = sql.BoolToSQL(false);

    writer.Insert(QStringLiteral("T_Common"),
        {{QStringLiteral("C_ID"), sql.IntToSQL(1)},
            {QStringLiteral("C_FileFlag"), sql.StrToSQL(fileTypeGUID)},
            {QStringLiteral("C_MajorVer"), sql.IntToSQL(version.Major)},
            {QStringLiteral("C_MinorVer"), sql.IntToSQL(version.Minor)},
            {QStringLiteral("C_RevisionVer"), sql.IntToSQL(version.Revision)},
            {QStringLiteral("C_CreateOK"), falseText}, {QStringLiteral("C_CloseOK"), falseText}});
    writer.Insert(QStringLiteral("T_FileOptions"),
        {{QStringLiteral("C_ID"), sql.IntToSQL(1)},
            {QStringLiteral("C_CalendarTaskPaneGridViewSetting"),
                sql.StrToSQL(TCalendarTaskPaneLayout::GetDefaultGridLayout())}});

    int calendarID = 0;
    // The order of the source's list decides the IDs: its first calendar becomes 1.
    for (const TKoDefaultCalendar& calendar : sources().calendars()) {
        writer.Insert(QStringLiteral("T_Calendar"),
            {{QStringLiteral("C_ID"), sql.IntToSQL(++calendarID)},
                {QStringLiteral("C_CalendarGUID"), sql.StrToSQL(calendar.GUID)},
                {QStringLiteral("C_Name"), sql.StrToSQL(calendar.Name)},
                {QStringLiteral("C_IsGregorianCalendar"), sql.BoolToSQL(calendar.IsGregorian)}});
    }

    // Taken once, so all default groups carry the same time, both as created and as last modified.
    const QString stamp = sql.DateTimeToSQL(now);
    int infoTypeID = 0;
    for (const TKoDefaultInfoType& infoType : sources().infoTypes()) {
        // One number links the two rows: for the second record type, 2 is the key in T_InfoType
        // and also the key, the order and the C_InfoTypeID of its group in T_Folder. This relies
        // on both tables being empty before.
        const QString id = sql.IntToSQL(++infoTypeID);
        writer.Insert(QStringLiteral("T_InfoType"),
            {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_InfoTypeGUID"), sql.StrToSQL(infoType.GUID)}});
        // Written after the T_InfoType row that its C_InfoTypeID refers to.
        writer.Insert(QStringLiteral("T_Folder"),
            {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_CreationTime"), stamp},
                {QStringLiteral("C_LastModificationTime"), stamp},
                {QStringLiteral("C_ParentID"), QStringLiteral("NULL")}, {QStringLiteral("C_InfoTypeID"), id},
                {QStringLiteral("C_Order"), id},
                {QStringLiteral("C_Name"), sql.StrToSQL(infoType.PluralCaption)},
                {QStringLiteral("C_IsDefault"), sql.BoolToSQL(true)}});
    }

    // Only a version equal to FirstFormat gets 11 labels; for any other the count follows the
    // colour list, now 12.
    const int labelCount = version == TKoDBFileSchema::FirstFormat ? firstFormatLabelCount
                                                                   : static_cast<int>(std::size(labelColors));
    insertLabels(writer, QStringLiteral("T_EventLabel"), sources().eventLabelNames, labelCount);
    insertLabels(writer, QStringLiteral("T_TaskLabel"), sources().taskLabelNames, labelCount);
}
