#include "qrMultiLang.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(TqrRSStore, KeysAreUniqueAndEveryRowHasItsEnglishText)
{
    QSet<QString> keys;
    for (const TqrMessage& row : TqrRSStore::Messages()) {
        const QString key = QString::fromLatin1(row.Key);
        EXPECT_FALSE(keys.contains(key)) << "duplicate key " << row.Key;
        keys.insert(key);
        EXPECT_STRNE(row.EnglishText, "") << row.Key;
    }
    // The quoted texts, the engine's locked-file text, the text naming a Jet database, the rich-text
    // editor's find, replace and link texts, the texts of failures told with their details, and the
    // data files' type as file managers name it, the refusal of an attachment's name, and the reasons an
    // attachment does not open.
    EXPECT_EQ(keys.size(), 96);
}

TEST(TqrRSStore, WithoutLanguageFileEveryGetterGivesItsEnglishText)
{
    const struct {
        QString (TqrRSStore::*getter)() const;
        const char* key;
        const char* englishText;
    } getters[] = {
#define QR_GETTER_ROW(key, englishText) {&TqrRSStore::Get##key, #key, englishText},
        QR_RS_STORE_MESSAGES(QR_GETTER_ROW)
#undef QR_GETTER_ROW
    };
    const TqrRSStore* store = TqrRSStore::GetInstance();
    for (const auto& row : getters)
        EXPECT_EQ((store->*row.getter)(), QString::fromLatin1(row.englishText)) << row.key;
}

TEST(TqrRSStore, MessageBoxButtonCaptionsFollowTheButtonKind)
{
    const struct {
        int button;
        const char* caption;
    } cases[] = {
        {-1, ""},
        {0, "&Yes"},
        {1, "&No"},
        {2, "OK"},
        {3, "Cancel"},
        {4, "&Abort"},
        {5, "&Retry"},
        {6, "&Ignore"},
        {7, "&All"},
        {8, "N&o to All"},
        {9, "Yes to &All"},
        {10, "&Help"},
        {11, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TqrRSStore::GetInstance()->GetMsgDlgButtonCaption(c.button), QString::fromLatin1(c.caption))
            << c.button;
}

TEST(TqrRSStore, InstanceExistsOnlyOnceAskedFor)
{
    TqrRSStore* store = TqrRSStore::GetInstance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(TqrRSStore::GetInstance(false), store);
}

TEST(TqrMultiLang, LineBreakTagsBecomeCrLf)
{
    const struct {
        const char* value;
        const char* text;
    } cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a{CrLf}b", "a\r\nb"},
        {"{CrLf}{CrLf}", "\r\n\r\n"},
        {"{crlf}", "{crlf}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            TqrMultiLang::ReplaceLineBreakTags(QString::fromLatin1(c.value)), QString::fromLatin1(c.text))
            << c.value;
}
