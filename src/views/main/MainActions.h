#pragma once

#include "main/MainActionTable.h"

#include <QHash>
#include <QObject>

#include <functional>

class QAction;
class QWidget;
class TMainForm;

// The commands of main-window actions that other modules carry out, each registered by the module that
// builds its page or window when the module starts. An action of such a module is shown only while a
// command is registered for it, so nothing offers a window the program does not have.
class TMainCommands
{
public:
    // Answers true when the command changed records that the page shown should load again.
    using TCommand = std::function<bool(TMainForm& window)>;
    // A state of the action that only the module can tell from the page shown.
    using TCondition = std::function<bool(TMainForm& window)>;

    // An empty command takes the registration back.
    static void Register(const QString& actionName, TCommand command);
    static TCommand Find(const QString& actionName);
    // Asked after every page switch and as the menus open: whether the command applies to what the
    // page shows now. Without a condition it applies whenever its category is shown.
    static void RegisterShownWhen(const QString& actionName, TCondition condition);
    static bool IsShown(const QString& actionName, TMainForm& window);
    static const QHash<QString, TCondition>& ShownConditions() { return Conditions().shown; }
    // Asked in idle time: the check mark of a checkable action.
    static void RegisterCheckedWhen(const QString& actionName, TCondition condition);
    static const QHash<QString, TCondition>& CheckConditions() { return Conditions().checked; }

private:
    struct TConditions {
        QHash<QString, TCondition> shown;
        QHash<QString, TCondition> checked;
    };
    static QHash<QString, TCommand>& Registry();
    static TConditions& Conditions();
};

// The action list of the main window, made from the action table: every action named by its table
// name and translated by it, checkable and grouped as designed. The window binds its own commands;
// the others run the registered module command.
class TMainActions : public QObject
{
    Q_OBJECT

public:
    using TCommand = std::function<void()>;

    // window: owner of the actions; they act while it is active.
    explicit TMainActions(QWidget* window);

    // The action of a table name; an unknown name is an assertion failure.
    QAction* Action(const QString& name) const;
    QList<QAction*> All() const { return actions_; }
    static const TMainActionRow& RowOf(const QAction* action);
    // The command the window carries out for one of its own actions.
    void Bind(const QString& name, TCommand command);
    // A module action runs this with its registered command.
    void SetModuleCommandRunner(std::function<void(const QString& name)> runner);
    // An own action with its command bound, or a module action with a command registered.
    bool HasCommand(const QAction* action) const;

private:
    QList<QAction*> actions_;
    QHash<QString, QAction*> byName_;
    std::function<void(const QString& name)> moduleRunner_;
};
