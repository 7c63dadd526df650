/*
 * Answers where the program's files lie and what it calls itself, as static methods over
 * TAppFolders, TLocal and TqrMultiLang. Paths are made by plain joining: DataPath starts at the
 * data folder, WrittenPath at the configuration folder, and MadeFolder creates a folder before
 * returning it, so asking for some paths touches the disk. The one piece of changeable state is
 * the function that supplies the data-file extension; it has to be set before GetDemoFileName is
 * to reflect it.
 */
#include "AppInfo.h"

#include "AppFolders.h"
#include "Clock.h"
#include "Local.h"
#include "qrFileUtils.h"
#include "qrMultiLang.h"
#include "qrVersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TAppInfo::UniqueInstanceName = QStringLiteral("{3C72D87F-ADE1-4E38-96D8-F41181B4116D}");
const QString TAppInfo::DataFileExtension = QStringLiteral(".mor");

QString TAppInfo::GetProductName()
{
    const QString name = TLocal::GetInstance()->GetProductName();
    return name.isEmpty() ? TqrVersionInfo::GetProductName() : name;
}

QString TAppInfo::GetCompanyName()
{
    const QString name = TLocal::GetInstance()->GetCompanyName();
    return name.isEmpty() ? TqrVersionInfo().CompanyName() : name;
}

QString TAppInfo::GetCopyrightText()
{
    return QStringLiteral("Copyright (C) %1 %2")
        .arg(GetCopyrightYears(Clock::Current().Today().year()), GetCompanyName());
}

QString TAppInfo::GetCopyrightYears(int currentYear)
{
    // A clock set before 2007 also gives "2007", not a range running backwards; 2010 gives "2007 -
    // 2010".
    if (currentYear <= FirstCopyrightYear)
        return QString::number(FirstCopyrightYear);
    return QStringLiteral("%1 - %2").arg(FirstCopyrightYear).arg(currentYear);
}

QString TAppInfo::GetDefaultFileName()
{
    return TLocal::GetInstance()->GetDefaultFileName();
}

QString TAppInfo::GetHelpFileName()
{
    return TLocal::GetInstance()->GetHelpFileName();
}

QString TAppInfo::GetTipFileName()
{
    const TqrMultiLang& languages = *TqrMultiLang::GetInstance();
    // When no current file name is known, the language file name stands in. completeBaseName cuts
    // only the last suffix, so "a.b.lng" leads to "a.b.tip".
    QString languageFile = languages.GetCurrentFileName();
    if (languageFile.isEmpty())
        languageFile = languages.GetLanguageFileName();
    return GetLanguageFolder() + QFileInfo(languageFile).completeBaseName() + QStringLiteral(".tip");
}

QString TAppInfo::GetAppFolder()
{
    return TAppFolders::GetProgramFolder();
}

QString TAppInfo::GetLanguageFolder()
{
    return TqrMultiLang::GetInstance()->GetLanguageFolder();
}

QString TAppInfo::GetLanguageIniFileName()
{
    return TqrMultiLang::GetInstance()->GetLanguageIniFileName();
}

QString TAppInfo::GetLogoFileName()
{
    return DataPath(QStringLiteral("Image/Logo.jpg"));
}

QString TAppInfo::GetSoundFolder()
{
    return DataPath(QStringLiteral("Sound/"));
}

namespace
{

// A static inside the function is made on first use, so the setter may run at any point of
// start-up, whatever the order in which globals are built.
TAppInfo::TDataFileExtensionSource& DataFileExtensionSource()
{
    static TAppInfo::TDataFileExtensionSource source;
    return source;
}

} // namespace

void TAppInfo::SetDataFileExtensionSource(TDataFileExtensionSource source)
{
    DataFileExtensionSource() = std::move(source);
}

QString TAppInfo::GetDemoFileName()
{
    // An empty std::function throws when called, hence the test below. The extension must bring
    // its own dot, as in "Demo.mor".
    const TDataFileExtensionSource& source = DataFileExtensionSource();
    return TAppFolders::GetBuiltDataFolder() + QStringLiteral("Demo")
        + (source ? source() : DataFileExtension);
}

QString TAppInfo::GetDefaultImportRuleFolder()
{
    return MadeFolder(DataPath(QStringLiteral("DefaultImportRule/")));
}

QString TAppInfo::GetReportTemplateFileName()
{
    return DataPath(QStringLiteral("Report/ReportTemplate.htm"));
}

QString TAppInfo::GetOptionsFileName()
{
    const QString fileName = WrittenPath(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini"));
    // The existence test keeps a missing file from being changed. Only the owner's write bit is
    // added, so 0444 becomes 0644. The outcome is not checked, and the name is returned either
    // way.
    const QFileDevice::Permissions permissions = QFile::permissions(fileName);
    if (QFileInfo::exists(fileName) && !permissions.testFlag(QFileDevice::WriteOwner))
        QFile::setPermissions(fileName, permissions | QFileDevice::WriteOwner);
    return fileName;
}

QString TAppInfo::GetPortableEditionFileName()
{
    return TAppFolders::GetPortableEditionFileName();
}

QString TAppInfo::GetCustomImportRuleFolder()
{
    return MadeFolder(WrittenPath(QStringLiteral("CustomImportRule/")));
}

QString TAppInfo::GetMRUItemsFolder()
{
    return MadeFolder(WrittenPath(QStringLiteral("MRUItems/")));
}

QString TAppInfo::GetReportFolder()
{
    return MadeFolder(WrittenPath(QStringLiteral("Report/")));
}

QString TAppInfo::GetReportFilesFolder()
{
    return MadeFolder(GetReportFolder() + QStringLiteral("Files/"));
}

QString TAppInfo::GetUserDataFolder()
{
    return TAppFolders::GetUserDataFolder();
}

QString TAppInfo::GetDocumentsFolder()
{
    return MadeFolder(WrittenPath(QStringLiteral("Documents/")));
}

QString TAppInfo::GetDefaultBackupFolder()
{
    if (TAppFolders::IsPortableEdition())
        return MadeFolder(GetAppFolder() + QStringLiteral("Backup/"));
    return MadeFolder(TFileUtils::GetMyDocumentsFolder() + QStringLiteral("Quenlo Backup/"));
}

QString TAppInfo::GetDefaultAutoBackupFolder()
{
    // The folder is only named here, not created as GetDefaultBackupFolder does with its own.
    if (TAppFolders::IsPortableEdition())
        return GetAppFolder() + QStringLiteral("AutoBackup/");
    return TFileUtils::GetMyDocumentsFolder() + QStringLiteral("Quenlo AutoBackup/");
}

QString TAppInfo::DataPath(const QString& relative)
{
    // The folder must end with "/", since nothing is put between the parts: "/data/" and "Sound/"
    // give "/data/Sound/".
    return TAppFolders::GetDataFolder() + relative;
}

QString TAppInfo::WrittenPath(const QString& relative)
{
    return TAppFolders::GetConfigFolder() + relative;
}

QString TAppInfo::MadeFolder(const QString& folder)
{
    // mkpath makes missing parents as well and counts an existing folder as success, so repeated
    // calls change nothing.
    QDir().mkpath(folder);
    return folder;
}
