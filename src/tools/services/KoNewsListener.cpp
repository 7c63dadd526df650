/*
 * Answers the news manager's questions from the modal-form monitor, the local settings and the
 * program options, keeping no state of its own.
 */
#include "services/KoNewsListener.h"

#include "Clock.h"
#include "Local.h"
#include "Options.h"
#include "forms/qrModalFormMonitor.h"
#include "qrUtils.h"

#include <cmath>

bool TKoNewsListener::IsIdle() const
{
    const TModalFormMonitor* monitor = TModalFormMonitor::GetInstance();
    // Without a monitor the program counts as idle.
    return monitor == nullptr
        || (!monitor->IsModal() && !monitor->HasActiveDialog() && !monitor->HasActiveWindow());
}

QString TKoNewsListener::GetNewsInfoURL() const
{
    return TLocal::GetInstance()->GetNewsInfoURL();
}

QString TKoNewsListener::GetVersionInfoURL() const
{
    return TLocal::GetInstance()->GetLatestVerInfoFileURL();
}

bool TKoNewsListener::IsUpdateCheckDue() const
{
    const TOptions& options = *TOptions::GetInstance();
    if (!options.GetCheckForUpdatesAtStartup())
        return false;
    const TDateTime next = options.GetCheckForUpdatesNextDate();
    // A date never set makes the check due at once; otherwise it is due from the stored day itself
    // onwards.
    return TDateUtils::IsNullDate(next) || Clock::Current().Today() >= TDateUtils::ToQDate(next);
}

void TKoNewsListener::SetNextCheckDate(QDate date)
{
    TOptions::GetInstance()->SetCheckForUpdatesNextDate(std::floor(TDateUtils::FromQDate(date)));
}
