#include "platform/core/HttpClient.h"

#include "platform/core/WebAddress.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Decodes a gzip or deflate body piece by piece as it arrives. "deflate" is sent both ways in
// the wild: zlib-wrapped, as the standard says, and raw; the first two bytes tell which.
class Inflater {
public:
    enum class Format { Gzip, Deflate };

    explicit Inflater(Format format) : m_format(format) {}
    ~Inflater()
    {
        if (m_open)
            inflateEnd(&m_zs);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Appends what data decodes to to out; false once the stream is found corrupt.
    bool feed(const QByteArray& data, QByteArray& out)
    {
        if (m_failed)
            return false;
        if (m_ended)
            return true; // bytes after the end of the stream are ignored
        QByteArray input = data;
        if (!m_open) {
            m_pending += data;
            int windowBits = 15 + 16; // gzip wrapper
            if (m_format == Format::Deflate) {
                if (m_pending.size() < 2)
                    return true;
                const int cmf = uchar(m_pending.at(0));
                const int flg = uchar(m_pending.at(1));
                const bool zlibWrapped =
                    (cmf & 0x0f) == Z_DEFLATED && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
                windowBits = zlibWrapped ? 15 : -15;
            }
            if (inflateInit2(&m_zs, windowBits) != Z_OK)
                return fail();
            m_open = true;
            input = std::exchange(m_pending, {});
        }
        m_zs.next_in = reinterpret_cast<Bytef*>(input.data());
        m_zs.avail_in = uInt(input.size());
        char buffer[32768];
        do {
            m_zs.next_out = reinterpret_cast<Bytef*>(buffer);
            m_zs.avail_out = sizeof buffer;
            const int rc = inflate(&m_zs, Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - m_zs.avail_out));
            if (rc == Z_STREAM_END) {
                m_ended = true;
                break;
            }
            if (rc != Z_OK && rc != Z_BUF_ERROR)
                return fail();
        } while (m_zs.avail_out == 0);
        return true;
    }

    // The stream ended properly; a body that stops early is not whole.
    bool complete() const { return m_ended; }

private:
    bool fail()
    {
        m_failed = true;
        return false;
    }

    Format m_format;
    z_stream m_zs{};
    QByteArray m_pending;
    bool m_open = false;
    bool m_ended = false;
    bool m_failed = false;
};

void replaceOrAppend(HttpHeaders& headers, const QByteArray& name, const QByteArray& value)
{
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append(qMakePair(name, value));
}

bool hasHeader(const HttpHeaders& headers, const QByteArray& name)
{
    return std::any_of(headers.cbegin(), headers.cend(), [&](const auto& header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// The statuses browsers follow; 300, 304 and 305 are answers in their own right.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

HttpError errorOf(QNetworkReply::NetworkError error, int status)
{
    switch (error) {
    case QNetworkReply::NoError:
        return HttpError::None;
    case QNetworkReply::ConnectionRefusedError:
        return HttpError::ConnectionRefused;
    case QNetworkReply::HostNotFoundError:
        return HttpError::HostNotFound;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpError::Tls;
    case QNetworkReply::TooManyRedirectsError:
        return HttpError::TooManyRedirects;
    case QNetworkReply::InsecureRedirectError:
        return HttpError::InsecureRedirect;
    case QNetworkReply::ProtocolUnknownError:
        return HttpError::InvalidUrl;
    case QNetworkReply::OperationCanceledError:
        return HttpError::Aborted;
    case QNetworkReply::ProtocolFailure:
        return HttpError::Network;
    default:
        break;
    }
    // Content and server errors stand for an HTTP status that did arrive.
    if (status > 0 && error >= QNetworkReply::ContentAccessDenied)
        return HttpError::Status;
    return HttpError::Network;
}

} // namespace

// One running request: the reply of its current hop, the loop that waits for it, and what has
// come in so far.
struct HttpClient::Call {
    QEventLoop loop;
    QTimer timer;
    int connectTimeoutMs = 0;
    int readTimeoutMs = 0;
    HttpError stopped = HttpError::None; // why we ended the request ourselves
    QString stopText;
    QIODevice* sink = nullptr;
    bool followRedirects = false;

    // Of the current hop.
    QPointer<QNetworkReply> reply;
    bool reading = false;  // the request is out: the read time-out applies
    bool begun = false;    // the head of the answer has been looked at
    bool redirect = false; // a redirect to follow: its body is dropped
    bool undecodable = false;
    std::unique_ptr<Inflater> inflater;
    bool toSink = false;
    qint64 received = 0; // body bytes as they came over the wire
    QByteArray body;

    void stop(HttpError why, const QString& text)
    {
        if (stopped == HttpError::None) {
            stopped = why;
            stopText = text;
        }
        timer.stop();
        if (reply && !reply->isFinished())
            reply->abort(); // emits finished() at once, which quits the loop
        loop.quit();
    }

    void arm(int ms)
    {
        if (ms > 0)
            timer.start(ms);
        else
            timer.stop();
    }

    // Connecting phase: from the start of each hop until its request is out.
    void connecting()
    {
        reading = false;
        arm(connectTimeoutMs);
    }

    void active()
    {
        if (reading)
            arm(readTimeoutMs);
    }

    void startHop(QNetworkReply* hopReply)
    {
        reply = hopReply;
        reading = false;
        begun = false;
        redirect = false;
        undecodable = false;
        inflater.reset();
        toSink = false;
        received = 0;
        body.clear();
    }

    // Looks at the head of the answer once it is there.
    void begin()
    {
        if (begun || !reply)
            return;
        begun = true;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        redirect = followRedirects && isRedirect(status) && !reply->rawHeader("Location").trimmed().isEmpty();
        if (redirect)
            return;
        // Only a success goes to the file; an error page is kept as the body.
        toSink = sink && isSuccess(status);
        const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (coding == "gzip" || coding == "x-gzip")
            inflater = std::make_unique<Inflater>(Inflater::Format::Gzip);
        else if (coding == "deflate")
            inflater = std::make_unique<Inflater>(Inflater::Format::Deflate);
        else if (!coding.isEmpty() && coding != "identity")
            undecodable = true; // kept as it came
    }

    // Qt 6.4 now and then takes a body cut short by a closed connection for a whole one (after
    // it sent the request again on a new connection); the declared length tells. An answer to a
    // conditional request (304) declares the length of a body it does not carry, and a chunked
    // one declares none.
    bool cutShort() const
    {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (redirect || status < 200 || status == 204 || status == 304 ||
            !reply->rawHeader("Transfer-Encoding").isEmpty())
            return false;
        bool known = false;
        const qint64 declared = reply->rawHeader("Content-Length").trimmed().toLongLong(&known);
        return known && received < declared;
    }

    void takeData()
    {
        if (!reply)
            return;
        begin();
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (chunk.isEmpty() || redirect)
            return;
        QByteArray data;
        if (inflater) {
            if (!inflater->feed(chunk, data)) {
                stop(HttpError::Undecodable, QStringLiteral("The compressed body is corrupt"));
                return;
            }
        } else {
            data = chunk;
        }
        if (toSink) {
            if (sink->write(data) != data.size())
                stop(HttpError::File, sink->errorString());
        } else {
            body += data;
        }
    }
};

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // A jar of our own: cookies live as long as this client and are shared with no other.
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager));
}

HttpClient::~HttpClient()
{
    // A call still waiting (the client deleted from inside its own wait) returns Aborted.
    abortRunning();
}

void HttpClient::setHeaders(const HttpHeaders& headers)
{
    m_headers = headers;
}

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value)
{
    replaceOrAppend(m_headers, name, value);
}

void HttpClient::removeHeader(const QByteArray& name)
{
    m_headers.removeIf(
        [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

HttpResponse HttpClient::get(const QString& url, const HttpHeaders& headers)
{
    return run(url, nullptr, {}, headers, nullptr, {});
}

HttpResponse HttpClient::post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                              const HttpHeaders& headers)
{
    return run(url, &body, contentType, headers, nullptr, {});
}

HttpResponse HttpClient::getToFile(const QString& url, const QString& path, const Progress& progress,
                                   const HttpHeaders& headers)
{
    // QSaveFile writes to a temporary file beside the target and renames it only on commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        HttpResponse response;
        response.error = HttpError::File;
        response.errorText = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return response;
    }
    HttpResponse response = run(url, nullptr, {}, headers, &file, progress);
    if (!response.ok) {
        file.cancelWriting();
        return response;
    }
    if (!file.commit()) {
        response.ok = false;
        response.error = HttpError::File;
        response.errorText = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    }
    return response;
}

QString HttpClient::getText(const QString& url, const QString& failureValue, bool acceptErrorStatus)
{
    const HttpResponse response = get(url);
    if (response.ok || (acceptErrorStatus && response.replied()))
        return response.text;
    return failureValue;
}

void HttpClient::abort()
{
    if (QThread::currentThread() == thread())
        abortRunning();
    else
        QMetaObject::invokeMethod(
            this, [this] { abortRunning(); }, Qt::QueuedConnection);
}

void HttpClient::abortRunning()
{
    const QList<Call*> running = m_running;
    for (Call* call : running)
        call->stop(HttpError::Aborted, QStringLiteral("Operation aborted"));
}

HttpResponse HttpClient::run(const QString& url, const QByteArray* body, const QByteArray& contentType,
                             const HttpHeaders& headers, QIODevice* sink, const Progress& progress)
{
    HttpResponse response;
    QUrl target = WebAddress(url, WebAddressParsing::Tolerant);
    if (target.isEmpty()) {
        response.error = HttpError::InvalidUrl;
        response.errorText = QStringLiteral("Not an http or https address: %1").arg(url);
        return response;
    }
    response.url = target;

    HttpHeaders sent = m_headers;
    for (const auto& [name, value] : headers)
        replaceOrAppend(sent, name, value);
    if (!contentType.isEmpty())
        replaceOrAppend(sent, "Content-Type", contentType);
    else if (body && !hasHeader(sent, "Content-Type")) // Qt would send this one with a warning
        sent.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    // Qt decodes bodies itself only when it wrote Accept-Encoding (announcing zstd and br too),
    // and its decoding crashes on compressed redirect bodies in Qt 6.4; so the header is always
    // ours and bodies are always decoded here.
    if (!hasHeader(sent, "Accept-Encoding"))
        sent.append(qMakePair(QByteArray("Accept-Encoding"), QByteArray("gzip, deflate")));

    Call call;
    call.sink = sink;
    call.connectTimeoutMs = m_connectTimeoutMs;
    call.readTimeoutMs = m_readTimeoutMs;
    call.followRedirects = m_maxRedirects > 0;
    call.timer.setSingleShot(true);
    QObject::connect(&call.timer, &QTimer::timeout, &call.loop, [&call] {
        if (call.reading)
            call.stop(HttpError::ReadTimeout, QStringLiteral("Read timed out"));
        else
            call.stop(HttpError::ConnectTimeout, QStringLiteral("Connect timed out"));
    });
    m_running.append(&call);
    const QPointer<HttpClient> self(this);
    const int maxRedirects = m_maxRedirects;
    int redirects = 0;
    bool cutShort = false;
    std::optional<QByteArray> payload;
    if (body)
        payload = *body;

    // Redirects are followed here, not by Qt: each hop is a reply of its own, so no header of a
    // hop (Qt merged a hop's Content-Encoding into the final answer) leaks into the next.
    for (;;) {
        QNetworkRequest request(target);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        for (const auto& [name, value] : std::as_const(sent)) {
            // Qt writes Host from the URL and Content-Length from the body.
            if (name.compare("Host", Qt::CaseInsensitive) == 0 ||
                name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                continue;
            request.setRawHeader(name, value);
        }

        QNetworkReply* reply = payload ? m_manager->post(request, *payload) : m_manager->get(request);
        call.startHop(reply);
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &call.loop,
                         [&call] { call.connecting(); });
        QObject::connect(reply, &QNetworkReply::requestSent, &call.loop, [&call] {
            call.reading = true;
            call.arm(call.readTimeoutMs);
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &call.loop, [&call] {
            call.active();
            call.begin();
        });
        QObject::connect(reply, &QNetworkReply::uploadProgress, &call.loop, [&call] { call.active(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &call.loop, [&call] {
            call.active();
            call.takeData();
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, &call.loop,
                         [&call, &progress](qint64 received, qint64 total) {
                             call.active();
                             call.begin();
                             if (progress && !call.redirect && call.stopped == HttpError::None)
                                 progress(received, total);
                         });
        QObject::connect(reply, &QNetworkReply::finished, &call.loop, &QEventLoop::quit);
        QObject::connect(reply, &QObject::destroyed, &call.loop, &QEventLoop::quit);

        call.connecting();
        if (!reply->isFinished())
            call.loop.exec(QEventLoop::AllEvents);
        call.timer.stop();

        if (!self) {
            // The client was deleted while this call waited; its reply went with it.
            response.error = HttpError::Aborted;
            response.errorText = QStringLiteral("Operation aborted");
            return response;
        }

        if (call.reply && call.stopped == HttpError::None)
            call.takeData(); // whatever arrived with finished()
        QByteArray location;
        cutShort = false;
        if (call.reply) {
            response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            response.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
            response.headers = reply->rawHeaderPairs();
            response.url = reply->url();
            response.error = errorOf(reply->error(), response.status);
            response.errorText = reply->errorString();
            location = reply->rawHeader("Location").trimmed();
            cutShort = response.replied() && call.cutShort();
            delete reply;
        }
        if (call.stopped != HttpError::None || !call.redirect || !response.replied())
            break;

        const QUrl next = target.resolved(QUrl(QString::fromUtf8(location), QUrl::TolerantMode));
        if (redirects >= maxRedirects) {
            call.stop(HttpError::TooManyRedirects,
                      QStringLiteral("Too many redirects (more than %1)").arg(maxRedirects));
            break;
        }
        if (!IsWebAddress(next)) {
            call.stop(
                HttpError::InvalidUrl,
                QStringLiteral("Redirect to an unsupported address: %1").arg(QString::fromUtf8(location)));
            break;
        }
        if (target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
            next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
            call.stop(HttpError::InsecureRedirect,
                      QStringLiteral("Redirect from https to http refused: %1").arg(next.toString()));
            break;
        }
        ++redirects;
        // As browsers do: 301, 302 and 303 turn a POST into a GET without a body; 307 and 308
        // repeat the request as it was.
        if (payload && response.status != 307 && response.status != 308) {
            payload.reset();
            sent.removeIf([](const auto& header) {
                for (const char* name :
                     {"Content-Type", "Content-Encoding", "Content-Language", "Content-Location"})
                    if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                        return true;
                return false;
            });
        }
        target = next;
    }
    m_running.removeOne(&call);

    if (call.stopped != HttpError::None) {
        response.error = call.stopped;
        response.errorText = call.stopText;
    } else if (response.error == HttpError::None || response.error == HttpError::Status) {
        if (cutShort) {
            response.error = HttpError::Network;
            response.errorText = QStringLiteral("The connection closed before the whole body arrived");
        } else if (call.undecodable || (call.inflater && !call.inflater->complete())) {
            response.error = HttpError::Undecodable;
            response.errorText = call.undecodable
                                     ? QStringLiteral("Unsupported content coding: %1")
                                           .arg(QString::fromLatin1(response.header("Content-Encoding")))
                                     : QStringLiteral("The compressed body is incomplete");
        } else if (!isSuccess(response.status)) {
            response.error = HttpError::Status;
            response.errorText = QStringLiteral("HTTP/1.1 %1 %2")
                                     .arg(response.status)
                                     .arg(QString::fromLatin1(response.reason))
                                     .trimmed();
        } else {
            response.error = HttpError::None;
        }
    }
    response.ok = response.error == HttpError::None;
    if (response.ok)
        response.errorText.clear();
    response.body = std::move(call.body);
    response.text = HttpResponse::decodeText(response.body, response.charset());
    return response;
}
