/*
 * Checks where the secrets of the password-like records are kept and how long they live. A record
 * takes its secret through a field or setter, saving writes it to a store chosen by kind, and the
 * record's own column stays empty. The tests then compare three views: the object, the row read by
 * SQL, and a store loaded anew from the file. Later tests cover the rules that fill one value from
 * another, such as outgoing mail settings and titles.
 */
#include "secrets/PasswordRecords.h"

#include "KoSerializedPasswordsManager.h"
#include "RecordFile.h"
#include "qrUtils.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoObjectMapperBase.h"
#include "secrets/EmailAccount.h"

namespace morvallin::test
{
namespace
{

class PasswordRecordsTest : public RecordFileTest
{
protected:
    void TearDown() override
    {
        // The shared manager is dropped while the file is still connected, because the base
        // teardown closes it. The next test then starts without this file's secrets.
        TKoSerializedPasswordsManager::FreeInstance();
        RecordFileTest::TearDown();
    }

    // What a fresh load from the file finds in the store, as after reopening it.
    QString StoredSecret(TKoPasswordStoreKind kind, int recordID)
    {
        // This store is separate from the shared manager, so it shows what was written to the file
        // and not what is still held in memory.
        TKoSerializedPasswords store(&connection_, PasswordStoreColumn(kind), QString());
        store.Load(connection_, PasswordStoreColumn(kind));
        return store.GetPassword(recordID);
    }
};

// One record type with one secret column: how to make it, set and read the secret.
struct TSecretCase {
    const char* Name;
    const char* Table;
    const char* Column;
    TKoPasswordStoreKind Kind;
    TDomainPtr<TPasswordObject> (*Create)(int id);
};

// Wraps the typed creation so that every record type fits the one function pointer type of the
// table; the result converts to a pointer to the common base.
template <class T> TDomainPtr<TPasswordObject> create(int id)
{
    return TDomainObject::Create<T>(id);
}

// The e-mail account appears twice because it has two secret columns, each with a store of its
// own. C_Password occurs in several tables, so the column name alone does not tell which store is
// meant.
const TSecretCase secretCases[] {
    {"Password", "T_Password", "C_Password", TKoPasswordStoreKind::Passwords, &create<TPassword>},
    {"SoftRegCode", "T_SoftRegCode", "C_RegCode", TKoPasswordStoreKind::SoftRegCodes, &create<TSoftRegCode>},
    {"EmailIncoming", "T_EmailAccount", "C_IncomingPassword", TKoPasswordStoreKind::EmailIncomingPasswords,
        &create<TEmailAccount>},
    {"EmailOutgoing", "T_EmailAccount", "C_OutgoingPassword", TKoPasswordStoreKind::EmailOutgoingPasswords,
        &create<TEmailAccount>},
    {"FTPAccount", "T_FTPAccount", "C_Password", TKoPasswordStoreKind::FTPAccountPasswords,
        &create<TFTPAccount>},
    {"FavoriteURL", "T_FavoriteURL", "C_Password", TKoPasswordStoreKind::FavoriteURLPasswords,
        &create<TFavoriteURL>},
};

TEST_F(PasswordRecordsTest, SecretsLiveOnlyInTheStoreAndComeBackOnLoad)
{
    for (const TSecretCase& c : secretCases) {
        SCOPED_TRACE(c.Name);
        const QString column = QString::fromLatin1(c.Column);
        const QString secret = QStringLiteral("s3cret-%1").arg(QLatin1String(c.Name));
        auto record = c.Create(NullInteger);
        // A new account copies its incoming values to the outgoing ones. With the link off, the
        // outgoing secret stands by itself.
        if (auto* account = dynamic_cast<TEmailAccount*>(record.get()))
            account->SetOutgoingSameAsIncoming(false);
        record->FieldByName(column).SetAsString(secret);
        record->Save();
        const int id = record->GetID();
        EXPECT_EQ(record->FieldByName(column).AsString(), secret);
        // ValueOf also answers an invalid value when the row is missing; the load below shows that
        // the row is there.
        EXPECT_FALSE(ValueOf(QString::fromLatin1(c.Table), id, column).isValid());
        EXPECT_EQ(StoredSecret(c.Kind, id), secret);

        const auto loaded = c.Create(id);
        EXPECT_EQ(loaded->FieldByName(column).AsString(), secret);
        // Filling in the secret during a load must not count as an edit.
        EXPECT_FALSE(loaded->GetModified());
    }
    // Every secret above starts with the same prefix, so one search through the raw bytes covers
    // all the cases.
    EXPECT_FALSE(readFileBytes(file_).contains("s3cret"));
}

TEST_F(PasswordRecordsTest, AnEmptySecretIsStoredAsAnEmptyEntry)
{
    auto record = TDomainObject::Create<TPassword>(NullInteger);
    record->SetPassword(QStringLiteral("first"));
    record->Save();
    // The second save meets an entry that already holds "first", so the empty text has to replace
    // it and not be skipped.
    record->SetPassword(QString());
    record->Save();
    EXPECT_EQ(StoredSecret(TKoPasswordStoreKind::Passwords, record->GetID()), QString());
    EXPECT_EQ(TDomainObject::Create<TPassword>(record->GetID())->GetPassword(), QString());
}

TEST_F(PasswordRecordsTest, TheRecycleBinKeepsSecretsAndPurgingRemovesThem)
{
    auto kept = TDomainObject::Create<TFavoriteURL>(NullInteger);
    kept->SetURL(QStringLiteral("https://kept.example"));
    kept->SetPassword(QStringLiteral("kept"));
    kept->Save();
    auto gone = TDomainObject::Create<TFavoriteURL>(NullInteger);
    gone->SetURL(QStringLiteral("https://gone.example"));
    gone->SetPassword(QStringLiteral("gone"));
    gone->Save();
    const int goneID = gone->GetID();

    // The first deletion only moves the record to the recycle bin, so its entry in the store has
    // to survive for the restore below.
    TDomainObject::Create<TFavoriteURL>(goneID)->Delete();
    auto restored = TDomainObject::Create<TFavoriteURL>(goneID);
    TInfoObjectMapper::RestoreInfo(*restored);
    EXPECT_EQ(TDomainObject::Create<TFavoriteURL>(goneID)->GetPassword(), QStringLiteral("gone"));

    // Two deletions in a row: the first puts the restored record back into the bin, and the
    // second, on an object loaded from there, removes the row for good.
    TDomainObject::Create<TFavoriteURL>(goneID)->Delete();
    TDomainObject::Create<TFavoriteURL>(goneID)->Delete();
    EXPECT_EQ(CountRows(QStringLiteral("T_FavoriteURL"), QStringLiteral("C_ID = %1").arg(goneID)), 0);
    // A store answers the empty text for an entry that is gone.
    EXPECT_EQ(StoredSecret(TKoPasswordStoreKind::FavoriteURLPasswords, goneID), QString());
    EXPECT_EQ(
        StoredSecret(TKoPasswordStoreKind::FavoriteURLPasswords, kept->GetID()), QStringLiteral("kept"));
}

TEST_F(PasswordRecordsTest, EmptyingTheRecycleBinRemovesTheEntriesOfEveryStore)
{
    auto account = TDomainObject::Create<TEmailAccount>(NullInteger);
    account->SetOutgoingSameAsIncoming(false);
    account->SetIncomingPassword(QStringLiteral("in"));
    account->SetOutgoingPassword(QStringLiteral("out"));
    account->Save();
    const int id = account->GetID();
    auto kept = TDomainObject::Create<TEmailAccount>(NullInteger);
    // This account keeps the default link between the servers, so the one password set here lands
    // in both stores. That is why the outgoing store is expected to hold "kept" as well.
    kept->SetIncomingPassword(QStringLiteral("kept"));
    kept->Save();
    TDomainObject::Create<TEmailAccount>(id)->Delete();

    // The purge works on the whole class without loading the account here, yet it must clear both
    // stores. The account outside the bin is the one row left.
    TInfoObjectGateway::EmptyRecycleBin(TEmailAccount::ClassType());
    EXPECT_EQ(CountRows(QStringLiteral("T_EmailAccount")), 1);
    EXPECT_EQ(StoredSecret(TKoPasswordStoreKind::EmailIncomingPasswords, id), QString());
    EXPECT_EQ(StoredSecret(TKoPasswordStoreKind::EmailOutgoingPasswords, id), QString());
    EXPECT_EQ(
        StoredSecret(TKoPasswordStoreKind::EmailIncomingPasswords, kept->GetID()), QStringLiteral("kept"));
    EXPECT_EQ(
        StoredSecret(TKoPasswordStoreKind::EmailOutgoingPasswords, kept->GetID()), QStringLiteral("kept"));
}

TEST_F(PasswordRecordsTest, ANewEmailAccountCopiesIncomingValuesWhileTheServersAreTheSame)
{
    auto account = TDomainObject::Create<TEmailAccount>(NullInteger);
    EXPECT_EQ(account->GetAsInteger(QStringLiteral("C_IncomingPort")), 110);
    EXPECT_EQ(account->GetAsInteger(QStringLiteral("C_OutgoingPort")), 25);
    EXPECT_EQ(account->GetOutgoingAuthenticationType(), TOutgoingAuthenticationType::None);
    EXPECT_TRUE(account->GetOutgoingSameAsIncoming());

    // While the link is on, each incoming setter passes its value on at once; nothing has been
    // saved at this point.
    account->SetIncomingUserName(QStringLiteral("ann"));
    account->SetIncomingPassword(QStringLiteral("pw1"));
    account->SetIncomingUseSecurePasswordAuth(true);
    EXPECT_EQ(account->GetOutgoingUserName(), QStringLiteral("ann"));
    EXPECT_EQ(account->GetOutgoingPassword(), QStringLiteral("pw1"));
    EXPECT_TRUE(account->GetOutgoingUseSecurePasswordAuth());

    // Switching the link off keeps the values copied so far, so "ann" and "pw1" stay while the
    // incoming side moves on.
    account->SetOutgoingSameAsIncoming(false);
    account->SetIncomingUserName(QStringLiteral("bob"));
    account->SetIncomingPassword(QStringLiteral("pw2"));
    EXPECT_EQ(account->GetOutgoingUserName(), QStringLiteral("ann"));
    EXPECT_EQ(account->GetOutgoingPassword(), QStringLiteral("pw1"));

    // Switching it on again copies the current incoming values at once, without another call to
    // their setters.
    account->SetOutgoingSameAsIncoming(true);
    EXPECT_EQ(account->GetOutgoingUserName(), QStringLiteral("bob"));
    EXPECT_EQ(account->GetOutgoingPassword(), QStringLiteral("pw2"));
}

TEST_F(PasswordRecordsTest, TheAddressFillsATitleThatIsEmptyOrShowsTheAddress)
{
    struct TCase {
        const char* Title;
        const char* URL;
        const char* Expected;
    };
    // The second title equals the address except for case. It counts as showing the address and is
    // replaced by the address as written, while "My bank" is left alone.
    const TCase cases[] {
        {"", "https://a.example", "https://a.example"},
        {"HTTPS://A.EXAMPLE", "https://a.example", "https://a.example"},
        {"My bank", "https://a.example", "My bank"},
    };
    for (const TCase& c : cases) {
        auto url = TDomainObject::Create<TFavoriteURL>(NullInteger);
        url->SetTitle(QString::fromLatin1(c.Title));
        url->SetURL(QString::fromLatin1(c.URL));
        EXPECT_EQ(url->GetTitle(), QString::fromLatin1(c.Expected)) << c.Title;
    }
    // A title that still shows the address it was filled with follows the next one.
    auto url = TDomainObject::Create<TFavoriteURL>(NullInteger);
    url->SetURL(QStringLiteral("https://first.example"));
    // By now the title is the first address, so it still matches the old URL and may be replaced.
    url->SetURL(QStringLiteral("https://second.example"));
    EXPECT_EQ(url->GetTitle(), QStringLiteral("https://second.example"));
}

TEST_F(PasswordRecordsTest, ANewFTPAccountUsesPort21AndNoneLinksContacts)
{
    EXPECT_EQ(TDomainObject::Create<TFTPAccount>(NullInteger)->GetPort(), 21);
    for (const TInfoClass* infoClass : {&TPassword::ClassType(), &TSoftRegCode::ClassType(),
             &TEmailAccount::ClassType(), &TFTPAccount::ClassType(), &TFavoriteURL::ClassType()})
        EXPECT_FALSE(infoClass->CanLinkContacts()) << infoClass->ClassName().toStdString();
}

} // namespace
} // namespace morvallin::test
