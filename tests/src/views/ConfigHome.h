#pragma once

#include "Options.h"
#include "TestSupport.h"

#include <QByteArray>

namespace morvallin::test
{

// Points the user's configuration folder at a fresh temporary folder while it lives, so that the
// program settings and the files the program writes start empty.
class ConfigHome
{
public:
    ConfigHome()
        : previous_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
        TOptions::ShutDown();
    }
    ~ConfigHome()
    {
        TOptions::ShutDown();
        qputenv("XDG_CONFIG_HOME", previous_);
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    TempDir dir_;
    QByteArray previous_;
};

} // namespace morvallin::test
