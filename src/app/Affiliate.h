#pragma once

#include "qrIniFiles.h"

#include <QString>

#include <memory>

// "Links.ini", a file a distributor may place in the program's data folder (the folder that holds the
// "Language" folder) to replace the address of the news index.
class TAffiliate
{
public:
    TAffiliate() = delete;

    static QString GetLinksIniFileName();
    static std::unique_ptr<TIniFile> OpenLinksIni();
    // [General] NewsInfoURL of "Links.ini"; empty when the file or the key does not exist.
    static QString GetNewsInfoURL();
};
