/*
 * Opens files and links, manages shortcuts and ties a file extension to the program. Links are
 * checked or encoded first, and everything opened goes to the desktop through ShellLauncher.
 * Shortcuts and the file association are both desktop entries; the association adds a MIME package
 * and a line in the user's defaults file. Registering, checking and unregistering find those files
 * again by deriving the same names from the program's path, so the program's file name must stay
 * the same between them.
 */
#include "qrShellUtils.h"

#include "DesktopFiles.h"
#include "ShellLauncher.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "qrIniFiles.h"
#include "qrMultiLang.h"
#include "qrVersionInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace
{

const QString DesktopSuffix = QStringLiteral(".desktop");

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The names the association goes by: "<program>File" as on other systems, its MIME type and the files of
// both in a data folder of the desktop (the user's, or the "share" folder of an install).
struct TFileTypeNames {
    // For a program file "demo" this gives the type name "demoFile", the MIME type
    // "application/x-demofile" and the entry "applications/demoFile.desktop".
    TFileTypeNames(const QString& exePath, const QString& dataFolder)
        : typeName(TFileUtils::ExtractFileNameWithoutExt(exePath) + QStringLiteral("File"))
        , mimeType(QStringLiteral("application/x-") + typeName.toLower())
        , desktopFile(dataFolder + QStringLiteral("/applications/") + typeName + DesktopSuffix)
        , mimeFolder(dataFolder + QStringLiteral("/mime"))
        , packageFile(mimeFolder + QStringLiteral("/packages/") + typeName + QStringLiteral(".xml"))
    {
    }
    // The names in the user's own data folder.
    explicit TFileTypeNames(const QString& exePath)
        : TFileTypeNames(exePath, UserDataFolder())
    {
    }

    // Members are initialised in this order, not in that of the constructor's list: typeName must
    // precede the names built from it, and mimeFolder must precede packageFile.
    QString typeName;
    QString mimeType;
    QString desktopFile;
    QString mimeFolder;
    QString packageFile;
};

// The file naming the user's default programs.
QString DefaultsFile()
{
    return TFileUtils::IncludeTrailingPathDelimiter(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        + QStringLiteral("mimeapps.list");
}

const QString DefaultApplications = QStringLiteral("Default Applications");

} // namespace

bool TShellUtils::OpenFile(const QString& fileName)
{
    // The path is made absolute first, since a relative one would give a URL without a full path,
    // which the desktop could not resolve against this program's current folder.
    return ShellLauncher::Current().OpenUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
}

bool TShellUtils::ShellOpen(const QString& url)
{
    // Trimmed before the prefix tests, so that a pasted link with blanks around it is still
    // recognised.
    const QString text = url.trimmed();
    // Seven is the length of "mailto:". The whole rest is treated as the address, so a "?subject="
    // part is encoded into it and does not become a header.
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return SendMailTo(text.mid(7));
    const QString withScheme = text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
        ? QStringLiteral("http://") + text
        : text;
    // Strict mode makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl address(withScheme, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    const bool isWebLink = scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("ftp");
    if (!address.isValid() || !isWebLink || address.host().isEmpty())
        throw ELinkRefused(QStringLiteral("Only web and e-mail links can be opened: %1").arg(text));
    return ShellLauncher::Current().OpenUrl(address);
}

bool TShellUtils::SendMailTo(const QString& address)
{
    // "@" and "+" stay readable because they are ordinary in addresses. A "?" becomes "%3F", so it
    // cannot start the header part of the link.
    const QByteArray encoded = QUrl::toPercentEncoding(address.trimmed(), "@+");
    // The text is already encoded, hence fromEncoded.
    return ShellLauncher::Current().OpenUrl(QUrl::fromEncoded("mailto:" + encoded, QUrl::StrictMode));
}

bool TShellUtils::CreateShortcut(const QString& linkFile, const QString& description, const QString& target,
    const QStringList& arguments, const QString& workingFolder, const QString& iconFile)
{
    DesktopEntry entry;
    // The shown name is the file name up to its last dot: "Demo 2.1.desktop" gives "Demo 2.1",
    // where baseName would stop at "Demo 2".
    entry.name = QFileInfo(linkFile).completeBaseName();
    entry.comment = description;
    entry.program = target;
    entry.arguments = arguments;
    entry.workingFolder = workingFolder;
    entry.icon = iconFile;
    return entry.Save(linkFile);
}

bool TShellUtils::IsValidShortcut(const QString& linkFile)
{
    return DesktopEntry::IsValidFile(linkFile);
}

bool TShellUtils::CreateShortcutInFolder(
    TShortcutFolder folder, const QString& target, const QStringList& arguments, const QString& linkName)
{
    // GetShortcutFolder ends its result with "/", so the name is simply appended. The check and
    // the delete below build the path the same way and must be kept in step with this.
    return CreateShortcut(GetShortcutFolder(folder) + linkName + DesktopSuffix, QString(), target, arguments,
        QFileInfo(target).absolutePath(), QString());
}

bool TShellUtils::ShortcutExistsInFolder(TShortcutFolder folder, const QString& linkName)
{
    return IsValidShortcut(GetShortcutFolder(folder) + linkName + DesktopSuffix);
}

void TShellUtils::DeleteShortcutInFolder(TShortcutFolder folder, const QString& linkName)
{
    QFile::remove(GetShortcutFolder(folder) + linkName + DesktopSuffix);
}

QString TShellUtils::GetShortcutFolder(TShortcutFolder folder)
{
    switch (folder) {
    case TShortcutFolder::Desktop:
        return TFileUtils::IncludeTrailingPathDelimiter(
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case TShortcutFolder::StartMenu:
        return TFileUtils::IncludeTrailingPathDelimiter(
            QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    case TShortcutFolder::Startup:
        return TFileUtils::IncludeTrailingPathDelimiter(
                   QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            + QStringLiteral("autostart/");
    }
    QR_ASSERT(!"unknown shortcut folder kind");
    return {};
}

MimeTypePackage TShellUtils::FileTypePackage(const QString& extension, const QString& exePath)
{
    const TFileTypeNames names(exePath);
    // The comment is the message text with the product name put in, so it changes when either of
    // them does.
    const QString comment
        = Format(TqrRSStore::GetInstance()->GetFileTypeCommentFmt(), {TqrVersionInfo::GetProductName()});
    // The extension carries its own dot: ".mor" gives the pattern "*.mor".
    return {names.mimeType, comment, u'*' + extension};
}

DesktopEntry TShellUtils::FileTypeEntry(const QString& exePath)
{
    DesktopEntry entry;
    entry.name = TqrVersionInfo::GetProductName();
    // The entry is started from other folders, so a relative program path is resolved now, against
    // the current folder.
    entry.program = QFileInfo(exePath).absoluteFilePath();
    entry.withFileArgument = true;
    entry.icon = TqrVersionInfo().OriginalFilename();
    entry.mimeTypes = {TFileTypeNames(exePath).mimeType};
    entry.categories
        = {QStringLiteral("Office"), QStringLiteral("Calendar"), QStringLiteral("ContactManagement")};
    return entry;
}

bool TShellUtils::WriteFileTypeFiles(
    const QString& dataFolder, const QString& extension, const QString& exePath)
{
    const TFileTypeNames names(exePath, dataFolder);
    // The desktop entry is written only after the package was saved. If the entry then fails, the
    // package stays on disk.
    return FileTypePackage(extension, exePath).Save(names.packageFile)
        && FileTypeEntry(exePath).Save(names.desktopFile);
}

void TShellUtils::RegisterFileType(const QString& extension, const QString& exePath)
{
    const TFileTypeNames names(exePath);
    // A failed write stops here, so the defaults file never names an entry that could not be
    // saved.
    if (!WriteFileTypeFiles(UserDataFolder(), extension, exePath))
        return;
    try {
        const QString defaults = DefaultsFile();
        // The configuration folder may not exist yet, for instance for a new user.
        QDir().mkpath(QFileInfo(defaults).absolutePath());
        // The key is the MIME type and the value is the entry's file name without its folder, as
        // mimeapps.list expects: "application/x-demofile" is given "demoFile.desktop".
        TIniFile(defaults).WriteString(DefaultApplications, names.mimeType, names.typeName + DesktopSuffix);
    } catch (const Exception&) {
        // The type is still known; the user picks its program once.
    }
    // Comes last, when the package is in place, and also runs when the default program could not
    // be set.
    ShellLauncher::Current().RefreshMimeDatabase(names.mimeFolder);
}

void TShellUtils::UnregisterFileType(const QString& /*extension*/, const QString& exePath)
{
    const TFileTypeNames names(exePath);
    // A file that is already gone does no harm: the result of remove is not looked at, and the
    // remaining steps still run.
    QFile::remove(names.packageFile);
    QFile::remove(names.desktopFile);
    try {
        TIniFile(DefaultsFile()).DeleteKey(DefaultApplications, names.mimeType);
    } catch (const Exception&) {
        // Errors are ignored, as when registering.
    }
    ShellLauncher::Current().RefreshMimeDatabase(names.mimeFolder);
}

bool TShellUtils::IsFileTypeRegistered(const QString& extension, const QString& exePath)
{
    const TFileTypeNames names(exePath);
    QFile package(names.packageFile);
    // The package must match word for word what would be written now, so a changed extension or
    // product name counts as not registered. The default program is not checked, since the user
    // may have chosen another.
    return package.open(QIODevice::ReadOnly)
        && QString::fromUtf8(package.readAll()) == FileTypePackage(extension, exePath).ToText()
        && IsValidShortcut(names.desktopFile);
}
