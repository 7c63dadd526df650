#pragma once

#include <QString>
#include <QStringList>

// The command line taken apart. Options start with "-" and come before or after the other arguments;
// "--" ends them. The arguments that are no option name a data file and are joined by single blanks, so
// that an unquoted path with blanks arrives whole; a last argument "/startup" marks a start with the
// desktop session.
struct TCommandLine {
    QString FileName;
    bool AutoStart = false;
    bool ShowHelp = false;
    bool ShowVersion = false;
    // "--screenshot FILE [--page NAME]": save a picture of the main window and end.
    QString ScreenshotFile;
    QString ScreenshotPage;
    // Why the command line was refused (an unknown option, an option without its value); empty when it
    // was taken.
    QString Error;

    // arguments: those after the program's path, without the windowing system's own options.
    static TCommandLine Parse(const QStringList& arguments);
    // The text "--help" prints.
    static QString Usage();
};

class TAppParamInfo
{
public:
    // The argument that marks a start with the desktop session.
    static const QString AutoStartArgument;

    // Sets the arguments from a "--" on aside by cutting argc before it, so that the application object
    // made from argc and argv does not see them: Qt takes its own options such as "-reverse" or
    // "-style" wherever they stand, also after "--". Called once, before the application object.
    static void SetAsideFileArguments(int& argc, char** argv);
    // The running program's arguments after its path: the application object's, without the windowing
    // system's own options, then those set aside.
    static QStringList ProgramArguments();

    // The forms without arguments read the running program's command line.
    static bool IsAutoStart();
    static QString GetStartupFileName();

    // arguments: those after the program's path.
    // True when the last argument is "/startup" in any letter case and no "--" comes before it. Only an
    // exact match counts: every absolute path contains a "/", so a mere "contains" would take a file for
    // the mark.
    static bool IsAutoStart(const QStringList& arguments);
    // The data file the command line names; empty when it names none or no file of that name exists.
    static QString GetStartupFileName(const QStringList& arguments);
};
