#pragma once

#include <QString>

// Where report files are written. Those of a data file with a password hold its records in clear, which the
// file's encryption is there to prevent: they go to a folder of the private runtime folder that only this
// user can enter, each readable by this user alone, and are removed once printed or previewed and at every
// end of the program, so that none outlives the program's run. The reports of other files are kept in
// "Report/Files/" of the folder of written files, one per record type.
class TReportFiles
{
public:
    // True while the open data file has a password.
    static bool ArePrivate();
    // The folder of the open data file's report files (made).
    static QString Folder();
    // "<program name>-Reports/" in the private runtime folder, made for this user alone; an assertion
    // failure when the system offers no private runtime folder.
    static QString PrivateFolder();
    // Removes the private folder with whatever it holds. Needs no display and raises nothing: every end of
    // the program calls it, an end from outside too.
    static void RemovePrivate();
};
