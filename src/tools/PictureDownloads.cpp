#include "tools/PictureDownloads.h"

#include "base/web/MarketplaceUrls.h"
#include "platform/core/FetchTimeouts.h"
#include "platform/core/HttpClient.h"
#include "tools/ProductFolder.h"
#include "tools/ProductToolLinks.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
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

namespace {
// Runs handle(i, picture) for every address on up to options.parallel worker threads, each with
// a client of its own; picture is null when the address is refused, the request fails or the
// answer is no picture. The calling thread handles its events meanwhile and is told the progress.
void runPictureWorkers(const QStringList& urls, const std::function<void(int, const QImage&)>& handle,
                       const PictureProgress& progress, const PictureDownloadOptions& options)
{
    const int total = int(urls.size());
    if (total == 0)
        return;
    struct Shared {
        std::atomic<int> next{0};
        std::atomic<int> done{0};
    };
    auto shared = std::make_shared<Shared>();
    const int workers = qBound(1, options.parallel, total);
    QEventLoop loop;
    int running = workers;
    QList<QThread*> threads;
    for (int w = 0; w < workers; ++w) {
        QThread* thread = QThread::create([&urls, &handle, shared, options] {
            HttpClient client;
            client.setMaxRedirects(0);
            client.setHeaders(DownloadHeaders());
            client.setConnectTimeoutMs(options.connectTimeoutMs);
            client.setReadTimeoutMs(FetchTimeouts::limitedReadMs(options.readTimeoutMs));
            for (int i = shared->next++; i < urls.size(); i = shared->next++) {
                const QString url = urls.at(i).trimmed();
                QImage picture;
                if (IsFetchableAddress(url)) {
                    const HttpResponse answer = client.get(pictureAddress(url));
                    if (answer.ok)
                        picture = QImage::fromData(answer.body);
                }
                handle(i, picture);
                ++shared->done;
            }
        });
        QObject::connect(thread, &QThread::finished, &loop, [&running, &loop] {
            if (--running == 0)
                loop.quit();
        });
        threads.append(thread);
    }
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
    loop.exec();
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    tell();
}
} // namespace

QList<QImage> DownloadPictures(const QStringList& urls, const PictureProgress& progress,
                               const PictureDownloadOptions& options)
{
    // Each worker writes only the slots of the indexes it took.
    std::vector<QImage> results(static_cast<std::size_t>(urls.size()));
    runPictureWorkers(
        urls, [&results](int i, const QImage& picture) { results[static_cast<std::size_t>(i)] = picture; },
        progress, options);
    return QList<QImage>(results.begin(), results.end());
}

PictureSaveResult DownloadPicturesToFiles(const QStringList& urls, const QStringList& paths,
                                          const PictureProgress& progress,
                                          const PictureDownloadOptions& options)
{
    std::mutex lock;
    PictureSaveResult result;
    runPictureWorkers(
        urls,
        [&](int i, const QImage& picture) {
            const QString error = picture.isNull() ? QString() : SaveJpeg(picture, paths.value(i));
            std::lock_guard guard(lock);
            if (picture.isNull())
                ++result.failed;
            else if (!error.isEmpty() && result.error.isEmpty())
                result.error = error;
            else if (error.isEmpty())
                ++result.saved;
        },
        progress, options);
    return result;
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
