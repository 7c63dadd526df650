/*
 * Counts the open snapshots: the first holds the reads of TOptions and TLocal, the last to end
 * releases them.
 */
#include "SettingsSnapshot.h"

#include "Local.h"
#include "Options.h"

namespace
{

int openSnapshots = 0;

void HoldReads(bool held, bool createIfMissing)
{
    if (TOptions* options = TOptions::GetInstance(createIfMissing))
        options->SetReadsHeld(held);
    if (TLocal* local = TLocal::GetInstance(createIfMissing))
        local->SetReadsHeld(held);
}

} // namespace

TSettingsSnapshot::TSettingsSnapshot()
{
    // Holding comes before counting: if it throws, the count stays at zero.
    if (openSnapshots == 0)
        HoldReads(true, true);
    ++openSnapshots;
}

// Settings freed meanwhile (the program ending) have nothing left to release.
TSettingsSnapshot::~TSettingsSnapshot()
{
    if (--openSnapshots == 0)
        HoldReads(false, false);
}
