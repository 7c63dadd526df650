#pragma once

#include <QString>

// The version information of a program file: descriptive texts and four-part version numbers.
// Only the program's own file carries it (built from the project's version); any other file has none.
class TqrVersionInfo
{
public:
    // The file when the name is not empty and the file exists, else the program's own file.
    explicit TqrVersionInfo(const QString& fileName = QString());

    const QString& FileName() const { return fileName_; }
    bool HasVersionInfo() const { return hasVersionInfo_; }

    const QString& CompanyName() const { return companyName_; }
    const QString& FileDescription() const { return fileDescription_; }
    const QString& FileVersion() const { return fileVersion_; }
    const QString& InternalName() const { return internalName_; }
    const QString& LegalCopyright() const { return legalCopyright_; }
    const QString& LegalTrademarks() const { return legalTrademarks_; }
    const QString& OriginalFilename() const { return originalFilename_; }
    const QString& ProductName() const { return productName_; }
    const QString& ProductVersion() const { return productVersion_; }
    const QString& Comments() const { return comments_; }

    int FileMajor() const { return fileMajor_; }
    int FileMinor() const { return fileMinor_; }
    int FileRelease() const { return fileRelease_; }
    int FileBuild() const { return fileBuild_; }
    int ProductMajor() const { return productMajor_; }
    int ProductMinor() const { return productMinor_; }
    int ProductRelease() const { return productRelease_; }
    int ProductBuild() const { return productBuild_; }

    // The file version as "6.0 (Build 0)" (TqrUtils::FormatVersion).
    QString GetVersionText() const;

    // The product name of a file (the program's own for an empty name).
    static QString GetProductName(const QString& fileName = QString());
    // The build number of a file's version.
    static int GetBuildNumber(const QString& fileName = QString());

private:
    void ReadVersionInfo();

    QString fileName_;
    bool hasVersionInfo_ = false;
    QString companyName_;
    QString fileDescription_;
    QString fileVersion_;
    QString internalName_;
    QString legalCopyright_;
    QString legalTrademarks_;
    QString originalFilename_;
    QString productName_;
    QString productVersion_;
    QString comments_;
    int fileMajor_ = 0;
    int fileMinor_ = 0;
    int fileRelease_ = 0;
    int fileBuild_ = 0;
    int productMajor_ = 0;
    int productMinor_ = 0;
    int productRelease_ = 0;
    int productBuild_ = 0;
};
