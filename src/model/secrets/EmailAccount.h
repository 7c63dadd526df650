#pragma once

#include "secrets/PasswordObjectBase.h"

// How the outgoing server is entered, as C_OutgoingAuthenticationType stores it.
enum class TOutgoingAuthenticationType : int { None = 0, Login = 1 };

// An e-mail account with its incoming and outgoing servers. While the outgoing server is the same
// as the incoming one, the incoming user name, password and secure-password setting are copied to it.
class TEmailAccount : public TPasswordObject
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
    QStringList GetProtectedFieldNames() const override;
    // "C_IncomingPassword" in any letter case gives the incoming store, any other name the outgoing one.
    TKoSerializedPasswords& GetPasswordStore(const QString& fieldName) const override;

    QString GetEmailAddress() const;
    QString GetWebmailURL() const;
    TOutgoingAuthenticationType GetOutgoingAuthenticationType() const;
    bool GetOutgoingSameAsIncoming() const;
    void SetOutgoingSameAsIncoming(bool value);
    QString GetIncomingUserName() const;
    void SetIncomingUserName(const QString& value);
    QString GetIncomingPassword() const;
    void SetIncomingPassword(const QString& value);
    bool GetIncomingUseSecurePasswordAuth() const;
    void SetIncomingUseSecurePasswordAuth(bool value);
    QString GetOutgoingUserName() const;
    QString GetOutgoingPassword() const;
    void SetOutgoingPassword(const QString& value);
    bool GetOutgoingUseSecurePasswordAuth() const;

protected:
    void InitNewRecord() override;
    void Initialize() override;

private:
    void CopyUserName();
    void CopyPassword();
    void CopySecurePasswordAuth();
    void SameAsIncomingChanged();
};

// False for a number read from a column that names neither kind.
bool IsValidOutgoingAuthenticationType(TOutgoingAuthenticationType kind);
