#pragma once

class IInfoNavigator;
class QObject;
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
};
