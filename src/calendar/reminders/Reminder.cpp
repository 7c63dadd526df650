#include "reminders/Reminder.h"

#include "Clock.h"
#include "KoDBFileBase.h"

#include <QScopeGuard>
#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace
{

std::unique_ptr<TReminder>& Instance()
{
    static std::unique_ptr<TReminder> instance;
    return instance;
}

constexpr TDateTime kDueOffset = 5.0 / 86400;

} // namespace

TReminder::TReminder()
{
    timer_.setInterval(TimerInterval);
    connect(&timer_, &QTimer::timeout, this, &TReminder::TimerTick);
    readTimer_.setSingleShot(true);
    connect(&readTimer_, &QTimer::timeout, this, [this] { RunGuarded([this] { ReadStep(); }); });
}

TReminder::~TReminder()
{
    ShowBusy(false);
}

TReminder* TReminder::GetInstance(bool create)
{
    if (!Instance() && create)
        Instance() = std::make_unique<TReminder>();
    return Instance().get();
}

void TReminder::FreeInstance()
{
    Instance().reset();
}

void TReminder::RegisterWindow(IReminderWindow* window)
{
    GetInstance()->AddWindow(window);
}

void TReminder::UnregisterWindow(IReminderWindow* window)
{
    if (TReminder* reminder = GetInstance(false))
        reminder->RemoveWindow(window);
}

void TReminder::AddWindow(IReminderWindow* window)
{
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end())
        windows_.push_back(window);
}

void TReminder::RemoveWindow(IReminderWindow* window)
{
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void TReminder::SetEnabled(bool value)
{
    enabled_ = value;
    if (value)
        Scan();
    else
        lastLook_ = NullDate;
}

void TReminder::Reload()
{
    const bool hadSets = eventSet_ != nullptr;
    const TDateTime now = GetNow();
    horizon_ = TDateUtils::AddMinutes(now, 1440);
    // A clock set back makes the last look later than now.
    loadMoment_ = TDateUtils::IsNullDate(lastLook_) || TDateUtils::CompareDateTime(now, lastLook_) < 0
        ? now
        : lastLook_;
    FreeSets();
    dueAtLoadAnnounced_ = false;
    eventSet_ = std::make_unique<TRemindEventDataSet>(*this);
    taskSet_ = std::make_unique<TRemindTaskDataSet>(*this);
    if (hadSets)
        ForEachWindow([](IReminderWindow& window) { window.Clear(); });
    // Files without many past reminders are read whole at once.
    const int readNow = std::min(readAtOnce_, ReadWithTheLoad);
    eventSet_->ReadDueAtLoad(readNow);
    taskSet_->ReadDueAtLoad(readNow);
    if (IsReading()) {
        ShowBusy(true);
        readTimer_.start(0);
    }
    Scan();
}

bool TReminder::IsReading() const
{
    return eventSet_ != nullptr && (!eventSet_->DueAtLoadRead() || !taskSet_->DueAtLoadRead());
}

void TReminder::ReadStep()
{
    if (!IsReading())
        return;
    for (TRemindEventTaskDataSetBase* set : {static_cast<TRemindEventTaskDataSetBase*>(eventSet_.get()),
             static_cast<TRemindEventTaskDataSetBase*>(taskSet_.get())}) {
        if (!set->DueAtLoadRead()) {
            set->ReadDueAtLoad(readAtOnce_);
            break;
        }
    }
    if (IsReading()) {
        readTimer_.start(0);
        Scan();
        return;
    }
    // Busy until the windows have taken what was read.
    const auto endBusy = qScopeGuard([this] {
        EndParts();
        ShowBusy(false);
    });
    Scan();
}

void TReminder::EndParts()
{
    if (std::exchange(inParts_, false))
        ForEachWindow([](IReminderWindow& window) { window.EndParts(); });
}

void TReminder::ShowBusy(bool busy)
{
    if (busyShown_ == busy)
        return;
    busyShown_ = busy;
    if (busyShower_)
        busyShower_(busy);
}

void TReminder::Tick()
{
    if (TDateUtils::CompareDateTime(GetNow(), horizon_) > 0)
        Reload();
    else if (IsReading())
        // A part whose reading failed is read again.
        ReadStep();
    else
        Scan();
}

void TReminder::Scan()
{
    if (!enabled_ || !eventSet_)
        return;
    if (IsReading() && !std::exchange(inParts_, true))
        ForEachWindow([](IReminderWindow& window) { window.BeginParts(); });
    lastLook_ = GetNow() - GetDueOffset();
    {
        ForEachWindow([](IReminderWindow& window) { window.BeginUpdate(); });
        const auto endBatch
            = qScopeGuard([this] { ForEachWindow([](IReminderWindow& window) { window.EndUpdate(); }); });
        eventSet_->Scan();
        taskSet_->Scan();
    }
    if (!std::exchange(dueAtLoadAnnounced_, true))
        emit DueAtLoadAnnounced();
}

void TReminder::TimerTick()
{
    RunGuarded([this] { Tick(); });
}

void TReminder::RunGuarded(const std::function<void()>& step)
{
    // An exception must not leave a slot of the event loop; the next tick tries again.
    try {
        step();
        lastError_.clear();
    } catch (const std::exception& error) {
        // A failure that stays is shown once, not every five seconds.
        const QString text = QString::fromUtf8(error.what());
        if (text == lastError_)
            return;
        lastError_ = text;
        timer_.stop();
        if (errorShower_)
            errorShower_(error);
        if (eventSet_)
            timer_.start();
    }
}

void TReminder::FileOpened(TKoDBFileBase* dbFile)
{
    if (dbFile != TKoDBFileBase::GetInstance(false))
        return;
    SetEnabled(false);
    Reload();
    timer_.start();
    // The main window shows the file's start page first; the announcements follow it.
    const int opening = ++fileOpenings_;
    QTimer::singleShot(0, this, [this, opening] {
        if (opening == fileOpenings_ && eventSet_)
            RunGuarded([this] { SetEnabled(true); });
    });
}

void TReminder::FileClosing(TKoDBFileBase* dbFile)
{
    if (dbFile != TKoDBFileBase::GetInstance(false))
        return;
    ++fileOpenings_;
    SetEnabled(false);
    timer_.stop();
    ForEachWindow([](IReminderWindow& window) { window.Clear(); });
    FreeSets();
}

void TReminder::FreeSets()
{
    readTimer_.stop();
    EndParts();
    ShowBusy(false);
    taskSet_.reset();
    eventSet_.reset();
}

TDateTime TReminder::GetNow() const
{
    return TDateUtils::FromQDateTime(Clock::Current().Now());
}

TDateTime TReminder::GetDueOffset() const
{
    return kDueOffset;
}

void TReminder::ForEachWindow(const std::function<void(IReminderWindow&)>& announce) const
{
    // A copy, on the stack: a window may register or leave while it is told, and every entry of a batch is
    // told so.
    const QVarLengthArray<IReminderWindow*, 4> windows(windows_.begin(), windows_.end());
    for (IReminderWindow* window : windows)
        announce(*window);
}
