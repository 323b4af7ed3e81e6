// The instant search in the real main window: a Product Search grid of 100,000 rows, the search
// box typed into a letter at a time (one key on, one key back). Besides the time of the key itself
// it reports the longest stretch the event loop was kept away (a 10 ms timer's longest gap, the
// repaint included). Run a Release build; the window is offscreen.
#include "base/DefaultTables.h"
#include "base/Globals.h"
#include "grids/GridHelpers.h"
#include "platform/core/GridModel.h"
#include "platform/gui/CheckGroupPicker.h"
#include "support/EventLoopGapProbe.h"
#include "support/ProductWords.h"
#include "ui/grids/FilterFrm.h"
#include "ui/main/MainFrm.h"
#include "ui/main/RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kRows = 100000;

TMainForm& mainWindow()
{
    static std::unique_ptr<TMainForm> form = [] {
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
        f->KSColsCCBX->setAllChecked(true);
        f->KSSearchLayout->setVisible(true);
        if (!QTest::qWaitForWindowExposed(f.get()))
            qWarning("The main window was not exposed.");
        return f;
    }();
    return *form;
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
    QLineEdit* edit = main.KSInstantSearchEdit;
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
} // namespace

BENCHMARK(BM_InstantSearchKeyInWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
