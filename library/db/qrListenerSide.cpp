/*
 * Counts the living mutes, so the windows' side stays silent until the last nested one ends.
 */
#include "qrListenerSide.h"

namespace
{

int mutes = 0;

} // namespace

TqrWindowSideMute::TqrWindowSideMute()
{
    ++mutes;
}

TqrWindowSideMute::~TqrWindowSideMute()
{
    --mutes;
}

bool TqrWindowSideMute::IsMuted()
{
    return mutes > 0;
}

bool TqrWindowSideMute::Hears(TqrListenerSide side)
{
    return side == TqrListenerSide::Data || !IsMuted();
}
