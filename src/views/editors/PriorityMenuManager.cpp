/*
 * Fills several submenus with the same checkable priority actions and turns a click into a change
 * of the record that the getter supplies at that moment. The constructor fills the submenus and
 * hooks their opening; ShowRecordPriority sets the checks just before a submenu appears, and
 * SetRecordPriority answers a click. No record is kept between calls, so the getter is asked anew
 * each time.
 */
#include "editors/PriorityMenuManager.h"

#include "Exception.h"
#include "KoUtils.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/PriorityItems.h"
#include "records/InfoObjectBase.h"

#include <QAction>
#include <QMenu>

namespace
{

// Runs in the base initializer, before submenus_ exists, hence the parameter. An empty list must
// stop here, because first() needs an element.
QObject* OwnerOfFirst(const QList<QMenu*>& submenus)
{
    QR_ASSERT(!submenus.isEmpty());
    return submenus.first()->parent();
}

void GivePriority(TInfoObject& record, int priority)
{
    record.EnsureEditing();
    record.SetPriority(static_cast<quint8>(priority));
}

} // namespace

TPriorityMenuManager::TPriorityMenuManager(
    const QList<QMenu*>& submenus, bool saveImmediately, TRecordGetter getRecord)
    : QObject(OwnerOfFirst(submenus))
    , submenus_(submenus)
    , saveImmediately_(saveImmediately)
    , getRecord_(std::move(getRecord))
{
    FillSubmenus();
    for (QMenu* submenu : submenus_)
        connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { ShowRecordPriority(submenu); });
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
}

TPriorityMenuManager::~TPriorityMenuManager()
{
    TqrMultiLang::GetInstance()->RemoveLanguageChangeListener(this);
}

void TPriorityMenuManager::LanguageChanged()
{
    FillSubmenus();
}

void TPriorityMenuManager::FillSubmenus()
{
    // Clearing deletes the actions a menu owns and their connections with them, so a refill after
    // a language switch leaves no second handler for a click.
    for (QMenu* submenu : submenus_)
        submenu->clear();
    for (int priority = TPriorityUtils::Lowest; priority <= TPriorityUtils::Highest; ++priority) {
        for (QMenu* submenu : submenus_) {
            QAction* action = submenu->addAction(
                TPriorityItems::PriorityIcon(priority), TPriorityUtils::GetPriorityName(priority));
            action->setData(priority);
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, priority] { SetRecordPriority(priority); });
        }
    }
}

void TPriorityMenuManager::ShowRecordPriority(QMenu* submenu) const
{
    const TInfoObject* record = getRecord_();
    // Qt toggles a checkable action on every click, even where the record did not change; setting
    // all checks from the record at each opening puts that right.
    for (QAction* action : submenu->actions())
        action->setChecked(record != nullptr && action->data().toInt() == record->GetPriority());
}

void TPriorityMenuManager::SetRecordPriority(int priority)
{
    TInfoObject* record = getRecord_();
    if (record == nullptr || record->GetPriority() == priority)
        return;
    if (!saveImmediately_) {
        GivePriority(*record, priority);
        return;
    }
    // The edge of the user's command: a failed save is shown, not thrown into the event loop.
    try {
        if (record->IsEditable()) {
            GivePriority(*record, priority);
            record->Save();
            return;
        }
        TDomainPtr<> copy = record->GetDomainClass().Create(record->GetID(), true);
        auto& editable = dynamic_cast<TInfoObject&>(*copy);
        GivePriority(editable, priority);
        editable.Save();
    } catch (const Exception& e) {
        TMsgBoxUtils::ShowFailure(e, QString());
    }
}
