#include "maker/TessaryConnect.h"
#include "platform/core/Hosts.h"
#include "support/FixtureServer.h"

#include <gtest/gtest.h>

namespace {
struct UrlCase {
    const char* maker; // the configured maker's host
    const char* url;
    const char* expected;
};

const UrlCase kUrlCases[] = {
    {"", "http://maker.example/softwaredata/softwaredata.txt",
     "https://maker.example/softwaredata/softwaredata.txt"},
    {"", "HTTP://maker.example/a.txt", "HTTP://maker.example/a.txt"}, // the test counts case
    {"", "https://maker.example/a?u=http://x&v=HTTP://y", "https://maker.example/a?u=https://x&v=https://y"},
    {"", "https://maker.example/a", "https://maker.example/a"},
    // A maker's server named with plain http in the settings (a loopback test server) stays as named.
    {"http://127.0.0.1:8080", "http://127.0.0.1:8080/softwaredata/appdata.txt?aid=16",
     "http://127.0.0.1:8080/softwaredata/appdata.txt?aid=16"},
    {"http://127.0.0.1:8080", "http://127.0.0.1:80801/a", "https://127.0.0.1:80801/a"},
    {"http://127.0.0.1:8080", "http://other.example/a", "https://other.example/a"},
    {"https://maker.example", "http://maker.example/a", "https://maker.example/a"},
};

TEST(TessaryUrl, PlainHttpIsUpgraded)
{
    for (const UrlCase& c : kUrlCases) {
        SCOPED_TRACE(std::string(c.maker) + " " + c.url);
        Hosts::set(Hosts::Maker, QString::fromLatin1(c.maker));
        EXPECT_EQ(TessaryUrl(QString::fromLatin1(c.url)), QString::fromLatin1(c.expected));
    }
    // Outside a fixture, the test resets the hosts itself so the last row's maker host does not
    // reach later tests.
    Hosts::resetDefaults();
}

class TessaryConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        Hosts::resetDefaults();
        // With the server's base URL as maker host, its plain-http URLs are left as they are and
        // reach the fixture server.
        Hosts::set(Hosts::Maker, server.baseUrl());
    }
    void TearDown() override { Hosts::resetDefaults(); }

    void serve(const QString& path, const QByteArray& body, int status = 200,
               const QByteArray& type = "text/plain; charset=utf-8")
    {
        // The lambda copies body, status and type, so the route keeps answering after serve
        // returns.
        server.route(QStringLiteral("GET"), path, [=](const FixtureRequest&) {
            FixtureResponse r = FixtureResponse::text(body, type);
            r.status = status;
            return r;
        });
    }

    QString url(const QString& path) const { return server.baseUrl() + path; }

    FixtureServer server;
};

TEST_F(TessaryConnectTest, BodyOfTheFirstTry)
{
    serve(QStringLiteral("/softwaredata/softwaredata.txt"), "app-data-url:/a|");
    EXPECT_EQ(TessaryConnect(url(QStringLiteral("/softwaredata/softwaredata.txt"))),
              QStringLiteral("app-data-url:/a|"));
    // A single request shows that a good first answer ends the fetch with no fall-back.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/softwaredata/softwaredata.txt")).size(), 1);
}

// The body is decoded by the charset its Content-Type names: Latin-1 byte E9 and UTF-8 pair C3 A9
// both read as "é".
TEST_F(TessaryConnectTest, BodyDecodedByItsCharset)
{
    serve(QStringLiteral("/latin1.txt"), "caf\xe9", 200, "text/plain; charset=iso-8859-1");
    serve(QStringLiteral("/utf8.txt"), "caf\xc3\xa9", 200, "text/plain; charset=utf-8");
    EXPECT_EQ(TessaryConnect(url(QStringLiteral("/latin1.txt"))), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(TessaryConnect(url(QStringLiteral("/utf8.txt"))), QStringLiteral("caf\u00e9"));
}

TEST_F(TessaryConnectTest, FollowsRedirects)
{
    server.route(QStringLiteral("GET"), QStringLiteral("/old.txt"), [this](const FixtureRequest&) {
        return FixtureResponse::redirect(url(QStringLiteral("/new.txt")).toUtf8());
    });
    serve(QStringLiteral("/new.txt"), "moved");
    EXPECT_EQ(TessaryConnect(url(QStringLiteral("/old.txt"))), QStringLiteral("moved"));
}

struct FailCase {
    const char* name;
    QByteArray body;
    int status;
};

TEST_F(TessaryConnectTest, FailuresGiveERRORAfterTheFallBack)
{
    const FailCase cases[] = {
        {"ERROR body", "ERROR", 200},
        {"not found page", "<html>404 Not Found</html>", 404}, // a failing status is a failure
        {"server error", "oops", 500},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the request log each round so the count of two belongs to this case alone.
        server.clearRequests();
        serve(QStringLiteral("/data.txt"), c.body, c.status);
        EXPECT_EQ(TessaryConnect(url(QStringLiteral("/data.txt"))), QStringLiteral("ERROR"));
        const auto requests = server.requestsTo(QStringLiteral("/data.txt"));
        ASSERT_EQ(requests.size(), 2); // the first try and the fall-back
        EXPECT_EQ(
            requests.at(1).header(QStringLiteral("User-Agent")),
            QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                           "Chrome/74.0.3729.131 Safari/537.36"));
    }
}

TEST_F(TessaryConnectTest, FallBackAnswersWhenTheFirstTryFails)
{
    int calls = 0;
    server.route(QStringLiteral("GET"), QStringLiteral("/flaky.txt"), [&calls](const FixtureRequest&) {
        // The first request gets 503 "busy" and later ones 200 "second time", so the returned body
        // proves the fall-back's answer is used.
        FixtureResponse r = FixtureResponse::text(++calls == 1 ? "busy" : "second time", "text/plain");
        r.status = calls == 1 ? 503 : 200;
        return r;
    });
    EXPECT_EQ(TessaryConnect(url(QStringLiteral("/flaky.txt"))), QStringLiteral("second time"));
}

TEST_F(TessaryConnectTest, NoServerGivesERROR)
{
    const QString address = url(QStringLiteral("/data.txt"));
    server.stop();
    // An unreachable server, an empty URL and a bare query with no host each give "ERROR".
    EXPECT_EQ(TessaryConnect(address), QStringLiteral("ERROR"));
    EXPECT_EQ(TessaryConnect(QString()), QStringLiteral("ERROR"));
    EXPECT_EQ(TessaryConnect(QStringLiteral("?aid=16")), QStringLiteral("ERROR"));
}

TEST_F(TessaryConnectTest, PlainHttpOutsideTheConfiguredHostGoesOverTls)
{
    serve(QStringLiteral("/data.txt"), "plain");
    // Clearing the maker host removes the exception for the server's URL, so it is upgraded.
    Hosts::set(Hosts::Maker, QString());
    // Upgraded to https: the plain-http test server cannot answer, and no plain request reaches it.
    EXPECT_EQ(TessaryConnect(url(QStringLiteral("/data.txt"))), QStringLiteral("ERROR"));
    EXPECT_TRUE(server.requestsTo(QStringLiteral("/data.txt")).isEmpty());
}
} // namespace
