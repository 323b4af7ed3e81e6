#include "platform/gui/WebProfileKeeper.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QUrl>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {
Q_LOGGING_CATEGORY(lcKeeper, "pelorin.browser.keeper", QtWarningMsg)

// The mark lives on a host that is never asked for, so no page ever receives it.
const QByteArray kMarkName = QByteArrayLiteral("pelorin-keeper-mark");
const QString kMarkHost = QStringLiteral("keeper.invalid");

bool isMark(const QNetworkCookie& cookie)
{
    return cookie.name() == kMarkName;
}

bool sameCookie(const QNetworkCookie& a, const QNetworkCookie& b)
{
    return a.name() == b.name() && a.value() == b.value() && a.path() == b.path();
}
} // namespace

WebProfileKeeper* WebProfileKeeper::of(QWebEngineProfile* profile)
{
    if (auto* keeper = profile->findChild<WebProfileKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return keeper;
    return new WebProfileKeeper(profile);
}

WebProfileKeeper::WebProfileKeeper(QWebEngineProfile* profile) : QObject(profile), m_profile(profile)
{
    QWebEngineCookieStore* store = profile->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, &WebProfileKeeper::added);
    connect(store, &QWebEngineCookieStore::cookieRemoved, this, &WebProfileKeeper::removed);
    m_probe.setInterval(kProbeMs);
    connect(&m_probe, &QTimer::timeout, this, &WebProfileKeeper::mark);
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(kGiveUpMs);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        qCWarning(lcKeeper) << "the engine never reported its rebuild; cookies put back as they are";
        m_probe.stop();
        m_awaited.clear();
        restore();
        settle();
    });
}

void WebProfileKeeper::clearCache()
{
    Q_EMIT clearing();
    // The engine ignores a clear asked for while one is under way.
    if (m_phase != Phase::Settled)
        return;
    m_phase = Phase::Marking;
    m_giveUp.start();
    mark();
}

void WebProfileKeeper::clearCookies()
{
    // The mark goes too; the next mark written after that reads as an overwrite all the same.
    m_cookies.clear();
    m_profile->cookieStore()->deleteAllCookies();
    if (m_phase == Phase::Restoring) {
        m_awaited.clear();
        settle();
    }
}

void WebProfileKeeper::mark()
{
    QNetworkCookie cookie(kMarkName, QByteArray::number(++m_markSent));
    cookie.setPath(QStringLiteral("/"));
    QUrl origin;
    origin.setScheme(QStringLiteral("http"));
    origin.setHost(kMarkHost);
    origin.setPath(QStringLiteral("/"));
    m_profile->cookieStore()->setCookie(cookie, origin);
}

void WebProfileKeeper::added(const QNetworkCookie& cookie)
{
    if (isMark(cookie)) {
        markAdded(cookie.value().toInt());
        return;
    }
    remember(cookie);
    if (m_phase != Phase::Restoring)
        return;
    m_awaited.removeIf([&](const QNetworkCookie& c) { return sameCookie(c, cookie); });
    if (m_awaited.isEmpty())
        settle();
}

void WebProfileKeeper::removed(const QNetworkCookie& cookie)
{
    if (isMark(cookie))
        m_markRemoved = cookie.value().toInt();
    else
        forget(cookie);
}

void WebProfileKeeper::markAdded(int value)
{
    // In one store each overwrite is reported as the removal of the mark written just before it,
    // then the addition; a mark added with no such removal went into a rebuilt store.
    const bool overwrite = m_markRemoved >= 0 && m_markRemoved == value - 1;
    m_markRemoved = -1;
    if (m_phase == Phase::Marking && value == m_markSent) {
        // The store the engine is going to drop holds the mark now.
        m_phase = Phase::Watching;
        m_markCleared = value;
        m_profile->clearHttpCache();
        m_probe.start();
    } else if (m_phase == Phase::Watching && value > m_markCleared && !overwrite) {
        m_probe.stop();
        m_phase = Phase::Restoring;
        restore();
        if (m_awaited.isEmpty())
            settle();
    }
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
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QList<QNetworkCookie> kept = m_cookies;
    for (QNetworkCookie cookie : kept) {
        // An expired cookie would not come back, and the wait for it would not end.
        if (!cookie.isSessionCookie() && cookie.expirationDate() <= now)
            continue;
        m_awaited.append(cookie);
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

void WebProfileKeeper::settle()
{
    m_giveUp.stop();
    m_phase = Phase::Settled;
    Q_EMIT settled();
}
