/*
 * Opens the contacts associated with a record and clears away what refers to given contacts: their
 * anniversary events and their association rows.
 */
#include "ContactGateway.h"

#include "AssociatedInfoType.h"
#include "InfoType.h"
#include "InfoTypeMgr.h"
#include "InfoTypeTable.h"
#include "qrFormat.h"
#include "qrUtils.h"

namespace
{

// The open file's type ID of events.
int eventTypeID()
{
    // The ID is looked up through the GUID because it belongs to the open file, while the table
    // knows only class name and GUID.
    for (const TInfoTypeRow& row : TInfoTypeTable::Rows()) {
        if (qstrcmp(row.ClassName, "TEvent") == 0) {
            const TInfoType* type = TInfoTypeMgr::GetInstance()->FindByGUID(row.GetGUID());
            QR_ASSERT(type != nullptr);
            return type->GetID();
        }
    }
    QR_ASSERT(false);
    return NullInteger;
}

} // namespace

IDataSetSourcePtr TContactGateway::OpenOfInfo(int infoTypeID, int infoID, TQueryKind kind)
{
    return GetConnection().OpenQuery(TAssociatedInfoTypeUtils::GetSelectSQL(TAssociatedInfoKind::Contact,
                                         QStringLiteral("C_FullName"), infoTypeID, infoID),
        kind);
}

void TContactGateway::DeleteReferencesTo(const QList<int>& contactIDs)
{
    // An empty list would leave nothing between the parentheses of the IN clauses below.
    if (contactIDs.isEmpty())
        return;
    const QString idList = TStrUtils::JoinIntegers(contactIDs, QStringLiteral(","));
    const QList<int> events = ReadIDs(
        Format(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_AnniversaryContactID IN (%s)"), {idList}));
    // Events go through PurgeRows with their type ID, whereas the association rows below are
    // deleted by a plain statement.
    if (!events.isEmpty())
        PurgeRows(eventTypeID(), QStringLiteral("T_Event"), QStringLiteral("C_ID"), events);
    GetConnection().ExecSQL(
        Format(QStringLiteral("DELETE FROM T_InfoContact WHERE C_ContactID IN (%s)"), {idList}));
}
