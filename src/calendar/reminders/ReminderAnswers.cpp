#include "reminders/ReminderAnswers.h"

#include "KoDataGatewayBase.h"
#include "events/EventTaskBase.h"
#include "qrDataGatewayBase.h"
#include "qrDomainTransaction.h"
#include "records/InfoClass.h"
#include "reminders/Reminder.h"

#include <QDebug>
#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace
{

TDomainNotificationMgr& OpenFileNotifications()
{
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    QR_ASSERT(notifications != nullptr);
    return *notifications;
}

} // namespace

TReminderAnswers::TReminderAnswers(
    TReminderAnswer answer, std::vector<TAnsweredEntry> entries, qint64 snoozeMinutes)
    : answer_(answer)
    , entries_(std::move(entries))
    , snoozeUntil_(answer == TReminderAnswer::Snooze ? TReminderActions::SnoozeEnd(snoozeMinutes) : NullDate)
    , gathering_(OpenFileNotifications(), TKoDataGateway::GetConnection())
{
    QR_ASSERT(answer != TReminderAnswer::Snooze || snoozeMinutes > 0);
}

TReminderAnswers::~TReminderAnswers()
{
    try {
        Finish();
    } catch (const std::exception& error) {
        qWarning().noquote() << "Announcing the answered reminders failed:"
                             << QString::fromUtf8(error.what());
    }
}

void TReminderAnswers::AnswerNext(int count)
{
    const int first = Count() - 1 - answered_;
    const int last = std::max(first - std::max(count, 1) + 1, 0);
    std::vector<const TAnsweredEntry*> events;
    std::vector<const TAnsweredEntry*> tasks;
    for (int index = first; index >= last; --index) {
        const TAnsweredEntry& entry = entries_[static_cast<size_t>(index)];
        (entry.Kind == TRemindKind::Task ? tasks : events).push_back(&entry);
    }
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    gathering_.Gather([&] {
        // The part is written or undone as a whole: its saves need no savepoint each.
        TDomainTransaction transaction(connection, TDomainTransaction::TLevel::Whole);
        AnswerPart(TRemindKind::Event, events);
        AnswerPart(TRemindKind::Task, tasks);
        transaction.Commit();
    });
    answered_ += first - last + 1;
}

void TReminderAnswers::AnswerPart(TRemindKind kind, const std::vector<const TAnsweredEntry*>& entries)
{
    if (entries.empty())
        return;
    const TInfoClass& recordClass = TReminderActions::RecordClass(kind);
    QList<int> ids;
    QHash<int, const TAnsweredEntry*> entryOf;
    ids.reserve(static_cast<qsizetype>(entries.size()));
    entryOf.reserve(static_cast<qsizetype>(entries.size()));
    for (const TAnsweredEntry* entry : entries) {
        ids.append(entry->ID);
        entryOf.insert(entry->ID, entry);
    }
    // The records of the part read at once, each written back as its own save writes it.
    const IDataSetSourcePtr rows
        = TDataGateway::OpenByIDs(TKoDataGateway::GetConnection(), recordClass.GetTableName(),
            recordClass.GetIDFieldName(), ids, TQueryKind::Editable, QStringLiteral("*"));
    const auto record = DomainCast<TEventTaskBase>(recordClass.CreateOnSource(rows, false, true, true));
    // A record deleted for good meanwhile has no row: there is nothing left to answer.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TAnsweredEntry* entry = entryOf.value(record->GetID());
        QR_ASSERT(entry != nullptr);
        // As a record loaded for editing alone is.
        record->EnsureEditing();
        TReminderActions::Apply(*record, *entry, answer_, snoozeUntil_);
        record->Save();
    }
}

void TReminderAnswers::Finish()
{
    TReminder* engine = TReminder::GetInstance(false);
    if (engine != nullptr)
        engine->ForEachWindow([](IReminderWindow& window) { window.BeginUpdate(); });
    const auto endBatch = qScopeGuard([engine] {
        if (engine != nullptr)
            engine->ForEachWindow([](IReminderWindow& window) { window.EndUpdate(); });
    });
    gathering_.Announce();
}
