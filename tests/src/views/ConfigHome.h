#pragma once

#include "Options.h"
#include "TestSupport.h"

#include <QString>

namespace morvallin::test
{

// Points the user's configuration folder at a fresh temporary folder while it lives, so that the
// program settings and the files the program writes start empty.
class ConfigHome
{
public:
    ConfigHome() { TOptions::ShutDown(); }
    ~ConfigHome() { TOptions::ShutDown(); }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    TempDir dir_;
    EnvironmentScope configHome_ {{{"XDG_CONFIG_HOME", dir_.path()}}};
};

} // namespace morvallin::test
