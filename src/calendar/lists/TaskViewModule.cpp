#include "lists/TaskViewModule.h"

#include "controls/qrDBTreeList.h"
#include "events/Task.h"
#include "lists/InfoViewController.h"
#include "lists/TaskTreeListEventHandler.h"
#include "lists/TaskViewDataSet.h"
#include "lists/TaskViewEventHandler.h"
#include "lists/TaskViewFrm.h"
#include "main/TaskStateCommands.h"

namespace
{

// A task tree outside the task list page: the record set shown learns of its tree, so that a removed
// task hands the cursor on as in the list.
std::unique_ptr<QObject> MakeTaskTreeHandler(
    TqrDBTreeList& tree, TInfoViewController& controller, QObject& page)
{
    if (auto* tasks = dynamic_cast<TTaskViewDataSet*>(controller.GetDataSet()))
        tasks->SetTreeList(&tree);
    return std::make_unique<TTaskTreeListEventHandler>(tree, controller, page);
}

} // namespace

void RegisterTaskViews()
{
    RegisterViewFormClass<TTaskViewForm>();
    RegisterDataSetClass(TTask::ClassType(), TInfoViewDataSetClass::Of<TTaskViewDataSet>());
    RegisterEventHandlerClass(EventHandlerClassOf<TTaskViewEventHandler>(), TTask::ClassType());
    RegisterTreeListEventHandlerClass(&MakeTaskTreeHandler, TTask::ClassType());
    RegisterTaskStateCommands();
}
