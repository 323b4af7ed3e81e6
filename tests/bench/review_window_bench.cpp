// The review analyzer at 10,000 reviews: filling its table (grid and view), rebuilding both charts
// when a filter changes, and saving and loading the review data file. Run a Release build; the
// window is offscreen.
#include "platform/core/GridModel.h"
#include "platform/gui/PopupComboBox.h"
#include "tools/ReviewCharts.h"
#include "tools/ReviewGrid.h"
#include "ui/tools/ReviewAnalyzerFrm.h"
#include "ui/tools/ReviewChartView.h"

#include <QApplication>
#include <QComboBox>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kReviews = 10000;

// Seed 17 is fixed, so every benchmark works on the same 10,000 reviews.
QList<ReviewEntry> reviews()
{
    static const char* const countries[] = {"US", "DE", "FR", "GB", "ES", "IT", "PL", "BR", "NL", "CA",
                                            "AU", "JP", "KR", "MX", "CL", "IL", "SE", "NO", "UA", "ZZ"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QRandomGenerator rnd(17);
    QList<ReviewEntry> list;
    list.reserve(kReviews);
    for (int i = 0; i < kReviews; ++i) {
        // Days run 1 to 28, zero-padded to two digits, since bounded excludes its upper end; a
        // month name and one of three years complete the text.
        const QString date = QStringLiteral("%1 %2 %3")
                                 .arg(rnd.bounded(1, 29), 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(months[rnd.bounded(12)]))
                                 .arg(2022 + rnd.bounded(3));
        // Each entry takes the date, one of 20 country codes, a rating text of 20, 40, 60, 80 or
        // 100 (20 times 1 to 5) and a two-line comment ending in its index.
        list.append({date, QString::fromLatin1(countries[rnd.bounded(20)]),
                     QString::number(20 * rnd.bounded(1, 6)),
                     QStringLiteral("Arrived quickly, works as described.\nWould buy again, review ") +
                         QString::number(i)});
    }
    return list;
}

// The window the benchmarks share; it goes before the application does.
std::unique_ptr<TReviewAnalyzerForm> sharedWindow;

// Created and shown on the first call, with pending events handled once before any timing; every
// later call returns the same window.
TReviewAnalyzerForm& window()
{
    if (!sharedWindow)
        sharedWindow = [] {
            auto f = std::make_unique<TReviewAnalyzerForm>();
            f->show();
            QApplication::processEvents();
            return f;
        }();
    return *sharedWindow;
}

void BM_TableFill(benchmark::State& state)
{
    // Built before the loop so generating the reviews is not timed.
    const QList<ReviewEntry> list = reviews();
    TReviewAnalyzerForm& form = window();
    for (auto _ : state) {
        // Each iteration times resetting the grid, appending all 10,000 reviews and handling the
        // events that follow.
        form.SetReviewGrid();
        AppendReviews(form.reviewData(), list);
        QApplication::processEvents(); // the view takes the new rows
    }
}

void BM_ChartRebuildOnFilterChange(benchmark::State& state)
{
    TReviewAnalyzerForm& form = window();
    form.SetReviewGrid();
    AppendReviews(form.reviewData(), reviews());
    form.SetCountriesComboBox();
    int pick = 0;
    for (auto _ : state) {
        // pick steps through every entry and wraps to 0: with N entries it goes 1, 2, … N-1, 0, so
        // each rebuild follows a changed selection when N is above 1.
        pick = (pick + 1) % form.CountryCB->count();
        form.CountryCB->setCurrentIndex(pick);
        form.MakeChart();
        QApplication::processEvents();
    }
}

void BM_ChartRebuildByMonth(benchmark::State& state)
{
    TReviewAnalyzerForm& form = window();
    form.SetReviewGrid();
    AppendReviews(form.reviewData(), reviews());
    form.SetCountriesComboBox();
    // Index 1 is set for the timed rebuilds and put back to 0 after, since later benchmarks share
    // this window.
    form.PeriodCB->setCurrentIndex(1);
    for (auto _ : state) {
        form.MakeChart();
        QApplication::processEvents();
    }
    form.PeriodCB->setCurrentIndex(0);
}

void BM_DataFileSave(benchmark::State& state)
{
    // Save and load run on a bare grid model, without the window.
    GridModel grid(1, 0);
    SetReviewGrid(grid);
    AppendReviews(grid, reviews());
    QTemporaryDir dir;
    // The temporary directory and the file in it are removed when dir goes out of scope.
    const QString path = dir.filePath(QStringLiteral("review-data.plrd"));
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveReviewDataFile(grid, QStringLiteral("4.99"), path));
}

void BM_DataFileLoad(benchmark::State& state)
{
    GridModel grid(1, 0);
    SetReviewGrid(grid);
    AppendReviews(grid, reviews());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("review-data.plrd"));
    // Written once before the loop, so only loading is timed; every iteration loads into the same
    // grid.
    SaveReviewDataFile(grid, QStringLiteral("4.99"), path);
    GridModel loaded(1, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadReviewDataFile(loaded, path).error);
}
} // namespace

// Wall-clock time is reported, so work done while handling events counts, not CPU time alone.
BENCHMARK(BM_TableFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChartRebuildOnFilterChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChartRebuildByMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DataFileSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DataFileLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Set before QApplication is built, as the platform plugin is chosen then; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroyed here while the QApplication still exists; left to static destruction it would
    // outlive app.
    sharedWindow.reset();
    return 0;
}
