#include "base/web/MarketplaceUrls.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

class MarketplaceUrlsTest : public ::testing::Test {
protected:
    void TearDown() override { Hosts::resetDefaults(); }
};

TEST_F(MarketplaceUrlsTest, HostFoundAnywhereButNotInsideALongerPort)
{
    Hosts::set(Hosts::Mobile, u("http://127.0.0.1:4080"));
    struct Case {
        const char* url;
        bool mobile;
    } const cases[] = {
        {"http://127.0.0.1:4080/item/1.html", true},
        {"http://127.0.0.1:4080", true},
        {"http://127.0.0.1:40801/item/1.html", false},
        {"http://127.0.0.1:408/item/1.html", false},
        {"http://other.test/?back=http%3A//127.0.0.1:4080/x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(urlHoldsHost(u(c.url), Hosts::Mobile), c.mobile);
    }
}

TEST_F(MarketplaceUrlsTest, PicturesOfTheRealPictureHostGoToTheConfiguredOne)
{
    const char* const real = "https://ae-pic-a1.aliexpress-media.com/kf/S1a.jpg_80x80.jpg?x=1";
    EXPECT_EQ(pictureAddress(u(real)), u(real)); // the default host: nothing to move

    Hosts::set(Hosts::Pictures, u("http://127.0.0.1:4080/"));
    struct Case {
        const char* url;
        const char* fetched;
    } const cases[] = {
        {real, "http://127.0.0.1:4080/kf/S1a.jpg_80x80.jpg?x=1"},
        {"http://AE-PIC-A1.aliexpress-media.com/kf/b.jpg", "http://127.0.0.1:4080/kf/b.jpg"},
        {"https://ae-pic-a1.aliexpress-media.com:8443/kf/c.jpg", "http://127.0.0.1:4080/kf/c.jpg"},
        {"https://ae01.alicdn.com/kf/a.jpg", "https://ae01.alicdn.com/kf/a.jpg"},
        {"https://www.aliexpress.com/kf/ae-pic-a1.aliexpress-media.com.jpg",
         "https://www.aliexpress.com/kf/ae-pic-a1.aliexpress-media.com.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(pictureAddress(u(c.url)), u(c.fetched));
    }
}

TEST_F(MarketplaceUrlsTest, RealHostsByName)
{
    struct Case {
        const char* url;
        bool marketplace;
        bool mobile;
        const char* referer;
    } const cases[] = {
        {"https://www.aliexpress.com/item/1.html", true, false, "https://www.aliexpress.com"},
        {"https://M.AliExpress.com/item/1.html", true, true, "https://www.aliexpress.com"},
        {"https://m.aliexpress.us/fetch/products/9/x", true, true, "https://www.aliexpress.com"},
        {"https://h5.aliexpress.com/x", true, true, "https://www.aliexpress.com"},
        {"https://connectkeyword.aliexpress.com/lenoIframeJson.htm", true, false,
         "https://www.aliexpress.com/"},
        {"https://es.aliexpress.com/item/1.html", true, false, "https://www.aliexpress.com"},
        {"https://www.bing.com/search?q=site%3Aaliexpress.com", true, false, "https://www.aliexpress.com"},
        {"https://www.bing.com/search?q=case", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isMarketplaceUrl(u(c.url)), c.marketplace);
        EXPECT_EQ(isMobileMarketplaceUrl(u(c.url)), c.mobile);
        EXPECT_EQ(desktopReferer(u(c.url)), u(c.referer));
    }
    EXPECT_TRUE(isAlibabaUrl(u("https://www.Alibaba.com/product-detail/x.html")));
    EXPECT_FALSE(isAlibabaUrl(u("https://www.aliexpress.com/item/1.html")));
}

TEST_F(MarketplaceUrlsTest, FetchProductId)
{
    struct Case {
        const char* url;
        const char* id;
        const char* referer;
    } const cases[] = {
        {"https://m.aliexpress.com/fetch/products/1005/detail", "1005",
         "https://m.aliexpress.com/item/1005.html"},
        {"https://m.aliexpress.us/fetch/Products/77/x/y", "77", "https://m.aliexpress.us/item/77.html"},
        {"https://m.aliexpress.com/fetch/products/1005", "", "https://m.aliexpress.com/item/.html"},
        {"https://m.aliexpress.com/fetch/items/1005/x", "", "https://m.aliexpress.com/item/.html"},
        {"https://h5.aliexpress.com/fetch/products/8/a", "8", "https://m.aliexpress.com/item/8.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(mobileFetchProductId(u(c.url)), u(c.id));
        EXPECT_EQ(mobileItemReferer(u(c.url)), u(c.referer));
    }
}

} // namespace
