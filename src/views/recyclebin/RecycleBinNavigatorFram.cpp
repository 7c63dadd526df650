/*
 * Shows the record types of the recycle bin as a flat tree and opens the deleted records of the
 * chosen type as the work page. A new selection, ShowWorkPage() and Activate() all end in
 * NodeChanged(), which gets the page from the listener, ties it to the type and loads it. Each
 * node carries a pointer to its TInfoClass, through which the other methods find the type.
 * TRecycleBinManager does the emptying, for the selected type from the context menu or for all
 * types from the main command registered at the end.
 */
#include "recyclebin/RecycleBinNavigatorFram.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "customize/CustomizeViewLink.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/ImagesFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "main/NavigatorFactory.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "recyclebin/RecycleBinManager.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

constexpr int kRecycleBinClassRole = Qt::UserRole;

const TInfoClass* RecycleBinClassOf(const QTreeWidgetItem* node)
{
    // The constructor stores the pointer as const void*, and value() has to ask for that very
    // type, or it would yield null. A null node gives null as well.
    return node ? static_cast<const TInfoClass*>(node->data(0, kRecycleBinClassRole).value<const void*>())
                : nullptr;
}

} // namespace

TRecycleBinNavigatorFrame::TRecycleBinNavigatorFrame(QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , tvInfoTypes(new QTreeWidget(this))
    , pmInfoTypes(new QMenu(this))
    , actEmptyDeletedInfos(new QAction(QStringLiteral("&Empty Deleted Records"), this))
    , lblCustomizeCurrView(NewCustomizeViewLink(this, [this] { CustomizeCurrentView(GetListener()); }))
{
    setObjectName(QStringLiteral("RecycleBinNavigatorFrame"));
    auto* pnlInfoTypes = new QWidget(this);
    pnlInfoTypes->setObjectName(QStringLiteral("pnlInfoTypes"));
    tvInfoTypes->setObjectName(QStringLiteral("tvInfoTypes"));
    pmInfoTypes->setObjectName(QStringLiteral("pmInfoTypes"));
    actEmptyDeletedInfos->setObjectName(QStringLiteral("actEmptyDeletedInfos"));
    tvInfoTypes->setParent(pnlInfoTypes);
    tvInfoTypes->setHeaderHidden(true);
    tvInfoTypes->setRootIsDecorated(false);
    tvInfoTypes->setItemsExpandable(false);
    tvInfoTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    tvInfoTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvInfoTypes->setMouseTracking(true);
    tvInfoTypes->setFrameShape(QFrame::NoFrame);
    tvInfoTypes->setIconSize(TImagesForm::SmallImageSize);
    tvInfoTypes->setContextMenuPolicy(Qt::CustomContextMenu);
    // An item view gets its mouse events through its viewport, so the filter sits there and not on
    // the tree itself.
    tvInfoTypes->viewport()->installEventFilter(this);
    pmInfoTypes->addAction(actEmptyDeletedInfos);
    auto* typesLayout = new QVBoxLayout(pnlInfoTypes);
    typesLayout->setContentsMargins(2, 2, 2, 2);
    typesLayout->addWidget(tvInfoTypes);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlInfoTypes, 1);
    layout->addWidget(NewCustomizeViewLinkPanel(this, lblCustomizeCurrView));

    {
        // Adding nodes must not open a page. NodeChanged() is connected only after the loop, and
        // the first page comes through Activate() or ShowWorkPage().
        const QSignalBlocker blocker(tvInfoTypes);
        const TImagesForm* images = TImagesForm::GetInstance();
        for (const TInfoClass* infoClass : TRecycleBinManager::InfoClasses()) {
            auto* node = new QTreeWidgetItem(tvInfoTypes);
            // Only the address is kept: the node does not own the record class, which therefore
            // has to outlive the tree.
            node->setData(0, kRecycleBinClassRole, QVariant::fromValue(static_cast<const void*>(infoClass)));
            node->setText(0, infoClass->GetDeletedInfosCaption());
            node->setToolTip(0, node->text(0));
            if (images != nullptr)
                node->setIcon(0,
                    images->ilSmallMain().GetIcon(infoClass->GetDeletedInfosImageIndex(),
                        infoClass->GetDeletedInfosSelectedImageIndex()));
        }
    }
    connect(tvInfoTypes, &QTreeWidget::itemSelectionChanged, this, &TRecycleBinNavigatorFrame::NodeChanged);
    connect(tvInfoTypes, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Without a selected type there is nothing to empty, so no menu opens. A scroll area
        // reports the position in viewport coordinates, hence the mapping from the viewport.
        if (SelectedClass() != nullptr)
            pmInfoTypes->popup(tvInfoTypes->viewport()->mapToGlobal(pos));
    });
    connect(actEmptyDeletedInfos, &QAction::triggered, this, &TRecycleBinNavigatorFrame::EmptyDeletedInfos);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
}

TRecycleBinNavigatorFrame::~TRecycleBinNavigatorFrame()
{
    // The counterpart of the registration in the constructor: a frame left in the list would be
    // called after its destruction at the next language change.
    if (TqrMultiLang* languages = TqrMultiLang::GetInstance(false))
        languages->RemoveLanguageChangeListener(this);
}

const TInfoClass* TRecycleBinNavigatorFrame::SelectedClass() const
{
    const QList<QTreeWidgetItem*> selected = tvInfoTypes->selectedItems();
    // The tree is in single selection mode, so the first selected node is the only one.
    return selected.isEmpty() ? nullptr : RecycleBinClassOf(selected.first());
}

void TRecycleBinNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int infoTypeID)
{
    QR_ASSERT(kind == wpkRecycleBin);
    // NullInteger asks for no particular type. Then, and also when no node has the given ID, the
    // selection stays as it is and Activate() works with that.
    if (infoTypeID != NullInteger) {
        for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = tvInfoTypes->topLevelItem(i);
            if (RecycleBinClassOf(node)->GetInfoTypeID() == infoTypeID) {
                // Activate() below calls NodeChanged() anyway; with the signal let through, the
                // page would be loaded twice.
                const QSignalBlocker blocker(tvInfoTypes);
                tvInfoTypes->setCurrentItem(node);
                break;
            }
        }
    }
    Activate();
}

void TRecycleBinNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    kind = wpkRecycleBin;
    const TInfoClass* infoClass = SelectedClass();
    // NullInteger stands for no selection, and ShowWorkPage() takes it in the same sense.
    infoTypeID = infoClass ? infoClass->GetInfoTypeID() : NullInteger;
}

void TRecycleBinNavigatorFrame::Activate()
{
    // An existing selection is kept; only without one is the first node taken. The direct call of
    // NodeChanged() afterwards loads the page even when the selection has not changed, in which
    // case the tree raises no signal.
    if (SelectedClass() == nullptr && tvInfoTypes->topLevelItemCount() > 0) {
        const QSignalBlocker blocker(tvInfoTypes);
        tvInfoTypes->setCurrentItem(tvInfoTypes->topLevelItem(0));
    }
    NodeChanged();
}

void TRecycleBinNavigatorFrame::NodeChanged()
{
    const TInfoClass* infoClass = SelectedClass();
    IWorkPageNavigatorListener* listener = GetListener();
    if (infoClass == nullptr || listener == nullptr)
        return;
    QWidget* mainWindow = window();
    // Stops the painting of the whole top-level window while pages are swapped and loaded, so that
    // no half-filled page is seen. The guard turns it on again however the method is left, by an
    // exception too.
    mainWindow->setUpdatesEnabled(false);
    const auto restoreUpdates = qScopeGuard([mainWindow] { mainWindow->setUpdatesEnabled(true); });
    actEmptyDeletedInfos->setText(Format(
        TKoRSStore::GetInstance()->GetEmptyDeletedInfosCaptionFmt(), {infoClass->GetDeletedInfosCaption()}));
    const TViewFormClass pageClass = FindViewFormClass(*infoClass);
    if (!pageClass) {
        // A record type whose list page a later version brings.
        listener->ShowWorkPage([caption = infoClass->GetDeletedInfosCaption()](
                                   QWidget* owner) { return new TComingWorkPageForm(caption, owner); });
    } else {
        // The cast is unchecked: a page class registered for one of these record types must derive
        // from TInfoViewBaseForm.
        auto* page = static_cast<TInfoViewBaseForm*>(listener->ShowWorkPage(pageClass.Create));
        // A page is tied to its record type once; one that already has an ID keeps it.
        if (page->GetInfoTypeID() == NullInteger)
            page->SetInfoTypeID(infoClass->GetInfoTypeID());
        // A failed load is reported here and goes no further, so the caption is still set and the
        // listener still hears that the page is shown.
        try {
            TUIUtils::RunWithBusyCursor([page] { page->ShowDeleted(); });
        } catch (const std::exception& error) {
            TMsgBoxUtils::ShowFailure(error, QString(), this);
        }
    }
    listener->SetWorkPageCaption(infoClass->GetDeletedInfosCaption());
    listener->WorkPageShown();
}

bool TRecycleBinNavigatorFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A right press without modifiers chooses the node under the pointer before the menu opens.
    if (watched == tvInfoTypes->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && mouse->modifiers() == Qt::NoModifier) {
            // Over empty space itemAt() returns null and the selection stays. Signals are left on
            // deliberately: the new selection runs NodeChanged(), which loads the node's page and
            // puts its caption into the menu item before the menu is seen.
            if (QTreeWidgetItem* node = tvInfoTypes->itemAt(mouse->position().toPoint()))
                tvInfoTypes->setCurrentItem(node);
        }
    }
    return TWorkPageNavigatorFrame::eventFilter(watched, event);
}

void TRecycleBinNavigatorFrame::EmptyDeletedInfos()
{
    const TInfoClass* infoClass = SelectedClass();
    if (infoClass == nullptr)
        return;
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (!TMsgBoxUtils::AskYesNo(
            Format(texts.GetEmptyDeletedInfosPromptFmt(), {infoClass->GetDeletedInfosCaption()}), 2, this))
        return;
    try {
        TUIUtils::RunWithBusyCursor(
            [infoClass] { TRecycleBinManager::EmptyOfType(infoClass->GetInfoTypeID()); });
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, actEmptyDeletedInfos->text(), this);
    }
    // The manager announces nothing about the records it removed, so the page has to be read
    // again. This happens after a failure as well.
    if (IWorkPageNavigatorListener* listener = GetListener())
        listener->GetWorkPage()->Reload();
}

void TRecycleBinNavigatorFrame::LanguageChanged()
{
    // The captions were copied into the nodes when the tree was filled and have to be fetched
    // again; the class pointers stay valid, so the nodes themselves and the selection are kept.
    for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tvInfoTypes->topLevelItem(i);
        node->setText(0, RecycleBinClassOf(node)->GetDeletedInfosCaption());
        node->setToolTip(0, node->text(0));
    }
    // The menu text contains the selected type's caption. With nothing selected it can wait, since
    // NodeChanged() sets it at the next choice.
    if (const TInfoClass* infoClass = SelectedClass())
        actEmptyDeletedInfos->setText(Format(TKoRSStore::GetInstance()->GetEmptyDeletedInfosCaptionFmt(),
            {infoClass->GetDeletedInfosCaption()}));
    ApplyCustomizeViewLinkFont(lblCustomizeCurrView);
}

void RegisterRecycleBinModule()
{
    TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkRecycleBin,
        [](const TNavBarPanelInfo&, QWidget* owner) -> TWorkPageNavigatorFrame* {
            return new TRecycleBinNavigatorFrame(owner);
        });
    TMainCommands::Register(QStringLiteral("actToolsEmptyAllDeletedInfos"), [](TMainForm& window) {
        try {
            // The busy cursor covers the whole emptying, and an error ends up in the message below
            // instead of leaving the command.
            TUIUtils::RunWithBusyCursor([] { TRecycleBinManager::EmptyAll(); });
        } catch (const std::exception& error) {
            TMsgBoxUtils::ShowFailure(error,
                window.Actions().Action(QStringLiteral("actToolsEmptyAllDeletedInfos"))->text(), &window);
        }
        // Evaluated after a failure too. The result is true only if the window shows a list page
        // that is in its deleted view; without a list page it is false.
        const TInfoViewBaseForm* page = window.InfoViewPage();
        return page != nullptr && page->IsDeletedView();
    });
}
