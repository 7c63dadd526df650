/*
 * Keeps one process-wide pointer to the calendar settings; it starts out null, so installing must
 * precede the first read.
 */
#include "CalendarOptionsFactory.h"

#include "Exception.h"

namespace
{

const ICalendarOptions* installedOptions = nullptr;

} // namespace

const ICalendarOptions& TCalendarOptionsFactory::GetCalendarOptions()
{
    QR_ASSERT(installedOptions);
    return *installedOptions;
}

void TCalendarOptionsFactory::SetCalendarOptions(const ICalendarOptions* options)
{
    installedOptions = options;
}
