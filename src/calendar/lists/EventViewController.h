#pragma once

#include "lists/InfoViewController.h"
#include "qrUtils.h"

class TEvent;
class TEventViewDataSet;

// The command object behind the event list. Opening or deleting a recurring event asks whether the
// occurrence the list shows is meant or the whole series; in the recycle bin deleting asks nothing
// of the kind.
class TEventViewController : public TInfoViewController
{
public:
    // The data set must be an event list's (nullptr until the list opens one).
    explicit TEventViewController(TInfoViewDataSet* dataSet = nullptr);

    void Edit(int folderID) override;
    void Delete() override;

    // The editor on the occurrence of the stored series that a list dated from the reference stands
    // for; on the series itself when it has none.
    static void OpenOccurrence(int eventID, TDateTime reference);

protected:
    // A recurring event was confirmed by the occurrence-or-series question already.
    bool ConfirmDelete(const QList<int>& ids, bool inRecycleBin) override;

private:
    TEventViewDataSet& EventDataSet() const;
    // The focused row's event when it recurs; nullptr otherwise.
    TEvent* FocusedSeries() const;
    // Marks the occurrence the list shows deleted and saves the series.
    void DeleteOccurrence(int eventID);
};

// Files the controller for the event class.
void RegisterEventViewController();
