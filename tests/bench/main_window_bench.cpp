// The real main window (offscreen). The instant search: a Product Search grid of 100,000 rows, the search
// box typed into a letter at a time (one key on, one key back; the same with a pass over every row
// for each key; a word typed faster than its passes). Besides the time of the key itself it reports
// the longest stretch the event loop was kept away (a 10 ms timer's longest gap, the repaint
// included). The same grid's Preview: the whole click, and the longest gap while the report
// is written. Run a Release build; the window is offscreen.
#include "base/settings/DefaultTables.h"
#include "grids/GridHelpers.h"
#include "grids/GridSetup.h"
#include "grids/ProjectFiles.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"
#include "platform/gui/CheckGroupPicker.h"
#include "support/DialogRecorder.h"
#include "support/EventLoopGapProbe.h"
#include "support/ProductWords.h"
#include "support/WordGrid.h"
#include "ui/common/AppGlobals.h"
#include "ui/grids/FilterFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"
#include "ui/main/TabLoads.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {
constexpr int kRows = 100000;

// The window the benchmarks share; it goes before the application does.
std::unique_ptr<TMainForm> sharedWindow;

TMainForm& mainWindow()
{
    if (!sharedWindow)
        sharedWindow = [] {
            FillDefaultTables();
            isRunning = false;
            auto f = std::make_unique<TMainForm>();
            MainForm = f.get();
            FilterForm = new TFilterForm(f.get());
            f->resize(1200, 800);
            f->SetGrid(QStringLiteral("all"));
            f->show();
            GridModel& g = *f->KSGrid->grid();
            const int cols[] = {
                GetColIndex(g, QStringLiteral("Search Phrase")), GetColIndex(g, QStringLiteral("Title")),
                GetColIndex(g, QStringLiteral("Product ID")), GetColIndex(g, QStringLiteral("Store")),
                GetColIndex(g, QStringLiteral("Keywords"))};
            QRandomGenerator rnd(4711);
            g.beginUpdate();
            g.setRowCount(kRows + 1);
            for (int r = 1; r <= kRows; ++r) {
                const QString id = QString::number(1005000000000000ull + quint64(r) * 7919);
                const QString texts[] = {
                    productWords(rnd, 2, u' '), productWords(rnd, 12, u' '),
                    QStringLiteral("<a href=\"https://www.aliexpress.com/item/%1.html\">%1</a>").arg(id),
                    QStringLiteral("<a href=\"https://www.aliexpress.com/store/%1\">%2 Store</a>")
                        .arg(rnd.bounded(9000000))
                        .arg(productWords(rnd, 2, u' ')),
                    productWords(rnd, 20, u',')};
                std::vector<GridCellWrite> writes;
                for (size_t i = 0; i < std::size(cols); ++i)
                    writes.push_back({cols[i], texts[i]});
                g.setRowCells(r, writes);
                g.addCheckBox(r);
            }
            g.endUpdate();
            f->MainTabControl->setCurrentIndex(3);
            f->TabItem4->KSColsCCBX->setAllChecked(true);
            f->TabItem4->KSSearchLayout->setVisible(true);
            if (!QTest::qWaitForWindowExposed(f.get()))
                qWarning("The main window was not exposed.");
            return f;
        }();
    return *sharedWindow;
}

// Runs the event loop until `settle` ms after the key; the probe sees the key and the repaint.
void keyInEventLoop(QLineEdit* edit, Qt::Key key, QChar text, qint64* keyNs)
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, [&] {
        QElapsedTimer clock;
        clock.start();
        if (key == Qt::Key_Backspace)
            QTest::keyClick(edit, key);
        else
            QTest::keyClicks(edit, QString(text));
        *keyNs = clock.nsecsElapsed();
        QTimer::singleShot(60, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

void BM_InstantSearchKeyInWindow(benchmark::State& state)
{
    TMainForm& main = mainWindow();
    QLineEdit* edit = main.TabItem4->KSInstantSearchEdit;
    edit->setFocus();
    edit->setText(QStringLiteral("wireless e"));
    QCoreApplication::processEvents();
    EventLoopGapProbe probe;
    double longest = 0;
    int i = 0;
    for (auto _ : state) {
        probe.start();
        qint64 keyNs = 0;
        if (i++ % 2 == 0)
            keyInEventLoop(edit, Qt::Key_A, u'a', &keyNs);
        else
            keyInEventLoop(edit, Qt::Key_Backspace, QChar(), &keyNs);
        probe.stop();
        state.SetIterationTime(double(keyNs) / 1e9);
        longest = std::max(longest, probe.longestGapMs());
    }
    state.counters["longestGapMs"] = longest;
    state.counters["shown"] = main.KSGrid->grid()->rowCount() - 1;
}

// Runs the event loop around one key until its rows are in and `settle` ms after (the repaint):
// the key's time on the window thread, and the time until the rows are in.
void keyUntilRowsIn(QLineEdit* edit, GridModel& grid, Qt::Key key, QChar text, qint64* keyNs, qint64* inNs)
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, [&] {
        QElapsedTimer clock;
        clock.start();
        if (key == Qt::Key_Backspace)
            QTest::keyClick(edit, key);
        else
            QTest::keyClicks(edit, QString(text));
        *keyNs = clock.nsecsElapsed();
        auto rowsIn = [&loop, inNs, clock] {
            *inNs = clock.nsecsElapsed();
            QTimer::singleShot(60, &loop, &QEventLoop::quit);
        };
        if (grid.filterPending())
            QObject::connect(&grid, &GridModel::filterApplied, &loop, rowsIn, Qt::SingleShotConnection);
        else
            rowsIn();
    });
    loop.exec();
}

// Keys that need a pass over every row (an untimed write of a cell before each key voids the kept
// passes), one key on and one back: the pass runs on the thread pool. The time is the key on the
// window thread; "inMs" runs until the rows are in; "longestGapMs" is the longest stretch the
// event loop was kept away, the rows' coming in and their repaint included.
void BM_InstantSearchFullPassKeyInWindow(benchmark::State& state)
{
    TMainForm& main = mainWindow();
    QLineEdit* edit = main.TabItem4->KSInstantSearchEdit;
    GridModel& grid = *main.KSGrid->grid();
    const int title = GetColIndex(grid, QStringLiteral("Title"));
    edit->setFocus();
    edit->setText(QStringLiteral("wireless e"));
    QCoreApplication::processEvents();
    EventLoopGapProbe probe;
    double longest = 0, inMs = 0;
    int i = 0;
    for (auto _ : state) {
        grid.setRealCell(title, 1, grid.realCell(title, 1));
        probe.start();
        qint64 keyNs = 0, inNs = 0;
        if (i++ % 2 == 0)
            keyUntilRowsIn(edit, grid, Qt::Key_A, u'a', &keyNs, &inNs);
        else
            keyUntilRowsIn(edit, grid, Qt::Key_Backspace, QChar(), &keyNs, &inNs);
        probe.stop();
        state.SetIterationTime(double(keyNs) / 1e9);
        longest = std::max(longest, probe.longestGapMs());
        inMs += double(inNs) / 1e6;
    }
    state.counters["longestGapMs"] = longest;
    state.counters["inMs"] = inMs / double(state.iterations());
    state.counters["shown"] = grid.rowCount() - 1;
}

// A word typed fast into the emptied box, a key every 5 ms, so that each key comes while the
// pass of the one before runs. The time is the slowest key on the window thread; "inMs" runs
// from the last key until its rows are in; "longestGapMs" covers the whole word.
void BM_InstantSearchTypingDuringPassesInWindow(benchmark::State& state)
{
    TMainForm& main = mainWindow();
    QLineEdit* edit = main.TabItem4->KSInstantSearchEdit;
    GridModel& grid = *main.KSGrid->grid();
    const QString word = QStringLiteral("wireless");
    EventLoopGapProbe probe;
    double longest = 0, inMs = 0;
    for (auto _ : state) {
        edit->clear();
        QCoreApplication::processEvents();
        probe.start();
        qint64 slowestKeyNs = 0, inNs = 0;
        QElapsedTimer sinceLastKey;
        QEventLoop loop;
        QTimer keys;
        keys.setInterval(5);
        qsizetype typed = 0;
        QObject::connect(&keys, &QTimer::timeout, &loop, [&] {
            QElapsedTimer clock;
            clock.start();
            QTest::keyClicks(edit, word.mid(typed++, 1));
            slowestKeyNs = std::max(slowestKeyNs, clock.nsecsElapsed());
            if (typed < word.size())
                return;
            keys.stop();
            sinceLastKey.start();
            auto rowsIn = [&] {
                inNs = sinceLastKey.nsecsElapsed();
                QTimer::singleShot(60, &loop, &QEventLoop::quit);
            };
            if (grid.filterPending())
                QObject::connect(&grid, &GridModel::filterApplied, &loop, rowsIn, Qt::SingleShotConnection);
            else
                rowsIn();
        });
        keys.start();
        loop.exec();
        probe.stop();
        state.SetIterationTime(double(slowestKeyNs) / 1e9);
        longest = std::max(longest, probe.longestGapMs());
        inMs += double(inNs) / 1e6;
    }
    state.counters["longestGapMs"] = longest;
    state.counters["inMs"] = inMs / double(state.iterations());
    state.counters["shown"] = grid.rowCount() - 1;
}

// Preview on the Product Search tab with every row shown: the report is written to the preview
// file and its address handed to the (recording) browser opener.
void BM_HtmlPreviewInWindow(benchmark::State& state)
{
    TMainForm& main = mainWindow();
    main.TabItem4->KSInstantSearchEdit->clear();
    // The search's own work on clearing (every row shown again) is not the report's.
    if (!QTest::qWaitFor([&] { return main.KSGrid->grid()->rowCount() == kRows + 1; }, 60000))
        state.SkipWithError("The rows did not come back.");
    QCoreApplication::processEvents();
    QTemporaryDir dir;
    ReportsHTMLFile = dir.filePath(QStringLiteral("reports-preview.html"));
    DialogRecorder recorder;
    DialogProvider::install(&recorder);
    EventLoopGapProbe probe;
    double longest = 0;
    for (auto _ : state) {
        probe.start();
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, main.TabItem4->KSPreviewBtn, &QPushButton::click);
        if (!QTest::qWaitFor([&] { return !recorder.openedUrls().isEmpty(); }, 60000))
            state.SkipWithError("The preview did not open.");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        probe.stop();
        longest = std::max(longest, probe.longestGapMs());
        recorder.clear();
    }
    DialogProvider::install(nullptr);
    state.counters["longestGapMs"] = longest;
    state.counters["MB"] = double(QFileInfo(ReportsHTMLFile).size()) / 1e6;
}

// "Load project file" of a 100,000-row Product Search project (every one of the tab's columns
// filled, some 250 MB) into the emptied tab: the time until the rows are in, and the longest
// stretch the event loop was kept away meanwhile.
void BM_ProjectLoadInWindow(benchmark::State& state)
{
    TMainForm& main = mainWindow();
    static QTemporaryDir dir;
    SoftIniFile = dir.filePath(QStringLiteral("pelorin2.ini")); // the working folder is stored
    const QString file = dir.filePath(QStringLiteral("big.plpf"));
    if (!QFileInfo::exists(file)) {
        GridModel source;
        DoSetGrid(source, GridLayoutItems(QStringLiteral("KSGrid")));
        fillWordGrid(source, kRows, 5);
        SaveProjectFile(source, file);
    }
    DialogRecorder dialogs;
    dialogs.setLenient(true);
    DialogProvider::install(&dialogs);
    EventLoopGapProbe probe;
    double longest = 0, processCpuMs = 0;
    for (auto _ : state) {
        main.SetGrid(QStringLiteral("KSGrid"));
        QCoreApplication::processEvents();
        dialogs.paths({file});
        QEventLoop loop;
        QObject::connect(main.tabLoads(), &TabLoads::loaded, &loop, &QEventLoop::quit);
        probe.start();
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        main.KS_LoadProjectFileMI->trigger();
        if (main.anyTabLoading())
            loop.exec();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        processCpuMs += double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
        probe.stop();
        longest = std::max(longest, probe.longestGapMs());
    }
    DialogProvider::install(nullptr);
    state.counters["longestGapMs"] = longest;
    // Every thread's CPU time, the reading worker's included.
    state.counters["processCpuMs"] = processCpuMs / double(state.iterations());
    state.counters["rows"] = main.KSGrid->grid()->rowCount() - 1;
}
} // namespace

BENCHMARK(BM_InstantSearchKeyInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_InstantSearchFullPassKeyInWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK(BM_InstantSearchTypingDuringPassesInWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(BM_HtmlPreviewInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ProjectLoadInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedWindow.reset();
    return 0;
}
