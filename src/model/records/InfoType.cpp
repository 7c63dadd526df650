/*
 * Keeps an information type's record class in step with its GUID column: Initialize looks the
 * class up once and then has the same lookup run again on each change of that column.
 */
#include "records/InfoType.h"

#include "records/InfoTypeRegistry.h"

namespace
{

const QString kInfoTypeGUID = QStringLiteral("C_InfoTypeGUID");

} // namespace

const TDomainClass& TInfoType::ClassType()
{
    static const TDomainClassOf<TInfoType> domainClass(QStringLiteral("TInfoType"));
    return domainClass;
}

QUuid TInfoType::GetInfoTypeGUID() const
{
    return QUuid::fromString(FieldByName(kInfoTypeGUID).AsString());
}

void TInfoType::Initialize()
{
    TDomainObject::Initialize();
    ResolveInfoClass();
    AddFieldChangeHandler(kInfoTypeGUID, TFieldChangeHandler(this, &TInfoType::ResolveInfoClass));
}

void TInfoType::ResolveInfoClass()
{
    infoClass_ = TInfoTypeRegistry::GetInfoClass(GetInfoTypeGUID());
}
