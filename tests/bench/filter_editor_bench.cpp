// The filter editor's rows as a hostile filter file gives them: a file of the given size whose rows
// name a column but no compare type (with a complete row now and then), loaded into the editor's
// grid; timed is the drop of the incomplete rows before the rows are applied. Run a Release build.
#include "grids/GridFilters.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

#include <benchmark/benchmark.h>

namespace {

// A filter file of about `bytes` bytes (UTF-16): every hundredth row is complete.
QByteArray hostileFilterFile(qint64 bytes)
{
    QString cells;
    int rows = 0;
    while (2 * cells.size() < bytes) {
        ++rows;
        const QString row = QString::number(rows);
        cells += QStringLiteral("0,") + row + QStringLiteral(",Price\n");
        if (rows % 100 == 0)
            cells += QStringLiteral("1,") + row + QStringLiteral(",Greater than\n2,") + row +
                     QStringLiteral(",5\n");
    }
    const QString text = QStringLiteral("3,") + QString::number(rows + 1) +
                         QStringLiteral("\ncw 0,150\ncw 1,120\ncw 2,100\n") + cells;
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
}

void BM_DropIncompleteFilterRows(benchmark::State& state)
{
    const QByteArray file = hostileFilterFile(state.range(0));
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GridModel editor(1, 0);
        ResetFilterEditorGrid(editor);
        GridTextFile::loadFromBytes(editor, file, QStringLiteral("hostile.ksdf"));
        state.ResumeTiming();
        DropIncompleteFilterRows(editor);
        left = editor.rowCount() - 1;
    }
    state.counters["rows_left"] = left;
    state.SetBytesProcessed(state.iterations() * file.size());
}

} // namespace

BENCHMARK(BM_DropIncompleteFilterRows)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10 << 10)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Iterations(3);

BENCHMARK_MAIN();
