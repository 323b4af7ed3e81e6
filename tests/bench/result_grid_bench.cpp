// The result-grid routines on a Best Sellers grid of 100,000 products: title-click sorts with the
// result grids' compare (a number column and a text column), duplicate removal, and deleting the
// ticked rows when the ticks are scattered. Run a Release build.
#include "base/settings/DefaultTables.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "platform/core/GridModel.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Data rows are numbered 1 to kRows; setRowCount(kRows + 1) gives room for them, and the fill loop
// never writes row 0.
constexpr int kRows = 100000;
constexpr int kTitle = 1;
constexpr int kId = 2;
constexpr int kPrice = 6;

// Sixteen words; each title joins six picked at random, so titles share words and the title sort
// meets many equal leading words.
const char* const kWords[] = {"Wireless", "bluetooth", "earbuds",  "Lamp", "led",     "kitchen",
                              "silicone", "mini",      "portable", "USB",  "charger", "case",
                              "phone",    "holder",    "car",      "women"};

// Rows as the engines write them; every tenth product appears twice, every hundredth is ticked.
std::unique_ptr<GridModel> makeGrid()
{
    auto grid = std::make_unique<GridModel>();
    grid->setName(QStringLiteral("DataGrid"));
    DoSetGrid(*grid, GridLayoutItems(grid->name()));
    // Fixed seed: every run builds the same titles, price kinds and prices, so timings compare
    // across runs.
    QRandomGenerator rnd(7);
    grid->beginUpdate();
    grid->setRowCount(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        // Every tenth row reuses the number of the row five above it: row 10 gets n = 5 like row
        // 5, so 10,000 rows repeat an earlier id. Row 1 gives 1005000000007919.
        const quint64 n = r % 10 == 0 ? quint64(r - 5) : quint64(r);
        const QString id = QString::number(1005000000000000ull + n * 7919);
        grid->setCell(0, r,
                      QStringLiteral("<Z>pLink:https://www.aliexpress.com/item/%1.html|pId:%1|</Z>").arg(id));
        QString title;
        for (int w = 0; w < 6; ++w)
            title += QLatin1String(kWords[rnd.bounded(int(std::size(kWords)))]) + QLatin1Char(' ');
        grid->setCell(kTitle, r, title.trimmed());
        grid->setCell(kId, r,
                      QStringLiteral("<a href=\"https://www.aliexpress.com/item/%1.html\">%1</a>").arg(id));
        // Price cell shapes: kind 0 (one in 20) a not-extracted marker, 1 an empty cell, 2 a range
        // whose top is 1.5 times the price, e.g. "US $10.50 - 15.75", otherwise a single price.
        const int kind = rnd.bounded(20);
        // bounded(20000) gives 0 to 19999 hundredths, so prices run from 0.50 to 200.49.
        const double price = 0.5 + rnd.bounded(20000) / 100.0;
        grid->setCell(kPrice, r,
                      kind == 0   ? QStringLiteral("not-extracted")
                      : kind == 1 ? QString()
                      : kind == 2
                          ? QStringLiteral("US $%1 - %2").arg(price, 0, 'f', 2).arg(price * 1.5, 0, 'f', 2)
                          : QStringLiteral("US $%1").arg(price, 0, 'f', 2));
        // Ticked only when r divides by 100: rows 100, 200, … 100000, so 1,000 ticks spread over
        // the grid.
        grid->addCheckBox(r, r % 100 == 0);
    }
    grid->endUpdate();
    return grid;
}

void sortBy(benchmark::State& state, int col)
{
    // Built once; each iteration sorts the same grid in place.
    auto grid = makeGrid();
    SortDirection dir = sdAscending;
    for (auto _ : state) {
        grid->setSortIndexes({SortIndex{col, dir}});
        grid->sortByIndexes();
        // Alternating the direction means each iteration asks for the reverse of the order the
        // previous one requested.
        dir = dir == sdAscending ? sdDescending : sdAscending;
    }
}

void BM_SortByPrice(benchmark::State& state)
{
    sortBy(state, kPrice);
}
void BM_SortByTitle(benchmark::State& state)
{
    sortBy(state, kTitle);
}

void BM_RemoveDuplicates(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration changes the grid, so a fresh one is built with the timer paused.
        state.PauseTiming();
        auto grid = makeGrid();
        state.ResumeTiming();
        // Keyed on column kId, whose text is the same in both rows of each repeated pair made in
        // makeGrid.
        RemoveGridDuplicates(*grid, {}, kId);
    }
}

void BM_DeleteScatteredTickedRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = makeGrid();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            DeleteGridRows(*grid, QStringLiteral("Product ID"), QStringLiteral("SELECTED")));
    }
}
} // namespace

BENCHMARK(BM_SortByPrice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByTitle)->Unit(benchmark::kMillisecond);
// Three iterations only, as each also rebuilds 100,000 rows while paused.
BENCHMARK(BM_RemoveDuplicates)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DeleteScatteredTickedRows)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Filled once, before any benchmark builds a grid.
    FillDefaultTables();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
