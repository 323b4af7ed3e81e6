#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// What the fixture server received.
struct FixtureRequest {
    QString method;
    QString path;                        // without the query
    QString target;                      // path and query as sent
    QMultiMap<QString, QString> query;   // decoded query values
    QMultiMap<QString, QString> headers; // names lower-cased
    QByteArray body;

    QString header(const QString& name) const { return headers.value(name.toLower()); }
    QString param(const QString& name) const { return query.value(name); }
};

// Holds answers back until a test opens it, or until their server stops. Answers that must come
// late wait on an event of the test, not on a time that a loaded machine can stretch.
class FixtureGate {
public:
    void open();
    bool isOpen() const;
    // Waits until the gate opens or stopping turns true; true: opened.
    bool wait(const std::atomic<bool>& stopping) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_opened;
    bool m_open = false;
};

struct FixtureResponse {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/html; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;                   // the answer is held back this long
    std::shared_ptr<FixtureGate> gate; // and then until this opens

    static FixtureResponse text(const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8");
    static FixtureResponse redirect(const QByteArray& location, int status = 302);
    static FixtureResponse gzip(const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8");
    // An answer that never comes: held until the server stops (time-outs, aborts).
    static FixtureResponse never();
    // This answer, held until gate opens.
    FixtureResponse heldBy(std::shared_ptr<FixtureGate> until) const;
};

using FixtureHandler = std::function<FixtureResponse(const FixtureRequest&)>;

// An HTTP server on 127.0.0.1 with a free port, in a thread of its own. It serves the files of a
// folder (tests/fixtures by default), routes that a test adds at any time (matched first, by
// method and a regular expression over the whole path), and records every request.
class FixtureServer {
public:
    explicit FixtureServer(const QString& rootDir = fixturesDir());
    ~FixtureServer();
    FixtureServer(const FixtureServer&) = delete;
    FixtureServer& operator=(const FixtureServer&) = delete;

    bool start(int port = 0); // 0: any free port
    void stop();

    int port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    void route(const QString& method, const QString& pathRegex, FixtureHandler handler);
    void clearRoutes();

    QList<FixtureRequest> requests() const;
    QList<FixtureRequest> requestsTo(const QString& path) const;
    void clearRequests();

    static QString fixturesDir();
    static QByteArray gzipBytes(const QByteArray& plain);
    static QByteArray readFixture(const QString& relativePath);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int m_port = 0;
};
