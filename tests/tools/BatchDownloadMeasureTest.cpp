// Figures of a batch of 50 products (run by hand: --gtest_also_run_disabled_tests). The page
// loads are the tools' fixture page read from disk; pictures and video come from the fixture
// marketplace with a delay per picture that stands for the network.
#include "platform/core/Hosts.h"
#include "search/ProductPageParser.h"
#include "tools/BatchDownloadRun.h"
#include "tools/PictureDownloads.h"

#include "support/FixtureMarketplace.h"
#include "support/TestRunControl.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Resident memory in KB, from the VmRSS line of /proc/self/status; 0 when the file cannot be
// opened or has no such line.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   12345 kB" loses its six-character tag and is trimmed to "12345 kB";
    // its first space-separated piece is the number.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Disabled, so it runs only on request. It prints figures, and checks only that all 50 products
// give folders and none fails.
TEST(BatchDownloadMeasure, DISABLED_FiftyProducts)
{
    FixtureMarketplace market;
    ASSERT_TRUE(market.start());
    Hosts::set(Hosts::Desktop, market.baseUrl());
    // A delay on the marketplace's media answers, so the downloads take time as they would over a
    // network.
    market.setMediaDelay(20);
    // Each {{fixture}} in the page becomes the server's base URL, so the page's picture and video
    // links point at this marketplace.
    const QByteArray page = market.file(QStringLiteral("item/tools-pictures-video.html"))
                                .replace("{{fixture}}", market.baseUrl().toUtf8());
    QTemporaryDir out;
    qint64 loadMs = 0;
    qint64 downloadMs = 0;
    // One clock is shared by the seams: each seam restarts it and adds the elapsed time to loadMs
    // or downloadMs.
    QElapsedTimer clock;
    BatchSeams seams;
    seams.loadPage = [&](const QString&) {
        clock.start();
        // Every product gets the same page, parsed afresh each time, and it serves as both the
        // page and the variations page.
        BatchProductPage p;
        p.outcome = ItemPageOutcome::Found;
        p.page = p.variationsPage = QString::fromUtf8(page);
        p.fields = ParseProductPage(p.page, QString(), QString());
        loadMs += clock.elapsed();
        return p;
    };
    seams.pictures = [&](const QStringList& urls, const QStringList& paths,
                         const std::function<void(int, int)>& progress) {
        clock.start();
        const PictureSaveResult saved = DownloadPicturesToFiles(urls, paths, progress);
        downloadMs += clock.elapsed();
        return saved;
    };
    seams.video = [&](const QString& url, const QString& path, QString& error) {
        clock.start();
        const bool ok = DownloadVideo(url, path, &error);
        downloadMs += clock.elapsed();
        return ok;
    };
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << market.baseUrl() + QStringLiteral("/item/10050062%1.html").arg(i, 8, 10, QLatin1Char('0'));
    QList<long> memory;
    // One memory sample is taken per progress call.
    seams.progress = [&](int) { memory << residentKb(); };
    QElapsedTimer total;
    total.start();
    const BatchResult result = RunBatchDownload(testRunControl(), lines, out.path(), seams, {});
    const qint64 totalMs = total.elapsed();
    EXPECT_EQ(result.folders, 50);
    EXPECT_EQ(result.failed, 0);
    // Time the run spends outside the page and download seams.
    const qint64 rest = totalMs - loadMs - downloadMs;
    std::printf("50 products: %lld ms in all, %lld ms page reading, %lld ms downloads (pictures saved as "
                "they come), %lld ms else (%.1f %%)\n",
                static_cast<long long>(totalMs), static_cast<long long>(loadMs),
                static_cast<long long>(downloadMs), static_cast<long long>(rest),
                100.0 * double(rest) / double(totalMs));
    // value() gives 0 for an index that has no sample, so a list with fewer samples prints 0 KB in
    // place of a figure.
    std::printf("resident memory: after product 1 %ld KB, after product 50 %ld KB\n", memory.value(1),
                memory.value(memory.size() - 1));
    // This test changed Hosts::Desktop and has no fixture to put it back, so it restores the hosts
    // itself.
    Hosts::resetDefaults();
}
} // namespace
