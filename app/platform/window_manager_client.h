#pragma once

#include "platform/platform_channel.h"

#include <QRectF>

#include <optional>

namespace quillmere {

class PluginRegistry;

// The app's typed view of the window-management channel. Every call tolerates a missing or
// failing plugin: questions answer false or none, commands do nothing. UI thread.
class WindowManagerClient {
public:
    explicit WindowManagerClient(const PluginRegistry& registry);

    bool isAvailable() const { return m_channel != nullptr; }
    void setTitle(const QString& title) const;
    void setHiddenTitleBar(bool hidden) const;
    void setMinimumSize(double width, double height) const;
    void setSize(double width, double height) const;
    void center() const;
    void setBounds(const QRectF& bounds) const;
    std::optional<QRectF> bounds() const;
    QList<QRectF> screenGeometries() const;
    void show() const;
    void focus() const;
    bool isMaximized() const;
    bool isMinimized() const;
    bool isFullScreen() const;
    void maximize() const;
    void unmaximize() const;
    // Full screen on or off; off brings back the state beneath it (maximised or not).
    void setFullScreen(bool fullScreen) const;
    void startDragging() const;
    // "moved" and "resized", for as long as `context` lives.
    void onEvent(const QObject* context, std::function<void(const QString& event)> listener) const;

private:
    ChannelReply call(const char* method, const QVariant& arguments = {}) const;
    // A call whose answer only matters when it failed: the failure is logged.
    void command(const char* method, const QVariant& arguments = {}) const;
    bool ask(const char* method) const;

    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
