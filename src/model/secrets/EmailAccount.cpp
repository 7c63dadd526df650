/*
 * Describes the e-mail account record and keeps its outgoing login in step with the incoming one.
 * Initialize attaches change handlers to three incoming fields and to the same-as-incoming flag;
 * each handler copies only while that flag is set. The accessors merely read and write fields, so
 * the copying hangs on the field changes and not on which setter is called. The two password
 * fields each have a store of their own, chosen by field name.
 */
#include "secrets/EmailAccount.h"

#include "secrets/PasswordRecordClass.h"

namespace
{

const QString incomingUserName = QStringLiteral("C_IncomingUserName");
const QString incomingPassword = QStringLiteral("C_IncomingPassword");
const QString incomingSecure = QStringLiteral("C_IncomingUseSecurePasswordAuth");
const QString outgoingUserName = QStringLiteral("C_OutgoingUserName");
const QString outgoingPassword = QStringLiteral("C_OutgoingPassword");
const QString outgoingSecure = QStringLiteral("C_OutgoingUseSecurePasswordAuth");
const QString sameAsIncoming = QStringLiteral("C_OutgoingSameAsIncoming");

void showDetails(TGeneralViewSettingRec& setting)
{
    setting.ShowDetails = true;
    setting.ShowDetailsFieldRange = 1;
    setting.DetailsCommentHeightPercent = 50;
}

} // namespace

// GetOutgoingAuthenticationType casts the stored number without a check, so a value such as 2
// reaches the caller as an enum value with no name; this test tells such values apart.
bool IsValidOutgoingAuthenticationType(TOutgoingAuthenticationType kind)
{
    return kind == TOutgoingAuthenticationType::None || kind == TOutgoingAuthenticationType::Login;
}

// The class object is a local static, built on the first call and shared by all later ones, so the
// returned reference stays valid after the call.
const TInfoClass& TEmailAccount::ClassType()
{
    static const TPasswordRecordClass<TEmailAccount> domainClass(QStringLiteral("TEmailAccount"),
        {"{522D427E-5C2E-4062-9801-F8527A965D6D}", 47, "", "", "C_EmailAddress", &showDetails,
            {TKoPasswordStoreKind::EmailIncomingPasswords, TKoPasswordStoreKind::EmailOutgoingPasswords}});
    return domainClass;
}

QStringList TEmailAccount::GetProtectedFieldNames() const
{
    // GetPasswordStore must tell these names apart; a further protected field would need its own
    // branch there, or it would land in the outgoing store.
    return {incomingPassword, outgoingPassword};
}

TKoSerializedPasswords& TEmailAccount::GetPasswordStore(const QString& fieldName) const
{
    return PasswordStoreOf(fieldName.compare(incomingPassword, Qt::CaseInsensitive) == 0
            ? TKoPasswordStoreKind::EmailIncomingPasswords
            : TKoPasswordStoreKind::EmailOutgoingPasswords);
}

QString TEmailAccount::GetEmailAddress() const
{
    return FieldByName(QStringLiteral("C_EmailAddress")).AsString();
}

QString TEmailAccount::GetWebmailURL() const
{
    return FieldByName(QStringLiteral("C_WebmailURL")).AsString();
}

TOutgoingAuthenticationType TEmailAccount::GetOutgoingAuthenticationType() const
{
    return static_cast<TOutgoingAuthenticationType>(
        GetAsInteger(QStringLiteral("C_OutgoingAuthenticationType")));
}

bool TEmailAccount::GetOutgoingSameAsIncoming() const
{
    return FieldByName(sameAsIncoming).AsBoolean();
}

void TEmailAccount::SetOutgoingSameAsIncoming(bool value)
{
    FieldByName(sameAsIncoming).SetAsBoolean(value);
}

QString TEmailAccount::GetIncomingUserName() const
{
    return FieldByName(incomingUserName).AsString();
}

void TEmailAccount::SetIncomingUserName(const QString& value)
{
    FieldByName(incomingUserName).SetAsString(value);
}

QString TEmailAccount::GetIncomingPassword() const
{
    return FieldByName(incomingPassword).AsString();
}

// Once Initialize has run, the change also reaches the outgoing password through CopyPassword
// while the same-as-incoming flag is set.
void TEmailAccount::SetIncomingPassword(const QString& value)
{
    FieldByName(incomingPassword).SetAsString(value);
}

bool TEmailAccount::GetIncomingUseSecurePasswordAuth() const
{
    return FieldByName(incomingSecure).AsBoolean();
}

void TEmailAccount::SetIncomingUseSecurePasswordAuth(bool value)
{
    FieldByName(incomingSecure).SetAsBoolean(value);
}

QString TEmailAccount::GetOutgoingUserName() const
{
    return FieldByName(outgoingUserName).AsString();
}

QString TEmailAccount::GetOutgoingPassword() const
{
    return FieldByName(outgoingPassword).AsString();
}

// No handler watches this field: while the same-as-incoming flag is set, a value written here
// lasts only until the incoming password or the flag changes and CopyPassword replaces it.
void TEmailAccount::SetOutgoingPassword(const QString& value)
{
    FieldByName(outgoingPassword).SetAsString(value);
}

bool TEmailAccount::GetOutgoingUseSecurePasswordAuth() const
{
    return FieldByName(outgoingSecure).AsBoolean();
}

void TEmailAccount::InitNewRecord()
{
    // The base class fills in its defaults first, so the values below win where both set a field.
    TPasswordObject::InitNewRecord();
    SetAsInteger(QStringLiteral("C_IncomingPort"), 110);
    FieldByName(incomingSecure).SetAsBoolean(false);
    FieldByName(QStringLiteral("C_IncomingRequireSSL")).SetAsBoolean(false);
    SetAsInteger(QStringLiteral("C_OutgoingPort"), 25);
    // 0 is TOutgoingAuthenticationType::None.
    SetAsInteger(QStringLiteral("C_OutgoingAuthenticationType"), 0);
    // A new account starts with the outgoing login following the incoming one; both
    // secure-password settings start as false, so they agree from the beginning.
    FieldByName(sameAsIncoming).SetAsBoolean(true);
    FieldByName(outgoingSecure).SetAsBoolean(false);
    FieldByName(QStringLiteral("C_OutgoingRequireSSL")).SetAsBoolean(false);
}

void TEmailAccount::Initialize()
{
    TPasswordObject::Initialize();
    // Each handler is bound to this object and keyed by column name. A further incoming field to
    // be mirrored needs a handler here, a copy method and a call in SameAsIncomingChanged.
    AddFieldChangeHandler(incomingUserName, TFieldChangeHandler(this, &TEmailAccount::CopyUserName));
    AddFieldChangeHandler(incomingPassword, TFieldChangeHandler(this, &TEmailAccount::CopyPassword));
    AddFieldChangeHandler(incomingSecure, TFieldChangeHandler(this, &TEmailAccount::CopySecurePasswordAuth));
    AddFieldChangeHandler(sameAsIncoming, TFieldChangeHandler(this, &TEmailAccount::SameAsIncomingChanged));
}

void TEmailAccount::CopyUserName()
{
    // The flag is read at the moment of the change, so edits made while it is off are not carried
    // over until it is switched on again.
    if (GetOutgoingSameAsIncoming())
        FieldByName(outgoingUserName).SetValue(FieldByName(incomingUserName).Value());
}

void TEmailAccount::CopyPassword()
{
    if (GetOutgoingSameAsIncoming())
        FieldByName(outgoingPassword).SetValue(FieldByName(incomingPassword).Value());
}

void TEmailAccount::CopySecurePasswordAuth()
{
    if (GetOutgoingSameAsIncoming())
        FieldByName(outgoingSecure).SetValue(FieldByName(incomingSecure).Value());
}

void TEmailAccount::SameAsIncomingChanged()
{
    // Runs for a change in either direction. Switching the flag on overwrites all three outgoing
    // values; switching it off makes each copy do nothing, so the outgoing fields keep what was
    // last copied as a starting point.
    CopyUserName();
    CopyPassword();
    CopySecurePasswordAuth();
}
