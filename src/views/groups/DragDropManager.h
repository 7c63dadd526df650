#pragma once

class IInfoNavigator;
class QObject;
class TInfoObject;
class TInfoViewBaseForm;

// What may be dropped on a navigator's node and what a drop does: a group node dragged inside the
// group tree becomes a subgroup of the target; a record dragged from the list page of the
// navigator's type moves into the target group, or with copy is added to it.
class TDragDropManager
{
public:
    // targetNodeData: a group, or the all-records node's data.
    static bool CanDrop(const IInfoNavigator& navigator, const QObject* source, int targetNodeData);
    static void Drop(IInfoNavigator& navigator, bool copy, const QObject* source, int targetNodeData);
    // The list page that owns the drag's source; nullptr for any other source.
    static TInfoViewBaseForm* SourcePage(const QObject* source);
    // Puts the record into the target group and saves it. Without copy it leaves fromFolderID, or,
    // when it is not in that group and has just one, that one. A record already in the target stays
    // as it is when copying, when the groups are the same, or when the target is its only group.
    static void MoveRecordToFolder(TInfoObject& record, int fromFolderID, int toFolderID, bool copy);
};
