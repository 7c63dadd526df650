#pragma once

#include <QString>

#include <functional>

// What the product is called and where the program keeps what. Every folder ends with "/".
// On Linux the files kept beside the program split in two (TAppFolders): read-only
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
    // Where the extension of the registered data-file class comes from; without one, DataFileExtension.
    using TDataFileExtensionSource = std::function<QString()>;
    static void SetDataFileExtensionSource(TDataFileExtensionSource source);

    // The year the copyright begins.
    static constexpr int FirstCopyrightYear = 2007;

    // The names of the language's local data; without them, those of the program's version information.
    static QString GetProductName();
    static QString GetCompanyName();
    // "Copyright (C) " with the years from the first to this one and the company name.
    static QString GetCopyrightText();
    // "2007", or "2007 - <year>" from the next year on.
    static QString GetCopyrightYears(int currentYear);
    // The name of the data file made when no other exists (without extension).
    static QString GetDefaultFileName();
    // The help index page of the current language.
    static QString GetHelpFileName();
    // The current language file's tips: its name with ".tip" in the language folder.
    static QString GetTipFileName();

    // The program's folder, against which portable paths are stored.
    static QString GetAppFolder();

    static QString GetLanguageFolder();
    static QString GetLanguageIniFileName();
    static QString GetLogoFileName();
    static QString GetSoundFolder();
    // "Demo" with the extension of the registered data-file class, in the data the build writes.
    static QString GetDemoFileName();
    // The language's default import rules shipped with the program (made).
    static QString GetDefaultImportRuleFolder();
    // The report template shipped with the program: "Report/ReportTemplate.htm" of the read-only data.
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
    // Where the program makes data files for the user by itself, such as the first copy of the demo
    // file: the program's folder in portable mode, else "MorvallinPIM/" in $XDG_DATA_HOME (not made).
    static QString GetUserDataFolder();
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
