/*
 * Passes calls and events between the app and a plugin, checking on the way that their values are
 * plain. invoke() awaits the asynchronous handler if one is set and otherwise goes through
 * invokeNow(); both check the arguments before a handler runs and its reply value after. Events go
 * the other way: sendEvent() calls the listeners, which are tied to a context object.
 */
#include "platform/platform_channel.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace quillmere {

// Lists and maps are checked to any depth, so one object inside a nested list makes the whole
// value fail; empty ones pass. Only a map's values are looked at, since its keys are always texts.
// An invalid QVariant has UnknownType and counts as null.
bool isPlainChannelValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
        return true;
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.begin(), list.end(), isPlainChannelValue);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        return std::all_of(map.begin(), map.end(), isPlainChannelValue);
    }
    default:
        return false;
    }
}

void MethodChannel::setHandler(SyncHandler handler)
{
    // Setting one kind clears the other, so at most one handler is set; an empty one leaves the
    // channel without any.
    m_sync = std::move(handler);
    m_async = nullptr;
}

void MethodChannel::setAsyncHandler(AsyncHandler handler)
{
    m_async = std::move(handler);
    m_sync = nullptr;
}

ChannelReply MethodChannel::invokeNow(const QString& method, const QVariant& arguments) const
{
    if (!isPlainChannelValue(arguments))
        return ChannelReply::error(QStringLiteral("invalid_arguments"), method);
    if (m_sync) {
        ChannelReply reply = m_sync(method, arguments);
        // The value is checked whatever the reply's status, and a bad one replaces the whole
        // reply.
        if (!isPlainChannelValue(reply.value))
            return ChannelReply::error(QStringLiteral("invalid_reply"), method);
        return reply;
    }
    if (m_async)
        return ChannelReply::unavailable(QStringLiteral("asynchronous channel"));
    return ChannelReply::notImplemented(method);
}

QCoro::Task<ChannelReply> MethodChannel::invoke(QString method, QVariant arguments) const
{
    if (!m_async)
        co_return invokeNow(method, arguments);
    if (!isPlainChannelValue(arguments))
        co_return ChannelReply::error(QStringLiteral("invalid_arguments"), method);
    // Copy the handler: the channel may be replaced while the call waits.
    const AsyncHandler handler = m_async;
    ChannelReply reply = co_await handler(method, arguments);
    if (!isPlainChannelValue(reply.value))
        co_return ChannelReply::error(QStringLiteral("invalid_reply"), method);
    co_return reply;
}

void MethodChannel::addEventListener(const QObject* context, EventListener listener)
{
    Q_ASSERT(context);
    m_listeners.push_back({context, std::move(listener)});
}

void MethodChannel::sendEvent(const QVariant& event)
{
    // Dropped without a report; the sender gets no answer.
    if (!isPlainChannelValue(event))
        return;
    std::erase_if(m_listeners, [](const Listener& listener) { return listener.context.isNull(); });
    // A listener may add another while we deliver, or destroy the context of the next: walk a
    // copy and look at each context again just before its call.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& listener : listeners) {
        if (listener.context)
            listener.call(event);
    }
}

} // namespace quillmere
