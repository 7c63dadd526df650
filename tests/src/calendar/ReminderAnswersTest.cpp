#include "ReminderFixture.h"
#include "Screenshot.h"
#include "events/EventItem.h"
#include "events/Task.h"
#include "qrDomainNotificationMgr.h"
#include "qrDomainTransaction.h"
#include "reminders/ReminderActions.h"
#include "reminders/ReminderAnswerRun.h"
#include "reminders/ReminderFrm.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using morvallin::test::ReminderFileTest;

// The rows of a table by key, every column, as the file holds them.
using TTableRows = QMap<int, QVariantList>;

// Hears the keys of updated records of a class announced together, and each record announced alone.
class UpdatesHeard : public IDomainObserver, public IDomainUpdatesObserver
{
public:
    explicit UpdatesHeard(const TDomainClass& domainClass)
        : domainClass_(domainClass)
    {
        Register(true);
    }
    ~UpdatesHeard() override { Register(false); }
    UpdatesHeard(const UpdatesHeard&) = delete;
    UpdatesHeard& operator=(const UpdatesHeard&) = delete;

    void ObjectInserted(TDomainObject&) override { }
    void ObjectUpdated(TDomainObject&) override { ++single; }
    void ObjectDeleted(TDomainObject&) override { }
    void ObjectsUpdated(const TDomainClass&, const TUpdatedRecords& records) override
    {
        together.append(records.IDs());
    }

    int single = 0;
    QList<QList<int>> together;

private:
    void Register(bool active)
    {
        if (TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance()) {
            notifications->RegisterUpdateObserver(this, domainClass_, active);
            notifications->RegisterUpdatesObserver(this, domainClass_, active);
        }
    }

    const TDomainClass& domainClass_;
};

// Counts the changes of a model that add, remove or move its rows.
struct RowChangesCounted {
    explicit RowChangesCounted(const QAbstractItemModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model, [this] { ++changes; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [this] { ++changes; });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &model, [this] { ++changes; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { ++changes; });
    }
    int changes = 0;
};

// A file whose reminders are all due at 08:50 on 21 May 2024: single events, tasks, daily series and daily
// series whose occurrence of the day is changed, each kind copied by SQL to a few hundred records, listed in
// the reminders window.
class ReminderAnswersTest : public ReminderFileTest
{
protected:
    static constexpr int kCopyRounds = 9; // 512 records of each kind

    void SetUp() override
    {
        ReminderFileTest::SetUp();
        SetNow(At(2024, 5, 21, 8, 50));
    }
    void TearDown() override
    {
        form_.reset();
        ReminderFileTest::TearDown();
    }

    void MakeDueRecords()
    {
        SaveEvent(QStringLiteral("Dentist"), At(2024, 5, 21, 9), At(2024, 5, 21, 10));
        SaveRemindingTask(QStringLiteral("Call"), Date(2024, 5, 21));
        SaveDailySeries(QStringLiteral("Standup"), At(2024, 5, 1, 9), 30, 15);
        auto changed = SaveDailySeries(QStringLiteral("Review"), At(2024, 5, 1, 9), 30, 15);
        auto event = TDomainObject::Create<TEvent>(changed->GetID(), true);
        TEventItem& occurrence = event->GetChangedOccurrence(At(2024, 5, 21, 9));
        occurrence.SetContent(QStringLiteral("Review in room 2"));
        occurrence.SetUseOwn(TEventItemGroup::Content, true);
        event->Save();
        // Copies in one transaction, the changed occurrences with their series.
        TDomainTransaction copies(connection_);
        for (int round = 0; round < kCopyRounds; ++round) {
            const int events = MaxID(QStringLiteral("T_Event"));
            Copy(QStringLiteral("T_Event"), events, 0);
            Copy(QStringLiteral("T_EventItem"), MaxID(QStringLiteral("T_EventItem")), events);
            Copy(QStringLiteral("T_Task"), MaxID(QStringLiteral("T_Task")), 0);
        }
        copies.Commit();
    }

    int MaxID(const QString& table)
    {
        const IDataSetSourcePtr rows = connection_.OpenQuery(
            QStringLiteral("SELECT MAX(C_ID) AS M FROM %1").arg(table), TQueryKind::ReadOnly);
        return rows->FieldByName(QStringLiteral("M")).AsInteger();
    }

    // Doubles the table's rows, each copy keyed past the last key and its event key moved as far.
    void Copy(const QString& table, int keyStep, int eventKeyStep)
    {
        QStringList columns = connection_.GetFieldNames(table, TFieldNamesKind::All).split(QLatin1Char(','));
        QStringList values;
        for (const QString& column : columns) {
            if (column == QLatin1String("C_ID"))
                values.append(QStringLiteral("C_ID + %1").arg(keyStep));
            else if (column == QLatin1String("C_EventID"))
                values.append(QStringLiteral("C_EventID + %1").arg(eventKeyStep));
            else
                values.append(column);
        }
        connection_.ExecSQL(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1")
                                .arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    }

    TTableRows Rows(const QString& table)
    {
        TTableRows rows;
        const IDataSetSourcePtr read
            = connection_.OpenQuery(QStringLiteral("SELECT * FROM %1").arg(table), TQueryKind::ReadOnly);
        for (read->First(); !read->Eof(); read->Next()) {
            QVariantList values;
            for (int i = 0; i < read->FieldCount(); ++i)
                values.append(read->Fields()[i]->Value());
            rows.insert(read->FieldByName(QStringLiteral("C_ID")).AsInteger(), values);
        }
        return rows;
    }

    // The program's reminders window over the file, every due entry read and listed.
    void ShowWindow(const TReminderAnswerPace& pace = {})
    {
        form_ = std::make_unique<TReminderForm>(nullptr, TReminderForm::FindSoundOnDisk, pace);
        Engine().Reload();
        while (Engine().IsReading())
            Engine().Tick();
        Engine().SetEnabled(true);
    }

    std::vector<TAnsweredEntry> Entries() const
    {
        std::vector<TAnsweredEntry> entries;
        for (int row = 0; row < form_->EntryCount(); ++row) {
            const TRemindingItemInfo& info = form_->EntryInfo(row);
            entries.push_back({info.Kind, info.ID, info.OccurrenceKey, info.StartTime});
        }
        return entries;
    }

    QTableView& List() const { return *form_->findChild<QTableView*>(QStringLiteral("lvDueList")); }

    std::unique_ptr<TReminderForm> form_;
};

// Dismiss All answers every entry as one unit of work: each record as a single Dismiss of its entry leaves
// it (on a twin of the file), the list's rows go in one change of its model, the change is announced once
// for each record class, and the engine reminds of none of them again.
TEST_F(ReminderAnswersTest, DismissAllLeavesEachRecordAsASingleDismissDoes)
{
    MakeDueRecords();
    const QString twin = dir_.file(QStringLiteral("twin.mor"));
    ASSERT_TRUE(QFile::copy(file_, twin));
    ShowWindow();
    const std::vector<TAnsweredEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 4u << kCopyRounds);
    int changedOccurrences = 0;
    for (const TAnsweredEntry& entry : entries)
        changedOccurrences += entry.OccurrenceKey != NullInteger ? 1 : 0;
    ASSERT_EQ(changedOccurrences, 1 << kCopyRounds);

    const QAbstractItemModelTester tester(
        List().model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const RowChangesCounted rowChanges(*List().model());
    UpdatesHeard events(TEvent::ClassType());
    UpdatesHeard tasks(TTask::ClassType());
    form_->DismissAllAction()->trigger();
    EXPECT_EQ(form_->EntryCount(), 0);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(rowChanges.changes, 1);
    ASSERT_EQ(events.together.size(), 1);
    EXPECT_EQ(events.together.front().size(), 3 << kCopyRounds);
    EXPECT_EQ(events.single, 0);
    ASSERT_EQ(tasks.together.size(), 1);
    EXPECT_EQ(tasks.together.front().size(), 1 << kCopyRounds);

    // Neither a step of the clock nor a reload brings any of them back.
    SetNow(At(2024, 5, 21, 8, 52));
    Engine().Tick();
    Engine().Reload();
    while (Engine().IsReading())
        Engine().Tick();
    EXPECT_EQ(form_->EntryCount(), 0);

    const QStringList tables
        = {QStringLiteral("T_Event"), QStringLiteral("T_Task"), QStringLiteral("T_EventItem")};
    std::vector<TTableRows> answered;
    for (const QString& table : tables)
        answered.push_back(Rows(table));
    form_.reset();
    TReminder::FreeInstance();

    ReopenAs(twin);
    SetNow(At(2024, 5, 21, 8, 50));
    {
        // One transaction around them all only spares the disk a commit for each: every record is saved as a
        // single Dismiss saves it.
        TDomainTransaction singles(connection_);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            TReminderActions::Dismiss(entry->Kind, entry->ID, entry->OccurrenceKey, entry->StartTime);
        singles.Commit();
    }
    for (qsizetype i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].toStdString());
        const TTableRows single = Rows(tables[i]);
        const TTableRows& batch = answered[static_cast<size_t>(i)];
        EXPECT_EQ(single.size(), batch.size());
        for (auto row = single.cbegin(); row != single.cend(); ++row)
            EXPECT_EQ(batch.value(row.key()), row.value()) << "record " << row.key();
    }
}

// Snooze and Mark Complete of many selected entries are one unit of work too.
TEST_F(ReminderAnswersTest, SnoozeAndMarkCompleteAnswerTheSelectionAtOnce)
{
    MakeDueRecords();
    ShowWindow();
    const int all = form_->EntryCount();
    UpdatesHeard events(TEvent::ClassType());
    const RowChangesCounted rowChanges(*List().model());
    List().selectAll();
    form_->findChild<QComboBox*>(QStringLiteral("cbPauseTimeAmount"))->setEditText(QStringLiteral("10"));
    form_->SnoozeAction()->trigger();
    EXPECT_EQ(form_->EntryCount(), 0);
    EXPECT_EQ(rowChanges.changes, 1);
    ASSERT_EQ(events.together.size(), 1);
    EXPECT_EQ(events.single, 0);
    const TDateTime second = 1.0 / 86400;
    EXPECT_EQ(CountRows(QStringLiteral("T_Event"),
                  QStringLiteral("C_NextRemindTime > %1 AND C_NextRemindTime < %2")
                      .arg(connection_.FloatToSQL(At(2024, 5, 21, 9) - second),
                          connection_.FloatToSQL(At(2024, 5, 21, 9) + second))),
        3 << kCopyRounds);

    // Ten minutes on, they are all due again; a task's Mark Complete is answered the same way.
    SetNow(At(2024, 5, 21, 9, 1));
    Engine().Tick();
    ASSERT_EQ(form_->EntryCount(), all);
    int task = 0;
    while (form_->EntryInfo(task).Kind != TRemindKind::Task)
        ++task;
    List().selectionModel()->select(
        List().model()->index(task, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(form_->MarkCompleteAction()->isVisible());
    const int taskID = form_->EntryInfo(task).ID;
    form_->MarkCompleteAction()->trigger();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Task"), taskID, QStringLiteral("C_State")).toInt(), tsCompleted);
    EXPECT_EQ(form_->EntryCount(), all - 1);
}

// Stop ends the answer after the part under way: every record is answered or as it was, never half, and
// the list keeps the entries not answered. The busy pointer shows while it runs.
TEST_F(ReminderAnswersTest, StopLeavesWholeRecords)
{
    MakeDueRecords();
    const TTableRows events = Rows(QStringLiteral("T_Event"));
    const TTableRows tasks = Rows(QStringLiteral("T_Task"));
    const TTableRows items = Rows(QStringLiteral("T_EventItem"));
    // More than the records of one kind: the part answers several kinds.
    constexpr int kPart = 600;
    ShowWindow({0, 0, kPart});
    const int all = form_->EntryCount();
    bool busy = false;
    bool stopped = false;
    // Runs as the event loop turns after the first part, its progress shown.
    QTimer::singleShot(0, [&busy, &stopped] {
        busy = QApplication::overrideCursor() != nullptr
            && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("ReminderAnswerProgressForm") || !window->isVisible())
                continue;
            EXPECT_TRUE(
                morvallin::test::SavedScreenshot(*window, QStringLiteral("reminders/AnswerProgress.png")));
            window->findChild<QPushButton*>(QStringLiteral("btnStop"))->click();
            stopped = true;
        }
    });
    // A minute on: each record answered has a new modification time.
    SetNow(At(2024, 5, 21, 8, 51));
    form_->DismissAllAction()->trigger();
    EXPECT_TRUE(busy);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form_->EntryCount(), all - kPart);

    int answered = 0;
    QSet<int> answeredEvents;
    const QString modified = QStringLiteral("C_LastModificationTime");
    for (const auto& [table, before] :
        {std::pair {QStringLiteral("T_Event"), &events}, std::pair {QStringLiteral("T_Task"), &tasks}}) {
        const TTableRows after = Rows(table);
        for (auto row = after.cbegin(); row != after.cend(); ++row) {
            if (row.value() == before->value(row.key()))
                continue;
            ++answered;
            if (before == &events)
                answeredEvents.insert(row.key());
            const int id = row.key();
            EXPECT_TRUE(
                TDateUtils::SameDateTime(ValueOf(table, id, modified).toDouble(), At(2024, 5, 21, 8, 51)));
            const bool series = ValueOf(table, id, QStringLiteral("C_RecurrencePattern")).toInt() != 0;
            const bool changed = series && ValueOf(table, id, QStringLiteral("C_HasSpecialItem")).toBool();
            const TDateTime next = ValueOf(table, id, QStringLiteral("C_NextRemindTime")).toDouble();
            if (series && !changed) {
                EXPECT_TRUE(TDateUtils::SameDateTime(next, At(2024, 5, 22, 8, 45))) << id;
            } else if (!series) {
                EXPECT_EQ(ValueOf(table, id, QStringLiteral("C_RemindType")).toInt(), rmtNone) << id;
            }
        }
    }
    EXPECT_EQ(answered, kPart);
    // A changed occurrence stops reminding with its series' answer, not apart from it.
    const TTableRows itemsAfter = Rows(QStringLiteral("T_EventItem"));
    for (auto row = items.cbegin(); row != items.cend(); ++row) {
        const int eventID
            = ValueOf(QStringLiteral("T_EventItem"), row.key(), QStringLiteral("C_EventID")).toInt();
        EXPECT_EQ(itemsAfter.value(row.key()) != row.value(), answeredEvents.contains(eventID))
            << "changed occurrence " << row.key();
    }

    // The rest is answered at the next Dismiss All.
    form_->DismissAllAction()->trigger();
    EXPECT_EQ(form_->EntryCount(), 0);
}

} // namespace
