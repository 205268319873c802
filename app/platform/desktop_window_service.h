#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>

#include "utils/debounce_timer.h"

#include <memory>
#include <optional>

namespace quillmere {

class PreferenceStore;
class WindowManagerClient;

// Prepares the one desktop window before any view is mounted (saved bounds or a centred
// default, minimum size, hidden system title bar) and saves its bounds 400 ms after the last
// move or resize. Owned by the application context; UI thread.
class DesktopWindowService final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopWindowService)

public:
    static constexpr auto kBoundsKey = "window_bounds_v1";
    static constexpr double kMinWidth = 940;
    static constexpr double kMinHeight = 640;
    static constexpr double kDefaultWidth = 1280;
    static constexpr double kDefaultHeight = 840;
    static constexpr int kSaveDelayMs = 400;

    // Without a `saveTimer` the service waits kSaveDelayMs on the event loop.
    DesktopWindowService(const WindowManagerClient& window, PreferenceStore& preferences,
        std::unique_ptr<DebounceTimer> saveTimer = nullptr, QObject* parent = nullptr);
    ~DesktopWindowService() override;

    void initialize();

    // "left,top,width,height", each a double with at least one digit after the point.
    static QString formatBounds(const QRectF& bounds);
    // None unless exactly four numbers with width >= 940 and height >= 640.
    static std::optional<QRectF> parseBounds(const QString& text);
    // Where the window opens: `bounds` fitted into the available area of the screen holding most
    // of them, size first, then position, so its own buttons are always in reach. Bounds on no
    // screen (a display since gone) come back centred on the primary screen, the first of
    // `screens`; so do bounds asked to be centred. Without screens, `bounds` as they are.
    static QRectF fittedBounds(const QRectF& bounds, const QList<QRectF>& screens, bool centred = false);

private:
    void schedule();
    void persist();

    const WindowManagerClient& m_window;
    PreferenceStore& m_preferences;
    std::unique_ptr<DebounceTimer> m_saveTimer;
};

} // namespace quillmere
