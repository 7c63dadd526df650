/*
 * Tests editable combo boxes that share stored lists of recent entries. Three boxes are attached,
 * two to the locations and one to the companies, so a value remembered through one box can be
 * checked in its own list, in the neighbour on the same list and in the box on another.
 */
#include "editors/RecentEntryBoxes.h"

#include "AppInfo.h"
#include "ConfigHome.h"
#include "editors/MRUItemsManager.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

QStringList Entries(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries.append(box.itemText(i));
    return entries;
}

class RecentEntryBoxesTest : public testing::Test
{
protected:
    RecentEntryBoxesTest()
    {
        for (QComboBox* box : {&saving_, &other_, &elsewhere_})
            box->setEditable(true);
        // Saved before the boxes are attached, so that the two location boxes start with "Oslo".
        TMRUItemsManager::SaveLocations({QStringLiteral("Oslo")}, true);
        TRecentEntryBoxes::Attach(saving_, TMRUItemsManager::LocationsList);
        TRecentEntryBoxes::Attach(other_, TMRUItemsManager::LocationsList);
        TRecentEntryBoxes::Attach(elsewhere_, TMRUItemsManager::CompaniesList);
    }

    morvallin::test::ConfigHome home_;
    QComboBox saving_;
    QComboBox other_;
    QComboBox elsewhere_;
};

// A value one window saves reaches the drop-down of every box on its list at once; what the other boxes
// hold stays as it was, and Enter alone makes nothing an entry.
TEST_F(RecentEntryBoxesTest, ARememberedValueReachesEveryBoxOnTheListAndLeavesTheirTexts)
{
    EXPECT_EQ(saving_.currentText(), QString());
    EXPECT_EQ(Entries(saving_), QStringList {"Oslo"});
    other_.setEditText(QStringLiteral("Harbour"));
    int otherChanges = 0;
    // Connected after the text is set, so the counter sees only changes caused by Remember.
    QObject::connect(&other_, &QComboBox::editTextChanged, [&otherChanges] { ++otherChanges; });

    QTest::keyClicks(saving_.lineEdit(), QStringLiteral(" Bergen "));
    QTest::keyClick(saving_.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Entries(saving_), QStringList {"Oslo"});
    TRecentEntryBoxes::Remember(saving_);

    const QStringList expected {"Bergen", "Oslo"};
    // The typed " Bergen " is stored without its spaces and ahead of "Oslo", while the box it was
    // typed in keeps the text with the spaces.
    EXPECT_EQ(TMRUItemsManager::LoadLocations(), expected);
    EXPECT_EQ(Entries(saving_), expected);
    EXPECT_EQ(saving_.currentText(), QStringLiteral(" Bergen "));
    EXPECT_EQ(Entries(other_), expected);
    EXPECT_EQ(other_.currentText(), QStringLiteral("Harbour"));
    // "Harbour" is no entry of the list, so refilling the drop-down must not select one either.
    EXPECT_EQ(other_.currentIndex(), -1);
    EXPECT_EQ(otherChanges, 0);
    EXPECT_TRUE(Entries(elsewhere_).isEmpty());
}

TEST_F(RecentEntryBoxesTest, AListThatCannotBeWrittenStaysAsItWas)
{
    // The constructor's save has already made this file, and mkpath cannot create a folder while a
    // file has that name.
    QFile::remove(TAppInfo::GetMRUItemsFolder() + QStringLiteral("Locations.txt"));
    // A folder where the list file belongs cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(TAppInfo::GetMRUItemsFolder() + QStringLiteral("Locations.txt")));
    saving_.setEditText(QStringLiteral("Bergen"));
    EXPECT_NO_THROW(TRecentEntryBoxes::Remember(saving_));
    // The failed write must not reach the other box, which shows no "Bergen".
    EXPECT_EQ(Entries(other_), QStringList {"Oslo"});
}

} // namespace
