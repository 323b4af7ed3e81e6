/*
 * Keeps the marketplace password through one backend: the system keychain, unless installBackend
 * put another in its place. Every public call first runs migrate, which hands an old scrambled
 * value from the settings file to keep. keep and readPassword share the per-run Session. A failed
 * write stores the password there and raises the one-time notice. A successful write clears it, so
 * a stale copy is never returned once the backend works again.
 */
#include "base/secrets/PasswordStore.h"

#include "base/secrets/KeychainPasswordBackend.h"
#include "base/settings/Settings.h"
#include "base/text/TextHelpers.h"
#include "platform/core/IniFile.h"

const QString PasswordStore::ServiceName = QStringLiteral("Pelorin");
const QString PasswordStore::Key = QStringLiteral("AliExpressPassword");

namespace {
// Not owned; whoever installs it must keep it alive while stores use it, since backend() hands out
// a reference to it.
PasswordBackend* g_installed = nullptr;

// State of this run when the keychain cannot be used.
struct Session {
    QString password;
    // Set by the first failed write so that noKeychain fires once per run, until resetSession
    // clears it.
    bool told = false;
};

Session& session()
{
    static Session s;
    return s;
}

const QString kNoKeychainText = QStringLiteral(
    "Your AliExpress password cannot be saved because no system keychain is available on this computer. "
    "It is kept only until Pelorin closes.");
} // namespace

PasswordStore::PasswordStore(QString settingsPath, PasswordNotices notices)
    : m_settingsPath(std::move(settingsPath)), m_notices(std::move(notices))
{
}

PasswordBackend& PasswordStore::backend()
{
    if (g_installed)
        return *g_installed;
    // Built on first use, and only when nothing is installed; it then lives for the rest of the
    // program.
    static KeychainPasswordBackend keychain(ServiceName);
    return keychain;
}

void PasswordStore::installBackend(PasswordBackend* backend)
{
    g_installed = backend;
}

void PasswordStore::resetSession()
{
    session() = Session();
}

bool PasswordStore::keep(const QString& password)
{
    const PasswordBackend::Result result = backend().write(Key, password);
    if (result.status == PasswordBackend::Status::Ok) {
        session().password.clear();
        return true;
    }
    // Any status but Ok falls back here, NotFound included, so the password still works for this
    // run.
    session().password = password;
    if (!session().told) {
        session().told = true;
        if (m_notices.noKeychain)
            m_notices.noKeychain(kNoKeychainText);
    }
    return false;
}

void PasswordStore::migrate()
{
    if (m_settingsPath.isEmpty())
        return;
    IniFile ini(m_settingsPath);
    if (!ini.valueExists(Settings::Section, Key))
        return;
    // An empty decoded value is not kept, yet the key is still deleted below.
    const QString old = MyEnDeCrypt(ini.readString(Settings::Section, Key));
    if (!old.isEmpty())
        keep(old);
    // Gone from the file whatever became of it; a file we cannot write is reported and the move
    // is tried again next time.
    if (!ini.deleteKey(Settings::Section, Key) && m_notices.settingsProblem)
        m_notices.settingsProblem(ini.lastError());
}

QString PasswordStore::readPassword()
{
    migrate();
    const PasswordBackend::Result result = backend().read(Key);
    if (result.status == PasswordBackend::Status::Ok)
        return result.password;
    if (result.status == PasswordBackend::Status::NotFound)
        return {};
    // Only Unavailable reaches here: the password kept for this run, or empty when none was kept.
    return session().password;
}

bool PasswordStore::writePassword(const QString& password)
{
    migrate();
    // Empty means delete, so an empty string is never written to the backend.
    if (password.isEmpty())
        return deletePassword();
    return keep(password);
}

bool PasswordStore::deletePassword()
{
    migrate();
    session().password.clear();
    // NotFound counts as success, since there was nothing to remove; only Unavailable fails.
    return backend().remove(Key).status != PasswordBackend::Status::Unavailable;
}
