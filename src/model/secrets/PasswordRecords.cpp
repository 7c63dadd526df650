/*
 * Defines four record types whose secret column lives in a password store, and registers them
 * together with the e-mail account class. Each ClassType builds one class object from its traits,
 * while GetProtectedFieldNames and GetPasswordStore tell the load and save code which column goes
 * to which store. The getters and setters work on the row in memory, where a load has put the
 * secret; the store changes when the record is saved.
 */
#include "secrets/PasswordRecords.h"

#include "qrMapperRegistry.h"
#include "records/InfoTypeRegistry.h"
#include "secrets/EmailAccount.h"
#include "secrets/PasswordObjectMapperBase.h"
#include "secrets/PasswordRecordClass.h"

namespace
{

const QString passwordColumn = QStringLiteral("C_Password");

// Passed as the AdjustViewSetting trait of TFavoriteURL, which runs it after the inherited
// defaults are set.
void showComment(TGeneralViewSettingRec& setting)
{
    setting.ShowComment = true;
}

} // namespace

const TInfoClass& TPassword::ClassType()
{
    // Built once, at the first call, and shared from then on; the registry and each record's
    // GetDomainClass refer to this same object.
    static const TPasswordRecordClass<TPassword> domainClass(QStringLiteral("TPassword"),
        {"{A1120A99-F390-4D3A-A399-873D53A42E07}", 37, "Ctrl+9", "Shift+Ctrl+P", "C_Title", nullptr,
            {TKoPasswordStoreKind::Passwords}});
    return domainClass;
}

QStringList TPassword::GetProtectedFieldNames() const
{
    return {passwordColumn};
}

TKoSerializedPasswords& TPassword::GetPasswordStore(const QString&) const
{
    // Must be among the kinds given to the class object above: a save writes to this store, but a
    // purge goes through the class's list, so a kind missing there would leave entries behind.
    return PasswordStoreOf(TKoPasswordStoreKind::Passwords);
}

QString TPassword::GetLocation() const
{
    return FieldByName(QStringLiteral("C_Location")).AsString();
}

QString TPassword::GetPassword() const
{
    return FieldByName(passwordColumn).AsString();
}

void TPassword::SetPassword(const QString& value)
{
    // Changes the row only; the mapper moves the text into the store at the next save.
    FieldByName(passwordColumn).SetAsString(value);
}

const TInfoClass& TSoftRegCode::ClassType()
{
    static const TPasswordRecordClass<TSoftRegCode> domainClass(QStringLiteral("TSoftRegCode"),
        {"{EB6503F3-D358-4BA4-A870-65608EEEDFBB}", 46, "", "", "C_SoftwareName", nullptr,
            {TKoPasswordStoreKind::SoftRegCodes}});
    return domainClass;
}

QStringList TSoftRegCode::GetProtectedFieldNames() const
{
    return {QStringLiteral("C_RegCode")};
}

// The field name is ignored because the type has a single protected column. A second one would
// need a choice here and its own store, as a store keeps its text by record ID alone.
TKoSerializedPasswords& TSoftRegCode::GetPasswordStore(const QString&) const
{
    return PasswordStoreOf(TKoPasswordStoreKind::SoftRegCodes);
}

QString TSoftRegCode::GetSoftwareURL() const
{
    return FieldByName(QStringLiteral("C_SoftwareURL")).AsString();
}

QString TSoftRegCode::GetRegCode() const
{
    return FieldByName(QStringLiteral("C_RegCode")).AsString();
}

void TSoftRegCode::SetRegCode(const QString& value)
{
    FieldByName(QStringLiteral("C_RegCode")).SetAsString(value);
}

const TInfoClass& TFTPAccount::ClassType()
{
    static const TPasswordRecordClass<TFTPAccount> domainClass(QStringLiteral("TFTPAccount"),
        {"{51D66487-9855-47B3-9A37-F50D1C048641}", 48, "", "", "C_Name", nullptr,
            {TKoPasswordStoreKind::FTPAccountPasswords}});
    return domainClass;
}

QStringList TFTPAccount::GetProtectedFieldNames() const
{
    return {passwordColumn};
}

TKoSerializedPasswords& TFTPAccount::GetPasswordStore(const QString&) const
{
    return PasswordStoreOf(TKoPasswordStoreKind::FTPAccountPasswords);
}

int TFTPAccount::GetPort() const
{
    return GetAsInteger(QStringLiteral("C_Port"));
}

void TFTPAccount::SetPort(int value)
{
    SetAsInteger(QStringLiteral("C_Port"), value);
}

QString TFTPAccount::GetPassword() const
{
    return FieldByName(passwordColumn).AsString();
}

void TFTPAccount::SetPassword(const QString& value)
{
    FieldByName(passwordColumn).SetAsString(value);
}

void TFTPAccount::InitNewRecord()
{
    TPasswordObject::InitNewRecord();
    // 21 is the standard FTP control port. It is set after the inherited preset.
    SetPort(21);
}

const TInfoClass& TFavoriteURL::ClassType()
{
    static const TPasswordRecordClass<TFavoriteURL> domainClass(QStringLiteral("TFavoriteURL"),
        {"{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}", 39, "Ctrl+0", "Shift+Ctrl+U", "C_Title", &showComment,
            {TKoPasswordStoreKind::FavoriteURLPasswords}});
    return domainClass;
}

QStringList TFavoriteURL::GetProtectedFieldNames() const
{
    return {passwordColumn};
}

TKoSerializedPasswords& TFavoriteURL::GetPasswordStore(const QString&) const
{
    return PasswordStoreOf(TKoPasswordStoreKind::FavoriteURLPasswords);
}

QString TFavoriteURL::GetTitle() const
{
    return FieldByName(QStringLiteral("C_Title")).AsString();
}

void TFavoriteURL::SetTitle(const QString& value)
{
    FieldByName(QStringLiteral("C_Title")).SetAsString(value);
}

QString TFavoriteURL::GetURL() const
{
    return FieldByName(QStringLiteral("C_URL")).AsString();
}

void TFavoriteURL::SetURL(const QString& value)
{
    FieldByName(QStringLiteral("C_URL")).SetAsString(value);
}

QString TFavoriteURL::GetPassword() const
{
    return FieldByName(passwordColumn).AsString();
}

void TFavoriteURL::SetPassword(const QString& value)
{
    FieldByName(passwordColumn).SetAsString(value);
}

void TFavoriteURL::Initialize()
{
    TPasswordObject::Initialize();
    // Runs URLChanged at each change of the address, except while handlers are disabled.
    AddFieldChangeHandler(QStringLiteral("C_URL"), TFieldChangeHandler(this, &TFavoriteURL::URLChanged));
}

void TFavoriteURL::URLChanged()
{
    const TField& urlField = FieldByName(QStringLiteral("C_URL"));
    const QString url = urlField.AsString();
    const QString title = GetTitle();
    // Typed key by key, the address changes at every key: the title follows while it still shows the
    // address it had.
    const auto shows
        = [&title](const QString& address) { return title.compare(address, Qt::CaseInsensitive) == 0; };
    // Going from "exam" to "examp", a title of "exam" equals the value before the change and
    // becomes "examp". A title of "My page" matches neither address and stays. An empty title
    // takes the new address.
    if (title.isEmpty() || shows(urlField.ValueBeforeChange().toString()) || shows(url))
        SetTitle(url);
}

void RegisterPasswordRecordClasses()
{
    // A new record type with secrets has to be added to this list. It needs this mapper in
    // particular, since the clearing of protected columns before a row is saved happens there.
    for (const TInfoClass* infoClass : {&TPassword::ClassType(), &TSoftRegCode::ClassType(),
             &TEmailAccount::ClassType(), &TFTPAccount::ClassType(), &TFavoriteURL::ClassType()}) {
        TInfoTypeRegistry::RegisterInfoClass(*infoClass);
        TMapperRegistry::RegisterMapper<TPasswordObjectMapper>(*infoClass);
    }
}
