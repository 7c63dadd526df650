// The in-memory data set over 100,000 rows of 12 mixed columns, against a plain std::vector of the
// same values: load, full scan, client sorts on a text and on a date-time column, a filter of two
// conditions and Locate. The vector's text sort works out each name's sort key once, as the data set's
// does; its date-time sort compares the numbers. At the end the ratios to the vector walk and the memory
// per row against the raw payload are printed from the medians of five repetitions with their goals:
// scan, filter and both sorts at most 1.2x, memory at most 2x.
#include "DataSet.h"
#include "GoalLine.h"
#include "LikePattern.h"
#include "MedianReporter.h"
#include "RowStore.h"
#include "TextCompare.h"
#include "TextSortKeys.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace
{

constexpr int kRows = 100000;

// One row as a plain struct: the vector the data set is measured against.
struct PlainRow {
    int id;
    int parentId;
    int priority;
    int flag;
    bool done;
    double amount;
    double start;
    double end;
    QString name;
    QString email;
    QString phone;
    QString notes;
};

// The rows as the engine would read them: text as UTF-8 bytes.
struct SourceRow {
    int numbers[4];
    bool done;
    double reals[3];
    QByteArray texts[4];
};

quint32 NextRandom(quint32& seed)
{
    seed = seed * 1664525U + 1013904223U;
    return seed >> 8;
}

const std::vector<SourceRow>& Source()
{
    static const std::vector<SourceRow> rows = [] {
        static const char* const first[]
            = {"anna", "Bob", "carla", "Dieter", "émile", "Fiona", "Georg", "hanna"};
        std::vector<SourceRow> result(kRows);
        quint32 seed = 12345;
        for (int i = 0; i < kRows; ++i) {
            SourceRow& row = result[static_cast<size_t>(i)];
            row.numbers[0] = i + 1;
            row.numbers[1] = static_cast<int>(NextRandom(seed) % 500);
            row.numbers[2] = static_cast<int>(NextRandom(seed) % 5);
            row.numbers[3] = static_cast<int>(NextRandom(seed) % 3);
            row.done = NextRandom(seed) % 2 == 0;
            row.reals[0] = (NextRandom(seed) % 100000) / 100.0;
            row.reals[1] = 45000.0 + (NextRandom(seed) % 3650) + 0.5;
            row.reals[2] = row.reals[1] + 0.125;
            const char* firstName = first[NextRandom(seed) % 8];
            row.texts[0] = QByteArray(firstName) + " Surname" + QByteArray::number(NextRandom(seed) % 100000);
            row.texts[1] = "user" + QByteArray::number(i) + "@example.com";
            row.texts[2] = "+44 20 7946 " + QByteArray::number(1000 + NextRandom(seed) % 9000);
            row.texts[3] = QByteArray(40 + static_cast<int>(NextRandom(seed) % 80), 'n');
        }
        return result;
    }();
    return rows;
}

// Bytes of the values themselves: 4-, 2- and 1-byte integers, a Boolean byte, three doubles and
// the text in UTF-16, Qt's own form.
double RawPayloadBytes()
{
    double bytes = 0;
    for (const SourceRow& row : Source()) {
        bytes += 4 + 4 + 2 + 1 + 1 + 3 * 8;
        for (const QByteArray& text : row.texts)
            bytes += 2.0 * text.size();
    }
    return bytes;
}

TFieldDefs Defs()
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_ID"), ftInteger, 0, true);
    defs.Add(QStringLiteral("C_ParentID"), ftInteger);
    defs.Add(QStringLiteral("C_Priority"), ftSmallint);
    defs.Add(QStringLiteral("C_Flag"), ftByte);
    defs.Add(QStringLiteral("C_Done"), ftBoolean);
    defs.Add(QStringLiteral("C_Amount"), ftFloat);
    defs.Add(QStringLiteral("C_Start"), ftDateTime);
    defs.Add(QStringLiteral("C_End"), ftDateTime);
    defs.Add(QStringLiteral("C_Name"), ftString, 60);
    defs.Add(QStringLiteral("C_Email"), ftString, 60);
    defs.Add(QStringLiteral("C_Phone"), ftString, 30);
    defs.Add(QStringLiteral("C_Notes"), ftMemo);
    return defs;
}

void Load(TDataSet& dataSet)
{
    dataSet.LoadRows(Defs(), [](TRowStore& store) {
        store.Reserve(kRows);
        for (const SourceRow& row : Source()) {
            const int slot = store.AppendRow();
            for (int c = 0; c < 4; ++c)
                store.SetInteger(c, slot, row.numbers[c]);
            store.SetBoolean(4, slot, row.done);
            for (int c = 0; c < 3; ++c)
                store.SetFloat(5 + c, slot, row.reals[c]);
            for (int c = 0; c < 4; ++c)
                store.SetText(8 + c, slot, QString::fromUtf8(row.texts[c]));
        }
    });
}

std::vector<PlainRow> LoadPlain()
{
    std::vector<PlainRow> rows;
    rows.reserve(kRows);
    for (const SourceRow& row : Source()) {
        rows.push_back(
            {row.numbers[0], row.numbers[1], row.numbers[2], row.numbers[3], row.done, row.reals[0],
                row.reals[1], row.reals[2], QString::fromUtf8(row.texts[0]), QString::fromUtf8(row.texts[1]),
                QString::fromUtf8(row.texts[2]), QString::fromUtf8(row.texts[3])});
    }
    return rows;
}

TDataSet& Shared()
{
    static const std::unique_ptr<TDataSet> dataSet = [] {
        auto result = std::make_unique<TDataSet>();
        Load(*result);
        return result;
    }();
    return *dataSet;
}

const std::vector<PlainRow>& SharedPlain()
{
    static const std::vector<PlainRow> rows = LoadPlain();
    return rows;
}

size_t HeapInUse()
{
    // Small blocks and the large ones glibc maps by themselves.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

const QString kFilter = QStringLiteral("C_Priority > 2 AND C_Name LIKE 'a%'");
const QString kLocated = QStringLiteral("USER99000@EXAMPLE.COM");

// ---- load

void BM_Load_DataSet(benchmark::State& state)
{
    Source();
    double bytes = 0;
    for (auto _ : state) {
        TDataSet dataSet;
        const size_t before = HeapInUse();
        Load(dataSet);
        bytes = static_cast<double>(HeapInUse() - before);
        benchmark::DoNotOptimize(dataSet.RecordCount());
    }
    state.counters["bytes_per_row"] = bytes / kRows;
    state.counters["memory_ratio"] = bytes / RawPayloadBytes();
}
BENCHMARK(BM_Load_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Load_Vector(benchmark::State& state)
{
    Source();
    double bytes = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        std::vector<PlainRow> rows = LoadPlain();
        bytes = static_cast<double>(HeapInUse() - before);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["bytes_per_row"] = bytes / kRows;
    state.counters["memory_ratio"] = bytes / RawPayloadBytes();
}
BENCHMARK(BM_Load_Vector)->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- full scan: every value of every row read through its typed accessor

// What the two scans added up. They make the same additions in the same order, so that they agree
// and differ in time only by how the values are read.
struct {
    double dataSet = 0;
    double vector = 0;
} scanTotals;

void BM_Scan_DataSet(benchmark::State& state)
{
    TDataSet& dataSet = Shared();
    std::vector<TField*> fields;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        fields.push_back(dataSet.Fields()[i]);
    for (auto _ : state) {
        double sum = 0;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            sum += fields[0]->AsInteger() + fields[1]->AsInteger() + fields[2]->AsInteger()
                + fields[3]->AsInteger();
            sum += fields[4]->AsBoolean() ? 1 : 0;
            sum += fields[5]->AsFloat() + fields[6]->AsFloat() + fields[7]->AsFloat();
            for (int c = 8; c < 12; ++c)
                sum += static_cast<double>(fields[static_cast<size_t>(c)]->AsString().size());
        }
        benchmark::DoNotOptimize(sum);
        scanTotals.dataSet = sum;
    }
}
BENCHMARK(BM_Scan_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Scan_Vector(benchmark::State& state)
{
    const std::vector<PlainRow>& rows = SharedPlain();
    for (auto _ : state) {
        double sum = 0;
        for (const PlainRow& row : rows) {
            sum += row.id + row.parentId + row.priority + row.flag;
            sum += row.done ? 1 : 0;
            sum += row.amount + row.start + row.end;
            for (const QString* text : {&row.name, &row.email, &row.phone, &row.notes}) {
                const QString copy = *text;
                sum += static_cast<double>(copy.size());
            }
        }
        benchmark::DoNotOptimize(sum);
        scanTotals.vector = sum;
    }
}
BENCHMARK(BM_Scan_Vector)->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- filter of two conditions, parsed once and applied to every row

void BM_Filter_DataSet(benchmark::State& state)
{
    TDataSet& dataSet = Shared();
    dataSet.SetFilter(kFilter);
    for (auto _ : state) {
        dataSet.SetFiltered(true);
        benchmark::DoNotOptimize(dataSet.RecordCount());
        state.PauseTiming();
        dataSet.SetFiltered(false);
        state.ResumeTiming();
    }
    dataSet.SetFilter(QString());
}
BENCHMARK(BM_Filter_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Filter_Vector(benchmark::State& state)
{
    const std::vector<PlainRow>& rows = SharedPlain();
    const TLikePattern pattern(u"a%");
    for (auto _ : state) {
        std::vector<const PlainRow*> visible;
        for (const PlainRow& row : rows) {
            if (row.priority > 2 && pattern.Matches(row.name))
                visible.push_back(&row);
        }
        benchmark::DoNotOptimize(visible.size());
    }
}
BENCHMARK(BM_Filter_Vector)->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- client sort on a text column

void BM_Sort_DataSet(benchmark::State& state)
{
    TDataSet& dataSet = Shared();
    for (auto _ : state) {
        dataSet.SetSort(QStringLiteral("C_Name"));
        state.PauseTiming();
        dataSet.SetSort(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Sort_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Sort_Vector(benchmark::State& state)
{
    const std::vector<PlainRow>& rows = SharedPlain();
    for (auto _ : state) {
        std::vector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        StableSortByTextKeys(
            order, kRows, [&rows](int row) { return QStringView(rows[size_t(row)].name); }, false);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_Sort_Vector)->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- client sort on a date-time column, the event list's default

void BM_DateSort_DataSet(benchmark::State& state)
{
    TDataSet& dataSet = Shared();
    for (auto _ : state) {
        dataSet.SetSort(QStringLiteral("C_Start"));
        state.PauseTiming();
        dataSet.SetSort(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DateSort_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A sort of numbers: the row numbers by the values of one vector, which all lie after 30 December 1899,
// where their numbers order as time runs.
void BM_DateSort_Vector(benchmark::State& state)
{
    std::vector<double> starts;
    for (const PlainRow& row : SharedPlain())
        starts.push_back(row.start);
    for (auto _ : state) {
        std::vector<int> order(starts.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
            [&starts](int a, int b) { return starts[size_t(a)] < starts[size_t(b)]; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_DateSort_Vector)->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- Locate of a row near the end, ignoring case

void BM_Locate_DataSet(benchmark::State& state)
{
    TDataSet& dataSet = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(dataSet.Locate(QStringLiteral("C_Email"), kLocated, loCaseInsensitive));
}
BENCHMARK(BM_Locate_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Locate_Vector(benchmark::State& state)
{
    const std::vector<PlainRow>& rows = SharedPlain();
    for (auto _ : state) {
        const auto it = std::find_if(rows.begin(), rows.end(),
            [](const PlainRow& row) { return TTextCompare::Equal(row.email, kLocated); });
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(BM_Locate_Vector)->Unit(benchmark::kMillisecond)->Repetitions(5);

void PrintRatios(const TMedianReporter& results)
{
    std::printf("\nData set against a plain std::vector of the same %d rows x 12 columns:\n", kRows);
    for (const char* topic : {"Load", "Scan", "Filter", "Sort", "DateSort", "Locate"}) {
        const std::string dataSetName = std::string("BM_") + topic + "_DataSet";
        const std::string vectorName = std::string("BM_") + topic + "_Vector";
        const double dataSet = results.Time(dataSetName);
        const double vector = results.Time(vectorName);
        if (dataSet == 0 || vector == 0)
            continue;
        const double ratio = results.Ratio(dataSetName, vectorName);
        std::printf("  %-8s %9.2f ms  vector %9.2f ms  ratio %5.2f\n", topic, dataSet, vector, ratio);
        if (std::string(topic) == "Scan" || std::string(topic) == "Filter" || std::string(topic) == "Sort")
            PrintGoal((std::string(topic) + " against the vector walk").c_str(), ratio, 1.2);
        if (std::string(topic) == "DateSort")
            PrintGoal("Sort by a date-time column against a vector sort of the same values", ratio, 1.2);
    }
    if (results.Has("BM_Scan_DataSet") && results.Has("BM_Scan_Vector")
        && scanTotals.dataSet != scanTotals.vector)
        std::printf(
            "  Scan     the totals differ: %.17g against %.17g\n", scanTotals.dataSet, scanTotals.vector);
    if (results.Has("BM_Load_DataSet") && results.Has("BM_Load_Vector")) {
        std::printf(
            "  Memory   %.0f bytes per row against a raw payload of %.0f bytes per row; the vector takes "
            "%.2f x\n",
            results.Counter("BM_Load_DataSet", "bytes_per_row"), RawPayloadBytes() / kRows,
            results.Counter("BM_Load_Vector", "memory_ratio"));
        PrintGoal(
            "Memory per row against the raw payload", results.Counter("BM_Load_DataSet", "memory_ratio"), 2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    InitializeInterleaved(argc, argv);
    // Both shared sets are made before any run, so that neither lives in memory another run left
    // scattered.
    Shared();
    SharedPlain();
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
