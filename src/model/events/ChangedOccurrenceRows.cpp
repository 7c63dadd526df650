/*
 * Loads the changed occurrences of many series in one pass and keeps them in memory by series ID.
 * Both public readers end in ReadFrom, which copies the values out of the data set. A caller then
 * looks up an occurrence with Find and lays its values over the series' row with ApplyTo.
 */
#include "events/ChangedOccurrenceRows.h"

#include "KoDataGatewayBase.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "events/EventItemGateway.h"

#include <algorithm>

namespace
{

// The readers that put an occurrence into its series' row hold no blobs.
QString readFields()
{
    return TKoDataGateway::GetConnection().GetFieldNames(
        TEventItem::ClassType().GetTableName(), TFieldNamesKind::AllButBlobs);
}

// A group's flag, and its columns among those read.
struct TGroupFields {
    // These pointers belong to the data set being read and give the value of its current row, so
    // they are looked up once before the loop and must not outlive it.
    const TField* UseOwn = nullptr;
    std::vector<std::pair<QString, const TField*>> Columns;
};

} // namespace

TChangedOccurrenceRows TChangedOccurrenceRows::ReadOfEvents(const QList<int>& eventIDs)
{
    if (eventIDs.isEmpty())
        return {};
    // The data set lives only until this statement ends, so the result must hold copies and no
    // field pointers.
    return ReadFrom(*TEventItemGateway::FindOfEvents(eventIDs, readFields()));
}

TChangedOccurrenceRows TChangedOccurrenceRows::ReadOf(const TEvent& series)
{
    // A new series has no stored rows to ask for, and one without special items would cost a query
    // for nothing.
    if (series.IsNew() || !series.GetHasSpecialItem())
        return {};
    return ReadOfEvents({series.GetID()});
}

TChangedOccurrenceRows TChangedOccurrenceRows::ReadFrom(IDataSetSource& rows)
{
    const TField& id = rows.FieldByName(QStringLiteral("C_ID"));
    const TField& eventID = rows.FieldByName(QStringLiteral("C_EventID"));
    const TField& scheduled = rows.FieldByName(QStringLiteral("C_ScheduledTime"));
    std::vector<TGroupFields> groups(kEventItemGroupCount);
    for (int group = 0; group < kEventItemGroupCount; ++group) {
        const auto kind = static_cast<TEventItemGroup>(group);
        TGroupFields& fields = groups[static_cast<size_t>(group)];
        fields.UseOwn = &rows.FieldByName(TEventItem::UseOwnFieldName(kind));
        for (const QString& column : TEventItem::GroupColumns(kind)) {
            // Columns left out of the query, such as blobs, are not found and are skipped for
            // every row.
            if (const TField* field = rows.Fields().FindField(column))
                fields.Columns.emplace_back(column, field);
        }
    }
    TChangedOccurrenceRows read;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // The reference is good for this pass only, since a later row of the same series may make
        // the vector move its elements.
        TOccurrence& occurrence = read.occurrences_[eventID.AsInteger()].emplace_back();
        occurrence.ID = id.AsInteger();
        occurrence.Scheduled = TDomainObject::GetAsDateTime(scheduled);
        for (const TGroupFields& group : groups) {
            // A group not marked as the occurrence's own is left out, so the series' values show
            // through after ApplyTo.
            if (!group.UseOwn->AsBoolean())
                continue;
            for (const auto& [column, field] : group.Columns)
                occurrence.OwnValues.emplace_back(column, field->Value());
        }
    }
    return read;
}

const TChangedOccurrenceRows::TOccurrence* TChangedOccurrenceRows::Find(
    int eventID, TDateTime scheduled) const
{
    const auto found = occurrences_.find(eventID);
    // A null date is answered at once and never compared with the stored times.
    if (found == occurrences_.end() || TDateUtils::IsNullDate(scheduled))
        return nullptr;
    // Searches one series' occurrences in reading order. The returned pointer leads into this
    // object and is valid only while it lives.
    const auto occurrence
        = std::find_if(found->second.begin(), found->second.end(), [scheduled](const TOccurrence& changed) {
              return TDateUtils::SameDateTime(changed.Scheduled, scheduled);
          });
    return occurrence == found->second.end() ? nullptr : &*occurrence;
}

// Overwrites the fields of the series object itself, so afterwards it no longer holds the series'
// own values in those columns.
void TChangedOccurrenceRows::TOccurrence::ApplyTo(TEvent& series) const
{
    const TFields& fields = series.DataSet().Fields();
    for (const auto& [column, value] : OwnValues) {
        // A reader may leave columns out, the blobs most often.
        if (TField* field = fields.FindField(column))
            field->SetValue(value);
    }
}
