#pragma once

#include "diary/DiaryNavigatorIntf.h"
#include "groups/InfoNavigatorIntf.h"
#include "main/WorkPageNavigatorFrm.h"

#include <QMenu>
#include <QPointer>

class TDiaryDateViewNavigatorFrame;
class TInfoNavigatorFrame;

// The diary panel's navigator: the date view or the diary's group tree, as the file options choose.
// Each view is made on first need and keeps its own selection; the group commands go to the group
// view, which the date view answers only by allowing a new group.
class TDiaryNavigatorFrame : public TWorkPageNavigatorFrame, public IDiaryNavigator, public IInfoNavigator
{
    Q_OBJECT

public:
    explicit TDiaryNavigatorFrame(QWidget* owner = nullptr);

    // ---- IDiaryNavigator
    TDiaryViewKind GetDiaryViewKind() const override { return viewKind_; }
    void SetDiaryViewKind(TDiaryViewKind kind) override;

    // ---- IWorkPageNavigator and IWorkPageShower: the shown view answers.
    IWorkPageNavigatorListener* GetListener() const override;
    void SetListener(IWorkPageNavigatorListener* listener) override;
    void Activate() override;
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;

    // ---- IInfoNavigator
    int GetInfoTypeID() const override;
    // Only the diary's type; another is an assertion failure.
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
    bool CanRenameFolder() const override;
    bool CanMoveFolder() const override;
    bool CanMoveFolderUp() const override;
    bool CanMoveFolderDown() const override;
    bool CanSortFolders() const override;

    // The views made so far; nullptr before their first need.
    TDiaryDateViewNavigatorFrame* DateView() const { return dateView_; }
    TInfoNavigatorFrame* FolderView() const { return folderView_; }

private:
    TDiaryDateViewNavigatorFrame& NeedDateView();
    TInfoNavigatorFrame& NeedFolderView();
    // The group view when it is the one shown; nullptr in the date view.
    TInfoNavigatorFrame* ShownFolderView() const;
    void ShowView(bool activate);

    TDiaryViewKind viewKind_;
    TDiaryDateViewNavigatorFrame* dateView_ = nullptr;
    TInfoNavigatorFrame* folderView_ = nullptr;
    QPointer<QMenu> popupMenu_;
};

// Makes the diary panel get its navigator.
void RegisterDiaryNavigator();
