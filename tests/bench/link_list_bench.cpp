// Merging link lists in the batch downloader: a file of new links into a list that is already
// long, with a share of repeats, as loading several link files or adding ticked grid rows does.
#include "tools/LinkListFile.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {
QString itemLink(int n)
{
    return QStringLiteral("https://www.aliexpress.com/item/%1.html").arg(1005006000000000LL + n);
}

// Half of the list is already there; every tenth incoming line repeats one before it.
void BM_MergeLinkLines(benchmark::State& state)
{
    const int count = int(state.range(0));
    QStringList listed;
    for (int i = 0; i < count / 2; ++i)
        listed.append(itemLink(i * 2));
    QStringList incoming;
    for (int i = 0; i < count; ++i)
        incoming.append(i % 10 == 9 ? incoming.at(i / 2) : QStringLiteral(" ") + itemLink(i));
    for (auto _ : state) {
        QStringList lines = listed;
        benchmark::DoNotOptimize(MergeLinkLines(lines, incoming));
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MergeLinkLines)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
