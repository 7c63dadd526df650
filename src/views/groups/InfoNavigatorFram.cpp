/*
 * Lets the user choose which records the list page shows, through a tree with the single
 * all-records node, a tree of groups and an optional filter bar. The two trees act as one
 * selection: ShowNode clears the other tree and keeps the node in lastSelectedNode_, to which
 * Reselect returns when the page may not be left. SetInfoTypeID has to run before Activate, which
 * gives the page its type and filter and loads it. Code that changes a selection blocks the trees'
 * signals, since these lead to NodeChosen and so to a load.
 */
#include "groups/InfoNavigatorFram.h"

#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "Options.h"
#include "controls/qrTreeViewUtils.h"
#include "customize/CustomizeViewLink.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/DragDropManager.h"
#include "groups/FolderDropTree.h"
#include "groups/FolderTreeUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewFilterFrm.h"
#include "main/ImagesFrm.h"
#include "main/WorkPageBaseFrm.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/FolderUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

constexpr int kAllInfosPanelHeight = 25;

TFolderDropTree* NewTree(QWidget* parent, const char* name)
{
    auto* tree = new TFolderDropTree(parent);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setMouseTracking(true);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setIconSize(TImagesForm::SmallImageSize);
    return tree;
}

QFrame* NewSepBar(QWidget* parent, const char* name)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setFrameShape(QFrame::HLine);
    bar->setFrameShadow(QFrame::Sunken);
    bar->setFixedHeight(2);
    return bar;
}

// The tree handed back is really a TFolderDropTree made by NewTree, which is what allows
// CreateControls to cast it down.
QWidget* NewTreePanel(QWidget* parent, const char* name, QTreeWidget*& tree, const char* treeName)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    tree = NewTree(panel, treeName);
    layout->addWidget(tree);
    return panel;
}

QTreeWidgetItem* SelectedNode(const QTreeWidget* tree)
{
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Counts the nodes below the given one, itself left out: for a root with A and B, and C inside A,
// that is 2 + 1 + 0 = 3.
int CountNodes(const QTreeWidgetItem* node)
{
    int count = node->childCount();
    for (int i = 0; i < node->childCount(); ++i)
        count += CountNodes(node->child(i));
    return count;
}

} // namespace

TInfoNavigatorFrame::TInfoNavigatorFrame(QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , infoTypeID_(NullInteger)
    , defaultFolderID_(NullInteger)
{
    setObjectName(QStringLiteral("InfoNavigatorFrame"));
    CreateControls();
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TInfoNavigatorFrame::OptionsChanged);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    notifications->RegisterInsertObserver(this, TFolder::ClassType(), true);
    notifications->RegisterUpdateObserver(this, TFolder::ClassType(), true);
    notifications->RegisterDeleteObserver(this, TFolder::ClassType(), true);
    // The listener hears only of later changes, so the present fonts are applied by hand.
    OptionsChanged(ocfFonts);
}

TInfoNavigatorFrame::~TInfoNavigatorFrame()
{
    // None once the file closed unheard (an end from outside frees no window before the close); its
    // notifications went with it.
    if (TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance()) {
        notifications->RegisterInsertObserver(this, TFolder::ClassType(), false);
        notifications->RegisterUpdateObserver(this, TFolder::ClassType(), false);
        notifications->UnregisterDeleteObserver(this, TFolder::ClassType());
    }
    // This frame may outlive the shared objects at the program's end, so each is asked for with
    // false and tested for null before use.
    if (TqrMultiLang* languages = TqrMultiLang::GetInstance(false))
        languages->RemoveLanguageChangeListener(this);
    if (TOptionsNotificationMgr* options = TOptionsNotificationMgr::GetInstance(false))
        options->RemoveListener(this, &TInfoNavigatorFrame::OptionsChanged);
    TFileOptions* fileOptions = TFileOptions::GetInstance(false);
    if (infoClass_ != nullptr && fileOptions != nullptr) {
        // SelectLastFolder reads this value back when a navigator is next set to the class. The
        // all-records node, or no choice at all, is stored as NullInteger instead of a group's ID.
        const int lastID = lastSelectedNode_ == nullptr || TFolderTreeUtils::IsAllInfosNode(lastSelectedNode_)
            ? NullInteger
            : TTreeViewUtils::GetSelectedNodeData(tvInfoFolder);
        fileOptions->GetGeneralOptions().SetViewLastSelectedFolderID(infoClass_->ClassName(), lastID);
    }
}

void TInfoNavigatorFrame::CreateControls()
{
    pnlMyInfo = new QLabel(this);
    pnlMyInfo->setObjectName(QStringLiteral("pnlMyInfo"));
    pnlMyInfo->setTextFormat(Qt::PlainText);
    pnlMyInfo->setFixedHeight(18);
    pnlMyInfo->setAutoFillBackground(true);
    pnlMyInfo->setBackgroundRole(QPalette::Mid);
    QTreeWidget* tree = nullptr;
    pnlAllInfos = NewTreePanel(this, "pnlAllInfos", tree, "tvAllInfos");
    tvAllInfos = static_cast<TFolderDropTree*>(tree);
    tvAllInfos->setRootIsDecorated(false);
    tvAllInfos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pnlInfoFolderSepBar = NewSepBar(this, "pnlInfoFolderSepBar");
    pnlInfoFolder = NewTreePanel(this, "pnlInfoFolder", tree, "tvInfoFolder");
    tvInfoFolder = static_cast<TFolderDropTree*>(tree);
    tvInfoFolder->setDragEnabled(true);
    tvInfoFolder->setDragDropMode(QAbstractItemView::DragDrop);
    pnlFilterSepBar = NewSepBar(this, "pnlFilterSepBar");
    pnlFilter = new QWidget(this);
    pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
    new QVBoxLayout(pnlFilter);
    pnlFilter->layout()->setContentsMargins(1, 1, 1, 1);

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    lblCustomizeCurrView = NewCustomizeViewLink(this, [this] { CustomizeCurrentView(GetListener()); });
    for (QWidget* control :
        {static_cast<QWidget*>(pnlMyInfo), pnlAllInfos, static_cast<QWidget*>(pnlInfoFolderSepBar),
            pnlInfoFolder, static_cast<QWidget*>(pnlFilterSepBar), pnlFilter,
            NewCustomizeViewLinkPanel(this, lblCustomizeCurrView)})
        layout_->addWidget(control);
    // Both stay hidden until SetUpFilterBar finds a filter frame for the record type.
    pnlFilterSepBar->hide();
    pnlFilter->hide();

    // The node exists from the start, still without text and icon, which SetInfoTypeID supplies.
    // AllInfosNode relies on it being the first top-level item of its tree.
    auto* allInfosNode = new QTreeWidgetItem(tvAllInfos);
    TTreeViewUtils::SetNodeData(allInfosNode, TFolderUtils::kAllInfosNodeID);

    for (TFolderDropTree* dropTree : {tvAllInfos, tvInfoFolder}) {
        // The lambdas capture dropTree by value, since the loop variable is gone when they run.
        connect(
            dropTree, &QTreeWidget::itemSelectionChanged, this, [this, dropTree] { NodeChosen(dropTree); });
        dropTree->SetDropHandlers([this, dropTree](const QPoint& pos,
                                      const QObject* source) { return CanDropAt(dropTree, pos, source); },
            [this, dropTree](const QPoint& pos, const QObject* source, bool copy) {
                RunCommand([&] { DropAt(dropTree, pos, source, copy); });
            });
        dropTree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(dropTree, &QWidget::customContextMenuRequested, this, [this, dropTree](const QPoint& pos) {
            if (popupMenu_)
                popupMenu_->popup(dropTree->viewport()->mapToGlobal(pos));
        });
    }
    // The group tree is still empty, so this hides its panel and silently selects the all-records
    // node.
    UpdateLayout();
}

QTreeWidget* TInfoNavigatorFrame::AllInfosTree() const
{
    return tvAllInfos;
}

QTreeWidget* TInfoNavigatorFrame::FolderTree() const
{
    return tvInfoFolder;
}

QTreeWidgetItem* TInfoNavigatorFrame::AllInfosNode() const
{
    return tvAllInfos->topLevelItem(0);
}

QTreeWidgetItem* TInfoNavigatorFrame::SelectedFolderNode() const
{
    return SelectedNode(tvInfoFolder);
}

bool TInfoNavigatorFrame::IsFolderTreeVisible() const
{
    // One group alone offers no choice and needs no tree: a single node gives false, two nodes
    // give true, whether side by side or nested.
    return CountNodes(tvInfoFolder->invisibleRootItem()) > 1;
}

// ---- record type

void TInfoNavigatorFrame::SetInfoTypeID(int infoTypeID)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    QR_ASSERT(infoClass != nullptr);
    // These three are set first because the steps below read them: the filter bar and the captions
    // use the class, the group tree the type.
    infoTypeID_ = infoTypeID;
    infoClass_ = infoClass;
    defaultFolderID_ = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoTypeID);
    SetUpFilterBar();
    pnlMyInfo->setText(QLatin1Char(' ') + infoClass_->GetMyInfosCaption());
    QTreeWidgetItem* allInfosNode = AllInfosNode();
    allInfosNode->setText(0, infoClass_->GetAllInfosCaption());
    if (const TImagesForm* images = TImagesForm::GetInstance())
        allInfosNode->setIcon(0,
            images->ilSmallMain().GetIcon(
                infoClass_->GetAllInfosImageIndex(), infoClass_->GetAllInfosSelectedImageIndex()));
    // LoadFolderTree deletes the nodes of the group tree, so the pointer is dropped before it
    // could dangle; SelectLastFolder sets it again.
    lastSelectedNode_ = nullptr;
    LoadFolderTree();
    SelectLastFolder();
    UpdateTabOrder();
}

void TInfoNavigatorFrame::SetUpFilterBar()
{
    // The frame of the former type goes first. With the pointer cleared, a type that has no filter
    // answers an empty condition and empty XML.
    delete filterFrame_;
    filterFrame_ = nullptr;
    const TInfoViewFilterFrameClass frameClass = FindFilterFrameClass(*infoClass_);
    pnlFilterSepBar->setVisible(bool(frameClass));
    pnlFilter->setVisible(bool(frameClass));
    if (!frameClass)
        return;
    filterFrame_ = frameClass(pnlFilter);
    pnlFilter->layout()->addWidget(filterFrame_);
    const auto fitFilterBar = [this] {
        // Twice the top margin covers the top and the bottom one, which are equal: a content
        // height of 60 with margins of 1 gives 62.
        pnlFilter->setFixedHeight(
            filterFrame_->GetContentHeight() + 2 * pnlFilter->layout()->contentsMargins().top());
    };
    fitFilterBar();
    // The connection goes away with the frame, so replacing the frame leaves no call to an old one
    // behind.
    connect(filterFrame_, &TInfoViewFilterFrame::ContentHeightChanged, pnlFilter, fitFilterBar);
    // The list reads the condition through this navigator's filter information when it reloads; the
    // choice is kept in the shown group's setting first, which the reload reads back.
    filterFrame_->SetOnFilterChanged([this](const QString&) {
        if (TInfoViewBaseForm* page = ListPage())
            RunCommand([page] {
                TUIUtils::RunWithBusyCursor([page] {
                    page->SaveViewSetting();
                    page->Load();
                });
            });
    });
}

void TInfoNavigatorFrame::LoadFolderTree()
{
    // Clearing and refilling could raise selection changes, and NodeChosen would then load the
    // page in the middle of the rebuild. UpdateLayout blocks the same tree once more; each blocker
    // restores the state it found, so the nesting does no harm.
    const QSignalBlocker blocker(tvInfoFolder);
    TFolderTreeUtils::LoadFolderTree(infoTypeID_, tvInfoFolder, TFolderTreeUtils::TAllInfosNode::Omit,
        TFolderTreeUtils::TFoldersRoot::Omit, TFolderTreeUtils::TDefaultFolder::Include);
    UpdateRootLines();
    tvInfoFolder->expandAll();
    UpdateLayout();
}

void TInfoNavigatorFrame::SelectLastFolder()
{
    // Only marks the node: with the signals blocked no page is loaded, which is left to Activate.
    const QSignalBlocker allInfosBlocker(tvAllInfos);
    const QSignalBlocker foldersBlocker(tvInfoFolder);
    if (IsFolderTreeVisible())
        TTreeViewUtils::SelectNodeByData(tvInfoFolder,
            TFileOptions::GetInstance()->GetGeneralOptions().GetViewLastSelectedFolderID(
                infoClass_->ClassName()));
    // Either path sets lastSelectedNode_. The all-records node is taken when no group is selected,
    // for instance because the group tree is hidden.
    if (QTreeWidgetItem* node = SelectedFolderNode()) {
        tvAllInfos->clearSelection();
        lastSelectedNode_ = node;
    } else {
        tvInfoFolder->clearSelection();
        AllInfosNode()->setSelected(true);
        tvAllInfos->setCurrentItem(AllInfosNode());
        lastSelectedNode_ = AllInfosNode();
        tvInfoFolder->scrollToTop();
    }
}

void TInfoNavigatorFrame::UpdateRootLines()
{
    TTreeViewUtils::UpdateShowRoot(tvInfoFolder);
    // Read after UpdateShowRoot, since the margin depends on the root decoration: 2 with it, 4
    // without.
    const int border = tvInfoFolder->rootIsDecorated() ? 2 : 4;
    pnlInfoFolder->layout()->setContentsMargins(border, border, border, border);
}

// Divides the height between the two trees. While the group tree is shown, the all-records panel
// is a strip of fixed height and the groups take the rest; otherwise the all-records panel fills
// the space. Has to run after each change in the number of groups, because that number decides
// which case holds.
void TInfoNavigatorFrame::UpdateLayout()
{
    const bool visible = IsFolderTreeVisible();
    pnlInfoFolderSepBar->setVisible(visible);
    pnlInfoFolder->setVisible(visible);
    if (visible) {
        pnlAllInfos->setFixedHeight(kAllInfosPanelHeight);
        layout_->setStretchFactor(pnlAllInfos, 0);
        layout_->setStretchFactor(pnlInfoFolder, 1);
        return;
    }
    // setFixedHeight has set both the minimum and the maximum, so both must be released before the
    // panel can grow.
    pnlAllInfos->setMinimumHeight(0);
    pnlAllInfos->setMaximumHeight(QWIDGETSIZE_MAX);
    layout_->setStretchFactor(pnlAllInfos, 1);
    const QSignalBlocker foldersBlocker(tvInfoFolder);
    tvInfoFolder->clearSelection();
    // The hidden tree has just lost its selection, so the all-records node takes over. This is
    // silent: the page is not reloaded here.
    if (SelectedNode(tvAllInfos) == nullptr && AllInfosNode() != nullptr) {
        const QSignalBlocker allInfosBlocker(tvAllInfos);
        AllInfosNode()->setSelected(true);
        lastSelectedNode_ = AllInfosNode();
    }
}

void TInfoNavigatorFrame::UpdateTabOrder()
{
    // The tree that holds the selection comes first in the tab order.
    if (IsFolderTreeVisible() && SelectedFolderNode() != nullptr)
        setTabOrder(tvInfoFolder, tvAllInfos);
    else
        setTabOrder(tvAllInfos, tvInfoFolder);
}

// ---- choosing nodes

void TInfoNavigatorFrame::NodeChosen(QTreeWidget* tree)
{
    // Losing a selection raises the same signal as gaining one; without a node there is nothing to
    // show.
    QTreeWidgetItem* node = SelectedNode(tree);
    if (node == nullptr)
        return;
    if (IWorkPageNavigatorListener* listener = GetListener()) {
        leaveRefusedMessage_.clear();
        if (!listener->CanLeaveWorkPage(leaveRefusedMessage_)) {
            // Posted instead of called, because the tree is still in the midst of its own
            // selection change. The event loop delivers it once that is over, and Reselect then
            // brings back the former node and shows the message kept in leaveRefusedMessage_.
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kReselectMessage)));
            return;
        }
        // The page has agreed to be left, so its edit is ended before other records are loaded.
        listener->CancelWorkPageEdit();
    }
    RunCommand([&] { ShowNode(node); });
    UpdateTabOrder();
}

void TInfoNavigatorFrame::ShowNode(QTreeWidgetItem* node)
{
    QTreeWidget* other = node->treeWidget() == tvAllInfos ? tvInfoFolder : tvAllInfos;
    {
        // Without the blocker, clearing the other tree would send its selection signal in the
        // middle of this change.
        const QSignalBlocker blocker(other);
        other->clearSelection();
    }
    // Kept even when no list page is shown, so that a later refusal has a node to return to.
    lastSelectedNode_ = node;
    TInfoViewBaseForm* page = ListPage();
    if (page == nullptr)
        return;
    const int folderID = TTreeViewUtils::GetNodeData(node);
    TUIUtils::RunWithBusyCursor([&] {
        if (TFolderTreeUtils::IsAllInfosNode(node))
            page->ShowAll();
        else
            page->ShowFolder(folderID);
    });
    // ListPage answers null when there is no listener, so past the return above a listener exists.
    GetListener()->SetWorkPageCaption(node->text(0));
}

bool TInfoNavigatorFrame::event(QEvent* event)
{
    if (event->type() == QEvent::Type(kReselectMessage)) {
        Reselect();
        return true;
    }
    return TWorkPageNavigatorFrame::event(event);
}

void TInfoNavigatorFrame::Reselect()
{
    if (lastSelectedNode_ != nullptr) {
        // Both trees are silenced, since putting the old selection back would otherwise reach
        // NodeChosen and ask once more to leave the page.
        const QSignalBlocker allInfosBlocker(tvAllInfos);
        const QSignalBlocker foldersBlocker(tvInfoFolder);
        QTreeWidget* tree = lastSelectedNode_->treeWidget();
        QTreeWidget* other = tree == tvAllInfos ? tvInfoFolder : tvAllInfos;
        tree->setCurrentItem(lastSelectedNode_);
        lastSelectedNode_->setSelected(true);
        tree->setFocus();
        other->clearSelection();
    }
    // Shown last, so that the trees already match the page still on view while the message is
    // open.
    if (!leaveRefusedMessage_.isEmpty())
        TMsgBoxUtils::ShowInformation(leaveRefusedMessage_, this);
    UpdateTabOrder();
}

TInfoViewBaseForm* TInfoNavigatorFrame::ListPage() const
{
    IWorkPageNavigatorListener* listener = GetListener();
    // Null also when the page on view is not a record list, which the cast finds out; callers have
    // to test for it.
    return listener ? qobject_cast<TInfoViewBaseForm*>(listener->GetWorkPage()) : nullptr;
}

void TInfoNavigatorFrame::Activate()
{
    IWorkPageNavigatorListener* listener = GetListener();
    QR_ASSERT(listener != nullptr);
    QR_ASSERT(infoClass_ != nullptr);
    const TViewFormClass pageClass = FindViewFormClass(*infoClass_);
    if (!pageClass) {
        // A record type whose list page a later version brings.
        listener->ShowWorkPage([caption = infoClass_->GetInfoPluralCaption()](
                                   QWidget* owner) { return new TComingWorkPageForm(caption, owner); });
        listener->SetWorkPageCaption(infoClass_->GetInfoPluralCaption());
        listener->WorkPageShown();
        return;
    }
    auto* page = static_cast<TInfoViewBaseForm*>(listener->ShowWorkPage(pageClass.Create));
    // Only a page without a type gets one; a page that already has its type keeps it.
    if (page->GetInfoTypeID() == NullInteger)
        page->SetInfoTypeID(infoTypeID_);
    // Has to come before ShowNode, whose load reads the filter condition through it. A type
    // without a filter bar passes null.
    page->SetFilterInfo(filterFrame_ ? this : nullptr);
    // Loads what SelectLastFolder or UpdateLayout marked silently. At most one tree holds a
    // selection, so the order of the two questions does not matter.
    QTreeWidgetItem* node = SelectedNode(tvAllInfos);
    if (node == nullptr)
        node = SelectedFolderNode();
    if (node != nullptr)
        ShowNode(node);
    listener->WorkPageShown();
}

void TInfoNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int /*infoTypeID*/)
{
    QR_ASSERT(kind == wpkInfo);
    Activate();
}

void TInfoNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    kind = wpkInfo;
    infoTypeID = infoTypeID_;
}

// ---- filter bar

QString TInfoNavigatorFrame::GetFilterXml() const
{
    return filterFrame_ ? filterFrame_->GetFilterXml() : QString();
}

void TInfoNavigatorFrame::SetFilterXml(const QString& xml)
{
    if (filterFrame_)
        filterFrame_->SetFilterXml(xml);
}

QString TInfoNavigatorFrame::GetFilterCondition() const
{
    return filterFrame_ ? filterFrame_->GetFilterCondition() : QString();
}

// ---- options and language

void TInfoNavigatorFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    // The flags are a set of bits, so a change of fonts is noticed also when it comes together
    // with others.
    if ((flags & ocfFonts) == 0)
        return;
    const QFont font = TOptions::GetInstance()->GetFolderFont().Font;
    tvAllInfos->setFont(font);
    tvInfoFolder->setFont(font);
    ApplyCustomizeViewLinkFont(lblCustomizeCurrView);
}

void TInfoNavigatorFrame::LanguageChanged()
{
    if (infoClass_ == nullptr)
        return;
    // Of the groups only the default one takes its name from the language; the other nodes keep
    // their texts.
    if (QTreeWidgetItem* node = TTreeViewUtils::FindNodeByData(tvInfoFolder, defaultFolderID_))
        node->setText(0, TInfoTypeMgr::GetDefaultFolderNameOfClass(*infoClass_));
    pnlMyInfo->setText(QLatin1Char(' ') + infoClass_->GetMyInfosCaption());
    AllInfosNode()->setText(0, infoClass_->GetAllInfosCaption());
    // The caption is set only while the list page on view is of this type. It comes last because
    // it copies the node's text, which the lines above have just renewed.
    if (ListPage() != nullptr && ListPage()->GetInfoTypeID() == infoTypeID_ && lastSelectedNode_ != nullptr)
        GetListener()->SetWorkPageCaption(lastSelectedNode_->text(0));
}
