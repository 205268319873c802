/*
 * Accepts every haptic request and does nothing, keeping no state.
 */
#include "platform/desktop_haptics.h"

namespace quillmere {

void DesktopHaptics::perform(HapticFeedback)
{
}

} // namespace quillmere
