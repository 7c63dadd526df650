/*
 * Builds the field grid of a task as one General category of rows. Row sets a row's field, caption
 * and name; the date, date-time and state builders start from it and add a DisplayText function
 * that turns the stored value into text. The constructor passes the finished list to the base
 * frame, and InfoClass ties the frame to TTask.
 */
#include "editors/TaskAllFieldsFram.h"

#include "events/EventTaskUtils.h"
#include "events/Task.h"
#include "qrUtils.h"

#include <QLocale>

namespace
{

TGridColumn Row(const char* fieldName, const char* caption)
{
    TGridColumn row;
    row.FieldName = QLatin1String(fieldName);
    row.Caption = QLatin1String(caption);
    row.Name = TInfoAllFieldsFrame::RowName(row.FieldName);
    return row;
}

bool HoldsDate(const QVariant& value)
{
    return value.isValid() && !TDateUtils::IsNullDate(value.toDouble());
}

TGridColumn DateRow(const char* fieldName, const char* caption)
{
    TGridColumn row = Row(fieldName, caption);
    row.DisplayText = [](const QVariant& value) {
        // The locale is created at each call, so the date follows the application's default locale
        // at drawing time.
        return HoldsDate(value)
            ? QLocale().toString(TDateUtils::ToQDate(value.toDouble()), QLocale::ShortFormat)
            : QString();
    };
    return row;
}

TGridColumn DateTimeRow(const char* fieldName, const char* caption)
{
    TGridColumn row = Row(fieldName, caption);
    row.DisplayText = [](const QVariant& value) {
        return HoldsDate(value) ? TDateUtils::DateTimeToText(value.toDouble()) : QString();
    };
    return row;
}

TGridColumn StateRow()
{
    TGridColumn row = Row("C_State", "State");
    // Named when drawn, so a repaint shows the names of a new language.
    row.DisplayText = [](const QVariant& value) {
        // An unset value or a number that is no task state leaves the cell empty.
        return value.isValid() && IsValidTaskState(value.toInt())
            ? TEventTaskUtils::GetTaskStateName(static_cast<quint8>(value.toInt()))
            : QString();
    };
    return row;
}

} // namespace

TTaskAllFieldsFrame::TTaskAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("TaskAllFieldsFrame"));
    SetRows({{QStringLiteral("catGeneral"), QStringLiteral("General"),
        {Row("C_Content", "Subject"), DateRow("C_StartTime", "Start Date"), DateRow("C_EndTime", "Due Date"),
            Row("C_Priority", "Priority"), StateRow(), Row("C_CompletionPercent", "% Complete"),
            DateRow("C_CompletionTime", "Date Completed"), DateTimeRow("C_CreationTime", "Creation Time"),
            DateTimeRow("C_LastModificationTime", "Last Modification Time")}}});
}

const TInfoClass& TTaskAllFieldsFrame::InfoClass() const
{
    return TTask::ClassType();
}
