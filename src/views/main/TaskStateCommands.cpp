#include "main/TaskStateCommands.h"

#include "events/Task.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "main/TaskStateEditor.h"
#include "main/WorkPageBaseFrm.h"

#include <QAction>

namespace
{

// Runs the change on the page shown when it edits task states; the page keeps its rows itself.
TMainCommands::TCommand OnTaskPage(std::function<void(ITaskStateEditor&, TMainForm&)> change)
{
    return [change = std::move(change)](TMainForm& window) {
        if (auto* editor = dynamic_cast<ITaskStateEditor*>(window.GetWorkPage()))
            change(*editor, window);
        return false;
    };
}

TMainCommands::TCommand SetsState(quint8 state)
{
    return OnTaskPage([state](ITaskStateEditor& editor, TMainForm&) { editor.SetState(state); });
}

} // namespace

void RegisterTaskStateCommands()
{
    TMainCommands::Register(QStringLiteral("actEditTaskMarkComplete"), SetsState(tsCompleted));
    TMainCommands::Register(QStringLiteral("actEditTaskNotStarted"), SetsState(tsNotStarted));
    TMainCommands::Register(QStringLiteral("actEditTaskInProgress"), SetsState(tsInProgress));
    TMainCommands::Register(QStringLiteral("actEditTaskCompleted"), SetsState(tsCompleted));
    TMainCommands::Register(QStringLiteral("actEditTaskAwaiting"), SetsState(tsAwaiting));
    TMainCommands::Register(QStringLiteral("actEditTaskPostponed"), SetsState(tsPostponed));
    // The State submenu's own action runs nothing: its items do.
    TMainCommands::Register(QStringLiteral("actEditTaskState"), [](TMainForm&) { return false; });
    // The percent items hand their value over as the action's data.
    TMainCommands::Register(QStringLiteral("actEditTaskCompletionPercent"),
        OnTaskPage([](ITaskStateEditor& editor, TMainForm& window) {
            const QAction* action = window.Actions().Action(QStringLiteral("actEditTaskCompletionPercent"));
            if (action->data().isValid())
                editor.SetCompletionPercent(action->data().toInt());
        }));
}
