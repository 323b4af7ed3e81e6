#include "maker/MessagesRequests.h"

#include "maker/MakerServer.h"
#include "maker/MessagesProtocol.h"
#include "platform/core/FetchTimeouts.h"
#include "platform/core/HttpClient.h"
#include "platform/core/WebAddress.h"

#include <QFile>
#include <QMutex>
#include <QThread>
#include <QUrl>

// What the request thread and the owner share: the client while it runs (so the owner can stop
// it) and the answer. Only the body is handed over; the thread touches nothing else.
struct MessagesRequests::Job {
    QMutex mutex;
    HttpClient* client = nullptr;
    bool cancelled = false;
    QString answer;
};

namespace {
QString fetchWith(HttpClient& client, const QString& address)
{
    if (WebAddress(address, WebAddressParsing::Tolerant).isEmpty())
        return {};
    client.setMaxRedirects(0);
    kMessagesFetch.applyTo(client);
    return client.getText(address);
}

QString readResource(const QString& resource)
{
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

MessagesRequests::MessagesRequests(QObject* parent) : QObject(parent) {}

MessagesRequests::~MessagesRequests()
{
    for (auto it = m_running.cbegin(); it != m_running.cend(); ++it) {
        Job& job = *it.value();
        QThread* thread = it.key();
        {
            QMutexLocker lock(&job.mutex);
            job.cancelled = true;
        }
        // A call that had not quite started when it was stopped is stopped again.
        do {
            QMutexLocker lock(&job.mutex);
            if (job.client)
                job.client->abort();
        } while (!thread->wait(50));
        delete thread;
    }
}

QString MessagesRequests::fetch(const QString& address, const QString& resource)
{
    if (!resource.isEmpty())
        return readResource(resource);
    HttpClient client;
    return fetchWith(client, address);
}

void MessagesRequests::start(const QString& URL, const QStringList& Params)
{
    const QString address = messagesRequestAddress(URL, Params);
    // Where no maker's server is configured the built-in copy answers.
    const QString resource =
        MakerServer::usesBuiltInCopy() ? MakerServer::builtInResource(address) : QString();
    auto job = std::make_shared<Job>();
    QThread* thread = QThread::create([job, address, resource] {
        if (!resource.isEmpty()) {
            job->answer = readResource(resource);
            return;
        }
        HttpClient client;
        {
            QMutexLocker lock(&job->mutex);
            if (job->cancelled)
                return;
            job->client = &client;
        }
        QString answer = fetchWith(client, address);
        QMutexLocker lock(&job->mutex);
        job->client = nullptr;
        job->answer = std::move(answer);
    });
    m_running.insert(thread, job);
    // finished comes from the request thread; the call runs queued here, and not at all once
    // this object is gone.
    connect(
        thread, &QThread::finished, this,
        [this, thread, job] {
            m_running.remove(thread);
            thread->deleteLater();
            Q_EMIT answered(job->answer);
        },
        Qt::QueuedConnection);
    thread->start();
}
