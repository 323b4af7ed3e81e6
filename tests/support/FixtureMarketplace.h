#pragma once

#include "support/FixtureServer.h"

#include <QStringList>

#include <memory>
#include <mutex>

// A small marketplace on one FixtureServer (127.0.0.1, free port), answering from the files in
// tests/fixtures/marketplace (its README.md says which file shows what):
//   GET  /w/wholesale-*.html          search pages by "page"; best-seller pages by "CatId" and "page"
//   GET  /item/<id>.html              product pages by id; an unknown id gets the not-found page
//   GET  /i/<id>.html                 moved permanently to /item/<id>.html
//   GET  /pc/searchEvaluation.do      the review service's answer by "productId" (and "page")
//   GET  /display/productEvaluation.htm  review HTML pages by "productId" and "page": the file
//                                     reviewpages/<id>-p<page>.html, else the end page
//                                     ("no-feedback"); the login wall applies
//   GET  /r/*                         review pictures (a small JPEG); /r/broken* answers 404
//   GET  /search                      web search result pages by "first" (0, 26, 51, ...)
//   GET  /all-wholesale-products.html the all-categories page
//   GET  /                            the home page; on the login host name the login page
//   GET  /login.html                  the mobile site's login page
//   GET|POST /login/submit            signs in: sets the "login" cookie and goes to "return"
//   GET  /login/accept                sets the "login" cookie on another host name of the server
//   GET  /_____tmd_____/punish        the punish page that product addresses are sent to
//   GET|POST /solve                   passes the captcha check: sets the "x5sec" cookie
//   GET  /kf/*                        the picture host's pictures (a small JPEG, its colour by name):
//                                     the pages' own and, with the picture host pointed here, the
//                                     product and review pictures the tools download
//   GET  /g/*                         style and script files
//   GET  /hang/*                      never answers while the server runs (a load that never ends)
//   GET  /media/*                     the product tools' pictures and video (see mediaAnswer)
// Files not routed are served as they lie below tests/fixtures. The defaults (index.json) are a
// coherent marketplace: "phone case" gives three pages of products whose pages and reviews exist.
// Every setting can be changed from a test at any time; handlers run on the server's threads.
class FixtureMarketplace {
public:
    enum class Captcha { Frame, Dialog };
    enum class LoginWall { None, BuyerLogin, SlideToVerify, InputCaptcha, CheckLogin };
    static constexpr int kUntilSolved = -1;

    // Products with pages of their own (see the README).
    inline static const QString kMainProductId = QStringLiteral("1005006123456789");
    inline static const QString kNoReviewsId = QStringLiteral("1005006123456790");
    inline static const QString kMissingPriceStoreId = QStringLiteral("1005006123456791");
    inline static const QString kPriceRangeId = QStringLiteral("1005006123456792");
    inline static const QString kOddMetaId = QStringLiteral("1005006123456793");
    inline static const QString kNotReadyId = QStringLiteral("1005006123456794");
    inline static const QString kNoMarkersId = QStringLiteral("1005006123456796");
    inline static const QString kRemovedId = QStringLiteral("1005006123456798");
    // The product tools' pages: pictures, description pictures and a video on this server; and
    // one with a broken, a missing and a moved picture.
    inline static const QString kToolsId = QStringLiteral("1005006200000001");
    inline static const QString kToolsBrokenId = QStringLiteral("1005006200000002");
    // Ids the review service answers oddly (no product pages behind them).
    inline static const QString kReviewStringsId = QStringLiteral("1005006100000001");
    inline static const QString kReviewDataEmptyId = QStringLiteral("1005006100000002");
    inline static const QString kReviewArrayId = QStringLiteral("1005006100000003");
    inline static const QString kReviewNotJsonId = QStringLiteral("1005006100000004");
    inline static const QString kReviewHttp500Id = QStringLiteral("1005006100000005");
    // The review analyzer's product: three pages of reviews by "page" (reviews/analyzer).
    inline static const QString kReviewPagedId = QStringLiteral("1005006100000006");
    // An answer without "data".
    inline static const QString kReviewNoDataId = QStringLiteral("1005006100000007");

    explicit FixtureMarketplace(const QString& fixturesRoot = FixtureServer::fixturesDir());
    ~FixtureMarketplace();
    FixtureMarketplace(const FixtureMarketplace&) = delete;
    FixtureMarketplace& operator=(const FixtureMarketplace&) = delete;

    bool start(int port = 0);
    void stop();
    int port() const { return m_server.port(); }
    QString baseUrl() const { return m_server.baseUrl(); }
    FixtureServer& server() { return m_server; }

    // Back to the default configuration; recorded requests stay.
    void reset();

    // A file below tests/fixtures/marketplace, and the same as an answer.
    QByteArray file(const QString& relativePath) const;
    FixtureResponse fileResponse(const QString& relativePath, int status = 200,
                                 const QByteArray& type = "text/html; charset=utf-8") const;

    // Search pages, whatever the phrase: page n is files[n - 1]; later pages (and pages below 1)
    // get the end page, whose result count is 0.
    void setSearchPages(const QStringList& files);
    void setSearchEndPage(const QString& file);
    // Replaces one page number, for search and best-seller pages alike (a time-out, say).
    void setSearchPageResponse(int page, const FixtureResponse& response);
    // Best-seller pages (no SearchText, a CatId) of one category; an empty id: every other category.
    void setCategoryPages(const QString& catId, const QStringList& files);
    QList<FixtureRequest> searchRequests() const;

    void setProductPage(const QString& id, const QString& file);
    void setProductResponse(const QString& id, const FixtureResponse& response);
    void setNotFoundPage(const QString& file);
    // The not-ready page (kNotReadyId) gets its title this long after its load event (150 ms).
    void setNotReadyTitleDelay(int ms);
    QList<FixtureRequest> productRequests() const;

    // "/media/<name>": "pic-N.jpg" and "desc-N.jpg" a JPEG (64 x 48, a colour per N), "alpha-N.png"
    // a PNG with transparent parts, "corrupt.jpg" bytes that are no picture, "video.mp4" 300 KB of
    // video bytes (mediaVideoBytes()), "moved-<name>" a 302 to "<name>"; anything else is a 404.
    // Pictures are held back delayMs (0 by default), so tests can measure overlapping downloads.
    void setMediaDelay(int ms);
    // Pictures are held until gate opens (nullptr: not held).
    void holdMediaUntil(std::shared_ptr<FixtureGate> gate);
    static QByteArray mediaVideoBytes();
    QList<FixtureRequest> mediaRequests() const;

    // Answers from files are gzip-compressed when the request accepts it; a response set here is
    // served exactly as given.
    void setReviewAnswer(const QString& productId, const FixtureResponse& response);
    QList<FixtureRequest> reviewRequests() const;
    // Answers by the request's "page": page n is files[n - 1], later pages an empty review list.
    void setReviewPages(const QString& productId, const QStringList& files);
    // Replaces one page of a product's paged answers (a page that is not JSON, a slow page).
    void setReviewPageResponse(const QString& productId, int page, const FixtureResponse& response);

    // The review HTML page `page` of a product (a file below tests/fixtures/marketplace); "{{BASE}}"
    // in it becomes the server's address.
    void setReviewPage(const QString& productId, int page, const QString& file);
    QList<FixtureRequest> reviewPageRequests() const;

    // Result page n is files[n - 1] (first=0: 1, first=26: 2, first=51: 3); later pages get the
    // no-results page. Queued answers go out first, one per request, whatever the page.
    void setWebSearchPages(const QStringList& files);
    void setWebSearchEndPage(const QString& file);
    void queueWebSearchAnswer(const FixtureResponse& response);
    QList<FixtureRequest> webSearchRequests() const;

    // The captcha: the next `loads` search and product page loads (kUntilSolved: all of them)
    // get the overlay page instead, unless they carry the cookie that /solve gave out since this
    // call. The overlay's button calls /solve and hides the overlay; on a product page it then
    // reloads. Every call here starts afresh: older solve cookies no longer pass.
    void setCaptchaOnNextLoads(int loads, Captcha kind = Captcha::Frame);
    // Only that search (or best-seller) page number shows the overlay, until solved.
    void setCaptchaOnSearchPage(int page, Captcha kind = Captcha::Frame);
    // Product addresses redirect to the punish page (with or without the overlay's classes),
    // whose button calls /solve and goes back to the product.
    void setPunishOnNextLoads(int loads, bool withOverlay = true);
    void clearCaptcha();
    int captchasShown() const;
    int solveCount() const;

    // Search, product and category pages show the wall to requests without the current "login"
    // cookie; the wall's form (and the login page's) posts to /login/submit.
    void setLoginWall(LoginWall wall);
    // "/" answers the login page when the request's host name is this one ("localhost" by
    // default), so a test can give the login host its own name on the same server.
    void setLoginHostName(const QString& hostName);
    int loginCount() const;

private:
    struct State;
    void loadDefaults(State& state) const;
    void addRoutes();
    QString path(const QString& relativePath) const;
    QList<FixtureRequest> requestsUnder(const QString& prefix) const;

    FixtureResponse searchPage(const FixtureRequest& request);
    FixtureResponse productPage(const FixtureRequest& request, const QString& id);
    FixtureResponse reviewAnswer(const FixtureRequest& request);
    FixtureResponse reviewPage(const FixtureRequest& request);
    FixtureResponse webSearchPage(const FixtureRequest& request);
    FixtureResponse solve(const FixtureRequest& request);
    FixtureResponse mediaAnswer(const QString& name);
    FixtureResponse loginSubmit(const FixtureRequest& request);
    FixtureResponse loginAccept(const FixtureRequest& request);
    // The wall or captcha page due for this request, if any (call with the lock held).
    bool wallFor(const FixtureRequest& request, FixtureResponse& out) const;
    bool captchaFor(const FixtureRequest& request, bool isSearch, int page, FixtureResponse& out);
    void arm();

    FixtureServer m_server;
    QString m_root;
    mutable std::mutex m_mutex;
    std::unique_ptr<State> m_state;
};
