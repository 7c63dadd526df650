// The record model against the raw SQLite C API doing the same rows in the same run, on a data file
// made by the program's schema: 100,000 new notes saved through their mapper in one transaction, each
// in one group; loaded back by group and by key list; 10,000 moved to the recycle bin and restored.
// Each benchmark runs several repetitions, those of all benchmarks taking turns, and at the end the median
// time per record of each pair and the median of their ratios, repetition by repetition, are printed. Both
// sides run under the program's memory policy (ProgramMemory.cpp), which keeps what one load frees for the
// next.
#include "GoalLine.h"
#include "KoCurrentDBFile.h"
#include "KoDBFileSchema.h"
#include "KoDefaultRows.h"
#include "KoPersistence.h"
#include "MedianReporter.h"
#include "RawSqlite.h"
#include "qrDBContext.h"
#include "qrMapperRegistry.h"
#include "qrSqliteDB.h"
#include "qrUtils.h"
#include "records/InfoObjectBase.h"
#include "records/InfoObjectGatewayBase.h"
#include "records/InfoObjectMapperBase.h"
#include "records/InfoTypeRegistry.h"
#include "records/RecordModel.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int kRecords = 100000;
constexpr int kBinMoves = 10000;
// A single save of 100,000 notes says little on a busy machine; the medians of these many do.
constexpr int kRepetitions = 5;
// A load takes a tenth of a second, in which a busy machine may slow it by half: many repetitions of one
// load each, those of all loads taking turns, give both sides of a pair the same share of slow spells.
constexpr int kLoadRepetitions = 15;
// The notes' default group in a new file; every note of the run is in it.
constexpr int kNotesTypeID = 5;
constexpr int kNotesFolderID = 5;

class TBenchNote : public TInfoObject
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

class TBenchNoteClass : public TDomainClassOf<TBenchNote, TInfoClass>
{
public:
    using TDomainClassOf::TDomainClassOf;
    QString GetNameFieldName() const override { return QStringLiteral("C_Title"); }
    QString GetCommentFieldName() const override { return QStringLiteral("C_Content"); }
    QUuid GetInfoTypeGUID() const override
    {
        return QUuid::fromString(u"{F0E23D57-9C71-416C-ACF2-188CD6A1F961}");
    }
    int GetImageIndex() const override { return 0; }
    int GetAllInfosImageIndex() const override { return 0; }
    int GetAllInfosSelectedImageIndex() const override { return 0; }
};

const TInfoClass& TBenchNote::ClassType()
{
    static const TBenchNoteClass domainClass(QStringLiteral("TNote"));
    return domainClass;
}

QString titleOf(int i)
{
    return QStringLiteral("Note %1").arg(i);
}

// A new file made by the program's schema and default rows, with the classes of the record model.
void createNewFile(const QString& path)
{
    RegisterPersistenceClasses();
    RegisterRecordModelClasses();
    TInfoTypeRegistry::RegisterInfoClass(TBenchNote::ClassType());
    TMapperRegistry::RegisterMapper<TInfoObjectMapper>(TBenchNote::ClassType());
    TKoDefaultRows::SetCalendarSource([] {
        return QList<TKoDefaultCalendar> {
            {QStringLiteral("{11111111-0000-0000-0000-000000000001}"), QStringLiteral("Lunar"), false},
            {QStringLiteral("{11111111-0000-0000-0000-000000000002}"), QStringLiteral("Gregorian"), true}};
    });
    TqrSqliteConnection::CreateDatabase(path, QString(), [](TqrSqliteConnection& connection) {
        TKoDBFileSchema::CreateTables(connection, TKoDBFileSchema::Current);
        TKoDefaultRows::Insert(connection, TKoDBFileSchema::Current,
            QStringLiteral("{D85CE90D-9877-452E-B617-37E49A7371E3}"), 46000.5);
    });
}

// A new data file open as the current one while the object lives.
class TOpenRecordFile
{
public:
    TOpenRecordFile()
    {
        createNewFile(Path());
        connection_.Connect(Path(), QString(), true);
        context_ = std::make_unique<TqrDBContext>(connection_);
        TKoCurrentDBFile::Register(nullptr, context_.get());
        TKoCurrentDBFile::FireFileOpened(nullptr);
    }
    ~TOpenRecordFile()
    {
        TKoCurrentDBFile::FireFileClosing(nullptr);
        TKoCurrentDBFile::Register(nullptr, nullptr);
    }
    TOpenRecordFile(const TOpenRecordFile&) = delete;
    TOpenRecordFile& operator=(const TOpenRecordFile&) = delete;

    // Makes the file the current one again after another was opened and closed meanwhile.
    void MakeCurrent()
    {
        if (TKoCurrentDBFile::GetContext() == context_.get())
            return;
        TKoCurrentDBFile::Register(nullptr, context_.get());
        TKoCurrentDBFile::FireFileOpened(nullptr);
    }

    QString Path() const { return dir_.filePath(QStringLiteral("records.mor")); }
    TqrSqliteConnection& Connection() { return connection_; }

    void SaveNotes(int count)
    {
        connection_.BeginTrans();
        for (int i = 0; i < count; ++i) {
            TDomainPtr<TBenchNote> note = TDomainObject::Create<TBenchNote>(NullInteger);
            note->SetName(titleOf(i));
            note->GetFolders().AddFolder(kNotesFolderID, QString(), true);
            note->Save();
        }
        connection_.CommitTrans();
    }

private:
    QTemporaryDir dir_;
    TqrSqliteConnection connection_;
    std::unique_ptr<TqrDBContext> context_;
};

// The same new file through the raw C API, opened as the program's connection opens its file
// (SqliteConnection.cpp): for one thread, with a 32 MB page cache.
class TRawFile
{
public:
    TRawFile()
    {
        createNewFile(Path());
        if (sqlite3_open_v2(
                Path().toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot open the file");
        Exec("PRAGMA journal_mode = DELETE");
        Exec("PRAGMA locking_mode = EXCLUSIVE");
        Exec("PRAGMA foreign_keys = ON");
        Exec(kProgramPageCache);
    }
    ~TRawFile() { sqlite3_close_v2(db_); }
    TRawFile(const TRawFile&) = delete;
    TRawFile& operator=(const TRawFile&) = delete;

    QString Path() const { return dir_.filePath(QStringLiteral("raw.mor")); }
    void Exec(const char* sql) const
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    sqlite3_stmt* Prepare(const std::string& sql) const
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return statement;
    }
    void Step(sqlite3_stmt* statement) const
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(statement);
    }

    void SaveNotes(int count) const
    {
        sqlite3_stmt* insert
            = Prepare("INSERT INTO T_Note (C_ID, C_CreationTime, C_LastModificationTime, "
                      "C_DeletedFlag, C_AttachmentFlag, C_Priority, C_Title) VALUES (?, ?, ?, 0, 0, 2, ?)");
        sqlite3_stmt* link
            = Prepare("INSERT INTO T_InfoFolder (C_InfoTypeID, C_InfoID, C_FolderID) VALUES (5, ?, 5)");
        Exec("BEGIN IMMEDIATE");
        for (int i = 0; i < count; ++i) {
            const QByteArray title = titleOf(i).toUtf8();
            sqlite3_bind_int(insert, 1, i + 1);
            sqlite3_bind_double(insert, 2, 46000.5);
            sqlite3_bind_double(insert, 3, 46000.5);
            sqlite3_bind_text(insert, 4, title.constData(), static_cast<int>(title.size()), SQLITE_TRANSIENT);
            Step(insert);
            sqlite3_bind_int(link, 1, i + 1);
            Step(link);
        }
        Exec("COMMIT");
        sqlite3_finalize(insert);
        sqlite3_finalize(link);
    }

    // Reads the title and priority of every row of the query.
    qint64 ReadAll(const std::string& sql) const
    {
        sqlite3_stmt* select = Prepare(sql);
        qint64 sum = 0;
        const int title = 6;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const QString text
                = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, title)),
                    sqlite3_column_bytes(select, title));
            sum += text.size() + sqlite3_column_int(select, 5);
        }
        sqlite3_finalize(select);
        return sum;
    }

    // Reads every column of every row into memory, one struct per row, then the same two fields
    // of each as ReadAll: what holding the whole result costs without a data set.
    qint64 ReadEveryColumn(const std::string& sql) const
    {
        struct TNoteRow {
            qint32 ID = 0;
            double CreationTime = 0;
            double LastModificationTime = 0;
            bool DeletedFlag = false;
            bool AttachmentFlag = false;
            qint32 Priority = 0;
            QString Title;
            QString ContentBrief;
            QString ContentPlainText;
            QString Attachments;
            QByteArray Content;
        };
        const auto text = [](sqlite3_stmt* statement, int column) {
            const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return utf8 ? QString::fromUtf8(utf8, sqlite3_column_bytes(statement, column)) : QString();
        };
        sqlite3_stmt* select = Prepare(sql);
        std::vector<TNoteRow> rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            TNoteRow& row = rows.emplace_back();
            row.ID = sqlite3_column_int(select, 0);
            row.CreationTime = sqlite3_column_double(select, 1);
            row.LastModificationTime = sqlite3_column_double(select, 2);
            row.DeletedFlag = sqlite3_column_int(select, 3) != 0;
            row.AttachmentFlag = sqlite3_column_int(select, 4) != 0;
            row.Priority = sqlite3_column_int(select, 5);
            row.Title = text(select, 6);
            row.ContentBrief = text(select, 7);
            row.ContentPlainText = text(select, 8);
            row.Attachments = text(select, 9);
            row.Content = QByteArray(
                static_cast<const char*>(sqlite3_column_blob(select, 10)), sqlite3_column_bytes(select, 10));
        }
        sqlite3_finalize(select);
        qint64 sum = 0;
        for (const TNoteRow& row : rows)
            sum += row.Title.size() + row.Priority;
        return sum;
    }

    void SetDeletedFlags(int count, bool deleted) const
    {
        sqlite3_stmt* update = Prepare("UPDATE T_Note SET C_DeletedFlag = ? WHERE C_ID IN (?)");
        Exec("BEGIN IMMEDIATE");
        for (int id = 1; id <= count; ++id) {
            sqlite3_bind_int(update, 1, deleted ? -1 : 0);
            sqlite3_bind_int(update, 2, id);
            Step(update);
        }
        Exec("COMMIT");
        sqlite3_finalize(update);
    }

private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
};

// The notes every load reads, saved once for all their repetitions: saved anew for each repetition, the
// saves took most of the run and set the repetitions of the two sides of a pair seconds apart. Closed by
// main. The raw side reads as the program does, without the locks and the small cache that would slow it
// down alone.
std::unique_ptr<TOpenRecordFile> gModelNotes;
std::unique_ptr<TRawFile> gRawNotes;

TOpenRecordFile& modelNotes()
{
    if (!gModelNotes) {
        gModelNotes = std::make_unique<TOpenRecordFile>();
        gModelNotes->SaveNotes(kRecords);
    }
    gModelNotes->MakeCurrent();
    return *gModelNotes;
}

const TRawFile& rawNotes()
{
    if (!gRawNotes) {
        gRawNotes = std::make_unique<TRawFile>();
        gRawNotes->SaveNotes(kRecords);
    }
    return *gRawNotes;
}

// Many repetitions of one load each (see kLoadRepetitions).
void asLoad(benchmark::internal::Benchmark* load)
{
    load->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kLoadRepetitions);
}

qint64 readAll(const IDataSetSourcePtr& rows)
{
    const TDomainPtr<> current = TBenchNote::ClassType().CreateOnSource(rows, false, false, true);
    qint64 sum = 0;
    for (rows->First(); !rows->Eof(); rows->Next())
        sum += current->GetName().size() + current->GetAsInteger(QStringLiteral("C_Priority"));
    return sum;
}

QList<int> allKeys()
{
    QList<int> keys;
    keys.reserve(kRecords);
    for (int id = kRecords; id >= 1; --id)
        keys.append(id);
    return keys;
}

void setPerRecord(benchmark::State& state, int records)
{
    state.counters["per_record"] = benchmark::Counter(
        records, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Save_Mapper(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TOpenRecordFile file;
        state.ResumeTiming();
        file.SaveNotes(kRecords);
    }
    setPerRecord(state, kRecords);
}
BENCHMARK(BM_Save_Mapper)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);

void BM_Save_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TRawFile file;
        state.ResumeTiming();
        file.SaveNotes(kRecords);
    }
    setPerRecord(state, kRecords);
}
BENCHMARK(BM_Save_Raw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);

void BM_LoadByGroup_Gateway(benchmark::State& state)
{
    modelNotes();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(TInfoObjectGateway::OpenInFolder(
            QStringLiteral("T_Note"), TQueryKind::Disconnected, kNotesTypeID, kNotesFolderID, QString())));
    setPerRecord(state, kRecords);
}
BENCHMARK(BM_LoadByGroup_Gateway)->Apply(asLoad);

const std::string kGroupSql
    = "SELECT * FROM T_Note WHERE C_DeletedFlag = 0 AND EXISTS (SELECT C_InfoID FROM "
      "T_InfoFolder WHERE T_InfoFolder.C_InfoTypeID = 5 AND T_InfoFolder.C_InfoID = C_ID "
      "AND T_InfoFolder.C_FolderID = 5)";

std::string keysSql()
{
    return "SELECT * FROM T_Note WHERE C_ID IN ("
        + TStrUtils::JoinIntegers(allKeys(), QStringLiteral(",")).toStdString() + ")";
}

// Times a raw reader of the rows of sql on the file of the notes.
void timeRawLoad(
    benchmark::State& state, const std::string& sql, qint64 (TRawFile::*read)(const std::string&) const)
{
    const TRawFile& file = rawNotes();
    for (auto _ : state)
        benchmark::DoNotOptimize((file.*read)(sql));
    setPerRecord(state, kRecords);
}

void BM_LoadByGroup_Raw(benchmark::State& state)
{
    timeRawLoad(state, kGroupSql, &TRawFile::ReadAll);
}
BENCHMARK(BM_LoadByGroup_Raw)->Apply(asLoad);

void BM_LoadByGroup_RawEveryColumn(benchmark::State& state)
{
    timeRawLoad(state, kGroupSql, &TRawFile::ReadEveryColumn);
}
BENCHMARK(BM_LoadByGroup_RawEveryColumn)->Apply(asLoad);

void BM_LoadByKeys_Gateway(benchmark::State& state)
{
    modelNotes();
    const QList<int> keys = allKeys();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(TInfoObjectGateway::OpenByIDs(QStringLiteral("T_Note"),
            QStringLiteral("C_ID"), keys, TQueryKind::Disconnected, QStringLiteral("*"))));
    setPerRecord(state, kRecords);
}
BENCHMARK(BM_LoadByKeys_Gateway)->Apply(asLoad);

void BM_LoadByKeys_Raw(benchmark::State& state)
{
    timeRawLoad(state, keysSql(), &TRawFile::ReadAll);
}
BENCHMARK(BM_LoadByKeys_Raw)->Apply(asLoad);

void BM_LoadByKeys_RawEveryColumn(benchmark::State& state)
{
    timeRawLoad(state, keysSql(), &TRawFile::ReadEveryColumn);
}
BENCHMARK(BM_LoadByKeys_RawEveryColumn)->Apply(asLoad);

void BM_BinAndBack_Mapper(benchmark::State& state)
{
    TOpenRecordFile file;
    file.SaveNotes(kBinMoves);
    QList<int> ids;
    for (int id = 1; id <= kBinMoves; ++id)
        ids.append(id);
    for (auto _ : state) {
        TInfoObjectMapper::MoveAcrossRecycleBin(TBenchNote::ClassType(), ids, true);
        TInfoObjectMapper::MoveAcrossRecycleBin(TBenchNote::ClassType(), ids, false);
    }
    setPerRecord(state, 2 * kBinMoves);
}
BENCHMARK(BM_BinAndBack_Mapper)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);

void BM_BinAndBack_Raw(benchmark::State& state)
{
    TRawFile file;
    file.SaveNotes(kBinMoves);
    for (auto _ : state) {
        file.SetDeletedFlags(kBinMoves, true);
        file.SetDeletedFlags(kBinMoves, false);
    }
    setPerRecord(state, 2 * kBinMoves);
}
BENCHMARK(BM_BinAndBack_Raw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);

// The median time per record of each pair and their ratio.
void PrintPairs(const TMedianReporter& results)
{
    std::printf("\nTime per record, the record model against raw SQLite, medians of the repetitions:\n");
    const TComparedTopic topics[] = {
        {"Save", "100,000 new notes in one transaction", 2.5},
        {"LoadByGroup", "100,000 notes of one group", 1.5},
        {"LoadByKeys", "100,000 notes by key list", 1.5},
        {"BinAndBack", "10,000 notes to the bin and back", 0},
    };
    // The benchmark of the topic with one of the suffixes; empty when none ran.
    const auto ran = [&results](const std::string& topic, std::initializer_list<const char*> suffixes) {
        for (const char* suffix : suffixes) {
            const std::string name = "BM_" + topic + "_" + suffix;
            if (results.Has(name))
                return name;
        }
        return std::string();
    };
    const auto perRecord
        = [&results](const std::string& name) { return results.Counter(name, "per_record"); };
    const auto ratio = [&results](const std::string& name, const std::string& against) {
        return results.CounterRatio(name, against, "per_record");
    };
    for (const TComparedTopic& compared : topics) {
        const std::string model = ran(compared.topic, {"Mapper", "Gateway"});
        const std::string raw = ran(compared.topic, {"Raw"});
        if (model.empty() || raw.empty())
            continue;
        std::printf("  %-40s model %8.2f us  raw %8.2f us\n", compared.what, perRecord(model) * 1e6,
            perRecord(raw) * 1e6);
        PrintComparedRatio(compared, ratio(model, raw));
        // For information: raw SQLite holding every column of every row, as the model does.
        if (const std::string everyColumn = ran(compared.topic, {"RawEveryColumn"}); !everyColumn.empty()) {
            std::printf("  %-40s       %8s     raw %8.2f us  ratio %6.2f  (every column in memory)\n", "", "",
                perRecord(everyColumn) * 1e6, ratio(model, everyColumn));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    InitializeInterleaved(argc, argv);
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gModelNotes.reset();
    gRawNotes.reset();
    PrintPairs(reporter);
    benchmark::Shutdown();
    return 0;
}
