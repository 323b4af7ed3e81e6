#include "base/secrets/KeychainPasswordBackend.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {
// The keychain speaks D-Bus, whose connection handshake has no time-out: a session bus that takes
// the connection and never answers would hang the program. A short handshake of our own first tells
// a silent bus (no answer in time) from one that talks. Only unix sockets are probed; other
// addresses are left to the keychain.
bool sessionBusAnswers(int timeoutMs)
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    for (const QString& entry : address.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!entry.startsWith(QLatin1String("unix:")))
            continue;
        QString path;
        bool abstract = false;
        for (const QString& pair : entry.mid(5).split(QLatin1Char(','))) {
            if (pair.startsWith(QLatin1String("path=")))
                path = pair.mid(5);
            else if (pair.startsWith(QLatin1String("abstract="))) {
                path = pair.mid(9);
                abstract = true;
            }
        }
        if (path.isEmpty())
            continue;
        QLocalSocket socket;
        if (abstract)
            socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(path);
        if (!socket.waitForConnected(timeoutMs))
            return false;
        socket.write(QByteArray("\0AUTH\r\n", 7));
        return socket.waitForBytesWritten(timeoutMs) && socket.waitForReadyRead(timeoutMs);
    }
    return true;
}
} // namespace

KeychainPasswordBackend::KeychainPasswordBackend(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

PasswordBackend::Result KeychainPasswordBackend::run(QKeychain::Job* job, bool reading)
{
    if (!sessionBusAnswers(m_timeoutMs)) {
        delete job;
        m_unavailable = QStringLiteral("The keychain did not answer");
        return {Status::Unavailable, {}, m_unavailable};
    }
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain file in place of the keychain

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    Result result;
    // The loop is the context: once this call returns, a late finish reaches nothing of ours.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        switch (done->error()) {
        case QKeychain::NoError:
            result.status = Status::Ok;
            if (reading)
                result.password = static_cast<QKeychain::ReadPasswordJob*>(done)->textData();
            break;
        case QKeychain::EntryNotFound:
            result.status = Status::NotFound;
            break;
        default:
            result.status = Status::Unavailable;
            result.error = done->errorString();
            break;
        }
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMs);
    job->start();
    if (!finished)
        loop.exec();

    if (!finished) {
        result.status = Status::Unavailable;
        result.error = QStringLiteral("The keychain did not answer");
    }
    if (result.status == Status::Unavailable)
        m_unavailable = result.error.isEmpty() ? QStringLiteral("The keychain failed") : result.error;
    return result;
}

PasswordBackend::Result KeychainPasswordBackend::read(const QString& key)
{
    if (knownUnavailable())
        return {Status::Unavailable, {}, m_unavailable};
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    return run(job, true);
}

PasswordBackend::Result KeychainPasswordBackend::write(const QString& key, const QString& password)
{
    if (knownUnavailable())
        return {Status::Unavailable, {}, m_unavailable};
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(password);
    return run(job, false);
}

PasswordBackend::Result KeychainPasswordBackend::remove(const QString& key)
{
    if (knownUnavailable())
        return {Status::Unavailable, {}, m_unavailable};
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    return run(job, false);
}
