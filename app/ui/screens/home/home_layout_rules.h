#pragma once

namespace quillmere {

// The desktop home's counts and sizes from the width its content list gets (W, the list's width
// less its side insets). Pure; any thread.
struct HomeLayoutRules {
    static constexpr double kGap = 16;
    static constexpr double kSideInset = 28;
    static constexpr double kPanelsSideBySideFrom = 760;
    static constexpr double kPanelsRowHeight = 244;
    static constexpr double kStackedPanelHeight = 232;

    // Cards in a recipe row: at most 230 wide until ten fit, at least two.
    static int recipeRowCards(double width);
    static double recipeCardWidth(double width, int cards);
    static double recipeCardHeight(double cardWidth) { return cardWidth * 3 / 4 + 84; }
    // Covers on the cookbook shelf: three to twelve.
    static int shelfCovers(double width);
    static double shelfCoverWidth(double width, int covers);
    // Day columns of the week panel from its body width: three to seven.
    static int weekColumns(double bodyWidth);
    static bool panelsSideBySide(double width) { return width >= kPanelsSideBySideFrom; }
};

} // namespace quillmere
