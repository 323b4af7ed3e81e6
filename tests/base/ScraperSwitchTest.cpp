/*
 * Tests SwitchScraper, which fetches a page over plain HTTP and, when the page shows a login wall
 * or slider check, sets the caller's useBrowserScraper flag and loads the same address through the
 * fetcher installed with SetBrowserFetcher. The fixture serves whatever m_page holds for every
 * /display/ path and points the Desktop and Feedback hosts at that server. Plain fetches are
 * counted from the server's request log and browser loads from m_browserLoads, so each test can
 * tell which path produced the text. The HttpScraper tests check the plain client on its own: the
 * headers it sends, gzip decoding, and the Referer and cookies that one instance keeps between
 * calls.
 */
#include "base/web/ScraperSwitch.h"

#include "base/web/HttpScraper.h"
#include "base/web/UserAgents.h"
#include "platform/core/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// The plain side treats this form id as a wall, and matches it without regard to case, as the
// lowercase "expressbuyerlogin" case below shows.
const char kWallPage[] = "<html><body><form id=\"expressBuyerLogin\" action=\"/login\">"
                         "<input name=\"loginId\"></form></body></html>";
// The slider text is the second marker that makes the plain side switch.
const char kSliderPage[] = "<html><body><div class=\"nc-container\"><span>Please Slide To Verify</span>"
                           "</div></body></html>";
// Carries no marker, so it stays on plain HTTP and comes back unchanged.
const char kReviewPage[] = "<html><body><div class=\"feedback-list-wrap\">great case</div></body></html>";

// The marketplace's pages on a fixture server, and a stand-in for the login browser that
// records what it was asked to load.
class ScraperSwitchTest : public ::testing::Test {
protected:
    // Runs once per test, so table-driven tests reset the flag, the loads and the request log
    // themselves for each case.
    void SetUp() override
    {
        useBrowserScraper = false;
        setPage(kReviewPage);
        // The pattern matches every page(n) address. m_page is read under m_mutex, the same lock
        // that setPage takes.
        m_site.route(u("GET"), u("/display/.*"), [this](const FixtureRequest&) {
            std::lock_guard lock(m_mutex);
            return FixtureResponse::text(m_page.toUtf8());
        });
        ASSERT_TRUE(m_site.start());
        // Both host entries point at the fixture server, and TearDown restores the defaults.
        Hosts::set(Hosts::Desktop, m_site.baseUrl());
        Hosts::set(Hosts::Feedback, m_site.baseUrl());
        // Answers "browser page of " plus the address, so an expected value shows that the text
        // came from the browser path and for which page.
        SetBrowserFetcher([this](const QString& url) {
            m_browserLoads << url;
            return u("browser page of ") + url;
        });
    }

    // Clears the fetcher first, because its lambda captures this fixture and must not outlive it.
    void TearDown() override
    {
        SetBrowserFetcher({});
        useBrowserScraper = false;
        Hosts::resetDefaults();
    }

    // Each page number gives its own query, so recorded loads show both which pages were loaded
    // and in what order.
    QString page(int n) const
    {
        return m_site.baseUrl() + QStringLiteral("/display/productEvaluation.htm?page=%1").arg(n);
    }
    // Counts every request the fixture server logged, which are exactly the plain fetches.
    int plainFetches() const { return int(m_site.requests().size()); }

    void setPage(const char* text)
    {
        std::lock_guard lock(m_mutex);
        m_page = u(text);
    }

    bool useBrowserScraper = false; // the run's switch to the login browser
    std::mutex m_mutex;
    QString m_page; // what the site answers
    QStringList m_browserLoads;
    FixtureServer m_site; // last: stopped before what its handlers use goes
};

// With two clean pages there are two plain fetches, the flag stays false and the browser is never
// used.
TEST_F(ScraperSwitchTest, CleanPagesStayOnPlainHttp)
{
    QString s;
    for (int n = 1; n <= 2; ++n) {
        SwitchScraper(page(n), s, useBrowserScraper, {});
        EXPECT_EQ(s, u(kReviewPage));
    }
    EXPECT_FALSE(useBrowserScraper);
    EXPECT_EQ(plainFetches(), 2);
    EXPECT_TRUE(m_browserLoads.isEmpty());
}

// The first three pages carry markers that the plain side detects. The last two carry markers only
// the browser side looks for, so they come back as plain text and the flag stays false.
TEST_F(ScraperSwitchTest, WallSwitchesToBrowserForTheRestOfTheRun)
{
    struct Case {
        const char* page;
        bool switches;
    } const cases[] = {
        {kWallPage, true},
        {kSliderPage, true},
        {"<html>expressbuyerlogin</html>", true},
        // Markers that only the browser side looks for.
        {"<html>Please input captcha</html>", false},
        {"<html>checkLogin()</html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        useBrowserScraper = false;
        m_browserLoads.clear();
        m_site.clearRequests();
        setPage(c.page);

        QString s;
        SwitchScraper(page(1), s, useBrowserScraper, {});
        EXPECT_EQ(useBrowserScraper, c.switches);
        // Even when the fetch switches, exactly one plain fetch happens, and the browser then
        // loads the same address.
        EXPECT_EQ(plainFetches(), 1);
        if (!c.switches) {
            EXPECT_EQ(s, u(c.page));
            continue;
        }
        EXPECT_EQ(s, u("browser page of ") + page(1));
        EXPECT_EQ(m_browserLoads, QStringList{page(1)});

        // The wall is gone, yet the browser keeps every later fetch.
        setPage(kReviewPage);
        // Once the flag is set, later calls skip plain HTTP, so the plain count stays at 1 across
        // pages 2 and 3.
        SwitchScraper(page(2), s, useBrowserScraper, {});
        SwitchScraper(page(3), s, useBrowserScraper, {});
        EXPECT_EQ(s, u("browser page of ") + page(3));
        EXPECT_EQ(plainFetches(), 1);
        EXPECT_EQ(m_browserLoads, (QStringList{page(1), page(2), page(3)}));
    }
}

// A server is started and stopped to get a port with nothing listening on it.
TEST_F(ScraperSwitchTest, FailedFetchTellsItsMessageAndDoesNotSwitch)
{
    FixtureServer gone;
    ASSERT_TRUE(gone.start());
    const QString url = gone.baseUrl() + u("/display/productEvaluation.htm");
    gone.stop();

    QString s = u("old text");
    QStringList told;
    // The last argument receives the error text. The result is also cleared, which is why s starts
    // as "old text".
    SwitchScraper(url, s, useBrowserScraper, [&told](const QString& text) { told << text; });
    EXPECT_EQ(s, QString());
    EXPECT_EQ(told, QStringList{u("Connection refused")});
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty()) << "the window shows it";
    EXPECT_FALSE(useBrowserScraper);
    EXPECT_TRUE(m_browserLoads.isEmpty());
}

// With no browser fetcher installed, the wall still sets the flag, but the result is empty.
TEST_F(ScraperSwitchTest, WithoutBrowserTheWallGivesEmptyText)
{
    SetBrowserFetcher({});
    setPage(kWallPage);
    QString s;
    SwitchScraper(page(1), s, useBrowserScraper, {});
    EXPECT_TRUE(useBrowserScraper);
    EXPECT_EQ(s, QString());
}

// The plain client on its own: what it sends and what it keeps between calls.
class HttpScraperTest : public ::testing::Test {
protected:
    // Each of the three servers answers /set with a cookie and /page with a gzip body. m_other is
    // never registered as a host, so it stands for an address outside both known hosts.
    void SetUp() override
    {
        for (FixtureServer* server : {&m_desktop, &m_alibaba, &m_other}) {
            server->route(u("GET"), u("/set"), [](const FixtureRequest&) {
                FixtureResponse r = FixtureResponse::text("set");
                r.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("xman=1; Path=/")));
                return r;
            });
            server->route(u("GET"), u("/page"),
                          [](const FixtureRequest&) { return FixtureResponse::gzip("<html>zipped</html>"); });
            ASSERT_TRUE(server->start());
        }
        Hosts::set(Hosts::Desktop, m_desktop.baseUrl());
        Hosts::set(Hosts::Alibaba, m_alibaba.baseUrl());
    }
    void TearDown() override { Hosts::resetDefaults(); }

    // QList::value gives a default FixtureRequest when the log is empty, so checks on a server
    // that received nothing still run.
    static FixtureRequest last(const FixtureServer& server)
    {
        return server.requests().value(server.requests().size() - 1);
    }

    FixtureServer m_desktop;
    FixtureServer m_alibaba;
    FixtureServer m_other;
    // One client is shared across the calls of a test, so its Referer and cookies carry from call
    // to call.
    HttpScraper m_scraper;
};

TEST_F(HttpScraperTest, HeadersAndDecodedAnswer)
{
    QString s;
    m_scraper.MyScrapper(m_desktop.baseUrl() + u("/page"), s, {});
    EXPECT_EQ(s, u("<html>zipped</html>"));
    const FixtureRequest got = last(m_desktop);
    EXPECT_TRUE(UserAgents.contains(got.header(u("user-agent"))));
    EXPECT_EQ(got.header(u("accept")),
              u("text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8"));
    EXPECT_EQ(got.header(u("accept-language")), u("en-CA,en-GB;q=0.9,en-US;q=0.8,en;q=0.7"));
    EXPECT_EQ(got.header(u("connection")), u("close"));
    EXPECT_EQ(got.header(u("cache-control")), u("max-age=0"));
    EXPECT_EQ(got.header(u("accept-encoding")), u("deflate, gzip, identity"));
    EXPECT_EQ(got.header(u("referer")), m_desktop.baseUrl());
    // The Host header carries the port as well as the address.
    EXPECT_EQ(got.header(u("host")), QStringLiteral("127.0.0.1:%1").arg(m_desktop.port()));
}

TEST_F(HttpScraperTest, RefererAndCookiesCarryOverBetweenCalls)
{
    QString s;
    // Nothing set yet: an address of neither marketplace goes without a Referer.
    m_scraper.MyScrapper(m_other.baseUrl() + u("/page"), s, {});
    EXPECT_FALSE(last(m_other).headers.contains(u("referer")));

    // An Alibaba-host address is sent with that host's own base URL as its Referer.
    m_scraper.MyScrapper(m_alibaba.baseUrl() + u("/set"), s, {});
    EXPECT_EQ(last(m_alibaba).header(u("referer")), m_alibaba.baseUrl());
    m_scraper.MyScrapper(m_alibaba.baseUrl() + u("/page"), s, {});
    // The cookie set by /set on the previous call comes back without its Path attribute.
    EXPECT_EQ(last(m_alibaba).header(u("cookie")), u("xman=1"));

    m_scraper.MyScrapper(m_desktop.baseUrl() + u("/page"), s, {});
    // The client keeps the last Referer it was given.
    m_scraper.MyScrapper(m_other.baseUrl() + u("/page"), s, {});
    EXPECT_EQ(last(m_other).header(u("referer")), m_desktop.baseUrl());

    // A client of its own starts without the cookies of another.
    HttpScraper fresh;
    fresh.MyScrapper(m_alibaba.baseUrl() + u("/page"), s, {});
    EXPECT_FALSE(last(m_alibaba).headers.contains(u("cookie")));
}

TEST_F(HttpScraperTest, CookiesGivenByTheCaller)
{
    QString s;
    // Attributes such as Path are dropped from the given cookies, and the pairs are joined with ";
    // ".
    m_scraper.MyScrapperCookies(m_desktop.baseUrl() + u("/page"),
                                {u("aep_usuc_f=site=glo&c_tp=USD; Path=/"), u("intl_locale=en_US")}, s, {});
    EXPECT_EQ(s, u("<html>zipped</html>"));
    EXPECT_EQ(last(m_desktop).header(u("cookie")), u("aep_usuc_f=site=glo&c_tp=USD; intl_locale=en_US"));
}

} // namespace
