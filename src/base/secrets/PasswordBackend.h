#pragma once

#include <QString>

// Where the marketplace password is kept: the system keychain in the program, a fake in tests.
class PasswordBackend {
public:
    enum class Status {
        Ok,
        NotFound,    // no entry under that key (for remove: nothing to remove, also fine)
        Unavailable, // no keychain, or it refused or did not answer
    };
    struct Result {
        Status status = Status::Unavailable;
        QString password; // read only
        QString error;    // why it was unavailable
    };

    virtual ~PasswordBackend() = default;

    virtual Result read(const QString& key) = 0;
    virtual Result write(const QString& key, const QString& password) = 0;
    virtual Result remove(const QString& key) = 0;
};
