// Importing 100,000 contacts from a CSV file through the importer (reading the file, the look at the date
// column for the order of day and month, converting the values, the record hooks, keys, time stamps and
// group links, all in one transaction), against raw SQLite inserts of the same values in one transaction
// with prepared statements, on a file opened as the program opens its files. Prints both medians, the
// rows per second of each and their ratio (goal: at most 2.5). Also the date cells that cost the reader
// most, of 41 to 81 characters (where a time of day could begin at many places and the rest still be
// a date), against an ordinary cell of a date and a time in a form the locale does not write: no cell
// costs much more than an ordinary one (goal: at most 2).
#include "AppInfo.h"
#include "DataSet.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "SqliteConnection.h"
#include "SqliteDatabase.h"
#include "calendars/CalendarMgr.h"
#include "contacts/Contact.h"
#include "import/CSVFileReader.h"
#include "import/ImportFieldMapping.h"
#include "import/Importer.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"

#include <QFile>
#include <QSet>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace
{

constexpr int kContacts = 100000;
// An import takes seconds, in which a busy machine may slow it by half: the repetitions of both sides
// take turns, and this many give each side's median more than one slow spell to step over.
constexpr int kRepetitions = 7;
const char* const kColumns[]
    = {"C_FirstName", "C_LastName", "C_Company", "C_Email", "C_BusinessPhone", "C_Birthday"};
constexpr int kColumnCount = 6;

QString CsvFileName()
{
    return BenchmarkHome().filePath(QStringLiteral("contacts.csv"));
}

QString RawFileName()
{
    return BenchmarkHome().filePath(QStringLiteral("raw.mor"));
}

struct TBenchContact {
    QString Values[kColumnCount - 1];
    double Birthday;
};

std::vector<TBenchContact>& Contacts()
{
    static std::vector<TBenchContact> contacts;
    return contacts;
}

void MakeFiles()
{
    // The settings file exists as after the program's first run; without it every read of a setting
    // (a new contact reads several) would look for it on disk again.
    QFile settings(TAppInfo::GetOptionsFileName());
    settings.open(QIODevice::WriteOnly);
    settings.write("[General]\n");
    settings.close();
    QByteArray csv = "First Name,Last Name,Company,E-mail,Business Phone,Birthday\r\n";
    Contacts().reserve(kContacts);
    for (int i = 0; i < kContacts; ++i) {
        const int day = 1 + i % 28;
        TBenchContact contact {
            {QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i % 5003),
                QStringLiteral("Company, %1").arg(i % 977), QStringLiteral("contact%1@example.org").arg(i),
                QStringLiteral("+44 20 7946 %1").arg(i % 10000)},
            TDateUtils::EncodeDate(1970 + i % 40, 1 + i % 12, day)};
        csv += QStringLiteral("%1,%2,\"%3\",%4,%5,%6-%7-%8\r\n")
                   .arg(contact.Values[0], contact.Values[1], contact.Values[2], contact.Values[3],
                       contact.Values[4])
                   .arg(1970 + i % 40)
                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                   .arg(day, 2, 10, QLatin1Char('0'))
                   .toUtf8();
        Contacts().push_back(contact);
    }
    QFile file(CsvFileName());
    file.open(QIODevice::WriteOnly);
    file.write(csv);
    file.close();
    TKoDBFileBase& dbFile = *TKoDBFileBase::GetInstance();
    dbFile.Close(false);
    dbFile.New(BenchmarkHome().filePath(QStringLiteral("import.mor")), QString());
    // The raw side writes into a copy of the same fresh file: the program holds its own exclusively.
    QFile::copy(dbFile.FileName(), RawFileName());
}

void RemoveImported(TqrConnectionBase& connection, int contactType)
{
    connection.ExecSQL(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(contactType));
    connection.ExecSQL(QStringLiteral("DELETE FROM T_Contact"));
}

void BM_ImportCsv(benchmark::State& state)
{
    const int contactType = TContact::ClassType().GetInfoTypeID();
    const int folder = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(contactType);
    TqrConnectionBase& connection = *TKoDBFileBase::GetInstance()->Connection();
    bool complete = true;
    for (auto _ : state) {
        TCSVFileReader reader(CsvFileName());
        QStringList names;
        for (int i = 0; i < reader.GetFieldCount(); ++i)
            names.append(reader.GetFieldName(i));
        TImportFieldMatchRuleManager none(
            QStringLiteral("Bench"), {BenchmarkHome().filePath(QStringLiteral("rules/")), {}, {}});
        TImportTableDataFieldMapping mapping(names, *none.Rule(), {});
        for (int i = 0; i < kColumnCount; ++i)
            mapping.SetTargetFieldAt(i, QLatin1String(kColumns[i]));
        const TImportOriginalDataParser parser(QStringLiteral("T_Contact"));
        const TImportResult result = TImporter::Run(mapping, reader, {}, contactType, folder, parser);
        state.PauseTiming();
        complete = complete && result.Imported == kContacts;
        RemoveImported(connection, contactType);
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("the importer did not write every contact");
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);

void BM_RawInserts(benchmark::State& state)
{
    const int contactType = TContact::ClassType().GetInfoTypeID();
    const int folder = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(contactType);
    // Opened as the program opens its files (foreign keys enforced, its collation and pragmas); only
    // the inserts go straight to SQLite.
    TSqliteConnection connection;
    connection.Open(RawFileName(), TKoDBFileBase::GetInstance()->GetDBPassword(QString()), true);
    sqlite3* db = connection.Database().Handle();
    // The same values as the importer writes, plus what the table requires: a required reference
    // to a calendar names the main calendar, as a new contact's does.
    QByteArray names = "C_ID";
    QByteArray places = "?";
    for (const char* column : kColumns) {
        names += QByteArray(", ") + column;
        places += ", ?";
    }
    QSet<QByteArray> calendarReferences;
    sqlite3_stmt* references = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA foreign_key_list(T_Contact)", -1, &references, nullptr);
    while (sqlite3_step(references) == SQLITE_ROW) {
        if (QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(references, 2))) == "T_Calendar")
            calendarReferences.insert(reinterpret_cast<const char*>(sqlite3_column_text(references, 3)));
    }
    sqlite3_finalize(references);
    const QByteArray mainCalendar = QByteArray::number(TCalendarMgr::GetInstance()->GetMainCalendarID());
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA table_info(T_Contact)", -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
        const QByteArray name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const bool required = sqlite3_column_int(info, 3) != 0;
        if (!required || name == "C_ID" || names.contains(name))
            continue;
        const QByteArray type
            = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))).toUpper();
        names += ", " + name;
        if (type.contains("CHAR") || type.contains("TEXT"))
            places += ", ''";
        else
            places += ", " + (calendarReferences.contains(name) ? mainCalendar : QByteArray("0"));
    }
    sqlite3_finalize(info);
    const QByteArray insert = "INSERT INTO T_Contact (" + names + ") VALUES (" + places + ")";
    bool complete = true;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* contact = nullptr;
        sqlite3_stmt* link = nullptr;
        sqlite3_prepare_v2(db, insert.constData(), -1, &contact, nullptr);
        sqlite3_prepare_v2(db,
            "INSERT INTO T_InfoFolder (C_InfoTypeID, C_FolderID, C_InfoID) VALUES (?, ?, ?)", -1, &link,
            nullptr);
        int written = 0;
        for (int i = 0; i < kContacts; ++i) {
            const TBenchContact& values = Contacts()[size_t(i)];
            sqlite3_bind_int(contact, 1, i + 1);
            for (int c = 0; c < kColumnCount - 1; ++c) {
                const QByteArray text = values.Values[c].toUtf8();
                sqlite3_bind_text(contact, c + 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            sqlite3_bind_double(contact, kColumnCount + 1, values.Birthday);
            const bool inserted = sqlite3_step(contact) == SQLITE_DONE;
            sqlite3_reset(contact);
            sqlite3_bind_int(link, 1, contactType);
            sqlite3_bind_int(link, 2, folder);
            sqlite3_bind_int(link, 3, i + 1);
            const bool linked = sqlite3_step(link) == SQLITE_DONE;
            sqlite3_reset(link);
            written += inserted && linked ? 1 : 0;
        }
        sqlite3_finalize(contact);
        sqlite3_finalize(link);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        complete = complete && written == kContacts;
        sqlite3_exec(db, "DELETE FROM T_InfoFolder; DELETE FROM T_Contact;", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("the raw inserts did not write every contact");
}
BENCHMARK(BM_RawInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions);

// The cells a date column's reader spends most on, in every length from kLongCellShortest to
// kLongCellLongest characters: longer than any time of day, so that the time may begin at many places,
// and short enough to be a date. Built from a piece repeated before an end, cut from the left.
constexpr int kLongCellShortest = 41;
constexpr int kLongCellLongest = 81;
constexpr int kLongCells = kLongCellLongest - kLongCellShortest + 1;

std::vector<QString> LongCells(const QString& piece, const QString& end)
{
    std::vector<QString> cells;
    for (int length = kLongCellShortest; length <= kLongCellLongest; ++length) {
        QString cell = end;
        while (cell.size() < length)
            cell.prepend(piece);
        cells.push_back(cell.right(length));
    }
    return cells;
}

// Reads each cell as the importer reads a date column's values, as often as the state asks.
void ReadDateCells(benchmark::State& state, const std::vector<QString>& cells, bool readable)
{
    bool asExpected = true;
    for (auto _ : state) {
        for (const QString& cell : cells) {
            double value = 0;
            asExpected = asExpected && TImportOriginalDataParser::TextToDateTime(cell, value) == readable;
            benchmark::DoNotOptimize(value);
        }
    }
    if (!asExpected)
        state.SkipWithError("a cell did not read as expected");
}

void BM_DateCell_Long(benchmark::State& state, const char* piece, const char* end)
{
    ReadDateCells(state, LongCells(QLatin1String(piece), QLatin1String(end)), false);
}
// Every blank could end a date, and the rest could be a time.
BENCHMARK_CAPTURE(BM_DateCell_Long, digits_and_blanks, " 1", "")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(BM_DateCell_Long, times_and_blanks, "1:00 ", "1:00")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions);
// Times of day, with and without AM or PM, end a text that is no date: every date form is tried on it.
BENCHMARK_CAPTURE(BM_DateCell_Long, words_then_a_time, "x ", " 2:30:00 PM")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(BM_DateCell_Long, words_then_t_and_a_time, "x ", " 1.1.1T2:30 PM")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions);

// An ordinary cell: a date and a time in a form the locale does not write, read as many times as the
// long cells are.
void BM_DateCell_Ordinary(benchmark::State& state)
{
    ReadDateCells(state, std::vector<QString>(kLongCells, QStringLiteral("25.12.2026 14:30")), true);
}
BENCHMARK(BM_DateCell_Ordinary)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void PrintComparison(const TMedianReporter& results)
{
    if (results.Has("BM_DateCell_Ordinary")) {
        double costliest = 0;
        for (const char* cells : {"BM_DateCell_Long/digits_and_blanks", "BM_DateCell_Long/times_and_blanks",
                 "BM_DateCell_Long/words_then_a_time", "BM_DateCell_Long/words_then_t_and_a_time"}) {
            const double ratio = results.Ratio(cells, "BM_DateCell_Ordinary");
            std::printf("  %s against an ordinary cell: ratio %.2f\n", cells, ratio);
            costliest = std::max(costliest, ratio);
        }
        PrintGoal("Costliest date cells against an ordinary one", costliest, 2);
    }
    if (!results.Has("BM_ImportCsv") || !results.Has("BM_RawInserts"))
        return;
    const double imported = results.Time("BM_ImportCsv");
    const double raw = results.Time("BM_RawInserts");
    std::printf(
        "\n%d contacts from CSV: importer %.0f ms (%.0f rows/s), raw SQLite inserts %.0f ms (%.0f rows/s)\n",
        kContacts, imported, kContacts / (imported / 1000.0), raw, kContacts / (raw / 1000.0));
    PrintGoal("CSV import against raw SQLite inserts", results.Ratio("BM_ImportCsv", "BM_RawInserts"), 2.5);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, MakeFiles, PrintComparison);
}
