/*
 * Hands the addresses of records to TShellUtils and turns a refused web link into a message box
 * and a false result.
 */
#include "main/InfoLinks.h"

#include "KoMultiLang.h"
#include "dialogs/qrInformationBox.h"
#include "qrFormat.h"
#include "qrShellUtils.h"

bool TInfoLinks::VisitWebPage(const QString& url)
{
    // Only ELinkRefused is handled here; any other exception goes on to the caller.
    try {
        return TShellUtils::ShellOpen(url);
    } catch (const ELinkRefused&) {
        TqrInformationBox::Show(Format(TKoRSStore::GetInstance()->GetLinkRefusedFmt(), {url}));
        return false;
    }
}

bool TInfoLinks::SendEmail(const QString& address)
{
    return TShellUtils::SendMailTo(address);
}
