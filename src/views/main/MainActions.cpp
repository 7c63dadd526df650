/*
 * Creates the main window's actions from the row table and connects them to their commands. A
 * triggered Window action runs what Bind connected; a Module action passes its name to the runner
 * set by SetModuleCommandRunner. TMainCommands keeps static registries by action name, for module
 * commands and for the shown and checked conditions, independent of a TMainActions object. Both
 * kinds of command run through RunGuarded, so a std::exception ends in a message instead of
 * reaching Qt's event loop.
 */
#include "main/MainActions.h"

#include "Exception.h"
#include "dialogs/qrMsgBoxUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace
{

constexpr const char* kRowProperty = "mainActionRow";

// A command's failure is shown where the user started it, naming the command by its caption; a silent
// abort shows nothing.
void RunGuarded(const std::function<void()>& command, const QAction& action, QWidget* window)
{
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, action.text(), window);
    }
}

} // namespace

QHash<QString, TMainCommands::TCommand>& TMainCommands::Registry()
{
    // Built on first use, so a registration made during another file's static initialization still
    // finds it.
    static QHash<QString, TCommand> commands;
    return commands;
}

void TMainCommands::Register(const QString& actionName, TCommand command)
{
    if (command)
        Registry().insert(actionName, std::move(command));
    else
        Registry().remove(actionName);
}

TMainCommands::TCommand TMainCommands::Find(const QString& actionName)
{
    return Registry().value(actionName);
}

TMainCommands::TConditions& TMainCommands::Conditions()
{
    static TConditions conditions;
    return conditions;
}

void TMainCommands::RegisterShownWhen(const QString& actionName, TCondition condition)
{
    if (condition)
        Conditions().shown.insert(actionName, std::move(condition));
    else
        Conditions().shown.remove(actionName);
}

bool TMainCommands::IsShown(const QString& actionName, TMainForm& window)
{
    // An unregistered name gives an empty function, which counts as shown.
    const TCondition condition = Conditions().shown.value(actionName);
    return !condition || condition(window);
}

void TMainCommands::RegisterCheckedWhen(const QString& actionName, TCondition condition)
{
    if (condition)
        Conditions().checked.insert(actionName, std::move(condition));
    else
        Conditions().checked.remove(actionName);
}

TMainActions::TMainActions(QWidget* window)
    : QObject(window)
{
    setObjectName(QStringLiteral("alMain"));
    QHash<int, QActionGroup*> groups;
    const QList<TMainActionRow>& rows = MainActionRows();
    for (int i = 0; i < rows.size(); ++i) {
        const TMainActionRow& row = rows[i];
        auto* action = new QAction(QString::fromUtf8(row.Caption), window);
        const QString name = QString::fromLatin1(row.Name);
        action->setObjectName(name);
        action->setProperty(kRowProperty, i);
        action->setShortcut(QKeySequence(QString::fromLatin1(row.ShortCut), QKeySequence::PortableText));
        action->setCheckable(row.Checkable);
        if (const QString hint = MainActionHint(name); !hint.isEmpty()) {
            action->setToolTip(hint);
            action->setStatusTip(hint);
        }
        if (row.CheckGroup != 0) {
            // A reference into the hash: operator[] inserts nullptr for a new number, and the
            // assignment below fills that entry.
            QActionGroup*& group = groups[row.CheckGroup];
            if (group == nullptr) {
                group = new QActionGroup(this);
                // Lets the checked action be unchecked again, leaving none checked, which plain
                // Exclusive does not allow.
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            group->addAction(action);
        }
        if (row.Owner == TMainCommandOwner::Module)
            connect(action, &QAction::triggered, this, [this, name, action] {
                // Tested at click time, so the runner may be set after construction; until then a
                // click does nothing.
                if (moduleRunner_)
                    RunGuarded(
                        [this, name] { moduleRunner_(name); }, *action, static_cast<QWidget*>(parent()));
            });
        actions_.append(action);
        byName_.insert(name, action);
    }
}

QAction* TMainActions::Action(const QString& name) const
{
    QAction* action = byName_.value(name);
    QR_ASSERT(action != nullptr);
    return action;
}

const TMainActionRow& TMainActions::RowOf(const QAction* action)
{
    const QVariant index = action->property(kRowProperty);
    // The constructor gives the property to the actions it makes; a QAction without it fails here.
    QR_ASSERT(index.isValid());
    return MainActionRows().at(index.toInt());
}

void TMainActions::Bind(const QString& name, TCommand command)
{
    QAction* action = Action(name);
    QR_ASSERT(RowOf(action).Owner == TMainCommandOwner::Window);
    action->setProperty("hasCommand", true);
    // Each call adds a connection, so binding one name twice runs both commands on a trigger.
    connect(action, &QAction::triggered, this, [this, action, command = std::move(command)] {
        RunGuarded(command, *action, static_cast<QWidget*>(parent()));
    });
}

void TMainActions::SetModuleCommandRunner(std::function<void(const QString& name)> runner)
{
    moduleRunner_ = std::move(runner);
}

bool TMainActions::HasCommand(const QAction* action) const
{
    // The registry is asked on each call, so a command registered or removed later is taken into
    // account.
    if (RowOf(action).Owner == TMainCommandOwner::Module)
        return bool(TMainCommands::Find(action->objectName()));
    // A submenu's action stands for its items.
    return action->property("hasCommand").toBool() || action->menu() != nullptr;
}
