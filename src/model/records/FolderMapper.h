#pragma once

#include "KoModificationTrackObjectMapperBase.h"

// The mapper of groups. Deleting a group first drops its view settings, then moves the records
// linked to it alone into the default group of its record type, drops its remaining links and
// last the row, all in the delete's transaction.
class TFolderMapper : public TKoModificationTrackObjectMapperBase
{
public:
    // Exchanges the stored order of two groups, both saved in one transaction.
    static void SwapOrder(int folderID1, int folderID2);

protected:
    void DoDelete(TDomainObject& object) override;
};
