// The data grid over 100,000 rows x 12 columns of a data set, against a plain QTableView over a light
// table model holding the same values in typed columns, which sorts with std::stable_sort over sort keys
// worked out once and filters with a plain loop: show, scroll from top to bottom, sort by a column, filter
// on a column, and the heap the view itself takes at 1,000 and at 100,000 rows. The ratios of the
// medians of five repetitions are printed at the end with their goals.
#include "DataGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "GoalLine.h"
#include "GridCardView.h"
#include "GridTableView.h"
#include "LightTableModel.h"
#include "MedianReporter.h"
#include "RowStore.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kRows = 100000;
constexpr int kSmallRows = 1000;
constexpr int kColumns = 12;
constexpr int kScrollSteps = 200;
// The goals of sorting and filtering against the light model's std::stable_sort and plain loop, and of
// the view's memory at 100,000 rows against 1,000: it should not follow the rows.
constexpr double kSortGoal = 1.5;
constexpr double kFilterGoal = 1.5;
constexpr double kViewMemoryGoal = 1.2;
const QString kCities[]
    = {QStringLiteral("Oslo"), QStringLiteral("Bern"), QStringLiteral("Rome"), QStringLiteral("Graz")};

quint32 NextRandom(quint32& seed)
{
    seed = seed * 1664525U + 1013904223U;
    return seed >> 8;
}

// Column c of row r: four integers, a Boolean, three reals and four texts.
QVariant Cell(int row, int column, quint32& seed)
{
    if (column < 4)
        return column == 0 ? row + 1 : static_cast<int>(NextRandom(seed) % 1000);
    if (column == 4)
        return NextRandom(seed) % 2 == 0;
    if (column < 8)
        return static_cast<double>(NextRandom(seed) % 100000) / 100.0;
    if (column == 8)
        return kCities[NextRandom(seed) % 4];
    return QStringLiteral("Text %1 of row %2").arg(NextRandom(seed) % 977).arg(row);
}

QString ColumnName(int column)
{
    return QStringLiteral("C_Col%1").arg(column);
}

TFieldDefs Defs()
{
    TFieldDefs defs;
    for (int column = 0; column < kColumns; ++column) {
        const TFieldType type = column < 4 ? ftInteger
            : column == 4                  ? ftBoolean
            : column < 8                   ? ftFloat
                                           : ftString;
        defs.Add(ColumnName(column), type, type == ftString ? 60 : 0);
    }
    return defs;
}

std::unique_ptr<TDataSet> MakeDataSet(int rows)
{
    auto dataSet = std::make_unique<TDataSet>();
    quint32 seed = 7;
    dataSet->LoadRows(Defs(), [&](TRowStore& store) {
        store.Reserve(rows);
        for (int row = 0; row < rows; ++row) {
            const int slot = store.AppendRow();
            for (int column = 0; column < kColumns; ++column)
                store.SetValue(column, slot, Cell(row, column, seed));
        }
    });
    return dataSet;
}

std::unique_ptr<TLightTableModel> MakeLightModel(int rows)
{
    std::vector<TLightColumns::TKind> kinds;
    QStringList headers;
    for (int column = 0; column < kColumns; ++column) {
        kinds.push_back(column < 4 ? TLightColumns::TKind::Integer
                : column == 4      ? TLightColumns::TKind::Boolean
                : column < 8       ? TLightColumns::TKind::Real
                                   : TLightColumns::TKind::Text);
        headers.append(ColumnName(column));
    }
    TLightColumns columns(kinds);
    columns.Reserve(rows);
    quint32 seed = 7;
    for (int row = 0; row < rows; ++row) {
        QVariantList values;
        for (int column = 0; column < kColumns; ++column)
            values.append(Cell(row, column, seed));
        columns.AppendRow(values);
    }
    return std::make_unique<TLightTableModel>(std::move(columns), headers);
}

TGridColumns Columns()
{
    TGridColumns columns;
    for (int column = 0; column < kColumns; ++column) {
        TGridColumn c;
        c.Name = QStringLiteral("grid") + ColumnName(column);
        c.FieldName = ColumnName(column);
        c.Caption = ColumnName(column);
        c.Width = 80;
        columns.push_back(c);
    }
    return columns;
}

struct Shared {
    std::unique_ptr<TDataSet> dataSet = MakeDataSet(kRows);
    TDataSource source;
    std::unique_ptr<TLightTableModel> light = MakeLightModel(kRows);
    Shared() { source.SetDataSet(dataSet.get()); }
};

Shared& Data()
{
    static Shared shared;
    return shared;
}

void Show(QWidget& widget)
{
    widget.resize(900, 600);
    widget.show();
    QApplication::processEvents();
    widget.repaint();
}

std::unique_ptr<TDataGrid> MakeGrid(TDataSource& source)
{
    auto grid = std::make_unique<TDataGrid>();
    grid->SetColumns(Columns());
    grid->SetDataSource(&source);
    return grid;
}

// The plain view takes the grid's geometry, so that both paint the same cells.
std::unique_ptr<QTableView> MakePlain(QAbstractItemModel* model)
{
    auto view = std::make_unique<QTableView>();
    view->setModel(model);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setDefaultSectionSize(80);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAlternatingRowColors(true);
    return view;
}

// Moves the scroll bar from one end to the other in even steps, painting the view at each.
void ScrollThrough(QAbstractItemView& view, QScrollBar* bar)
{
    for (int step = 0; step <= kScrollSteps; ++step) {
        bar->setValue(static_cast<int>(static_cast<qint64>(bar->maximum()) * step / kScrollSteps));
        view.viewport()->repaint();
    }
}

// Times making and showing a view; freeing it is left out.
template <class TMake, class TShow> void TimeShows(benchmark::State& state, TMake make, TShow show)
{
    for (auto _ : state) {
        auto view = make();
        show(*view);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

void BM_Show_Grid(benchmark::State& state)
{
    TimeShows(
        state, [] { return MakeGrid(Data().source); }, Show);
}
BENCHMARK(BM_Show_Grid)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Show_Plain(benchmark::State& state)
{
    TimeShows(
        state, [] { return MakePlain(Data().light.get()); }, Show);
}
BENCHMARK(BM_Show_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Scroll_Grid(benchmark::State& state)
{
    std::unique_ptr<TDataGrid> grid = MakeGrid(Data().source);
    Show(*grid);
    for (auto _ : state)
        ScrollThrough(*grid->TableView(), grid->TableView()->verticalScrollBar());
}
BENCHMARK(BM_Scroll_Grid)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Scroll_Plain(benchmark::State& state)
{
    std::unique_ptr<QTableView> view = MakePlain(Data().light.get());
    Show(*view);
    for (auto _ : state)
        ScrollThrough(*view, view->verticalScrollBar());
}
BENCHMARK(BM_Scroll_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Each run sorts by a text column, turning the direction, and paints.
void BM_Sort_Grid(benchmark::State& state)
{
    std::unique_ptr<TDataGrid> grid = MakeGrid(Data().source);
    Show(*grid);
    bool ascending = true;
    for (auto _ : state) {
        grid->SetSortFields(
            {{ColumnName(9), ascending ? TGridSortOrder::Ascending : TGridSortOrder::Descending}});
        grid->TableView()->viewport()->repaint();
        ascending = !ascending;
    }
    grid->SetSortFields({});
    Data().dataSet->SetSort(QString());
}
BENCHMARK(BM_Sort_Grid)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Sort_Plain(benchmark::State& state)
{
    std::unique_ptr<QTableView> view = MakePlain(Data().light.get());
    Show(*view);
    bool ascending = true;
    for (auto _ : state) {
        view->sortByColumn(9, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        view->viewport()->repaint();
        ascending = !ascending;
    }
}
BENCHMARK(BM_Sort_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Each run shows the rows of one city and then all rows again.
void BM_Filter_Grid(benchmark::State& state)
{
    std::unique_ptr<TDataGrid> grid = MakeGrid(Data().source);
    Show(*grid);
    TDataSet& dataSet = *Data().dataSet;
    dataSet.SetFilter(ColumnName(8) + QStringLiteral(" = 'Rome'"));
    for (auto _ : state) {
        dataSet.SetFiltered(true);
        grid->TableView()->viewport()->repaint();
        dataSet.SetFiltered(false);
        grid->TableView()->viewport()->repaint();
    }
}
BENCHMARK(BM_Filter_Grid)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Filter_Plain(benchmark::State& state)
{
    TLightTableModel& model = *Data().light;
    std::unique_ptr<QTableView> view = MakePlain(&model);
    Show(*view);
    for (auto _ : state) {
        model.SetFilter(8, QStringLiteral("Rome"));
        view->viewport()->repaint();
        model.SetFilter(8, QString());
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_Filter_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Heap taken by showing a view over rows already in memory.
template <typename MakeView> double ViewHeapBytes(MakeView make)
{
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto view = make();
    Show(*view);
    const size_t after = mallinfo2().uordblks;
    return static_cast<double>(after) - static_cast<double>(before);
}

void BM_Memory(benchmark::State& state)
{
    const std::unique_ptr<TDataSet> small = MakeDataSet(kSmallRows);
    TDataSource smallSource;
    smallSource.SetDataSet(small.get());
    const std::unique_ptr<TLightTableModel> smallLight = MakeLightModel(kSmallRows);
    for (auto _ : state) {
        state.counters["grid_small"] = ViewHeapBytes([&] { return MakeGrid(smallSource); });
        state.counters["grid_large"] = ViewHeapBytes([&] { return MakeGrid(Data().source); });
        state.counters["plain_small"] = ViewHeapBytes([&] { return MakePlain(smallLight.get()); });
        state.counters["plain_large"] = ViewHeapBytes([&] { return MakePlain(Data().light.get()); });
    }
}
BENCHMARK(BM_Memory)->Iterations(1)->Repetitions(5);

// The card view, alone over a model of its own, against a plain QListView laying out the same
// rows as cards of the same size over the light model, painted with the same lines by a plain
// delegate. Cards scroll sideways, as they do by default; the title is the first column and the
// other eleven are lines of the card.
std::unique_ptr<TGridCardView> MakeCards(TDataSource& source)
{
    auto view = std::make_unique<TGridCardView>();
    auto* model = new TDataSetModel(view.get());
    model->SetColumns(Columns());
    model->SetDataSource(&source);
    view->SetDataSetModel(model);
    std::vector<int> lines;
    for (int column = 1; column < kColumns; ++column)
        lines.push_back(column);
    view->SetCardColumns(std::move(lines), 0);
    return view;
}

QSize CardCell()
{
    static const QSize cell = MakeCards(Data().source)->CardSize() + QSize(6, 6);
    return cell;
}

// The plain side paints what a card shows, as a straightforward delegate would: a framed card, the
// first column in bold on a title bar, then each other column's header and value on a line of its
// own, each cut to its width.
class TPlainCardDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return CardCell(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QAbstractItemModel& model = *index.model();
        const QRect card = option.rect.adjusted(2, 2, -4, -4);
        const int line = option.fontMetrics.height() + 2;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->setBrush(option.palette.color(QPalette::Base));
        painter->drawRect(card);
        QRect lineRect(card.left() + 3, card.top() + 3, card.width() - 6, line);
        painter->fillRect(lineRect, option.palette.color(QPalette::Button));
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(bold).elidedText(
                model.index(index.row(), 0).data().toString(), Qt::ElideRight, lineRect.width()));
        painter->setFont(option.font);
        const int captionWidth = lineRect.width() / 3;
        for (int column = 1; column < kColumns; ++column) {
            lineRect.translate(0, line);
            const QRect caption(lineRect.left(), lineRect.top(), captionWidth, line);
            const QRect value(caption.right() + 1, lineRect.top(), lineRect.width() - captionWidth, line);
            painter->setPen(option.palette.color(QPalette::PlaceholderText));
            painter->drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(
                    model.headerData(column, Qt::Horizontal).toString(), Qt::ElideRight, caption.width()));
            painter->setPen(option.palette.color(QPalette::Text));
            painter->drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                option.fontMetrics.elidedText(
                    displayText(model.index(index.row(), column).data(), option.locale), Qt::ElideRight,
                    value.width()));
        }
        painter->restore();
    }
};

std::unique_ptr<QListView> MakePlainCards(QAbstractItemModel* model)
{
    auto view = std::make_unique<QListView>();
    view->setItemDelegate(new TPlainCardDelegate(view.get()));
    view->setModel(model);
    view->setFlow(QListView::TopToBottom);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setGridSize(CardCell());
    return view;
}

// Shown, and laid out far enough that the last card has its place.
void ShowCards(QAbstractItemView& view)
{
    Show(view);
    const QModelIndex last = view.model()->index(view.model()->rowCount() - 1, 0);
    for (int round = 0; round < 100000 && view.visualRect(last).isEmpty(); ++round)
        QApplication::processEvents();
}

void BM_Show_Card(benchmark::State& state)
{
    TimeShows(
        state, [] { return MakeCards(Data().source); }, ShowCards);
}
BENCHMARK(BM_Show_Card)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Show_CardPlain(benchmark::State& state)
{
    TimeShows(
        state, [] { return MakePlainCards(Data().light.get()); }, ShowCards);
}
BENCHMARK(BM_Show_CardPlain)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Scroll_Card(benchmark::State& state)
{
    std::unique_ptr<TGridCardView> view = MakeCards(Data().source);
    ShowCards(*view);
    for (auto _ : state)
        ScrollThrough(*view, view->horizontalScrollBar());
}
BENCHMARK(BM_Scroll_Card)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_Scroll_CardPlain(benchmark::State& state)
{
    std::unique_ptr<QListView> view = MakePlainCards(Data().light.get());
    ShowCards(*view);
    for (auto _ : state)
        ScrollThrough(*view, view->horizontalScrollBar());
}
BENCHMARK(BM_Scroll_CardPlain)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_CardMemory(benchmark::State& state)
{
    const std::unique_ptr<TDataSet> small = MakeDataSet(kSmallRows);
    TDataSource smallSource;
    smallSource.SetDataSet(small.get());
    const std::unique_ptr<TLightTableModel> smallLight = MakeLightModel(kSmallRows);
    // Laid out before the heap is measured again.
    const auto laidOut = [](auto view) {
        ShowCards(*view);
        return view;
    };
    for (auto _ : state) {
        state.counters["card_small"] = ViewHeapBytes([&] { return laidOut(MakeCards(smallSource)); });
        state.counters["card_large"] = ViewHeapBytes([&] { return laidOut(MakeCards(Data().source)); });
        state.counters["plain_small"]
            = ViewHeapBytes([&] { return laidOut(MakePlainCards(smallLight.get())); });
        state.counters["plain_large"]
            = ViewHeapBytes([&] { return laidOut(MakePlainCards(Data().light.get())); });
    }
}
BENCHMARK(BM_CardMemory)->Iterations(1)->Repetitions(5);

// The goal of each comparison of a view against its plain counterpart; 0 where the two do different work.
struct TTopicGoal {
    const char* topic;
    double atMost;
};

// Prints the medians of each topic's view and plain side, and the ratio against its goal.
void PrintTopics(const TMedianReporter& results, const char* view, const char* plain,
    std::initializer_list<TTopicGoal> topics)
{
    for (const TTopicGoal& goal : topics) {
        const std::string oursName = std::string("BM_") + goal.topic + "_" + view;
        const std::string theirsName = std::string("BM_") + goal.topic + "_" + plain;
        const double ours = results.Time(oursName);
        const double theirs = results.Time(theirsName);
        if (ours == 0 || theirs == 0)
            continue;
        std::printf("  %-7s %s %9.2f ms  plain %9.2f ms\n", goal.topic, view, ours, theirs);
        if (goal.atMost > 0)
            PrintGoal((std::string(view) + " " + goal.topic + " against the plain view").c_str(),
                results.Ratio(oursName, theirsName), goal.atMost);
    }
}

// Prints the heap a view takes at both row counts and how it grows: the view's own memory should not
// follow the rows.
void PrintViewMemory(const TMedianReporter& results, const char* benchmark, const std::string& view)
{
    if (!results.Has(benchmark))
        return;
    const auto bytes = [&](const std::string& side, const char* size) {
        return results.Counter(benchmark, side + "_" + size);
    };
    // What each further row costs the view: the growth between the two sizes per row.
    const auto perRow = [&](const std::string& side) {
        return (bytes(side, "large") - bytes(side, "small")) / (kRows - kSmallRows);
    };
    std::printf(
        "  Memory of the view: %s %.0f KiB at %d rows, %.0f KiB at %d rows; plain %.0f KiB and %.0f KiB\n"
        "  Memory per row: %s %.1f bytes, plain %.1f bytes\n",
        view.c_str(), bytes(view, "small") / 1024, kSmallRows, bytes(view, "large") / 1024, kRows,
        bytes("plain", "small") / 1024, bytes("plain", "large") / 1024, view.c_str(), perRow(view),
        perRow("plain"));
    PrintGoal(
        (view + " view's memory at " + std::to_string(kRows) + " rows against " + std::to_string(kSmallRows))
            .c_str(),
        bytes(view, "large") / bytes(view, "small"), kViewMemoryGoal);
}

void PrintRatios(const TMedianReporter& results)
{
    std::printf("\nData grid against a plain QTableView over a light model, %d rows x %d columns:\n", kRows,
        kColumns);
    PrintTopics(
        results, "Grid", "Plain", {{"Show", 1}, {"Scroll", 1}, {"Sort", kSortGoal}, {"Filter", kFilterGoal}});
    PrintViewMemory(results, "BM_Memory", "grid");
    std::printf(
        "\nCard view against a plain QListView over a light model, %d rows x %d columns:\n", kRows, kColumns);
    // A card paints a line per column where a plain item paints one, so scrolling has room to spare.
    PrintTopics(results, "Card", "CardPlain", {{"Show", 1}, {"Scroll", 1.5}});
    PrintViewMemory(results, "BM_CardMemory", "card");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The repetitions of the grid and of the plain view take turns.
    InitializeInterleaved(argc, argv);
    Data();
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    // The shared rows and models would be destroyed after the application object: the program ends here.
    std::fflush(stdout);
    std::_Exit(0);
}
