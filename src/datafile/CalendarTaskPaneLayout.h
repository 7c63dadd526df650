#pragma once

#include <QString>

// The calendar task pane's grid layout as a new data file stores it.
class TCalendarTaskPaneLayout
{
public:
    // The layout text of the task grid as first shown (XML of a grid layout's published properties):
    // the task name column stretches, and everything else keeps the layout's defaults. Fixed text, so
    // that creating a file needs no window.
    static QString GetDefaultGridLayout();
};
