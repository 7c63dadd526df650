#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The dated copy every complete close of a data file leaves in the backup folder, five per file kept.
// Files of the same name from different folders back up into separate subfolders, named by their
// source folder, so that they never overwrite each other's copies.
class TKoAutoBackup
{
public:
    // folder/<source folder tag>/<base>-yymmdd<ext>; a base that already ends in "-" and six digits
    // (a file opened from a backup) loses them first.
    static QString TargetFileName(const QString& fileName, const QString& folder, const QDate& date);

    // Removes what killed copies of the file, of any day, left in the backup folder, copies the file to
    // its target (an entry of that name that is a link, a pipe or a device is replaced itself, never
    // followed), then deletes the oldest copy when more than five remain. On a removable drive an
    // existing target stays and nothing more happens; elsewhere it is replaced whole.
    // Raises an Exception with the copy-failure text when the copy fails.
    static void Run(const QString& fileName, const QString& folder, const QDate& date, bool removable);

    // The automatic backups of the file in the backup folder, as full paths, newest first.
    static QStringList List(const QString& fileName, const QString& folder);

private:
    // The backups' names in the folder, oldest first: the dates sort as the names do.
    static QStringList DatedNames(const QString& folder, const QString& base, const QString& ext);
    // Removes what killed copies of the file, of any day, left in the folder.
    static void RemoveLeftovers(const QString& folder, const QString& base, const QString& ext);
    static void Prune(const QString& folder, const QString& base, const QString& ext);
};
