/*
 * Keeps one process-wide settings pointer that SetCalendarOptions swaps and GetCalendarOptions
 * reads on each call, so a change shows at once.
 */
#include "calendars/CalendarOptionsFactory.h"

#include "Options.h"

namespace
{

const ICalendarOptions* installedOptions = nullptr;

} // namespace

const ICalendarOptions& TCalendarOptionsFactory::GetCalendarOptions()
{
    return installedOptions ? *installedOptions : *TOptions::GetInstance();
}

void TCalendarOptionsFactory::SetCalendarOptions(const ICalendarOptions* options)
{
    installedOptions = options;
}
