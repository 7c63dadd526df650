#pragma once

#include "forms/qrBaseForms.h"
#include "main/WorkPageNavigatorIntf.h"
#include "main/WorkPageShower.h"

#include <QStringList>

// Which navigator a navigation-bar panel gets; the numbers are those the panel table stores.
enum class TNavigatorKind : quint8 {
    nkNone = 0,
    nkInfo = 1,
    nkMultiTypesInfo = 2,
    nkCalendar = 3,
    nkToday = 4,
    nkDiary = 5,
    nkAdvancedFind = 6,
    nkRecycleBin = 7,
};

// One row of the panel table: the panel's component name, its navigator kind and its record types.
struct TNavBarPanelInfo {
    QString PanelName;
    TNavigatorKind NavigatorKind;
    // The record class name of a single-type panel; empty for none.
    QString InfoClassName;
    // The record class names of a multi-type panel.
    QStringList InfoClassNames;
};

// The base of the navigator frames that stand in a navigation-bar panel.
class TWorkPageNavigatorFrame : public TqrBaseFrame, public IWorkPageNavigator, public IWorkPageShower
{
    Q_OBJECT

public:
    explicit TWorkPageNavigatorFrame(QWidget* owner = nullptr);

    IWorkPageNavigatorListener* GetListener() const override { return listener_; }
    void SetListener(IWorkPageNavigatorListener* listener) override { listener_ = listener; }

private:
    IWorkPageNavigatorListener* listener_ = nullptr;
};

// The navigator of a panel whose own navigator a later version brings: a plain text in the panel, and
// a page that says what is coming.
class TComingNavigatorFrame : public TWorkPageNavigatorFrame
{
    Q_OBJECT

public:
    TComingNavigatorFrame(const TNavBarPanelInfo& panel, QWidget* owner = nullptr);

    void Activate() override;
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;

    // The Go entry of what the navigator shows now.
    TWorkPageKindInfo CurrentEntry() const;

private:
    TNavBarPanelInfo panel_;
    // The record class shown by a multi-type panel.
    QString currentClassName_;
};
