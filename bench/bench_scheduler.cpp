// Frames of the scheduler's month and week views over a storage of 10,000 events, 500 of them in the
// shown range: laying out and painting one frame, and switching to another month and painting it.
// At the end each frame's time is printed against that of a frame at 60 Hz, with the goal of at most half
// of it, and beside it the same frame over an empty storage.
// There is no outside control to compare with: none lays out a month or week the same way (events
// sharing a day side by side, bars over several days), so the target is an outside measure instead,
// the frame time at 60 Hz; the calendar page's month against a plain widget drawing the same month
// from a plain query is bench_calendar's.
#include "GoalLine.h"
#include "MedianReporter.h"
#include "Scheduler.h"
#include "SchedulerView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr int kEvents = 10000;
constexpr int kShown = 500;
constexpr double kFrameAt60Hz = 1000.0 / 60.0;
// Well under a frame: at most half of one.
constexpr double kGoalRatio = 0.5;
const QDate kMonth(2026, 12, 1);
const QDate kOtherMonth(2027, 2, 1);
const QDate kWeek(2026, 12, 14);

// Events of one range, spread over its days and hours, some of several days and some all day.
void AddEventsIn(SchedulerStorage& storage, const QDate& first, int days, int count, int seed)
{
    for (int i = 0; i < count; ++i) {
        const int n = i * 7919 + seed;
        const QDate day = first.addDays(n % days);
        SchedulerEvent* event = storage.CreateEvent();
        const bool allDay = n % 9 == 0;
        const SchedulerMinutes start = SchedulerTime::DayStart(day) + (allDay ? 0 : 7 * 60 + (n % 24) * 30);
        const SchedulerMinutes length = allDay ? MinutesPerDay * (1 + n % 3) : 30 + (n % 5) * 30;
        event->SetTimes(SchedulerTime::FromMinutes(start), SchedulerTime::FromMinutes(start + length));
        event->SetAllDay(allDay);
        event->SetCaption(QString("Event %1").arg(i));
        event->SetLabelColor(QColor::fromHsv((n * 37) % 360, 60, 245));
    }
}

// A storage with kShown events in each of the shown ranges and the rest over the ten years around.
SchedulerStorage& Populated()
{
    static SchedulerStorage storage;
    if (storage.EventCount() == 0) {
        storage.BeginUpdate();
        AddEventsIn(storage, kMonth.addDays(-1), 35, kShown, 1);
        AddEventsIn(storage, kOtherMonth, 28, kShown, 2);
        AddEventsIn(storage, kWeek, 7, kShown, 3);
        AddEventsIn(storage, QDate(2022, 1, 1), 3650, kEvents - 3 * kShown, 4);
        storage.EndUpdate();
    }
    return storage;
}

struct Frame {
    std::unique_ptr<Scheduler> scheduler;
    QImage image;

    Frame(SchedulerStorage* storage, SchedulerViewKind kind, const QDate& date)
        : scheduler(std::make_unique<Scheduler>())
    {
        scheduler->SetStorage(storage);
        scheduler->resize(1280, 860);
        scheduler->ShowView(kind, date);
        scheduler->show();
        QApplication::processEvents();
        image = QImage(scheduler->ActiveView()->size() * scheduler->devicePixelRatio(),
            QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scheduler->devicePixelRatio());
    }

    // Lays out from scratch and paints, as after a change of the storage or the shown days.
    void Paint()
    {
        SchedulerView* view = scheduler->ActiveView();
        view->Invalidate();
        QPainter painter(&image);
        view->render(&painter);
    }
};

void PaintFrames(
    benchmark::State& state, SchedulerStorage* storage, SchedulerViewKind kind, const QDate& date)
{
    Frame frame(storage, kind, date);
    for (auto _ : state)
        frame.Paint();
}

void BM_MonthFrame(benchmark::State& state)
{
    PaintFrames(state, &Populated(), SchedulerViewKind::Month, kMonth);
}

void BM_MonthFrame_Empty(benchmark::State& state)
{
    SchedulerStorage empty;
    PaintFrames(state, &empty, SchedulerViewKind::Month, kMonth);
}

void BM_WeekFrame(benchmark::State& state)
{
    PaintFrames(state, &Populated(), SchedulerViewKind::Week, kWeek);
}

void BM_WeekFrame_Empty(benchmark::State& state)
{
    SchedulerStorage empty;
    PaintFrames(state, &empty, SchedulerViewKind::Week, kWeek);
}

void SwitchMonths(benchmark::State& state, SchedulerStorage* storage)
{
    Frame frame(storage, SchedulerViewKind::Month, kMonth);
    bool other = false;
    for (auto _ : state) {
        other = !other;
        frame.scheduler->ShowView(SchedulerViewKind::Month, other ? kOtherMonth : kMonth);
        frame.Paint();
    }
}

void BM_MonthSwitch(benchmark::State& state)
{
    SwitchMonths(state, &Populated());
}

void BM_MonthSwitch_Empty(benchmark::State& state)
{
    SchedulerStorage empty;
    SwitchMonths(state, &empty);
}

} // namespace

BENCHMARK(BM_MonthFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MonthFrame_Empty)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WeekFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WeekFrame_Empty)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MonthSwitch)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_MonthSwitch_Empty)->Unit(benchmark::kMillisecond)->Repetitions(5);

namespace
{

void PrintRatios(const TMedianReporter& results)
{
    std::printf(
        "\nScheduler frames with %d events in storage, %d in the shown range, against an empty storage:\n",
        kEvents, kShown);
    for (const char* topic : {"MonthFrame", "WeekFrame", "MonthSwitch"}) {
        const double full = results.Time(std::string("BM_") + topic);
        const double empty = results.Time(std::string("BM_") + topic + "_Empty");
        if (full == 0 || empty == 0)
            continue;
        std::printf("  %s %.2f ms, over an empty storage %.2f ms\n", topic, full, empty);
        PrintGoal(QStringLiteral("Scheduler's %1 with %2 events against a frame at 60 Hz")
                      .arg(QLatin1String(topic))
                      .arg(kEvents)
                      .toUtf8()
                      .constData(),
            full / kFrameAt60Hz, kGoalRatio);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Populated();
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
