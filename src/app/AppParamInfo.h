#pragma once

#include <QString>
#include <QStringList>

// The command line: a start with the desktop session marks itself with a last argument
// "/startup"; the other arguments name a data file to open.
class TAppParamInfo
{
public:
    // The argument that marks a start with the desktop session.
    static const QString AutoStartArgument;

    // The forms without arguments read the running program's command line.
    static bool IsAutoStart();
    static QString GetStartupFileName();

    // arguments: those after the program's path.
    // True when the last argument is "/startup" in any letter case. Only an exact match counts:
    // every absolute path contains a "/", so a mere "contains" would take a file for the mark.
    static bool IsAutoStart(const QStringList& arguments);
    // The arguments other than the mark, joined by single blanks so that an unquoted path with
    // blanks arrives whole; empty when there are none or no file of that name exists.
    static QString GetStartupFileName(const QStringList& arguments);

private:
    static QStringList ProgramArguments();
};
