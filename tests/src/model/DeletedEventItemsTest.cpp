/*
 * Checks the list of deleted occurrences as text, one date-time number per line, and its modified
 * flag. Lists are filled by Add or read from text, then compared by count, by Contains and by the
 * text they give back. The fixture switches the default locale to German, so number formatting
 * that followed the locale would show up as a comma.
 */
#include "events/DeletedEventItems.h"

#include "qrUtils.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace
{

// Days since 30 December 1899, with the time as a fraction: 9 / 24 = 0.375.
constexpr TDateTime kMay3At9 = 45415.375;
constexpr TDateTime kMay10At9 = 45422.375;

// Runs with a default locale that writes a decimal comma, as a German desktop does.
class DeletedEventItemsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(previous_); }

private:
    // Default-constructed with the fixture, before SetUp runs, so it holds the locale that
    // TearDown has to put back.
    QLocale previous_;
};

TEST_F(DeletedEventItemsTest, TextRoundTripsWhateverTheLocale)
{
    TDeletedEventItems items;
    items.Add(kMay3At9);
    items.Add(kMay10At9);
    EXPECT_TRUE(items.IsModified());
    EXPECT_EQ(items.GetText(), QStringLiteral("45415.375\r\n45422.375"));

    const TDeletedEventItems read(items.GetText());
    EXPECT_FALSE(read.IsModified());
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_TRUE(read.Contains(kMay3At9));
    EXPECT_TRUE(read.Contains(kMay10At9));
}

TEST_F(DeletedEventItemsTest, LinesAreRead)
{
    struct Case {
        const char* text;
        int count;
        TDateTime contained;
    };
    const Case cases[] = {
        {"45415.375\r\n45422.375", 2, kMay10At9},
        {"45415.375\n45422.375", 2, kMay10At9},
        {"45415,375\r\n45422,375", 2, kMay10At9}, // written with a decimal comma
        {" 45422.375 ", 1, kMay10At9},
        {"45415.375\r\nnot a date", 2, 0}, // unreadable gives day 0
        {"", 0, NullDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TDeletedEventItems items(QString::fromLatin1(c.text));
        EXPECT_EQ(items.GetCount(), c.count);
        EXPECT_EQ(items.Contains(c.contained), c.count > 0);
    }
}

TEST_F(DeletedEventItemsTest, AddingAndClearingMarkOnlyRealChanges)
{
    TDeletedEventItems items(QStringLiteral("45415.375"));
    // One day has 86400000 milliseconds, so this adds 0.4 of one; the list must take it as a
    // duplicate, whereas a full minute (1 / 1440) is another date-time.
    items.Add(kMay3At9 + 0.4 / 86400000); // the same date-time to within a millisecond
    EXPECT_FALSE(items.IsModified());
    EXPECT_EQ(items.GetCount(), 1);
    EXPECT_FALSE(items.Contains(kMay3At9 + 1.0 / 1440));

    TDeletedEventItems empty;
    empty.Clear();
    EXPECT_FALSE(empty.IsModified());
    items.Clear();
    EXPECT_TRUE(items.IsModified());
    EXPECT_EQ(items.GetText(), QString());
}

} // namespace
