/*
 * Maps picture keys to download addresses and merges concurrent requests for the same key. resolve
 * answers from the map or queues a waiter and starts a request if none is running; settle ends the
 * request, stores the address and calls the waiters.
 */
#include "services/images/server_image_addresses.h"

namespace quillmere {

ServerImageAddresses::ServerImageAddresses(Resolver resolver, QObject* parent)
    : QObject(parent), m_resolver(std::move(resolver))
{
}

std::optional<QString> ServerImageAddresses::resolve(const QString& key, QObject* receiver, Answer answer)
{
    if (const auto found = m_addresses.constFind(key); found != m_addresses.constEnd())
        return *found;
    // Queued before ask(), because a resolver that finishes without suspending reaches settle()
    // inside that call and would miss a waiter added later.
    m_waiters[key].append(Waiter{receiver, std::move(answer)});
    if (!m_resolving.contains(key))
        ask(key);
    return std::nullopt;
}

void ServerImageAddresses::dropFailed(const QString& key, const QString& address)
{
    // The address is compared because a late failure may concern an old one: if A failed but B is
    // now stored, B stays.
    if (const auto found = m_addresses.constFind(key); found != m_addresses.constEnd() && *found == address)
        m_addresses.erase(found);
}

std::optional<QString> ServerImageAddresses::known(const QString& key) const
{
    if (const auto found = m_addresses.constFind(key); found != m_addresses.constEnd())
        return *found;
    return std::nullopt;
}

void ServerImageAddresses::ask(const QString& key)
{
    m_resolving.insert(key);
    ++m_requestsSent;
    // Detached: the answer may come after every view has gone; it still fills the map.
    [](QPointer<ServerImageAddresses> self, QString key) -> QCoro::Task<> {
        // The pointer and key are parameters, not captures, because parameters are copied into the
        // coroutine frame while the lambda object is gone after the call.
        QCoro::Task<ImageFetchResult> asking = self->m_resolver(key);
        const ImageFetchResult result = co_await std::move(asking);
        if (self)
            self->settle(key, result);
    }(QPointer<ServerImageAddresses>(this), key);
}

void ServerImageAddresses::settle(const QString& key, const ImageFetchResult& result)
{
    m_resolving.remove(key);
    // The waiters are taken out before any callback runs, so a callback that calls resolve()
    // cannot change the list being walked.
    const QList<Waiter> waiters = m_waiters.take(key);
    // On failure the waiters are dropped without a call. The key is no longer marked as resolving,
    // so the next resolve() sends a new request.
    if (!result.ok())
        return;
    m_addresses.insert(key, result.value);
    for (const Waiter& waiter : waiters) {
        if (waiter.receiver)
            waiter.answer(result.value);
    }
}

} // namespace quillmere

#include "moc_server_image_addresses.cpp"
