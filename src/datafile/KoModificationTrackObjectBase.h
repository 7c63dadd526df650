#pragma once

#include "qrDomainBase.h"

// A domain object whose row carries its creation and last-modification times (C_CreationTime and
// C_LastModificationTime), stamped by its mapper on every save. NULL reads as NullDateTime.
class TKoModificationTrackObjectBase : public TDomainObject
{
public:
    TDateTime GetCreationTime() const;
    void SetCreationTime(TDateTime value);
    void SetLastModificationTime(TDateTime value);
    // Takes the clock's time once: the last-modification time, and the creation time when it is
    // still NULL.
    void StampModificationTime();
};
