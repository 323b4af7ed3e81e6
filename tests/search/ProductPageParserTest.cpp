/*
 * Tests ParseProductPage and ParseProduct. They turn an item page's HTML, a review-service answer,
 * a mark-up text and an orders text into a ProductFieldList of named fields in a fixed order. A
 * table of fixture pages pins every field of each page, missing values included ("not-given", or
 * "not-found" for some). Further tests cover reading the review answer, building the review URL,
 * figures that ignore the locale, figures derived from price texts, case-insensitive markers and
 * exact cuts, tag-list containers, and how far open tags can read. Each test restores the default
 * tables, hosts and locale when it ends.
 */
#include "search/ProductPageParser.h"

#include "base/settings/DefaultTables.h"
#include "base/settings/Globals.h"
#include "platform/core/Hosts.h"

#include "support/OpenItemShapes.h"
#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Must equal ProductFieldList::fieldNames().size(). expectFields fails at once when the parsed
// list differs.
constexpr int kFieldCount = 33;

// One fixture page, its review fixture, the mark-up text and the orders text, with the value
// expected for every field.
struct PageCase {
    const char* page;
    const char* review; // file under reviews/, "" for a failed request (empty answer)
    const char* markup;
    const char* orders;
    // These values are compared as exact strings, so thousands separators, decimals and
    // placeholders must match.
    const char* expected[kFieldCount]; // in the order of ProductFieldList::fieldNames()
};

// clang-format off
const PageCase kPages[] = {
    {"full.html", "normal.json", "100", "", {
        "Phone Case for iPhone 15", "1005006123456789", "2201234567", "Cellphones", "YES",
        "https://video.aliexpress-media.com/play/u/1.mp4", "Mainland China", "US $7.50", "US $10.00", "1,234",
        "US $2.50", "Jan 10 - 20", "4", "4.8", "1234", "5000 pieces available", "ACME", "Acme Store",
        "1101234567", "phone case,case", "a,men's case", "phone case,case,a,men's case", "95.8", "12.5K",
        "US", "United States", "https://ae01.alicdn.com/kf/a.jpg",
        "https://ae01.alicdn.com/kf/a.jpg|https://ae01.alicdn.com/kf/b.jpg",
        "75", "7.50", "0.60", "206", "1,542.50"}},
    // Variations (one property without values, one whose values have no attribute), free shipping,
    // "10,000+ sold", a store name without its class, a store number, a title whose "İ" lengthens
    // the lower-cased copy, keywords meta with one separator only.
    {"variations-free-shipping.html", "string-values.json", "50", "", {
        "\xC4\xB0Phone 15 Pro Max K\xC4\xB1l\xC4\xB1""f Shockproof Clear Silicone Cover", "1005005987654321",
        "2202345678", "not-found", "NO", "not-given", "not-given", "US $3.99", "US $7.98", "10,000+",
        "Free", "Mar 3-12", "12", "4.6", "87", "Only 12 left", "NoEnName_Null", "TechCase Official",
        "1102345678", "iphone 15 pro max case,clear case,kid's case", "silicone case,phone cover",
        "iphone 15 pro max case,clear case,kid's case,silicone case,phone cover", "97.2", "3,456",
        "TR", "Turkey", "https://ae01.alicdn.com/kf/S1a2b3c4d.jpg",
        "https://ae01.alicdn.com/kf/S1a2b3c4d.jpg|https://ae01.alicdn.com/kf/S5e6f7a8b.jpg|https://ae01.alicdn.com/kf/S9c0d1e2f.jpg",
        "50", "2.00", "0.32", "1,667", "6,650.00"}},
    // A price range reads as its lower bound; a store link without a plain id; no keywords meta; no
    // ranking block.
    {"video-price-range.html", "zero.json", "100", "", {
        "LED Strip Lights RGB 5050 Bluetooth App Control", "1005004455667788", "2203456789", "not-found", "YES",
        "https://video.aliexpress-media.com/play/u/ae_sg_item/2.mp4", "Guangdong, China", "US $1.20 - 3.40",
        "US $2.40 - 6.80", "326", "US$1.05", "Apr 22", "6", "0", "0", "999 available", "GOLDEN LIGHT",
        "Gadget World", "not-given", "led strip,rgb lights,bluetooth led", "not-given",
        "led strip,rgb lights,bluetooth led", "91.0", "1.1K", "DE", "Germany",
        "https://ae01.alicdn.com/kf/Hvid1.jpg", "https://ae01.alicdn.com/kf/Hvid1.jpg|https://ae01.alicdn.com/kf/Hvid2.jpg",
        "50", "1.20", "0.10", "54", "65.20"}},
    // No reviews: the service has no statistic; orders come from the caller; a mark-up box that
    // is not a number counts as 100; a new store without a feedback percentage.
    {"no-reviews.html", "data-empty.json", "abc", "5,000", {
        "Magnetic Phone Holder for Car Dashboard", "1005007000000001", "2204567890", "Car Holder", "NO",
        "not-given", "Zhejiang, China", "US $12.99", "not-given", "5,000", "US $4.19", "May 2 - 14", "1",
        "not-given", "not-given", "200 pieces available", "DriveMate", "Drive Mate Store", "1104567890",
        "not-given", "not-given", "not-given", "not-given", "128", "UK", "United Kingdom",
        "https://ae01.alicdn.com/kf/Snew1.jpg", "https://ae01.alicdn.com/kf/Snew1.jpg",
        "0", "12.99", "1.04", "833", "10,825.00"}},
    // No price, no store, no images; the delivery line is missing, so delivery reads the
    // shipping line (as the steps say).
    {"missing-price-store.html", "array.json", "100", "", {
        "Wireless Earbuds Bluetooth 5.3", "1005003333444455", "2205678901", "Earphones & Headphones", "NO",
        "not-given", "Mainland China", "not-given", "not-given", "15", "US $0.99", "Shipping: US $0.99", "1",
        "not-given", "not-given", "not-given", "not-given", "not-given", "not-given", "not-given",
        "not-given", "not-given", "not-given", "not-given", "US", "United States", "not-given", "not-given",
        "0", "0.00", "0.00", "3", "0.00"}},
    {"not-found.html", "not-json.txt", "100", "", {
        "not-given", "not-given", "not-given", "not-found", "NO", "not-given", "not-given", "not-given",
        "not-given", "not-given", "not-given", "not-given", "1", "not-given", "not-given", "not-given",
        "not-given", "not-given", "not-given", "not-given", "not-given", "not-given", "not-given",
        "not-given", "FR", "France", "not-given", "not-given", "0", "0.00", "0.00", "0", "0.00"}},
    // Still loading: the scripts' data is there, the view is not (no title yet).
    {"loading.html", "", "100", "", {
        "not-given", "not-given", "not-given", "Kitchen Storage", "NO", "not-given", "not-given", "not-given",
        "not-given", "not-given", "not-given", "not-given", "1", "not-given", "not-given", "not-given",
        "not-given", "not-given", "not-given", "not-given", "not-given", "not-given", "not-given",
        "not-given", "US", "United States", "https://ae01.alicdn.com/kf/Sload1.jpg",
        "https://ae01.alicdn.com/kf/Sload1.jpg|https://ae01.alicdn.com/kf/Sload2.jpg",
        "0", "0.00", "0.00", "0", "0.00"}},
    // Not a product page: without a flag the ship-to code is not given (never page text).
    {"no-markers.html", "", "100", "", {
        "not-given", "not-given", "not-given", "not-found", "NO", "not-given", "not-given", "not-given",
        "not-given", "not-given", "not-given", "not-given", "1", "not-given", "not-given", "not-given",
        "not-given", "not-given", "not-given", "not-given", "not-given", "not-given", "not-given",
        "not-given", "not-given", "not-given", "not-given", "not-given",
        "0", "0.00", "0.00", "0", "0.00"}},
};
// clang-format on

class ProductPageParser : public ::testing::Test {
protected:
    // The tables are filled and the hosts reset, so every test starts with the default hosts.
    void SetUp() override
    {
        FillDefaultTables();
        Hosts::resetDefaults();
    }
    void TearDown() override
    {
        // FiguresIgnoreTheLocale changes the default locale, so it is put back to C here together
        // with the tables and hosts.
        QLocale::setDefault(QLocale::c());
        FreeDefaultTables();
        Hosts::resetDefaults();
    }

    // Checks the count, then each name and value in order. The field name goes into SCOPED_TRACE,
    // so a failure points to the field.
    static void expectFields(const ProductFieldList& fields, const PageCase& c)
    {
        const QStringList& names = ProductFieldList::fieldNames();
        ASSERT_EQ(fields.size(), kFieldCount);
        for (int i = 0; i < kFieldCount; ++i) {
            SCOPED_TRACE(names.at(i).toStdString());
            EXPECT_EQ(fields.nameAt(i), names.at(i));
            EXPECT_EQ(fields.valueAt(i), u(c.expected[i]));
        }
    }
};
} // namespace

TEST_F(ProductPageParser, EveryFieldOfEveryFixturePage)
{
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.page);
        const QString page = fixtureText(QStringLiteral("parser/") + u(c.page));
        ASSERT_FALSE(page.isEmpty());
        // An empty review name stands for a failed request and is passed on as an empty answer.
        const QString answer =
            *c.review
                ? fixtureText(QStringLiteral("parser/") + u((QByteArray("reviews/") + c.review).constData()))
                : QString();
        expectFields(ParseProductPage(page, answer, u(c.markup), u(c.orders)), c);
    }
}

// ParseProduct fetches the review answer itself through the callback. It calls it exactly once per
// page, with a URL on the Feedback host built from the parsed productId.
TEST_F(ProductPageParser, ParseProductAsksTheReviewServiceOnceWithThePagesId)
{
    Hosts::set(Hosts::Feedback, QStringLiteral("http://127.0.0.1:8123"));
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.page);
        QStringList asked;
        const QString answer =
            *c.review
                ? fixtureText(QStringLiteral("parser/") + u((QByteArray("reviews/") + c.review).constData()))
                : QString();
        const ProductFieldList fields = ParseProduct(
            fixtureText(QStringLiteral("parser/") + u(c.page)),
            [&](const QString& url) {
                asked.append(url);
                return answer;
            },
            u(c.markup), u(c.orders));
        expectFields(fields, c);
        // Also a page without an id is asked for, with the placeholder as the id.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(
            asked.first(),
            QStringLiteral("http://127.0.0.1:8123/pc/searchEvaluation.do?productId=") +
                fields.value(QStringLiteral("productId")) +
                QStringLiteral("&lang=en_US&country=US&page=1&pageSize=1&filter=all&sort=complex_default"));
    }
}

// Characters in the id that have a meaning in a query are percent-encoded: "&" as %26, "=" as %3D,
// a space as %20 and "#" as %23. The id therefore cannot add parameters. With the default hosts,
// the base is the public feedback host.
TEST_F(ProductPageParser, ReviewRequestEncodesTheId)
{
    EXPECT_EQ(
        ReviewRequestUrl(QStringLiteral("12&x=1 #")),
        QStringLiteral("https://feedback.aliexpress.com/pc/searchEvaluation.do?productId=12%26x%3D1%20%23"
                       "&lang=en_US&country=US&page=1&pageSize=1&filter=all&sort=complex_default"));
}

// A review answer that is missing, malformed or fails gives placeholders and the parse goes on,
// without a box (the strict dialog recorder fails the test on any box).
TEST_F(ProductPageParser, ReviewFailureGivesPlaceholdersAndTheParseGoesOn)
{
    struct Case {
        const char* name;
        const char* answer;
        const char* rating;
        const char* reviews;
        // read is true whenever the answer is an object whose data is an object, even if the
        // statistic in it is missing or unusable.
        bool read = false; // the service answered with its data (a failure or error did not)
    };
    const Case cases[] = {
        {"numbers", R"({"data":{"productEvaluationStatistic":{"evarageStar":4.8,"totalNum":1234}}})", "4.8",
         "1234", true},
        {"strings", R"({"data":{"productEvaluationStatistic":{"evarageStar":"4.8","totalNum":"1234"}}})",
         "4.8", "1234", true},
        {"one value missing", R"({"data":{"productEvaluationStatistic":{"totalNum":7}}})", "not-given", "7",
         true},
        {"values not plain", R"({"data":{"productEvaluationStatistic":{"evarageStar":null,"totalNum":[1]}}})",
         "not-given", "not-given", true},
        {"no statistic", R"({"data":{}})", "not-given", "not-given", true},
        {"statistic not an object", R"({"data":{"productEvaluationStatistic":"x"}})", "not-given",
         "not-given", true},
        {"data not an object", R"({"data":[1,2]})", "not-given", "not-given"},
        {"no data", R"({"code":500,"msg":"system error"})", "not-given", "not-given"},
        {"array", "[]", "not-given", "not-given"},
        {"string", R"("busy")", "not-given", "not-given"},
        {"not json", "<html>502 Bad Gateway</html>", "not-given", "not-given"},
        {"truncated", R"({"data":{"productEvaluationStatistic":{"evarageStar":4.8,)", "not-given",
         "not-given"},
        {"empty (failed request)", "", "not-given", "not-given"},
    };
    const QString page = fixtureText("parser/full.html");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is checked once through ParseReviewAnswer and once inside a full page parse.
        // Both must agree, and the other fields must stay as they were.
        const ReviewFigures figures = ParseReviewAnswer(u(c.answer));
        EXPECT_EQ(figures.rating, u(c.rating));
        EXPECT_EQ(figures.reviews, u(c.reviews));

        EXPECT_EQ(figures.read, c.read);

        const ProductFieldList fields = ParseProductPage(page, u(c.answer), QStringLiteral("100"));
        EXPECT_EQ(fields.value(QStringLiteral("rating")), u(c.rating));
        EXPECT_EQ(fields.value(QStringLiteral("reviews")), u(c.reviews));
        EXPECT_EQ(fields.reviewsRead(), c.read);
        EXPECT_EQ(fields.value(QStringLiteral("title")), QStringLiteral("Phone Case for iPhone 15"));
        // revenueMonth does not depend on the review answer: it stays 1,542.50 (1234 orders / 6 ×
        // 7.50) in every case.
        EXPECT_EQ(fields.value(QStringLiteral("revenueMonth")), QStringLiteral("1,542.50"));
    }

    // A fetch that throws counts as a failed request.
    const ProductFieldList fields = ParseProduct(
        page, [](const QString&) -> QString { throw std::runtime_error("connection reset"); },
        QStringLiteral("100"));
    EXPECT_EQ(fields.value(QStringLiteral("rating")), notGivenText);
    EXPECT_EQ(fields.value(QStringLiteral("reviews")), notGivenText);
    EXPECT_FALSE(fields.reviewsRead());
    EXPECT_EQ(fields.size(), kFieldCount);
}

// Figures are written with "." and "," thousands separators whatever the user's locale.
TEST_F(ProductPageParser, FiguresIgnoreTheLocale)
{
    // The German locale would write "2,51" and "20.576". The fields must still use "." for
    // decimals and "," for thousands.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString page = fixtureText("parser/full.html");
    const ProductFieldList fields = ParseProductPage(page, fixtureText("parser/reviews/normal.json"),
                                                     QStringLiteral(" 33.5 "), QStringLiteral("123,456"));
    // The mark-up text " 33.5 " is trimmed, and 7.50 × 33.5 % is 2.5125, which gives 2.51. The
    // cashback is 8 % of 7.50.
    EXPECT_EQ(fields.value(QStringLiteral("profit")), QStringLiteral("2.51")); // 7.50 x 33.5 %
    EXPECT_EQ(fields.value(QStringLiteral("cashback")), QStringLiteral("0.60"));
    // 123456 / 6 = 20576, and revenue is 20576 × 7.50.
    EXPECT_EQ(fields.value(QStringLiteral("salesMonth")), QStringLiteral("20,576"));       // 123456 / 6
    EXPECT_EQ(fields.value(QStringLiteral("revenueMonth")), QStringLiteral("154,320.00")); // x 7.50
    EXPECT_EQ(fields.value(QStringLiteral("rating")), QStringLiteral("4.8"));
}

// Worked rules from the rows: discount is price / retail × 100, or 0 when the retail price is
// missing or zero. Profit is price × mark-up / 100, where "abc" counts as 100. Cashback is 8 % of
// the price. Sales per month are orders / 6, rounded. Revenue multiplies the unrounded sales by
// the price: an order count of 1 gives 0 sales but 1234 / 6 = 205.67.
TEST_F(ProductPageParser, FiguresFromPriceTexts)
{
    struct Case {
        const char* price;
        const char* retail;
        const char* orders;
        const char* markup;
        const char* discount;
        const char* profit;
        const char* cashback;
        const char* salesMonth;
        const char* revenueMonth;
    };
    const Case cases[] = {
        {"US $7.50", "US $10.00", "600", "100", "75", "7.50", "0.60", "100", "750.00"},
        {"US $7.50", "US $10.00", "600", "abc", "75", "7.50", "0.60", "100", "750.00"},
        {"US $1,234.00", "US $2,468.00", "1", "100", "50", "1,234.00", "98.72", "0", "205.67"},
        {"US $0.125", "US $1.00", "0", "100", "12", "0.13", "0.01", "0", "0.00"}, // 12.5 rounds to even
        {"US $7.50", "US $0.00", "6", "100", "0", "7.50", "0.60", "1", "7.50"},   // retail 0: no division
        {"US $7.50", "", "6", "100", "0", "7.50", "0.60", "1", "7.50"},           // retail not given
        {"US $5.00", "US $10.00", "6", "-20", "50", "-1.00", "0.40", "1", "5.00"},
        {"US $2000.00", "US $4000.00", "6", "-100.5", "50", "-2,010.00", "160.00", "1", "2,000.00"},
    };
    // The trace shows price, retail price and mark-up, so a failing row can be identified.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " / " + c.retail + " / " + c.markup);
        // The smallest page the price rules need: a title and the current-price span.
        QString page =
            QStringLiteral(
                "<h1 data-pl=\"product-title\">x</h1><span class=\"price--currentPriceText--a\">") +
            u(c.price) + QStringLiteral("</span>");
        // The retail span is added only when the case gives a retail price, so the "not given" row
        // has none.
        if (*c.retail)
            page += QStringLiteral("<span class=\"price--originalText--b\">") + u(c.retail) +
                    QStringLiteral("</span>");
        const ProductFieldList f = ParseProductPage(page, QString(), u(c.markup), u(c.orders));
        EXPECT_EQ(f.value(QStringLiteral("discountPercent")), u(c.discount));
        EXPECT_EQ(f.value(QStringLiteral("profit")), u(c.profit));
        EXPECT_EQ(f.value(QStringLiteral("cashback")), u(c.cashback));
        EXPECT_EQ(f.value(QStringLiteral("salesMonth")), u(c.salesMonth));
        EXPECT_EQ(f.value(QStringLiteral("revenueMonth")), u(c.revenueMonth));
    }
}

// Marker matching ignores case with the full Unicode mapping, and the cuts land exactly on the
// page's own text also where lower-casing changes the text's length.
TEST_F(ProductPageParser, MarkersIgnoreCaseAndCutExactly)
{
    // Markers are found in a lower-cased copy using the full Unicode mapping. The cuts are made in
    // the page's own text even where lower-casing changes the length, as the case names state for
    // the characters used. Other rows pin store ids: a storeNum parameter wins over the /store/
    // path, and an empty one gives an empty text rather than the placeholder. The keywords meta
    // needs three parts, joined by the separator shown in the case names, to give a categoryId.
    struct Case {
        const char* name;
        const char* page;
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {"capitals", "<H1 DATA-PL=\"PRODUCT-TITLE\">Mug</H1>", "title", "Mug"},
        {"İ before the marker", "<p>\xC4\xB0\xC4\xB0\xC4\xB0</p><h1 data-pl=\"product-title\">Mug</h1>",
         "title", "Mug"},
        {"İ inside the value", "<h1 data-pl=\"product-title\">\xC4\xB0stanbul Mug</h1>", "title",
         "\xC4\xB0stanbul Mug"},
        {"productid= in capitals", "<a href=\"/x?PRODUCTID=12&amp;\">", "productId", "12"},
        {"Kelvin sign lowers to k",
         "<div>Ranking \xE2\x84\xAA"
         "eywords</div><div><span class=\"comet-v2-tag-wrapper\">a</span></div>",
         "rankingSearches", "a"},
        {"emoji before the marker", "<b>\xF0\x9F\x98\x80</b><span class=\"reviewer--sold--x\">7 sold</span>",
         "orders", "7"},
        {"sold count alone", "<span class=\"reviewer--sold--x\"> 12 </span>", "orders", "12"},
        {"shipping with nbsp",
         "<div class=\"dynamic-shipping-titleLayout\"><strong>Shipping:&nbsp;US&nbsp;$2.50</strong>",
         "shipping", "Shipping:US$2.50"},
        {"a store link ending the id", "<a href=\"https://x/store/1234?spm=x\">", "storeId", "1234"},
        {"a store link without an id", "<a href=\"https://x/store/abc/def\">", "storeId", "not-given"},
        {"a store number", "<a href=\"https://x/store/9?storeNum=1234&a=1\">", "storeId", "1234"},
        {"an empty store number", "<a href=\"?storeNum=&a=1\">", "storeId", ""},
        {"keywords X、Y、Z", "<meta name=\"keywords\" content=\"X\xE3\x80\x81Y\xE3\x80\x81Z\">", "categoryId",
         "Y"},
        {"keywords X、Y", "<meta name=\"keywords\" content=\"X\xE3\x80\x81Y\">", "categoryId", "not-found"},
        {"image list", "<script>x={\"imagePathList\":[\"a/1.jpg\",\"a/2.jpg\"]}</script>", "images",
         "a/1.jpg|a/2.jpg"},
        {"empty image list", "<script>x={\"imagePathList\":[]}</script>", "mainImage", ""},
        {"seller id to the quote", "<a href=\"/f?sellerId=99\">", "sellerAdminSeq", "99"},
    };
    // Each case parses with no review answer and a mark-up of 100, and checks only its one field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProductFieldList f = ParseProductPage(u(c.page), QString(), QStringLiteral("100"));
        EXPECT_EQ(f.value(u(c.field)), u(c.expected));
    }
}

// The related list ends only where its container closes. The ranking block's "a" is therefore
// counted in both lists, and keywords, which joins related and ranking, holds "a" twice.
TEST_F(ProductPageParser, TagListsNeedTheirContainer)
{
    // Without the container div the ranking block is swallowed into the related list.
    const QString page = QStringLiteral("<div class=\"related--title--\">Related Search</div>"
                                        "<span class=\"comet-v2-tag-wrapper\">phone case</span><span "
                                        "class=\"comet-v2-tag-wrapper\">case</span>"
                                        "<div class=\"related--title--\">Ranking Keywords</div>"
                                        "<div><span class=\"comet-v2-tag-wrapper\">a</span></div></div>");
    const ProductFieldList f = ParseProductPage(page, QString(), QStringLiteral("100"));
    EXPECT_EQ(f.value(QStringLiteral("relatedSearches")), QStringLiteral("phone case,case,a"));
    EXPECT_EQ(f.value(QStringLiteral("rankingSearches")), QStringLiteral("a"));
    EXPECT_EQ(f.value(QStringLiteral("keywords")), QStringLiteral("phone case,case,a,a"));
}

// Many tags left open before one far-off "<": each ends where the next begins, so the list is no
// larger than the page.
TEST_F(ProductPageParser, OpenTagsGiveNoMoreThanThePageHolds)
{
    // 16 << 10 is 16384. The shape leaves many tags open before one distant "<", so each tag ends
    // where the next one begins.
    const QString page = OpenItemShapes::productTagList(16 << 10);
    const QString related =
        ParseProductPage(page, QString(), QStringLiteral("100")).value(QStringLiteral("relatedSearches"));
    // The last tag reads the far text; the ones before it read nothing.
    EXPECT_TRUE(related.startsWith(QStringLiteral(",,,"))) << related.left(40).toStdString();
    // The last tag reads the distant text: 16384 / 4 = 4096 "v" characters. The list is no longer
    // than the page, so reading open tags stays bounded by the page size.
    EXPECT_EQ(related.section(QLatin1Char(','), -1), QString((16 << 10) / 4, QLatin1Char('v')));
    EXPECT_LE(related.size(), page.size());
}
