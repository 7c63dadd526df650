/*
 * Shows the groups and contacts linked to a record and lets the user edit them or open a contact.
 * SetInfoObject moves four handlers from the old record to the new one, and from then on the
 * record's own notifications refresh the texts, the buttons and the contact menu. Edits run
 * through a dialog in EditLinks, whose changes come back by the same handlers. The record is not
 * owned: the frame forgets it when it is destroyed, and detaches from it when the frame goes
 * first.
 */
#include "editors/EditInfoAssociatedInfosFram.h"

#include "Exception.h"
#include "contacts/Contact.h"
#include "contacts/SelectContactsFrm.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "forms/qrHotkeyUtils.h"
#include "groups/SelectFoldersFrm.h"
#include "qrUtils.h"
#include "records/InfoObjectBase.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include <tuple>

TEditInfoAssociatedInfosFrame::TEditInfoAssociatedInfosFrame(QWidget* parent)
    : QWidget(parent)
    , pnlContacts(new QWidget(this))
    , edtContacts(new QLineEdit(pnlContacts))
    , btnContacts(new QPushButton(pnlContacts))
    , pnlFolders(new QWidget(this))
    , edtFolders(new QLineEdit(pnlFolders))
    , btnFolders(new QPushButton(QStringLiteral("&Groups..."), pnlFolders))
    , actContacts(new QAction(QStringLiteral("Contacts&..."), this))
    , pmContacts(new QMenu(this))
{
    setObjectName(QStringLiteral("EditInfoAssociatedInfosFrame"));
    pnlContacts->setObjectName(QStringLiteral("pnlContacts"));
    edtContacts->setObjectName(QStringLiteral("edtContacts"));
    btnContacts->setObjectName(QStringLiteral("btnContacts"));
    pnlFolders->setObjectName(QStringLiteral("pnlFolders"));
    edtFolders->setObjectName(QStringLiteral("edtFolders"));
    btnFolders->setObjectName(QStringLiteral("btnFolders"));
    actContacts->setObjectName(QStringLiteral("actContacts"));
    pmContacts->setObjectName(QStringLiteral("pmContacts"));
    edtContacts->setReadOnly(true);
    edtFolders->setReadOnly(true);
    btnContacts->setText(actContacts->text());

    // The edit's button pops the linked contacts up.
    QAction* dropDown
        = edtContacts->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    dropDown->setObjectName(QStringLiteral("actContactsDropDown"));
    connect(dropDown, &QAction::triggered, this, [this] { PopupContacts(QCursor::pos()); });
    // The edit is read-only, so a double-click on it is free to open the contact menu; see
    // eventFilter.
    edtContacts->installEventFilter(this);

    // The menu has a fixed part, this item and the separator, and below it one item per contact,
    // which RefreshContacts replaces.
    itmContacts = pmContacts->addAction(actContacts->text());
    itmContacts->setObjectName(QStringLiteral("itmContacts"));
    connect(itmContacts, &QAction::triggered, actContacts, &QAction::trigger);
    sepitmContacts = pmContacts->addSeparator();
    sepitmContacts->setObjectName(QStringLiteral("sepitmContacts"));

    connect(actContacts, &QAction::triggered, this, &TEditInfoAssociatedInfosFrame::EditContacts);
    // Button and menu item both go through actContacts, so one enabled state governs the command.
    connect(btnContacts, &QPushButton::clicked, actContacts, &QAction::trigger);
    connect(btnFolders, &QPushButton::clicked, this, &TEditInfoAssociatedInfosFrame::EditFolders);

    for (auto [panel, edit, button] : {std::tuple {pnlContacts, edtContacts, btnContacts},
             std::tuple {pnlFolders, edtFolders, btnFolders}}) {
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(edit, 1);
        row->addWidget(button);
    }
    // The frame has no layout of its own, as ArrangePanels places the panels, so its height has to
    // be claimed by hand.
    setMinimumHeight(btnFolders->sizeHint().height());
    Refresh();
}

TEditInfoAssociatedInfosFrame::~TEditInfoAssociatedInfosFrame()
{
    Attach(false);
}

// Attach works on record_, so the old record must be detached before the member changes. Returning
// early for the same record avoids needless work on the handler lists.
void TEditInfoAssociatedInfosFrame::SetInfoObject(TInfoObject* record)
{
    if (record == record_)
        return;
    Attach(false);
    record_ = record;
    Attach(true);
    Refresh();
}

// Adding and removing build their handlers from the same object and methods, so a removal names
// exactly what was added. Both branches must list the same four; one left behind would call into a
// destroyed frame.
void TEditInfoAssociatedInfosFrame::Attach(bool attach)
{
    if (record_ == nullptr)
        return;
    const TDomainObject::TObjectHandler rowChanged(this, &TEditInfoAssociatedInfosFrame::RecordRowChanged);
    const TDomainObject::TObjectHandler destroyed(this, &TEditInfoAssociatedInfosFrame::RecordDestroyed);
    const TInfoObject::THandler contacts(this, &TEditInfoAssociatedInfosFrame::ContactsChanged);
    const TInfoObject::THandler folders(this, &TEditInfoAssociatedInfosFrame::FoldersChanged);
    if (attach) {
        record_->AddRowChangeHandler(rowChanged);
        record_->AddDestroyHandler(destroyed);
        record_->AddContactsChangeHandler(contacts);
        record_->AddFoldersChangeHandler(folders);
    } else {
        record_->RemoveRowChangeHandler(rowChanged);
        record_->RemoveDestroyHandler(destroyed);
        record_->RemoveContactsChangeHandler(contacts);
        record_->RemoveFoldersChangeHandler(folders);
    }
}

void TEditInfoAssociatedInfosFrame::SetReadOnly(bool value)
{
    readOnly_ = value;
    UpdateButtons();
}

// Hiding a panel does not resize the frame, so the groups panel has to be told to take up or give
// back the space.
void TEditInfoAssociatedInfosFrame::SetContactsShown(bool shown)
{
    pnlContacts->setVisible(shown);
    ArrangePanels();
}

// Each button and menu item holds its own copy of the caption, so changing actContacts alone would
// not reach them.
void TEditInfoAssociatedInfosFrame::RemoveHotkeyMarkers()
{
    for (QAction* action : {actContacts, itmContacts})
        action->setText(THotkeyUtils::RemoveHotkeyMarkers(action->text()));
    for (QPushButton* button : {btnContacts, btnFolders})
        button->setText(THotkeyUtils::RemoveHotkeyMarkers(button->text()));
}

void TEditInfoAssociatedInfosFrame::RecordRowChanged(TDomainObject*)
{
    Refresh();
}

void TEditInfoAssociatedInfosFrame::RecordDestroyed(TDomainObject*)
{
    // The record is going: its handler lists go with it.
    record_ = nullptr;
    Refresh();
}

void TEditInfoAssociatedInfosFrame::ContactsChanged(TInfoObject* record)
{
    QR_ASSERT(record == record_);
    RefreshContacts();
}

void TEditInfoAssociatedInfosFrame::FoldersChanged(TInfoObject* record)
{
    QR_ASSERT(record == record_);
    RefreshFolders();
}

void TEditInfoAssociatedInfosFrame::Refresh()
{
    UpdateButtons();
    RefreshFolders();
    RefreshContacts();
}

// Links can be edited only with a record that has a row and is not read-only. The contact items in
// the menu are not touched, so linked contacts can still be opened in a read-only frame.
void TEditInfoAssociatedInfosFrame::UpdateButtons()
{
    const bool enabled = record_ != nullptr && record_->HasRow() && !readOnly_;
    btnFolders->setEnabled(enabled);
    actContacts->setEnabled(enabled);
    btnContacts->setEnabled(enabled);
}

void TEditInfoAssociatedInfosFrame::RefreshFolders()
{
    const bool shown = record_ != nullptr && record_->HasRow();
    edtFolders->setText(shown ? record_->GetFolders().GetText() : QString());
}

void TEditInfoAssociatedInfosFrame::RefreshContacts()
{
    const bool shown = record_ != nullptr && record_->HasRow();
    edtContacts->setText(shown ? record_->GetContacts().GetText() : QString());
    QList<QAction*> items = pmContacts->actions();
    // Walks a copy of the item list from the end to the separator. With [Contacts, separator, A,
    // B] it removes B, then A, and stops at index 1. Deletion is deferred because a refresh may
    // come while one of these items is still handling its own click.
    for (qsizetype i = items.size() - 1; i >= 0 && items.at(i) != sepitmContacts; --i) {
        pmContacts->removeAction(items.at(i));
        items.at(i)->deleteLater();
    }
    if (!shown)
        return;
    const TInfoContacts& contacts = record_->GetContacts();
    for (int i = 0; i < contacts.Count(); ++i) {
        const TAssociatedInfo* contact = contacts.GetItem(i);
        QAction* item = pmContacts->addAction(contact->Text());
        // The item keeps the number rather than the contact pointer, which may no longer be valid
        // once the list of contacts changes.
        const int id = contact->ID();
        item->setData(id);
        connect(item, &QAction::triggered, this, [this, id] { OpenContact(id); });
    }
}

void TEditInfoAssociatedInfosFrame::EditFolders()
{
    if (btnFolders->isEnabled())
        EditLinks(&TSelectFoldersForm::Execute);
}

void TEditInfoAssociatedInfosFrame::EditContacts()
{
    // itmContacts is never disabled itself, so the state is tested again here.
    if (actContacts->isEnabled())
        EditLinks(&TSelectContactsForm::Execute);
}

// The dialog edits the record directly and answers whether it was accepted. Only with savesAtOnce_
// is the record stored here; otherwise the change waits for the surrounding editor's save. An
// EAbort ends the action silently and is caught first, while other failures from the dialog or the
// save are shown over this window.
void TEditInfoAssociatedInfosFrame::EditLinks(bool (*dialog)(TInfoObject& record, QWidget* owner))
{
    if (record_ == nullptr)
        return;
    try {
        if (dialog(*record_, window()) && savesAtOnce_)
            record_->Save();
    } catch (const EAbort&) {
    } catch (const Exception& error) {
        TMsgBoxUtils::ShowFailure(error, QString(), window());
    }
}

void TEditInfoAssociatedInfosFrame::PopupContacts(const QPoint& at)
{
    pmContacts->popup(at);
}

void TEditInfoAssociatedInfosFrame::OpenContact(int contactID)
{
    TEditInfoBaseForm::EditRecord(qApp->activeWindow(), TContact::ClassType(), contactID, NullInteger);
}

bool TEditInfoAssociatedInfosFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtContacts && event->type() == QEvent::MouseButtonDblClick) {
        // popup() wants screen coordinates, hence the global position. Returning true consumes the
        // double-click, so the edit does not also select a word.
        PopupContacts(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TEditInfoAssociatedInfosFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangePanels();
}

void TEditInfoAssociatedInfosFrame::ArrangePanels()
{
    const int rowHeight = height();
    // isVisibleTo answers as if the frame were shown, so the arrangement is right even before the
    // window appears.
    if (pnlContacts->isVisibleTo(this)) {
        // The contacts get the left half less a gap of 4 pixels, the groups the rest, including an
        // odd pixel: a width of 401 gives 196 for contacts and 201 for groups, starting at 200.
        const int half = width() / 2;
        pnlContacts->setGeometry(0, 0, half - 4, rowHeight);
        pnlFolders->setGeometry(half, 0, width() - half, rowHeight);
    } else {
        pnlFolders->setGeometry(0, 0, width(), rowHeight);
    }
}
