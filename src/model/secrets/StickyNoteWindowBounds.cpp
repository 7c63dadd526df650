/*
 * Holds the last bounds per note id in memory and writes them when the current data file closes.
 */
#include "secrets/StickyNoteWindowBounds.h"

#include "secrets/StickyNote.h"

#include <utility>

void TStickyNoteWindowBounds::Keep(int id, const QRect& bounds)
{
    bounds_[id] = bounds;
}

void TStickyNoteWindowBounds::Forget(int id)
{
    bounds_.erase(id);
}

void TStickyNoteWindowBounds::FileOpened(TKoDBFileBase* dbFile)
{
    if (dbFile == TKoCurrentDBFile::GetDBFile())
        bounds_.clear();
}

void TStickyNoteWindowBounds::FileClosing(TKoDBFileBase* dbFile)
{
    if (dbFile != TKoCurrentDBFile::GetDBFile())
        return;
    // The map is emptied before the first write, so an error leaves no bounds behind.
    const std::map<int, QRect> bounds = std::exchange(bounds_, {});
    for (const auto& [id, rect] : bounds)
        TStickyNoteMapper::StoreWindowBounds(id, rect);
}
