// The calendar page over a file of 10,000 events (--events=N, before the benchmark flags, for another
// size), a fifth of the first 10,000 weekly series: the page's first show, showing a month not loaded yet
// (its events read and laid out, then painted) against repainting a month already loaded, and against the
// same month drawn by a plain widget from the best plain SQLite queries (the series' days worked out by
// hand). Prints the goals of at most 2 for the month not loaded against the loaded one and 3 against the
// plain widget's. Then a file of 40,000 weekly series started over fifty years, half of them without an
// end and half ended within three years, against a file holding only their occurrences in the months the
// page loads, as single events: the page's first show with its month drawn, with the goal of at most 3
// times the singles' cost.
// --series=M makes M of the file's events endless series of every week, the rest single events (the next
// month's goals then at most 3 and 3.5), and adds the page's first show against the same on a file of as many
// single events alone (goal: at most 3) and the memory the page holds over the file against the start page's
// (goal: at most 200 MB more, shown and left).
#include "BenchmarkArguments.h"
#include "CalendarPageBench.h"
#include "Clock.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "RawSqlite.h"
#include "Scheduler.h"
#include "SchedulerStorage.h"
#include "SchedulerView.h"
#include "events/Event.h"
#include "page/CalendarFrm.h"
#include "page/KoCxSchedulerStorage.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"
#include "today/TodayFrm.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

int eventCount = 10000;
constexpr int kSeriesEvery = 5;
// A file grows by its single events: the series are those of 10,000 events.
constexpr int kMostSeries = 2000;
// With --series: this many of the events are endless series of every week.
int endlessSeries = 0;
// The next month against a repaint of a loaded one and against the plain widget's month. Over endless series
// of every week (--series) each month holds more scheduler events than the page keeps, so that each month
// shown makes its own anew, where the plain widget keeps none: there at most 3 and 3.5.
constexpr double kGoalRatio = 2.0;
constexpr double kPlainGoalRatio = 3.0;
constexpr double kOverflowGoalRatio = 3.0;
constexpr double kOverflowPlainGoalRatio = 3.5;
constexpr int kSeries = 40000;
constexpr double kSeriesGoalRatio = 3.0;
constexpr double kSinglesOnlyGoalRatio = 3.0;
constexpr double kMemoryGoalMB = 200;
// Months the page shows one after the other over the memory file.
constexpr int kMonthsShown = 12;

// A number that walks the values of its kinds (days, hours, weekdays) by turns for i = 0, 1, 2, ...
int Spread(int i)
{
    return static_cast<int>(qint64(i) * 7919 % 2147483647);
}

QString FileOf(const char* name)
{
    return BenchmarkHome().filePath(QString::fromLatin1(name));
}

// Whether event i of the file is a series: a fifth of the first 10,000, or with --series that many spread
// over the file.
bool IsSeries(int i, bool singlesOnly)
{
    if (singlesOnly)
        return false;
    if (endlessSeries > 0) {
        const int every = std::max(1, eventCount / endlessSeries);
        return i % every == 0 && i / every < endlessSeries;
    }
    return i % kSeriesEvery == 0 && i / kSeriesEvery < kMostSeries;
}

// Single events over 2020-2031 at working hours, written as a calendar grows: about in the order of their
// days, each within a few days of its place. And weekly series of half an hour from 2019, every one to
// three weeks (every week with --series). Without series for the file of single events alone.
void MakeEventFile(const char* name, bool singlesOnly)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FileOf(name), QString());
    file.Connection()->BeginTrans();
    constexpr int kDays = 12 * 365;
    for (int i = 0; i < eventCount; ++i) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Event %1").arg(i));
        const int n = Spread(i);
        if (IsSeries(i, singlesOnly)) {
            const TDateTime start = TDateUtils::EncodeDate(2019, 1, 7) + n % 365 + (8 + n % 9) / 24.0;
            event->SetStartTime(start);
            event->SetEndTime(start + 30.0 / 1440);
            TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
            rule.SetRecurrenceType(rtWeekly);
            rule.SetFrequency(endlessSeries > 0 ? 1 : 1 + n % 3);
            rule.SetRangeType(rrtNoEnd);
            rule.SetRangeStartDate(TDateUtils::DateOf(start));
            rule.SetWeeklyDays(static_cast<TWeekDaySet>(1 << (1 + n % 7)));
        } else {
            const int day
                = std::clamp(static_cast<int>(qint64(i) * kDays / eventCount) + n % 7 - 3, 0, kDays - 1);
            const TDateTime start = TDateUtils::EncodeDate(2020, 1, 1) + day + (7 + n % 11) / 24.0;
            event->SetStartTime(start);
            event->SetEndTime(start + (30 + (n % 4) * 30) / 1440.0);
        }
        event->Save();
    }
    file.Connection()->CommitTrans();
    file.Close(false);
}

// The events file and its copy for the plain side, which the program's exclusive hold would keep out;
// with --series also the file of single events alone.
void MakeFile()
{
    MakeEventFile("events.mor", false);
    if (!QFile::copy(FileOf("events.mor"), FileOf("events-plain.mor")))
        throw std::runtime_error("cannot copy the benchmark file");
    if (endlessSeries > 0)
        MakeEventFile("singles-only.mor", true);
}

// The files of one or many series open by turns: each benchmark opens the one it reads.
void UsePath(const QString& path)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    if (file.IsOpen() && file.FileName() == path)
        return;
    if (file.IsOpen())
        file.Close(false);
    file.Open(path, QString());
}

void UseFile(const char* name)
{
    UsePath(FileOf(name));
}

// The series' page is shown on this day: it loads the months 2015-01 to 2015-12.
QDateTime SeriesToday()
{
    return QDateTime(QDate(2015, 6, 15), QTime(9, 0));
}

// Weekly series of one weekday every 13 to 52 weeks, starting from 1990 to 2039: about half of them
// started before the loaded months; every other one ends one to three years after its start.
struct TSeriesShape {
    TDateTime Start;
    int Frequency;
    TDateTime LastDay; // the null date for no end
};

TSeriesShape SeriesShape(int i)
{
    const int n = Spread(i);
    const TDateTime day = TDateUtils::EncodeDate(1990, 1, 1) + n % (50 * 365);
    return {day + (7 + n % 11) / 24.0, 13 + n % 40, i % 2 == 0 ? NullDate : day + 365 * (1 + n % 3)};
}

void SaveEvent(const QString& content, TDateTime start, const TSeriesShape* series = nullptr)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetContent(content);
    event->SetStartTime(start);
    event->SetEndTime(start + 30.0 / 1440);
    if (series != nullptr) {
        TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
        rule.SetRecurrenceType(rtWeekly);
        rule.SetFrequency(series->Frequency);
        rule.SetRangeStartDate(TDateUtils::DateOf(start));
        rule.SetRangeType(TDateUtils::IsNullDate(series->LastDay) ? rrtNoEnd : rrtEndByDate);
        if (!TDateUtils::IsNullDate(series->LastDay))
            rule.SetRangeEndDate(series->LastDay);
        rule.SetWeeklyDays(static_cast<TWeekDaySet>(1 << TDateUtils::ToQDate(start).dayOfWeek()));
    }
    event->Save();
}

// The series file, and the singles file with the series' occurrences in the loaded months.
void MakeSeriesFiles()
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    const TDateTime first = TDateUtils::EncodeDate(2015, 1, 1);
    const TDateTime end = TDateUtils::EncodeDate(2016, 1, 1);
    for (const bool series : {true, false}) {
        file.New(FileOf(series ? "series.mor" : "singles.mor"), QString());
        file.Connection()->BeginTrans();
        for (int i = 0; i < kSeries; ++i) {
            const TSeriesShape shape = SeriesShape(i);
            const QString content = QStringLiteral("Series %1").arg(i);
            if (series) {
                SaveEvent(content, shape.Start, &shape);
                continue;
            }
            const double step = 7.0 * shape.Frequency;
            const double skipped = std::max(0.0, std::ceil((first - shape.Start) / step));
            const TDateTime until
                = TDateUtils::IsNullDate(shape.LastDay) ? end : std::min(end, shape.LastDay + 1);
            for (TDateTime start = shape.Start + skipped * step; start < until; start += step)
                SaveEvent(content, start);
        }
        file.Connection()->CommitTrans();
        file.Close(false);
    }
}

void MakeFiles()
{
    MakeFile();
    MakeSeriesFiles();
}

// A month grid of six weeks from Monday, each event's start time and content in its day's cell, filled
// from the best plain queries: the single events of the six weeks through the index on pattern and start
// (those begun the day before included: none of the file's lasts longer) and every weekly series through
// the pattern, read once and kept, whose days (one weekday, every N weeks from the range start) are counted
// by hand, all sorted in memory, with the program's page cache.
class TPlainMonth : public QWidget
{
public:
    TPlainMonth()
    {
        if (sqlite3_open_v2(
                FileOf("events-plain.mor").toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark copy");
        sqlite3_exec(db_, kProgramPageCache, nullptr, nullptr, nullptr);
        singles_ = PrepareRaw(db_,
            "SELECT C_StartTime, C_Content FROM T_Event WHERE C_RecurrencePattern = 0 AND "
            "C_StartTime >= ?1 - 1 AND C_StartTime < ?2 AND C_EndTime > ?1 AND C_DeletedFlag = 0");
        sqlite3_stmt* series = PrepareRaw(db_,
            "SELECT C_StartTime, C_Content, C_RecurrenceStartDate, C_RecurrenceFrequency FROM "
            "T_Event WHERE C_RecurrencePattern > 0 AND C_DeletedFlag = 0");
        while (sqlite3_step(series) == SQLITE_ROW) {
            const double start = sqlite3_column_double(series, 0);
            series_.push_back({start - std::floor(start), sqlite3_column_double(series, 2),
                7.0 * sqlite3_column_int(series, 3), TextOf(series, start)});
        }
        sqlite3_finalize(series);
    }
    ~TPlainMonth() override
    {
        sqlite3_finalize(singles_);
        sqlite3_close(db_);
    }
    TPlainMonth(const TPlainMonth&) = delete;
    TPlainMonth& operator=(const TPlainMonth&) = delete;

    void Load(QDate month)
    {
        first_ = TDateUtils::FromQDate(month.addDays(1 - month.dayOfWeek()));
        const double end = first_ + kDays;
        items_.clear();
        sqlite3_bind_double(singles_, 1, first_);
        sqlite3_bind_double(singles_, 2, end);
        while (sqlite3_step(singles_) == SQLITE_ROW) {
            const double start = sqlite3_column_double(singles_, 0);
            items_.push_back({std::max(first_, start), TextOf(singles_, start)});
        }
        sqlite3_reset(singles_);
        for (const TSeries& series : series_) {
            const double firstStep = std::max(0.0, std::ceil((first_ - series.FirstDay) / series.Step));
            for (double day = series.FirstDay + firstStep * series.Step; day < end; day += series.Step)
                items_.push_back({day + series.TimeOfDay, series.Text});
        }
        std::sort(
            items_.begin(), items_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        const int cellWidth = width() / 7;
        const int cellHeight = height() / 6;
        const int lineHeight = fontMetrics().height();
        std::vector<int> lines(kDays, 1);
        for (int day = 0; day < kDays; ++day) {
            const QRect cell(day % 7 * cellWidth, day / 7 * cellHeight, cellWidth, cellHeight);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignTop | Qt::AlignRight,
                TDateUtils::ToQDate(first_ + day).toString(QStringLiteral("d")));
        }
        for (const auto& [moment, text] : items_) {
            const int day = static_cast<int>(std::floor(moment - first_));
            int& line = lines[size_t(day)];
            if ((line + 1) * lineHeight > cellHeight)
                continue;
            painter.drawText(QRect(day % 7 * cellWidth + 2, day / 7 * cellHeight + line * lineHeight,
                                 cellWidth - 4, lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, text);
            ++line;
        }
    }

private:
    static constexpr int kDays = 42;

    // The start's time of day and the content, as the cell shows them.
    static QString TextOf(sqlite3_stmt* statement, double start)
    {
        return TDateUtils::ToQTime(start).toString(QStringLiteral("hh:mm ")) + RawText(statement, 1);
    }

    // A weekly series: its occurrences' time of day, its first day, the days between two and the cell text.
    struct TSeries {
        double TimeOfDay;
        double FirstDay;
        double Step;
        QString Text;
    };

    sqlite3* db_ = nullptr;
    sqlite3_stmt* singles_ = nullptr;
    std::vector<TSeries> series_;
    TDateTime first_ = 0;
    // Each item's moment in the grid (a day begun earlier shows on the first) and its text.
    std::vector<std::pair<TDateTime, QString>> items_;
};

void ShowFirst(benchmark::State& state, const char* fileName)
{
    UseFile(fileName);
    for (auto _ : state) {
        auto page = ShownPage();
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
void BM_FirstShow(benchmark::State& state)
{
    ShowFirst(state, "events.mor");
}
BENCHMARK(BM_FirstShow)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// Registered with --series: the file of single events alone.
void BM_SinglesOnlyFirstShow(benchmark::State& state)
{
    ShowFirst(state, "singles-only.mor");
}

// Each iteration shows the month after the one shown, which no earlier iteration loaded.
void BM_NextMonth(benchmark::State& state)
{
    UseFile("events.mor");
    auto page = ShownPage();
    QImage image = ImageFor(*page);
    static QDate month(2028, 1, 1);
    page->GoToDate(TDateUtils::FromQDate(month));
    for (auto _ : state) {
        month = month.addMonths(1);
        page->GoToDate(TDateUtils::FromQDate(month));
        Paint(*page, image);
    }
}
BENCHMARK(BM_NextMonth)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

void BM_RepaintLoadedMonth(benchmark::State& state)
{
    UseFile("events.mor");
    auto page = ShownPage();
    page->GoToDate(TDateUtils::EncodeDate(2027, 3, 1));
    QImage image = ImageFor(*page);
    for (auto _ : state)
        Paint(*page, image);
}
BENCHMARK(BM_RepaintLoadedMonth)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

// Each iteration reads and draws the month after the last one, as BM_NextMonth shows it.
void BM_PlainNextMonth(benchmark::State& state)
{
    // The page that gives the month's size reads the file, whichever benchmark ran before.
    UseFile("events.mor");
    TPlainMonth widget;
    widget.resize(ShownPage()->schdlrMain->ActiveView()->size());
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    static QDate month(2028, 1, 1);
    for (auto _ : state) {
        month = month.addMonths(1);
        widget.Load(month);
        widget.render(&image);
    }
}
BENCHMARK(BM_PlainNextMonth)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

// The page's first show on the day of SeriesToday() with its month drawn, over the series or the singles.
void ShowSeriesMonth(benchmark::State& state, const char* fileName)
{
    const SettableClock clock(SeriesToday());
    MeasureFirstShows(state, FileOf(fileName));
}

void BM_SeriesFirstShow(benchmark::State& state)
{
    ShowSeriesMonth(state, "series.mor");
}
BENCHMARK(BM_SeriesFirstShow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_SinglesFirstShow(benchmark::State& state)
{
    ShowSeriesMonth(state, "singles.mor");
}
BENCHMARK(BM_SinglesFirstShow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The process's resident memory and the bytes its heap hands out, in MB.
struct TMemory {
    double Resident = 0;
    double Heap = 0;

    static TMemory Now()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        const QList<QByteArray> pages
            = statm.open(QIODevice::ReadOnly) ? statm.readAll().split(' ') : QList<QByteArray>();
        const struct mallinfo2 heap = mallinfo2();
        return {pages.size() > 1 ? pages[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / kMB : 0,
            (double(heap.uordblks) + double(heap.hblkhd)) / kMB};
    }
    TMemory Over(const TMemory& base) const { return {Resident - base.Resident, Heap - base.Heap}; }
    static constexpr double kMB = 1e6;
};

// In a process of its own, so that no earlier work weighs on its resident memory: the start page (the
// Today page) shown over the file, then the calendar page in its place showing one month after the other,
// then the start page again.
void MeasureMemory(const QString& path)
{
    UsePath(path);
    const auto showStartPage = [] {
        auto startPage = std::make_unique<TTodayForm>();
        startPage->resize(1280, 860);
        startPage->show();
        QApplication::processEvents();
        return startPage;
    };
    auto startPage = showStartPage();
    const TMemory start = TMemory::Now();
    startPage.reset();
    TMemory shown;
    int mostEvents = 0;
    {
        auto page = ShownPage();
        QImage image = ImageFor(*page);
        const QDate month = Clock::Current().Today();
        for (int i = 0; i < kMonthsShown; ++i) {
            page->GoToDate(TDateUtils::FromQDate(month.addMonths(i)));
            Paint(*page, image);
            QApplication::processEvents();
            const TMemory now = TMemory::Now();
            shown = {std::max(shown.Resident, now.Resident), std::max(shown.Heap, now.Heap)};
            mostEvents = std::max(mostEvents, page->Bridge().Storage().EventCount());
        }
    }
    startPage = showStartPage();
    const TMemory left = TMemory::Now();
    const TMemory shownOver = shown.Over(start);
    const TMemory leftOver = left.Over(start);
    std::printf(
        "\nOver %d events of which %d endless series of every week: start page %.0f MB resident (%.0f MB "
        "heap); the calendar page showing %d months one after the other at most %.0f MB more (%.0f MB heap, "
        "%d scheduler events), after leaving it %.0f MB more (%.0f MB heap)\n",
        eventCount, endlessSeries, start.Resident, start.Heap, kMonthsShown, shownOver.Resident,
        shownOver.Heap, mostEvents, leftOver.Resident, leftOver.Heap);
    PrintGoal("Calendar page's resident memory over the start page's, against 200 MB",
        shownOver.Resident / kMemoryGoalMB, 1.0);
    PrintGoal("Resident memory after leaving the calendar page over the start page's, against 200 MB",
        leftOver.Resident / kMemoryGoalMB, 1.0);
}

// The events file, measured by this program run anew on it, which the file's exclusive hold leaves to it.
void MeasureMemoryAnew()
{
    TKoDBFileBase::GetInstance()->Close(false);
    QProcess measure;
    measure.setProcessChannelMode(QProcess::ForwardedChannels);
    measure.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--events=%1").arg(eventCount), QStringLiteral("--series=%1").arg(endlessSeries),
            QStringLiteral("--memory-of=") + FileOf("events.mor")});
    if (!measure.waitForFinished(-1) || measure.exitCode() != 0)
        std::printf("The memory of the calendar page was not measured\n");
}

void PrintComparison(const TMedianReporter& results)
{
    const double next = results.Time("BM_NextMonth");
    const double repaint = results.Time("BM_RepaintLoadedMonth");
    const double plain = results.Time("BM_PlainNextMonth");
    if (next != 0 && repaint != 0) {
        std::printf(
            "\nCalendar page over %d events: first show %.1f ms, next month %.1f ms, repaint of a loaded "
            "month %.1f ms",
            eventCount, results.Time("BM_FirstShow"), next, repaint);
        if (plain != 0)
            std::printf(", the same next month from plain queries in a plain widget %.1f ms", plain);
        std::printf("\n");
        PrintGoal(
            QStringLiteral("Calendar page over %1 events: next month against a repaint of a loaded month")
                .arg(eventCount)
                .toUtf8()
                .constData(),
            results.Ratio("BM_NextMonth", "BM_RepaintLoadedMonth"),
            endlessSeries > 0 ? kOverflowGoalRatio : kGoalRatio);
        if (plain != 0)
            PrintGoal(QStringLiteral("Calendar page over %1 events: next month against the same month from "
                                     "plain queries in a plain widget")
                          .arg(eventCount)
                          .toUtf8()
                          .constData(),
                results.Ratio("BM_NextMonth", "BM_PlainNextMonth"),
                endlessSeries > 0 ? kOverflowPlainGoalRatio : kPlainGoalRatio);
    }
    const double firstShow = results.Time("BM_FirstShow");
    const double singlesOnly = results.Time("BM_SinglesOnlyFirstShow");
    if (firstShow != 0 && singlesOnly != 0) {
        std::printf("\nCalendar page's first show over %d events of which %d endless series of every week "
                    "%.1f ms, over %d single events %.1f ms\n",
            eventCount, endlessSeries, firstShow, eventCount, singlesOnly);
        PrintGoal("Calendar page's first show over events with endless series against the same number of "
                  "single events",
            results.Ratio("BM_FirstShow", "BM_SinglesOnlyFirstShow"), kSinglesOnlyGoalRatio);
    }
    const double series = results.Time("BM_SeriesFirstShow");
    const double singles = results.Time("BM_SinglesFirstShow");
    if (series != 0 && singles != 0) {
        std::printf(
            "\nCalendar page over %d weekly series, half without an end: first show %.1f ms, over their "
            "occurrences as single events %.1f ms\n",
            kSeries, series, singles);
        PrintGoal("Calendar page's first show over weekly series against their occurrences as single events",
            results.Ratio("BM_SeriesFirstShow", "BM_SinglesFirstShow"), kSeriesGoalRatio);
    }
}

} // namespace

int main(int argc, char** argv)
{
    eventCount = TakeCountFlag(argc, argv, "--events=", eventCount);
    // No more series than events: the printed workload is what the file holds.
    endlessSeries = std::min(TakeCountFlag(argc, argv, "--series=", endlessSeries), eventCount);
    if (const std::optional<std::string> memoryFile = TakeFlag(argc, argv, "--memory-of="))
        return RunInProgram(
            argc, argv, [&memoryFile] { MeasureMemory(QString::fromStdString(*memoryFile)); });
    if (endlessSeries > 0)
        benchmark::RegisterBenchmark("BM_SinglesOnlyFirstShow", BM_SinglesOnlyFirstShow)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->Repetitions(5);
    return RunProgramBenchmarks(argc, argv, MakeFiles, [](const TMedianReporter& results) {
        PrintComparison(results);
        if (endlessSeries > 0)
            MeasureMemoryAnew();
    });
}
