#pragma once

#include <QAction>
#include <QString>

#include <functional>
#include <memory>

class QMenu;
class TInfoObject;
class TInfoClass;

// Opens a web page through the safe link helper; its caption is the caption given, or the address.
class TVisitWebpageAction : public QAction
{
    Q_OBJECT

public:
    // A null owner is an assertion failure.
    TVisitWebpageAction(QObject* owner, const QString& caption, const QString& url);
    const QString& URL() const { return url_; }

private:
    QString url_;
};

// Writes a new e-mail to an address through the safe link helper; its caption is the caption given,
// or the address.
class TSendEmailAction : public QAction
{
    Q_OBJECT

public:
    // A null owner is an assertion failure; name: whom the address belongs to, empty for none.
    TSendEmailAction(QObject* owner, const QString& caption, const QString& name, const QString& address);
    const QString& Address() const { return address_; }
    const QString& Name() const { return name_; }

private:
    QString name_;
    QString address_;
};

// The extra commands of one record, in groups, for the addresses it carries. Made for a record it does
// not own; a group number out of range is an assertion failure.
class TInfoActions
{
public:
    explicit TInfoActions(const TInfoObject* record)
        : record_(record)
    {
    }
    virtual ~TInfoActions() = default;

    virtual const TInfoClass& InfoClass() const = 0;
    virtual int GetGroupCount() const = 0;
    // The caption of a group's submenu; empty puts the group's actions into the menu itself.
    virtual QString GetGroupCaption(int group) const;
    virtual int GetActionCount(int group) const = 0;
    virtual QAction* CreateAction(int group, int index, QObject* owner) const = 0;

protected:
    const TInfoObject& Record() const { return *record_; }
    void CheckGroup(int group) const;

private:
    const TInfoObject* record_;
};

// The record-type actions of every record class that has any, by the class name.
using TInfoActionsFactory = std::function<std::unique_ptr<TInfoActions>(const TInfoObject& record)>;
void RegisterInfoActionsClass(const TInfoClass& infoClass, TInfoActionsFactory factory);
// The registered actions of the record's class made for it, or actions of none.
std::unique_ptr<TInfoActions> CreateInfoActions(const TInfoObject& record);
// Registers the actions of contacts, passwords, registration codes, e-mail accounts and favourite URLs.
void RegisterInfoActionsClasses();

class TInfoActionsBuilder
{
public:
    // Removes every item of the menu after the separator, then, for a record with a row, appends one
    // item per action of the record.
    static void BuildActions(const TInfoObject* record, QMenu& menu, QAction* separator);
};
