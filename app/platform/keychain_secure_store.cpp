/*
 * Stores, reads and deletes secrets through qtkeychain jobs, with a switch to an in-memory store.
 * read(), write() and remove() follow one path: if m_memoryOnly is set they go straight to
 * m_memory, else they build a job, await it in run() and pass the outcome to fellBack(). When that
 * returns true, the same call is repeated on m_memory, so the caller gets an answer instead of an
 * error. m_memoryOnly is set but not cleared here, so isPersistent() stays false after the first
 * switch.
 */
#include "platform/keychain_secure_store.h"

#include <QDebug>
#include <QPointer>

#include <QCoro/QCoroSignal>

#include <qt6keychain/keychain.h>

namespace quillmere {

KeychainSecureStore::KeychainSecureStore(QString service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout)
{
}

QCoro::Task<KeychainSecureStore::Outcome> KeychainSecureStore::run(QKeychain::Job* job)
{
    // The job deletes itself once it has answered (after we resume: the answer is queued); one
    // that never answers is ours to delete.
    QPointer<QKeychain::Job> guard(job);
    job->setAutoDelete(true);
    // Without a keyring the job must fail; the library's insecure fallback would store the secret
    // unencrypted.
    job->setInsecureFallback(false);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, m_timeout);
    Outcome outcome;
    if (!finished || !guard) {
        if (guard)
            guard->deleteLater();
        // Reported as OtherError, which fellBack() does not list as an answer, so a time-out moves
        // the store to memory.
        outcome.error = QKeychain::OtherError;
        outcome.errorText = QStringLiteral("the keyring did not answer in time");
        co_return outcome;
    }
    outcome.error = guard->error();
    outcome.errorText = guard->errorString();
    // Write and delete jobs fail this cast and leave the secret empty.
    if (auto* readJob = qobject_cast<QKeychain::ReadPasswordJob*>(guard.data()))
        outcome.secret = readJob->textData();
    co_return outcome;
}

bool KeychainSecureStore::fellBack(const Outcome& outcome)
{
    // These codes mean the keyring did answer, so the caller gets the result or the error; a
    // denied prompt, for one, does not switch the store.
    switch (outcome.error) {
    case QKeychain::NoError:
    case QKeychain::EntryNotFound:
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser:
        return false;
    default:
        break;
    }
    m_memoryOnly = true;
    // The reason only: never the key's value.
    qDebug().noquote() << "[SecureStore] No keyring answered (" + outcome.errorText
            + "); secrets are kept in memory for this run only";
    return true;
}

QCoro::Task<SecretReadResult> KeychainSecureStore::read(QString key)
{
    if (m_memoryOnly)
        co_return co_await m_memory.read(key);
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const Outcome outcome = co_await run(job);
    if (fellBack(outcome))
        co_return co_await m_memory.read(key);
    if (outcome.error == QKeychain::NoError)
        co_return SecretReadResult{true, outcome.secret, {}};
    if (outcome.error == QKeychain::EntryNotFound)
        co_return SecretReadResult{};
    co_return SecretReadResult{false, std::nullopt, outcome.errorText};
}

QCoro::Task<SecretWriteResult> KeychainSecureStore::write(QString key, QString secret)
{
    if (m_memoryOnly)
        co_return co_await m_memory.write(key, secret);
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    const Outcome outcome = co_await run(job);
    if (fellBack(outcome))
        co_return co_await m_memory.write(key, secret);
    if (outcome.error == QKeychain::NoError)
        co_return SecretWriteResult{};
    co_return SecretWriteResult{false, outcome.errorText};
}

QCoro::Task<SecretWriteResult> KeychainSecureStore::remove(QString key)
{
    if (m_memoryOnly)
        co_return co_await m_memory.remove(key);
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const Outcome outcome = co_await run(job);
    if (fellBack(outcome))
        co_return co_await m_memory.remove(key);
    // Removing a key that has no entry counts as done, as it does in the memory store.
    if (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound)
        co_return SecretWriteResult{};
    co_return SecretWriteResult{false, outcome.errorText};
}

} // namespace quillmere
