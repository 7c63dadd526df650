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
#include "RawTableModel.h"
#include "contacts/Contact.h"
#include "contacts/ContactViewFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"

#include <QFile>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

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

QByteArray RawQuery()
{
    QByteArray sql = "SELECT ";
    for (size_t i = 0; i < kVisibleColumns.size(); ++i)
        sql += (i ? ", " : "") + QByteArray(kVisibleColumns[i]);
    // The engine's own collation is not known here; NOCASE stands in for it.
    return sql + " FROM T_Contact WHERE C_DeletedFlag = 0 ORDER BY C_FullName COLLATE NOCASE";
}

void BM_RawTableView(benchmark::State& state)
{
    bool complete = true;
    for (auto _ : state) {
        TRawTableModel model;
        model.Read(RawContactFileName(), RawQuery(), kContacts);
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
