#include "base/web/LinkHelpers.h"
#include "support/QStringPrinter.h"
#include "support/TestText.h"

#include "base/desktop/RunReporter.h"
#include "platform/core/Hosts.h"

#include <gtest/gtest.h>

namespace {

const QString kBase = QStringLiteral("http://127.0.0.1:8123");

// Links are built on the configured desktop host, as in every test against a fixture server.
class LinkHelpers : public ::testing::Test {
protected:
    void SetUp() override { Hosts::set(Hosts::Desktop, kBase + QLatin1Char('/')); }
    void TearDown() override { Hosts::resetDefaults(); }

    static QString item(const QString& path) { return kBase + path; }
};

struct TextCase {
    const char* input;
    const char* expected;
};
} // namespace

TEST_F(LinkHelpers, DesktopItemLinkOnTheConfiguredBase)
{
    EXPECT_EQ(DesktopItemLink(u("1005001")), item(u("/item/1005001.html")));
    EXPECT_EQ(DesktopItemLink(u("1 2#3")), item(u("/item/1%202%233.html")));
    Hosts::resetDefaults();
    EXPECT_EQ(DesktopItemLink(u("1005001")), u("https://www.aliexpress.com/item/1005001.html"));
}

TEST_F(LinkHelpers, MakeShortAndFixGiveTheDesktopItemLink)
{
    const TextCase shortLinks[] = {
        {"https://www.aliexpress.com/item/1005001.html?spm=a/b/c.d", "/item/1005001.html"}, // query cut first
        {"https://m.aliexpress.com/item/1005001.html", "/item/1005001.html"},
        {"https://aliexpress.ru/item/Some-name/1005001.html", "/item/1005001.html"},
        {" 1005001.html ", "/item/1005001.html"},
        {"https://x.test/item/noext", "/item/.html"}, // no "." in the last segment: no id
    };
    for (const TextCase& c : shortLinks) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(MakeShortAliexpressLink(u(c.input)), item(u(c.expected)));
    }
    const TextCase fixed[] = {
        {"https://www.aliexpress.com/store/product/Nice-Lamp/1234_32812345678.html?x=1",
         "/item/32812345678.html"},
        {"https://www.aliexpress.com/Store/Product/abc.html", "/item/abc.html"},
        {"https://pt.aliexpress.com/item/4000123.html?gatewayAdapt=glo2bra", "/item/4000123.html"},
    };
    for (const TextCase& c : fixed) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(FixAliexpressLink(u(c.input)), item(u(c.expected)));
    }
    // Freight-service links keep their shape: the real host, and a configured one.
    const QString freight = u("https://freight.aliexpress.com/ajaxFreightCalculateService.htm?productid=1");
    EXPECT_EQ(FixAliexpressLink(freight), freight);
    Hosts::set(Hosts::Freight, u("http://localhost:9"));
    EXPECT_EQ(FixAliexpressLink(u("http://localhost:9/calc.htm?p=1")), u("http://localhost:9/calc.htm?p=1"));
}

TEST_F(LinkHelpers, IsMarketplaceLinkAcceptsTheDomainAndConfiguredHosts)
{
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"https://www.aliexpress.com/item/1.html", true},
        {"aliexpress.com/item/1.html", true},
        {" https://M.AliExpress.com ", true},
        {"//pt.aliexpress.com/item/1.html", true},
        {"http://127.0.0.1:8123/item/1.html", true}, // the configured desktop host
        {"http://127.0.0.1:9999/item/1.html", false},
        {"https://notaliexpress.com/x", false},
        {"https://evil.test/?u=aliexpress.com", false},
        {"ftp://www.aliexpress.com/", false},
        {"hello world", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsMarketplaceLink(u(c.text)), c.expected);
    }
    EXPECT_EQ(LinkHost(u("https://M.AliExpress.com/i/1.html")), u("m.aliexpress.com"));
    EXPECT_EQ(LinkHost(u("http://127.0.0.1:8123?x")), u("127.0.0.1:8123"));
}

TEST_F(LinkHelpers, ExtractAliexpressLinksFromFreeText)
{
    struct Case {
        const char* name;
        QString text;
        QStringList before;
        QStringList expected;
    };
    const QString longName = QString(2100, QLatin1Char('a'));
    const QList<Case> cases = {
        {"same product twice, once with a tracking query",
         u("See https://www.aliexpress.com/item/1005001.html?spm=1 and aliexpress.com/item/1005001.html "
           "again"),
         {},
         {item(u("/item/1005001.html"))}},
        {"mobile /i/ link on another host",
         u("<a href=\"https://m.aliexpress.com/i/32800.html\">x</a>"),
         {},
         {item(u("/item/32800.html"))}},
        {"shortened with ... : only the second pass",
         u("https://www.aliexpress.com/.../item/32800.html"),
         {},
         {item(u("/item/32800.html"))}},
        {"product name before the id stays as found",
         u("https://www.aliexpress.com/item/Nice-Lamp/32800.html"),
         {},
         {item(u("/item/Nice-Lamp/32800.html"))}},
        {"nothing to find", u("no links here"), {u("x")}, {u("x")}},
        {"a blank rejects the link", u("aliexpress.com/item/1 2.html"), {}, {}},
        {"already held, other case",
         u("aliexpress.com/item/5.html"),
         {u("HTTP://127.0.0.1:8123/ITEM/5.HTML")},
         {u("HTTP://127.0.0.1:8123/ITEM/5.HTML")}},
        {"bare item path", u("look at /item/777.html now"), {}, {item(u("/item/777.html"))}},
        {"too long before .html", u("aliexpress.com/item/") + longName + u(".html"), {}, {}},
        {"text ends before .html", u("x aliexpress.com/item/123"), {}, {item(u("/item/123"))}},
        {"store product path and order kept",
         u("aliexpress.com/store/product/x/1_2.html then /item/9.html"),
         {},
         {item(u("/store/product/x/1_2.html")), item(u("/item/9.html"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList list = c.before;
        ExtractAliexpressLinks3(c.text, list);
        EXPECT_EQ(list, c.expected);
    }
}

// The first pass takes a link only from the marketplace's own host or one of its sub-hosts; the
// ids of the item links below are not plain digits, so the second pass adds nothing of its own.
TEST_F(LinkHelpers, ExtractAliexpressLinksKeepsToTheMarketplaceHost)
{
    const TextCase cases[] = {
        // Real link forms: every one is taken.
        {"https://www.aliexpress.com/item/Lamp/1005001.html", "/item/Lamp/1005001.html"},
        {"http://aliexpress.com/item/Lamp/1.html", "/item/Lamp/1.html"},
        {"https://WWW.AliExpress.COM/item/Lamp/1.html", "/item/Lamp/1.html"},
        {"//m.aliexpress.com/i/Lamp/2.html", "/item/Lamp/2.html"},
        {"https://es.aliexpress.com/item/Lamp/3.html?spm=a.b", "/item/Lamp/3.html"},
        {"see aliexpress.com/item/Lamp/4.html", "/item/Lamp/4.html"},
        {"link:aliexpress.com/item/Lamp/5.html", "/item/Lamp/5.html"},
        {"<a href=\"https://pt.aliexpress.com/item/Lamp/6.html\">", "/item/Lamp/6.html"},
        {"(www.aliexpress.com/store/product/Lamp/1_7.html)", "/store/product/Lamp/1_7.html"},
        {"https://www.aliexpress.com/item/Lamp/8", "/item/Lamp/8"},
        // Hosts that only begin or end with the domain, or user info in front of another host.
        {"https://aliexpress.com.evil.example/item/Lamp/1.html", ""},
        {"https://www.aliexpress.com-shop.example/item/Lamp/1.html", ""},
        {"https://notaliexpress.com/item/Lamp/1.html", ""},
        {"https://my_aliexpress.com/item/Lamp/1.html", ""},
        {"https://www.aliexpress.com@evil.example/item/Lamp/1.html", ""},
        {"https://www.aliexpress.com:8080@evil.example/item/Lamp/1.html", ""},
        {"https://www.aliexpress.com:@evil.example/item/Lamp/1.html", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        QStringList list;
        ExtractAliexpressLinks3(u(c.input), list);
        EXPECT_EQ(list, *c.expected ? QStringList{item(u(c.expected))} : QStringList());
    }
    // A plain item path on another host is still read by the second pass, onto the desktop host.
    QStringList list;
    ExtractAliexpressLinks3(u("https://aliexpress.com.evil.example/item/1005001.html"), list);
    EXPECT_EQ(list, QStringList{item(u("/item/1005001.html"))});
}

// Text built to make a reader go back over it: the results are those of a plain reading.
TEST_F(LinkHelpers, ExtractAliexpressLinksFromHostileText)
{
    struct Case {
        const char* name;
        QString text;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"the domain again and again, no link", u("aliexpress.com ").repeated(5000), {}},
        {"the domain again and again, then a link",
         u("aliexpress.com ").repeated(5000) + u("https://www.aliexpress.com/item/Lamp/7.html"),
         {item(u("/item/Lamp/7.html"))}},
        {"item paths, .html only at the end",
         u("/item/").repeated(5000) + u("123.html"),
         {item(u("/item/123.html"))}},
        {"item paths with digits, .html only at the end",
         u("/item/12").repeated(5000) + u(".html"),
         {item(u("/item/12.html"))}},
        {"the domain without a product path", u("aliexpress.com/").repeated(3000) + u(".html"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList list;
        ExtractAliexpressLinks3(c.text, list);
        EXPECT_EQ(list, c.expected);
    }
}

TEST_F(LinkHelpers, ExtractAliexpressLinksReportsItsProgress)
{
    QStringList steps;
    RunReporter reporter;
    reporter.progressStart = [&](int maximum) { steps << u("start %1").arg(maximum); };
    reporter.progress = [&](int value) { steps << QString::number(value); };
    reporter.progressEnd = [&] { steps << u("end"); };
    reporter.processEvents = [&] { steps << u("events"); };
    QStringList list;
    ExtractAliexpressLinks(u("aliexpress.com/item/1.html aliexpress.com/x AliExpress.com/i/2.html"), reporter,
                           list);
    EXPECT_EQ(list, QStringList({item(u("/item/1.html")), item(u("/item/2.html"))}));
    EXPECT_EQ(steps, QStringList({u("start 3"), u("events"), u("1"), u("2"), u("3"), u("end")}));
}

TEST_F(LinkHelpers, OlderRecordAndSkuReaders)
{
    const QString record = u("pTitle:A b|pPrice: 12.5 |pLast:z");
    EXPECT_EQ(MyGetKey(u("pPrice"), record), u("12.5"));
    EXPECT_EQ(MyGetKey(u("pLast"), record), u("z"));
    EXPECT_EQ(MyGetKey(u("pNone"), record), QString());

    const QString page =
        u("<dl><dt>Color:</dt><dd><a data-sku-id=\"193\" title=\"Black\"></a><a data-sku-id=\"29\" "
          "title=\"Red\"></a></dd></dl>"
          "<dl><dt>Size:</dt><dd><a data-sku-id=\"100\"><span>XL</span></a></dd></dl>"
          "<script>var "
          "skuProducts=[{\"skuPropIds\":\"193,100\",\"skuVal\":{\"availQuantity\":5,\"skuCalPrice\":\"12."
          "50\"}},"
          "{\"skuPropIds\":\"29,100\",\"skuVal\":{\"availQuantity\":0,\"skuCalPrice\":\"9.00\"}}];</script>");
    QStringList list = {u("old")};
    GetVariationsST(page, list);
    EXPECT_EQ(list, QStringList({u("Color:Black|Size:XL|12.50|")}));
    GetVariationsST(u("<html></html>"), list);
    EXPECT_TRUE(list.isEmpty());
}
