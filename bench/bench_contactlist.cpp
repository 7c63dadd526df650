// The contact list page on a file of 100,000 contacts: from making the page for the panel to its list
// painted, against the raw read of the visible columns with SQLite's C API into a light model that sorts
// them by name in memory by their sort keys, as the page does, shown in a plain QTableView, in one run.
// Prints both medians and their ratio (goal: at most 2), and the heap each side holds per contact while
// it shows the list (goal: the page at most 1.5 times the raw side). --contacts=N (before the benchmark
// flags) measures another number of contacts, e.g. 1000000. Besides, one contact saved while the page
// lists every contact, against the same save with no page open (goal: at most 2).
#include "ContactBenchmarkFile.h"
#include "DataGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "Field.h"
#include "GoalLine.h"
#include "GridTableView.h"
#include "KoDBFileBase.h"
#include "LightTableModel.h"
#include "ProgramBenchmark.h"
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
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>

namespace
{

int contactCount = 100000;
constexpr double kTimeGoal = 2.0;
constexpr double kMemoryGoal = 1.5;
constexpr double kSaveGoal = 2.0;
// The columns the page shows before it is customised, besides the icon; it lists them by name.
constexpr std::array<const char*, 7> kVisibleColumns = {
    "C_AttachmentFlag", "C_FullName", "C_Company", "C_BusinessPhone", "C_HomePhone", "C_Mobile", "C_Email"};
constexpr int kNameColumn = 1;

// The bytes the allocator hands out, over all its arenas. Unlike the resident size, it falls again when a
// side frees its rows, so both sides are measured alike in one run although freed memory is kept for reuse.
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

// The heap a side holds per contact while its list is shown, given the heap before it was made; paused.
void CountHeapPerContact(benchmark::State& state, double heapBefore)
{
    state.counters["heap_KiB_per_contact"] = (HeapInUse() - heapBefore) / 1024.0 / contactCount;
}

// The page as the panel shows it, listing every contact, its list painted.
void ShowEveryContact(TContactViewForm& page, int contactType)
{
    page.resize(1000, 700);
    page.SetInfoTypeID(contactType);
    page.ShowAll();
    page.show();
    page.Grid()->TableView()->viewport()->repaint();
}

void BM_ContactPage(benchmark::State& state)
{
    const int contactType = TContact::ClassType().GetInfoTypeID();
    bool complete = true;
    for (auto _ : state) {
        state.PauseTiming();
        const double heapBefore = HeapInUse();
        state.ResumeTiming();
        TContactViewForm page;
        ShowEveryContact(page, contactType);
        state.PauseTiming();
        complete = complete && page.Grid()->Model()->rowCount() == contactCount;
        CountHeapPerContact(state, heapBefore);
        page.hide();
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("the page did not list every contact");
}
BENCHMARK(BM_ContactPage)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

QByteArray RawQuery()
{
    QByteArray sql = "SELECT ";
    for (size_t i = 0; i < kVisibleColumns.size(); ++i)
        sql += (i ? ", " : "") + QByteArray(kVisibleColumns[i]);
    return sql + " FROM T_Contact WHERE C_DeletedFlag = 0";
}

void BM_RawTableView(benchmark::State& state)
{
    bool complete = true;
    for (auto _ : state) {
        state.PauseTiming();
        const double heapBefore = HeapInUse();
        state.ResumeTiming();
        TLightTableModel model(TLightColumns::Read(RawContactFileName(), RawQuery(), contactCount));
        model.sort(kNameColumn, Qt::AscendingOrder);
        QTableView view;
        view.resize(1000, 700);
        view.setModel(&model);
        view.show();
        view.viewport()->repaint();
        state.PauseTiming();
        complete = complete && model.rowCount() == contactCount;
        CountHeapPerContact(state, heapBefore);
        view.hide();
        state.ResumeTiming();
    }
    if (!complete)
        state.SkipWithError("the raw read did not list every contact");
}
BENCHMARK(BM_RawTableView)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// One save is short beside the machine's noise: the median of many single saves.
constexpr int kSaveRepetitions = 11;

// The contact in the middle of the file, saved in each round with a company of its own.
int SavedContactID()
{
    return contactCount / 2;
}

QString SavedCompany(int round)
{
    return QStringLiteral("Saved %1").arg(round);
}

// One contact changed and saved as its editor saves it.
void SaveOneContact(int round)
{
    TDomainPtr<TContact> contact = TDomainObject::Create<TContact>(SavedContactID());
    contact->SetCompany(SavedCompany(round));
    contact->Save();
}

// Whether the page lists every contact and shows the saved contact's company of the round.
bool PageFollowedSave(const TContactViewForm& page, int round)
{
    TDataSet& rows = *page.Grid()->Model()->DataSet();
    return page.Grid()->Model()->rowCount() == contactCount
        && rows.Locate(QStringLiteral("C_ID"), SavedContactID())
        && rows.FieldByName(QStringLiteral("C_Company"))->AsString() == SavedCompany(round);
}

// The save with the contact page listing every contact, which follows it: the first save after the page
// was made, when the page still holds only the columns it shows.
void BM_SaveContact_PageShown(benchmark::State& state)
{
    const int contactType = TContact::ClassType().GetInfoTypeID();
    int round = 0;
    bool followed = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<TContactViewForm>();
        ShowEveryContact(*page, contactType);
        state.ResumeTiming();
        SaveOneContact(++round);
        state.PauseTiming();
        followed = followed && PageFollowedSave(*page, round);
        page.reset();
        state.ResumeTiming();
    }
    if (!followed)
        state.SkipWithError("the page did not show the saved contact as saved");
}
BENCHMARK(BM_SaveContact_PageShown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kSaveRepetitions);

// The same save with no page open, made as the first save after the same page was made and closed: both
// saves start from what making the page leaves in the caches, where a loop of saves would time a save
// that finds everything it needs at hand.
void BM_SaveContact_NoPage(benchmark::State& state)
{
    const int contactType = TContact::ClassType().GetInfoTypeID();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            TContactViewForm page;
            ShowEveryContact(page, contactType);
        }
        state.ResumeTiming();
        SaveOneContact(++round);
    }
}
BENCHMARK(BM_SaveContact_NoPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kSaveRepetitions);

void PrintSaveWithPageGoal(const TMedianReporter& results)
{
    if (!results.Has("BM_SaveContact_PageShown") || !results.Has("BM_SaveContact_NoPage"))
        return;
    const double shown = results.Time("BM_SaveContact_PageShown");
    const double alone = results.Time("BM_SaveContact_NoPage");
    std::printf("One contact saved: with the page of %d contacts shown %.2f ms, with no page %.2f ms\n",
        contactCount, shown, alone);
    PrintGoal("One contact saved with the contact page shown",
        results.Ratio("BM_SaveContact_PageShown", "BM_SaveContact_NoPage"), kSaveGoal);
}

void PrintComparison(const TMedianReporter& results)
{
    if (!results.Has("BM_ContactPage") || !results.Has("BM_RawTableView"))
        return;
    const double page = results.Time("BM_ContactPage");
    const double raw = results.Time("BM_RawTableView");
    std::printf("\n%d contacts, panel to list painted: page %.1f ms, raw read + sort in memory + QTableView "
                "%.1f ms\n",
        contactCount, page, raw);
    PrintGoal("Contact list page against a light model", results.Ratio("BM_ContactPage", "BM_RawTableView"),
        kTimeGoal);
    const double pageHeap = results.Counter("BM_ContactPage", "heap_KiB_per_contact");
    const double rawHeap = results.Counter("BM_RawTableView", "heap_KiB_per_contact");
    std::printf("Heap per contact while shown: page %.3f KiB, raw %.3f KiB\n", pageHeap, rawHeap);
    PrintGoal("Contact list page's heap against a light model",
        results.CounterRatio("BM_ContactPage", "BM_RawTableView", "heap_KiB_per_contact"), kMemoryGoal);
}

// Takes --contacts=N out of the arguments, which then go to the benchmark library.
void TakeContactCount(int& argc, char** argv)
{
    static constexpr char kFlag[] = "--contacts=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0)
            contactCount = std::atoi(argv[i] + sizeof kFlag - 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char** argv)
{
    TakeContactCount(argc, argv);
    return RunProgramBenchmarks(
        argc, argv,
        [] { MakeContactFile(contactCount, QStringLiteral("Contact %1"), QStringLiteral("Company %1")); },
        [](const TMedianReporter& results) {
            PrintComparison(results);
            PrintSaveWithPageGoal(results);
        });
}
