#include "notes/NoteColumns.h"

#include "qrUtils.h"

TGridColumn TNoteColumns::Field(const char* fieldName, const char* caption)
{
    TGridColumn column;
    column.FieldName = QLatin1String(fieldName);
    column.Caption = QLatin1String(caption);
    return column;
}

void TNoteColumns::ShowDateTime(TGridColumn& column)
{
    column.DisplayText = [](const QVariant& value) {
        return value.isValid() ? TDateUtils::DateTimeToText(value.toDouble()) : QString();
    };
}
