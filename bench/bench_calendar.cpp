// The calendar page over a file of 10,000 events, a fifth of them weekly series: the page's first show,
// showing a month not loaded yet (its events read and laid out, then painted) against repainting a
// month already loaded, and against the same month drawn by a plain widget from a plain SQLite query
// (the series' days worked out by hand). Prints the times and the ratios, with the goal of at most 3
// for the month not loaded against the loaded one. Then a file of 40,000 weekly series started over fifty
// years, half of them without an end and half ended within three years, against a file holding only their
// occurrences in the months the page loads, as single events: the page's first show with its month drawn,
// with the goal of at most 3 times the singles' cost.
#include "Clock.h"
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
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace
{

constexpr int kEvents = 10000;
constexpr int kSeriesEvery = 5;
constexpr double kGoalRatio = 3.0;
constexpr int kSeries = 40000;
constexpr double kSeriesGoalRatio = 3.0;

QString FileOf(const char* name)
{
    return BenchmarkHome().filePath(QString::fromLatin1(name));
}

// Single events spread over 2020-2031 at working hours, and weekly series of half an hour from 2019.
// The plain side reads a copy: the program holds its open file exclusively.
void MakeFile()
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(FileOf("events.mor"), QString());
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
    file.Close(false);
    if (!QFile::copy(FileOf("events.mor"), FileOf("events-plain.mor")))
        throw std::runtime_error("cannot copy the benchmark file");
}

// The files of one or many series open by turns: each benchmark opens the one it reads.
void UseFile(const char* name)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    if (file.IsOpen() && file.FileName() == FileOf(name))
        return;
    if (file.IsOpen())
        file.Close(false);
    file.Open(FileOf(name), QString());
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
    const int n = i * 7919;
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
// from a plain query: the single events starting in the six weeks and every weekly series, whose days
// (one weekday, every N weeks from the range start) are counted by hand.
class TPlainMonth : public QWidget
{
public:
    TPlainMonth()
    {
        if (sqlite3_open_v2(
                FileOf("events-plain.mor").toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark copy");
    }
    ~TPlainMonth() override { sqlite3_close(db_); }
    TPlainMonth(const TPlainMonth&) = delete;
    TPlainMonth& operator=(const TPlainMonth&) = delete;

    void Load(QDate month)
    {
        first_ = TDateUtils::FromQDate(month.addDays(1 - month.dayOfWeek()));
        const double end = first_ + kDays;
        items_.clear();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_,
            "SELECT C_StartTime, C_Content, C_RecurrencePattern, C_RecurrenceStartDate, "
            "C_RecurrenceFrequency "
            "FROM T_Event WHERE C_DeletedFlag = 0 AND (C_RecurrencePattern = 0 AND C_StartTime >= ?1 AND "
            "C_StartTime < ?2 OR C_RecurrencePattern > 0) ORDER BY C_StartTime",
            -1, &statement, nullptr);
        sqlite3_bind_double(statement, 1, first_);
        sqlite3_bind_double(statement, 2, end);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const double start = sqlite3_column_double(statement, 0);
            const QString text = TDateUtils::ToQTime(start).toString(QStringLiteral("hh:mm "))
                + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                    sqlite3_column_bytes(statement, 1));
            if (sqlite3_column_int(statement, 2) == 0) {
                items_.push_back({int(std::floor(start - first_)), text});
                continue;
            }
            const double seriesStart = sqlite3_column_double(statement, 3);
            const double step = 7.0 * sqlite3_column_int(statement, 4);
            const double firstStep = std::max(0.0, std::ceil((first_ - seriesStart) / step));
            for (double day = seriesStart + firstStep * step; day < end; day += step)
                items_.push_back({int(day - first_), text});
        }
        sqlite3_finalize(statement);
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
        for (const auto& [day, text] : items_) {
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
    sqlite3* db_ = nullptr;
    TDateTime first_ = 0;
    std::vector<std::pair<int, QString>> items_;
};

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
    UseFile("events.mor");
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
    UseFile("events.mor");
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
    UseFile("events.mor");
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

// Each iteration reads and draws the month after the last one, as BM_NextMonth shows it.
void BM_PlainNextMonth(benchmark::State& state)
{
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
BENCHMARK(BM_PlainNextMonth)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// The page's first show on the day of SeriesToday() with its month drawn, over the series or the singles.
void ShowSeriesMonth(benchmark::State& state, const char* fileName)
{
    UseFile(fileName);
    const SettableClock clock(SeriesToday());
    for (auto _ : state) {
        auto page = ShownPage();
        QImage image = ImageFor(*page);
        Paint(*page, image);
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}

void BM_SeriesFirstShow(benchmark::State& state)
{
    ShowSeriesMonth(state, "series.mor");
}
BENCHMARK(BM_SeriesFirstShow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

void BM_SinglesFirstShow(benchmark::State& state)
{
    ShowSeriesMonth(state, "singles.mor");
}
BENCHMARK(BM_SinglesFirstShow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

void PrintComparison(const TMedianReporter& results)
{
    const double next = results.Time("BM_NextMonth");
    const double repaint = results.Time("BM_RepaintLoadedMonth");
    const double plain = results.Time("BM_PlainNextMonth");
    if (next == 0 || repaint == 0 || plain == 0)
        return;
    std::printf("\nCalendar page over %d events (a fifth weekly series):\n", kEvents);
    std::printf("  first show %.1f ms\n", results.Time("BM_FirstShow"));
    std::printf("  next month %.1f ms, repaint of a loaded month %.1f ms, ratio %.2f (goal: at most %.1f)\n",
        next, repaint, next / repaint, kGoalRatio);
    std::printf("  the same next month from a plain query in a plain widget %.1f ms, ratio %.2f\n", plain,
        next / plain);
    const double series = results.Time("BM_SeriesFirstShow");
    const double singles = results.Time("BM_SinglesFirstShow");
    if (series == 0 || singles == 0)
        return;
    std::printf("Calendar page over %d weekly series, half without an end: first show %.1f ms, over their "
                "occurrences as single events %.1f ms, ratio %.2f (goal: at most %.1f)\n",
        kSeries, series, singles, series / singles, kSeriesGoalRatio);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFiles, PrintComparison);
}
