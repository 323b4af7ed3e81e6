/*
 * Tests the AMP mobile page reader against the "mobile-amp.html" fixture. It checks the full
 * record, then the default each key falls back to when its marker is edited out, then the SKU
 * variation lines and how they merge into a list that already has lines. It also checks the store
 * link read from an item page and the H5 path, which asks a local test server for a seller page.
 * Each edited case changes one marker with replace or remove, so only the key under test should
 * move.
 */
#include "scrapers/MobilePageScrapers.h"

#include "base/web/LinkHelpers.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(MobilePage, AmpPageGivesEveryKey)
{
    const QString record = AliExpressProductDataMobile(scraperFixture("mobile-amp.html"), QString());
    // The start is checked as plain text because that pins the order of the first three keys and
    // the "key:value|" layout, which a check per key would not show.
    EXPECT_TRUE(record.startsWith(u8("pVideo:YES|pProductId:1005004|pProductLink:")));
    expectRecord(record, 20,
                 {
                     {"pVideo", "YES"},
                     {"pProductId", "1005004"},
                     {"pProductLink", "https://www.aliexpress.com/item/1005004.html"},
                     {"pStock", "12"},
                     {"pImage", "https://ae01.alicdn.com/kf/amp1.jpg"},
                     {"pAllImages",
                      "https://ae01.alicdn.com/kf/c1_640x640.jpg,https://ae01.alicdn.com/kf/c2_640x640.jpg,"},
                     {"pTitle", "Amp Shoes"},
                     {"pPrice", "8.50"},
                     {"pDiscount", "20"},
                     {"pUnitType", "Pieces"},
                     {"pOrders", "856"},
                     {"pRating", "4.7"},
                     {"pReviews", "210"},
                     {"pWishes", "77"},
                     {"pKeywords", "Shoes, Boots"},
                     {"pBrand", "ACME"},
                     {"pVariations", "2"},
                     {"pSellerAdminSeq", "2001"},
                     // A real ".mp4" video is kept.
                     {"pVideoLink", "https://cloud.video.taobao.com/play/u/1/p/1/e/6/t/10301/9.mp4"},
                     {"pDescriptionUrl", "https://aeproductsourcesite.alicdn.com/product/description/pc/v2/"
                                         "en_US/desc.htm?productId=1005004"},
                 });
}

TEST(MobilePage, MissingMarkersGiveTheirDefaults)
{
    const QString page = scraperFixture("mobile-amp.html");
    // Both unit edits swap the "specification" spans for a piece-count text: "10 pieces / lot"
    // gives "Lot" and "1 piece" gives "Piece", while the fixture itself gives "Pieces".
    QString noUnitLot = page;
    noUnitLot.replace(u8("<span class=\"ellipsis\">specification</span><span>Pieces</span>"),
                      u8("<span>10 pieces / lot</span>"));
    QString noUnitPiece = page;
    noUnitPiece.replace(u8("<span class=\"ellipsis\">specification</span><span>Pieces</span>"),
                        u8("<span>1 piece</span>"));
    // Each case holds a name, the edited page, one key and the value expected for it. Some names
    // repeat where one edit is checked for two keys. Note the two empty outcomes: without the
    // "Related Searches" heading pKeywords is "not-given", but with the heading and no links it is
    // "". In the same way, no carousel gives "" rather than "not-given". A "price" member placed
    // before "lowPrice" wins. A ".mp3" video link is kept and a ".webm" one is dropped.
    const std::vector<PageCase> cases = {
        {"price before low price",
         QString(page).replace(u8("\"lowPrice\""), u8("\"price\":\"9.00\",\"lowPrice\"")), "pPrice", "9.00"},
        {"no price", QString(page).replace(u8("\"lowPrice\""), u8("\"minPrice\"")), "pPrice", "not-given"},
        {"lot", noUnitLot, "pUnitType", "Lot"},
        {"piece", noUnitPiece, "pUnitType", "Piece"},
        {"no video", QString(page).remove(QRegularExpression(u8("<amp-video[^\\n]*</amp-video>"))), "pVideo",
         "NO"},
        {"no video", QString(page).remove(QRegularExpression(u8("<amp-video[^\\n]*</amp-video>"))),
         "pVideoLink", "not-given"},
        {"an mp3 video", QString(page).replace(u8("9.mp4"), u8("9.mp3")), "pVideoLink",
         "https://cloud.video.taobao.com/play/u/1/p/1/e/6/t/10301/9.mp3"},
        {"a webm video", QString(page).replace(u8("9.mp4"), u8("9.webm")), "pVideoLink", "not-given"},
        {"no carousel", QString(page).replace(u8("detail-carousel"), u8("carousel")), "pAllImages", ""},
        {"no orders", QString(page).replace(u8(">orders</li>"), u8(">sold</li>")), "pOrders", ""},
        {"no wish script", QString(page).replace(u8("id=\"wished\""), u8("id=\"w\"")), "pWishes",
         "not-given"},
        {"no wish count", QString(page).replace(u8("\"count\""), u8("\"n\"")), "pWishes", "not-given"},
        {"no related searches", QString(page).replace(u8("Related Searches"), u8("Related")), "pKeywords",
         "not-given"},
        {"no related links", QString(page).replace(u8("<a href=\"/w/"), u8("<b x=\"/w/")), "pKeywords", ""},
        {"no brand", QString(page).replace(u8("Brand Name"), u8("Maker")), "pBrand", "not-given"},
        {"no property id list", QString(page).replace(u8("skuPropertyIdList"), u8("ids")), "pVariations",
         "0"},
        {"no SKU script", QString(page).replace(u8("id=\"skuPriceList\""), u8("id=\"prices\"")), "pStock",
         "0"},
        {"no seller", QString(page).replace(u8("sellerAdminSeq"), u8("seller")), "pSellerAdminSeq",
         "not-given"},
        {"no rating", QString(page).replace(u8("ratingValue"), u8("stars")), "pRating", "not-given"},
        {"no discount", QString(page).replace(u8("discount-price"), u8("old-price")), "pDiscount",
         "not-given"},
        {"no description", QString(page).replace(u8("/product/description/"), u8("/product/other/")),
         "pDescriptionUrl", "not-given"},
        {"no title", QString(page).replace(u8("\"name\""), u8("\"label\"")), "pTitle", "not-given"},
    };
    // Every edited page goes through the same reader, and 20 is passed as the key count each
    // record must hold.
    expectPageCases(cases, 20, [](const QString& p) { return AliExpressProductDataMobile(p, QString()); });
    // Even an empty page gives a record with 20 '|' separators, so every key is written whether or
    // not anything was read.
    EXPECT_EQ(AliExpressProductDataMobile(QString(), QString()).count(QLatin1Char('|')), 20);
}

TEST(MobilePage, SkuLinesLeaveOutShipsFromAndRewriteOlderLines)
{
    QStringList lines;
    // The expected lists are in text order, so "11.00|" comes before "5.00|" and both come before
    // the "color:" lines.
    GetProductVariationsMobile(scraperFixture("mobile-amp.html"), lines);
    // 176 is not in the option table: it adds nothing to its line.
    EXPECT_EQ(lines, QStringList({u8("11.00|"), u8("color:Blue|10.50|"), u8("color:Red|9.99|")}));

    // Lines already in the list go through the same rewriting: an older line names no id.
    QStringList older{u8("size:xl|5.00|")};
    // The older line loses its "size:xl" part and sits among the new lines; it is not simply
    // appended at the end.
    GetProductVariationsMobile(scraperFixture("mobile-amp.html"), older);
    EXPECT_EQ(older,
              QStringList({u8("11.00|"), u8("5.00|"), u8("color:Blue|10.50|"), u8("color:Red|9.99|")}));

    QStringList none;
    // A page with no SKU script adds no lines and leaves the empty list empty.
    GetProductVariationsMobile(u8("<html><body>no skus</body></html>"), none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(MobilePage, StoreLinkOfAnItemPage)
{
    // The fixture's store link keeps its "?spm=" query after the store number.
    EXPECT_EQ(AliExpressIPages(scraperFixture("mobile-amp.html"), QString()), u8("1234?spm=a2g0n"));
    // A link written as "STORE-LINK" and "/Store/" is still found, and only the text after
    // "/Store/" is returned.
    EXPECT_EQ(AliExpressIPages(u8("<a class=\"STORE-LINK\" href=\"//m.x/Store/77\">"), QString()), u8("77"));
}

TEST_F(ScraperServerTest, H5PageAsksForTheSellerPage)
{
    // serve maps a request path on the test server to a fixture file, so the seller page is
    // answered locally.
    serve("/store/sellerInfo.htm", "seller-info.html");
    // The seller key is the text between "SellerAdminSeq=" and "?spm". The answer joins the seller
    // page's four fields with "\r\n".
    const QString page = u8("<script>var params = \"SellerAdminSeq=2001?spm=a2g0n\";</script>");
    EXPECT_EQ(AliExpressH5Pages(page, QString()),
              u8("companyName:Best Co\r\npositiveRate:97.5%\r\ndesc:4.8\r\nservice:4.7"));
    // Each H5 call makes exactly one request, and the key travels as the sellerAdminSeq query
    // parameter.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().constFirst().target, u8("/store/sellerInfo.htm?sellerAdminSeq=2001"));

    // The key is percent-encoded in the query.
    server.clearRequests();
    // Everything up to "?spm" is taken as the key, spaces and "&x=y" included. Read back as a
    // single parameter, it is intact, so it was encoded rather than split into two parameters.
    AliExpressH5Pages(u8("sellerAdminSeq=20 01&x=y?spm"), QString());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().constFirst().param(u8("sellerAdminSeq")), u8("20 01&x=y"));

    // A failed request: both parts are empty.
    server.clearRoutes();
    // A route with no body and status 500 stands in for a failed seller request.
    serve("/store/sellerInfo.htm", nullptr, 500);
    // On failure the answer is only the "\r\n" separator between two empty parts.
    EXPECT_EQ(AliExpressH5Pages(page, QString()), u8("\r\n"));
}
