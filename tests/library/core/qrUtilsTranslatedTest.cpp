/*
 * Checks that texts from a language file replace the built-in English ones, and that an unusable
 * entry falls back to English. The fixture points the one shared language manager at a temporary
 * folder, UseGerman writes a file there and switches to it, and the destructor puts language and
 * folders back for later tests.
 */
#include "TestSupport.h"
#include "qrMultiLang.h"
#include "qrUtils.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{

// The program's language manager switched to a German file for one test, then back to English.
class TranslatedMessages : public ::testing::Test
{
protected:
    TranslatedMessages()
        : lang_(*TqrMultiLang::GetInstance())
        , oldFolder_(lang_.GetLanguageFolder())
        , oldUserFolder_(lang_.GetUserChoiceFolder())
    {
        QDir(dir_.path()).mkpath("Language");
        lang_.SetLanguageFolder(dir_.file("Language"));
        lang_.SetUserChoiceFolder(dir_.file("config"));
    }

    ~TranslatedMessages() override
    {
        // Runs before dir_ is destroyed, so the manager has left the temporary folder by the time
        // it is removed.
        lang_.SetLanguage("English.lng");
        lang_.SetLanguageFolder(oldFolder_);
        lang_.SetUserChoiceFolder(oldUserFolder_);
    }

    void UseGerman(const QByteArray& qrStrings)
    {
        morvallin::test::writeFileBytes(lang_.GetLanguageFilePath("German.lng"),
            "\xEF\xBB\xBF[General]\nLangID=7\n[qrStrings]\n" + qrStrings);
        lang_.SetLanguage("German.lng");
    }

    morvallin::test::TempDir dir_;
    // Must stay declared before the two old folders: members are built in this order and their
    // initializers read through it.
    TqrMultiLang& lang_;
    const QString oldFolder_;
    const QString oldUserFolder_;
};

} // namespace

TEST_F(TranslatedMessages, TranslationsAreUsedAndFaultyOnesFallBackToEnglish)
{
    UseGerman("EndsWithFullStopFmt=%s!\nOrdinalNumber1=1.\nOrdinalNumberFmt=%s.\nYes=Ja\nTrue=Wahr\n");
    EXPECT_EQ(TStrUtils::AppendFullStop("Fertig"), "Fertig!");
    // The number 1 has an entry of its own; 21 goes through the format.
    EXPECT_EQ(TStrUtils::OrdinalNumberText(1), "1.");
    EXPECT_EQ(TStrUtils::OrdinalNumberText(21), "21th") << "%s does not fit an integer: English is used";
    EXPECT_EQ(TqrUtils::BoolToYesNoText(true), "Ja");
    EXPECT_TRUE(TqrUtils::TextToBool("ja"));
    EXPECT_TRUE(TqrUtils::TextToBool("WAHR"));
    EXPECT_TRUE(TqrUtils::TextToBool("yes")) << "the English words count in every language";
}
