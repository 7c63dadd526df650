#pragma once

#include "forms/qrBaseForms.h"
#include "forms/qrEventManager.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TInfoClass;

// The filter a filter bar edits: its state in published properties, stored as XML.
class TInfoViewFilter : public QObject
{
    Q_OBJECT

public:
    // The SQL condition of the filter; empty when it admits everything.
    virtual QString GetCondition() const = 0;
};

// The base of the filter bars that a navigator shows above a record list. Subclasses create their
// filter, show it in their controls and call FilterChanged after the user changed one.
class TInfoViewFilterFrame : public TqrBaseFrame
{
    Q_OBJECT

public:
    using TFilterChangedHandler = std::function<void(const QString& condition)>;

    explicit TInfoViewFilterFrame(QWidget* owner = nullptr);

    void SetOnFilterChanged(TFilterChangedHandler handler) { onFilterChanged_ = std::move(handler); }
    QString GetFilterCondition() const;
    QString GetFilterXml() const;
    // Reads the filter and shows it with the controls' change signals silenced.
    void SetFilterXml(const QString& xml);
    void DisableChangeEvents() { changeEvents_.DisableEvents(); }
    void EnableChangeEvents() { changeEvents_.EnableEvents(); }
    // The height the frame needs at its width.
    virtual int GetContentHeight() const = 0;

signals:
    // The frame's controls were laid out anew for its width and need another height.
    void ContentHeightChanged();

protected:
    // Subclasses call this once their controls exist: registers them and creates the filter.
    void InitializeFilter();
    // Registers the controls whose signals are silenced while the program fills them.
    virtual void RegisterChangeEvents(TOnChangedEventManager& manager) { (void)manager; }
    virtual std::unique_ptr<TInfoViewFilter> CreateFilter() const = 0;
    // Shows the filter's values in the controls.
    virtual void UpdateControls() = 0;
    void FilterChanged();
    TInfoViewFilter& Filter() const;

private:
    TOnChangedEventManager changeEvents_;
    TFilterChangedHandler onFilterChanged_;
    std::unique_ptr<TInfoViewFilter> filter_;
};

// Makes a record class's filter bar; only some record types have one.
using TInfoViewFilterFrameClass = std::function<TInfoViewFilterFrame*(QWidget* owner)>;
void RegisterFilterFrameClass(const TInfoClass& infoClass, TInfoViewFilterFrameClass frameClass);
// Empty when the class has none.
TInfoViewFilterFrameClass FindFilterFrameClass(const TInfoClass& infoClass);
