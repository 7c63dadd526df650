/*
 * Turns the program's arguments into options and one file name. SetAsideFileArguments has to run
 * before the QCoreApplication is built, so that Qt does not handle what follows "--".
 * ProgramArguments later puts the held part back behind Qt's list, and TCommandLine::Parse goes
 * through the whole. The autostart mark counts only as the last argument and is taken off before
 * the options are read.
 */
#include "AppParamInfo.h"

#include "KoMultiLang.h"
#include "qrFormat.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

const QString TAppParamInfo::AutoStartArgument = QStringLiteral("/startup");

namespace
{

const QString optionsEnd = QStringLiteral("--");

bool isOption(const QString& argument)
{
    // A lone "-" is no option and becomes part of the file name.
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

QStringList& argumentsSetAside()
{
    static QStringList arguments;
    return arguments;
}

} // namespace

TCommandLine TCommandLine::Parse(const QStringList& arguments)
{
    TCommandLine line;
    line.AutoStart = TAppParamInfo::IsAutoStart(arguments);
    const qsizetype count = arguments.size() - (line.AutoStart ? 1 : 0);
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    QStringList fileParts;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !isOption(argument)) {
            fileParts.append(argument);
        } else if (argument == optionsEnd) {
            optionsEnded = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            line.ShowHelp = true;
        } else if (argument == QStringLiteral("--version")) {
            line.ShowVersion = true;
        } else if (argument == QStringLiteral("--screenshot") || argument == QStringLiteral("--page")) {
            // The next argument is taken as it is, even when it starts with "-". In "--page
            // /startup" the mark lies beyond count, so the value is missing.
            if (i + 1 >= count) {
                line.Error = Format(texts.GetCommandLineOptionNeedsValueFmt(), {argument});
                break;
            }
            (argument == QStringLiteral("--page") ? line.ScreenshotPage : line.ScreenshotFile)
                = arguments[++i];
        } else {
            line.Error = Format(texts.GetUnknownCommandLineOptionFmt(), {argument});
            break;
        }
    }
    // An unquoted "My diary.mor" arrives as two arguments and is made whole here. After an error
    // only the parts before it are joined.
    line.FileName = fileParts.join(QLatin1Char(' '));
    return line;
}

QString TCommandLine::Usage()
{
    return TKoRSStore::GetInstance()->GetCommandLineUsage();
}

void TAppParamInfo::SetAsideFileArguments(int& argc, char** argv)
{
    // The search starts behind the program name, so argc must be at least 1. Without "--", end
    // equals argv + argc and nothing changes.
    char** const end = std::find_if(
        argv + 1, argv + argc, [](const char* argument) { return optionsEnd == QLatin1String(argument); });
    for (char** argument = end; argument != argv + argc; ++argument)
        argumentsSetAside().append(QString::fromLocal8Bit(*argument));
    argc = int(end - argv);
}

bool TAppParamInfo::IsAutoStart()
{
    return IsAutoStart(ProgramArguments());
}

QString TAppParamInfo::GetStartupFileName()
{
    return GetStartupFileName(ProgramArguments());
}

bool TAppParamInfo::IsAutoStart(const QStringList& arguments)
{
    // Behind "--" the same word is a file name, so "-- /startup" does not count.
    return !arguments.isEmpty() && arguments.last().compare(AutoStartArgument, Qt::CaseInsensitive) == 0
        && !arguments.first(arguments.size() - 1).contains(optionsEnd);
}

QString TAppParamInfo::GetStartupFileName(const QStringList& arguments)
{
    const QString fileName = TCommandLine::Parse(arguments).FileName;
    // A folder or a missing file gives an empty name.
    return !fileName.isEmpty() && QFileInfo(fileName).isFile() ? fileName : QString();
}

QStringList TAppParamInfo::ProgramArguments()
{
    return QCoreApplication::arguments().mid(1) + argumentsSetAside();
}
