#pragma once

#include "DateTime.h"
#include "qrUtils.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <unordered_map>
#include <utility>
#include <vector>

class IDataSetSource;
class TEvent;

// The changed occurrences of series read with one query for them all, each kept as the values it keeps
// for itself: a reader of many series turns a series' row into its changed occurrence without loading an
// object, and its queries, per occurrence.
class TChangedOccurrenceRows
{
public:
    struct TOccurrence {
        int ID = NullInteger;
        TDateTime Scheduled = NullDate;
        // Column and value of each group the occurrence keeps for itself.
        std::vector<std::pair<QString, QVariant>> OwnValues;

        // Puts the values the occurrence keeps for itself into its series' row; the row's other values
        // stay, so a row turned to the occurrence's scheduled time before shows it as the occurrence does.
        void ApplyTo(TEvent& series) const;
    };

    // Those of the events of the IDs; none are read for no IDs.
    static TChangedOccurrenceRows ReadOfEvents(const QList<int>& eventIDs);
    // Those of the series, as stored; none are read for a series without any.
    static TChangedOccurrenceRows ReadOf(const TEvent& series);

    // The series' changed occurrence scheduled at that time (within a millisecond); nullptr for none.
    const TOccurrence* Find(int eventID, TDateTime scheduled) const;

private:
    static TChangedOccurrenceRows ReadFrom(IDataSetSource& rows);

    std::unordered_map<int, std::vector<TOccurrence>> occurrences_;
};
