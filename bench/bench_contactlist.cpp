// The contact list page on a file of 100,000 contacts: from making the page for the panel to its list
// painted, against the raw read of the visible columns with SQLite's C API shown in a plain QTableView,
// in one run. Prints both medians and their ratio (goal: within 2x).
#include "ContactBenchmarkFile.h"
#include "DataGrid.h"
#include "DataSetModel.h"
#include "Field.h"
#include "GridTableView.h"
#include "KoDBFileBase.h"
#include "ProgramBenchmark.h"
#include "contacts/Contact.h"
#include "contacts/ContactViewFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace
{

constexpr int kContacts = 100000;
// The columns the page shows before it is customised, besides the icon.
constexpr std::array<const char*, 7> kVisibleColumns = {
    "C_AttachmentFlag", "C_FullName", "C_Company", "C_BusinessPhone", "C_HomePhone", "C_Mobile", "C_Email"};

void BM_ContactPage(benchmark::State& state)
{
    const int contactType = TContact::ClassType().GetInfoTypeID();
    bool complete = true;
    for (auto _ : state) {
        TContactViewForm page;
        page.resize(1000, 700);
        page.SetInfoTypeID(contactType);
        page.ShowAll();
        page.show();
        page.Grid()->TableView()->viewport()->repaint();
        state.PauseTiming();
        complete = complete && page.Grid()->Model()->rowCount() == kContacts;
        page.hide();
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("the page did not list every contact");
}
BENCHMARK(BM_ContactPage)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// The rows as read: one text per visible column.
class TRawModel : public QAbstractTableModel
{
public:
    std::vector<std::array<QString, kVisibleColumns.size()>> Rows;

    int rowCount(const QModelIndex& = {}) const override { return int(Rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(kVisibleColumns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return Rows[size_t(index.row())][size_t(index.column())];
    }
};

void ReadRaw(TRawModel& model)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(RawContactFileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QByteArray sql = "SELECT ";
    for (size_t i = 0; i < kVisibleColumns.size(); ++i)
        sql += (i ? ", " : "") + QByteArray(kVisibleColumns[i]);
    // The engine's own collation is not known here; NOCASE stands in for it.
    sql += " FROM T_Contact WHERE C_DeletedFlag = 0 ORDER BY C_FullName COLLATE NOCASE";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    model.Rows.reserve(kContacts);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto& row = model.Rows.emplace_back();
        for (int c = 0; c < int(kVisibleColumns.size()); ++c)
            row[size_t(c)]
                = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                    sqlite3_column_bytes(statement, c));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

void BM_RawTableView(benchmark::State& state)
{
    bool complete = true;
    for (auto _ : state) {
        TRawModel model;
        ReadRaw(model);
        QTableView view;
        view.resize(1000, 700);
        view.setModel(&model);
        view.show();
        view.viewport()->repaint();
        state.PauseTiming();
        complete = complete && model.rowCount() == kContacts;
        view.hide();
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("the raw read did not list every contact");
}
BENCHMARK(BM_RawTableView)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void PrintComparison(const TMedianReporter& results)
{
    if (!results.Has("BM_ContactPage") || !results.Has("BM_RawTableView"))
        return;
    const double page = results.Time("BM_ContactPage");
    const double raw = results.Time("BM_RawTableView");
    std::printf(
        "\n%d contacts, panel to list painted: page %.1f ms, raw read + QTableView %.1f ms (ratio %.2f, goal "
        "within 2x)\n",
        kContacts, page, raw, page / raw);
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(
        argc, argv,
        [] { MakeContactFile(kContacts, QStringLiteral("Contact %1"), QStringLiteral("Company %1")); },
        PrintComparison);
}
