#pragma once

#include "events/ChangedOccurrenceTimes.h"
#include "lists/EventViewDataSet.h"

#include <QList>
#include <QVariantList>

#include <memory>
#include <optional>

class TInfoObject;

// The events of a range of days, as the Today page lists them: every event starting within the days
// or still running when the first begins, and every occurrence of a series within them as a row of
// its own (a changed occurrence with its own values, a deleted one not at all). The rows follow the
// change notifications: a changed event has all its rows replaced.
class TDateRangeEventViewDataSet : public TEventViewDataSet
{
public:
    // firstDay..lastDay are whole dates, both inclusive.
    static std::unique_ptr<TDateRangeEventViewDataSet> Open(TDateTime firstDay, TDateTime lastDay);
    TDateRangeEventViewDataSet(IDataSetSourcePtr source, TDateTime firstDay, TDateTime lastDay);

    // The start of the first day and the midnight after the last (exclusive).
    TDateTime GetRangeStart() const { return rangeStart_; }
    TDateTime GetRangeEnd() const { return rangeEnd_; }

    // The scheduled date-times of the series' occurrences in [rangeStart, rangeEnd): the one running at
    // rangeStart or the first after it, then every later one; deleted occurrences are skipped.
    static QList<TDateTime> OccurrencesInRange(::TEvent& series, TDateTime rangeStart, TDateTime rangeEnd);
    // The scheduled date-time of the occurrence in the range whose row starts at rowStart (a changed
    // occurrence starts where its own values say); the null date when none does.
    TDateTime ScheduledOccurrenceOf(::TEvent& series, TDateTime rowStart) const;

    void ObjectUpdated(TDomainObject& object) override;
    // The rows of all of them go at once, and those of the range come back as they are now.
    void ObjectsUpdated(const TDomainClass& domainClass, const TUpdatedRecords& records) override;
    void ObjectDeleted(TDomainObject& object) override;
    void DeletedFlagChanged(const TDomainClass& domainClass, const QList<int>& ids, bool deleted) override;
    void ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids) override;

protected:
    void AfterCreate() override;
    void RowCopied() override;
    void AfterAppendRow() override;

private:
    using TRowValues = QVariantList;

    ::TEvent& CurrentRowEvent() const;
    bool TouchesRange(TInfoObject& record) const;
    // Dates the current row of a series at its first occurrence in the range; the later ones wait in
    // pending_ until AppendPendingRows.
    void ExpandCurrentRow();
    // The current row's values as they read for one occurrence; the row itself stays unchanged.
    TRowValues OccurrenceRowValues(::TEvent& series, TDateTime scheduled, qint64 minutes);
    void AppendPendingRows();
    void RemoveEventRows(int id);
    // The same for many, the filter switched off once.
    void RemoveEventRows(const QList<int>& ids);
    const TChangedOccurrenceTimes* ExpandingChangedTimes() const;

    TDateTime rangeStart_;
    TDateTime rangeEnd_;
    QList<TRowValues> pending_;
    // While the rows read at the start are expanded: the scheduled times of the changed occurrences.
    std::optional<TChangedOccurrenceTimes> expandingChanged_;
};
