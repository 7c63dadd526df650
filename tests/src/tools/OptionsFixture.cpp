/*
 * Gives each test its own settings and data folders through the XDG variables, and listens for
 * options notifications while the test runs. StoredOptions joins both stores into one value for
 * comparison.
 */
#include "OptionsFixture.h"

#include "AppInfo.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"

#include <QFile>

namespace morvallin::test
{

void OptionsFixture::SetUp()
{
    RecordWindowsFixture::SetUp();
    // The fixture's suite set its own folder: the settings of this test start empty again.
    qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
    // Drops the options object, so that the next use reads from the folder just set.
    TOptions::ShutDown();
    previousDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
    TOptionsNotificationMgr::GetInstance()->AddInterfaceListener(this);
}

void OptionsFixture::TearDown()
{
    TOptionsNotificationMgr::GetInstance()->RemoveInterfaceListener(this);
    qputenv("XDG_DATA_HOME", previousDataHome_);
    RecordWindowsFixture::TearDown();
}

QByteArray OptionsFixture::StoredOptions() const
{
    QFile settings(TAppInfo::GetOptionsFileName());
    // A settings file not yet written counts as empty.
    QByteArray stored = settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    return stored + TFileOptions::GetInstance()->GetGeneralOptions().GetXml().toUtf8();
}

} // namespace morvallin::test
