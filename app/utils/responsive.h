#pragma once

#include <optional>

namespace quillmere {

// What a view knows of its place when it adapts: the window's size and, inside the desktop
// shell, the width of the content pane. Tests set it directly, so the narrow layouts that the
// desktop's minimum window size never shows are still built and checked.
struct ResponsiveContext {
    double windowWidth = 0;
    double windowHeight = 0;
    std::optional<double> shellContentWidth; // published by the desktop shell
};

struct EdgePadding {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const EdgePadding&) const = default;
};

enum class SheetForm { BottomSheet, Dialog };

// The breakpoint rules every screen adapts by. Widths are logical pixels; every comparison is
// "at least" on the lower bound.
class Responsive {
public:
    static constexpr double kExpandedSidebarWidth = 900;
    static constexpr double kNavRailWidth = 600;
    static constexpr double kTwoPaneContentWidth = 820;
    static constexpr double kMaxContentWidth = 1200;
    static constexpr double kSidebarWidth = 244;
    static constexpr double kDialogMaxWidth = 480;
    static constexpr double kDialogMaxHeight = 600;
    static constexpr double kDialogHeightShare = 0.88;

    static bool useExpandedSidebar(const ResponsiveContext& c) { return c.windowWidth >= kExpandedSidebarWidth; }
    static bool useNavRail(const ResponsiveContext& c) { return c.windowWidth >= kNavRailWidth; }
    static bool isCompact(const ResponsiveContext& c) { return c.windowWidth < kNavRailWidth; }
    static bool isMedium(const ResponsiveContext& c) { return useNavRail(c) && !useExpandedSidebar(c); }
    static double contentWidth(const ResponsiveContext& c);
    static bool useTwoPane(const ResponsiveContext& c);
    static std::optional<double> maxContentWidth(const ResponsiveContext& c);
    static int cookbookColumns(const ResponsiveContext& c);
    static EdgePadding capPadding(double availableWidth, double maxContentWidth, double bottom,
        double minSidePadding, double top);

    // Sheets open as centred dialogs when the expanded sidebar applies, else as bottom sheets.
    static SheetForm sheetForm(const ResponsiveContext& c);
    // The dialog form's size limits; the height is read from the window when the dialog opens.
    static double dialogMaxWidth(double desktopMaxWidth = kDialogMaxWidth) { return desktopMaxWidth; }
    static double dialogMaxHeight(const ResponsiveContext& c, double desktopMaxHeight = kDialogMaxHeight);
};

} // namespace quillmere
