#pragma once

#include "platform/plugin_registry.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace quillmere {

// Window management over the main window: bounds, minimum size, maximise state, the hidden
// title bar (a frameless window the app draws its own bar on) and system move. Sends "moved"
// and "resized" events. Owned by the registry; UI thread.
class WindowManagerPlugin final : public QObject, public PlatformPlugin {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowManagerPlugin)

public:
    static constexpr auto kChannel = "quillmere/window_manager";

    explicit WindowManagerPlugin(QWidget* window);

    QString registrationName() const override { return QStringLiteral("WindowManagerPlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChannelReply handle(const QString& method, const QVariant& arguments);

    QPointer<QWidget> m_window;
    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
