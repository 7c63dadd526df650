#pragma once

#include "OptionsNotificationMgr.h"
#include "groups/InfoNavigatorIntf.h"
#include "main/WorkPageNavigatorFrm.h"
#include "qrDomainNotificationMgr.h"
#include "qrMultiLang.h"

#include <QMenu>
#include <QPointer>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TFolderDropTree;
class TInfoClass;
class TInfoViewBaseForm;
class TInfoViewFilterFrame;

// The navigator of one record type: the all-records node above the type's group tree. Choosing a
// node shows the type's list page with all records or with the records of that group. It follows
// inserted, renamed and deleted groups, keeps the last chosen group in the file options and carries
// out the group commands.
class TInfoNavigatorFrame : public TWorkPageNavigatorFrame,
                            public IInfoViewFilterInfo,
                            public IInfoNavigator,
                            public IDomainObserver,
                            public ILanguageChangeListener
{
    Q_OBJECT

public:
    // Posted to itself when the page refused to be left: the previous node is chosen again.
    static constexpr int kReselectMessage = 3999;

    explicit TInfoNavigatorFrame(QWidget* owner = nullptr);
    ~TInfoNavigatorFrame() override;

    // ---- IWorkPageNavigator
    void Activate() override;
    // ---- IWorkPageShower: only the record-type page kind; the type shown is always this one's.
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;

    // ---- IInfoViewFilterInfo
    QString GetFilterXml() const override;
    void SetFilterXml(const QString& xml) override;
    QString GetFilterCondition() const override;

    // ---- IInfoNavigator
    int GetInfoTypeID() const override { return infoTypeID_; }
    void SetInfoTypeID(int infoTypeID) override;
    int GetCurrentFolderID() const override;
    TInfoFolderSortKind GetFolderSortKind() const override;
    void SetFolderSortKind(TInfoFolderSortKind kind) override;
    QMenu* GetPopupMenu() const override { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) override;
    bool NewFolder() override;
    bool DeleteFolder() override;
    bool RenameFolder() override;
    bool MoveFolder() override;
    void MoveFolderUp() override;
    void MoveFolderDown() override;
    bool CanMoveFolderTo(int targetID) const override;
    void MoveFolderTo(int targetID) override;
    bool CanNewFolder() const override { return true; }
    bool CanDeleteFolder() const override;
    bool CanRenameFolder() const override { return CanDeleteFolder(); }
    bool CanMoveFolder() const override { return CanDeleteFolder(); }
    bool CanMoveFolderUp() const override;
    bool CanMoveFolderDown() const override;
    bool CanSortFolders() const override;

    // ---- IDomainObserver: the groups of this record type
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;

    void LanguageChanged() override;
    void OptionsChanged(TOptionsChangedFlags flags);

    QTreeWidget* AllInfosTree() const;
    QTreeWidget* FolderTree() const;
    bool IsFolderTreeVisible() const;

protected:
    bool event(QEvent* event) override;

private:
    void CreateControls();
    void LoadFolderTree();
    void SelectLastFolder();
    void UpdateLayout();
    void UpdateTabOrder();
    void UpdateRootLines();
    void NodeChosen(QTreeWidget* tree);
    void ShowNode(QTreeWidgetItem* node);
    void Reselect();
    // The list page shown by the listener; nullptr for any other page or without a listener.
    TInfoViewBaseForm* ListPage() const;
    void SetUpFilterBar();
    QTreeWidgetItem* AllInfosNode() const;
    QTreeWidgetItem* SelectedFolderNode() const;
    // Keeps the default group last among the top-level nodes, or sorts by name, after a node came in.
    void PlaceNewNode(QTreeWidgetItem* node);
    // The node that stands for a drop target: nullptr for the top level.
    QTreeWidgetItem* TargetParentNode(int targetID) const;
    // Hangs the node last under the node of its new parent (the top level for the null integer).
    void ShowFolderMoved(QTreeWidgetItem* node, int newParentID);
    // Drops ask the drag-and-drop manager with the data of the node under the pointer; no node, no drop.
    bool CanDropAt(QTreeWidget* tree, const QPoint& pos, const QObject* source) const;
    void DropAt(QTreeWidget* tree, const QPoint& pos, const QObject* source, bool copy);
    // Shows an error of the command instead of letting it through.
    void RunCommand(const std::function<void()>& command);

    int infoTypeID_;
    const TInfoClass* infoClass_ = nullptr;
    int defaultFolderID_;
    TInfoViewFilterFrame* filterFrame_ = nullptr;
    QPointer<QMenu> popupMenu_;
    QTreeWidgetItem* lastSelectedNode_ = nullptr;
    QString leaveRefusedMessage_;

    QVBoxLayout* layout_;
    QLabel* pnlMyInfo;
    QWidget* pnlAllInfos;
    TFolderDropTree* tvAllInfos;
    QFrame* pnlInfoFolderSepBar;
    QWidget* pnlInfoFolder;
    TFolderDropTree* tvInfoFolder;
    QFrame* pnlFilterSepBar;
    QWidget* pnlFilter;
    QPushButton* lblCustomizeCurrView;
};
