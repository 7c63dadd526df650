#pragma once

#include "main/WorkPageNavigatorFrm.h"
#include "qrMultiLang.h"

class QTreeWidget;
class QTreeWidgetItem;
class TInfoClass;
class TInfoNavigatorFrame;

// The navigator of a panel with several record types: a tree of the types above one group
// navigator that it switches between them.
class TMultiTypesInfoNavigatorFrame : public TWorkPageNavigatorFrame, public ILanguageChangeListener
{
    Q_OBJECT

public:
    // Posted to itself when the page refused to be left: the previous type is chosen again.
    static constexpr int kReselectMessage = 3999;

    explicit TMultiTypesInfoNavigatorFrame(QWidget* owner = nullptr);
    ~TMultiTypesInfoNavigatorFrame() override;

    // One type node per class in this order; the first is chosen (before a listener is set, nothing
    // is shown). No class is an assertion failure.
    void SetInfoClasses(const QList<const TInfoClass*>& classes);
    TInfoNavigatorFrame& InfoNavigator() const { return *navigator_; }
    QTreeWidget* TypeTree() const;

    void SetListener(IWorkPageNavigatorListener* listener) override;
    void Activate() override;
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;
    void LanguageChanged() override;

protected:
    bool event(QEvent* event) override;

private:
    void TypeChosen();
    void UpdatePanelHeight();

    QWidget* pnlInfoTypes;
    QTreeWidget* tvInfoTypes;
    TInfoNavigatorFrame* navigator_;
    QTreeWidgetItem* lastTypeNode_ = nullptr;
    QString leaveRefusedMessage_;
};

// The group navigator of a panel's navigator frame; nullptr for a frame without one.
class IInfoNavigator;
IInfoNavigator* InfoNavigatorOf(TWorkPageNavigatorFrame* frame);
// Makes the nkInfo and nkMultiTypesInfo panels get their group navigators.
void RegisterInfoNavigators();
