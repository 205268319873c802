/*
 * Answers channel calls with maps, lists and booleans built from Qt's system, screen and cursor
 * data. The handlers are free functions without state that choose a branch by method name and
 * reply notImplemented() to names they don't know. The URL launcher is the one that acts on the
 * desktop, and it puts an address through isLaunchableUrl() before opening it.
 */
#include "ui/platform_plugins/device_plugins.h"

#include "platform/launchable_url.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>
#include <QVariantMap>

namespace quillmere {

namespace {

QVariantMap rectMap(const QRect& rect)
{
    return {{QStringLiteral("left"), rect.left()}, {QStringLiteral("top"), rect.top()},
        {QStringLiteral("width"), rect.width()}, {QStringLiteral("height"), rect.height()}};
}

} // namespace

ChannelReply handleDeviceInfo(const QString& method, const QVariant&)
{
    if (method != QLatin1String("getInfo"))
        return ChannelReply::notImplemented(method);
    return ChannelReply::success(QVariantMap{
        {QStringLiteral("computerName"), QSysInfo::machineHostName()},
        {QStringLiteral("osName"), QSysInfo::productType()},
        {QStringLiteral("osRelease"), QSysInfo::productVersion()},
        {QStringLiteral("kernelVersion"), QSysInfo::kernelVersion()},
        {QStringLiteral("arch"), QSysInfo::currentCpuArchitecture()},
    });
}

ChannelReply handlePackageInfo(const QString& method, const QVariant&)
{
    if (method != QLatin1String("getAll"))
        return ChannelReply::notImplemented(method);
    // Empty when the program set no version; the reply then says 0.1.0, so callers get a version
    // either way.
    const QString version = QCoreApplication::applicationVersion();
    return ChannelReply::success(QVariantMap{
        {QStringLiteral("appName"), QCoreApplication::applicationName()},
        {QStringLiteral("packageName"), QStringLiteral("quillmere")},
        {QStringLiteral("version"), version.isEmpty() ? QStringLiteral("0.1.0") : version},
        {QStringLiteral("buildNumber"), QStringLiteral("1")},
    });
}

ChannelReply handleDisplayInfo(const QString& method, const QVariant&)
{
    if (method == QLatin1String("getCursorPosition")) {
        const QPoint pos = QCursor::pos();
        return ChannelReply::success(QVariantMap{{QStringLiteral("x"), pos.x()}, {QStringLiteral("y"), pos.y()}});
    }
    // Both calls share the loop: getPrimaryDisplay returns one bare map as soon as the primary
    // screen comes up, getDisplays a list with a map for each screen.
    if (method == QLatin1String("getDisplays") || method == QLatin1String("getPrimaryDisplay")) {
        QVariantList displays;
        const QScreen* primary = QGuiApplication::primaryScreen();
        for (const QScreen* screen : QGuiApplication::screens()) {
            QVariantMap display = rectMap(screen->geometry());
            display.insert(QStringLiteral("name"), screen->name());
            display.insert(QStringLiteral("scaleFactor"), screen->devicePixelRatio());
            // The part of the screen that panels and docks leave free.
            display.insert(QStringLiteral("visible"), rectMap(screen->availableGeometry()));
            display.insert(QStringLiteral("primary"), screen == primary);
            if (method == QLatin1String("getPrimaryDisplay") && screen == primary)
                return ChannelReply::success(display);
            displays.append(display);
        }
        // Reached only when no screen in the list was the primary one, as when the list is empty.
        if (method == QLatin1String("getPrimaryDisplay"))
            return ChannelReply::error(QStringLiteral("no_display"));
        return ChannelReply::success(displays);
    }
    return ChannelReply::notImplemented(method);
}

bool isLaunchableUrl(const QString& text)
{
    // Calls the overload for QUrl, not itself. Strict parsing makes malformed text an invalid URL
    // instead of repairing it.
    return isLaunchableUrl(QUrl(text, QUrl::StrictMode));
}

ChannelReply handleUrlLauncher(const QString& method, const QVariant& arguments)
{
    const QString url = arguments.toMap().value(QStringLiteral("url")).toString();
    if (method == QLatin1String("canLaunch"))
        return ChannelReply::success(isLaunchableUrl(url));
    if (method == QLatin1String("launch")) {
        // Tested before the address, so this mode gets "unavailable" even for a link that would be
        // refused.
        if (arguments.toMap().value(QStringLiteral("mode")).toString() == QLatin1String("inAppWebView"))
            return ChannelReply::unavailable(QStringLiteral("no in-app web view"));
        if (!isLaunchableUrl(url))
            return ChannelReply::error(QStringLiteral("refused"), QStringLiteral("This link cannot be opened."));
        // Parsed in the same strict mode as in the check, so the address opened is the one that
        // was checked. The reply carries openUrl()'s result: a success holding false means the
        // desktop did not take the link.
        return ChannelReply::success(QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)));
    }
    return ChannelReply::notImplemented(method);
}

} // namespace quillmere
