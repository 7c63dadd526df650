// The persistence framework against the raw SQLite C API doing the same work in the same run:
// 10,000 new objects saved through their mapper one transaction each, 100,000 saved inside one
// transaction, and 100,000 loaded by a key list and read through a domain object. At the end the
// time per object (wall clock: single saves wait for the disk) is printed next to the raw SQLite figure,
// with the goal of the saves in one transaction: at most 2.2x.
#include "GoalLine.h"
#include "KoCurrentDBFile.h"
#include "KoDataGatewayBase.h"
#include "KoModificationTrackObjectBase.h"
#include "KoModificationTrackObjectMapperBase.h"
#include "KoPersistence.h"
#include "MedianReporter.h"
#include "RawSqlite.h"
#include "qrDBContext.h"
#include "qrMapperRegistry.h"
#include "qrSqliteDB.h"
#include "qrUtils.h"

#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace
{

// Each pair of benchmarks does one job twice, through the domain objects and their mapper or
// gateway, and through prepared statements on a bare SQLite handle. TOpenBenchFile and TRawFile
// each set up a new temporary file with the table of kCreateTable, and saveNewNotes and
// TRawFile::Insert fill it with the same names, content and priorities. Every benchmark leaves its
// cost in the counter per_object, which PrintPairs looks up by benchmark name once all have run.
// The object counts are also spelled out in the texts of PrintPairs, so the two have to change
// together.
constexpr int kSeparateSaves = 10000;
// Also the number of rows the load benchmarks store and ask for, and so the length of allKeys.
constexpr int kSavesInOneTransaction = 100000;

// Both sides run this same statement. The raw load reads columns by position, so the order
// matters: C_Name is column 1 and C_Priority column 5.
const char* const kCreateTable = "CREATE TABLE T_Note (C_ID INT CONSTRAINT PrimaryIndex PRIMARY KEY, C_Name "
                                 "VARCHAR(255), C_Content MEMO, "
                                 "C_Done YESNO, C_Due DATETIME, C_Priority INT, C_CreationTime DATETIME, "
                                 "C_LastModificationTime DATETIME)";

// A note with nothing of its own beyond its class. The load asks this class for its table name,
// which has to be T_Note, the only table kCreateTable makes.
class TBenchNote : public TKoModificationTrackObjectBase
{
public:
    static const TDomainClass& ClassType()
    {
        static const TDomainClassOf<TBenchNote> domainClass(QStringLiteral("TNote"));
        return domainClass;
    }
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

// Shared by both sides, so that they store names of equal length.
QString nameOf(int i)
{
    return QStringLiteral("Note %1").arg(i);
}

// A data file with the empty table, open as the current data file while the object lives.
class TOpenBenchFile
{
public:
    TOpenBenchFile()
    {
        RegisterPersistenceClasses();
        // The mapper has to be known before the first Save of a TBenchNote.
        TMapperRegistry::RegisterMapper<TKoModificationTrackObjectMapperBase>(TBenchNote::ClassType());
        TqrSqliteConnection::CreateDatabase(Path(), QString(),
            [](TqrSqliteConnection& connection) { connection.ExecSQL(QString::fromUtf8(kCreateTable)); });
        // The file is connected before the context is built on the connection, and the context
        // exists before it is registered as the current one.
        connection_.Connect(Path(), QString(), true);
        context_ = std::make_unique<TqrDBContext>(connection_);
        TKoCurrentDBFile::Register(nullptr, context_.get());
    }
    ~TOpenBenchFile()
    {
        // The closing is announced while the context is still registered, and the registration is
        // taken back before the members go, so that no pointer to a destroyed context stays
        // behind.
        TKoCurrentDBFile::FireFileClosing(nullptr);
        TKoCurrentDBFile::Register(nullptr, nullptr);
    }
    TOpenBenchFile(const TOpenBenchFile&) = delete;
    TOpenBenchFile& operator=(const TOpenBenchFile&) = delete;

    QString Path() const { return dir_.filePath(QStringLiteral("bench.mor")); }
    TqrSqliteConnection& Connection() { return connection_; }

private:
    // The order of the members matters: they are destroyed from the last to the first, so the
    // context goes before the connection it uses, and the connection before the directory that
    // holds its file.
    QTemporaryDir dir_;
    TqrSqliteConnection connection_;
    std::unique_ptr<TqrDBContext> context_;
};

// Saves through whatever transaction the caller has open; with none open, each Save is a
// transaction of its own. The values follow those of TRawFile::Insert.
void saveNewNotes(int count)
{
    for (int i = 0; i < count; ++i) {
        // NullInteger as the ID asks for a new object rather than a stored one.
        TDomainPtr<TBenchNote> note = TDomainObject::Create<TBenchNote>(NullInteger);
        note->SetName(nameOf(i));
        note->FieldByName(QStringLiteral("C_Content")).SetAsString(QStringLiteral("Some text of the note"));
        note->SetAsInteger(QStringLiteral("C_Priority"), i % 5);
        note->Save();
    }
}

// A raw SQLite handle on a new file with the same table, opened as the program's connection opens its file
// (SqliteConnection.cpp): for one thread, with a 32 MB page cache.
class TRawFile
{
public:
    TRawFile()
    {
        // SQLITE_OPEN_NOMUTEX leaves out the locking of the connection, so the handle must not be
        // used by two threads at once.
        if (sqlite3_open_v2(dir_.filePath(QStringLiteral("raw.db")).toUtf8().constData(), &db_,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot open the file");
        Exec("PRAGMA journal_mode = DELETE");
        // With exclusive locking SQLite keeps its file lock between transactions, which spares the
        // separate saves from taking it again each time.
        Exec("PRAGMA locking_mode = EXCLUSIVE");
        Exec(kProgramPageCache);
        Exec(kCreateTable);
    }
    // Runs before dir_ is destroyed, so the file is closed by the time its directory is removed.
    ~TRawFile() { sqlite3_close_v2(db_); }
    // The object owns its handle; a copy would close it a second time.
    TRawFile(const TRawFile&) = delete;
    TRawFile& operator=(const TRawFile&) = delete;

    sqlite3* Get() const { return db_; }
    void Exec(const char* sql) const
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

    // Inserts count rows, a transaction each or one around them all.
    void Insert(int count, bool transactionEach) const
    {
        sqlite3_stmt* insert = nullptr;
        // Prepared once for all rows, so that the loop measures binding and stepping rather than
        // parsing. C_Due is not listed and stays NULL.
        sqlite3_prepare_v2(db_,
            "INSERT INTO T_Note (C_ID, C_Name, C_Content, C_Done, C_Priority, C_CreationTime, "
            "C_LastModificationTime) VALUES (?, ?, ?, 0, ?, ?, ?)",
            -1, &insert, nullptr);
        // Exactly one of the two BEGIN and COMMIT pairs runs: this one around the loop, or the one
        // inside it for each row.
        if (!transactionEach)
            Exec("BEGIN IMMEDIATE");
        for (int i = 0; i < count; ++i) {
            if (transactionEach)
                Exec("BEGIN IMMEDIATE");
            const QByteArray name = nameOf(i).toUtf8();
            // The IDs run from 1 to count, the keys that allKeys lists.
            sqlite3_bind_int(insert, 1, i + 1);
            // SQLITE_TRANSIENT makes SQLite copy the name, whose buffer ends with this pass of the
            // loop. The content below is a literal that outlives the statement and needs no copy.
            sqlite3_bind_text(insert, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, "Some text of the note", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 4, i % 5);
            sqlite3_bind_double(insert, 5, 45356.5);
            sqlite3_bind_double(insert, 6, 45356.5);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db_));
            // Without the reset, the binds of the next row would be refused as misuse.
            sqlite3_reset(insert);
            if (transactionEach)
                Exec("COMMIT");
        }
        if (!transactionEach)
            Exec("COMMIT");
        sqlite3_finalize(insert);
    }

private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
};

// Stores the seconds one object takes: the objects of all iterations divided by the time, then
// inverted. With 10,000 objects in one iteration of 2 s, the rate is 5,000 per second and the
// counter 0.0002, printed by PrintPairs as 200 us.
void setPerObject(benchmark::State& state, int objects)
{
    state.counters["per_object"] = benchmark::Counter(
        objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SaveEach_Mapper(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Making the file is not timed. It is destroyed at the end of the loop body with the clock
        // running, so closing it counts, here as on the raw side.
        TOpenBenchFile file;
        state.ResumeTiming();
        saveNewNotes(kSeparateSaves);
    }
    setPerObject(state, kSeparateSaves);
}
// Real time is used because waiting for the disk takes no processor time and would otherwise be
// missing.
BENCHMARK(BM_SaveEach_Mapper)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SaveEach_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TRawFile file;
        state.ResumeTiming();
        file.Insert(kSeparateSaves, true);
    }
    setPerObject(state, kSeparateSaves);
}
BENCHMARK(BM_SaveEach_Raw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SaveInOne_Mapper(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TOpenBenchFile file;
        state.ResumeTiming();
        // The outer transaction takes in all the saves, so that the cost of a commit is spread
        // over them.
        file.Connection().BeginTrans();
        saveNewNotes(kSavesInOneTransaction);
        file.Connection().CommitTrans();
    }
    setPerObject(state, kSavesInOneTransaction);
}
// One transaction of saves is long, but a busy spell of the machine can take one whole: the median of
// several, those of both sides taking turns.
constexpr int kSaveInOneRepetitions = 7;

BENCHMARK(BM_SaveInOne_Mapper)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kSaveInOneRepetitions);

void BM_SaveInOne_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TRawFile file;
        state.ResumeTiming();
        file.Insert(kSavesInOneTransaction, false);
    }
    setPerObject(state, kSavesInOneTransaction);
}
BENCHMARK(BM_SaveInOne_Raw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kSaveInOneRepetitions);

// Lists the keys downwards, from 100,000 to 1, so that they do not arrive in the order of the IDs.
QList<int> allKeys()
{
    QList<int> keys;
    keys.reserve(kSavesInOneTransaction);
    for (int id = kSavesInOneTransaction; id >= 1; --id)
        keys.append(id);
    return keys;
}

void BM_LoadByKeys_Gateway(benchmark::State& state)
{
    // The file is filled once, before the loop, since loading leaves it unchanged and each
    // iteration can read the same rows.
    TOpenBenchFile file;
    file.Connection().BeginTrans();
    saveNewNotes(kSavesInOneTransaction);
    file.Connection().CommitTrans();
    const QList<int> keys = allKeys();
    for (auto _ : state) {
        const IDataSetSourcePtr rows = TKoDataGateway::OpenByIDs(TBenchNote::ClassType().GetTableName(),
            QStringLiteral("C_ID"), keys, TQueryKind::Disconnected, QStringLiteral("*"));
        // One object serves for all rows: it is tied to the source and reads the row the source
        // stands on, so moving rows is enough to reach the next note.
        const TDomainPtr<> current = TBenchNote::ClassType().CreateOnSource(rows, false, false, true);
        qint64 nameLengths = 0;
        // Reading a name and a number from each row makes the load include access to the values.
        // The note made with i = 99999 adds 10 characters and priority 4, so 14.
        for (rows->First(); !rows->Eof(); rows->Next())
            nameLengths += current->GetName().size() + current->GetAsInteger(QStringLiteral("C_Priority"));
        // Keeps the compiler from dropping the sum and the reads behind it.
        benchmark::DoNotOptimize(nameLengths);
    }
    setPerObject(state, kSavesInOneTransaction);
}
BENCHMARK(BM_LoadByKeys_Gateway)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadByKeys_Raw(benchmark::State& state)
{
    TRawFile file;
    file.Insert(kSavesInOneTransaction, false);
    // The text of the query is put together outside the loop; preparing it, with its 100,000 keys,
    // is timed.
    const std::string sql = "SELECT * FROM T_Note WHERE C_ID IN ("
        + TStrUtils::JoinIntegers(allKeys(), QStringLiteral(",")).toStdString() + ")";
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(file.Get(), sql.c_str(), -1, &select, nullptr);
        qint64 nameLengths = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Converted to a QString although only the length is used, because the framework side
            // hands out its names that way too.
            const QString name
                = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                    sqlite3_column_bytes(select, 1));
            nameLengths += name.size() + sqlite3_column_int(select, 5);
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(nameLengths);
    }
    setPerObject(state, kSavesInOneTransaction);
}
BENCHMARK(BM_LoadByKeys_Raw)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time per object of each pair, the median of a repeated one, and the median of their ratios.
void PrintPairs(const TMedianReporter& results)
{
    std::printf("\nTime per object, the framework against raw SQLite:\n");
    // The names are put together from these parts, so SaveInOne with Mapper looks for
    // BM_SaveInOne_Mapper and BM_SaveInOne_Raw. Renaming a benchmark without its entry here makes
    // its pair vanish from the output without an error.
    const struct {
        TComparedTopic Compared;
        const char* Framework;
    } topics[] = {
        {{"SaveEach", "10,000 new objects, one transaction each", 0}, "Mapper"},
        {{"SaveInOne", "100,000 new objects in one transaction", 2.2}, "Mapper"},
        {{"LoadByKeys", "100,000 objects by key list", 0}, "Gateway"},
    };
    for (const auto& [compared, frameworkSide] : topics) {
        const std::string framework = std::string("BM_") + compared.topic + "_" + frameworkSide;
        const std::string raw = std::string("BM_") + compared.topic + "_Raw";
        // A pair is passed over when either side did not run, as when a filter picks single
        // benchmarks.
        if (!results.Has(framework) || !results.Has(raw))
            continue;
        std::printf("  %-42s framework %8.2f us  raw %8.2f us\n", compared.what,
            results.Counter(framework, "per_object") * 1e6, results.Counter(raw, "per_object") * 1e6);
        // The ratio comes from the reporter rather than from the two figures printed above, since
        // the median of the ratios can differ from the ratio of the medians.
        PrintComparedRatio(compared, results.CounterRatio(framework, raw, "per_object"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the run, since it reads the command line that decides which benchmarks
    // run.
    InitializeInterleaved(argc, argv);
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintPairs(reporter);
    benchmark::Shutdown();
    return 0;
}
