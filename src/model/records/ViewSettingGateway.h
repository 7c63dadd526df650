#pragma once

#include "qrDB.h"

// The rows of T_ViewSetting on the open data file.
class TViewSettingGateway
{
public:
    // Every column of the rows of a record type, view-setting kind and group (the null integer
    // for the kinds that have none), in the query kind asked for.
    static IDataSetSourcePtr Find(int infoTypeID, int viewSettingType, int folderID, TQueryKind kind);
};
