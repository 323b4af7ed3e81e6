/*
 * Covers the older product-page tools: reading the runParams record, description and contents
 * text, picture names and links from a page, and building folders and review CSV files from it.
 * The run functions get their page, description, picture and folder-opening calls through
 * OlderFolderSeams or OlderReviewSeams, which these tests fill with recording fakes. olderPage()
 * supplies one page with run parameters and a store link, and most tests build on it. Tests that
 * request a stop on testRunControl() clear it afterwards, since the flag is shared across tests.
 */
#include "tools/OlderDownloads.h"

#include "base/desktop/RunReporter.h"
#include "platform/core/Hosts.h"
#include "support/CsvRecords.h"
#include "support/FixtureServer.h"
#include "support/QStringPrinter.h"
#include "support/TestRunControl.h"
#include "support/TestText.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString fixture(const char* name)
{
    // Fixture files are read from the scrapers folder, relative to the fixture root.
    return QString::fromUtf8(FixtureServer::readFixture(u("scrapers/") + QString::fromLatin1(name)));
}

QString olderPage()
{
    // The script gives the id, category, currency, price and two big picture links. The store link
    // gives ownerMemberId 2, which shows up in the review address requested later.
    return u("<script>window.runParams.productId=\"1005001\";window.runParams.categoryName=\"Shoes\";"
             "window.runParams.currencySymbol=\"US $\";window.runParams.minPrice=\"9.99\";"
             "window.runParams.imageBigViewURL=[\"https://p/a.jpg\",\"https://p/b.jpg\"];</script>"
             "<a href=\"/x?ownerMemberId=2&y=1\">store</a>") +
           fixture("older-item.html");
}
} // namespace

TEST(OlderDownloadsTest, RunParametersAndContents)
{
    // The record lists key=value pairs, each ended by "|", in page order with their quotes
    // removed.
    const QString record = RunParamsRecord(olderPage());
    EXPECT_TRUE(
        record.startsWith(u("productId=1005001|categoryName=Shoes|currencySymbol=US $|minPrice=9.99|")));
    // The key lookup ignores case, so "productid" finds productId; a missing key gives an empty
    // string.
    EXPECT_EQ(RunParamsValue(record, u("productid")), u("1005001"));
    EXPECT_EQ(RunParamsValue(record, u("nothere")), u(""));
    // A statement without its ";" ends where the next one begins.
    EXPECT_EQ(RunParamsRecord(u("window.runParams.a=1 window.runParams.b=\"2\";x;window.runParams.c=3")),
              u("a=1 |b=2|c=3|"));
    // Two thousand statements without ";" must each end where the next begins, giving 2000
    // records.
    const QString hostile = u("window.runParams.x=1 ").repeated(2000);
    EXPECT_EQ(RunParamsRecord(hostile), u("x=1 |").repeated(2000));

    // The description is taken from between the apostrophes, with its entities left as they are; a
    // text without apostrophes gives nothing.
    EXPECT_EQ(OlderDescriptionHtml(u("window.productDescription='<div>It&#39;s</div>';")),
              u("<div>It&#39;s</div>"));
    EXPECT_EQ(OlderDescriptionHtml(u("no apostrophes")), u(""));
    // A comma or full stop is followed by one space in the result.
    EXPECT_EQ(OlderDescriptionText(u("<p>Soft,light.\tGood   shoes</p>")), u("Soft, light. Goodshoes"));
    EXPECT_TRUE(OlderDescriptionText(u("")).startsWith(u("No text found in the description.")));
    // Lines of the page's text stay apart as words.
    EXPECT_EQ(OlderDescriptionText(u("<p>Soft shoes\nfor\r\nwalking</p>")), u("Soft shoes for walking"));
    // The spans of the Item Specifics section become one line ending in CRLF. Null id and title
    // pointers are allowed.
    EXPECT_TRUE(OlderContentsFromPage(
                    u("<h2>Item Specifics</h2><div><span>Brand: Zed</span>\r\n<span>Size: 40</span></div>"),
                    u("l"), u("d"), nullptr, nullptr)
                    .contains(u("{Item Specifics}: Brand: Zed Size: 40\r\n")));

    QString id;
    QString title;
    // The id and title are filled from the page. The title keeps its HTML entities, and the fields
    // follow in the order Title, Link, Category, Price, Item Specifics.
    const QString contents = OlderContentsFromPage(olderPage(), u("https://l"), u("Desc"), &id, &title);
    EXPECT_EQ(id, u("1005001"));
    EXPECT_EQ(title, u("Red &amp; &quot;Fast&quot; Shoes"));
    EXPECT_TRUE(
        contents.startsWith(u("{Title}: Red &amp; &quot;Fast&quot; Shoes\r\n\r\n{Link}: https://l\r\n\r\n"
                              "{Category}: Shoes\r\n\r\n{Price}: US $9.99\r\n\r\n{Item Specifics}: ")));
    EXPECT_TRUE(contents.endsWith(u("{Desciption}: Desc\r\n\r\n")));
    EXPECT_EQ(OlderPictureLinks(olderPage()), QStringList({u("https://p/a.jpg"), u("https://p/b.jpg")}));
    // Each space becomes a hyphen, trailing ones included, and the slash is dropped from the id.
    // "Red  Shoes " with id "10/05" and number 2 gives "Red--Shoes--1005-2.jpg".
    EXPECT_EQ(OlderPictureName(u("Red  Shoes "), u("10/05"), 2), u("Red--Shoes--1005-2.jpg"));
}

TEST(OlderDownloadsTest, ProductFolderWithTheIdAndSkippedPictures)
{
    QTemporaryDir dir;
    OlderFolderSeams seams;
    seams.loadPage = [](const QString&) { return olderPage(); };
    QString described;
    seams.fetchDescription = [&](const QString& url) {
        described = url;
        return u("window.productDescription='<p>Nice</p>';");
    };
    QStringList savedPaths;
    seams.savePicture = [&](const QString&, const QString& path) {
        savedPaths.append(path);
        PictureSaveResult r;
        (savedPaths.size() == 1 ? r.saved : r.failed) = 1; // one of two failed: skipped
        return r;
    };
    QString opened;
    seams.openFolder = [&](const QString& f) { opened = f; };
    RunReporter reporter;
    // The folder name is the title without "&" and ";", then the id. The description is asked for
    // by product id on the desktop host. Both text files start with the UTF-8 byte-order mark, and
    // picture files use hyphens for spaces.
    const QString folder =
        DownloadProductDetailsRun(u("https://l"), dir.path(), testRunControl(), reporter, seams);
    EXPECT_EQ(folder, dir.path() + u("/Red amp quotFastquot Shoes-1005001"));
    EXPECT_EQ(described, Hosts::value(Hosts::Desktop) + u("/getDescModuleAjax.htm?productId=1005001"));
    EXPECT_EQ(readFile(folder + u("/product-descrption.html")), QByteArray("\xEF\xBB\xBF<p>Nice</p>\n"));
    EXPECT_TRUE(readFile(folder + u("/product-contents.txt")).startsWith("\xEF\xBB\xBF{Title}: Red"));
    EXPECT_EQ(savedPaths, QStringList({folder + u("/Red-amp-quotFastquot-Shoes-1005001-1.jpg"),
                                       folder + u("/Red-amp-quotFastquot-Shoes-1005001-2.jpg")}));
    // One of two pictures failed but was only skipped, so the folder is still opened and the run
    // ends as not running.
    EXPECT_EQ(opened, folder);
    EXPECT_FALSE(testRunControl().running());
}

namespace {
// The older folder run over the two-picture page, with pictures saved by `save`.
struct OlderFolderRun {
    // Owns the temporary folder and the fakes for one run, recording description URLs, picture
    // URLs, the opened folder and the error the run hands back.
    QTemporaryDir dir;
    OlderFolderSeams seams;
    QStringList descriptionUrls;
    QStringList pictureUrls;
    QString opened;
    QString error;

    OlderFolderRun(const QString& page, std::function<PictureSaveResult(int n)> save)
    {
        seams.loadPage = [page](const QString&) { return page; };
        // The answer has no productDescription assignment; the description is still read from
        // between the apostrophes.
        seams.fetchDescription = [this](const QString& url) {
            descriptionUrls.append(url);
            return u("'<p>Nice</p>'");
        };
        // save gets the 1-based number of the picture being saved, counted from the URLs seen so
        // far.
        seams.savePicture = [this, save](const QString& url, const QString&) {
            pictureUrls.append(url);
            return save(int(pictureUrls.size()));
        };
        seams.openFolder = [this](const QString& f) { opened = f; };
    }
    QString run()
    {
        RunReporter reporter;
        return DownloadProductDetailsRun(u("https://l"), dir.path(), testRunControl(), reporter, seams,
                                         &error);
    }
};

PictureSaveResult savedOne()
{
    PictureSaveResult r;
    r.saved = 1;
    return r;
}
} // namespace

TEST(OlderDownloadsTest, UnwrittenPicturesAreCountedAndTheFolderIsNotOpened)
{
    // The error counts the unwritten pictures out of all and quotes the first one's error: in the
    // "both" case that is picture 1.
    const struct {
        const char* name;
        QList<int> unwritten; // picture numbers whose file cannot be written
        const char* error;    // "" when all went well
    } cases[] = {
        {"all written", {}, ""},
        {"one of two", {2}, "1 of 2 pictures could not be written. The file cannot be written: 2"},
        {"both", {1, 2}, "2 of 2 pictures could not be written. The file cannot be written: 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OlderFolderRun run(olderPage(), [&c](int n) {
            PictureSaveResult r;
            if (c.unwritten.contains(n))
                r.error = u("The file cannot be written: ") + QString::number(n);
            else
                r.saved = 1;
            return r;
        });
        const QString folder = run.run();
        EXPECT_FALSE(folder.isEmpty());
        EXPECT_EQ(run.pictureUrls.size(), 2); // the next picture is still tried
        EXPECT_EQ(run.error, QString::fromUtf8(c.error));
        // Any unwritten picture keeps the folder from being opened, though the folder path is
        // still returned.
        EXPECT_EQ(run.opened, c.unwritten.isEmpty() ? folder : QString());
    }
}

TEST(OlderDownloadsTest, StopBetweenPicturesEndsTheRunWithoutOpeningTheFolder)
{
    // The stop is requested while the first picture is saved, so the second is never tried.
    OlderFolderRun run(olderPage(), [](int) {
        testRunControl().requestStop();
        return savedOne();
    });
    run.run();
    EXPECT_EQ(run.pictureUrls, QStringList{u("https://p/a.jpg")});
    EXPECT_TRUE(run.opened.isEmpty());
    EXPECT_TRUE(run.error.isEmpty());
    EXPECT_FALSE(testRunControl().running());
    // The stop flag is shared by all tests, so it is cleared here.
    testRunControl().clearStop();
}

TEST(OlderDownloadsTest, IdsFromThePageAreEncodedInTheRequests)
{
    // The id holds a space, "&", "=" and "/". The owner id, taken from the href up to the next
    // "&", holds a space and "#".
    const QString page = u("<script>window.runParams.productId=\"10 05&x=1/2\";</script>"
                           "<a href=\"/x?ownerMemberId=7 7#&y=1\">store</a>");
    OlderFolderRun run(page, [](int) { return savedOne(); });
    run.run();
    // Each of these characters is percent-encoded in the description request, so none can start
    // another parameter.
    EXPECT_EQ(run.descriptionUrls, QStringList{Hosts::value(Hosts::Desktop) +
                                               u("/getDescModuleAjax.htm?productId=10%2005%26x%3D1%2F2")});
    // The star filter goes into the address as given, while the id and owner are percent-encoded.
    EXPECT_EQ(OlderReviewPageAddress(u("10 05&x=1"), u("7 7#"), u("5+Stars"), false, 2),
              Hosts::value(Hosts::Feedback) +
                  u("/display/productEvaluation.htm?productId=10%2005%26x%3D1&ownerMemberId=7%207%23"
                    "&memberType=seller&startValidDate=&i18n=true&evaStarFilterValue=5+Stars"
                    "&onlyFromMyCountry=false&page=2"));
}

TEST(OlderDownloadsTest, ReviewPages)
{
    bool none = true;
    // none reports whether the page says it has no reviews; the fixture has reviews, so it comes
    // back false.
    const QList<OlderReview> reviews = OlderReviewsOfPage(fixture("older-reviews.html"), &none);
    EXPECT_FALSE(none);
    ASSERT_EQ(reviews.size(), 3);
    EXPECT_EQ(reviews[0].rating, u("5"));
    EXPECT_EQ(reviews[0].author, u("Anna, K."));
    EXPECT_EQ(reviews[0].location, u("US"));
    EXPECT_EQ(reviews[0].date, u("2024-03-05 14:30"));
    EXPECT_EQ(reviews[0].body, u("Great, fast <script>alert(1)</script> shipping"));
    EXPECT_EQ(reviews[1].rating, u("2"));
    EXPECT_EQ(reviews[1].author, u("Verified Buyer"));
    EXPECT_EQ(reviews[1].date, u("2023-01-6 09:05"));
    EXPECT_EQ(reviews[2].author, u("Verified Buyer"));
    EXPECT_EQ(reviews[2].body, u(""));
    // A review left open (here without a name) does not take the next one's fields.
    const QList<OlderReview> open = OlderReviewsOfPage(
        u("<div class=\"feedback-list-wrap\"><div><div class=\"feedback-item\"><i>no name</i>"
          "<div class=\"feedback-item\"><span class=\"user-name\">Bob</span></div></div></div>"));
    ASSERT_EQ(open.size(), 2);
    EXPECT_NE(open.first().author, u("Bob"));
    EXPECT_EQ(open.at(1).author, u("Bob"));
    OlderReviewsOfPage(u("<div class=\"no-feedback\">none</div>"), &none);
    EXPECT_TRUE(none);

    EXPECT_EQ(OlderReviewTitle(reviews[1].body), u("This product is really good and the seller"));
    // A 60-character body with no space gives no title.
    EXPECT_EQ(OlderReviewTitle(QString(60, QLatin1Char('x'))), u(""));
    // The author with its comma stays one field; the title is plain text, the body markup.
    EXPECT_EQ(
        OlderReviewCsvLine(u("red-mug"), reviews[0]),
        u("red-mug,published,5,\"Great, fast <script>alert(1)</script> shipping\",\"Anna, K.\",") +
            u("noreply@example.com,US,\"Great, fast &lt;script&gt;alert(1)&lt;/script&gt; shipping\",,") +
            u("2024-03-05 14:30,2024-03-05 14:30"));
    // A quote in the location and a comma with a newline in the date must still parse back as one
    // record of 11 fields, with both values intact.
    OlderReview hostile = reviews[0];
    hostile.location = u("U\"S");
    hostile.date = u("Mar 5,\n2024");
    const QList<QStringList> records = CsvRecords(OlderReviewCsvLine(u("red-mug"), hostile));
    ASSERT_EQ(records.size(), 1);
    ASSERT_EQ(records.first().size(), 11);
    EXPECT_EQ(records.first().at(6), hostile.location);
    EXPECT_EQ(records.first().at(9), hostile.date);
    // The file is UTF-8: a review in any language keeps its characters.
    EXPECT_EQ(OlderReviewCsvBytes(u("h\r\nr,Très bien 好 😀\r\n")),
              QByteArray("h\nr,Tr\xC3\xA8s bien \xE5\xA5\xBD \xF0\x9F\x98\x80\n"));
    // A filter number past the known ones gives an empty filter.
    EXPECT_EQ(OlderRatingFilter(6), u("All+cricital"));
    EXPECT_EQ(OlderRatingFilter(7), u(""));
}

TEST(OlderDownloadsTest, ReviewDownloadWritesTheCsvAndHonoursAbort)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u("reviews.csv"));
    QStringList fetched;
    OlderReviewSeams seams;
    seams.loadPage = [](const QString&) { return olderPage(); };
    seams.fetch = [&](const QString& url) {
        fetched.append(url);
        return fetched.size() == 1 ? fixture("older-reviews.html") : u("<div class=\"no-feedback\"></div>");
    };
    QString opened;
    seams.openFolder = [&](const QString& f) { opened = f; };
    RunReporter reporter;
    // Rating filter 7 gives an empty filter, and true gives onlyFromMyCountry=true. The handle
    // red-mug comes from the product path, with the query left out.
    EXPECT_EQ(DownloadReviewsDataRun(u("https://l"), file, u("https://shop.example/products/red-mug?v=1"), 5,
                                     7, true, testRunControl(), reporter, seams),
              u(""));
    // The second page answers with no-feedback, which ends the fetching after two requests.
    ASSERT_EQ(fetched.size(), 2);
    EXPECT_EQ(fetched.first(),
              Hosts::value(Hosts::Feedback) +
                  u("/display/productEvaluation.htm?productId=1005001&ownerMemberId=2&memberType=seller"
                    "&startValidDate=&i18n=true&evaStarFilterValue=&onlyFromMyCountry=true&page=1"));
    const QByteArray bytes = readFile(file);
    EXPECT_TRUE(
        bytes.startsWith("product_handle,state,rating,title,author,email,location,body,reply,created_at,"
                         "replied_at\nred-mug,published,5,"));
    // The header plus two review lines: three newlines in all.
    EXPECT_EQ(bytes.count('\n'), 3); // the review without text is left out
    EXPECT_TRUE(bytes.endsWith("2023-01-6 09:05\n"));
    // The folder that is opened is the one holding the CSV file.
    EXPECT_EQ(opened, dir.path());

    // a stop during the pages: nothing is written
    const QString stopped = dir.filePath(u("stopped.csv"));
    RunReporter stopping;
    // The first progress report requests a stop, so only one page is fetched and the CSV file is
    // never created.
    stopping.progress = [](int) { testRunControl().requestStop(); };
    fetched.clear();
    DownloadReviewsDataRun(u("https://l"), stopped, u("https://shop.example/products/red-mug"), 5, 0, false,
                           testRunControl(), stopping, seams);
    EXPECT_FALSE(QFile::exists(stopped));
    EXPECT_EQ(fetched.size(), 1);
    testRunControl().clearStop();
}
