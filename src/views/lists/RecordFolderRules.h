#pragma once

class TInfoObject;

// What a list page does to the groups and parent of a record that is pasted into it or dropped on a
// group of its navigator. Neither saves the record unless it says so.
class TRecordFolderRules
{
public:
    // A record about to be pasted into a page showing folderID (the null integer for a page without
    // a group): filed in that group alone, unless it already belongs to it or the page has no group;
    // then it keeps the groups that still exist, or goes into its type's default group when none is
    // left. A parent that is gone or lies in the recycle bin is cleared.
    static void AdjustPasted(TInfoObject& record, int folderID);
    // Puts the record into toFolderID and saves it; false when nothing changed. Without copy it
    // leaves fromFolderID, or, when it is not in that group and has just one, that one. A record
    // already in the target stays as it is when copying, when the groups are the same, or when the
    // target is its only group.
    static bool MoveToFolder(TInfoObject& record, int fromFolderID, int toFolderID, bool copy);
};
