// The row commands on a Product Search grid of 100,000 products: deleting 50,000 scattered ticked
// rows, removing duplicates in the model, sending 10,000 ticked rows to a group and building the
// clipboard text of every row. Run a Release build.
#include "base/settings/DefaultTables.h"
#include "grids/FavoriteGroups.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "grids/RowCommands.h"
#include "platform/core/GridModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kRows = 100000;

// Rows as the engines write them; every tenth product appears twice. tickEvery: every n-th row
// ticked (0: none).
std::unique_ptr<GridModel> makeGrid(int tickEvery)
{
    auto grid = std::make_unique<GridModel>();
    grid->setName(QStringLiteral("KSGrid"));
    DoSetGrid(*grid, GridLayoutItems(grid->name()));
    // Columns are found by title in the layout just applied, so the fill follows whatever
    // positions that layout gives.
    const int phrase = GetColIndex(*grid, QStringLiteral("Search Phrase"));
    const int title = GetColIndex(*grid, QStringLiteral("Title"));
    const int idCol = GetColIndex(*grid, QStringLiteral("Product ID"));
    const int price = GetColIndex(*grid, QStringLiteral("Price"));
    const int store = GetColIndex(*grid, QStringLiteral("Store"));
    QRandomGenerator rnd(7);
    grid->beginUpdate();
    grid->setRowCount(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        // Row 10 reuses row 5's number and so its id; every tenth row repeats an earlier one,
        // 10,000 in all.
        const quint64 n = r % 10 == 0 ? quint64(r - 5) : quint64(r);
        const QString id = QString::number(1005000000000000ull + n * 7919);
        grid->setCell(0, r,
                      QStringLiteral("<Z>pLink:https://www.aliexpress.com/item/%1.html|pId:%1|</Z>").arg(id));
        // All rows share one search phrase; titles differ only by a number from 0 to 999.
        grid->setCell(phrase, r, QStringLiteral("desk lamp"));
        grid->setCell(title, r,
                      QStringLiteral("Wireless desk lamp %1 with USB charger").arg(rnd.bounded(1000)));
        grid->setCell(idCol, r,
                      QStringLiteral("<a href=\"https://www.aliexpress.com/item/%1.html\">%1</a>").arg(id));
        grid->setCell(price, r, QStringLiteral("US $%1").arg(0.5 + rnd.bounded(20000) / 100.0, 0, 'f', 2));
        // Store names repeat every 500 rows.
        grid->setCell(store, r, QStringLiteral("<a href=\"https://shop\">Store %1</a>").arg(r % 500));
        // tickEvery 2 ticks the 50,000 even rows, 10 ticks 10,000 rows, 0 none; the tickEvery > 0
        // test comes first so r % 0 is never evaluated.
        grid->addCheckBox(r, tickEvery > 0 && r % tickEvery == 0);
    }
    grid->endUpdate();
    return grid;
}

void BM_DeleteHalfTheRowsScattered(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Every other row ticked, so no two ticked rows are adjacent; the grid is rebuilt untimed
        // because deleting changes it.
        auto grid = makeGrid(2);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            DeleteGridRows(*grid, QStringLiteral("Product ID"), QStringLiteral("SELECTED")));
    }
}

void BM_RemoveDuplicateRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // No ticks; rebuilt untimed each iteration because removal changes the grid.
        auto grid = makeGrid(0);
        state.ResumeTiming();
        RemoveDuplicateRows(*grid, {}, GetColIndex(*grid, QStringLiteral("Product ID")));
    }
}

void BM_SendTenThousandRowsToAGroup(benchmark::State& state)
{
    QTemporaryDir dir;
    FavoritePlaces places;
    // FavsDir ends with '/' because the groups file path is formed by appending a name to it.
    places.FavsDir = dir.path() + QLatin1Char('/');
    places.GroupsFile = places.FavsDir + QStringLiteral("groups.plgf");
    // Built once with every tenth row ticked, 10,000 rows in all.
    auto grid = makeGrid(10);
    for (auto _ : state) {
        // Fresh favourites and groups grids and one Desk Lamps group are made untimed each
        // iteration, and that group's file is deleted, so each timed send starts without it.
        state.PauseTiming();
        GridModel favs(1, 0);
        favs.setName(QStringLiteral("FavsGrid"));
        DoSetGrid(favs, GridLayoutItems(favs.name()));
        GridModel groups(1, 0);
        SetGroupsGrid(groups);
        AddGroup(places, groups, QStringLiteral("Desk Lamps"));
        QFile::remove(GroupFileName(places, QStringLiteral("Desk Lamps")));
        state.ResumeTiming();
        SendToGroups(places, *grid, favs, groups, {1});
    }
}

void BM_CopyAllRows(benchmark::State& state)
{
    // One grid built outside the loop serves every iteration.
    auto grid = makeGrid(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(GridCopyText(*grid, QStringLiteral("ALL"), QStringLiteral("ROWS")));
}
} // namespace

// Three iterations each; two of these benchmarks rebuild 100,000 rows untimed per iteration.
BENCHMARK(BM_DeleteHalfTheRowsScattered)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemoveDuplicateRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SendTenThousandRowsToAGroup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);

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
