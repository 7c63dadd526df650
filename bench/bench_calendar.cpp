// The calendar page over a file of 10,000 events, a fifth of them weekly series: the page's first show,
// showing a month not loaded yet (its events read and laid out, then painted) against repainting a
// month already loaded, and against the same month drawn by a plain widget from a plain SQLite query
// (the series' days worked out by hand). Prints the times and the ratios, with the goal of at most 3
// for the month not loaded against the loaded one.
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
    file.Open(FileOf("events.mor"), QString());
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
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFile, PrintComparison);
}
