/*
 * Chooses the folder for report files by the state of the open data file: while one is open with a
 * password, a private folder under the runtime folder is made on request; otherwise the
 * application's own report folder serves. Making and removing share one path builder, so both
 * reach the same directory.
 */
#include "export/ReportFiles.h"

#include "AppFolders.h"
#include "AppInfo.h"
#include "Exception.h"
#include "KoCurrentDBFile.h"
#include "KoDBFileBase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace
{

QString PrivateFolderIn(const QString& runtimeFolder)
{
    return runtimeFolder + QCoreApplication::applicationName() + QStringLiteral("-Reports/");
}

} // namespace

bool TReportFiles::ArePrivate()
{
    const TKoDBFileBase* file = TKoCurrentDBFile::GetDBFile();
    return file != nullptr && file->IsOpen() && !file->Password().isEmpty();
}

QString TReportFiles::Folder()
{
    return ArePrivate() ? PrivateFolder() : TAppInfo::GetReportFilesFolder();
}

QString TReportFiles::PrivateFolder()
{
    const QString runtimeFolder = TAppFolders::GetRuntimeFolder();
    QR_ASSERT(!runtimeFolder.isEmpty());
    const QString folder = PrivateFolderIn(runtimeFolder);
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // A folder left by a run that crashed keeps this user's files alone all the same.
    if (!QDir().mkdir(folder, ownerOnly))
        QFile::setPermissions(folder, ownerOnly);
    return folder;
}

void TReportFiles::RemovePrivate()
{
    const QString runtimeFolder = TAppFolders::GetRuntimeFolder();
    // With an empty runtime folder the path would be relative, and the recursive removal would
    // work in the current directory.
    if (!runtimeFolder.isEmpty())
        QDir(PrivateFolderIn(runtimeFolder)).removeRecursively();
}
