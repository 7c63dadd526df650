/*
 * Turns the rows of a data set into rows of text and passes them to a file writer. TExporter::Run
 * drives the work: for each field a helper chosen by record class names the column and supplies
 * the value, and the formatter makes text of it. Event helpers split the start and end columns
 * into separate date and time fields and word them differently for reports and for data files.
 * Helpers may return finished text marked ftString, which the formatter passes through unchanged.
 */
#include "export/Exporter.h"

#include "DataSet.h"
#include "Exception.h"
#include "KoMultiLang.h"
#include "KoUtils.h"
#include "contacts/ContactTypes.h"
#include "diary/DiaryUtils.h"
#include "events/Event.h"
#include "events/EventTaskUtils.h"
#include "events/Task.h"
#include "export/ExportFileWriters.h"
#include "import/CsvDateFormats.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "secrets/EmailAccount.h"
#include "secrets/Note.h"
#include "secrets/PasswordUtils.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cmath>
#include <limits>

namespace
{

// A code column and the names of its codes; codes outside First..Last keep their number.
struct TExportCodeName {
    const char* Table;
    const char* Field;
    int First;
    int Last;
    QString (*Name)(int code);
};

QString ExportPriorityName(int code)
{
    return TPriorityUtils::GetPriorityName(code);
}

QString ExportTaskStateName(int code)
{
    return TEventTaskUtils::GetTaskStateName(static_cast<quint8>(code));
}

// Male and female have names; a gender never given (2) or out of range is written empty.
QString ExportGenderName(int code)
{
    return code == 0 || code == 1 ? TContactTypesUtils::GetGenderName(code) : QString();
}

// Looked up by table and field, letter case ignored. The gender row covers every int so that its
// function decides even for odd codes: gender 5 is written empty, while priority 5 lies outside 0
// to 4 and is written as the number 5.
const TExportCodeName ExportCodeNames[] {
    {"T_Contact", "C_Gender", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
        &ExportGenderName},
    {"T_Contact", "C_Priority", 0, 4, &ExportPriorityName},
    {"T_Event", "C_Priority", 0, 4, &ExportPriorityName},
    {"T_Task", "C_Priority", 0, 4, &ExportPriorityName},
    {"T_Task", "C_State", 0, 4, &ExportTaskStateName},
    {"T_Diary", "C_IconKind", 0, 11,
        [](int code) { return TDiaryUtils::GetIconKindName(static_cast<TDiaryIconKind>(code)); }},
    {"T_Diary", "C_Priority", 0, 4, &ExportPriorityName},
    {"T_Note", "C_Priority", 0, 4, &ExportPriorityName},
    {"T_StickyNote", "C_Priority", 0, 4, &ExportPriorityName},
    {"T_EmailAccount", "C_OutgoingAuthenticationType", 0, 1,
        [](int code) {
            return TPasswordUtils::GetOutgoingAuthenticationTypeName(
                static_cast<TOutgoingAuthenticationType>(code));
        }},
};

enum class TExportDatePart { Date, Time };

struct TExportDateField {
    const char* Table;
    const char* Field;
    TExportDatePart Part;
};

// Date fields listed here show just one half of their value; a date field not listed goes through
// DateText, which may show both.
const TExportDateField ExportDateFields[] {
    {"T_Event", "StartTime_Date", TExportDatePart::Date},
    {"T_Event", "StartTime_Time", TExportDatePart::Time},
    {"T_Event", "EndTime_Date", TExportDatePart::Date},
    {"T_Event", "EndTime_Time", TExportDatePart::Time},
};

bool SameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// These spellings have to agree with the rows of ExportDateFields, or the helper and the formatter
// would no longer mean the same field.
const QString StartDateField = QStringLiteral("StartTime_Date");
const QString StartTimeField = QStringLiteral("StartTime_Time");
const QString EndDateField = QStringLiteral("EndTime_Date");
const QString EndTimeField = QStringLiteral("EndTime_Time");

bool IsField(const QString& name, const QString& field)
{
    return name.compare(field, Qt::CaseInsensitive) == 0;
}

// Midnight within a millisecond.
bool IsAtMidnight(TDateTime value)
{
    // Rounding can leave a midnight slightly below the whole number, so both ends of the day are
    // tested. For 45000.999999999 the fraction is about one billionth short of 1, less than a
    // millisecond, and counts as midnight.
    const double fraction = value - std::floor(value);
    return fraction < 1.0 / 86400000.0 || 1.0 - fraction < 1.0 / 86400000.0;
}

using THelperFactory = std::function<std::unique_ptr<TExportInfoHelper>(bool isReport)>;

// Keyed by class name; a record class without an entry gets the plain helper in Create.
QHash<QString, THelperFactory> ExportHelperRegistry()
{
    return {
        {TEvent::ClassType().ClassName(),
            [](bool isReport) { return std::make_unique<TExportEventHelper>(isReport); }},
        {TTask::ClassType().ClassName(),
            [](bool isReport) { return std::make_unique<TExportTaskHelper>(isReport); }},
    };
}

} // namespace

// Picks out the table's rows once, so that Format searches a few entries for each cell and not the
// full tables. The stored numbers are indexes into those tables.
TExportFieldFormatter::TExportFieldFormatter(const QString& tableName)
    : tableName_(tableName)
    , dateFormat_(QLocale().dateFormat(QLocale::ShortFormat))
{
    for (int i = 0; i < int(std::size(ExportCodeNames)); ++i) {
        if (SameName(tableName_, ExportCodeNames[i].Table))
            codeRows_.append(i);
    }
    for (int i = 0; i < int(std::size(ExportDateFields)); ++i) {
        if (SameName(tableName_, ExportDateFields[i].Table))
            dateRows_.append(i);
    }
}

// A value at midnight is written as a date alone, so a moment that really falls on midnight looks
// the same as a date without a time.
QString TExportFieldFormatter::DateText(TDateTime value) const
{
    const QString date = QLocale().toString(TDateUtils::ToQDate(value), dateFormat_);
    if (IsAtMidnight(value))
        return date;
    return date + u' ' + TDateUtils::FormatShortTime(value);
}

QString TExportFieldFormatter::Format(const QString& fieldName, const TExportValue& value) const
{
    // Tested before any conversion, because a null would otherwise turn into 0, a No or the date
    // of day zero.
    if (value.Value.isNull())
        return QString();
    switch (value.Kind) {
    case ftBoolean:
        return TqrUtils::BoolToYesNoText(value.Value.toBool());
    case ftInteger:
    case ftSmallint:
    case ftByte: {
        bool isNumber = false;
        const int code = value.Value.toInt(&isNumber);
        for (const int index : codeRows_) {
            const TExportCodeName& row = ExportCodeNames[index];
            if (SameName(fieldName, row.Field)) {
                // A code outside the row's range ends the search and falls through to the plain
                // number: task state 7 becomes the text 7.
                if (isNumber && code >= row.First && code <= row.Last)
                    return row.Name(code);
                break;
            }
        }
        return value.Value.toString();
    }
    case ftDateTime: {
        const TDateTime date = value.Value.toDouble();
        for (const int index : dateRows_) {
            const TExportDateField& row = ExportDateFields[index];
            if (SameName(fieldName, row.Field)) {
                // The time half is written even at midnight, where DateText would leave it out,
                // and the date half drops any time of day.
                return row.Part == TExportDatePart::Date
                    ? QLocale().toString(TDateUtils::ToQDate(date), dateFormat_)
                    : TDateUtils::FormatShortTime(date);
            }
        }
        return DateText(date);
    }
    case ftFloat:
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as
        // 0.3. The decimal point is a dot whatever the user's locale.
        return QString::number(value.Value.toDouble(), 'g', 15);
    default:
        return value.Value.toString();
    }
}

TExportInfoHelper::TExportInfoHelper(bool isReport)
    : isReport_(isReport)
{
}

std::unique_ptr<TExportInfoHelper> TExportInfoHelper::Create(const TInfoClass& infoClass, bool isReport)
{
    // Built on the first call and then shared by all later ones, so the record classes are not
    // asked for their names while the program is still starting.
    static const QHash<QString, THelperFactory> registry = ExportHelperRegistry();
    const auto found = registry.constFind(infoClass.ClassName());
    if (found != registry.cend())
        return found.value()(isReport);
    return std::make_unique<TExportInfoHelper>(isReport);
}

QString TExportInfoHelper::MapFieldName(const QString& fieldName) const
{
    return fieldName;
}

QString TExportInfoHelper::GetCaption(const QString& fieldName, const QString& displayName) const
{
    // Only reports get the special heading; data files keep the display name they were given.
    if (isReport_ && IsField(fieldName, QStringLiteral("C_Priority")))
        return TKoRSStore::GetInstance()->GetReportTitle_Priority();
    return displayName;
}

TExportValue TExportInfoHelper::GetFieldValue(const TDataSet& /*dataSet*/, const TField& column,
    const QString& /*fieldName*/, const IExportFieldFormatter& /*formatter*/) const
{
    return {column.Value(), column.DataType()};
}

// Two pseudo-fields share one real column. Run uses the mapped name to find the column but still
// passes the original name to GetFieldValue, which needs it to know which half is wanted.
QString TExportEventHelper::MapFieldName(const QString& fieldName) const
{
    if (IsField(fieldName, StartDateField) || IsField(fieldName, StartTimeField))
        return QStringLiteral("C_StartTime");
    if (IsField(fieldName, EndDateField) || IsField(fieldName, EndTimeField))
        return QStringLiteral("C_EndTime");
    return fieldName;
}

// The end fields have no special heading here and go on to the base rule, as does everything in a
// data file.
QString TExportEventHelper::GetCaption(const QString& fieldName, const QString& displayName) const
{
    if (IsReport() && IsField(fieldName, StartDateField))
        return TKoRSStore::GetInstance()->GetDate();
    if (IsReport() && IsField(fieldName, StartTimeField))
        return TKoRSStore::GetInstance()->GetTime();
    return TExportInfoHelper::GetCaption(fieldName, displayName);
}

// Data files get the plain date or time half of the column. Reports get wording that depends on
// the whole event, which is why the start and end columns are read from the current row whichever
// field is asked for.
TExportValue TExportEventHelper::GetFieldValue(const TDataSet& dataSet, const TField& columnField,
    const QString& fieldName, const IExportFieldFormatter& formatter) const
{
    const TField* column = &columnField;
    const TField* start = dataSet.FieldByName(QStringLiteral("C_StartTime"));
    const TField* end = dataSet.FieldByName(QStringLiteral("C_EndTime"));
    // Both ends must be set, lie on midnight and differ. An event from 10 May 00:00 to 12 May
    // 00:00 is a whole-day span; one that starts and ends at the same midnight is not.
    const bool wholeDays = !start->IsNull() && !end->IsNull() && IsAtMidnight(start->AsDateTime())
        && IsAtMidnight(end->AsDateTime())
        && !TDateUtils::SameDateTime(start->AsDateTime(), end->AsDateTime());
    const bool isDateField = IsField(fieldName, StartDateField) || IsField(fieldName, EndDateField);
    if (!column->IsNull() && isDateField) {
        const TDateTime day = TDateUtils::DateOf(column->AsDateTime());
        if (IsReport() && wholeDays && IsField(fieldName, EndDateField))
            // A whole-day span ends at the midnight after its last day.
            return {formatter.Format(StartDateField, {day - 1, ftDateTime}), ftString};
        return {day, ftDateTime};
    }
    const bool isTimeField = IsField(fieldName, StartTimeField) || IsField(fieldName, EndTimeField);
    // Nulls and ordinary columns leave here unchanged, so the code below deals only with time
    // fields that hold a value.
    if (column->IsNull() || !isTimeField)
        return {column->Value(), column->DataType()};
    if (!IsReport())
        return {TDateUtils::TimeOf(column->AsDateTime()), ftDateTime};
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    if (wholeDays) {
        // One day back from the end is the last day covered. From 10 May to 11 May that is 10 May,
        // the start itself, so the text is whole day; from 10 May to 12 May it is 11 May, so the
        // text is multi-day.
        const bool oneDay = TDateUtils::SameDate(end->AsDateTime() - 1, start->AsDateTime());
        return {oneDay ? texts.GetWholeDay() : texts.GetMultiDay(), ftString};
    }
    // In a report a time field shows the full span from start to end, not just its own half.
    return {::Format(texts.GetStartTimeEndTimeFmt(),
                {TDateUtils::FormatShortTime(start->AsDateTime()),
                    TDateUtils::FormatShortTime(end->AsDateTime())}),
        ftString};
}

QString TExportTaskHelper::GetCaption(const QString& fieldName, const QString& displayName) const
{
    if (IsReport() && IsField(fieldName, QStringLiteral("C_CompletionPercent")))
        return TKoRSStore::GetInstance()->GetReportTitle_CompletionPercent();
    return TExportInfoHelper::GetCaption(fieldName, displayName);
}

// The order matters: captions and date format are settled before the writer gets the fields,
// columns are resolved before the first row, and saving comes last. The field list is taken by
// value because its captions are rewritten here.
bool TExporter::Run(const TInfoClass& infoClass, TDataSet& dataSet, const TProgress& progress,
    IExportFieldFormatter& formatter, IExportFileWriter& writer, TExportableFieldInfoDynArray fields,
    const TGridViewSetting* setting)
{
    const std::unique_ptr<TExportInfoHelper> helper
        = TExportInfoHelper::Create(infoClass, writer.IsReportWriter());
    for (TExportableFieldInfo& field : fields)
        field.DisplayName = helper->GetCaption(field.FieldName, field.DisplayName);
    // Data files use a date format derived from the user's short one, while reports keep the
    // format the formatter already has.
    if (!writer.IsReportWriter())
        formatter.SetDateFormat(TCsvDateFormats::ExportFormat(QLocale().dateFormat(QLocale::ShortFormat)));

    const int total = dataSet.RecordCount();
    bool cancel = false;
    // Answers whether to go on. Without a progress callback nothing can set cancel, so the run
    // goes to its end.
    const auto report = [&](int position) {
        if (progress)
            progress(position, cancel, total);
        return !cancel;
    };
    if (!report(0))
        return false;
    writer.SetGridSetting(setting);
    writer.SetFields(fields);

    // Raises before anything is written when a field's column is missing.
    QList<const TField*> columns;
    for (const TExportableFieldInfo& field : fields)
        columns.append(dataSet.FieldByName(helper->MapFieldName(field.FieldName)));
    {
        dataSet.DisableControls();
        TDataSetEvents& events = dataSet.Events();
        // The handlers are taken out so that walking through all rows does not run code meant for
        // a user's move from record to record.
        const TDataSetNotifyEvent beforeScroll = std::exchange(events.BeforeScroll, {});
        const TDataSetNotifyEvent afterScroll = std::exchange(events.AfterScroll, {});
        const TBookmark bookmark = dataSet.GetBookmark();
        // Runs on every way out of the block: completion, cancel or exception. The row is restored
        // while the scroll handlers are still detached, so the jump back does not reach them
        // either.
        const auto restore = qScopeGuard([&] {
            if (!bookmark.isEmpty() && dataSet.BookmarkValid(bookmark))
                dataSet.GotoBookmark(bookmark);
            dataSet.EnableControls();
            events.BeforeScroll = beforeScroll;
            events.AfterScroll = afterScroll;
        });
        int count = 0;
        QStringList row;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            row.clear();
            // Fields and columns were filled in the same order, so one index serves both.
            for (qsizetype i = 0; i < fields.size(); ++i)
                row.append(formatter.Format(fields[i].FieldName,
                    helper->GetFieldValue(dataSet, *columns[i], fields[i].FieldName, formatter)));
            writer.WriteRow(row);
            if (!report(++count))
                return false;
        }
    }
    // The data set is already restored here. This last call brings the progress to its end even if
    // fewer rows were walked than counted, and is the last chance to cancel before the file is
    // saved.
    if (!report(total))
        return false;
    writer.Save();
    return true;
}
