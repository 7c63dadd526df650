#pragma once

#include <QString>

enum class TOutgoingAuthenticationType : int;

// Texts of the password editors and lists.
class TPasswordUtils
{
public:
    // One "*" per character of the text, for password columns of lists.
    static QString GetMaskedText(const QString& text);
    // The localised name of an outgoing authentication kind; an invalid kind is an assertion failure.
    static QString GetOutgoingAuthenticationTypeName(TOutgoingAuthenticationType kind);
    // True for the localised "Require Authentication" in any letter case, or a text containing "Login".
    static bool IsRequireAuthenticationText(const QString& text);
};
