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
        EXPECT_EQ(QString::fromLatin1(row.EnglishText).isEmpty(), key == keyWithEmptyText) << row.Key;
    }
    EXPECT_TRUE(keys.contains(keyWithEmptyText));
}

TEST(TKoRSStore, WithoutLanguageFileEveryGetterGivesItsEnglishText)
{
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
    EXPECT_EQ(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt().split(QStringLiteral("\r\n")),
        QStringList({"File '%0:s' cannot be opened.", "Possible cause(s):", "%1:s"}));
}

TEST(TKoRSStore, CaptionFormatIsFixed)
{
    EXPECT_EQ(TKoRSStore::GetInstance()->GetThreePartCaptionFmt(), QStringLiteral("%0:s - %1:s - %2:s"));
}

TEST(TKoRSStore, SameKeyMayHoldAnotherTextInTheLibraryTable)
{
    EXPECT_EQ(TKoRSStore::GetInstance()->GetInvalidPassword(),
        QStringLiteral("The password is invalid. Please re-enter it."));
    EXPECT_EQ(TqrRSStore::GetInstance()->GetInvalidPassword(), QStringLiteral("Invalid password."));
}
