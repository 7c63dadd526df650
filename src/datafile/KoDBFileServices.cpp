#include "KoDBFileServices.h"

#include <utility>

namespace
{

struct TServices {
    TKoDBFileServices::TStatusShowerProvider statusShower;
    TKoDBFileServices::TAutoBackup autoBackup;
    TKoDBFileServices::TPlainTextOf plainTextOf;
    IKoPasswordStoreKeeper* passwordStoreKeeper = nullptr;
};

TServices& services()
{
    static TServices instance;
    return instance;
}

} // namespace

void TKoDBFileServices::SetStatusShowerProvider(TStatusShowerProvider provider)
{
    services().statusShower = std::move(provider);
}

IAppStatusShower* TKoDBFileServices::GetStatusShower()
{
    return services().statusShower ? services().statusShower() : nullptr;
}

void TKoDBFileServices::SetAutoBackup(TAutoBackup backup)
{
    services().autoBackup = std::move(backup);
}

const TKoDBFileServices::TAutoBackup& TKoDBFileServices::GetAutoBackup()
{
    return services().autoBackup;
}

void TKoDBFileServices::SetPlainTextOf(TPlainTextOf plainTextOf)
{
    services().plainTextOf = std::move(plainTextOf);
}

const TKoDBFileServices::TPlainTextOf& TKoDBFileServices::GetPlainTextOf()
{
    return services().plainTextOf;
}

void TKoDBFileServices::SetPasswordStoreKeeper(IKoPasswordStoreKeeper* keeper)
{
    services().passwordStoreKeeper = keeper;
}

IKoPasswordStoreKeeper* TKoDBFileServices::GetPasswordStoreKeeper()
{
    return services().passwordStoreKeeper;
}
