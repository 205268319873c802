#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace quillmere {

// What reading a secret gave: no value when none is stored under the key.
struct [[nodiscard]] SecretReadResult {
    bool ok = true;
    std::optional<QString> value;
    QString error;
};

struct [[nodiscard]] SecretWriteResult {
    bool ok = true;
    QString error;
};

// Where sign-in tokens, the cached signed-in user and grocery tokens live: never the preference
// file. Implementations: KeychainSecureStore (the desktop keyring) and MemorySecureStore (this run
// only; also the fake of tests). Owned by the application context; UI thread.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<SecretReadResult> read(QString key) = 0;
    virtual QCoro::Task<SecretWriteResult> write(QString key, QString secret) = 0;
    // Removing a key that holds nothing succeeds.
    virtual QCoro::Task<SecretWriteResult> remove(QString key) = 0;
    // False while secrets are kept in memory only and will be gone when the app quits.
    virtual bool isPersistent() const = 0;
};

} // namespace quillmere
