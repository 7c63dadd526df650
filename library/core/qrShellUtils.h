#pragma once

#include "DesktopFiles.h"
#include "Exception.h"

#include <QString>
#include <QStringList>

// A link of a kind that is never handed to the desktop (only web, ftp and e-mail links are).
class ELinkRefused : public Exception
{
public:
    using Exception::Exception;
};

// Folders that hold shortcuts.
enum class TShortcutFolder : int {
    Desktop = 0,
    StartMenu = 1, // the user's applications menu
    Startup = 3, // the XDG autostart folder
};

// Opening files and links with the user's programs, shortcuts as desktop entries, and the data
// file association as a desktop entry with a MIME type of its own. Everything goes through the
// outside-effects launcher (ShellLauncher).
class TShellUtils
{
public:
    // Opens the file with its program; only for files the user chose to open. True when the desktop
    // accepted it.
    static bool OpenFile(const QString& fileName);
    // Opens an http, https or ftp address (a bare "www." address counts as http) or a mailto link;
    // raises ELinkRefused for anything else, local files included.
    static bool ShellOpen(const QString& url);
    // Opens a new e-mail to the address, every special character of it percent-encoded so that it
    // cannot add headers or attachments.
    static bool SendMailTo(const QString& address);

    // Writes a desktop entry starting Target with the arguments; the working folder, icon and
    // description only when given. False on any error.
    static bool CreateShortcut(const QString& linkFile, const QString& description, const QString& target,
        const QStringList& arguments, const QString& workingFolder, const QString& iconFile);
    static bool IsValidShortcut(const QString& linkFile);
    // The desktop entry folder + LinkName + ".desktop", working in the target's folder.
    static bool CreateShortcutInFolder(
        TShortcutFolder folder, const QString& target, const QStringList& arguments, const QString& linkName);
    static bool ShortcutExistsInFolder(TShortcutFolder folder, const QString& linkName);
    static void DeleteShortcutInFolder(TShortcutFolder folder, const QString& linkName);
    // The folder with a trailing "/"; a number outside the folders is an assertion failure.
    static QString GetShortcutFolder(TShortcutFolder folder);

    // Associates files ending in Extension (".mor") with the program: a MIME type of their own, a
    // desktop entry that opens them, and that entry as their default program. Errors are ignored.
    static void RegisterFileType(const QString& extension, const QString& exePath);
    // Removes what RegisterFileType made. Errors are ignored.
    static void UnregisterFileType(const QString& extension, const QString& exePath);
    // The MIME type of the extension and the program's desktop entry both exist.
    static bool IsFileTypeRegistered(const QString& extension, const QString& exePath);

    // The MIME type of files ending in Extension, application/x-<program>file.
    static MimeTypePackage FileTypePackage(const QString& extension, const QString& exePath);
    // The desktop entry that starts the program, in the applications menu and with a file of its type.
    static DesktopEntry FileTypeEntry(const QString& exePath);
    // Writes both into a data folder of the desktop ("mime/packages" and "applications" in it): the user's
    // for the association, the "share" folder of an install. False when a file cannot be written.
    static bool WriteFileTypeFiles(
        const QString& dataFolder, const QString& extension, const QString& exePath);
};
