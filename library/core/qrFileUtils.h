#pragma once

#include "FileBeside.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

// Folders, file names, attributes and text files with byte-order marks.
// Text in memory uses CR LF line breaks, as the rest of the program expects.
// Who may read a file written anew.
enum class TFileAccess {
    AsBefore, // the replaced file's permissions, or the defaults of a new file
    OwnerOnly, // the owner alone, from the first byte on: a file that holds secrets
};

class TFileUtils
{
public:
    // Today (Clock) as "yyyymmdd".
    static QString GetDateStamp();
    // folder + name + "-" + stamp + extension, or the name unchanged when its name part already ends
    // with today's stamp (letter case ignored).
    static QString AddDateStampToFileName(const QString& fileName);

    // True when the file can be opened for reading and writing, creating it when missing; a file
    // created only for the test is removed again.
    static bool CanWriteFile(const QString& fileName);
    // Copies the regular file (a link is followed to it) onto target through a file without a name
    // (a TUnnamedFileBeside) that is flushed and renamed over it, so that target is either the whole copy
    // or as it was; an entry at target that is a link, a pipe or a device is replaced itself, never
    // followed. The copy takes the source's permissions. A source that is no regular file is never read.
    // Raises Exception naming target and the cause when the copy fails. Where the file system keeps no
    // unnamed files, a killed copy leaves a file beside target, which the next copy to target removes
    // first (TFileBeside::RemoveLeftovers): the caller holds target alone. With kind Named the copy takes
    // that way on every file system.
    static void CopyFile(const QString& source, const QString& target,
        TFileBesideKind kind = TFileBesideKind::UnnamedWherePossible);
    // The same from the source's current position to its end.
    static void CopyOpenFile(
        QFile& source, const QString& target, TFileBesideKind kind = TFileBesideKind::UnnamedWherePossible);
    // Copies every regular file of the source folder into the destination under the same name, a link
    // as a link to the same file, each through a file of the kind asked for; without overwrite an existing
    // destination file is kept. Raises Exception when a copy fails.
    static void CopyFolderFiles(const QString& sourceFolder, const QString& destFolder, bool overwrite,
        TFileBesideKind kind = TFileBesideKind::UnnamedWherePossible);
    // Opens the file, trying again 500 ms later when opening fails, at most five attempts in all;
    // raises Exception after the last failure.
    static std::unique_ptr<QFile> OpenFileStreamWithRetry(const QString& fileName, QIODevice::OpenMode mode);
    // Writes the file's buffers through to the disk.
    static void FlushFileStream(QFile& file);

    // The file name without folder and (last) extension.
    static QString ExtractFileNameWithoutExt(const QString& fileName);
    // True when the file lies on a removable medium (a USB stick, a memory card).
    static bool IsOnRemovableDrive(const QString& fileName);
    // Full paths of the regular files of the folder whose names match the wildcard mask (hidden files
    // included), in the order the system lists them; nothing for a missing folder.
    static QStringList FindFiles(const QString& folder, const QString& mask);
    // The size in bytes; -1 when the file cannot be read or is no regular file.
    static qint64 GetFileSize(const QString& fileName);
    // The absolute, cleaned path.
    static QString GetFullPath(const QString& fileName);
    // The folder with a "/" at its end.
    static QString IncludeTrailingPathDelimiter(const QString& folder);
    // True for a path that does not start at the root.
    static bool IsRelativePath(const QString& path);

    // The user's documents folder, with a trailing "/".
    static QString GetMyDocumentsFolder();
    // The temporary folder, with a trailing "/".
    static QString GetTempFolder();
    // A new, unique, empty file in the temporary folder whose name starts with "QRT"; raises Exception
    // when none can be made.
    static QString CreateTempFileName();

    // Strips a counter in square brackets from the end of the name part ("Report[5].txt" gives
    // "Report.txt"), only when the name part does not start with "[" and the brackets hold an integer.
    static QString RemoveNumberSuffix(const QString& fileName);
    // The name without its counter when no such file exists, else the first free "name[n].ext", n from 1.
    static QString GetUniqueFileName(const QString& fileName);

    // The file exists and its owner's write permission is off.
    static bool IsReadOnlyFile(const QString& fileName);
    // Turns the owner's write permission off or on, keeping the other permissions.
    static void SetReadOnlyAttribute(const QString& fileName, bool readOnly);

    // The byte-order-mark tests: FF FE or FE FF, and EF BB BF; false for a missing or shorter file.
    static bool IsUnicodeTextFile(const QString& fileName);
    static bool IsUTF8TextFile(const QString& fileName);
    // By byte-order mark: UTF-16 in either byte order, UTF-8 after its mark, else plain text, whose every
    // line, the last included, is ended by CR LF and is UTF-8, or Windows-1252 when it alone is no valid
    // UTF-8. A file with the UTF-8 mark that ends inside a character (one cut short) ends before it.
    // Empty for a file that cannot be read or is no regular file (a pipe, a device), which is never
    // waited for; so for the readers below.
    static QString LoadTextFile(const QString& fileName);
    // The text of the open file from its current position, read as LoadTextFile reads, at most maxBytes
    // of it: a file longer than that gives the whole lines within them, the line the limit cuts (and a
    // character it cuts) left out.
    static QString ReadTextLines(QFile& file, qint64 maxBytes);
    // UTF-16 after the two mark bytes, in the byte order they give; an odd last byte is ignored; empty
    // without a mark.
    static QString LoadUnicodeTextFile(const QString& fileName);
    // Everything after the three mark bytes, as UTF-8.
    static QString LoadUTF8TextFile(const QString& fileName);
    // The lines of the file, each ended by CR LF.
    static QString LoadAnsiTextFile(const QString& fileName);
    // Writes FF FE and the text as UTF-16 little-endian, line breaks as they are, replacing the file;
    // raises Exception when it cannot.
    static void SaveUnicodeTextFile(const QString& fileName, const QString& text);
    // Writes the text as UTF-8 without a mark through a file beside it that is renamed over it, so
    // that the file is either the new text or as it was; raises Exception naming the cause (no space,
    // no permission, a read-only file system) when it cannot.
    static void SaveTextFile(
        const QString& fileName, const QString& text, TFileAccess access = TFileAccess::AsBefore);
    // The same, where a link at the name is replaced by the file, never written through, through a file of
    // the kind asked for: for the program's own files in its own folders.
    static void ReplaceTextFile(const QString& fileName, const QString& text,
        TFileBesideKind kind = TFileBesideKind::UnnamedWherePossible);
};
