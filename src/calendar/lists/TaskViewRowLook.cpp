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

} // namespace

bool TTaskViewRowLook::IsOverdue(TDateTime endTime, bool wholeDay, TDateTime now)
{
    if (TDateUtils::IsNullDate(endTime))
        return false;
    if (wholeDay)
        return now >= TDateUtils::DateOf(endTime) + 1;
    return now > endTime;
}

void TTaskViewRowLook::Style(const TDataSet& dataSet, int row, TGridCellStyle& style)
{
    const int stateField = FieldIndex(dataSet, QStringLiteral("C_State"));
    if (stateField < 0 || row < 0)
        return;
    const bool completed = dataSet.ValueAt(row, stateField).toInt() == tsCompleted;
    style.StrikeOut = style.StrikeOut || completed;
    if (const int colorField = FieldIndex(dataSet, QStringLiteral("C_Color")); colorField >= 0) {
        const QVariant color = dataSet.ValueAt(row, colorField);
        if (!color.isNull() && TGraphicsUtils::FromStoredColor(color.toInt()).isValid())
            style.BackgroundColor = TGraphicsUtils::FromStoredColor(color.toInt());
    }
    if (completed) {
        style.TextColor = Qt::gray;
        return;
    }
    const int endField = FieldIndex(dataSet, QStringLiteral("C_EndTime"));
    const int wholeDayField = FieldIndex(dataSet, QStringLiteral("C_WholeDayFlag"));
    if (endField < 0 || wholeDayField < 0)
        return;
    const QVariant end = dataSet.ValueAt(row, endField);
    const TDateTime now = TDateUtils::FromQDateTime(Clock::Current().Now());
    if (!end.isNull() && IsOverdue(end.toDouble(), dataSet.ValueAt(row, wholeDayField).toBool(), now))
        style.TextColor = Qt::red;
}

QString TTaskViewRowLook::PercentText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QString text = value.toString();
    return text.endsWith(QLatin1Char('%')) ? text : text + QLatin1Char('%');
}
