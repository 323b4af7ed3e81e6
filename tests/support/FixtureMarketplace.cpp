/*
 * Runs a fake marketplace on a FixtureServer for tests. Routes registered by the constructor map
 * request paths to handlers, which pick files from the marketplace folder under the fixtures root;
 * index.json names the default files and the setters change them per test. One State behind
 * m_mutex holds all settings and counters, and each handler locks it before use. Pages pass gates
 * first: a login wall passed only by a cookie equal to loginToken, then punish redirects and
 * captcha overlays, passed only by the cookie that /solve sets. reset() installs a fresh State
 * with a higher epoch, so no earlier token passes.
 */
#include "support/FixtureMarketplace.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {
// A small JPEG whose colour follows its name, so pictures of a page tell apart.
QByteArray namedJpeg(const QString& name, int width, int height)
{
    // The hue is qHash(name) % 360, always 0..359, so pictures with different names usually differ
    // in colour and the same name always gives the same colour.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(int(qHash(name) % 360), 160, 220));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return jpeg;
}
const QByteArray kHtml = "text/html; charset=utf-8";
const QByteArray kJson = "application/json;charset=UTF-8";
// Name of the cookie that carries the token set by solve() and checked by passesCheck().
const QByteArray kSolveCookie = "x5sec";
// Name of the cookie that carries loginToken past the login wall.
const QByteArray kLoginCookie = "login";

// A value that is not an array gives an empty list, and an element that is not a string becomes an
// empty string.
QStringList toStringList(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& v : value.toArray())
        list.append(v.toString());
    return list;
}

// Checks every cookie header, split on ';', and returns the first cookie whose text starts exactly
// with "name=". For "a=1; login=signed-in-0" and the name login, this gives "signed-in-0". A
// missing cookie and an empty value both give an empty array.
QByteArray cookieValue(const FixtureRequest& request, const QByteArray& name)
{
    const QString prefix = QString::fromLatin1(name) + QLatin1Char('=');
    for (const QString& header : request.headers.values(QStringLiteral("cookie"))) {
        for (const QString& part : header.split(QLatin1Char(';'))) {
            const QString cookie = part.trimmed();
            if (cookie.startsWith(prefix))
                return cookie.mid(prefix.size()).toLatin1();
        }
    }
    return {};
}

// Appends a header instead of replacing one, so a response can set several cookies. Path=/ makes
// the browser send the cookie for every path on the host.
void setCookie(FixtureResponse& response, const QByteArray& name, const QByteArray& value)
{
    response.headers.append(qMakePair(QByteArray("Set-Cookie"), name + '=' + value + "; Path=/"));
}

// A plain case-insensitive substring test; q-values are not parsed.
bool acceptsGzip(const FixtureRequest& request)
{
    return request.header(QStringLiteral("accept-encoding"))
        .contains(QLatin1String("gzip"), Qt::CaseInsensitive);
}

// Drops everything after the last colon, so "localhost:8080" gives "localhost". A host with no
// port is returned as it is.
QString hostName(const FixtureRequest& request)
{
    const QString host = request.header(QStringLiteral("host"));
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? host : host.left(colon);
}

FixtureResponse withGzipIfAccepted(const FixtureRequest& request, FixtureResponse response)
{
    // An empty body is sent unchanged, so it never carries a gzip Content-Encoding.
    if (!acceptsGzip(request) || response.body.isEmpty())
        return response;
    response.body = FixtureServer::gzipBytes(response.body);
    response.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    return response;
}
} // namespace

// Every setting and counter that reset() replaces as one unit; read or write it only while m_mutex
// is held.
struct FixtureMarketplace::State {
    struct ReviewFile {
        QString file;
        int status = 200;
        QByteArray type = kJson;
    };

    QStringList searchPages;
    QString searchEndPage;
    QHash<int, FixtureResponse> searchOverrides;
    QHash<QString, QStringList> categoryPages; // "" holds the pages of every other category
    // Product id to fixture file; an id missing here is served notFoundPage.
    QHash<QString, QString> productFiles;
    QHash<QString, FixtureResponse> productOverrides;
    QString notFoundPage = QStringLiteral("item/not-found-sorry.html");
    // Written into each product page in place of the literal "var titleDelayMs=150;".
    int titleDelayMs = 150;
    int mediaDelayMs = 0;
    // The same gate goes to every generated media picture, so one gate holds all of them back
    // together.
    std::shared_ptr<FixtureGate> mediaGate;
    QHash<QString, ReviewFile> reviewFiles;
    // Review file used for any product id that has no entry of its own.
    QString reviewUnknown;
    QHash<QString, FixtureResponse> reviewOverrides;
    QHash<QString, QStringList> reviewPages;
    QHash<QString, QHash<int, FixtureResponse>> reviewPageOverrides;
    QHash<QString, QString> reviewHtmlPages; // "<id>-p<page>" -> file
    QStringList webSearchPages;
    QString webSearchEndPage;
    // Answers handed out first, in order, one per web search request, before any page list is
    // used.
    QList<FixtureResponse> webSearchQueue;

    int captchaLoads = 0;      // > 0: that many loads; kUntilSolved: every load; 0: none
    int captchaSearchPage = 0; // 0: any search or product page
    Captcha captchaKind = Captcha::Frame;
    // Counted like captchaLoads: a positive value drops by one for each redirect, and a negative
    // value never drops.
    int punishLoads = 0;
    bool punishOverlay = true;
    // Raised by arm(), setLoginWall() and reset(). It goes into the solve and login tokens, so a
    // new round gives new values.
    int epoch = 0;
    QByteArray solveToken; // the cookie value that passes the current check; empty until solved
    // Counts both captcha overlays and punish redirects.
    int captchasShown = 0;
    int solveCount = 0;

    LoginWall wall = LoginWall::None;
    // Matches epoch 0. reset() and setLoginWall() rebuild it from the new epoch.
    QByteArray loginToken = "signed-in-0";
    // A request to "/" whose host equals this name, ignoring case, gets the login page instead of
    // the home page.
    QString loginHostName = QStringLiteral("localhost");
    int loginCount = 0;

    // An empty solveToken never passes. Without this guard, a request with no cookie would also
    // give an empty value and match.
    bool passesCheck(const FixtureRequest& request) const
    {
        return !solveToken.isEmpty() && cookieValue(request, kSolveCookie) == solveToken;
    }
};

FixtureMarketplace::FixtureMarketplace(const QString& fixturesRoot)
    : m_server(fixturesRoot), m_root(fixturesRoot), m_state(std::make_unique<State>())
{
    // State must be filled before the routes exist, because every handler reads m_state.
    loadDefaults(*m_state);
    addRoutes();
}

FixtureMarketplace::~FixtureMarketplace()
{
    stop();
}

bool FixtureMarketplace::start(int port)
{
    return m_server.start(port);
}

void FixtureMarketplace::stop()
{
    m_server.stop();
}

// The fresh State is filled from index.json outside the lock. The swap happens under the lock and
// carries the epoch forward: an epoch of 3 becomes 4, with loginToken "signed-in-4". Cookies from
// before no longer pass, and every counter starts again at zero.
void FixtureMarketplace::reset()
{
    auto fresh = std::make_unique<State>();
    loadDefaults(*fresh);
    std::lock_guard lock(m_mutex);
    fresh->epoch = m_state->epoch + 1;
    fresh->loginToken = "signed-in-" + QByteArray::number(fresh->epoch);
    m_state = std::move(fresh);
}

QString FixtureMarketplace::path(const QString& relativePath) const
{
    return m_root + QStringLiteral("/marketplace/") + relativePath;
}

// A file that cannot be opened gives an empty array. loadDefaults then parses it as an empty
// object and leaves every list empty.
QByteArray FixtureMarketplace::file(const QString& relativePath) const
{
    QFile f(path(relativePath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FixtureResponse FixtureMarketplace::fileResponse(const QString& relativePath, int status,
                                                 const QByteArray& type) const
{
    QFile f(path(relativePath));
    // A missing file becomes a 404 that names the file, so a wrong name in a test's configuration
    // shows up at once.
    if (!f.open(QIODevice::ReadOnly)) {
        // A wrong name in a test's configuration shows up at once.
        FixtureResponse missing =
            FixtureResponse::text("missing fixture " + relativePath.toUtf8(), "text/plain");
        missing.status = 404;
        return missing;
    }
    FixtureResponse r = FixtureResponse::text(f.readAll(), type);
    r.status = status;
    return r;
}

// A key missing from index.json leaves its field empty. A review entry's status defaults to 200,
// and its type stays kJson unless "type" is given.
void FixtureMarketplace::loadDefaults(State& s) const
{
    const QJsonObject index = QJsonDocument::fromJson(file(QStringLiteral("index.json"))).object();
    s.searchPages = toStringList(index.value(QStringLiteral("searchPages")));
    s.searchEndPage = index.value(QStringLiteral("searchEndPage")).toString();
    const QJsonObject categories = index.value(QStringLiteral("categoryPages")).toObject();
    for (auto it = categories.begin(); it != categories.end(); ++it)
        s.categoryPages.insert(it.key(), toStringList(it.value()));
    const QJsonObject products = index.value(QStringLiteral("products")).toObject();
    for (auto it = products.begin(); it != products.end(); ++it)
        s.productFiles.insert(it.key(), it.value().toString());
    const QJsonObject reviews = index.value(QStringLiteral("reviews")).toObject();
    for (auto it = reviews.begin(); it != reviews.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        State::ReviewFile rf;
        rf.file = o.value(QStringLiteral("file")).toString();
        rf.status = o.value(QStringLiteral("status")).toInt(200);
        if (o.contains(QStringLiteral("type")))
            rf.type = o.value(QStringLiteral("type")).toString().toUtf8();
        s.reviewFiles.insert(it.key(), rf);
    }
    s.reviewUnknown = index.value(QStringLiteral("reviewUnknown")).toString();
    const QJsonObject paged = index.value(QStringLiteral("reviewPages")).toObject();
    for (auto it = paged.begin(); it != paged.end(); ++it)
        s.reviewPages.insert(it.key(), toStringList(it.value()));
    s.webSearchPages = toStringList(index.value(QStringLiteral("webSearchPages")));
    s.webSearchEndPage = index.value(QStringLiteral("webSearchEndPage")).toString();
}

void FixtureMarketplace::addRoutes()
{
    const QString get = QStringLiteral("GET");
    // The flag is copied under the lock and the file is read after the lock is released.
    m_server.route(get, QStringLiteral("/"), [this](const FixtureRequest& r) {
        bool login;
        {
            std::lock_guard lock(m_mutex);
            login = hostName(r).compare(m_state->loginHostName, Qt::CaseInsensitive) == 0;
        }
        return fileResponse(login ? QStringLiteral("login/login-page.html") : QStringLiteral("home.html"));
    });
    m_server.route(get, QStringLiteral("/login\\.html"), [this](const FixtureRequest&) {
        return fileResponse(QStringLiteral("login/mobile-login.html"));
    });
    m_server.route(QString(), QStringLiteral("/login/submit"),
                   [this](const FixtureRequest& r) { return loginSubmit(r); });
    m_server.route(get, QStringLiteral("/login/accept"),
                   [this](const FixtureRequest& r) { return loginAccept(r); });
    m_server.route(get, QStringLiteral("/w/wholesale-.*\\.html"),
                   [this](const FixtureRequest& r) { return searchPage(r); });
    m_server.route(get, QStringLiteral("/item/[0-9]+\\.html"), [this](const FixtureRequest& r) {
        // Takes what lies between "/item/" and ".html": for "/item/123.html", mid(6, 14 - 6 - 5)
        // gives "123".
        return productPage(r, r.path.mid(6, r.path.size() - 6 - 5));
    });
    m_server.route(get, QStringLiteral("/i/[0-9]+\\.html"), [](const FixtureRequest& r) {
        // "/i/123.html" becomes a permanent redirect to "/item/123.html".
        return FixtureResponse::redirect("/item/" + r.path.mid(3).toLatin1(), 301);
    });
    m_server.route(get, QStringLiteral("/pc/searchEvaluation\\.do"),
                   [this](const FixtureRequest& r) { return reviewAnswer(r); });
    m_server.route(get, QStringLiteral("/display/productEvaluation\\.htm"),
                   [this](const FixtureRequest& r) { return reviewPage(r); });
    m_server.route(get, QStringLiteral("/r/.*"), [](const FixtureRequest& r) {
        // Any picture path beginning "/r/broken" fails with an empty 404. Other paths get a 24x24
        // picture.
        if (r.path.startsWith(QLatin1String("/r/broken"))) {
            FixtureResponse missing = FixtureResponse::text("", "image/jpeg");
            missing.status = 404;
            return missing;
        }
        return FixtureResponse::text(namedJpeg(r.path, 24, 24), "image/jpeg");
    });
    m_server.route(get, QStringLiteral("/search"),
                   [this](const FixtureRequest& r) { return webSearchPage(r); });
    m_server.route(get, QStringLiteral("/all-wholesale-products\\.html"), [this](const FixtureRequest& r) {
        {
            std::lock_guard lock(m_mutex);
            // The category listing checks only the login wall, never a captcha.
            FixtureResponse wall;
            if (wallFor(r, wall))
                return wall;
        }
        return fileResponse(QStringLiteral("categories/all-wholesale-products.html"));
    });
    m_server.route(get, QStringLiteral("/_____tmd_____/punish"), [this](const FixtureRequest&) {
        bool overlay;
        {
            std::lock_guard lock(m_mutex);
            overlay = m_state->punishOverlay;
        }
        return fileResponse(overlay ? QStringLiteral("captcha/punish.html")
                                    : QStringLiteral("captcha/punish-no-overlay.html"));
    });
    m_server.route(QString(), QStringLiteral("/solve"), [this](const FixtureRequest& r) { return solve(r); });
    // Everything a page makes the browser fetch by itself stays on this server.
    // The picture host's pictures, for the page in the browser and the tools' downloads alike.
    m_server.route(get, QStringLiteral("/kf/.*"), [](const FixtureRequest& r) {
        return FixtureResponse::text(namedJpeg(r.path, 96, 96), "image/jpeg");
    });
    m_server.route(get, QStringLiteral("/g/.*"), [](const FixtureRequest& r) {
        // Style sheets and scripts come back empty but with a fitting type, so pages that name
        // them still load.
        return FixtureResponse::text("", r.path.endsWith(QLatin1String(".css")) ? "text/css"
                                                                                : "application/javascript");
    });
    m_server.route(get, QStringLiteral("/media/.*"),
                   [this](const FixtureRequest& r) { return mediaAnswer(r.path.mid(7)); });
    m_server.route(get, QStringLiteral("/hang/.*"), [](const FixtureRequest&) {
        FixtureResponse r = FixtureResponse::text("", "image/jpeg");
        r.status = 404;
        return r.heldBy(std::make_shared<FixtureGate>()); // never opened: held until stop()
    });
}

// ---------------------------------------------------------------- gates before a page

bool FixtureMarketplace::wallFor(const FixtureRequest& request, FixtureResponse& out) const
{
    // The caller must hold m_mutex. out is written only when the function returns true.
    const State& s = *m_state;
    // No wall, or a login cookie equal to the current loginToken, lets the request through.
    if (s.wall == LoginWall::None || cookieValue(request, kLoginCookie) == s.loginToken)
        return false;
    QString page;
    switch (s.wall) {
    case LoginWall::BuyerLogin:
        page = QStringLiteral("login/wall-buyer-login.html");
        break;
    case LoginWall::SlideToVerify:
        page = QStringLiteral("login/wall-slide.html");
        break;
    case LoginWall::InputCaptcha:
        page = QStringLiteral("login/wall-input-captcha.html");
        break;
    case LoginWall::CheckLogin:
        page = QStringLiteral("login/wall-check-login.html");
        break;
    case LoginWall::None:
        return false;
    }
    out = fileResponse(page);
    return true;
}

// The caller must hold m_mutex. Checks run in this order: captchas off, then the page restriction,
// then an earlier solve. After setCaptchaOnNextLoads(2), the first two unsolved loads get the
// overlay and the third passes. After setCaptchaOnSearchPage(3), only search page 3 is stopped,
// and product pages never are.
bool FixtureMarketplace::captchaFor(const FixtureRequest& request, bool isSearch, int page,
                                    FixtureResponse& out)
{
    State& s = *m_state;
    if (s.captchaLoads == 0)
        return false;
    if (s.captchaSearchPage != 0 && (!isSearch || page != s.captchaSearchPage))
        return false;
    if (s.passesCheck(request))
        return false;
    // A negative count is never decremented, so the overlay stays until a solve.
    if (s.captchaLoads > 0)
        --s.captchaLoads;
    ++s.captchasShown;
    out = fileResponse(s.captchaKind == Captcha::Frame ? QStringLiteral("captcha/overlay-frame.html")
                                                       : QStringLiteral("captcha/overlay-dialog.html"));
    return true;
}

// The caller must hold m_mutex. Clearing solveToken means that a cookie from an earlier solve
// cannot pass the check being set up.
void FixtureMarketplace::arm()
{
    ++m_state->epoch;
    m_state->solveToken.clear();
}

// ---------------------------------------------------------------- pages

FixtureResponse FixtureMarketplace::searchPage(const FixtureRequest& request)
{
    bool hasPage = false;
    int page = request.param(QStringLiteral("page")).toInt(&hasPage);
    // A missing "page" means page 1. A present but non-numeric value, such as "page=" or "page=x",
    // gives 0, which matches no list entry and is served the end page.
    if (!request.query.contains(QStringLiteral("page")))
        page = 1;
    else if (!hasPage)
        page = 0;
    // A listing without SearchText but with CatId is treated as a category listing.
    const bool isCategory = !request.query.contains(QStringLiteral("SearchText")) &&
                            request.query.contains(QStringLiteral("CatId"));
    std::lock_guard lock(m_mutex);
    FixtureResponse out;
    // The wall is checked first, and the || stops there, so a load blocked by the wall uses up no
    // captcha count.
    if (wallFor(request, out) || captchaFor(request, true, page, out))
        return out;
    const State& s = *m_state;
    // Overrides are keyed by page number only, so they apply to search and category listings
    // alike.
    if (s.searchOverrides.contains(page))
        return s.searchOverrides.value(page);
    // An unknown CatId uses the "" entry. With no "" entry the list is empty, so every page gets
    // the end page.
    const QStringList pages = isCategory ? s.categoryPages.value(request.param(QStringLiteral("CatId")),
                                                                 s.categoryPages.value(QString()))
                                         : s.searchPages;
    // With three pages, page 2 gives pages.at(1), while page 0 or page 4 gives searchEndPage.
    return fileResponse(page >= 1 && page <= pages.size() ? pages.at(page - 1) : s.searchEndPage);
}

FixtureResponse FixtureMarketplace::productPage(const FixtureRequest& request, const QString& id)
{
    std::lock_guard lock(m_mutex);
    State& s = *m_state;
    FixtureResponse out;
    if (wallFor(request, out))
        return out;
    // Gates run in this order: wall, then punish, then captcha, then overrides and file. A solve
    // clears punish and captcha together, since both use passesCheck.
    if (s.punishLoads != 0 && !s.passesCheck(request)) {
        if (s.punishLoads > 0)
            --s.punishLoads;
        ++s.captchasShown;
        // The full address asked for, from the Host header and the request target, is sent
        // percent-encoded in the redirect so the punish page knows where to return.
        const QByteArray asked =
            "http://" + request.header(QStringLiteral("host")).toLatin1() + request.target.toLatin1();
        return FixtureResponse::redirect(
            "/_____tmd_____/punish?x5secdata=xcZ2Vn9kWm5x" + QByteArray::number(s.epoch) +
            "&x5step=1&x5referer=" + QUrl::toPercentEncoding(QString::fromLatin1(asked)));
    }
    if (captchaFor(request, false, 0, out))
        return out;
    if (s.productOverrides.contains(id))
        return s.productOverrides.value(id);
    // Overrides and files are reached only after every gate has passed.
    FixtureResponse page = fileResponse(s.productFiles.value(id, s.notFoundPage));
    // Only fixtures that contain this exact text get the configured delay.
    page.body.replace("var titleDelayMs=150;",
                      "var titleDelayMs=" + QByteArray::number(s.titleDelayMs) + ';');
    // The tools' pages name pictures on this very server.
    page.body.replace("{{fixture}}", "http://" + request.header(QStringLiteral("host")).toLatin1());
    return page;
}

// Order of lookup: the id's override, then its paged list (a page override, then the page's file),
// then its reviewFiles entry, then reviewUnknown.
FixtureResponse FixtureMarketplace::reviewAnswer(const FixtureRequest& request)
{
    const QString id = request.param(QStringLiteral("productId"));
    State::ReviewFile rf;
    {
        std::lock_guard lock(m_mutex);
        if (m_state->reviewOverrides.contains(id))
            return m_state->reviewOverrides.value(id);
        if (m_state->reviewPages.contains(id)) {
            // A missing or non-numeric page gives 0, which is out of range and gets the empty
            // answer.
            const int page = request.param(QStringLiteral("page")).toInt();
            const QHash<int, FixtureResponse> overrides = m_state->reviewPageOverrides.value(id);
            if (overrides.contains(page))
                return overrides.value(page);
            const QStringList files = m_state->reviewPages.value(id);
            // With two files, page 3 gets a successful answer with an empty evaViewList instead of
            // an error.
            if (page < 1 || page > files.size())
                return FixtureResponse::text(R"({"code":200,"data":{"evaViewList":[]},"success":true})",
                                             kJson);
            // A paged file keeps the default status 200 and the kJson type, since rf is otherwise
            // untouched.
            rf.file = files.at(page - 1);
        }
        if (rf.file.isEmpty())
            rf = m_state->reviewFiles.value(id);
        if (rf.file.isEmpty())
            rf.file = m_state->reviewUnknown;
    }
    return withGzipIfAccepted(request, fileResponse(rf.file, rf.status, rf.type));
}

FixtureResponse FixtureMarketplace::reviewPage(const FixtureRequest& request)
{
    // The key has the form "<id>-p<page>". A missing page makes it "<id>-p0".
    const QString key = request.param(QStringLiteral("productId")) + QStringLiteral("-p") +
                        QString::number(request.param(QStringLiteral("page")).toInt());
    QString file;
    {
        std::lock_guard lock(m_mutex);
        FixtureResponse wall;
        if (wallFor(request, wall))
            return wall;
        file = m_state->reviewHtmlPages.value(key);
    }
    if (file.isEmpty()) {
        file = QStringLiteral("reviewpages/") + key + QStringLiteral(".html");
        if (!QFile::exists(path(file)))
            file = QStringLiteral("reviewpages/end.html");
    }
    FixtureResponse r = fileResponse(file);
    r.body.replace("{{BASE}}", baseUrl().toLatin1());
    return r;
}

FixtureResponse FixtureMarketplace::webSearchPage(const FixtureRequest& request)
{
    QString file;
    {
        std::lock_guard lock(m_mutex);
        State& s = *m_state;
        // Each queued answer is used once, before the page lists.
        if (!s.webSearchQueue.isEmpty())
            return s.webSearchQueue.takeFirst();
        const int first = request.param(QStringLiteral("first")).toInt();
        // Results come 25 to a page: first=1 gives page 1, first=26 page 2, first=51 page 3. Zero,
        // negative or missing values give page 1, so page - 1 is never negative.
        const int page = first <= 0 ? 1 : (first - 1) / 25 + 1;
        file = page <= s.webSearchPages.size() ? s.webSearchPages.at(page - 1) : s.webSearchEndPage;
    }
    return withGzipIfAccepted(request, fileResponse(file));
}

// Any request to /solve passes the check; nothing in it is examined. The count is left untouched,
// and the cookie is what lets later loads through.
FixtureResponse FixtureMarketplace::solve(const FixtureRequest&)
{
    std::lock_guard lock(m_mutex);
    State& s = *m_state;
    ++s.solveCount;
    // Each solve makes a new token, such as "passed-2-1" for the first solve in epoch 2. It
    // replaces the last one, so only the newest cookie passes.
    s.solveToken = "passed-" + QByteArray::number(s.epoch) + '-' + QByteArray::number(s.solveCount);
    FixtureResponse r = FixtureResponse::text(R"({"code":0,"success":true,"msg":"passed"})", kJson);
    setCookie(r, kSolveCookie, s.solveToken);
    return r;
}

FixtureResponse FixtureMarketplace::loginSubmit(const FixtureRequest& request)
{
    QByteArray token;
    {
        std::lock_guard lock(m_mutex);
        ++m_state->loginCount;
        token = m_state->loginToken;
    }
    const QString ret = request.param(QStringLiteral("return"));
    // With no "return", the browser is sent to the base URL's root.
    const QUrl target(ret.isEmpty() ? baseUrl() + QLatin1Char('/') : ret);
    const bool sameHost = target.isRelative() || target.authority() == request.header(QStringLiteral("host"));
    FixtureResponse r;
    if (sameHost) {
        r = FixtureResponse::redirect(target.toEncoded());
    } else {
        // The cookie belongs to the host that sets it: hop over the target's host to set it there.
        r = FixtureResponse::redirect(
            target.scheme().toLatin1() + "://" + target.authority().toLatin1() +
            "/login/accept?token=" + QUrl::toPercentEncoding(QString::fromLatin1(token)) +
            "&return=" + QUrl::toPercentEncoding(QString::fromUtf8(target.toEncoded())));
    }
    // The cookie is also set on this host, so both hosts are signed in after a hop.
    setCookie(r, kLoginCookie, token);
    return r;
}

FixtureResponse FixtureMarketplace::loginAccept(const FixtureRequest& request)
{
    QByteArray token;
    {
        std::lock_guard lock(m_mutex);
        token = m_state->loginToken;
    }
    const QString ret = request.param(QStringLiteral("return"));
    FixtureResponse r = FixtureResponse::redirect(ret.isEmpty() ? QByteArray("/") : ret.toUtf8());
    // A token from an earlier epoch still gets the redirect but no cookie, so the wall stays up.
    if (request.param(QStringLiteral("token")).toLatin1() == token)
        setCookie(r, kLoginCookie, token);
    return r;
}

FixtureResponse FixtureMarketplace::mediaAnswer(const QString& name)
{
    // "moved-pic-1.jpg" is redirected to "/media/pic-1.jpg".
    if (name.startsWith(QLatin1String("moved-")))
        return FixtureResponse::redirect("/media/" + name.mid(6).toLatin1(), 302);
    int delay;
    std::shared_ptr<FixtureGate> gate;
    {
        std::lock_guard lock(m_mutex);
        // The delay and gate are copied under the lock. Only generated pictures get them;
        // redirects, the corrupt file, the video and 404s are sent at once.
        delay = m_state->mediaDelayMs;
        gate = m_state->mediaGate;
    }
    const auto picture = [delay, gate](const QImage& image, const char* format, const QByteArray& type) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        FixtureResponse r = FixtureResponse::text(bytes, type);
        r.delayMs = delay;
        r.gate = gate;
        return r;
    };
    // The prefix decides the format, not the extension: "alpha-2.jpg" still gives a PNG and
    // "pic-3.png" a JPEG.
    static const QRegularExpression numbered(QStringLiteral("^(pic|desc|alpha)-([0-9]+)\\.(jpg|png)$"));
    const QRegularExpressionMatch m = numbered.match(name);
    if (m.hasMatch()) {
        const int n = m.captured(2).toInt();
        if (m.captured(1) == QLatin1String("alpha")) {
            QImage image(40, 40, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            // An opaque 20x20 square sits in a transparent 40x40 picture. Its green is 20 * n %
            // 256, so alpha-2 gets 40.
            for (int y = 10; y < 30; ++y)
                for (int x = 10; x < 30; ++x)
                    image.setPixel(x, y, qRgba(200, 20 * n % 256, 40, 255));
            return picture(image, "PNG", "image/png");
        }
        QImage image(64, 48, QImage::Format_RGB32);
        // The hue steps by 37 degrees, so pic-1 gets 37 and pic-2 gets 74, and pictures with
        // neighbouring numbers look different.
        image.fill(QColor::fromHsv((n * 37) % 360, 200, 200));
        return picture(image, "JPG", "image/jpeg");
    }
    if (name == QLatin1String("corrupt.jpg"))
        return FixtureResponse::text("this is not a picture", "image/jpeg");
    if (name == QLatin1String("video.mp4"))
        return FixtureResponse::text(mediaVideoBytes(), "video/mp4");
    FixtureResponse missing = FixtureResponse::text("not found", "text/plain");
    missing.status = 404;
    return missing;
}

QByteArray FixtureMarketplace::mediaVideoBytes()
{
    // 300 KiB of bytes that are the same on every call, with "ftyp" at offset 4, where an MP4's
    // first box names its type.
    QByteArray bytes(300 * 1024, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    bytes.replace(4, 4, "ftyp");
    return bytes;
}

// ---------------------------------------------------------------- configuration

void FixtureMarketplace::setMediaDelay(int ms)
{
    std::lock_guard lock(m_mutex);
    m_state->mediaDelayMs = ms;
}

void FixtureMarketplace::holdMediaUntil(std::shared_ptr<FixtureGate> gate)
{
    std::lock_guard lock(m_mutex);
    m_state->mediaGate = std::move(gate);
}

void FixtureMarketplace::setSearchPages(const QStringList& files)
{
    std::lock_guard lock(m_mutex);
    m_state->searchPages = files;
}

void FixtureMarketplace::setSearchEndPage(const QString& file)
{
    std::lock_guard lock(m_mutex);
    m_state->searchEndPage = file;
}

// Served once the wall and captcha checks have passed.
void FixtureMarketplace::setSearchPageResponse(int page, const FixtureResponse& response)
{
    std::lock_guard lock(m_mutex);
    m_state->searchOverrides.insert(page, response);
}

void FixtureMarketplace::setCategoryPages(const QString& catId, const QStringList& files)
{
    std::lock_guard lock(m_mutex);
    m_state->categoryPages.insert(catId, files);
}

void FixtureMarketplace::setProductPage(const QString& id, const QString& file)
{
    std::lock_guard lock(m_mutex);
    m_state->productFiles.insert(id, file);
}

void FixtureMarketplace::setProductResponse(const QString& id, const FixtureResponse& response)
{
    std::lock_guard lock(m_mutex);
    m_state->productOverrides.insert(id, response);
}

void FixtureMarketplace::setNotFoundPage(const QString& file)
{
    std::lock_guard lock(m_mutex);
    m_state->notFoundPage = file;
}

// Takes effect only in product fixtures that contain the literal "var titleDelayMs=150;".
void FixtureMarketplace::setNotReadyTitleDelay(int ms)
{
    std::lock_guard lock(m_mutex);
    m_state->titleDelayMs = ms;
}

void FixtureMarketplace::setReviewAnswer(const QString& productId, const FixtureResponse& response)
{
    std::lock_guard lock(m_mutex);
    m_state->reviewOverrides.insert(productId, response);
}

void FixtureMarketplace::setReviewPage(const QString& productId, int page, const QString& file)
{
    std::lock_guard lock(m_mutex);
    // The key takes the same "<id>-p<page>" form that reviewPage builds.
    m_state->reviewHtmlPages.insert(productId + QStringLiteral("-p") + QString::number(page), file);
}

void FixtureMarketplace::setWebSearchPages(const QStringList& files)
{
    std::lock_guard lock(m_mutex);
    m_state->webSearchPages = files;
}

void FixtureMarketplace::setWebSearchEndPage(const QString& file)
{
    std::lock_guard lock(m_mutex);
    m_state->webSearchEndPage = file;
}

void FixtureMarketplace::queueWebSearchAnswer(const FixtureResponse& response)
{
    std::lock_guard lock(m_mutex);
    m_state->webSearchQueue.append(response);
}

// arm() runs first, so a solve made before this call does not skip the new captchas. Any page
// restriction is cleared.
void FixtureMarketplace::setCaptchaOnNextLoads(int loads, Captcha kind)
{
    std::lock_guard lock(m_mutex);
    arm();
    m_state->captchaLoads = loads;
    m_state->captchaSearchPage = 0;
    m_state->captchaKind = kind;
}

void FixtureMarketplace::setCaptchaOnSearchPage(int page, Captcha kind)
{
    std::lock_guard lock(m_mutex);
    arm();
    // The page's captcha stays until a solve, however many times it loads.
    m_state->captchaLoads = kUntilSolved;
    m_state->captchaSearchPage = page;
    m_state->captchaKind = kind;
}

void FixtureMarketplace::setPunishOnNextLoads(int loads, bool withOverlay)
{
    std::lock_guard lock(m_mutex);
    arm();
    m_state->punishLoads = loads;
    m_state->punishOverlay = withOverlay;
}

// Leaves solveToken, the captcha kind and the counters as they are.
void FixtureMarketplace::clearCaptcha()
{
    std::lock_guard lock(m_mutex);
    m_state->captchaLoads = 0;
    m_state->captchaSearchPage = 0;
    m_state->punishLoads = 0;
}

int FixtureMarketplace::captchasShown() const
{
    std::lock_guard lock(m_mutex);
    return m_state->captchasShown;
}

int FixtureMarketplace::solveCount() const
{
    std::lock_guard lock(m_mutex);
    return m_state->solveCount;
}

void FixtureMarketplace::setLoginWall(LoginWall wall)
{
    std::lock_guard lock(m_mutex);
    // The epoch shared with arm() rises here as well, so later punish redirects carry the new
    // epoch.
    m_state->wall = wall;
    // A new wall is not passed by an earlier sign-in.
    m_state->loginToken = "signed-in-" + QByteArray::number(++m_state->epoch);
}

void FixtureMarketplace::setLoginHostName(const QString& hostName)
{
    std::lock_guard lock(m_mutex);
    m_state->loginHostName = hostName;
}

int FixtureMarketplace::loginCount() const
{
    std::lock_guard lock(m_mutex);
    return m_state->loginCount;
}

// ---------------------------------------------------------------- recorded requests

QList<FixtureRequest> FixtureMarketplace::requestsUnder(const QString& prefix) const
{
    QList<FixtureRequest> list;
    for (const FixtureRequest& r : m_server.requests())
        if (r.path.startsWith(prefix))
            list.append(r);
    return list;
}

QList<FixtureRequest> FixtureMarketplace::searchRequests() const
{
    return requestsUnder(QStringLiteral("/w/"));
}

QList<FixtureRequest> FixtureMarketplace::productRequests() const
{
    return requestsUnder(QStringLiteral("/item/"));
}

void FixtureMarketplace::setReviewPages(const QString& productId, const QStringList& files)
{
    std::lock_guard lock(m_mutex);
    m_state->reviewPages.insert(productId, files);
}

void FixtureMarketplace::setReviewPageResponse(const QString& productId, int page,
                                               const FixtureResponse& response)
{
    std::lock_guard lock(m_mutex);
    m_state->reviewPageOverrides[productId].insert(page, response);
}

QList<FixtureRequest> FixtureMarketplace::reviewRequests() const
{
    return m_server.requestsTo(QStringLiteral("/pc/searchEvaluation.do"));
}

QList<FixtureRequest> FixtureMarketplace::mediaRequests() const
{
    return requestsUnder(QStringLiteral("/media/"));
}

QList<FixtureRequest> FixtureMarketplace::reviewPageRequests() const
{
    return m_server.requestsTo(QStringLiteral("/display/productEvaluation.htm"));
}

QList<FixtureRequest> FixtureMarketplace::webSearchRequests() const
{
    return m_server.requestsTo(QStringLiteral("/search"));
}
