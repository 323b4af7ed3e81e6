#include "platform/gui/WebBrowser.h"

#include "support/FixtureServer.h"
#include "support/TestText.h"

#include "platform/core/WaitUnit.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <QWebEngineView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace webbrowsertest {
// Records the addresses the program hands to other programs.
class LaunchCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};
} // namespace webbrowsertest

namespace {
using webbrowsertest::LaunchCatcher;

// Generous: the web engine's first start in a test program is the slow part, and slower still
// on a loaded machine.
constexpr int kWaitMs = 120000;

// Waits in a nested event loop. Not QTest::qWaitFor: it sleeps between its turns, and the web
// engine runs its own work on this thread, so every page load would take seconds.
bool waitFor(const std::function<bool()>& done, int timeoutMs = kWaitMs)
{
    return WaitUnit::waitUntil(done, timeoutMs, {}, 5);
}

struct Completion {
    QUrl url;
    bool ok;
    quint64 serial;
};

// Records every navigateComplete of a browser.
class CompletionLog {
public:
    explicit CompletionLog(WebBrowser& browser)
    {
        QObject::connect(&browser, &WebBrowser::navigateComplete, &browser,
                         [this](const QUrl& url, bool ok, quint64 serial) {
                             m_all.append({url, ok, serial});
                         });
    }

    std::optional<Completion> of(quint64 serial) const
    {
        for (const Completion& c : m_all) {
            if (c.serial == serial)
                return c;
        }
        return std::nullopt;
    }

    // Waits for the serial's completion; fails the test when it does not come.
    Completion waitFor(quint64 serial) const
    {
        EXPECT_TRUE(::waitFor([&] { return of(serial).has_value(); })) << "serial " << serial;
        return of(serial).value_or(Completion{QUrl(), false, 0});
    }

    int count(quint64 serial) const
    {
        int n = 0;
        for (const Completion& c : m_all)
            n += c.serial == serial ? 1 : 0;
        return n;
    }

    const QList<Completion>& all() const { return m_all; }

private:
    QList<Completion> m_all;
};

// Clicks an element of the page with the mouse, as a user would (a script's click() counts as no
// user gesture, and the engine treats some links differently then).
void clickElement(WebBrowser& browser, const QString& id)
{
    if (!browser.isVisible()) {
        browser.resize(800, 600);
        browser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    }
    const QString rect =
        browser
            .executeJavaScriptSync(u("(function(){var r=document.getElementById('") + id +
                                   u("').getBoundingClientRect();return "
                                     "Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()"))
            .text;
    const QStringList xy = rect.split(QLatin1Char(','));
    ASSERT_EQ(xy.size(), 2) << rect.toStdString();
    QWidget* target = browser.view()->focusProxy();
    ASSERT_NE(target, nullptr);
    const QPoint at(xy[0].toInt(), xy[1].toInt());
    // A freshly shown view drops input until its first frame is up: move the mouse over the
    // element until the page has seen a move, then click.
    browser.executeJavaScriptSync(u("window.__sawMove = false; document.addEventListener('mousemove', "
                                    "function(){ window.__sawMove = true; }, {once: true}); 0"));
    int nudge = 0;
    ASSERT_TRUE(waitFor([&] {
        QTest::mouseMove(target, at + QPoint(nudge++ % 2, 0));
        return browser.executeJavaScriptSync(u("window.__sawMove")).text == u("true");
    }));
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    WaitUnit::waitMs(20);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
}

class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    QUrl at(const QString& path) const { return QUrl(server.baseUrl() + path); }

    // Loads a page and waits until it is there.
    void load(WebBrowser& browser, CompletionLog& log, const QString& path)
    {
        const quint64 serial = browser.navigate(at(path));
        ASSERT_NE(serial, 0u) << browser.lastError().toStdString();
        const Completion done = log.waitFor(serial);
        ASSERT_TRUE(done.ok) << path.toStdString();
    }

    // "/login" sets the cookie session=abc123, "/echo" answers any request. Shared profiles outlive
    // a test's browsers; closed connections let the server stop at once.
    void routeLoginAndEcho()
    {
        const auto closing = [](const QByteArray& body) {
            FixtureResponse r = FixtureResponse::text(body);
            r.headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
            return r;
        };
        server.route(u("GET"), u("/login"), [closing](const FixtureRequest&) {
            FixtureResponse r = closing("<html><body>signed in</body></html>");
            r.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=abc123; Path=/")));
            return r;
        });
        server.route(u("GET"), u("/echo"),
                     [closing](const FixtureRequest&) { return closing("<html><body>echo</body></html>"); });
    }

    FixtureServer server;
};

TEST_F(WebBrowserTest, LoadsAPageAndReadsItsDataAndLiveSource)
{
    WebBrowser browser;
    CompletionLog log(browser);
    const quint64 serial = browser.navigate(at(u("/browser/page-data.html")));
    ASSERT_GT(serial, 0u);
    const Completion done = log.waitFor(serial);
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(done.url, at(u("/browser/page-data.html")));
    EXPECT_EQ(browser.url(), at(u("/browser/page-data.html")));
    EXPECT_TRUE(browser.isNavigationFinished(serial));
    EXPECT_EQ(log.count(serial), 1);

    const WebBrowser::ScriptResult data = browser.executeJavaScriptSync(u("JSON.stringify(window.pageData)"));
    EXPECT_TRUE(data.ok);
    EXPECT_EQ(data.text, QStringLiteral(R"({"title":"Café <b>","ids":[1,2],"price":12.5})"));

    // The page writes a paragraph after its load; the source is the live document, not the file.
    QString source;
    EXPECT_TRUE(waitFor(
        [&] {
            source = browser.pageSource().text;
            return source.contains(u("inserted after load"));
        },
        kWaitMs));
    EXPECT_TRUE(source.startsWith(u("<html>"))) << source.left(40).toStdString();
    EXPECT_TRUE(source.contains(u("<h1>Fixture page</h1>")));
}

TEST_F(WebBrowserTest, ScriptResultsComeBackAsText)
{
    WebBrowser browser;
    CompletionLog log(browser);
    const quint64 serial = browser.loadHtml(u("<p>x</p><script>var shared = {n: 7};</script>"));
    ASSERT_GT(serial, 0u);
    EXPECT_TRUE(log.waitFor(serial).ok);

    const struct {
        const char* script;
        const char* text;
    } cases[] = {
        {"'plain'", "plain"},
        {"'<p>\\n\"quoted\"\\t\\u003C</p>'", "<p>\n\"quoted\"\t<</p>"}, // no escapes added
        {"shared.n * 6", "42"},
        {"0.5 + 0.25", "0.75"},
        {"-3", "-3"},
        {"1 < 2", "true"},
        {"null", ""},
        {"undefined", ""},
        {"({a: 1, b: 'x', c: [true, null]})", R"({"a":1,"b":"x","c":[true,null]})"},
        {"[1, 'two']", R"([1,"two"])"},
        {"JSON.stringify({k: 'v'})", R"({"k":"v"})"},
        {"throw new Error('broken')", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const WebBrowser::ScriptResult r = browser.executeJavaScriptSync(u(c.script));
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.text, u(c.text));
    }

    // A script that outlasts its time-out gives an empty, failed result; its late answer is dropped.
    const WebBrowser::ScriptResult late =
        browser.executeJavaScriptSync(u("var t = Date.now(); while (Date.now() - t < 1000) {} 'late'"), 30);
    EXPECT_FALSE(late.ok);
    EXPECT_TRUE(late.text.isEmpty());
    EXPECT_FALSE(late.error.isEmpty());
    EXPECT_EQ(browser.executeJavaScriptSync(u("'after'")).text, u("after"));

    // A browser closed while a script is awaited: the wait ends, nothing touches the browser.
    auto* doomed = new WebBrowser;
    QTimer::singleShot(30, doomed, [doomed] { doomed->deleteLater(); });
    const WebBrowser::ScriptResult closed =
        doomed->executeJavaScriptSync(u("var u = Date.now(); while (Date.now() - u < 1000) {} 'never'"));
    EXPECT_FALSE(closed.ok);
    EXPECT_TRUE(closed.text.isEmpty());

    QString async;
    browser.executeJavaScript(u("document.querySelector('p').textContent + shared.n"),
                              [&](const QString& text) { async = text; });
    EXPECT_TRUE(waitFor([&] { return !async.isEmpty(); }));
    EXPECT_EQ(async, u("x7"));
}

TEST_F(WebBrowserTest, SendsTheUserAgentItWasGiven)
{
    WebBrowser browser;
    CompletionLog log(browser);
    const QString agent = u("Mozilla/5.0 (PelorinTest) Fixture/1.0");
    browser.setUserAgent(agent);
    EXPECT_EQ(browser.userAgent(), agent);
    load(browser, log, u("/browser/second.html"));
    const QList<FixtureRequest> got = server.requestsTo(u("/browser/second.html"));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got.first().header(u("User-Agent")), agent);
    EXPECT_EQ(browser.executeJavaScriptSync(u("navigator.userAgent")).text, agent);
}

TEST_F(WebBrowserTest, OpensOnlyWebAddresses)
{
    WebBrowser browser;
    CompletionLog log(browser);
    load(browser, log, u("/browser/page-data.html"));
    const QUrl page = browser.url();

    for (const char* address :
         {"file:///etc/passwd", "javascript:document.title='x'", "data:text/html,<p>x</p>",
          "ftp://127.0.0.1/x", "qrc:/index.html", "http://", "", "pelorin-app://open"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(browser.navigate(QUrl(u(address))), 0u);
        EXPECT_FALSE(browser.lastError().isEmpty());
    }
    EXPECT_EQ(browser.loadHtml(u("<p>x</p>"), QUrl(u("file:///tmp/"))), 0u);

    // Links of the page to local files or other programs are not followed, even on a real click.
    LaunchCatcher catcher;
    QDesktopServices::setUrlHandler(u("pelorin-app"), &catcher, "open");
    QList<QUrl> refused;
    QObject::connect(&browser, &WebBrowser::navigationRefused, &browser,
                     [&](const QUrl& url) { refused.append(url); });
    clickElement(browser, u("applink"));
    EXPECT_TRUE(waitFor([&] { return !refused.isEmpty(); }));
    EXPECT_EQ(refused.value(0).scheme(), u("pelorin-app"));
    clickElement(browser, u("file"));
    EXPECT_EQ(browser.executeJavaScriptSync(u("'still here'")).text, u("still here"));
    EXPECT_EQ(browser.url(), page);
    EXPECT_TRUE(catcher.opened.isEmpty());
    QDesktopServices::unsetUrlHandler(u("pelorin-app"));

    const quint64 blank = browser.navigate(QUrl(u("about:blank")));
    ASSERT_GT(blank, 0u);
    EXPECT_TRUE(log.waitFor(blank).ok);
    EXPECT_EQ(browser.url(), QUrl(u("about:blank")));
}

TEST_F(WebBrowserTest, BeforeNavigateMayCancel)
{
    WebBrowser browser;
    CompletionLog log(browser);
    QList<QUrl> asked;
    QObject::connect(&browser, &WebBrowser::beforeNavigate, &browser, [&](const QUrl& url, bool& cancel) {
        asked.append(url);
        cancel = url.path().contains(u("blocked"));
    });
    load(browser, log, u("/browser/page-data.html"));
    const QUrl page = at(u("/browser/page-data.html"));
    EXPECT_EQ(asked, QList<QUrl>{page});

    // A link the handler cancels is not followed.
    browser.executeJavaScriptSync(u("document.getElementById('blocked').click()"));
    EXPECT_TRUE(waitFor([&] { return asked.size() == 2; }));
    EXPECT_EQ(asked.value(1), at(u("/browser/blocked.html")));

    // A navigation the program asked for and the handler cancelled ends as failed.
    const quint64 cancelled = browser.navigate(at(u("/browser/blocked.html")));
    ASSERT_GT(cancelled, 0u);
    EXPECT_FALSE(log.waitFor(cancelled).ok);

    // A link the handler lets through loads, under a serial of its own.
    const qsizetype before = log.all().size();
    browser.executeJavaScriptSync(u("document.getElementById('second').click()"));
    EXPECT_TRUE(waitFor([&] { return log.all().size() > before; }));
    const Completion link = log.all().last();
    EXPECT_TRUE(link.ok);
    EXPECT_EQ(link.url, at(u("/browser/second.html")));
    EXPECT_GT(link.serial, cancelled);

    EXPECT_TRUE(server.requestsTo(u("/browser/blocked.html")).isEmpty());
    EXPECT_EQ(browser.url(), at(u("/browser/second.html")));
}

TEST_F(WebBrowserTest, ALateLoadIsNeverTakenForTheNextPage)
{
    // Each slow answer waits for the test to let it go (half a minute at most, so a failing test
    // still ends).
    std::atomic<bool> slowAnswered{false};
    std::atomic<int> slowAsked{0};
    const std::shared_ptr<FixtureGate> slowGates[] = {std::make_shared<FixtureGate>(),
                                                      std::make_shared<FixtureGate>()};
    server.route(u("GET"), u("/slow"), [&](const FixtureRequest&) {
        const FixtureGate& gate = *slowGates[std::min(slowAsked++, 1)];
        for (int turn = 0; turn < 6000 && !gate.isOpen(); ++turn)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        slowAnswered = true;
        return FixtureResponse::text("<html><body>slow page</body></html>");
    });
    WebBrowser browser;
    CompletionLog log(browser);

    // The slow page is on the wire when the next page is asked for.
    const quint64 slow = browser.navigate(at(u("/slow")));
    ASSERT_TRUE(waitFor([&] { return !server.requestsTo(u("/slow")).isEmpty(); }));
    const quint64 next = browser.navigate(at(u("/browser/second.html")));
    ASSERT_GT(next, slow);
    const Completion done = log.waitFor(next);
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(done.url, at(u("/browser/second.html")));
    const Completion replaced = log.waitFor(slow);
    EXPECT_FALSE(replaced.ok);
    EXPECT_EQ(replaced.url, at(u("/slow")));

    // Nothing more arrives once the slow answer came in.
    slowGates[0]->open();
    EXPECT_TRUE(waitFor([&] { return slowAnswered.load(); }));
    WaitUnit::waitMs(100);
    EXPECT_EQ(log.all().size(), 2);
    EXPECT_EQ(browser.executeJavaScriptSync(u("document.body.innerText")).text, u("second page"));

    // Two requests in a row: the first never starts.
    const quint64 first = browser.navigate(at(u("/browser/page-data.html")));
    const quint64 second = browser.navigate(at(u("/browser/blocked.html")));
    EXPECT_TRUE(log.waitFor(second).ok);
    EXPECT_FALSE(log.waitFor(first).ok);
    EXPECT_EQ(log.of(second)->url, at(u("/browser/blocked.html")));

    // Only the fragment changes: the engine reports no load, the serial still ends.
    const quint64 fragment = browser.navigate(at(u("/browser/blocked.html#part")));
    EXPECT_TRUE(log.waitFor(fragment).ok);

    // Stopping a load ends its serial.
    slowAnswered = false;
    const quint64 stopped = browser.navigate(at(u("/slow")));
    ASSERT_TRUE(waitFor([&] { return server.requestsTo(u("/slow")).size() == 2; }));
    browser.stop();
    EXPECT_FALSE(log.waitFor(stopped).ok);
    slowGates[1]->open();
    EXPECT_TRUE(waitFor([&] { return slowAnswered.load(); }));
    for (const Completion& c : log.all())
        EXPECT_EQ(log.count(c.serial), 1) << "serial " << c.serial;
}

TEST_F(WebBrowserTest, ANavigationRightAfterAnHtmlTextLoadsItsPage)
{
    // The address is asked for at once or a few milliseconds later, while the engine may still
    // commit the HTML text: the page must load, the browser must say so, and neither the text's
    // late finish nor an error page of the engine may pass for the page.
    WebBrowser browser;
    CompletionLog log(browser);
    const auto text = [&](const char* script) {
        return browser.executeJavaScriptSync(u(script)).text.toStdString();
    };
    const auto str = [](const QUrl& url) { return url.toString().toStdString(); };
    QUrl page;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // The same page again (the engine keeps its address) or a new one.
        page = at(round % 3 == 2 ? u("/browser/second.html?round=%1").arg(round) : u("/browser/second.html"));
        const quint64 html =
            browser.loadHtml(round % 2 ? QString() : u("<html><body>text %1</body></html>").arg(round));
        ASSERT_GT(html, 0u);
        QElapsedTimer spin;
        spin.start();
        while (spin.elapsed() < round % 15)
            QCoreApplication::processEvents();
        const quint64 next = browser.navigate(page);
        ASSERT_GT(next, html);
        const Completion done = log.waitFor(next);
        EXPECT_TRUE(done.ok);
        EXPECT_EQ(str(done.url), str(page));
        EXPECT_EQ(str(browser.url()), str(page));
        EXPECT_EQ(text("document.URL"), str(page));
        EXPECT_EQ(text("document.body ? document.body.innerText : ''"), "second page");
        EXPECT_EQ(str(log.waitFor(html).url), "about:blank");
        if (::testing::Test::HasFailure())
            break;
    }
    WaitUnit::waitMs(50);
    for (const Completion& c : log.all())
        EXPECT_EQ(log.count(c.serial), 1) << "serial " << c.serial;
    EXPECT_EQ(str(log.all().last().url), str(page));
}

TEST_F(WebBrowserTest, CacheClearingAndHistory)
{
    server.route(u("GET"), u("/cached"), [](const FixtureRequest&) {
        FixtureResponse r = FixtureResponse::text("<html><body>cached</body></html>");
        r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=600")));
        return r;
    });
    const auto fetches = [&] { return server.requestsTo(u("/cached")).size(); };
    WebBrowser browser;
    CompletionLog log(browser);
    EXPECT_FALSE(browser.autoClearCache());
    load(browser, log, u("/cached"));
    load(browser, log, u("/browser/second.html"));
    load(browser, log, u("/cached"));
    EXPECT_EQ(fetches(), 1); // from the cache

    browser.setAutoClearCache(true);
    load(browser, log, u("/browser/second.html"));
    load(browser, log, u("/cached"));
    EXPECT_EQ(fetches(), 2);

    // Moves through the history end with completions of their own.
    const auto waitForNext = [&](const QString& path) {
        const qsizetype before = log.all().size();
        EXPECT_TRUE(waitFor([&] { return log.all().size() > before; }));
        EXPECT_EQ(log.all().last().url, at(path));
        EXPECT_TRUE(log.all().last().ok);
    };
    browser.goBack();
    waitForNext(u("/browser/second.html"));
    browser.goForward();
    waitForNext(u("/cached"));
    browser.reload();
    waitForNext(u("/cached"));
}

TEST_F(WebBrowserTest, NeverAcceptsAnUntrustedCertificate)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    QSslConfiguration tlsConfig = QSslConfiguration::defaultConfiguration();
    tlsConfig.setLocalCertificate(
        QSslCertificate(FixtureServer::readFixture(u("browser/untrusted-selfsigned.pem"))));
    tlsConfig.setPrivateKey(
        QSslKey(FixtureServer::readFixture(u("browser/untrusted-selfsigned.key")), QSsl::Rsa));
    QSslServer tls;
    tls.setSslConfiguration(tlsConfig);
    ASSERT_TRUE(tls.listen(QHostAddress::LocalHost));
    int handshakes = 0;
    QByteArray received;
    QObject::connect(&tls, &QSslServer::startedEncryptionHandshake, &tls, [&] { ++handshakes; });
    QObject::connect(&tls, &QTcpServer::pendingConnectionAvailable, &tls, [&] {
        while (QTcpSocket* socket = tls.nextPendingConnection()) {
            QObject::connect(socket, &QIODevice::readyRead, socket, [&, socket] {
                received += socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 20\r\n"
                              "Connection: close\r\n\r\n<p>secret page</p>\n\n");
                socket->disconnectFromHost();
            });
        }
    });

    WebBrowser browser;
    CompletionLog log(browser);
    const quint64 serial = browser.navigate(QUrl(u("https://127.0.0.1:%1/").arg(tls.serverPort())));
    ASSERT_GT(serial, 0u);
    EXPECT_FALSE(log.waitFor(serial).ok);
    EXPECT_GT(handshakes, 0);
    EXPECT_TRUE(received.isEmpty()) << received.toStdString();
    EXPECT_FALSE(browser.pageSource().text.contains(u("secret page")));
}

TEST_F(WebBrowserTest, BrowsersOfOneProfileNameShareCookies)
{
    routeLoginAndEcho();
    const auto cookieOfLastEcho = [&] {
        const QList<FixtureRequest> got = server.requestsTo(u("/echo"));
        return got.isEmpty() ? u("(none)") : got.last().header(u("Cookie"));
    };
    const QString profile = u("login-test");

    WebBrowser login(nullptr, profile);
    CompletionLog loginLog(login);
    load(login, loginLog, u("/login"));

    WebBrowser same(nullptr, profile);
    CompletionLog sameLog(same);
    load(same, sameLog, u("/echo"));
    EXPECT_EQ(cookieOfLastEcho(), u("session=abc123"));

    WebBrowser other;
    CompletionLog otherLog(other);
    load(other, otherLog, u("/echo"));
    EXPECT_EQ(cookieOfLastEcho(), QString());

    // Clearing the cache keeps the cookies, and a load asked for at once still finishes.
    login.clearCache();
    load(same, sameLog, u("/echo?after-clear"));
    EXPECT_EQ(cookieOfLastEcho(), u("session=abc123"));

    login.clearCookies();
    EXPECT_TRUE(waitFor([&] { return same.executeJavaScriptSync(u("document.cookie")).text.isEmpty(); }));
    load(same, sameLog, u("/echo?again"));
    EXPECT_EQ(cookieOfLastEcho(), QString());
}

TEST_F(WebBrowserTest, CookiesOutlastEveryCacheClearBeforeANavigation)
{
    routeLoginAndEcho();

    WebBrowser browser(nullptr, u("clear-rounds"));
    CompletionLog log(browser);
    load(browser, log, u("/login"));
    // Each navigation clears the cache first; the engine rebuilds its cookie store each time.
    browser.setAutoClearCache(true);
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE(round);
        load(browser, log, u("/echo?round=") + QString::number(round));
        const QList<FixtureRequest> got = server.requestsTo(u("/echo"));
        ASSERT_FALSE(got.isEmpty());
        EXPECT_EQ(got.last().header(u("Cookie")), u("session=abc123"));
    }
    EXPECT_EQ(browser.executeJavaScriptSync(u("document.cookie")).text, u("session=abc123"));
}
} // namespace

#include "WebBrowserTest.moc"
