#pragma once

#include "ConfigHome.h"
#include "OptionsNotificationMgr.h"
#include "RecordWindowsFixture.h"
#include "ShellLauncher.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace morvallin::test
{

// An open data file, empty settings and desktop folders of the test's own, a launcher that records
// instead of acting, and every options notification kept.
class OptionsFixture : public RecordWindowsFixture, public IOptionsNotificationListener
{
protected:
    void SetUp() override;
    void TearDown() override;

    void OptionsChanged(TOptionsChangedFlags flags) override { notified_.push_back(flags); }

    // What the settings file and the data file's options hold now, to see that nothing was written.
    QByteArray StoredOptions() const;

    ConfigHome configHome_;
    TempDir dataHome_;
    QByteArray previousDataHome_;
    RecordingShellLauncher desktop_;
    std::vector<TOptionsChangedFlags> notified_;
};

} // namespace morvallin::test
