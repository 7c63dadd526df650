#pragma once

#include "DataSet.h"

// Detaches the handlers of a data set or a field while code fills in values that no handler is to
// hear of, and gives them back afterwards. Suspended handlers wait on one stack: calls that suspend
// are undone by calls that resume in the reverse order. User-interface thread only.
class TPasswordDataSetConverter
{
public:
    // Suspend: the handlers of BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeScroll and
    // AfterScroll, in this order, go onto the stack and the events are left without handler. Resume:
    // they come back in the reverse order. Resuming more than was suspended is an assertion failure.
    static void SuspendDataSetEvents(TDataSet& dataSet, bool suspend);
    // The same for the field's OnChange.
    static void SuspendFieldOnChange(TField& field, bool suspend);
};
