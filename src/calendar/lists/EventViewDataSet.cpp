/*
 * Dates the rows of recurring events at the occurrence they stand for and sends edits back to
 * where the shown values came from. After loading, each row goes through AdjustRow, which replaces
 * a series' times, or copies in the details of an occurrence changed on its own. These are display
 * values, so SaveCurrentObject loads the stored event and repeats the search before writing. Both
 * directions must find the same occurrence, so referenceDate_ has to stay fixed while the rows are
 * shown.
 */
#include "lists/EventViewDataSet.h"

#include "Clock.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "events/EventTaskUtils.h"
#include "lists/EventListOccurrence.h"

#include <QScopeGuard>

namespace
{

TDateTime ReferenceToday()
{
    return TDateUtils::FromQDate(Clock::Current().Today());
}

// The post handlers stay off while rows are dated: nothing is saved.
class TQuietPosts
{
public:
    // The destructor turns both handlers on whatever their state was before, so these scopes must
    // not be nested.
    explicit TQuietPosts(TLiveDomainDataSet& dataSet)
        : dataSet_(dataSet)
    {
        dataSet_.EnableEvent(TLiveDomainDataSet::TEvent::BeforePost, false);
        dataSet_.EnableEvent(TLiveDomainDataSet::TEvent::AfterPost, false);
    }
    ~TQuietPosts()
    {
        dataSet_.EnableEvent(TLiveDomainDataSet::TEvent::AfterPost, true);
        dataSet_.EnableEvent(TLiveDomainDataSet::TEvent::BeforePost, true);
    }
    TQuietPosts(const TQuietPosts&) = delete;
    TQuietPosts& operator=(const TQuietPosts&) = delete;

private:
    TLiveDomainDataSet& dataSet_;
};

} // namespace

TEventViewDataSet::TEventViewDataSet(const TInfoViewDataSetParams& params)
    : TInfoViewDataSet(params)
    , referenceDate_(ReferenceToday())
{
}

TEventViewDataSet::TEventViewDataSet(
    IDataSetSourcePtr source, const TInfoClass& infoClass, const QString& sortText, TAcceptFunc accept)
    : TInfoViewDataSet(std::move(source), infoClass, sortText, std::move(accept))
    , referenceDate_(ReferenceToday())
{
}

::TEvent& TEventViewDataSet::CurrentEvent() const
{
    return dynamic_cast<::TEvent&>(GetCurrentObject());
}

void TEventViewDataSet::AfterCreate()
{
    TDataSet& rows = DataSet();
    // Declared first so that it ends last: the handlers come back only after the controls are
    // enabled and the state is popped, on an exception too.
    const TQuietPosts quiet(*this);
    PushState();
    const auto popState = qScopeGuard([this] { PopState(); });
    const TDisabledControls disabled(rows);
    for (rows.First(); !rows.Eof(); rows.Next())
        AdjustRow();
}

void TEventViewDataSet::RowCopied()
{
    AdjustRow();
}

void TEventViewDataSet::AdjustRow()
{
    ::TEvent& event = CurrentEvent();
    // The occurrence lists and the rule's pattern belong to the row just read.
    event.RowValuesReplaced();
    if (!event.IsRecurring())
        return;
    TDateTime occurrence = TEventListOccurrence::Find(event, referenceDate_);
    // A series with no occurrence to show falls back to its recurrence end time; without that
    // either, the row keeps its stored times.
    if (TDateUtils::IsNullDate(occurrence))
        occurrence = event.GetRecurrenceEndTime();
    if (TDateUtils::IsNullDate(occurrence))
        return;
    const TEventItem* changed = event.GetHasSpecialItem() ? event.FindChangedOccurrence(occurrence) : nullptr;
    const THeldFieldChangeHandlers held(event);
    TDataSet& rows = DataSet();
    // A row the user is editing stays open: posting it here would list an edit that was never saved.
    const bool userEditing = rows.State() == dsEdit || rows.State() == dsInsert;
    if (!userEditing)
        rows.Edit();
    try {
        if (changed != nullptr) {
            TEventTaskUtils::CopyEventInfo(*changed, event);
        } else {
            // Taken before SetStartTime changes the times it is worked out from: 9:00 to 10:30
            // gives 90 minutes, so an occurrence at 9:00 on a later day ends at 10:30 there.
            const qint64 minutes = TEventTaskUtils::GetDurationMinutes(event);
            event.SetStartTime(occurrence);
            event.SetEndTime(TDateUtils::AddMinutes(occurrence, minutes));
        }
    } catch (...) {
        // Only an edit opened here is cancelled; cancelling the user's own would throw away what
        // they typed.
        if (!userEditing)
            rows.Cancel();
        throw;
    }
    if (!userEditing)
        rows.Post();
}

void TEventViewDataSet::SaveCurrentObject()
{
    ::TEvent& row = CurrentEvent();
    if (row.IsNew()) {
        TInfoViewDataSet::SaveCurrentObject();
        return;
    }
    // The row shows one occurrence: what it changed goes where that occurrence comes from.
    const auto stored = TDomainObject::Create<::TEvent>(row.GetID(), true);
    if (!stored->IsRecurring()) {
        TInfoViewDataSet::SaveCurrentObject();
        return;
    }
    const TDateTime occurrence = TEventListOccurrence::Find(*stored, referenceDate_);
    const bool shownChanged = !TDateUtils::IsNullDate(occurrence) && stored->GetHasSpecialItem()
        && stored->FindChangedOccurrence(occurrence) != nullptr;
    if (shownChanged) {
        TEventItem& item = stored->GetChangedOccurrence(occurrence);
        item.EnsureEditing();
        TEventTaskUtils::CopyEventInfo(row, item);
        CheckInFrontOfUser([&item] { item.Validate(); });
    } else {
        WriteIntoSeries(*stored);
        CheckInFrontOfUser([&stored] { stored->Validate(); });
    }
    stored->Save();
    // The values were saved through the stored event, so the row itself has nothing left to save.
    row.SetModified(false);
}

void TEventViewDataSet::WriteIntoSeries(::TEvent& series) const
{
    // Both are read before the copy overwrites them with the row's times. A series begun on 1
    // January and shown on 5 March would otherwise start on 5 March and lose its earlier
    // occurrences. Times edited in the row therefore do not reach the series.
    const TDateTime start = series.GetStartTime();
    const qint64 minutes = series.GetOccurrenceDuration();
    const THeldFieldChangeHandlers held(series);
    series.EnsureEditing();
    TDataSetUtils::CopyFieldValues(DataSet(), series.DataSet());
    series.SetStartTime(start);
    series.SetEndTime(TDateUtils::AddMinutes(start, minutes));
}

void RegisterEventViewDataSet()
{
    RegisterDataSetClass(::TEvent::ClassType(), TInfoViewDataSetClass::Of<TEventViewDataSet>());
}
