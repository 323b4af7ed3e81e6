/*
 * Runs the page fetchers against local fixture servers and checks the headers they send, the user
 * agent they draw, how they decode bodies, what they report on failure, and how they handle
 * cookies, redirects and untrusted certificates. FetcherTest starts one server per configured host
 * key plus one unconfigured server, points Hosts at them in SetUp, and restores the defaults in
 * TearDown. Two parameterised suites feed tables of cases through that fixture: FetcherHeaders
 * compares each received request against an expected header map, and FetcherFailures checks the
 * returned text, the failure reports, shown dialogs and the run's stop flag. testRunControl's stop
 * flag is cleared around every test, so a stop one test causes cannot reach the next.
 */
#include "base/web/PageFetchers.h"
#include "base/desktop/RunControl.h"

#include "base/web/UserAgents.h"
#include "platform/core/Hosts.h"
#include "support/DialogRecorder.h"
#include "support/FixtureServer.h"
#include "support/TestRunControl.h"
#include "support/TestText.h"

#include <QSet>

#include <httplib.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <thread>

namespace {

// One fixture server per configured host, so host tests tell them apart by port, plus one for an
// address that belongs to no configured site.
enum Site { Desktop, Mobile, MobileBest, H5, Suggest, Feedback, Engine, Other, SiteCount };

// m_servers is indexed by Site, so a test picks a server by the site it stands for.
class FetcherTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The keys are in Site order up to Other, so server i takes host key i. Other gets no key
        // and stays an address that belongs to no site.
        static const Hosts::Key keys[] = {Hosts::Desktop, Hosts::Mobile,   Hosts::MobileBestSeller, Hosts::H5,
                                          Hosts::Suggest, Hosts::Feedback, Hosts::SearchEngine};
        for (int i = 0; i < SiteCount; ++i) {
            // The catch-all routes answer every GET with "page" and every POST with a small JSON.
            // Tests then add routes for specific paths on the same server.
            m_servers[i] = std::make_unique<FixtureServer>();
            m_servers[i]->route(u("GET"), u(".*"),
                                [](const FixtureRequest&) { return FixtureResponse::text("page"); });
            m_servers[i]->route(u("POST"), u(".*"), [](const FixtureRequest&) {
                return FixtureResponse::text("{\"ok\":1}", "application/json");
            });
            // If one server fails to start, the ASSERT ends SetUp. Later sites are then left
            // without a server.
            ASSERT_TRUE(m_servers[i]->start());
            if (i < Other)
                Hosts::set(keys[i], m_servers[i]->baseUrl());
        }
        // Clearing the stop flag here keeps a stop requested by an earlier test from changing this
        // one.
        testRunControl().clearStop();
    }

    void TearDown() override
    {
        Hosts::resetDefaults();
        testRunControl().clearStop();
    }

    FixtureServer& server(Site site) { return *m_servers[site]; }
    QString url(Site site, const char* path) const { return m_servers[site]->baseUrl() + u(path); }
    QString base(Site site) const { return m_servers[site]->baseUrl(); }
    // The text has the same form as the Host header the fetchers must send, so the two can be
    // compared directly.
    QString hostPort(Site site) const { return QStringLiteral("127.0.0.1:%1").arg(m_servers[site]->port()); }

    // The one request the site received.
    FixtureRequest only(Site site)
    {
        const QList<FixtureRequest> got = server(site).requests();
        // This is an EXPECT rather than an ASSERT, and value(0) gives a default request when none
        // arrived. The test goes on and fails again on the headers.
        EXPECT_EQ(got.size(), 1);
        return got.value(0);
    }

    std::unique_ptr<FixtureServer> m_servers[SiteCount];
};

// desktopHeaders marks each of these as must-not-send. The names are lowercase because requests
// are looked up by lowercase header keys.
const char* const kExtraHeaders[] = {"amp-same-origin", "sec-fetch-dest",  "sec-fetch-mode",
                                     "sec-fetch-site",  "sec-fetch-user",  "upgrade-insecure-requests",
                                     "x-req-t",         "sec-ch-ua-mobile"};
const char kSearchAccept[] = "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,"
                             "image/apng,*/*;q=0.8,application/signed-exchange;v=b3;q=0.9";

enum class Agent { Desktop, Mobile };

// Expected headers: a value, or "" for a header the fetcher must not send. Accept-Language and
// Connection go out with the client's defaults where a fetcher sets none, so they are listed
// only where a fetcher sets them.
using Expected = std::map<std::string, std::string>;

struct HeaderCase {
    const char* name;
    std::function<void(FetcherTest&)> call; // fetches from `site`
    // Stored as an int and cast back to Site where the request is read.
    int site;
    Agent agent;
    std::function<Expected(FetcherTest&)> expected;
};

// gtest prints a parameter through this, so a case appears by its name rather than as raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FetcherHeaders : public FetcherTest, public ::testing::WithParamInterface<HeaderCase> {};

std::string s(const QString& text)
{
    return text.toStdString();
}

// Headers of the desktop fetches: no Accept, no Cache-Control, none of the extra headers.
Expected desktopHeaders(const QString& referer)
{
    // An empty value marks a header that must not be sent, because AsSent then checks its absence.
    Expected e{{"referer", s(referer)}, {"accept", ""}, {"cache-control", ""}};
    for (const char* extra : kExtraHeaders)
        e[extra] = "";
    return e;
}

// Headers of a mobile-site fetch of MyGetContentsSecure.
Expected mobileHeaders(const QString& referer, const char* accept)
{
    // sec-fetch-dest is empty here, so mobile fetches must leave it out while still sending the
    // other sec-fetch headers.
    return {{"referer", s(referer)},
            {"accept", accept},
            {"accept-language", "en-US,en;q=0.9"},
            {"connection", "keep-alive"},
            {"cache-control", "max-age=0"},
            {"amp-same-origin", "true"},
            {"sec-fetch-dest", ""},
            {"sec-fetch-mode", "navigate"},
            {"sec-fetch-site", "same-origin"},
            {"sec-fetch-user", "?1"},
            {"upgrade-insecure-requests", "1"},
            {"x-req-t", "1"},
            {"sec-ch-ua-mobile", "?0"}};
}

// The referer follows the target. Desktop, review-service and marketplace-named addresses get the
// desktop base, and the suggest service gets that base with "/". An unrelated site gets none, and
// a mobile page gets its own address. Mobile "/API/" and "/api/" paths add a JSON Accept.
const HeaderCase kHeaderCases[] = {
    {"SecureDesktopPage", [](FetcherTest& t) { MyGetContentsSecure(t.url(Desktop, "/item/1.html")); },
     Desktop, Agent::Desktop, [](FetcherTest& t) { return desktopHeaders(t.base(Desktop)); }},
    {"SecureSuggestService",
     [](FetcherTest& t) { MyGetContentsSecure(t.url(Suggest, "/api/search/auto-suggests/?q=a")); }, Suggest,
     Agent::Desktop, [](FetcherTest& t) { return desktopHeaders(t.base(Desktop) + u("/")); }},
    {"SecureMarketplaceNameInQueryOnly",
     [](FetcherTest& t) {
         // The marketplace name appears only inside the query string, yet the expected referer is
         // still the desktop base. The name anywhere in the address is enough.
         MyGetContentsSecure(t.url(Other, "/go?to=https%3A%2F%2Fwww.AliExpress.com%2Fitem"));
     },
     Other, Agent::Desktop, [](FetcherTest& t) { return desktopHeaders(t.base(Desktop)); }},
    {"SecureOtherSite", [](FetcherTest& t) { MyGetContentsSecure(t.url(Other, "/page.html")); }, Other,
     Agent::Desktop, [](FetcherTest&) { return desktopHeaders(QString()); }},
    {"SecureReviewServiceIsMarketplace",
     [](FetcherTest& t) { MyGetContentsSecure(t.url(Feedback, "/pc/searchEvaluation.do")); }, Feedback,
     Agent::Desktop, [](FetcherTest& t) { return desktopHeaders(t.base(Desktop)); }},
    {"SecureMobilePage", [](FetcherTest& t) { MyGetContentsSecure(t.url(Mobile, "/item/5.html")); }, Mobile,
     Agent::Mobile, [](FetcherTest& t) { return mobileHeaders(t.url(Mobile, "/item/5.html"), ""); }},
    {"SecureMobileApi", [](FetcherTest& t) { MyGetContentsSecure(t.url(Mobile, "/API/search?q=1")); }, Mobile,
     Agent::Mobile,
     [](FetcherTest& t) { return mobileHeaders(t.url(Mobile, "/API/search?q=1"), "application/json"); }},
    {"SecureBestSellerFetch",
     [](FetcherTest& t) {
         // For a product fetch, the referer is rebuilt as an item page from the id in the path.
         // The best-seller host keeps its own base, while the H5 case below takes the mobile base.
         MyGetContentsSecure(t.url(MobileBest, "/fetch/products/1005006123456789/detail"));
     },
     MobileBest, Agent::Mobile,
     [](FetcherTest& t) { return mobileHeaders(t.base(MobileBest) + u("/item/1005006123456789.html"), ""); }},
    {"SecureH5FetchUsesMobileItemPage",
     [](FetcherTest& t) { MyGetContentsSecure(t.url(H5, "/fetch/products/42/x")); }, H5, Agent::Mobile,
     [](FetcherTest& t) { return mobileHeaders(t.base(Mobile) + u("/item/42.html"), ""); }},
    {"SecureApiFetchWithIdLast",
     [](FetcherTest& t) { MyGetContentsSecure(t.url(Mobile, "/api/fetch/products/77")); }, Mobile,
     Agent::Mobile,
     [](FetcherTest& t) { return mobileHeaders(t.base(Mobile) + u("/item/.html"), "application/json"); }},
    {"BingSearch", [](FetcherTest& t) { BingSearch(t.url(Engine, "/search?q=case&count=25")); }, Engine,
     Agent::Desktop,
     [](FetcherTest& t) {
         // Only the search fetch sends the fixed browser Accept and sec-fetch-dest "document". It
         // sends none of amp-same-origin, x-req-t or sec-ch-ua-mobile, and asks for deflate, gzip
         // or identity encoding.
         return Expected{{"referer", s(t.base(Engine) + u("/"))},
                         {"accept", kSearchAccept},
                         {"accept-language", "en-US,en;q=0.9"},
                         {"connection", "keep-alive"},
                         {"cache-control", "max-age=0"},
                         {"accept-encoding", "deflate, gzip, identity"},
                         {"amp-same-origin", ""},
                         {"sec-fetch-dest", "document"},
                         {"sec-fetch-mode", "navigate"},
                         {"sec-fetch-site", "same-origin"},
                         {"sec-fetch-user", "?1"},
                         {"upgrade-insecure-requests", "1"},
                         {"x-req-t", ""},
                         {"sec-ch-ua-mobile", ""}};
     }},
    {"MobileSearchPost",
     [](FetcherTest& t) {
         // The referer is passed in by the caller and sent exactly as given. Unlike page fetches,
         // the mode is "cors".
         MobileSearchPostAPI(t.url(Mobile, "/fn/search-msite/index"), u("m.aliexpress.com"),
                             u("https://m.example.test/w/case.html"), u("{}"), {});
     },
     Mobile, Agent::Mobile,
     [](FetcherTest&) {
         return Expected{{"referer", "https://m.example.test/w/case.html"},
                         {"accept", "application/json"},
                         {"accept-language", "en-US,en;q=0.9"},
                         {"connection", "keep-alive"},
                         {"cache-control", "max-age=0"},
                         {"amp-same-origin", "true"},
                         {"sec-fetch-dest", ""},
                         {"sec-fetch-mode", "cors"},
                         {"sec-fetch-site", "same-origin"},
                         {"sec-fetch-user", "?1"},
                         {"upgrade-insecure-requests", "1"},
                         {"x-req-t", "1"},
                         {"sec-ch-ua-mobile", "?0"}};
     }},
    {"MyScraperReviewService",
     [](FetcherTest& t) {
         MyScraper(t.url(Feedback, "/pc/searchEvaluation.do?productId=1&lang=en_US&page=1"), {});
     },
     Feedback, Agent::Desktop,
     [](FetcherTest& t) {
         // The scraper sends desktop headers plus an explicit Accept-Encoding, which
         // MyGetContentsSecure does not.
         Expected e = desktopHeaders(t.base(Desktop));
         e["accept-encoding"] = "deflate, gzip, identity";
         return e;
     }},
    {"MyScraperSuggestService", [](FetcherTest& t) { MyScraper(t.url(Suggest, "/x"), {}); }, Suggest,
     Agent::Desktop, [](FetcherTest& t) { return desktopHeaders(t.base(Desktop) + u("/")); }},
    {"MyGetContentsPlainReferer", [](FetcherTest& t) { MyGetContents(t.url(Desktop, "/item/1.html"), {}); },
     Desktop, Agent::Desktop,
     [](FetcherTest& t) { return desktopHeaders(u("http://") + t.hostPort(Desktop)); }},
};

TEST_P(FetcherHeaders, AsSent)
{
    const HeaderCase& c = GetParam();
    c.call(*this);
    // only() also checks that exactly one request reached this site's server.
    const FixtureRequest got = only(static_cast<Site>(c.site));

    // Host always names the address's own host and port, whatever site it belongs to.
    EXPECT_EQ(got.header(u("host")), hostPort(static_cast<Site>(c.site)));
    const QString agent = got.header(u("user-agent"));
    // Each fetch must use an agent drawn from the list that matches its kind.
    const QStringList& agents = c.agent == Agent::Desktop ? UserAgents : MobileUserAgents;
    EXPECT_TRUE(agents.contains(agent)) << s(agent);

    // An empty expected value means the header must be missing from the request altogether.
    for (const auto& [name, value] : c.expected(*this)) {
        SCOPED_TRACE(name);
        const QString key = QString::fromStdString(name);
        if (value.empty()) {
            EXPECT_FALSE(got.headers.contains(key)) << s(got.header(key));
        } else {
            EXPECT_EQ(got.header(key), QString::fromStdString(value));
        }
    }
}

// The test names come from the case names, so each case shows up as, for example,
// Fetchers/FetcherHeaders.AsSent/BingSearch.
INSTANTIATE_TEST_SUITE_P(Fetchers, FetcherHeaders, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FetcherTest, UserAgentDrawnAnewForEveryCall)
{
    // Twelve calls to each fetcher put twelve requests on each server, so the sets below gather
    // twelve agents apiece.
    for (int i = 0; i < 12; ++i) {
        MyGetContentsSecure(url(Desktop, "/a"));
        BingSearch(url(Engine, "/search"));
    }
    QSet<QString> desktop, search;
    for (const FixtureRequest& r : server(Desktop).requests())
        desktop.insert(r.header(u("user-agent")));
    for (const FixtureRequest& r : server(Engine).requests())
        search.insert(r.header(u("user-agent")));
    // Twelve draws from 300 agreeing by chance is beyond any reasonable odds.
    EXPECT_GT(desktop.size(), 1);
    EXPECT_GT(search.size(), 1);
}

TEST_F(FetcherTest, CompressedAnswersAreDecoded)
{
    // The page holds multi-byte UTF-8. Comparing the result with fromUtf8 proves the body was
    // decompressed and then decoded as UTF-8.
    const QByteArray page = "<html>caf\xC3\xA9 \xE4\xB8\xAD</html>";
    for (Site site : {Desktop, Engine, Feedback})
        server(site).route(u("GET"), u("/gz"),
                           [page](const FixtureRequest&) { return FixtureResponse::gzip(page); });
    // The same gzip body goes through three different fetchers, so each has to decode it.
    EXPECT_EQ(MyGetContentsSecure(url(Desktop, "/gz")), QString::fromUtf8(page));
    EXPECT_EQ(BingSearch(url(Engine, "/gz")), QString::fromUtf8(page));
    EXPECT_EQ(MyScraper(url(Feedback, "/gz"), {}), QString::fromUtf8(page));
}

TEST_F(FetcherTest, BodyDecodedByDeclaredCharset)
{
    server(Desktop).route(u("GET"), u("/latin1"), [](const FixtureRequest&) {
        // The body bytes are single-byte Latin-1. Expecting the same text as the UTF-8 spelling
        // shows that the fetcher converts by the declared charset.
        return FixtureResponse::text("caf\xE9", "text/html; charset=ISO-8859-1");
    });
    EXPECT_EQ(MyGetContentsSecure(url(Desktop, "/latin1")), QString::fromUtf8("caf\xC3\xA9"));
}

TEST_F(FetcherTest, MobileSearchBodyIsUtf8WithoutBom)
{
    const QString body =
        QString::fromUtf8("{\"keyword\":\"t\xC3\xA9l\xC3\xA9phone \xE4\xB8\xAD\",\"page\":1}");
    QString result;
    // The overload that takes result as an out-parameter fills it with the response body.
    MobileSearchPostAPI(url(Mobile, "/fn/search-msite/index"), u("m.aliexpress.com"), base(Mobile), body,
                        result, {});
    EXPECT_EQ(result, u("{\"ok\":1}"));
    const FixtureRequest got = only(Mobile);
    EXPECT_EQ(got.method, u("POST"));
    EXPECT_EQ(got.body, body.toUtf8());
    // A UTF-8 byte order mark at the front would make the body differ from the raw JSON bytes.
    EXPECT_FALSE(got.body.startsWith("\xEF\xBB\xBF"));
    // Content-Length counts UTF-8 bytes, not characters. Here the two differ because of the
    // non-ASCII text.
    EXPECT_EQ(got.header(u("content-length")), QString::number(body.toUtf8().size()));
}

// What a fetcher gives back for a request that fails, and the failure it tells of.
struct FailureCase {
    const char* name;
    std::function<QString(const QString& url, const FetchFailureReport& failed)> fetch;
    const char* path; // on the desktop site; "refused" for a port nobody listens on
    const char* result;
    const char* failure; // "" when the fetcher tells nothing
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class FetcherFailures : public FetcherTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the servers exist before the error routes are added to the
        // desktop site.
        FetcherTest::SetUp();
        server(Desktop).route(u("GET"), u("/error"), [](const FixtureRequest&) {
            FixtureResponse r = FixtureResponse::text("<html>server error page</html>");
            r.status = 500;
            return r;
        });
        server(Desktop).route(u("POST"), u("/error"), [](const FixtureRequest&) {
            FixtureResponse r = FixtureResponse::text("{\"error\":1}");
            r.status = 500;
            return r;
        });
        server(Desktop).route(u("GET"), u("/missing"), [](const FixtureRequest&) {
            FixtureResponse r = FixtureResponse::text("<html>not found page</html>");
            r.status = 404;
            return r;
        });
    }
};

// The host and referer are left empty, since only the failure handling is under test.
QString post(const QString& url, const FetchFailureReport& failed)
{
    return MobileSearchPostAPI(url, QString(), QString(), u("{}"), failed);
}

// MyGetContentsSecure and BingSearch take no report callback, so their cases expect nothing to be
// reported.
QString getSecure(const QString& url, const FetchFailureReport&)
{
    return MyGetContentsSecure(url);
}
QString getBing(const QString& url, const FetchFailureReport&)
{
    return BingSearch(url);
}
QString getScraper(const QString& url, const FetchFailureReport& failed)
{
    return MyScraper(url, failed);
}
QString getOld(const QString& url, const FetchFailureReport& failed)
{
    // Passing the test run control lets this fetcher request a stop, which the test then checks.
    return MyGetContents(url, failed, &testRunControl());
}

// Secure and search fetches fail silently with empty text. The scraper and the POST report
// "Exception class name" and "Exception message" lines. The old fetch returns "ERROR" and reports
// in the shorter "class: message" form.
const FailureCase kFailureCases[] = {
    {"SecureServerError", getSecure, "/error", "", ""},
    {"SecureNotFoundGivesNoErrorPage", getSecure, "/missing", "", ""},
    {"SecureRefused", getSecure, "refused", "", ""},
    {"SecureNotHttp", getSecure, "file", "", ""},
    {"BingServerError", getBing, "/error", "", ""},
    {"BingRefused", getBing, "refused", "", ""},
    {"ScraperServerError", getScraper, "/error", "",
     "Exception class name = HttpError::Status\nException message = HTTP/1.1 500 Internal Server Error"},
    {"ScraperRefused", getScraper, "refused", "",
     "Exception class name = HttpError::ConnectionRefused\nException message = Connection refused"},
    {"ScraperNotHttp", getScraper, "file", "",
     "Exception class name = HttpError::InvalidUrl\nException message = Not an http or https address: "
     "file:///etc/hostname"},
    {"MobilePostServerError", post, "/error", "",
     "Exception class name = HttpError::Status\nException message = HTTP/1.1 500 Internal Server Error"},
    {"MobilePostRefused", post, "refused", "",
     "Exception class name = HttpError::ConnectionRefused\nException message = Connection refused"},
    {"OldFetchServerError", getOld, "/error", "ERROR",
     "HttpError::Status: HTTP/1.1 500 Internal Server Error"},
};

TEST_P(FetcherFailures, EmptyTextAndFailureToldWhereDue)
{
    const FailureCase& c = GetParam();
    QString target;
    const QString path = u(c.path);
    // A server is started only to get a free port, then stopped, so nothing is listening at the
    // target address.
    if (path == u("refused")) {
        FixtureServer gone;
        ASSERT_TRUE(gone.start());
        target = gone.baseUrl() + u("/page");
        gone.stop();
    } else if (path == u("file")) {
        target = u("file:///etc/hostname");
    } else {
        target = url(Desktop, c.path);
    }
    QStringList told;
    // Every report the fetcher sends goes into told, in order.
    EXPECT_EQ(c.fetch(target, [&told](const QString& text) { told << text; }), u(c.result));

    // An empty failure string in the table means no report at all is expected.
    EXPECT_EQ(told, *c.failure ? QStringList{u(c.failure)} : QStringList());
    // The window shows the failure; the fetcher itself shows no box.
    EXPECT_TRUE(DialogRecorder::current().shown().isEmpty());
    // Only the oldest fetch stops the run.
    EXPECT_EQ(testRunControl().stopRequested(), u(c.result) == u("ERROR"));
}

INSTANTIATE_TEST_SUITE_P(Fetchers, FetcherFailures, ::testing::ValuesIn(kFailureCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FetcherTest, CookiesLiveForOneCallOnly)
{
    // /login sets a cookie and sends the client on; the next hop of the same call carries it.
    server(Desktop).route(u("GET"), u("/login"), [](const FixtureRequest&) {
        FixtureResponse r = FixtureResponse::redirect("/landing");
        r.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=abc; Path=/")));
        return r;
    });
    server(Desktop).route(u("GET"), u("/landing"), [](const FixtureRequest& request) {
        return FixtureResponse::text((QStringLiteral("cookie:") + request.header(u("cookie"))).toUtf8());
    });
    // The cookie set by /login's redirect goes with the next hop, because both hops belong to one
    // call.
    EXPECT_EQ(MyGetContentsSecure(url(Desktop, "/login")), u("cookie:session=abc"));
    // A new call starts with no cookies. The empty header after "cookie:" shows that nothing
    // carried over from the previous call.
    EXPECT_EQ(MyGetContentsSecure(url(Desktop, "/landing")), u("cookie:"));
}

TEST_F(FetcherTest, RedirectsFollowedUpToTwenty)
{
    // /hop/n sends the client to /hop/n-1; /hop/0 is the page.
    server(Desktop).route(u("GET"), u("/hop/[0-9]+"), [](const FixtureRequest& request) {
        // The last path segment gives the hop number: "/hop/20" gives 20.
        const int n = request.path.section(QLatin1Char('/'), -1).toInt();
        if (n == 0)
            return FixtureResponse::text("arrived");
        return FixtureResponse::redirect("/hop/" + QByteArray::number(n - 1));
    });
    // Starting at /hop/20 takes exactly 20 redirects to reach /hop/0. Starting at /hop/21 needs
    // 21, one too many, and gives empty text.
    EXPECT_EQ(MyGetContentsSecure(url(Desktop, "/hop/20")), u("arrived"));
    EXPECT_EQ(MyGetContentsSecure(url(Desktop, "/hop/21")), QString());
}

// An HTTPS server with the fixtures' self-signed certificate, which nothing trusts.
class SelfSignedServer {
public:
    // The std::string temporaries live until the end of the full expression, so the c_str()
    // pointers stay valid during the SSLServer constructor.
    SelfSignedServer()
        : m_server((FixtureServer::fixturesDir() + u("/tls/selfsigned-127.0.0.1.crt")).toStdString().c_str(),
                   (FixtureServer::fixturesDir() + u("/tls/selfsigned-127.0.0.1.key")).toStdString().c_str())
    {
        m_server.Get(".*", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret page", "text/html");
        });
    }
    ~SelfSignedServer()
    {
        // stop() has to come before join(), because listen_after_bind does not return until the
        // server is stopped.
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool start()
    {
        // httplib picks a free port and returns it, or a value of zero or below when binding
        // fails.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            return false;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waiting until the server is running keeps the first fetch from reaching the port before
        // it listens.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/item/1.html").arg(m_port); }

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    int m_port = 0;
};

TEST_F(FetcherTest, UntrustedCertificateIsRefused)
{
    SelfSignedServer tls;
    ASSERT_TRUE(tls.start());
    // All three fetchers return empty text for the untrusted certificate. Only MyScraper reports
    // it, naming HttpError::Tls.
    EXPECT_EQ(MyGetContentsSecure(tls.url()), QString());
    EXPECT_EQ(BingSearch(tls.url()), QString());
    QString told;
    EXPECT_EQ(MyScraper(tls.url(), [&told](const QString& text) { told = text; }), QString());
    EXPECT_TRUE(told.startsWith(u("Exception class name = HttpError::Tls\n"))) << s(told);
}

} // namespace
