/*
 * Reads the reminders already due when a set is loaded, in parts, as finished window entries
 * instead of data set rows. ReadMore fetches a part and chooses where it ends, Append turns its
 * rows into items, and readFrom_ carries the position to the next call until allRead_ is set.
 * ReminderDueTime supplies the due time of these items and of those built from rows, so both kinds
 * agree.
 */
#include "reminders/RemindDueAtLoad.h"

#include "DataSet.h"
#include "events/EventInfoColumns.h"
#include "events/EventTaskUtils.h"
#include "qrDomainBase.h"
#include "qrUtils.h"

#include <cmath>
#include <utility>

namespace
{

// Lower than every reminder a file holds, and a whole number.
constexpr TDateTime kBeforeEveryReminder = -NullDate;

const QString kID = QStringLiteral("C_ID");
const QString kNextRemindTime = QStringLiteral("C_NextRemindTime");

} // namespace

TDateTime ReminderDueTime(
    TRemindKind kind, TRemindType remindType, TDateTime start, TDateTime end, TDateTime nextRemindTime)
{
    // A whole-day event from 100 to 103, both midnights, is due on 102, its last day. If the end
    // is missing, the general order below applies: start, then end, then the reminder itself.
    if (remindType == rmtBeforeEnd && !TDateUtils::IsNullDate(end)) {
        // A whole-day event ends at the midnight after its last day.
        if (kind == TRemindKind::Event && TEventTaskUtils::AreTimesAtMidnight(start, end))
            return end - 1;
        return end;
    }
    for (const TDateTime due : {start, end, nextRemindTime}) {
        if (!TDateUtils::IsNullDate(due))
            return due;
    }
    return NullDate;
}

TDueAtLoadReader::TDueAtLoadReader(TRemindKind kind, TQuery query, TDateTime dueLine)
    : kind_(kind)
    , query_(std::move(query))
    , dueLine_(dueLine)
    , readFrom_(kBeforeEveryReminder)
{
}

// The query must return rows in order of next reminder and include those exactly at its lower
// bound, since a part leaves out the reminders at its end. The count must be above zero for the
// doubling to make progress.
void TDueAtLoadReader::ReadMore(int count, std::vector<TReminderItemData>& into)
{
    // A part ends where a day starts: a whole number, which the next query reads back exactly. A day of
    // more reminders than asked for comes whole.
    for (int asked = count; !allRead_; asked *= 2) {
        const IDataSetSourcePtr rows = query_(readFrom_, dueLine_, asked);
        // Fewer rows than asked for means nothing is left behind them. The null date as limit lets
        // all of them through.
        if (rows->GetDataSet().RecordCount() < asked) {
            Append(*rows, NullDate, into);
            allRead_ = true;
            return;
        }
        rows->Last();
        const TDateTime partEnd = std::floor(rows->FieldByName(kNextRemindTime).AsDateTime());
        // With 100 asked and the last reminder at 205.6, the part ends at 205 and later rows wait
        // for the next call. If readFrom_ is already 205, the whole batch lies within one day, so
        // nothing is taken and 200 are asked for.
        if (partEnd > readFrom_) {
            Append(*rows, partEnd, into);
            readFrom_ = partEnd;
            return;
        }
    }
}

void TDueAtLoadReader::Append(
    IDataSetSource& rows, TDateTime before, std::vector<TReminderItemData>& into) const
{
    const TField& id = rows.FieldByName(kID);
    const TField& content = rows.FieldByName(EventColumns::Content);
    const TField& place = rows.FieldByName(EventColumns::Place);
    const TField& start = rows.FieldByName(EventColumns::StartTime);
    const TField& end = rows.FieldByName(EventColumns::EndTime);
    const TField& remindType = rows.FieldByName(EventColumns::RemindType);
    const TField& next = rows.FieldByName(kNextRemindTime);
    const TField& soundFile = rows.FieldByName(EventColumns::RemindSoundFile);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TDateTime nextRemindTime = next.AsDateTime();
        // Rows come in order of this time, so the first one at the limit ends the part.
        if (nextRemindTime >= before)
            return;
        TReminderItemData& item = into.emplace_back();
        item.Kind = kind_;
        item.ID = id.AsInteger();
        item.Subject = content.AsString();
        item.Location = place.AsString();
        item.StartTime = TDomainObject::GetAsDateTime(start);
        item.EndTime = TDomainObject::GetAsDateTime(end);
        item.DueTime = ReminderDueTime(kind_, static_cast<TRemindType>(remindType.AsInteger()),
            item.StartTime, item.EndTime, nextRemindTime);
        item.SoundFile = soundFile.AsString();
    }
}
