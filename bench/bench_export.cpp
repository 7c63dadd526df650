// Exporting 100,000 contacts to CSV as the export wizard does for all records (the records opened as
// the list opens them, every exportable column of the contact list written), against the raw read of
// the same columns with SQLite's C API written by a plain CSV writer, in one run. Prints both medians
// and their ratio (goal: at most 2).
#include "ContactBenchmarkFile.h"
#include "DataSet.h"
#include "GoalLine.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "contacts/Contact.h"
#include "contacts/ContactViewFrm.h"
#include "export/ExportFileWriters.h"
#include "export/ExportableFieldInfoProvider.h"
#include "export/Exporter.h"
#include "lists/InfoViewDataSet.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/GridViewSetting.h"
#include "records/InfoTypeMgr.h"
#include "records/ViewSetting.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace
{

// Both benchmarks write the same columns, which a contact page supplies once and Columns() keeps
// for the rest of the run. ReadColumns has to fill that shared holder before either side starts,
// because the export takes its fields and setting from there and the raw side builds its SELECT
// and heading line from the same fields. Each side counts its rows against kContacts and reports
// an error when they differ, so a run that lost contacts does not pass as a fast one.
// PrintComparison then sets the two times against each other.
constexpr int kContacts = 100000;

QString OutName(const char* name)
{
    return BenchmarkHome().filePath(QString::fromLatin1(name));
}

// The exportable columns of the contact list as it first shows.
struct TExportColumns {
    std::unique_ptr<TGridViewSetting> Setting;
    TExportableFieldInfoDynArray Fields;
};

// Returns the one holder the whole program shares. It starts out empty, with a null Setting, until
// ReadColumns has run.
TExportColumns& Columns()
{
    static TExportColumns columns;
    return columns;
}

void ReadColumns()
{
    TContactViewForm page;
    page.SetInfoTypeID(TContact::ClassType().GetInfoTypeID());
    page.ShowAll();
    page.ReadGridIntoSetting();
    TGridViewSetting& setting = page.GetViewSetting()->GetGridViewSetting();
    // The setting is rebuilt from the page's stretch column and XML, because the page is local and
    // gone when this function returns, while the benchmarks still need the setting.
    // ReadGridIntoSetting has to run first, so that the XML describes the grid as shown.
    Columns().Setting = std::make_unique<TGridViewSetting>(setting.StretchColumnName(), setting.SaveToXml());
    TExportableFieldInfoProvider(TContact::ClassType().GetInfoTypeID())
        .GetExportableFields(*Columns().Setting, Columns().Fields);
}

void BM_ExportCsv(benchmark::State& state)
{
    const TInfoClass& contacts = TContact::ClassType();
    bool complete = true;
    for (auto _ : state) {
        // The data set is made anew in each iteration, so that opening the records counts in the
        // time, as it does on the raw side.
        TInfoViewDataSetParams params;
        params.InfoClass = &contacts;
        params.ShowAll = true;
        const std::unique_ptr<TInfoViewDataSet> rows = FindDataSetClass(contacts).Create(params);
        TCSVFileWriter writer(OutName("export.csv"));
        TExportFieldFormatter formatter(contacts.GetTableName());
        // Once one export has failed, the && skips the later ones, and the error is reported after
        // the loop.
        complete = complete
            && TExporter::Run(
                contacts, rows->DataSet(), {}, formatter, writer, Columns().Fields, Columns().Setting.get())
            && rows->DataSet().RecordCount() == kContacts;
    }
    if (!complete)
        state.SkipWithError("the export did not write every contact");
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// Puts an item in quotes and doubles the quotes inside it when it holds a comma, a quote, a space
// or a character below the space, which covers line breaks. Company "7" becomes "Company ""7""",
// while Company7 and an empty item come back unchanged.
QString PlainCsvItem(const QString& item)
{
    for (const QChar c : item) {
        if (c.unicode() <= u' ' || c == u',' || c == u'"')
            return u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    return item;
}

// Returns the number of data rows written; the heading line is not counted.
int RawExport()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(RawContactFileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QByteArray sql = "SELECT ";
    QString text;
    for (qsizetype i = 0; i < Columns().Fields.size(); ++i) {
        // The fields are selected in the order of their headings, so column c of a row belongs
        // under heading c.
        sql += (i ? ", " : "") + Columns().Fields[i].FieldName.toUtf8();
        text += (i ? QStringLiteral(",") : QString()) + PlainCsvItem(Columns().Fields[i].DisplayName);
    }
    text += QStringLiteral("\r\n");
    sql += " FROM T_Contact WHERE C_DeletedFlag = 0";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    const int columns = int(Columns().Fields.size());
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (c)
                text += u',';
            // A NULL column gives a null pointer and a length of 0, which becomes an empty item.
            text += PlainCsvItem(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                    sqlite3_column_bytes(statement, c)));
        }
        text += QStringLiteral("\r\n");
        ++rows;
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    QSaveFile file(OutName("raw.csv"));
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    // QSaveFile puts the file under its final name only here; without the commit no raw.csv would
    // appear.
    file.commit();
    return rows;
}

void BM_RawCsv(benchmark::State& state)
{
    bool complete = true;
    for (auto _ : state)
        complete = complete && RawExport() == kContacts;
    if (!complete)
        state.SkipWithError("the raw read did not write every contact");
}
BENCHMARK(BM_RawCsv)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

void PrintComparison(const TMedianReporter& results)
{
    // A run limited to one of the benchmarks has nothing to compare.
    if (!results.Has("BM_ExportCsv") || !results.Has("BM_RawCsv"))
        return;
    const double exported = results.Time("BM_ExportCsv");
    const double raw = results.Time("BM_RawCsv");
    std::printf("\n%d contacts, %d columns to CSV: export %.1f ms, raw read + plain CSV writer %.1f ms\n",
        kContacts, int(Columns().Fields.size()), exported, raw);
    PrintGoal(
        "CSV export against a raw read and plain writer", results.Ratio("BM_ExportCsv", "BM_RawCsv"), 2);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(
        argc, argv,
        [] {
            // The comma and the quotes in these patterns make PlainCsvItem take its quoting path.
            // The contacts come before ReadColumns, whose page shows them.
            MakeContactFile(kContacts, QStringLiteral("Contact, %1"), QStringLiteral("Company \"%1\""));
            ReadColumns();
        },
        PrintComparison);
}
