#include "platform/gui/WebBrowser.h"

#include "platform/core/WebAddress.h"
#include "platform/gui/WebBrowserPage.h"
#include "platform/gui/WebProfileKeeper.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cmath>
#include <memory>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcBrowser, "pelorin.browser", QtWarningMsg)

// How long a new load waits at most for the end of the load it stopped.
constexpr int kStopWaitMs = 1000;

bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isAboutBlank(const QUrl& url)
{
    return url.scheme() == QLatin1String("about") && url.path() == QLatin1String("blank");
}

// What a page may navigate to by itself; everything else (file:, app links, custom schemes) would
// either read local files or hand the address to another program.
bool pageMayOpen(const QUrl& url)
{
    const QString scheme = url.scheme();
    return isWebScheme(scheme) || scheme == QLatin1String("about") || scheme == QLatin1String("data") ||
           scheme == QLatin1String("blob");
}

QUrl withoutFragment(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

QString numberText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (d == std::trunc(d) && std::fabs(d) < 9e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}
} // namespace

WebBrowser::WebBrowser(QWidget* parent, const QString& profileName) : QWidget(parent)
{
    if (profileName.isEmpty()) {
        m_profile = new QWebEngineProfile(this); // off the record: memory only
        m_ownsProfile = true;
    } else {
        m_profile = sharedProfile(profileName);
    }
    m_keeper = WebProfileKeeper::of(m_profile);
    connect(m_keeper, &WebProfileKeeper::clearing, this, &WebBrowser::stop);
    connect(m_keeper, &WebProfileKeeper::settled, this, &WebBrowser::runDeferredLoad);
    m_stopWait = new QTimer(this);
    m_stopWait->setSingleShot(true);
    m_stopWait->setInterval(kStopWaitMs);
    connect(m_stopWait, &QTimer::timeout, this, [this] {
        qCDebug(lcBrowser) << "no end reported for the stopped load";
        m_stopping = false;
        runDeferredLoad();
    });
    m_page = new WebBrowserPage(m_profile, this);
    m_page->setDecider([this](const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return decideNavigation(url, static_cast<int>(type), isMainFrame);
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);

    m_view = new QWebEngineView(this);
    m_view->setPage(m_page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

WebBrowser::~WebBrowser()
{
    // Nothing the dying page reports reaches the program. The page must go before its profile,
    // and the view before the page.
    m_closing = true;
    m_page->disconnect(this);
    delete m_view;
    m_view = nullptr;
    delete m_page;
    m_page = nullptr;
    if (m_ownsProfile)
        delete m_profile;
}

QWebEngineProfile* WebBrowser::sharedProfile(const QString& name)
{
    static QHash<QString, QPointer<QWebEngineProfile>> profiles;
    QPointer<QWebEngineProfile>& profile = profiles[name];
    if (!profile)
        profile = new QWebEngineProfile(QCoreApplication::instance()); // off the record, kept for the run
    return profile;
}

bool WebBrowser::isNavigableAddress(const QUrl& url)
{
    return url.isValid() && (isAboutBlank(url) || IsWebAddress(url));
}

quint64 WebBrowser::navigate(const QUrl& url)
{
    if (!isNavigableAddress(url)) {
        m_lastError =
            QStringLiteral("Only web addresses (http, https) can be opened: ") + url.toDisplayString();
        return 0;
    }
    m_lastError.clear();

    // Asked here rather than when the engine starts the navigation: the engine starts some
    // addresses (about:blank, a fragment) without asking, and a load it cancels may already have
    // stopped the page's previous load.
    bool cancel = false;
    Q_EMIT beforeNavigate(url, cancel);
    if (cancel) {
        const NavigationTracker::Completion declined = m_tracker.requestDeclined(url);
        completeLater({declined});
        return declined.serial;
    }
    if (m_autoClearCache)
        clearCache();

    const QUrl current = m_page->url();
    if (url.hasFragment() && !current.isEmpty() && !isAboutBlank(current) &&
        withoutFragment(url) == withoutFragment(current)) {
        // Only the fragment changes: the engine scrolls within the page and reports no load.
        const NavigationTracker::Completion done = m_tracker.requestSameDocument(url);
        startLoad([this, url] { m_page->load(url); }, false);
        completeLater({done});
        return done.serial;
    }
    const quint64 serial = m_tracker.request(url);
    qCDebug(lcBrowser) << "navigate" << serial << url;
    startLoad([this, url] { m_page->load(url); });
    return serial;
}

quint64 WebBrowser::loadHtml(const QString& html, const QUrl& baseUrl)
{
    const QUrl base = baseUrl.isEmpty() ? QUrl(QStringLiteral("about:blank")) : baseUrl;
    if (!isNavigableAddress(base)) {
        m_lastError = QStringLiteral("The base address of an HTML text must be a web address: ") +
                      base.toDisplayString();
        return 0;
    }
    m_lastError.clear();
    const quint64 serial = m_tracker.request(base, true);
    startLoad([this, html, base] { m_page->setHtml(html, base); });
    return serial;
}

QUrl WebBrowser::url() const
{
    return m_page->url();
}

void WebBrowser::startLoad(std::function<void()> load, bool supersedes)
{
    // A later request replaces an earlier one still waiting, as in the engine.
    m_deferredLoad = std::move(load);
    if (supersedes && !m_stopping && m_page->isLoading()) {
        // The engine may still commit the running load (an HTML text commits quickly) after it took
        // the new one: the new load is then lost or shows the engine's error page, and the late
        // finish reads as the new page's. So the running load ends first; its end starts ours.
        qCDebug(lcBrowser) << "stopping the running load first";
        m_stopping = true;
        m_stopWait->start();
        m_page->triggerAction(QWebEnginePage::Stop);
    }
    runDeferredLoad();
}

void WebBrowser::runDeferredLoad()
{
    // A load started while the engine rebuilds after a cache clear would never finish.
    if (!m_deferredLoad || m_stopping || m_keeper->isSettling())
        return;
    std::exchange(m_deferredLoad, nullptr)();
}

void WebBrowser::goBack()
{
    startLoad([this] { m_page->triggerAction(QWebEnginePage::Back); });
}

void WebBrowser::goForward()
{
    startLoad([this] { m_page->triggerAction(QWebEnginePage::Forward); });
}

void WebBrowser::stop()
{
    m_deferredLoad = nullptr;
    m_page->triggerAction(QWebEnginePage::Stop);
    completeLater(m_tracker.stopped());
}

void WebBrowser::reload()
{
    startLoad([this] { m_page->triggerAction(QWebEnginePage::Reload); });
}

bool WebBrowser::isLoading() const
{
    return m_page->isLoading();
}

bool WebBrowser::isNavigationFinished(quint64 serial) const
{
    return m_tracker.isFinished(serial);
}

void WebBrowser::setUserAgent(const QString& userAgent)
{
    m_profile->setHttpUserAgent(userAgent);
}

QString WebBrowser::userAgent() const
{
    return m_profile->httpUserAgent();
}

void WebBrowser::clearCache()
{
    m_keeper->clearCache();
}

void WebBrowser::clearCookies()
{
    m_keeper->clearCookies();
}

bool WebBrowser::decideNavigation(const QUrl& url, int type, bool isMainFrame)
{
    const auto navType = static_cast<QWebEnginePage::NavigationType>(type);
    const NavigationTracker::Kind kind =
        navType == QWebEnginePage::NavigationTypeTyped      ? NavigationTracker::Kind::Requested
        : navType == QWebEnginePage::NavigationTypeRedirect ? NavigationTracker::Kind::Redirect
                                                            : NavigationTracker::Kind::Other;
    qCDebug(lcBrowser) << "navigation" << url << "type" << type << "main frame" << isMainFrame;
    if (!pageMayOpen(url)) {
        if (isMainFrame)
            completeLater(m_tracker.refused(url, kind));
        QMetaObject::invokeMethod(
            this, [this, url] { Q_EMIT navigationRefused(url); }, Qt::QueuedConnection);
        return false;
    }
    if (!isMainFrame)
        return true;

    // navigate() has asked about its own addresses already; an HTML text is asked about here.
    const bool askedAlready =
        kind == NavigationTracker::Kind::Requested && url.scheme() != QLatin1String("data");
    if (!askedAlready) {
        bool cancel = false;
        Q_EMIT beforeNavigate(url, cancel);
        if (cancel) {
            completeLater(m_tracker.refused(url, kind));
            return false;
        }
    }
    completeLater(m_tracker.accepted(url, kind));
    return true;
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    qCDebug(lcBrowser) << "loading" << info.url() << info.status() << info.errorCode() << "error page"
                       << info.isErrorPage();
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    // The engine's own error page (shown for a load it gave up) can arrive as a success.
    const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !info.isErrorPage() &&
                    info.url().scheme() != QLatin1String("chrome-error");
    const QList<NavigationTracker::Completion> ended = m_tracker.finished(info.url(), ok);
    // A page the server sent with an error status is shown, but it is not the page asked for.
    const bool httpError =
        info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400;
    for (const NavigationTracker::Completion& done : ended) {
        qCDebug(lcBrowser) << "complete" << done.serial << done.url << done.ok;
        if (!done.ok || httpError)
            m_failed.insert(done.serial);
        Q_EMIT navigateComplete(done.url, done.ok, done.serial);
    }
    if (m_stopping) {
        // The stopped load has ended; the new one starts from the event loop, not inside the
        // engine's report.
        m_stopping = false;
        m_stopWait->stop();
        QMetaObject::invokeMethod(this, &WebBrowser::runDeferredLoad, Qt::QueuedConnection);
    }
}

void WebBrowser::completeLater(const QList<NavigationTracker::Completion>& completions)
{
    // Sent from the event loop: these arise inside the engine's navigation decision, where a
    // handler that navigates again must not run.
    for (const NavigationTracker::Completion& c : completions) {
        qCDebug(lcBrowser) << "complete later" << c.serial << c.url << c.ok;
        if (!c.ok)
            m_failed.insert(c.serial);
        QMetaObject::invokeMethod(
            this, [this, c] { Q_EMIT navigateComplete(c.url, c.ok, c.serial); }, Qt::QueuedConnection);
    }
}

QString WebBrowser::resultText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return numberText(value.toDouble());
    case QMetaType::QVariantList:
        return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromVariantList(value.toList())).toJson(QJsonDocument::Compact));
    case QMetaType::QVariantMap:
        return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

void WebBrowser::executeJavaScript(const QString& script, std::function<void(const QString&)> done)
{
    QPointer<WebBrowser> self(this);
    m_page->runJavaScript(script, QWebEngineScript::MainWorld,
                          [self, done = std::move(done)](const QVariant& v) {
                              if (self && !self->m_closing && done)
                                  done(resultText(v));
                          });
}

namespace {
// Waits in a nested event loop for a script run in page; the result callback may come after the
// wait gave up, so everything it touches is shared.
WebBrowser::ScriptResult runScriptAndWait(QObject* owner, QWebEnginePage* page, const QString& script,
                                          quint32 world, int timeoutMs)
{
    struct Shared {
        bool done = false;
        QVariant value;
        QPointer<QEventLoop> loop;
    };
    auto shared = std::make_shared<Shared>();
    QPointer<QObject> alive(owner);
    QEventLoop loop;
    shared->loop = &loop;
    page->runJavaScript(script, world, [shared](const QVariant& v) {
        shared->done = true;
        shared->value = v;
        if (shared->loop)
            shared->loop->quit();
    });
    if (!shared->done) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(owner, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (timeoutMs >= 0)
            timer.start(timeoutMs);
        loop.exec();
    }
    shared->loop = nullptr;

    WebBrowser::ScriptResult result;
    if (!alive) {
        result.error = QStringLiteral("The browser was closed while the script ran.");
    } else if (!shared->done) {
        result.error = QStringLiteral("The script gave no result within %1 ms.").arg(timeoutMs);
    } else {
        result.ok = true;
        result.text = WebBrowser::resultText(shared->value);
    }
    return result;
}
} // namespace

WebBrowser::ScriptResult WebBrowser::executeJavaScriptSync(const QString& script, int timeoutMs)
{
    return runScriptAndWait(this, m_page, script, QWebEngineScript::MainWorld, timeoutMs);
}

WebBrowser::ScriptResult WebBrowser::pageSource(int timeoutMs)
{
    // In a world of its own, so the page's scripts cannot change what reading the source does.
    return runScriptAndWait(
        this, m_page, QStringLiteral("document.documentElement ? document.documentElement.outerHTML : ''"),
        QWebEngineScript::ApplicationWorld, timeoutMs);
}
