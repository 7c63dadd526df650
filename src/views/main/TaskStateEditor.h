#pragma once

#include <QtGlobal>

// What the main window's task state and completion commands ask of the page shown; a page of tasks
// implements it, so the window never names the page's class.
class ITaskStateEditor
{
public:
    virtual ~ITaskStateEditor() = default;

    // The focused task's state (0 Not Started .. 4 Postponed) and completion percent (0..100); -1
    // without a focused task.
    virtual int GetState() const = 0;
    virtual int GetCompletionPercent() const = 0;
    // The focused task takes the value, nothing when it has it already; a completed task is saved
    // at once, other changes stay pending until its row is posted.
    virtual void SetState(quint8 value) = 0;
    virtual void SetCompletionPercent(int value) = 0;
};
