#pragma once

#include "GridColumn.h"

// The columns that the note page and its details pane design alike.
class TNoteColumns
{
public:
    // A column of the field under the caption; its name is the caller's.
    static TGridColumn Field(const char* fieldName, const char* caption);
    // Date and short time of a date-time value.
    static void ShowDateTime(TGridColumn& column);
};
