// Collecting a product's reviews from its pages (filters, maximum, approval, abort) and the "Go"
// run writing one file for every product of the list.
#include "tools/ReviewCollection.h"

#include "base/web/ScraperSwitch.h"
#include "platform/core/Hosts.h"
#include "search/ProductFieldList.h"

#include "support/FixtureMarketplace.h"
#include "support/FixtureServer.h"
#include "support/ItemPageFailureCases.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A list of UTF-8 literals.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

QString fixturePage(const QString& name)
{
    QString page =
        QString::fromUtf8(FixtureServer::readFixture(QStringLiteral("marketplace/reviewpages/") + name));
    return page.replace(QStringLiteral("{{BASE}}"), QStringLiteral("http://127.0.0.1:9"));
}

// The product id in this link is the prefix of the keys the page stub looks up in pages.
const QString kLink = QStringLiteral("https://www.aliexpress.com/item/1005006123456789.html");

class ReviewCollectionTest : public ::testing::Test {
protected:
    // Builds a collection on the fixture's shared control and reporter with three stubs. The
    // product load records the URL and, unless onProductLoad answers instead, adds a title and
    // seller field and reports Found. The page fetch answers from pages. The approval records each
    // request and asks approve, accepting when it is unset. The last argument is the country list,
    // one "name|code" entry.
    ReviewCollection collection()
    {
        return ReviewCollection(
            control, reporter,
            [this](const QString& url, const QString&, ProductFieldList& fields) {
                loadedProducts << url;
                if (onProductLoad)
                    return onProductLoad(url);
                fields.append(QStringLiteral("title"), QStringLiteral("Phone Case"));
                fields.append(QStringLiteral("sellerAdminSeq"), QStringLiteral("2201234567"));
                return ItemPageOutcome::Found;
            },
            [this](const QString& url, QString&) {
                fetched << url;
                // The key comes from the productId and page values of the requested URL, so pages
                // must be filled under "<id>-p<page>" keys.
                const QString id =
                    url.section(QStringLiteral("productId="), 1).section(QLatin1Char('&'), 0, 0);
                const QString page = url.section(QStringLiteral("&page="), 1);
                const QString key = id + QStringLiteral("-p") + page;
                if (pages.contains(key))
                    return pages.value(key);
                // Any page not stored answers as the end page.
                return fixturePage(QStringLiteral("end.html"));
            },
            [this](const ReviewApprovalRequest& request, ScrapedReview& review) {
                requests << request;
                return approve ? approve(review) : ReviewApprovalOutcome::Accept;
            },
            {QStringLiteral("United States of America|US")});
    }
    // Stores both pages of the main fixture product under the keys the fetch stub looks up.
    void useMainPages()
    {
        pages.insert(QStringLiteral("1005006123456789-p1"),
                     fixturePage(QStringLiteral("1005006123456789-p1.html")));
        pages.insert(QStringLiteral("1005006123456789-p2"),
                     fixturePage(QStringLiteral("1005006123456789-p2.html")));
    }
    // Splits each CSV row at commas outside double quotes and returns field 4, the author in a
    // Shopify-kind row. Quotes only switch the state and are dropped, so a quoted title holding
    // commas still counts as one field.
    QStringList authors(const QStringList& rows) const
    {
        QStringList out;
        for (const QString& row : rows) {
            // Fields split at the commas outside double quotes.
            QStringList fields{QString()};
            bool quoted = false;
            for (const QChar c : row) {
                if (c == QLatin1Char('"'))
                    quoted = !quoted;
                else if (c == QLatin1Char(',') && !quoted)
                    fields << QString();
                else
                    fields.last() += c;
            }
            // value() gives an empty string for a row with fewer than five fields.
            out << fields.value(4);
        }
        return out;
    }

    int stop = 0;
    bool running = false;
    // requestStop and clearStop act on these two flags through the one control that every
    // collection built here shares.
    RunControl control{stop, running};
    QStringList infos;
    // Only info messages are captured, so the tests can check that per-product failures are not
    // announced as they happen.
    RunReporter reporter = [this] {
        RunReporter r;
        r.info = [this](const QString& text) { infos << text; };
        return r;
    }();
    QHash<QString, QString> pages;
    QStringList fetched;
    QStringList loadedProducts;
    QList<ReviewApprovalRequest> requests;
    // When left unset, every request is accepted; the tests set it to edit, reject or stop.
    std::function<ReviewApprovalOutcome(ScrapedReview&)> approve;
    std::function<ItemPageOutcome(const QString&)> onProductLoad;
};

TEST_F(ReviewCollectionTest, FiltersDedupeAndPages)
{
    useMainPages();
    struct Case {
        const char* name;
        int starIndex;
        const char* country;
        ReviewImageOption images;
        int maximum;
        std::vector<const char*> authors;
    };
    // Two different kept reviews carry this author text, so both appear in the "all positive"
    // list.
    const char* const vb = "Verified Buyer";
    // As the case names show, starIndex 0 is five stars, 4 one star, 5 all positive and 7 every
    // review; the country code "us" is given in lower case.
    const std::vector<Case> cases = {
        {"all positive",
         5,
         "",
         ReviewImageOption::TextOnly,
         20,
         {"Anna", vb, vb, "Bob", "Li", "Carl", "Dora", "Eve", "Finn", "Gus", "Hana", "Ivan", "Jo", "Kim"}},
        {"five stars",
         0,
         "",
         ReviewImageOption::TextOnly,
         20,
         {vb, "Bob", "Li", "Finn", "Gus", "Hana", "Jo", "Kim"}},
        {"one star", 4, "", ReviewImageOption::TextOnly, 20, {"Dora"}},
        {"us only", 7, "us", ReviewImageOption::TextOnly, 20, {"Anna", "Bob", "Dora", "Eve", "Finn", "Jo"}},
        {"with pictures only",
         7,
         "",
         ReviewImageOption::OnlyWithImages,
         20,
         {"Anna", "Li", "Finn", "Gus", "Ivan"}},
        {"maximum is a maximum",
         7,
         "",
         ReviewImageOption::TextOnly,
         10,
         {"Anna", vb, vb, "Bob", "Li", "Carl", "Dora", "Eve", "Finn", "Gus"}},
        {"maximum below ten reads no page", 7, "", ReviewImageOption::TextOnly, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fetched.clear();
        ReviewImportOptions o;
        o.starIndex = c.starIndex;
        o.countryCode = QString::fromLatin1(c.country);
        o.images = c.images;
        o.maximum = c.maximum;
        ReviewCollection rc = collection();
        // Each case gets a fresh collection, but all share fetched, cleared per case, and
        // requests, which must stay empty because approval is off.
        const ReviewProductResult r = rc.collect(ReviewImportKind::Shopify, kLink, QStringLiteral("h"), o);
        EXPECT_FALSE(r.aborted);
        QStringList expected;
        for (const char* a : c.authors)
            expected << QString::fromUtf8(a);
        EXPECT_EQ(authors(r.rows), expected);
        // The number of fetches follows o.pages() but never passes 2, because the second page ends
        // this product; a maximum of 5 fetches nothing.
        EXPECT_EQ(fetched.size(), o.pages() < 2 ? o.pages() : 2);
    }
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(ReviewCollectionTest, MaximumStopsWithinALongPageAndTheLastPageEndsEarly)
{
    // One page with fifteen reviews, so a maximum of 10 must cut inside it.
    pages.insert(QStringLiteral("1005006123456789-p1"), fixturePage(QStringLiteral("fifteen-reviews.html")));
    ReviewImportOptions o;
    o.maximum = 10;
    ReviewCollection rc = collection();
    EXPECT_EQ(rc.collect(ReviewImportKind::Woo, kLink, QStringLiteral("345"), o).rows.size(), 10);
    o.maximum = 50; // five pages possible, page 2 is the end page
    fetched.clear();
    // With room for more, all 15 come from page 1; page 2, the end page, is the second and last
    // fetch.
    const ReviewProductResult r = rc.collect(ReviewImportKind::Woo, kLink, QStringLiteral("345"), o);
    EXPECT_EQ(r.rows.size(), 15);
    EXPECT_EQ(fetched.size(), 2);
    // A Woo-kind row starts with an empty field, then the key given to collect ("345"); the date
    // appears twice.
    EXPECT_EQ(r.rows.first(),
              QStringLiteral(",345,Buyer0,noreply@example.com,2023-04-01 10:00,2023-04-01 10:00,"
                             "Review number 0,1,0,0,5,1"));
}

TEST_F(ReviewCollectionTest, AFailedPageAddsNothingAndTheNextIsRead)
{
    // An empty page 1 is a failed page: it adds no rows but does not end the product, so page 2's
    // five reviews are still read.
    pages.insert(QStringLiteral("1005006123456789-p1"), QString());
    pages.insert(QStringLiteral("1005006123456789-p2"),
                 fixturePage(QStringLiteral("1005006123456789-p2.html")));
    ReviewImportOptions o;
    o.starIndex = 7;
    ReviewCollection rc = collection();
    const ReviewProductResult r = rc.collect(ReviewImportKind::Shopify, kLink, QStringLiteral("h"), o);
    EXPECT_EQ(authors(r.rows), (L({"Finn", "Hana", "Ivan", "Jo", "Kim"})));
    // Not taken for a page without reviews: counted, for the run's end status.
    EXPECT_EQ(r.pagesFailed, 1);
    EXPECT_EQ(r.failure, QStringLiteral("an empty review page"));
}

TEST_F(ReviewCollectionTest, ApprovalSeesOnlyReviewsThatPassTheFiltersAndItsEditsAreWritten)
{
    useMainPages();
    ReviewImportOptions o;
    o.starIndex = 0; // five stars
    o.approve = true;
    o.images = ReviewImageOption::Include;
    int shown = 0;
    // The first shown review is edited (a padded title with quotes, pictures removed) and
    // accepted, the second is rejected, the third accepted, and the fourth stops the product.
    approve = [&shown](ScrapedReview& review) {
        ++shown;
        if (shown == 1) {
            review.title = QStringLiteral(" Edited \"title\" ");
            review.images.clear();
            return ReviewApprovalOutcome::Accept;
        }
        if (shown == 2)
            return ReviewApprovalOutcome::Reject;
        if (shown == 3)
            return ReviewApprovalOutcome::Accept;
        return ReviewApprovalOutcome::Stop;
    };
    ReviewCollection rc = collection();
    const ReviewProductResult r = rc.collect(ReviewImportKind::Shopify, kLink, QStringLiteral("h"), o);
    // Exactly four requests: approval is asked only for reviews that pass the five-star filter, in
    // page order, and Stop ends the asking.
    ASSERT_EQ(requests.size(), 4);
    for (const ReviewApprovalRequest& req : requests)
        EXPECT_EQ(req.productTitle, QStringLiteral("Phone Case"));
    EXPECT_EQ(requests.at(0).reviewId, QStringLiteral("8000124"));
    // The review number counts every review on the page, not only the shown ones: the third
    // request is review 5 of 10, with one accepted so far.
    EXPECT_EQ(requests.at(2).status, QStringLiteral("Page 1 of 2, Review 5 of 10, Found: 1"));
    // A code found in the country list is shown with its full name; FR is not in that list and is
    // shown bare.
    EXPECT_EQ(requests.at(1).country, QStringLiteral("Reviewer country: United States of America (US)"));
    EXPECT_EQ(requests.at(0).country, QStringLiteral("Reviewer country: FR"));
    ASSERT_EQ(r.rows.size(), 2);
    // The edited title is trimmed and each double quote becomes two single quotes; with its
    // pictures cleared, the field after the body stays empty.
    EXPECT_EQ(r.rows.at(0),
              QStringLiteral("h,published,5,Edited ''title'',Verified Buyer,noreply@example.com,FR,"
                             "Très bien,,2022-01-07 08:05,2022-01-07 08:05"));
    // The other accepted review keeps its Chinese title in double quotes, and its two pictures
    // become img tags.
    EXPECT_TRUE(r.rows.at(1).startsWith(QStringLiteral("h,published,5,\"很好的产品，质量不错\",Li,")));
    EXPECT_TRUE(r.rows.at(1).contains(
        QStringLiteral("<img src='http://127.0.0.1:9/r/2.jpg' ><img src='http://127.0.0.1:9/r/3.jpg' >")));
    EXPECT_EQ(fetched.size(), 1); // Stop ends the product
}

TEST_F(ReviewCollectionTest, AbortDropsTheProductsRowsAndNotFoundIsGivenAsTheFailure)
{
    useMainPages();
    ReviewImportOptions o;
    o.approve = true;
    // Every review is accepted until the twelfth request asks to stop; the product is then aborted
    // and its accepted rows are dropped.
    approve = [this](ScrapedReview&) {
        if (requests.size() == 12)
            control.requestStop();
        return ReviewApprovalOutcome::Accept;
    };
    ReviewCollection rc = collection();
    ReviewProductResult r = rc.collect(ReviewImportKind::Shopify, kLink, QStringLiteral("h"), o);
    EXPECT_TRUE(r.aborted);
    EXPECT_TRUE(r.rows.isEmpty());

    // The stop is cleared so that the second collect runs and reaches the product load.
    control.clearStop();
    onProductLoad = [](const QString&) { return ItemPageOutcome::NotFound; };
    r = rc.collect(ReviewImportKind::Shopify, kLink, QStringLiteral("h"), o);
    // NotFound from the product load gives notFound and a failure text instead of an info message.
    EXPECT_TRUE(r.notFound);
    EXPECT_EQ(r.failure, QStringLiteral("the given product was not found"));
    EXPECT_TRUE(infos.isEmpty()); // said once at the run's end, not per product
}

TEST_F(ReviewCollectionTest, ProductWithoutPageGivesWhetherItIsMissingOrTheWaitTimedOut)
{
    // Each load outcome in kItemPageFailureCases must give notFound, no rows and that case's own
    // failure text, with no info message.
    for (const auto& c : kItemPageFailureCases) {
        SCOPED_TRACE(c.info);
        infos.clear();
        onProductLoad = [&c](const QString&) { return c.outcome; };
        ReviewCollection rc = collection();
        const ReviewProductResult r = rc.collect(ReviewImportKind::Shopify, kLink, QStringLiteral("h"), {});
        EXPECT_TRUE(r.notFound);
        EXPECT_TRUE(r.rows.isEmpty());
        EXPECT_EQ(r.failure, QString::fromUtf8(c.info));
        EXPECT_TRUE(infos.isEmpty());
    }
}

TEST_F(ReviewCollectionTest, ListChecksInOrder)
{
    const auto link = [](const char* l, const char* s) {
        return ReviewImportLink{QString::fromLatin1(l), QString::fromLatin1(s)};
    };
    QStringList keys;
    // A list of only blank links fails with the first message. A blank link beside a valid one, or
    // a link to another host, gives the second message.
    EXPECT_EQ(CheckReviewImportList(ReviewImportKind::Woo, {link(" ", "")}, &keys),
              QStringLiteral("You must enter at least one valid AliExpress product link"));
    EXPECT_EQ(CheckReviewImportList(ReviewImportKind::Woo,
                                    {link("https://www.aliexpress.com/item/1.html", "5"), link("", "")},
                                    &keys),
              QStringLiteral("You must enter a valid aliexpress product link"));
    EXPECT_EQ(
        CheckReviewImportList(ReviewImportKind::Woo, {link("https://example.com/item/1.html", "5")}, &keys),
        QStringLiteral("You must enter a valid aliexpress product link"));
    // For the Woo kind the second field must be a number, so "12a" gets a message about the post
    // id.
    EXPECT_TRUE(CheckReviewImportList(ReviewImportKind::Woo,
                                      {link("https://www.aliexpress.com/item/1.html", "12a")}, &keys)
                    .contains(QLatin1String("post id")));
    // For the Shopify kind the second field is a store product URL. The handle after /products/ is
    // taken without a trailing slash or query and added to keys in link order.
    EXPECT_EQ(CheckReviewImportList(
                  ReviewImportKind::Shopify,
                  {link("https://www.aliexpress.com/item/1.html", "https://s.com/products/red-mug/"),
                   link("https://www.aliexpress.com/item/2.html", "https://s.com/products/b?x=1")},
                  &keys),
              QString());
    EXPECT_EQ(keys, (L({"red-mug", "b"})));
}

TEST_F(ReviewCollectionTest, GoWritesTheHeaderFirstAndEachFinishedProductAbortKeepsEarlierOnes)
{
    // Five products share one stored first page; their ids are the short numbers in the links
    // below.
    for (const char* id : {"1001", "1002", "1003", "1004", "1005"})
        pages.insert(QString::fromLatin1(id) + QStringLiteral("-p1"),
                     fixturePage(QStringLiteral("1005006035529710-p1.html")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reviews.csv"));
    {
        // An older file already sits at the path; the exact line count checked later leaves no
        // room for its line.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file of that name\n");
    }
    QList<ReviewImportLink> rows;
    QStringList keys;
    for (int i = 1; i <= 5; ++i) {
        // Each link carries a query, which loadedProducts shows is dropped before the product is
        // loaded.
        rows.append({QStringLiteral("https://www.aliexpress.com/item/100%1.html?spm=x").arg(i), QString()});
        keys << QStringLiteral("h%1").arg(i);
    }
    // Loading the third product asks to stop, so that product is aborted while the first two stay
    // written.
    onProductLoad = [this](const QString& url) {
        if (url.contains(QLatin1String("1003")))
            control.requestStop();
        return ItemPageOutcome::Found;
    };
    ReviewImportOptions o;
    o.starIndex = 7;
    ReviewCollection rc = collection();
    const ReviewImportRunResult result =
        RunReviewImport(ReviewImportKind::Shopify, path, rows, keys, o, rc, control, reporter);
    EXPECT_TRUE(result.aborted);
    // Each product is written as soon as it finishes: 2 rows each for products 1 and 2, after the
    // header.
    EXPECT_EQ(result.rowsWritten, 4);
    EXPECT_EQ(loadedProducts.size(), 3);
    EXPECT_EQ(loadedProducts.first(), QStringLiteral("https://www.aliexpress.com/item/1001.html"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 6); // header, 2 + 2 rows, the empty piece after the last LF
    EXPECT_TRUE(lines.at(0).startsWith("product_handle,"));
    EXPECT_TRUE(lines.at(1).startsWith("h1,published,5,Second product is great,Lena,"));
    EXPECT_TRUE(lines.at(4).startsWith("h2,published,5,Works well,Mo,"));
}

TEST_F(ReviewCollectionTest, ARunWithoutAnyReviewLeavesNoFileAndSaysSo)
{
    // Every page is the end page ("no-feedback"); the second product has no page at all.
    onProductLoad = [](const QString& url) {
        // Only the second product is missing; the first loads but reads only the end page.
        return url.contains(QLatin1String("1002")) ? ItemPageOutcome::NotFound : ItemPageOutcome::Found;
    };
    const QList<ReviewImportLink> rows = {
        {QStringLiteral("https://www.aliexpress.com/item/1001.html"), QString()},
        {QStringLiteral("https://www.aliexpress.com/item/1002.html"), QString()}};
    for (const ReviewImportKind kind : {ReviewImportKind::Shopify, ReviewImportKind::Woo}) {
        SCOPED_TRACE(kind == ReviewImportKind::Shopify ? "Shopify" : "WooCommerce");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("reviews.csv"));
        ReviewCollection rc = collection();
        const ReviewImportRunResult result =
            RunReviewImport(kind, path, rows, {QStringLiteral("1"), QStringLiteral("2")},
                            ReviewImportOptions(), rc, control, reporter);
        // With no review from any product, nothing is kept: noReviews is set, no file exists, and
        // the note counts only the missing product of the 2 done.
        EXPECT_TRUE(result.noReviews);
        EXPECT_EQ(result.productsDone, 2);
        EXPECT_EQ(ReviewImportFailureNote(result),
                  QStringLiteral(
                      "Reviews could not be read for 1 of 2 products (the given product was not found)"));
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(NoReviewsFoundText(2), QStringLiteral("No reviews were found for the 2 product(s)"));

    // One review is a result.
    useMainPages();
    // A single accepted review is enough for noReviews to be false and the file to exist.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reviews.csv"));
    ReviewCollection rc = collection();
    const ReviewImportRunResult found =
        RunReviewImport(ReviewImportKind::Shopify, path, {{kLink, QString()}}, {QStringLiteral("h")},
                        ReviewImportOptions(), rc, control, reporter);
    EXPECT_FALSE(found.noReviews);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ReviewCollectionTest, ALoginWallSwitchesTheShopifyFetchToTheLoginBrowserForGood)
{
    FixtureMarketplace market;
    ASSERT_TRUE(market.start());
    // Points the feedback host at the local fixture market, which answers review pages with a
    // buyer-login wall.
    Hosts::set(Hosts::Feedback, market.baseUrl());
    market.setLoginWall(FixtureMarketplace::LoginWall::BuyerLogin);
    bool useBrowserScraper = false;
    QStringList browserLoads;
    // The login browser, signed in: it gets the pages behind the wall.
    SetBrowserFetcher([&browserLoads](const QString& url) {
        browserLoads << url;
        return fixturePage(url.endsWith(QLatin1String("&page=1")) ? QStringLiteral("1005006123456789-p1.html")
                                                                  : QStringLiteral("end.html"));
    });
    ReviewImportOptions o;
    o.starIndex = 7;
    o.maximum = 30;
    ReviewCollection rc(
        control, reporter,
        [](const QString&, const QString&, ProductFieldList& fields) {
            fields.append(QStringLiteral("title"), QStringLiteral("Phone Case"));
            fields.append(QStringLiteral("sellerAdminSeq"), QStringLiteral("2201234567"));
            return ItemPageOutcome::Found;
        },
        [&useBrowserScraper](const QString& url, QString&) {
            // SwitchScraper fetches plainly until it meets the wall, then sets useBrowserScraper
            // and loads the page again through the browser fetcher. The flag is captured by
            // reference, so every later page of this collection goes to the browser.
            return SwitchScraper(url, useBrowserScraper, {});
        },
        {}, {});
    const ReviewProductResult r = rc.collect(ReviewImportKind::Shopify, kLink, QStringLiteral("h"), o);
    // Page 1 from the browser gives 10 reviews, and page 2 is the end page.
    EXPECT_EQ(r.rows.size(), 10);
    EXPECT_TRUE(useBrowserScraper);
    EXPECT_EQ(market.reviewPageRequests().size(), 1); // the wall, once
    ASSERT_EQ(browserLoads.size(), 2);                // page 1 again, then page 2 (the end page)
    EXPECT_TRUE(
        browserLoads.at(0).startsWith(market.baseUrl() + QStringLiteral("/display/productEvaluation.htm?")));
    // The browser fetcher and the hosts are global, so they are reset for the tests that follow.
    SetBrowserFetcher({});
    Hosts::resetDefaults();
}

TEST_F(ReviewCollectionTest, AFailedReviewPageIsCountedAndNotTakenForAnEmptyPage)
{
    useMainPages();
    struct Case {
        const char* name;
        QString page;  // what page 2 answers
        QString error; // and why the fetch failed
        const char* failure;
    };
    // Each case is what page 2 and later pages give after a good page 1. The failure text names
    // the HTTP error when one is given, or else the kind of body: a refusal reply, a verification
    // page or an empty body.
    const Case cases[] = {
        {"an HTTP error", QString(), QStringLiteral("HttpError::Status: HTTP/1.1 404 Not Found"),
         "HttpError::Status: HTTP/1.1 404 Not Found"},
        {"a refusal", QStringLiteral(R"({"ret":["FAIL_SYS_USER_VALIDATE"]})"), QString(),
         "a review page without reviews"},
        {"a verification page", QStringLiteral("<html>Please slide to verify</html>"), QString(),
         "the marketplace asked for a verification"},
        {"an empty body", QString(), QString(), "an empty review page"},
    };
    ReviewImportOptions o;
    o.starIndex = 7;
    o.maximum = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReviewCollection rc(
            control, reporter,
            [](const QString&, const QString&, ProductFieldList& fields) {
                fields.append(QStringLiteral("title"), QStringLiteral("Phone Case"));
                fields.append(QStringLiteral("sellerAdminSeq"), QStringLiteral("2201234567"));
                return ItemPageOutcome::Found;
            },
            [this, &c](const QString& url, QString& error) {
                if (url.endsWith(QLatin1String("&page=1")))
                    return pages.value(QStringLiteral("1005006123456789-p1"));
                error = c.error;
                return c.page;
            },
            {}, {});
        const ReviewProductResult r = rc.collect(ReviewImportKind::Shopify, kLink, QStringLiteral("h"), o);
        EXPECT_EQ(r.failure, QString::fromUtf8(c.failure));
        EXPECT_EQ(r.pagesFailed, r.pagesRead - 1); // every page after the first failed
        EXPECT_FALSE(r.rows.isEmpty());            // page 1's reviews stay

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("reviews.csv"));
        // On the same collection, a product that has rows but failed pages still counts in
        // productsFailed, and the note quotes its failure.
        const ReviewImportRunResult run = RunReviewImport(ReviewImportKind::Woo, path, {{kLink, QString()}},
                                                          {QStringLiteral("5")}, o, rc, control, reporter);
        EXPECT_EQ(run.productsFailed, 1);
        EXPECT_EQ(ReviewImportFailureNote(run),
                  QStringLiteral("Reviews could not be read for 1 of 1 products (") +
                      QString::fromUtf8(c.failure) + QLatin1Char(')'));
        // These failures reach the user only through the end note, never as info messages.
        EXPECT_TRUE(infos.isEmpty());
    }
}

TEST_F(ReviewCollectionTest, TheShopifyFileKeepsEveryCharacter)
{
    useMainPages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reviews.csv"));
    ReviewImportOptions o;
    o.starIndex = 0; // five stars: "Très bien" and a Chinese review
    ReviewCollection rc = collection();
    const ReviewImportRunResult result =
        RunReviewImport(ReviewImportKind::Shopify, path, {{kLink, QString()}}, {QStringLiteral("h")}, o, rc,
                        control, reporter);
    EXPECT_FALSE(result.aborted);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // UTF-8 without a byte-order mark, so the first column keeps its bare name.
    EXPECT_TRUE(bytes.startsWith("product_handle,state,"));
    // The accented review text is written as its UTF-8 bytes, unchanged.
    EXPECT_TRUE(bytes.contains("FR,Tr\xC3\xA8s bien,,"));
    // The Chinese title is kept as well, compared with the UTF-8 of the same string.
    EXPECT_TRUE(bytes.contains(QStringLiteral("h,published,5,\"很好的产品，质量不错\",Li,").toUtf8()));
}

} // namespace
