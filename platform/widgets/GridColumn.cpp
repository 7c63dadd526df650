#include "GridColumn.h"

QString ColumnText(const TGridColumn& column, const QVariant& value)
{
    if (column.DisplayText)
        return column.DisplayText(value);
    return value.isNull() ? QString() : value.toString();
}
