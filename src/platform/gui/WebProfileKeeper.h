#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QTimer>

class QWebEngineProfile;

// Looks after a browser profile around the engine's cache clearing. Clearing the HTTP cache makes
// the engine (Qt WebEngine 6.4) rebuild the profile's network state once the cache is gone: a
// memory-only profile loses its cookies, and a load running or started before the rebuild never
// finishes. The engine does not say when the rebuild happened, so the keeper finds out itself: a
// mark cookie of its own is overwritten now and then; the old store reports each overwrite as a
// removal and an addition, the rebuilt (empty) store an addition alone. Then the keeper puts the
// mirrored cookies back, waits until the store has reported each of them, and only then calls the
// profile settled; new loads wait for that.
class WebProfileKeeper : public QObject {
    Q_OBJECT
public:
    // The keeper of a profile, made on first use; it lives as long as the profile.
    static WebProfileKeeper* of(QWebEngineProfile* profile);

    void clearCache();
    void clearCookies();
    // True from a cache clear until the cookies are back.
    bool isSettling() const { return m_phase != Phase::Settled; }
    // The profile's cookies (the keeper's own mark left out).
    QList<QNetworkCookie> cookies() const { return m_cookies; }

    // How often the mark is overwritten while the engine rebuilds; an overwrite the rebuild
    // swallowed is simply followed by the next.
    static constexpr int kProbeMs = 15;
    // A rebuild that is never seen (an engine that keeps its network state) ends the wait here.
    static constexpr int kGiveUpMs = 15000;

Q_SIGNALS:
    void clearing();
    void settled();

private:
    enum class Phase { Settled, Marking, Watching, Restoring };

    explicit WebProfileKeeper(QWebEngineProfile* profile);
    void added(const QNetworkCookie& cookie);
    void removed(const QNetworkCookie& cookie);
    void markAdded(int value);
    void remember(const QNetworkCookie& cookie);
    void forget(const QNetworkCookie& cookie);
    void mark();
    void restore();
    void settle();

    QWebEngineProfile* m_profile;
    QList<QNetworkCookie> m_cookies;
    QList<QNetworkCookie> m_awaited; // put back, not yet reported by the store
    Phase m_phase = Phase::Settled;
    int m_markSent = 0;     // the value of the last mark written
    int m_markCleared = 0;  // the mark written before the engine was asked to clear
    int m_markRemoved = -1; // the value of the mark removal just reported; -1: none
    QTimer m_probe;
    QTimer m_giveUp;
};
