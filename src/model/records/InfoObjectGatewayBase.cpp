/*
 * Builds and runs the SQL shared by record lists, the recycle bin and the record tree. The Open
 * methods compose a condition on C_DeletedFlag, some with a test on a link table, and append the
 * caller's extra condition. Purging clears links and dependent rows before the records themselves,
 * and tree types go in rounds from the leaves up. The tree walks query the children or the parent
 * of one record at a time and remember the IDs they have met.
 */
#include "records/InfoObjectGatewayBase.h"

#include "qrFormat.h"
#include "qrUtils.h"
#include "records/AssociatedInfoType.h"
#include "records/InfoClass.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

const QString kAllFields = QStringLiteral("*");

QString falseText()
{
    return TKoDataGateway::GetConnection().BoolToSQL(false);
}

QString trueText()
{
    return TKoDataGateway::GetConnection().BoolToSQL(true);
}

// The two conditions are joined as plain text. Each filter ends in a blank, and extraCondition
// must be empty or bring its own operator, such as "AND C_Priority = 1".
IDataSetSourcePtr openFiltered(
    const QString& table, const TQueryRead& read, const QString& filter, const QString& extraCondition)
{
    return TKoDataGateway::OpenWhere(table, filter + extraCondition, read, kAllFields, QString());
}

QString linkFilter(
    const QString& linkTable, const QString& linkedColumn, int infoTypeID, const QString& linkedTest)
{
    // linkedTest carries its operator, so "IN (3,5)" on C_FolderID ends the subquery with
    // "T_InfoFolder.C_FolderID IN (3,5)". The type ID is tested because link rows of all record
    // types share the table and their record IDs can coincide. EXISTS returns a record once even
    // when it is linked to both 3 and 5.
    return Format(
        QStringLiteral("C_DeletedFlag = %0:s AND EXISTS (SELECT C_InfoID FROM %1:s WHERE %1:s.C_InfoTypeID = "
                       "%2:d AND %1:s.C_InfoID = C_ID AND %1:s.%3:s %4:s) "),
        {falseText(), linkTable, infoTypeID, linkedColumn, linkedTest});
}

// Rows that other tables keep for a record and that go with it, by record table.
QStringList dependentRowStatements(const QString& table)
{
    // The %s takes the comma-separated IDs being purged. Items of an event are deleted with it,
    // while tasks that refer to a purged task stay and only lose the reference.
    if (table.compare(QStringLiteral("T_Event"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("DELETE FROM T_EventItem WHERE C_EventID IN (%s)")};
    if (table.compare(QStringLiteral("T_Task"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("UPDATE T_Task SET C_RegularTaskID = NULL WHERE C_RegularTaskID IN (%s)")};
    return {};
}

void purgeRecords(const TInfoClass& infoClass, const QList<int>& ids)
{
    // ids must not be empty, since it ends up in IN lists; the callers check. The records are
    // deleted last, so the type's own step and the link and dependent statements run while the
    // rows still exist.
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    infoClass.RecordsPurging(ids);
    const int infoTypeID = infoClass.GetInfoTypeID();
    const QString idList = TStrUtils::JoinIntegers(ids, QStringLiteral(","));
    for (const TAssociatedInfoKind kind :
        {TAssociatedInfoKind::Folder, TAssociatedInfoKind::Category, TAssociatedInfoKind::Contact})
        connection.ExecSQL(TAssociatedInfoTypeUtils::GetDeleteSQLForIDs(kind, infoTypeID, ids));
    for (const QString& statement : dependentRowStatements(infoClass.GetTableName()))
        connection.ExecSQL(Format(statement, {idList}));
    connection.ExecSQL(Format(QStringLiteral("DELETE FROM %s WHERE %s IN (%s)"),
        {infoClass.GetTableName(), infoClass.GetIDFieldName(), idList}));
}

} // namespace

bool TInfoObjectGateway::LiveIDExists(const TInfoClass& infoClass, int id)
{
    const QString idField = infoClass.GetIDFieldName();
    // A record in the recycle bin counts as missing here.
    return !ReadIDs(Format(QStringLiteral("SELECT %0:s FROM %1:s WHERE %0:s = %2:d AND C_DeletedFlag = %3:s"),
                        {idField, infoClass.GetTableName(), id, falseText()}))
                .isEmpty();
}

QList<int> TInfoObjectGateway::ReadIDs(const QString& sql)
{
    QList<int> ids;
    const IDataSetSourcePtr rows = GetConnection().OpenQuery(sql, TQueryKind::ReadOnly);
    // Only the first column is read, so a query passed in must select the ID first, as
    // GetDescendantIDs does with its two columns.
    for (rows->First(); !rows->Eof(); rows->Next())
        ids.append(rows->Fields()[0]->AsInteger());
    return ids;
}

// NaN and the null integer mark the parts of a plan that are not set. NaN compares unequal even to
// itself, so test an order with qIsNaN and not with ==.
TInfoMovePlan::TInfoMovePlan()
    : Order(qQNaN())
    , Swap1ID(NullInteger)
    , Swap1Order(qQNaN())
    , Swap2ID(NullInteger)
    , Swap2Order(qQNaN())
{
}

// ---- filters

IDataSetSourcePtr TInfoObjectGateway::OpenUndeleted(
    const QString& table, const TQueryRead& read, const QString& extraCondition)
{
    return openFiltered(
        table, read, Format(QStringLiteral("C_DeletedFlag = %s "), {falseText()}), extraCondition);
}

IDataSetSourcePtr TInfoObjectGateway::OpenDeleted(
    const QString& table, const TQueryRead& read, const QString& extraCondition)
{
    return openFiltered(
        table, read, Format(QStringLiteral("C_DeletedFlag = %s "), {trueText()}), extraCondition);
}

IDataSetSourcePtr TInfoObjectGateway::OpenOfContact(const QString& table, const TQueryRead& read,
    int infoTypeID, int contactID, const QString& extraCondition)
{
    return openFiltered(table, read,
        linkFilter(QStringLiteral("T_InfoContact"), QStringLiteral("C_ContactID"), infoTypeID,
            Format(QStringLiteral("= %d"), {contactID})),
        extraCondition);
}

IDataSetSourcePtr TInfoObjectGateway::OpenInFolder(
    const QString& table, const TQueryRead& read, int infoTypeID, int folderID, const QString& extraCondition)
{
    return openFiltered(table, read,
        linkFilter(QStringLiteral("T_InfoFolder"), QStringLiteral("C_FolderID"), infoTypeID,
            Format(QStringLiteral("= %d"), {folderID})),
        extraCondition);
}

IDataSetSourcePtr TInfoObjectGateway::OpenInFolders(const QString& table, const TQueryRead& read,
    int infoTypeID, const QList<int>& folderIDs, const QString& extraCondition)
{
    // No group holds nothing; an empty IN list would not even parse.
    const QString test = folderIDs.isEmpty()
        ? QStringLiteral("IN (NULL)")
        : Format(QStringLiteral("IN (%s)"), {TStrUtils::JoinIntegers(folderIDs, QStringLiteral(","))});
    return openFiltered(table, read,
        linkFilter(QStringLiteral("T_InfoFolder"), QStringLiteral("C_FolderID"), infoTypeID, test),
        extraCondition);
}

// ---- recycle bin

void TInfoObjectGateway::EmptyRecycleBin(const TInfoClass& infoClass)
{
    const QString table = infoClass.GetTableName();
    const QString idField = infoClass.GetIDFieldName();
    // Without a tree no record waits for another, so one pass takes them all.
    if (!infoClass.HasParentField()) {
        const QList<int> ids = ReadIDs(Format(
            QStringLiteral("SELECT %s FROM %s WHERE C_DeletedFlag = %s"), {idField, table, trueText()}));
        if (!ids.isEmpty())
            purgeRecords(infoClass, ids);
        return;
    }
    // Leaves first, then the parents that became leaves; only what goes loses its links.
    const QString leavesSQL
        = Format(QStringLiteral("SELECT T1.%2:s FROM %0:s T1 WHERE (T1.C_DeletedFlag = %1:s) AND "
                                "NOT EXISTS (SELECT T2.%2:s FROM %0:s T2 WHERE T2.%3:s = T1.%2:s)"),
            {table, trueText(), idField, infoClass.GetParentFieldName()});
    // Each round turns parents into new leaves: a deleted chain 1 > 2 > 3 goes as 3, then 2, then
    // 1. The subquery counts children that are not deleted too, so a deleted parent with a live
    // child stays in the bin. The loop relies on each purge removing its leaves, or the same query
    // would return them again.
    for (QList<int> leaves = ReadIDs(leavesSQL); !leaves.isEmpty(); leaves = ReadIDs(leavesSQL))
        purgeRecords(infoClass, leaves);
}

void TInfoObjectGateway::PurgeRecords(const TInfoClass& infoClass, const QList<int>& ids)
{
    // Purging an arbitrary record of a tree could leave children that point to a missing parent,
    // so tree types go through EmptyRecycleBin.
    QR_ASSERT(!infoClass.HasParentField());
    if (!ids.isEmpty())
        purgeRecords(infoClass, ids);
}

// ---- tree walks

QList<int> TInfoObjectGateway::GetDescendantIDs(
    const QString& table, const QString& idField, const QString& parentField, int id, bool recursive)
{
    const QString sql = QStringLiteral("SELECT %0:s, %1:s FROM %2:s WHERE %1:s=%3:d");
    // Starting with id itself keeps the start record out of the result, even in a ring.
    QSet<int> seen {id};
    // A damaged file whose parents form a ring must not loop: each record is listed once.
    const auto childrenOf = [&](int parentID) {
        QList<int> children;
        for (const int child : ReadIDs(Format(sql, {idField, parentField, table, parentID}))) {
            if (!seen.contains(child)) {
                seen.insert(child);
                children.append(child);
            }
        }
        return children;
    };
    QList<int> ids = childrenOf(id);
    // The direct children come back in query order; only the recursive result is reversed.
    if (!recursive)
        return ids;
    // Each list of siblings is followed by the subtree of its first sibling, then of the next.
    std::vector<std::pair<QList<int>, qsizetype>> pending {{ids, 0}};
    // The explicit stack replaces recursion; each entry is a list of siblings and the position of
    // the next one to visit. With 2 and 3 under 1, 4 under 2 and 5 under 3, ids grows as 2, 3,
    // then 4, then 5.
    while (!pending.empty()) {
        auto& [siblings, next] = pending.back();
        if (next >= siblings.size()) {
            pending.pop_back();
            continue;
        }
        // Copied out and advanced before the emplace_back below, which may move the vector's
        // storage and leave siblings and next dangling.
        const int sibling = siblings[next++];
        const QList<int> children = childrenOf(sibling);
        ids.append(children);
        pending.emplace_back(children, 0);
    }
    // A child is appended after its parent, so the reversal puts descendants first: 2, 3, 4, 5
    // becomes 5, 4, 3, 2, and a caller working from the front meets each child before its parent.
    std::reverse(ids.begin(), ids.end());
    return ids;
}

QList<int> TInfoObjectGateway::GetAncestorIDs(
    const QString& table, const QString& idField, const QString& parentField, int id, bool recursive)
{
    // T2 is the current record and T1 its parent. A NULL parent, or one whose row is gone, gives
    // no row and ends the walk.
    const QString sql
        = QStringLiteral("SELECT T1.%0:s FROM %2:s T1, %2:s T2 WHERE T1.%0:s = T2.%1:s AND T2.%0:s = %3:d");
    QList<int> ids;
    QSet<int> seen {id};
    for (int current = id;;) {
        const QList<int> parent = ReadIDs(Format(sql, {idField, parentField, table, current}));
        // A parent already met means a ring, and the walk ends with what it has. The result runs
        // from the nearest ancestor outwards: for 7 under 4 under 1 it is 4, 1, or just 4 when not
        // recursive.
        if (parent.isEmpty() || seen.contains(parent.front()))
            return ids;
        current = parent.front();
        seen.insert(current);
        ids.append(current);
        if (!recursive)
            return ids;
    }
}
