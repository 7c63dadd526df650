/*
 * Edits the recent-file list in place, matching names exactly, letter case included, and keeping
 * them unique and within the maximum.
 */
#include "MRUFileList.h"

TMRUFileList::TMRUFileList(int maxItems, QString keyPrefix)
    : maxItems_(maxItems)
    , keyPrefix_(std::move(keyPrefix))
{
}

void TMRUFileList::Add(const QString& fileName)
{
    items_.removeAll(fileName);
    items_.prepend(fileName);
    while (items_.size() > maxItems_)
        items_.removeLast();
}

void TMRUFileList::Remove(const QString& fileName)
{
    items_.removeAll(fileName);
}

void TMRUFileList::Clear()
{
    items_.clear();
}

void TMRUFileList::Append(const QString& fileName)
{
    // A full list or a name already listed leaves everything unchanged.
    if (items_.size() < maxItems_ && !items_.contains(fileName))
        items_.append(fileName);
}
