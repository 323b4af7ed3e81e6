// The result grid at its largest: 100,000 product rows of 31 columns. Load and save of the grid
// text file (also as the first load of a fresh process, whose heap is still empty), a filter pass
// and a sort by a number column; prints the loaded grid's memory against the file's size. Run a
// Release build.
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {
// Row 0 is the header, so the grid holds kRows + 1 rows; firstLoad checks the loaded count against
// that.
constexpr int kRows = 100000;
constexpr int kCols = 31;
// Indexes into productRow's column order: 2 is the twelve-word title, 12 the comma-grouped order
// count, and 28 the twenty comma-joined words or "not-extracted".
constexpr int kTitle = 2;
constexpr int kOrders = 12;
constexpr int kKeywords = 28;

const char* const kWords[] = {"wireless", "bluetooth", "earbuds",  "lamp",  "led",     "kitchen",
                              "silicone", "mini",      "portable", "usb",   "charger", "case",
                              "phone",    "holder",    "car",      "women", "men",     "summer",
                              "cotton",   "dress",     "ring",     "steel", "pet",     "toy"};

// Joins count words drawn from kWords with single spaces; a count of 0 gives an empty string.
QString words(QRandomGenerator& rnd, int count)
{
    QString out;
    for (int i = 0; i < count; ++i) {
        if (i)
            out += u' ';
        out += QLatin1String(kWords[rnd.bounded(int(std::size(kWords)))]);
    }
    return out;
}

// Inserts a comma every three digits from the right. For 1234567, s.size() is 7, so a comma goes
// in at 4 ("1234,567") and then at 1 ("1,234,567"). The test i > 0 keeps a three-digit number such
// as 123 bare.
QString withCommas(quint32 v)
{
    QString s = QString::number(v);
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, u',');
    return s;
}

// One row as the search engines write it.
QStringList productRow(QRandomGenerator& rnd, int n)
{
    // The id steps by 7919 per row number, so each row gets its own id and link.
    const QString id = QString::number(1005000000000000ull + quint64(n) * 7919);
    const QString link = QStringLiteral("https://www.aliexpress.com/item/") + id + QStringLiteral(".html");
    const QString image = QStringLiteral("https://ae01.alicdn.com/kf/S%1.jpg").arg(rnd.generate64(), 0, 16);
    QString images;
    for (int i = 0; i < 5; ++i)
        images += QStringLiteral("https://ae01.alicdn.com/kf/S%1.jpg,").arg(rnd.generate64(), 0, 16);
    // bounded(20000) gives 0 to 19999, so prices run from 0.50 to 200.49.
    const double price = 0.5 + rnd.bounded(20000) / 100.0;
    // One row in five on average gets 0 orders; the others get 0 to 199999.
    const quint32 orders = rnd.bounded(5) == 0 ? 0 : rnd.bounded(200000);
    // A third of the rows on average fill the detail columns 18 to 28; the rest hold
    // "not-extracted" there.
    const bool extracted = rnd.bounded(3) == 0;
    const QString notExtracted = QStringLiteral("not-extracted");
    QStringList row;
    // The streaming order fixes the column numbers, and makeGrid reads exactly kCols = 31 entries.
    // Adding or removing one here shifts kTitle, kOrders and kKeywords.
    row << QStringLiteral("<Z>pImage:") + image + QStringLiteral("|pLink:") + link + QStringLiteral("|pId:") +
               id + QStringLiteral("|pAllImages:") + images + QStringLiteral("|</Z>")
        << words(rnd, 2) << words(rnd, 12)
        << QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + id + QStringLiteral("</a>")
        << QStringLiteral("Consumer Electronics") << QStringLiteral("China")
        << QStringLiteral("United States") << QStringLiteral("US $") + QString::number(price, 'f', 2)
        << QStringLiteral("US $") + QString::number(price * 1.6, 'f', 2) << QString::number(37)
        << withCommas(quint32(price * 100)) + QStringLiteral(".00") << QString::number(price * 0.08, 'f', 2)
        << withCommas(orders) << withCommas(orders / 6)
        << withCommas(quint32(orders / 6 * price)) + QStringLiteral(".50")
        << (rnd.bounded(2) ? QStringLiteral("YES") : QStringLiteral("NO"))
        << (rnd.bounded(2) ? QStringLiteral("YES") : QStringLiteral("NO"))
        << QStringLiteral("<a href=\"https://www.aliexpress.com/store/%1\">%2 Store</a>")
               .arg(rnd.bounded(9000000))
               .arg(words(rnd, 2))
        << (extracted ? QStringLiteral("97.5%") : notExtracted)
        << (extracted ? withCommas(rnd.bounded(100000)) : notExtracted)
        << (extracted ? words(rnd, 1) : notExtracted) << (extracted ? QStringLiteral("YES") : notExtracted)
        << (extracted ? QStringLiteral("Free Shipping") : notExtracted)
        << (extracted ? QStringLiteral("Mar 12 - Mar 25") : notExtracted)
        << (extracted ? QString::number(rnd.bounded(40)) : notExtracted)
        << (extracted ? QStringLiteral("4.8") : notExtracted)
        << (extracted ? QString::number(rnd.bounded(9000)) : notExtracted)
        << (extracted ? QString::number(rnd.bounded(90000)) : notExtracted)
        << (extracted ? words(rnd, 20).replace(u' ', u',') : notExtracted) << QStringLiteral("12x8x4 cm")
        << QString::number(rnd.bounded(3000)) + QStringLiteral(" g");
    return row;
}

// The fixed seed 4711 makes every run build the same grid and so the same file bytes; the caller
// owns the returned pointer.
GridModel* makeGrid()
{
    auto* grid = new GridModel;
    grid->setColumnCount(kCols);
    grid->setRowCount(kRows + 1);
    QRandomGenerator rnd(4711);
    grid->beginUpdate();
    for (int c = 0; c < kCols; ++c) {
        grid->setColumnWidth(c, c == 0 ? 25 : 100);
        grid->setCell(c, 0, QStringLiteral("Column %1").arg(c));
    }
    for (int r = 1; r <= kRows; ++r) {
        const QStringList cells = productRow(rnd, r);
        std::vector<GridCellWrite> writes;
        for (int c = 0; c < kCols; ++c)
            writes.push_back({c, cells[c]});
        // All 31 cells of a row go in one call, and each product row gets a check box.
        grid->setRowCells(r, writes);
        grid->addCheckBox(r);
    }
    grid->endUpdate();
    return grid;
}

// The number rule of the result grids' sort: up to the first "-", digits and "." only; no
// number sorts first.
GridSortKey numberKey(int, QStringView text)
{
    // "US $12.50" keeps "12.50" and gives rank 1, number 12.5, and "1,234" loses its comma to
    // become 1234. "Mar 12 - Mar 25" is cut at the dash to 12. "not-extracted" is cut to "not" and
    // keeps nothing, so it gives rank 0 with empty text, as an empty cell does.
    const qsizetype dash = text.indexOf(u'-');
    if (dash >= 0)
        text = text.left(dash);
    char buffer[64];
    int n = 0;
    // n < 63 keeps at most 63 characters; later digits and dots are ignored.
    for (QChar c : text) {
        if (((c >= u'0' && c <= u'9') || c == u'.') && n < 63)
            buffer[n++] = char(c.unicode());
    }
    bool ok = false;
    const double v = n ? QByteArray::fromRawData(buffer, n).toDouble(&ok) : 0;
    return ok ? GridSortKey{1, v, {}} : GridSortKey{0, 0, QString::fromLatin1(buffer, n)};
}

// Holds the grid, its file bytes and a temporary directory, built once and shared by the
// benchmarks and reportMemory. The directory and its files are removed when the static is
// destroyed at exit.
struct Shared {
    std::unique_ptr<GridModel> grid;
    QByteArray file;
    QTemporaryDir dir;
};

Shared& shared()
{
    static Shared s;
    // Built on first use, which in a normal run is reportMemory before any benchmark. Building the
    // 100,000 rows is therefore timed by none of them, and a --first-load child never gets here.
    if (!s.grid) {
        s.grid.reset(makeGrid());
        s.file = GridTextFile::toBytes(*s.grid);
    }
    return s;
}

void BM_SaveToBytes(benchmark::State& state)
{
    Shared& s = shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(GridTextFile::toBytes(*s.grid));
    state.SetBytesProcessed(state.iterations() * s.file.size());
}

void BM_SaveToFile(benchmark::State& state)
{
    Shared& s = shared();
    const QString path = s.dir.filePath(QStringLiteral("bench.plpf"));
    for (auto _ : state) {
        const QString error = GridTextFile::saveToFile(*s.grid, path);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.SetBytesProcessed(state.iterations() * s.file.size());
}

void BM_LoadFromBytes(benchmark::State& state)
{
    Shared& s = shared();
    for (auto _ : state) {
        auto grid = std::make_unique<GridModel>();
        GridTextFile::loadFromBytes(*grid, s.file, QStringLiteral("bench"));
        // Only the load is timed; the grid's destruction runs with the timer paused.
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * s.file.size());
}

void BM_LoadFromFile(benchmark::State& state)
{
    Shared& s = shared();
    const QString path = s.dir.filePath(QStringLiteral("bench-load.plpf"));
    GridTextFile::saveToFile(*s.grid, path);
    for (auto _ : state) {
        auto grid = std::make_unique<GridModel>();
        GridTextFile::loadFromFile(*grid, path);
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * s.file.size());
}

// The rows of the 100,000-row grid taken for a writer on another thread, as a report or an export
// takes them on the window thread. Freed memory goes back to the system between takes, so each
// take finds fresh pages, as the first one after the grid was filled does.
void BM_Snapshot100k(benchmark::State& state)
{
    GridModel& grid = *shared().grid;
    for (auto _ : state) {
        auto snap = std::make_unique<GridSnapshot>(grid.snapshot(false));
        benchmark::DoNotOptimize(snap->rowCount());
        state.PauseTiming();
        snap.reset();
        // malloc_trim(0) hands freed heap pages back to the system, untimed, so the next snapshot
        // allocates fresh pages.
        malloc_trim(0);
        state.ResumeTiming();
    }
}

// A 10 MB file whose cell lines alternate between two rows: the load stays linear whatever the
// order of the lines.
void BM_LoadAlternatingRows(benchmark::State& state)
{
    // After the header line, each line's first field cycles 1,1,2,2 and its second 1,2,1,2, so the
    // same four cells are written over and over. The text grows to 5,242,880 UTF-16 units (10 MB),
    // stored in the machine's byte order after a byte-order mark.
    static const QByteArray file = [] {
        QString text = QStringLiteral("\uFEFF3,3\n");
        const QString cell = QStringLiteral("a cell text of some length");
        for (int i = 0; text.size() < 5 * 1024 * 1024; ++i)
            text += QStringLiteral("%1,%2,%3\n").arg(1 + (i / 2) % 2).arg(1 + i % 2).arg(cell);
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }();
    for (auto _ : state) {
        GridModel grid;
        GridTextFile::loadFromBytes(grid, file, QStringLiteral("bench"));
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

constexpr char kFirstLoadArg[] = "--first-load";
constexpr char kWriteFileArg[] = "--write-file"; // the bench's grid file, for a profiler's run of the above

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Run in a child process: loads the file once and prints the wall seconds, the CPU seconds and
// the page faults of the load.
int firstLoad(const QString& path)
{
    // Only the load sits between the two usage readings and the timer. The delta of user plus
    // system time is the load's CPU time across all the process's threads.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer timer;
    timer.start();
    GridModel grid;
    const QString error = GridTextFile::loadFromFile(grid, path);
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // A failed or short load exits with 1, which the parent turns into SkipWithError.
    if (!error.isEmpty() || grid.rowCount() != kRows + 1) {
        std::fprintf(stderr, "load failed: %s\n", qPrintable(error));
        return 1;
    }
    const double cpu = seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) -
                       seconds(before.ru_stime);
    // Prints three space-separated figures, which the parent reads by position: wall seconds, CPU
    // seconds, and minor plus major faults.
    std::printf("%.6f %.6f %ld\n", wall, cpu,
                after.ru_minflt + after.ru_majflt - before.ru_minflt - before.ru_majflt);
    return 0;
}

// The load as the first thing a new process does: each iteration is a fresh child process.
void BM_LoadFromFileFirstInProcess(benchmark::State& state)
{
    // Each iteration starts this executable with --first-load, so the load meets an empty heap.
    // Under UseManualTime the child's wall figure becomes the iteration time, so process start-up
    // is not counted.
    Shared& s = shared();
    const QString path = s.dir.filePath(QStringLiteral("bench-first.plpf"));
    GridTextFile::saveToFile(*s.grid, path);
    double cpu = 0;
    double faults = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFirstLoadArg), path});
        // waitForFinished(-1) waits with no time limit; a crash or nonzero exit ends the benchmark
        // with an error.
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the loading process failed");
            break;
        }
        const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
        if (parts.size() != 3) {
            state.SkipWithError("the loading process printed no figures");
            break;
        }
        state.SetIterationTime(parts[0].toDouble());
        cpu += parts[1].toDouble();
        faults += parts[2].toDouble();
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * s.file.size());
}

// An instant search on two text columns (OR-joined) and a quick filter's exclusion.
void BM_FilterPass(benchmark::State& state)
{
    GridModel& grid = *shared().grid;
    // Three filter rows: "*wireless*" on the title with HTML stripped, the same condition on
    // column 28 joined by OR, and "!not-given" on the orders column joined by AND.
    TFilterData title;
    title.Column = kTitle;
    title.Condition = QStringLiteral("*wireless*");
    title.Data = fcStripHTML;
    TFilterData keywords = title;
    keywords.Column = kKeywords;
    keywords.Operation = foOR;
    TFilterData exclusion;
    exclusion.Column = kOrders;
    exclusion.Condition = QStringLiteral("!not-given");
    exclusion.Operation = foAND;
    grid.setFilter({title, keywords, exclusion});
    // Only applyFilter is timed; reading the shown-row count and removing the filter happen with
    // the timer paused.
    for (auto _ : state) {
        grid.applyFilter();
        state.PauseTiming();
        state.counters["shown"] = grid.rowCount() - 1;
        grid.removeFilter();
        state.ResumeTiming();
    }
    // clearFilter runs because benchmarks registered after this one share the grid.
    grid.clearFilter();
}

// Sorts the shared grid by column 12 ascending in one of two ways. One is numberKey as a key
// function; the other is a raw compare that calls numberKey on both cells at every comparison.
// Both hooks are reset afterwards because the grid is shared.
void sortBench(benchmark::State& state, bool keys)
{
    GridModel& grid = *shared().grid;
    if (keys) {
        grid.setSortKeyFunction(numberKey);
    } else {
        grid.setSortKeyFunction(nullptr);
        grid.setRawCompare([&grid](int col, int r1, int r2) {
            const GridSortKey a = numberKey(col, grid.realCellView(col, r1));
            const GridSortKey b = numberKey(col, grid.realCellView(col, r2));
            // Gives a negative, zero or positive value: rank 0 (no number) before rank 1, then the
            // smaller number first, then text order.
            if (a.rank != b.rank)
                return a.rank < b.rank ? -1 : 1;
            if (a.number != b.number)
                return a.number < b.number ? -1 : 1;
            return QStringView(a.text).compare(QStringView(b.text));
        });
    }
    grid.setSortIndexes({SortIndex{kOrders, sdAscending}});
    for (auto _ : state) {
        state.PauseTiming();
        grid.sort(0, sdAscending); // back to an unsorted order by Orders
        state.ResumeTiming();
        grid.sortByIndexes();
    }
    grid.setSortKeyFunction(nullptr);
    grid.setRawCompare(nullptr);
}

void BM_SortByNumberColumn(benchmark::State& state)
{
    sortBench(state, true);
}
void BM_SortByNumberColumnRawCompare(benchmark::State& state)
{
    sortBench(state, false);
}

// A "Name:   123 kB" line of /proc/self/status, in kB; 0 when absent.
double statusKb(const char* name)
{
    // "VmRSS:   123456 kB" gives 123456: the text after the name is trimmed, split at spaces and
    // its first part read. An unreadable file or an absent line gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name))).trimmed().split(' ').value(0).toDouble();
    return 0;
}

void reportMemory()
{
    const QByteArray file = shared().file;
    // The heap in use, plus the resident memory mapped outside the heap (the grid's text blocks).
    auto held = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks) + statusKb("RssAnon:") * 1024.0 - double(m.arena + m.hblkhd);
    };
    const double before = held();
    auto grid = std::make_unique<GridModel>();
    GridTextFile::loadFromBytes(*grid, file, QStringLiteral("bench"));
    // The difference of the two readings is what the loaded grid keeps; the ratio divides it by
    // the file's bytes.
    const double after = held();
    const double mb = 1024.0 * 1024.0;
    std::printf("grid: %d rows x %d columns; file %.1f MB; loaded grid holds %.1f MB = %.2f x the file\n",
                grid->rowCount() - 1, grid->columnCount(), file.size() / mb, (after - before) / mb,
                (after - before) / double(file.size()));
    grid.reset();

    // The peak while loading from the file: the resident high-water mark, reset just before.
    Shared& s = shared();
    const QString path = s.dir.filePath(QStringLiteral("bench-memory.plpf"));
    GridTextFile::saveToFile(*s.grid, path);
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs is what does the reset; if the file cannot be opened or written,
    // the function returns without printing the peak line.
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return;
    clear.close();
    const double rssBefore = statusKb("VmRSS:");
    auto loaded = std::make_unique<GridModel>();
    GridTextFile::loadFromFile(*loaded, path);
    const double peak = statusKb("VmHWM:") - rssBefore;
    std::printf("peak while loading the file: %.1f MB = %.2f x the file\n", peak / 1024.0,
                peak * 1024.0 / double(file.size()));
}
} // namespace

// MinTime(2) runs each benchmark for at least two seconds; where set, MeasureProcessCPUTime counts
// every thread's CPU and UseRealTime reports wall time.
BENCHMARK(BM_SaveToBytes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_LoadFromBytes)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->MinTime(2)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LoadFromFileFirstInProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Snapshot100k)->Unit(benchmark::kMillisecond)->MinTime(1)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LoadAlternatingRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByNumberColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByNumberColumnRawCompare)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Both helper modes are checked before QCoreApplication and benchmark::Initialize. A
    // --first-load child only loads and prints, and --write-file only builds the shared grid,
    // saves it to the given path and exits with 1 on an error.
    if (argc == 3 && qstrcmp(argv[1], kFirstLoadArg) == 0)
        return firstLoad(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], kWriteFileArg) == 0)
        return GridTextFile::saveToFile(*shared().grid, QString::fromLocal8Bit(argv[2])).isEmpty() ? 0 : 1;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    reportMemory();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
