#pragma once

#include "FileOptionKinds.h"

// The diary panel's choice between its date view and its group view, as the main window's "Date
// View" and "Group View" commands reach it.
class IDiaryNavigator
{
public:
    virtual ~IDiaryNavigator() = default;
    virtual TDiaryViewKind GetDiaryViewKind() const = 0;
    // A new kind is kept in the file options and its view shown and activated; the same kind does
    // nothing.
    virtual void SetDiaryViewKind(TDiaryViewKind kind) = 0;
};
