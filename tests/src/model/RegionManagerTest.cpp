/*
 * Writes a small region file and checks what the region manager reads from it: countries, their
 * states, cities with zip codes, and the country for a language ID. Names are matched without
 * regard to letter case, and lookups that find nothing give empty results, not errors.
 */
#include "contacts/RegionManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Items of a country name its states, and Items of a state are groups of three: city, zip code and
// a third value. Some entries are edge cases: Atlantis is listed without a section, Canada has no
// states and shares LangID 1033 with the United States, and Broken lacks its zip code.
const char* const kRegionFile = R"([Country/Region]
Items=China,United States,Atlantis,Canada

[China]
Country/Region Code=86
LangID=2052
Items=Beijing,Guangdong

[Beijing]
Items=Haidian,100080,x,Chaoyang,100020,y,Broken

[Guangdong]
Items=Guangzhou,510000,z

[United States]
Country/Region Code=1
LangID=1033
Items=Ohio

[Ohio]
Items=Columbus,43085,a

[Canada]
Country/Region Code=1
LangID=1033
Items=

)";

class RegionManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        QFile file(FileName());
        // The file is closed when SetUp returns, which writes its contents out before a manager
        // reads them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kRegionFile);
    }
    QString FileName() const { return FDir.filePath(QStringLiteral("RegionInfo.ini")); }

    QTemporaryDir FDir;
};

TEST_F(RegionManagerTest, ListsCountriesStatesAndCitiesInFileOrder)
{
    TRegionManager regions(FileName());
    EXPECT_EQ(regions.GetCountryNames(), QStringList({"China", "United States", "Atlantis", "Canada"}));
    EXPECT_EQ(regions.GetStateNames("china"), QStringList({"Beijing", "Guangdong"}));
    // Seven parts make two cities; the seventh is ignored.
    EXPECT_EQ(regions.GetCityNames("CHINA", "beijing"), QStringList({"Haidian", "Chaoyang"}));
    EXPECT_EQ(regions.GetCityNames("China", "Nowhere"), QStringList());
    EXPECT_EQ(regions.GetStateNames("Nowhere"), QStringList());
    EXPECT_EQ(regions.GetStateNames("Canada"), QStringList());
}

TEST_F(RegionManagerTest, FindsZipCodesIgnoringLetterCase)
{
    TRegionManager regions(FileName());
    // Ohio has a section with Columbus in it, but it is not among the states of China or Atlantis,
    // so those rows find no zip code.
    const struct {
        const char* Country;
        const char* State;
        const char* City;
        const char* Zip;
    } cases[] = {
        {"China", "Beijing", "Chaoyang", "100020"},
        {"china", "BEIJING", "haidian", "100080"},
        {"United States", "Ohio", "Columbus", "43085"},
        {"China", "Beijing", "Broken", ""},
        {"China", "Ohio", "Columbus", ""},
        {"Atlantis", "Ohio", "Columbus", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(regions.GetZipCode(c.Country, c.State, c.City), QString::fromUtf8(c.Zip)) << c.City;
}

TEST_F(RegionManagerTest, CountryByLanguageTakesTheFirstInFileOrder)
{
    TRegionManager regions(FileName());
    // Canada has 1033 too but comes later in the file. No country has 1031, which gives an empty
    // name.
    EXPECT_EQ(regions.GetCountryNameByLangID(1033), QStringLiteral("United States"));
    EXPECT_EQ(regions.GetCountryNameByLangID(2052), QStringLiteral("China"));
    EXPECT_EQ(regions.GetCountryNameByLangID(1031), QString());
}

TEST_F(RegionManagerTest, ACountryWithoutASectionHasNoCodeAndNoStates)
{
    TRegionManager regions(FileName());
    TCountryInfo* atlantis = regions.FindCountry("ATLANTIS");
    ASSERT_NE(atlantis, nullptr);
    EXPECT_EQ(atlantis->Code(), QString());
    EXPECT_EQ(atlantis->LangID(), 0);
    EXPECT_EQ(atlantis->GetStateNames(), QStringList());
    // Indexes start at 0 and follow the file order, so this is China.
    EXPECT_EQ(regions.GetCountry(0)->Code(), QStringLiteral("86"));
}

TEST_F(RegionManagerTest, AMissingFileGivesAnEmptyManager)
{
    TRegionManager regions(FDir.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(regions.CountryCount(), 0);
    EXPECT_EQ(regions.GetCountryNames(), QStringList());
    EXPECT_EQ(regions.GetZipCode("China", "Beijing", "Haidian"), QString());
    // 0 is also what a country without a section reports, but here there are no countries to match
    // it.
    EXPECT_EQ(regions.GetCountryNameByLangID(0), QString());
}

} // namespace
