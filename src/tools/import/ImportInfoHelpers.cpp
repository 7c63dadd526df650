/*
 * Fits the rows of an import to the rules of each record type, as the importer builds one record
 * per row. CreateFor picks a helper by class name from a registry, with the plain base helper as
 * fallback. For each row BeforeFields resets what the last row left, then TakeValue, MapFieldName
 * and SetFieldValue route the source values into columns. PrepareRecord needs those values in
 * place: it corrects them, derives columns and takes the key. AfterPost and TakeSecrets follow
 * once the row is posted, and pass on secrets that PrepareRecord set aside.
 */
#include "import/ImportInfoHelpers.h"

#include "DataSet.h"
#include "Field.h"
#include "KoModificationTrackObjectBase.h"
#include "KoMultiLang.h"
#include "KoUtils.h"
#include "calendars/CalendarArithmetic.h"
#include "calendars/CalendarMgr.h"
#include "contacts/ContactTypes.h"
#include "forms/qrHotkeyUtils.h"
#include "qrFormat.h"
#include "qrKeyGeneratorBase.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "richtext/qrRichViewUtils.h"
#include "secrets/PasswordObjectBase.h"

#include <QDate>
#include <QHash>
#include <QLocale>

#include <array>

namespace
{

// Callers test the result for null, so a correction for a column that the record lacks does
// nothing.
TField* ImportFindField(TDomainObject& record, const QString& name)
{
    return record.Source().Fields().FindField(name);
}

// Column names are the same without regard to letter case; most differ in length already.
bool IsColumn(const QString& fieldName, QLatin1String column)
{
    return fieldName.size() == column.size() && fieldName.compare(column, Qt::CaseInsensitive) == 0;
}

// A date as the messages of the import write it: its year whole, whatever the locale's short form.
QString ImportDateText(TDateTime date)
{
    return QLocale().toString(TDateUtils::ToQDate(date), TDateUtils::GetLongDateFormat(false));
}

// Clears a date the row's calendar cannot hold, or raises EImportDateOutsideCalendar where the row
// requires it; a calendar the file does not know leaves it.
void ImportCheckDateInCalendar(
    TDomainObject& record, const QString& dateColumn, const QString& calendarColumn)
{
    TField* date = ImportFindField(record, dateColumn);
    TField* calendarID = ImportFindField(record, calendarColumn);
    const TCalendarMgr* calendars = TCalendarMgr::GetInstance(false);
    // Without a date, a calendar ID or a calendar manager there is no range to compare with, so
    // the date stays as it is.
    if (!date || date->IsNull() || !calendarID || calendarID->IsNull() || !calendars)
        return;
    const TCalendar* calendar = calendars->FindByID(calendarID->AsInteger());
    const TCalendarArithmetic* arithmetic = calendar ? calendar->GetArithmetic() : nullptr;
    if (!arithmetic || arithmetic->IsDateInRange(date->AsDateTime()))
        return;
    // A required column cannot be left empty, so the exception carries the date and both ends of
    // the calendar's range for the message instead.
    if (date->Required())
        throw EImportDateOutsideCalendar(
            date->FieldName(), date->AsDateTime(), arithmetic->GetMinDate(), arithmetic->GetMaxDate());
    date->Clear();
}

// Keeps the day and sets the time to midnight: 2026-05-03 14:30 becomes 2026-05-03 00:00. A null
// column stays null.
void ImportDropTimePart(TDomainObject& record, const QString& column)
{
    TField* field = ImportFindField(record, column);
    if (field && !field->IsNull())
        field->SetAsDateTime(TDateUtils::DateOf(field->AsDateTime()));
}

// A value outside low to high goes to the fallback, not to the nearer bound: a task state of 9
// with the range 0 to 4 and the fallback 0 becomes 0, not 4. Both bounds are allowed values, and
// null stays null.
void ImportClampInteger(TDomainObject& record, const QString& column, int low, int high, int fallback)
{
    TField* field = ImportFindField(record, column);
    if (field && !field->IsNull() && (field->AsInteger() < low || field->AsInteger() > high))
        field->SetAsInteger(fallback);
}

// Events and tasks: dates outside the calendar are cleared, and an end before the start moves to it;
// answers whether it moved.
bool ImportCheckStartAndEnd(TDomainObject& record)
{
    const QString calendar = QStringLiteral("C_CalendarID");
    ImportCheckDateInCalendar(record, QStringLiteral("C_StartTime"), calendar);
    ImportCheckDateInCalendar(record, QStringLiteral("C_EndTime"), calendar);
    // The calendar checks come first because they may clear a date; the null tests below then skip
    // the comparison. With a start of 10:00 and an end of 09:00 on the same day, the end becomes
    // 10:00; equal times count as in order.
    TField* start = ImportFindField(record, QStringLiteral("C_StartTime"));
    TField* end = ImportFindField(record, QStringLiteral("C_EndTime"));
    if (start && end && !start->IsNull() && !end->IsNull()
        && TDateUtils::CompareDateTime(end->AsDateTime(), start->AsDateTime()) < 0) {
        end->SetAsDateTime(start->AsDateTime());
        return true;
    }
    return false;
}

// Contacts: a birthday may come as year, month and day columns, and a note as the rich comment.
class TImportContactHelper : public TImportInfoHelper
{
public:
    void AddImportableFields(TFieldNameDisplayNamePairDynArray& pairs) const override
    {
        const TKoRSStore& texts = *TKoRSStore::GetInstance();
        // The names added here are the ones that TakeValue handles itself, so the two lists must
        // stay in step. The caption of the comment loses its hotkey marker to serve as a field
        // name.
        pairs.append({kCommentColumn, THotkeyUtils::RemoveHotkeyMarkers(texts.GetComment())});
        pairs.append({kBirthdayParts[0], texts.GetImportBirthYear()});
        pairs.append({kBirthdayParts[1], texts.GetImportBirthMonth()});
        pairs.append({kBirthdayParts[2], texts.GetImportBirthDay()});
    }

    void BeforeFields(TDomainObject& record) override
    {
        // One helper serves all rows of a run, so without this reset a row with no birthday parts
        // would inherit those of the row before.
        birthdayParts_.fill(0);
        TImportInfoHelper::BeforeFields(record);
    }

    bool TakeValue(TDomainObject& record, const QString& fieldName, const QVariant& value) override
    {
        for (std::size_t part = 0; part < kBirthdayParts.size(); ++part) {
            if (fieldName.compare(kBirthdayParts[part], Qt::CaseInsensitive) == 0) {
                // Text that is no number, such as "May", gives 0, which makes the date invalid
                // later and leaves the birthday empty. The answer is still true, as the value has
                // been dealt with.
                birthdayParts_[part] = value.toString().trimmed().toInt();
                return true;
            }
        }
        if (!IsColumn(fieldName, QLatin1String("C_Comment")))
            return false;
        TField* comment = ImportFindField(record, kCommentColumn);
        // An empty text leaves the comment untouched but still counts as taken. The last two
        // arguments, where notes name their brief and plain text columns, stay empty for contacts.
        if (comment && !value.toString().isEmpty())
            TRichViewUtils::SetTextToField(value.toString(), comment->DataSet(), kCommentColumn, {}, {});
        return true;
    }

    void PrepareRecord(TDomainObject& record) override
    {
        TField* birthday = ImportFindField(record, QStringLiteral("C_Birthday"));
        // The parts are joined only now, since their columns may come in any order. 1990, 2 and 30
        // give an invalid date and are dropped; the year must also be above 0, because QDate
        // accepts negative years.
        const QDate parts(birthdayParts_[0], birthdayParts_[1], birthdayParts_[2]);
        // A whole birthday column wins over its parts.
        if (birthday && birthday->IsNull() && parts.isValid() && birthdayParts_[0] > 0)
            birthday->SetAsDateTime(TDateUtils::FromQDate(parts));
        ImportClampInteger(record, QStringLiteral("C_Gender"), 0, 2, 2);
        ImportDropTimePart(record, QStringLiteral("C_Birthday"));
        ImportDropTimePart(record, QStringLiteral("C_Anniversary"));
        // Runs after the parts have been joined, so a birthday built from them is checked against
        // the calendar too.
        ImportCheckDateInCalendar(
            record, QStringLiteral("C_Birthday"), QStringLiteral("C_BirthdayCalendarID"));
        ImportCheckDateInCalendar(
            record, QStringLiteral("C_Anniversary"), QStringLiteral("C_AnniversaryCalendarID"));
        // The base comes last, so it derives its columns from corrected values, and a date that
        // raises above has not used up a new key.
        TImportInfoHelper::PrepareRecord(record);
    }

    void SetFieldValue(TField& field, const QString& fieldName, const QVariant& value) override
    {
        const bool street = IsColumn(fieldName, QLatin1String("C_HomeStreet"))
            || IsColumn(fieldName, QLatin1String("C_BusinessStreet"));
        if (!street) {
            TImportInfoHelper::SetFieldValue(field, fieldName, value);
            return;
        }
        const QString text = value.toString();
        if (text.isEmpty())
            return;
        // Several source columns may feed one street: "12 High Street" followed by "Flat 3" gives
        // two lines in that order. Empty values were skipped above, so they add no blank lines.
        const QString old = field.IsNull() ? QString() : field.AsString();
        field.SetAsString(old.isEmpty() ? text : old + QStringLiteral("\r\n") + text);
    }

private:
    inline static const QString kCommentColumn = QStringLiteral("C_Comment");
    inline static const std::array<QString, 3> kBirthdayParts {
        QStringLiteral("Birthday_Year"), QStringLiteral("Birthday_Month"), QStringLiteral("Birthday_Day")};

    // Year, month and day of the record's birthday columns; 0 where none was given.
    std::array<int, 3> birthdayParts_ {};
};

// Events and tasks: their PrepareRecord checks start and end (CheckStartAndEnd).
class TImportStartAndEndHelper : public TImportInfoHelper
{
public:
    bool MovedEndToStart() const override { return movedEndToStart_; }

protected:
    // Stores the result for every row, so a row in good order also resets the flag that an earlier
    // row set.
    void CheckStartAndEnd(TDomainObject& record) { movedEndToStart_ = ImportCheckStartAndEnd(record); }

private:
    bool movedEndToStart_ = false;
};

class TImportEventHelper : public TImportStartAndEndHelper
{
public:
    // The date part and the time part of a start both lead to C_StartTime, and those of an end to
    // C_EndTime; SetFieldValue then merges the two values in that one column.
    QString MapFieldName(const QString& fieldName) const override
    {
        const QString name = PartName(fieldName);
        if (name.startsWith(QStringLiteral("StartTime_"), Qt::CaseInsensitive))
            return QStringLiteral("C_StartTime");
        if (name.startsWith(QStringLiteral("EndTime_"), Qt::CaseInsensitive))
            return QStringLiteral("C_EndTime");
        return fieldName;
    }

    void SetFieldValue(TField& field, const QString& fieldName, const QVariant& value) override
    {
        const QString name = PartName(fieldName);
        const bool datePart = name.endsWith(QStringLiteral("_Date"), Qt::CaseInsensitive);
        const bool timePart = name.endsWith(QStringLiteral("_Time"), Qt::CaseInsensitive);
        // PartName is empty for names outside its four, so neither ending matches and the value is
        // written in the base's way.
        if (!datePart && !timePart) {
            TImportInfoHelper::SetFieldValue(field, fieldName, value);
            return;
        }
        // The value is a day number: its whole part is the date and its fraction the time, so
        // 14:30 is about 0.604.
        const double given = value.toDouble();
        if (field.IsNull()) {
            field.SetAsDateTime(datePart ? TDateUtils::DateOf(given) : TDateUtils::TimeOf(given));
            return;
        }
        // The second part to arrive replaces its own half and keeps the other. A date of
        // 2026-05-03 and a time of 14:30 give 2026-05-03 14:30 whichever comes first.
        const double old = field.AsDateTime();
        field.SetAsDateTime(datePart ? TDateUtils::CombineDateAndTime(given, old)
                                     : TDateUtils::CombineDateAndTime(old, given));
    }

    void PrepareRecord(TDomainObject& record) override
    {
        CheckStartAndEnd(record);
        TImportInfoHelper::PrepareRecord(record);
    }

private:
    // "StartTime_Date" with or without the column prefix, or empty for other names.
    static QString PartName(const QString& fieldName)
    {
        // Letter case and the prefix are ignored, but the answer has the spelling of this list:
        // "c_starttime_date" gives "StartTime_Date".
        for (const char* name : {"StartTime_Date", "StartTime_Time", "EndTime_Date", "EndTime_Time"}) {
            if (fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0
                || fieldName.compare(QStringLiteral("C_") + QLatin1String(name), Qt::CaseInsensitive) == 0)
                return QLatin1String(name);
        }
        return {};
    }
};

class TImportTaskHelper : public TImportStartAndEndHelper
{
public:
    void PrepareRecord(TDomainObject& record) override
    {
        // Times go before the comparison, so a task that starts at 15:00 and ends at 09:00 on the
        // same day keeps its end and is not reported as moved.
        ImportDropTimePart(record, QStringLiteral("C_StartTime"));
        ImportDropTimePart(record, QStringLiteral("C_EndTime"));
        CheckStartAndEnd(record);
        ImportClampInteger(record, QStringLiteral("C_State"), 0, 4, 0);
        TImportInfoHelper::PrepareRecord(record);
    }
};

// Notes and diary entries: the plain text becomes the rich content with its brief.
class TImportNoteHelper : public TImportInfoHelper
{
public:
    void SetFieldValue(TField& field, const QString& fieldName, const QVariant& value) override
    {
        if (!IsColumn(fieldName, QLatin1String("C_ContentPlainText"))) {
            TImportInfoHelper::SetFieldValue(field, fieldName, value);
            return;
        }
        // Goes through the data set because one text fills three columns of the row. The base's
        // rule that an empty text keeps the old one does not apply on this path.
        TRichViewUtils::SetTextToField(value.toString(), field.DataSet(), QStringLiteral("C_Content"),
            QStringLiteral("C_ContentBrief"), QStringLiteral("C_ContentPlainText"));
    }
};

// Content is written as for notes; just the day and the icon need correcting before the shared
// preparation.
class TImportDiaryHelper : public TImportNoteHelper
{
public:
    void PrepareRecord(TDomainObject& record) override
    {
        ImportDropTimePart(record, QStringLiteral("C_Date"));
        ImportClampInteger(record, QStringLiteral("C_IconKind"), 0, 11, 0);
        TImportNoteHelper::PrepareRecord(record);
    }
};

class TImportEmailAccountHelper : public TImportPasswordHelperBase
{
public:
    void PrepareRecord(TDomainObject& record) override
    {
        ImportClampInteger(record, QStringLiteral("C_OutgoingAuthenticationType"), 0, 1, 0);
        TImportPasswordHelperBase::PrepareRecord(record);
    }
};

// Built on first use and shared by CreateFor and Register, so a factory registered later takes
// effect for helpers created after it. Keys are class names in their exact letter case.
QHash<QString, TImportInfoHelper::TFactory>& ImportHelperRegistry()
{
    static QHash<QString, TImportInfoHelper::TFactory> registry {
        {QStringLiteral("TContact"), [] { return std::make_unique<TImportContactHelper>(); }},
        {QStringLiteral("TEvent"), [] { return std::make_unique<TImportEventHelper>(); }},
        {QStringLiteral("TTask"), [] { return std::make_unique<TImportTaskHelper>(); }},
        {QStringLiteral("TDiary"), [] { return std::make_unique<TImportDiaryHelper>(); }},
        {QStringLiteral("TNote"), [] { return std::make_unique<TImportNoteHelper>(); }},
        {QStringLiteral("TPassword"), [] { return std::make_unique<TImportPasswordHelperBase>(); }},
        {QStringLiteral("TSoftRegCode"), [] { return std::make_unique<TImportPasswordHelperBase>(); }},
        {QStringLiteral("TEmailAccount"), [] { return std::make_unique<TImportEmailAccountHelper>(); }},
        {QStringLiteral("TFTPAccount"), [] { return std::make_unique<TImportPasswordHelperBase>(); }},
        {QStringLiteral("TFavoriteURL"), [] { return std::make_unique<TImportPasswordHelperBase>(); }},
    };
    return registry;
}

} // namespace

// Turns the dates into text once; the ends of the range are kept as text, so that MessageFor can
// build the message again around another date.
EImportDateOutsideCalendar::EImportDateOutsideCalendar(
    QString column, TDateTime date, TDateTime first, TDateTime last)
    : EImportDateOutsideCalendar(
        std::move(column), ImportDateText(date), ImportDateText(first), ImportDateText(last))
{
}

EImportDateOutsideCalendar::EImportDateOutsideCalendar(
    QString column, const QString& date, QString first, QString last)
    : Exception(MessageOf(date, first, last))
    , column_(std::move(column))
    , first_(std::move(first))
    , last_(std::move(last))
{
}

QString EImportDateOutsideCalendar::MessageOf(const QString& date, const QString& first, const QString& last)
{
    return Format(TKoRSStore::GetInstance()->GetImportDateOutsideCalendarFmt(), {date, first, last});
}

void TImportInfoHelper::BeforeFields(TDomainObject&) { }

void TImportInfoHelper::AfterPost(TDomainObject&) { }

void TImportInfoHelper::AddImportableFields(TFieldNameDisplayNamePairDynArray&) const { }

bool TImportInfoHelper::TakeValue(TDomainObject&, const QString&, const QVariant&)
{
    return false;
}

QString TImportInfoHelper::MapFieldName(const QString& fieldName) const
{
    return fieldName;
}

void TImportInfoHelper::SetFieldValue(TField& field, const QString&, const QVariant& value)
{
    if (IsTextType(field.DataType()) && !field.IsNull() && !field.AsString().isEmpty()
        && value.toString().isEmpty())
        return;
    // When several source columns feed one text column, the last text that is not empty wins:
    // "Anna", "Ben" and "" leave "Ben".
    field.SetValue(value);
}

void TImportInfoHelper::PrepareRecord(TDomainObject& record)
{
    record.PrepareData();
    const TDomainClass& domainClass = record.GetDomainClass();
    record.SetID(TKeyGeneratorBase::GetKeyGenerator()->NewKey(
        domainClass.GetTableName(), domainClass.GetIDFieldName()));
    // Record classes without modification tracking fail the cast and get no time stamp.
    if (auto* tracked = dynamic_cast<TKoModificationTrackObjectBase*>(&record))
        tracked->StampModificationTime();
    ImportClampInteger(record, QStringLiteral("C_Priority"), TPriorityUtils::Lowest, TPriorityUtils::Highest,
        TPriorityUtils::Normal);
}

bool TImportInfoHelper::MovedEndToStart() const
{
    return false;
}

std::vector<TImportPendingSecret> TImportInfoHelper::TakeSecrets()
{
    return {};
}

std::unique_ptr<TImportInfoHelper> TImportInfoHelper::CreateFor(const TInfoClass& infoClass)
{
    // The factory runs on each call, so every caller gets a helper with state of its own.
    const auto found = ImportHelperRegistry().constFind(infoClass.ClassName());
    if (found != ImportHelperRegistry().constEnd())
        return (*found)();
    return std::make_unique<TImportInfoHelper>();
}

TImportInfoHelper::TFactory TImportInfoHelper::Register(const QString& className, TFactory factory)
{
    // Copied before the entry changes. Passing the answer back to Register restores the earlier
    // state: an empty factory removes the entry, which brings back the base helper.
    TFactory previous = ImportHelperRegistry().value(className);
    if (factory)
        ImportHelperRegistry().insert(className, std::move(factory));
    else
        ImportHelperRegistry().remove(className);
    return previous;
}

void TImportPasswordHelperBase::PrepareRecord(TDomainObject& record)
{
    TImportInfoHelper::PrepareRecord(record);
    // Drops what the row before left, including secrets nobody fetched, so they cannot be tied to
    // this record.
    fieldNames_.clear();
    texts_.clear();
    secrets_.clear();
    auto* secretRecord = dynamic_cast<TPasswordObject*>(&record);
    if (!secretRecord)
        return;
    fieldNames_ = secretRecord->GetProtectedFieldNames();
    for (const QString& name : fieldNames_) {
        TField* field = ImportFindField(record, name);
        // A text is added even for a missing or null field, so that texts_ and fieldNames_ keep
        // matching indexes for AfterPost.
        texts_.append(field && !field->IsNull() ? field->AsString() : QString());
        if (field)
            field->Clear();
    }
}

// Pairs each text that is not empty with its store and the record's ID, which PrepareRecord has
// set. Of two protected fields with one left blank, one entry results. The entry holds a bare
// pointer, so the store must outlive it.
void TImportPasswordHelperBase::AfterPost(TDomainObject& record)
{
    auto* secretRecord = dynamic_cast<TPasswordObject*>(&record);
    if (!secretRecord)
        return;
    for (int i = 0; i < fieldNames_.size(); ++i) {
        if (!texts_.at(i).isEmpty())
            secrets_.push_back(
                {&secretRecord->GetPasswordStore(fieldNames_.at(i)), record.GetID(), texts_.at(i)});
    }
    // The plain texts now live in secrets_ alone. As fieldNames_ keeps its size, PrepareRecord has
    // to run again before the next AfterPost.
    texts_.clear();
}

std::vector<TImportPendingSecret> TImportPasswordHelperBase::TakeSecrets()
{
    // The exchange leaves secrets_ empty, so a second call returns nothing and no secret is handed
    // over twice.
    return std::exchange(secrets_, {});
}
