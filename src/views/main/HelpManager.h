#pragma once

#include "FileOptionKinds.h"

#include <QString>

class QWidget;

// The help topic of a work page or a window: a page path inside the help folder, read from the
// help-information file of the current language (TLocal::GetHelpInfoFileName) for each call.
class THelpManager
{
public:
    // The topic of the page kind, and for a record list page (wpkInfo) of its record type; empty when
    // the file or its key is missing, and THelpUtils::ShowHelpTopic then opens the start page. A record
    // type that no record class has, or a kind past wpkRecycleBin, is an assertion failure.
    static QString GetHelpTopic(FileOptionKinds::TWorkPageKind kind, int infoTypeID);
    // The topic of a dialog or window by its object name, from the section [Windows]; empty when the
    // window is not listed.
    static QString GetWindowHelpTopic(const QString& windowName);

    // Opens the topic in the help of the current language; an empty or missing topic opens the contents
    // page. When the desktop cannot open the help at all, says so in a warning owned by owner.
    static void ShowHelp(const QString& topic, QWidget* owner);
};
