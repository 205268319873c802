#pragma once

#include "platform/haptics.h"

namespace quillmere {

// Haptics on this desktop: Linux desktops have no haptic actuator behind mice and trackpads that
// an application can drive, so every feedback is accepted and nothing happens. Owned by the
// application context; UI thread.
class DesktopHaptics final : public Haptics {
public:
    void perform(HapticFeedback feedback) override;
};

} // namespace quillmere
