#pragma once

#include "OptionsNotificationMgr.h"

#include <QList>
#include <QObject>

#include <functional>

class QMenu;
class TDomainClass;
class TEventTaskBase;

// Fills label submenus with the event or task labels, each with a box of its colour, ticks the current
// record's label when a submenu opens and gives the record the label clicked; the last item opens the
// label options.
class TLabelMenuManager : public QObject
{
public:
    // The record whose label is shown and set; null when there is none.
    using TRecordGetter = std::function<TEventTaskBase*()>;

    // No submenu is an assertion failure. With saveImmediately the record is saved at once (a
    // read-only record through an editable copy); without it the record's owner saves it.
    TLabelMenuManager(const QList<QMenu*>& submenus, bool saveImmediately, TRecordGetter getRecord);
    ~TLabelMenuManager() override;

    // A label's colour box: a black frame filled with the colour, the default colour showing the window's.
    static QIcon ColorBox(int color);

protected:
    // The label rows' class and the option-change flag that rebuilds the submenus.
    virtual const TDomainClass& LabelClass() const = 0;
    virtual TOptionsChangedFlags RebuildFlag() const = 0;
    // The Options dialog's page of these labels, which "&Edit Labels..." opens.
    virtual int OptionsPageIndex() const = 0;
    // Builds the submenus; called by the subclasses once constructed.
    void FillSubmenus();

private:
    void OptionsChanged(TOptionsChangedFlags flags);
    void ShowRecordLabel(QMenu* submenu) const;
    // A failed save is told naming the submenu the label was chosen in.
    void SetRecordLabel(int labelID, const QMenu& submenu);

    QList<QMenu*> submenus_;
    bool saveImmediately_;
    TRecordGetter getRecord_;
};

class TEventLabelMenuManager : public TLabelMenuManager
{
public:
    TEventLabelMenuManager(const QList<QMenu*>& submenus, bool saveImmediately, TRecordGetter getRecord);

protected:
    const TDomainClass& LabelClass() const override;
    TOptionsChangedFlags RebuildFlag() const override { return ocfEventLabels; }
    int OptionsPageIndex() const override { return 7; }
};

class TTaskLabelMenuManager : public TLabelMenuManager
{
public:
    TTaskLabelMenuManager(const QList<QMenu*>& submenus, bool saveImmediately, TRecordGetter getRecord);

protected:
    const TDomainClass& LabelClass() const override;
    TOptionsChangedFlags RebuildFlag() const override { return ocfTaskLabels; }
    int OptionsPageIndex() const override { return 8; }
};
