#pragma once

#include "qrMultiLang.h"

#include <QList>
#include <QObject>

#include <functional>

class QMenu;
class TInfoObject;

// Turns submenus into "&Importance" menus: each gets the five importances, Lowest first, each action
// carrying its importance as data; when a submenu opens, the record's importance is checked, and a
// click gives the record that importance. A language switch fills the submenus anew.
class TPriorityMenuManager : public QObject, public ILanguageChangeListener
{
public:
    // The record whose importance is shown and set; null when there is none.
    using TRecordGetter = std::function<TInfoObject*()>;

    // Owned by the parent of the first submenu; no submenu at all is an assertion failure.
    // Without SaveImmediately a click only writes the importance into the record, whose owner saves
    // it (an editor with the rest of the record). With it the record is saved at once; a read-only
    // record (a row of a list) is saved through an editable copy loaded by its ID.
    TPriorityMenuManager(const QList<QMenu*>& submenus, bool saveImmediately, TRecordGetter getRecord);
    ~TPriorityMenuManager() override;

    void LanguageChanged() override;

private:
    void FillSubmenus();
    void ShowRecordPriority(QMenu* submenu) const;
    void SetRecordPriority(int priority);

    QList<QMenu*> submenus_;
    bool saveImmediately_;
    TRecordGetter getRecord_;
};
