// The review page readers on hostile pages from 10 KB to 10 MB: reviews whose div is never closed,
// reviews nested in one another, and the same for the older review download. The time per byte
// stays flat when a reader reads each part of the page once.
#include "tools/OlderDownloads.h"
#include "tools/ReviewPageReader.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
const QString kHead = QStringLiteral("<html><body><div class=\"feedback-list-wrap\"><div class=\"list\">");
const QString kTail = QStringLiteral("</div></div></body></html>");

// Review openings never closed: each reader that follows a block to its end rereads the page.
QString unclosed(qsizetype bytes)
{
    const QString item = QStringLiteral("<div class=\"feedback-item\"><span class=\"user-name\">A</span>x");
    return kHead + item.repeated(qMax<qsizetype>(1, bytes / 2 / item.size())) + kTail;
}

// Every review holds the next one, all closed at the end of the list.
QString nested(qsizetype bytes)
{
    const QString open = QStringLiteral("<div class=\"feedback-item\"><b class=\"css_flag\">US</b>");
    const qsizetype n = qMax<qsizetype>(1, bytes / 2 / (open.size() + 6));
    return kHead + open.repeated(n) + QStringLiteral("</div>").repeated(n) + kTail;
}

void readAll(const QString& page)
{
    for (const QString& block : ReviewBlocks(page))
        benchmark::DoNotOptimize(ReadReviewBlock(block, true));
}

void BM_ReviewBlocksUnclosed(benchmark::State& state)
{
    const QString page = unclosed(state.range(0));
    for (auto _ : state)
        readAll(page);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_ReviewBlocksNested(benchmark::State& state)
{
    const QString page = nested(state.range(0));
    for (auto _ : state)
        readAll(page);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_OlderReviewsUnclosed(benchmark::State& state)
{
    const QString page = unclosed(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(OlderReviewsOfPage(page));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_OlderReviewsNested(benchmark::State& state)
{
    const QString page = nested(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(OlderReviewsOfPage(page));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
#define PELORIN_SIZES ->Unit(benchmark::kMillisecond)->RangeMultiplier(10)->Range(10 << 10, 10 << 20)
BENCHMARK(BM_ReviewBlocksUnclosed) PELORIN_SIZES;
BENCHMARK(BM_ReviewBlocksNested) PELORIN_SIZES;
BENCHMARK(BM_OlderReviewsUnclosed) PELORIN_SIZES;
BENCHMARK(BM_OlderReviewsNested) PELORIN_SIZES;
#undef PELORIN_SIZES
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
