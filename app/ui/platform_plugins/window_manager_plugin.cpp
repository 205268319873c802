/*
 * Lets the other side of a channel steer the application's top-level window and hear when it moves
 * or changes size. Calls arrive through handle(), which matches the method name and acts on the
 * widget directly. In the other direction, an event filter on the window sends "moved" and
 * "resized" through the channel saved by registerWith. Without a window each call answers
 * unavailable.
 */
#include "ui/platform_plugins/window_manager_plugin.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>
#include <QWidget>
#include <QWindow>

namespace quillmere {

namespace {

// Coordinates go out as doubles although Qt holds whole pixels here. Window bounds and screen
// areas share this one shape.
QVariantMap boundsMap(const QRect& rect)
{
    return {{QStringLiteral("left"), double(rect.x())}, {QStringLiteral("top"), double(rect.y())},
        {QStringLiteral("width"), double(rect.width())}, {QStringLiteral("height"), double(rect.height())}};
}

// The fallback covers both a missing entry and one that is not a number. Callers pass the current
// size where a left-out side should stay: "setSize" with only width 900 on a 1200 by 800 window
// gives 900 by 800.
double number(const QVariantMap& map, const char* key, double fallback = 0)
{
    bool ok = false;
    const double value = map.value(QString::fromLatin1(key)).toDouble(&ok);
    return ok ? value : fallback;
}

} // namespace

WindowManagerPlugin::WindowManagerPlugin(QWidget* window) : m_window(window)
{
    if (m_window)
        m_window->installEventFilter(this);
}

void WindowManagerPlugin::registerWith(PluginRegistrar& registrar)
{
    // Kept for eventFilter, which sends nothing until this is set; moves made before registration
    // go unreported.
    m_channel = &registrar.channel(QString::fromLatin1(kChannel));
    m_channel->setHandler([this](const QString& method, const QVariant& arguments) {
        return handle(method, arguments);
    });
}

bool WindowManagerPlugin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && m_channel) {
        if (event->type() == QEvent::Move)
            m_channel->sendEvent(QStringLiteral("moved"));
        else if (event->type() == QEvent::Resize)
            m_channel->sendEvent(QStringLiteral("resized"));
    }
    // The filter only listens: passing the base class's answer on lets the window handle its moves
    // and resizes as usual.
    return QObject::eventFilter(watched, event);
}

ChannelReply WindowManagerPlugin::handle(const QString& method, const QVariant& arguments)
{
    if (!m_window)
        return ChannelReply::unavailable(QStringLiteral("no window"));
    QWidget& window = *m_window;
    const QVariantMap args = arguments.toMap();

    // Nothing is left to prepare once the window exists, so both calls succeed at once.
    if (method == QLatin1String("ensureInitialized") || method == QLatin1String("waitUntilReadyToShow"))
        return ChannelReply::success();
    if (method == QLatin1String("setTitle")) {
        window.setWindowTitle(args.value(QStringLiteral("title")).toString());
        return ChannelReply::success();
    }
    if (method == QLatin1String("setTitleBarStyle")) {
        const bool hidden = args.value(QStringLiteral("style")).toString() == QLatin1String("hidden");
        // Qt hides a visible window when its flags change, so it stays out of sight until "show"
        // is called.
        window.setWindowFlag(Qt::FramelessWindowHint, hidden);
        return ChannelReply::success();
    }
    if (method == QLatin1String("setMinimumSize")) {
        // A left-out side becomes 0, which means no minimum. Fractions are cut off, so 799.9
        // becomes 799.
        window.setMinimumSize(int(number(args, "width")), int(number(args, "height")));
        return ChannelReply::success();
    }
    if (method == QLatin1String("setSize")) {
        window.resize(int(number(args, "width", window.width())), int(number(args, "height", window.height())));
        return ChannelReply::success();
    }
    if (method == QLatin1String("center")) {
        const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // The frame, title bar included, is what gets centred, and move() places that same
            // frame. The available area leaves out panels and docks. An 800 by 600 frame in an
            // area of 1920 by 1080 at the origin lands at 560, 240.
            QRect frame = window.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            window.move(frame.topLeft());
        }
        return ChannelReply::success();
    }
    if (method == QLatin1String("setBounds")) {
        // Uses the area inside the frame, as "getBounds" does, so bounds read earlier can be
        // passed back. A left-out position becomes 0, whereas a left-out size keeps its present
        // value.
        window.setGeometry(int(number(args, "left")), int(number(args, "top")),
            int(number(args, "width", window.width())), int(number(args, "height", window.height())));
        return ChannelReply::success();
    }
    if (method == QLatin1String("getBounds"))
        return ChannelReply::success(boundsMap(window.geometry()));
    if (method == QLatin1String("show")) {
        window.show();
        return ChannelReply::success();
    }
    if (method == QLatin1String("focus")) {
        // Raising changes only the stacking order; activating is what asks for keyboard focus.
        window.raise();
        window.activateWindow();
        return ChannelReply::success();
    }
    if (method == QLatin1String("isMaximized"))
        return ChannelReply::success(window.isMaximized());
    if (method == QLatin1String("isMinimized"))
        return ChannelReply::success(window.isMinimized());
    if (method == QLatin1String("isFullScreen"))
        return ChannelReply::success(window.isFullScreen());
    if (method == QLatin1String("setFullScreen")) {
        // Only the full-screen flag changes, so leaving it restores a maximised window as such.
        const Qt::WindowStates state = window.windowState();
        const bool on = args.value(QStringLiteral("isFullScreen")).toBool();
        window.setWindowState(on ? state | Qt::WindowFullScreen : state & ~Qt::WindowFullScreen);
        return ChannelReply::success();
    }
    if (method == QLatin1String("maximize")) {
        window.showMaximized();
        return ChannelReply::success();
    }
    if (method == QLatin1String("unmaximize")) {
        // Clears full screen and minimised as well as maximised, unlike "setFullScreen", which
        // touches one flag.
        window.showNormal();
        return ChannelReply::success();
    }
    if (method == QLatin1String("startDragging")) {
        // The native handle does not exist until the window has been created, which answers false.
        // Otherwise the window system takes over the drag, and its answer says whether it could
        // start one.
        QWindow* handle = window.windowHandle();
        return ChannelReply::success(handle ? handle->startSystemMove() : false);
    }
    if (method == QLatin1String("getScreenGeometries")) {
        QVariantList screens;
        // Reports the usable area of each screen, without panels and docks, the same area that
        // "center" works with.
        for (const QScreen* screen : QGuiApplication::screens())
            screens.append(boundsMap(screen->availableGeometry()));
        return ChannelReply::success(screens);
    }
    return ChannelReply::notImplemented(method);
}

} // namespace quillmere

#include "moc_window_manager_plugin.cpp"
