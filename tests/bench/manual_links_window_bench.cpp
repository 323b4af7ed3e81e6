// The Manual Input links list at 1,000, 16,000 and 100,000 links: importing a link list file and
// "Extract Links" from pasted HTML, each into a memo whose total follows every change, as in the
// main window. Run a Release build; the windows are offscreen.
#include "base/web/LinkHelpers.h"
#include "grids/ManualLinks.h"
#include "ui/grids/ExtractInputFrm.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace {
QString itemLink(int i)
{
    return QStringLiteral("https://www.aliexpress.com/item/1005%1.html").arg(i, 12, 10, QLatin1Char('0'));
}

// The memo and its total label, wired as the Manual Input sub-tab wires them.
struct ManualMemo {
    ManualMemo()
    {
        QObject::connect(&memo, &QPlainTextEdit::textChanged,
                         [this] { total.setText(ManualTotalText(memo.toPlainText())); });
    }
    QPlainTextEdit memo;
    QLabel total;
};

void BM_ImportLinkListFile(benchmark::State& state)
{
    const int n = int(state.range(0));
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << itemLink(i);
    const QByteArray file = LinkListBytes(lines.join(QLatin1Char('\n')));
    for (auto _ : state) {
        state.PauseTiming();
        ManualMemo m;
        state.ResumeTiming();
        // The steps of "Import product links from TXT file" for one file.
        ManualLinkList held(MemoLinesOf(&m.memo));
        const ImportedLinks read = ReadLinkListLines(DecodeTextFile(file));
        AppendMemoLines(&m.memo, held.addNew(read.links));
        if (m.total.text() != QStringLiteral("Total: ") + QString::number(n))
            state.SkipWithError("wrong total");
    }
}

void BM_ExtractLinksFromHtml(benchmark::State& state)
{
    const int n = int(state.range(0));
    QString html;
    for (int i = 0; i < n; ++i)
        html += QStringLiteral("<li><a href=\"") + itemLink(i) + QStringLiteral("?spm=a2g0o.x\">Lamp ") +
                QString::number(i) + QStringLiteral("</a></li>\n");
    for (auto _ : state) {
        state.PauseTiming();
        ManualMemo m;
        TExtractInputForm form;
        form.TargetMemo = &m.memo;
        form.LinksMemo->setPlainText(html);
        state.ResumeTiming();
        form.ExtractBtnClick();
        if (m.total.text() != QStringLiteral("Total: ") + QString::number(n))
            state.SkipWithError("wrong total");
    }
}
} // namespace

BENCHMARK(BM_ImportLinkListFile)
    ->Arg(1000)
    ->Arg(16000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ExtractLinksFromHtml)
    ->Arg(1000)
    ->Arg(16000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
