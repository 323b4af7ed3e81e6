#pragma once

#include <QString>

#include <functional>

class PasswordBackend;

// Where the store's notices go; the window shows them. An unset one is dropped.
struct PasswordNotices {
    std::function<void(const QString&)> noKeychain;      // said once a run: kept until the program ends
    std::function<void(const QString&)> settingsProblem; // the old value could not leave the settings file
};

// The user's saved marketplace password. It lives in the system keychain, never in the
// settings file. An older settings file may still hold it scrambled under "AliExpressPassword":
// the first use moves it to the keychain and removes it from the file. Without a usable
// keychain the password is kept for this run only, and the user is told so once.
class PasswordStore {
public:
    static const QString ServiceName; // "Pelorin"
    static const QString Key;         // "AliExpressPassword"

    // The settings file that may hold the old value.
    explicit PasswordStore(QString settingsPath, PasswordNotices notices = {});

    // "" when none is saved.
    QString readPassword();
    // An empty password removes the saved one. False when it could not be kept beyond this run.
    bool writePassword(const QString& password);
    bool deletePassword();

    // Moves an old scrambled password from the settings file to the keychain; done by every
    // call above, so callers need not call it.
    void migrate();

    // The backend in use: the system keychain unless another was installed (not owned).
    static PasswordBackend& backend();
    static void installBackend(PasswordBackend* backend); // nullptr: the system keychain
    // Forgets the run's state: the password kept without a keychain and the "told once" mark.
    static void resetSession();

private:
    // Keeps the password in the keychain, or for this run with the one-time notice.
    bool keep(const QString& password);

    QString m_settingsPath;
    PasswordNotices m_notices;
};
