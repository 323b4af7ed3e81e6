#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QTimer>

class QWebEngineProfile;

// Looks after a browser profile around the engine's cache clearing. Clearing the HTTP cache makes
// the engine (Qt WebEngine 6.4) rebuild the profile's network state: a memory-only profile loses
// its cookies, and a load running or started before the rebuild never finishes. So the keeper
// mirrors the profile's cookies, announces a clear (browsers stop their loads), puts the cookies
// back afterwards and only then calls the profile settled; new loads wait for that.
class WebProfileKeeper : public QObject {
    Q_OBJECT
public:
    // The keeper of a profile, made on first use; it lives as long as the profile.
    static WebProfileKeeper* of(QWebEngineProfile* profile);

    void clearCache();
    void clearCookies();
    // True from a cache clear until the cookies are back.
    bool isSettling() const { return m_settle.isActive(); }
    QList<QNetworkCookie> cookies() const { return m_cookies; }

    // How long the engine is given to rebuild after a clear (it takes a few milliseconds).
    static constexpr int kSettleMs = 250;

Q_SIGNALS:
    void clearing();
    void settled();

private:
    explicit WebProfileKeeper(QWebEngineProfile* profile);
    void remember(const QNetworkCookie& cookie);
    void forget(const QNetworkCookie& cookie);
    void restore();

    QWebEngineProfile* m_profile;
    QList<QNetworkCookie> m_cookies;
    QTimer m_settle;
};
