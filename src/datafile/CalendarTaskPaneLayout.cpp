/*
 * Supplies the task pane's default layout XML, which names only the column that stretches.
 */
#include "CalendarTaskPaneLayout.h"

QString TCalendarTaskPaneLayout::StretchColumnName()
{
    return QStringLiteral("C_Content");
}

QString TCalendarTaskPaneLayout::GetDefaultGridLayout()
{
    return QStringLiteral("<TGridViewSetting StretchColumnName=\"%1\"/>").arg(StretchColumnName());
}
