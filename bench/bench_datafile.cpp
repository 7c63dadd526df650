// The data file's life cycle against the same work through the raw SQLite API: creating a file,
// opening a file of 100,000 records (the raw side opens it and reads its header row) and closing it,
// with and without encrypting the head of a protected file.

#include "DefaultRowSources.h"
#include "KoDBFileBase.h"
#include "KoDBFileSchema.h"
#include "KoPasswordCheckRecord.h"
#include "KoPersistence.h"
#include "qrDB.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace
{

constexpr int kRecords = 100000;
const QString kPassword = QStringLiteral("bench password");

sqlite3* openRaw(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the file");
    return db;
}

void execRaw(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Adds the records to a closed, unprotected data file.
void addNotes(const QString& path)
{
    sqlite3* db = openRaw(path, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO T_Note (C_ID, C_CreationTime, C_LastModificationTime, C_Priority, C_Title, "
        "C_ContentPlainText) VALUES (?, 45356.5, 45356.5, 2, ?, 'Some text of the note')",
        -1, &insert, nullptr);
    execRaw(db, "BEGIN IMMEDIATE");
    for (int i = 1; i <= kRecords; ++i) {
        const QByteArray title = QStringLiteral("Note %1").arg(i).toUtf8();
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, title.constData(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(insert);
    }
    execRaw(db, "COMMIT");
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The program's classes and two files of 100,000 records, one of them protected (its head encrypted).
class TBenchFiles
{
public:
    TBenchFiles()
    {
        RegisterPersistenceClasses();
        TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
        for (const QString& password : {QString(), kPassword}) {
            const QString path = password.isEmpty() ? Plain() : Protected();
            file.New(path, password);
            file.CloseWithoutFinish();
            if (password.isEmpty()) {
                addNotes(path);
                continue;
            }
            // Records of a protected file go in through the engine, which knows its password.
            file.Open(path, password);
            file.Connection()->BeginTrans();
            for (int i = 1; i <= kRecords; ++i)
                file.Connection()->ExecSQL(QStringLiteral("INSERT INTO T_Note (C_ID, C_CreationTime, "
                                                          "C_LastModificationTime, C_Priority, C_Title) "
                                                          "VALUES (%1, 45356.5, 45356.5, 2, 'Note %1')")
                                               .arg(i));
            file.Connection()->CommitTrans();
            file.Close(true);
        }
    }

    QString Plain() const { return dir_.filePath(QStringLiteral("plain.mor")); }
    QString Protected() const { return dir_.filePath(QStringLiteral("protected.mor")); }
    QString New() const { return dir_.filePath(QStringLiteral("new.mor")); }

private:
    morvallin::test::TTestDefaultRowSources sources_;
    QTemporaryDir dir_;
};

TBenchFiles& files()
{
    static TBenchFiles instance;
    return instance;
}

TKoDBFileBase& dataFile()
{
    files();
    return *TKoDBFileBase::GetInstance();
}

void BM_Create_DataFile(benchmark::State& state)
{
    for (auto _ : state) {
        dataFile().New(files().New(), QString());
        state.PauseTiming();
        dataFile().CloseWithoutFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Create_DataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Create_Raw(benchmark::State& state)
{
    const QStringList statements = TKoDBFileSchema::CreateStatements(TKoDBFileSchema::Current);
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(files().New().toUtf8().constData());
        state.ResumeTiming();
        sqlite3* db = openRaw(files().New(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        execRaw(db, "PRAGMA journal_mode = DELETE; BEGIN");
        for (const QString& statement : statements)
            execRaw(db, statement.toUtf8().constData());
        execRaw(db, "COMMIT");
        sqlite3_close(db);
    }
}
BENCHMARK(BM_Create_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Open_DataFile(benchmark::State& state)
{
    for (auto _ : state) {
        dataFile().Open(files().Plain(), QString());
        state.PauseTiming();
        dataFile().CloseWithoutFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open_DataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Open_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = openRaw(files().Plain(), SQLITE_OPEN_READWRITE);
        execRaw(db, "PRAGMA locking_mode = EXCLUSIVE");
        sqlite3_stmt* header = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM T_Common", -1, &header, nullptr);
        if (sqlite3_step(header) != SQLITE_ROW)
            throw std::runtime_error("no header row");
        benchmark::DoNotOptimize(sqlite3_column_int(header, 4));
        sqlite3_finalize(header);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Close_DataFile(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        dataFile().Open(files().Plain(), QString());
        state.ResumeTiming();
        dataFile().Close(true);
    }
}
BENCHMARK(BM_Close_DataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CloseEncrypting_DataFile(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        dataFile().Open(files().Protected(), kPassword);
        state.ResumeTiming();
        dataFile().Close(true);
    }
}
BENCHMARK(BM_CloseEncrypting_DataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Close_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = openRaw(files().Plain(), SQLITE_OPEN_READWRITE);
        execRaw(db, "PRAGMA locking_mode = EXCLUSIVE; UPDATE T_Common SET C_CloseOK = 0");
        state.ResumeTiming();
        execRaw(db, "UPDATE T_Common SET C_CloseOK = -1");
        sqlite3_close(db);
    }
}
BENCHMARK(BM_Close_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

// One of the two deliberately slow password derivations every open runs (the engine's verifier is the
// other, of the same strength).
void BM_PasswordCheck(benchmark::State& state)
{
    const QByteArray record = TKoPasswordCheckRecord::Make(kPassword);
    for (auto _ : state)
        benchmark::DoNotOptimize(TKoPasswordCheckRecord::Matches(record, kPassword));
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the time of every run so that each is printed against its raw counterpart at the end.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\nThe data file against raw SQLite (milliseconds):\n");
        const char* const pairs[][3] = {
            {"BM_Create_DataFile", "BM_Create_Raw", "create a new file"},
            {"BM_Open_DataFile", "BM_Open_Raw", "open 100,000 records (target: ratio 2)"},
            {"BM_Close_DataFile", "BM_Close_Raw", "close"},
            {"BM_CloseEncrypting_DataFile", "BM_Close_Raw", "close, encrypting the head"},
        };
        for (const auto& [ours, raw, what] : pairs) {
            const auto oursTime = times_.find(ours);
            const auto rawTime = times_.find(raw);
            if (oursTime == times_.end() || rawTime == times_.end())
                continue;
            std::printf("  %-40s data file %9.3f  raw %9.3f  ratio %8.1f\n", what, oursTime->second,
                rawTime->second, oursTime->second / rawTime->second);
        }
        const auto check = times_.find("BM_PasswordCheck");
        if (check != times_.end())
            std::printf("  of the open, its two deliberately slow password derivations take %.3f\n",
                2 * check->second);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    files();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    TKoDBFileBase::FreeInstance();
    benchmark::Shutdown();
    return 0;
}
