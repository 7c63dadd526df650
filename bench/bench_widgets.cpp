// The data grid over 100,000 rows x 12 columns of a data set, against a plain QTableView over a
// QStandardItemModel holding the same values: show, scroll from top to bottom, sort by a column,
// filter on a column, and the heap the view itself takes at 1,000 and at 100,000 rows. The ratios
// of the medians of five repetitions are printed at the end (targets: show and scroll at most 1,
// the grid's memory the same at both row counts).
#include "DataGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "GridCardView.h"
#include "GridTableView.h"
#include "MedianReporter.h"
#include "RowStore.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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

std::unique_ptr<QStandardItemModel> MakeStandardModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, kColumns);
    quint32 seed = 7;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QStandardItem;
            item->setData(Cell(row, column, seed), Qt::DisplayRole);
            model->setItem(row, column, item);
        }
    }
    for (int column = 0; column < kColumns; ++column)
        model->setHeaderData(column, Qt::Horizontal, ColumnName(column));
    return model;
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
    std::unique_ptr<QStandardItemModel> standard = MakeStandardModel(kRows);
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
BENCHMARK(BM_Show_Grid)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_Show_Plain(benchmark::State& state)
{
    TimeShows(
        state, [] { return MakePlain(Data().standard.get()); }, Show);
}
BENCHMARK(BM_Show_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_Scroll_Grid(benchmark::State& state)
{
    std::unique_ptr<TDataGrid> grid = MakeGrid(Data().source);
    Show(*grid);
    for (auto _ : state)
        ScrollThrough(*grid->TableView(), grid->TableView()->verticalScrollBar());
}
BENCHMARK(BM_Scroll_Grid)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_Scroll_Plain(benchmark::State& state)
{
    std::unique_ptr<QTableView> view = MakePlain(Data().standard.get());
    Show(*view);
    for (auto _ : state)
        ScrollThrough(*view, view->verticalScrollBar());
}
BENCHMARK(BM_Scroll_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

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
BENCHMARK(BM_Sort_Grid)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_Sort_Plain(benchmark::State& state)
{
    std::unique_ptr<QTableView> view = MakePlain(Data().standard.get());
    Show(*view);
    bool ascending = true;
    for (auto _ : state) {
        view->sortByColumn(9, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        view->viewport()->repaint();
        ascending = !ascending;
    }
}
BENCHMARK(BM_Sort_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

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
BENCHMARK(BM_Filter_Grid)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_Filter_Plain(benchmark::State& state)
{
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(Data().standard.get());
    proxy.setFilterKeyColumn(8);
    std::unique_ptr<QTableView> view = MakePlain(&proxy);
    Show(*view);
    for (auto _ : state) {
        proxy.setFilterFixedString(QStringLiteral("Rome"));
        view->viewport()->repaint();
        proxy.setFilterFixedString(QString());
        view->viewport()->repaint();
    }
}
BENCHMARK(BM_Filter_Plain)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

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
    const std::unique_ptr<QStandardItemModel> smallStandard = MakeStandardModel(kSmallRows);
    for (auto _ : state) {
        state.counters["grid_small"] = ViewHeapBytes([&] { return MakeGrid(smallSource); });
        state.counters["grid_large"] = ViewHeapBytes([&] { return MakeGrid(Data().source); });
        state.counters["plain_small"] = ViewHeapBytes([&] { return MakePlain(smallStandard.get()); });
        state.counters["plain_large"] = ViewHeapBytes([&] { return MakePlain(Data().standard.get()); });
    }
}
BENCHMARK(BM_Memory)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly(true);

// The card view, alone over a model of its own, against a plain QListView laying out the same
// rows as cards of the same size over the standard model, painted with the same lines by a plain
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
BENCHMARK(BM_Show_Card)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_Show_CardPlain(benchmark::State& state)
{
    TimeShows(
        state, [] { return MakePlainCards(Data().standard.get()); }, ShowCards);
}
BENCHMARK(BM_Show_CardPlain)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_Scroll_Card(benchmark::State& state)
{
    std::unique_ptr<TGridCardView> view = MakeCards(Data().source);
    ShowCards(*view);
    for (auto _ : state)
        ScrollThrough(*view, view->horizontalScrollBar());
}
BENCHMARK(BM_Scroll_Card)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_Scroll_CardPlain(benchmark::State& state)
{
    std::unique_ptr<QListView> view = MakePlainCards(Data().standard.get());
    ShowCards(*view);
    for (auto _ : state)
        ScrollThrough(*view, view->horizontalScrollBar());
}
BENCHMARK(BM_Scroll_CardPlain)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_CardMemory(benchmark::State& state)
{
    const std::unique_ptr<TDataSet> small = MakeDataSet(kSmallRows);
    TDataSource smallSource;
    smallSource.SetDataSet(small.get());
    const std::unique_ptr<QStandardItemModel> smallStandard = MakeStandardModel(kSmallRows);
    // Laid out before the heap is measured again.
    const auto laidOut = [](auto view) {
        ShowCards(*view);
        return view;
    };
    for (auto _ : state) {
        state.counters["card_small"] = ViewHeapBytes([&] { return laidOut(MakeCards(smallSource)); });
        state.counters["card_large"] = ViewHeapBytes([&] { return laidOut(MakeCards(Data().source)); });
        state.counters["plain_small"]
            = ViewHeapBytes([&] { return laidOut(MakePlainCards(smallStandard.get())); });
        state.counters["plain_large"]
            = ViewHeapBytes([&] { return laidOut(MakePlainCards(Data().standard.get())); });
    }
}
BENCHMARK(BM_CardMemory)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly(true);

void PrintCardRatios(const TMedianReporter& results)
{
    std::printf("\nCard view against a plain QListView over a QStandardItemModel, %d rows x %d columns:\n",
        kRows, kColumns);
    for (const char* topic : {"Show", "Scroll"}) {
        const double cards = results.Time(std::string("BM_") + topic + "_Card");
        const double plain = results.Time(std::string("BM_") + topic + "_CardPlain");
        if (cards == 0 || plain == 0)
            continue;
        // A card paints a line per column where a plain item paints one, so only showing compares.
        std::printf("  %-7s cards %9.2f ms  plain %9.2f ms  ratio %5.2f  %s\n", topic, cards, plain,
            cards / plain, std::string(topic) == "Show" ? "(target <= 1)" : "(target <= 1.5)");
    }
    if (!results.Has("BM_CardMemory"))
        return;
    const auto bytes = [&](const std::string& view, const char* size) {
        return results.Counter("BM_CardMemory", view + "_" + size);
    };
    const auto perRow = [&](const std::string& view) {
        return (bytes(view, "large") - bytes(view, "small")) / (kRows - kSmallRows);
    };
    std::printf(
        "  Memory of the view: cards %.0f KiB at %d rows, %.0f KiB at %d rows (ratio %.2f, target ~1);"
        " plain %.0f KiB and %.0f KiB\n"
        "  Memory per row: cards %.1f bytes, plain %.1f bytes\n",
        bytes("card", "small") / 1024, kSmallRows, bytes("card", "large") / 1024, kRows,
        bytes("card", "large") / bytes("card", "small"), bytes("plain", "small") / 1024,
        bytes("plain", "large") / 1024, perRow("card"), perRow("plain"));
}

void PrintRatios(const TMedianReporter& results)
{
    std::printf("\nData grid against a plain QTableView over a QStandardItemModel, %d rows x %d columns:\n",
        kRows, kColumns);
    for (const char* topic : {"Show", "Scroll", "Sort", "Filter"}) {
        const double grid = results.Time(std::string("BM_") + topic + "_Grid");
        const double plain = results.Time(std::string("BM_") + topic + "_Plain");
        if (grid == 0 || plain == 0)
            continue;
        const bool targeted = std::string(topic) == "Show" || std::string(topic) == "Scroll";
        std::printf("  %-7s grid %9.2f ms  plain %9.2f ms  ratio %5.2f%s\n", topic, grid, plain, grid / plain,
            targeted ? "  (target <= 1)" : "");
    }
    if (!results.Has("BM_Memory"))
        return;
    const auto bytes = [&](const std::string& view, const char* size) {
        return results.Counter("BM_Memory", view + "_" + size);
    };
    // What each further row costs the view: the growth between the two sizes per row.
    const auto perRow = [&](const std::string& view) {
        return (bytes(view, "large") - bytes(view, "small")) / (kRows - kSmallRows);
    };
    std::printf("  Memory of the view: grid %.0f KiB at %d rows, %.0f KiB at %d rows (ratio %.2f, target ~1);"
                " plain %.0f KiB and %.0f KiB\n"
                "  Memory per row: grid %.1f bytes, plain %.1f bytes\n",
        bytes("grid", "small") / 1024, kSmallRows, bytes("grid", "large") / 1024, kRows,
        bytes("grid", "large") / bytes("grid", "small"), bytes("plain", "small") / 1024,
        bytes("plain", "large") / 1024, perRow("grid"), perRow("plain"));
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
    PrintCardRatios(reporter);
    benchmark::Shutdown();
    // Freeing the plain model's 1.2 million items one by one takes minutes: the program ends here.
    std::fflush(stdout);
    std::_Exit(0);
}
