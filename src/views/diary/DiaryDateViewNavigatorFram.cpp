/*
 * Keeps a tree of date ranges, years and months and filters the diary list by the node chosen in
 * it. A selection change runs NodeChosen, which asks the listener whether the page may be left and
 * then hands the node's condition to the list page; a refusal is undone later through an event the
 * frame posts to itself. Activate shows the list page and applies the same condition.
 * Notifications about entries add nodes through EnsureMonthNode, which relies on years and months
 * standing in ascending order. The destructor writes the chosen node to the file options, where
 * BuildTree looks for it.
 */
#include "diary/DiaryDateViewNavigatorFram.h"

#include "Clock.h"
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "ImagesStore.h"
#include "KoMultiLang.h"
#include "controls/qrTreeViewUtils.h"
#include "customize/CustomizeViewLink.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "diary/DiaryDateRanges.h"
#include "forms/qrUIUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/ImagesFrm.h"
#include "qrUtils.h"
#include "secrets/DiaryGateway.h"
#include "secrets/Note.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// The nodes below the root appear in this order. ddrkAll is left out because it is the root
// itself.
constexpr TDiaryDateRangeKind kDiaryRangeKinds[]
    = {ddrkToday, ddrkCurrentMonth, ddrkCurrentYear, ddrkLast7Days, ddrkLast30Days};

int DateNodeData(const QTreeWidgetItem* node)
{
    return TTreeViewUtils::GetNodeData(node);
}

// Orders nodes as the tree does: by year, a year's node before its months.
bool DateNodeSortsAfter(int data, int year, int month)
{
    const int nodeYear = TDiaryDateRanges::YearOf(data);
    // A year's node has month 0, so it never sorts after a month of its own year.
    return nodeYear > year || (nodeYear == year && TDiaryDateRanges::MonthOf(data) > month);
}

void ShowDateNode(QTreeWidgetItem* node)
{
    const int data = DateNodeData(node);
    node->setText(0, TDiaryDateRanges::TextOf(data));
    const TImagesForm* images = TImagesForm::GetInstance();
    if (images == nullptr)
        return;
    const bool all = TDiaryDateRanges::IsKindNode(data) && TDiaryDateRanges::KindOf(data) == ddrkAll;
    node->setIcon(0,
        all ? images->ilSmallMain().GetIcon(TDiary::ClassType().GetAllInfosImageIndex())
            : images->ilSmallMain().GetIcon(
                TImagesStore::GetFolderImageIndex(), TImagesStore::GetOpenFolderImageIndex()));
}

} // namespace

TDiaryDateViewNavigatorFrame::TDiaryDateViewNavigatorFrame(QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , pnlDateRange(new QWidget(this))
    , tvDateRange(new QTreeWidget(pnlDateRange))
{
    setObjectName(QStringLiteral("DiaryDateViewNavigatorFrame"));
    pnlDateRange->setObjectName(QStringLiteral("pnlDateRange"));
    tvDateRange->setObjectName(QStringLiteral("tvDateRange"));
    tvDateRange->setHeaderHidden(true);
    tvDateRange->setColumnCount(1);
    tvDateRange->setRootIsDecorated(false);
    tvDateRange->setSelectionMode(QAbstractItemView::SingleSelection);
    tvDateRange->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDateRange->setMouseTracking(true);
    tvDateRange->setFrameShape(QFrame::NoFrame);
    tvDateRange->setIconSize(TImagesForm::SmallImageSize);
    auto* panel = new QVBoxLayout(pnlDateRange);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->addWidget(tvDateRange);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlDateRange, 1);
    // The listener is looked up at the click, as none need be set while the frame is being built.
    lblCustomizeCurrView = NewCustomizeViewLink(this, [this] { CustomizeCurrentView(GetListener()); });
    layout->addWidget(NewCustomizeViewLinkPanel(this, lblCustomizeCurrView));

    BuildTree();
    connect(tvDateRange, &QTreeWidget::itemSelectionChanged, this, &TDiaryDateViewNavigatorFrame::NodeChosen);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    notifications->RegisterInsertObserver(this, TDiary::ClassType(), true);
    notifications->RegisterUpdateObserver(this, TDiary::ClassType(), true);
}

TDiaryDateViewNavigatorFrame::~TDiaryDateViewNavigatorFrame()
{
    // Either manager may be gone by now, hence the null checks. An observer left registered would
    // be called after its destruction.
    if (TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance()) {
        notifications->RegisterInsertObserver(this, TDiary::ClassType(), false);
        notifications->RegisterUpdateObserver(this, TDiary::ClassType(), false);
    }
    if (TqrMultiLang* languages = TqrMultiLang::GetInstance(false))
        languages->RemoveLanguageChangeListener(this);
    TFileOptions* fileOptions = TFileOptions::GetInstance(false);
    if (fileOptions == nullptr || SelectedNode() == nullptr)
        return;
    const int data = GetSelectedNodeData();
    TGeneralFileOptions& options = fileOptions->GetGeneralOptions();
    const bool isKind = TDiaryDateRanges::IsKindNode(data);
    // ddrkNone marks that the year and month count, and BuildTree reads the fields by the same
    // rule. March 2024 is kept as ddrkNone, 2024, 3 and the Today node as ddrkToday, 0, 0.
    options.DiaryViewLastSelectedDateRangeKind = isKind ? TDiaryDateRanges::KindOf(data) : ddrkNone;
    options.DiaryViewLastSelectedYear = isKind ? 0 : TDiaryDateRanges::YearOf(data);
    options.DiaryViewLastSelectedMonth = isKind ? 0 : TDiaryDateRanges::MonthOf(data);
}

// The data goes in before ShowDateNode, which derives the text and icon from it. A negative index
// appends the node.
QTreeWidgetItem* TDiaryDateViewNavigatorFrame::NewNode(QTreeWidgetItem* parent, int data, int index)
{
    auto* node = new QTreeWidgetItem;
    TTreeViewUtils::SetNodeData(node, data);
    ShowDateNode(node);
    if (index < 0)
        parent->addChild(node);
    else
        parent->insertChild(index, node);
    return node;
}

void TDiaryDateViewNavigatorFrame::BuildTree()
{
    const TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    const TDiaryDateRangeKind storedKind = options.DiaryViewLastSelectedDateRangeKind;
    const int storedYear = options.DiaryViewLastSelectedYear;
    const int storedMonth = options.DiaryViewLastSelectedMonth;
    // Filling the tree and restoring the selection must not count as a choice, so the tree's
    // signals are held back until the function ends.
    const QSignalBlocker blocker(tvDateRange);
    tvDateRange->setUpdatesEnabled(false);
    tvDateRange->clear();
    QTreeWidgetItem* selected = nullptr;
    QTreeWidgetItem* root
        = NewNode(tvDateRange->invisibleRootItem(), TDiaryDateRanges::KindNodeData(ddrkAll));
    if (storedKind == ddrkAll)
        selected = root;
    for (const TDiaryDateRangeKind kind : kDiaryRangeKinds) {
        QTreeWidgetItem* node = NewNode(root, TDiaryDateRanges::KindNodeData(kind));
        if (kind == storedKind)
            selected = node;
    }
    QTreeWidgetItem* yearNode = nullptr;
    // A year node starts whenever the year differs from the one before, so the pairs of a year
    // have to come together. (2023, 11), (2023, 12), (2024, 1) give 2023 with two months and 2024
    // with one.
    for (const TYearMonthPair& pair : TDiaryGateway::GetYearMonthPairs()) {
        if (yearNode == nullptr || TDiaryDateRanges::YearOf(DateNodeData(yearNode)) != pair.Year) {
            yearNode = NewNode(root, TDiaryDateRanges::YearNodeData(pair.Year));
            if (storedKind == ddrkNone && storedYear == pair.Year && storedMonth == 0)
                selected = yearNode;
        }
        QTreeWidgetItem* monthNode
            = NewNode(yearNode, TDiaryDateRanges::MonthNodeData(pair.Year, pair.Month));
        if (storedKind == ddrkNone && storedYear == pair.Year && storedMonth == pair.Month)
            selected = monthNode;
    }
    // The stored year or month may no longer have a node; the root, which stands for all entries,
    // then takes its place.
    if (selected == nullptr)
        selected = root;
    root->setExpanded(true);
    tvDateRange->setCurrentItem(selected);
    selected->setSelected(true);
    tvDateRange->scrollToItem(selected);
    tvDateRange->setUpdatesEnabled(true);
    // Gives Reselect a node to return to before the first choice is made.
    lastSelectedNode_ = selected;
}

// Walks the tree from top to bottom, remembering the last date node before the wanted month and
// the first one after it. These two neighbours tell whether the year exists and where the month
// goes. A month already present ends the walk with no change.
void TDiaryDateViewNavigatorFrame::EnsureMonthNode(int year, int month)
{
    QTreeWidgetItem* root = tvDateRange->topLevelItem(0);
    QTreeWidgetItem* previous = nullptr;
    QTreeWidgetItem* after = nullptr;
    for (QTreeWidgetItemIterator it(tvDateRange); *it != nullptr; ++it) {
        const int data = DateNodeData(*it);
        if (TDiaryDateRanges::IsKindNode(data))
            continue;
        if (data == TDiaryDateRanges::MonthNodeData(year, month))
            return;
        if (DateNodeSortsAfter(data, year, month)) {
            after = *it;
            break;
        }
        previous = *it;
    }
    const int monthData = TDiaryDateRanges::MonthNodeData(year, month);
    const int yearData = TDiaryDateRanges::YearNodeData(year);
    // With January and May 2024 in the tree, March 2024 stops at May and goes in at index 1, in
    // front of it.
    if (after != nullptr && TDiaryDateRanges::YearOf(DateNodeData(after)) == year) {
        // The first later month of the same year.
        QTreeWidgetItem* yearNode = after->parent();
        NewNode(yearNode, monthData, yearNode->indexOfChild(after));
    } else if (after != nullptr && previous != nullptr
        && TDiaryDateRanges::YearOf(DateNodeData(previous)) == year) {
        // The month becomes the last of a year that is followed by a later one, such as December
        // 2023 between November 2023 and the node of 2024. previous is either the year's node,
        // directly below the root, or one of its months.
        QTreeWidgetItem* yearNode = previous->parent() == root ? previous : previous->parent();
        NewNode(yearNode, monthData);
    } else if (after != nullptr) {
        // after is a later year's node: the new year goes in front of it.
        NewNode(NewNode(root, yearData, root->indexOfChild(after)), monthData);
    } else {
        // Nothing later exists, so the month goes to the end. Its year may be there already, as
        // for February 2024 after January 2024.
        QTreeWidgetItem* yearNode = TTreeViewUtils::FindNodeByData(tvDateRange, yearData);
        NewNode(yearNode ? yearNode : NewNode(root, yearData), monthData);
    }
}

QTreeWidgetItem* TDiaryDateViewNavigatorFrame::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = tvDateRange->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int TDiaryDateViewNavigatorFrame::GetSelectedNodeData() const
{
    const QTreeWidgetItem* node = SelectedNode();
    return node ? DateNodeData(node) : 0;
}

QString TDiaryDateViewNavigatorFrame::GetDateCondition() const
{
    // Without this check the data would be 0, which KindOf rejects with an assertion failure.
    if (SelectedNode() == nullptr)
        return QString();
    // The clock is read on each call, so the ranges that depend on today move on when the
    // condition is next asked for.
    return TDiaryDateRanges::ConditionOf(GetSelectedNodeData(), Clock::Current().Today());
}

// ---- choosing nodes

void TDiaryDateViewNavigatorFrame::NodeChosen()
{
    // The date view may be hidden behind the group view while the tree changes.
    if (TFileOptions::GetInstance()->GetGeneralOptions().DiaryViewKind != dvkDateView)
        return;
    QTreeWidgetItem* node = SelectedNode();
    if (IWorkPageNavigatorListener* listener = GetListener()) {
        leaveRefusedMessage_.clear();
        if (!listener->CanLeaveWorkPage(leaveRefusedMessage_)) {
            // The tree is still reporting its selection change here, so the former node is
            // restored later from the event loop. lastSelectedNode_ still points to it.
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kReselectMessage)));
            return;
        }
        listener->CancelWorkPageEdit();
    }
    TInfoViewBaseForm* page = ListPage();
    if (node == nullptr || page == nullptr)
        return;
    const QString condition = GetDateCondition();
    TUIUtils::RunWithBusyCursor([page, &condition] { page->SetFilter(condition); });
    // Set last, so that a refusal or a missing list page leaves the former node as the one to
    // return to.
    lastSelectedNode_ = node;
}

bool TDiaryDateViewNavigatorFrame::event(QEvent* event)
{
    // 3999 lies in the range Qt leaves to applications, which starts at QEvent::User (1000).
    if (event->type() == QEvent::Type(kReselectMessage)) {
        Reselect();
        return true;
    }
    return TWorkPageNavigatorFrame::event(event);
}

void TDiaryDateViewNavigatorFrame::Reselect()
{
    if (lastSelectedNode_ != nullptr) {
        // Without the blocker, restoring the node would raise the selection signal and ask the
        // page again.
        const QSignalBlocker blocker(tvDateRange);
        tvDateRange->setCurrentItem(lastSelectedNode_);
        lastSelectedNode_->setSelected(true);
        tvDateRange->setFocus();
    }
    // The message comes once the tree is back in place. A refusal without a text restores the node
    // silently.
    if (!leaveRefusedMessage_.isEmpty())
        TMsgBoxUtils::ShowInformation(leaveRefusedMessage_, this);
}

TInfoViewBaseForm* TDiaryDateViewNavigatorFrame::ListPage() const
{
    IWorkPageNavigatorListener* listener = GetListener();
    // The result is also nullptr while the listener's current page is of another class.
    return listener ? qobject_cast<TInfoViewBaseForm*>(listener->GetWorkPage()) : nullptr;
}

// ---- the page

void TDiaryDateViewNavigatorFrame::Activate()
{
    IWorkPageNavigatorListener* listener = GetListener();
    QR_ASSERT(listener != nullptr);
    const TViewFormClass pageClass = FindViewFormClass(TDiary::ClassType());
    QR_ASSERT(bool(pageClass));
    // The cast relies on the form class found for the diary making a TInfoViewBaseForm.
    auto* page = static_cast<TInfoViewBaseForm*>(listener->ShowWorkPage(pageClass.Create));
    if (page->GetInfoTypeID() == NullInteger)
        page->SetInfoTypeID(TDiary::ClassType().GetInfoTypeID());
    const QString condition = GetDateCondition();
    TUIUtils::RunWithBusyCursor([page, &condition] {
        // The page is first set to all entries, and the filter then narrows them to the chosen
        // node.
        page->ShowAll();
        page->SetFilter(condition);
    });
    listener->SetWorkPageCaption(TKoRSStore::GetInstance()->GetDiaryModuleName());
    listener->WorkPageShown();
}

void TDiaryDateViewNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int infoTypeID)
{
    QR_ASSERT(kind == wpkInfo && infoTypeID == TDiary::ClassType().GetInfoTypeID());
    Activate();
}

void TDiaryDateViewNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    kind = wpkInfo;
    infoTypeID = TDiary::ClassType().GetInfoTypeID();
}

// ---- entries and language

void TDiaryDateViewNavigatorFrame::ObjectInserted(TDomainObject& object)
{
    auto* diary = dynamic_cast<TDiary*>(&object);
    QR_ASSERT(diary != nullptr);
    EnsureMonthNode(diary->GetYear(), diary->GetMonth());
}

void TDiaryDateViewNavigatorFrame::ObjectUpdated(TDomainObject& object)
{
    auto* diary = dynamic_cast<TDiary*>(&object);
    QR_ASSERT(diary != nullptr);
    // A changed date can move an entry into a month that has no node yet. An entry flagged as
    // deleted must not bring one in.
    if (!diary->GetDeletedFlag())
        EnsureMonthNode(diary->GetYear(), diary->GetMonth());
}

void TDiaryDateViewNavigatorFrame::LanguageChanged()
{
    // Texts and icons are derived anew from each node's data, so the tree needs no rebuilding and
    // keeps its selection.
    for (QTreeWidgetItemIterator it(tvDateRange); *it != nullptr; ++it)
        ShowDateNode(*it);
    ApplyCustomizeViewLinkFont(lblCustomizeCurrView);
}
