#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace quillmere {

// The answer of a platform call. A plugin that has no form on this desktop answers
// `unavailable`, so the app's paths for that answer run here too.
struct [[nodiscard]] ChannelReply {
    enum class Status { Ok, Error, NotImplemented, Unavailable };
    Status status = Status::Ok;
    QVariant value;
    QString errorCode;
    QString errorMessage;

    bool ok() const { return status == Status::Ok; }
    static ChannelReply success(QVariant value = {}) { return {Status::Ok, std::move(value), {}, {}}; }
    static ChannelReply error(QString code, QString message = {})
    {
        return {Status::Error, {}, std::move(code), std::move(message)};
    }
    static ChannelReply notImplemented(const QString& method)
    {
        return {Status::NotImplemented, {}, QStringLiteral("not_implemented"), method};
    }
    static ChannelReply unavailable(QString message = {})
    {
        return {Status::Unavailable, {}, QStringLiteral("unavailable"), std::move(message)};
    }
};

// True for the values a channel may carry: null, booleans, numbers, texts, bytes, and lists and
// maps of these. Anything else (objects, pointers, widgets) is refused at the channel.
bool isPlainChannelValue(const QVariant& value);

// A named channel between the app and one platform plugin. Calls carry plain values only and
// are answered by the handler the plugin set; with no handler the call is not implemented.
// Lives on the UI thread.
class MethodChannel {
public:
    using SyncHandler = std::function<ChannelReply(const QString& method, const QVariant& arguments)>;
    using AsyncHandler = std::function<QCoro::Task<ChannelReply>(QString method, QVariant arguments)>;

    explicit MethodChannel(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    void setHandler(SyncHandler handler);
    void setAsyncHandler(AsyncHandler handler);
    bool hasHandler() const { return bool(m_sync) || bool(m_async); }

    QCoro::Task<ChannelReply> invoke(QString method, QVariant arguments = {}) const;

    // Events the plugin sends on its own (incoming links, window moves). Listeners are called in
    // the order they were added, on the UI thread. A listener lives as long as its `context`:
    // once that object is destroyed the listener is dropped and never called again.
    using EventListener = std::function<void(const QVariant& event)>;
    void addEventListener(const QObject* context, EventListener listener);
    void sendEvent(const QVariant& event);
    // For plugins whose answer needs no waiting (preferences, device facts); an asynchronous
    // handler answers `unavailable` here rather than blocking the caller.
    ChannelReply invokeNow(const QString& method, const QVariant& arguments = {}) const;

private:
    QString m_name;
    SyncHandler m_sync;
    AsyncHandler m_async;
    struct Listener {
        QPointer<const QObject> context;
        EventListener call;
    };
    std::vector<Listener> m_listeners;
};

} // namespace quillmere
