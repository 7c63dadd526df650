/*
 * Holds the fixed table of record types and finds rows in it. A row stores its captions as
 * pointers to TKoRSStore getters, not as texts, and Text calls such a getter on the store, so a
 * caption is fetched at the moment it is asked for.
 */
#include "records/InfoTypeTable.h"

#include "KoMultiLang.h"

#include <array>

namespace
{

// Builds a row by pasting the two names onto getter prefixes. Contact and Contacts give
// GetContact, GetContacts, GetMyContacts, GetAllContacts and GetDeletedContacts, so a new type
// needs all five getters in TKoRSStore or the table does not compile.
#define KO_INFO_TYPE_ROW(className, guid, singular, plural)                                                  \
    TInfoTypeRow                                                                                             \
    {                                                                                                        \
        className, guid, &TKoRSStore::Get##singular, &TKoRSStore::Get##plural, &TKoRSStore::GetMy##plural,   \
            &TKoRSStore::GetAll##plural, &TKoRSStore::GetDeleted##plural                                     \
    }

// clang-format off
const std::array kRows {
    KO_INFO_TYPE_ROW("TContact", "{110E1CE1-5702-4992-8160-FE3E9D078F36}", Contact, Contacts),
    KO_INFO_TYPE_ROW("TEvent", "{F5E19E90-33F6-4115-92E6-075576E1DC86}", Event, Events),
    KO_INFO_TYPE_ROW("TTask", "{47666590-780C-470F-B438-15A3C1AA6DCD}", Task, Tasks),
    KO_INFO_TYPE_ROW("TDiary", "{79217745-85A5-4CE2-8D49-4B258413DF85}", Diary, Diaries),
    KO_INFO_TYPE_ROW("TNote", "{F0E23D57-9C71-416C-ACF2-188CD6A1F961}", Note, Notes),
    KO_INFO_TYPE_ROW("TStickyNote", "{47B7F892-2151-4845-91AE-DFC602E2250A}", StickyNote, StickyNotes),
    KO_INFO_TYPE_ROW("TPassword", "{A1120A99-F390-4D3A-A399-873D53A42E07}", Password, Passwords),
    KO_INFO_TYPE_ROW("TSoftRegCode", "{EB6503F3-D358-4BA4-A870-65608EEEDFBB}", SoftRegCode, SoftRegCodes),
    KO_INFO_TYPE_ROW("TEmailAccount", "{522D427E-5C2E-4062-9801-F8527A965D6D}", EmailAccount, EmailAccounts),
    KO_INFO_TYPE_ROW("TFTPAccount", "{51D66487-9855-47B3-9A37-F50D1C048641}", FTPAccount, FTPAccounts),
    KO_INFO_TYPE_ROW("TFavoriteURL", "{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}", FavoriteURL, FavoriteURLs),
};
// clang-format on

#undef KO_INFO_TYPE_ROW

} // namespace

std::span<const TInfoTypeRow> TInfoTypeTable::Rows()
{
    return kRows;
}

const TInfoTypeRow* TInfoTypeTable::FindByGUID(const QUuid& guid)
{
    // Each row's GUID text is parsed again for the comparison, so letter case in the table does
    // not matter.
    for (const TInfoTypeRow& row : kRows) {
        if (row.GetGUID() == guid)
            return &row;
    }
    return nullptr;
}

QString TInfoTypeTable::Text(TInfoTypeRow::TText text)
{
    return (TKoRSStore::GetInstance()->*text)();
}

QUuid TInfoTypeTable::ContactGUID()
{
    // Relies on the contact row being the first in the table; a row put before it would change the
    // answer.
    return kRows.front().GetGUID();
}
