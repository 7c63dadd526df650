#include "AppParamInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

const QString TAppParamInfo::AutoStartArgument = QStringLiteral("/startup");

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
    return !arguments.isEmpty() && arguments.last().compare(AutoStartArgument, Qt::CaseInsensitive) == 0;
}

QString TAppParamInfo::GetStartupFileName(const QStringList& arguments)
{
    const qsizetype count = arguments.size() - (IsAutoStart(arguments) ? 1 : 0);
    if (count <= 0)
        return {};
    const QString fileName = arguments.first(count).join(QLatin1Char(' '));
    return QFileInfo(fileName).isFile() ? fileName : QString();
}

QStringList TAppParamInfo::ProgramArguments()
{
    return QCoreApplication::arguments().mid(1);
}
