#pragma once

#include "DataSet.h"

#include <QVariant>

#include <vector>

class TDomainObject;
class TqrConnectionBase;

// The state of a domain object before a save, put back when the save's transaction is rolled back:
// its key, and, for a row of its own that the connection writes back (where a post already took
// the row as written), the row as read and as edited, the edit state and the modified flag. The
// rows of a shared cursor are never written by a save, so only the key goes back there.
class TSaveRollback
{
public:
    TSaveRollback(TDomainObject& object, const TqrConnectionBase& connection);

    // Puts the state back; the field-change handlers do not run meanwhile.
    void Restore();

    // Runs a save; when it raises, puts the object back as it was before, in edit state so that
    // saving again works, and raises the save's error again.
    template <class TSave>
    static void Guard(TDomainObject& object, const TqrConnectionBase& connection, TSave&& save)
    {
        TSaveRollback rollback(object, connection);
        try {
            save();
        } catch (...) {
            rollback.PutBack();
            throw;
        }
    }

private:
    // Restore after a failed save, then edit state; a failure of either is not reported: the save's own
    // error is the one to report.
    void PutBack() noexcept;
    void RestoreRow();

    TDomainObject& object_;
    int id_;
    bool keepsRow_;
    TDataSetState state_ = dsInactive;
    bool modified_ = false;
    bool hasStoredRow_ = false;
    // The row as read from the file (or last posted), and as the user left it.
    std::vector<QVariant> storedValues_;
    std::vector<QVariant> values_;
};
