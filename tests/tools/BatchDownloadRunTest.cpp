// The batch downloader's run over a list, with fake page loads and downloads.
#include "tools/BatchDownloadRun.h"
#include "base/settings/Globals.h"
#include "platform/core/Hosts.h"
#include "tools/ProductFolder.h"

#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Base address that SetUp installs as the desktop host. Every item link the fake page loader knows
// is built on it, so links the run accepts resolve to these fixture pages.
const QString kBase = QStringLiteral("http://127.0.0.1:4567");

// Builds a minimal item page with a title, a fixed price, an optional video script, and a
// description block whose img tags become description pictures. The images text fills the page's
// imagePathList array; addProduct always passes it empty.
QString itemPage(const QString& title, const QString& images, const QString& description,
                 const QString& video)
{
    QString page = QStringLiteral("<html><body><h1 data-pl=\"product-title\">%1</h1>"
                                  "<span class=\"price--currentPriceText--x\">US $2.00</span>")
                       .arg(title);
    // The VideoObject script is added only for a non-empty video, so a page without one has no
    // contentUrl at all.
    if (!video.isEmpty())
        page +=
            QStringLiteral("<script>{\"@type\":\"VideoObject\",\"contentUrl\":\"%1\"}</script>").arg(video);
    page +=
        QStringLiteral("<div id=\"product-description\"><div class=\"rich\">%1</div></div>").arg(description);
    page += QStringLiteral("<script>{\"imagePathList\":[%1]}</script></body></html>").arg(images);
    return page;
}

// Replaces every outside effect of RunBatchDownload with a recording fake: page loads, picture and
// video downloads, status texts and progress values. Tests assert on these lists and on the files
// left in the temporary folder.
class BatchDownloadRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host is set before any link is built or loaded. TearDown restores the defaults so
        // other suites see the normal hosts.
        Hosts::set(Hosts::Desktop, kBase);
        // The stop flag of testRunControl() outlives a single test, so it is cleared here and
        // again in TearDown. This keeps a stop requested by one test from ending the next test's
        // run.
        testRunControl().clearStop();
        // Each load is recorded under the link the run asked for. A link in slow is reported as
        // TimedOut even if a page is stored for it, and an unknown link is NotFound. A found page
        // gets its fields from the hashes, with notGivenText standing in for a missing video or
        // image list.
        seams.loadPage = [this](const QString& link) {
            loads.append(link);
            BatchProductPage p;
            if (slow.contains(link)) {
                p.outcome = ItemPageOutcome::TimedOut;
                return p;
            }
            if (!pages.contains(link)) {
                p.outcome = ItemPageOutcome::NotFound;
                return p;
            }
            p.outcome = ItemPageOutcome::Found;
            p.page = p.variationsPage = pages.value(link);
            p.fields.append(QStringLiteral("title"), titles.value(link));
            p.fields.append(QStringLiteral("price"), QStringLiteral("US $2.00"));
            p.fields.append(QStringLiteral("videoUrl"), videos.value(link, notGivenText));
            p.fields.append(QStringLiteral("images"), images.value(link, notGivenText));
            // With abortOnLoad set, the stop is requested while the first found page is being
            // handed back, so the run stops during that product.
            if (abortOnLoad)
                testRunControl().requestStop();
            return p;
        };
        // Saves every URL except those containing "bad" as a 4×4 blue JPEG. Only the first failure
        // sets out.failure, because the post-increment compares the old count with 0. Only the
        // first non-empty save error is kept. Progress is reported after every URL, failed or not,
        // e.g. (1,3), (2,3), (3,3) for three URLs.
        seams.pictures = [this](const QStringList& urls, const QStringList& paths,
                                const std::function<void(int, int)>& progress) {
            PictureSaveResult out;
            for (int i = 0; i < urls.size(); ++i) {
                fetched.append(urls.at(i));
                QImage image(4, 4, QImage::Format_RGB32);
                image.fill(Qt::blue);
                if (urls.at(i).contains(QLatin1String("bad"))) {
                    if (out.failed++ == 0)
                        out.failure = QStringLiteral("an answer that is not a picture");
                } else if (const QString error = SaveJpeg(image, paths.at(i));
                           !error.isEmpty() && out.error.isEmpty())
                    out.error = error;
                if (progress)
                    progress(i + 1, int(urls.size()));
            }
            return out;
        };
        // A URL containing "bad" never opens the file, so no video file is left and the call
        // returns false with an HTTP-style error. Otherwise the file counts as written only if
        // exactly three bytes went out.
        seams.video = [this](const QString& url, const QString& path, QString& error) {
            videoCalls.append(url);
            QFile f(path);
            const bool written =
                !url.contains(QLatin1String("bad")) && f.open(QIODevice::WriteOnly) && f.write("mp4") == 3;
            error = written ? QString() : QStringLiteral("HttpError::Status: HTTP/1.1 404 Not Found");
            return written;
        };
        seams.status = [this](const QString& text) { statuses.append(text); };
        seams.progress = [this](int value) { progressValues.append(value); };
    }
    void TearDown() override
    {
        Hosts::resetDefaults();
        testRunControl().clearStop();
    }

    // Registers a found product at kBase/item/<id>.html. Its pictures come only from the images
    // field, a "|"-separated list, because the page's own imagePathList is left empty. A video
    // entry is stored only when one is given, so loadPage falls back to notGivenText otherwise.
    void addProduct(const QString& id, const QString& title, const QString& imageList,
                    const QString& description, const QString& video = QString())
    {
        const QString link = kBase + QStringLiteral("/item/") + id + QStringLiteral(".html");
        pages.insert(link, itemPage(title, QString(), description, video));
        titles.insert(link, title);
        images.insert(link, imageList);
        if (!video.isEmpty())
            videos.insert(link, video);
    }

    // Only regular files, sorted by name, so expected lists can be written in alphabetical order.
    QStringList filesIn(const QString& path) const { return QDir(path).entryList(QDir::Files, QDir::Name); }

    BatchSeams seams;
    QHash<QString, QString> pages, titles, images, videos;
    QStringList loads, fetched, videoCalls, statuses;
    QStringList slow; // links whose page wait times out
    QList<int> progressValues;
    bool abortOnLoad = false;
    // A fresh temporary directory per test; product folders are created inside it and removed with
    // it.
    QTemporaryDir folder;
};

TEST_F(BatchDownloadRunTest, SlowPageIsReportedAsTimedOutNotAsMissing)
{
    addProduct(QStringLiteral("12"), QStringLiteral("Kept"), QStringLiteral("http://m/a.jpg"), QString(),
               QString());
    slow.append(kBase + QStringLiteral("/item/11.html"));
    const QStringList lines = {kBase + QStringLiteral("/item/11.html"),
                               kBase + QStringLiteral("/item/98.html"),
                               kBase + QStringLiteral("/item/12.html")};
    const BatchResult result = RunBatchDownload(testRunControl(), lines, folder.path(), seams, {});
    EXPECT_EQ(result.productsNotRead, 2);
    EXPECT_EQ(
        BatchDownloadFailureText(result),
        QStringLiteral("2 of 3 product pages could not be read (the product page did not answer within the "
                       "time-out)"));
    EXPECT_EQ(result.folders, 1); // the run goes on after both
    EXPECT_FALSE(result.aborted);
}

TEST_F(BatchDownloadRunTest, OneFolderPerFoundProductAndBlankOrForeignLinesSkipped)
{
    addProduct(QStringLiteral("11"), QStringLiteral("First: Product"),
               QStringLiteral("http://m/a.jpg|http://m/bad.jpg|http://m/b.jpg"),
               QStringLiteral("<img src=\"http://m/a.jpg\"><img src=\"http://m/d.jpg\">"),
               QStringLiteral("http://m/v.mp4"));
    // Four lines. The first has a query that is dropped before loading. The second is blank and is
    // skipped. The example.com line is never loaded. The last line's item 99 is loaded under kBase
    // and is not found, so two pages were tried and one was read.
    const QStringList lines = {kBase + QStringLiteral("/item/11.html?spm=x"), QString(),
                               QStringLiteral("https://www.example.com/item/11.html"),
                               QStringLiteral("https://www.aliexpress.com/item/99.html")};
    const BatchResult result = RunBatchDownload(testRunControl(), lines, folder.path(), seams, {});
    EXPECT_EQ(result.folders, 1);
    EXPECT_EQ(result.failed, 1);
    EXPECT_FALSE(result.aborted);
    EXPECT_TRUE(result.error.isEmpty());
    // Only two loads happen: the query is gone from item 11, and item 99 is asked for on the test
    // host.
    EXPECT_EQ(loads, (QStringList{kBase + QStringLiteral("/item/11.html"),
                                  kBase + QStringLiteral("/item/99.html")}));
    // The two failure kinds are joined by a newline. The picture count is 1, from bad.jpg, with
    // the fake's first failure text.
    EXPECT_EQ(BatchDownloadFailureText(result),
              QStringLiteral("1 of 2 product pages could not be read (the given product was not found)\n1 "
                             "picture(s) or video(s) could not be downloaded and were skipped (an answer "
                             "that is not a picture)."));
    // Blank lines count in the counter and the progress.
    EXPECT_TRUE(statuses.contains(QStringLiteral("Product 1 of 4, Getting product data")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Product 1 of 4, Image 2 of 3")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Product 2 of 4")));
    // One value at the start, then one per input line, blank and skipped lines included: 0 to 4
    // for four lines.
    EXPECT_EQ(progressValues, (QList<int>{0, 1, 2, 3, 4}));
    // A picture in both series is saved in both.
    EXPECT_EQ(fetched, (QStringList{QStringLiteral("http://m/a.jpg"), QStringLiteral("http://m/d.jpg"),
                                    QStringLiteral("http://m/a.jpg"), QStringLiteral("http://m/bad.jpg"),
                                    QStringLiteral("http://m/b.jpg")}));
    // The folder name is the title with its colon dropped, a hyphen, and the item id: "First:
    // Product" with id 11 gives "First Product-11".
    const QString product = folder.path() + QStringLiteral("/First Product-11");
    // Product pictures keep their place in the list, so the failed second picture leaves a gap
    // between 11-1 and 11-3. Description pictures are numbered on their own. No file is left for
    // bad.jpg.
    EXPECT_EQ(filesIn(product),
              (QStringList{QStringLiteral("11-1.jpg"), QStringLiteral("11-3.jpg"),
                           QStringLiteral("11-description-1.jpg"), QStringLiteral("11-description-2.jpg"),
                           QStringLiteral("11-video.mp4"), QStringLiteral("product-description-11.html"),
                           QStringLiteral("product-details-11.txt")}));
}

TEST_F(BatchDownloadRunTest, OptionsLeaveOutDescriptionPicturesAndVideo)
{
    addProduct(QStringLiteral("12"), QStringLiteral("Second"), QStringLiteral("http://m/a.jpg"),
               QStringLiteral("<img src=\"http://m/d.jpg\">"), QStringLiteral("http://m/bad.mp4"));
    BatchOptions options;
    options.descriptionPictures = false;
    // With both options off, d.jpg is not fetched and the video seam is never called. Only the
    // product picture and the two text files are written.
    options.video = false;
    const BatchResult result = RunBatchDownload(testRunControl(), {kBase + QStringLiteral("/item/12.html")},
                                                folder.path(), seams, options);
    EXPECT_EQ(result.folders, 1);
    EXPECT_EQ(result.failed, 0);
    EXPECT_TRUE(videoCalls.isEmpty());
    EXPECT_EQ(filesIn(folder.path() + QStringLiteral("/Second-12")),
              (QStringList{QStringLiteral("12-1.jpg"), QStringLiteral("product-description-12.html"),
                           QStringLiteral("product-details-12.txt")}));

    // A failed video is counted.
    const BatchResult withVideo = RunBatchDownload(
        testRunControl(), {kBase + QStringLiteral("/item/12.html")}, folder.path(), seams, {});
    // The second run uses default options on the same folder, so the bad video is tried, counted
    // as one failure, and leaves no file behind.
    EXPECT_EQ(withVideo.failed, 1);
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/Second-12/12-video.mp4")));
}

TEST_F(BatchDownloadRunTest, AbortFinishesTheProductAndEndsTheRun)
{
    addProduct(QStringLiteral("21"), QStringLiteral("One"), QStringLiteral("http://m/a.jpg"), QString());
    addProduct(QStringLiteral("22"), QStringLiteral("Two"), QStringLiteral("http://m/a.jpg"), QString());
    // The stop comes during the first product's load. The run still finishes that product and
    // writes its three files, then loads nothing more.
    abortOnLoad = true;
    const BatchResult result = RunBatchDownload(
        testRunControl(), {kBase + QStringLiteral("/item/21.html"), kBase + QStringLiteral("/item/22.html")},
        folder.path(), seams, {});
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.folders, 1);
    EXPECT_EQ(loads.size(), 1);
    EXPECT_EQ(filesIn(folder.path() + QStringLiteral("/One-21")).size(), 3);
}

TEST_F(BatchDownloadRunTest, AFailedWriteEndsTheRunWithItsError)
{
    addProduct(QStringLiteral("31"), QStringLiteral("Blocked"), QStringLiteral("http://m/a.jpg"), QString());
    // A plain file named like the product folder is in the way of that folder, so the first
    // product cannot be written.
    QFile blocker(folder.path() + QStringLiteral("/Blocked-31"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    addProduct(QStringLiteral("32"), QStringLiteral("Next"), QStringLiteral("http://m/a.jpg"), QString());
    const BatchResult result = RunBatchDownload(
        testRunControl(), {kBase + QStringLiteral("/item/31.html"), kBase + QStringLiteral("/item/32.html")},
        folder.path(), seams, {});
    // The write error ends the whole run at once: no folder is counted and product 32 is never
    // loaded.
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(loads.size(), 1);
    EXPECT_EQ(result.folders, 0);
}

} // namespace
