#pragma once

#include <QString>

// The data file whose open editors an end from outside saves.
struct TRecordsFile {
    QString FileName;
    bool HasPassword = false;
};

// A record an end from outside could not save, as its editor named it: its kind ("Event"), its title and
// why, in the words a box would have told the user, and its data file. A file with a password keeps its
// titles to itself: the settings file and the log that would hold them are plain text.
struct TRecordNotSaved {
    QString Kind;
    QString Title; // empty for a file with a password
    QString Reason;
    QString FileName; // empty when not known

    bool operator==(const TRecordNotSaved&) const = default;
};
