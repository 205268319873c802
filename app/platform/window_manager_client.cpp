/*
 * Translates window operations into named calls on the quillmere/window_manager channel, each
 * answered before the method returns. They all pass through call(), which supplies an unavailable
 * reply when there is no channel; command() then logs failures, and ask() reduces the reply to a
 * bool. Sizes and rectangles travel as maps of named doubles. Nothing about the window is cached,
 * so each question goes to the plugin afresh.
 */
#include "platform/window_manager_client.h"

#include "platform/plugin_registry.h"
#include "utils/diagnostics.h"

#include <QVariantMap>

namespace quillmere {

namespace {

QVariantMap sizeMap(double width, double height)
{
    return {{QStringLiteral("width"), width}, {QStringLiteral("height"), height}};
}

// A value that is no map, or an empty one, gives none. A missing key reads as 0, so a map with
// only width 800 and height 600 becomes a rectangle at (0, 0).
std::optional<QRectF> rectFrom(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    if (map.isEmpty())
        return std::nullopt;
    return QRectF(map.value(QStringLiteral("left")).toDouble(), map.value(QStringLiteral("top")).toDouble(),
        map.value(QStringLiteral("width")).toDouble(), map.value(QStringLiteral("height")).toDouble());
}

} // namespace

// The channel is looked up once, here, so the plugin has to be registered before this client is
// made.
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

void WindowManagerClient::command(const char* method, const QVariant& arguments) const
{
    const ChannelReply reply = call(method, arguments);
    // The window still works without what was refused (a title, a size); the log says what it was.
    if (!reply.ok() && m_channel)
        logLine(u"WindowManager", QStringLiteral("%1 failed: %2 %3").arg(QLatin1String(method), reply.errorCode, reply.errorMessage));
}

// False covers a real no, a failed call and a missing channel; isAvailable() tells only the last
// one apart.
bool WindowManagerClient::ask(const char* method) const
{
    const ChannelReply reply = call(method);
    return reply.ok() && reply.value.toBool();
}

void WindowManagerClient::setTitle(const QString& title) const
{
    command("setTitle", QVariantMap{{QStringLiteral("title"), title}});
}

void WindowManagerClient::setHiddenTitleBar(bool hidden) const
{
    command("setTitleBarStyle", QVariantMap{{QStringLiteral("style"), hidden ? QStringLiteral("hidden") : QStringLiteral("normal")}});
}

void WindowManagerClient::setMinimumSize(double width, double height) const { command("setMinimumSize", sizeMap(width, height)); }
void WindowManagerClient::setSize(double width, double height) const { command("setSize", sizeMap(width, height)); }
void WindowManagerClient::center() const { command("center"); }

void WindowManagerClient::setBounds(const QRectF& bounds) const
{
    // These are the keys that rectFrom() reads, so a rectangle from bounds() can be handed back
    // unchanged. The size is sent, not the right and bottom edges: a window from x = 100 to x =
    // 900 has width 800.
    command("setBounds", QVariantMap{{QStringLiteral("left"), bounds.left()}, {QStringLiteral("top"), bounds.top()},
                          {QStringLiteral("width"), bounds.width()}, {QStringLiteral("height"), bounds.height()}});
}

std::optional<QRectF> WindowManagerClient::bounds() const
{
    const ChannelReply reply = call("getBounds");
    // None can mean a failed call or a reply without a rectangle.
    return reply.ok() ? rectFrom(reply.value) : std::nullopt;
}

QList<QRectF> WindowManagerClient::screenGeometries() const
{
    QList<QRectF> screens;
    const ChannelReply reply = call("getScreenGeometries");
    // A value that is not a list converts to an empty one, so the result is then empty. Entries
    // without a rectangle are skipped, so positions here need not match those in the reply.
    for (const QVariant& value : reply.value.toList()) {
        if (const auto rect = rectFrom(value))
            screens.append(*rect);
    }
    return screens;
}

void WindowManagerClient::show() const { command("show"); }
void WindowManagerClient::focus() const { command("focus"); }
bool WindowManagerClient::isMaximized() const { return ask("isMaximized"); }
bool WindowManagerClient::isMinimized() const { return ask("isMinimized"); }
bool WindowManagerClient::isFullScreen() const { return ask("isFullScreen"); }

// One method serves both directions with the wanted state as its argument, unlike maximize() and
// unmaximize(), which are separate calls.
void WindowManagerClient::setFullScreen(bool fullScreen) const
{
    command("setFullScreen", QVariantMap{{QStringLiteral("isFullScreen"), fullScreen}});
}

void WindowManagerClient::maximize() const { command("maximize"); }
void WindowManagerClient::unmaximize() const { command("unmaximize"); }
void WindowManagerClient::startDragging() const { command("startDragging"); }

void WindowManagerClient::onEvent(const QObject* context, std::function<void(const QString&)> listener) const
{
    // The listener moves into the closure and can outlive this client. It is called without a
    // test, so it must not be empty; an event that does not convert to text reaches it as an empty
    // string.
    if (m_channel)
        m_channel->addEventListener(context, [listener = std::move(listener)](const QVariant& event) { listener(event.toString()); });
}

} // namespace quillmere
