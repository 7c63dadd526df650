#pragma once

#include "CalendarPageFixture.h"
#include "events/Task.h"

#include <QStringList>

#include <memory>

class TInfoClass;
class TInfoViewDataSet;

namespace morvallin::test
{

// The calendar fixture with the event list's classes filed, and rows to look at.
class EventListFixture : public CalendarPageFixture
{
protected:
    void SetUp() override;

    // A data set of the class's own list kind over all its records, or the recycle bin's.
    static std::unique_ptr<TInfoViewDataSet> OpenList(const TInfoClass& infoClass, bool deleted = false);
    // The subjects of the rows the list shows, sorted.
    static QStringList Subjects(TInfoViewDataSet& list);
    // A saved task; a null date leaves the start or the due date empty.
    static int SavedTask(
        const QString& subject, TDateTime start, TDateTime due, quint8 state = 0, quint8 priority = 2);
};

} // namespace morvallin::test
