/*
 * Fills attachment submenus afresh each time one is about to show, from the record the getter
 * returns at that moment. Nothing is kept between openings, so a change of record or attachments
 * needs no notice.
 */
#include "page/AttachmentMenuManager.h"

#include "Exception.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "qrAttachments.h"
#include "records/InfoObjectBase.h"

#include <QFileInfo>
#include <QMenu>

TAttachmentMenuManager::TAttachmentMenuManager(const QList<QMenu*>& submenus, TRecordGetter getRecord)
    : QObject(submenus.isEmpty() ? nullptr : submenus.first()->parent())
    , getRecord_(std::move(getRecord))
{
    QR_ASSERT(!submenus.isEmpty());
    for (QMenu* submenu : submenus)
        connect(submenu, &QMenu::aboutToShow, this, [this, submenu] { FillSubmenu(submenu); });
}

void TAttachmentMenuManager::FillSubmenu(QMenu* submenu)
{
    submenu->clear();
    const TInfoObject* record = getRecord_();
    if (record == nullptr)
        return;
    TqrAttachmentList attachments;
    attachments.SetText(record->GetAttachments());
    for (int i = 0; i < attachments.GetCount(); ++i) {
        const QString path = attachments.GetFullPath(i);
        QAction* action = submenu->addAction(QFileInfo(path).fileName());
        action->setData(i);
        // Opened as the attachments control opens them: programs and desktop entries are refused, and a
        // refusal or failure is told.
        connect(action, &QAction::triggered, this, [attachments, i, submenu] {
            if (QString failure; !attachments.Open(i, &failure))
                TMsgBoxUtils::ShowWarning(failure, submenu->parentWidget());
        });
    }
}
