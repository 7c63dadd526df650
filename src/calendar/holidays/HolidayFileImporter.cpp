/*
 * Writes the selected holidays of parsed files as events, each with a row linking it to the
 * default folder. Import opens one transaction for the whole run, optionally loads the keys of
 * existing holidays, then passes each selected holiday to THolidayRowWriter. The writer nests a
 * transaction per holiday, so one failure costs only that holiday while the outer transaction
 * lives. Progress is reported along the way, and its cancel flag decides whether the run commits
 * or rolls back.
 */
#include "holidays/HolidayFileImporter.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "events/Event.h"
#include "events/EventGateway.h"
#include "qrDomainTransaction.h"
#include "qrKeyGeneratorBase.h"
#include "records/InfoTypeMgr.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"
#include "TextCompare.h"

#include <optional>
#include <set>
#include <tuple>

namespace
{

constexpr qint64 kHolidayMinutesPerDay = 1440;

// The import's two row sources and the values every holiday shares.
class THolidayRowWriter
{
public:
    // Opens both row sources once for all holidays. The reminder lead is kept in minutes, so 2
    // days become 2880; the factor is widened to qint64 before multiplying.
    THolidayRowWriter(TqrConnectionBase& connection, bool remind, int remindDays)
        : connection_(connection)
        , events_(connection.NewRowSource(TEvent::ClassType().GetTableName(), true))
        , links_(connection.NewRowSource(QStringLiteral("T_InfoFolder"), true))
        , infoTypeID_(TEvent::ClassType().GetInfoTypeID())
        , folderID_(TInfoTypeMgr::GetInstance()->GetDefaultFolderID(infoTypeID_))
        , remind_(remind)
        , remindMinutes_(qint64(remindDays) * kHolidayMinutesPerDay)
    {
    }

    // Writes the event and its group link, or neither: a failure rolls this holiday's rows back and
    // is raised again.
    void Write(const THolidayInfo& holiday, const QString& place)
    {
        // Nested in the transaction of Import; leaving by an exception skips Commit and undoes the
        // event and the link together.
        TDomainTransaction transaction(connection_);
        events_->Insert();
        try {
            WriteEvent(holiday, place);
        } catch (...) {
            // The row source serves the next holiday too, so a pending insert must be dropped. The
            // state is tested because the error may come when no insert is open any more.
            if (events_->GetDataSet().State() == TDataSetState::dsInsert)
                events_->GetDataSet().Cancel();
            throw;
        }
        links_->Insert();
        try {
            links_->FieldByName(QStringLiteral("C_InfoTypeID")).SetAsInteger(infoTypeID_);
            links_->FieldByName(QStringLiteral("C_FolderID")).SetAsInteger(folderID_);
            // WriteEvent set this ID, so the event has to be written before its link.
            links_->FieldByName(QStringLiteral("C_InfoID")).SetAsInteger(lastEventID_);
            links_->Post();
        } catch (...) {
            if (links_->GetDataSet().State() == TDataSetState::dsInsert)
                links_->GetDataSet().Cancel();
            throw;
        }
        transaction.Commit();
    }

private:
    void WriteEvent(const THolidayInfo& holiday, const QString& place)
    {
        TDomainPtr<> object = TEvent::ClassType().CreateOnSource(events_, false, true, false);
        auto& event = static_cast<TEvent&>(*object);

        TRecurrenceInfo::CopyRecurrence(*holiday.Rule(), event.GetRecurrenceInfo());
        // One day of 1440 minutes makes the occurrence last a whole day.
        event.SetOccurrenceDuration(kHolidayMinutesPerDay);
        event.SetOccurrenceStartTime(holiday.SampleDate);

        event.SetContent(holiday.Name);
        event.SetPlace(place);
        event.SetLabelID(THolidayFileImporter::HolidayLabelID);
        // A new event takes the default reminder of the settings: without Remind it must not remind.
        event.SetRemindType(remind_ ? rmtBeforeStart : rmtNone);
        if (remind_)
            event.SetRemindBeforeMinutes(remindMinutes_);
        event.PrepareData();
        // The key is drawn from the generator for the event's own table and ID field, and has to
        // be set before the row is posted.
        event.SetID(
            TKeyGeneratorBase::GetKeyGenerator()->NewKey(event.GetTableName(), event.GetIDFieldName()));
        event.StampModificationTime();
        // The event object ends with this method, so its ID is kept for the link row.
        lastEventID_ = event.GetID();
        events_->Post();
    }

    // Members are initialised in this order, whatever the constructor's list says: folderID_ is
    // looked up with infoTypeID_ and must stay below it. The connection is only referenced and
    // must outlive the writer.
    TqrConnectionBase& connection_;
    IDataSetSourcePtr events_;
    IDataSetSourcePtr links_;
    int infoTypeID_;
    int folderID_;
    bool remind_;
    qint64 remindMinutes_;
    int lastEventID_ = 0;
};

// The holidays already in the file, read once and kept up with the import: a query per holiday would
// make a large import quadratic.
class THolidayDuplicates
{
public:
    // The query is already given the label and the frequency, so the key needs only pattern,
    // calendar and name. The field references are fetched once and read the current row as the
    // loop moves on.
    THolidayDuplicates()
    {
        const IDataSetSourcePtr rows = TEventGateway::FindHolidays(THolidayFileImporter::HolidayLabelID, 1);
        TField& content = rows->FieldByName(QStringLiteral("C_Content"));
        TField& pattern = rows->FieldByName(QStringLiteral("C_RecurrencePattern"));
        TField& calendar = rows->FieldByName(QStringLiteral("C_CalendarID"));
        for (rows->First(); !rows->Eof(); rows->Next())
            keys_.insert({static_cast<quint8>(pattern.AsInteger()), calendar.AsInteger(), content.AsString()});
    }

    bool Contains(const THolidayInfo& holiday) const { return keys_.contains(KeyOf(holiday)); }
    // Called after a successful write, so the same holiday in a second file of this import counts
    // as a duplicate.
    void Add(const THolidayInfo& holiday) { keys_.insert(KeyOf(holiday)); }

private:
    struct TKey {
        quint8 Pattern;
        int CalendarID;
        QString Content;
    };
    // Names compare as the file's text columns do.
    struct TKeyLess {
        bool operator()(const TKey& a, const TKey& b) const
        {
            // The numbers decide first and the names are compared only when both are equal. Names
            // that TTextCompare finds equal are one key, even if their characters differ.
            if (a.Pattern != b.Pattern || a.CalendarID != b.CalendarID)
                return std::tie(a.Pattern, a.CalendarID) < std::tie(b.Pattern, b.CalendarID);
            return TTextCompare::Compare(a.Content, b.Content) < 0;
        }
    };

    static TKey KeyOf(const THolidayInfo& holiday) { return {holiday.Pattern, holiday.CalendarID, holiday.Name}; }

    std::set<TKey, TKeyLess> keys_;
};

} // namespace

THolidayImportResult THolidayFileImporter::Import(const QList<IHolidayFileInfoPtr>& fileInfos,
    const TProgress& progress, bool checkDuplicates, int remindDays, bool remind)
{
    // Counted with the same Selected test as the loop below, so that done ends exactly at total.
    int total = 0;
    for (const IHolidayFileInfoPtr& file : fileInfos) {
        for (const THolidayInfo& holiday : file->GetHolidays())
            total += holiday.Selected ? 1 : 0;
    }
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    THolidayRowWriter writer(connection, remind, remindDays);
    THolidayImportResult result;
    bool cancel = false;
    // Returns whether to go on. Without a progress function nothing sets cancel, so the import
    // runs to its end.
    const auto report = [&progress, &cancel, total](int done) {
        if (progress)
            progress(done, total, cancel);
        return !cancel;
    };

    // Left by a cancel or an error, the transaction rolls back as it goes.
    TDomainTransaction transaction(connection);
    // Stays empty when duplicates are not checked, which the loop takes as leave to write every
    // selected holiday.
    std::optional<THolidayDuplicates> existing;
    if (checkDuplicates)
        existing.emplace();
    int done = 0;
    bool going = report(0);
    for (int f = 0; going && f < fileInfos.size(); ++f) {
        const IHolidayFileInfo& file = *fileInfos[f];
        for (const THolidayInfo& holiday : file.GetHolidays()) {
            if (!holiday.Selected)
                continue;
            if (!existing || !existing->Contains(holiday)) {
                try {
                    writer.Write(holiday, file.GetPlace());
                    // Reached only once Write has committed its own transaction. A failed holiday
                    // is neither counted nor added to the keys, so an equal one later in the
                    // import is tried again.
                    ++result.Imported;
                    if (existing)
                        existing->Add(holiday);
                } catch (const Exception&) {
                    // The file's own transaction must still be open to go on.
                    if (connection.TransactionLevel() == 0)
                        throw;
                    result.Failed.append(holiday.Name);
                }
            }
            // Written, skipped and failed holidays all advance the progress: of 10 selected with 2
            // duplicates and 1 failure, done reaches 10 and Imported 7.
            if (!report(++done)) {
                going = false;
                break;
            }
        }
    }
    // The closing report can still cancel, since nothing is committed before it.
    if (going)
        going = report(total);
    if (!going) {
        transaction.Rollback();
        // The counts and failed names gathered so far are dropped, because the rollback removed
        // the rows they describe.
        return {0, {}, true};
    }
    transaction.Commit();
    return result;
}
