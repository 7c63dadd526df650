#pragma once

#include <QString>

// Help is a set of HTML pages shown by the user's browser: the help file is the start page, and a
// topic names another page of its folder, optionally with "#anchor".
class THelpUtils
{
public:
    // Opens the topic's page when it is a regular HTML file whose real path (links resolved) lies inside
    // the help file's folder, else the help file itself. Nothing happens when the help file is no such
    // page. True when a page was handed to the desktop.
    static bool ShowHelpTopic(const QString& helpFile, const QString& topic);
};
