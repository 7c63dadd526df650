/*
 * Lists the column groups a find can search, each a caption in the current language with its
 * column names. The general call starts with a group of the table's text columns, asked from the
 * open data file, and for contacts lets TContactFieldGroupInfo append its fixed groups. With
 * withoutDefaults set, neither adds any.
 */
#include "KoFind.h"

#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "qrDomainBase.h"

namespace
{

QStringList columns(const char* names)
{
    // Names are split at the comma and not trimmed, so the lists must not contain blanks.
    return QString::fromLatin1(names).split(QLatin1Char(','));
}

} // namespace

void TFindFieldGroupInfo::GetFindFieldInfos(
    const TDomainClass& domainClass, bool withoutDefaults, TFindFieldInfoDynArray& infos)
{
    // Comes before the early return, so that withoutDefaults gives an empty list and not the
    // caller's old entries.
    infos.clear();
    if (withoutDefaults)
        return;
    const QString textColumns
        = TKoDataGateway::GetConnection().GetFieldNames(domainClass.GetTableName(), TFieldNamesKind::Text);
    // Skipping empty parts gives a table without text columns an empty list, not one empty name.
    infos.append({TKoRSStore::GetInstance()->GetFieldGroupKind_Any(),
        textColumns.split(QLatin1Char(','), Qt::SkipEmptyParts)});
    // The contact version appends without clearing, so the general group stays first.
    if (domainClass.ClassName() == QLatin1String("TContact"))
        TContactFieldGroupInfo::GetFindFieldInfos(withoutDefaults, infos);
}

void TContactFieldGroupInfo::GetFindFieldInfos(bool withoutDefaults, TFindFieldInfoDynArray& infos)
{
    if (withoutDefaults)
        return;
    const TKoRSStore* messages = TKoRSStore::GetInstance();
    infos.append({messages->GetContactFieldGroupKind_Name(),
        columns("C_Title,C_TitleAbbr,C_FullName,C_FullNameAbbr")});
    infos.append({messages->GetContactFieldGroupKind_Company(),
        columns("C_Company,C_WorkPosition,C_Department,C_Office,C_Chief,C_Assistant")});
    infos.append({messages->GetContactFieldGroupKind_Address(),
        columns(
            "C_HomeStreet,C_HomeCity,C_HomeState,C_HomeZipcode,C_HomeCountry,C_BusinessStreet,C_BusinessCity,"
            "C_BusinessState,C_BusinessZipcode,C_BusinessCountry")});
    infos.append({messages->GetContactFieldGroupKind_PhoneOrMobile(),
        columns(
            "C_HomePhone,C_HomePhone2,C_HomePhone3,C_HomePhone4,C_HomeFax,C_BusinessPhone,C_BusinessPhone2,"
            "C_BusinessPhone3,C_BusinessPhone4,C_BusinessFax,C_Mobile,C_Mobile2,C_Mobile3,C_Mobile4,C_PAS,"
            "C_Pager")});
    infos.append({messages->GetContactFieldGroupKind_Email(), columns("C_Email,C_Email2,C_Email3,C_Email4")});
    infos.append(
        {messages->GetContactFieldGroupKind_Webpage(), columns("C_PersonalWebPage,C_BusinessWebPage")});
    infos.append({messages->GetContactFieldGroupKind_IM(), columns("C_IM,C_IM2,C_IM3,C_IM4")});
}
