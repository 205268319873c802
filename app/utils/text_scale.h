#pragma once

#include <algorithm>

namespace quillmere {

// The range of the app-wide text size the user can choose. Both the stored setting and the
// theme keep to it, so a hand-edited preference file cannot blow the layout up.
inline constexpr double kMinTextScale = 0.8;
inline constexpr double kMaxTextScale = 1.3;

inline double clampTextScale(double factor)
{
    return std::clamp(factor, kMinTextScale, kMaxTextScale);
}

} // namespace quillmere
