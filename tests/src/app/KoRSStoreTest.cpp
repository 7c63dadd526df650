/*
 * Checks the program's message table: its keys and English texts, the getters made from it, and
 * how a language file changes it. The library has a table of its own, TqrRSStore, which may use
 * the same keys, so some tests read both to show that they stay apart.
 */
#include "AppLanguageFolder.h"
#include "KoMultiLang.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(TKoRSStore, KeysAreUniqueAndEveryRowHasItsEnglishText)
{
    // The plain diary icon kind has no name of its own in English.
    const QString keyWithEmptyText = QStringLiteral("DiaryIconKind_General");
    QSet<QString> keys;
    for (const TqrMessage& row : TKoRSStore::Messages()) {
        const QString key = QString::fromLatin1(row.Key);
        EXPECT_FALSE(keys.contains(key)) << "duplicate key " << row.Key;
        keys.insert(key);
        // Compares two truth values, so it fails for an unexpected empty text and also if the
        // excepted key gains a text.
        EXPECT_EQ(QString::fromLatin1(row.EnglishText).isEmpty(), key == keyWithEmptyText) << row.Key;
    }
    // Makes sure that the exception above still names an existing row.
    EXPECT_TRUE(keys.contains(keyWithEmptyText));
}

TEST(TKoRSStore, WithoutLanguageFileEveryGetterGivesItsEnglishText)
{
    // The message list macro fills this table, so a new message is tested without a change here.
    const struct {
        QString (TKoRSStore::*getter)() const;
        const char* key;
        const char* englishText;
    } getters[] = {
#define KO_GETTER_ROW(key, englishText) {&TKoRSStore::Get##key, #key, englishText},
        KO_RS_STORE_MESSAGES(KO_GETTER_ROW)
#undef KO_GETTER_ROW
    };
    const TKoRSStore* store = TKoRSStore::GetInstance();
    for (const auto& row : getters)
        EXPECT_EQ((store->*row.getter)(), QString::fromLatin1(row.englishText)) << row.key;
}

TEST(TKoRSStore, TextsKeepTheirLineBreaks)
{
    // Splitting at "\r\n" gives three parts only if both breaks kept their carriage return.
    EXPECT_EQ(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt().split(QStringLiteral("\r\n")),
        QStringList({"File '%0:s' cannot be opened.", "Possible cause(s):", "%1:s"}));
}

TEST(TKoRSStore, SameKeyMayHoldAnotherTextInTheLibraryTable)
{
    EXPECT_EQ(TKoRSStore::GetInstance()->GetInvalidPassword(),
        QStringLiteral("The password is invalid. Please re-enter it."));
    EXPECT_EQ(TqrRSStore::GetInstance()->GetInvalidPassword(), QStringLiteral("Invalid password."));
}

TEST(TKoRSStore, LanguageFileChangesOnlyTheTableOfItsSection)
{
    ResetAppLanguageFolder();
    TqrMultiLang::GetInstance()->SetLanguage(QStringLiteral("German.lng"));
    const TKoRSStore* store = TKoRSStore::GetInstance();
    EXPECT_EQ(
        store->GetInvalidPassword(), QStringLiteral("Das Kennwort ist ungültig. Bitte erneut eingeben."));
    // The library has this key too, and its text must stay English although the German file is
    // loaded.
    EXPECT_EQ(TqrRSStore::GetInstance()->GetInvalidPassword(), QStringLiteral("Invalid password."));
    EXPECT_EQ(store->GetCannotOpenKoDBFileFmt().split(QStringLiteral("\r\n")).size(), 3);
    EXPECT_EQ(store->GetContacts(), QStringLiteral("Kontakte"));
    // Stays English while "Contacts" changes, so a loaded language need not replace every text.
    EXPECT_EQ(store->GetContact(), QStringLiteral("Contact"));
    EXPECT_EQ(store->GetDiaryIconKind_General(), QStringLiteral("Allgemein"));
    EXPECT_EQ(store->GetThreePartCaptionFmt(), QStringLiteral("%0:s - %1:s - %2:s"));
    EXPECT_EQ(TqrRSStore::GetInstance()->GetMsgDlgButtonCaption(9), QStringLiteral("Ja für &alle"));
    // Returns to English for later tests. The store pointer fetched earlier must give the English
    // text again.
    ResetAppLanguageFolder();
    EXPECT_EQ(store->GetContacts(), QStringLiteral("Contacts"));
}
