#pragma once

#include "main/WorkPageNavigatorFrm.h"
#include "qrDomainNotificationMgr.h"
#include "qrMultiLang.h"

#include <QDate>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TInfoViewBaseForm;

// The diary's date view: "All Diary Entries" with the ranges Today, Current Month, Current Year, Last
// 7 Days and Last 30 Days below it, then every year and month that has entries. Choosing a node
// narrows the diary list to its days. Years and months of new or moved entries come in at their
// place; none goes while the view lives. The chosen node is kept in the file options.
class TDiaryDateViewNavigatorFrame : public TWorkPageNavigatorFrame,
                                     public IDomainObserver,
                                     public ILanguageChangeListener
{
    Q_OBJECT

public:
    // Posted to itself when the page refused to be left: the previous node is chosen again.
    static constexpr int kReselectMessage = 3999;

    explicit TDiaryDateViewNavigatorFrame(QWidget* owner = nullptr);
    ~TDiaryDateViewNavigatorFrame() override;

    // ---- IWorkPageNavigator: shows the diary list with all entries narrowed to the chosen node.
    void Activate() override;
    // ---- IWorkPageShower: only the diary's list page.
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;

    // ---- IDomainObserver: diary entries
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject&) override { }

    void LanguageChanged() override;

    QTreeWidget* DateRangeTree() const { return tvDateRange; }
    // The node's data of the chosen node; 0 when none is chosen.
    int GetSelectedNodeData() const;
    // The filter condition of the chosen node, for the days up to today by the clock.
    QString GetDateCondition() const;

protected:
    bool event(QEvent* event) override;

private:
    void BuildTree();
    QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, int data, int index = -1);
    // The year and month nodes of an entry's month, made where they belong when missing.
    void EnsureMonthNode(int year, int month);
    QTreeWidgetItem* SelectedNode() const;
    void NodeChosen();
    void Reselect();
    TInfoViewBaseForm* ListPage() const;

    QWidget* pnlDateRange;
    QTreeWidget* tvDateRange;
    QPushButton* lblCustomizeCurrView;
    QTreeWidgetItem* lastSelectedNode_ = nullptr;
    QString leaveRefusedMessage_;
};
