/*
 * Prepares contact tests with private program settings, a data file and loaded calendars, and
 * saves contacts for them. The settings are redirected before the base fixture starts, and tearing
 * down runs in the opposite order.
 */
#include "ContactFile.h"

#include "AppFolders.h"
#include "AppInfo.h"
#include "Options.h"

#include <QDir>
#include <QFile>

namespace morvallin::test
{

void ContactFileTest::SetUp()
{
    // An instance left by an earlier test would go on using its own configuration folder, so it
    // goes before the variable changes.
    TOptions::ShutDown();
    previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", settingsDir_.file(QStringLiteral("config")).toLocal8Bit());
    TAppFolders::SetProgramFolder(settingsDir_.file(QStringLiteral("bin")));
    RecordFileTest::SetUp();
    calendars_ = std::make_unique<LoadedCalendars>();
}

void ContactFileTest::TearDown()
{
    calendars_.reset();
    RecordFileTest::TearDown();
    TOptions::ShutDown();
    TAppFolders::SetProgramFolder({});
    qputenv("XDG_CONFIG_HOME", previousConfigHome_);
}

void ContactFileTest::UseChineseStrategies()
{
    const QString fileName = TAppInfo::GetOptionsFileName();
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written straight into the options file, so it takes effect only for settings read
    // afterwards.
    file.write("[Contact]\nAbbrArithmetic={9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}\n"
               "SurnameManager={053E96C7-6E09-4EF3-A722-CD818A949C7E}\n");
}

int ContactFileTest::NewContact(const std::function<void(TContact&)>& setup)
{
    auto contact = TDomainObject::Create<TContact>(NullInteger);
    setup(*contact);
    contact->Save();
    return contact->GetID();
}

} // namespace morvallin::test
