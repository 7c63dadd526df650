#pragma once

#include "FileOptionKinds.h"

#include <QString>

// The help topic of a work page: a page path inside the help folder, read from the help-information
// file of the current language (TLocal::GetHelpInfoFileName) for each call.
class THelpManager
{
public:
    // The topic of the page kind, and for a record list page (wpkInfo) of its record type; empty when
    // the file or its key is missing, and THelpUtils::ShowHelpTopic then opens the start page. A record
    // type that no record class has, or a kind past wpkRecycleBin, is an assertion failure.
    static QString GetHelpTopic(FileOptionKinds::TWorkPageKind kind, int infoTypeID);
};
