// The product tools' windowless reading: links and ids, the description, picture lists, the
// variation slots and the separator switch.
#include "base/settings/Globals.h"
#include "platform/core/Hosts.h"
#include "search/ProductFieldList.h"
#include "tools/ProductDescription.h"
#include "tools/ProductDetailsContent.h"
#include "tools/ProductToolLinks.h"

#include "support/FixtureServer.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Resets the host table after each test, because the link tests point the desktop host at a local
// address.
class ProductToolLinksTest : public ::testing::Test {
protected:
    void TearDown() override { Hosts::resetDefaults(); }
};

TEST_F(ProductToolLinksTest, AcceptsMarketplaceLinksAndConfiguredHostsOnly)
{
    // The configured desktop host is accepted, but only with its exact port, alongside the
    // marketplace's own hosts.
    Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:4567"));
    // Blank input is refused; marketplace hosts match in any letter case and with any subdomain,
    // on both the .com and .us domains.
    const struct {
        const char* link;
        bool accepted;
    } cases[] = {
        {"", false},
        {"   ", false},
        {"https://www.aliexpress.com/item/1005006123456789.html", true},
        {"https://es.AliExpress.us/item/1.html", true},
        {"https://www.example.com/item/1005006123456789.html", false},
        {"http://127.0.0.1:4567/item/1005006123456789.html", true},
        {"http://127.0.0.1:4568/item/1005006123456789.html", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(IsProductToolLink(QString::fromUtf8(c.link)), c.accepted);
    }
}

TEST_F(ProductToolLinksTest, NormalisedLinkAndIds)
{
    Hosts::set(Hosts::Desktop, QStringLiteral("http://127.0.0.1:4567"));
    // A mobile link is moved onto the configured desktop host, keeping the item path and dropping
    // the query.
    EXPECT_EQ(ProductToolLink(QStringLiteral("https://m.aliexpress.com/item/1005006123456789.html?spm=a.b")),
              QStringLiteral("http://127.0.0.1:4567/item/1005006123456789.html"));
    // The details id is the last path segment up to its first dot, blanks kept. The batch id needs
    // a case-insensitive .html ending, strips it and trims, and is empty without it. So x.y.html
    // gives x versus x.y.
    const struct {
        const char* link;
        const char* detailsId;
        const char* batchId;
    } cases[] = {
        {"https://www.aliexpress.com/item/1005006123456789.html", "1005006123456789", "1005006123456789"},
        {"https://www.aliexpress.com/item/ 42 .HTML", " 42 ", "42"},
        {"https://www.aliexpress.com/item/1005006123456789", "1005006123456789", ""},
        {"https://www.aliexpress.com/item/x.y.html", "x", "x.y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(DetailsProductId(QString::fromUtf8(c.link)), QString::fromUtf8(c.detailsId));
        EXPECT_EQ(BatchProductId(QString::fromUtf8(c.link)), QString::fromUtf8(c.batchId));
    }
}

TEST_F(ProductToolLinksTest, FileNamePartsKeepSafeCharactersOnly)
{
    // Only ASCII letters, digits, '-' and '_' survive. Unlike the folder name part, blanks are
    // dropped and '-' is kept, and .. leaves nothing.
    const struct {
        const char* text;
        const char* safe;
    } cases[] = {
        {"1005006123456789", "1005006123456789"},
        {"../../etc/passwd", "etcpasswd"},
        {"a b\\c:d*e?f\"g<h>i|j", "abcdefghij"},
        {"Ab-9_z", "Ab-9_z"},
        {"ünï ☃", "n"},
        {"☃", ""},
        {"..", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SafeFileNamePart(QString::fromUtf8(c.text)), QString::fromUtf8(c.safe));
    }
}

TEST_F(ProductToolLinksTest, OnlyHttpAndHttpsAddressesAreFetched)
{
    const struct {
        const char* url;
        bool fetched;
    } cases[] = {
        {"http://127.0.0.1:80/kf/a.jpg", true},
        {"https://ae-pic-a1.aliexpress-media.com/kf/a.jpg", true},
        {"HTTPS://host/a.jpg", true},
        {"file:///etc/passwd?x=http:", false},
        {"data:image/png;base64,AAAA", false},
        {"javascript:alert('http:')", false},
        {"qrc:/a.png", false},
        {"/kf/a.jpg", false},
        {"//ae-pic-a1.aliexpress-media.com/kf/a.jpg", false},
        {"http://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsFetchableAddress(QString::fromUtf8(c.url)), c.fetched);
    }
}

// The marker id matches in any case. Because the block's first child is a div, the result is that
// div's inner HTML; the nested inner div is balanced, so reading stops at the matching close tag.
TEST(ProductDescription, InnerHtmlOfTheFirstDivAfterTheMarker)
{
    // The marker sits in the block's own tag: the div read is the first one inside it.
    const QString page = QStringLiteral(
        "<div class=\"x\"><div ID=\"Product-Description\" class=\"desc\"><div class=\"rich\"><p>A</p>"
        "<div>inner</div><img src=\"http://h/1.jpg\"></div></div></div><div>after</div>");
    EXPECT_EQ(DescriptionHtml(page), QStringLiteral("<p>A</p><div>inner</div><img src=\"http://h/1.jpg\">"));
    // Without the marker the result is notGivenText, not an empty string.
    EXPECT_EQ(DescriptionHtml(QStringLiteral("<div>no description</div>")), notGivenText);
}

TEST(ProductDescription, BlockWithoutInnerDivsStopsAtItsOwnEnd)
{
    // What follows the block (the page's related searches) is never part of the description.
    const QString related = QStringLiteral(
        "<div class=\"related\"><div class=\"title\">Related Search</div><div><a>phone case</a></div></div>");
    // With no leading inner div, the block's own inner HTML is taken, whatever its tag; an empty
    // block gives an empty string, not the not-given text.
    const struct {
        const char* page;
        const char* html;
    } cases[] = {
        {"<div id=\"product-description\" class=\"desc\"><p>Fits</p><img src=\"http://h/1.jpg\"></div>",
         "<p>Fits</p><img src=\"http://h/1.jpg\">"},
        {"<section ID=\"product-description\"><p>Fits</p></section>", "<p>Fits</p>"},
        {"<div id=\"product-description\"></div>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The related block appended after each case must never reach the result.
        EXPECT_EQ(
            DescriptionHtml(QStringLiteral("<h2>Description</h2>") + QString::fromUtf8(c.page) + related),
            QString::fromUtf8(c.html));
    }
}

TEST(ProductDescription, DemoProductPageGivesItsDescriptionBlock)
{
    const QString page = QString::fromUtf8(
        FixtureServer::readFixture(QStringLiteral("marketplace/item/full-variations-video.html")));
    ProductFieldList fields;
    // An empty field list still yields the description, read from the page alone.
    const ProductDetailsContent content = ReadProductDetails(fields, page, page);
    EXPECT_TRUE(content.descriptionHtml.startsWith(QStringLiteral("<p>Precise cutouts give full access")))
        << content.descriptionHtml.left(80).toStdString();
    EXPECT_TRUE(content.descriptionText.startsWith(QStringLiteral("Precise cutouts give full access")));
    // The plain text ends with the description block, before the related searches.
    EXPECT_FALSE(content.descriptionText.contains(QStringLiteral("Related Search")));
    EXPECT_TRUE(content.descriptionText.contains(QStringLiteral("Package includes: 1 x phone case")));
}

TEST(ProductDescription, PlainTextDropsScriptsTagsAndNonBreakingBlanks)
{
    // &nbsp; matches in any case, a script goes whole including the tag-like text in its string,
    // and the newline between elements stays.
    const QString html =
        QStringLiteral("<p>Soft&nbsp;fabric</p><script>var a = '<b>';</script>\n<b>Wash</b>&NBSP;cold");
    EXPECT_EQ(DescriptionPlainText(html), QStringLiteral("Soft fabric\nWash cold"));
    // notGivenText passes through unchanged.
    EXPECT_EQ(DescriptionPlainText(notGivenText), notGivenText);
}

TEST(ProductDescription, PicturesOfTheDescriptionInOrderWithoutRepeats)
{
    // IMG and SRC match in any case and in any attribute order; the blanks around the first
    // address are trimmed.
    const QString html = QStringLiteral(
        "<IMG SRC=\" http://h/1.jpg \" alt=\"\"><img src=\"/kf/relative.jpg\">"
        "<img src=\"https://h/img/pb/badge.png\"><img alt=\"\" src=\"https://h/2.jpg\">"
        "<img src=\"http://h/1.jpg\"><img src=\"data:image/gif;base64,R0lG\"><img src=\"HTTPS://h/3.jpg\">");
    // The relative address, the data: address and the /img/pb/ badge are left out, and the
    // repeated 1.jpg keeps only its first position; HTTPS keeps its letter case.
    EXPECT_EQ(DescriptionPictureUrls(html),
              (QStringList{QStringLiteral("http://h/1.jpg"), QStringLiteral("https://h/2.jpg"),
                           QStringLiteral("HTTPS://h/3.jpg")}));
    EXPECT_TRUE(DescriptionPictureUrls(notGivenText).isEmpty());
}

TEST(ProductDescription, DetailsListAddsDescriptionPicturesWhenTickedOnce)
{
    ProductFieldList fields;
    // The images field is split at '|', trimmed, and empty or repeated entries are dropped, which
    // leaves 1 and 2.
    fields.append(QStringLiteral("images"),
                  QStringLiteral(" http://h/1.jpg |http://h/2.jpg||http://h/1.jpg"));
    const QString page =
        QStringLiteral("<div id=\"product-description\"><div>"
                       "<img src=\"http://h/2.jpg\"><img src=\"http://h/9.jpg\"></div></div>");
    const ProductDetailsContent content = ReadProductDetails(fields, page, page);
    const QStringList product = {QStringLiteral("http://h/1.jpg"), QStringLiteral("http://h/2.jpg")};
    EXPECT_EQ(content.productPictures, product);
    EXPECT_TRUE(ProductPictureUrls(notGivenText).isEmpty());
    // Unticked, only product pictures are listed. Ticked, description pictures not already listed
    // are appended, so 2 is skipped and only 9 is added.
    EXPECT_EQ(DetailsWindowPictures(content, false), product);
    EXPECT_EQ(DetailsWindowPictures(content, true), product + QStringList{QStringLiteral("http://h/9.jpg")});
    // No variation fields still gives a total of 1.
    EXPECT_EQ(content.variationLines, QStringList{QStringLiteral("1")});
}

TEST(ProductDescription, SeparatorSwitch)
{
    // If any comma is present, the trimmed text has every comma turned into '|'; otherwise pipes
    // become commas. That is why ' a|b,c ' ends as all pipes.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Red,Blue,Green", "Red|Blue|Green"},
        {"Red|Blue|Green", "Red,Blue,Green"},
        {" a|b,c ", "a|b|c"},
        {"single", "single"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(SwitchValueSeparator(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    // Switching twice restores a plain comma list.
    EXPECT_EQ(SwitchValueSeparator(SwitchValueSeparator(QStringLiteral("a,b"))), QStringLiteral("a,b"));
}

TEST(ProductDescription, OnlyTheFirstThreePropertiesFillSlots)
{
    // The first line is the total and fills no slot. Each other line splits at its first colon and
    // its values are trimmed, so Size:S,M: tall keeps ': tall', and properties after the third are
    // ignored.
    const QStringList lines = {QStringLiteral("120"),
                               QStringLiteral("Color: Red,Blue"),
                               QStringLiteral("Ships From: China,  "),
                               QStringLiteral("Size:S,M: tall"),
                               QStringLiteral("Plug: EU"),
                               QStringLiteral("Length: 1m")};
    const QList<VariationSlot> variationSlots = ShownVariationSlots(lines);
    ASSERT_EQ(variationSlots.size(), 3);
    EXPECT_EQ(variationSlots.at(0).name, QStringLiteral("Color"));
    EXPECT_EQ(variationSlots.at(0).values, QStringLiteral("Red,Blue"));
    EXPECT_EQ(variationSlots.at(1).name, QStringLiteral("Ships From"));
    EXPECT_EQ(variationSlots.at(1).values, QStringLiteral("China,"));
    EXPECT_EQ(variationSlots.at(2).name, QStringLiteral("Size"));
    EXPECT_EQ(variationSlots.at(2).values, QStringLiteral("S,M: tall"));
    // A total alone gives no slots.
    EXPECT_TRUE(ShownVariationSlots({QStringLiteral("1")}).isEmpty());
}

} // namespace
