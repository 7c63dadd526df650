#pragma once

#include <QList>

// Questions about the group tree of a record type.
class TFolderUtils
{
public:
    // The data of the all-records node of a group tree, and of its "Groups" root node.
    static constexpr int kAllInfosNodeID = -2147483647 - 1;
    static constexpr int kFoldersRootNodeID = -2147483647;

    // The groups below folderID at any depth, each followed by its own subgroups, siblings in
    // their listing order; with includeSelf folderID comes first.
    static QList<int> GetDescendantFolderIDs(int infoTypeID, int folderID, bool includeSelf);
    // Whether ancestorID lies on the parent chain of folderID (a group is not its own ancestor);
    // false when the chain breaks off at a missing group.
    static bool IsSubFolderOf(int infoTypeID, int folderID, int ancestorID);
    static bool IsDefaultFolder(int infoTypeID, int folderID);
};
