#pragma once

#include "KoCurrentDBFile.h"
#include "qrClasses.h"

#include <QRect>

#include <map>

// Where the desktop notes' windows of the open data file stand, as the windows last said: stored into the
// notes' rows as the file closes. It is of the data's side and asks no window, so that an end from outside,
// which tells the windows nothing, still keeps where the user left each note.
class TStickyNoteWindowBounds : public TNoRefInterfacedObject, public IDBFileListener
{
public:
    // The note's window stands there now.
    void Keep(int id, const QRect& bounds);
    // The note has no window any more: nothing is stored for it.
    void Forget(int id);

    // Forgets what a file closed before left.
    void FileOpened(TKoDBFileBase* dbFile) override;
    // Stores the bounds kept, then forgets them (also when a write fails, whose error then passes on).
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }
    TqrListenerSide ListenerSide() const override { return TqrListenerSide::Data; }

private:
    std::map<int, QRect> bounds_;
};
