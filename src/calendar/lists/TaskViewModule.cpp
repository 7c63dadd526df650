#include "lists/TaskViewModule.h"

#include "events/Task.h"
#include "lists/TaskViewDataSet.h"
#include "lists/TaskViewEventHandler.h"
#include "lists/TaskViewFrm.h"
#include "main/TaskStateCommands.h"

void RegisterTaskViews()
{
    RegisterViewFormClass<TTaskViewForm>();
    RegisterDataSetClass(TTask::ClassType(), TInfoViewDataSetClass::Of<TTaskViewDataSet>());
    RegisterEventHandlerClass(EventHandlerClassOf<TTaskViewEventHandler>(), TTask::ClassType());
    RegisterTaskStateCommands();
}
