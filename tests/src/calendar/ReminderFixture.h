#pragma once

#include "ConfigHome.h"
#include "TaskFixture.h"
#include "events/Event.h"
#include "reminders/Reminder.h"

#include <QMap>
#include <QStringList>

#include <functional>

namespace morvallin::test
{

// A reminders window that writes down what the engine told it: "begin", "end", "begin parts", "end parts",
// "clear", "add E12 Dentist key=-", "update T3 Call", "remove E12".
class RecordingReminderWindow : public IReminderWindow
{
public:
    RecordingReminderWindow() { TReminder::RegisterWindow(this); }
    ~RecordingReminderWindow() { TReminder::UnregisterWindow(this); }
    RecordingReminderWindow(const RecordingReminderWindow&) = delete;
    RecordingReminderWindow& operator=(const RecordingReminderWindow&) = delete;

    void BeginUpdate() override { heard.append(QStringLiteral("begin")); }
    void EndUpdate() override { heard.append(QStringLiteral("end")); }
    void BeginParts() override { heard.append(QStringLiteral("begin parts")); }
    void EndParts() override { heard.append(QStringLiteral("end parts")); }
    void AddItem(const TReminderItemData& item) override;
    void RemoveItem(TRemindKind kind, int id, int occurrenceKey) override;
    void UpdateItem(const TReminderItemData& item) override;
    void Clear() override { heard.append(QStringLiteral("clear")); }

    // What was heard besides the brackets of batches and parts, and forgets everything.
    QStringList Take();

    QStringList heard;
    // The last item added or updated.
    TReminderItemData last;
    // The items added, by kind letter and ID ("E12").
    QMap<QString, TReminderItemData> added;
};

// A data file with the real event and task classes, the clock at 2024-05-20 15:12, a settings folder of
// its own, and the program's reminder engine over the file (loaded and enabled by Start).
class ReminderFileTest : public TaskTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the engine's rows for a day from now and enables it.
    void Start();
    void SetNow(TDateTime moment);
    TReminder& Engine() const { return *TReminder::GetInstance(); }

    // A saved single event reminding the minutes before its start (or its end for rmtBeforeEnd).
    int SaveEvent(const QString& subject, TDateTime start, TDateTime end,
        TRemindType remindType = rmtBeforeStart, qint64 minutes = 15, const QString& soundFile = QString());
    // A saved series every day from the start's day at its time for the minutes given, reminding the
    // lead minutes before each start.
    TDomainPtr<TEvent> SaveDailySeries(
        const QString& subject, TDateTime firstStart, qint64 minutes, qint64 lead);
    // The same with the rule the function sets (type, pattern and calendar; the range has no end).
    TDomainPtr<TEvent> SaveSeries(const QString& subject, TDateTime firstStart, qint64 minutes, qint64 lead,
        const std::function<void(TEventTaskRecurrence&)>& setRule);
    // A saved task due at the moment given, reminding the minutes before it.
    int SaveRemindingTask(
        const QString& subject, TDateTime due, qint64 minutes = 15, quint8 state = tsNotStarted);

    ConfigHome config_;
};

} // namespace morvallin::test
