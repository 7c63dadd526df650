#pragma once

#include <QString>

// The calendar task pane's first layout: the one place both a new data file and the pane take it
// from, so neither needs a window to know it.
class TCalendarTaskPaneLayout
{
public:
    // The task name column, which takes the width the other columns leave.
    static QString StretchColumnName();
    // The layout text (XML of a grid layout's published properties) a new data file stores and the
    // pane writes as its default: the stretch column over the layout's reset values, so that the
    // pane's columns show as designed.
    static QString GetDefaultGridLayout();
};
