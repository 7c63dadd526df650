#pragma once

#include "Exception.h"

#include <QDate>
#include <QHash>
#include <QString>

class QWidget;

// The version text could not be fetched or is not a valid one; the text is GetSoftUpdatesInfoFailure.
class ECannotGetLatestSoftVerInfoException : public Exception
{
public:
    ECannotGetLatestSoftVerInfoException();
};

// The version text of the update endpoint: "Name=Value" lines up to the first blank line, the release
// notes after it.
class TLatestSoftVerInfo
{
public:
    // Raises ECannotGetLatestSoftVerInfoException unless MajorVer > 0 and ReleaseDate ("yyyymmdd") is a date.
    static TLatestSoftVerInfo Parse(const QString& text);

    QString GetValue(const QString& name) const;
    // Default when missing or not a number.
    int GetInteger(const QString& name, int defaultValue) const;
    // "yyyymmdd"; an invalid date when missing or not a date.
    QDate GetDate(const QString& name) const;
    int GetMajorVer() const { return GetInteger(QStringLiteral("MajorVer"), 0); }
    int GetMinorVer() const { return GetInteger(QStringLiteral("MinorVer"), 0); }
    int GetReleaseVer() const { return GetInteger(QStringLiteral("ReleaseVer"), 0); }
    int GetBuildVer() const { return GetInteger(QStringLiteral("BuildVer"), 0); }
    QDate GetReleaseDate() const { return GetDate(QStringLiteral("ReleaseDate")); }
    QString GetFileURL() const { return GetValue(QStringLiteral("FileURL")); }
    QString GetNewsURL() const { return GetValue(QStringLiteral("NewsURL")); }
    const QString& GetReleaseNotes() const { return releaseNotes_; }
    // Newer than the running major and build: a higher major, or the same major and a higher build.
    bool IsNewerVersion(int runningMajor, int runningBuild) const;
    // Against the program's own file version.
    bool IsNewerVersion() const;

private:
    QHash<QString, QString> values_;
    QString releaseNotes_;
};

// The update check on demand.
class TCheckForSoftUpdates
{
public:
    // Fetches and parses the version text; any failure raises ECannotGetLatestSoftVerInfoException.
    static TLatestSoftVerInfo GetLatestVersionInfo(const QString& url);
    // Busy cursor while fetching; a failure is shown in an information box, a newer version in the
    // "New Version Available" window, else "The version you are using is already the latest one.".
    static void CheckNow(const QString& url, QWidget* owner);
};
