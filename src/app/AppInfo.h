#pragma once

#include <QString>

// What the product is called and where the program keeps what. Every folder ends with "/".
// On Linux the files the design keeps beside the program split in two (TAppFolders): read-only
// data (languages, sounds, report template, demo file) and the files the program writes (settings,
// recent-entry lists, import rules of the user, reports). Folders marked "made" are created when
// missing; one that cannot be made is still returned, and the caller meets the failure when it writes.
// Nothing is cached: every answer follows the portable-mode marker as it is now.
class TAppInfo
{
public:
    // The name of the single-instance guard.
    static const QString UniqueInstanceName;
    // The extension of data files.
    static const QString DataFileExtension;

    // The program's folder, against which portable paths are stored.
    static QString GetAppFolder();

    static QString GetLanguageFolder();
    static QString GetLanguageIniFileName();
    static QString GetLogoFileName();
    static QString GetSoundFolder();
    static QString GetDemoFileName();
    // The language's default import rules shipped with the program (made).
    static QString GetDefaultImportRuleFolder();
    static QString GetReportTemplateFileName();

    // The settings file, named after the executable; a read-only one is made writable first.
    static QString GetOptionsFileName();
    static QString GetPortableEditionFileName();
    // The user's own import rules (made).
    static QString GetCustomImportRuleFolder();
    // The recent-entry lists (made).
    static QString GetMRUItemsFolder();
    // Reports written by the program (made), and the folder of their files (made).
    static QString GetReportFolder();
    static QString GetReportFilesFolder();
    // Where the default data file of the portable edition lies (made).
    static QString GetDocumentsFolder();

    // Portable: "Backup" beside the program; else "Quenlo Backup" in the user's documents (made).
    static QString GetDefaultBackupFolder();
    // Portable: "AutoBackup" beside the program; else "Quenlo AutoBackup" in the user's documents.
    static QString GetDefaultAutoBackupFolder();

private:
    static QString DataPath(const QString& relative);
    static QString WrittenPath(const QString& relative);
    static QString MadeFolder(const QString& folder);
};
