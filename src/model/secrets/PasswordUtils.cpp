/*
 * Supplies masked text and the localised names of outgoing authentication kinds, and recognises
 * such a name when it is given as text.
 */
#include "secrets/PasswordUtils.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "secrets/EmailAccount.h"

QString TPasswordUtils::GetMaskedText(const QString& text)
{
    // The length counts UTF-16 units, so a character outside the basic plane gives two stars;
    // empty text stays empty.
    return QString(text.size(), QLatin1Char('*'));
}

QString TPasswordUtils::GetOutgoingAuthenticationTypeName(TOutgoingAuthenticationType kind)
{
    QR_ASSERT(IsValidOutgoingAuthenticationType(kind));
    const TKoRSStore* messages = TKoRSStore::GetInstance();
    // Every valid kind other than None gets the login text.
    return kind == TOutgoingAuthenticationType::None ? messages->GetOutgoingServerAuthenticationType_None()
                                                     : messages->GetOutgoingServerAuthenticationType_Login();
}

bool TPasswordUtils::IsRequireAuthenticationText(const QString& text)
{
    // The localised text must match as a whole, while "Login" may stand anywhere but only in this
    // letter case.
    return text.compare(
               TKoRSStore::GetInstance()->GetOutgoingServerAuthenticationType_Login(), Qt::CaseInsensitive)
        == 0
        || text.contains(QStringLiteral("Login"));
}
