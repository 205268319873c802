#pragma once

namespace quillmere {

// The mobile home's sizes from the window and the width its page gets, and the rule that
// extends or collapses its floating button. Pure; any thread.
struct MobileHomeRules {
    static constexpr double kMaxContentWidth = 1040;
    static constexpr double kNarrowInset = 16;
    static constexpr double kWideInset = 24;
    // A gesture toward the bottom that starts nearer the top than this keeps the label.
    static constexpr double kFabCollapseFrom = 40;
    static constexpr int kCarouselLimit = 12;

    // The horizontal inset of every section; on a wide page the content keeps at most 1040
    // and is centred.
    static double pageInset(bool wide, double availableWidth);
    static double carouselCardWidth(bool wide) { return wide ? 196 : 156; }
    static double carouselHeight(bool wide) { return carouselCardWidth(wide) * 3 / 4 + 84; }
    static double shelfCoverWidth(bool wide) { return wide ? 132 : 112; }
    static double shelfCoverHeight(bool wide) { return shelfCoverWidth(wide) * 4 / 3; }
    // Whether the floating button shows its label once the scroll direction changed.
    static bool fabExtended(bool towardTop, double offset) { return towardTop || offset < kFabCollapseFrom; }
};

} // namespace quillmere
