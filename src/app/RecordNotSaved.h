#pragma once

#include <QString>

// A record an end from outside could not save, as its editor named it: its kind ("Event"), its title and
// why, in the words a box would have told the user.
struct TRecordNotSaved {
    QString Kind;
    QString Title;
    QString Reason;

    bool operator==(const TRecordNotSaved&) const = default;
};
