/*
 * Tests HttpClient's synchronous calls against a FixtureServer that each test starts and that
 * records every request it gets. Two servers defined here cover what that server cannot give:
 * RawServer plays scripted bytes on the test thread (silence, a trickle, a body cut short), and
 * TlsServer serves HTTPS from the fixture certificate on a thread of its own. Each test sets
 * routes, calls get, post, getText or getToFile, and then checks the HttpResponse fields together
 * with the requests that actually arrived. TrustFixtureCertificate swaps the process-wide default
 * SSL configuration and puts it back when destroyed, so trust lasts only for its scope.
 */
#include "platform/core/HttpClient.h"

#include "support/FixtureServer.h"
#include "support/TestText.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <httplib.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Names of the headers a request carried, sorted.
QStringList headerNames(const FixtureRequest& request)
{
    // uniqueKeys counts a repeated header once, so a duplicate shows up only through the values
    // check. Sorting makes the comparison independent of the order of arrival.
    QStringList names = request.headers.uniqueKeys();
    names.sort();
    return names;
}

// Every request carries these, set by the caller or else by Qt (Accept-Encoding by the client),
// and Host always from the URL.
const QStringList kAlwaysSent = {u("accept-encoding"), u("accept-language"), u("connection"), u("host"),
                                 u("user-agent")};

// Compresses in a single deflate call with Z_FINISH. windowBits 15 wraps the stream in a zlib
// header and trailer, and -15 writes raw deflate. This covers both forms that servers send as
// "deflate".
QByteArray deflateBytes(const QByteArray& plain, bool zlibWrapped)
{
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, zlibWrapped ? 15 : -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound plus 32 spare bytes is large enough that the single Z_FINISH call can finish.
    // The buffer is then cut to total_out.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(plain.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    zs.avail_in = uInt(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// A text body larger than the decoder's buffer, with characters outside ASCII.
QByteArray largeText()
{
    // 4000 numbered lines of 16 bytes plus the number's digits: 64000 + 14890 = 78890 bytes in
    // all.
    QByteArray text;
    for (int i = 0; i < 4000; ++i)
        text += "line " + QByteArray::number(i) + " caf\xC3\xA9 \xE4\xB8\xAD\n";
    return text;
}

// A bare TCP server on the test's own thread, for answers FixtureServer cannot give: silence,
// or a body that trickles in or stops short. It runs inside the nested loop of the call under test
// and plays its script once a connection has sent a whole request head.
class RawServer {
public:
    using Script = std::function<void(QTcpSocket*)>;

    // Listens on an ephemeral localhost port from construction, so url() is valid at once. Each
    // connection gets its own byte buffer, and the script runs exactly once per connection, on the
    // read that first completes the blank line ending the head. A null Script accepts and reads
    // but never answers.
    explicit RawServer(Script onRequest) : m_onRequest(std::move(onRequest))
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // Drains every pending connection, since one signal can stand for several.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Shared so that the buffer lives as long as the readyRead lambda that owns a copy
                // of it.
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
                    // Taken before appending, so reads after the head is complete (a body, or a
                    // retry) do not run the script again.
                    const bool complete = received->contains("\r\n\r\n");
                    *received += socket->readAll();
                    if (!complete && received->contains("\r\n\r\n") && m_onRequest)
                        m_onRequest(socket);
                });
            }
        });
    }

    // The scheme is only text in the URL. With "https" the client starts a TLS handshake against
    // this plain TCP server, and no answer ever comes.
    QString url(const char* scheme = "http") const
    {
        return QStringLiteral("%1://127.0.0.1:%2/").arg(QLatin1String(scheme)).arg(m_server.serverPort());
    }

private:
    QTcpServer m_server;
    Script m_onRequest;
};

// Writes the headers at once and then one byte of body every intervalMs.
RawServer::Script trickle(const QByteArray& body, int intervalMs)
{
    // The timer is parented to the socket, so it goes away with the connection. The counter is
    // shared because the lambda is copied. For example, 60 bytes at 25 ms each take 1500 ms, yet
    // no silence lasts longer than 25 ms.
    return [body, intervalMs](QTcpSocket* socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n");
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [=] {
            socket->write(body.mid(*sent, 1));
            if (++*sent >= body.size())
                timer->stop();
        });
        timer->start(intervalMs);
    };
}

// An HTTPS server with the self-signed certificate of the fixtures (made for these tests only).
class TlsServer {
public:
    TlsServer()
        : m_server((FixtureServer::fixturesDir() + u("/tls/selfsigned-127.0.0.1.crt")).toStdString().c_str(),
                   (FixtureServer::fixturesDir() + u("/tls/selfsigned-127.0.0.1.key")).toStdString().c_str())
    {
    }
    // stop() has to come before join(), because listen_after_bind blocks until the server is
    // stopped.
    ~TlsServer()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    httplib::SSLServer& server() { return m_server; }

    // Binds before listening so that the port is known. The listen loop blocks, so it runs on its
    // own thread, and the busy wait keeps the first request from racing the listener. A port of
    // zero or less means the bind failed.
    bool start()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            return false;
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    // path is appended straight after the port, so it must begin with '/'.
    QString url(const char* path) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(u(path));
    }

    // value(0) takes the first certificate in the file, or a null certificate if the file yields
    // none.
    static QSslCertificate certificate()
    {
        return QSslCertificate::fromPath(FixtureServer::fixturesDir() + u("/tls/selfsigned-127.0.0.1.crt"))
            .value(0);
    }

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    int m_port = 0;
};

// Trusts the fixture certificate for as long as it lives, as a real site's chain would be trusted.
class TrustFixtureCertificate {
public:
    // Clients that make calls while this object lives take the changed default configuration, in
    // which the fixture certificate is a trusted CA. The destructor restores the configuration
    // that was saved.
    TrustFixtureCertificate() : m_saved(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration config = m_saved;
        config.addCaCertificate(TlsServer::certificate());
        QSslConfiguration::setDefaultConfiguration(config);
    }
    ~TrustFixtureCertificate() { QSslConfiguration::setDefaultConfiguration(m_saved); }

private:
    QSslConfiguration m_saved;
};

class HttpClientTest : public ::testing::Test {
protected:
    // Fails the test at once if the fixture server cannot start, so no case runs against a dead
    // address.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    QString url(const char* path) const { return server.baseUrl() + u(path); }

    // A port on which nothing listens.
    static int closedPort()
    {
        // Binds an ephemeral port, reads its number and frees it again when probe is destroyed on
        // return. Connecting there is then refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort();
    }

    FixtureServer server{QString()};
};

// --- Headers -------------------------------------------------------------------------------------

TEST_F(HttpClientTest, SendsTheCallersHeadersAndOnlyQtsUnavoidableDefaults)
{
    server.route(u("GET"), u("/h"), [](const FixtureRequest&) { return FixtureResponse::text("ok"); });
    HttpClient client;
    client.setHeaders({{"Accept", "application/json"},
                       {"Referer", "https://www.example.test"},
                       {"Host", "www.example.test"}});
    client.setUserAgent("Agent/1.0 (test)");
    client.setHeader("x-req-t", "1");

    // Per call: an extra header, and one that replaces a client header of the same name.
    ASSERT_TRUE(client
                    .get(url("/h"), {{"accept", "text/html"},
                                     {"sec-fetch-mode", "navigate"},
                                     {"Accept-Language", "en-US,en;q=0.9"}})
                    .ok);
    // The first call's per-call "accept" (lower case) replaced the client's "Accept", so names
    // match without regard to case. The check at 266 finds one accept, not two.
    ASSERT_TRUE(client.get(url("/h")).ok); // the call's own headers do not stay with the client
    // A fresh client with nothing set sends only what every request carries.
    ASSERT_TRUE(HttpClient().get(url("/h")).ok);

    const QList<FixtureRequest> sent = server.requestsTo(u("/h"));
    ASSERT_EQ(sent.size(), 3);
    const FixtureRequest& first = sent.at(0);
    EXPECT_EQ(first.header(u("user-agent")), u("Agent/1.0 (test)"));
    EXPECT_EQ(first.header(u("accept")), u("text/html"));
    EXPECT_EQ(first.headers.values(u("accept")).size(), 1);
    EXPECT_EQ(first.header(u("referer")), u("https://www.example.test"));
    EXPECT_EQ(first.header(u("x-req-t")), u("1"));
    EXPECT_EQ(first.header(u("sec-fetch-mode")), u("navigate"));
    EXPECT_EQ(first.header(u("accept-language")), u("en-US,en;q=0.9"));
    // Host names the URL's own host, whatever the caller set.
    EXPECT_EQ(first.header(u("host")), QStringLiteral("127.0.0.1:%1").arg(server.port()));
    // kAlwaysSent has 5 names and the caller adds 4 more, 9 in all. Host is not doubled, because
    // the caller's Host is replaced.
    QStringList expected =
        kAlwaysSent + QStringList{u("accept"), u("referer"), u("sec-fetch-mode"), u("x-req-t")};
    expected.sort();
    EXPECT_EQ(headerNames(first), expected);

    // After a call ends, the client's own Accept is back and the per-call sec-fetch-mode is gone.
    const FixtureRequest& second = sent.at(1);
    EXPECT_EQ(second.header(u("accept")), u("application/json"));
    EXPECT_FALSE(second.headers.contains(u("sec-fetch-mode")));

    // kAlwaysSent is already in alphabetical order, so it compares directly with the sorted names.
    const FixtureRequest& bare = sent.at(2);
    EXPECT_EQ(headerNames(bare), kAlwaysSent);
    // With nothing set, the client's own defaults fill User-Agent and Accept-Encoding.
    EXPECT_EQ(bare.header(u("user-agent")), u("Mozilla/5.0"));
    EXPECT_EQ(bare.header(u("accept-encoding")), u("gzip, deflate"));
}

TEST_F(HttpClientTest, PostSendsBodyAndContentTypeAsGiven)
{
    server.route(u("POST"), u("/p"), [](const FixtureRequest&) {
        FixtureResponse response = FixtureResponse::text("{\"n\":1}", "application/json");
        response.status = 201;
        return response;
    });
    // Built by concatenation because a literal would stop at the NUL. The body therefore has to go
    // out as raw bytes of exact length, which the content-length check at 319 confirms.
    const QByteArray body = QByteArray("{\"q\":\"caf\xC3\xA9\",\"zero\":\"") + '\0' + QByteArray("\"}");
    struct Case {
        const char* name;
        QByteArray contentType;
        QString expectedType; // what arrives
    };
    // An empty content type lets Qt put in its form type; a given type arrives unchanged,
    // parameter included.
    const Case cases[] = {
        {"given", "application/json;charset=UTF-8", u("application/json;charset=UTF-8")},
        {"none: Qt's form type", "", u("application/x-www-form-urlencoded")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        HttpClient client;
        // The route answers 201, and a 2xx other than 200 still counts as ok.
        const HttpResponse response =
            client.post(url("/p"), body, c.contentType, {{"amp-same-origin", "true"}});
        EXPECT_TRUE(response.ok);
        EXPECT_EQ(response.status, 201);
        EXPECT_EQ(response.text, u("{\"n\":1}"));
        const QList<FixtureRequest> sent = server.requestsTo(u("/p"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.at(0).method, u("POST"));
        EXPECT_EQ(sent.at(0).body, body);
        EXPECT_EQ(sent.at(0).header(u("content-type")), c.expectedType);
        EXPECT_EQ(sent.at(0).header(u("content-length")), QString::number(body.size()));
        EXPECT_EQ(sent.at(0).header(u("amp-same-origin")), u("true"));
        QStringList expected =
            kAlwaysSent + QStringList{u("amp-same-origin"), u("content-length"), u("content-type")};
        expected.sort();
        EXPECT_EQ(headerNames(sent.at(0)), expected);
    }
}

// --- Bodies ----------------------------------------------------------------------------------------

struct EncodingCase {
    const char* name;
    QByteArray coding; // Content-Encoding of the answer
    QByteArray (*encode)(const QByteArray&);
    QByteArray acceptEncoding; // the caller's own header; empty: Qt's
    bool ok;
};

// Eight cases. Only the truncated, corrupted and unsupported codings must fail. An empty
// acceptEncoding sends no per-call header, so the client's own "gzip, deflate" goes out, and the
// check at 382 is skipped.
const EncodingCase kEncodingCases[] = {
    {"gzip, the caller's Accept-Encoding", "gzip", FixtureServer::gzipBytes, "deflate, gzip, identity", true},
    {"deflate zlib-wrapped", "deflate", [](const QByteArray& b) { return deflateBytes(b, true); },
     "deflate, gzip, identity", true},
    {"deflate raw", "deflate", [](const QByteArray& b) { return deflateBytes(b, false); },
     "deflate, gzip, identity", true},
    {"identity", "identity", [](const QByteArray& b) { return b; }, "deflate, gzip, identity", true},
    {"gzip, the client's Accept-Encoding", "gzip", FixtureServer::gzipBytes, "", true},
    {"gzip cut short", "gzip", [](const QByteArray& b) { return FixtureServer::gzipBytes(b).left(2000); },
     "deflate, gzip, identity", false},
    {"gzip corrupt", "gzip",
     [](const QByteArray& b) {
         QByteArray z = FixtureServer::gzipBytes(b);
         // Flips bits in bytes 20 and 21 so that the stream no longer decodes, while its length
         // stays the same.
         z[20] = char(z[20] ^ 0x55);
         z[21] = char(z[21] ^ 0x55);
         return z;
     },
     "deflate, gzip, identity", false},
    {"coding not decodable here", "compress", [](const QByteArray& b) { return b; }, "compress, identity",
     false},
};

// gtest calls this to print a parameter, so failures name the case instead of dumping its raw
// bytes.
void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class HttpClientEncodingTest : public HttpClientTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(HttpClientEncodingTest, DecodesGzipAndDeflateBodies)
{
    const EncodingCase& c = GetParam();
    const QByteArray plain = largeText();
    // The route captures c and plain by reference. Both outlive every call made in this test.
    server.route(u("GET"), u("/z"), [&](const FixtureRequest&) {
        FixtureResponse response = FixtureResponse::text(c.encode(plain), "text/plain; charset=utf-8");
        response.headers.append(qMakePair(QByteArray("Content-Encoding"), c.coding));
        return response;
    });
    // Left empty for the case that tests the client's default Accept-Encoding.
    HttpHeaders headers;
    if (!c.acceptEncoding.isEmpty())
        headers.append(qMakePair(QByteArray("Accept-Encoding"), c.acceptEncoding));
    HttpClient client;
    const HttpResponse response = client.get(url("/z"), headers);
    ASSERT_EQ(server.requests().size(), 1);
    if (!c.acceptEncoding.isEmpty()) {
        EXPECT_EQ(server.requests().at(0).header(u("accept-encoding")),
                  QString::fromLatin1(c.acceptEncoding));
    }
    // A body that cannot be decoded gives Undecodable, and replied() is false even though a 200
    // status line arrived.
    EXPECT_EQ(response.ok, c.ok) << qPrintable(response.errorText);
    if (c.ok) {
        EXPECT_EQ(response.body, plain);
        EXPECT_EQ(response.text, QString::fromUtf8(plain));
    } else {
        EXPECT_EQ(response.error, HttpError::Undecodable);
        EXPECT_FALSE(response.replied());
    }

    // A download decodes the same way, and keeps no file of a body it could not decode.
    QTemporaryDir dir;
    // The same client is used again, so the download runs over the same routes and coding.
    const QString path = dir.filePath(u("body.txt"));
    const HttpResponse download = client.getToFile(url("/z"), path, {}, headers);
    EXPECT_EQ(download.ok, c.ok) << qPrintable(download.errorText);
    // When decoding fails, nothing of the partial body may remain at the target path.
    EXPECT_EQ(readFile(path), c.ok ? plain : QByteArray());
    // QDir::Hidden also counts hidden temporary files, so a failed decode must clean up any
    // partial file as well as the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.ok ? 1 : 0);
}

// gtest allows only letters, digits and '_' in parameter names, so every other character becomes
// '_'. For example, "deflate raw" becomes "deflate_raw".
INSTANTIATE_TEST_SUITE_P(Encodings, HttpClientEncodingTest, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The charset is found wherever it stands among the parameters, quoted or not. A missing or
// unknown charset falls back to UTF-8, and body always keeps the bytes as received.
TEST_F(HttpClientTest, DecodesTextByTheDeclaredCharset)
{
    struct Case {
        QByteArray contentType;
        QByteArray body;
        QString text;
    };
    const Case cases[] = {
        {"text/html; charset=ISO-8859-1", "caf\xE9", u("café")},
        {"text/html; charset=GBK", "\xD6\xD0\xCE\xC4", u("中文")},
        {"text/plain; format=flowed; charset=windows-1252", "\x80 5", u("€ 5")},
        {"text/html; charset=\"UTF-8\"", "caf\xC3\xA9", u("café")},
        {"text/html", "caf\xC3\xA9", u("café")},                        // none declared: UTF-8
        {"text/html; charset=x-no-such-set", "caf\xC3\xA9", u("café")}, // unknown: UTF-8
        {"application/json;charset=utf-16le", QByteArray("c\0a\0f\0\xE9\0", 8), u("café")},
    };
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType.constData());
        // Each case replaces the route, so an earlier case's answer cannot be served, while the
        // one client is kept across all cases.
        server.clearRoutes();
        server.route(u("GET"), u("/t"),
                     [&](const FixtureRequest&) { return FixtureResponse::text(c.body, c.contentType); });
        const HttpResponse response = client.get(url("/t"));
        ASSERT_TRUE(response.ok);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.text, c.text);
    }
}

TEST_F(HttpClientTest, ErrorStatusKeepsStatusAndBody)
{
    struct Case {
        int status;
        QString errorText;
    };
    // For 404 and 500, errorText is the status line. 204 is a success with no body, so its
    // errorText is empty.
    const Case cases[] = {
        {404, u("HTTP/1.1 404 Not Found")}, {500, u("HTTP/1.1 500 Internal Server Error")}, {204, QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server.clearRoutes();
        server.route(u("GET"), u("/e"), [&](const FixtureRequest&) {
            FixtureResponse response = FixtureResponse::text(c.status == 204 ? "" : "the error page");
            response.status = c.status;
            return response;
        });
        HttpClient client;
        const HttpResponse response = client.get(url("/e"));
        EXPECT_EQ(response.status, c.status);
        EXPECT_TRUE(response.replied());
        EXPECT_EQ(response.header("content-type"), QByteArray("text/html; charset=utf-8"));
        EXPECT_EQ(response.errorText, c.errorText);
        // getText returns the empty body of a 204, not the fallback.
        if (c.status == 204) {
            EXPECT_TRUE(response.ok);
            EXPECT_EQ(client.getText(url("/e"), u("FAILED")), QString());
            continue;
        }
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.error, HttpError::Status);
        EXPECT_EQ(response.text, u("the error page"));
        // On an error status, getText returns the fallback unless its third argument is true. In
        // that case it returns the error page's text, which the client kept.
        EXPECT_EQ(client.getText(url("/e"), u("FAILED")), u("FAILED"));
        EXPECT_EQ(client.getText(url("/e"), u("FAILED"), true), u("the error page"));
    }
}

// --- Redirects and cookies ---------------------------------------------------------------------

TEST_F(HttpClientTest, FollowsRedirectsUpToTheLimit)
{
    // /hop/N redirects to /hop/N-1, relative and absolute in turn; /hop/0 is the page.
    server.route(u("GET"), u("/hop/[0-9]+"), [this](const FixtureRequest& request) {
        // section(2) on "/hop/N" gives N, because section 0 is the empty text before the first
        // '/'.
        const int n = request.path.section(QLatin1Char('/'), 2).toInt();
        if (n == 0)
            return FixtureResponse::text("arrived");
        const QByteArray next = "/hop/" + QByteArray::number(n - 1);
        FixtureResponse response =
            FixtureResponse::redirect(n % 2 ? next : server.baseUrl().toUtf8() + next, n % 3 ? 302 : 301);
        // The redirect's own body is visible only when the redirect is not followed, as in the
        // limit-0 case.
        response.body = "moved"; // a hop's own page never reaches the body
        return response;
    });
    struct Case {
        int hops;
        int limit;
        HttpError error;
    };
    // The first two cases fix the default limit: 20 hops succeed, 21 fail.
    const Case cases[] = {
        {20, HttpClient::DefaultMaxRedirects, HttpError::None},
        {21, HttpClient::DefaultMaxRedirects, HttpError::TooManyRedirects},
        {3, 3, HttpError::None},
        {4, 3, HttpError::TooManyRedirects},
        {1, 0, HttpError::Status}, // not followed: the redirect is the answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hops << " hops, limit " << c.limit);
        HttpClient client;
        client.setMaxRedirects(c.limit);
        const QString start = url("/hop/") + QString::number(c.hops);
        const HttpResponse response = client.get(start);
        EXPECT_EQ(response.error, c.error) << qPrintable(response.errorText);
        EXPECT_EQ(response.ok, c.error == HttpError::None);
        if (c.error == HttpError::None) {
            EXPECT_EQ(response.text, u("arrived"));
            EXPECT_EQ(response.url, QUrl(url("/hop/0")));
        }
        // With limit 0, /hop/1 answers 302 (1 % 3 != 0) with the relative "/hop/0" (1 % 2 == 1).
        // That redirect is returned as a Status error, and url stays at the start.
        if (c.limit == 0) {
            EXPECT_EQ(response.status, 302);
            EXPECT_EQ(response.text, u("moved"));
            EXPECT_EQ(response.header("Location"), QByteArray("/hop/0"));
            EXPECT_EQ(response.url, QUrl(start));
        }
    }
}

TEST_F(HttpClientTest, CompressedRedirectBodiesStayApartFromTheFinalBody)
{
    // Every answer gzip-compressed, as real servers send them: each hop's Content-Encoding belongs
    // to its own body only, and the final body is compressed once.
    const QByteArray plain = largeText();
    // The expected progress total is the compressed size of the final body, which is the count of
    // bytes on the wire.
    const QByteArray compressed = FixtureServer::gzipBytes(plain);
    server.route(u("GET"), u("/gz/[0-9]+"), [&](const FixtureRequest& request) {
        const int n = request.path.section(QLatin1Char('/'), 2).toInt();
        if (n == 0)
            return FixtureResponse::gzip(plain, "text/plain; charset=utf-8");
        FixtureResponse response = FixtureResponse::gzip("moved to " + QByteArray::number(n - 1));
        response.status = n % 2 ? 302 : 301;
        response.headers.append(qMakePair(QByteArray("Location"), "/gz/" + QByteArray::number(n - 1)));
        return response;
    });
    for (const int hops : {1, 3}) {
        SCOPED_TRACE(testing::Message() << hops << " hops");
        const QString start = url("/gz/") + QString::number(hops);
        HttpClient client;
        const HttpResponse response = client.get(start);
        ASSERT_TRUE(response.ok) << qPrintable(response.errorText);
        EXPECT_EQ(response.body, plain);
        // The header still reports the final answer's gzip, although body holds the decoded bytes.
        EXPECT_EQ(response.header("Content-Encoding"), QByteArray("gzip"));
        EXPECT_EQ(response.url, QUrl(url("/gz/0")));

        QTemporaryDir dir;
        const QString path = dir.filePath(u("body.txt"));
        QList<qint64> totals;
        // getToFile takes a progress callback as (received, total). Here only the totals are kept.
        const HttpResponse download =
            client.getToFile(start, path, [&](qint64, qint64 total) { totals.append(total); });
        ASSERT_TRUE(download.ok) << qPrintable(download.errorText);
        EXPECT_EQ(readFile(path), plain);
        // Progress tells of the final body only, never of a hop's.
        ASSERT_FALSE(totals.isEmpty());
        for (const qint64 total : std::as_const(totals))
            EXPECT_EQ(total, compressed.size());
    }
    // Two hop counts, each fetched by get and getToFile, reach /gz/0 four times.
    EXPECT_EQ(server.requestsTo(u("/gz/0")).size(), 4);
}

TEST_F(HttpClientTest, RedirectsKeepOrDropAPostAsBrowsersDo)
{
    // The redirect status is the number in the path, so /form/307 answers 307.
    server.route(u("POST"), u("/form/[0-9]+"), [](const FixtureRequest& request) {
        return FixtureResponse::redirect("/done", request.path.section(QLatin1Char('/'), 2).toInt());
    });
    // An empty method matches any method, so /done gets both the GET and the kept POST.
    server.route(QString(), u("/done"), [](const FixtureRequest& request) {
        return FixtureResponse::text(request.method.toUtf8() + ' ' + request.body);
    });
    struct Case {
        int status;
        bool keepsPost;
    };
    const Case cases[] = {{301, false}, {302, false}, {303, false}, {307, true}, {308, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server.clearRequests();
        HttpClient client;
        const HttpResponse response = client.post(url("/form/") + QString::number(c.status), "q=1",
                                                  "application/x-www-form-urlencoded");
        ASSERT_TRUE(response.ok) << qPrintable(response.errorText);
        // "GET " with nothing after the space shows that the body was dropped along with the
        // method.
        EXPECT_EQ(response.text, c.keepsPost ? u("POST q=1") : u("GET "));
        const QList<FixtureRequest> arrived = server.requestsTo(u("/done"));
        ASSERT_EQ(arrived.size(), 1);
        // When a POST turns into a GET, its content-type and content-length are dropped too.
        EXPECT_EQ(arrived.at(0).headers.contains(u("content-type")), c.keepsPost);
        EXPECT_EQ(arrived.at(0).headers.contains(u("content-length")), c.keepsPost);
    }
}

TEST_F(HttpClientTest, CookiesStayWithOneClient)
{
    // The cookie comes on a redirect answer, not on a page, so the client must store it in the
    // middle of the redirect chain.
    server.route(u("GET"), u("/login"), [](const FixtureRequest&) {
        FixtureResponse response = FixtureResponse::redirect("/check");
        response.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("sid=abc123; Path=/")));
        return response;
    });
    server.route(u("GET"), u("/check"), [](const FixtureRequest& request) {
        return FixtureResponse::text(request.header(u("cookie")).toUtf8());
    });
    HttpClient client;
    // A cookie set by a redirect answer goes with the next hop of the same request...
    EXPECT_EQ(client.getText(url("/login")), u("sid=abc123"));
    // ...and with later requests of that client,
    EXPECT_EQ(client.getText(url("/check")), u("sid=abc123"));
    // but never with another client's.
    HttpClient other;
    // /check still answers 200, with an empty body, so getText gives an empty string and not
    // "FAILED".
    EXPECT_EQ(other.getText(url("/check"), u("FAILED")), QString());
    // constLast is the other client's request, the last to reach /check.
    EXPECT_FALSE(server.requestsTo(u("/check")).constLast().headers.contains(u("cookie")));
}

// --- Failures --------------------------------------------------------------------------------------

TEST_F(HttpClientTest, MalformedAddressesFailWithoutARequest)
{
    // An empty value, text with no scheme, an unsupported scheme, a URL with no host, a relative
    // path and a host containing a space.
    const QString bad[] = {QString(),    u("not an address"), u("ftp://127.0.0.1/file"),
                           u("http://"), u("/relative/path"), u("http://exa mple.test/")};
    HttpClient client;
    for (const QString& address : bad) {
        SCOPED_TRACE(qPrintable(address));
        const HttpResponse response = client.get(address);
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.error, HttpError::InvalidUrl);
        EXPECT_FALSE(response.errorText.isEmpty());
        EXPECT_EQ(client.getText(address, u("ERROR")), u("ERROR"));
    }
    // None of these addresses produced a request.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(HttpClientTest, RefusedConnectionGivesTheFailureValue)
{
    // With nothing listening, the connection is refused, and there is no status and no body.
    const QString address = QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort());
    HttpClient client;
    const HttpResponse response = client.get(address);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, HttpError::ConnectionRefused);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.replied());
    // Even with the error-page flag set, getText gives the fallback, because no body came back.
    EXPECT_EQ(client.getText(address, u("ERROR"), true), u("ERROR"));
}

TEST_F(HttpClientTest, TimeOutsEndTheRequest)
{
    // A time-out that must fire waits for an answer that never comes; one that must not fire is
    // far longer than every silence. Where a case needs the whole wait to be longer than a limit,
    // that limit is a second, against silences of a tenth of it at most.
    constexpr int kShortMs = 100;
    // The cases rely on 0 meaning no limit. /late, with no read limit, must succeed even though it
    // answers after 1500 ms.
    constexpr int kLimitMs = 1000;
    server.route(u("GET"), u("/never"), [](const FixtureRequest&) { return FixtureResponse::never(); });
    server.route(u("GET"), u("/late"), [](const FixtureRequest&) {
        FixtureResponse response = FixtureResponse::text("late");
        // 1500 ms is half as long again as the connect limit, so a connect time-out that also
        // covered the answer would fire here.
        response.delayMs = kLimitMs * 3 / 2;
        return response;
    });
    // /slowhop/N answers after a tenth of the limit and redirects to /slowhop/N-1; /slowhop/0 is the page.
    server.route(u("GET"), u("/slowhop/[0-9]+"), [](const FixtureRequest& request) {
        const int n = request.path.section(QLatin1Char('/'), 2).toInt();
        FixtureResponse response = n == 0
                                       ? FixtureResponse::text("late")
                                       : FixtureResponse::redirect("/slowhop/" + QByteArray::number(n - 1));
        // 100 ms per answer. /slowhop/15 takes 16 answers, 1600 ms in all, which is more than the
        // 1000 ms limit, though no single silence comes near it.
        response.delayMs = kLimitMs / 10;
        return response;
    });
    // A hop that redirects at once to a page that never answers.
    server.route(u("GET"), u("/tonever"),
                 [](const FixtureRequest&) { return FixtureResponse::redirect("/never"); });
    // Its URL is used with https, so the connect phase, handshake included, is what times out.
    RawServer silent{RawServer::Script()}; // accepts, never answers, not even a TLS handshake
    // 60 bytes, one every 25 ms: one and a half limits in all, never silent for long.
    RawServer trickling{trickle(QByteArray(60, 'x'), 25)};
    struct Case {
        const char* name;
        QString address;
        int connectMs;
        int readMs;
        HttpError error;
    };
    // 15 redirects stay within the default limit, so only the time-outs can make the slowhop case
    // fail.
    const Case cases[] = {
        {"answer that never comes", url("/never"), 0, kShortMs, HttpError::ReadTimeout},
        {"TLS handshake never answered", silent.url("https"), kShortMs, 0, HttpError::ConnectTimeout},
        {"connect time-out does not cover the wait for the answer", url("/late"), kLimitMs, 0,
         HttpError::None},
        {"read time-out measures silence, not the whole transfer", trickling.url(), 0, kLimitMs,
         HttpError::None},
        {"each redirect hop has a read time-out of its own", url("/slowhop/15"), 0, kLimitMs,
         HttpError::None},
        {"a redirect hop that never answers", url("/tonever"), 0, kShortMs, HttpError::ReadTimeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpClient client;
        // Each case uses a fresh client, so no kept connection carries over from the case before.
        client.setConnectTimeoutMs(c.connectMs);
        client.setReadTimeoutMs(c.readMs);
        const HttpResponse response = client.get(c.address);
        EXPECT_EQ(response.error, c.error) << qPrintable(response.errorText);
        if (c.error != HttpError::None) {
            EXPECT_FALSE(response.ok);
            EXPECT_TRUE(response.body.isEmpty());
        }
    }

    // The read time-out holds for a request on a connection kept from an earlier one too.
    server.route(u("GET"), u("/fast"), [](const FixtureRequest&) { return FixtureResponse::text("fast"); });
    HttpClient client;
    // The long limit on the first call lets it succeed and leaves a connection to reuse. The short
    // limit on the next call must then hold on that connection.
    client.setReadTimeoutMs(30000);
    EXPECT_TRUE(client.get(url("/fast")).ok);
    client.setReadTimeoutMs(kShortMs);
    EXPECT_EQ(client.get(url("/never")).error, HttpError::ReadTimeout);
}

TEST_F(HttpClientTest, TlsCertificatesAreChecked)
{
    // The untrusting call comes before the trust object exists, so it sees the unchanged default
    // configuration.
    TlsServer tls;
    tls.server().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure", "text/plain");
    });
    // An absolute http address on the plain fixture server is the target of the downgrade
    // redirect.
    const std::string plainTarget = url("/plain").toStdString();
    tls.server().Get("/down", [plainTarget](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plainTarget);
    });
    server.route(u("GET"), u("/plain"), [](const FixtureRequest&) { return FixtureResponse::text("plain"); });
    ASSERT_TRUE(tls.start());

    // A certificate nobody vouches for fails the call.
    HttpClient untrusting;
    const HttpResponse refused = untrusting.get(tls.url("/page"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, HttpError::Tls);
    EXPECT_TRUE(refused.body.isEmpty());

    // From here to the end of the test, the fixture certificate is trusted.
    TrustFixtureCertificate trust;
    HttpClient client;
    const HttpResponse page = client.get(tls.url("/page"));
    EXPECT_TRUE(page.ok) << qPrintable(page.errorText);
    EXPECT_EQ(page.text, u("secure"));
    // https is never left for http.
    const HttpResponse down = client.get(tls.url("/down"));
    EXPECT_FALSE(down.ok);
    EXPECT_EQ(down.error, HttpError::InsecureRedirect);
    EXPECT_TRUE(server.requestsTo(u("/plain")).isEmpty());
}

// --- Downloads ---------------------------------------------------------------------------------------

TEST_F(HttpClientTest, GetToFileReportsProgressAndReplacesTheFileWhole)
{
    // 700 KiB, 716800 bytes. That is large enough that progress is reported in several steps.
    QByteArray payload(700 * 1024, Qt::Uninitialized);
    // A byte pattern that varies with the index, so a shifted or repeated chunk would not compare
    // equal.
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char((i * 7919) >> 3);
    server.route(u("GET"), u("/archive.zip"),
                 [&](const FixtureRequest&) { return FixtureResponse::text(payload, "application/zip"); });
    QTemporaryDir dir;
    const QString path = dir.filePath(u("archive.zip"));
    // An empty file of that name already exists and must be replaced whole.
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly)); // an older, empty file of that name

    QList<QPair<qint64, qint64>> steps;
    HttpClient client;
    const HttpResponse response =
        client.getToFile(url("/archive.zip"), path, [&](qint64 received, qint64 total) {
            steps.append({received, total});
        });
    ASSERT_TRUE(response.ok) << qPrintable(response.errorText);
    // A download writes to the file, not to body.
    EXPECT_TRUE(response.body.isEmpty());
    EXPECT_EQ(readFile(path), payload);
    // Only the target remains, with no temporary or hidden file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u("archive.zip")});
    ASSERT_FALSE(steps.isEmpty());
    // The last step reports everything received, with the total known from Content-Length.
    EXPECT_EQ(steps.constLast(), qMakePair(qint64(payload.size()), qint64(payload.size())));
    // received never goes down from one step to the next.
    for (qsizetype i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps.at(i - 1).first, steps.at(i).first);
}

TEST_F(HttpClientTest, FailedDownloadLeavesNoPartialFile)
{
    server.route(u("GET"), u("/missing.zip"), [](const FixtureRequest&) {
        FixtureResponse response = FixtureResponse::text("no such file");
        response.status = 404;
        return response;
    });
    // The head promises 100000 bytes, but the socket sends 3000 and then closes, which gives a
    // Network error.
    RawServer cutShort{[](QTcpSocket* socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + QByteArray(3000, 'x'));
        socket->disconnectFromHost();
    }};
    // Part of the body, and then silence.
    RawServer stalling{[](QTcpSocket* socket) {
        // 3000 of the promised 100000 bytes, and the socket then stays open and silent until the
        // 150 ms read limit fires.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + QByteArray(3000, 'y'));
    }};
    struct Case {
        const char* name;
        QString address;
        HttpError error;
        int readMs; // short only where the time-out must fire
    };
    // readMs is long wherever the time-out must not be the cause, so that each case fails only in
    // its own way.
    const Case cases[] = {
        {"error status", url("/missing.zip"), HttpError::Status, 30000},
        {"connection closed early", cutShort.url(), HttpError::Network, 30000},
        {"read time-out midway", stalling.url(), HttpError::ReadTimeout, 150},
        {"refused", QStringLiteral("http://127.0.0.1:%1/a.zip").arg(closedPort()),
         HttpError::ConnectionRefused, 30000},
    };
    for (const Case& c : cases) {
        // Each failure is tried with and without an older file, which must be left exactly as it
        // was.
        for (const bool oldFile : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (oldFile ? ", older file present" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath(u("a.zip"));
            if (oldFile) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("old archive");
            }
            HttpClient client;
            client.setReadTimeoutMs(c.readMs);
            const HttpResponse response = client.getToFile(c.address, path);
            EXPECT_FALSE(response.ok);
            EXPECT_EQ(response.error, c.error) << qPrintable(response.errorText);
            if (c.error == HttpError::Status) {
                EXPECT_EQ(response.text, u("no such file"));
            }
            // The old bytes must still be there, so a failed download never truncates or replaces
            // the target.
            EXPECT_EQ(readFile(path), oldFile ? QByteArray("old archive") : QByteArray());
            EXPECT_EQ(QFile::exists(path), oldFile);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), oldFile ? 1 : 0);
        }
    }

    // A folder that does not exist fails before anything is sent.
    server.clearRequests();
    HttpClient client;
    // The target's folder is checked before any request is sent.
    const HttpResponse response = client.getToFile(url("/missing.zip"), u("/no/such/folder/a.zip"));
    EXPECT_EQ(response.error, HttpError::File);
    EXPECT_TRUE(server.requests().isEmpty());
}

// --- Waiting ---------------------------------------------------------------------------------------

TEST_F(HttpClientTest, EventsRunWhileACallWaits)
{
    // The slow answer comes only once the events below have run inside its wait.
    const auto gate = std::make_shared<FixtureGate>();
    // The gate holds the answer until it is opened from inside the wait.
    server.route(u("GET"), u("/slow"),
                 [gate](const FixtureRequest&) { return FixtureResponse::text("slow").heldBy(gate); });
    server.route(u("GET"), u("/fast"), [](const FixtureRequest&) { return FixtureResponse::text("fast"); });
    HttpClient client;
    int ticks = 0;
    QString inner;
    QTimer painter;
    // The timer fires inside getText's wait, so every tick is proof that the event loop keeps
    // running during a call.
    QObject::connect(&painter, &QTimer::timeout, [&] {
        ++ticks;
        // On the third tick, a nested call on the same client runs to completion and then opens
        // the gate, so the outer call can end only after it.
        if (ticks == 3) {
            // A second run started from the first one's wait, on the same client.
            EXPECT_TRUE(client.isBusy());
            inner = client.getText(url("/fast"));
            gate->open();
        }
    });
    // The timer ticks every 20 ms, which puts the third tick near 60 ms into the outer call.
    painter.start(20);
    EXPECT_EQ(client.getText(url("/slow")), u("slow"));
    EXPECT_EQ(inner, u("fast"));
    EXPECT_GE(ticks, 3);
    EXPECT_FALSE(client.isBusy());
}

TEST_F(HttpClientTest, AbortEndsARunningCall)
{
    server.route(u("GET"), u("/slow"), [](const FixtureRequest&) { return FixtureResponse::never(); });
    enum class From { SameThread, OtherThread, DeleteClient };
    for (const From from : {From::SameThread, From::OtherThread, From::DeleteClient}) {
        SCOPED_TRACE(int(from));
        server.clearRequests();
        // A QPointer becomes null when the client is deleted, which is what tells the DeleteClient
        // case apart afterwards.
        QPointer<HttpClient> client = new HttpClient;
        // With no call running, abort must not carry over and cancel the next call.
        client->abort(); // nothing running: no effect on the next call
        // Each abort comes once the request is out, so the call is surely running.
        const auto requestArrived = [this] { return !server.requestsTo(u("/slow")).isEmpty(); };
        std::thread other;
        QTimer poll;
        if (from == From::OtherThread) {
            // The client is aborted from a foreign thread once the server has seen the request.
            // The call on this thread must still end with Aborted.
            other = std::thread([client = client.data(), requestArrived] {
                while (!requestArrived())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                client->abort();
            });
        } else {
            // Polls every 5 ms from inside the running call's wait. In the DeleteClient case, the
            // client is destroyed while its own get is still on the stack.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (!requestArrived())
                    return;
                poll.stop();
                if (from == From::SameThread)
                    client->abort();
                else
                    delete client.data();
            });
            poll.start(5);
        }
        // This is the call that the abort or the deletion ends.
        const HttpResponse response = client->get(url("/slow"));
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.error, HttpError::Aborted);
        if (other.joinable())
            other.join();
        // Only the DeleteClient case has left the pointer null.
        EXPECT_EQ(client.isNull(), from == From::DeleteClient);
        // Deleting a null pointer does nothing, so this frees the client only in the two cases
        // that kept it.
        delete client.data();
    }
}

TEST_F(HttpClientTest, WorksOnAWorkerThreadWithoutItsOwnEventLoop)
{
    server.route(u("GET"), u("/messages"), [](const FixtureRequest& request) {
        return FixtureResponse::text("messages for " + request.param(u("aid")).toUtf8());
    });
    // Two requests at once, each on its thread with a client of its own; the answers come back to
    // this thread by queued calls.
    QStringList answers;
    QList<QThread*> threads;
    for (const char* aid : {"a1", "a2"}) {
        const QString address = url("/messages?action=messages&aid=") + u(aid);
        QObject* receiver = qApp;
        // The thread's run() just calls this function and never calls exec(), so the client has to
        // wait without a running event loop of its own.
        threads.append(QThread::create([address, receiver, &answers] {
            HttpClient client;
            const QString text = client.getText(address);
            // qApp lives on the main thread, so this call is queued there. answers is therefore
            // touched only on the main thread.
            QMetaObject::invokeMethod(receiver, [text, &answers] {
                EXPECT_EQ(QThread::currentThread(), qApp->thread());
                answers.append(text);
            });
        }));
        threads.constLast()->start();
    }
    // Runs the main event loop until both queued answers have been delivered, or 30 seconds pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 30000));
    for (QThread* thread : threads) {
        EXPECT_TRUE(thread->wait(30000));
        delete thread;
    }
    // The two threads may finish in either order, so the answers are sorted before they are
    // compared.
    answers.sort();
    EXPECT_EQ(answers, (QStringList{u("messages for a1"), u("messages for a2")}));
}

} // namespace
