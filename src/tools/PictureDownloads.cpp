#include "tools/PictureDownloads.h"

#include "platform/core/HttpClient.h"
#include "tools/ProductToolLinks.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

namespace {
const QByteArray kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const QByteArray kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
constexpr int kVideoRedirects = 20;
} // namespace

QList<QPair<QByteArray, QByteArray>> DownloadHeaders()
{
    return {{"Accept", kAccept}, {"User-Agent", kUserAgent}};
}

QList<QImage> DownloadPictures(const QStringList& urls, const PictureProgress& progress,
                               const PictureDownloadOptions& options)
{
    const int total = int(urls.size());
    QList<QImage> images(total);
    if (total == 0)
        return images;

    // Shared by the workers: the next address to take and the count done.
    struct Shared {
        std::atomic<int> next{0};
        std::atomic<int> done{0};
    };
    auto shared = std::make_shared<Shared>();
    std::vector<QImage> results(static_cast<std::size_t>(total));

    const int workers = qBound(1, options.parallel, total);
    QEventLoop loop;
    int running = workers;
    QList<QThread*> threads;
    for (int w = 0; w < workers; ++w) {
        QThread* thread = QThread::create([&urls, &results, shared, options] {
            HttpClient client;
            client.setMaxRedirects(0);
            client.setHeaders(DownloadHeaders());
            client.setConnectTimeoutMs(options.connectTimeoutMs);
            client.setReadTimeoutMs(options.readTimeoutMs);
            for (int i = shared->next++; i < urls.size(); i = shared->next++) {
                const QString url = urls.at(i).trimmed();
                if (IsFetchableAddress(url)) {
                    const HttpResponse answer = client.get(url);
                    if (answer.ok)
                        results[size_t(i)] = QImage::fromData(answer.body);
                }
                ++shared->done;
            }
        });
        QObject::connect(thread, &QThread::finished, &loop, [&running, &loop] {
            if (--running == 0)
                loop.quit();
        });
        threads.append(thread);
    }
    // Progress is told on this thread, between the workers' answers.
    int told = -1;
    const auto tell = [&] {
        const int now = shared->done.load();
        if (progress && now != told) {
            told = now;
            progress(now, total);
        }
    };
    auto* ticker = new QTimer(&loop);
    ticker->setInterval(20);
    QObject::connect(ticker, &QTimer::timeout, &loop, tell);
    ticker->start();
    for (QThread* thread : threads)
        thread->start();
    if (running > 0)
        loop.exec();
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    tell();
    for (int i = 0; i < total; ++i)
        images[i] = results[size_t(i)];
    return images;
}

bool DownloadVideo(const QString& url, const QString& path)
{
    if (!IsFetchableAddress(url))
        return false;
    HttpClient client;
    client.setMaxRedirects(kVideoRedirects);
    client.setHeaders(DownloadHeaders());
    return client.getToFile(url.trimmed(), path).ok;
}
