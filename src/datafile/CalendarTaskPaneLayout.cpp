#include "CalendarTaskPaneLayout.h"

QString TCalendarTaskPaneLayout::GetDefaultGridLayout()
{
    return QStringLiteral("<TGridViewSetting StretchColumnName=\"C_Content\"/>");
}
