#pragma once

#include "GridColumn.h"
#include "VerticalGridModel.h"

class TInfoClass;

// The columns that the note pages and their details panes design alike.
class TNoteColumns
{
public:
    // A column of the field under the caption; its name is the caller's.
    static TGridColumn Field(const char* fieldName, const char* caption);
    // Date and short time of a date-time value.
    static void ShowDateTime(TGridColumn& column);
    // The short date alone; nothing for a null date.
    static void ShowDate(TGridColumn& column);

    // The list grid's column of the field, named after the grid's main view.
    static TGridColumn ListColumn(const char* fieldName, const char* caption);
    // A list column the page reads but never shows, not even in the column chooser.
    static TGridColumn HiddenListColumn(const char* fieldName);
    // The record type's picture, the attachment flag and the hidden importance that lead a note list.
    static TGridColumns LeadingListColumns(const TInfoClass& infoClass);
    // Creation and last modification time, as date and short time.
    static TGridColumns TimeListColumns();
    // The details pane's one category of notes and diary entries: title, importance, creation and
    // modification time; rowName names each row by its field.
    static TVerticalGridCategory GeneralDetailsRows(const std::function<QString(const QString&)>& rowName);
};
