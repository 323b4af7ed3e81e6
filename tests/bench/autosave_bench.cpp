// Project loads and CSV exports of 100,000 rows, and the autosave of a growing result grid during a search
// run: what the window's thread spends per product, the old way (the whole grid written and synced after
// every product) and through the background writer (a snapshot when a write starts, nothing in between). Run
// a Release build.
#include "grids/AutosaveWriter.h"
#include "grids/GridExports.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

#include "support/EventLoopGapProbe.h"
#include "support/TestRunControl.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int kCols = 29;

// A product row of about the size the search engines write (1.2 kB of text).
void addProduct(GridModel& grid, int n, int cols = kCols)
{
    const int row = grid.addRow();
    const QString id = QString::number(1005000000000000ull + quint64(n) * 7919);
    const QString link = QStringLiteral("https://www.aliexpress.com/item/") + id + QStringLiteral(".html");
    std::vector<QString> texts(size_t(qMax(cols, 4)));
    texts[0] = QStringLiteral("<Z>pImage:https://ae01.alicdn.com/kf/S%1.jpg|pLink:").arg(n) + link +
               QStringLiteral("|pId:") + id +
               QStringLiteral(
                   "|pAllImages:https://ae01.alicdn.com/kf/A%1.jpg,https://ae01.alicdn.com/kf/B%1.jpg,|</Z>")
                   .arg(n);
    texts[1] = QStringLiteral("wireless earbuds");
    texts[2] = QStringLiteral("Wireless Bluetooth Earbuds Mini Portable Charger Case Phone Holder %1").arg(n);
    texts[3] = QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + id + QStringLiteral("</a>");
    for (int c = 4; c < cols; ++c)
        texts[size_t(c)] = c % 3 ? QStringLiteral("not-extracted") : QStringLiteral("US $%1.99").arg(n % 97);
    std::vector<GridCellWrite> writes;
    for (int c = 0; c < cols; ++c)
        writes.push_back({c, texts[size_t(c)]});
    grid.setRowCells(row, writes);
}

std::unique_ptr<GridModel> gridOf(int rows, int cols = kCols)
{
    auto grid = std::make_unique<GridModel>();
    grid->setColumnCount(cols);
    grid->setRowCount(1);
    grid->beginUpdate();
    for (int r = 1; r <= rows; ++r)
        addProduct(*grid, r, cols);
    grid->endUpdate();
    return grid;
}

// The old autosave: the whole grid built and written (temporary file, sync, rename) per product.
void BM_WholeFilePerProduct(benchmark::State& state)
{
    auto grid = gridOf(int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("product-search-autosave.plpf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(GridTextFile::saveToFile(*grid, file));
}

// The window thread's share of a write that starts: the snapshot of every row.
void BM_SnapshotOnWriteStart(benchmark::State& state)
{
    auto grid = gridOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(grid->snapshot(true));
}

// A 600-product run at the given grid size, products arriving every 50 ms (a fast search page):
// the window thread's time in the autosave requests, per product on average, and the longest.
void BM_RunOf600Products(benchmark::State& state)
{
    auto grid = gridOf(int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("product-search-autosave.plpf"));
    double totalMs = 0;
    double longestMs = 0;
    int writes = 0;
    for (auto _ : state) {
        AutosaveWriter writer(2000);
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < 600; ++i) {
            addProduct(*grid, 1000000 + i);
            QElapsedTimer t;
            t.start();
            writer.request(*grid, file);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            totalMs += ms;
            longestMs = qMax(longestMs, ms);
            // The page time between products, with the window's events running.
            QElapsedTimer page;
            page.start();
            while (page.elapsed() < 50)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        writer.flush();
        writes += writer.writesStarted();
        state.counters["run_s"] = double(wall.elapsed()) / 1000.0;
    }
    state.counters["ms_per_product"] = totalMs / (600.0 * double(state.iterations()));
    state.counters["longest_ms"] = longestMs;
    state.counters["writes_per_run"] = double(writes) / double(state.iterations());
}
// The end of a run with autosave: a write in flight and a newer request waiting. The window
// thread's longest stall while the run waits for both (the writes themselves run on a worker).
void BM_RunEndFlush(benchmark::State& state)
{
    auto grid = gridOf(int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("product-search-autosave.plpf"));
    double longestGap = 0;
    for (auto _ : state) {
        AutosaveWriter writer(2000);
        writer.request(*grid, file);
        addProduct(*grid, 2000000);
        writer.request(*grid, file);
        EventLoopGapProbe probe;
        probe.start();
        benchmark::DoNotOptimize(writer.flush());
        longestGap = qMax(longestGap, probe.longestGapMs());
    }
    state.counters["longest_gap_ms"] = longestGap;
}
// "Load project file" of a 100,000-row project into an empty tab (progress every 10,000 rows).
void BM_LoadProject100k(benchmark::State& state)
{
    auto source = gridOf(100000);
    source->setCell(1, 0, QStringLiteral("Search Phrase"));
    source->setCell(2, 0, QStringLiteral("Title"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.plpf"));
    SaveProjectFile(*source, file);
    int statuses = 0;
    std::unique_ptr<GridModel> tab, temp;
    for (auto _ : state) {
        state.PauseTiming();
        tab = std::make_unique<GridModel>();
        tab->setName(QStringLiteral("KSGrid"));
        tab->setColumnCount(kCols);
        tab->setRowCount(2);
        temp = std::make_unique<GridModel>(1, 1);
        RunReporter reporter;
        reporter.status = [&statuses](const QString&) { ++statuses; };
        state.ResumeTiming();
        LoadProjectFiles(*tab, *temp, ProjectRulesFor(tab->name()), {file}, reporter, testRunControl());
    }
    state.counters["status_updates"] = double(statuses) / double(state.iterations());
}

// The window thread's share of "Load project file" of 100,000 rows into a 29-column tab, from a
// file of range(0) columns: the rows read on a worker are handed to the tab, the load's grid
// emptied, and the tab's autosave snapshot taken. Each iteration reads the file afresh.
void BM_ProjectHandOver100k(benchmark::State& state)
{
    const int fileCols = int(state.range(0));
    auto source = gridOf(100000, fileCols);
    source->setCell(2, 0, QStringLiteral("Title"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.plpf"));
    SaveProjectFile(*source, file);
    source.reset();
    double longestMs = 0;
    double snapshotMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto tab = std::make_unique<GridModel>();
        tab->setName(QStringLiteral("KSGrid"));
        tab->setColumnCount(kCols);
        tab->setRowCount(2);
        auto rows = std::make_unique<GridModel>(1, 1);
        ProjectTabRules rules = ProjectRulesFor(tab->name());
        rules.tabColumns = tab->columnCount();
        ReadProjectFileRows(*rows, file, rules, RunReporter(), [] { return false; });
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        AppendProjectRows(*tab, *rows);
        rows->clear();
        const double handOverMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        benchmark::DoNotOptimize(tab->snapshot(true));
        const double snapMs = double(t.nsecsElapsed()) / 1e6;
        longestMs = qMax(longestMs, handOverMs + snapMs);
        snapshotMs = qMax(snapshotMs, snapMs);
        state.PauseTiming();
        tab.reset();
        rows.reset();
        state.ResumeTiming();
    }
    state.counters["longest_ms"] = longestMs;
    state.counters["snapshot_ms"] = snapshotMs;
}

// "Save to CSV" of 100,000 product rows (the bytes; the atomic write is the same as any file's).
void BM_CsvExport100k(benchmark::State& state)
{
    auto grid = gridOf(100000);
    grid->setCell(1, 0, QStringLiteral("Search Phrase"));
    grid->setCell(2, 0, QStringLiteral("Title"));
    grid->setCell(3, 0, QStringLiteral("Product ID"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductGridCsv(*grid, true));
}
} // namespace

BENCHMARK(BM_LoadProject100k)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectHandOver100k)
    ->Arg(29)
    ->Arg(31)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CsvExport100k)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeFilePerProduct)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SnapshotOnWriteStart)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunEndFlush)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RunOf600Products)->Arg(50000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
