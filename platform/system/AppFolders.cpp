/*
 * Works out where the program finds its data and keeps its settings. Most paths start from the
 * program folder, which SetProgramFolder can replace for the whole process. A marker file in that
 * folder sends settings and user data there instead of to the user's own folders. Folders are
 * returned with a closing slash, so callers can append a file name directly.
 */
#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

QString programFolderOverride;

// An empty name would turn into the root folder, so SetProgramFolder and GetRuntimeFolder test for
// empty first.
QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// "share/<program>/" beside the executable's folder; empty when the program is not installed.
QString InstalledDataFolder()
{
    // With the program in /opt/x/bin/, this looks in /opt/x/share/ for the lower-case application
    // name.
    const QString installed = QDir::cleanPath(TAppFolders::GetProgramFolder() + QStringLiteral("../share/")
        + QCoreApplication::applicationName().toLower());
    return QFileInfo(installed).isDir() ? WithSlash(installed) : QString();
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
    const QString installed = InstalledDataFolder();
    return installed.isEmpty() ? WithSlash(QStringLiteral(MORVALLIN_BUILD_DATA_DIR)) : installed;
}

// Once installed, this is the same folder as GetDataFolder; only the build-time fallbacks are set
// separately.
QString TAppFolders::GetBuiltDataFolder()
{
    const QString installed = InstalledDataFolder();
    return installed.isEmpty() ? WithSlash(QStringLiteral(MORVALLIN_BUILT_DATA_DIR)) : installed;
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

// Unlike GetConfigFolder, this does not create the folder, so code that writes there must do so
// first.
QString TAppFolders::GetUserDataFolder()
{
    if (IsPortableEdition())
        return GetProgramFolder();
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        + QCoreApplication::applicationName() + QLatin1Char('/');
}

// An empty result means there is no such folder, and callers must handle it.
QString TAppFolders::GetRuntimeFolder()
{
    // Qt checks that the folder is this user's alone, or answers none.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    return WithSlash(folder);
}
