/*
 * Gives access to a category's record type and opens the categories of one record or of one record
 * type. A category row does not name the records that use it, so OpenOfInfo looks for a matching
 * row in T_InfoCategory, while OpenByInfoType compares a field of the category itself.
 */
#include "records/Category.h"

#include "KoDataGatewayBase.h"
#include "qrFormat.h"

namespace
{

const QString kInfoTypeID = QStringLiteral("C_InfoTypeID");

} // namespace

const TDomainClass& TCategory::ClassType()
{
    static const TDomainClassOf<TCategory> domainClass(QStringLiteral("TCategory"));
    return domainClass;
}

int TCategory::GetInfoTypeID() const
{
    return GetAsInteger(kInfoTypeID);
}

void TCategory::SetInfoTypeID(int value)
{
    SetAsInteger(kInfoTypeID, value);
}

IDataSetSourcePtr TCategoryGateway::OpenOfInfo(int infoTypeID, int infoID, TQueryKind kind)
{
    // T_Category.C_ID ties the subquery to the category row being tested, so the condition fits
    // only a query on that table.
    const QString condition
        = Format(QStringLiteral("EXISTS (SELECT C_InfoID FROM T_InfoCategory WHERE C_InfoTypeID "
                                "= %d AND C_InfoID = %d AND C_CategoryID = T_Category.C_ID)"),
            {infoTypeID, infoID});
    return TKoDataGateway::OpenWhere(
        TCategory::ClassType().GetTableName(), condition, kind, QStringLiteral("*"), QString());
}

IDataSetSourcePtr TCategoryGateway::OpenByInfoType(int infoTypeID, TQueryKind kind)
{
    return TKoDataGateway::OpenByForeignKey(
        TCategory::ClassType().GetTableName(), kInfoTypeID, infoTypeID, kind, QStringLiteral("*"));
}
