#pragma once

#include "KoDataGatewayBase.h"

#include <QList>
#include <QString>

class TInfoClass;

// Where a record moved within the manual order goes: a new order value, or exchanges of order
// values with up to two neighbours (the first exchange before the second).
struct TInfoMovePlan {
    double TargetOrder = 0;
    bool ChangeOrder = true;
    double Order;
    bool Swap1 = false;
    int Swap1ID;
    double Swap1Order;
    bool Swap2 = false;
    int Swap2ID;
    double Swap2Order;

    TInfoMovePlan();
};

// The SQL that every record table shares: the recycle-bin and link filters of the list pages,
// emptying a type's recycle bin, the tree walks of tables with a parent column, and the manual
// order of tables with an order column. Filters take all columns, no ordering, and append the
// caller's extra condition (program text, never user input) after their own; a list reads the
// columns it shows first (see TQueryRead).
class TInfoObjectGateway : public TKoDataGateway
{
public:
    static IDataSetSourcePtr OpenUndeleted(
        const QString& table, const TQueryRead& read, const QString& extraCondition);
    // The recycle bin of the table.
    static IDataSetSourcePtr OpenDeleted(
        const QString& table, const TQueryRead& read, const QString& extraCondition);
    // The records outside the bin linked to a contact, to a group, or to any of the groups.
    static IDataSetSourcePtr OpenOfContact(const QString& table, const TQueryRead& read, int infoTypeID,
        int contactID, const QString& extraCondition);
    static IDataSetSourcePtr OpenInFolder(const QString& table, const TQueryRead& read, int infoTypeID,
        int folderID, const QString& extraCondition);
    static IDataSetSourcePtr OpenInFolders(const QString& table, const TQueryRead& read, int infoTypeID,
        const QList<int>& folderIDs, const QString& extraCondition);

    // Deletes the class's records in the recycle bin with their link rows and dependent rows. A
    // record whose child lies outside the bin stays, and so do its links. Opens no transaction and
    // announces nothing: the caller does both.
    static void EmptyRecycleBin(const TInfoClass& infoClass);
    // Whether the class's table has a row with this key outside the recycle bin; IDExists also finds
    // the rows in the bin.
    static bool LiveIDExists(const TInfoClass& infoClass, int id);
    // The integers of the first column of a query's rows.
    static QList<int> ReadIDs(const QString& sql);
    // Deletes these records of a flat record type for good, with their link rows and dependent rows,
    // wherever they are. Opens no transaction and announces nothing.
    static void PurgeRecords(const TInfoClass& infoClass, const QList<int>& ids);

    // The children of id; with recursive the whole subtree, deepest and latest first.
    static QList<int> GetDescendantIDs(
        const QString& table, const QString& idField, const QString& parentField, int id, bool recursive);
    // The parent of id; with recursive its ancestors from the parent upward.
    static QList<int> GetAncestorIDs(
        const QString& table, const QString& idField, const QString& parentField, int id, bool recursive);

    // Plans moving the record id just after (before) the record targetID in the manual order; may
    // first make room in a transaction of its own. Raises "Adjust order error!" when it cannot.
    static TInfoMovePlan PlanMoveAfter(const TInfoClass& infoClass, int id, int targetID);
    static TInfoMovePlan PlanMoveBefore(const TInfoClass& infoClass, int id, int targetID);
    // Makes room between two neighbours of the order by changing as few values as it can, in a
    // transaction; announces the changed records after it commits.
    static void AdjustOrder(const TInfoClass& infoClass, int lowerID, int upperID);

    // Order values this close count as one.
    static bool SameOrder(double a, double b);
    // a/2 + b/2 in extended precision, stored as a double.
    static double MidOrder(double a, double b);
    // The midpoint lies strictly between a and b by the tolerance.
    static bool MidOrderFits(double a, double b);
};
