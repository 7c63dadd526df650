#pragma once

#include "KoCurrentDBFile.h"
#include "reminders/RemindDataSets.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

// The reminder engine: decides which events and tasks are due for a reminder and tells every
// registered reminders window to add, refresh or remove its entry. It holds the remindable rows of the
// open data file in memory, follows the change notifications and, every five seconds, announces what
// the clock has reached; once a day (when now passes the horizon) it loads the rows again.
//
// Reminders already due when it loads, as many as a file of past events holds, are read a part at a time
// while the event loop runs, and once the engine is enabled each part is announced as it is read, a batch of
// the windows' parts (IReminderWindow::BeginParts): no turn of the event loop takes them all.
class TReminder : public QObject,
                  public TNoRefInterfacedObject,
                  public IDBFileListener,
                  public IRemindSetOwner
{
    Q_OBJECT

public:
    // Shows a failure of a timer step; a failure that repeats on the following ticks is shown once.
    using TErrorShower = std::function<void(const std::exception& error)>;
    // Shows that reminders are being read (true), and that they no longer are (false).
    using TBusyShower = std::function<void(bool busy)>;

    static constexpr int TimerInterval = 5000;
    // The records whose reminders were due at the load read at a time.
    static constexpr int DefaultReadAtOnce = 4000;
    // At most as many are read with the load itself, in the turn of the event loop that opens the file: a
    // file of a few is read whole at once, and one of many past events does not hold up its opening.
    static constexpr int ReadWithTheLoad = 500;

    TReminder();
    ~TReminder() override;

    // The engine of the program, made on first use; nullptr when not made and create is false.
    static TReminder* GetInstance(bool create = true);
    // Frees the program's engine (the module's end).
    static void FreeInstance();
    static void RegisterWindow(IReminderWindow* window);
    static void UnregisterWindow(IReminderWindow* window);

    // While disabled the engine keeps its rows but announces nothing; enabling scans at once.
    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Loads both sets anew for a day from now; windows that showed entries are cleared first, and every
    // due entry is announced again. The first part of the reminders due already, at most ReadWithTheLoad
    // records, is read at once.
    void Reload();
    // Reminders due at the load are still being read; meanwhile the engine announces them as they are read
    // and nothing else.
    bool IsReading() const;
    // The windows have been told of the reminders due at the last load (DueAtLoadAnnounced).
    bool HasAnnouncedDueAtLoad() const { return dueAtLoadAnnounced_; }
    // One step of the timer: a reload once now has passed the horizon, else a part of the reminders due at
    // the load while they are read, else a scan.
    void Tick();
    // Announces what is due, events first: while the reminders due at the load are read, those read so far.
    void Scan();
    bool IsTimerActive() const { return timer_.isActive(); }
    void SetErrorShower(TErrorShower shower) { errorShower_ = std::move(shower); }
    void SetBusyShower(TBusyShower shower) { busyShower_ = std::move(shower); }
    // How many records whose reminders were due at the load are read at a time (at least 1).
    void SetReadAtOnce(int count) { readAtOnce_ = std::max(count, 1); }

    TRemindEventDataSet* EventSet() const { return eventSet_.get(); }
    TRemindTaskDataSet* TaskSet() const { return taskSet_.get(); }

    // IDBFileListener of the windows' side, as are its sets' observers: loads the rows and starts the timer
    // when a file opened, and enables the engine once the event loop runs again (after the main window has
    // shown the start page); before a file closes, disables and stops, clears the windows and frees the
    // rows. An end from outside leaves it as it is, its busy pointer too.
    void FileOpened(TKoDBFileBase* dbFile) override;
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }

    // IRemindSetOwner
    TDateTime GetHorizon() const override { return horizon_; }
    TDateTime GetNow() const override;
    TDateTime GetLoadMoment() const override { return loadMoment_; }
    TDateTime GetDueOffset() const override;
    void ForEachWindow(const std::function<void(IReminderWindow&)>& announce) const override;

signals:
    // The first scan after a load has told the windows what was due, however long its reading took.
    void DueAtLoadAnnounced();

private:
    void AddWindow(IReminderWindow* window);
    void RemoveWindow(IReminderWindow* window);
    void FreeSets();
    // Reads a part of the reminders due at the load and announces it; once all are read, announces what is
    // due.
    void ReadStep();
    // Tells the windows that the parts of the reminders due at the load have ended, if they began.
    void EndParts();
    void ShowBusy(bool busy);
    void TimerTick();
    // Runs a step of the event loop, showing its failure instead of letting it end the program.
    void RunGuarded(const std::function<void()>& step);

    bool enabled_ = false;
    QTimer timer_;
    // Reads the reminders due at the load, a part each time the event loop turns.
    QTimer readTimer_;
    int readAtOnce_ = DefaultReadAtOnce;
    bool busyShown_ = false;
    // The windows are taking the reminders due at the load in parts.
    bool inParts_ = false;
    TDateTime horizon_ = 0;
    TDateTime loadMoment_ = 0;
    // The moment the last scan announced up to; the null date while disabled and before a first scan.
    TDateTime lastLook_ = NullDate;
    bool dueAtLoadAnnounced_ = false;
    std::unique_ptr<TRemindEventDataSet> eventSet_;
    std::unique_ptr<TRemindTaskDataSet> taskSet_;
    std::vector<IReminderWindow*> windows_;
    TErrorShower errorShower_;
    TBusyShower busyShower_;
    QString lastError_;
    // Counts openings and closings, so that a deferred enabling skips a file closed meanwhile.
    int fileOpenings_ = 0;
};
