#include "platform/window_manager_client.h"

#include "platform/plugin_registry.h"

#include <QVariantMap>

namespace quillmere {

namespace {

QVariantMap sizeMap(double width, double height)
{
    return {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}};
}

std::optional<QRectF> rectFrom(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    if (map.isEmpty())
        return std::nullopt;
    return QRectF(map.value(QStringLiteral("left")).toDouble(), map.value(QStringLiteral("top")).toDouble(),
        map.value(QStringLiteral("width")).toDouble(), map.value(QStringLiteral("height")).toDouble());
}

} // namespace

WindowManagerClient::WindowManagerClient(const PluginRegistry& registry)
    : m_channel(registry.channel(QStringLiteral("quillmere/window_manager")))
{
}

ChannelReply WindowManagerClient::call(const char* method, const QVariant& arguments) const
{
    if (!m_channel)
        return ChannelReply::unavailable();
    return m_channel->invokeNow(QString::fromLatin1(method), arguments);
}

bool WindowManagerClient::ask(const char* method) const
{
    const ChannelReply reply = call(method);
    return reply.ok() && reply.value.toBool();
}

void WindowManagerClient::setTitle(const QString& title) const
{
    call("setTitle", QVariantMap{{QStringLiteral("title"), title}});
}

void WindowManagerClient::setHiddenTitleBar(bool hidden) const
{
    call("setTitleBarStyle", QVariantMap{{QStringLiteral("style"), hidden ? QStringLiteral("hidden") : QStringLiteral("normal")}});
}

void WindowManagerClient::setMinimumSize(double width, double height) const { call("setMinimumSize", sizeMap(width, height)); }
void WindowManagerClient::setSize(double width, double height) const { call("setSize", sizeMap(width, height)); }
void WindowManagerClient::center() const { call("center"); }

void WindowManagerClient::setBounds(const QRectF& bounds) const
{
    call("setBounds", QVariantMap{{QStringLiteral("left"), bounds.left()}, {QStringLiteral("top"), bounds.top()},
                          {QStringLiteral("width"), bounds.width()}, {QStringLiteral("height"), bounds.height()}});
}

std::optional<QRectF> WindowManagerClient::bounds() const
{
    const ChannelReply reply = call("getBounds");
    return reply.ok() ? rectFrom(reply.value) : std::nullopt;
}

QList<QRectF> WindowManagerClient::screenGeometries() const
{
    QList<QRectF> screens;
    const ChannelReply reply = call("getScreenGeometries");
    for (const QVariant& value : reply.value.toList()) {
        if (const auto rect = rectFrom(value))
            screens.append(*rect);
    }
    return screens;
}

void WindowManagerClient::show() const { call("show"); }
void WindowManagerClient::focus() const { call("focus"); }
bool WindowManagerClient::isMaximized() const { return ask("isMaximized"); }
bool WindowManagerClient::isMinimized() const { return ask("isMinimized"); }
bool WindowManagerClient::isFullScreen() const { return ask("isFullScreen"); }
void WindowManagerClient::maximize() const { call("maximize"); }
void WindowManagerClient::unmaximize() const { call("unmaximize"); }
void WindowManagerClient::startDragging() const { call("startDragging"); }

void WindowManagerClient::onEvent(std::function<void(const QString&)> listener) const
{
    if (m_channel)
        m_channel->addEventListener([listener = std::move(listener)](const QVariant& event) { listener(event.toString()); });
}

} // namespace quillmere
