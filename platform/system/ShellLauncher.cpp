/*
 * Routes requests to open a link or refresh the MIME database to one launcher for the whole
 * process, kept in an atomic pointer. While that pointer is null, Current falls back to the static
 * desktop launcher, so callers need no set-up before asking for one.
 */
#include "ShellLauncher.h"

#include <QDesktopServices>
#include <QProcess>

#include <atomic>

namespace
{

DesktopShellLauncher desktopLauncher;
std::atomic<ShellLauncher*> installed {nullptr};

} // namespace

ShellLauncher& ShellLauncher::Current()
{
    ShellLauncher* launcher = installed.load();
    return launcher ? *launcher : desktopLauncher;
}

void ShellLauncher::Install(ShellLauncher* launcher)
{
    installed.store(launcher);
}

bool DesktopShellLauncher::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void DesktopShellLauncher::RefreshMimeDatabase(const QString& mimeFolder)
{
    // A fixed program with one argument, no shell: nothing in the folder name can change the command.
    QProcess::startDetached(QStringLiteral("update-mime-database"), {mimeFolder});
}

RecordingShellLauncher::RecordingShellLauncher()
{
    Install(this);
}

RecordingShellLauncher::~RecordingShellLauncher()
{
    // Clears the slot whatever it holds: with two recorders alive, the end of either brings back
    // the desktop.
    Install(nullptr);
}

bool RecordingShellLauncher::OpenUrl(const QUrl& url)
{
    openedUrls.push_back(url);
    return accept;
}

void RecordingShellLauncher::RefreshMimeDatabase(const QString& mimeFolder)
{
    refreshedMimeFolders.append(mimeFolder);
}
