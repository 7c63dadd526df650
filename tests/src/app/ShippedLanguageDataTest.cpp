/*
 * Checks the English language files shipped with the program, which are read straight from
 * MORVALLIN_DATA_DIR. One test holds Local.ini to a fixed list of keys and a few values; the other
 * follows the country list of RegionInfo.ini to the section of each country.
 */
#include "qrIniFiles.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

namespace
{

QString EnglishFolderFile(const char* name)
{
    return QDir(QStringLiteral(MORVALLIN_DATA_DIR "/Language/English")).filePath(QString::fromLatin1(name));
}

TEST(ShippedLanguageData, EnglishLocalIniHoldsOnlyKnownKeysAndNoEndpointsYet)
{
    const TIniFile local(EnglishFolderFile("Local.ini"));
    const QSet<QString> generalKeys
        = {"AllowUseAllCalendars", "CompanyName", "ProductName", "DefaultAbbrArithmetic",
            "DefaultSurnameManager", "DefaultSpareCalendar", "DefaultCountry", "DefaultEnterContactNameKind",
            "DefaultEnterPartialNameOrder", "DefaultFullNameOrder", "DefaultIM1Title", "DefaultIM2Title",
            "DefaultIM3Title", "DefaultIM4Title", "SupportsMiddleName", "DefaultFileName"};
    const QSet<QString> urlKeys
        = {"LatestVerInfoFileURL", "CompanyWebsiteURL", "ProductWebsiteURL", "SupportEmail", "NewsInfoURL"};
    // The two sections are compared with their order, so a new section fails until it is added
    // here.
    EXPECT_EQ(local.ReadSections(), QStringList({"General", "URL"}));
    for (const QString& key : local.ReadSection(QStringLiteral("General")))
        EXPECT_TRUE(generalKeys.contains(key)) << key.toStdString();
    for (const QString& key : local.ReadSection(QStringLiteral("URL")))
        EXPECT_TRUE(urlKeys.contains(key)) << key.toStdString();
    EXPECT_EQ(local.ReadString(QStringLiteral("General"), QStringLiteral("ProductName"), {}),
        QStringLiteral("MorvallinPIM"));
    // English users make lunar and other calendars' rules too.
    EXPECT_TRUE(local.ReadBool(QStringLiteral("General"), QStringLiteral("AllowUseAllCalendars"), false));
    // The fallback "x" would be answered for a missing key, so both address keys must be present
    // and empty.
    EXPECT_EQ(local.ReadString(QStringLiteral("URL"), QStringLiteral("NewsInfoURL"), QStringLiteral("x")),
        QString());
    EXPECT_EQ(
        local.ReadString(QStringLiteral("URL"), QStringLiteral("LatestVerInfoFileURL"), QStringLiteral("x")),
        QString());
}

TEST(ShippedLanguageData, EveryCountryOfTheRegionFileHasItsSection)
{
    const TIniFile regions(EnglishFolderFile("RegionInfo.ini"));
    const QStringList countries
        = regions.ReadString(QStringLiteral("Country/Region"), QStringLiteral("Items"), {}).split(u',');
    // Splitting an empty text still gives one empty item, so a missing list fails here.
    EXPECT_GT(countries.size(), 1);
    for (const QString& country : countries) {
        EXPECT_TRUE(regions.SectionExists(country)) << country.toStdString();
        bool isNumber = false;
        // A missing LangID reads as empty text, which toInt rejects, so one check covers both a
        // missing and a malformed number.
        regions.ReadString(country, QStringLiteral("LangID"), {}).toInt(&isNumber);
        EXPECT_TRUE(isNumber) << country.toStdString();
    }
}

} // namespace
