/*
 * Checks that each lookup in the mapper registry follows its current state: a mapper registered
 * for a domain class wins over the default, class names match whatever their case, and a later
 * registration or default replaces the earlier one. The registry is reached through static calls
 * and so outlives the test, which sets the default it needs first and puts it back last.
 */
#include "qrMapperRegistry.h"

#include "DomainTestFile.h"

#include <gtest/gtest.h>

namespace
{

class TOtherMapper : public morvallin::test::TTestItemMapper
{
};

// Calls the factory that GetMapper returns and looks at the dynamic type of the mapper made. The
// temporary mapper lives until the end of the full expression, long enough for the cast.
bool makesOtherMapper(const TDomainClass& domainClass)
{
    return dynamic_cast<TOtherMapper*>(TMapperRegistry::GetMapper(domainClass)().get()) != nullptr;
}

} // namespace

TEST(qrMapperRegistryTest, LookupsFollowEveryRegistration)
{
    using morvallin::test::TTestItem;
    static const TDomainClassOf<TTestItem> alpha(QStringLiteral("TRegistryAlpha"));
    static const TDomainClassOf<TTestItem> alphaOtherCase(QStringLiteral("tregistryALPHA"));
    static const TDomainClassOf<TTestItem> beta(QStringLiteral("TRegistryBeta"));
    TMapperRegistry::SetDefaultMapper<morvallin::test::TTestItemMapper>();
    EXPECT_FALSE(makesOtherMapper(alpha));

    TMapperRegistry::RegisterMapper<TOtherMapper>(alpha);
    EXPECT_TRUE(makesOtherMapper(alpha));
    EXPECT_TRUE(makesOtherMapper(alphaOtherCase));
    EXPECT_FALSE(makesOtherMapper(beta));

    TMapperRegistry::SetDefaultMapper<TOtherMapper>();
    EXPECT_TRUE(makesOtherMapper(beta));
    TMapperRegistry::RegisterMapper<morvallin::test::TTestItemMapper>(alpha);
    EXPECT_FALSE(makesOtherMapper(alpha));
    TMapperRegistry::SetDefaultMapper<morvallin::test::TTestItemMapper>();
    EXPECT_FALSE(makesOtherMapper(beta));
}
