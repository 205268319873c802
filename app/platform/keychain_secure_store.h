#pragma once

#include "platform/memory_secure_store.h"
#include "platform/secure_store.h"

#include <chrono>

namespace QKeychain {
class Job;
}

namespace quillmere {

// Secrets in the desktop keyring (the Secret Service over D-Bus, through qtkeychain), one entry
// per key under the app's service name. When no keyring answers, it says so once in the log and
// keeps secrets in memory for the rest of the run; it never writes them to a file. Owned by the
// application context, which outlives every call still waiting for the keyring; UI thread (the
// keyring answers on the event loop).
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Quillmere"),
        std::chrono::milliseconds timeout = std::chrono::seconds(30));

    QCoro::Task<SecretReadResult> read(QString key) override;
    QCoro::Task<SecretWriteResult> write(QString key, QString secret) override;
    QCoro::Task<SecretWriteResult> remove(QString key) override;
    bool isPersistent() const override { return !m_memoryOnly; }

private:
    struct [[nodiscard]] Outcome {
        int error = 0;
        QString errorText;
        QString secret;
    };
    // Runs the job and waits for its answer (or the time-out, which counts as no answer).
    QCoro::Task<Outcome> run(QKeychain::Job* job);
    // True when the outcome means no keyring serves us; switches to memory for this run.
    bool fellBack(const Outcome& outcome);

    QString m_service;
    std::chrono::milliseconds m_timeout;
    bool m_memoryOnly = false;
    MemorySecureStore m_memory;
};

} // namespace quillmere
