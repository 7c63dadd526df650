/*
 * Shows a short tree of record types above one group navigator and switches that navigator to the
 * type selected in the tree. A selection change runs TypeChosen(), which first asks the listener
 * whether the present page may be left; if not, a posted event puts the selection back on
 * lastTypeNode_. ShowWorkPage() goes through the same path, while the other navigator calls are
 * passed on to the embedded navigator. The functions at the end find the group navigator of a
 * frame and register how the factory builds both kinds of frame.
 */
#include "groups/MultiTypesInfoNavigatorFram.h"

#include "Exception.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "groups/InfoNavigatorFram.h"
#include "main/ImagesFrm.h"
#include "main/NavigatorFactory.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// Each type node holds a plain pointer to its TInfoClass under this role. The node doesn't own the
// object, which must therefore outlive the tree's content.
constexpr int ClassRole = Qt::UserRole;

const TInfoClass* ClassOfNode(const QTreeWidgetItem* node)
{
    // The pointer was stored as const void*, so it has to be read back as exactly that type before
    // the cast. The result is null for a null node.
    return node ? static_cast<const TInfoClass*>(node->data(0, ClassRole).value<const void*>()) : nullptr;
}

} // namespace

TMultiTypesInfoNavigatorFrame::TMultiTypesInfoNavigatorFrame(QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , pnlInfoTypes(new QWidget(this))
    , tvInfoTypes(new QTreeWidget(pnlInfoTypes))
    , navigator_(new TInfoNavigatorFrame(this))
{
    setObjectName(QStringLiteral("MultiTypesInfoNavigatorFrame"));
    pnlInfoTypes->setObjectName(QStringLiteral("pnlInfoTypes"));
    tvInfoTypes->setObjectName(QStringLiteral("tvInfoTypes"));
    tvInfoTypes->setHeaderHidden(true);
    tvInfoTypes->setRootIsDecorated(false);
    tvInfoTypes->setSelectionMode(QAbstractItemView::SingleSelection);
    tvInfoTypes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvInfoTypes->setMouseTracking(true);
    tvInfoTypes->setFrameShape(QFrame::NoFrame);
    tvInfoTypes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tvInfoTypes->setIconSize(TImagesForm::SmallImageSize);
    auto* typesLayout = new QVBoxLayout(pnlInfoTypes);
    typesLayout->setContentsMargins(2, 2, 2, 2);
    typesLayout->addWidget(tvInfoTypes);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlInfoTypes);
    auto* sepBar = new QFrame(this);
    sepBar->setObjectName(QStringLiteral("pnlInfoTypesSepBar"));
    sepBar->setFrameShape(QFrame::HLine);
    sepBar->setFrameShadow(QFrame::Sunken);
    layout->addWidget(sepBar);
    layout->addWidget(navigator_, 1);
    connect(
        tvInfoTypes, &QTreeWidget::itemSelectionChanged, this, &TMultiTypesInfoNavigatorFrame::TypeChosen);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
}

TMultiTypesInfoNavigatorFrame::~TMultiTypesInfoNavigatorFrame()
{
    // The frame registered itself in the constructor and must be taken off the list before it
    // dies, or a later language change would call a destroyed object. The language object may
    // already be gone, hence the null check.
    if (TqrMultiLang* languages = TqrMultiLang::GetInstance(false))
        languages->RemoveLanguageChangeListener(this);
}

QTreeWidget* TMultiTypesInfoNavigatorFrame::TypeTree() const
{
    return tvInfoTypes;
}

void TMultiTypesInfoNavigatorFrame::SetInfoClasses(const QList<const TInfoClass*>& classes)
{
    QR_ASSERT(!classes.isEmpty());
    {
        // Without the blocker, clearing and filling the tree could run TypeChosen() on a
        // half-built list.
        const QSignalBlocker blocker(tvInfoTypes);
        tvInfoTypes->clear();
        // The old nodes were just deleted, so the remembered one must not be used again.
        lastTypeNode_ = nullptr;
        for (const TInfoClass* infoClass : classes) {
            auto* node = new QTreeWidgetItem(tvInfoTypes);
            node->setData(0, ClassRole, QVariant::fromValue(static_cast<const void*>(infoClass)));
            node->setText(0, infoClass->GetInfoPluralCaption());
            if (const TImagesForm* images = TImagesForm::GetInstance())
                node->setIcon(
                    0, images->ilSmallMain().GetIcon(infoClass->GetImageIndex(), infoClass->GetImageIndex()));
        }
    }
    // Done after the blocker is gone, so that the selection signal reaches TypeChosen() and the
    // embedded navigator gets its first type.
    tvInfoTypes->setCurrentItem(tvInfoTypes->topLevelItem(0));
    UpdatePanelHeight();
}

void TMultiTypesInfoNavigatorFrame::SetListener(IWorkPageNavigatorListener* listener)
{
    TWorkPageNavigatorFrame::SetListener(listener);
    // Both need the listener: this frame asks it before a type change, and the embedded navigator
    // has its own reference to it.
    navigator_->SetListener(listener);
}

void TMultiTypesInfoNavigatorFrame::Activate()
{
    navigator_->Activate();
}

void TMultiTypesInfoNavigatorFrame::TypeChosen()
{
    const QList<QTreeWidgetItem*> selected = tvInfoTypes->selectedItems();
    if (selected.isEmpty())
        return;
    IWorkPageNavigatorListener* listener = GetListener();
    if (listener != nullptr) {
        leaveRefusedMessage_.clear();
        if (!listener->CanLeaveWorkPage(leaveRefusedMessage_)) {
            // This code runs inside the tree's own selection signal, so the selection is put back
            // later, from event(), once the tree has finished its change. The message waits in
            // leaveRefusedMessage_ until then.
            QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kReselectMessage)));
            return;
        }
        // An edit is dropped only after the listener agreed to leave the page.
        listener->CancelWorkPageEdit();
    }
    QWidget* window = this->window();
    // Painting stops for the whole window so that the change of type and page shows as one step.
    // Both ways out, normal and by exception, must turn it on again, or the window would stay
    // frozen.
    window->setUpdatesEnabled(false);
    try {
        navigator_->SetInfoTypeID(ClassOfNode(selected.first())->GetInfoTypeID());
        // Without a listener only the type is set; a later Activate() starts the navigator.
        if (listener != nullptr)
            navigator_->Activate();
    } catch (...) {
        window->setUpdatesEnabled(true);
        throw;
    }
    window->setUpdatesEnabled(true);
    // Set last, so a refused change still finds the previous type here.
    lastTypeNode_ = selected.first();
}

bool TMultiTypesInfoNavigatorFrame::event(QEvent* event)
{
    if (event->type() != QEvent::Type(kReselectMessage))
        return TWorkPageNavigatorFrame::event(event);
    if (lastTypeNode_ != nullptr) {
        // Keeps the return to the old type from running TypeChosen() again, which would ask the
        // listener a second time.
        const QSignalBlocker blocker(tvInfoTypes);
        tvInfoTypes->setCurrentItem(lastTypeNode_);
    }
    if (!leaveRefusedMessage_.isEmpty())
        TMsgBoxUtils::ShowInformation(leaveRefusedMessage_, this);
    return true;
}

void TMultiTypesInfoNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int infoTypeID)
{
    QR_ASSERT(kind == wpkInfo);
    for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tvInfoTypes->topLevelItem(i);
        if (ClassOfNode(node)->GetInfoTypeID() != infoTypeID)
            continue;
        // Setting a node that is already selected gives no selection signal, so the page has to be
        // requested directly. In the other case the signal calls TypeChosen().
        if (node->isSelected())
            TypeChosen();
        else
            tvInfoTypes->setCurrentItem(node);
        return;
    }
}

void TMultiTypesInfoNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    navigator_->GetCurrentWorkPage(kind, infoTypeID);
}

void TMultiTypesInfoNavigatorFrame::LanguageChanged()
{
    for (int i = 0; i < tvInfoTypes->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tvInfoTypes->topLevelItem(i);
        node->setText(0, ClassOfNode(node)->GetInfoPluralCaption());
    }
    UpdatePanelHeight();
}

void TMultiTypesInfoNavigatorFrame::UpdatePanelHeight()
{
    const int count = tvInfoTypes->topLevelItemCount();
    const QRect first = tvInfoTypes->visualItemRect(tvInfoTypes->topLevelItem(0));
    // The distance between the tops of two rows includes any gap between them, which the height of
    // one row would miss; with a single row its height has to do.
    const int itemHeight = count > 1
        ? tvInfoTypes->visualItemRect(tvInfoTypes->topLevelItem(1)).top() - first.top()
        : first.height();
    // Falls back on the size hint when the measured height is zero.
    const int rowHeight = itemHeight > 0 ? itemHeight : tvInfoTypes->sizeHintForRow(0);
    const QMargins margins = pnlInfoTypes->layout()->contentsMargins();
    // Makes the panel tall enough for all rows, as its scroll bar is off. With 3 rows of 20, the
    // first at top 1 and margins of 2, the height is 60 + 2 + 4 + 8 = 74.
    pnlInfoTypes->setFixedHeight(
        rowHeight * count + 2 * qMax(first.top(), 0) + margins.top() + margins.bottom() + 8);
}

IInfoNavigator* InfoNavigatorOf(TWorkPageNavigatorFrame* frame)
{
    // This frame isn't an IInfoNavigator itself, so it is tested first and its embedded navigator
    // handed out. A null frame fails both casts and gives nullptr.
    if (auto* multi = qobject_cast<TMultiTypesInfoNavigatorFrame*>(frame))
        return &multi->InfoNavigator();
    // A navigator that embeds a group view answers for it itself.
    return dynamic_cast<IInfoNavigator*>(frame);
}

void RegisterInfoNavigators()
{
    TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkInfo,
        [](const TNavBarPanelInfo& panel, QWidget* owner) -> TWorkPageNavigatorFrame* {
            auto* navigator = new TInfoNavigatorFrame(owner);
            navigator->SetInfoTypeID(InfoTypeIDOfClassName(panel.InfoClassName));
            return navigator;
        });
    TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind::nkMultiTypesInfo,
        [](const TNavBarPanelInfo& panel, QWidget* owner) -> TWorkPageNavigatorFrame* {
            auto* navigator = new TMultiTypesInfoNavigatorFrame(owner);
            QList<const TInfoClass*> classes;
            for (const QString& name : panel.InfoClassNames) {
                const TInfoClass* infoClass
                    = TInfoTypeMgr::GetInstance()->GetInfoClass(InfoTypeIDOfClassName(name));
                // The nodes are read later without a null check, so an unknown class name has to
                // stop here.
                QR_ASSERT(infoClass != nullptr);
                classes.append(infoClass);
            }
            navigator->SetInfoClasses(classes);
            return navigator;
        });
}
