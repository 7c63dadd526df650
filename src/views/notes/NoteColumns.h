#pragma once

#include "GridColumn.h"
#include "VerticalGridModel.h"

// The columns that the note page and its details pane design alike.
class TNoteColumns
{
public:
    // A column of the field under the caption; its name is the caller's.
    static TGridColumn Field(const char* fieldName, const char* caption);
    // Date and short time of a date-time value.
    static void ShowDateTime(TGridColumn& column);
    // The details pane's one category of notes and diary entries: title, importance, creation and
    // modification time; rowName names each row by its field.
    static TVerticalGridCategory GeneralDetailsRows(const std::function<QString(const QString&)>& rowName);
};
