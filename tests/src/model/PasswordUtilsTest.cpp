/*
 * Checks the text helpers for passwords and outgoing mail authentication: masking, recognising a
 * text that asks for a login, and naming the authentication kinds.
 */
#include "secrets/PasswordUtils.h"

#include "Exception.h"
#include "secrets/EmailAccount.h"

#include <gtest/gtest.h>

namespace
{

TEST(PasswordUtils, MaskedTextHasOneStarPerCharacter)
{
    EXPECT_EQ(TPasswordUtils::GetMaskedText(QStringLiteral("abcdefgh")), QStringLiteral("********"));
    EXPECT_EQ(TPasswordUtils::GetMaskedText(QString()), QString());
}

TEST(PasswordUtils, RequireAuthenticationTexts)
{
    // The two phrases follow different rules. "Require Authentication" matches in any case but not
    // after "Not", whereas "Login" may stand inside a longer text and needs its capital letter.
    const std::pair<const char*, bool> cases[] {{"Require Authentication", true},
        {"REQUIRE authentication", true}, {"Login", true}, {"SMTP Login needed", true}, {"login", false},
        {"Not Require Authentication", false}, {"", false}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TPasswordUtils::IsRequireAuthenticationText(QString::fromLatin1(text)), expected) << text;
}

TEST(PasswordUtils, AuthenticationKindNames)
{
    EXPECT_EQ(TPasswordUtils::GetOutgoingAuthenticationTypeName(TOutgoingAuthenticationType::None),
        QStringLiteral("Not Require Authentication"));
    EXPECT_EQ(TPasswordUtils::GetOutgoingAuthenticationTypeName(TOutgoingAuthenticationType::Login),
        QStringLiteral("Require Authentication"));
    // The value 2 lies just past the two named kinds and must raise an assertion error.
    EXPECT_THROW(
        TPasswordUtils::GetOutgoingAuthenticationTypeName(static_cast<TOutgoingAuthenticationType>(2)),
        EAssertionFailed);
}

} // namespace
