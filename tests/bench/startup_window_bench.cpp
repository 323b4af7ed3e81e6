// The program's start-up in a fresh process each time, bare and with a 100,000-row Product Search
// autosave (every column filled, some 250 MB): when the main window is shown, when the autosaved
// rows are in, and the longest stretch the event loop was kept away in between. The benchmark runs
// this same program with --start HOME, which starts the real windows offscreen in that home and
// prints "shown" and then "rows <longest gap ms> <rows> <CPU ms of all its threads>"; the times are
// taken as the lines arrive.
#include "base/settings/DefaultTables.h"
#include "grids/GridSetup.h"
#include "platform/core/DialogProvider.h"
#include "platform/core/GridModel.h"
#include "platform/core/GridTextFile.h"
#include "support/DialogRecorder.h"
#include "support/EventLoopGapProbe.h"
#include "support/WordGrid.h"
#include "ui/main/AppWindows.h"
#include "ui/main/MainFrm.h"
#include "ui/main/TabLoads.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>

namespace {
constexpr int kRows = 100000;

QString dataDirOf(const QString& home)
{
    return home + QStringLiteral("/Tessary/Pelorin 2/");
}

// A home whose settings tick the Product Search autosave; with rows, its file holds them.
const QString& homeWith(bool rows)
{
    static QTemporaryDir bare, full;
    QTemporaryDir& dir = rows ? full : bare;
    const QString dataDir = dataDirOf(dir.path());
    if (!QFileInfo::exists(dataDir + QStringLiteral("pelorin2.ini"))) {
        QDir().mkpath(dataDir);
        QFile ini(dataDir + QStringLiteral("pelorin2.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[SETTINGS]\nKS_AutoSaveCB=1\n");
        if (rows) {
            FillDefaultTables();
            GridModel grid;
            DoSetGrid(grid, GridLayoutItems(QStringLiteral("KSGrid")));
            fillWordGrid(grid, kRows, 5);
            GridTextFile::saveToFile(grid, dataDir + QStringLiteral("product-search-autosave.plpf"));
            FreeDefaultTables();
        }
    }
    static const QString paths[] = {bare.path(), full.path()};
    return paths[rows ? 1 : 0];
}

// The child: the program's own start, then its word on what it reached.
int startProgram()
{
    DialogRecorder dialogs;
    dialogs.setLenient(true);
    DialogProvider::install(&dialogs);
    if (StartProgram() != StartResult::Running)
        return 1;
    std::printf("shown\n");
    std::fflush(stdout);
    EventLoopGapProbe probe;
    probe.start();
    QEventLoop loop;
    QObject::connect(MainForm->tabLoads(), &TabLoads::loaded, &loop, [&loop] {
        if (!MainForm->anyTabLoading())
            loop.quit();
    });
    if (MainForm->anyTabLoading())
        loop.exec();
    probe.stop();
    std::printf("rows %.1f %d %.0f\n", probe.longestGapMs(), MainForm->KSGrid->grid()->rowCount() - 1,
                double(std::clock()) * 1000.0 / CLOCKS_PER_SEC);
    std::fflush(stdout);
    DestroyAppWindows();
    DialogProvider::install(nullptr);
    return 0;
}

void BM_StartProgram(benchmark::State& state)
{
    const bool rows = state.range(0) != 0;
    const QString home = homeWith(rows);
    // Best of the runs for the times, the worst for the gap.
    double rowsInMs = 1e12, longestGapMs = 0, rowCount = 0;
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        double shownMs = -1;
        QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                const double at = double(clock.nsecsElapsed()) / 1e6;
                if (line == "shown") {
                    shownMs = at;
                } else if (line.startsWith("rows ")) {
                    const QList<QByteArray> parts = line.split(' ');
                    std::fprintf(stderr, "shown %.0f ms, rows in %.0f ms, longest gap %s ms, CPU %s ms\n",
                                 shownMs, at, parts.value(1).constData(), parts.value(3).constData());
                    rowsInMs = std::min(rowsInMs, at);
                    longestGapMs = std::max(longestGapMs, parts.value(1).toDouble());
                    rowCount = parts.value(2).toDouble();
                }
            }
        });
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), home});
        child.waitForFinished(-1);
        if (shownMs < 0) {
            state.SkipWithError("the program did not show its window");
            break;
        }
        state.SetIterationTime(shownMs / 1e3);
    }
    state.counters["rowsInMs"] = rowsInMs;
    state.counters["longestGapMs"] = longestGapMs;
    state.counters["rows"] = rowCount;
}
} // namespace

BENCHMARK(BM_StartProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--start") == 0) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return startProgram();
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
