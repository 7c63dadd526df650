/*
 * Puts two navigators, the date view and the group tree, behind one frame and shows one of them at
 * a time. viewKind_ decides which one gets page calls; it starts from the file options and changes
 * through SetDiaryViewKind, which saves it and swaps the views. The Need functions create a view
 * on demand and give it the listener, and for the group tree also the popup menu, that arrived
 * earlier. Group queries go through ShownFolderView and get a neutral answer in the date view,
 * while group actions go straight to the group tree.
 */
#include "diary/DiaryNavigatorFram.h"

#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "diary/DiaryDateViewNavigatorFram.h"
#include "groups/InfoNavigatorFram.h"
#include "main/NavigatorFactory.h"
#include "qrUtils.h"
#include "secrets/Note.h"

#include <QMenu>
#include <QVBoxLayout>

TDiaryNavigatorFrame::TDiaryNavigatorFrame(QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , viewKind_(TFileOptions::GetInstance()->GetGeneralOptions().DiaryViewKind)
{
    setObjectName(QStringLiteral("DiaryNavigatorFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view is shown but not activated, because no listener is set yet and the date view's
    // Activate asserts that there is one.
    ShowView(false);
}

// ---- the two views

TDiaryDateViewNavigatorFrame& TDiaryNavigatorFrame::NeedDateView()
{
    if (dateView_ == nullptr) {
        dateView_ = new TDiaryDateViewNavigatorFrame(this);
        dateView_->hide();
        layout()->addWidget(dateView_);
        // SetListener reaches just the views that exist, so a view made later takes the listener
        // over from its sibling.
        if (folderView_ != nullptr)
            dateView_->SetListener(folderView_->GetListener());
    }
    return *dateView_;
}

TInfoNavigatorFrame& TDiaryNavigatorFrame::NeedFolderView()
{
    if (folderView_ == nullptr) {
        folderView_ = new TInfoNavigatorFrame(this);
        folderView_->hide();
        layout()->addWidget(folderView_);
        if (dateView_ != nullptr)
            folderView_->SetListener(dateView_->GetListener());
        // A menu set before this view existed was kept in popupMenu_ and is passed on here.
        folderView_->SetPopupMenu(popupMenu_);
        folderView_->SetInfoTypeID(TDiary::ClassType().GetInfoTypeID());
    }
    return *folderView_;
}

TInfoNavigatorFrame* TDiaryNavigatorFrame::ShownFolderView() const
{
    return viewKind_ == dvkFolderView ? folderView_ : nullptr;
}

void TDiaryNavigatorFrame::ShowView(bool activate)
{
    // Painting is held back so that showing one view and hiding the other appear as a single
    // change.
    setUpdatesEnabled(false);
    TWorkPageNavigatorFrame* shown = nullptr;
    QWidget* other = nullptr;
    if (viewKind_ == dvkDateView) {
        shown = &NeedDateView();
        other = folderView_;
    } else {
        shown = &NeedFolderView();
        other = dateView_;
    }
    shown->show();
    if (other != nullptr)
        other->hide();
    if (activate)
        shown->Activate();
    setUpdatesEnabled(true);
}

void TDiaryNavigatorFrame::SetDiaryViewKind(TDiaryViewKind kind)
{
    if (kind == viewKind_)
        return;
    // The option has to change before ShowView: the date view ignores selection changes as long as
    // the option names the other view. Choosing the current kind again returned above, without
    // saving.
    viewKind_ = kind;
    TFileOptions* fileOptions = TFileOptions::GetInstance();
    fileOptions->GetGeneralOptions().DiaryViewKind = kind;
    fileOptions->Save();
    ShowView(true);
}

// ---- page switching

IWorkPageNavigatorListener* TDiaryNavigatorFrame::GetListener() const
{
    // Both views hold the same listener, so whichever exists can answer.
    if (dateView_ != nullptr)
        return dateView_->GetListener();
    return folderView_ ? folderView_->GetListener() : nullptr;
}

void TDiaryNavigatorFrame::SetListener(IWorkPageNavigatorListener* listener)
{
    if (dateView_ != nullptr)
        dateView_->SetListener(listener);
    if (folderView_ != nullptr)
        folderView_->SetListener(listener);
}

void TDiaryNavigatorFrame::Activate()
{
    if (viewKind_ == dvkDateView)
        NeedDateView().Activate();
    else
        NeedFolderView().Activate();
}

void TDiaryNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int infoTypeID)
{
    if (viewKind_ == dvkDateView)
        NeedDateView().ShowWorkPage(kind, infoTypeID);
    else
        NeedFolderView().ShowWorkPage(kind, infoTypeID);
}

void TDiaryNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    kind = wpkInfo;
    infoTypeID = GetInfoTypeID();
}

// ---- the group commands

int TDiaryNavigatorFrame::GetInfoTypeID() const
{
    return TDiary::ClassType().GetInfoTypeID();
}

void TDiaryNavigatorFrame::SetInfoTypeID(int infoTypeID)
{
    QR_ASSERT(infoTypeID == GetInfoTypeID());
    // A group tree not made yet gets the type in NeedFolderView.
    if (folderView_ != nullptr)
        folderView_->SetInfoTypeID(infoTypeID);
}

int TDiaryNavigatorFrame::GetCurrentFolderID() const
{
    const TInfoNavigatorFrame* view = ShownFolderView();
    // The date view has no current group, even if a hidden group tree still has one selected.
    return view ? view->GetCurrentFolderID() : NullInteger;
}

TInfoFolderSortKind TDiaryNavigatorFrame::GetFolderSortKind() const
{
    const TInfoNavigatorFrame* view = ShownFolderView();
    return view ? view->GetFolderSortKind() : ifskByName;
}

void TDiaryNavigatorFrame::SetFolderSortKind(TInfoFolderSortKind kind)
{
    if (TInfoNavigatorFrame* view = ShownFolderView())
        view->SetFolderSortKind(kind);
}

void TDiaryNavigatorFrame::SetPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
    if (folderView_ != nullptr)
        folderView_->SetPopupMenu(menu);
}

bool TDiaryNavigatorFrame::NewFolder()
{
    // A new group is allowed in the date view too, so the group tree may be created here and stay
    // hidden.
    return NeedFolderView().NewFolder();
}

bool TDiaryNavigatorFrame::DeleteFolder()
{
    // This acts on the group tree even while it is hidden, whereas CanDeleteFolder answers false
    // in the date view, so ask that first. The rename and move actions below work the same way
    // with their own queries.
    return NeedFolderView().DeleteFolder();
}

bool TDiaryNavigatorFrame::RenameFolder()
{
    return NeedFolderView().RenameFolder();
}

bool TDiaryNavigatorFrame::MoveFolder()
{
    return NeedFolderView().MoveFolder();
}

void TDiaryNavigatorFrame::MoveFolderUp()
{
    NeedFolderView().MoveFolderUp();
}

void TDiaryNavigatorFrame::MoveFolderDown()
{
    NeedFolderView().MoveFolderDown();
}

void TDiaryNavigatorFrame::MoveFolderTo(int targetID)
{
    NeedFolderView().MoveFolderTo(targetID);
}

bool TDiaryNavigatorFrame::CanMoveFolderTo(int targetID) const
{
    // In the date view there is no shown group tree, so this and the queries below answer false.
    const TInfoNavigatorFrame* view = ShownFolderView();
    return view && view->CanMoveFolderTo(targetID);
}

bool TDiaryNavigatorFrame::CanDeleteFolder() const
{
    const TInfoNavigatorFrame* view = ShownFolderView();
    return view && view->CanDeleteFolder();
}

bool TDiaryNavigatorFrame::CanRenameFolder() const
{
    const TInfoNavigatorFrame* view = ShownFolderView();
    return view && view->CanRenameFolder();
}

bool TDiaryNavigatorFrame::CanMoveFolder() const
{
    const TInfoNavigatorFrame* view = ShownFolderView();
    return view && view->CanMoveFolder();
}

bool TDiaryNavigatorFrame::CanMoveFolderUp() const
{
    const TInfoNavigatorFrame* view = ShownFolderView();
    return view && view->CanMoveFolderUp();
}

bool TDiaryNavigatorFrame::CanMoveFolderDown() const
{
    const TInfoNavigatorFrame* view = ShownFolderView();
    return view && view->CanMoveFolderDown();
}

bool TDiaryNavigatorFrame::CanSortFolders() const
{
    const TInfoNavigatorFrame* view = ShownFolderView();
    return view && view->CanSortFolders();
}

void RegisterDiaryNavigator()
{
    // The factory keeps this function and calls it when a diary panel needs its navigator. The
    // panel's own info is not used, and the new frame belongs to the owner widget.
    TNavigatorFactory::RegisterNavigatorClass(
        TNavigatorKind::nkDiary, [](const TNavBarPanelInfo&, QWidget* owner) -> TWorkPageNavigatorFrame* {
            auto* navigator = new TDiaryNavigatorFrame(owner);
            navigator->SetInfoTypeID(TDiary::ClassType().GetInfoTypeID());
            return navigator;
        });
}
