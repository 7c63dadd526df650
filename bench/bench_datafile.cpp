// The data file's life cycle against the same work through the raw SQLite API: creating a file,
// opening a file of 100,000 records (the raw side opens it, reads its header row and marks it open) and
// closing it, with and without encrypting the head of a protected file. The open's two deliberately slow
// password derivations are timed apart, and the goal compares the open without them (a file whose
// verifiers take a single round): at most twice the raw open.

#include "DefaultRowSources.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "KoDBFileSchema.h"
#include "KoPasswordCheckRecord.h"
#include "KoPersistence.h"
#include "MedianReporter.h"
#include "PasswordVerifier.h"
#include "qrDB.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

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

// Gives both password verifiers of a closed file with the empty password a single round: opening it is
// the open without its two deliberately slow derivations. The engine's verifier is of the database
// password the file derives from the user's.
void makeDerivationsQuick(const QString& path, const QString& databasePassword)
{
    constexpr int kSaltSize = 16;
    constexpr int kVerifierSize = 32;
    const QByteArray salt = TPasswordVerifier::RandomBytes(kSaltSize);
    const QByteArray verifier = TPasswordVerifier::DeriveKey(databasePassword, salt, 1, kVerifierSize);
    const QByteArray record = TKoPasswordCheckRecord::Make(QString(), 1);
    sqlite3* db = openRaw(path, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* engine = nullptr;
    sqlite3_prepare_v2(
        db, "UPDATE engine_password SET salt = ?, iterations = 1, verifier = ?", -1, &engine, nullptr);
    sqlite3_bind_blob(engine, 1, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(engine, 2, verifier.constData(), int(verifier.size()), SQLITE_TRANSIENT);
    sqlite3_stmt* options = nullptr;
    sqlite3_prepare_v2(db, "UPDATE T_FileOptions SET C_OtherOptions = ?", -1, &options, nullptr);
    sqlite3_bind_blob(options, 1, record.constData(), int(record.size()), SQLITE_TRANSIENT);
    for (sqlite3_stmt* update : {engine, options}) {
        if (sqlite3_step(update) != SQLITE_DONE || sqlite3_changes(db) != 1)
            throw std::runtime_error("the password verifiers were not found");
        sqlite3_finalize(update);
    }
    sqlite3_close(db);
}

// The program's classes and two files of 100,000 records, one of them protected (its head encrypted), and
// a copy of the unprotected one whose password derivations take a single round.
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
                QFile::copy(path, QuickDerivations());
                makeDerivationsQuick(QuickDerivations(), file.GetDBPassword(QString()));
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
    QString QuickDerivations() const { return dir_.filePath(QStringLiteral("quick.mor")); }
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

// Every benchmark: real time in milliseconds, the medians of its repetitions compared.
void TimedInMilliseconds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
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
BENCHMARK(BM_Create_DataFile)->Apply(TimedInMilliseconds);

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
BENCHMARK(BM_Create_Raw)->Apply(TimedInMilliseconds);

// Opens the file with the empty password; closing it is not timed.
void TimeOpens(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        dataFile().Open(path, QString());
        state.PauseTiming();
        dataFile().CloseWithoutFinish();
        state.ResumeTiming();
    }
}

void BM_Open_DataFile(benchmark::State& state)
{
    TimeOpens(state, files().Plain());
}
BENCHMARK(BM_Open_DataFile)->Apply(TimedInMilliseconds);

void BM_OpenWithoutDerivations_DataFile(benchmark::State& state)
{
    TimeOpens(state, files().QuickDerivations());
}
BENCHMARK(BM_OpenWithoutDerivations_DataFile)->Apply(TimedInMilliseconds);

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
        // Marked open, as any open that tells a file not closed properly must, and as the raw close
        // marks it closed.
        execRaw(db, "UPDATE T_Common SET C_CloseOK = 0");
        state.PauseTiming();
        execRaw(db, "UPDATE T_Common SET C_CloseOK = -1");
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open_Raw)->Apply(TimedInMilliseconds);

void BM_Close_DataFile(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        dataFile().Open(files().Plain(), QString());
        state.ResumeTiming();
        dataFile().Close(true);
    }
}
BENCHMARK(BM_Close_DataFile)->Apply(TimedInMilliseconds);

void BM_CloseEncrypting_DataFile(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        dataFile().Open(files().Protected(), kPassword);
        state.ResumeTiming();
        dataFile().Close(true);
    }
}
BENCHMARK(BM_CloseEncrypting_DataFile)->Apply(TimedInMilliseconds);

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
BENCHMARK(BM_Close_Raw)->Apply(TimedInMilliseconds);

// The two deliberately slow password derivations every open runs, also for an empty password: the data
// file's own check record, and the engine's verifier of the database password.
void BM_PasswordCheck(benchmark::State& state)
{
    const QByteArray record = TKoPasswordCheckRecord::Make(kPassword);
    for (auto _ : state)
        benchmark::DoNotOptimize(TKoPasswordCheckRecord::Matches(record, kPassword));
}
BENCHMARK(BM_PasswordCheck)->Apply(TimedInMilliseconds);

void BM_EngineVerifier(benchmark::State& state)
{
    const QByteArray salt = TPasswordVerifier::RandomBytes(16);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TPasswordVerifier::DeriveKey(kPassword, salt, TPasswordVerifier::kIterations, 32));
}
BENCHMARK(BM_EngineVerifier)->Apply(TimedInMilliseconds);

// Each of the data file's steps against its raw counterpart, from the medians of the repetitions.
void PrintComparison(const TMedianReporter& results)
{
    std::printf("\nThe data file against raw SQLite (milliseconds):\n");
    const char* const pairs[][3] = {
        {"BM_Create_DataFile", "BM_Create_Raw", "create a new file"},
        {"BM_Open_DataFile", "BM_Open_Raw", "open 100,000 records"},
        {"BM_Close_DataFile", "BM_Close_Raw", "close"},
        {"BM_CloseEncrypting_DataFile", "BM_Close_Raw", "close, encrypting the head"},
    };
    for (const auto& [ours, raw, what] : pairs) {
        if (results.Has(ours) && results.Has(raw))
            std::printf("  %-28s data file %9.3f  raw %9.3f\n", what, results.Time(ours), results.Time(raw));
    }
    if (results.Has("BM_PasswordCheck") && results.Has("BM_EngineVerifier"))
        std::printf("  of every open, the password derivations: check record %.3f, engine verifier %.3f\n",
            results.Time("BM_PasswordCheck"), results.Time("BM_EngineVerifier"));
    // The derivations are slow on purpose, so that a stolen file resists guessing: the open is compared
    // without them, on a file whose verifiers take a single round.
    const char* const quick = "BM_OpenWithoutDerivations_DataFile";
    if (!results.Has(quick) || !results.Has("BM_Open_Raw"))
        return;
    std::printf("  open without the derivations data file %9.3f\n", results.Time(quick));
    PrintGoal("Data file open of 100,000 records without its password derivations against sqlite3_open",
        results.Ratio(quick, "BM_Open_Raw"), 2);
}

} // namespace

int main(int argc, char** argv)
{
    InitializeInterleaved(argc, argv);
    files();
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintComparison(reporter);
    TKoDBFileBase::FreeInstance();
    benchmark::Shutdown();
    return 0;
}
