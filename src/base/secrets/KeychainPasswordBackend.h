#pragma once

#include "base/secrets/PasswordBackend.h"

namespace QKeychain {
class Job;
}

// The system keychain (Secret Service, KWallet, macOS Keychain, Windows credentials) through
// qtkeychain, never with its plain-file fallback. Each job waits in a nested event loop for at
// most timeoutMs. Once the keychain failed or did not answer, it is not asked again in this
// run: a job that hangs would hold up every later one queued behind it.
class KeychainPasswordBackend : public PasswordBackend {
public:
    static constexpr int DefaultTimeoutMs = 3000;

    explicit KeychainPasswordBackend(QString service, int timeoutMs = DefaultTimeoutMs);

    Result read(const QString& key) override;
    Result write(const QString& key, const QString& password) override;
    Result remove(const QString& key) override;

    bool knownUnavailable() const { return !m_unavailable.isEmpty(); }

private:
    // Starts the job (which deletes itself once finished) and waits for it.
    Result run(QKeychain::Job* job, bool reading);

    QString m_service;
    int m_timeoutMs;
    QString m_unavailable; // why the keychain is given up for this run
};
