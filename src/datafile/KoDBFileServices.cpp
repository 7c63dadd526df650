/*
 * Holds one process-wide record of callbacks and a keeper pointer; each setter overwrites its
 * slot, so the last installation wins. Most getters hand back the slot as it stands, leaving the
 * caller to test it and make the call. The status interface differs: its getter runs the provider
 * itself and returns the result.
 */
#include "KoDBFileServices.h"

#include "qrListenerSide.h"

#include <utility>

namespace
{

struct TServices {
    TKoDBFileServices::TStatusShowerProvider statusShower;
    TKoDBFileServices::TAutoBackup autoBackup;
    TKoDBFileServices::TPlainTextOf plainTextOf;
    TKoDBFileServices::TDeletedOccurrencesText deletedOccurrencesText;
    TKoDBFileServices::TPhotosText photosText;
    IKoPasswordStoreKeeper* passwordStoreKeeper = nullptr;
};

TServices& services()
{
    // Built on the first call, so a setter works even when run from another file's static
    // initialisation.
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
    // Tested first, so a muted windows' side means the provider isn't run at all.
    if (!TqrWindowSideMute::Hears(TqrListenerSide::Windows))
        return nullptr;
    // Asked anew on every call, so the result follows the main window; calling an empty
    // std::function would throw std::bad_function_call.
    return services().statusShower ? services().statusShower() : nullptr;
}

void TKoDBFileServices::SetAutoBackup(TAutoBackup backup)
{
    services().autoBackup = std::move(backup);
}

const TKoDBFileServices::TAutoBackup& TKoDBFileServices::GetAutoBackup()
{
    // A reference to the slot, not a copy: a later SetAutoBackup changes what its holder sees.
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

void TKoDBFileServices::SetDeletedOccurrencesText(TDeletedOccurrencesText text)
{
    services().deletedOccurrencesText = std::move(text);
}

const TKoDBFileServices::TDeletedOccurrencesText& TKoDBFileServices::GetDeletedOccurrencesText()
{
    return services().deletedOccurrencesText;
}

void TKoDBFileServices::SetPhotosText(TPhotosText text)
{
    services().photosText = std::move(text);
}

const TKoDBFileServices::TPhotosText& TKoDBFileServices::GetPhotosText()
{
    return services().photosText;
}

void TKoDBFileServices::SetPasswordStoreKeeper(IKoPasswordStoreKeeper* keeper)
{
    // Only the pointer is kept, so the keeper must outlive its use or be removed first.
    services().passwordStoreKeeper = keeper;
}

IKoPasswordStoreKeeper* TKoDBFileServices::GetPasswordStoreKeeper()
{
    return services().passwordStoreKeeper;
}
