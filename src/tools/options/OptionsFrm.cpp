/*
 * Runs the Options dialog: a tree of page titles on the left and one visible page on the right.
 * The constructor creates and loads the whole set of pages before BuildTree asks them for titles
 * and pictures, and each tree node carries its page index. Selecting a node validates the page
 * being left, then shows the new one; OK and Apply validate the pages, save them and send the
 * joined change flags to the notification manager. Refusals travel as EAbort from a page's
 * Validate and are caught here, so a faulty page stops the move or the saving without ending the
 * dialog.
 */
#include "options/OptionsFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "contacts/Contact.h"
#include "controls/QrPanel.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "events/Event.h"
#include "events/Task.h"
#include "forms/qrUIUtils.h"
#include "main/ImagesFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "main/OptionsOpener.h"
#include "options/CalendarOptionsFram.h"
#include "options/ContactOptionsFram.h"
#include "options/EventTaskLabelOptions.h"
#include "options/FontOptionsFram.h"
#include "options/GeneralOptionsFram.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "secrets/StickyNote.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <exception>

namespace
{

// Posted to the dialog after a refused page change: gives the focus back to the control the page focused.
constexpr QEvent::Type kRestoreFocusEvent = QEvent::Type(1025);

// Carries the control through the event queue. The guarded pointer turns null if the control is
// destroyed before the event is delivered.
class TOptionsRestoreFocusEvent : public QEvent
{
public:
    explicit TOptionsRestoreFocusEvent(QWidget* control)
        : QEvent(kRestoreFocusEvent)
        , Control(control)
    {
    }
    QPointer<QWidget> Control;
};

// Maps a page index to its class. The constructor calls this for every index below PageCount, so a
// new index needs its case here as well.
TOptionsBaseFrame* NewOptionsPage(int index, QWidget* owner)
{
    switch (index) {
    case TOptionsForm::piGeneral:
        return new TGeneralOptionsFrame(owner);
    case TOptionsForm::piPortable:
        return new TPortableOptionsFrame(owner);
    case TOptionsForm::piToday:
        return new TTodayOptionsFrame(owner);
    case TOptionsForm::piCalendar:
        return new TCalendarOptionsFrame(owner);
    case TOptionsForm::piContacts:
        return new TContactOptionsFrame(owner);
    case TOptionsForm::piContactCustomFields:
        return new TContactCustomFieldsOptionsFrame(owner);
    case TOptionsForm::piContactAddressOrder:
        return new TContactAddressOrderOptionsFrame(owner);
    case TOptionsForm::piEvents:
        return new TEventOptionsFrame(owner);
    case TOptionsForm::piTasks:
        return new TTaskOptionsFrame(owner);
    case TOptionsForm::piStickyNotes:
        return new TStickyNoteOptionsFrame(owner);
    case TOptionsForm::piFonts:
        return new TFontOptionsFrame(owner);
    default:
        QR_ASSERT(false);
    }
    return nullptr;
}

// A page's failure to save, told over the dialog.
void ShowSaveFailure(const std::exception_ptr& error, const QString& caption, QWidget* owner)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        TMsgBoxUtils::ShowFailure(failure, caption, owner);
    }
}

} // namespace

// Runs the dialog modally on the stack, so its pages are destroyed on return. The result is true
// only when the dialog was accepted through OK; Apply saves without closing it.
bool TOptionsForm::Execute(int pageIndex, QWidget* control)
{
    TOptionsForm form(TUIUtils::GetDialogOwner(control, true), pageIndex);
    return form.ShowModal() == QDialog::Accepted;
}

bool TOptionsForm::ExecuteForWorkPage(TWorkPageKind kind, int infoTypeID, QWidget* control)
{
    return Execute(PageIndexForWorkPage(kind, infoTypeID), control);
}

// Chooses the page that fits what the user is looking at. Today and the calendar have pages of
// their own; the other kinds are resolved through the class of the record type. With no type
// manager, an unknown type or a class outside the table, the answer is piFonts.
int TOptionsForm::PageIndexForWorkPage(TWorkPageKind kind, int infoTypeID)
{
    switch (kind) {
    case wpkToday:
        return piToday;
    case wpkCalendar:
        return piCalendar;
    case wpkInfo:
    case wpkAdvancedFind:
    case wpkRecycleBin:
        break;
    default:
        QR_ASSERT(false);
    }
    const TInfoTypeMgr* types = TInfoTypeMgr::GetInstance(false);
    const TInfoClass* infoClass = types ? types->GetInfoClass(infoTypeID) : nullptr;
    if (infoClass == nullptr)
        return piFonts;
    const std::pair<const TDomainClass*, int> pages[]
        = {{&TContact::ClassType(), piContacts}, {&TEvent::ClassType(), piEvents},
            {&TTask::ClassType(), piTasks}, {&TStickyNote::ClassType(), piStickyNotes}};
    for (const auto& [domainClass, page] : pages) {
        // Class names are compared for equality, so a class derived from one of these would not
        // match and would get the fonts page.
        if (infoClass->ClassName() == domainClass->ClassName())
            return page;
    }
    return piFonts;
}

TOptionsForm::TOptionsForm(QWidget* owner, int pageIndex)
    : TqrBaseForm(owner)
    , tvOptionsSubType(new QTreeWidget(this))
    , pnlOptionsSubTypeTitle(new TQrPanel(this))
    , lblOptionsSubTypeTitle(new QLabel(pnlOptionsSubTypeTitle))
    , pnlOptionsSubType(new QFrame(this))
    , btnOK(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , btnApply(new QPushButton(QStringLiteral("&Apply"), this))
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Options"));
    const std::pair<const char*, QWidget*> names[]
        = {{"tvOptionsSubType", tvOptionsSubType}, {"pnlOptionsSubTypeTitle", pnlOptionsSubTypeTitle},
            {"lblOptionsSubTypeTitle", lblOptionsSubTypeTitle}, {"pnlOptionsSubType", pnlOptionsSubType},
            {"btnOK", btnOK}, {"btnCancel", btnCancel}, {"btnApply", btnApply}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));

    tvOptionsSubType->setHeaderHidden(true);
    tvOptionsSubType->setRootIsDecorated(false);
    // Top-level nodes never collapse: the tree stays fully expanded.
    tvOptionsSubType->setItemsExpandable(false);
    tvOptionsSubType->setMouseTracking(true);
    tvOptionsSubType->setFixedWidth(170);
    tvOptionsSubType->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (const TImagesForm* images = TImagesForm::GetInstance())
        tvOptionsSubType->setIconSize(images->ilSmallMain().GetSize());

    pnlOptionsSubTypeTitle->SetOffice2003CaptionStyle(true);
    QFont titleFont = font();
    titleFont.setBold(true);
    lblOptionsSubTypeTitle->setFont(titleFont);
    auto* titleLayout = new QHBoxLayout(pnlOptionsSubTypeTitle);
    titleLayout->setContentsMargins(4, 3, 4, 3);
    titleLayout->addWidget(lblOptionsSubTypeTitle);

    auto* pageLayout = new QVBoxLayout(pnlOptionsSubType);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // Pages are created, hidden and loaded at their own index in pages_, which BuildTree and
    // CurrentNodeChanged use for lookup. The explicit hide keeps a page from appearing together
    // with its parent when the dialog opens, and VisiblePage depends on it.
    for (int i = 0; i < PageCount; ++i) {
        pages_[size_t(i)] = NewOptionsPage(i, pnlOptionsSubType);
        pageLayout->addWidget(pages_[size_t(i)]);
        pages_[size_t(i)]->hide();
        pages_[size_t(i)]->Load();
    }

    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnOK, btnCancel, btnApply}) {
        button->setMinimumWidth(80);
        buttons->addWidget(button);
    }
    auto* right = new QVBoxLayout;
    right->addWidget(pnlOptionsSubTypeTitle);
    right->addWidget(pnlOptionsSubType, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(tvOptionsSubType);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // The fixed size constraint makes the dialog follow its layout's size hint, so this minimum
    // keeps a small page from shrinking it.
    pnlOptionsSubType->setMinimumSize(480, 430);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TOptionsForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, &TOptionsForm::ApplyChanges);
    connect(tvOptionsSubType, &QTreeWidget::currentItemChanged, this, &TOptionsForm::CurrentNodeChanged);
    // Undoes any collapse of a top-level node that still happens despite the setting above, such
    // as one made in code.
    connect(tvOptionsSubType, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* node) {
        if (node->parent() == nullptr)
            node->setExpanded(true);
    });

    BuildTree(pageIndex);
}

TOptionsForm::~TOptionsForm() = default;

// Rebuilds the tree and selects the node of pageIndex, or the first top-level node when that page
// has none, as with piPortable outside the portable edition. The pages must already be in pages_.
void TOptionsForm::BuildTree(int pageIndex)
{
    // Clearing and selecting would otherwise emit currentItemChanged while the tree is half built.
    // The one page change that is needed is made by hand at the end.
    const QSignalBlocker blocker(tvOptionsSubType);
    tvOptionsSubType->clear();
    const TImagesForm* images = TImagesForm::GetInstance();
    QTreeWidgetItem* last = nullptr;
    QTreeWidgetItem* selected = nullptr;
    for (int i = 0; i < PageCount; ++i) {
        if (i == piPortable && !TOptions::IsPortableEdition())
            continue;
        QTreeWidgetItem* node = nullptr;
        // Nesting depends on the order of the loop: the portable and custom fields pages go under
        // the node built just before them. The address order page joins the previous node's
        // parent, so directly after the custom fields page it becomes that page's sibling.
        if ((i == piPortable || i == piContactCustomFields) && last)
            node = new QTreeWidgetItem(last);
        else if (i == piContactAddressOrder && last && last->parent())
            node = new QTreeWidgetItem(last->parent());
        else
            node = new QTreeWidgetItem(tvOptionsSubType);
        node->setText(0, pages_[size_t(i)]->GetTitle());
        // The index is stored on the node because a skipped page and the nesting make a node's
        // position differ from its page index.
        node->setData(0, Qt::UserRole, i);
        if (images)
            node->setIcon(0, images->ilSmallMain().GetIcon(pages_[size_t(i)]->GetImageIndex()));
        if (i == pageIndex)
            selected = node;
        last = node;
    }
    tvOptionsSubType->expandAll();
    if (!selected)
        selected = tvOptionsSubType->topLevelItem(0);
    tvOptionsSubType->setCurrentItem(selected);
    // Passing no previous node skips the validation, as no page is being left yet.
    CurrentNodeChanged(selected, nullptr);
}

// Tests the hidden flag and not actual visibility, because children of a dialog that is not yet on
// screen are not visible even when they are meant to show. Null means that no page has been shown
// so far.
TOptionsBaseFrame* TOptionsForm::VisiblePage() const
{
    for (TOptionsBaseFrame* page : pages_) {
        if (!page->isHidden())
            return page;
    }
    return nullptr;
}

// Keeps a single page unhidden, which is the state VisiblePage reads. The others are hidden first
// so that the layout does not have to make room for two pages at once.
void TOptionsForm::ShowPage(TOptionsBaseFrame* page)
{
    for (TOptionsBaseFrame* other : pages_) {
        if (other != page)
            other->hide();
    }
    page->show();
    page->update();
}

void TOptionsForm::CurrentNodeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    // Putting the selection back after a refusal emits this signal again. The flag makes that
    // inner call return at once, so the refused page is not validated a second time.
    if (reselecting_ || current == nullptr)
        return;
    // Leaving a page checks it first; a refusal keeps the page and gives the focus back.
    TOptionsBaseFrame* visible = VisiblePage();
    if (visible && previous) {
        try {
            visible->Validate([this](TOptionsBaseFrame* page) { ShowPage(page); });
        } catch (const EAbort&) {
            reselecting_ = true;
            tvOptionsSubType->setCurrentItem(previous);
            reselecting_ = false;
            // ReportFault has just focused the faulty control, so the focus widget is read now.
            // The event is posted so that the focus is set again after the tree has finished with
            // the click or key that changed the node.
            QCoreApplication::postEvent(this, new TOptionsRestoreFocusEvent(QApplication::focusWidget()));
            return;
        }
    }
    ShowPage(pages_[size_t(current->data(0, Qt::UserRole).toInt())]);
    lblOptionsSubTypeTitle->setText(QLatin1Char(' ') + current->text(0));
}

bool TOptionsForm::event(QEvent* event)
{
    if (event->type() == kRestoreFocusEvent) {
        if (QWidget* control = static_cast<TOptionsRestoreFocusEvent*>(event)->Control)
            control->setFocus();
        return true;
    }
    return TqrBaseForm::event(event);
}

// Works in two passes: every page is validated before any is saved, so a refusal leaves the
// settings unwritten. Returns true only when all pages were saved, which is what lets OK close the
// dialog.
bool TOptionsForm::ApplyChanges()
{
    try {
        for (TOptionsBaseFrame* page : pages_)
            page->Validate([this](TOptionsBaseFrame* shown) { ShowPage(shown); });
    } catch (const EAbort&) {
        return false;
    }
    // The pages that saved before an error keep their changes: the open windows hear of them too.
    TOptionsChangedFlags flags = 0;
    std::exception_ptr error;
    for (TOptionsBaseFrame* page : pages_) {
        try {
            // Flags are joined so that the windows get one notification for the whole run. If the
            // first page returns ocfGeneral and the third throws, ocfGeneral is still announced
            // and the pages after the third are not saved.
            flags |= page->Save();
        } catch (...) {
            error = std::current_exception();
            break;
        }
    }
    // Notification comes before the failure box, so the open windows are up to date while the box
    // waits for an answer.
    if (flags != 0)
        TOptionsNotificationMgr::GetInstance()->Notify(flags);
    if (error) {
        ShowSaveFailure(error, windowTitle(), this);
        return false;
    }
    return true;
}

void TOptionsForm::OkClicked()
{
    // After a refusal or a failed save the dialog stays open, with the user's input still in the
    // controls.
    if (ApplyChanges())
        accept();
}

// Connects the dialog to the program, so callers can reach it through a command or the opener
// functions without including the form. The command opens the page that suits the window's current
// work page.
void RegisterOptionsModule()
{
    TMainCommands::Register(QStringLiteral("actToolsOptions"), [](TMainForm& window) {
        // These starting values stand for Today without a record type, in case the call below
        // leaves them untouched.
        TWorkPageKind kind = wpkToday;
        int infoTypeID = NullInteger;
        window.GetCurrentWorkPage(kind, infoTypeID);
        TOptionsForm::ExecuteForWorkPage(kind, infoTypeID, &window);
        return false;
    });
    SetOptionsOpener(
        [](int pageIndex, QWidget* control) { return TOptionsForm::Execute(pageIndex, control); },
        [](int infoTypeID) { return TOptionsForm::PageIndexForWorkPage(wpkInfo, infoTypeID); });
}
