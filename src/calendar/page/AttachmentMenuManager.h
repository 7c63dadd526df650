#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QMenu;
class TInfoObject;

// Lists the current record's attachments in submenus when they open, by file name; a click opens the
// attachment as the attachments control does, with the desktop's program for it.
class TAttachmentMenuManager : public QObject
{
public:
    // The record whose attachments are listed; null when there is none.
    using TRecordGetter = std::function<TInfoObject*()>;

    // No submenu is an assertion failure.
    TAttachmentMenuManager(const QList<QMenu*>& submenus, TRecordGetter getRecord);

private:
    void FillSubmenu(QMenu* submenu);

    TRecordGetter getRecord_;
};
