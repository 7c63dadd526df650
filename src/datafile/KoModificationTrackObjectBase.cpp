/*
 * Reads and writes the two time columns of a record's row, and stamps them from the application's
 * clock.
 */
#include "KoModificationTrackObjectBase.h"

#include "Clock.h"
#include "qrUtils.h"

namespace
{

const QString kCreationTime = QStringLiteral("C_CreationTime");
const QString kLastModificationTime = QStringLiteral("C_LastModificationTime");

} // namespace

TDateTime TKoModificationTrackObjectBase::GetCreationTime() const
{
    return GetAsDateTime(kCreationTime);
}

void TKoModificationTrackObjectBase::SetCreationTime(TDateTime value)
{
    SetAsDateTime(kCreationTime, value);
}

void TKoModificationTrackObjectBase::SetLastModificationTime(TDateTime value)
{
    SetAsDateTime(kLastModificationTime, value);
}

void TKoModificationTrackObjectBase::StampModificationTime()
{
    const TDateTime now = TDateUtils::FromQDateTime(Clock::Current().NowAtOffset());
    SetLastModificationTime(now);
    // Looked up once: every save of a record passes here.
    TField& creationTime = FieldByName(kCreationTime);
    // A creation time that is already set, by an earlier save or through SetCreationTime, is kept;
    // otherwise both columns get the very same value.
    if (TDBUtils::IsNullDateTime(GetAsDateTime(creationTime)))
        SetAsDateTime(creationTime, now);
}
