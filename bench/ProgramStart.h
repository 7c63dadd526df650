#pragma once

#include "KoDBFileBase.h"
#include "MRUFileList.h"
#include "Options.h"
#include "datafile/KoDBFileMgrDialogs.h"
#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"
#include "main/MainFrm.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderModule.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <memory>
#include <unistd.h>

// The resident memory of the process in MiB; 0 when it cannot be read.
inline double ResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Where a measured start ends.
enum class TStartEnd {
    // The data file is open, the main window shows its start page and the reminders are started: the
    // program is at the user's hand.
    AtHand,
    // Besides, every reminder due is in the reminders window, those read while the program is at hand too.
    RemindersListed,
};

inline bool StartEnded(const TMainForm& window, TStartEnd end)
{
    const bool atHand = TKoDBFileBase::GetInstance()->IsOpen() && window.PageSwitchAllowed()
        && TReminder::GetInstance()->GetEnabled();
    return atHand && (end == TStartEnd::AtHand || !TReminder::GetInstance()->IsReading());
}

// The longest turn of the event loop so far; a turn is one pass of the loop over what is due, as the
// program's own loop makes it.
class TLongestTurn
{
public:
    void Run()
    {
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents();
        longest_ = std::max(longest_, turn.nsecsElapsed());
    }
    double Milliseconds() const { return static_cast<double>(longest_) / 1e6; }

private:
    qint64 longest_ = 0;
};

// The program's start as main makes it, each iteration one start on the data file at path, the most
// recent one: the main window with the reminders window, shown, until the start has ended there and what
// it shows is painted. The page modules must be registered (RegisterPageModules). The close with its
// automatic backup is not part of it. Each start begins with the memory freed before given back, as a new
// process has none of it; counts the resident memory after the start ("resident_MiB"), what the start
// added to it ("growth_MiB"), the time until the program was at the user's hand ("at_hand_ms") and the
// longest turn of the event loop from the window's showing on ("longest_turn_ms"), the longest of the
// repetition's starts: a turn the user waits for is a freeze, however short the start.
inline void MeasureStarts(benchmark::State& state, const QString& path, TStartEnd end = TStartEnd::AtHand)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    if (file.IsOpen())
        file.Close(false);
    TMRUFileList recent(5, QStringLiteral("File"));
    recent.Add(path);
    TOptions::GetInstance()->SaveRecentFiles(recent);
    const TModalFormMonitor modalWindows;
    StartReminderModule();
    malloc_trim(0);
    TLongestTurn longestTurn;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = ResidentMiB();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        TMainForm window(true, std::make_unique<TKoDBFileMgrDialogs>());
        TUIUtils::SetMainForm(&window);
        CreateReminderWindow(&window);
        window.show();
        // A start that cannot end is an error, not a wait for ever.
        const QDeadlineTimer bound(600000);
        double atHand = -1;
        while (!StartEnded(window, end) && !bound.hasExpired()) {
            longestTurn.Run();
            if (atHand < 0 && StartEnded(window, TStartEnd::AtHand))
                atHand = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
        longestTurn.Run();
        state.PauseTiming();
        if (!StartEnded(window, end))
            state.SkipWithError("the start did not end");
        state.counters["at_hand_ms"] = atHand;
        state.counters["longest_turn_ms"] = longestTurn.Milliseconds();
        state.counters["resident_MiB"] = ResidentMiB();
        state.counters["growth_MiB"] = ResidentMiB() - before;
        window.Shutdown();
        TUIUtils::SetMainForm(nullptr);
        malloc_trim(0);
        state.ResumeTiming();
    }
    StopReminderModule();
}
