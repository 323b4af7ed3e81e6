/*
 * Reads, writes and removes passwords in the system keychain through QtKeychain jobs, making each
 * asynchronous job look synchronous to the caller. run starts the job and spins a local event loop
 * until the job finishes or a single-shot timer of m_timeoutMs expires, then maps the job's error
 * to a Status. Each Unavailable outcome stores its message in m_unavailable. read, write and
 * remove each check knownUnavailable first and, when it holds, return that message without
 * creating a job.
 */
#include "web/KeychainPasswordBackend.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

KeychainPasswordBackend::KeychainPasswordBackend(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

PasswordBackend::Result KeychainPasswordBackend::run(QKeychain::Job* job, bool reading)
{
    // The job deletes itself once it finishes, so nothing here frees it, even when the timeout
    // returns first.
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain file in place of the keychain

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // A job may finish synchronously inside start(). In that case exec is skipped, because a quit
    // issued before exec would not end the loop and the call would wait out the whole timeout.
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
    // Both an error and a timeout land here. An empty error string is replaced by a generic text,
    // so the stored message is never empty.
    if (result.status == Status::Unavailable)
        m_unavailable = result.error.isEmpty() ? QStringLiteral("The keychain failed") : result.error;
    return result;
}

PasswordBackend::Result KeychainPasswordBackend::read(const QString& key)
{
    // When the keychain is already known to be unavailable, the call returns at once with no job
    // and no timeout wait.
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
