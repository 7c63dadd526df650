#pragma once

#include "holidays/HolidayFileParser.h"

#include <QList>
#include <QStringList>

#include <functional>

// What one import did.
struct THolidayImportResult {
    // Events written; a duplicate skipped or a holiday that failed is not counted.
    int Imported = 0;
    // The names of the holidays whose rows could not be written, in import order.
    QStringList Failed;
    bool Cancelled = false;
};

// Writes the selected holidays of parsed holiday files into the open data file as yearly whole-day
// events in the default group of events, carrying the Holiday label, in one transaction. The rows are
// written directly: no change notification is sent, so callers reload what shows events.
class THolidayFileImporter
{
public:
    // Called with done = 0 first, after each selected holiday, and with done = total last; setting
    // cancel stops the import.
    using TProgress = std::function<void(int done, int total, bool& cancel)>;

    // The label of the Holiday label type.
    static constexpr int HolidayLabelID = 12;

    // With checkDuplicates, a holiday is skipped when an event outside the recycle bin has its name,
    // label, recurrence type, frequency 1 and calendar. With remind, each event reminds remindDays days
    // before it starts, else not at all. A cancel rolls every row back (Imported 0). A holiday whose rows
    // cannot be written is left out (its rows rolled back) and named in Failed; the import goes on. Any other
    // error rolls the whole import back and is raised again.
    static THolidayImportResult Import(const QList<IHolidayFileInfoPtr>& fileInfos, const TProgress& progress,
        bool checkDuplicates, int remindDays, bool remind);
};
