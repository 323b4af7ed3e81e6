/*
 * Tests the mobile service-data reader. A fixture gives the expected value for each key, and edits
 * that rename one member or marker show the value each key falls back to. Blank inputs give an
 * empty string rather than a record of defaults, unlike the AMP page reader.
 */
#include "scrapers/MobileServiceData.h"

#include "base/web/LinkHelpers.h"

#include "ScraperTestSupport.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(MobileServiceData, ServiceDataGivesEveryKey)
{
    // Every image link in pAllImages, the last one included, is followed by a comma. The title
    // keeps its inner quotes and slash as plain text.
    expectRecord(AliExpressProductDataMobileAPI(scraperFixture("mobile-service-data.html")), 20,
                 {
                     {"pVideo", "YES"},
                     {"pProductId", "1005003"},
                     {"pProductLink", "https://www.aliexpress.com/item/1005003.html"},
                     {"pStock", "12"},
                     {"pImage", "https://ae01.alicdn.com/kf/m1.jpg"},
                     {"pAllImages", "https://ae01.alicdn.com/kf/m1.jpg,https://ae01.alicdn.com/kf/m2.jpg,"
                                    "https://ae01.alicdn.com/kf/m3.jpg,"},
                     {"pTitle", "Mobile \"Blue\" Shoes / Sandals"},
                     {"pPrice", "9.99"},
                     {"pDiscount", "20"},
                     {"pUnitType", "piece"},
                     {"pOrders", "856"},
                     {"pRating", "4.8"},
                     {"pReviews", "12"},
                     {"pWishes", "12"},
                     {"pKeywords", "shoes, sandals, Blue"},
                     {"pBrand", "ACME"},
                     {"pVariations", "4"},
                     {"pSellerAdminSeq", "2001"},
                     {"pVideoLink", "https://cloud.video.taobao.com/play/u/1/p/1/e/6/t/10301/2.mp4"},
                     {"pDescriptionUrl", "https://aeproductsourcesite.alicdn.com/product/description/pc/v2/"
                                         "en_US/desc.htm?productId=1005003"},
                 });
}

TEST(MobileServiceData, MissingPartsAndOddValues)
{
    const QString page = scraperFixture("mobile-service-data.html");
    QString noDescUrl = page;
    noDescUrl.replace(u8("\"productDescUrl\""), u8("\"descLink\""))
        .replace(u8("<body>"),
                 u8("<body><iframe src=\"https://aeproductsourcesite.alicdn.com/product/description/"
                    "pc/v2/en_US/desc.htm?productId=1005003\\u0026lang=en\"></iframe>"));
    // Two empty outcomes differ here. An empty imageList gives pAllImages "," but pImage
    // "not-given". With no productInfo at all, pAllImages is "" and pTitle is "not-given" too.
    const std::vector<PageCase> cases = {
        {"empty image list",
         QString(page).replace(QRegularExpression(u8(R"("imageList":\[[^\]]*\])")), u8(R"("imageList":[])")),
         "pImage", "not-given"},
        {"empty image list",
         QString(page).replace(QRegularExpression(u8(R"("imageList":\[[^\]]*\])")), u8(R"("imageList":[])")),
         "pAllImages", ","},
        {"no product info", QString(page).replace(u8("productInfo"), u8("itemInfo")), "pImage", "not-given"},
        {"no product info", QString(page).replace(u8("productInfo"), u8("itemInfo")), "pAllImages", ""},
        {"no product info", QString(page).replace(u8("productInfo"), u8("itemInfo")), "pTitle", "not-given"},
        {"no video", QString(page).replace(u8("\"video\":"), u8("\"clip\":")), "pVideo", "NO"},
        {"no video", QString(page).replace(u8("\"video\":"), u8("\"clip\":")), "pVideoLink", "not-given"},
        {"description address only", noDescUrl, "pDescriptionUrl",
         "https://aeproductsourcesite.alicdn.com/product/description/pc/v2/en_US/"
         "desc.htm?productId=1005003&lang=en"},
        {"no description at all", QString(page).replace(u8("\"productDescUrl\""), u8("\"descLink\"")),
         "pDescriptionUrl", "not-given"},
        {"no feedback info", QString(page).replace(u8("feedbackInfo"), u8("ratingInfo")), "pReviews",
         "not-given"},
        {"no brand name", QString(page).replace(u8("Brand Name"), u8("Maker")), "pBrand", "not-given"},
        {"no seller", QString(page).replace(u8("sellerAdminSeq"), u8("seller")), "pSellerAdminSeq",
         "not-given"},
        {"no statistics", QString(page).replace(u8("statisticInfo"), u8("statInfo")), "pOrders", "not-given"},
        {"no keywords", QString(page).replace(u8("\"keywords\""), u8("\"tags\"")), "pKeywords", "not-given"},
        {"no discount", QString(page).replace(u8("\"discount\""), u8("\"rebate\"")), "pDiscount",
         "not-given"},
    };
    // Each edited page is read on its own and must still hold 20 keys.
    expectPageCases(cases, 20, [](const QString& p) { return AliExpressProductDataMobileAPI(p); });
    // An empty or whitespace-only answer gives an empty string, not a record of defaults, so a
    // caller can tell "no data" apart from "data with nothing found".
    EXPECT_EQ(AliExpressProductDataMobileAPI(QString()), QString());
    EXPECT_EQ(AliExpressProductDataMobileAPI(u8(" \r\n\t ")), QString());
}
