#pragma once

#include <QList>
#include <QStringList>

class TInfoClass;

// Removes records in the recycle bin for good: those of one record type or of all of them. Each
// emptying runs in one transaction of the open data file's connection: on an error everything of it
// is rolled back and the error passes to the caller, who shows it. Nothing is announced for the
// removed records; the callers reload the pages that show them.
class TRecycleBinManager
{
public:
    // The record classes the recycle bin lists, in its order.
    static const QStringList& InfoClassNames();
    static QList<const TInfoClass*> InfoClasses();

    static void EmptyOfType(int infoTypeID);
    static void EmptyAll();

private:
    static void Empty(const QList<const TInfoClass*>& classes);
};
