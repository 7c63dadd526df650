// The calendar page over a file of 10,000 events, a fifth of them weekly series: the page's first show,
// showing a month not loaded yet (its events read and laid out, then painted) against repainting a
// month already loaded. Prints both and their ratio, with the goal of at most 3.
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "Scheduler.h"
#include "SchedulerView.h"
#include "events/Event.h"
#include "page/CalendarFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

constexpr int kEvents = 10000;
constexpr int kSeriesEvery = 5;
constexpr double kGoalRatio = 3.0;

// Single events spread over 2020-2031 at working hours, and weekly series of half an hour from 2019.
void MakeFile()
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(BenchmarkHome().filePath(QStringLiteral("events.mor")), QString());
    file.Connection()->BeginTrans();
    for (int i = 0; i < kEvents; ++i) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Event %1").arg(i));
        const int n = i * 7919;
        if (i % kSeriesEvery == 0) {
            const TDateTime start = TDateUtils::EncodeDate(2019, 1, 7) + n % 365 + (8 + n % 9) / 24.0;
            event->SetStartTime(start);
            event->SetEndTime(start + 30.0 / 1440);
            TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
            rule.SetRecurrenceType(rtWeekly);
            rule.SetFrequency(1 + n % 3);
            rule.SetRangeType(rrtNoEnd);
            rule.SetRangeStartDate(TDateUtils::DateOf(start));
            rule.SetWeeklyDays(static_cast<TWeekDaySet>(1 << (1 + n % 7)));
        } else {
            const TDateTime start = TDateUtils::EncodeDate(2020, 1, 1) + n % (12 * 365) + (7 + n % 11) / 24.0;
            event->SetStartTime(start);
            event->SetEndTime(start + (30 + (n % 4) * 30) / 1440.0);
        }
        event->Save();
    }
    file.Connection()->CommitTrans();
}

std::unique_ptr<TCalendarForm> ShownPage()
{
    auto page = std::make_unique<TCalendarForm>();
    page->resize(1280, 860);
    page->show();
    page->SetViewKind(cvkMonth);
    QApplication::processEvents();
    return page;
}

void Paint(TCalendarForm& page, QImage& image)
{
    SchedulerView* view = page.schdlrMain->ActiveView();
    view->Invalidate();
    QPainter painter(&image);
    view->render(&painter);
}

QImage ImageFor(const TCalendarForm& page)
{
    return QImage(page.schdlrMain->ActiveView()->size(), QImage::Format_ARGB32_Premultiplied);
}

void BM_FirstShow(benchmark::State& state)
{
    for (auto _ : state) {
        auto page = ShownPage();
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// Each iteration shows the month after the last one, which no earlier iteration loaded.
void BM_NextMonth(benchmark::State& state)
{
    auto page = ShownPage();
    QImage image = ImageFor(*page);
    static QDate month(2028, 1, 1);
    for (auto _ : state) {
        month = month.addMonths(1);
        page->GoToDate(TDateUtils::FromQDate(month));
        Paint(*page, image);
    }
}
BENCHMARK(BM_NextMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_RepaintLoadedMonth(benchmark::State& state)
{
    auto page = ShownPage();
    page->GoToDate(TDateUtils::EncodeDate(2027, 3, 1));
    QImage image = ImageFor(*page);
    for (auto _ : state)
        Paint(*page, image);
}
BENCHMARK(BM_RepaintLoadedMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void PrintComparison(const TMedianReporter& results)
{
    const double next = results.Time("BM_NextMonth");
    const double repaint = results.Time("BM_RepaintLoadedMonth");
    if (next == 0 || repaint == 0)
        return;
    std::printf("\nCalendar page over %d events (a fifth weekly series):\n", kEvents);
    std::printf("  first show %.1f ms\n", results.Time("BM_FirstShow"));
    std::printf("  next month %.1f ms, repaint of a loaded month %.1f ms, ratio %.2f (goal: at most %.1f)\n",
        next, repaint, next / repaint, kGoalRatio);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFile, PrintComparison);
}
