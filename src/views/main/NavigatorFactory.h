#pragma once

#include "main/WorkPageNavigatorFrm.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>

class TNavBarPanel;

// The twelve panels of the main window's navigation bar, in the bar's order from the top.
const QList<TNavBarPanelInfo>& NavBarPanelInfos();
// The row of a panel name (letter case ignored); a name of no row reads as a row of kind nkNone.
TNavBarPanelInfo NavBarPanelInfoOf(const QString& panelName);

// The navigator of a panel without one: an empty page without caption.
class TNullWorkPageNavigator : public IWorkPageNavigator
{
public:
    explicit TNullWorkPageNavigator(IWorkPageNavigatorListener* mainWindow);

    IWorkPageNavigatorListener* GetListener() const override { return nullptr; }
    void SetListener(IWorkPageNavigatorListener*) override { }
    void Activate() override;

private:
    IWorkPageNavigatorListener* mainWindow_;
};

// Makes the navigator of each panel on its first activation and keeps it, parented to the panel, until
// the factory goes (the factory frees them). The navigator classes of the kinds register themselves as
// their modules start; a kind with none gets the frame that says its navigator is coming.
class TNavigatorFactory
{
public:
    using TNavigatorClass
        = std::function<TWorkPageNavigatorFrame*(const TNavBarPanelInfo& panel, QWidget* owner)>;

    // mainWindow: the listener of every navigator and the owner of the null navigator's pages.
    explicit TNavigatorFactory(IWorkPageNavigatorListener* mainWindow);
    ~TNavigatorFactory();
    TNavigatorFactory(const TNavigatorFactory&) = delete;
    TNavigatorFactory& operator=(const TNavigatorFactory&) = delete;

    // An empty class brings back the coming-soon frame.
    static void RegisterNavigatorClass(TNavigatorKind kind, TNavigatorClass navigatorClass);

    // The panel's navigator frame, made on first use; nullptr for a panel of kind nkNone.
    TWorkPageNavigatorFrame* GetNavigator(TNavBarPanel* panel);
    // The panel's navigator; for kind nkNone the null navigator.
    IWorkPageNavigator* GetWorkPageNavigator(TNavBarPanel* panel);
    // The navigator made for the panel so far, without making one.
    TWorkPageNavigatorFrame* FindNavigator(const QString& panelName) const;

private:
    static std::map<TNavigatorKind, TNavigatorClass>& Registry();

    IWorkPageNavigatorListener* mainWindow_;
    QHash<QString, QPointer<TWorkPageNavigatorFrame>> navigators_;
    TNullWorkPageNavigator nullNavigator_;
};
