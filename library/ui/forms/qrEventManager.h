#pragma once

#include <QList>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QObject;

// Silences the change signals of registered controls while the program itself fills them, so that
// loading a record does not look like user input. Disabling nests: every DisableEvents needs one
// EnableEvents, and each restores exactly what the controls had before its own DisableEvents.
class TOnChangedEventManager
{
public:
    // Adds a control whose signals are silenced; while disabled an assertion failure.
    void RegisterEvent(QObject* component);
    // Replace the registered edit controls and radio buttons; while disabled an assertion failure.
    void RegisterEditProperties(const QList<QObject*>& properties);
    void RegisterRadioButtons(const QList<QAbstractButton*>& buttons);

    void DisableEvents();
    // Gives the controls back the state they had at the matching DisableEvents; an assertion failure
    // when events are not disabled.
    void EnableEvents();
    bool IsDisabled() const { return !saved_.empty(); }

private:
    struct TSavedState {
        QPointer<QObject> Control;
        bool WasBlocked;
    };
    QList<QObject*> Controls() const;

    QList<QObject*> events_;
    QList<QObject*> editProperties_;
    QList<QAbstractButton*> radioButtons_;
    std::vector<std::vector<TSavedState>> saved_;
};

// Disables the manager's events for one scope.
class TEventSuspension
{
public:
    explicit TEventSuspension(TOnChangedEventManager& manager)
        : manager_(manager)
    {
        manager_.DisableEvents();
    }
    ~TEventSuspension() { manager_.EnableEvents(); }
    TEventSuspension(const TEventSuspension&) = delete;
    TEventSuspension& operator=(const TEventSuspension&) = delete;

private:
    TOnChangedEventManager& manager_;
};
