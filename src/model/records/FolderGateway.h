#pragma once

#include "qrDB.h"

// The SQL of groups on the open data file, each opened in the query kind asked for.
// Listings ordered "C_IsDefault DESC,C_Order" put the default group (stored -1) last.
class TFolderGateway
{
public:
    // The groups of a record type.
    static IDataSetSourcePtr OpenByInfoType(int infoTypeID, TQueryKind kind);
    // C_ID, C_InfoTypeID and C_Name of every default group.
    static IDataSetSourcePtr OpenDefaultFolders(TQueryKind kind);
    // The groups one record belongs to, by name.
    static IDataSetSourcePtr OpenOfInfo(int infoTypeID, int infoID, TQueryKind kind);
    // The groups under a parent; the null integer for the top level.
    static IDataSetSourcePtr OpenChildren(int infoTypeID, int parentID, TQueryKind kind);
    // One more than the highest order of any group of the file, 1 without groups. The arguments do
    // not narrow it: a new group orders after every existing one.
    static int GetNextOrder(int infoTypeID, int parentID);
    static bool HasChildFolders(int infoTypeID, int parentID);
};
