#include "contacts/ContactTypes.h"

#include "Exception.h"

#include <gtest/gtest.h>

namespace
{

TEST(ContactTypes, ListsEveryValueWithItsName)
{
    const struct {
        TOrderItems Items;
        int Count;
        QString Last;
    } cases[] = {
        {TContactTypesUtils::FullNameOrderItems(), 11, QStringLiteral("[First Name][Last Name]")},
        {TContactTypesUtils::TitleOrderItems(), 6, QStringLiteral("Nickname")},
        {TContactTypesUtils::EnterNameKindItems(), 2, QStringLiteral("Enter Full Name")},
        {TContactTypesUtils::PartialNameOrderItems(), 2, QStringLiteral("Enter Last Name, then First Name")},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.Items.size(), c.Count);
        EXPECT_EQ(c.Items.back().Name, c.Last);
        for (int i = 0; i < c.Count; ++i) {
            EXPECT_EQ(TContactTypesUtils::GetOrderFromItems(c.Items, i), i);
            EXPECT_EQ(TContactTypesUtils::IndexOfOrder(c.Items, i), i);
        }
        EXPECT_EQ(TContactTypesUtils::IndexOfOrder(c.Items, c.Count), -1);
    }
    EXPECT_EQ(TContactTypesUtils::GetFullNameOrderName(3),
        QStringLiteral("[Last Name], [First Name] [Middle Name]"));
    EXPECT_EQ(TContactTypesUtils::GetTitleOrderName(3), QStringLiteral("[Full Name], [Company Name]"));
}

TEST(ContactTypes, OrderNameOutOfRangeIsAnAssertionFailure)
{
    EXPECT_THROW(TContactTypesUtils::GetFullNameOrderName(11), EAssertionFailed);
    EXPECT_THROW(TContactTypesUtils::GetTitleOrderName(-1), EAssertionFailed);
    EXPECT_THROW(TContactTypesUtils::GetEnterNameKindName(2), EAssertionFailed);
    EXPECT_THROW(TContactTypesUtils::GetPartialNameOrderName(2), EAssertionFailed);
    EXPECT_EQ(TContactTypesUtils::GetGenderName(2), QString());
    EXPECT_EQ(TContactTypesUtils::GetAddressPartName(4), QStringLiteral("Country/Region"));
    EXPECT_EQ(TContactTypesUtils::GetAddressPartName(5), QString());
}

TEST(ContactTypes, ParsesAndChecksGender)
{
    const struct {
        const char* Text;
        int Gender;
    } cases[] = {{"Male", 0}, {"m", 0}, {"MALE", 0}, {"f", 1}, {"Female", 1}, {"", 2}, {"x", 2}, {"Mx", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TContactTypesUtils::ParseGender(QString::fromUtf8(c.Text)), c.Gender) << c.Text;
    const struct {
        int Value;
        bool Valid;
    } values[] = {{0, true}, {2, true}, {3, false}, {-1, false}, {256, true}, {258, true}, {255, false}};
    for (const auto& v : values)
        EXPECT_EQ(TContactTypesUtils::IsValidGender(v.Value), v.Valid) << v.Value;
}

TEST(EnterAddressOrder, TakesAFullCodeOrFallsBackToTheDefault)
{
    const struct {
        const char* Code;
        bool IsDefault;
    } cases[] = {{"zscar", false}, {"acszr", false}, {"acsz", true}, {"aacsz", true}, {"acszx", true},
        {"", true}, {"acszrr", true}};
    const QString localeDefault = TEnterAddressOrder().GetCode();
    for (const auto& c : cases) {
        const TEnterAddressOrder order(QString::fromLatin1(c.Code));
        EXPECT_EQ(order.IsDefault(), c.IsDefault) << c.Code;
        EXPECT_EQ(order.GetCode(), c.IsDefault ? localeDefault : QString::fromLatin1(c.Code)) << c.Code;
    }
    const TEnterAddressOrder order(QStringLiteral("zscar"));
    EXPECT_EQ(order.GetPart(0), TAddressPart::Zipcode);
    EXPECT_EQ(order.GetPart(4), TAddressPart::Country);
    EXPECT_TRUE(localeDefault == QStringLiteral("acszr") || localeDefault == QStringLiteral("zscar"));
}

} // namespace
