/*
 * Lets the user choose a record type and the groups to search in, and brings up that type's list
 * page in search mode. A new type, from the combo box or from ShowWorkPage, leads through
 * LoadFolders to Activate, which has the listener show the page and hands it this frame as its
 * find condition info. GetFoldersCondition turns the ticked nodes into the group part of the WHERE
 * condition. lastInfoTypeIndex_ holds the last accepted type, so that a change the listener
 * refuses can be undone in event().
 */
#include "search/AdvancedFindNavigatorFram.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "controls/qrTreeViewUtils.h"
#include "customize/CustomizeViewLink.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/FolderTreeUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/ImagesFrm.h"
#include "main/NavigatorFactory.h"
#include "main/WorkPageBaseFrm.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "recyclebin/RecycleBinManager.h"
#include "search/AdvancedFindCondition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// Kept apart from Qt::UserRole, where addItem stores the record type's ID and where findData looks
// for it.
constexpr int kFindClassRole = Qt::UserRole + 1;

const TInfoClass* FindClassOfItem(const QComboBox* combo, int index)
{
    return index < 0
        ? nullptr
        : static_cast<const TInfoClass*>(combo->itemData(index, kFindClassRole).value<const void*>());
}

// The node is taken when ticked, or, with subgroups, when a ticked node lies above it.
void CollectTickedFolders(
    const QTreeWidgetItem* node, bool ancestorTicked, bool includeSubFolders, QList<int>& ids)
{
    // Take a ticked group A with an unticked child B and an unticked grandchild C. With subgroups
    // the result is A, B, C; without them it is A alone. A node is added once at most, even if
    // both it and a node above it are ticked.
    const bool ticked = node->checkState(0) == Qt::Checked;
    if (ticked || (ancestorTicked && includeSubFolders))
        ids.append(TTreeViewUtils::GetNodeData(node));
    // Passes on a tick from any level above, not just the parent's, so that C is still reached
    // through the unticked B.
    for (int i = 0; i < node->childCount(); ++i)
        CollectTickedFolders(node->child(i), ticked || ancestorTicked, includeSubFolders, ids);
}

void MakeCheckable(QTreeWidgetItem* node)
{
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    // Needed besides the flag: Qt draws no check box for an item that has no check state set.
    node->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < node->childCount(); ++i)
        MakeCheckable(node->child(i));
}

} // namespace

TAdvancedFindNavigatorFrame::TAdvancedFindNavigatorFrame(QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , cbInfoType(new QComboBox(this))
    , rbAny(new QRadioButton(QStringLiteral("Unli&mited"), this))
    , rbMemberOf(new QRadioButton(QStringLiteral("&Belonging to:"), this))
    , tvFolders(new QTreeWidget(this))
    , cbIncludeSubFolders(new QCheckBox(QStringLiteral("Include su&bgroups"), this))
    , lblCustomizeCurrView(NewCustomizeViewLink(this, [this] { CustomizeCurrentView(GetListener()); }))
{
    setObjectName(QStringLiteral("AdvancedFindNavigatorFrame"));
    cbInfoType->setObjectName(QStringLiteral("cbInfoType"));
    rbAny->setObjectName(QStringLiteral("rbAny"));
    rbMemberOf->setObjectName(QStringLiteral("rbMemberOf"));
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    cbIncludeSubFolders->setObjectName(QStringLiteral("cbIncludeSubFolders"));
    tvFolders->setHeaderHidden(true);
    tvFolders->setSelectionMode(QAbstractItemView::SingleSelection);
    tvFolders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvFolders->setIconSize(TImagesForm::SmallImageSize);
    cbInfoType->setIconSize(TImagesForm::SmallImageSize);
    cbIncludeSubFolders->setChecked(true);

    auto* lblInfoType = new QLabel(QStringLiteral("&Look in:"), this);
    lblInfoType->setObjectName(QStringLiteral("lblInfoType"));
    lblInfoType->setBuddy(cbInfoType);
    auto* lblLocation = new QLabel(QStringLiteral("Location:"), this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("pnlMain"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(6, 6, 6, 4);
    bodyLayout->addWidget(lblInfoType);
    bodyLayout->addWidget(cbInfoType);
    bodyLayout->addSpacing(6);
    bodyLayout->addWidget(lblLocation);
    bodyLayout->addWidget(rbAny);
    bodyLayout->addWidget(rbMemberOf);
    bodyLayout->addWidget(tvFolders, 1);
    bodyLayout->addWidget(cbIncludeSubFolders);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(body, 1);
    layout->addWidget(NewCustomizeViewLinkPanel(this, lblCustomizeCurrView));

    // Called directly to apply the folder font at the start; later changes arrive through the
    // listener registered below.
    OptionsChanged(ocfFonts);
    FillInfoTypes();
    rbAny->setChecked(true);
    UpdateEnabling();
    // Connected after the first fill and the first choice of button, so that setting up the frame
    // doesn't count as a change by the user. The group tree stays empty until ShowWorkPage or
    // InfoTypeChanged loads it.
    connect(cbInfoType, &QComboBox::currentIndexChanged, this, &TAdvancedFindNavigatorFrame::InfoTypeChanged);
    connect(rbAny, &QRadioButton::toggled, this, &TAdvancedFindNavigatorFrame::UpdateEnabling);
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TAdvancedFindNavigatorFrame::OptionsChanged);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
}

TAdvancedFindNavigatorFrame::~TAdvancedFindNavigatorFrame()
{
    if (TqrMultiLang* languages = TqrMultiLang::GetInstance(false))
        languages->RemoveLanguageChangeListener(this);
    if (TOptionsNotificationMgr* options = TOptionsNotificationMgr::GetInstance(false))
        options->RemoveListener(this, &TAdvancedFindNavigatorFrame::OptionsChanged);
}

void TAdvancedFindNavigatorFrame::FillInfoTypes()
{
    // Clearing and refilling would emit currentIndexChanged and run InfoTypeChanged, which asks to
    // leave the page, reloads the groups and activates again.
    const QSignalBlocker blocker(cbInfoType);
    const int index = cbInfoType->currentIndex();
    cbInfoType->clear();
    const TImagesForm* images = TImagesForm::GetInstance();
    for (const TInfoClass* infoClass : TRecycleBinManager::InfoClasses()) {
        cbInfoType->addItem(infoClass->GetInfoCaption(), infoClass->GetInfoTypeID());
        cbInfoType->setItemData(cbInfoType->count() - 1,
            QVariant::fromValue(static_cast<const void*>(infoClass)), kFindClassRole);
        if (images != nullptr)
            cbInfoType->setItemIcon(cbInfoType->count() - 1,
                images->ilSmallMain().GetIcon(infoClass->GetImageIndex(), infoClass->GetImageIndex()));
    }
    // The former position is restored, which keeps the type as long as InfoClasses returns the
    // same order. On the first fill the index is -1 and the first type is taken.
    cbInfoType->setCurrentIndex(index >= 0 ? index : 0);
    lastInfoTypeIndex_ = cbInfoType->currentIndex();
}

const TInfoClass* TAdvancedFindNavigatorFrame::CurrentClass() const
{
    return FindClassOfItem(cbInfoType, cbInfoType->currentIndex());
}

void TAdvancedFindNavigatorFrame::UpdateEnabling()
{
    tvFolders->setEnabled(rbMemberOf->isChecked());
    cbIncludeSubFolders->setEnabled(rbMemberOf->isChecked());
}

void TAdvancedFindNavigatorFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    if ((flags & ocfFonts) != 0)
        tvFolders->setFont(TOptions::GetInstance()->GetFolderFont().Font);
}

// Ticks count even while the tree is disabled. With "Unlimited" chosen,
// BuildAdvancedFindFoldersCondition ignores the list it gets.
QList<int> TAdvancedFindNavigatorFrame::GetFolderIDs() const
{
    QList<int> ids;
    for (int i = 0; i < tvFolders->topLevelItemCount(); ++i)
        CollectTickedFolders(tvFolders->topLevelItem(i), false, GetIncludeSubFolders(), ids);
    return ids;
}

bool TAdvancedFindNavigatorFrame::GetIncludeSubFolders() const
{
    return cbIncludeSubFolders->isChecked();
}

// Needs a current type. With "Belonging to" chosen and no node ticked, the ID list is empty and
// the condition matches no record.
QString TAdvancedFindNavigatorFrame::GetFoldersCondition() const
{
    const TInfoClass* infoClass = CurrentClass();
    QR_ASSERT(infoClass != nullptr);
    return BuildAdvancedFindFoldersCondition(TKoDataGateway::GetConnection(), rbAny->isChecked(),
        GetFolderIDs(), infoClass->GetInfoTypeID(), infoClass->GetTableName(), infoClass->GetIDFieldName());
}

void TAdvancedFindNavigatorFrame::LoadFolders()
{
    const TInfoClass* infoClass = CurrentClass();
    // Cleared first, so that neither a missing type nor a failed load leaves the groups of the
    // previous type on show. The ticks go with the nodes.
    tvFolders->clear();
    if (infoClass == nullptr)
        return;
    TFolderTreeUtils::LoadFolderTree(infoClass->GetInfoTypeID(), tvFolders,
        TFolderTreeUtils::TAllInfosNode::Omit, TFolderTreeUtils::TFoldersRoot::Omit,
        TFolderTreeUtils::TDefaultFolder::Include);
    for (int i = 0; i < tvFolders->topLevelItemCount(); ++i)
        MakeCheckable(tvFolders->topLevelItem(i));
    tvFolders->setRootIsDecorated(TTreeViewUtils::HasNodeWithChildren(tvFolders));
    tvFolders->expandAll();
    if (tvFolders->topLevelItemCount() > 0)
        tvFolders->scrollToItem(tvFolders->topLevelItem(0));
}

// The combo box already shows the new type when this runs, so a refusal has to put the old one
// back. Going from index 0 to 2 and being refused leaves lastInfoTypeIndex_ at 0, and event()
// returns the box to 0. Without a listener nobody is asked, and Activate does nothing.
void TAdvancedFindNavigatorFrame::InfoTypeChanged()
{
    if (IWorkPageNavigatorListener* listener = GetListener()) {
        leaveRefusedMessage_.clear();
        if (!listener->CanLeaveWorkPage(leaveRefusedMessage_)) {
            // Posted rather than done here, so the combo box can finish handling its own change
            // before its index is set again.
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kReselectMessage)));
            return;
        }
        listener->CancelWorkPageEdit();
    }
    lastInfoTypeIndex_ = cbInfoType->currentIndex();
    cbInfoType->hidePopup();
    QWidget* mainWindow = window();
    mainWindow->setUpdatesEnabled(false);
    // Turns painting back on however the method is left, including by an exception that Activate
    // lets through; the whole main window would otherwise stay frozen.
    const auto restoreUpdates = qScopeGuard([mainWindow] { mainWindow->setUpdatesEnabled(true); });
    try {
        LoadFolders();
    } catch (const Exception& e) {
        // A failed load doesn't stop the change of type: the page is still shown, and the choice
        // of "Unlimited" below makes the search independent of the tree.
        TMsgBoxUtils::ShowFailure(e, QString(), this);
    }
    rbAny->setChecked(true);
    // Called as well because toggled is not emitted when the button was already checked.
    UpdateEnabling();
    Activate();
}

bool TAdvancedFindNavigatorFrame::event(QEvent* event)
{
    if (event->type() != QEvent::Type(kReselectMessage))
        return TWorkPageNavigatorFrame::event(event);
    {
        // Without the blocker, going back would run InfoTypeChanged and ask the listener a second
        // time.
        const QSignalBlocker blocker(cbInfoType);
        cbInfoType->setCurrentIndex(lastInfoTypeIndex_);
    }
    // Shown after the index is back, so the old type is visible behind the message. A refusal
    // without a text is undone silently.
    if (!leaveRefusedMessage_.isEmpty())
        TMsgBoxUtils::ShowInformation(leaveRefusedMessage_, this);
    return true;
}

void TAdvancedFindNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int infoTypeID)
{
    QR_ASSERT(kind == wpkAdvancedFind);
    {
        const QSignalBlocker blocker(cbInfoType);
        // The null integer, or an ID that isn't in the list, leaves the current type as it is. The
        // signal is blocked so that the groups are loaded and the page activated once, by the code
        // below.
        if (infoTypeID != NullInteger) {
            const int index = cbInfoType->findData(infoTypeID);
            if (index >= 0)
                cbInfoType->setCurrentIndex(index);
        }
        lastInfoTypeIndex_ = cbInfoType->currentIndex();
    }
    try {
        LoadFolders();
    } catch (const Exception& e) {
        TMsgBoxUtils::ShowFailure(e, QString(), this);
    }
    rbAny->setChecked(true);
    UpdateEnabling();
    Activate();
}

void TAdvancedFindNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    kind = wpkAdvancedFind;
    const TInfoClass* infoClass = CurrentClass();
    infoTypeID = infoClass ? infoClass->GetInfoTypeID() : NullInteger;
}

void TAdvancedFindNavigatorFrame::Activate()
{
    IWorkPageNavigatorListener* listener = GetListener();
    const TInfoClass* infoClass = CurrentClass();
    if (listener == nullptr || infoClass == nullptr)
        return;
    const QString caption
        = Format(TKoRSStore::GetInstance()->GetAdvancedFindFmt(), {infoClass->GetInfoPluralCaption()});
    const TViewFormClass pageClass = FindViewFormClass(*infoClass);
    if (!pageClass) {
        // A record type whose list page a later version brings.
        listener->ShowWorkPage([caption](QWidget* owner) { return new TComingWorkPageForm(caption, owner); });
    } else {
        // The cast relies on each class from FindViewFormClass creating a TInfoViewBaseForm; a
        // page of another kind would make it undefined behaviour.
        auto* page = static_cast<TInfoViewBaseForm*>(listener->ShowWorkPage(pageClass.Create));
        // The type is set only on a page that has none yet; a page that already carries one keeps
        // it.
        if (page->GetInfoTypeID() == NullInteger)
            page->SetInfoTypeID(infoClass->GetInfoTypeID());
        page->SetFindConditionInfo(this);
        const QString text = listener->GetInitialFindText();
        try {
            TUIUtils::RunWithBusyCursor([page, &text] { page->ShowSearchBar(text); });
        } catch (const Exception& e) {
            // After this message the caption and the notice to the listener still follow, because
            // the page is already on show.
            TMsgBoxUtils::ShowFailure(e, QString(), this);
        }
    }
    listener->SetWorkPageCaption(caption);
    listener->WorkPageShown();
}

// The tree isn't reloaded, as that would drop the user's ticks. Only the default group's node gets
// a new text, since its name comes from the program; it is found by its ID and skipped if the tree
// doesn't hold it.
void TAdvancedFindNavigatorFrame::LanguageChanged()
{
    ApplyCustomizeViewLinkFont(lblCustomizeCurrView);
    FillInfoTypes();
    if (const TInfoClass* infoClass = CurrentClass()) {
        const int defaultID = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoClass->GetInfoTypeID());
        if (QTreeWidgetItem* node = TTreeViewUtils::FindNodeByData(tvFolders, defaultID))
            node->setText(0, TInfoTypeMgr::GetDefaultFolderNameOfClass(*infoClass));
    }
}

void RegisterAdvancedFindModule()
{
    TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkAdvancedFind,
        [](const TNavBarPanelInfo&, QWidget* owner) -> TWorkPageNavigatorFrame* {
            // The owner becomes the frame's Qt parent and deletes it along with itself.
            return new TAdvancedFindNavigatorFrame(owner);
        });
}
