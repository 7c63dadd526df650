/*
 * Turns parsed sections into saved records, one section at a time. Write sends each section to
 * AddGroup, AddCategory or AddRecord, and each of these enters the new ID in a map under record
 * type and name, where Lookup finds it for later sections. That is why a name must be saved before
 * it is used. AddRecord resolves the links itself, leaves other keys to SetColumn and sets an
 * event's repeat once its fields are in. The maps live as long as the writer, so one writer
 * belongs to one data file.
 */
#include "DemoFileWriter.h"

#include "DemoValues.h"
#include "calendars/CalendarMgr.h"
#include "calendars/LunarCalendar.h"
#include "events/Event.h"
#include "qrUtils.h"
#include "records/Category.h"
#include "records/Folder.h"
#include "records/InfoTypeRegistry.h"
#include "recurrence/RecurrenceTypes.h"

namespace
{

// Keys that AddRecord handles itself. Any other key is taken as the name of a stored column.
const QString groupsKey = QStringLiteral("Groups");
const QString categoriesKey = QStringLiteral("Categories");
const QString parentKey = QStringLiteral("Parent");
const QString repeatKey = QStringLiteral("Repeat");
const QString daysKey = QStringLiteral("Days");

bool IsKey(const TDemoField& field, const QString& key)
{
    return field.Key.compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace

void TDemoFileWriter::Write(const QList<TDemoSection>& sections)
{
    for (const TDemoSection& section : sections) {
        try {
            if (section.Type.compare(QStringLiteral("Group"), Qt::CaseInsensitive) == 0)
                AddGroup(section);
            else if (section.Type.compare(QStringLiteral("Category"), Qt::CaseInsensitive) == 0)
                AddCategory(section);
            else
                AddRecord(section, RecordType(section.Type, section.Line));
        } catch (const EDemoDescriptionError&) {
            throw;
        } catch (const Exception& e) {
            // What the record classes refuse (a text too long, a rule they reject) belongs to the section.
            throw EDemoDescriptionError(section.Line, e.Message());
        }
    }
}

// The parent is looked up under the group's own record type, so a group can only nest below one of
// the same type.
void TDemoFileWriter::AddGroup(const TDemoSection& section)
{
    const auto [infoTypeID, name] = TypeAndName(section);
    const auto folder = TDomainObject::Create<TFolder>(NullInteger);
    folder->SetInfoTypeID(infoTypeID);
    folder->SetName(name);
    if (const TDemoField* parent = section.Find(parentKey))
        folder->SetParentID(Lookup(groups_, infoTypeID, parent->Value, *parent, QStringLiteral("group")));
    folder->Save();
    // Entered after Save, because the folder was created with NullInteger in place of an ID. A
    // second group of the same type and name replaces the first in the map, and later sections
    // then mean the newer one.
    groups_.insert(Key(infoTypeID, name), folder->GetID());
}

// Works like AddGroup but without a parent, so categories stay flat.
void TDemoFileWriter::AddCategory(const TDemoSection& section)
{
    const auto [infoTypeID, name] = TypeAndName(section);
    const auto category = TDomainObject::Create<TCategory>(NullInteger);
    category->SetInfoTypeID(infoTypeID);
    category->SetName(name);
    category->Save();
    categories_.insert(Key(infoTypeID, name), category->GetID());
}

// Save comes after all the fields have been read, so a fault in any of them leaves this record
// unsaved.
void TDemoFileWriter::AddRecord(const TDemoSection& section, const TInfoClass& infoClass)
{
    TDomainPtr<> object = infoClass.Create(NullInteger);
    // The cast to a reference raises std::bad_cast for a class that is no TInfoObject, so no null
    // check is needed.
    auto& record = dynamic_cast<TInfoObject&>(*object);
    const int infoTypeID = infoClass.GetInfoTypeID();
    bool lunarStart = false;
    for (const TDemoField& field : section.Fields) {
        if (IsKey(field, groupsKey)) {
            for (const QString& name : TDemoValues::Names(field))
                record.GetFolders().AddFolderByID(
                    Lookup(groups_, infoTypeID, name, field, QStringLiteral("group")));
        } else if (IsKey(field, categoriesKey)) {
            for (const QString& name : TDemoValues::Names(field))
                record.GetCategories().AddCategory(
                    Lookup(categories_, infoTypeID, name, field, QStringLiteral("category")), name);
        } else if (IsKey(field, parentKey)) {
            if (!infoClass.HasParentField())
                throw EDemoDescriptionError(field.Line, QStringLiteral("%1 has no parent").arg(section.Type));
            record.SetParentID(Lookup(records_, infoTypeID, field.Value, field, section.Type));
        } else if (!IsKey(field, repeatKey) && !IsKey(field, daysKey)) {
            // Repeat and Days are passed over in this loop and dealt with below it.
            SetColumn(record, field, lunarStart);
        }
    }
    // Done after the loop because the rule is built from the start time, and StartTime may stand
    // below Repeat in the section.
    if (auto* event = dynamic_cast<TEvent*>(&record)) {
        SetRepeat(*event, section, lunarStart);
    } else {
        // The loop has skipped these two keys, so without this check they would be dropped
        // silently for other records. When both are given, the line of Repeat is reported.
        for (const QString& key : {repeatKey, daysKey}) {
            if (const TDemoField* field = section.Find(key))
                throw EDemoDescriptionError(field->Line, QStringLiteral("only events repeat here"));
        }
    }
    record.Save();
    // GetName spares this code from knowing which column holds the name of which type. Entering
    // the record after Save also means that it can't name itself as its parent.
    records_.insert(Key(infoTypeID, record.GetName()), record.GetID());
}

// The data type of the column, not the look of the text, decides how the value is read. "Port =
// twenty-one" fails because the column holds a number.
void TDemoFileWriter::SetColumn(TInfoObject& record, const TDemoField& field, bool& lunarStart)
{
    const QString columnName = QStringLiteral("C_") + field.Key;
    TField* column = record.DataSet().FindField(columnName);
    // The class name loses its leading "T" in the message, so TNote is reported as "Note", the way
    // the description writes it.
    if (column == nullptr)
        throw EDemoDescriptionError(field.Line,
            QStringLiteral("%1 has no field \"%2\"")
                .arg(record.GetInfoClass().ClassName().mid(1), field.Key));
    switch (column->DataType()) {
    case ftInteger:
    case ftSmallint:
    case ftByte:
        column->SetAsInteger(TDemoValues::Integer(field));
        break;
    case ftBoolean:
        column->SetAsBoolean(TDemoValues::YesNo(field));
        break;
    case ftDateTime: {
        // A Gregorian date leaves at the break below and changes no calendar. For a lunar one, a
        // column C_X is paired with C_XCalendarID if the row has such a column.
        const TDemoMoment moment = TDemoValues::Moment(field);
        column->SetAsDateTime(moment.Value);
        if (!moment.Lunar)
            break;
        // Elsewhere a lunar date only names the day.
        if (TField* calendar = record.DataSet().FindField(columnName + QStringLiteral("CalendarID")))
            calendar->SetAsInteger(LunarCalendarID());
        else if (IsKey(field, QStringLiteral("StartTime")))
            lunarStart = true;
        break;
    }
    case ftBlob:
        column->SetAsBytes(TDemoValues::RichText(field.Value));
        break;
    case ftString:
    case ftMemo:
        column->SetAsString(field.Value);
        break;
    default:
        throw EDemoDescriptionError(field.Line, QStringLiteral("\"%1\" cannot be given here").arg(field.Key));
    }
}

// Both checks of Days come before the rule is touched. Without Repeat the event's recurrence is
// left as it was created.
void TDemoFileWriter::SetRepeat(TEvent& event, const TDemoSection& section, bool lunarStart)
{
    const TDemoField* repeat = section.Find(repeatKey);
    const TDemoField* days = section.Find(daysKey);
    if (repeat == nullptr) {
        if (days != nullptr)
            throw EDemoDescriptionError(days->Line, QStringLiteral("Days need a weekly repeat"));
        return;
    }
    const quint8 type = TDemoValues::RecurrenceType(*repeat);
    if (days != nullptr && type != rtWeekly)
        throw EDemoDescriptionError(days->Line, QStringLiteral("Days need a weekly repeat"));
    const TDateTime start = event.GetStartTime();
    TEventTaskRecurrence& rule = event.GetRecurrenceInfo();
    // The type first: the sub-pattern column serves the type's own sub-field.
    rule.SetRecurrenceType(type);
    rule.SetFrequency(1);
    // The calendar decides how the repeat counts: a yearly one that starts on "lunar 2026-01-15"
    // goes by lunar years, any other by the main calendar.
    rule.SetCalendarID(lunarStart ? LunarCalendarID() : TCalendarMgr::GetInstance()->GetMainCalendarID());
    rule.SetRangeType(rrtNoEnd);
    // The range starts on a day, so the time is cut off: 2026-01-05 09:00 gives 2026-01-05.
    rule.SetRangeStartDate(TDateUtils::DateOf(start));
    // Each type needs its own sub-pattern. A weekly repeat without Days takes the weekday of the
    // start, so one that begins on Monday 2026-01-05 gets a set with Monday alone. The last branch
    // is the yearly repeat, which shares mspSameDay with the monthly one.
    if (type == rtDaily)
        rule.SetDailySubPattern(dspEveryNDays);
    else if (type == rtWeekly)
        rule.SetWeeklyDays(days != nullptr ? TDemoValues::Weekdays(*days)
                                           : TWeekDaySet(1 << TDemoValues::WeekdayBit(start)));
    else if (type == rtMonthly)
        rule.SetMonthlySubPattern(mspSameDay);
    else
        rule.SetAnnualSubPattern(mspSameDay);
}

// A missing key and an empty value count as the same fault, reported on the section's line. The
// reference leads into the section and lives no longer than it.
const TDemoField& TDemoFileWriter::Required(const TDemoSection& section, const QString& key)
{
    const TDemoField* field = section.Find(key);
    if (field == nullptr || field->Value.isEmpty())
        throw EDemoDescriptionError(section.Line, QStringLiteral("[%1] needs a %2").arg(section.Type, key));
    return *field;
}

std::pair<int, QString> TDemoFileWriter::TypeAndName(const TDemoSection& section)
{
    // Type is read first, so a section that lacks both Type and Name is reported for its Type.
    const TDemoField& type = Required(section, QStringLiteral("Type"));
    return {
        RecordType(type.Value, type.Line).GetInfoTypeID(), Required(section, QStringLiteral("Name")).Value};
}

// "contact" becomes "Tcontact" and matches TContact, as letter case is ignored. The line is passed
// in because the name may come from a section header or from a Type value.
const TInfoClass& TDemoFileWriter::RecordType(const QString& name, int line)
{
    const QString className = QStringLiteral("T") + name;
    for (const TInfoClass* infoClass : TInfoTypeRegistry::GetInfoClasses()) {
        if (infoClass->ClassName().compare(className, Qt::CaseInsensitive) == 0)
            return *infoClass;
    }
    throw EDemoDescriptionError(line, QStringLiteral("\"%1\" is no record type").arg(name));
}

// Needs the calendar manager that StartDemoFileModules starts, with the lunar calendar registered
// in it.
int TDemoFileWriter::LunarCalendarID()
{
    const TCalendar* lunar = TCalendarMgr::GetInstance()->FindByGUID(TLunarCalendar::CalendarGUID());
    QR_ASSERT(lunar != nullptr);
    return lunar->GetID();
}

// A name saved for another record type counts as missing: the Contact group Friends isn't found
// for a Note. The fault goes to the line of the field that uses the name.
int TDemoFileWriter::Lookup(const QHash<QString, int>& saved, int infoTypeID, const QString& name,
    const TDemoField& field, const QString& what)
{
    const auto found = saved.constFind(Key(infoTypeID, name));
    if (found == saved.constEnd())
        throw EDemoDescriptionError(
            field.Line, QStringLiteral("no %1 \"%2\" of this record type comes before").arg(what, name));
    return *found;
}

// For type 3, "Friends" becomes "3/friends", so names match in any letter case. The ID is all
// digits up to the first slash, so a slash within a name can't mix up two types.
QString TDemoFileWriter::Key(int infoTypeID, const QString& name)
{
    return QString::number(infoTypeID) + QLatin1Char('/') + name.toLower();
}
