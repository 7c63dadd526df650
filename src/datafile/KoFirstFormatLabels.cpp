/*
 * Rewrites the label tables of a first-format file and the records that point to them. For events,
 * the old names are read by type, NewEventLabelNames works out the new ones, the label rows are
 * rewritten so that ID is type plus one, and events are then moved to the new IDs. For tasks the
 * IDs stay, and only colours and the added label change. Both conversions share InsertTwelfthLabel
 * and must run once only, since a second run would move the events again.
 */
#include "KoFirstFormatLabels.h"

#include "KoDefaultRows.h"
#include "KoMultiLang.h"
#include "qrDB.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <array>
#include <utility>

namespace
{

// Label types count from 0 and label IDs from 1, so the old types 0 to 10 are the IDs 1 to 11.
constexpr int oldLabelCount = 11;
constexpr int newLabelCount = 12;
// The new type of each old event label type.
constexpr std::array<int, oldLabelCount> newEventLabelType {0, 1, 2, 3, 11, 8, 9, 4, 6, 7, 10};
// Events move between label IDs (old, new) in this order, so that every target is free when used.
constexpr std::array<std::pair<int, int>, 6> eventLabelMoves {
    {{5, 12}, {8, 5}, {10, 8}, {7, 10}, {9, 7}, {6, 9}}};

// Looks for the word anywhere in the name, in English or in Chinese.
bool IsCustomName(const QString& name)
{
    return name.contains(QStringLiteral("custom"), Qt::CaseInsensitive)
        || name.contains(QStringLiteral("\u81ea\u5b9a\u4e49"), Qt::CaseInsensitive);
}

// The INSERT names no columns, so the values must follow the table's column order: ID 12, the
// name, type 11 and the colour.
void InsertTwelfthLabel(TqrConnectionBase& connection, const QString& table, const QString& name)
{
    connection.ExecSQL(Format(QStringLiteral("INSERT INTO %s VALUES (%d, %s, %d, %d)"),
        {table, newLabelCount, connection.StrToSQL(name), newLabelCount - 1,
            TKoDefaultRows::DefaultLabelColor(newLabelCount)}));
}

} // namespace

QStringList TKoFirstFormatLabels::NewEventLabelNames(const QStringList& oldNames)
{
    QStringList names(newLabelCount);
    for (int oldType = 0; oldType < oldLabelCount; ++oldType) {
        // Old type 4, for example, moves to type 11. No old type maps to 5, which is why that name
        // is filled in separately below.
        const int newType = newEventLabelType[oldType];
        const QString name = oldNames.value(oldType);
        names[newType] = IsCustomName(name) ? TKoDefaultRows::EventLabelName(newType) : name;
    }
    names[5] = TKoDefaultRows::EventLabelName(5);
    // Compares each name with those before it, ignoring case: with "Work" at type 1 and "work" at
    // type 3, type 3 becomes "Work1".
    for (int i = 1; i < newLabelCount; ++i) {
        for (int j = 0; j < i; ++j) {
            if (names[i].compare(names[j], Qt::CaseInsensitive) == 0) {
                names[i] = names[j] + u'1';
                break;
            }
        }
    }
    return names;
}

void TKoFirstFormatLabels::ConvertEventLabels(TqrConnectionBase& connection)
{
    // Indexed by old type; a type without a row keeps an empty name.
    QStringList oldNames(oldLabelCount);
    const IDataSetSourcePtr labels
        = connection.OpenQuery(QStringLiteral("SELECT * FROM T_EventLabel"), TQueryKind::ReadOnly);
    for (labels->First(); !labels->Eof(); labels->Next()) {
        const int type = labels->FieldByName(QStringLiteral("C_LabelType")).AsInteger();
        // Rows of other types are not of the first format; they keep no name of their own.
        if (type >= 0 && type < oldLabelCount)
            oldNames[type] = labels->FieldByName(QStringLiteral("C_Name")).AsString();
    }
    const QStringList names = NewEventLabelNames(oldNames);

    // Interim names first, so that renaming cannot collide with the unique name index.
    for (int id = 1; id <= oldLabelCount; ++id)
        connection.ExecSQL(Format(QStringLiteral("UPDATE T_EventLabel SET C_Name = %s WHERE C_ID = %d"),
            {connection.StrToSQL(TqrUtils::NewGUIDString()), id}));
    // Row 1 gets type 0, row 2 type 1 and so on, whatever type the row had before.
    for (int type = 0; type < oldLabelCount; ++type)
        connection.ExecSQL(Format(
            QStringLiteral(
                "UPDATE T_EventLabel SET C_Name = %s, C_LabelType = %d, C_Color = %d WHERE C_ID = %d"),
            {connection.StrToSQL(names[type]), type, TKoDefaultRows::DefaultLabelColor(type + 1), type + 1}));
    InsertTwelfthLabel(connection, QStringLiteral("T_EventLabel"), names[newLabelCount - 1]);

    // ID 5 moves to 12 first, which frees 5 for the events of 8, and so on. Were 6 moved to 9
    // first, the later move of 9 to 7 would take those events along. Events with other labels keep
    // their ID and colour.
    for (const QString& table : {QStringLiteral("T_Event"), QStringLiteral("T_EventItem")})
        for (const auto& [oldID, newID] : eventLabelMoves)
            connection.ExecSQL(
                Format(QStringLiteral("UPDATE %s SET C_LabelID = %d, C_Color = %d WHERE C_LabelID = %d"),
                    {table, newID, TKoDefaultRows::DefaultLabelColor(newID), oldID}));
}

void TKoFirstFormatLabels::ConvertTaskLabels(TqrConnectionBase& connection)
{
    for (int id = 1; id <= oldLabelCount; ++id)
        connection.ExecSQL(Format(QStringLiteral("UPDATE T_TaskLabel SET C_Color = %d WHERE C_ID = %d"),
            {TKoDefaultRows::DefaultLabelColor(id), id}));
    QString name;
    // Tries the reserved name with 11, then 12 and upwards, until no task label has it.
    for (int n = oldLabelCount;; ++n) {
        name = Format(TKoRSStore::GetInstance()->GetEventTaskLabelTypeName_ReservedFmt(), {n});
        if (connection
                .OpenQuery(Format(QStringLiteral("SELECT TOP 1 C_ID FROM T_TaskLabel WHERE C_Name = %s"),
                               {connection.StrToSQL(name)}),
                    TQueryKind::ReadOnly)
                ->GetDataSet()
                .IsEmpty())
            break;
    }
    InsertTwelfthLabel(connection, QStringLiteral("T_TaskLabel"), name);
    // Tasks store a colour of their own, so the new label colours must be copied to them; only
    // labels 5 to 10 are brought up to date.
    for (int id = 5; id <= 10; ++id)
        connection.ExecSQL(Format(QStringLiteral("UPDATE T_Task SET C_Color = %d WHERE C_LabelID = %d"),
            {TKoDefaultRows::DefaultLabelColor(id), id}));
}
