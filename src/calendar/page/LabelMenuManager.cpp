/*
 * Builds the same list of label items in each submenu from the label table and links it to
 * whatever record the getter returns at that moment. The base class does the work, while the
 * subclasses supply the table, the change flag and the options page, and call FillSubmenus from
 * their own constructors. Opening a submenu refreshes its ticks, and clicking an item sets the
 * label and, if so configured, saves it. A change of options with the matching flag rebuilds the
 * items.
 */
#include "page/LabelMenuManager.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "events/EventTaskBase.h"
#include "events/EventTaskLabel.h"
#include "main/OptionsOpener.h"
#include "qrUtils.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace
{

constexpr int BoxSize = 16;

// Labels store Windows colours, blue byte first.
QColor ColorOf(int color)
{
    constexpr int colorNone = 0x1FFFFFFF;
    if (color < 0 || color == kDefaultLabelColor || color == colorNone)
        return QApplication::palette().color(QPalette::Base);
    // The low byte is red: 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void GiveLabel(TEventTaskBase& record, int labelID)
{
    record.EnsureEditing();
    record.SetLabelID(labelID);
}

} // namespace

// The first submenu's parent also becomes the parent of this object and so deletes it along with
// its other children. The empty list is tested here because first() would run before the assertion
// in the body.
TLabelMenuManager::TLabelMenuManager(
    const QList<QMenu*>& submenus, bool saveImmediately, TRecordGetter getRecord)
    : QObject(submenus.isEmpty() ? nullptr : submenus.first()->parent())
    , submenus_(submenus)
    , saveImmediately_(saveImmediately)
    , getRecord_(std::move(getRecord))
{
    QR_ASSERT(!submenus.isEmpty());
    for (QMenu* submenu : submenus_)
        connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { ShowRecordLabel(submenu); });
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TLabelMenuManager::OptionsChanged);
}

TLabelMenuManager::~TLabelMenuManager()
{
    // The manager may be null here, and then there is no listener to remove.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TLabelMenuManager::OptionsChanged);
}

QIcon TLabelMenuManager::ColorBox(int color)
{
    QPixmap box(BoxSize, BoxSize);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setPen(Qt::black);
    painter.setBrush(ColorOf(color));
    // The one-pixel pen adds to the width, so the frame covers pixels 1 to 15 and leaves row and
    // column 0 transparent.
    painter.drawRect(1, 1, BoxSize - 2, BoxSize - 2);
    return QIcon(box);
}

void TLabelMenuManager::FillSubmenus()
{
    // The rows are fetched before the menus are cleared, so if the query throws, the old items
    // remain.
    const IDataSetSourcePtr rows = TKoDataGateway::OpenAll(LabelClass().GetTableName(), TQueryKind::ReadOnly,
        QStringLiteral("C_ID,C_Name,C_Color"), QStringLiteral("C_ID"));
    for (QMenu* submenu : submenus_)
        submenu->clear();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int id = rows->FieldByName(QStringLiteral("C_ID")).AsInteger();
        const QString name = rows->FieldByName(QStringLiteral("C_Name")).AsString();
        const QIcon box = ColorBox(rows->FieldByName(QStringLiteral("C_Color")).AsInteger());
        for (QMenu* submenu : submenus_) {
            QAction* action = submenu->addAction(box, name);
            // The ID kept here is what ShowRecordLabel compares with the record's label.
            action->setData(id);
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, id, submenu] { SetRecordLabel(id, *submenu); });
        }
    }
    // Without an options opener the submenus end with the labels, with no separator or edit item.
    if (!HasOptionsOpener())
        return;
    for (QMenu* submenu : submenus_) {
        submenu->addSeparator();
        QAction* editLabels = submenu->addAction(TKoRSStore::GetInstance()->GetEditLabels());
        editLabels->setObjectName(QStringLiteral("itmEditLabels"));
        connect(editLabels, &QAction::triggered, this,
            [this, submenu] { OpenOptions(OptionsPageIndex(), submenu->parentWidget()); });
    }
}

void TLabelMenuManager::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & RebuildFlag())
        FillSubmenus();
}

void TLabelMenuManager::ShowRecordLabel(QMenu* submenu) const
{
    const TEventTaskBase* record = getRecord_();
    // Without a record all ticks are cleared. The separator and the edit item carry no ID and read
    // as 0, but they are not checkable and show no tick.
    for (QAction* action : submenu->actions())
        action->setChecked(record != nullptr && action->data().toInt() == record->GetLabelID());
}

void TLabelMenuManager::SetRecordLabel(int labelID, const QMenu& submenu)
{
    TEventTaskBase* record = getRecord_();
    // Choosing the label the record already has neither edits nor saves it. The click may have
    // toggled the item's tick, which the next opening of the submenu sets right.
    if (record == nullptr || record->GetLabelID() == labelID)
        return;
    if (!saveImmediately_) {
        GiveLabel(*record, labelID);
        return;
    }
    // The edge of the user's command: a failed save is shown, not thrown into the event loop.
    try {
        if (record->IsEditable()) {
            GiveLabel(*record, labelID);
            record->Save();
            return;
        }
        // The label goes to a separate object made from the same class and ID, so this path leaves
        // the getter's record itself unchanged. The cast to a reference throws if the object is no
        // event or task, and the handler below reports that too.
        TDomainPtr<> copy = record->GetDomainClass().Create(record->GetID(), true);
        auto& editable = dynamic_cast<TEventTaskBase&>(*copy);
        GiveLabel(editable, labelID);
        editable.Save();
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, submenu.title());
    }
}

TEventLabelMenuManager::TEventLabelMenuManager(
    const QList<QMenu*>& submenus, bool saveImmediately, TRecordGetter getRecord)
    : TLabelMenuManager(submenus, saveImmediately, std::move(getRecord))
{
    // Called here and not in the base constructor, where LabelClass would still be pure virtual.
    FillSubmenus();
}

const TDomainClass& TEventLabelMenuManager::LabelClass() const
{
    return TEventLabel::ClassType();
}

TTaskLabelMenuManager::TTaskLabelMenuManager(
    const QList<QMenu*>& submenus, bool saveImmediately, TRecordGetter getRecord)
    : TLabelMenuManager(submenus, saveImmediately, std::move(getRecord))
{
    FillSubmenus();
}

const TDomainClass& TTaskLabelMenuManager::LabelClass() const
{
    return TTaskLabel::ClassType();
}
