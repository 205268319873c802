#include "platform/platform_channel.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace quillmere {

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

void MethodChannel::sendEvent(const QVariant& event) const
{
    if (!isPlainChannelValue(event))
        return;
    // A listener may add another while we deliver; walk a copy.
    const std::vector<EventListener> listeners = m_listeners;
    for (const EventListener& listener : listeners)
        listener(event);
}

} // namespace quillmere
