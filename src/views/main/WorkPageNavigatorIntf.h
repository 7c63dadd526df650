#pragma once

#include <QString>

#include <functional>

class QWidget;
class TWorkPageBaseForm;
class IWorkPageNavigatorListener;

// What makes a page of one class: a new page owned by the given widget.
using TWorkPageClass = std::function<TWorkPageBaseForm*(QWidget* owner)>;

// A navigation-bar panel's navigator: it decides which work page the main window shows and fills it.
class IWorkPageNavigator
{
public:
    virtual ~IWorkPageNavigator() = default;
    // nullptr when none.
    virtual IWorkPageNavigatorListener* GetListener() const = 0;
    virtual void SetListener(IWorkPageNavigatorListener* listener) = 0;
    // The navigator's panel became active: it makes the listener show its page and fills it.
    virtual void Activate() = 0;
};

// The main window as the navigators see it.
class IWorkPageNavigatorListener
{
public:
    virtual ~IWorkPageNavigatorListener() = default;
    // A new page of that class becomes the current page (the old one stays on top until WorkPageShown).
    virtual TWorkPageBaseForm* ShowWorkPage(const TWorkPageClass& pageClass) = 0;
    // The navigator has filled the new page; the old page goes.
    virtual void WorkPageShown() = 0;
    // The current page; an empty page when there is none.
    virtual TWorkPageBaseForm* GetWorkPage() = 0;
    // Empties message, then asks the current page.
    virtual bool CanLeaveWorkPage(QString& message) = 0;
    virtual void CancelWorkPageEdit() = 0;
    // The page caption and the window caption.
    virtual void SetWorkPageCaption(const QString& text) = 0;
    // The text the locate box held when the search page was asked for; a page entering search mode
    // starts its condition with it.
    virtual QString GetInitialFindText() const { return {}; }
};
