#pragma once

#include "platform/secure_store.h"

#include <QHash>

namespace quillmere {

// Secrets kept in memory for this run only: what the keychain store falls back to when no
// keyring answers, and the secure store of tests that need none. Owned by its user; UI thread.
class MemorySecureStore final : public SecureStore {
public:
    QCoro::Task<SecretReadResult> read(QString key) override;
    QCoro::Task<SecretWriteResult> write(QString key, QString secret) override;
    QCoro::Task<SecretWriteResult> remove(QString key) override;
    bool isPersistent() const override { return false; }

private:
    QHash<QString, QString> m_secrets;
};

} // namespace quillmere
