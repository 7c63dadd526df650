/*
 * Prepares the event list for tests by registering its classes once per process, opens lists
 * through the data set class filed for an info class, and gives tests saved tasks and sorted
 * subjects to check.
 */
#include "EventListFixture.h"

#include "DataSet.h"
#include "lists/EventListModule.h"
#include "lists/InfoViewDataSet.h"

namespace morvallin::test
{

void EventListFixture::SetUp()
{
    CalendarPageFixture::SetUp();
    // The registries are the program's: filed once, as the program files them at start-up.
    static const bool registered = [] {
        RegisterEventListModule();
        return true;
    }();
    (void)registered;
}

std::unique_ptr<TInfoViewDataSet> EventListFixture::OpenList(const TInfoClass& infoClass, bool deleted)
{
    TInfoViewDataSetParams params;
    params.InfoClass = &infoClass;
    params.ShowAll = !deleted;
    params.ShowDeleted = deleted;
    return FindDataSetClass(infoClass).Create(params);
}

// Reading leaves the cursor behind the last row, so a caller must locate its row again; sorting
// frees tests from the list's own order.
QStringList EventListFixture::Subjects(TInfoViewDataSet& list)
{
    QStringList subjects;
    TDataSet& rows = list.DataSet();
    for (rows.First(); !rows.Eof(); rows.Next())
        subjects.append(rows.FieldByName(QStringLiteral("C_Content"))->AsString());
    subjects.sort();
    return subjects;
}

int EventListFixture::SavedTask(
    const QString& subject, TDateTime start, TDateTime due, quint8 state, quint8 priority)
{
    auto task = TDomainObject::Create<TTask>(NullInteger);
    task->SetContent(subject);
    if (!TDateUtils::IsNullDate(start))
        task->SetStartTime(start);
    if (!TDateUtils::IsNullDate(due))
        task->SetEndTime(due);
    task->SetState(state);
    task->SetPriority(priority);
    task->Save();
    // The ID is read after Save, as the task was created with NullInteger.
    return task->GetID();
}

} // namespace morvallin::test
