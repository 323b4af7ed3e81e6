// The result grid's filters and sorts at their largest: a product grid of 100,000 rows and 31
// columns (the product layout plus "Size" and "Weight"). One keystroke of the instant search over the
// 14 text columns (at once, and with its pass on the thread pool), a quick-filter pick, a two-key Shift sort
// with the system's comparison, Clear Filters, and the interactive HTML report of every row. Run a Release
// build.
#include "base/settings/DefaultTables.h"
#include "grids/GridFilters.h"
#include "grids/GridHelpers.h"
#include "grids/GridServices.h"
#include "grids/GridSetup.h"
#include "grids/GridSorting.h"
#include "grids/HtmlReport.h"
#include "platform/core/GridModel.h"
#include "platform/core/SaveFile.h"
#include "support/ProductWords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kRows = 100000;

QString withCommas(quint32 v)
{
    QString s = QString::number(v);
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, u',');
    return s;
}

const QStringList& textTitles()
{
    static const QStringList titles = {QStringLiteral("Search Phrase"),
                                       QStringLiteral("Title"),
                                       QStringLiteral("Product ID"),
                                       QStringLiteral("Category"),
                                       QStringLiteral("Ship From Country"),
                                       QStringLiteral("Ship To Country"),
                                       QStringLiteral("Top Selling"),
                                       QStringLiteral("Top Selling 7 Days"),
                                       QStringLiteral("Store"),
                                       QStringLiteral("Brand Name"),
                                       QStringLiteral("Video"),
                                       QStringLiteral("Shipping"),
                                       QStringLiteral("Delivery"),
                                       QStringLiteral("Keywords")};
    return titles;
}

void fillRow(GridModel& grid, QRandomGenerator& rnd, int r)
{
    static QHash<QString, int> columns;
    if (columns.isEmpty()) {
        for (int c = 1; c < grid.columnCount(); ++c)
            columns.insert(grid.cell(c, 0), c);
    }
    auto put = [&](const char* title, const QString& value) {
        grid.setCell(columns.value(QString::fromLatin1(title), -1), r, value);
    };
    const QString id = QString::number(1005000000000000ull + quint64(r) * 7919);
    const QString link = QStringLiteral("https://www.aliexpress.com/item/") + id + QStringLiteral(".html");
    const double price = 0.5 + rnd.bounded(20000) / 100.0;
    const quint32 orders = rnd.bounded(5) == 0 ? 0 : rnd.bounded(200000);
    const bool extracted = rnd.bounded(3) == 0;
    const QString na = QStringLiteral("not-extracted");
    QString images;
    for (int i = 0; i < 5; ++i)
        images += QStringLiteral("https://ae01.alicdn.com/kf/S%1.jpg,").arg(rnd.generate64(), 0, 16);
    grid.setCell(
        0, r,
        QStringLiteral("<Z>pImage:https://ae01.alicdn.com/kf/S%1.jpg|pLink:").arg(rnd.generate64(), 0, 16) +
            link + QStringLiteral("|pId:") + id + QStringLiteral("|pAllImages:") + images +
            QStringLiteral("|</Z>"));
    grid.addCheckBox(r);
    put("Search Phrase", productWords(rnd, 2));
    put("Title", productWords(rnd, 12));
    put("Product ID",
        QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + id + QStringLiteral("</a>"));
    put("Category", QStringLiteral("Consumer Electronics"));
    put("Ship From Country", QStringLiteral("China"));
    put("Ship To Country", QStringLiteral("United States"));
    put("Price", rnd.bounded(10) == 0
                     ? QStringLiteral("US $%1 - %2").arg(price, 0, 'f', 2).arg(price * 1.3, 0, 'f', 2)
                     : QStringLiteral("US $") + QString::number(price, 'f', 2));
    put("Retail Price", QStringLiteral("US $") + QString::number(price * 1.6, 'f', 2));
    put("Discount %", QStringLiteral("37%"));
    put("Profit", QString::number(price * 0.6, 'f', 2));
    put("Cashback", QString::number(price * 0.08, 'f', 2));
    put("Orders", withCommas(orders));
    put("Est. Sales Month", withCommas(orders / 6));
    put("Est. Revenue Month", withCommas(quint32(orders / 6 * price)));
    put("Top Selling", rnd.bounded(2) ? QStringLiteral("YES") : QStringLiteral("NO"));
    put("Top Selling 7 Days", rnd.bounded(2) ? QStringLiteral("YES") : QStringLiteral("NO"));
    put("Store", QStringLiteral("<a href=\"https://www.aliexpress.com/store/%1\">%2 Store</a>")
                     .arg(rnd.bounded(9000000))
                     .arg(productWords(rnd, 2)));
    put("Store Feedback %", extracted ? QStringLiteral("97.5%") : na);
    put("Store Followers", extracted ? withCommas(rnd.bounded(100000)) : na);
    put("Brand Name", extracted ? productWords(rnd, 1) : na);
    put("Video", extracted ? QStringLiteral("YES") : na);
    put("Shipping", extracted ? QStringLiteral("Free Shipping") : na);
    put("Delivery", extracted ? QStringLiteral("Mar 12 - Mar 25") : na);
    put("Variations", extracted ? QString::number(rnd.bounded(40)) : na);
    put("Rating", extracted ? QString::number(3 + rnd.bounded(21) / 10.0, 'f', 1) : na);
    put("Reviews", extracted ? QString::number(rnd.bounded(9000)) : na);
    put("Stock", extracted ? QString::number(rnd.bounded(90000)) : na);
    put("Keywords", extracted ? productWords(rnd, 20, u',') : na);
    put("Weight", QString::number(rnd.bounded(3000)) + QStringLiteral(" g"));
    put("Size", QStringLiteral("%1x%2x%3 cm")
                    .arg(1 + rnd.bounded(30))
                    .arg(1 + rnd.bounded(30))
                    .arg(1 + rnd.bounded(30)));
}

GridModel& sharedGrid()
{
    static std::unique_ptr<GridModel> grid;
    if (!grid) {
        FillDefaultTables();
        grid = std::make_unique<GridModel>();
        grid->setName(QStringLiteral("KSGrid"));
        DoSetGrid(*grid, GridLayoutItems(grid->name()));
        for (const QString& extra : {QStringLiteral("Size"), QStringLiteral("Weight")}) {
            grid->setColumnCount(grid->columnCount() + 1);
            grid->setCell(grid->columnCount() - 1, 0, extra);
            grid->setColumnTag(grid->columnCount() - 1, 1);
        }
        grid->beginUpdate();
        grid->setRowCount(kRows + 1);
        QRandomGenerator rnd(4711);
        for (int r = 1; r <= kRows; ++r)
            fillRow(*grid, rnd, r);
        grid->endUpdate();
    }
    return *grid;
}

void resetFilter(GridModel& grid)
{
    grid.removeFilter();
    grid.clearFilter();
}

// One keystroke: the text grows by a letter, the earlier search entries are replaced.
void BM_InstantSearchKeystroke(benchmark::State& state)
{
    GridModel& grid = sharedGrid();
    resetFilter(grid);
    const QString texts[] = {QStringLiteral("wireless e"), QStringLiteral("wireless ea")};
    int i = 0;
    for (auto _ : state) {
        InstantSearch(grid, texts[i++ % 2], textTitles());
        state.counters["shown"] = grid.rowCount() - 1;
    }
    state.counters["columns"] = double(textTitles().size());
    state.counters["gridColumns"] = grid.columnCount();
    resetFilter(grid);
}

// Keys that only extend the text ("w", "wi", ... "wireless ea"): each narrows the rows shown.
void BM_InstantSearchTypingOn(benchmark::State& state)
{
    GridModel& grid = sharedGrid();
    resetFilter(grid);
    const QString full = QStringLiteral("wireless ea");
    qsizetype length = 0;
    for (auto _ : state) {
        if (length == full.size()) {
            state.PauseTiming();
            resetFilter(grid);
            length = 0;
            state.ResumeTiming();
        }
        InstantSearch(grid, full.left(++length), textTitles());
    }
    resetFilter(grid);
}

// A key no earlier pass answers (the first key, or any key once a cell changed): every row is
// tested. An untimed write of a cell (its own text again) before each key voids the kept passes.
// The CPU column counts every thread of the pass.
void BM_InstantSearchFullPass(benchmark::State& state)
{
    GridModel& grid = sharedGrid();
    resetFilter(grid);
    const QString texts[] = {QStringLiteral("wireless e"), QStringLiteral("wireless ea")};
    const int title = GetColIndex(grid, QStringLiteral("Title"));
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.setRealCell(title, 1, grid.realCell(title, 1));
        state.ResumeTiming();
        InstantSearch(grid, texts[i++ % 2], textTitles());
        state.counters["shown"] = grid.rowCount() - 1;
    }
    resetFilter(grid);
}

// The same keys typed into the search box: the pass runs on the thread pool. The time is the
// window thread's part (the copy of the searched cells and the start of the pass); "inMs" runs
// until the rows are in.
void BM_InstantSearchFullPassInBackground(benchmark::State& state)
{
    GridModel& grid = sharedGrid();
    resetFilter(grid);
    const QString texts[] = {QStringLiteral("wireless e"), QStringLiteral("wireless ea")};
    const int title = GetColIndex(grid, QStringLiteral("Title"));
    double inMs = 0;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.setRealCell(title, 1, grid.realCell(title, 1));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        InstantSearch(grid, texts[i++ % 2], textTitles(), SearchPass::Background);
        state.PauseTiming();
        if (grid.filterPending()) {
            QEventLoop loop;
            QObject::connect(&grid, &GridModel::filterApplied, &loop, &QEventLoop::quit);
            loop.exec();
        }
        inMs += double(clock.nsecsElapsed()) / 1e6;
        state.counters["shown"] = grid.rowCount() - 1;
        state.ResumeTiming();
    }
    state.counters["inMs"] = inMs / double(state.iterations());
    resetFilter(grid);
}

void BM_QuickFilterPick(benchmark::State& state)
{
    GridModel& grid = sharedGrid();
    const int price = GetColIndex(grid, QStringLiteral("Price"));
    for (auto _ : state) {
        state.PauseTiming();
        resetFilter(grid);
        state.ResumeTiming();
        AddQuickFilter(grid, price, QStringLiteral("Less < 50"));
        state.counters["shown"] = grid.rowCount() - 1;
    }
    resetFilter(grid);
}

// Plain click on Orders (untimed), then the timed Shift-click on Rating.
void BM_TwoKeyShiftSort(benchmark::State& state)
{
    GridModel& grid = sharedGrid();
    resetFilter(grid);
    const int orders = GetColIndex(grid, QStringLiteral("Orders"));
    const int rating = GetColIndex(grid, QStringLiteral("Rating"));
    const int title = GetColIndex(grid, QStringLiteral("Title"));
    for (auto _ : state) {
        state.PauseTiming();
        grid.sort(title, sdAscending);
        grid.sortIndexes().clear();
        grid.sortIndexes().append(SortIndex{orders, sdDescending});
        state.ResumeTiming();
        TitleClickSort(grid, rating, true);
    }
}

void BM_ClearFilters(benchmark::State& state)
{
    GridModel& grid = sharedGrid();
    const int price = GetColIndex(grid, QStringLiteral("Price"));
    for (auto _ : state) {
        state.PauseTiming();
        resetFilter(grid);
        AddQuickFilter(grid, price, QStringLiteral("Less < 50"));
        InstantSearch(grid, QStringLiteral("lamp"), textTitles());
        state.ResumeTiming();
        ClearFilters(grid);
    }
    state.counters["rows"] = grid.rowCount() - 1;
}
// The Product Search export as the program writes it: the shown rows taken, the page written to
// a temporary file and renamed over the report.
void BM_HtmlReport(benchmark::State& state)
{
    GridModel& grid = sharedGrid();
    resetFilter(grid);
    const QString reportTemplate = ReportTemplate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("search-report.html"));
    for (auto _ : state) {
        const GridSnapshot rows = grid.snapshot(false);
        const QString error = SaveFile::write(path, [&](QIODevice& device) {
            return WriteHtmlReport(device, rows, reportTemplate, HtmlReportLayout::Preview);
        });
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
} // namespace

BENCHMARK(BM_InstantSearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantSearchTypingOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantSearchFullPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_InstantSearchFullPassInBackground)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickFilterPick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoKeyShiftSort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClearFilters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlReport)->Unit(benchmark::kMillisecond)->Iterations(1);

// The background passes report to the thread that started them through its event loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
