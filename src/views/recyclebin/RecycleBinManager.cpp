/*
 * Empties the recycle bin for one record type or for all the listed ones. Both ways lead to
 * Empty(), which lets the gateway remove the records class by class inside one transaction.
 */
#include "recyclebin/RecycleBinManager.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "qrDomainTransaction.h"
#include "records/InfoClass.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoTypeMgr.h"

const QStringList& TRecycleBinManager::InfoClassNames()
{
    // A record type added here appears in the navigator's tree and is covered by EmptyAll() as
    // well.
    static const QStringList names {QStringLiteral("TContact"), QStringLiteral("TEvent"),
        QStringLiteral("TTask"), QStringLiteral("TDiary"), QStringLiteral("TNote"),
        QStringLiteral("TStickyNote"), QStringLiteral("TPassword"), QStringLiteral("TSoftRegCode"),
        QStringLiteral("TEmailAccount"), QStringLiteral("TFTPAccount"), QStringLiteral("TFavoriteURL")};
    return names;
}

QList<const TInfoClass*> TRecycleBinManager::InfoClasses()
{
    return TInfoTypeMgr::GetInstance()->GetInfoClasses(InfoClassNames());
}

void TRecycleBinManager::EmptyOfType(int infoTypeID)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    QR_ASSERT(infoClass != nullptr);
    Empty({infoClass});
}

void TRecycleBinManager::EmptyAll()
{
    Empty(InfoClasses());
}

void TRecycleBinManager::Empty(const QList<const TInfoClass*>& classes)
{
    // The gateway removes only the link rows of what it removes, and a contact's birthday and
    // anniversary events before the contact, so that the foreign keys hold.
    TDomainTransaction transaction(TKoDataGateway::GetConnection());
    for (const TInfoClass* infoClass : classes)
        TInfoObjectGateway::EmptyRecycleBin(*infoClass);
    // Reached only if no class threw. If the third class fails, the removals of the first two are
    // undone with it.
    transaction.Commit();
}
