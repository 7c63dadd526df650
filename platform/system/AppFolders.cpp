#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

QString programFolderOverride;

QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString TAppFolders::GetProgramFolder()
{
    if (!programFolderOverride.isEmpty())
        return programFolderOverride;
    return WithSlash(QCoreApplication::applicationDirPath());
}

void TAppFolders::SetProgramFolder(const QString& folder)
{
    programFolderOverride = folder.isEmpty() ? QString() : WithSlash(QDir::cleanPath(folder));
}

QString TAppFolders::GetPortableEditionFileName()
{
    return GetProgramFolder() + QStringLiteral("PortableEdition.ini");
}

bool TAppFolders::IsPortableEdition()
{
    return QFileInfo::exists(GetPortableEditionFileName());
}

QString TAppFolders::GetDataFolder()
{
    const QString installed = QDir::cleanPath(
        GetProgramFolder() + QStringLiteral("../share/") + QCoreApplication::applicationName().toLower());
    if (QFileInfo(installed).isDir())
        return WithSlash(installed);
    return WithSlash(QStringLiteral(MORVALLIN_BUILD_DATA_DIR));
}

QString TAppFolders::GetConfigFolder()
{
    if (IsPortableEdition())
        return GetProgramFolder();
    const QString folder = WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        + QCoreApplication::applicationName() + QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}
