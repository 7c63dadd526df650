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
#include <QFile>

#include <benchmark/benchmark.h>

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

// The program's start as main makes it, each iteration one start on the data file at path, the most
// recent one: the main window with the reminders window, shown, until the start has ended there and what
// it shows is painted. The page modules must be registered (RegisterPageModules). The close with its
// automatic backup is not part of it. Each start begins with the memory freed before given back, as a new
// process has none of it; counts the resident memory after the start ("resident_MiB") and what the start
// added to it ("growth_MiB").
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
    for (auto _ : state) {
        state.PauseTiming();
        const double before = ResidentMiB();
        state.ResumeTiming();
        TMainForm window(true, std::make_unique<TKoDBFileMgrDialogs>());
        TUIUtils::SetMainForm(&window);
        CreateReminderWindow(&window);
        window.show();
        // A start that cannot end is an error, not a wait for ever.
        const QDeadlineTimer bound(600000);
        while (!StartEnded(window, end) && !bound.hasExpired())
            QApplication::processEvents();
        QApplication::processEvents();
        state.PauseTiming();
        if (!StartEnded(window, end))
            state.SkipWithError("the start did not end");
        state.counters["resident_MiB"] = ResidentMiB();
        state.counters["growth_MiB"] = ResidentMiB() - before;
        window.Shutdown();
        TUIUtils::SetMainForm(nullptr);
        malloc_trim(0);
        state.ResumeTiming();
    }
    StopReminderModule();
}
