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

TVerticalGridCategory TNoteColumns::GeneralDetailsRows(const std::function<QString(const QString&)>& rowName)
{
    const auto row = [&rowName](const char* fieldName, const char* caption) {
        TGridColumn column = Field(fieldName, caption);
        column.Name = rowName(column.FieldName);
        return column;
    };
    TGridColumn created = row("C_CreationTime", "Creation Time");
    TGridColumn modified = row("C_LastModificationTime", "Last Modification Time");
    ShowDateTime(created);
    ShowDateTime(modified);
    return {QStringLiteral("catGeneral"), QStringLiteral("General"),
        {row("C_Title", "Title"), row("C_Priority", "Importance"), created, modified}};
}
