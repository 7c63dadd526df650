#pragma once

#include "FileOptionKinds.h"
#include "lists/InfoViewFilterInfo.h"

#include <QString>

class QMenu;

// A record type's group navigator as the main window sees it: what the list shows and the group
// commands. Each command is allowed only when its Can query says so.
class IInfoNavigator
{
public:
    virtual ~IInfoNavigator() = default;
    virtual int GetInfoTypeID() const = 0;
    virtual void SetInfoTypeID(int infoTypeID) = 0;
    // The selected group; the null integer when the all-records node is selected.
    virtual int GetCurrentFolderID() const = 0;
    virtual TInfoFolderSortKind GetFolderSortKind() const = 0;
    virtual void SetFolderSortKind(TInfoFolderSortKind kind) = 0;
    virtual QMenu* GetPopupMenu() const = 0;
    virtual void SetPopupMenu(QMenu* menu) = 0;
    // The group dialogs; each answers true when the user confirmed and the change was saved.
    virtual bool NewFolder() = 0;
    virtual bool DeleteFolder() = 0;
    virtual bool RenameFolder() = 0;
    virtual bool MoveFolder() = 0;
    virtual void MoveFolderUp() = 0;
    virtual void MoveFolderDown() = 0;
    // targetID: a group, or the all-records node's data; the default group and the all-records node
    // stand for the top level.
    virtual bool CanMoveFolderTo(int targetID) const = 0;
    virtual void MoveFolderTo(int targetID) = 0;
    virtual bool CanNewFolder() const = 0;
    virtual bool CanDeleteFolder() const = 0;
    virtual bool CanRenameFolder() const = 0;
    virtual bool CanMoveFolder() const = 0;
    virtual bool CanMoveFolderUp() const = 0;
    virtual bool CanMoveFolderDown() const = 0;
    virtual bool CanSortFolders() const = 0;
};
