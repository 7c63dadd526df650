// The data file engine against the raw SQLite C API doing the same work in the same run:
// 100,000 rows inserted through a kind-2 data set's Post in one transaction, the same rows opened
// as a kind-0 data set, and a client sort on a text column of the rows in memory (against the same rows in
// a plain vector sorted by the same rule). At the end the ratios are printed with their goals.
#include "DataSet.h"
#include "DatabaseFile.h"
#include "GoalLine.h"
#include "JetFunctions.h"
#include "SqliteConnection.h"
#include "TextSortKeys.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int kRows = 100000;

// The column order is a contract: BM_Read_Raw reads SELECT * by position, 0 for C_ID up to 7 for
// C_Text, so a column moved here has to move there as well.
const char* const kCreateTable
    = "CREATE TABLE T_Bench (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Order FLOAT NOT NULL, "
      "C_DeletedFlag "
      "YESNO, C_Priority TINYINT NOT NULL, C_Title VARCHAR(255), C_Start DATETIME, C_Count INT, C_Text MEMO)";

// The members stand in the order of the table's columns. Both places that build a row fill it by
// position in braces, so swapping two members of compatible types would still compile and mix up
// the values.
struct TBenchRow {
    int id;
    double order;
    bool deleted;
    int priority;
    QString title;
    double start;
    int count;
    QString text;
};

// Built on first use and kept until the program ends. The insert, read and sort benchmarks on both
// sides thus work on the same values, and references into the vector stay valid.
const std::vector<TBenchRow>& Rows()
{
    static const std::vector<TBenchRow> rows = [] {
        static const char* const words[] = {"alpha", "Beta", "gamma", "Délta", "epsilon", "Zeta", "eta",
            "Theta", "iota", "Kappa", "lambda", "Mü", "nu", "Xi", "omicron", "Pi"};
        std::vector<TBenchRow> result;
        result.reserve(kRows);
        // The fixed seed gives the same rows on each run of the program, so that times from
        // different runs can be compared.
        quint32 seed = 12345;
        const auto next = [&seed] {
            // Unsigned arithmetic wraps modulo 2^32 by definition. The shift drops the low 8 bits,
            // which repeat with short periods in such a generator, and leaves 0 to 16777215. From
            // 12345 the seed becomes 87628868 and the first draw is 342300.
            seed = seed * 1664525U + 1013904223U;
            return seed >> 8;
        };
        for (int i = 0; i < kRows; ++i) {
            // Two of 16 words and a number below 1000 give 256,000 possible titles, so titles can
            // repeat and the sorts meet equal keys. The longest has 19 characters, well within
            // VARCHAR(255).
            const QString title = QString::fromUtf8(words[next() % 16]) + QLatin1Char(' ')
                + QString::fromUtf8(words[next() % 16]) + QLatin1Char(' ') + QString::number(next() % 1000);
            // Values in braces are evaluated from left to right, so the draws fall in member order
            // and adding one shifts all later values. C_Order is about 7.916 times the id: row 1
            // gets 7.916 and row 100000 about 791624, while the product before the division stays
            // near 7.9e303, still within a double. C_Start runs from 45000 to about 46030.9.
            result.push_back({i + 1, (i + 1) * 7.91624188791785E298 / 1e298, next() % 5 == 0,
                static_cast<int>(next() % 5), title, 45000.0 + (next() % 100000) / 97.0,
                static_cast<int>(next() % 100000), QStringLiteral("Note %1 with some text").arg(next())});
        }
        return result;
    }();
    return rows;
}

// A data file with the empty table, in a folder of its own.
class TBenchFile
{
public:
    TBenchFile()
    {
        TDatabaseFile::Create(Path(), QString(),
            [](TSqliteConnection& connection) { connection.ExecSQL(QString::fromUtf8(kCreateTable)); });
    }
    QString Path() const { return dir_.filePath(QStringLiteral("bench.mor")); }

private:
    // Owns the folder on disk: its destructor deletes the folder with the file in it, so a
    // connection to the file should be closed first.
    QTemporaryDir dir_;
};

// A raw SQLite handle on the file, with the engine's collation, which the file's text columns name.
class TRawHandle
{
public:
    explicit TRawHandle(const QString& path)
    {
        // Without SQLITE_OPEN_CREATE a missing file is an error here and not a new empty database.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the file");
        TJetFunctions::Register(db_);
    }
    // sqlite3_close_v2 puts off the real close while a statement is still open, which is why the
    // functions here finalize their statements themselves.
    ~TRawHandle() { sqlite3_close_v2(db_); }
    sqlite3* Get() const { return db_; }
    void Exec(const char* sql) const
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

private:
    sqlite3* db_ = nullptr;
};

// The kind decides where the posts go, while the calls stay the same for both kinds, so the two
// timings can be set against each other. One transaction spans all rows; otherwise each post that
// reaches the file would pay for a commit of its own.
void InsertThroughEngine(TSqliteConnection& connection, TQueryKind kind)
{
    connection.BeginTrans();
    // The condition is false for every row, so the query brings the columns and no rows, and the
    // data set starts empty.
    const auto dataSet = connection.OpenQuery(QStringLiteral("SELECT * FROM T_Bench WHERE 1<>1"), kind);
    // The fields are looked up by name once, before the loop, so that 100,000 rows don't each pay
    // for eight searches. The references belong to the data set and must not be used after it is
    // gone.
    TField& id = *dataSet->FieldByName(QStringLiteral("C_ID"));
    TField& order = *dataSet->FieldByName(QStringLiteral("C_Order"));
    TField& deleted = *dataSet->FieldByName(QStringLiteral("C_DeletedFlag"));
    TField& priority = *dataSet->FieldByName(QStringLiteral("C_Priority"));
    TField& title = *dataSet->FieldByName(QStringLiteral("C_Title"));
    TField& start = *dataSet->FieldByName(QStringLiteral("C_Start"));
    TField& count = *dataSet->FieldByName(QStringLiteral("C_Count"));
    TField& text = *dataSet->FieldByName(QStringLiteral("C_Text"));
    for (const TBenchRow& row : Rows()) {
        dataSet->Append();
        id.SetAsInteger(row.id);
        order.SetAsFloat(row.order);
        deleted.SetAsBoolean(row.deleted);
        priority.SetAsInteger(row.priority);
        title.SetAsString(row.title);
        start.SetAsDateTime(row.start);
        count.SetAsInteger(row.count);
        text.SetAsString(row.text);
        dataSet->Post();
    }
    connection.CommitTrans();
}

void InsertRaw(const TRawHandle& raw)
{
    // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows up here and not at
    // the first insert.
    raw.Exec("BEGIN IMMEDIATE");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw.Get(),
        "INSERT INTO T_Bench (C_ID, C_Order, C_DeletedFlag, C_Priority, C_Title, C_Start, C_Count, C_Text) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    for (const TBenchRow& row : Rows()) {
        const QByteArray title = row.title.toUtf8();
        const QByteArray text = row.text.toUtf8();
        sqlite3_bind_int(insert, 1, row.id);
        sqlite3_bind_double(insert, 2, row.order);
        // True is written as -1 and not 1; BM_Read_Raw tests for any value other than 0.
        sqlite3_bind_int(insert, 3, row.deleted ? -1 : 0);
        sqlite3_bind_int(insert, 4, row.priority);
        // The length is in bytes of UTF-8, not in characters: "Mü" counts 2 in a QString but 3
        // here. SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding doesn't depend on the
        // life of the local QByteArray.
        sqlite3_bind_text(insert, 5, title.constData(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 6, row.start);
        sqlite3_bind_int(insert, 7, row.count);
        sqlite3_bind_text(insert, 8, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(raw.Get()));
        // A statement that has been stepped must be reset before it takes new values. The reset
        // keeps the old bindings, which does no harm since all eight are bound again for the next
        // row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    raw.Exec("COMMIT");
}

// A file holding the rows, shared by the reading benchmarks.
const TBenchFile& FilledFile()
{
    static const TBenchFile file = [] {
        TBenchFile filled;
        // The handle is a temporary that closes as soon as InsertRaw returns, so no writing
        // connection is left open on the file when the readers open it.
        InsertRaw(TRawHandle(filled.Path()));
        return filled;
    }();
    return file;
}

void BM_Insert_Engine(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs an empty table, because the ids 1 to 100000 are primary keys and a
        // second insert into the same file would clash. The file is declared before the connection
        // so that the connection is destroyed first and the folder after it.
        TBenchFile file;
        TSqliteConnection connection;
        connection.Open(file.Path(), QString(), true);
        state.ResumeTiming();
        InsertThroughEngine(connection, TQueryKind::Editable);
    }
}
// A fixed iteration count adds "/iterations:5" to the reported name, which the reporter cuts off
// again.
BENCHMARK(BM_Insert_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same appends and posts kept in memory (kind 1): the data set's share of the insert time.
void BM_Insert_InMemory(benchmark::State& state)
{
    // One file serves all iterations, since the posted ids don't reach its table and so can't
    // clash.
    TBenchFile file;
    TSqliteConnection connection;
    connection.Open(file.Path(), QString(), true);
    for (auto _ : state)
        InsertThroughEngine(connection, TQueryKind::Disconnected);
}
BENCHMARK(BM_Insert_InMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Insert_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TBenchFile file;
        TRawHandle raw(file.Path());
        // In exclusive mode the connection keeps its file locks between transactions. It is set
        // while the clock is stopped, so only the insert itself is measured.
        raw.Exec("PRAGMA locking_mode = EXCLUSIVE");
        state.ResumeTiming();
        InsertRaw(raw);
    }
}
BENCHMARK(BM_Insert_Raw)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Read_Engine(benchmark::State& state)
{
    TSqliteConnection connection;
    // FilledFile is called ahead of the loop, so creating and filling the file on first use isn't
    // timed.
    connection.Open(FilledFile().Path(), QString(), true);
    for (auto _ : state) {
        const auto dataSet
            = connection.OpenQuery(QStringLiteral("SELECT * FROM T_Bench"), TQueryKind::ReadOnly);
        benchmark::DoNotOptimize(dataSet->RecordCount());
    }
}
BENCHMARK(BM_Read_Engine)->Unit(benchmark::kMillisecond);

// Reads every value of every row into memory, as the data set does.
void BM_Read_Raw(benchmark::State& state)
{
    const TRawHandle raw(FilledFile().Path());
    for (auto _ : state) {
        std::vector<TBenchRow> rows;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(raw.Get(), "SELECT * FROM T_Bench", -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            // SQLite's text pointer holds only until the next step or finalize, so the bytes are
            // copied into a QString at once.
            const auto text = [select](int column) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                    sqlite3_column_bytes(select, column));
            };
            rows.push_back({sqlite3_column_int(select, 0), sqlite3_column_double(select, 1),
                sqlite3_column_int(select, 2) != 0, sqlite3_column_int(select, 3), text(4),
                sqlite3_column_double(select, 5), sqlite3_column_int(select, 6), text(7)});
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_Read_Raw)->Unit(benchmark::kMillisecond);

void BM_Sort_Engine(benchmark::State& state)
{
    TSqliteConnection connection;
    connection.Open(FilledFile().Path(), QString(), true);
    const auto dataSet
        = connection.OpenQuery(QStringLiteral("SELECT * FROM T_Bench"), TQueryKind::Disconnected);
    for (auto _ : state) {
        state.PauseTiming();
        // The sort is taken off outside the timed part. Otherwise every iteration after the first
        // would ask for the order the rows already have.
        dataSet->SetSort(QString());
        dataSet->First();
        state.ResumeTiming();
        dataSet->SetSort(QStringLiteral("C_Title"));
        benchmark::DoNotOptimize(dataSet->RecNo());
    }
}
BENCHMARK(BM_Sort_Engine)->Unit(benchmark::kMillisecond);

// The same rows held in a plain vector, sorted by title as careful plain code sorts them: each title's sort
// key worked out once.
void BM_Sort_Raw(benchmark::State& state)
{
    const std::vector<TBenchRow>& rows = Rows();
    for (auto _ : state) {
        // Row numbers are sorted, not the rows, so the shared rows stay untouched. The list is
        // made anew in each iteration, which starts every sort from the same order 0, 1, 2 and so
        // on.
        std::vector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        StableSortByTextKeys(
            order, kRows, [&rows](int row) { return QStringView(rows[size_t(row)].title); }, false);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_Sort_Raw)->Unit(benchmark::kMillisecond);

// Keeps every run's time by benchmark name (without "/iterations:n") for the ratios at the end.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            // "BM_Insert_Engine/iterations:5" is kept as "BM_Insert_Engine"; a name without a
            // slash is kept whole, as find then returns npos. A later run under the same short
            // name replaces the earlier one.
            times_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\nEngine against the raw SQLite C API, %d rows x 8 columns:\n", kRows);
        // The first text of each topic must match the middle of the benchmark names: "Insert"
        // finds BM_Insert_Engine and BM_Insert_Raw. A misspelt one drops its line without a
        // message.
        const TComparedTopic topics[]
            = {{"Insert", "Kind-2 Post in one transaction against prepared INSERTs", 3},
                {"Read", "Open as kind 0 against a raw read", 2},
                {"Sort", "Client sort of the rows in memory against a vector's sort by sort keys", 1.2}};
        for (const TComparedTopic& compared : topics) {
            const auto engine = times_.find(std::string("BM_") + compared.topic + "_Engine");
            const auto raw = times_.find(std::string("BM_") + compared.topic + "_Raw");
            // A filter on the command line can leave out one half of a pair, and then there is no
            // ratio to print.
            if (engine == times_.end() || raw == times_.end())
                continue;
            std::printf(
                "  %-7s engine %9.2f ms  raw %9.2f ms\n", compared.topic, engine->second, raw->second);
            // Engine time over raw time: 300 ms against 150 ms gives 2, and below 1 the engine is
            // the faster.
            PrintComparedRatio(compared, engine->second / raw->second);
        }
        const auto inMemory = times_.find("BM_Insert_InMemory");
        if (inMemory != times_.end())
            std::printf("  of the insert, %.2f ms are the data set's own appends and posts (kind 1)\n",
                inMemory->second);
    }

private:
    // Real time per iteration, in milliseconds because each benchmark here is registered with that
    // unit.
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options, such as the filter, out of argv before the run.
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run, as the times are collected only while the benchmarks report.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
