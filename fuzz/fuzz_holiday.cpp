// Holiday files: parsed with the Gregorian and lunar calendars of a new data file, and each holiday's
// yearly rule followed over some years.
#include "calendars/CalendarMgr.h"
#include "calendars/GregorianCalendar.h"
#include "calendars/LunarCalendar.h"
#include "holidays/HolidayFileParser.h"
#include "recurrence/RecurrencePattern.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace
{

class TFuzzCalendarRows : public ICalendarRowSource
{
public:
    QList<TCalendarRow> ReadCalendarRows() const override
    {
        return {{1, TLunarCalendar::CalendarGUID().toString(), TLunarCalendar::RegisteredName(), false},
            {2, TGregorianCalendar::CalendarGUID().toString(), QStringLiteral("Gregorian"), true}};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    // The initializer of a static runs once, so the calendars are loaded at the first input and
    // kept for all later ones. The row source is a temporary that ends with the Reload call.
    static const bool loaded = [] {
        TCalendarMgr::GetInstance()->Reload(TFuzzCalendarRows());
        return true;
    }();
    (void)loaded;
    const QString fileName = folder.filePath(QStringLiteral("fuzz.mph"));
    {
        // The inner block closes the file, which flushes its bytes before the parser opens it by
        // name.
        QFile file(fileName);
        // Every input reuses the same name, so the bytes of a longer earlier input must not remain
        // behind a shorter one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const IHolidayFileInfoPtr info = THolidayFileParser::ParseFile(fileName);
    info->GetRefused();
    constexpr int kYearsFollowed = 5;
    for (const THolidayInfo& holiday : info->GetHolidays()) {
        const std::unique_ptr<TRecurrenceInfo> rule = holiday.Rule();
        const auto pattern = TRecurrencePatternFactory::CreatePattern(*rule);
        TDateTime day = pattern->GetFirstOccurrence(rule->GetRangeStartDate());
        // The bound ends a rule that repeats forever, and a null date ends one that has no further
        // occurrence. A null first occurrence skips the loop.
        for (int i = 0; i < kYearsFollowed && !TDateUtils::IsNullDate(day); ++i)
            day = pattern->GetNextStartAfter(day);
    }
    return 0;
}
