#pragma once

#include "platform/gui/NavigationTracker.h"

#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QWebEngineProfile;
class QWebEngineView;
class QTimer;
class QWebEngineLoadingInfo;
class WebBrowserPage;
class WebProfileKeeper;

// The program's embedded web browser: a QWebEngineView with a page and profile of its own.
//
// Navigations: navigate() and loadHtml() return the serial number of the navigation they start (0
// when the address is refused); navigateComplete() carries the serial of the navigation that ended,
// so a caller waits for its own page and never takes the late end of an earlier load for it. Every
// serial ends with exactly one navigateComplete(): ok is false when the load failed, was stopped,
// was replaced by a later navigation or was cancelled in beforeNavigate(). Navigations the page
// starts itself (links, forms, back, reload) get serials of their own; a redirect keeps the serial.
// A load asked for while another one runs stops that one and starts once it has ended; the engine's
// error page never counts as ok.
//
// The profile keeps cookies and cache in memory only. Browsers given the same profile name share one
// profile (cookies, cache and user agent) for the program's run; without a name a browser has its
// own.
class WebBrowser : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultScriptTimeoutMs = 30000;

    struct ScriptResult {
        QString text;    // strings as they are; other values as text (see executeJavaScriptSync)
        bool ok = false; // false: time-out or no browser any more; text is then empty
        QString error;
    };

    explicit WebBrowser(QWidget* parent = nullptr, const QString& profileName = QString());
    ~WebBrowser() override;

    // Loads an http or https address, or "about:blank". Anything else (file:, javascript:, data:,
    // ...) is refused: returns 0 and lastError() says why.
    quint64 navigate(const QUrl& url);
    // Shows an HTML text; relative addresses in it resolve against baseUrl (http, https or
    // about:blank; empty means about:blank).
    quint64 loadHtml(const QString& html, const QUrl& baseUrl = QUrl());
    QUrl url() const;
    void goBack();
    void goForward();
    void stop();
    void reload();
    bool isLoading() const;
    // True once the navigation has ended (its navigateComplete() sent or on its way).
    bool isNavigationFinished(quint64 serial) const;
    // True once the navigation has ended without its page: the load failed or was stopped, the
    // engine showed its error page, or the server answered with an HTTP error status (400 and up).
    bool isNavigationFailed(quint64 serial) const { return m_failed.contains(serial); }
    QString lastError() const { return m_lastError; }

    void setUserAgent(const QString& userAgent);
    QString userAgent() const;
    // Clears the HTTP cache of the profile; cookies stay. Loads in progress in the profile's browsers
    // are stopped; loads asked for in the next moments start once the engine has settled (see
    // WebProfileKeeper).
    void clearCache();
    void clearCookies();
    // While on, the cache is cleared before each navigation. Off at start.
    void setAutoClearCache(bool on) { m_autoClearCache = on; }
    bool autoClearCache() const { return m_autoClearCache; }

    // Runs a script in the page and waits for its result in a nested event loop (timeoutMs < 0: no
    // limit). A string comes back as it is, null and undefined as "", numbers and booleans as
    // JavaScript writes them, arrays and objects as compact JSON.
    ScriptResult executeJavaScriptSync(const QString& script, int timeoutMs = kDefaultScriptTimeoutMs);
    // Runs a script and hands its result text to done (converted as above). done is not called when
    // the browser is gone by then.
    void executeJavaScript(const QString& script, std::function<void(const QString&)> done = {});
    // The current document's HTML as it is now (after the page's scripts changed it).
    ScriptResult pageSource(int timeoutMs = kDefaultScriptTimeoutMs);

    // A script result as text (the conversion above).
    static QString resultText(const QVariant& value);
    // Whether navigate() loads the address.
    static bool isNavigableAddress(const QUrl& url);

    QWebEngineView* view() const { return m_view; }

Q_SIGNALS:
    // A main-frame navigation is about to start: an address given to navigate() (asked before it
    // goes to the engine), an HTML text, a link, a form, a redirect. Set cancel to stop it. Connect
    // directly (the default), never queued.
    void beforeNavigate(const QUrl& url, bool& cancel);
    // A navigation ended; see the class comment.
    void navigateComplete(const QUrl& url, bool ok, quint64 serial);
    // The page tried to open an address of a kind the browser does not open (file:, an app link...).
    void navigationRefused(const QUrl& url);

private:
    bool decideNavigation(const QUrl& url, int type, bool isMainFrame);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void completeLater(const QList<NavigationTracker::Completion>& completions);
    // Hands a load to the engine; one the engine could lose to an earlier, still running load
    // (supersedes set) waits until that load is stopped.
    void startLoad(std::function<void()> load, bool supersedes = true);
    void runDeferredLoad();
    static QWebEngineProfile* sharedProfile(const QString& name);

    QWebEngineProfile* m_profile = nullptr;
    bool m_ownsProfile = false;
    WebProfileKeeper* m_keeper = nullptr;
    WebBrowserPage* m_page = nullptr;
    QWebEngineView* m_view = nullptr;
    NavigationTracker m_tracker;
    bool m_autoClearCache = false;
    bool m_closing = false;
    std::function<void()> m_deferredLoad; // waits for the profile to settle or a stop to end
    bool m_stopping = false;              // an earlier load was stopped for a new one
    QTimer* m_stopWait = nullptr;         // in case the engine reports no end of the stopped load
    QString m_lastError;
    QSet<quint64> m_failed; // serials that ended without their page
};
