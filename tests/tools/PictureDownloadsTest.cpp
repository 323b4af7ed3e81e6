// Picture and video downloads against the fixture marketplace's media.
#include "tools/PictureDownloads.h"

#include "platform/core/Hosts.h"
#include "search/ProductPageParser.h"
#include "tools/ProductDescription.h"

#include "support/FetchFailures.h"
#include "support/FixtureMarketplace.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Each test starts a fresh fixture marketplace; TearDown resets the host table because one test
// points the picture host at the fixture, and that setting would otherwise carry into later tests.
class PictureDownloadsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(market.start()); }
    void TearDown() override { Hosts::resetDefaults(); }
    // Builds a plain http address under the fixture's /media/ path, so every picture and video
    // below is served by the fixture.
    QString media(const char* name) const
    {
        return market.baseUrl() + QStringLiteral("/media/") + QLatin1String(name);
    }

    FixtureMarketplace market;
};

TEST_F(PictureDownloadsTest, DecodesWhatArrivesAndSkipsEveryFailure)
{
    // Same fixture path with the scheme swapped to https; it counts as a web address yet yields no
    // picture and no /media/ request.
    const QString https = media("pic-2.jpg").replace(QStringLiteral("http://"), QStringLiteral("https://"));
    // One call with eight addresses: two good pictures, an undecodable body, a 404, a redirect, a
    // non-web scheme whose query merely contains http:, the https variant and one more good
    // picture.
    const QStringList urls = {media("pic-1.jpg"),
                              media("alpha-3.png"),
                              media("corrupt.jpg"),
                              media("missing.jpg"),
                              media("moved-pic-7.jpg"),
                              QStringLiteral("file:///etc/passwd?x=http:"),
                              https,
                              media("desc-1.jpg")};
    QList<int> told;
    // Total is always the full count of 8, however many addresses fail.
    const QList<QImage> images = DownloadPictures(urls, [&](int done, int total) {
        EXPECT_EQ(total, 8);
        told.append(done);
    });
    ASSERT_EQ(images.size(), 8);
    // Only slots 0, 1 and 7 decode; each skipped address leaves a null image instead of shrinking
    // the list, so indexes still line up with urls.
    const bool loaded[] = {true, true, false, false, false, false, false, true};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(!images.at(i).isNull(), loaded[i]) << urls.at(i).toStdString();
    EXPECT_EQ(images.at(0).size(), QSize(64, 48));
    EXPECT_TRUE(images.at(1).hasAlphaChannel());
    ASSERT_FALSE(told.isEmpty());
    // The last report says all 8 are done even though five of them failed.
    EXPECT_EQ(told.last(), 8);

    // Pictures follow no redirect; the refused address never left the program.
    QStringList paths;
    for (const FixtureRequest& r : market.mediaRequests())
        paths.append(r.path);
    EXPECT_TRUE(paths.contains(QStringLiteral("/media/moved-pic-7.jpg")));
    EXPECT_FALSE(paths.contains(QStringLiteral("/media/pic-7.jpg")));
    // Six requests: the eight addresses minus the file address, refused before any request, and
    // the https one, which leaves no /media/ request.
    EXPECT_EQ(paths.size(), 6);
    for (const FixtureRequest& r : market.mediaRequests())
        EXPECT_EQ(r.header(QStringLiteral("user-agent")),
                  QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
}

TEST_F(PictureDownloadsTest, ASkippedPictureOrVideoSaysWhy)
{
    // A 404 is reported as this exact status text, for pictures and videos alike.
    const QString notFound = QStringLiteral("HttpError::Status: HTTP/1.1 404 Not Found");
    const struct {
        QString url;
        QString why;
    } cases[] = {
        {media("corrupt.jpg"), QStringLiteral("an answer that is not a picture")},
        {media("missing.jpg"), notFound},
        {QStringLiteral("file:///etc/passwd"), QStringLiteral("not a web address")},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        QString why;
        // pic-1 succeeds and missing.jpg fails last, so for the corrupt and file cases the earlier
        // failure wins over the later 404.
        DownloadPictures({media("pic-1.jpg"), c.url, media("missing.jpg")}, {}, {}, &why);
        EXPECT_EQ(why, c.why); // the first failure in address order
        const PictureSaveResult saved =
            DownloadPicturesToFiles({c.url, media("corrupt.jpg")}, {dir.filePath(QStringLiteral("a.jpg")),
                                                                    dir.filePath(QStringLiteral("b.jpg"))});
        // Both addresses fail, and failure holds the text of the first one, c.url, not that of
        // corrupt.jpg.
        EXPECT_EQ(saved.failed, 2);
        EXPECT_EQ(saved.failure, c.why);
    }
    // Preset to a non-empty value to prove that a fully successful call clears the reason.
    QString why = QStringLiteral("unset");
    DownloadPictures({media("pic-1.jpg")}, {}, {}, &why);
    EXPECT_TRUE(why.isEmpty());
    EXPECT_FALSE(DownloadVideo(media("missing.mp4"), dir.filePath(QStringLiteral("v.mp4")), &why));
    EXPECT_EQ(why, notFound);
    EXPECT_FALSE(
        DownloadVideo(QStringLiteral("file:///etc/hosts"), dir.filePath(QStringLiteral("v.mp4")), &why));
    EXPECT_EQ(why, QStringLiteral("not a web address"));
    // A page, a refusal or nothing at all with 200 is no video: no file is left.
    for (const FixtureResponse& answer :
         {failingAnswer(FetchFailure::Refusal, 0), failingAnswer(FetchFailure::VerifyPage, 0),
          failingAnswer(FetchFailure::EmptyBody, 0)}) {
        // Replaces the route for page.mp4 on each pass; all three canned answers arrive with 200,
        // so the content check, not the status, has to reject them.
        market.server().route(QString(), QStringLiteral("/media/page\\.mp4"),
                              [answer](const FixtureRequest&) { return answer; });
        EXPECT_FALSE(DownloadVideo(media("page.mp4"), dir.filePath(QStringLiteral("v.mp4")), &why));
        EXPECT_EQ(why, QStringLiteral("an answer that is not a video"));
        // No v.mp4 may remain after a rejected answer, which also lets the next pass start from no
        // file.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("v.mp4"))));
    }
}

TEST_F(PictureDownloadsTest, AVideoThatNeverComesEndsAtTheTimeOut)
{
    // Kept alive for the whole test, so the shortened read time-out applies while DownloadVideo
    // waits on the silent route.
    const ShortFetchTimeouts shortTimeouts;
    market.server().route(QString(), QStringLiteral("/media/never\\.mp4"),
                          [](const FixtureRequest&) { return FixtureResponse::never(); });
    QTemporaryDir dir;
    QString why;
    EXPECT_FALSE(DownloadVideo(media("never.mp4"), dir.filePath(QStringLiteral("v.mp4")), &why));
    EXPECT_EQ(why, kFetchReadTimeout);
}

TEST_F(PictureDownloadsTest, SavesEachDecodedPictureAsJpegAndReportsTheFirstFailedWrite)
{
    QTemporaryDir dir;
    const QStringList paths = {dir.filePath(QStringLiteral("1.jpg")), dir.filePath(QStringLiteral("2.jpg")),
                               dir.filePath(QStringLiteral("no/such/folder/3.jpg")),
                               dir.filePath(QStringLiteral("4.jpg"))};
    // alpha-3.png goes to 1.jpg, corrupt.jpg gives no picture, pic-1.jpg cannot be written into a
    // missing folder, and desc-2.jpg goes to 4.jpg: saved 2, failed 1. Failed counts only
    // downloads that gave no picture; the failed write appears in error.
    const PictureSaveResult result = DownloadPicturesToFiles(
        {media("alpha-3.png"), media("corrupt.jpg"), media("pic-1.jpg"), media("desc-2.jpg")}, paths);
    EXPECT_EQ(result.saved, 2);
    EXPECT_EQ(result.failed, 1);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFile::exists(paths.at(1)));
    QFile jpeg(paths.at(0));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    // A PNG source is still written as JPEG, checked by the JPEG start bytes.
    EXPECT_TRUE(jpeg.read(3) == QByteArray("\xFF\xD8\xFF"));
    EXPECT_TRUE(QFile::exists(paths.at(3)));
}

TEST_F(PictureDownloadsTest, DemoProductPicturesComeFromThePictureHostPointedAtTheFixture)
{
    Hosts::set(Hosts::Pictures, market.baseUrl());
    const QString page = QString::fromUtf8(
        FixtureServer::readFixture(QStringLiteral("marketplace/item/full-variations-video.html")));
    // Picture addresses come from the parsed demo page; the other two ParseProduct inputs are
    // given as empty values.
    const QStringList urls = ProductPictureUrls(ParseProduct(
                                                    page, [](const QString&) { return QString(); }, QString())
                                                    .value(QStringLiteral("images")));
    ASSERT_GE(urls.size(), 2);
    // The addresses keep the marketplace's media host name, even though the picture host now
    // points at the fixture.
    for (const QString& url : urls)
        ASSERT_TRUE(url.contains(QStringLiteral("ae-pic-a1.aliexpress-media.com/kf/"))) << url.toStdString();
    const QList<QImage> images = DownloadPictures(urls);
    ASSERT_EQ(images.size(), urls.size());
    for (int i = 0; i < images.size(); ++i)
        EXPECT_FALSE(images.at(i).isNull()) << urls.at(i).toStdString();
    // Each picture was asked of the fixture, by its own path.
    QStringList asked;
    for (const FixtureRequest& r : market.server().requests())
        asked.append(r.path);
    // Only the path is compared, because the host written in each address is not the fixture that
    // answered.
    for (const QString& url : urls)
        EXPECT_TRUE(asked.contains(QUrl(url).path())) << url.toStdString();
}

TEST_F(PictureDownloadsTest, NoAddressesNoRequests)
{
    EXPECT_TRUE(DownloadPictures({}).isEmpty());
    EXPECT_TRUE(market.mediaRequests().isEmpty());
}

TEST_F(PictureDownloadsTest, VideoFollowsItsRedirectIntoTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1-video.mp4"));
    // Unlike pictures, a video follows its redirect, and the target's bytes are written unchanged.
    ASSERT_TRUE(DownloadVideo(media("moved-video.mp4"), path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), FixtureMarketplace::mediaVideoBytes());

    const QString missing = dir.filePath(QStringLiteral("2-video.mp4"));
    EXPECT_FALSE(DownloadVideo(media("missing.mp4"), missing));
    EXPECT_FALSE(DownloadVideo(QStringLiteral("file:///etc/hosts"), missing));
    // Neither a 404 nor a non-web address leaves a file at the target path.
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
