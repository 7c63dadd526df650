/*
 * Checks randomly generated passwords by their properties, because no exact text can be expected.
 * Characters are counted by class against four disjoint sets. A table of option sets is drawn
 * repeatedly to check length and required classes, and large batches are pooled to see which
 * characters can occur at all.
 */
#include "qrPasswordGenerator.h"

#include <QSet>

#include <gtest/gtest.h>

namespace
{

// Matching is case-sensitive, which keeps the upper-case and lower-case counts apart.
int CountOf(const QString& text, const QString& characters)
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [&](QChar c) { return characters.contains(c); }));
}

const QString kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const QString kLower = "abcdefghijklmnopqrstuvwxyz";
const QString kDigits = "0123456789";
const QString kSpecial = "!@#$%^&*";

} // namespace

TEST(PasswordGenerator, LengthAndRequiredCharacters)
{
    struct Case {
        const char* name;
        TPasswordGeneratorOptions options;
        int expectedLength;
    };
    // A requested length is raised when the required characters need more room: with every class
    // on and two digits required, 1 upper + 1 lower + 2 digits + 1 special gives 5 although the
    // length asked for is 1.
    const Case cases[] = {
        {"defaults", {}, 8},
        {"only digits, three required, length 2", {2, false, false, true, 3, false, true}, 3},
        {"nothing enabled", {12, false, false, false, 1, false, true}, 0},
        {"every class, length 1", {1, true, true, true, 2, true, false}, 5},
        {"long", {64, true, true, true, 1, true, true}, 64},
        {"digits disabled ignore the minimum", {4, true, false, false, 9, false, true}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One draw could satisfy the checks by luck, so each option set is tried 50 times.
        for (int round = 0; round < 50; ++round) {
            const QString password = TqrPasswordGenerator::GeneratePassword(c.options);
            ASSERT_EQ(password.size(), c.expectedLength) << password.toStdString();
            const auto& o = c.options;
            if (c.expectedLength == 0)
                continue;
            EXPECT_EQ(CountOf(password, kUpper) > 0, o.IncludeUppercase);
            EXPECT_EQ(CountOf(password, kLower) > 0, o.IncludeLowercase);
            EXPECT_EQ(CountOf(password, kSpecial) > 0, o.IncludeSpecialCharacters);
            EXPECT_GE(CountOf(password, kDigits), o.IncludeDigit ? o.MinNumberOfDigits : 0);
            // The four sets share no character, so the sum reaches the password's size only if
            // every character comes from one of them.
            EXPECT_EQ(CountOf(password, kUpper + kLower + kDigits + kSpecial), password.size());
        }
    }
}

TEST(PasswordGenerator, ExclusionLeavesOutLookAlikes)
{
    TPasswordGeneratorOptions options;
    // 20 passwords of 200 give 4000 characters, enough that a permitted letter is practically
    // certain to turn up.
    options.Length = 200;
    QSet<QChar> seen;
    for (const QString& password : TqrPasswordGenerator::GeneratePasswords(options, 20)) {
        EXPECT_EQ(CountOf(password, "01Olo"), 0) << password.toStdString();
        for (const QChar c : password)
            seen.insert(c);
    }
    EXPECT_TRUE(seen.contains('I') && seen.contains('i')) << "I and i are not look-alikes";

    options.ExcludeSimilarCharacters = false;
    QString all;
    for (const QString& password : TqrPasswordGenerator::GeneratePasswords(options, 20))
        all += password;
    EXPECT_GT(CountOf(all, "01Olo"), 0);
}

TEST(PasswordGenerator, ManyPasswords)
{
    EXPECT_TRUE(TqrPasswordGenerator::GeneratePasswords({}, 0).isEmpty());
    const QStringList passwords = TqrPasswordGenerator::GeneratePasswords({}, 10);
    EXPECT_EQ(passwords.size(), 10);
    // Asks only for two different passwords among the ten, so a chance repeat does not fail the
    // test.
    EXPECT_GT(QSet<QString>(passwords.begin(), passwords.end()).size(), 1);
}
