#pragma once

#include <qcoro/qcorotask.h>

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// The app's typed view of the keep-awake channel. A desktop that cannot keep the display awake
// (no plugin, no service) is not an error for the caller: enable answers false and logs one
// line. The calls touch nothing of the client after they start, so it may go away while one
// is under way; the channel belongs to the registry. UI thread.
class KeepAwakeClient {
public:
    explicit KeepAwakeClient(const PluginRegistry* registry);

    // Whether the display is now kept awake.
    QCoro::Task<bool> enable() const;
    // Lets the display sleep again; safe to call when enable failed or never ran.
    QCoro::Task<void> disable() const;

private:
    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
