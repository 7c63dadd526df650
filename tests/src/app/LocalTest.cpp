/*
 * Writes small INI files under a test language folder and checks what TLocal makes of them:
 * built-in defaults, the values of the chosen language and the fall back to English. The language
 * comes either from Language.ini or from a switch made through TqrMultiLang, which is shared by
 * the whole process. The LocalData fixture therefore resets the folder before and after its tests,
 * and listeners that live on the stack are removed before they go out of scope. The two tests
 * without the fixture put back the global state they touch themselves.
 */
#include "Local.h"

#include "Affiliate.h"
#include "AppLanguageFolder.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using morvallin::test::writeFileBytes;

namespace
{

// GoogleTest builds a new fixture object for each test, so the initialiser of folder_ runs before
// the test body and the files of one test are not read by the next.
class LocalData : public ::testing::Test
{
protected:
    void TearDown() override { ResetAppLanguageFolder(); }

    // Makes the parent folder first, since relative may lie several levels deep, as in
    // English/Holiday/Holiday.ini. This has a side effect the tests use: writing a file below
    // German/ also creates the German folder, and an existing folder is enough for that language
    // to be taken.
    void Write(const QString& relative, const QByteArray& text) const
    {
        const QString path = QDir(folder_).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        writeFileBytes(path, text);
    }
    // QDir::filePath joins without tidying, so a trailing slash in relative stays for comparison
    // with the folder getters, and a ".." stays as well until QDir::cleanPath removes it.
    QString Path(const QString& relative) const { return QDir(folder_).filePath(relative); }

    QString folder_ = ResetAppLanguageFolder();
};

TEST_F(LocalData, MissingFileGivesEveryDefault)
{
    const TLocal local;
    EXPECT_FALSE(local.GetAllowUseAllCalendars());
    EXPECT_EQ(local.GetCompanyName(), QString());
    EXPECT_EQ(local.GetProductName(), QString());
    EXPECT_EQ(local.GetDefaultAbbrArithmetic(), QString());
    EXPECT_EQ(local.GetDefaultSurnameManager(), QString());
    EXPECT_EQ(local.GetDefaultSpareCalendar(), QString());
    EXPECT_EQ(local.GetDefaultCountry(), QString());
    EXPECT_EQ(local.GetDefaultEnterContactNameKind(), 0);
    EXPECT_EQ(local.GetDefaultEnterPartialNameOrder(), 0);
    // The one order whose default is 1; the two numbers above start at 0.
    EXPECT_EQ(local.GetDefaultFullNameOrder(), 1);
    EXPECT_EQ(local.GetDefaultIM1Title(), QStringLiteral("ICQ"));
    EXPECT_EQ(local.GetDefaultIM2Title(), QStringLiteral("AOL Messenger"));
    EXPECT_EQ(local.GetDefaultIM3Title(), QStringLiteral("MSN Messenger"));
    EXPECT_EQ(local.GetDefaultIM4Title(), QStringLiteral("Custom Messenger"));
    EXPECT_TRUE(local.GetSupportsMiddleName());
    EXPECT_EQ(local.GetDefaultFileName(), QStringLiteral("My Information"));
    EXPECT_EQ(local.GetLatestVerInfoFileURL(), QString());
    // These addresses have built-in values. They are checked for being present and not for their
    // text, so a changed address does not break the test. The version file and the news have no
    // built-in address.
    EXPECT_FALSE(local.GetCompanyWebsiteURL().isEmpty());
    EXPECT_FALSE(local.GetProductWebsiteURL().isEmpty());
    EXPECT_FALSE(local.GetSupportEmail().isEmpty());
    EXPECT_EQ(local.GetNewsInfoURL(), QString());
    EXPECT_FALSE(local.GetAllowImportAllHolidays());
}

TEST_F(LocalData, ReadsTheKeysOfTheLanguage)
{
    Write(QStringLiteral("English/Local.ini"),
        "[General]\nAllowUseAllCalendars=1\nProductName=Product\nDefaultFullNameOrder=4\nSupportsMiddleName="
        "0\n"
        "DefaultIM2Title=\n[URL]\nSupportEmail=help@example.org\nLatestVerInfoFileURL=https://example.org/"
        "lvi.txt\n");
    // The holiday permission is read from its own file in the Holiday subfolder, not from
    // Local.ini.
    Write(QStringLiteral("English/Holiday/Holiday.ini"), "[General]\nAllowImportAllHolidays=1\n");
    const TLocal local;
    EXPECT_TRUE(local.GetAllowUseAllCalendars());
    EXPECT_EQ(local.GetProductName(), QStringLiteral("Product"));
    EXPECT_EQ(local.GetDefaultFullNameOrder(), 4);
    EXPECT_FALSE(local.GetSupportsMiddleName());
    // A key that is present but empty counts as an answer: it replaces the built-in "AOL
    // Messenger" with an empty title. A missing key would have kept the default.
    EXPECT_EQ(local.GetDefaultIM2Title(), QString());
    EXPECT_EQ(local.GetSupportEmail(), QStringLiteral("help@example.org"));
    EXPECT_EQ(local.GetLatestVerInfoFileURL(), QStringLiteral("https://example.org/lvi.txt"));
    EXPECT_TRUE(local.GetAllowImportAllHolidays());
}

TEST_F(LocalData, FoldersFollowTheChoiceAndFallBackToEnglish)
{
    Write(QStringLiteral("Language.ini"), "[General]\nLanguage=German\n");
    Write(QStringLiteral("English/Local.ini"), "[General]\nProductName=English product\n");
    const TLocal local;
    // Language.ini asks for German, but no German folder exists yet, so English answers.
    EXPECT_EQ(local.GetLanguageFolder(), Path(QStringLiteral("English/")));
    EXPECT_EQ(local.GetProductName(), QStringLiteral("English product"));

    // The same TLocal object gives the German paths from here on, so the folder is worked out at
    // each call and not kept from construction. Nothing is written into it: the getters below name
    // files and folders that need not exist.
    QDir(folder_).mkdir(QStringLiteral("German"));
    EXPECT_EQ(local.GetLanguageFolder(), Path(QStringLiteral("German/")));
    EXPECT_EQ(local.GetLocalIniFileName(), Path(QStringLiteral("German/Local.ini")));
    EXPECT_EQ(local.GetRegionInfoFileName(), Path(QStringLiteral("German/RegionInfo.ini")));
    EXPECT_EQ(local.GetHolidayFolder(), Path(QStringLiteral("German/Holiday/")));
    EXPECT_EQ(local.GetDefaultImportRuleFolder(), Path(QStringLiteral("German/DefaultImportRule/")));
}

TEST_F(LocalData, SwitchReopensLocalIniBeforeTheWindowsAreTranslated)
{
    Write(QStringLiteral("English/Local.ini"), "[General]\nProductName=English product\n");
    Write(QStringLiteral("German/Local.ini"), "[General]\nProductName=Deutsches Produkt\n");
    const TLocal local;
    // This read makes the object use the English file before the switch, so the later checks fail
    // if it goes on answering from it.
    EXPECT_EQ(local.GetProductName(), QStringLiteral("English product"));

    // A listener told after the switch already reads the new language's data.
    struct Reader : ILanguageChangeListener {
        explicit Reader(const TLocal& local)
            : local(local)
        {
        }
        // Reads during the notification itself. Checking after SetLanguage alone would not show
        // whether TLocal was brought up to date before or after the ordinary listeners were told.
        void LanguageChanged() override { seen = local.GetProductName(); }
        const TLocal& local;
        QString seen;
    } reader(local);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(&reader);
    // The language is named by its .lng file, while its data lie in the folder of the same base
    // name, German.
    TqrMultiLang::GetInstance()->SetLanguage(QStringLiteral("German.lng"));
    TqrMultiLang::GetInstance()->RemoveLanguageChangeListener(&reader);
    EXPECT_EQ(reader.seen, QStringLiteral("Deutsches Produkt"));
    EXPECT_EQ(local.GetProductName(), QStringLiteral("Deutsches Produkt"));
}

TEST_F(LocalData, HelpPageFallsBackToEnglish)
{
    Write(QStringLiteral("Language.ini"), "[General]\nLanguage=English\n");
    const TLocal local;
    // This page is never created. English is the last resort, so its path is returned whether or
    // not the file is there.
    const QString englishPage = Path(QStringLiteral("English/Help/MorvallinPIM.html"));
    EXPECT_EQ(local.GetHelpFileName(), englishPage);
    EXPECT_EQ(local.GetHelpInfoFileName(), Path(QStringLiteral("English/Help/HelpInfo.ini")));

    QDir(folder_).mkdir(QStringLiteral("German"));
    TqrMultiLang::GetInstance()->SetLanguage(QStringLiteral("German.lng"));
    // The German folder exists but holds no help page, so the help falls back by page and not by
    // language folder.
    EXPECT_EQ(local.GetHelpFileName(), englishPage);
    EXPECT_EQ(local.GetHelpInfoFileName(), Path(QStringLiteral("English/Help/HelpInfo.ini")));

    Write(QStringLiteral("German/Help/MorvallinPIM.html"), "<html></html>");
    EXPECT_EQ(local.GetHelpFileName(), Path(QStringLiteral("German/Help/MorvallinPIM.html")));
    // No HelpInfo.ini was written for German either. Its path follows the folder in which the page
    // was found, so page and information stay in one language.
    EXPECT_EQ(local.GetHelpInfoFileName(), Path(QStringLiteral("German/Help/HelpInfo.ini")));
}

TEST_F(LocalData, LinksIniReplacesTheNewsAddress)
{
    Write(QStringLiteral("English/Local.ini"), "[URL]\nNewsInfoURL=https://example.org/news/\n");
    const TLocal local;
    // Links.ini lies one level above the language folder, which is why the expected path has to be
    // cleaned of its "..".
    EXPECT_EQ(TAffiliate::GetLinksIniFileName(), QDir::cleanPath(Path(QStringLiteral("../Links.ini"))));
    EXPECT_EQ(TAffiliate::GetNewsInfoURL(), QString());
    EXPECT_EQ(local.GetNewsInfoURL(), QStringLiteral("https://example.org/news/"));

    writeFileBytes(TAffiliate::GetLinksIniFileName(), "[General]\nNewsInfoURL=\n");
    // An empty address in Links.ini does not replace the one in Local.ini, unlike the empty
    // messenger title above, which does replace its default.
    EXPECT_EQ(local.GetNewsInfoURL(), QStringLiteral("https://example.org/news/"));

    writeFileBytes(
        TAffiliate::GetLinksIniFileName(), "[General]\nNewsInfoURL=https://reseller.example.org/\n");
    EXPECT_EQ(local.GetNewsInfoURL(), QStringLiteral("https://reseller.example.org/"));
}

TEST(TLocal, ChineseAndJapaneseUsersHavePhsNumbers)
{
    const struct {
        QLocale locale;
        bool supportsPHS;
    } cases[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), true},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), true},
        {QLocale(QLocale::German, QLocale::Germany), false},
        {QLocale(QLocale::English, QLocale::UnitedStates), false},
    };
    for (const auto& c : cases) {
        // GetDefaultSupportsPHS takes no argument and answers from the default locale, so each row
        // has to install its own first.
        QLocale::setDefault(c.locale);
        EXPECT_EQ(TLocal::GetDefaultSupportsPHS(), c.supportsPHS) << c.locale.name().toStdString();
    }
    // The default locale belongs to the process; without this line later tests would run with that
    // of the last row.
    QLocale::setDefault(QLocale::c());
}

TEST(TLocal, InstanceRegistersAsEarlyListenerAndLeavesOnDestruction)
{
    ResetAppLanguageFolder();
    int told = 0;
    struct Counter : ILanguageChangeListener {
        explicit Counter(int& told)
            : told(told)
        {
        }
        void LanguageChanged() override { ++told; }
        int& told;
    } counter(told);
    {
        const TLocal local;
        TqrMultiLang::GetInstance()->AddEarlyLanguageChangeListener(&counter);
        TqrMultiLang::GetInstance()->SetLanguage(QStringLiteral("German.lng"));
    }
    // The destroyed instance is no longer told; the switch reaches the other listener only.
    TqrMultiLang::GetInstance()->SetLanguage(QStringLiteral("English.lng"));
    TqrMultiLang::GetInstance()->RemoveEarlyLanguageChangeListener(&counter);
    // One call for the switch to German while the TLocal lived, one for the switch to English
    // after its end. The second also shows that removing the TLocal left the counter registered.
    EXPECT_EQ(told, 2);
    ResetAppLanguageFolder();
}

} // namespace
