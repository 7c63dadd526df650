#pragma once

#include <QString>

// Where the program's files lie on Linux. What the program keeps "beside itself" splits in two:
// read-only data (languages, regions, holidays, import rules, report template, help, sounds) and
// the files it writes (settings, recent-entry lists, reports). A file "PortableEdition.ini" beside
// the executable keeps the written files beside it as well. Every folder ends with "/".
class TAppFolders
{
public:
    // The executable's folder, or the folder set by SetProgramFolder.
    static QString GetProgramFolder();
    // Lets the program's folder stand elsewhere (tests, a relocated start); empty restores the
    // executable's folder.
    static void SetProgramFolder(const QString& folder);

    // The portable-mode marker; its content is never read.
    static QString GetPortableEditionFileName();
    static bool IsPortableEdition();

    // Read-only data: "share/<program>/" of an install beside the executable's "bin", else the
    // data folder of the source tree the program was built from.
    static QString GetDataFolder();
    // Read-only data the build writes (the demo file): the install's data folder as above, else "data/"
    // of the build tree.
    static QString GetBuiltDataFolder();

    // The folder for the files the program writes: the program's folder in portable mode, else
    // "<program name>/" in the user's configuration folder ($XDG_CONFIG_HOME). Made when missing.
    static QString GetConfigFolder();
    // The folder for data files the program makes for the user by itself (the first copy of the demo
    // file): the program's folder in portable mode, else "<program name>/" in the user's data folder
    // ($XDG_DATA_HOME). Not made here.
    static QString GetUserDataFolder();

    // The user's private runtime folder: $XDG_RUNTIME_DIR, which only this user can enter and which goes
    // with the user's session, or Qt's per-user fallback of the same kind. Made when missing; empty when the
    // system offers none that only this user can enter.
    static QString GetRuntimeFolder();
};
