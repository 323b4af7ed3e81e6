#pragma once

#include "platform/core/HttpResponse.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QIODevice;
class QNetworkAccessManager;

// A blocking HTTP client. Each call waits for its answer in a nested event loop, so the window
// keeps painting meanwhile, and returns an HttpResponse: it never throws and never lets an error
// escape. One client keeps its own cookies and its own connections; a fresh client starts with
// none. Usable on any thread, also a worker thread without an event loop of its own: the client
// must then be created and used on that thread.
//
// Headers go out as the caller sets them (client headers first, then the call's own; a call's
// header replaces a client header of the same name). Qt adds three headers of its own when the
// caller sets none of that name, and offers no way to leave them out, only to set them:
// User-Agent ("Mozilla/5.0"), Accept-Language (from the system locale, "en,*" under C) and
// Connection ("Keep-Alive"). Without an Accept-Encoding of the caller's the client sends
// "gzip, deflate" (Qt would send its own too). A POST needs a content type in Qt: without one
// given, "application/x-www-form-urlencoded" is sent, as Qt would. Host always names the URL's
// own host (a Host header given by the caller is dropped; Qt would send it), and Qt counts
// Content-Length.
//
// gzip and deflate bodies (zlib-wrapped or raw) are decoded here; a body in any other coding
// fails the call as undecodable.
//
// Redirects (301, 302, 303, 307 and 308 with a Location) are followed by the client itself, each
// hop a request of its own with the time-outs applying afresh; relative targets are resolved
// against the current address, and cookies set by a hop go with the next. As browsers do, 301,
// 302 and 303 turn a POST into a GET without a body, while 307 and 308 repeat it as it was.
//
// TLS certificates are always verified, HTTP/1.1 is used, and a redirect from https to http is
// never followed.
class HttpClient : public QObject {
    Q_OBJECT
public:
    // received and total in bytes as they come over the wire; total is -1 when not announced.
    using Progress = std::function<void(qint64 received, qint64 total)>;

    static constexpr int DefaultMaxRedirects = 20;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Headers sent with every request of this client, in this order.
    void setHeaders(const HttpHeaders& headers);
    HttpHeaders headers() const { return m_headers; }
    // Replaces the header of that name (case-insensitive) in place, or appends it.
    void setHeader(const QByteArray& name, const QByteArray& value);
    void removeHeader(const QByteArray& name);
    void setUserAgent(const QByteArray& agent) { setHeader("User-Agent", agent); }

    // Time-outs in ms; 0 means none. Connect: from the start (or a redirect hop) until the request
    // is on the wire, name lookup and TLS handshake included. Read: the longest silence while the
    // answer is awaited or arriving.
    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms < 0 ? 0 : ms; }
    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    void setReadTimeoutMs(int ms) { m_readTimeoutMs = ms < 0 ? 0 : ms; }
    int readTimeoutMs() const { return m_readTimeoutMs; }

    // How many redirects one request follows; 0: none, the redirect answer is the result.
    void setMaxRedirects(int count) { m_maxRedirects = count < 0 ? 0 : count; }
    int maxRedirects() const { return m_maxRedirects; }

    HttpResponse get(const QString& url, const HttpHeaders& headers = {});
    // contentType empty: "application/x-www-form-urlencoded", unless the headers name one.
    HttpResponse post(const QString& url, const QByteArray& body, const QByteArray& contentType = {},
                      const HttpHeaders& headers = {});
    // Streams the body into path, which is replaced only when the whole body arrived with a success
    // status; on any failure an older file of that name is left as it was and no partial file
    // remains. The body of a success goes to the file only; an error page is kept in the response.
    HttpResponse getToFile(const QString& url, const QString& path, const Progress& progress = {},
                           const HttpHeaders& headers = {});
    // The body as text on success (a 2xx status); failureValue otherwise. With acceptErrorStatus
    // the text of any answer that arrived, whatever its status, is returned.
    QString getText(const QString& url, const QString& failureValue = {}, bool acceptErrorStatus = false);

    // Ends every running call of this client at once; each returns HttpError::Aborted. Callable
    // from any thread; without a running call it does nothing.
    void abort();
    bool isBusy() const { return !m_running.isEmpty(); }

private:
    struct Call;
    // A POST when body is given, else a GET.
    HttpResponse run(const QString& url, const QByteArray* body, const QByteArray& contentType,
                     const HttpHeaders& headers, QIODevice* sink, const Progress& progress);
    void abortRunning();

    QNetworkAccessManager* m_manager;
    HttpHeaders m_headers;
    int m_connectTimeoutMs = 0;
    int m_readTimeoutMs = 0;
    int m_maxRedirects = DefaultMaxRedirects;
    QList<Call*> m_running;
};
