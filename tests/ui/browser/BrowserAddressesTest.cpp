/*
 * Checks how typed and page-given addresses become loadable web addresses, and how login hosts,
 * login walls and product-not-found pages are recognised. Each table row is checked under
 * SCOPED_TRACE, so a failure names the typed text or address it came from. Hosts set here are
 * reset partway through the login test so that the default login host can be checked as well.
 */
#include "base/web/BrowserAddresses.h"
#include "support/TestText.h"

#include "base/web/LoginPages.h"
#include "platform/core/Hosts.h"
#include "ui/browser/BrowserPageLoads.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserAddressesTest, TypedAddressesLoadOnlyWebPages)
{
    const struct {
        const char* typed;
        const char* loaded; // "" = refused
    } cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"  www.example.com/page?q=1 ", "http://www.example.com/page?q=1"},
        {"example.com/http-guide", "http://example.com/http-guide"}, // "http" inside is no scheme
        {"localhost:8080/x", "http://localhost:8080/x"},
        {"127.0.0.1:4080", "http://127.0.0.1:4080"},
        {"https://www.aliexpress.com/item/1.html", "https://www.aliexpress.com/item/1.html"},
        {"HTTP://Example.com/A", "http://example.com/A"},
        // Read as an address bar reads them: what an address may not hold is percent-encoded.
        {"127.0.0.1:18765/typed page", "http://127.0.0.1:18765/typed%20page"},
        {"127.0.0.1:18765/\"quoted\" page", "http://127.0.0.1:18765/%22quoted%22%20page"},
        {"https://example.com/a b?q=x y", "https://example.com/a%20b?q=x%20y"},
        {"example.com/100%", "http://example.com/100%25"},
        {"exa mple.com/x", ""},
        {"http://exa mple.com/x", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"data:text/html,<p>x</p>", ""},
        {"ftp://example.com/x", ""},
        {"about:blank", ""},
        {"http://", ""},
        {"", ""},
        {"   ", ""},
    };
    // A refused address comes back as an empty QUrl, whose fully encoded string is empty, so it
    // compares equal to the "" rows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(TypedBrowserAddress(u(c.typed)).toString(QUrl::FullyEncoded), u(c.loaded));
    }
    // Addresses from pages or engines are taken as they are, web pages only.
    EXPECT_EQ(WebAddress(u("https://a.example/x?y=1")).toString(), u("https://a.example/x?y=1"));
    // WebAddress adds no scheme, so a bare host is refused rather than completed as
    // TypedBrowserAddress would complete it.
    EXPECT_TRUE(WebAddress(u("www.example.com")).isEmpty());
    EXPECT_TRUE(WebAddress(u("javascript:location='http://x'")).isEmpty());
}

TEST(BrowserAddressesTest, LoginPagesAndWalls)
{
    // Login and mobile hosts point at local ports, so login matching can be traced by host and
    // port. The host matches case-insensitively ("LOCALHOST"), and every path on the login host
    // counts.
    Hosts::set(Hosts::Login, u("http://localhost:4080"));
    Hosts::set(Hosts::Mobile, u("http://127.0.0.1:4081"));
    const struct {
        const char* url;
        const char* page;
        bool loginAddress;
        bool pastLogin;
    } cases[] = {
        {"http://localhost:4080/", "<form>", true, false},
        {"http://LOCALHOST:4080/login/submit", "<p>", true, false},
        {"http://localhost:4090/", "<p>", false, true}, // another port is another host
        {"http://127.0.0.1:4081/login.html", "<p>", true, false},
        {"http://127.0.0.1:4081/item/1.html", "<p>", false, true},
        {"http://127.0.0.1:4080/item/1.html", "<form id=\"expressBuyerLogin\">", false, false},
        {"http://127.0.0.1:4080/item/1.html", "<h1>Phone case</h1>", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsLoginPageAddress(QUrl(u(c.url))), c.loginAddress);
        EXPECT_EQ(IsPastLogin(QUrl(u(c.url)), u(c.page)), c.pastLogin);
    }
    // Restores the default hosts before checking that a real login address with a query is still
    // recognised.
    Hosts::resetDefaults();
    EXPECT_TRUE(IsLoginPageAddress(QUrl(u("https://login.aliexpress.com/?return_url=x"))));

    // Each of these markers alone marks a page as a wall needing the user, whatever else the page
    // holds.
    for (const char* page : {"<form id=\"expressBuyerLogin\">", "Please input captcha", "checkLogin()",
                             "<h2>Please Slide To Verify</h2>"})
        EXPECT_TRUE(NeedsUserLogin(u(page))) << page;
    EXPECT_FALSE(NeedsUserLogin(u("<h1>Phone case</h1>")));
    // A null page is no wall.
    EXPECT_FALSE(NeedsUserLogin(QString()));
}

TEST(BrowserAddressesTest, ProductNotFoundPages)
{
    EXPECT_TRUE(IsProductNotFoundPage(u("<p>Sorry, we can't find that page</p>")));
    EXPECT_TRUE(IsProductNotFoundPage(u("<div class=\"not-found--desc--Ry3d6Vz\">")));
    // With false as the second argument, the class marker alone no longer makes the page a
    // not-found page.
    EXPECT_FALSE(IsProductNotFoundPage(u("<div class=\"not-found--desc--Ry3d6Vz\">"), false));
    EXPECT_FALSE(IsProductNotFoundPage(u("<h1 data-pl=\"product-title\">Case</h1>")));
}

} // namespace
