/*
 * Blocks the signals of the registered controls and later puts back the blocked state each one
 * had. A disable pushes one level of saved states on a stack and an enable pops the newest, so the
 * calls pair up last in, first out. The registering methods assert that no level is saved.
 */
#include "forms/qrEventManager.h"

#include "Exception.h"

#include <QAbstractButton>

#include <algorithm>

void TOnChangedEventManager::RegisterEvent(QObject* component)
{
    QR_ASSERT(!IsDisabled());
    events_.append(component);
}

void TOnChangedEventManager::RegisterEditProperties(const QList<QObject*>& properties)
{
    QR_ASSERT(!IsDisabled());
    editProperties_ = properties;
}

void TOnChangedEventManager::RegisterRadioButtons(const QList<QAbstractButton*>& buttons)
{
    QR_ASSERT(!IsDisabled());
    radioButtons_ = buttons;
}

QList<QObject*> TOnChangedEventManager::Controls() const
{
    QList<QObject*> controls;
    for (QAbstractButton* button : radioButtons_)
        controls.append(button);
    return controls + editProperties_ + events_;
}

void TOnChangedEventManager::DisableEvents()
{
    std::vector<TSavedState> level;
    for (QObject* control : Controls()) {
        // Read before blocking: an unblocked control listed twice is saved as false, then as true.
        level.push_back({control, control->signalsBlocked()});
        control->blockSignals(true);
    }
    saved_.push_back(std::move(level));
}

void TOnChangedEventManager::EnableEvents()
{
    QR_ASSERT(IsDisabled());
    std::vector<TSavedState> level = std::move(saved_.back());
    saved_.pop_back();
    // Reverse order, so that a control registered twice ends with the state it had first.
    std::for_each(level.rbegin(), level.rend(), [](const TSavedState& state) {
        // Null when the control was destroyed while events were disabled.
        if (state.Control)
            state.Control->blockSignals(state.WasBlocked);
    });
}
