#pragma once

#include <QString>
#include <QStringList>

// A desktop entry (the freedesktop.org format) that starts a program: what menus,
// the desktop and the autostart folder hold in place of shortcuts.
struct DesktopEntry {
    QString name;
    QString comment;
    QString program;
    QStringList arguments; // taken literally: each is quoted in the Exec key
    bool withFileArgument = false; // the program is handed the file being opened, after "--"
    QString workingFolder;
    QString icon;
    QStringList mimeTypes;
    QStringList categories; // of the applications menu, e.g. Office

    QString ToText() const;
    // Written to a temporary file and renamed; false on failure.
    bool Save(const QString& fileName) const;

    // The file holds a [Desktop Entry] group of type Application with a command.
    static bool IsValidFile(const QString& fileName);
};

// A MIME type of our own known by its file name pattern, as a shared-mime-info package file.
struct MimeTypePackage {
    QString type; // e.g. application/x-morvallinpimfile
    QString comment; // shown by file managers
    QString glob; // e.g. *.mor

    QString ToText() const;
    // Written to a temporary file and renamed; false on failure.
    bool Save(const QString& fileName) const;
};
