#include "support/FixtureServer.h"

#include <httplib.h>
#include <zlib.h>

#include <QFile>

#include <atomic>
#include <regex>
#include <thread>

struct FixtureServer::Impl {
    struct Route {
        QString method;
        std::regex pattern;
        FixtureHandler handler;
    };
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    QList<Route> routes;
    QList<FixtureRequest> requests;
    QString root;
    std::atomic<bool> stopping{false};

    // Records the request and answers it from the newest matching route; false: no route.
    bool dispatch(const httplib::Request& req, httplib::Response& res);
};

namespace {
FixtureRequest toRequest(const httplib::Request& req)
{
    FixtureRequest r;
    r.method = QString::fromStdString(req.method);
    r.path = QString::fromStdString(req.path);
    r.target = QString::fromStdString(req.target);
    for (const auto& [k, v] : req.params)
        r.query.insert(QString::fromStdString(k), QString::fromStdString(v));
    for (const auto& [k, v] : req.headers) {
        // httplib files the peer's addresses among the headers; no client sent them.
        if (k == "REMOTE_ADDR" || k == "REMOTE_PORT" || k == "LOCAL_ADDR" || k == "LOCAL_PORT")
            continue;
        r.headers.insert(QString::fromStdString(k).toLower(), QString::fromStdString(v));
    }
    r.body = QByteArray::fromStdString(req.body);
    return r;
}

bool hasBody(const std::string& method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

void apply(const FixtureResponse& in, httplib::Response& out, const std::atomic<bool>& stopping)
{
    // Held back in small steps, so that stopping the server never waits for a long delay.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(in.delayMs);
    while (!stopping && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (in.gate)
        in.gate->wait(stopping);
    out.status = in.status;
    for (const auto& [k, v] : in.headers)
        out.set_header(k.toStdString(), v.toStdString());
    out.set_content(in.body.toStdString(), in.contentType.toStdString());
}

// Brotli at the library's setting takes tens of milliseconds per page (a second for a large one);
// the browser asks for it, so it gets gzip instead.
void dropBrotli(httplib::Request& req)
{
    const std::string accepted = req.get_header_value("Accept-Encoding");
    if (accepted.find("br") == std::string::npos)
        return;
    std::string kept;
    size_t start = 0;
    while (start <= accepted.size()) {
        size_t end = accepted.find(',', start);
        if (end == std::string::npos)
            end = accepted.size();
        std::string coding = accepted.substr(start, end - start);
        coding.erase(0, coding.find_first_not_of(' '));
        if (coding.rfind("br", 0) != 0 && !coding.empty())
            kept += (kept.empty() ? "" : ", ") + coding;
        start = end + 1;
    }
    req.headers.erase("Accept-Encoding");
    if (!kept.empty())
        req.headers.emplace("Accept-Encoding", kept);
}
} // namespace

void FixtureGate::open()
{
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
    }
    m_opened.notify_all();
}

bool FixtureGate::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

bool FixtureGate::wait(const std::atomic<bool>& stopping) const
{
    std::unique_lock lock(m_mutex);
    // Stopping does not notify: the wait looks at it in short turns.
    while (!m_open && !stopping)
        m_opened.wait_for(lock, std::chrono::milliseconds(5));
    return m_open;
}

FixtureResponse FixtureResponse::never()
{
    return FixtureResponse::text("").heldBy(std::make_shared<FixtureGate>());
}

FixtureResponse FixtureResponse::heldBy(std::shared_ptr<FixtureGate> until) const
{
    FixtureResponse held = *this;
    held.gate = std::move(until);
    return held;
}

FixtureResponse FixtureResponse::text(const QByteArray& body, const QByteArray& type)
{
    FixtureResponse r;
    r.body = body;
    r.contentType = type;
    return r;
}

FixtureResponse FixtureResponse::redirect(const QByteArray& location, int status)
{
    FixtureResponse r;
    r.status = status;
    r.headers.append(qMakePair(QByteArray("Location"), location));
    return r;
}

FixtureResponse FixtureResponse::gzip(const QByteArray& body, const QByteArray& type)
{
    FixtureResponse r;
    r.body = FixtureServer::gzipBytes(body);
    r.contentType = type;
    r.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    return r;
}

bool FixtureServer::Impl::dispatch(const httplib::Request& req, httplib::Response& res)
{
    const FixtureRequest request = toRequest(req); // recorded as sent
    // The library compresses text answers, files included, for clients that accept it.
    auto& wire = const_cast<httplib::Request&>(req);
    dropBrotli(wire);
    FixtureHandler handler;
    {
        std::lock_guard lock(mutex);
        requests.append(request);
        for (auto it = routes.crbegin(); it != routes.crend(); ++it) {
            if ((it->method.isEmpty() || it->method == request.method) &&
                std::regex_match(req.path, it->pattern)) {
                handler = it->handler;
                break;
            }
        }
    }
    if (!handler)
        return false;
    const FixtureResponse response = handler(request);
    for (const auto& header : response.headers) {
        if (header.first.compare("Content-Encoding", Qt::CaseInsensitive) == 0)
            wire.headers.erase("Accept-Encoding"); // compressed already: goes out as it is
    }
    apply(response, res, stopping);
    return true;
}

FixtureServer::FixtureServer(const QString& rootDir) : d(std::make_unique<Impl>())
{
    d->root = rootDir;
}

FixtureServer::~FixtureServer()
{
    stop();
}

bool FixtureServer::start(int port)
{
    if (d->thread.joinable())
        return true;
    d->stopping = false;
    // Requests without a body are answered before the file mount is looked at, so routes win over
    // files. The pre-routing step runs before the body is read, so requests that carry one go to
    // catch-all handlers instead, which see it.
    d->server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (hasBody(req.method))
            return httplib::Server::HandlerResponse::Unhandled;
        return d->dispatch(req, res) ? httplib::Server::HandlerResponse::Handled
                                     : httplib::Server::HandlerResponse::Unhandled;
    });
    const auto withBody = [this](const httplib::Request& req, httplib::Response& res) {
        if (!d->dispatch(req, res))
            res.status = 404;
    };
    d->server.Post(".*", withBody);
    d->server.Put(".*", withBody);
    d->server.Patch(".*", withBody);
    d->server.Delete(".*", withBody);
    if (!d->root.isEmpty())
        d->server.set_mount_point("/", d->root.toStdString());
    d->server.set_keep_alive_max_count(100);
    // Every held answer and every idle kept connection takes a worker: room for a test's held
    // answers beside the library's usual eight.
    d->server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
    d->server.set_tcp_nodelay(true);
    if (port == 0) {
        m_port = d->server.bind_to_any_port("127.0.0.1");
    } else {
        m_port = d->server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (m_port <= 0)
        return false;
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void FixtureServer::stop()
{
    if (d->thread.joinable()) {
        d->stopping = true;
        d->server.stop();
        d->thread.join();
    }
}

QString FixtureServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void FixtureServer::route(const QString& method, const QString& pathRegex, FixtureHandler handler)
{
    std::lock_guard lock(d->mutex);
    d->routes.append({method.toUpper(), std::regex(pathRegex.toStdString()), std::move(handler)});
}

void FixtureServer::clearRoutes()
{
    std::lock_guard lock(d->mutex);
    d->routes.clear();
}

QList<FixtureRequest> FixtureServer::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

QList<FixtureRequest> FixtureServer::requestsTo(const QString& path) const
{
    QList<FixtureRequest> list;
    for (const FixtureRequest& r : requests())
        if (r.path == path)
            list.append(r);
    return list;
}

void FixtureServer::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

QString FixtureServer::fixturesDir()
{
    return QStringLiteral(PELORIN_FIXTURES_DIR);
}

QByteArray FixtureServer::readFixture(const QString& relativePath)
{
    QFile file(fixturesDir() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray FixtureServer::gzipBytes(const QByteArray& plain)
{
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(plain.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    zs.avail_in = uInt(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}
