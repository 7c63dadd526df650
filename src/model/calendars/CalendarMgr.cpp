/*
 * Holds the calendars of the open data file and answers questions about them by ID. Opening a file
 * fills the list and sets the main and spare pointers into it; closing clears all three. The lists
 * for screens are put together on each call from the main calendar, the spare one in the settings
 * and the rest, while date questions find the calendar by ID and pass to its arithmetic. The start
 * and stop functions at the end tie the singleton to the data file, the settings and the date
 * edit, and must run as a pair.
 */
#include "calendars/CalendarMgr.h"

#include "Exception.h"
#include "KoDBFileBase.h"
#include "Options.h"
#include "calendars/CalendarFileRows.h"
#include "calendars/CalendarOptionsFactory.h"

#include <algorithm>

namespace
{

std::unique_ptr<TCalendarMgr>& Instance()
{
    static std::unique_ptr<TCalendarMgr> instance;
    return instance;
}

std::unique_ptr<TCalendarFileRows>& FileRows()
{
    static std::unique_ptr<TCalendarFileRows> listener;
    return listener;
}

} // namespace

TCalendarMgr* TCalendarMgr::GetInstance(bool createIfMissing)
{
    // Callers that must not bring the manager to life pass false. After FreeInstance, a call with
    // the default would make a new manager with no rows and none of the registrations of
    // StartCalendarMgrModule.
    if (!Instance() && createIfMissing)
        Instance() = std::make_unique<TCalendarMgr>();
    return Instance().get();
}

void TCalendarMgr::FreeInstance()
{
    Instance().reset();
}

TCalendarMgr::TCalendarMgr() = default;

TCalendarMgr::~TCalendarMgr() = default;

void TCalendarMgr::FileOpened(const ICalendarRowSource& rows)
{
    Reload(rows);
}

void TCalendarMgr::FileClosing()
{
    Clear();
}

void TCalendarMgr::Reload(const ICalendarRowSource& rows)
{
    // Each calendar is allocated on its own, so the raw pointers given out stay valid while the
    // vector grows; they end with Clear.
    for (TCalendarRow& row : rows.ReadCalendarRows())
        calendars_.push_back(std::make_unique<TCalendar>(std::move(row)));
    // Both lookups need the filled list: FindMainCalendar searches it, and the settings find their
    // calendar through this manager, which is registered as their calendar lookup.
    mainCalendar_ = FindMainCalendar();
    spareCalendar_ = SpareCalendarFromOptions();
}

void TCalendarMgr::Clear()
{
    // The rows are freed: a use of either before the next load must fail its assertion, not read freed rows.
    mainCalendar_ = nullptr;
    spareCalendar_ = nullptr;
    calendars_.clear();
}

TCalendar* TCalendarMgr::Items(int index) const
{
    QR_ASSERT(index >= 0 && index < Count());
    return calendars_[static_cast<size_t>(index)].get();
}

TCalendar* TCalendarMgr::FindMainCalendar() const
{
    const auto main = std::find_if(calendars_.begin(), calendars_.end(),
        [](const std::unique_ptr<TCalendar>& calendar) { return calendar->IsMainCalendar(); });
    QR_ASSERT(main != calendars_.end());
    return main->get();
}

TCalendar* TCalendarMgr::FindByID(int id) const
{
    for (const auto& calendar : calendars_) {
        if (calendar->GetID() == id)
            return calendar.get();
    }
    return nullptr;
}

TCalendar* TCalendarMgr::FindByGUID(const QUuid& guid) const
{
    for (const auto& calendar : calendars_) {
        // GUIDs are compared as values, not as text, so letter case in the row does not matter. A
        // row whose text is no GUID counts as the null GUID and is found by a search for that; of
        // several matches the first wins.
        if (calendar->GetCalendarGUID() == guid)
            return calendar.get();
    }
    return nullptr;
}

QUuid TCalendarMgr::GetCalendarGUID(const TCalendar& calendar) const
{
    return calendar.GetCalendarGUID();
}

TCalendarDynArray TCalendarMgr::GetCalendarsToShow(bool festivalOnly) const
{
    return ListCalendars(TCalendarOptionsFactory::GetCalendarOptions().GetAllowUseAllCalendars(), festivalOnly);
}

TCalendarDynArray TCalendarMgr::GetAllCalendars(bool festivalOnly) const
{
    return ListCalendars(true, festivalOnly);
}

TCalendarDynArray TCalendarMgr::ListCalendars(bool withOthers, bool festivalOnly) const
{
    QR_ASSERT(mainCalendar_);
    TCalendarDynArray candidates {mainCalendar_};
    // Read from the settings on each call rather than taken from spareCalendar_, so the list does
    // not depend on OptionsChanged having run.
    TCalendar* spare = SpareCalendarFromOptions();
    if (spare)
        candidates.append(spare);
    if (withOthers)
        candidates.append(OtherCalendars(spare));
    if (!festivalOnly)
        return candidates;

    TCalendarDynArray shown;
    for (TCalendar* calendar : candidates) {
        // The main calendar stands for the Gregorian-dated festivals of all calendars to show, and
        // another calendar only for those dated in its own terms. One with Gregorian-dated
        // festivals alone is therefore left out itself but keeps the main calendar in.
        // HasFestivals comes back to this method with festivalOnly false, which returns above;
        // asking it with true would recurse without end.
        const bool offersFestivals = calendar->IsMainCalendar()
            ? HasFestivals()
            : calendar->GetArithmetic() && calendar->GetArithmetic()->HasCalendarDatedFestivals();
        if (offersFestivals)
            shown.append(calendar);
    }
    return shown;
}

TFestivalInfoDynArray TCalendarMgr::GetFestivals() const
{
    TFestivalInfoDynArray festivals;
    for (const TCalendar* calendar : GetCalendarsToShow(false)) {
        if (!calendar->GetArithmetic())
            continue;
        for (const int festivalID : calendar->GetArithmetic()->GetGregorianDatedFestivalIDs())
            festivals.append({festivalID, calendar->GetID()});
    }
    return festivals;
}

bool TCalendarMgr::HasFestivals() const
{
    return !GetFestivals().isEmpty();
}

bool TCalendarMgr::HasFestivalCalendars() const
{
    return !GetCalendarsToShow(true).isEmpty();
}

bool TCalendarMgr::IsCalendarShown(int id) const
{
    for (const TCalendar* calendar : GetCalendarsToShow(false)) {
        if (calendar->GetID() == id)
            return true;
    }
    return false;
}

void TCalendarMgr::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & ocfCalendar)
        spareCalendar_ = SpareCalendarFromOptions();
}

QList<int> TCalendarMgr::GetCalendarIDs(TCalendarIDsKind kind) const
{
    // The list grows in steps and each kind stops at its own. With main 1, spare 2 and another
    // calendar 3, MainOnly gives 1, MainAndSpare gives 1, 2, and Offered adds 3 only if the
    // options allow all calendars; a kind not tested here gets 1, 2, 3.
    QList<int> ids {GetMainCalendarID()};
    if (kind == TCalendarIDsKind::MainOnly)
        return ids;
    const TCalendar* spare = SpareCalendarFromOptions();
    if (spare)
        ids.append(spare->GetID());
    if (kind == TCalendarIDsKind::MainAndSpare)
        return ids;
    if (kind == TCalendarIDsKind::Offered
        && !TCalendarOptionsFactory::GetCalendarOptions().GetAllowUseAllCalendars())
        return ids;
    for (const TCalendar* calendar : OtherCalendars(spare))
        ids.append(calendar->GetID());
    return ids;
}

QString TCalendarMgr::GetCalendarName(int id) const
{
    const TCalendar* calendar = FindByID(id);
    QR_ASSERT(calendar);
    return calendar->GetName();
}

int TCalendarMgr::GetMainCalendarID() const
{
    QR_ASSERT(mainCalendar_);
    return mainCalendar_->GetID();
}

bool TCalendarMgr::CalendarExists(int id) const
{
    return FindByID(id) != nullptr;
}

TDateTime TCalendarMgr::GetMinDate(int id) const
{
    return ArithmeticOf(id).GetMinDate();
}

TDateTime TCalendarMgr::GetMaxDate(int id) const
{
    return ArithmeticOf(id).GetMaxDate();
}

int TCalendarMgr::GetMonthNumber(int id, int monthCode) const
{
    // The number follows from the code alone (65541, leap month 5, gives 5), yet the ID must still
    // be a loaded calendar of a known kind.
    return ArithmeticOf(id).GetMonthNumber(monthCode);
}

int TCalendarMgr::GetMonthsInYear(int id, int year) const
{
    return ArithmeticOf(id).GetMonthsInYear(year);
}

bool TCalendarMgr::IsValidMonth(int id, int year, int monthCode) const
{
    return ArithmeticOf(id).IsValidMonth(year, monthCode);
}

int TCalendarMgr::GetMonthOfIndex(int id, int year, int index) const
{
    return ArithmeticOf(id).GetMonthOfIndex(year, index);
}

int TCalendarMgr::GetIndexOfMonth(int id, int year, int monthCode) const
{
    return ArithmeticOf(id).GetIndexOfMonth(year, monthCode);
}

QString TCalendarMgr::GetMonthName(int id, int monthCode) const
{
    return ArithmeticOf(id).GetMonthName(monthCode);
}

int TCalendarMgr::GetDaysInMonth(int id, int year, int monthCode) const
{
    return ArithmeticOf(id).GetDaysInMonth(year, monthCode);
}

QString TCalendarMgr::GetDayText(int id, int year, int monthCode, int day) const
{
    // Passes no TDayTextFlag, so no month name, festival or sexagenary name is asked for.
    return ArithmeticOf(id).GetDayText(year, monthCode, day, 0);
}

TDateTime TCalendarMgr::EncodeDate(int id, int year, int monthCode, int day) const
{
    return ArithmeticOf(id).EncodeDate(year, monthCode, day);
}

void TCalendarMgr::DecodeDate(int id, TDateTime date, int& year, int& monthCode, int& day) const
{
    const TCalendarYMD ymd = ArithmeticOf(id).DecodeDate(date);
    year = ymd.Year;
    monthCode = ymd.MonthCode;
    day = ymd.Day;
}

QString TCalendarMgr::FormatDate(int id, TDateTime date) const
{
    return ArithmeticOf(id).FormatDate(date);
}

bool TCalendarMgr::HasDayTexts(int id) const
{
    return ArithmeticOf(id).HasDayTexts();
}

TCalendarDynArray TCalendarMgr::OtherCalendars(const TCalendar* spare) const
{
    TCalendarDynArray others;
    for (const auto& calendar : calendars_) {
        const int id = calendar->GetID();
        // The main calendar is read only inside the loop, so an empty list, when mainCalendar_ is
        // null, gives an empty result. A null spare excludes nothing.
        if (id != mainCalendar_->GetID() && !(spare && id == spare->GetID()))
            others.append(calendar.get());
    }
    return others;
}

const TCalendarArithmetic& TCalendarMgr::ArithmeticOf(int id) const
{
    const TCalendar* calendar = FindByID(id);
    QR_ASSERT(calendar && calendar->GetArithmetic());
    // The calendar owns the arithmetic, so the reference must not be kept beyond the next Clear.
    return *calendar->GetArithmetic();
}

int TCalendarMgr::GetFirstDayOfWeek() const
{
    return TCalendarOptionsFactory::GetCalendarOptions().GetFirstDayOfWeek();
}

TCalendar* TCalendarMgr::SpareCalendarFromOptions()
{
    return TCalendarOptionsFactory::GetCalendarOptions().GetSpareCalendar();
}

void StartCalendarMgrModule()
{
    TCalendarMgr* manager = TCalendarMgr::GetInstance();
    FileRows() = std::make_unique<TCalendarFileRows>(*manager);
    TKoDBFileBase::AddListener(FileRows().get());
    TOptions::GetInstance()->SetCalendarLookup(manager);
    TOptionsNotificationMgr::GetInstance()->AddInterfaceListener(manager);
    // The provider looks the manager up on each call and never creates it, so it gives null once
    // the singleton is freed. The cast picks the store interface among the manager's several
    // bases.
    SetCalendarStoreProvider([] { return static_cast<IqrCalendarStore*>(TCalendarMgr::GetInstance(false)); });
}

void StopCalendarMgrModule()
{
    // Everything that points to the manager is detached before FreeInstance. The file listener
    // holds a reference to it and so goes first, and is itself taken off the data file's listeners
    // before it is destroyed; otherwise a later file event would reach a freed object.
    TOptionsNotificationMgr::GetInstance()->RemoveInterfaceListener(TCalendarMgr::GetInstance(false));
    SetCalendarStoreProvider({});
    if (FileRows()) {
        TKoDBFileBase::RemoveListener(FileRows().get());
        FileRows().reset();
    }
    if (TOptions* options = TOptions::GetInstance(false))
        options->SetCalendarLookup(nullptr);
    TCalendarMgr::FreeInstance();
}
