/*
 * Fetches a product's pictures and video over HTTP. DownloadPictures and DownloadPicturesToFiles
 * both pass their address list to runPictureWorkers. It deals indexes out to worker threads
 * through a shared atomic counter and calls back once per address with the decoded image, or with
 * the reason it failed. The calling thread runs an event loop that reports progress until every
 * worker has finished. DownloadVideo is a single streamed fetch on the calling thread that
 * discards text or JSON answers and empty files.
 */
#include "tools/PictureDownloads.h"

#include "base/web/MarketplaceUrls.h"
#include "platform/core/FetchTimeouts.h"
#include "platform/core/HttpClient.h"
#include "platform/core/HttpResponse.h"
#include "tools/ProductFolder.h"
#include "tools/ProductToolLinks.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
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
const QString kNotFetched = QStringLiteral("not a web address");

// Why a request failed, as the page fetchers say it.
QString failureOf(const HttpResponse& answer)
{
    return QStringLiteral("HttpError::") + HttpResponse::errorName(answer.error) + QStringLiteral(": ") +
           answer.errorText;
}

// Runs handle(i, picture, why) for every address on up to options.parallel worker threads, each
// with a client of its own; picture is null, and why says so, when the address is refused, the
// request fails or the answer is no picture. The calling thread handles its events meanwhile and
// is told the progress.
void runPictureWorkers(const QStringList& urls,
                       const std::function<void(int, const QImage&, const QString&)>& handle,
                       const PictureProgress& progress, const PictureDownloadOptions& options)
{
    const int total = int(urls.size());
    if (total == 0)
        return;
    // next hands each index to exactly one worker, because the fetch-and-increment is atomic; done
    // counts finished addresses only for the progress reports.
    struct Shared {
        std::atomic<int> next{0};
        std::atomic<int> done{0};
    };
    auto shared = std::make_shared<Shared>();
    // Three urls with parallel 4 start three workers; parallel 0 still starts one.
    const int workers = qBound(1, options.parallel, total);
    QEventLoop loop;
    // Changed only by the finished signals, which are delivered on this thread through the loop's
    // context, so a plain int is enough.
    int running = workers;
    QList<QThread*> threads;
    for (int w = 0; w < workers; ++w) {
        QThread* thread = QThread::create([&urls, &handle, shared, options] {
            HttpClient client;
            client.setMaxRedirects(0);
            client.setHeaders(DownloadHeaders());
            client.setConnectTimeoutMs(options.connectTimeoutMs);
            client.setReadTimeoutMs(FetchTimeouts::limitedReadMs(options.readTimeoutMs));
            // With three urls and two workers, they take 0 and 1, and whichever finishes first
            // takes 2; the next fetches return 3 and 4 and end both loops.
            for (int i = shared->next++; i < urls.size(); i = shared->next++) {
                const QString url = urls.at(i).trimmed();
                QImage picture;
                QString why = kNotFetched;
                if (IsFetchableAddress(url)) {
                    const HttpResponse answer = client.get(pictureAddress(url));
                    if (answer.ok)
                        picture = QImage::fromData(answer.body);
                    // why stays kNotFetched for a refused address and is empty only when a picture
                    // was decoded.
                    why = !answer.ok         ? failureOf(answer)
                          : picture.isNull() ? QStringLiteral("an answer that is not a picture")
                                             : QString();
                }
                // handle runs on the worker thread, so each caller's callback must keep its own
                // state consistent across threads.
                handle(i, picture, why);
                ++shared->done;
            }
        });
        QObject::connect(thread, &QThread::finished, &loop, [&running, &loop] {
            if (--running == 0)
                loop.quit();
        });
        threads.append(thread);
    }
    // Starting at -1 makes the first tick report even zero done.
    int told = -1;
    const auto tell = [&] {
        const int now = shared->done.load();
        if (progress && now != told) {
            told = now;
            progress(now, total);
        }
    };
    // Workers cannot call progress on this thread, so a timer parented to the loop polls the done
    // count every 20 ms and dies with the loop.
    auto* ticker = new QTimer(&loop);
    ticker->setInterval(20);
    QObject::connect(ticker, &QTimer::timeout, &loop, tell);
    ticker->start();
    for (QThread* thread : threads)
        thread->start();
    // Returns after the last worker's finished signal; the caller's events keep being handled
    // meanwhile.
    loop.exec();
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    // A final report, since the last tick may have come before the last picture finished.
    tell();
}
} // namespace

QList<QImage> DownloadPictures(const QStringList& urls, const PictureProgress& progress,
                               const PictureDownloadOptions& options, QString* firstFailure)
{
    // Each worker writes only the slots of the indexes it took.
    std::vector<QImage> results(static_cast<std::size_t>(urls.size()));
    std::vector<QString> reasons(static_cast<std::size_t>(urls.size()));
    runPictureWorkers(
        urls,
        [&results, &reasons](int i, const QImage& picture, const QString& why) {
            results[static_cast<std::size_t>(i)] = picture;
            reasons[static_cast<std::size_t>(i)] = why;
        },
        progress, options);
    if (firstFailure) {
        // reasons is indexed by address, so this finds the earliest address that failed, not the
        // first failure in time.
        const auto failed =
            std::find_if(reasons.begin(), reasons.end(), [](const QString& why) { return !why.isEmpty(); });
        *firstFailure = failed == reasons.end() ? QString() : *failed;
    }
    return QList<QImage>(results.begin(), results.end());
}

PictureSaveResult DownloadPicturesToFiles(const QStringList& urls, const QStringList& paths,
                                          const PictureProgress& progress,
                                          const PictureDownloadOptions& options)
{
    std::mutex lock;
    PictureSaveResult result;
    // Starts past the last index, so the first failure seen always replaces it.
    int firstFailed = int(urls.size());
    runPictureWorkers(
        urls,
        [&](int i, const QImage& picture, const QString& why) {
            // Encoding and writing happen outside the lock, so they overlap other downloads; only
            // the tallies are serialized.
            const QString error = picture.isNull() ? QString() : SaveJpeg(picture, paths.value(i));
            std::lock_guard guard(lock);
            // Keeps the reason of the lowest-index failure, whatever order the workers finish in.
            if (picture.isNull() && i < firstFailed) {
                firstFailed = i;
                result.failure = why;
            }
            // A picture whose file could not be written adds to neither saved nor failed, and only
            // the first such error text is kept.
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

bool DownloadVideo(const QString& url, const QString& path, QString* error)
{
    if (!IsFetchableAddress(url)) {
        if (error)
            *error = kNotFetched;
        return false;
    }
    HttpClient client;
    client.setMaxRedirects(kVideoRedirects);
    client.setHeaders(DownloadHeaders());
    // A server that never answers would hold the run for good.
    kPictureDownload.applyTo(client);
    const HttpResponse answer = client.getToFile(url.trimmed(), path);
    QString why = answer.ok ? QString() : failureOf(answer);
    // A page or a refusal in place of the video (an answer of 200 all the same) is no video file.
    const QByteArray type = answer.header("Content-Type").toLower();
    // A 200 answer with Content-Type "text/html", or one that left an empty file, is deleted and
    // reported as no video.
    if (answer.ok && (type.startsWith("text/") || type.contains("json") || QFileInfo(path).size() == 0)) {
        QFile::remove(path);
        why = QStringLiteral("an answer that is not a video");
    }
    if (error)
        *error = why;
    return why.isEmpty();
}
