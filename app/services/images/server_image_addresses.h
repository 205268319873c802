#pragma once

#include "services/images/image_fetch_result.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// The download addresses the server gave for picture keys, and the keys being asked for now, so
// that long lists of server pictures cost one request per key. Every view waiting for a key
// gets the address when the one request answers, not only the view that asked. An address
// whose picture fails to load is dropped (a signed address can expire), so the next view asks
// again; a failed or empty answer is not kept either. Owned by the application context; UI
// thread.
class ServerImageAddresses final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerImageAddresses)

public:
    // Asks the server for the address of one key (ImageService::getImageUrl).
    using Resolver = std::function<QCoro::Task<ImageFetchResult>(QString key)>;
    using Answer = std::function<void(const QString& address)>;

    explicit ServerImageAddresses(Resolver resolver, QObject* parent = nullptr);

    // The address at once when it is known. Otherwise none, and `answer` runs with the address
    // when the request for the key (this call's or one already running) brings one, as long as
    // `receiver` lives.
    std::optional<QString> resolve(const QString& key, QObject* receiver, Answer answer);
    // The picture at `address` could not be loaded: forget it, unless a newer one replaced it.
    void dropFailed(const QString& key, const QString& address);

    std::optional<QString> known(const QString& key) const;
    bool isResolving(const QString& key) const { return m_resolving.contains(key); }
    // Requests sent since the object was made.
    int requestsSent() const { return m_requestsSent; }

private:
    struct Waiter {
        QPointer<QObject> receiver;
        Answer answer;
    };

    void ask(const QString& key);
    void settle(const QString& key, const ImageFetchResult& result);

    Resolver m_resolver;
    QHash<QString, QString> m_addresses;
    QSet<QString> m_resolving;
    QHash<QString, QList<Waiter>> m_waiters;
    int m_requestsSent = 0;
};

} // namespace quillmere
