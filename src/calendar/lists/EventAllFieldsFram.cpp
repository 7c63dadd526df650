/*
 * Builds the rows of an event's details pane, several of which read the same stored field but show
 * it through different text functions. The constructor puts the rows together with the small
 * builders above it. A text that depends on both ends of the event fetches the other end from the
 * current record when it is made. An invalid value or a missing field becomes NullDate, which
 * TEventTimeTexts tests for.
 */
#include "lists/EventAllFieldsFram.h"

#include "Clock.h"
#include "DataSet.h"
#include "DataSource.h"
#include "events/Event.h"
#include "lists/EventTimeTexts.h"

namespace
{

const QString kDetailsStartTime = QStringLiteral("C_StartTime");
const QString kDetailsEndTime = QStringLiteral("C_EndTime");

// Suffix and field are separate because Date, Time and Days Left all read C_StartTime, while
// IsRowVisible tells rows apart by name.
TGridColumn DetailsRow(const QString& suffix, const QString& fieldName, const char* caption)
{
    TGridColumn row;
    row.Name = TInfoAllFieldsFrame::RowName(suffix);
    row.FieldName = fieldName;
    row.Caption = QLatin1String(caption);
    return row;
}

TGridColumn DetailsFieldRow(const char* fieldName, const char* caption)
{
    const QString name = QLatin1String(fieldName);
    return DetailsRow(name, name, caption);
}

TGridColumn DetailsDateTimeRow(const char* fieldName, const char* caption)
{
    TGridColumn row = DetailsFieldRow(fieldName, caption);
    row.DisplayText = [](const QVariant& value) {
        return value.isValid() ? TDateUtils::DateTimeToText(value.toDouble()) : QString();
    };
    return row;
}

TDateTime DetailsDate(const QVariant& value)
{
    return value.isValid() ? value.toDouble() : NullDate;
}

} // namespace

TEventAllFieldsFrame::TEventAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("EventAllFieldsFrame"));
    TGridColumn date = DetailsRow(QStringLiteral("StartDate"), kDetailsStartTime, "Date");
    date.DisplayText = [](const QVariant& value) { return TEventTimeTexts::DateText(DetailsDate(value)); };
    TGridColumn time = DetailsRow(QStringLiteral("StartTime"), kDetailsStartTime, "Time");
    // Capturing this lets the text read C_EndTime from the record shown at that moment, as the
    // row's own value is only the start.
    time.DisplayText = [this](const QVariant& value) {
        return TEventTimeTexts::TimeText(DetailsDate(value), RecordDateTime(kDetailsEndTime));
    };
    TGridColumn daysLeft = DetailsRow(QStringLiteral("DaysLeft"), kDetailsStartTime, "Days Left");
    daysLeft.DisplayText = [this](const QVariant& value) {
        return TEventTimeTexts::DaysLeftText(ReferenceDate(), DetailsDate(value));
    };
    TGridColumn endDate = DetailsRow(QStringLiteral("EndDate"), kDetailsEndTime, "End Date");
    endDate.DisplayText = [this](const QVariant& value) {
        return TEventTimeTexts::EndDateText(RecordDateTime(kDetailsStartTime), DetailsDate(value));
    };
    TGridColumn endTime = DetailsRow(QStringLiteral("EndTime"), kDetailsEndTime, "End Time");
    endTime.DisplayText = [this](const QVariant& value) {
        return TEventTimeTexts::EndTimeText(RecordDateTime(kDetailsStartTime), DetailsDate(value));
    };
    SetRows({{QStringLiteral("catGeneral"), QStringLiteral("General"),
        {DetailsFieldRow("C_Priority", "Importance"), date, time, daysLeft,
            DetailsFieldRow("C_Content", "Subject"), DetailsFieldRow("C_Place", "Location"), endDate, endTime,
            DetailsDateTimeRow("C_CreationTime", "Creation Time"),
            DetailsDateTimeRow("C_LastModificationTime", "Last Modification Time")}}});
}

const TInfoClass& TEventAllFieldsFrame::InfoClass() const
{
    return TEvent::ClassType();
}

// Hides the two end rows by name, whatever they hold, and leaves the others to the base class. The
// Time row is unaffected, as it takes C_EndTime from the record and not from these rows.
bool TEventAllFieldsFrame::IsRowVisible(const TGridColumn& row, const TField* field) const
{
    if (row.Name == RowName(QStringLiteral("EndDate")) || row.Name == RowName(QStringLiteral("EndTime")))
        return false;
    return TInfoAllFieldsFrame::IsRowVisible(row, field);
}

TDateTime TEventAllFieldsFrame::RecordDateTime(const QString& fieldName) const
{
    // The data set, the field or its value may be missing; each case gives NullDate.
    const TDataSet* record = dsInfo->DataSet();
    const TField* field = record != nullptr ? record->FindField(fieldName) : nullptr;
    return field != nullptr && !field->IsNull() ? field->AsDateTime() : NullDate;
}

TDateTime TEventAllFieldsFrame::ReferenceDate() const
{
    // Without a function the clock is read on each call, so the count follows the current day.
    return referenceDate_ ? referenceDate_() : TDateUtils::FromQDateTime(Clock::Current().Now());
}
