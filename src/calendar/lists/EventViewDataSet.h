#pragma once

#include "lists/InfoViewDataSet.h"

class TEvent;

// The records of an event list. A recurring event is one row dated at the occurrence it stands for
// from the reference date (today when the set opened): the occurrence running then or next, its
// last one when the series has ended; the row shows that occurrence's own values when it was changed
// on its own. Edits made through a row go back into the series, keeping its first start and its
// duration, or into the changed occurrence the row shows.
class TEventViewDataSet : public TInfoViewDataSet
{
public:
    explicit TEventViewDataSet(const TInfoViewDataSetParams& params);
    TEventViewDataSet(IDataSetSourcePtr source, const TInfoClass& infoClass, const QString& sortText,
        TAcceptFunc accept = {});

    // The moment the rows of series are dated from.
    TDateTime GetReferenceDate() const { return referenceDate_; }

protected:
    void AfterCreate() override;
    void RowCopied() override;
    void SaveCurrentObject() override;

private:
    // The record class, not the data set's events of the same name.
    ::TEvent& CurrentEvent() const;
    // Dates the current row of a series at its occurrence; other rows stay as they are.
    void AdjustRow();
    // The row's values copied into the stored series, whose first start and duration stay.
    void WriteIntoSeries(::TEvent& series) const;

    TDateTime referenceDate_;
};

// Files the data set for the event class.
void RegisterEventViewDataSet();
