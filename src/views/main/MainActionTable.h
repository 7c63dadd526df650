#pragma once

#include "forms/qrUIUtils.h"

#include <QList>
#include <QString>

// The group an action of the main window belongs to; its visibility follows the page shown.
enum class TMainActionCategory : int {
    File = 0,
    Edit = 1,
    EditInfo = 2,
    ActionInfo = 3,
    ViewInfo = 4,
    View = 5,
    Tools = 6,
    ActionCalendar = 7,
    ViewCalendar = 8,
    CalendarViewAction = 9,
    Action = 10,
    NavBar = 11,
    ActionContact = 12,
    EditEvent = 13,
    EditTask = 14,
    ViewDiary = 15,
    ActionDiary = 16,
    ViewPassword = 17,
    Help = 18,
};

// Who carries out an action's command: the main window itself, or the module that builds the page or
// window the command needs, which registers the command when it starts (TMainCommands).
enum class TMainCommandOwner : int { Window = 0, Module = 1 };

// One action of the main window as designed.
struct TMainActionRow {
    const char* Name;
    TMainActionCategory Category;
    // "&" marks the accelerator; empty for captions set at run time.
    const char* Caption;
    // Portable key text; empty for none.
    const char* ShortCut;
    bool Checkable;
    // Actions of one group (not 0) exclude each other's check.
    int CheckGroup;
    TMainCommandOwner Owner;
};

// Every action of the main window, in the order of the action list.
const QList<TMainActionRow>& MainActionRows();
// The row of an action name; an unknown name is an assertion failure.
const TMainActionRow& MainActionRow(const QString& name);
// The hint of an action, its tooltip and status-bar text; empty for an action without one.
QString MainActionHint(const QString& name);
// The Edit menu's Cut, Copy, Paste, Delete and Select All, each with the edit command it runs.
struct TMainEditAction {
    const char* Name;
    TEditCommand Command;
};
const QList<TMainEditAction>& MainEditActions();
