#include "TaskFixture.h"

#include "events/TaskMapper.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"
#include "records/InfoTypeRegistry.h"

namespace morvallin::test
{

void TaskTest::SetUp()
{
    RecordFileTest::SetUp();
    // The fixture's own task class stands in for tasks in other tests; these use the real one.
    RegisterTaskClass();
}

TDomainPtr<TTask> TaskTest::NewTaskObject(const QString& content)
{
    auto task = TDomainObject::Create<TTask>(NullInteger);
    task->SetContent(content);
    return task;
}

TDomainPtr<TTask> TaskTest::Reload(int id)
{
    return TDomainObject::Create<TTask>(id, false);
}

int TaskTest::SaveTask(const QString& content, int parentID)
{
    auto task = NewTaskObject(content);
    task->SetParentID(parentID);
    task->Save();
    return task->GetID();
}

} // namespace morvallin::test
