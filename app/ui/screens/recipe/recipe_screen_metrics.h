#pragma once

namespace quillmere {

// The recipe screen's geometry rules as pure functions: the collapsing header's heights and
// fades in both forms, the choice of layout, and where a tab's scroll offset is restored to.
// Widths and heights are logical pixels.
struct RecipeScreenMetrics {
    static constexpr double kCollapsedHeight = 56;
    static constexpr double kDesktopHeight = 220;
    static constexpr double kDesktopNarrowHeight = 300;
    static constexpr double kTwoColumnWidthWithSidebar = 640;
    static constexpr double kTwoColumnWidthWithoutSidebar = 1000;
    static constexpr double kInfoMaxWidth = 900;
    static constexpr double kTwoColumnMaxWidth = 1400;

    // The touch form on a narrow page; a pane or a wide window gets the desktop form.
    static bool usesTouchHeader(bool expandedSidebar, bool embedded) { return !expandedSidebar && !embedded; }
    static bool showsCookBar(bool expandedSidebar, bool embedded) { return !expandedSidebar && !embedded; }
    // From the width the screen itself is given, not the window's.
    static bool usesTwoColumns(double screenWidth, bool expandedSidebar);

    static double desktopExpandedHeight(bool expandedSidebar);
    // 80 % of the screen's width, kept within 240..360.
    static double touchExpandedHeight(double screenWidth);
    // The header's height at a scroll offset: it shrinks with the page down to the toolbar.
    static double headerHeight(double expandedHeight, double offset, double topInset = 0);

    // Desktop: 0 expanded to 1 collapsed, and the title's opacity, which starts at half
    // collapse and is full at 90 %.
    static double desktopCollapse(double expandedHeight, double currentHeight, double topInset = 0);
    static double desktopTitleOpacity(double collapse);
    // Touch: the collapse, and the solid fraction that fades the page colour, the title and the
    // buttons' light look in over the last 40 %.
    static double touchCollapse(double expandedHeight, double currentHeight, double topInset = 0);
    static double touchSolidFraction(double collapse);

    // Where a tab opens: while the header is not fully collapsed every tab shares its offset;
    // once it is, the tab gets back its own offset below the pinned point. Kept within
    // 0..maxOffset.
    static double restoredOffset(double currentOffset, double pinOffset, double savedInnerOffset, double maxOffset);
    // The part of an offset below the pinned point, which a tab keeps for itself.
    static double innerOffset(double offset, double pinOffset);
};

} // namespace quillmere
