/*
 * Works out the side inset, fixed on narrow pages and growing on wide ones.
 */
#include "ui/screens/home/mobile/mobile_home_rules.h"

#include <algorithm>

namespace quillmere {

double MobileHomeRules::pageInset(bool wide, double availableWidth)
{
    if (!wide)
        return kNarrowInset;
    // A width of 1240 gives 24 + 200 / 2 = 124; up to 1040 the max leaves 24.
    return kWideInset + std::max(0.0, (availableWidth - kMaxContentWidth) / 2);
}

} // namespace quillmere
