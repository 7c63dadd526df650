/*
 * Checks that an exception gives its message both as a QString and as UTF-8 bytes, that a failed
 * assertion reports its place and its expression, and that what Abort throws can also be caught as
 * Exception.
 */
#include "Exception.h"

#include <gtest/gtest.h>

TEST(Exception, CarriesMessageAsTextAndUtf8)
{
    const Exception e(QStringLiteral("Überprüfung fehlgeschlagen"));
    EXPECT_EQ(e.Message(), QStringLiteral("Überprüfung fehlgeschlagen"));
    EXPECT_STREQ(e.what(), "Überprüfung fehlgeschlagen");
}

TEST(Exception, AssertionNamesFileAndLine)
{
    // QR_ASSERT must stay exactly two lines below this one.
    const int assertLine = __LINE__ + 2;
    try {
        QR_ASSERT(1 + 1 == 3);
        FAIL() << "no exception";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.FileName(), QStringLiteral("ExceptionTest.cpp"));
        EXPECT_EQ(e.Line(), assertLine);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("1 + 1 == 3")));
    }
}

TEST(Exception, AbortIsAnException)
{
    EXPECT_THROW(Abort(), EAbort);
    EXPECT_THROW(Abort(), Exception);
}
