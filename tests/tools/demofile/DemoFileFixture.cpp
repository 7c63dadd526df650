/*
 * Starts the data-file modules once for the whole test program, through a Google Test environment,
 * and closes the open file after each test.
 */
#include "DemoFileFixture.h"

#include "DemoFileModules.h"

namespace morvallin::test
{

namespace
{

// The record model registers its classes once per program.
class DemoFileEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        // The modules both start and stop with this folder in place, so TearDown puts the old
        // value back last.
        qputenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit());
        StartDemoFileModules();
    }
    void TearDown() override
    {
        StopDemoFileModules();
        qputenv("XDG_CONFIG_HOME", previousConfigHome_);
    }

private:
    TempDir settings_;
    QByteArray previousConfigHome_;
};

// The initializer registers the environment before main runs its tests; Google Test owns and
// deletes it.
[[maybe_unused]] testing::Environment* const environment
    = testing::AddGlobalTestEnvironment(new DemoFileEnvironment);

} // namespace

void DemoFileFixture::TearDown()
{
    TKoDBFileBase::FreeInstance();
}

QVariant DemoFileFixture::Value(const QString& sql)
{
    const IDataSetSourcePtr source = Connection().OpenQuery(sql, TQueryKind::ReadOnly);
    return source->GetDataSet().IsEmpty() ? QVariant() : source->GetDataSet().Fields()[0]->Value();
}

} // namespace morvallin::test
