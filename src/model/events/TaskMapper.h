#pragma once

#include "records/InfoObjectMapperBase.h"

// The mapper of tasks: refuses a start after the due time, saves a new series that is already
// completed as a completion of its first instance, and keeps the completed copies' links to their
// series sound when a series is deleted for good.
class TTaskMapper : public TInfoObjectMapper
{
public:
    // A new recurring task already marked completed is first stored not started and then completed,
    // both in one transaction, so that its first completion leaves a completed copy behind.
    void Save(TDomainObject& object) override;
    // Raises EqrInvalidFieldValueException on C_StartTime when the start is later than the due time.
    void Validate(TDomainObject& object) override;

protected:
    // Before a task in the recycle bin goes for good, the completed copies of it and of its subtasks
    // stop pointing at them; copies of other series keep their link.
    void DoDelete(TDomainObject& object) override;
};
