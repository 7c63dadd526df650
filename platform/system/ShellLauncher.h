#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

// The outside effects of handing things to the desktop: opening a link or a file with the user's
// program for it, and refreshing the desktop's MIME database after a file association changed.
// The program uses the desktop; tests install a recording launcher.
class ShellLauncher
{
public:
    virtual ~ShellLauncher() = default;

    // True when the desktop accepted the request.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Rebuilds the MIME database under the folder (the "mime" folder of a data home).
    virtual void RefreshMimeDatabase(const QString& mimeFolder) = 0;

    // The launcher in use: the desktop unless a test installed another.
    static ShellLauncher& Current();
    // Installs a launcher (not owned; it must outlive its use); nullptr goes back to the desktop.
    static void Install(ShellLauncher* launcher);
};

// Opens through QDesktopServices and refreshes with update-mime-database.
class DesktopShellLauncher : public ShellLauncher
{
public:
    bool OpenUrl(const QUrl& url) override;
    void RefreshMimeDatabase(const QString& mimeFolder) override;
};

// Records every request instead of acting on it; installs itself while it lives.
class RecordingShellLauncher : public ShellLauncher
{
public:
    RecordingShellLauncher();
    ~RecordingShellLauncher() override;
    RecordingShellLauncher(const RecordingShellLauncher&) = delete;
    RecordingShellLauncher& operator=(const RecordingShellLauncher&) = delete;

    bool OpenUrl(const QUrl& url) override;
    void RefreshMimeDatabase(const QString& mimeFolder) override;

    std::vector<QUrl> openedUrls;
    QStringList refreshedMimeFolders;
    // What OpenUrl answers.
    bool accept = true;
};
