/*
 * Serves reads, writes and removals from one hash table; none of the coroutines waits for
 * anything.
 */
#include "platform/memory_secure_store.h"

namespace quillmere {

QCoro::Task<SecretReadResult> MemorySecureStore::read(QString key)
{
    const auto it = m_secrets.constFind(key);
    // An unknown key differs from a known one only in the empty optional; it is no error.
    co_return SecretReadResult{true, it == m_secrets.cend() ? std::nullopt : std::optional(*it), {}};
}

QCoro::Task<SecretWriteResult> MemorySecureStore::write(QString key, QString secret)
{
    m_secrets.insert(key, secret);
    co_return SecretWriteResult{};
}

QCoro::Task<SecretWriteResult> MemorySecureStore::remove(QString key)
{
    m_secrets.remove(key);
    co_return SecretWriteResult{};
}

} // namespace quillmere
