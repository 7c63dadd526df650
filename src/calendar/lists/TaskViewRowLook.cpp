/*
 * Derives a task row's colours and strike-out from its state, stored colour and due time, read by
 * field name from the data set. The order matters: the fill is set for completed and open tasks
 * alike, then a completed task turns grey and is finished, and only an open one is tested for
 * being overdue. The tree's variant runs the common look first and adds to its result.
 */
#include "lists/TaskViewRowLook.h"

#include "Clock.h"
#include "DataSet.h"
#include "events/Task.h"
#include "forms/qrGraphicsUtils.h"
#include "qrUtils.h"

namespace
{

int FieldIndex(const TDataSet& dataSet, const QString& name)
{
    const TField* field = dataSet.FindField(name);
    return field ? field->Index() : -1;
}

// Whether the row is a completed task; false for a data set without the task columns.
bool IsCompleted(const TDataSet& dataSet, int row)
{
    const int stateField = FieldIndex(dataSet, QStringLiteral("C_State"));
    return stateField >= 0 && row >= 0 && dataSet.ValueAt(row, stateField).toInt() == tsCompleted;
}

} // namespace

bool TTaskViewRowLook::IsOverdue(TDateTime endTime, bool wholeDay, TDateTime now)
{
    if (TDateUtils::IsNullDate(endTime))
        return false;
    // Dates count in days, so adding 1 gives the next midnight: a whole-day task due on the 10th
    // is overdue from 0:00 on the 11th. A timed task due at 10:00 is not yet overdue at exactly
    // 10:00.
    if (wholeDay)
        return TDateUtils::CompareDateTime(now, TDateUtils::DateOf(endTime) + 1) >= 0;
    return TDateUtils::CompareDateTime(now, endTime) > 0;
}

void TTaskViewRowLook::Style(const TDataSet& dataSet, int row, TGridCellStyle& style)
{
    if (FieldIndex(dataSet, QStringLiteral("C_State")) < 0 || row < 0)
        return;
    const bool completed = IsCompleted(dataSet, row);
    // Combined with the present value, so a strike-out set by an earlier styler survives on an
    // open task.
    style.StrikeOut = style.StrikeOut || completed;
    if (const int colorField = FieldIndex(dataSet, QStringLiteral("C_Color")); colorField >= 0) {
        const QVariant color = dataSet.ValueAt(row, colorField);
        // A null or invalid stored colour leaves the background as it was.
        if (!color.isNull() && TGraphicsUtils::FromStoredColor(color.toInt()).isValid())
            style.BackgroundColor = TGraphicsUtils::FromStoredColor(color.toInt());
    }
    if (completed) {
        style.TextColor = Qt::darkGray;
        return;
    }
    const int endField = FieldIndex(dataSet, QStringLiteral("C_EndTime"));
    const int wholeDayField = FieldIndex(dataSet, QStringLiteral("C_WholeDayFlag"));
    if (endField < 0 || wholeDayField < 0)
        return;
    const QVariant end = dataSet.ValueAt(row, endField);
    const TDateTime now = TDateUtils::FromQDateTime(Clock::Current().Now());
    // Red on a selected row too: the selection hides no overdue task.
    if (!end.isNull() && IsOverdue(end.toDouble(), dataSet.ValueAt(row, wholeDayField).toBool(), now)) {
        style.TextColor = Qt::red;
        style.SelectionTextColor = Qt::red;
    }
}

void TTaskViewRowLook::StyleTreeRow(const TDataSet& dataSet, int row, TGridCellStyle& style)
{
    Style(dataSet, row, style);
    // Has to follow Style, which has just set the grey text colour copied here.
    if (IsCompleted(dataSet, row))
        style.UnfocusedSelectionTextColor = style.TextColor;
}

QString TTaskViewRowLook::PercentText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // A text that already ends in the sign is kept: 50 becomes 50%, and 50% stays 50%.
    const QString text = value.toString();
    return text.endsWith(QLatin1Char('%')) ? text : text + QLatin1Char('%');
}
