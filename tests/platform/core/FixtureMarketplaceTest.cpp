// The fixture marketplace answers every route the way the tests of the engines rely on.
#include "support/FixtureMarketplace.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {
// Holds what a finished request left behind: status 0 when no HTTP status came back, the body as
// received, and every response header pair in arrival order.
struct Reply {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // Looks a header up case-insensitively and returns the first match, or an empty array when the
    // answer lacks it, so tests compare values without checking presence first.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [k, v] : headers)
            if (k.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }
};

// One request, waited for in a nested loop; redirects are not followed.
Reply fetch(QNetworkAccessManager& nam, const QString& url,
            const QList<QPair<QByteArray, QByteArray>>& headers = {}, const QByteArray* form = nullptr)
{
    QNetworkRequest request{QUrl(url)};
    // Manual redirects leave 301 and 302 answers as they are, so tests can read their status and
    // Location instead of landing on the target page.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [k, v] : headers)
        request.setRawHeader(k, v);
    // A form body also gets the URL-encoded content type, as a submitted login or solve form
    // would.
    if (form)
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
    // The pointer picks the verb: with one the request is a POST, without one a GET, so a pointer
    // to an empty array still posts.
    QNetworkReply* reply = form ? nam.post(request, *form) : nam.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit); // a local answer: ends on finished()
    loop.exec();
    Reply r;
    // The status attribute is absent when no answer came in time, and toInt then gives 0.
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.headers = reply->rawHeaderPairs();
    // The reply belongs to the manager; deleteLater frees it once control is back in an event
    // loop, after its data has been copied out.
    reply->deleteLater();
    return r;
}

// Each test gets a freshly started marketplace and one manager whose default cookie jar carries
// cookies from answer to answer, which the captcha and login tests rely on; a second manager
// stands for a browser without those cookies.
class FixtureMarketplaceTest : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test when the server cannot start, so no check runs against a dead
    // port.
    void SetUp() override { ASSERT_TRUE(market.start()); }
    QString url(const QString& path) const { return market.baseUrl() + path; }
    Reply get(const QString& path, const QList<QPair<QByteArray, QByteArray>>& headers = {})
    {
        return fetch(nam, url(path), headers);
    }

    FixtureMarketplace market;
    QNetworkAccessManager nam;
};

// The path ends with the page parameter, so each test appends only the page number.
const QString kSearch =
    QStringLiteral("/w/wholesale-.html?g=y&SearchText=phone+case&sortType=total_tranpro_desc&page=");
// The product id is the last parameter and is appended per request, including ids that are not
// numbers.
const QString kReviews =
    QStringLiteral("/pc/searchEvaluation.do?lang=en_US&country=US&page=1&pageSize=1&filter=all"
                   "&sort=complex_default&productId=");
// The offset parameter comes last; tests append 0 for the first answer page, 26 for the next and
// 51 for one past the results.
const QString kWebSearch =
    QStringLiteral("/search?q=site%3Aaliexpress.com%2Fitem%2F%20phone%20case&count=25&rdr=1"
                   "&rdrig=ABCDEFGHIJKLMNOPQRSTUVWXYZ012345&first=");
} // namespace

TEST_F(FixtureMarketplaceTest, DefaultRoutesAnswerWithTheirPages)
{
    struct Case {
        QString path;
        int status;
        QByteArray marker;
    };
    // Each route is checked by its status and one marker from its body; an empty marker is found
    // in any body, so the 301 row checks only the status.
    const QList<Case> cases = {
        {kSearch + QStringLiteral("1"), 200, "window._dida_config_={\"_init_data_\""},
        {kSearch + QStringLiteral("3"), 200, "\"productId\":\"1005006123456794\""},
        {kSearch + QStringLiteral("4"), 200, "\"totalResults\":0"},
        {QStringLiteral(
             "/w/wholesale-Blouses-%26-Shirts.html?g=y&sortType=total_tranpro_desc&CatId=200001648&page=2"),
         200, "\"pageInfo\":{\"page\":2"},
        {QStringLiteral("/item/1005006123456789.html"), 200,
         "<h1 data-pl=\"product-title\" data-tticheck=\"true\">Phone Case for iPhone 15</h1>"},
        {QStringLiteral("/item/1005000000000000.html"), 200, "Sorry, we can't find that page"},
        {QStringLiteral("/item/1005006123456798.html"), 200, "class=\"not-found--desc--"},
        {QStringLiteral("/i/1005006123456789.html"), 301, ""},
        {kReviews + QStringLiteral("1005006123456789"), 200, "\"evarageStar\":4.8"},
        {kReviews + QStringLiteral("not-given"), 200, "\"evaViewList\":[]"},
        {kReviews + QStringLiteral("1005006100000005"), 500, "500 Internal Server Error"},
        {kWebSearch + QStringLiteral("0"), 200, "<li class=\"b_algo\""},
        {kWebSearch + QStringLiteral("51"), 200, "There are no results for"},
        {QStringLiteral("/all-wholesale-products.html"), 200, "<div class=\"cg-main\">"},
        {QStringLiteral("/"), 200, "More to love"},
        {QStringLiteral("/login.html"), 200, "id=\"expressBuyerLogin\""},
        {QStringLiteral("/_____tmd_____/punish?x5secdata=a"), 200, "/_____tmd_____/punish?x5secdata="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Reply r = get(c.path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.body.contains(c.marker));
    }
    // The short item path redirects to the full one by a relative Location, which the manual
    // redirect policy leaves readable.
    EXPECT_EQ(get(QStringLiteral("/i/1005006123456789.html")).header("Location"),
              "/item/1005006123456789.html");

    // By default the not-ready product's page lacks the title element; once a title delay is set,
    // the page carries that delay in its script.
    const QString notReady =
        QStringLiteral("/item/") + FixtureMarketplace::kNotReadyId + QStringLiteral(".html");
    EXPECT_FALSE(get(notReady).body.contains("data-pl=\"product-title\""));
    market.setNotReadyTitleDelay(900);
    EXPECT_TRUE(get(notReady).body.contains("var titleDelayMs=900;"));
}

TEST_F(FixtureMarketplaceTest, PictureHostPathsAnswerWithSmallPictures)
{
    // A plain picture name and one with a size suffix and a second extension both answer with a
    // JPEG that QImage can decode.
    for (const char* path : {"/kf/S8a1f0c2e4b6d8f0a1c3e5b7d9f1a3c5eQ.jpg", "/kf/b.jpg_350x350.jpg_.avif"}) {
        SCOPED_TRACE(path);
        const Reply r = get(QString::fromLatin1(path));
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.header("Content-Type"), "image/jpeg");
        EXPECT_FALSE(QImage::fromData(r.body).isNull());
    }
}

TEST_F(FixtureMarketplaceTest, EveryListedProductHasItsPageAndReviews)
{
    // Static, so the pattern is compiled once; it captures the digits of every quoted productId in
    // a listing page.
    static const QRegularExpression idPattern(QStringLiteral("\"productId\":\"([0-9]+)\""));
    QSet<QString> ids;
    // Three search pages and four category pages; the two hoodie categories share one product,
    // which the set counts once.
    const QStringList lists = {
        kSearch + QStringLiteral("1"),
        kSearch + QStringLiteral("2"),
        kSearch + QStringLiteral("3"),
        QStringLiteral("/w/wholesale-Hoodies-%26-Sweatshirts.html?g=y&CatId=100003141&page=1"),
        QStringLiteral("/w/wholesale-Hoodies-%26-Sweatshirts.html?g=y&CatId=100003084&page=1"),
        QStringLiteral("/w/wholesale-Blouses-%26-Shirts.html?g=y&CatId=200001648&page=1"),
        QStringLiteral("/w/wholesale-Blouses-%26-Shirts.html?g=y&CatId=200001648&page=2")};
    for (const QString& list : lists) {
        const QString page = QString::fromUtf8(get(list).body);
        for (const auto& m : idPattern.globalMatch(page))
            ids.insert(m.captured(1));
    }
    EXPECT_EQ(ids.size(), 48); // 26 phone cases, 11 blouses, 11 hoodies (one in both lists)
    for (const QString& id : ids) {
        SCOPED_TRACE(id.toStdString());
        // Every collected id must open an item page that names the id in an escaped link
        // parameter, and a review answer with the statistics object.
        EXPECT_TRUE(
            get(QStringLiteral("/item/%1.html").arg(id))
                .body.contains((QStringLiteral("productId=") + id + QStringLiteral("&amp;")).toUtf8()));
        EXPECT_TRUE(get(kReviews + id).body.contains("\"productEvaluationStatistic\":{"));
    }
}

TEST_F(FixtureMarketplaceTest, SearchPagesFollowTheTestsListAndQueriesAreRecorded)
{
    // Page 1 now comes from the single file given, a page past the list gets the end page, and
    // page 2 is replaced by a text answer delayed by 30 ms.
    market.setSearchPages({QStringLiteral("search/odd-items.html")});
    market.setSearchEndPage(QStringLiteral("search/no-root.html"));
    FixtureResponse slow = FixtureResponse::text("late");
    slow.delayMs = 30;
    market.setSearchPageResponse(2, slow);
    EXPECT_TRUE(get(kSearch + QStringLiteral("1")).body.contains("\"images\":{\"imgUrl\""));
    EXPECT_EQ(get(kSearch + QStringLiteral("2")).body, "late");
    EXPECT_TRUE(get(kSearch + QStringLiteral("3")).body.contains("\"pcTopBar\""));
    // Requests are recorded in arrival order; param() gives the decoded value, with the plus
    // turned into a space, while target keeps the query as sent.
    const QList<FixtureRequest> asked = market.searchRequests();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(2).param(QStringLiteral("page")), QStringLiteral("3"));
    EXPECT_EQ(asked.at(0).param(QStringLiteral("SearchText")), QStringLiteral("phone case"));
    EXPECT_TRUE(asked.at(0).target.contains(QLatin1String("SearchText=phone+case")));

    // reset() drops the list, the end page and the replaced answer, so page 2 is the default
    // listing again.
    market.reset();
    EXPECT_TRUE(get(kSearch + QStringLiteral("2")).body.contains("\"page\":2"));
}

TEST_F(FixtureMarketplaceTest, ReviewAnswersAreCompressedWhenAskedAndCanBeReplaced)
{
    // Naming gzip explicitly stops the client from decoding, so the compressed body arrives raw
    // and starts with the two gzip magic bytes.
    const Reply raw =
        get(kReviews + FixtureMarketplace::kMainProductId, {{"Accept-Encoding", "deflate, gzip, identity"}});
    EXPECT_EQ(raw.header("Content-Encoding"), "gzip");
    EXPECT_TRUE(raw.body.startsWith("\x1f\x8b"));
    // Without a header of its own, the client announces gzip itself and decodes the answer.
    EXPECT_TRUE(get(kReviews + FixtureMarketplace::kMainProductId).body.startsWith("{\"code\":200"));

    EXPECT_TRUE(
        get(kReviews + FixtureMarketplace::kReviewStringsId).body.contains("\"evarageStar\":\"4.8\""));
    EXPECT_EQ(get(kReviews + FixtureMarketplace::kReviewDataEmptyId).body, "{\"data\":{}}");
    // A replaced answer wins over the default for that id from then on.
    market.setReviewAnswer(FixtureMarketplace::kMainProductId,
                           market.fileResponse(QStringLiteral("reviews/array.json")));
    EXPECT_EQ(get(kReviews + FixtureMarketplace::kMainProductId).body, "[]");
    // Five review requests were made above, and each is recorded whatever answer it got.
    EXPECT_EQ(market.reviewRequests().size(), 5);
}

TEST_F(FixtureMarketplaceTest, QueuedWebSearchAnswersComeFirst)
{
    // A queued answer is served once, to the next web search request; the second request at offset
    // 0 gets the default first page again.
    market.queueWebSearchAnswer(market.fileResponse(QStringLiteral("websearch/no-results.html")));
    EXPECT_TRUE(get(kWebSearch + QStringLiteral("0")).body.contains("There are no results for"));
    const Reply second = get(kWebSearch + QStringLiteral("0"));
    EXPECT_TRUE(second.body.contains("https://es.aliexpress.com/item/1005006123456790.html"));
    EXPECT_TRUE(get(kWebSearch + QStringLiteral("26")).body.contains("/item/1005006123456793.html"));
    EXPECT_EQ(market.webSearchRequests().size(), 3);
}

TEST_F(FixtureMarketplaceTest, CaptchaStaysUntilSolvedWithTheSameCookies)
{
    const QString item =
        QStringLiteral("/item/") + FixtureMarketplace::kMainProductId + QStringLiteral(".html");
    // kUntilSolved keeps the captcha on every page load, item and search alike, until a solve is
    // posted.
    market.setCaptchaOnNextLoads(FixtureMarketplace::kUntilSolved);
    EXPECT_TRUE(get(item).body.contains("class=\"J_MIDDLEWARE_FRAME_WIDGET\" style=\"display: block;"));
    EXPECT_TRUE(get(kSearch + QStringLiteral("1")).body.contains("J_MIDDLEWARE_FRAME_WIDGET"));

    const QByteArray none;
    // Posting an empty body to /solve answers with a cookie and counts one solve; the same manager
    // then sends that cookie and sees the product page, while a manager without it still meets the
    // captcha.
    const Reply solved = fetch(nam, url(QStringLiteral("/solve")), {}, &none);
    EXPECT_TRUE(solved.header("Set-Cookie").startsWith("x5sec="));
    EXPECT_EQ(market.solveCount(), 1);
    EXPECT_TRUE(get(item).body.contains("data-pl=\"product-title\""));
    QNetworkAccessManager otherBrowser;
    EXPECT_TRUE(fetch(otherBrowser, url(item)).body.contains("J_MIDDLEWARE_FRAME_WIDGET"));

    // A new check is not passed by the old cookie; a counted one ends by itself.
    market.setCaptchaOnNextLoads(1, FixtureMarketplace::Captcha::Dialog);
    // A count of 1 in dialog form: the first load shows the dialog even with the solved cookie,
    // and the second load is the product page again.
    EXPECT_TRUE(get(item).body.contains("<div class=\"baxia-dialog auto\" style=\"display:block;\">"));
    EXPECT_TRUE(get(item).body.contains("data-pl=\"product-title\""));
    // Four captchas in all: the item and search loads before solving, the other manager's load,
    // and the dialog.
    EXPECT_EQ(market.captchasShown(), 4);
}

TEST_F(FixtureMarketplaceTest, CaptchaOnOneSearchPageOnly)
{
    // Only page 2 carries the captcha, showing it does not use it up, and clearCaptcha lifts it.
    market.setCaptchaOnSearchPage(2);
    EXPECT_FALSE(get(kSearch + QStringLiteral("1")).body.contains("J_MIDDLEWARE_FRAME_WIDGET"));
    EXPECT_TRUE(get(kSearch + QStringLiteral("2")).body.contains("J_MIDDLEWARE_FRAME_WIDGET"));
    EXPECT_TRUE(get(kSearch + QStringLiteral("2")).body.contains("J_MIDDLEWARE_FRAME_WIDGET"));
    market.clearCaptcha();
    EXPECT_TRUE(get(kSearch + QStringLiteral("2")).body.contains("window._dida_config_"));
}

TEST_F(FixtureMarketplaceTest, PunishRedirectNamesTheAskedPage)
{
    const QString item =
        QStringLiteral("/item/") + FixtureMarketplace::kNoReviewsId + QStringLiteral(".html");
    // One load is sent to the punish page by a 302 whose Location carries the whole asked URL,
    // query included, in its x5referer parameter.
    market.setPunishOnNextLoads(1, false);
    const Reply r = get(item + QStringLiteral("?spm=x"));
    EXPECT_EQ(r.status, 302);
    // The Location is a path, so url() prepends the base before the path and the decoded query are
    // compared.
    const QUrl punish(url(QString::fromLatin1(r.header("Location"))));
    EXPECT_EQ(punish.path(), QStringLiteral("/_____tmd_____/punish"));
    EXPECT_EQ(QUrlQuery(punish).queryItemValue(QStringLiteral("x5referer"), QUrl::FullyDecoded),
              url(item + QStringLiteral("?spm=x")));
    // The punish page is fetched by path and query alone and shows no captcha widget; its count of
    // one is used up, so the item loads normally afterwards.
    const QByteArray page = get(punish.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority)).body;
    EXPECT_TRUE(page.contains("/punish?"));
    EXPECT_FALSE(page.contains("J_MIDDLEWARE_FRAME_WIDGET"));
    EXPECT_EQ(get(item).status, 200);
}

TEST_F(FixtureMarketplaceTest, LoginWallLiftsForTheLoginCookieOnEveryHostName)
{
    const QString item =
        QStringLiteral("/item/") + FixtureMarketplace::kMainProductId + QStringLiteral(".html");
    // SlideToVerify replaces the item page with a slider; BuyerLogin shows the login form on other
    // pages too.
    market.setLoginWall(FixtureMarketplace::LoginWall::SlideToVerify);
    EXPECT_TRUE(get(item).body.contains("Please slide to verify"));
    market.setLoginWall(FixtureMarketplace::LoginWall::BuyerLogin);
    EXPECT_TRUE(
        get(QStringLiteral("/all-wholesale-products.html")).body.contains("id=\"expressBuyerLogin\""));

    // Signing in on the login host's own name: the cookie is carried over to the page's host.
    const QString loginHost = QStringLiteral("http://localhost:%1").arg(market.port());
    EXPECT_TRUE(
        fetch(nam, loginHost + QStringLiteral("/")).body.contains("<title>Sign in | AliExpress</title>"));
    const QByteArray form = "return=&loginId=buyer%40example.com&password=x";
    const Reply submitted = fetch(nam, loginHost + QStringLiteral("/login/submit"), {}, &form);
    // The submit answers 302, and the server keeps the posted form byte for byte.
    EXPECT_EQ(submitted.status, 302);
    EXPECT_EQ(market.server().requestsTo(QStringLiteral("/login/submit")).value(0).body, form);
    // The hop goes to the market's own host name and from there redirects to its root; after that
    // the item page shows, so the login now holds for that name.
    const QUrl hop(QString::fromLatin1(submitted.header("Location")));
    EXPECT_EQ(hop.authority(), QUrl(market.baseUrl()).authority());
    EXPECT_EQ(fetch(nam, hop.toString()).header("Location"),
              "http://127.0.0.1:" + QByteArray::number(market.port()) + "/");
    EXPECT_TRUE(get(item).body.contains("data-pl=\"product-title\""));
    // One login is counted for the whole exchange.
    EXPECT_EQ(market.loginCount(), 1);

    QNetworkAccessManager otherBrowser;
    // A manager without the cookie still meets the wall.
    EXPECT_TRUE(fetch(otherBrowser, url(item)).body.contains("expressBuyerLogin"));
}

TEST(FixtureMarketplaceStop, AHangingAnswerDoesNotHoldUpStopping)
{
    FixtureMarketplace market;
    ASSERT_TRUE(market.start());
    QNetworkAccessManager nam;
    QNetworkReply* reply =
        nam.get(QNetworkRequest(QUrl(market.baseUrl() + QStringLiteral("/hang/banner.jpg"))));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !market.server().requestsTo(QStringLiteral("/hang/banner.jpg")).isEmpty(); }, 30000));
    // The answer is held until the server stops; a stop that waited for it would never end.
    QElapsedTimer timer;
    timer.start();
    market.stop();
    // Stop must end well inside the 30 seconds, and the reply must not count as finished without
    // an error.
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_FALSE(reply->isFinished() && reply->error() == QNetworkReply::NoError);
    delete reply;
}
