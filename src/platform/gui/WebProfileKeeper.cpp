#include "platform/gui/WebProfileKeeper.h"

#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

WebProfileKeeper* WebProfileKeeper::of(QWebEngineProfile* profile)
{
    if (auto* keeper = profile->findChild<WebProfileKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return keeper;
    return new WebProfileKeeper(profile);
}

WebProfileKeeper::WebProfileKeeper(QWebEngineProfile* profile) : QObject(profile), m_profile(profile)
{
    QWebEngineCookieStore* store = profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &WebProfileKeeper::remember);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &WebProfileKeeper::forget);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        restore();
        Q_EMIT settled();
    });
}

void WebProfileKeeper::clearCache()
{
    Q_EMIT clearing();
    m_profile->clearHttpCache();
    m_settle.start();
}

void WebProfileKeeper::clearCookies()
{
    m_cookies.clear();
    m_profile->cookieStore()->deleteAllCookies();
}

void WebProfileKeeper::remember(const QNetworkCookie& cookie)
{
    forget(cookie);
    m_cookies.append(cookie);
}

void WebProfileKeeper::forget(const QNetworkCookie& cookie)
{
    m_cookies.removeIf([&](const QNetworkCookie& c) { return c.hasSameIdentifier(cookie); });
}

void WebProfileKeeper::restore()
{
    QWebEngineCookieStore* store = m_profile->cookieStore();
    const QList<QNetworkCookie> kept = m_cookies;
    for (QNetworkCookie cookie : kept) {
        // A cookie for one host only comes without a leading dot; given as the origin (and not as a
        // domain) it stays a host-only cookie.
        QUrl origin;
        if (!cookie.domain().startsWith(QLatin1Char('.'))) {
            origin.setScheme(cookie.isSecure() ? QStringLiteral("https") : QStringLiteral("http"));
            origin.setHost(cookie.domain());
            origin.setPath(cookie.path().isEmpty() ? QStringLiteral("/") : cookie.path());
            cookie.setDomain(QString());
        }
        store->setCookie(cookie, origin);
    }
}
