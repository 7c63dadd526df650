#pragma once

// A list page whose records may recur: while a recurring record is selected, the main window offers
// its commands for the whole series and for one occurrence in place of the plain edit command.
class IRecurringRecordPage
{
public:
    // A record is selected and the focused one recurs.
    virtual bool IsRecurringSelected() const = 0;
    // The page may edit and the focused record recurs.
    virtual bool CanEditRecurring() const = 0;
    // The editor on the focused series.
    virtual void EditSeries() = 0;
    // The editor on the focused series' occurrence that the list stands for.
    virtual void EditOccurrence() = 0;

protected:
    ~IRecurringRecordPage() = default;
};
