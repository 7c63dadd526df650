#pragma once

#include "DateTime.h"

#include <QString>

#include <variant>
#include <vector>

// One key of the settings file holding a value of type T (bool, int, double or QString): its section,
// its name, and what a missing or unreadable key reads as: Default, or the answer of LocalDefault when
// that is set (a default from the language's local data). A row with Min < Max is read clamped into
// [Min, Max], both inclusive; it is written as given.
template <class T> struct TOptionRow {
    const char* Section;
    const char* Name;
    T Default {};
    T (*LocalDefault)() = nullptr;
    T Min {};
    T Max {};
};

// A key holding a time of day, written as "hh:nn:ss".
struct TTimeOptionRow {
    const char* Section;
    const char* Name;
    TDateTime Default;
};

using TOptionRowRef = std::variant<const TOptionRow<bool>*, const TOptionRow<int>*, const TOptionRow<double>*,
    const TOptionRow<QString>*, const TTimeOptionRow*>;

// Every key the settings read and write through their rows; the keys of the recent-file list, of the
// window bounds and of the records not saved, named at run time, are not rows.
const std::vector<TOptionRowRef>& AllOptionRows();
