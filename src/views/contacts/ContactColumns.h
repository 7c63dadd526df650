#pragma once

#include "GridColumn.h"

// The contact columns as the list page and the details pane design them, and the captions that
// the data file's options give them.
class TContactColumns
{
public:
    // The list page's columns, named after the view: icon, attachment, importance, then the contact's
    // fields; the full name sorts the list.
    static TGridColumns ListColumns(const QString& viewName);
    // The details pane's rows, each named by the row name of its column.
    static TGridColumns DetailRows(const std::function<QString(const QString&)>& rowName);

    // The columns that the data file's options caption: the four IM columns then the six custom ones.
    static QStringList OptionCaptionedFields();
    // Their captions from the open file's options, as they are (empty ones included).
    static QStringList OptionCaptions();
    // Shows the gender value by its name, the empty text for 2 and for values out of range.
    static void ShowGender(TGridColumn& column);
};
