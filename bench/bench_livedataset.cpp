// A live domain data set of 100,000 rows against the data-set layer alone: opening the rows, a
// client sort on a text column, a client filter, and following 1,000 saves made by another window.
// At the end the ratios are printed, and the cost of following one save next to a full reload of
// the rows (the goal: a few rows' work, at most a hundredth of a reload).
// No outside program has a live data set to compare with: what is measured is the cost the live layer
// adds over the data-set layer beneath it, whose own outside baseline (a plain vector of the same
// values read from SQLite) is bench_dataset's.
#include "GoalLine.h"
#include "MedianReporter.h"
#include "qrDBContext.h"
#include "qrDataMapperBase.h"
#include "qrDataSchema.h"
#include "qrLiveDomainDataSet.h"
#include "qrMapperRegistry.h"
#include "qrSqliteDB.h"
#include "qrUtils.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kRows = 100000;
constexpr int kFollowedSaves = 1000;
// Following a save does a few rows' work: following this many saves costs at most reading every row
// again.
constexpr int kSavesPerReload = 100;

const QString kSelect = QStringLiteral("SELECT * FROM T_Item ORDER BY C_ID");
const QString kFilter = QStringLiteral("C_Value > 2 AND C_Name LIKE 'a%'");

class TBenchItem : public TDomainObject
{
public:
    static const TDomainClass& ClassType()
    {
        static const TDomainClassOf<TBenchItem> domainClass(QStringLiteral("TItem"));
        return domainClass;
    }
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

TqrSqliteConnection& Connection()
{
    static TqrSqliteConnection connection;
    return connection;
}

// The open file's context, made once the connection is open.
std::unique_ptr<TqrDBContext>& Context()
{
    static std::unique_ptr<TqrDBContext> context;
    return context;
}

// Tables and columns are named with the program's prefixes; no rules.
class TBenchSchema : public TqrDataSchema
{
public:
    TBenchSchema() { SetPrefixes(QStringLiteral("T_"), QStringLiteral("C_")); }
};

class TBenchMapper : public TDataMapper
{
public:
    TqrDBContext& GetContext() override { return *Context(); }
};

// Nothing to show: the benchmark's checks always pass.
class TPassingChecks : public IDataCheckRunner
{
public:
    bool Check(const std::function<void()>& check) override
    {
        check();
        return true;
    }
    bool TryCheck(const std::function<void()>& check, QString& errorMessage) override
    {
        errorMessage.clear();
        check();
        return true;
    }
    void CommitActiveControlEdit() override { }
};

void OpenFile(const QString& path)
{
    static const char* const first[] = {"anna", "Bob", "carla", "Dieter", "émile", "Fiona", "Georg", "hanna"};
    TqrSqliteConnection::CreateDatabase(path, QString(), [](TqrSqliteConnection& connection) {
        connection.ExecSQL(
            QStringLiteral("CREATE TABLE T_Item (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, "
                           "C_Name VARCHAR(60), C_Value INT, C_Notes MEMO)"));
        connection.BeginTrans();
        quint32 seed = 12345;
        for (int id = 1; id <= kRows; ++id) {
            seed = seed * 1664525U + 1013904223U;
            connection.ExecSQL(QStringLiteral("INSERT INTO T_Item VALUES (%1, '%2 %3', %4, 'notes of %1')")
                                   .arg(id)
                                   .arg(QString::fromUtf8(first[(seed >> 8) % 8]))
                                   .arg((seed >> 12) % 100000)
                                   .arg((seed >> 16) % 5));
        }
        connection.CommitTrans();
    });
    Connection().Connect(path, QString(), true);
    TMapperRegistry::SetDefaultMapper<TBenchMapper>();
    TqrDataSchema::SetSchemaClass<TBenchSchema>();
    Context() = std::make_unique<TqrDBContext>(Connection());
    TqrDBContext::SetCurrent(Context().get());
}

IDataSetSourcePtr OpenRows()
{
    return Connection().OpenQuery(kSelect, TQueryKind::Disconnected);
}

std::unique_ptr<TLiveDomainDataSet> OpenLive()
{
    return std::make_unique<TLiveDomainDataSet>(
        OpenRows(), TBenchItem::ClassType(), std::make_shared<TPassingChecks>());
}

// ---- open

void BM_Open_Live(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenLive()->DataSet().RecordCount());
}
BENCHMARK(BM_Open_Live)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Open_DataSet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenRows()->GetDataSet().RecordCount());
}
BENCHMARK(BM_Open_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- client sort and filter

void BM_Sort_Live(benchmark::State& state)
{
    const std::unique_ptr<TLiveDomainDataSet> live = OpenLive();
    for (auto _ : state) {
        Connection().ApplySort(live->Source(), QStringLiteral("C_Name"), false);
        state.PauseTiming();
        Connection().ApplySort(live->Source(), QString(), false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Sort_Live)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Sort_DataSet(benchmark::State& state)
{
    const IDataSetSourcePtr rows = OpenRows();
    for (auto _ : state) {
        rows->GetDataSet().SetSort(QStringLiteral("C_Name"));
        state.PauseTiming();
        rows->GetDataSet().SetSort(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Sort_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Filter_Live(benchmark::State& state)
{
    const std::unique_ptr<TLiveDomainDataSet> live = OpenLive();
    for (auto _ : state) {
        live->SetFilter(kFilter);
        state.PauseTiming();
        live->SetFilter(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Filter_Live)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Filter_DataSet(benchmark::State& state)
{
    const IDataSetSourcePtr rows = OpenRows();
    TDataSet& dataSet = rows->GetDataSet();
    for (auto _ : state) {
        dataSet.SetFilter(kFilter);
        dataSet.SetFiltered(true);
        state.PauseTiming();
        dataSet.SetFilter(QString());
        dataSet.SetFiltered(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Filter_DataSet)->Unit(benchmark::kMillisecond)->Repetitions(5);

// ---- following saves of another window, spread over the rows, against reading the rows again

void BM_Follow_Live(benchmark::State& state)
{
    const std::unique_ptr<TLiveDomainDataSet> live = OpenLive();
    live->First();
    std::vector<TDomainPtr<>> saved;
    for (int i = 0; i < kFollowedSaves; ++i)
        saved.push_back(TBenchItem::ClassType().Create(1 + i * (kRows / kFollowedSaves), false));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const TDomainPtr<>& item : saved)
            item->SetAsInteger(QStringLiteral("C_Value"), round);
        state.ResumeTiming();
        for (const TDomainPtr<>& item : saved)
            live->ObjectUpdated(*item);
    }
}
BENCHMARK(BM_Follow_Live)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Follow_Reload(benchmark::State& state)
{
    const std::unique_ptr<TLiveDomainDataSet> live = OpenLive();
    for (auto _ : state)
        Connection().Requery(live->Source(), kSelect);
}
BENCHMARK(BM_Follow_Reload)->Unit(benchmark::kMillisecond)->Repetitions(5);

void PrintRatios(const TMedianReporter& results)
{
    std::printf("\nLive domain data set against the data-set layer alone, %d rows:\n", kRows);
    for (const char* topic : {"Open", "Sort", "Filter"}) {
        const std::string liveName = std::string("BM_") + topic + "_Live";
        const std::string aloneName = std::string("BM_") + topic + "_DataSet";
        const double live = results.Time(liveName);
        const double alone = results.Time(aloneName);
        if (live > 0 && alone > 0)
            std::printf("  %-7s %9.2f ms  data set %9.2f ms  ratio %5.2f\n", topic, live, alone,
                results.Ratio(liveName, aloneName));
    }
    const double follow = results.Time("BM_Follow_Live");
    const double reload = results.Time("BM_Follow_Reload");
    if (follow > 0 && reload > 0) {
        std::printf("  Following one save %.4f ms, a full reload %.2f ms\n", follow / kFollowedSaves, reload);
        PrintGoal("Following 100 saves against a full reload",
            results.Ratio("BM_Follow_Live", "BM_Follow_Reload") * kSavesPerReload / kFollowedSaves, 1.0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    OpenFile(dir.filePath(QStringLiteral("bench.mor")));
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    Context().reset();
    Connection().Disconnect();
    return 0;
}
