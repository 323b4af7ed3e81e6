// Grid files whose count claims far more rows than the file holds: the load's time and the memory
// the loaded grid holds, against the claim and against the rows the file names. Loaded by the
// grid text file's reader and by the project reader of the result tabs (which readies every
// row). Run a Release build.
#include "base/desktop/RunReporter.h"
#include "base/settings/DefaultTables.h"
#include "grids/ProjectFiles.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "platform/core/SaveFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// A Product Search project of 31 columns: line 1 with the claim, the widths, then `named` rows
// of three cells each.
QByteArray claimingFile(int claim, int named)
{
    constexpr int kCols = 31;
    QString text = QStringLiteral("\uFEFF%1,%2\n").arg(kCols).arg(claim);
    for (int c = 0; c < kCols; ++c)
        text += QStringLiteral("cw %1,100\n").arg(c);
    for (int r = 1; r <= named; ++r) {
        text += QStringLiteral("0,%1,<Z>pId:%1|</Z>\n").arg(r);
        text += QStringLiteral("1,%1,phrase\n").arg(r);
        text += QStringLiteral("2,%1,Item %1\n").arg(r);
    }
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The heap in use, mapped blocks included.
double heapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

void setCounters(benchmark::State& state, const QByteArray& file, double held, int rows)
{
    state.counters["file_bytes"] = double(file.size());
    state.counters["held_MB"] = held / (1024.0 * 1024.0);
    state.counters["rows_held"] = rows;
    state.SetBytesProcessed(state.iterations() * file.size());
}

// Args: the claimed row count, the rows the file names.
void BM_GridFileClaim(benchmark::State& state)
{
    const QByteArray file = claimingFile(int(state.range(0)), int(state.range(1)));
    double held = 0;
    int rows = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = heapBytes();
        auto grid = std::make_unique<GridModel>();
        GridTextFile::loadFromBytes(*grid, file, QStringLiteral("bench"));
        held = heapBytes() - before;
        rows = grid->realRowCount();
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    setCounters(state, file, held, rows);
}

// The same through "Load project file": the file read and every row readied for the tab.
void BM_ProjectFileClaim(benchmark::State& state)
{
    const QByteArray file = claimingFile(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claim.plpf"));
    SaveFile::write(path, file);
    ProjectTabRules rules = ProjectRulesFor(QStringLiteral("KSGrid"));
    double held = 0;
    int rows = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = heapBytes();
        auto grid = std::make_unique<GridModel>(1, 1);
        ReadProjectFileRows(*grid, path, rules, RunReporter(), [] { return false; });
        held = heapBytes() - before;
        rows = grid->realRowCount();
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    setCounters(state, file, held, rows);
}

} // namespace

// The claim grows, the file stays one row.
BENCHMARK(BM_GridFileClaim)
    ->Args({2, 1})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({GridTextFile::MaxRows, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// The claim stays the largest, the file grows.
BENCHMARK(BM_GridFileClaim)
    ->Args({GridTextFile::MaxRows, 1000})
    ->Args({GridTextFile::MaxRows, 10000})
    ->Args({GridTextFile::MaxRows, 100000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ProjectFileClaim)
    ->Args({2, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FillDefaultTables();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeDefaultTables();
    return 0;
}
